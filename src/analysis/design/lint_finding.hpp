// The finding record of the lint layer, shared by the design analyses, the cross-file rules
// and the findings of the semantic-analysis facility; with the position rule and the two
// result orders every per-file analysis returns its findings in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// A further location that explains a finding; line and column from 1 as a finding's.
struct LintRelated {
  std::string file;
  std::string message;
  std::uint64_t line = 0;
  std::uint64_t column = 0;
  friend bool operator==(const LintRelated&, const LintRelated&) = default;
};

/// One finding of the lint layer. `rule` names a static text (a catalogue id).
struct LintFinding {
  std::string file;
  std::string message;
  std::vector<LintRelated> related;
  std::string_view rule;
  std::uint64_t line = 0;
  std::uint64_t column = 0;
  friend bool operator==(const LintFinding&, const LintFinding&) = default;
};

using LintFindings = std::vector<LintFinding>;

/// The anchor of a finding at a token: where its text starts, after its leading trivia.
inline std::uint64_t token_anchor(const treelex::SyntaxToken& token) { return treelex::token_text_start(token); }

/// The anchor of a finding at a node: the text start of its first token; none for a node
/// without tokens.
std::optional<std::uint64_t> node_anchor(const treelex::SyntaxNode& node);

/// A finding of `rule` at the anchor's line and column, with no related locations.
LintFinding make_lint_finding(const Document& document, std::string_view path, std::string_view rule,
                              std::uint64_t anchor, std::string message);

/// A related location at the anchor's line and column.
LintRelated make_lint_related(const Document& document, std::string_view path, std::uint64_t anchor,
                              std::string message);

/// Position order: by line, then column; stable.
void sort_findings_by_position(LintFindings& findings);

/// Position-and-rule order: by line, column, then rule as bytes; stable.
void sort_findings_by_position_and_rule(LintFindings& findings);

/// The text, one space, then the names joined with ", ".
std::string message_with_name_list(std::string_view text, std::span<const std::string> names);

/// Appends a "lint_751" finding at the first token below `node` (line 1, column 1 when it
/// has none).
void push_lint_751_finding(const Document& document, LintFindings& findings, std::string_view path,
                           const treelex::SyntaxNode& node, std::string message);

}  // namespace dulko
