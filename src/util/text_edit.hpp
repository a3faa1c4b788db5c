// A replacement of a byte range of a text, as the formatter produces edits and the edit
// appliers consume them.
#pragma once

#include <cstdint>
#include <string>

namespace dulko {

/// `replacement` replaces the bytes [start, end) of the text the edit is for.
struct TextEdit {
  std::string replacement;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

}  // namespace dulko
