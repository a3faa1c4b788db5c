// Test helpers that render tokens as compact text, so token tables read as one line per
// case: `[Spaces 1]Identifier"b"`, with a diagnostic as `!unterminated string literal`.
#pragma once

#include "tokens/token_queue.hpp"
#include "tokens/token_stream.hpp"
#include "tokens/token_table.hpp"
#include "tokens/tokenizer.hpp"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace treelex::testing {

inline std::string show_bytes(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F || c == '"' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

inline std::string show_trivia(const TriviaList& trivia) {
  if (trivia.empty()) return "";
  std::string out = "[";
  for (std::size_t i = 0; i < trivia.size(); ++i) {
    if (i > 0) out += ",";
    const Trivia& item = trivia[i];
    out += trivia_kind_name(item.kind());
    if (is_comment(item.kind())) {
      out.append("\"").append(show_bytes(item.text())).append("\"");
    } else {
      out.append(" ").append(std::to_string(item.count()));
    }
  }
  return out + "]";
}

inline std::string show_diagnostic(const TokenDiagnostic& d) {
  if (!d.has_value()) return "";
  std::string out = "!";
  if (d.problem == unknown_byte_problem) {
    out += "unknown";
  } else {
    out += "unterminated ";
    out += format_unterminated_kind(static_cast<UnterminatedKind>(d.problem));
  }
  if (d.location == DiagnosticLocation::Trivia) out.append("@trivia").append(std::to_string(d.index));
  return out;
}

inline std::string show_token(const LexedToken& token) {
  std::string out = show_trivia(token.leading_trivia);
  out.append(token_kind_name(token.kind)).append("\"").append(show_bytes(token.text_view()));
  out.append("\"").append(show_diagnostic(token.diagnostic));
  return out;
}

inline std::string show_tokens(const std::vector<LexedToken>& tokens) {
  std::string out;
  for (const LexedToken& token : tokens) {
    if (!out.empty()) out += " ";
    out += show_token(token);
  }
  return out;
}

inline std::string show_queue(const TokenQueue& queue) {
  std::string out;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (!out.empty()) out += " ";
    out += show_token(queue[i]);
  }
  return out;
}

/// Every token of `text` straight from the tokenizer (no bit-string joining).
inline std::vector<LexedToken> lex(std::string_view text, VhdlRevision revision = VhdlRevision::Vhdl2008) {
  Tokenizer tokenizer(text, revision);
  std::vector<LexedToken> tokens;
  while (std::optional<LexedToken> token = next_token(tokenizer)) tokens.push_back(std::move(*token));
  return tokens;
}

/// The tokens of a token table, shown as `show_queue` shows a queue.
inline std::string show_table(const TokenTable& table) {
  std::string out;
  std::size_t next_diagnostic = 0;
  for (std::size_t t = 0; t < table.size(); ++t) {
    if (!out.empty()) out += " ";
    TriviaList trivia;
    for (std::size_t i = table.records[t].trivia_begin; i < table.trivia_end(t); ++i) trivia.push_back(table.trivia[i]);
    out += show_trivia(trivia);
    out.append(token_kind_name(table.kind(t))).append("\"");
    out.append(show_bytes(resolve_symbol(table.records[t].symbol))).append("\"");
    if (next_diagnostic < table.diagnostics.size() && table.diagnostics[next_diagnostic].token == t) {
      out += show_diagnostic(table.diagnostics[next_diagnostic++].diagnostic);
    }
  }
  // A diagnostic left over belongs to no token, or came out of order.
  for (; next_diagnostic < table.diagnostics.size(); ++next_diagnostic) out += " stray diagnostic";
  return out;
}

/// The tokenizer's tokens of `text` joined into bit-string literals, as the table of the
/// text must hold them.
inline std::string show_joined_tokens(std::string_view text) {
  Tokenizer tokenizer(text, VhdlRevision::Vhdl2008);
  TokenQueue raw;
  while (std::optional<LexedToken> token = next_token(tokenizer)) raw.push_back(std::move(*token));
  return show_queue(build_token_stream(std::move(raw)));
}

/// The text written back from a token queue: each token's trivia, then its text.
inline std::string rebuild(const TokenQueue& queue) {
  std::string out;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    queue[i].leading_trivia.append_to(out);
    out.append(queue[i].text_view());
  }
  return out;
}

}  // namespace treelex::testing
