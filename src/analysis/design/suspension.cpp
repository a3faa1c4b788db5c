// lint_770: one walk over each process decides whether anything in it can suspend it.
#include "analysis/design/suspension.hpp"

#include "analysis/design/parse_errors.hpp"
#include "syntax/subtree.hpp"
#include "analysis/token_texts.hpp"
#include "interning/interner.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;

namespace {

// Whether anything below the process can suspend it, or exempts it.
bool may_suspend(const SyntaxNode& process) {
  bool found = false;
  bool preamble_seen = false;
  visit_subtree(process, [&](const treelex::SyntaxElement& child) {
    if (!child.is_node()) return true;
    if (child.is_node(NodeKind::SensitivityList) || child.is_node(NodeKind::SensitivityClause) ||
        child.is_node(NodeKind::WaitStatement) || child.is_node(NodeKind::ProcedureCallStatement)) {
      found = true;
    } else if (child.is_node(NodeKind::ProcessPreamble) && !preamble_seen) {
      preamble_seen = true;
      found = compact_text_lower(child.as_node()).find('(') != std::string::npos;
    }
    return !found;
  });
  return found;
}

}  // namespace

LintFindings check_lint_770(const Document& document, std::string_view path) {
  LintFindings findings;
  const ParseErrorOffsets errors(document);
  for (const SyntaxNode& process : descendants_of_kind(document.root, NodeKind::ProcessStatement)) {
    if (may_suspend(process)) continue;
    // A process the parser could not read whole may have lost its wait statement.
    if (errors.any_in(treelex::node_text_range(process))) continue;
    treelex::SyntaxToken first;
    treelex::SyntaxToken second;
    int seen = 0;
    visit_subtree_tokens(process, [&](const treelex::SyntaxToken& token) {
      (seen == 0 ? first : second) = token;
      return ++seen < 2;
    });
    if (first.is_none()) continue;
    std::string label;
    if (!second.is_none() && second.text() == ":") {
      std::string written;
      treelex::format_latin1_text(first.text(), written);
      for (char& c : written) c = ascii_lower(c);
      label = " '" + written + "'";
    }
    findings.push_back(make_lint_finding(
        document, path, "lint_770", token_anchor(first),
        "Process" + label +
            " can never suspend: it has no sensitivity list and no wait statement, so it restarts without ever "
            "letting simulation time advance."));
  }
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
