// Indentation maps of line-leading items and the edits that carry the formatted
// indentation over to the source text, item by item.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "util/text_edit.hpp"

namespace dulko {

/// Key of a line-leading item in an indentation map: the index of a token in its
/// document's token list, and the ordinal of a comment in its trivia, or all ones for the
/// token itself.
using IndentationKey = std::pair<std::uint64_t, std::uint64_t>;

/// The ordinal of a token itself in an `IndentationKey`.
inline constexpr std::uint64_t token_itself = ~std::uint64_t{0};

/// The byte range of the blanks in front of a line-leading item, per item.
using IndentationMap = std::map<IndentationKey, std::pair<std::uint64_t, std::uint64_t>>;

/// A position in the source map, for comparing it with the formatted one.
struct IndentationCursor {
  const IndentationMap& source_map;
  const IndentationMap& formatted_map;
  std::string_view source_text;
  std::string_view formatted_text;
  IndentationMap::const_iterator position;
  IndentationCursor(const IndentationMap& src, const IndentationMap& fmt, std::string_view src_text,
                    std::string_view fmt_text)
      : source_map(src), formatted_map(fmt), source_text(src_text), formatted_text(fmt_text),
        position(src.begin()) {}
};

/// The next item present in both maps whose indentation differs, as an edit of the source
/// text that writes the formatted indentation.
std::optional<TextEdit> next_indentation_edit(IndentationCursor& cursor);

}  // namespace dulko
