// Output verification: the tokens of a document described so that exactly the freedoms of
// the formatter (white space, line breaks, keyword case) vanish, and their comparison.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "syntax/node.hpp"
#include "syntax/same_shape_tree.hpp"
#include "syntax/token_list.hpp"

namespace dulko {

/// One token as verification sees it.
struct TokenRecord {
  /// The token text; keywords in lower case.
  std::string text;
  /// (trailing, text) for each comment of the token's leading trivia.
  std::vector<std::pair<bool, std::string>> comments;
  treelex::TokenKind kind = treelex::TokenKind::Eof;
  friend bool operator==(const TokenRecord&, const TokenRecord&) = default;
};

/// One record per token, in order.
std::vector<TokenRecord> verify_tokens(const treelex::TokenList& tokens);

/// The same answer as `compare_token_records` on the records of both lists, without
/// building records for the tokens that agree. With `same_texts` the printed tokens are
/// known to have the input's kinds, and its texts but for the case of keywords (their
/// tree was built from the input's shape): only their comments are then compared.
std::optional<std::string> compare_tokens(const treelex::TokenList& input, const treelex::TokenList& printed,
                                          bool same_texts = false);

/// What verification reads of a document's tokens (kinds, texts and the comment records
/// of the tokens that have comments), so that the document's tree can go before the
/// printed text is parsed. Without `texts` only the comments are kept: the kinds and texts
/// are then read from the shape taken from the document's tree, or from the printed tree
/// built out of that shape, which holds them as they were.
class VerifiedTokens {
 public:
  explicit VerifiedTokens(const treelex::TokenList& tokens, bool texts = true);

  std::size_t size() const { return commented_.size(); }

 private:
  friend std::optional<std::string> compare_tokens(const VerifiedTokens& input, const treelex::TreeShape* shape,
                                                   const treelex::TokenList& printed);
  // One comment of a commented token: where its text starts in `comment_text_` (it ends
  // where the next one starts).
  struct Comment {
    std::uint64_t start;
    std::uint32_t token;
    bool trailing;
  };
  std::string_view comment_text(std::size_t k) const {
    const std::uint64_t end = k + 1 < comments_.size() ? comments_[k + 1].start : comment_text_.size();
    return std::string_view(comment_text_).substr(comments_[k].start, end - comments_[k].start);
  }
  // The first difference from `printed`, with token `i`'s kind and text given by `texts(i)`.
  template <class Texts>
  std::optional<std::string> compare(const treelex::TokenList& printed, const Texts& texts) const;
  // The record of token `i`, built again from what is kept of it.
  TokenRecord record(std::size_t i, treelex::TokenKind kind, treelex::Symbol symbol, std::size_t first_comment) const;
  // Whether `printed` (the record of the printed token `i`) equals the input's record;
  // `next_comment` moves past the token's comments.
  bool same_commented(std::size_t i, treelex::TokenKind kind, treelex::Symbol symbol, std::size_t& next_comment,
                      const TokenRecord& printed) const;

  // By token, in three lists: a large file has millions. The first two stay empty without
  // texts.
  bool texts_;
  std::vector<treelex::Symbol> symbols_;
  std::vector<treelex::TokenKind> kinds_;
  std::vector<bool> commented_;
  // The comments of the commented tokens, in token order, and their texts end to end.
  std::vector<Comment> comments_;
  std::string comment_text_;
};

/// `compare_tokens` with the input's tokens as kept by `VerifiedTokens`. Kept without
/// texts, they are read from `shape` when given (a shape whose tree was not used), else
/// from `printed`, which must then be the tokens of a tree built from the input's shape.
std::optional<std::string> compare_tokens(const VerifiedTokens& input, const treelex::TreeShape* shape,
                                          const treelex::TokenList& printed);
inline std::optional<std::string> compare_tokens(const VerifiedTokens& input, const treelex::TokenList& printed) {
  return compare_tokens(input, nullptr, printed);
}
/// The same against the tokens of the tree of `printed_root`, read without a token list.
std::optional<std::string> compare_tokens(const VerifiedTokens& input, const treelex::TreeShape* shape,
                                          const treelex::SyntaxNode& printed_root);
inline std::optional<std::string> compare_tokens(const VerifiedTokens& input, const treelex::SyntaxNode& printed_root) {
  return compare_tokens(input, nullptr, printed_root);
}

/// `Keyword(End) "end" ["trailing" "-- c"]`.
std::string display_token_record(const TokenRecord& record);

/// None when the lists agree, else "token count changed from {} to {}" or
/// "token {} changed: {} became {}".
std::optional<std::string> compare_token_records(std::span<const TokenRecord> input,
                                                 std::span<const TokenRecord> printed);

}  // namespace dulko
