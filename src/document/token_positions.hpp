// Where each token of a document stands in its token list, found in constant time: passes
// that step from a token to its neighbours ask this once per token, and a binary search
// over the token handles would miss the cache on every probe.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "syntax/node.hpp"
#include "syntax/token_list.hpp"

namespace dulko {

/// The text starts of a token list and a table of the first token in each small block of
/// the text, built in one pass when a text start is first asked for. A token of the
/// list's own tree is found by its id, without the table.
class TokenPositions {
 public:
  TokenPositions() = default;
  /// Indexes `tokens`, whose text starts must not decrease (a document's tokens); the
  /// list must outlive this table.
  explicit TokenPositions(const treelex::TokenList& tokens) : tokens_(&tokens) {}

  /// The index of the first token whose text starts at `start`, if any.
  std::optional<std::size_t> index_at(std::uint64_t start) const {
    if (!built_) build();
    return wide_starts_.empty() ? find(starts_, start) : find(wide_starts_, start);
  }
  /// `index_at` of the token's text start.
  std::optional<std::size_t> index_of(const treelex::SyntaxToken& token) const;
  /// Number of tokens indexed.
  std::size_t size() const { return tokens_ == nullptr ? 0 : tokens_->size(); }

 private:
  template <class Starts>
  std::optional<std::size_t> find(const Starts& starts, std::uint64_t start) const {
    if (starts.empty() || start > starts.back()) return std::nullopt;
    std::size_t i = block_first_[start >> block_shift];
    while (starts[i] < start) ++i;
    if (starts[i] != start) return std::nullopt;
    return i;
  }
  void build() const;

  // Blocks of 32 bytes: few tokens share one, and the table costs an eighth of the text.
  static constexpr unsigned block_shift = 5;
  const treelex::TokenList* tokens_ = nullptr;
  mutable bool built_ = false;
  // The text starts, in 32 bits while the text is shorter than 4 GiB (then the wide list
  // is empty), else all of them in the wide list.
  mutable std::vector<std::uint32_t> starts_;
  mutable std::vector<std::uint64_t> wide_starts_;
  mutable std::vector<std::uint32_t> block_first_;
};

class Document;

/// As `previous_token` of the document, looked up in `positions` when it is given (built
/// from `document.tokens`) instead of searched for.
treelex::SyntaxToken previous_token(const Document& document, const TokenPositions* positions,
                                    const treelex::SyntaxToken& token);
/// As `following_token` of the document, looked up in `positions` when it is given.
treelex::SyntaxToken following_token(const Document& document, const TokenPositions* positions,
                                     const treelex::SyntaxToken& token);

}  // namespace dulko
