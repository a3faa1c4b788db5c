// lint_771 and lint_772 over subprogram bodies and statement containers.
#include "analysis/flow/control_flow.hpp"

#include "analysis/design/parse_errors.hpp"

#include <optional>
#include <set>

#include "navigation/token_texts.hpp"
#include "syntax/subtree.hpp"
#include "config/path_text.hpp"
#include "interning/interner.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::TreeView;

namespace {

// Whether `text` lowers to `word` (lower-case ASCII): a text with other bytes never does.
bool lowers_to(std::string_view text, std::string_view word) {
  // The lengths are compared first, so the loop can index both strings with the same `i`.
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ascii_lower(text[i]) != word[i]) return false;
  }
  return true;
}

// Whether one of the node's tokens lowers to `word`.
bool has_token(const TreeView& view, std::uint32_t node, std::string_view word) {
  // `last` is itself a token of the node, so the loop runs with `<=`.
  const std::uint32_t last = view.last_token(node);
  for (std::uint32_t t = view.first_token(node); t <= last; ++t) {
    if (lowers_to(view.token_text(t), word)) return true;
  }
  return false;
}

// Declared ahead because the two functions call each other: an if or case asks `branch_transfers`
// about its branches, and that asks `transfers` about each statement.
bool transfers(const TreeView& view, std::uint32_t statement, bool lenient);

// Whether one statement of a branch transfers: the statements of its
// `SequenceOfStatements` children, or without one its own child nodes.
bool branch_transfers(const TreeView& view, std::uint32_t branch, bool lenient) {
  bool has_sequence = false;
  for (const std::uint32_t entry : view.children(branch)) {
    if (TreeView::is_token_entry(entry) || view.kind(entry) != NodeKind::SequenceOfStatements) continue;
    has_sequence = true;
    for (const std::uint32_t statement : view.children(entry)) {
      // One transferring statement is enough wherever it stands in the branch, since control
      // cannot get past it to the end.
      if (!TreeView::is_token_entry(statement) && transfers(view, statement, lenient)) return true;
    }
  }
  // A sequence without a transferring statement settles the answer. The direct children are only
  // tried for a branch that has no sequence at all.
  if (has_sequence) return false;
  for (const std::uint32_t statement : view.children(branch)) {
    if (!TreeView::is_token_entry(statement) && transfers(view, statement, lenient)) return true;
  }
  return false;
}

bool transfers(const TreeView& view, std::uint32_t statement, bool lenient) {
  switch (view.kind(statement)) {
    case NodeKind::ReturnStatement: return true;
    case NodeKind::ExitStatement:
    // A `when` makes the jump conditional: `exit;` transfers, while `exit when done;` can pass
    // control on to the next statement.
    case NodeKind::NextStatement: return !has_token(view, statement, "when");
    case NodeKind::AssertionStatement:
    case NodeKind::ReportStatement:
      // lint_772 asks with `lenient` false, so code after an assertion or report is not called
      // unreachable on its account.
      if (!lenient) return false;
      // Judged by tokens alone: `assert false` counts through `false`, and `report "x" severity
      // failure` through the other pair. With `severity error` instead, the pair is incomplete and
      // the report does not count.
      return has_token(view, statement, "false") ||
             (has_token(view, statement, "severity") && has_token(view, statement, "failure"));
    case NodeKind::IfStatement: {
      // Without an else, control passes on whenever none of the conditions holds, whatever the
      // branches do.
      if (view.child_node(statement, NodeKind::IfStatementElse) == TreeView::none) return false;
      // The statements of the first branch hang directly below the if statement, so the statement
      // node itself is passed as a branch.
      if (!branch_transfers(view, statement, lenient)) return false;
      // Each elsif and the first else must transfer as well; a further else is ignored. With
      // `return` in the if and the else but only an assignment in an elsif, the whole statement
      // does not transfer.
      bool first_else = true;
      for (const std::uint32_t child : view.children(statement)) {
        if (TreeView::is_token_entry(child)) continue;
        const NodeKind kind = view.kind(child);
        if (kind == NodeKind::IfStatementElsif || (kind == NodeKind::IfStatementElse && first_else)) {
          if (kind == NodeKind::IfStatementElse) first_else = false;
          if (!branch_transfers(view, child, lenient)) return false;
        }
      }
      return true;
    }
    case NodeKind::CaseStatement: {
      // VHDL requires the alternatives of a case to cover every value, so it is enough that each
      // of them transfers. `any` keeps a case without alternatives from counting.
      bool any = false;
      for (const std::uint32_t child : view.children(statement)) {
        if (TreeView::is_token_entry(child) || view.kind(child) != NodeKind::CaseStatementAlternative) continue;
        any = true;
        if (!branch_transfers(view, child, lenient)) return false;
      }
      return any;
    }
    // The loop body is not looked at. Leniently a loop may return from inside or never end, so
    // lint_771 stays silent; strictly it may end, so what follows it counts as reachable.
    case NodeKind::LoopStatement: return lenient;
    default: return false;
  }
}

