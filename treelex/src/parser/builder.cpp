// The tree builder: one pass over the events, following forward parents, dropping empty
// nodes, and turning token diagnostics and error events into ranged parse errors. It
// writes the arena of the tree directly, positions included.
#include "parser/builder.hpp"

#include "parser/error_recovery.hpp"
#include "syntax/invariant.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace treelex {

struct ParserInternals {
  static std::vector<ParseEvent>& events(Parser& p) { return p.events_; }
  static TokenQueue& tokens(Parser& p) { return p.tokens_; }
  static std::vector<ParseErrorKind>& errors(Parser& p) { return p.errors_; }
};

namespace {

using detail::no_parent;
using detail::NodeRecord;
using detail::token_bit;
using detail::TokenRecord;
using detail::TreeData;

struct OpenNode {
  std::size_t child_start;
  std::size_t error_start;
  NodeKind kind;
};

class Builder {
 public:
  explicit Builder(Parser& parser)
      : events_(ParserInternals::events(parser)),
        kinds_(ParserInternals::errors(parser)),
        lexed_(ParserInternals::tokens(parser).take_storage()),
        tree_(new TreeData) {
    // The queue's block is kept for the next parse on this thread unless it is too large
    // to keep; then the records are written over it instead, each over tokens already
    // read and destroyed (a record is smaller than a token), so a huge text maps no
    // second block for them.
    static_assert(sizeof(TokenRecord) <= sizeof(LexedToken));
    records_in_queue_ = lexed_.count * sizeof(LexedToken) > max_kept_scratch_bytes;
    if (records_in_queue_) {
      tree_->tokens.adopt(lexed_.block, lexed_.bytes / sizeof(TokenRecord));
    } else {
      // Every queued token but the unconsumed rest becomes one record.
      tree_->tokens.reserve(lexed_.count);
    }
    // Every consumed token has one event and every start one finish, so the sizes follow
    // from the counts without a pass over the events.
    const std::size_t tokens = static_cast<std::size_t>(parser.consumed());
    const std::size_t rest = events_.size() - std::min(events_.size(), tokens + kinds_.size());
    const std::size_t starts = rest / 2;
    tree_->nodes.reserve(starts);
    tree_->children.reserve(tokens + starts);
    // Most tokens carry one trivia item or none; lines that start with a comment carry more.
    tree_->trivia.reserve(tokens + tokens / 4 + 16);
  }

  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;
  // The tokens the parser never consumed are discarded before the tree is handed out, or
  // here when building stops early. A block that does not hold the records is scratch:
  // the next parse on this thread tokenizes into its mapped pages.
  ~Builder() {
    discard_untaken();
    if (!records_in_queue_) {
      TokenQueue::keep_block(lexed_.block, lexed_.bytes, lexed_.count * sizeof(LexedToken));
    }
  }

  ParseResult run() {
    // Only the starts taken through a forward parent are overwritten (with a tombstone);
    // every other event is read once in order and never looked at again.
    for (std::size_t i = 0; i < events_.size(); ++i) {
      const ParseEvent& event = events_[i];
      switch (event.tag) {
        case EventTag::Start:
          start(i, event);
          break;
        case EventTag::Finish:
          finish();
          break;
        case EventTag::Token:
          token(event.payload);
          break;
        case EventTag::Tombstone:
          break;
        case EventTag::Error:
          error(std::move(kinds_[event.payload]));
          break;
      }
    }
    return finish_root();
  }

 private:
  void start(std::size_t i, const ParseEvent& first) {
    if (first.forward_parent == 0) {
      // Most nodes have no forward parent: one node opens.
      if (first.kind == unset_node_kind) fail_invariant("start_unknown without resolve");
      open_.push_back({stack_.size(), errors_.size(), first.kind});
      return;
    }
    chain_.clear();
    chain_.push_back(first.kind);
    std::uint64_t distance = first.forward_parent;
    std::size_t at = i;
    while (distance != 0) {
      at += static_cast<std::size_t>(distance);
      if (at >= events_.size()) {
        fail_invariant("index out of bounds: a forward parent lies beyond the events");
      }
      const ParseEvent& parent = events_[at];
      if (parent.tag != EventTag::Start) {
        fail_invariant("internal error: entered unreachable code: a forward parent must be a node start");
      }
      chain_.push_back(parent.kind);
      distance = parent.forward_parent;
      events_[at] = ParseEvent{};
    }
    for (NodeKind k : chain_) {
      if (k == unset_node_kind) fail_invariant("start_unknown without resolve");
    }
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
      open_.push_back({stack_.size(), errors_.size(), *it});
    }
  }

