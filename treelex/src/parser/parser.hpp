// The parser state and the operations the grammar is written in: markers that open,
// close and re-parent nodes, token consumption with error recovery, and lookahead. The
// grammar productions live in productions/ and only call these. The tree is built as the
// grammar goes: a finished node is written at once, and its children are the finished
// nodes and tokens that wait on a stack for their parent.
#pragma once

#include "parser/error.hpp"
#include "parser/marker.hpp"
#include "parser/node_kind.hpp"
#include "syntax/invariant.hpp"
#include "syntax/tree_data.hpp"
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

struct ParseResult;

/// One open node: where its children begin on the child stack, how many errors had been
/// recorded when it opened, the token its nesting level counts from, its first token once
/// it has one, and its kind.
struct OpenNode {
  std::uint32_t child_start;
  std::uint32_t error_start;
  std::uint32_t token_start;
  std::uint32_t first_token;
  NodeKind kind;
};

/// One parse: the tokens, the nodes finished so far and those still open, the kinds of
/// the open nodes whose kind is known, and the errors. Used by one thread; handed whole
/// to `build_tree`.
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

  // Node operations.

  /// Opens a node of `kind`.
  inline Marker start_node(NodeKind kind);
  /// Ends the innermost open node.
  inline void end_node();
  /// `end_node` for the node of `marker`, which must be the innermost open node; gives
  /// its completed marker (for `precede`).
  CompletedMarker end_node(Marker marker) {
    static_cast<void>(marker);
    return finish_node();
  }
  /// Opens a node whose kind is not known yet.
  inline Marker start_unknown();
  /// Sets the kind of a node opened by `start_unknown`, which stays open.
  void resolve(Marker marker, NodeKind kind);
  /// Sets the kind of a node opened by `start_unknown` and ends it.
  CompletedMarker complete_node(Marker marker, NodeKind kind);
  /// Opens a node of `kind` that will enclose the completed node; end it with
  /// `end_node`.
  Marker precede(CompletedMarker completed, NodeKind kind);

  // Token operations.

  /// Consumes the current token as the next child; nothing on an empty queue.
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

  /// Kind of the current token; `Eof` on an empty queue, read from the mark the table
  /// has past its end (the parser never changes the table), so that no test is needed.
  TokenKind current() const { return tokens_.kind(static_cast<std::size_t>(consumed_)); }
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
  /// The kinds of the open nodes whose kind is known, outermost first. Gathered when
  /// asked (error recovery asks): the view lasts until the next call.
  std::span<const NodeKind> kinds() const;
  /// The revision the grammar may consult.
  VhdlRevision revision() const { return revision_; }

  // What has been built so far.

  /// The finished nodes and consumed tokens that wait for a parent, in document order:
  /// node ids, and token ids with `detail::token_bit` set.
  std::span<const std::uint32_t> waiting_children() const { return {stack_, stack_size_}; }
  /// The open nodes, outermost first.
  std::span<const OpenNode> open_nodes() const { return {open_.data() + 1, open_count()}; }
  /// The kind of a finished node.
  NodeKind node_kind(std::uint32_t node) const { return node_kinds_[node]; }
  /// The children of a finished node, as `waiting_children` writes them.
  std::span<const std::uint32_t> node_children(std::uint32_t node) const {
    const std::size_t end = node + 1 < nodes_.size() ? nodes_[node + 1].first_child : children_.size();
    return {children_.data() + nodes_[node].first_child, end - nodes_[node].first_child};
  }
  /// The errors recorded so far, in order.
  std::span<const ParseError> errors() const { return errors_; }
  /// Per error, how many tokens had been consumed when it was recorded.
  std::span<const std::uint32_t> error_tokens() const { return error_tokens_; }

 private:
  friend ParseResult build_tree(Parser&& parser);

  bool is_stop_point(TokenKind t, std::span<const TokenKind> expected) const;
  void skip_for(std::span<const TokenKind> expected, bool consume_match);
  CompletedMarker finish_node();
  [[gnu::noinline]] CompletedMarker finish_rare(const OpenNode& node);
  [[gnu::noinline]] CompletedMarker finish_slow();
  CompletedMarker write_node(const OpenNode& node, std::size_t index);
  // Room for `capacity` nodes and for as many children as they and the tokens can have.
  void reserve_nodes(std::size_t capacity);
  // Opens a node; room is made here. Out of line: inlined into `precede`, whose fast path
  // calls it rarely, it would cost that path registers saved and restored.
  [[gnu::noinline]] Marker open(std::uint32_t child_start, std::uint32_t error_start, std::uint32_t token_start, NodeKind kind);
  // Open nodes are counted from the one above the sentinel.
  std::size_t open_count() const { return static_cast<std::size_t>(top_ - open_.data()); }
  OpenNode* open_begin() { return open_.data() + 1; }
  bool opens_level(std::size_t open) const;
  void deep_node_opened();
  void deep_node_closing();
  void skip_rest_too_deep();
  OpenNode& open_at(Marker marker, bool set_kind);
  // Consumes the current token, which must exist.
  inline void take_token();
  // Records the diagnostic of the token just consumed.
  [[gnu::noinline]] void take_diagnostic();
  void record_error(ParseError error);
  // Where the next token's leading trivia begin: the end of the tokens consumed so far.
  std::uint64_t current_offset() const {
    return consumed_ < tokens_.size() ? tokens_.records.offset(static_cast<std::size_t>(consumed_))
                                      : tokens_.text_end;
  }

  // Consumed tokens stay in the table; the current one is at position `consumed_`. The
  // tree takes the records over, with the parents written as nodes finish.
  TokenTable tokens_;
  std::uint64_t consumed_ = 0;
  // The children waiting for a parent. A node holds at least one of them and takes their
  // place, so there are never more than tokens consumed: the block is sized once.
  detail::PodArray<std::uint32_t> stack_block_;
  std::uint32_t* stack_ = nullptr;
  std::uint32_t stack_size_ = 0;
  // The open nodes, outermost first, above a sentinel whose kind is unset, so that
  // finishing a node when none is open takes the slow path like an unresolved one. The
  // block is all records (its size is its capacity); `top_` is the innermost open node,
  // or the sentinel, and `depth_limit_` the node at the depth limit, beyond which nodes
  // take the slow paths.
  detail::PodArray<OpenNode> open_;
  OpenNode* top_ = nullptr;
  OpenNode* depth_limit_ = nullptr;
  // The last answer of `kinds`.
  mutable std::vector<NodeKind> kinds_view_;
  // The finished nodes, children before parents, and their children, as the tree keeps
  // them.
  detail::PodArray<detail::NodeRecord> nodes_;
  detail::PodArray<NodeKind> node_kinds_;
  detail::PodArray<std::uint32_t> children_;
  std::vector<ParseError> errors_;
  std::vector<std::uint32_t> error_tokens_;
  std::uint32_t error_count_ = 0;
  // The next token with a diagnostic, or none.
  static constexpr std::uint32_t no_diagnostic = 0xFFFF'FFFFu;
  std::uint32_t next_diagnostic_token_ = no_diagnostic;
  std::uint32_t next_diagnostic_ = 0;
  VhdlRevision revision_;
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

