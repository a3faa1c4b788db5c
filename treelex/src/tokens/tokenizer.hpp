// The lossless tokenizer: bytes in, `LexedToken`s out, each with its leading trivia, its
// interned text, its kind and at most one diagnostic. It never fails; problems travel as
// diagnostics that the tree builder turns into parse errors.
#pragma once

#include "interning/interner.hpp"
#include "tokens/token_kind.hpp"
#include "tokens/trivia.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace treelex {

/// The literal or comment kinds that can run to the end of the input unterminated.
enum class UnterminatedKind : std::uint8_t {
  StringLiteral = 0,
  BasedLiteral = 1,
  ExtendedIdentifier = 2,
  BlockComment = 3,
};

/// The display text of an unterminated kind ("string literal" ...).
std::string_view format_unterminated_kind(UnterminatedKind kind);

/// The debug name of an unterminated kind ("StringLiteral" ...).
std::string_view unterminated_kind_name(UnterminatedKind kind);

/// Where a token's diagnostic sits.
enum class DiagnosticLocation : std::uint8_t {
  Text = 0,    ///< on the token's text
  Trivia = 1,  ///< on the leading trivia item at `index`
  None = 2,    ///< the token has no diagnostic
};

/// The `problem` of a diagnostic for a byte that starts no token.
inline constexpr std::uint8_t unknown_byte_problem = 255;

/// At most one problem per token.
struct TokenDiagnostic {
  DiagnosticLocation location = DiagnosticLocation::None;
  /// An `UnterminatedKind` value, or `unknown_byte_problem`.
  std::uint8_t problem = 0;
  /// For `Trivia`: the position of the item in the token's trivia list (whose size is
  /// 32-bit, which keeps a token at 48 bytes).
  std::uint32_t index = 0;

  bool has_value() const { return location != DiagnosticLocation::None; }
  static TokenDiagnostic on_text(std::uint8_t problem) {
    return {DiagnosticLocation::Text, problem, 0};
  }
  static TokenDiagnostic on_trivia(std::uint64_t index, std::uint8_t problem) {
    return {DiagnosticLocation::Trivia, problem, static_cast<std::uint32_t>(index)};
  }
  friend bool operator==(const TokenDiagnostic&, const TokenDiagnostic&) = default;
};

/// One token as the tokenizer makes it.
struct LexedToken {
  /// Every whitespace run, line-break run and comment since the previous token.
  TriviaList leading_trivia;
  /// The token's bytes exactly as written (keywords keep their case).
  Symbol text = 0;
  TokenKind kind = TokenKind::Eof;
  TokenDiagnostic diagnostic;

  /// The token's bytes (`resolve_symbol(text)`).
  std::string_view text_view() const { return resolve_symbol(text); }
  /// Trivia bytes plus text bytes.
  std::uint64_t full_length() const { return leading_trivia.byte_length() + text_view().size(); }
};

static_assert(sizeof(LexedToken) == 48);

/// One token read without interning its text, for a caller that only compares texts and
/// must not leave new ones behind in the interner: its text is a view of the source, and
/// of its trivia only the number of items is kept.
struct ProbeToken {
  struct ItemCount {
    std::size_t items = 0;
    void push_run(TriviaKind, std::uint64_t) { ++items; }
    void push_comment(TriviaKind, std::string_view) { ++items; }
    std::size_t size() const { return items; }
    bool empty() const { return items == 0; }
    void clear() { items = 0; }
  };
  ItemCount leading_trivia;
  std::string_view text;
  TokenKind kind = TokenKind::Eof;
  TokenDiagnostic diagnostic;
};

/// Tokenizer state between two calls of `next_token`. One tokenizer serves one source
/// and one thread.
class Tokenizer {
 public:
  /// A tokenizer over `text`, which must outlive it.
  Tokenizer(std::string_view text, VhdlRevision revision);

  Tokenizer(Tokenizer&&) noexcept = default;
  Tokenizer& operator=(Tokenizer&&) noexcept = default;

  /// The next token, or none once `Eof` has been returned.
  std::optional<LexedToken> next_token();

  /// Like `next_token`, but writes into `token` (reusing its trivia storage) and returns
  /// false instead of none.
  bool next_token_into(LexedToken& token);
  /// `next_token_into` without interning: the text is a view of this tokenizer's source.
  bool next_token_into(ProbeToken& token);

  /// Bytes read so far: where the next token's leading trivia begin.
  std::uint64_t offset() const { return static_cast<std::uint64_t>(cur_ - begin_); }

  /// The revision that decides keywords.
  VhdlRevision revision() const { return revision_; }

 private:
  template <class Token>
  bool read_into(Token& token);

  const char* begin_ = nullptr;
  const char* cur_ = nullptr;
  const char* end_ = nullptr;
  std::uint8_t last_kind_ = 0xFF;  // none before the first token
  VhdlRevision revision_;
  bool eof_produced_ = false;
  bool at_edge_ = true;  // before the first token or after `Eof`
};

/// The next token of `tokenizer`, or none once `Eof` has been returned.
std::optional<LexedToken> next_token(Tokenizer& tokenizer);

}  // namespace treelex
