// The parser state and the operations the grammar is written in: markers that open,
// close and re-parent nodes, token consumption with error recovery, and lookahead. The
// grammar productions live in productions/ and only call these.
#pragma once

#include "parser/error.hpp"
#include "parser/event.hpp"
#include "parser/marker.hpp"
#include "parser/node_kind.hpp"
#include "tokens/keywords.hpp"
#include "tokens/token_kind.hpp"
#include "tokens/token_queue.hpp"
#include "tokens/token_table.hpp"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace treelex {

/// Why a lookahead scan ended without finding its kind.
enum class LookaheadEnd : std::uint8_t {
  EndOfFile = 0,    ///< reached `Eof`
  LimitPassed = 1,  ///< passed the position limit
  Closed = 2,       ///< a closing bracket left the starting depth
};

/// The result of a lookahead scan. Positions are absolute (consumed tokens plus the
/// offset in the queue).
struct Lookahead {
  bool found = false;
  TokenKind kind = TokenKind::Eof;  ///< the kind found
  LookaheadEnd reason = LookaheadEnd::EndOfFile;  ///< when not found
  std::uint64_t position = 0;  ///< where the kind was found, or where the scan ended
};

/// One parse: the unconsumed tokens, the events emitted so far and the kinds of the open
/// nodes whose kind is known. Used by one thread; handed whole to `build_tree`.
class Parser {
 public:
  /// Nesting beyond this depth ends the parse of the rest of the text with one
  /// `NestingTooDeep` error, so that no input can exhaust the stack. The skipped tokens
  /// stay in the tree; later errors of the unwinding productions are not recorded. A
  /// level of nesting is an open node that begins at a later token than the node it is
  /// opened in: a bracket, an operand or a statement inside another, however many
  /// nodes the grammar opens for it.
  static constexpr std::uint32_t max_nesting_depth = 2000;
  /// A second bound on all open nodes, for nesting that adds nodes without levels.
  static constexpr std::uint32_t max_open_nodes = 8 * max_nesting_depth;

  Parser(TokenTable tokens, VhdlRevision revision);
  /// A parser over the tokens of `tokens`, laid end to end.
  Parser(TokenQueue tokens, VhdlRevision revision);
  Parser(Parser&&) = default;
  Parser& operator=(Parser&&) = default;
  /// Keeps the event list's storage for the next parser of this thread.
  ~Parser();

  // Node operations.

  /// Opens a node of `kind` and pushes the kind on the kinds stack.
  inline Marker start_node(NodeKind kind);
  /// Ends the innermost open node; pops the kinds stack if it is not empty.
  inline void end_node();
  /// `end_node` for the node of `marker`, which must be the innermost open node; gives
  /// its completed marker (for `precede`).
  CompletedMarker end_node(Marker marker) {
    end_node();
    return CompletedMarker(marker.index());
  }
  /// Opens a node whose kind is not known yet; the kinds stack is not touched.
  Marker start_unknown();
  /// Sets the kind of a node opened by `start_unknown`, which stays open; pushes the kind.
  void resolve(Marker marker, NodeKind kind);
  /// Sets the kind of a node opened by `start_unknown` and ends it; the kinds stack ends
  /// as it was.
  CompletedMarker complete_node(Marker marker, NodeKind kind);
  /// Opens a node of `kind` that will enclose the completed node; end it with
  /// `end_node`.
  Marker precede(CompletedMarker completed, NodeKind kind);

  // Token operations.

  /// Consumes the current token into a `Token` event; nothing on an empty queue.
  inline void bump_token();
  /// `bump_token`, then again unless the queue is empty or `Eof` is current.
  void bump_two_tokens();
  /// Consumes the current token if it has `kind`; never records an error.
  inline bool eat_token(TokenKind kind);
  /// Consumes the current token if it has one of the two kinds.
  void eat_one_of(TokenKind kind1, TokenKind kind2);
  /// Consumes a token of `kind`, or records an error and skips to a stop point.
  inline void expect_token(TokenKind kind);
  /// Makes sure one of `kinds` is current, recording an error and skipping to a stop
  /// point if not; never consumes the token it finds.
  void expect_one_of(std::span<const TokenKind> kinds);
  void expect_one_of(std::initializer_list<TokenKind> kinds) {
    expect_one_of(std::span<const TokenKind>(kinds.begin(), kinds.size()));
  }
  /// A node of `kind` made of the current token alone.
  void start_node_and_bump(NodeKind kind);
  /// Scans from the current token for either kind at bracket depth 0.
  Lookahead lookahead_either(TokenKind kind1, TokenKind kind2) const;
  /// Scans for `kind` from `from` tokens ahead up to the absolute position `limit`.
  Lookahead lookahead_for(TokenKind kind, std::uint64_t from, std::uint64_t limit) const;

  // Reading the tokens.

