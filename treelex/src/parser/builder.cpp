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
  static TokenTable& tokens(Parser& p) { return p.tokens_; }
  static std::vector<ParseErrorKind>& errors(Parser& p) { return p.errors_; }
  static std::vector<FarForwardParent>& far_parents(Parser& p) { return p.far_parents_; }
  static std::uint64_t starts(const Parser& p) { return p.starts_; }
};

namespace {

using detail::no_parent;
using detail::NodeRecord;
using detail::token_bit;
using detail::TokenRecord;
using detail::TreeData;

// Stack and error counts stay below 2^32: every stack entry is a token or a node.
struct OpenNode {
  std::uint32_t child_start;
  std::uint32_t error_start;
  NodeKind kind;
};

class Builder {
 public:
  explicit Builder(Parser& parser)
      : events_(ParserInternals::events(parser)),
        kinds_(ParserInternals::errors(parser)),
        far_parents_(std::move(ParserInternals::far_parents(parser))),
        tree_(new TreeData) {
    std::sort(far_parents_.begin(), far_parents_.end(),
              [](const auto& a, const auto& b) { return a.event < b.event; });
    // The token records and their trivia become the tree's as they are.
    TokenTable& table = ParserInternals::tokens(parser);
    tree_->tokens = std::move(table.records);
    tree_->trivia = std::move(table.trivia);
    tree_->comments = std::move(table.comments);
    tree_->text_end = table.text_end;
    diagnostics_ = std::move(table.diagnostics);
    // At most one node per start, so the sizes follow from the counts without a pass
    // over the events.
    const std::size_t tokens = static_cast<std::size_t>(parser.consumed());
    const auto starts = static_cast<std::size_t>(ParserInternals::starts(parser));
    tree_->nodes.reserve(starts);
    tree_->node_kinds.reserve(starts);
    tree_->children.reserve(tokens + starts);
    token_count_ = tree_->tokens.size();
    next_diagnostic_token_ = diagnostics_.empty() ? no_diagnostic : diagnostics_.front().token;
  }

  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  ParseResult run() {
    // Only the starts taken through a forward parent are overwritten (with a tombstone);
    // every other event is read once in order and never looked at again.
    const ParseEvent* const events = events_.data();
    const std::size_t count = events_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const ParseEvent event = events[i];
      switch (event.tag()) {
        case EventTag::Start:
          start(i, event);
          break;
        case EventTag::Finish:
          finish();
          break;
        case EventTag::Token:
          tokens(event.token_count());
          break;
        case EventTag::Tombstone:
          break;
        case EventTag::Error:
          error(std::move(kinds_[event.error_index()]));
          break;
      }
    }
    return finish_root();
  }

