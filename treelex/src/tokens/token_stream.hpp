// The token stream: runs the tokenizer over a whole text, joins the pieces of bit-string
// literals, and answers the formatter's question whether two tokens may touch.
#pragma once

#include "tokens/token_queue.hpp"

#include <string_view>

namespace treelex {

/// The token queue of `text`, tokenized with `VhdlRevision::Vhdl2008` and with bit-string
/// literals joined. Its last token is the single `Eof`.
TokenQueue parser_from_text(std::string_view text);

/// Joins a base specifier (optionally after a literal) and a directly following string
/// literal into one `BitStringLiteral`; every other token passes unchanged.
TokenQueue build_token_stream(TokenQueue tokens);

/// Whether `text` is one of the base specifiers b, o, x, d, ub, uo, ux, sb, so, sx, in
/// any case.
bool is_base_specifier(std::string_view text);

/// The kind and text of a token, all that `tokens_merge_when_joined` reads.
struct TokenKindAndText {
  TokenKind kind;
  std::string_view text;
};

/// Whether `right` must not be written directly after `left` (true: a separator is
/// needed), decided by re-tokenizing their joined texts where needed.
bool tokens_merge_when_joined(TokenKindAndText left, TokenKindAndText right, VhdlRevision revision);

}  // namespace treelex
