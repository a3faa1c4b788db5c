// Token records of a document and the first difference between two lists of them.
#include "verify/verify_tokens.hpp"

#include <cstdio>
#include <deque>

#include "format/formatter_state.hpp"

namespace dulko {

std::vector<TokenRecord> verify_tokens(std::span<const treelex::SyntaxToken> tokens) {
  std::vector<TokenRecord> out;
  out.reserve(tokens.size());
  std::deque<std::string> owned;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const treelex::SyntaxToken& token = tokens[i];
    TokenRecord r;
    r.kind = token.kind();
    r.text = std::string(token.text());
    if (treelex::is_keyword(r.kind)) {
      for (char& c : r.text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      }
    }
    if (!token.trivia().empty()) {
      const LeadingComments split = split_leading_comments(token, i > 0, owned);
      for (const CommentPiece& c : split.comments) r.comments.emplace_back(c.trailing, std::string(c.text));
      owned.clear();
    }
    out.push_back(std::move(r));
  }
  return out;
}

namespace {

void append_quoted(std::string& out, std::string_view t) {
  out += '"';
  for (const char c : t) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

std::string display_token_record(const TokenRecord& record) {
  std::string out(treelex::token_kind_name(record.kind));
  out += ' ';
  append_quoted(out, record.text);
  out += " [";
  for (std::size_t i = 0; i < record.comments.size(); ++i) {
    if (i > 0) out += ", ";
    append_quoted(out, record.comments[i].first ? "trailing" : "leading");
    out += ' ';
    append_quoted(out, record.comments[i].second);
  }
  out += ']';
  return out;
}

std::optional<std::string> compare_token_records(std::span<const TokenRecord> input,
                                                 std::span<const TokenRecord> printed) {
  if (input.size() != printed.size()) {
    return "token count changed from " + std::to_string(input.size()) + " to " + std::to_string(printed.size());
  }
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == printed[i]) continue;
    return "token " + std::to_string(i) + " changed: " + display_token_record(input[i]) + " became " +
           display_token_record(printed[i]);
  }
  return std::nullopt;
}

}  // namespace dulko
