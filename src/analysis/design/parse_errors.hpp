// Where a document's syntax errors start, for design rules that skip a construct the
// parser could not read whole rather than judge what recovery left of it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/document.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// The sorted start offsets of a document's syntax errors.
class ParseErrorOffsets {
 public:
  explicit ParseErrorOffsets(const Document& document) {
    offsets_.reserve(document.parse_messages.size());
    for (const ParseMessage& m : document.parse_messages) offsets_.push_back(m.offset);
    std::sort(offsets_.begin(), offsets_.end());
  }
  bool empty() const { return offsets_.empty(); }
  /// Whether an error starts inside [start, end] (an error at the end of a truncated
  /// construct counts).
  bool any_in(treelex::TextRange range) const {
    const auto it = std::lower_bound(offsets_.begin(), offsets_.end(), range.start);
    return it != offsets_.end() && *it <= range.end;
  }

 private:
  std::vector<std::uint64_t> offsets_;
};

}  // namespace dulko