  /// Kind of the current token; `Eof` on an empty queue.
  TokenKind current() const { return nth(0); }
  /// Kind of the token `n` places ahead (0 is the current one); `Eof` beyond the queue.
  TokenKind nth(std::uint64_t n) const {
    const std::uint64_t position = consumed_ + n;
    return position < tokens_.size() ? tokens_.kind(static_cast<std::size_t>(position)) : TokenKind::Eof;
  }
  /// Whether the current token has `kind`.
  bool at(TokenKind kind) const { return current() == kind; }
  /// All tokens of the text, the consumed ones included.
  const TokenTable& tokens() const { return tokens_; }
  /// Number of tokens consumed; also the absolute position of the current token.
  std::uint64_t consumed() const { return consumed_; }
  /// Whether no token is left.
  bool queue_empty() const { return consumed_ >= tokens_.size(); }

  // Errors and state.

  /// Records an error of the grammar's own at the current place (nothing once the rest
  /// of the text has been skipped for nesting too deep).
  void push_error(ParseErrorKind kind);
  /// The kinds of the open nodes whose kind is known, outermost first.
  std::span<const NodeKind> kinds() const { return {kinds_.data(), kinds_.size()}; }
  /// The revision the grammar may consult.
  VhdlRevision revision() const { return revision_; }
  /// Everything emitted so far.
  std::span<const ParseEvent> events() const { return {events_.data(), events_.size()}; }
  /// The forward-parent distance of the `Start` event at `event`; 0 for none.
  std::uint32_t forward_parent(std::size_t event) const;
  /// The error of an `Error` event.
  const ParseErrorKind& event_error(const ParseEvent& event) const { return errors_[event.error_index()]; }

 private:
  friend struct ParserInternals;

  bool is_stop_point(TokenKind t, std::span<const TokenKind> expected) const;
  void skip_for(std::span<const TokenKind> expected, bool consume_match);
  inline void note_opened(std::uint64_t start);
  inline void note_closed();
  bool opens_level(std::size_t open) const;
  void deep_node_opened();
  void deep_node_closing();
  void skip_rest_too_deep();
  ParseEvent& start_at(std::uint64_t marker, bool set_kind);

  // Consumed tokens stay in the table; the current one is at position `consumed_`, and
  // token events refer to their positions.
  TokenTable tokens_;
  // The three stacks grow out of line, so that opening a node, the most frequent step
  // after consuming a token, stays a few stores.
  detail::PodArray<ParseEvent> events_;
  // Forward parents too far for their event, in the order they were set.
  std::vector<FarForwardParent> far_parents_;
  std::vector<ParseErrorKind> errors_;
  std::uint64_t consumed_ = 0;
  // Number of `Start` events.
  std::uint64_t starts_ = 0;
  detail::PodArray<NodeKind> kinds_;
  VhdlRevision revision_;
  // Per open node, innermost last: the token position it counts from. A node opens a
  // level when it counts from a later token than the node below it.
  detail::PodArray<std::uint64_t> open_starts_;
  // The levels among the open nodes, kept only while more nodes than the depth limit
  // are open.
  std::uint32_t levels_ = 0;
  bool too_deep_ = false;
};

// The operations every production calls for every token and node, inline in the
// productions' code. Under AddressSanitizer each inlined copy keeps stack slots of its
// own in the recursive productions, so there they stay calls and the nesting depth the
// parser accepts still fits a thread's stack.
#if defined(__SANITIZE_ADDRESS__)
#define TREELEX_PARSER_STEP [[gnu::noinline]] inline
#else
#define TREELEX_PARSER_STEP inline
#endif

TREELEX_PARSER_STEP void Parser::bump_token() {
  if (queue_empty()) return;
  // A token right after a token joins its run.
  if (!events_.empty() && events_.back().tag() == EventTag::Token &&
      events_.back().token_count() < ParseEvent::max_token_run) {
    events_.back().add_token();
  } else {
    events_.push_back(ParseEvent::token());
  }
  ++consumed_;
}

TREELEX_PARSER_STEP bool Parser::eat_token(TokenKind kind) {
  if (queue_empty() || current() != kind) return false;
  bump_token();
  return true;
}

TREELEX_PARSER_STEP void Parser::expect_token(TokenKind kind) {
  // The expected token is there nearly always; recovery is out of line.
  if (!queue_empty() && current() == kind) [[likely]] {
    bump_token();
    return;
  }
  skip_for(std::span<const TokenKind>(&kind, 1), true);
}

TREELEX_PARSER_STEP void Parser::note_opened(std::uint64_t start) {
  open_starts_.push_back(start);
  // Levels never outnumber open nodes, so they are counted only beyond the depth limit.
  if (open_starts_.size() > max_nesting_depth) [[unlikely]] deep_node_opened();
}

TREELEX_PARSER_STEP void Parser::note_closed() {
  if (open_starts_.empty()) return;
  if (open_starts_.size() > max_nesting_depth) [[unlikely]] deep_node_closing();
  open_starts_.pop_back();
}

TREELEX_PARSER_STEP Marker Parser::start_node(NodeKind kind) {
  const std::uint64_t m = events_.size();
  ++starts_;
  events_.push_back(ParseEvent::start(kind));
  kinds_.push_back(kind);
  note_opened(consumed_);
  return Marker(m);
}

TREELEX_PARSER_STEP void Parser::end_node() {
  if (!kinds_.empty()) kinds_.pop_back();
  events_.push_back(ParseEvent::finish());
  note_closed();
}

}  // namespace treelex
