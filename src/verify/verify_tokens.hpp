// Output verification: the tokens of a document described so that exactly the freedoms of
// the formatter (white space, line breaks, keyword case) vanish, and their comparison.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "syntax/node.hpp"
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
/// building records for the tokens that agree.
std::optional<std::string> compare_tokens(const treelex::TokenList& input, const treelex::TokenList& printed);

/// What verification reads of a document's tokens (kinds, texts and the comment records
/// of the tokens that have comments), so that the document's tree can go before the
/// printed text is parsed.
class VerifiedTokens {
 public:
  explicit VerifiedTokens(const treelex::TokenList& tokens);

  std::size_t size() const { return symbols_.size(); }

 private:
  friend std::optional<std::string> compare_verified(const VerifiedTokens& input, const treelex::TokenList& printed);
  // By token, in three lists: a large file has millions.
  std::vector<treelex::Symbol> symbols_;
  std::vector<treelex::TokenKind> kinds_;
  std::vector<bool> commented_;
  // The records of the commented tokens, in token order.
  std::vector<TokenRecord> records_;
};

/// `compare_tokens` with the input's tokens as kept by `VerifiedTokens`.
std::optional<std::string> compare_tokens(const VerifiedTokens& input, const treelex::TokenList& printed);
/// The same against the tokens of the tree of `printed_root`, read without a token list.
std::optional<std::string> compare_tokens(const VerifiedTokens& input, const treelex::SyntaxNode& printed_root);

/// `Keyword(End) "end" ["trailing" "-- c"]`.
std::string display_token_record(const TokenRecord& record);

/// None when the lists agree, else "token count changed from {} to {}" or
/// "token {} changed: {} became {}".
std::optional<std::string> compare_token_records(std::span<const TokenRecord> input,
                                                 std::span<const TokenRecord> printed);

}  // namespace dulko