TREELEX_PARSER_STEP void Parser::take_token() {
  const auto token = static_cast<std::uint32_t>(consumed_);
  stack_[stack_size_++] = token | detail::token_bit;
  ++consumed_;
  if (token == next_diagnostic_token_) [[unlikely]] take_diagnostic();
}

TREELEX_PARSER_STEP void Parser::bump_token() {
  if (queue_empty()) return;
  take_token();
}

// Past the end the current kind is `Eof`, so a match with any other kind is a token left:
// only for `Eof` (rarely asked for) is the end tested.
TREELEX_PARSER_STEP bool Parser::eat_token(TokenKind kind) {
  if (current() != kind || (kind == TokenKind::Eof && queue_empty())) return false;
  take_token();
  return true;
}

TREELEX_PARSER_STEP void Parser::expect_token(TokenKind kind) {
  // The expected token is there nearly always; recovery is out of line.
  if (current() == kind && (kind != TokenKind::Eof || !queue_empty())) [[likely]] {
    take_token();
    return;
  }
  skip_for(std::span<const TokenKind>(&kind, 1), true);
}

TREELEX_PARSER_STEP Marker Parser::start_node(NodeKind kind) {
  // Below the depth limit the stack of open nodes has room, so opening a node is a few
  // stores.
  if (top_ >= depth_limit_) [[unlikely]] {
    return open(stack_size_, error_count_, static_cast<std::uint32_t>(consumed_), kind);
  }
  // Nothing waits above the stack's top, so the next token consumed is the node's first.
  const auto token = static_cast<std::uint32_t>(consumed_);
  const auto depth = static_cast<std::uint32_t>(open_count());
  *++top_ = OpenNode{stack_size_, error_count_, token, token, kind};
  return Marker(depth, stack_size_);
}

// An unknown kind is a kind still to be set: the node opens like any other.
TREELEX_PARSER_STEP Marker Parser::start_unknown() { return start_node(unset_node_kind); }

// Finishing a node stays out of line: inlined, its loop would widen the frames of the
// recursive productions, and with them the stack that deep nesting needs.
inline void Parser::end_node() { finish_node(); }

}  // namespace treelex
