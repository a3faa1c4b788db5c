// lint_771 and lint_772 over subprogram bodies and statement containers.
#include "analysis/flow/control_flow.hpp"

#include <algorithm>

#include "analysis/design/parse_errors.hpp"
#include "syntax/subtree.hpp"
#include "analysis/token_texts.hpp"
#include "analysis/statement_lists.hpp"
#include "interning/interner.hpp"
#include "config/path_text.hpp"
#include "rules/declared_names.hpp"
#include "syntax/children.hpp"
#include "util/ascii_case.hpp"
#include "syntax/node_accessors.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

// Whether one of the statement's tokens lowers to `word`.
bool has_token(const SyntaxNode& node, std::string_view word) {
  bool found = false;
  visit_subtree_tokens(node, [&](const SyntaxToken& token) {
    const std::string_view text = token.text();
    found = text.size() == word.size() &&
            std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) { return ascii_lower(a) == b; });
    return !found;
  });
  return found;
}

bool branch_transfers(const std::vector<SyntaxNode>& statements, bool lenient) {
  return std::any_of(statements.begin(), statements.end(),
                     [&](const SyntaxNode& s) { return always_transfers_control(s, lenient); });
}

}  // namespace

bool always_transfers_control(const SyntaxNode& statement, bool lenient) {
  if (statement.is_none()) return false;
  switch (statement.kind()) {
    case NodeKind::ReturnStatement: return true;
    case NodeKind::ExitStatement:
    case NodeKind::NextStatement: return !has_token(statement, "when");
    case NodeKind::AssertionStatement:
    case NodeKind::ReportStatement:
      if (!lenient) return false;
      return has_token(statement, "false") || (has_token(statement, "severity") && has_token(statement, "failure"));
    case NodeKind::IfStatement: {
      if (!treelex::ast::IfStatement(statement).if_statement_else()) return false;
      for (const auto& branch : if_statement_branches(statement)) {
        if (!branch_transfers(branch, lenient)) return false;
      }
      return true;
    }
    case NodeKind::CaseStatement: {
      bool any = false;
      for (const SyntaxNode& child : child_nodes(statement)) {
        if (child.kind() != NodeKind::CaseStatementAlternative) continue;
        any = true;
        if (!branch_transfers(branch_statements(child), lenient)) return false;
      }
      return any;
    }
    case NodeKind::LoopStatement: return lenient;
    default: return false;
  }
}

LintFindings check_lint_771_772(const Document& document, std::string_view path) {
  LintFindings findings;
  const ParseErrorOffsets errors(document);

  // One walk finds the bodies and the three kinds of statement containers.
  std::vector<SyntaxNode> bodies, sequences, process_parts, subprogram_parts;
  visit_subtree(document.root, [&](const treelex::SyntaxElement& child) {
    if (child.is_node(NodeKind::SubprogramBody)) bodies.push_back(child.as_node());
    if (child.is_node(NodeKind::SequenceOfStatements)) sequences.push_back(child.as_node());
    if (child.is_node(NodeKind::ProcessStatementPart)) process_parts.push_back(child.as_node());
    if (child.is_node(NodeKind::SubprogramStatementPart)) subprogram_parts.push_back(child.as_node());
    return true;
  });
  for (const SyntaxNode& body : bodies) {
    const SyntaxNode preamble = treelex::ast::SubprogramBody(body).subprogram_body_preamble().syntax();
    const SyntaxNode spec = treelex::child_node(preamble, NodeKind::FunctionSpecification);
    if (spec.is_none()) continue;
    const auto statements = subprogram_statements(body);
    if (branch_transfers(statements, true)) continue;
    // A body the parser could not read whole may have lost its return statement.
    if (errors.any_in(treelex::node_text_range(body))) continue;
    SyntaxToken designator;
    visit_subtree_tokens(spec, [&](const SyntaxToken& token) {
      const std::string text = token_text_lower(token);
      if (text == "pure" || text == "impure" || text == "function") return true;
      designator = token;
      return false;
    });
    if (designator.is_none()) continue;
    std::string name;
    treelex::format_latin1_text(designator.text(), name);
    findings.push_back(make_lint_finding(
        document, path, "lint_771", token_anchor(designator),
        "'" + name + "' can reach the end of its body without returning a value, which is an error when it does"));
  }

  std::vector<SyntaxNode> containers = std::move(sequences);
  containers.insert(containers.end(), process_parts.begin(), process_parts.end());
  containers.insert(containers.end(), subprogram_parts.begin(), subprogram_parts.end());
  for (const SyntaxNode& container : containers) {
    const auto statements = treelex::child_nodes(container).to_vector();
    if (statements.size() < 2) continue;
    if (!errors.empty() && errors.any_in(treelex::node_text_range(container))) continue;
    for (std::size_t i = 0; i + 1 < statements.size(); ++i) {
      if (!always_transfers_control(statements[i], false)) continue;
      const treelex::TextRange here = treelex::node_text_range(statements[i]);
      const treelex::TextRange next = treelex::node_text_range(statements[i + 1]);
      if (here.end <= next.start && next.start <= document.text.size()) {
        std::string between = utf8_lossy(std::string_view(document.text).substr(here.end, next.start - here.end));
        for (char& c : between) c = ascii_lower(c);
        if (between.find("translate_o") != std::string::npos) continue;
      }
      const SyntaxToken first = treelex::node_first_token(statements[i]);
      const std::string word = first.is_none() ? std::string("return") : token_text_lower(first);
      const SyntaxToken target = treelex::node_first_token(statements[i + 1]);
      if (target.is_none()) continue;
      findings.push_back(make_lint_finding(document, path, "lint_772", token_anchor(target),
                                           "Nothing reaches this statement: the `" + word +
                                               "` above it always transfers control"));
    }
  }
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