 private:
  void start(std::size_t i, const ParseEvent& first) {
    if (first.forward_parent() == 0) {
      // Most nodes have no forward parent: one node opens.
      if (first.kind() == unset_node_kind) fail_invariant("start_unknown without resolve");
      open_.push_back({static_cast<std::uint32_t>(stack_.size()), static_cast<std::uint32_t>(errors_.size()),
                       first.kind()});
      return;
    }
    chain_.clear();
    chain_.push_back(first.kind());
    std::uint64_t distance = forward_parent(i, first);
    std::size_t at = i;
    while (distance != 0) {
      at += static_cast<std::size_t>(distance);
      if (at >= events_.size()) {
        fail_invariant("index out of bounds: a forward parent lies beyond the events");
      }
      const ParseEvent& parent = events_[at];
      if (parent.tag() != EventTag::Start) {
        fail_invariant("internal error: entered unreachable code: a forward parent must be a node start");
      }
      chain_.push_back(parent.kind());
      distance = forward_parent(at, parent);
      events_[at] = ParseEvent{};
    }
    for (NodeKind k : chain_) {
      if (k == unset_node_kind) fail_invariant("start_unknown without resolve");
    }
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
      open_.push_back({static_cast<std::uint32_t>(stack_.size()), static_cast<std::uint32_t>(errors_.size()), *it});
    }
  }

  std::uint32_t forward_parent(std::size_t at, const ParseEvent& start) const {
    const std::uint32_t distance = start.forward_parent();
    if (distance != ParseEvent::far_forward_parent) return distance;
    const auto far = std::lower_bound(far_parents_.begin(), far_parents_.end(), at,
                                      [](const auto& f, std::size_t e) { return f.event < e; });
    if (far == far_parents_.end() || far->event != at) fail_invariant("a far forward parent is not recorded");
    return far->distance;
  }

  void finish() {
    if (open_.empty()) fail_invariant("end_node without start_node");
    const OpenNode node = open_.back();
    open_.pop_back();
    if (stack_.size() == node.child_start) {
      // An empty node never reaches the tree; a required one stands for what is missing.
      if (errors_.size() > node.error_start && !layout_is_nullable(node.kind)) {
        errors_.resize(node.error_start);
        const std::uint64_t at = offset();
        errors_.push_back({ParseErrorKind::expected_nodes({node.kind}), at, at});
      }
      return;
    }
    TreeData& tree = *tree_;
    const auto id = static_cast<std::uint32_t>(tree.nodes.size());
    const auto first_child = static_cast<std::uint32_t>(tree.children.size());
    const std::size_t count = stack_.size() - node.child_start;
    const std::uint32_t* entries = stack_.data() + node.child_start;
    std::uint32_t* out = tree.children.append(count);
    TokenRecord* const tokens = tree.tokens.data();
    NodeRecord* const nodes = tree.nodes.data();
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint32_t entry = entries[k];
      out[k] = entry;
      if (entry & token_bit) {
        tokens[entry & ~token_bit].parent = id;
      } else {
        nodes[entry].parent = id;
      }
    }
    const std::uint32_t head = entries[0];
    const std::uint32_t tail = entries[count - 1];
    const std::uint32_t first_token = (head & token_bit) ? head & ~token_bit : nodes[head].first_token;
    const std::uint32_t last_token = (tail & token_bit) ? tail & ~token_bit : nodes[tail].last_token;
    tree.nodes.push_back(NodeRecord{first_token, last_token, no_parent, first_child});
    tree.node_kinds.push_back(node.kind);
    // The children's entries give way to the node's.
    stack_.truncate(node.child_start + 1);
    stack_.back() = id;
  }

  // Tokens are consumed strictly in order, so the n-th token stands for table position n,
  // and the token's id in the tree equals its position in the table. A run of `count`
  // tokens is pushed at once; the diagnostics among them come in token order.
  void tokens(std::uint32_t count) {
    const std::size_t first = taken_;
    if (count > token_count_ - first) [[unlikely]] fail_invariant("internal error: more token events than tokens");
    const std::size_t end = first + count;
    while (next_diagnostic_token_ < end) [[unlikely]] {
      taken_ = next_diagnostic_token_;
      diagnostic(taken_);
    }
    taken_ = end;
    std::uint32_t* out = stack_.append(count);
    for (std::uint32_t k = 0; k < count; ++k) out[k] = static_cast<std::uint32_t>(first + k) | token_bit;
  }

  // Where the next token's leading trivia begin: the end of the tokens taken so far.
  std::uint64_t offset() const { return taken_ < token_count_ ? tree_->tokens.offset(taken_) : tree_->text_end; }

  void diagnostic(std::size_t position) {
    const std::span<const Trivia> trivia = tree_->token_trivia(static_cast<std::uint32_t>(position));
    errors_.push_back(token_diagnostic_error(diagnostics_[next_diagnostic_].diagnostic, trivia,
                                             tree_->token_text_len(static_cast<std::uint32_t>(position)), offset()));
    ++next_diagnostic_;
    next_diagnostic_token_ =
        next_diagnostic_ < diagnostics_.size() ? diagnostics_[next_diagnostic_].token : no_diagnostic;
  }

  void error(ParseErrorKind kind) {
    const std::uint64_t at = offset();
    switch (kind.variant()) {
      case ParseErrorVariant::Expected:
      case ParseErrorVariant::NestingTooDeep:
        errors_.push_back({std::move(kind), at, at});
        return;
      case ParseErrorVariant::Unexpected: {
        if (kind.is_token()) {
          if (stack_.empty() || !(stack_.back() & token_bit)) {
            fail_invariant(parse_error_debug(kind) + " does not follow a token");
          }
          const std::uint64_t text_len = tree_->token_text_len(stack_.back() & ~token_bit);
          errors_.push_back({std::move(kind), at - text_len, at});
        } else {
          if (stack_.empty() || (stack_.back() & token_bit)) {
            fail_invariant(parse_error_debug(kind) + " does not follow a node");
          }
          const std::uint32_t first = tree_->nodes[stack_.back()].first_token;
          errors_.push_back({std::move(kind), tree_->token_end(first) - tree_->token_text_len(first), at});
        }
        return;
      }
      case ParseErrorVariant::Unterminated:
        fail_invariant("internal error: entered unreachable code: handled by push(Token)");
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
    // The tokens the parser left unconsumed are not part of the tree.
    if (taken_ < tree_->tokens.size()) {
      const std::uint64_t end = offset();
      const std::size_t trivia_end = tree_->tokens[taken_].trivia_begin;
      tree_->trivia.erase(tree_->trivia.begin() + static_cast<std::ptrdiff_t>(trivia_end), tree_->trivia.end());
      tree_->tokens.truncate(taken_);
      tree_->text_end = end;
    }
    tree_->tokens.shrink_to_fit();
    tree_->nodes.shrink_to_fit();
    tree_->node_kinds.shrink_to_fit();
    tree_->children.shrink_to_fit();
    ParseResult result;
    result.root = SyntaxNode(detail::TreeRef(tree_.release()), root);
    result.errors = std::move(errors_);
    return result;
  }

  std::vector<ParseEvent>& events_;
  std::vector<ParseErrorKind>& kinds_;
  std::vector<FarForwardParent> far_parents_;  // by event
  std::vector<TableDiagnostic> diagnostics_;
  std::size_t next_diagnostic_ = 0;
  // The token of the next diagnostic, or none.
  static constexpr std::size_t no_diagnostic = ~std::size_t{0};
  std::size_t next_diagnostic_token_ = no_diagnostic;
  std::size_t token_count_ = 0;
  std::size_t taken_ = 0;  // tokens [0, taken_) are in the tree
  std::unique_ptr<TreeData> tree_;
  detail::PodArray<std::uint32_t> stack_;
  detail::PodArray<OpenNode> open_;
  std::vector<NodeKind> chain_;
  std::vector<ParseError> errors_;
};

}  // namespace

ParseResult build_tree(Parser&& parser) {
  // The parser is used up here, whatever the caller keeps of the moved-from object.
  Parser owned = std::move(parser);
  return Builder(owned).run();
}

}  // namespace treelex
