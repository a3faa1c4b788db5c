// Vector widths (lint_740, lint_741): assignments and equality tests between vectors whose
// widths, read from literal ranges in the file's declarations, differ.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "analysis/design/file_syntax_index.hpp"
#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"

namespace dulko {

/// A name's width, or none once the name was declared in a way that gives another width
/// or none (a later declaration never brings it back).
struct WidthEntry {
  std::int64_t width = 0;
  bool known = true;
  friend bool operator==(const WidthEntry&, const WidthEntry&) = default;
};

/// Lowered names to widths.
using WidthTable = std::unordered_map<std::string, WidthEntry>;

/// Enters the widths declared by every signal and then every interface object declaration
/// below `node`; other object declarations (variables, constants, files, aliases) enter
/// their names as of no width.
void declared_widths(const treelex::SyntaxNode& node, WidthTable& table);

/// The width of the operand `texts[index]` (lowered): a known name, or a string or
/// bit-string literal.
std::optional<std::int64_t> operand_width(const WidthTable& table, std::span<const std::string> texts,
                                          std::size_t index);

/// The "lint_740" and "lint_741" findings of the document, in position order.
LintFindings check_lint_740_741(const Document& document, std::string_view path);

/// The same over the file's shared index.
LintFindings check_lint_740_741_indexed(const FileSyntaxIndex& index, std::string_view path);

}  // namespace dulko