// Whether the body holds no statement at all.
bool has_no_statement(const TreeView& view, std::uint32_t body) {
  for (const std::uint32_t part : view.children(body)) {
    if (TreeView::is_token_entry(part) || view.kind(part) != NodeKind::SubprogramStatementPart) continue;
    for (const std::uint32_t statement : view.children(part)) {
      if (!TreeView::is_token_entry(statement)) return false;
    }
  }
  return true;
}

// The lowered names that an `attribute foreign of ...` of the file names:
// subprograms implemented outside VHDL, whose bodies stay empty.
std::set<std::string, std::less<>> foreign_subprograms(const Document& document) {
  // The transparent comparator lets `contains` take a string view without building a `std::string`
  // first.
  std::set<std::string, std::less<>> names;
  std::vector<treelex::SyntaxNode> attributes;
  descendants_of_kind(document.root, NodeKind::AttributeSpecification, attributes);
  std::vector<treelex::SyntaxToken> tokens;
  for (const treelex::SyntaxNode& attribute : attributes) {
    tokens.clear();
    subtree_tokens(attribute, tokens);
    // The size test comes first because tokens 1 and 2 are read right after it; the named
    // subprograms start at token 3.
    if (tokens.size() < 4 || token_text_lower(tokens[1]) != "foreign" || token_text_lower(tokens[2]) != "of") continue;
    // Names inside a signature's brackets are types, not subprograms. In `attribute foreign of f
    // [integer return bit], g : function is ...` the depth is 1 at `integer` and `bit`, so only
    // `f` and `g` are inserted before the colon ends the scan.
    int depth = 0;
    for (std::size_t i = 3; i < tokens.size(); ++i) {
      std::string text = token_text_lower(tokens[i]);
      if (text == "[") ++depth;
      if (text == "]") --depth;
      if (depth == 0 && text == ":") break;
      if (depth == 0 && tokens[i].kind() == treelex::TokenKind::Identifier) names.insert(std::move(text));
    }
  }
  return names;
}

}  // namespace

bool always_transfers_control(const treelex::SyntaxNode& statement, bool lenient) {
  if (statement.is_none()) return false;
  const TreeView view(statement);
  return transfers(view, TreeView::id(statement), lenient);
}

LintFindings check_lint_771_772(const Document& document, std::string_view path) {
  // The temporary index lives until the full expression ends, so it outlasts the call that refers
  // to it.
  return check_lint_771_772_indexed(FileSyntaxIndex(document), path);
}

