// Token stream assembly and the joined-token test.
#include "tokens/token_stream.hpp"

#include <string>

namespace treelex {

namespace {

bool is_base_specifier_token(const LexedToken& token) {
  return token.kind == TokenKind::Identifier && is_base_specifier(token.text_view());
}

bool is_touching_string(const LexedToken& token) {
  return token.kind == TokenKind::StringLiteral && token.leading_trivia.empty();
}

Symbol intern_joined(std::initializer_list<Symbol> parts) {
  std::string joined;
  for (Symbol part : parts) joined.append(resolve_symbol(part));
  return intern(joined);
}

bool in_p8(TokenKind kind) {
  switch (kind) {
    case TokenKind::LeftPar:
    case TokenKind::RightPar:
    case TokenKind::LeftSquare:
    case TokenKind::RightSquare:
    case TokenKind::SemiColon:
    case TokenKind::Bar:
    case TokenKind::Concat:
    case TokenKind::Comma:
      return true;
    default:
      return false;
  }
}

bool is_word(TokenKind kind) {
  return is_keyword(kind) || kind == TokenKind::Identifier || kind == TokenKind::AbstractLiteral;
}

}  // namespace

bool is_base_specifier(std::string_view text) {
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; };
  auto radix = [](char c) { return c == 'b' || c == 'o' || c == 'x'; };
  if (text.size() == 1) {
    char c = fold(text[0]);
    return radix(c) || c == 'd';
  }
  if (text.size() == 2) {
    char c = fold(text[0]);
    return (c == 'u' || c == 's') && radix(fold(text[1]));
  }
  return false;
}

TokenQueue build_token_stream(TokenQueue tokens) {
  TokenQueue out(tokens.size());
  while (!tokens.empty()) {
    LexedToken& first = tokens.front();
    if (is_base_specifier_token(first) && tokens.size() >= 2 && is_touching_string(tokens[1])) {
      LexedToken token = tokens.pop_front();
      LexedToken string = tokens.pop_front();
      token.text = intern_joined({token.text, string.text});
      token.kind = TokenKind::BitStringLiteral;
      if (!token.diagnostic.has_value()) token.diagnostic = string.diagnostic;
      out.push_back(std::move(token));
      continue;
    }
    if (first.kind == TokenKind::AbstractLiteral && tokens.size() >= 3 &&
        tokens[1].leading_trivia.empty() && is_base_specifier_token(tokens[1]) &&
        is_touching_string(tokens[2])) {
      LexedToken token = tokens.pop_front();
      LexedToken base = tokens.pop_front();
      LexedToken string = tokens.pop_front();
      token.text = intern_joined({token.text, base.text, string.text});
      token.kind = TokenKind::BitStringLiteral;
      if (!token.diagnostic.has_value()) token.diagnostic = base.diagnostic;
      if (!token.diagnostic.has_value()) token.diagnostic = string.diagnostic;
      out.push_back(std::move(token));
      continue;
    }
    out.push_back(tokens.pop_front());
  }
  return out;
}

TokenQueue parser_from_text(std::string_view text) {
  Tokenizer tokenizer(text, VhdlRevision::Vhdl2008);
  // Roughly one token per five bytes of VHDL; the queue grows if the guess is short.
  TokenQueue tokens(text.size() / 5 + 16);
  for (;;) {
    LexedToken& token = tokens.emplace_back();
    if (!tokenizer.next_token_into(token)) {
      tokens.pop_back();
      break;
    }
  }
  return build_token_stream(std::move(tokens));
}

bool tokens_merge_when_joined(TokenKindAndText left, TokenKindAndText right, VhdlRevision revision) {
  if (left.kind == TokenKind::ToolDirective || right.kind == TokenKind::ToolDirective) return true;
  bool retokenize = false;
  if (in_p8(left.kind)) {
    if (right.kind != TokenKind::Tick && right.kind != TokenKind::CharacterLiteral) return false;
    retokenize = true;
  }
  if (!retokenize && is_word(left.kind) &&
      (is_word(right.kind) || right.kind == TokenKind::BitStringLiteral)) {
    return true;
  }
  if (!retokenize && in_p8(right.kind)) {
    if (is_keyword(left.kind)) return false;
    if (left.kind == TokenKind::Identifier && (left.text.empty() || left.text[0] != '\\')) return false;
  }

  Tokenizer tokenizer = Tokenizer::joined(left.text, right.text, revision);
  TokenQueue tokens;
  while (std::optional<LexedToken> token = next_token_joined(tokenizer)) tokens.push_back(std::move(*token));
  TokenQueue stream = build_token_stream(std::move(tokens));
  const LexedToken* first = stream.at(0);
  const LexedToken* second = stream.at(1);
  if (first == nullptr || second == nullptr) return true;
  if (first->diagnostic.has_value() || second->diagnostic.has_value()) return true;
  if (first->kind != left.kind || first->text_view() != left.text) return true;
  if (second->kind != right.kind || second->text_view() != right.text) return true;
  return false;
}

}  // namespace treelex
