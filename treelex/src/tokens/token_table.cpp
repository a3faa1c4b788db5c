// Token tables from a token queue, and the offsets a table derives.
#include "tokens/token_table.hpp"

#include "syntax/invariant.hpp"
#include "tokens/token_queue.hpp"

#include <algorithm>

namespace treelex {

void detail::fail_record_limits(std::uint64_t offset) {
  fail_invariant(offset >= max_offset ? "text too long for the tree" : "too many trivia items in one text");
}

// Counts the steps listed at or before token t. With steps 5, 5 and 9, token 4 gives 0, token 5
// gives 2 and token 9 gives 3.
std::uint64_t detail::TokenRecords::high_part(std::size_t t) const {
  return static_cast<std::uint64_t>(std::upper_bound(high_steps_.begin(), high_steps_.end(), t) - high_steps_.begin());
}

std::uint64_t TokenTable::text_offset(std::size_t token) const {
  return end_offset(token) - resolve_symbol(records[token].symbol).size();
}

TokenTable token_table_from_queue(TokenQueue queue) {
  TokenTable table;
  table.records.reserve(queue.size());
  std::uint64_t offset = 0;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    LexedToken& token = queue[i];
    // Must pass before the push below, which narrows the trivia count to 32 bits.
    detail::check_record_limits(offset, table.trivia.size());
    const std::uint64_t length = token.full_length();
    // The list size is this token's first trivia index only until its own items are appended
    // below.
    table.records.push_back(offset, token.text, static_cast<std::uint32_t>(table.trivia.size()), token.kind);
    if (token.diagnostic.has_value()) {
      table.diagnostics.push_back({static_cast<std::uint32_t>(i), token.diagnostic});
    }
    token.leading_trivia.move_items_to(table.trivia);
    offset += length;
  }
  // The last token has no successor whose offset could mark its end, so end_offset reads this
  // instead.
  table.text_end = offset;
  return table;
}

}  // namespace treelex