LintFindings check_lint_771_772_indexed(const FileSyntaxIndex& index, std::string_view path) {
  LintFindings findings;
  const Document& document = index.document();
  const TreeView& view = index.view();
  const ParseErrorOffsets errors(document);
  std::string scratch;
  // Filled at the first function without statements, because collecting the names searches the
  // whole tree.
  std::optional<std::set<std::string, std::less<>>> foreign;

  for (const IndexedNode& body : index.nodes(NodeKind::SubprogramBody)) {
    const std::uint32_t preamble = view.child_node(body.id, NodeKind::SubprogramBodyPreamble);
    if (preamble == TreeView::none) continue;
    const std::uint32_t spec = view.child_node(preamble, NodeKind::FunctionSpecification);
    // Procedures have no function specification and need not return a value, so they are left out
    // here.
    if (spec == TreeView::none) continue;
    bool returns = false;
    for (const std::uint32_t part : view.children(body.id)) {
      if (TreeView::is_token_entry(part) || view.kind(part) != NodeKind::SubprogramStatementPart) continue;
      for (const std::uint32_t statement : view.children(part)) {
        // Asked leniently: a loop or a stopping assertion at the top level of the body is enough
        // to keep the function from being reported.
        if (!TreeView::is_token_entry(statement) && transfers(view, statement, true)) {
          returns = true;
          break;
        }
      }
      if (returns) break;
    }
    if (returns) continue;
    // A body the parser could not read whole may have lost its return statement.
    if (!errors.empty() && errors.any_in(view.node_text_range(body.id))) continue;
    // The designator is the first token that is none of the leading keywords: in `impure function
    // next_id return integer` it is the third one, `next_id`.
    std::uint32_t designator = TreeView::none;
    const std::uint32_t last = view.last_token(spec);
    for (std::uint32_t t = view.first_token(spec); t <= last; ++t) {
      const std::string_view text = view.token_text(t);
      if (lowers_to(text, "pure") || lowers_to(text, "impure") || lowers_to(text, "function")) continue;
      designator = t;
      break;
    }
    if (designator == TreeView::none) continue;
    // An empty body is still reported unless a foreign attribute in the same file names the
    // function.
    if (has_no_statement(view, body.id)) {
      if (!foreign) foreign = foreign_subprograms(document);
      if (foreign->contains(index.lowered(designator, scratch))) continue;
    }
    std::string name;
    treelex::format_latin1_text(view.token_text(designator), name);
    findings.push_back(make_lint_finding(
        document, path, "lint_771", view.token_text_start(designator),
        "'" + name + "' can reach the end of its body without returning a value, which is an error when it does"));
  }

  std::vector<std::uint32_t> statements;
  for (const NodeKind container_kind :
       {NodeKind::SequenceOfStatements, NodeKind::ProcessStatementPart, NodeKind::SubprogramStatementPart}) {
    for (const IndexedNode& container : index.nodes(container_kind)) {
      statements.clear();
      for (const std::uint32_t entry : view.children(container.id)) {
        if (!TreeView::is_token_entry(entry)) statements.push_back(entry);
      }
      // A finding needs a statement and a follower. This also keeps `statements.size()` from being
      // 0 at the loop below.
      if (statements.size() < 2) continue;
      if (!errors.empty() && errors.any_in(view.node_text_range(container.id))) continue;
      // Only neighbours are compared, so `return; a := 1; b := 2;` gives one finding, at `a`, and
      // not one for each dead statement.
      for (std::size_t i = 0; i + 1 < statements.size(); ++i) {
        if (!transfers(view, statements[i], false)) continue;
        const treelex::TextRange here = view.node_text_range(statements[i]);
        const treelex::TextRange next = view.node_text_range(statements[i + 1]);
        // The offsets are checked before `substr`, which throws for a start beyond the text and
        // would take a wrapped length if `next` began before `here` ended.
        if (here.end <= next.start && next.start <= document.text.size()) {
          std::string between = utf8_lossy(std::string_view(document.text).substr(here.end, next.start - here.end));
          for (char& c : between) c = ascii_lower(c);
          // Matches both `translate_off` and `translate_on`, in any letter case because the gap
          // was lowered. With such a directive in between, tools may not read both statements.
          if (between.find("translate_o") != std::string::npos) continue;
          // A conditional-analysis directive (`if, `else) between them: at most one of
          // the two may be analysed.
          if (between.find('`') != std::string::npos) continue;
        }
        const std::string word(index.lowered(view.first_token(statements[i]), scratch));
        const std::uint32_t target = view.first_token(statements[i + 1]);
        findings.push_back(make_lint_finding(document, path, "lint_772", view.token_text_start(target),
                                             "Nothing reaches this statement: the `" + word +
                                                 "` above it always transfers control"));
      }
    }
  }
  // Findings were gathered per check and then per container kind, so they are not yet in document
  // order.
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
