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

#if defined(__has_include)
#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#define TREELEX_HAS_MADVISE 1
#endif
#endif

namespace treelex {

struct ParserInternals {
  static detail::PodArray<ParseEvent>& events(Parser& p) { return p.events_; }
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
    // Every stack entry, open node, node and child entry is one token or one start, so
    // the arrays are sized once and written through plain pointers; what is not written
    // is given back at the end (and until then costs address space only).
    const std::size_t tokens = static_cast<std::size_t>(parser.consumed());
    const auto starts = static_cast<std::size_t>(ParserInternals::starts(parser));
    nodes_ = tree_->nodes.append(starts);
    node_kinds_ = tree_->node_kinds.append(starts);
    children_ = tree_->children.append(tokens + starts);
    stack_ = stack_block_.append(tokens + starts);
    open_ = open_block_.append(starts);
    token_count_ = tree_->tokens.size();
    next_diagnostic_token_ = diagnostics_.empty() ? no_diagnostic : diagnostics_.front().token;
  }

  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  ParseResult run() {
    // Only the starts taken through a forward parent are overwritten (with a tombstone);
    // every other event is read once in order and never looked at again. The common
    // cases (a start without forward parent, a finish with children, a token run) are
    // handled here on local copies of the counts, which the rarer cases out of line read
    // and update through the members.
    ParseEvent* const writable_events = events_.data();
    const ParseEvent* const events = writable_events;
    const std::size_t count = events_.size();
    std::uint32_t* const stack = stack_;
    OpenNode* const open = open_;
    NodeRecord* const nodes = nodes_;
    NodeKind* const node_kinds = node_kinds_;
    std::uint32_t* const children = children_;
    TokenRecord* const token_records = tree_->tokens.data();
    std::size_t sp = 0;  // stack entries
    std::size_t op = 0;  // open nodes
    std::size_t node_count = 0;
    std::size_t child_count = 0;
    std::size_t taken = 0;
    const std::size_t token_total = token_count_;
    auto error_count = static_cast<std::uint32_t>(errors_.size());
    const auto store = [&] {
      stack_size_ = sp;
      open_size_ = op;
      taken_ = taken;
    };
    const auto load = [&] {
      sp = stack_size_;
      op = open_size_;
      taken = taken_;
      error_count = static_cast<std::uint32_t>(errors_.size());
    };
    // A list too large to be kept for the next parse gives its pages back as they are
    // read, so that it and the finished tree do not peak together. Forward parents and
    // tombstones only ever reach later events, so a page once read is not read again.
    const bool release_read = count * sizeof(ParseEvent) > max_kept_event_bytes;
    const std::size_t step = release_read ? release_step : count;
    for (std::size_t chunk = 0; chunk < count; chunk += step) {
      const std::size_t chunk_end = std::min(count, chunk + step);
      if (release_read && chunk != 0) release_pages(events, chunk);
      for (std::size_t i = chunk; i < chunk_end; ++i) {
        const ParseEvent event = events[i];
        switch (event.tag()) {
          case EventTag::Start:
            if (event.forward_parent() == 0 && event.kind() != unset_node_kind) [[likely]] {
              open[op++] = {static_cast<std::uint32_t>(sp), error_count, event.kind()};
            } else if (const std::uint32_t distance = event.forward_parent();
                       distance != 0 && distance != ParseEvent::far_forward_parent && event.kind() != unset_node_kind &&
                       distance < count - i && events[i + distance].tag() == EventTag::Start &&
                       events[i + distance].forward_parent() == 0 &&
                       events[i + distance].kind() != unset_node_kind) {
              // A node wrapped once, the usual chain: its parent opens around it here.
              open[op++] = {static_cast<std::uint32_t>(sp), error_count, events[i + distance].kind()};
              open[op++] = {static_cast<std::uint32_t>(sp), error_count, event.kind()};
              writable_events[i + distance] = ParseEvent{};
            } else {
              store();
              start_chain(i, event);
              load();
            }
            break;
          case EventTag::Finish: {
            if (op == 0) [[unlikely]] fail_invariant("end_node without start_node");
            const OpenNode node = open[--op];
            if (sp == node.child_start) [[unlikely]] {
              store();
              drop_empty(node);
              load();
              break;
            }
            const auto id = static_cast<std::uint32_t>(node_count++);
            const std::size_t n = sp - node.child_start;
            const std::uint32_t* entries = stack + node.child_start;
            std::uint32_t* out = children + child_count;
            const auto first_child = static_cast<std::uint32_t>(child_count);
            child_count += n;
            std::uint32_t first_token;
            std::uint32_t last_token;
            if (n == 1) {
              // A node of one child, about half of all: no loop, and one test of the entry.
              const std::uint32_t entry = entries[0];
              out[0] = entry;
              if (entry & token_bit) {
                first_token = last_token = entry & ~token_bit;
                token_records[first_token].parent = id;
              } else {
                nodes[entry].parent = id;
                first_token = nodes[entry].first_token;
                last_token = nodes[entry].last_token;
              }
            } else {
              for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t entry = entries[k];
                out[k] = entry;
                if (entry & token_bit) {
                  token_records[entry & ~token_bit].parent = id;
                } else {
                  nodes[entry].parent = id;
                }
              }
              const std::uint32_t head = entries[0];
              const std::uint32_t tail = entries[n - 1];
              first_token = (head & token_bit) ? head & ~token_bit : nodes[head].first_token;
              last_token = (tail & token_bit) ? tail & ~token_bit : nodes[tail].last_token;
            }
            nodes[id] = NodeRecord{first_token, last_token, no_parent, first_child};
            node_kinds[id] = node.kind;
            // The children's entries give way to the node's.
            stack[node.child_start] = id;
            sp = node.child_start + 1;
            break;
          }
          case EventTag::Token: {
            // Tokens are consumed strictly in order, so the n-th token stands for table
            // position n, and the token's id in the tree equals its position in the table.
            // The diagnostics among a run come in token order.
            const std::uint32_t n = event.token_count();
            if (n > token_total - taken) [[unlikely]] fail_invariant("internal error: more token events than tokens");
            const std::size_t end = taken + n;
            const auto first = static_cast<std::uint32_t>(taken) | token_bit;
            if (next_diagnostic_token_ < end) [[unlikely]] {
              store();
              diagnostics_before(end);
              load();
            }
            std::uint32_t* out = stack + sp;
            // Most runs are one token, which a loop would set up for no purpose.
            out[0] = first;
            for (std::uint32_t k = 1; k < n; ++k) out[k] = first + k;
            sp += n;
            taken = end;
            break;
          }
          case EventTag::Tombstone:
            break;
          case EventTag::Error:
            store();
            error(std::move(kinds_[event.error_index()]));
            load();
            break;
        }
      }
    }
    store();
    node_count_ = node_count;
    child_count_ = child_count;
    return finish_root();
  }

 private:
  // A start with a forward parent opens the whole chain of nodes that enclose it,
  // outermost first: one walk along the chain counts and checks it, a second writes the
  // open nodes from the innermost (this start) backwards and takes the parents' starts.
  [[gnu::noinline]] void start_chain(std::size_t i, const ParseEvent& first) {
    if (first.forward_parent() == 0) fail_invariant("start_unknown without resolve");
    std::size_t length = 1;
    bool unset = first.kind() == unset_node_kind;
    for (std::size_t at = i, distance = forward_parent(i, first); distance != 0;) {
      at += distance;
      if (at >= events_.size()) {
        fail_invariant("index out of bounds: a forward parent lies beyond the events");
      }
      const ParseEvent& parent = events_[at];
      if (parent.tag() != EventTag::Start) {
        fail_invariant("internal error: entered unreachable code: a forward parent must be a node start");
      }
      unset = unset || parent.kind() == unset_node_kind;
      ++length;
      distance = forward_parent(at, parent);
    }
    if (unset) fail_invariant("start_unknown without resolve");
    const OpenNode opened{static_cast<std::uint32_t>(stack_size_), static_cast<std::uint32_t>(errors_.size()),
                          first.kind()};
    OpenNode* out = open_ + open_size_ + length - 1;
    *out = opened;
    for (std::size_t at = i, distance = forward_parent(i, first); distance != 0;) {
      at += distance;
      const ParseEvent parent = events_[at];
      distance = forward_parent(at, parent);
      events_[at] = ParseEvent{};
      *--out = OpenNode{opened.child_start, opened.error_start, parent.kind()};
    }
    open_size_ += length;
  }

  // Events between two releases: a megabyte.
  static constexpr std::size_t release_step = (std::size_t{1} << 20) / sizeof(ParseEvent);

  // Gives back the whole pages of the events before `end`, from the first not given yet.
  void release_pages([[maybe_unused]] const ParseEvent* events, [[maybe_unused]] std::size_t end) {
#if defined(TREELEX_HAS_MADVISE)
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (page == 0 || (page & (page - 1)) != 0) return;
    const auto from = (reinterpret_cast<std::uintptr_t>(events) + released_ + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(events) + end * sizeof(ParseEvent)) & ~(page - 1);
    if (to <= from) return;
    // Advice only: where the system ignores it, the pages stay until the list is freed.
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    released_ = to - reinterpret_cast<std::uintptr_t>(events);
#endif
  }

  std::uint32_t forward_parent(std::size_t at, const ParseEvent& start) const {
    const std::uint32_t distance = start.forward_parent();
    if (distance != ParseEvent::far_forward_parent) return distance;
    const auto far = std::lower_bound(far_parents_.begin(), far_parents_.end(), at,
                                      [](const auto& f, std::size_t e) { return f.event < e; });
    if (far == far_parents_.end() || far->event != at) fail_invariant("a far forward parent is not recorded");
    return far->distance;
  }

  // An empty node never reaches the tree; a required one stands for what is missing.
  [[gnu::noinline]] void drop_empty(const OpenNode& node) {
    if (errors_.size() > node.error_start && !layout_is_nullable(node.kind)) {
      errors_.resize(node.error_start);
      const std::uint64_t at = offset();
      errors_.push_back({ParseErrorKind::expected_nodes({node.kind}), at, at});
    }
  }

  // Turns the diagnostics of the tokens before `end` into errors, in token order.
  [[gnu::noinline]] void diagnostics_before(std::size_t end) {
    while (next_diagnostic_token_ < end) {
      taken_ = next_diagnostic_token_;
      diagnostic(taken_);
    }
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
          if (stack_size_ == 0 || !(stack_[stack_size_ - 1] & token_bit)) {
            fail_invariant(parse_error_debug(kind) + " does not follow a token");
          }
          const std::uint64_t text_len = tree_->token_text_len(stack_[stack_size_ - 1] & ~token_bit);
          errors_.push_back({std::move(kind), at - text_len, at});
        } else {
          if (stack_size_ == 0 || (stack_[stack_size_ - 1] & token_bit)) {
            fail_invariant(parse_error_debug(kind) + " does not follow a node");
          }
          const std::uint32_t first = nodes_[stack_[stack_size_ - 1]].first_token;
          errors_.push_back({std::move(kind), tree_->token_end(first) - tree_->token_text_len(first), at});
        }
        return;
      }
      case ParseErrorVariant::Unterminated:
        fail_invariant("internal error: entered unreachable code: handled by push(Token)");
    }
  }

  ParseResult finish_root() {
    if (stack_size_ != 1) {
      fail_invariant("assertion `left == right` failed: expected exactly one root node\n  left: " +
                     std::to_string(stack_size_) + "\n right: 1");
    }
    if (stack_[0] & token_bit) fail_invariant("the root must be a node, not a token");
    const std::uint32_t root = stack_[0];
    tree_->nodes.truncate(node_count_);
    tree_->node_kinds.truncate(node_count_);
    tree_->children.truncate(child_count_);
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

  detail::PodArray<ParseEvent>& events_;
  std::vector<ParseErrorKind>& kinds_;
  std::vector<FarForwardParent> far_parents_;  // by event
  std::vector<TableDiagnostic> diagnostics_;
  std::size_t next_diagnostic_ = 0;
  // The token of the next diagnostic, or none.
  static constexpr std::size_t no_diagnostic = ~std::size_t{0};
  std::size_t next_diagnostic_token_ = no_diagnostic;
  std::size_t token_count_ = 0;
  std::size_t taken_ = 0;  // tokens [0, taken_) are in the tree
  std::size_t released_ = 0;  // bytes of the event list given back
  std::unique_ptr<TreeData> tree_;
  // The tree's arrays, written up to the counts.
  NodeRecord* nodes_ = nullptr;
  NodeKind* node_kinds_ = nullptr;
  std::uint32_t* children_ = nullptr;
  std::size_t node_count_ = 0;
  std::size_t child_count_ = 0;
  // Finished children not yet in a node, and the open nodes, innermost last.
  detail::PodArray<std::uint32_t> stack_block_;
  std::uint32_t* stack_ = nullptr;
  std::size_t stack_size_ = 0;
  detail::PodArray<OpenNode> open_block_;
  OpenNode* open_ = nullptr;
  std::size_t open_size_ = 0;
  std::vector<ParseError> errors_;
};

}  // namespace

ParseResult build_tree(Parser&& parser) {
  // The parser is used up here, whatever the caller keeps of the moved-from object.
  Parser owned = std::move(parser);
  return Builder(owned).run();
}

}  // namespace treelex
