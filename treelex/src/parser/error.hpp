// Parse errors: what went wrong (`ParseErrorKind`), where (`ParseError`), the message
// people read, and the errors that come from tokenizer diagnostics.
#pragma once

#include "parser/node_kind.hpp"
#include "tokens/token_kind.hpp"
#include "tokens/tokenizer.hpp"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace treelex {

/// The variants of a parse error.
enum class ParseErrorVariant : std::uint8_t {
  Expected,      ///< one of some token or node kinds is missing here
  Unexpected,    ///< this token or node should not be here
  Unterminated,  ///< a literal or comment runs to the end of the text
  NestingTooDeep,  ///< constructs nest deeper than the parser follows; the rest is skipped
};

/// What a parse error is about. `Expected` and `Unexpected` carry token kinds or node
/// kinds (`is_token()` tells which); `Unterminated` carries an `UnterminatedKind`.
class ParseErrorKind {
 public:
  static ParseErrorKind expected_tokens(std::span<const TokenKind> kinds);
  static ParseErrorKind expected_tokens(std::initializer_list<TokenKind> kinds) {
    return expected_tokens(std::span<const TokenKind>(kinds.begin(), kinds.size()));
  }
  static ParseErrorKind expected_nodes(std::span<const NodeKind> kinds);
  static ParseErrorKind expected_nodes(std::initializer_list<NodeKind> kinds) {
    return expected_nodes(std::span<const NodeKind>(kinds.begin(), kinds.size()));
  }
  static ParseErrorKind unexpected_token(TokenKind kind);
  static ParseErrorKind unexpected_node(NodeKind kind);
  static ParseErrorKind unterminated(UnterminatedKind kind);
  static ParseErrorKind nesting_too_deep();

  ParseErrorVariant variant() const { return variant_; }
  bool is_expected() const { return variant_ == ParseErrorVariant::Expected; }
  bool is_unexpected() const { return variant_ == ParseErrorVariant::Unexpected; }
  bool is_unterminated() const { return variant_ == ParseErrorVariant::Unterminated; }
  /// For `Expected` and `Unexpected`: whether the payload is token kinds.
  bool is_token() const { return payload_ == Payload::Token; }
  /// For `Expected` and `Unexpected`: whether the payload is node kinds.
  bool is_node() const { return payload_ == Payload::Node; }
  /// The token kinds in the order given (one for `Unexpected`), else empty.
  std::span<const TokenKind> tokens() const { return tokens_; }
  /// The node kinds in the order given (one for `Unexpected`), else empty.
  std::span<const NodeKind> nodes() const { return nodes_; }
  /// For `Unterminated`: what runs to the end.
  UnterminatedKind unterminated_kind() const { return unterminated_; }

  friend bool operator==(const ParseErrorKind&, const ParseErrorKind&) = default;

 private:
  enum class Payload : std::uint8_t { None, Token, Node };
  ParseErrorVariant variant_ = ParseErrorVariant::Expected;
  Payload payload_ = Payload::None;
  UnterminatedKind unterminated_ = UnterminatedKind::StringLiteral;
  std::vector<TokenKind> tokens_;
  std::vector<NodeKind> nodes_;
};

/// A parse error with the byte range of the text it is about; start equals end for a
/// missing thing.
struct ParseError {
  ParseErrorKind kind;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  friend bool operator==(const ParseError&, const ParseError&) = default;
};

/// Appends the message of an error kind to `sink`: "expected ';'", "expected Identifier
/// or StringLiteral", "unexpected 'end'", "unterminated string literal".
void format_parse_error(const ParseErrorKind& kind, std::string& sink);

/// The message of an error kind.
std::string format_parse_error(const ParseErrorKind& kind);

/// The structural debug form: "Expected(Token([SemiColon, Keyword(Is)]))",
/// "Unexpected(Node(Name))", "Unterminated(StringLiteral)".
std::string parse_error_debug(const ParseErrorKind& kind);

/// The error for the diagnostic of a token with leading trivia `trivia`, which begin at
/// `offset`, and a text of `text_length` bytes.
ParseError token_diagnostic_error(const TokenDiagnostic& diagnostic, std::span<const Trivia> trivia,
                                  std::uint64_t text_length, std::uint64_t offset);

}  // namespace treelex
