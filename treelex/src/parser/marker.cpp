// Node operations of the parser: opening, resolving, completing and preceding nodes, the
// kinds of the open nodes that tell error recovery which constructs are open, the errors
// with their ranges, and the nesting guard.
#include "parser/marker.hpp"

#include "parser/error_recovery.hpp"
#include "parser/parser.hpp"
#include "syntax/invariant.hpp"

#include <algorithm>

namespace treelex {

namespace {

// The parent of a node that a later node has been opened around, until that one finishes.
constexpr std::uint32_t wrapped_parent = 0xFFFF'FFFEu;

}  // namespace

Parser::Parser(TokenQueue tokens, VhdlRevision revision)
    : Parser(token_table_from_queue(std::move(tokens)), revision) {}

Parser::Parser(TokenTable tokens, VhdlRevision revision)
    : tokens_(std::move(tokens)), revision_(revision) {
  const std::size_t count = tokens_.size();
  stack_block_.reserve(count + 1);
  stack_ = stack_block_.data();
  // Design files have about half as many nodes again as tokens, and a quarter of them
  // more; a guess too short copies the arrays near the end. Room never written costs no
  // memory: large blocks are mapped in small pages. The records and their kinds get the
  // same room: `finish_node` tests the records' alone.
  reserve_nodes(2 * count + 16);
  // The sentinel and room for the nodes up to the depth limit.
  open_.reserve(max_nesting_depth + 2);
  open_.append_in_room(open_.capacity());
  open_[0] = OpenNode{0, 0, 0, 0, unset_node_kind};
  top_ = open_.data();
  depth_limit_ = open_.data() + max_nesting_depth;
  if (!tokens_.diagnostics.empty()) next_diagnostic_token_ = tokens_.diagnostics.front().token;
  tokens_.records.mark_past_end(TokenKind::Eof);
}

// Past the depth limit the rest of the text, up to the end-of-file token, goes into the
// node just opened under one error; with only `Eof` left every production unwinds, and
// the errors it would report on the way out are not recorded.
void Parser::skip_rest_too_deep() {
  push_error(ParseErrorKind::nesting_too_deep());
  too_deep_ = true;
  while (!queue_empty() && current() != TokenKind::Eof) bump_token();
}

bool Parser::opens_level(std::size_t open) const {
  const OpenNode* const nodes = open_.data() + 1;
  return open == 0 || nodes[open].token_start > nodes[open - 1].token_start;
}

void Parser::deep_node_opened() {
  const std::size_t open = open_count();
  if (open == max_nesting_depth + 1) {
    levels_ = 0;
    for (std::size_t i = 0; i < open; ++i) levels_ += opens_level(i) ? 1 : 0;
  } else {
    levels_ += opens_level(open - 1) ? 1 : 0;
  }
  if ((levels_ > max_nesting_depth || open > max_open_nodes) && !too_deep_) skip_rest_too_deep();
}

void Parser::deep_node_closing() { levels_ -= opens_level(open_count() - 1) ? 1 : 0; }

Marker Parser::open(std::uint32_t child_start, std::uint32_t error_start, std::uint32_t token_start, NodeKind kind) {
  const auto depth = static_cast<std::uint32_t>(open_count());
  // The node's first child is the one waiting at its start, whose first token stays its
  // own whatever is built over it, or else the next token consumed.
  std::uint32_t first_token = static_cast<std::uint32_t>(consumed_);
  if (child_start < stack_size_) {
    const std::uint32_t head = stack_[child_start];
    first_token = (head & detail::token_bit) ? head & ~detail::token_bit : nodes_[head].first_token;
  }
  if (top_ + 1 == open_.data() + open_.size()) {
    // Past the depth limit until the rest of the text is skipped: the block moves.
    const std::size_t room = open_.size();
    open_.reserve(2 * room);
    open_.append_in_room(open_.capacity() - room);
    top_ = open_.data() + depth;
    depth_limit_ = open_.data() + max_nesting_depth;
  }
  *++top_ = OpenNode{child_start, error_start, token_start, first_token, kind};
  // Levels never outnumber open nodes, so they are counted only beyond the depth limit.
  if (depth >= max_nesting_depth) [[unlikely]] deep_node_opened();
  return Marker(depth, child_start);
}

OpenNode& Parser::open_at(Marker marker, bool set_kind) {
  if (marker.depth() >= open_count()) fail_invariant("index out of bounds: the marker is beyond the open nodes");
  OpenNode& node = open_begin()[marker.depth()];
  // Another node opened at the same depth since: the marker's own node has finished.
  if (node.child_start != marker.child_start()) fail_invariant("internal error: entered unreachable code");
  if (set_kind && node.kind != unset_node_kind) fail_invariant("assertion failed: kind.replace(node).is_none()");
  return node;
}

void Parser::resolve(Marker marker, NodeKind kind) {
  open_at(marker, true).kind = kind;
}

CompletedMarker Parser::complete_node(Marker marker, NodeKind kind) {
  open_at(marker, true).kind = kind;
  return finish_node();
}

Marker Parser::precede(CompletedMarker completed, NodeKind kind) {
  const std::uint32_t position = completed.position();
  const auto depth = static_cast<std::uint32_t>(open_count());
  // The wrapped node began at or after the enclosing node's start; counting from the
  // enclosing start makes every later child a level, which errs on the safe side.
  const std::uint32_t token_start = depth == 0 ? 0 : top_->token_start;
  // A node opened around a finished one is never empty, so only around an empty one do
  // the errors before it matter.
  if (completed.is_dropped()) {
    if (position > stack_size_) fail_invariant("a node cannot precede itself");
    return open(position, completed.error_start(), token_start, kind);
  }
  // The marker must name a finished node still waiting at its place: not one yet to come.
  const std::uint32_t node = completed.node();
  if (node >= nodes_.size()) fail_invariant("a node cannot precede itself");
  detail::NodeRecord& record = nodes_[node];
  if (record.parent != detail::no_parent) fail_invariant("assertion failed: forward_parent.replace(distance).is_none()");
  if (position >= stack_size_ || stack_[position] != node) fail_invariant("a node cannot precede itself");
  record.parent = wrapped_parent;
  if (top_ >= depth_limit_) [[unlikely]] return open(position, error_count_, token_start, kind);
  // Below the depth limit the stack of open nodes has room; the wrapped node's first
  // token is the new node's.
  *++top_ = OpenNode{position, error_count_, token_start, record.first_token, kind};
  return Marker(depth, position);
}

std::span<const NodeKind> Parser::kinds() const {
  kinds_view_.clear();
  for (const OpenNode& node : open_nodes()) {
    if (node.kind != unset_node_kind) kinds_view_.push_back(node.kind);
  }
  return kinds_view_;
}

Marker CompletedMarker::precede(Parser& parser, NodeKind kind) const {
  return parser.precede(*this, kind);
}

// The node records and their kinds have room for one more, the children for all of the
// node's. The record is written before the children are walked, so that the walk needs
// few registers. The waiting children hold every token consumed in document order, so
// the last child ends with the last token consumed.
[[gnu::always_inline]] inline CompletedMarker Parser::write_node(const OpenNode& node, std::size_t index) {
  const auto id = static_cast<std::uint32_t>(index);
  const std::uint32_t child_start = node.child_start;
  const std::uint32_t n = stack_size_ - child_start;
  std::uint32_t* const entries = stack_ + child_start;
  detail::NodeRecord* const nodes = nodes_.data();
  const auto last_token = static_cast<std::uint32_t>(consumed_ - 1);
  const auto first_child = static_cast<std::uint32_t>(children_.size());
  // The records and the kinds grow together, `id` being the size of both.
  nodes_.push_back_in_room(index, detail::NodeRecord{node.first_token, last_token, detail::no_parent, first_child});
  node_kinds_.push_back_in_room(index, node.kind);
  stack_size_ = child_start + 1;
  std::uint32_t* const out = children_.append_in_room(n);
  detail::TokenRecord* const token_records = tokens_.records.data();
  for (std::uint32_t k = 0; k < n; ++k) {
    const std::uint32_t entry = entries[k];
    out[k] = entry;
    if (entry & detail::token_bit) {
      token_records[entry & ~detail::token_bit].parent = id;
    } else {
      nodes[entry].parent = id;
    }
  }
  entries[0] = id;
  return CompletedMarker::of_node(child_start, id);
}

// Writes the innermost open node over the children it gathered, which give way to it.
// Every node passes here. Whatever needs a call (the deepest nodes, empty ones, none open
// (the sentinel's kind is unset), full arrays) is tested first and left to `finish_slow`,
// so that this path calls nothing and keeps its values in registers the caller does not
// expect kept.
CompletedMarker Parser::finish_node() {
  const OpenNode* const top = top_;
  if (top > depth_limit_) [[unlikely]] return finish_slow();
  const OpenNode& node = *top;
  const std::uint32_t n = stack_size_ - node.child_start;
  const std::size_t id = nodes_.size();
  if (n == 0 || node.kind == unset_node_kind || id == nodes_.capacity()) [[unlikely]] {
    return finish_slow();
  }
  --top_;
  return write_node(node, id);
}

CompletedMarker Parser::finish_slow() {
  const std::size_t depth = open_count();
  if (depth == 0) fail_invariant("end_node without start_node");
  if (depth > max_nesting_depth) deep_node_closing();
  // Popping leaves the record in place, so it can still be read.
  const OpenNode& node = *top_;
  --top_;
  const std::uint32_t n = stack_size_ - node.child_start;
  if (n == 0 || node.kind == unset_node_kind) return finish_rare(node);
  const std::size_t id = nodes_.size();
  if (id == nodes_.capacity()) reserve_nodes(id < 64 ? 64 : id + id / 2);
  return write_node(node, id);
}

// Every consumed token and finished node is one entry, waiting or a child, and at least
// one waits: so the children never outnumber the tokens and the room for nodes together,
// and `finish_node` need not test their room.
void Parser::reserve_nodes(std::size_t capacity) {
  nodes_.reserve(capacity);
  node_kinds_.reserve(capacity);
  children_.reserve(tokens_.size() + capacity);
}

// An empty node never reaches the tree; a required one stands for what is missing.
CompletedMarker Parser::finish_rare(const OpenNode& node) {
  if (node.kind == unset_node_kind) fail_invariant("start_unknown without resolve");
  if (error_count_ > node.error_start && !layout_is_nullable(node.kind)) {
    errors_.resize(node.error_start);
    error_tokens_.resize(node.error_start);
    error_count_ = node.error_start;
    const std::uint64_t at = current_offset();
    record_error({ParseErrorKind::expected_nodes({node.kind}), at, at});
  }
  return CompletedMarker::of_dropped(node.child_start, node.error_start);
}

void Parser::record_error(ParseError error) {
  errors_.push_back(std::move(error));
  error_tokens_.push_back(static_cast<std::uint32_t>(consumed_));
  ++error_count_;
}

// The diagnostic of a token just consumed, as an error over its text or trivia item.
void Parser::take_diagnostic() {
  const auto token = static_cast<std::uint32_t>(consumed_ - 1);
  const TableDiagnostic& d = tokens_.diagnostics[next_diagnostic_];
  const std::size_t begin = tokens_.records[token].trivia_begin;
  const std::span<const Trivia> trivia(tokens_.trivia.data() + begin, tokens_.trivia_end(token) - begin);
  record_error(token_diagnostic_error(d.diagnostic, trivia, resolve_symbol(tokens_.records[token].symbol).size(),
                                      tokens_.records.offset(token)));
  ++next_diagnostic_;
  next_diagnostic_token_ =
      next_diagnostic_ < tokens_.diagnostics.size() ? tokens_.diagnostics[next_diagnostic_].token : no_diagnostic;
}

void Parser::push_error(ParseErrorKind kind) {
  if (too_deep_) return;
  const std::uint64_t at = current_offset();
  switch (kind.variant()) {
    case ParseErrorVariant::Expected:
    case ParseErrorVariant::NestingTooDeep:
      record_error({std::move(kind), at, at});
      return;
    case ParseErrorVariant::Unexpected: {
      const std::uint32_t last = stack_size_ == 0 ? 0 : stack_[stack_size_ - 1];
      if (kind.is_token()) {
        if (stack_size_ == 0 || !(last & detail::token_bit)) {
          fail_invariant(parse_error_debug(kind) + " does not follow a token");
        }
        const std::uint64_t text_len = resolve_symbol(tokens_.records[last & ~detail::token_bit].symbol).size();
        record_error({std::move(kind), at - text_len, at});
      } else {
        if (stack_size_ == 0 || (last & detail::token_bit)) {
          fail_invariant(parse_error_debug(kind) + " does not follow a node");
        }
        const std::uint32_t first = nodes_[last].first_token;
        const std::uint64_t text_start = tokens_.end_offset(first) - resolve_symbol(tokens_.records[first].symbol).size();
        record_error({std::move(kind), text_start, at});
      }
      return;
    }
    case ParseErrorVariant::Unterminated:
      fail_invariant("internal error: entered unreachable code: handled by push(Token)");
  }
}

}  // namespace treelex
