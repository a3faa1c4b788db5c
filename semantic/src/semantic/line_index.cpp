// Byte offsets to zero-based lines and characters (code points).
#include "semantic/facility.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace semantic {

namespace {

// Turns byte offsets into positions an editor can use. LineIndex notes once where lines start; a
// lookup finds the line by binary search and counts the code points from its start. LinePositions
// uses the same index but remembers its last answer, so rising offsets on one line are not counted
// anew. Offsets past the end count as the end, and a lookup needs the text the index was built
// from.
std::uint32_t count_characters(std::string_view text, std::uint64_t from, std::uint64_t end) {
  std::uint32_t count = 0;
  for (std::uint64_t i = from; i < end; ++i) {
    // Bytes 0x80 to 0xBF continue a character, so the two bytes of "é" count once.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

LineIndex::LineIndex(std::string_view text) {
  starts_.reserve(text.size() / 32 + 1);
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* at = begin; at != end;) {
    const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    if (found == nullptr) break;
    at = static_cast<const char*>(found) + 1;
    starts_.push_back(static_cast<std::uint64_t>(at - begin));
  }
}

Position LineIndex::at(std::string_view text, std::uint64_t offset) const {
  const std::uint64_t end = std::min<std::uint64_t>(offset, text.size());
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), end);
  Position position;
  position.line = static_cast<std::uint32_t>(after - starts_.begin() - 1);
  position.character = count_characters(text, *std::prev(after), end);
  return position;
}

Position LinePositions::at(std::uint64_t offset) {
  const std::vector<std::uint64_t>& starts = index_->starts();
  const std::uint64_t end = std::min<std::uint64_t>(offset, text_.size());
  const auto after = std::upper_bound(starts.begin(), starts.end(), end);
  Position position;
  position.line = static_cast<std::uint32_t>(after - starts.begin() - 1);
  std::uint64_t from = *std::prev(after);
  // The last count is reusable only on the same line and at or before `end`; a step backwards
  // counts again from the line's start.
  if (last_.line == position.line && last_end_ >= from && last_end_ <= end) {
    from = last_end_;
    position.character = last_.character;
  }
  position.character += count_characters(text_, from, end);
  last_ = position;
  last_end_ = end;
  return position;
}

}  // namespace semantic
