// Token stream assembly and the joined-token test.
#include "tokens/token_stream.hpp"

#include "tokens/token_table.hpp"


#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
  // Joined tokens only ever shrink the sequence, so the stream is assembled in place:
  // `write` trails `read`, and the queue's storage is reused as the new queue.
  std::size_t count = tokens.size();
  std::size_t write = 0;
  std::size_t read = 0;
  while (read < count) {
    LexedToken& first = tokens[read];
    std::size_t absorbed = 0;
    if (is_base_specifier_token(first) && read + 1 < count && is_touching_string(tokens[read + 1])) {
      const LexedToken& string = tokens[read + 1];
      first.text = intern_joined({first.text, string.text});
      if (!first.diagnostic.has_value()) first.diagnostic = string.diagnostic;
      absorbed = 1;
    } else if (first.kind == TokenKind::AbstractLiteral && read + 2 < count &&
               tokens[read + 1].leading_trivia.empty() && is_base_specifier_token(tokens[read + 1]) &&
               is_touching_string(tokens[read + 2])) {
      const LexedToken& base = tokens[read + 1];
      const LexedToken& string = tokens[read + 2];
      first.text = intern_joined({first.text, base.text, string.text});
      if (!first.diagnostic.has_value()) first.diagnostic = base.diagnostic;
      if (!first.diagnostic.has_value()) first.diagnostic = string.diagnostic;
      absorbed = 2;
    }
    if (absorbed != 0) first.kind = TokenKind::BitStringLiteral;
    if (write != read) tokens[write] = std::move(first);
    ++write;
    read += 1 + absorbed;
  }
  while (tokens.size() > write) tokens.drop_back();
  return tokens;
}

TokenQueue parser_from_text(std::string_view text) {
  TokenTable table = token_table_from_text(text);
  TokenQueue tokens(table.size());
  std::size_t next_diagnostic = 0;
  for (std::size_t t = 0; t < table.size(); ++t) {
    LexedToken& token = tokens.emplace_back();
    for (std::size_t i = table.records[t].trivia_begin; i < table.trivia_end(t); ++i) {
      // A copy owns its comment text; the table's arena goes with the table.
      token.leading_trivia.push_back(table.trivia[i]);
    }
    token.text = table.records[t].symbol;
    token.kind = table.kind(t);
    if (next_diagnostic < table.diagnostics.size() && table.diagnostics[next_diagnostic].token == t) {
      token.diagnostic = table.diagnostics[next_diagnostic++].diagnostic;
    }
  }
  return tokens;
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

  // The joined text is read without interning: a piece that no source has (the string of
  // a bit-string literal, say) would otherwise stay in the interner for good. Most pairs
  // fit the buffer on the stack; only longer ones take the heap.
  constexpr std::size_t buffer_size = 256;
  char buffer[buffer_size];
  std::unique_ptr<char[]> long_bytes;
  const std::size_t size = left.text.size() + right.text.size();
  char* bytes = buffer;
  if (size > buffer_size) {
    long_bytes = std::make_unique<char[]>(size);
    bytes = long_bytes.get();
  }
  if (!left.text.empty()) std::memcpy(bytes, left.text.data(), left.text.size());
  if (!right.text.empty()) std::memcpy(bytes + left.text.size(), right.text.data(), right.text.size());
  Tokenizer tokenizer(std::string_view(bytes, size), revision);
  // The answer reads the first two tokens of the stream; each joins at most three read
  // ones, so the second begins by the fourth and the tokens after the sixth never count.
  constexpr std::size_t tokens_read = 6;
  ProbeToken tokens[tokens_read];
  std::size_t token_count = 0;
  while (token_count < tokens_read && tokenizer.next_token_into(tokens[token_count])) ++token_count;
  // Bit-string literals are joined as `build_token_stream` joins them; the parts touch,
  // so the joined text is the source from the first part's text to the string's end.
  const auto is_base = [](const ProbeToken& t) { return t.kind == TokenKind::Identifier && is_base_specifier(t.text); };
  const auto is_string = [](const ProbeToken& t) { return t.kind == TokenKind::StringLiteral && t.leading_trivia.empty(); };
  const auto join = [](ProbeToken& first, const ProbeToken& last, std::initializer_list<const ProbeToken*> parts) {
    first.text = std::string_view(first.text.data(),
                                  static_cast<std::size_t>(last.text.data() + last.text.size() - first.text.data()));
    for (const ProbeToken* part : parts) {
      if (!first.diagnostic.has_value()) first.diagnostic = part->diagnostic;
    }
    first.kind = TokenKind::BitStringLiteral;
  };
  ProbeToken stream[2];
  std::size_t stream_size = 0;
  for (std::size_t read = 0; read < token_count && stream_size < 2;) {
    ProbeToken first = tokens[read];
    std::size_t absorbed = 0;
    if (is_base(first) && read + 1 < token_count && is_string(tokens[read + 1])) {
      join(first, tokens[read + 1], {&tokens[read + 1]});
      absorbed = 1;
    } else if (first.kind == TokenKind::AbstractLiteral && read + 2 < token_count &&
               tokens[read + 1].leading_trivia.empty() && is_base(tokens[read + 1]) && is_string(tokens[read + 2])) {
      join(first, tokens[read + 2], {&tokens[read + 1], &tokens[read + 2]});
      absorbed = 2;
    }
    stream[stream_size++] = first;
    read += 1 + absorbed;
  }
  if (stream_size < 2) return true;
  const ProbeToken& first = stream[0];
  const ProbeToken& second = stream[1];
  if (first.diagnostic.has_value() || second.diagnostic.has_value()) return true;
  if (first.kind != left.kind || first.text != left.text) return true;
  if (second.kind != right.kind || second.text != right.text) return true;
  return false;
}


}  // namespace treelex
