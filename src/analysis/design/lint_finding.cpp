// Finding construction and the result orders of the design analyses.
#include "analysis/design/lint_finding.hpp"

#include <algorithm>

namespace dulko {

// Turns tree nodes and byte offsets into finished findings and gives lists of them a repeatable
// order. A rule takes an offset from a token or node, and the make functions convert it to a line
// and column through the document. The optional offset matters to callers, since a node without
// tokens has no position of its own. The sorts run last, on the filled list.
std::optional<std::uint64_t> node_anchor(const treelex::SyntaxNode& node) {
  if (node.is_none()) return std::nullopt;
  const treelex::SyntaxToken first = treelex::node_first_token(node);
  if (first.is_none()) return std::nullopt;
  return treelex::token_text_start(first);
}

LintFinding make_lint_finding(const Document& document, std::string_view path, std::string_view rule,
                              std::uint64_t anchor, std::string message) {
  const auto [line, column] = offset_to_line_col(document, anchor);
  // The path is copied, but the rule is kept as a view, so the caller must pass text that outlives
  // the finding.
  LintFinding finding;
  finding.file = std::string(path);
  finding.message = std::move(message);
  finding.rule = rule;
  finding.line = line;
  finding.column = column;
  return finding;
}

LintRelated make_lint_related(const Document& document, std::string_view path, std::uint64_t anchor,
                              std::string message) {
  const auto [line, column] = offset_to_line_col(document, anchor);
  return LintRelated{std::string(path), std::move(message), line, column};
}

void sort_findings_by_position(LintFindings& findings) {
  if (findings.size() < 2) return;
  // Stability keeps findings at the same line and column in the order they were appended.
  std::stable_sort(findings.begin(), findings.end(), [](const LintFinding& a, const LintFinding& b) {
    if (a.line != b.line) return a.line < b.line;
    return a.column < b.column;
  });
}

void sort_findings_by_position_and_rule(LintFindings& findings) {
  if (findings.size() < 2) return;
  std::stable_sort(findings.begin(), findings.end(), [](const LintFinding& a, const LintFinding& b) {
    if (a.line != b.line) return a.line < b.line;
    if (a.column != b.column) return a.column < b.column;
    return a.rule < b.rule;
  });
}

std::string message_with_name_list(std::string_view text, std::span<const std::string> names) {
  std::string out(text);
  out += ' ';
  // With no names the result still ends in the added space; "Unused:" with a and b gives "Unused:
  // a, b".
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  return out;
}

void push_lint_751_finding(const Document& document, LintFindings& findings, std::string_view path,
                           const treelex::SyntaxNode& node, std::string message) {
  const std::optional<std::uint64_t> anchor = node_anchor(node);
  // Without an anchor there is no offset to convert, so the position is set by hand and the
  // message is still reported.
  if (!anchor) {
    LintFinding finding;
    finding.file = std::string(path);
    finding.message = std::move(message);
    finding.rule = "lint_751";
    finding.line = 1;
    finding.column = 1;
    findings.push_back(std::move(finding));
    return;
  }
  findings.push_back(make_lint_finding(document, path, "lint_751", *anchor, std::move(message)));
}

}  // namespace dulko
