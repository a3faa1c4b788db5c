// Index, division and value ranges (lint_780, lint_781, lint_782): literal indexes outside
// a declared index range, divisors written as zero, literal values outside a declared range.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/design/file_syntax_index.hpp"
#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"

namespace dulko {

/// The bounds of a declared range, direction dropped; `low` <= `high`.
struct DeclaredRange {
  std::int64_t low = 0;
  std::int64_t high = 0;
  friend bool operator==(const DeclaredRange&, const DeclaredRange&) = default;
};

/// A range written as bound, "downto" or "to", bound, with or without parentheses around.
std::optional<DeclaredRange> declared_range_bounds(std::string_view text);

/// A signed 64-bit decimal integer: an optional sign, then digits only.
std::optional<std::int64_t> read_decimal_integer(std::string_view text);

/// The "lint_780", "lint_781" and "lint_782" findings of the document, in position order.
LintFindings check_lint_780_782(const Document& document, std::string_view path);

/// The same over the file's shared index.
LintFindings check_lint_780_782_indexed(const FileSyntaxIndex& index, std::string_view path);

}  // namespace dulko
