// Token records of a document and the first difference between two lists of them.
#include "verify/verify_tokens.hpp"

#include <algorithm>
#include <deque>

#include "document/leading_comments.hpp"
#include "util/debug_text.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

namespace {

TokenRecord token_record(const treelex::SyntaxToken& token, bool has_previous, std::deque<std::string>& owned) {
  TokenRecord r;
  r.kind = token.kind();
  r.text = std::string(token.text());
  if (treelex::is_keyword(r.kind)) {
    for (char& c : r.text) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  if (!token.trivia().empty()) {
    const LeadingComments split = split_leading_comments(token, has_previous, owned);
    for (const CommentPiece& c : split.comments) r.comments.emplace_back(c.trailing, std::string(c.text));
    owned.clear();
  }
  return r;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool has_comment(std::span<const treelex::Trivia> trivia) {
  for (const treelex::Trivia& t : trivia) {
    if (treelex::is_comment(t.kind())) return true;
  }
  return false;
}

// The record of a token without comments: its kind and its text, keywords lowered.
TokenRecord plain_record(treelex::TokenKind kind, std::string_view text) {
  TokenRecord r;
  r.kind = kind;
  r.text = std::string(text);
  if (treelex::is_keyword(kind)) {
    for (char& c : r.text) c = ascii_lower(c);
  }
  return r;
}

bool same_text(treelex::TokenKind kind, treelex::Symbol a, treelex::Symbol b) {
  // Texts are interned once per process: equal symbols are equal texts.
  if (a == b) return true;
  const std::string_view ta = treelex::resolve_symbol(a);
  const std::string_view tb = treelex::resolve_symbol(b);
  if (ta.size() != tb.size()) return false;
  if (!treelex::is_keyword(kind)) return ta == tb;
  for (std::size_t k = 0; k < ta.size(); ++k) {
    if (ascii_lower(ta[k]) != ascii_lower(tb[k])) return false;
  }
  return true;
}

std::string changed_message(std::size_t i, const TokenRecord& a, const TokenRecord& b) {
  return "token " + std::to_string(i) + " changed: " + display_token_record(a) + " became " + display_token_record(b);
}

bool same_record(const treelex::SyntaxToken& a, const treelex::SyntaxToken& b, bool has_previous,
                 std::deque<std::string>& owned) {
  if (a.kind() != b.kind()) return false;
  // Texts are interned once per process: equal symbols are equal texts.
  if (a.symbol() != b.symbol()) {
    const std::string_view ta = a.text();
    const std::string_view tb = b.text();
    if (ta.size() != tb.size()) return false;
    if (treelex::is_keyword(a.kind())) {
      for (std::size_t k = 0; k < ta.size(); ++k) {
        if (ascii_lower(ta[k]) != ascii_lower(tb[k])) return false;
      }
    } else if (ta != tb) {
      return false;
    }
  }
  // Trivia without comments splits into no pieces, whatever its white space.
  if (!has_comment(a.trivia()) && !has_comment(b.trivia())) return true;
  // Trivia without comments splits into no pieces, whatever its white space.
  const LeadingComments sa = a.trivia().empty() ? LeadingComments{} : split_leading_comments(a, has_previous, owned);
  const LeadingComments sb = b.trivia().empty() ? LeadingComments{} : split_leading_comments(b, has_previous, owned);
  bool same = sa.comments.size() == sb.comments.size();
  for (std::size_t k = 0; same && k < sa.comments.size(); ++k) {
    same = sa.comments[k].trailing == sb.comments[k].trailing && sa.comments[k].text == sb.comments[k].text;
  }
  owned.clear();
  return same;
}

// The tokens whose leading trivia hold a comment, ascending, from one scan of all the
// trivia: comments are rare, so their owners are found by search, not token by token.
std::vector<std::uint32_t> commented_tokens(const treelex::TokenList& tokens) {
  std::vector<std::uint32_t> out;
  const std::span<const treelex::Trivia> all = tokens.all_trivia();
  const treelex::Trivia* const base = all.data();
  const auto begins_by = [&](std::size_t t, std::size_t item) {
    return static_cast<std::size_t>(tokens.trivia(t).data() - base) <= item;
  };
  std::size_t owner = 0;
  for (std::size_t item = 0; item < all.size(); ++item) {
    if (!treelex::is_comment(all[item].kind())) continue;
    // The last token from `owner` on whose trivia begin at or before the item: galloping
    // from the previous owner, since the next comment is usually near.
    std::size_t low = owner;
    std::size_t step = 1;
    std::size_t high = owner + 1;
    while (high < tokens.size() && begins_by(high, item)) {
      low = high;
      step *= 2;
      high = low + step;
    }
    high = std::min(high, tokens.size());
    while (low + 1 < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (begins_by(mid, item)) {
        low = mid;
      } else {
        high = mid;
      }
    }
    owner = low;
    if (out.empty() || out.back() != owner) out.push_back(static_cast<std::uint32_t>(owner));
  }
  return out;
}

// Whether two tokens' leading trivia surely split into the same comment pieces: the same
// comments, byte for byte, each with a line break before it since the one before or not
// alike, and alike in a break after the last. False asks for the full split, which also
// forgives trailing blanks of line comments and CRs in block comments.
bool surely_same_comments(std::span<const treelex::Trivia> a, std::span<const treelex::Trivia> b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (true) {
    bool broke_a = false;
    bool broke_b = false;
    for (; i < a.size() && !treelex::is_comment(a[i].kind()); ++i) {
      if (trivia_breaks_line(a[i].kind())) broke_a = true;
    }
    for (; j < b.size() && !treelex::is_comment(b[j].kind()); ++j) {
      if (trivia_breaks_line(b[j].kind())) broke_b = true;
    }
    if (broke_a != broke_b) return false;
    const bool end_a = i == a.size();
    if (end_a != (j == b.size())) return false;
    if (end_a) return true;
    if (a[i].kind() != b[j].kind() || a[i].text() != b[j].text()) return false;
    ++i;
    ++j;
  }
}

// Whether every token agrees as `same_record` has it, reading only the kinds and texts
// of tokens without comments; false may also mean the comments sit in other tokens.
bool all_same_records(const treelex::TokenList& input, const treelex::TokenList& printed, bool same_texts) {
  const std::vector<std::uint32_t> commented = commented_tokens(input);
  if (commented != commented_tokens(printed)) return false;
  std::deque<std::string> owned;
  if (same_texts) {
    // Tokens without comments agree by their kinds and texts.
    for (const std::uint32_t i : commented) {
      if (!surely_same_comments(input.trivia(i), printed.trivia(i)) &&
          !same_record(input[i], printed[i], i > 0, owned)) {
        return false;
      }
    }
    return true;
  }
  std::size_t next = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (next < commented.size() && commented[next] == i) {
      ++next;
      const treelex::TokenKind kind = input.kind(i);
      if (kind == printed.kind(i) && same_text(kind, input.symbol(i), printed.symbol(i)) &&
          surely_same_comments(input.trivia(i), printed.trivia(i))) {
        continue;
      }
      if (!same_record(input[i], printed[i], i > 0, owned)) return false;
      continue;
    }
    const treelex::TokenKind kind = input.kind(i);
    const treelex::Symbol a = input.symbol(i);
    const treelex::Symbol b = printed.symbol(i);
    if (kind != printed.kind(i) || (a != b && !same_text(kind, a, b))) return false;
  }
  return true;
}

}  // namespace

std::vector<TokenRecord> verify_tokens(const treelex::TokenList& tokens) {
  std::vector<TokenRecord> out;
  out.reserve(tokens.size());
  std::deque<std::string> owned;
  for (const treelex::SyntaxToken& token : tokens) out.push_back(token_record(token, !out.empty(), owned));
  return out;
}


std::string display_token_record(const TokenRecord& record) {
  std::string out(treelex::token_kind_name(record.kind));
  out += ' ';
  append_debug_quoted(out, record.text);
  out += " [";
  for (std::size_t i = 0; i < record.comments.size(); ++i) {
    if (i > 0) out += ", ";
    append_debug_quoted(out, record.comments[i].first ? "trailing" : "leading");
    out += ' ';
    append_debug_quoted(out, record.comments[i].second);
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

VerifiedTokens::VerifiedTokens(const treelex::TokenList& tokens, bool texts) : texts_(texts) {
  if (texts) {
    symbols_.reserve(tokens.size());
    kinds_.reserve(tokens.size());
  }
  commented_.reserve(tokens.size());
  std::deque<std::string> owned;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const bool commented = has_comment(tokens.trivia(i));
    if (texts) {
      symbols_.push_back(tokens.symbol(i));
      kinds_.push_back(tokens.kind(i));
    }
    commented_.push_back(commented);
    if (!commented) continue;
    // A token's own text is known from its symbol: only its comments are kept.
    const LeadingComments split = split_leading_comments(tokens[i], i > 0, owned);
    for (const CommentPiece& c : split.comments) {
      comments_.push_back(Comment{comment_text_.size(), static_cast<std::uint32_t>(i), c.trailing});
      comment_text_ += c.text;
    }
    owned.clear();
  }
  comments_.shrink_to_fit();
  comment_text_.shrink_to_fit();
}

TokenRecord VerifiedTokens::record(std::size_t i, treelex::TokenKind kind, treelex::Symbol symbol,
                                   std::size_t first_comment) const {
  TokenRecord r = plain_record(kind, treelex::resolve_symbol(symbol));
  for (std::size_t k = first_comment; k < comments_.size() && comments_[k].token == i; ++k) {
    r.comments.emplace_back(comments_[k].trailing, std::string(comment_text(k)));
  }
  return r;
}

bool VerifiedTokens::same_commented(std::size_t i, treelex::TokenKind kind, treelex::Symbol symbol,
                                    std::size_t& next_comment, const TokenRecord& printed) const {
  const std::string_view own = treelex::resolve_symbol(symbol);
  bool same = printed.kind == kind && printed.text.size() == own.size();
  const bool keyword = treelex::is_keyword(kind);
  for (std::size_t c = 0; same && c < own.size(); ++c) {
    const char o = own[c];
    same = printed.text[c] == (keyword && o >= 'A' && o <= 'Z' ? static_cast<char>(o - 'A' + 'a') : o);
  }
  std::size_t k = 0;
  for (; next_comment < comments_.size() && comments_[next_comment].token == i; ++next_comment, ++k) {
    same = same && k < printed.comments.size() && printed.comments[k].first == comments_[next_comment].trailing &&
           printed.comments[k].second == comment_text(next_comment);
  }
  return same && k == printed.comments.size();
}

template <class Texts>
std::optional<std::string> VerifiedTokens::compare(const treelex::TokenList& printed, const Texts& texts) const {
  const std::size_t count = printed.size();
  if (size() != count) {
    return "token count changed from " + std::to_string(size()) + " to " + std::to_string(count);
  }
  std::deque<std::string> owned;
  std::size_t next_comment = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto [kind, symbol] = texts(i);
    const bool commented = commented_[i];
    if (!commented && kind == printed.kind(i) && same_text(kind, symbol, printed.symbol(i)) &&
        !has_comment(printed.trivia(i))) {
      continue;
    }
    const TokenRecord rb = token_record(printed[i], i > 0, owned);
    if (commented) {
      const std::size_t first_comment = next_comment;
      if (same_commented(i, kind, symbol, next_comment, rb)) continue;
      return changed_message(i, record(i, kind, symbol, first_comment), rb);
    }
    const TokenRecord ra = plain_record(kind, treelex::resolve_symbol(symbol));
    if (ra == rb) continue;
    return changed_message(i, ra, rb);
  }
  return std::nullopt;
}

std::optional<std::string> compare_tokens(const VerifiedTokens& input, const treelex::TreeShape* shape,
                                          const treelex::TokenList& printed) {
  using Texts = std::pair<treelex::TokenKind, treelex::Symbol>;
  if (input.texts_) {
    return input.compare(printed, [&](std::size_t i) { return Texts{input.kinds_[i], input.symbols_[i]}; });
  }
  if (shape != nullptr) {
    // The shape's tree was not used: the printed tokens differ somewhere.
    return input.compare(printed, [&](std::size_t i) { return Texts{shape->token_kind(i), shape->token_symbol(i)}; });
  }
  // A tree built from the input's shape holds the input's kinds, and its texts but for
  // the case of keywords, which records lower.
  return input.compare(printed, [&](std::size_t i) { return Texts{printed.kind(i), printed.symbol(i)}; });
}

std::optional<std::string> compare_tokens(const VerifiedTokens& input, const treelex::TreeShape* shape,
                                          const treelex::SyntaxNode& printed_root) {
  return compare_tokens(input, shape, treelex::TokenList::whole_tree(printed_root));
}

std::optional<std::string> compare_tokens(const treelex::TokenList& input, const treelex::TokenList& printed,
                                          bool same_texts) {
  if (input.size() != printed.size()) {
    return "token count changed from " + std::to_string(input.size()) + " to " + std::to_string(printed.size());
  }
  if (all_same_records(input, printed, same_texts)) return std::nullopt;
  // Some token differs: the walk below finds the first and words it.
  std::deque<std::string> owned;
  auto a_at = input.begin();
  auto b_at = printed.begin();
  for (std::size_t i = 0; i < input.size(); ++i, ++a_at, ++b_at) {
    if (same_record(*a_at, *b_at, i > 0, owned)) continue;
    const TokenRecord a = token_record(*a_at, i > 0, owned);
    const TokenRecord b = token_record(*b_at, i > 0, owned);
    // The quick test may be stricter than record equality in some corner; records decide.
    if (a == b) continue;
    return "token " + std::to_string(i) + " changed: " + display_token_record(a) + " became " +
           display_token_record(b);
  }
  return std::nullopt;
}

}  // namespace dulko