  void finish() {
    if (open_.empty()) fail_invariant("end_node without start_node");
    const OpenNode node = open_.back();
    open_.pop_back();
    if (stack_.size() == node.child_start) {
      // An empty node never reaches the tree; a required one stands for what is missing.
      if (errors_.size() > node.error_start && !layout_is_nullable(node.kind)) {
        errors_.resize(node.error_start);
        errors_.push_back({ParseErrorKind::expected_nodes({node.kind}), offset_, offset_});
      }
      return;
    }
    const auto id = static_cast<std::uint32_t>(tree_->nodes.size());
    const auto first_child = static_cast<std::uint32_t>(tree_->children.size());
    const std::size_t count = stack_.size() - node.child_start;
    std::uint64_t offset = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint32_t entry = stack_[node.child_start + k];
      tree_->children.push_back(entry);
      std::uint64_t child_offset;
      if (entry & token_bit) {
        TokenRecord& t = tree_->tokens[entry & ~token_bit];
        t.parent = id;
        t.index = static_cast<std::uint32_t>(k);
        child_offset = t.offset();
      } else {
        NodeRecord& n = tree_->nodes[entry];
        n.parent = id;
        n.index = static_cast<std::uint32_t>(k);
        child_offset = n.offset();
      }
      if (k == 0) offset = child_offset;
    }
    // Every token consumed since the node opened lies below it, so it ends at the last one.
    const std::uint64_t len = offset_ - offset;
    const std::uint32_t stored_len = len < detail::long_text ? static_cast<std::uint32_t>(len) : detail::long_text;
    tree_->nodes.push_back(NodeRecord{static_cast<std::uint32_t>(offset), stored_len, no_parent, 0, first_child,
                                      node.kind, static_cast<std::uint16_t>(offset >> 32)});
    stack_.resize(node.child_start);
    stack_.push_back(id);
  }

  // Tokens are consumed strictly in order, so the n-th token event names queue position
  // n and the token's id in the tree equals its position in the queue. The token is used
  // up here: its trivia move to the tree and its record takes its place.
  void token(std::uint32_t position) {
    if (position != taken_ || position >= lexed_.count) {
      fail_invariant("internal error: token events out of order");
    }
    LexedToken& lexed = lexed_.tokens[position];
    if (lexed.diagnostic.has_value()) {
      errors_.push_back(token_diagnostic_error(lexed.diagnostic, lexed, offset_));
    }
    const std::uint64_t trivia_len = lexed.leading_trivia.byte_length();
    const std::uint64_t text_len = text_length(lexed.text);
    const std::size_t trivia_begin = tree_->trivia.size();
    if (trivia_begin > 0xFFFF'FFFFu) fail_invariant("too many trivia items in one text");
    lexed.leading_trivia.move_items_to(tree_->trivia);
    const Symbol symbol = lexed.text;
    const TokenKind kind = lexed.kind;
    lexed.~LexedToken();
    ++taken_;
    if (offset_ >= detail::max_offset) fail_invariant("text too long for the tree");
    tree_->tokens.push_back(TokenRecord{static_cast<std::uint32_t>(offset_), symbol, no_parent, 0,
                                        static_cast<std::uint32_t>(trivia_begin), kind,
                                        static_cast<std::uint16_t>(offset_ >> 32)});
    stack_.push_back(position | token_bit);
    offset_ += trivia_len + text_len;
    tree_->text_end = offset_;
  }

  void discard_untaken() {
    for (; taken_ < lexed_.count; ++taken_) lexed_.tokens[taken_].~LexedToken();
  }

  // Most token texts recur (keywords, punctuation, names), so their lengths are kept in a
  // small table by symbol rather than read from the interner every time.
  std::uint64_t text_length(Symbol symbol) {
    LengthSlot& slot = lengths_[symbol % lengths_.size()];
    if (slot.symbol == symbol) return slot.length;
    const std::size_t length = resolve_symbol(symbol).size();
    if (length < detail::long_text) slot = {symbol, static_cast<std::uint32_t>(length)};
    return length;
  }

  void error(ParseErrorKind kind) {
    switch (kind.variant()) {
      case ParseErrorVariant::Expected:
      case ParseErrorVariant::NestingTooDeep:
        errors_.push_back({std::move(kind), offset_, offset_});
        return;
      case ParseErrorVariant::Unexpected: {
        if (kind.is_token()) {
          if (stack_.empty() || !(stack_.back() & token_bit)) {
            fail_invariant(parse_error_debug(kind) + " does not follow a token");
          }
          const std::uint64_t text_len = tree_->token_text_len(stack_.back() & ~token_bit);
          errors_.push_back({std::move(kind), offset_ - text_len, offset_});
        } else {
          if (stack_.empty() || (stack_.back() & token_bit)) {
            fail_invariant(parse_error_debug(kind) + " does not follow a node");
          }
          const NodeRecord& n = tree_->nodes[stack_.back()];
          errors_.push_back({std::move(kind), n.offset() + first_token_trivia(stack_.back()), offset_});
        }
        return;
      }
      case ParseErrorVariant::Unterminated:
        fail_invariant("internal error: entered unreachable code: handled by push(Token)");
    }
  }

  std::uint64_t first_token_trivia(std::uint32_t node) const {
    for (;;) {
      const NodeRecord& r = tree_->nodes[node];
      if (tree_->child_count(node) == 0) fail_invariant("empty nodes are dropped");
      const std::uint32_t entry = tree_->children[r.first_child];
      if (entry & token_bit) return tree_->token_trivia_len(entry & ~token_bit);
      node = entry;
    }
  }

  ParseResult finish_root() {
    if (stack_.size() != 1) {
      fail_invariant("assertion `left == right` failed: expected exactly one root node\n  left: " +
                     std::to_string(stack_.size()) + "\n right: 1");
    }
    if (stack_.back() & token_bit) fail_invariant("the root must be a node, not a token");
    const std::uint32_t root = stack_.back();
    tree_->nodes[root].parent = no_parent;
    tree_->nodes[root].index = 0;
    // Records were reserved for the tokens the parser left unconsumed too; in the queue's
    // block those tokens lie in the room given back, so they go first.
    discard_untaken();
    tree_->tokens.shrink_to_fit();
    ParseResult result;
    result.root = SyntaxNode(detail::TreeRef(tree_.release()), root);
    result.errors = std::move(errors_);
    return result;
  }

  std::vector<ParseEvent>& events_;
  std::vector<ParseErrorKind>& kinds_;
  TokenQueue::Storage lexed_;
  std::size_t taken_ = 0;  // tokens [0, taken_) are destroyed
  bool records_in_queue_ = false;  // the tree's token records took over the queue's block
  std::unique_ptr<TreeData> tree_;
  std::vector<std::uint32_t> stack_;
  std::vector<OpenNode> open_;
  std::vector<NodeKind> chain_;
  std::vector<ParseError> errors_;
  std::uint64_t offset_ = 0;
  struct LengthSlot {
    Symbol symbol;
    std::uint32_t length;
  };
  // Slot k only ever holds symbols equal to k modulo the size; it starts with k + 1, which
  // no lookup in it can match.
  std::array<LengthSlot, 1024> lengths_ = [] {
    std::array<LengthSlot, 1024> slots{};
    for (std::uint32_t k = 0; k < slots.size(); ++k) slots[k] = {k + 1, 0};
    return slots;
  }();
};

}  // namespace

ParseResult build_tree(Parser&& parser) {
  // The parser is used up here, whatever the caller keeps of the moved-from object.
  Parser owned = std::move(parser);
  return Builder(owned).run();
}

}  // namespace treelex
