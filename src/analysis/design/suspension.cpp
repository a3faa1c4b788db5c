// lint_770: one walk over each process decides whether anything in it can suspend it.
#include "analysis/design/suspension.hpp"

#include "analysis/design/parse_errors.hpp"
#include "interning/interner.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::TreeView;

namespace {

constexpr treelex::NodeKindSet suspending_kinds{NodeKind::SensitivityList, NodeKind::SensitivityClause,
                                                NodeKind::WaitStatement, NodeKind::ProcedureCallStatement};

// Whether a token below the node has a "(" in its text (its compact text holds one).
bool has_parenthesis(const TreeView& view, std::uint32_t node) {
  const std::uint32_t last = view.last_token(node);
  for (std::uint32_t t = view.first_token(node); t <= last; ++t) {
    if (view.token_text(t).find('(') != std::string_view::npos) return true;
  }
  return false;
}

// Whether anything below the process can suspend it, or exempts it: a node of
// `suspending_kinds`, or a first process preamble holding a parenthesis.
bool may_suspend(const TreeView& view, std::uint32_t process, std::vector<std::span<const std::uint32_t>>& stack) {
  bool preamble_seen = false;
  stack.clear();
  stack.push_back(view.children(process));
  while (!stack.empty()) {
    std::span<const std::uint32_t>& top = stack.back();
    if (top.empty()) {
      stack.pop_back();
      continue;
    }
    const std::uint32_t entry = top.front();
    top = top.subspan(1);
    if (TreeView::is_token_entry(entry)) continue;
    const NodeKind kind = view.kind(entry);
    if (suspending_kinds.contains(kind)) return true;
    if (kind == NodeKind::ProcessPreamble && !preamble_seen) {
      preamble_seen = true;
      if (has_parenthesis(view, entry)) return true;
    }
    stack.push_back(view.children(entry));
  }
  return false;
}

}  // namespace

LintFindings check_lint_770(const Document& document, std::string_view path) {
  return check_lint_770_indexed(FileSyntaxIndex(document), path);
}

LintFindings check_lint_770_indexed(const FileSyntaxIndex& index, std::string_view path) {
  LintFindings findings;
  const Document& document = index.document();
  const TreeView& view = index.view();
  const ParseErrorOffsets errors(document);
  std::vector<std::span<const std::uint32_t>> stack;
  for (const IndexedNode& process : index.nodes(NodeKind::ProcessStatement)) {
    if (may_suspend(view, process.id, stack)) continue;
    // A process the parser could not read whole may have lost its wait statement.
    if (!errors.empty() && errors.any_in(view.node_text_range(process.id))) continue;
    const std::uint32_t first = process.first_token;
    std::string label;
    if (first < process.last_token && view.token_text(first + 1) == ":") {
      std::string written;
      treelex::format_latin1_text(view.token_text(first), written);
      for (char& c : written) c = ascii_lower(c);
      label = " '" + written + "'";
    }
    findings.push_back(make_lint_finding(
        document, path, "lint_770", view.token_text_start(first),
        "Process" + label +
            " can never suspend: it has no sensitivity list and no wait statement, so it restarts without ever "
            "letting simulation time advance."));
  }
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
