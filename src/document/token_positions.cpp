// Building the token position table.
#include "document/token_positions.hpp"

#include "document/document.hpp"

#include <type_traits>

namespace dulko {

// Tabulates where each token's text starts and, for each block of offsets, the first token at or
// after the block's start. The last start picks the narrow or the wide table. The neighbour
// lookups turn a token into its index and step by one, or use the overload without positions when
// given none.
void TokenPositions::build() const {
  built_ = true;
  if (tokens_ == nullptr || tokens_->empty()) return;
  const treelex::TokenList& tokens = *tokens_;
  const std::uint64_t last = tokens.text_start(tokens.size() - 1);
  const auto fill = [&](auto& starts) {
    starts.reserve(tokens.size());
    using Start = typename std::decay_t<decltype(starts)>::value_type;
    for (std::size_t t = 0; t < tokens.size(); ++t) starts.push_back(static_cast<Start>(tokens.text_start(t)));
    const std::size_t blocks = static_cast<std::size_t>(last >> block_shift) + 1;
    block_first_.resize(blocks);
    std::size_t i = 0;
    // `i` carries over between blocks, so the tokens are passed once. It needs no bound check, as
    // no block starts after `last`. With a shift of 8, starts 0, 5, 300 would give blocks 0 and 1
    // the tokens 0 and 2.
    for (std::size_t b = 0; b < blocks; ++b) {
      const std::uint64_t block_start = static_cast<std::uint64_t>(b) << block_shift;
      while (starts[i] < block_start) ++i;
      block_first_[b] = static_cast<std::uint32_t>(i);
    }
  };
  // Text starts do not decrease, so the last one bounds them all.
  if (last <= 0xFFFF'FFFFu) {
    fill(starts_);
  } else {
    fill(wide_starts_);
  }
}

std::optional<std::size_t> TokenPositions::index_of(const treelex::SyntaxToken& token) const {
  if (tokens_ != nullptr) {
    if (const auto own = tokens_->index_of(token)) {
      // The first token with that text start: tokens of no text may share it.
      std::size_t i = *own;
      // With starts 10, 14, 14 the third token answers index 1.
      const std::uint64_t start = tokens_->text_start(i);
      while (i > 0 && tokens_->text_start(i - 1) == start) --i;
      return i;
    }
  }
  // A token outside the list is found by its text start alone.
  return index_at(text_start(token));
}

treelex::SyntaxToken previous_token(const Document& document, const TokenPositions* positions,
                                    const treelex::SyntaxToken& token) {
  if (positions == nullptr) return previous_token(document, token);
  const auto index = positions->index_of(token);
  if (!index || *index == 0) return {};
  return document.tokens[*index - 1];
}

treelex::SyntaxToken following_token(const Document& document, const TokenPositions* positions,
                                     const treelex::SyntaxToken& token) {
  if (positions == nullptr) return following_token(document, token);
  const auto index = positions->index_of(token);
  // The end-of-file token counts as no neighbour, like the list's end.
  if (!index || *index + 1 >= document.tokens.size() || document.tokens.kind(*index + 1) == treelex::TokenKind::Eof) {
    return {};
  }
  return document.tokens[*index + 1];
}

}  // namespace dulko
