// The indent-only run: the formatter's indentation carried into the input text for lines
// that begin with the same item in both texts; everything else of the input stays.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "config/config.hpp"
#include "document/document.hpp"
#include "rules/rule_context.hpp"

namespace dulko {

/// An item that begins its line: the token index and the comment ordinal within that
/// token's leading trivia (`token_item` for the token itself).
struct LineItemKey {
  std::uint64_t token = 0;
  std::uint64_t item = 0;
  friend bool operator==(const LineItemKey&, const LineItemKey&) = default;
};

/// Marks the token's own text in a `LineItemKey`.
inline constexpr std::uint64_t token_item = UINT64_MAX;

struct LineItemKeyHash {
  std::size_t operator()(const LineItemKey& k) const noexcept {
    return std::hash<std::uint64_t>()(k.token * 0x9E3779B97F4A7C15ull ^ k.item);
  }
};

/// Line start and item start of every item that begins its line.
using ItemLineIndex = std::unordered_map<LineItemKey, std::pair<std::uint64_t, std::uint64_t>, LineItemKeyHash>;

/// The items of `document` that begin their line, with the offsets of line and item.
ItemLineIndex index_token_texts(const Document& document);

/// The input text re-indented as the formatter indents it, or the formatter's error.
FormatResult format_text(const Document& document, const Config& config);

}  // namespace dulko
