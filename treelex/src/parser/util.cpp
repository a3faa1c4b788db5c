// Token operations of the parser: consuming, expecting with recovery, lookahead scans,
// and the identifier-list helper.
#include "parser/util.hpp"

#include "parser/error_recovery.hpp"

namespace treelex {

void Parser::bump_two_tokens() {
  bump_token();
  if (!queue_empty() && current() != TokenKind::Eof) bump_token();
}

void Parser::eat_one_of(TokenKind kind1, TokenKind kind2) {
  const TokenKind t = current();
  if (!queue_empty() && (t == kind1 || t == kind2)) bump_token();
}

bool Parser::is_stop_point(TokenKind t, std::span<const TokenKind> expected) const {
  const std::span<const NodeKind> open_kinds = kinds();
  return recovery_tokens(open_kinds, t) || recover_or_report(open_kinds, expected, t);
}

namespace {

bool is_one_of(TokenKind t, std::span<const TokenKind> kinds) {
  for (TokenKind k : kinds) {
    if (k == t) return true;
  }
  return false;
}

}  // namespace

// The recovery shared by both expect operations: report what is missing when nothing may
// be skipped, otherwise skip tokens (each with its own error) up to an expected kind, a
// stop point or the end of the text. Once a token is skipped no `Expected` error follows.
void Parser::skip_for(std::span<const TokenKind> expected, bool consume_match) {
  if (!queue_empty() && is_one_of(current(), expected)) {
    if (consume_match) bump_token();
    return;
  }
  TokenKind t = current();
  if (t == TokenKind::Eof || is_stop_point(t, expected)) {
    push_error(ParseErrorKind::expected_tokens(expected));
    return;
  }
  for (;;) {
    bump_token();
    // An `Unknown` token already carries the tokenizer's diagnostic.
    if (t != TokenKind::Unknown) push_error(ParseErrorKind::unexpected_token(t));
    t = current();
    if (is_one_of(t, expected) || t == TokenKind::Eof || is_stop_point(t, expected)) return;
  }
}

void Parser::expect_one_of(std::span<const TokenKind> kinds) { skip_for(kinds, false); }

void Parser::start_node_and_bump(NodeKind kind) {
  start_node(kind);
  bump_token();
  end_node();
}

namespace {

enum class Step { Next, Found, Closed, End };

// One token of a bracket-depth scan.
Step scan_step(TokenKind t, TokenKind k1, TokenKind k2, std::int64_t& depth) {
  switch (t) {
    case TokenKind::LeftPar:
    case TokenKind::LeftSquare:
      ++depth;
      return Step::Next;
    case TokenKind::RightPar:
    case TokenKind::RightSquare:
      if (depth == 0 && (t == k1 || t == k2)) return Step::Found;
      --depth;
      return depth < 0 ? Step::Closed : Step::Next;
    case TokenKind::Eof:
      return Step::End;
    default:
      return depth == 0 && (t == k1 || t == k2) ? Step::Found : Step::Next;
  }
}

}  // namespace

Lookahead Parser::lookahead_either(TokenKind kind1, TokenKind kind2) const {
  std::int64_t depth = 0;
  for (std::uint64_t n = 0;; ++n) {
    const TokenKind t = nth(n);
    const std::uint64_t position = consumed_ + n;
    switch (scan_step(t, kind1, kind2, depth)) {
      case Step::Next:
        break;
      case Step::Found:
        return {true, t, LookaheadEnd::EndOfFile, position};
      case Step::Closed:
        return {false, TokenKind::Eof, LookaheadEnd::Closed, position + 1};
      case Step::End:
        return {false, TokenKind::Eof, LookaheadEnd::EndOfFile, position};
    }
  }
}

Lookahead Parser::lookahead_for(TokenKind kind, std::uint64_t from, std::uint64_t limit) const {
  std::int64_t depth = 0;
  for (std::uint64_t n = from;; ++n) {
    const std::uint64_t position = consumed_ + n;
    if (position > limit) return {false, TokenKind::Eof, LookaheadEnd::LimitPassed, position};
    const TokenKind t = nth(n);
    switch (scan_step(t, kind, kind, depth)) {
      case Step::Next:
        break;
      case Step::Found:
        return {true, t, LookaheadEnd::EndOfFile, position};
      case Step::Closed:
        return {false, TokenKind::Eof, LookaheadEnd::Closed, position + 1};
      case Step::End:
        return {false, TokenKind::Eof, LookaheadEnd::EndOfFile, position};
    }
  }
}

void parse_identifier_list(Parser& p, NodeKind kind, TokenKind separator) {
  p.start_node(kind);
  p.expect_token(TokenKind::Identifier);
  while (p.eat_token(separator)) p.expect_token(TokenKind::Identifier);
  p.end_node();
}

}  // namespace treelex
