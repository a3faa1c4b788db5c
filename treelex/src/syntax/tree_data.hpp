// The arena behind the handles of one syntax tree: flat records of every node and token
// with their positions precomputed, and one count shared by all handles. Only the tree
// builder writes the records; afterwards they are read-only. Internal to the syntax layer.
#pragma once

#include "interning/interner.hpp"
#include "parser/node_kind.hpp"
#include "tokens/token_kind.hpp"
#include "tokens/token_table.hpp"
#include "tokens/trivia.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <span>
#include <vector>

#if defined(__has_include)
#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#define TREELEX_HAS_SINGLE_THREADED_FLAG 1
#endif
#endif

namespace treelex::detail {

/// A child entry: the id of a node, or of a token when `token_bit` is set.
inline constexpr std::uint32_t token_bit = 0x8000'0000u;
/// The parent id of the root.
inline constexpr std::uint32_t no_parent = 0xFFFF'FFFFu;

// Records hold nothing that their neighbours already tell: a node's children end where
// the next node's begin (both are appended when the node is finished), and a token ends
// where the next token begins, and its trivia where the next token's begin. A node is the
// run of tokens from its first to its last, so its offset and length are the tokens';
// its kind sits in a dense list beside the records, and its place among its parent's
// children is searched for when asked (rarely).
struct NodeRecord {
  std::uint32_t first_token;
  std::uint32_t last_token;
  std::uint32_t parent;       // node id, or no_parent
  std::uint32_t first_child;  // start of the children in TreeData::children
};

static_assert(sizeof(NodeRecord) == 16);

/// The nodes of a tree: their records, their kinds and their children. A tree built for a
/// text of the same shape as another has the same nodes (only tokens and trivia differ),
/// so the two trees hold one arena; the last tree to go frees it.
struct NodeArena {
  std::atomic<std::uint32_t> holders{0};
  PodArray<NodeRecord> nodes;  // children before parents; the root is last
  PodArray<NodeKind> node_kinds;
  PodArray<std::uint32_t> children;
};

/// Records of a node arena, as the trees holding it read them.
template <class T>
class ArenaSpan {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* data() const { return data_; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

 private:
  friend struct TreeData;
  ArenaSpan() = default;
  explicit ArenaSpan(const PodArray<T>& records) : data_(records.data()), size_(records.size()) {}

  const T* data_ = nullptr;
  std::size_t size_ = 0;
};

struct TreeData {
  TreeData() = default;
  TreeData(const TreeData&) = delete;
  TreeData& operator=(const TreeData&) = delete;
  ~TreeData() { let_nodes_go(); }

  std::atomic<std::uint64_t> refs{0};
  // The records of `node_arena()`, read in place.
  ArenaSpan<NodeRecord> nodes;
  ArenaSpan<NodeKind> node_kinds;
  TokenRecords tokens;  // in document order
  ArenaSpan<std::uint32_t> children;
  // The leading trivia of all tokens in document order; token t owns the items from its
  // trivia_begin to the next token's.
  TriviaVector trivia;
  // The texts of the comment items of `trivia`.
  CommentArena comments;
  // End of the last token: the length of the whole text.
  std::uint64_t text_end = 0;

  NodeKind node_kind(std::uint32_t node) const { return node_kinds[node]; }
  TokenKind token_kind(std::uint32_t token) const { return tokens.kind(token); }
  std::uint64_t token_offset(std::uint32_t token) const { return tokens.offset(token); }
  std::uint64_t node_offset(std::uint32_t node) const { return tokens.offset(nodes[node].first_token); }
  /// Where a token ends: the next token's offset.
  std::uint64_t token_end(std::uint32_t token) const {
    return token + 1 < tokens.size() ? tokens.offset(token + 1) : text_end;
  }
  std::uint32_t child_count(std::uint32_t node) const {
    const std::size_t end = node + 1 < nodes.size() ? nodes[node + 1].first_child : children.size();
    return static_cast<std::uint32_t>(end - nodes[node].first_child);
  }
  /// The first token of a child entry.
  std::uint32_t entry_first_token(std::uint32_t entry) const {
    return (entry & token_bit) ? entry & ~token_bit : nodes[entry].first_token;
  }
  /// Full length of a node: all tokens below, their trivia included.
  std::uint64_t node_full_len(std::uint32_t node) const {
    const NodeRecord& r = nodes[node];
    return token_end(r.last_token) - tokens.offset(r.first_token);
  }
  /// Trivia plus text of a token.
  std::uint64_t token_full_len(std::uint32_t token) const { return token_end(token) - tokens.offset(token); }
  /// The text without trivia.
  std::uint64_t token_text_len(std::uint32_t token) const {
    return resolve_symbol(tokens[token].symbol).size();
  }
  std::uint64_t token_trivia_len(std::uint32_t token) const {
    return token_full_len(token) - token_text_len(token);
  }
  /// The leading trivia of a token, in source order.
  std::span<const Trivia> token_trivia(std::uint32_t token) const {
    const std::size_t begin = tokens[token].trivia_begin;
    const std::size_t end = token + 1 < tokens.size() ? tokens[token + 1].trivia_begin : trivia.size();
    return std::span<const Trivia>(trivia.data() + begin, end - begin);
  }
  /// The position among the children of `parent` of the child whose tokens begin with
  /// `first_token`. Siblings hold increasing runs of tokens, so it is a binary search.
  std::uint32_t child_position(std::uint32_t parent, std::uint32_t first_token) const {
    const std::uint32_t* entries = children.data() + nodes[parent].first_child;
    std::uint32_t low = 0;
    std::uint32_t high = child_count(parent);
    while (low < high) {
      const std::uint32_t mid = low + (high - low) / 2;
      if (entry_first_token(entries[mid]) < first_token) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    return low;
  }
  /// Position of a node among its parent's children; 0 for the root.
  std::uint32_t node_index(std::uint32_t node) const {
    const NodeRecord& r = nodes[node];
    return r.parent == no_parent ? 0 : child_position(r.parent, r.first_token);
  }
  /// Position of a token among its parent's children.
  std::uint32_t token_index(std::uint32_t token) const { return child_position(tokens[token].parent, token); }

  /// The arena of the nodes (none before `hold_nodes`).
  NodeArena* node_arena() const { return node_arena_; }
  /// Takes the nodes of `arena` (which it may share with other trees) in place of its own.
  void hold_nodes(NodeArena* arena) {
    arena->holders.fetch_add(1, std::memory_order_relaxed);
    let_nodes_go();
    node_arena_ = arena;
    nodes = ArenaSpan<NodeRecord>(arena->nodes);
    node_kinds = ArenaSpan<NodeKind>(arena->node_kinds);
    children = ArenaSpan<std::uint32_t>(arena->children);
  }
  /// Takes new nodes.
  void hold_nodes(PodArray<NodeRecord>&& records, PodArray<NodeKind>&& kinds, PodArray<std::uint32_t>&& entries) {
    auto* arena = new NodeArena;
    arena->nodes = std::move(records);
    arena->node_kinds = std::move(kinds);
    arena->children = std::move(entries);
    hold_nodes(arena);
  }
  /// Gives up the nodes into the arrays: moved when no other tree holds them, else copied.
  void release_nodes_into(PodArray<NodeRecord>& records, PodArray<NodeKind>& kinds, PodArray<std::uint32_t>& entries);

 private:
  // Lets the arena go, and frees it when no other tree holds it.
  void let_nodes_go() {
    NodeArena* const arena = node_arena_;
    if (arena == nullptr) return;
    node_arena_ = nullptr;
    nodes = {};
    node_kinds = {};
    children = {};
    if (arena->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete arena;
  }

  NodeArena* node_arena_ = nullptr;
};

/// Whether the process runs only this thread right now. Then no other thread can hold a
/// handle or touch a count, so counts change with plain loads and stores; the C library
/// clears the flag before it starts a second thread, which orders every earlier change
/// before that thread's first one.
inline bool only_this_thread() noexcept {
#if defined(TREELEX_HAS_SINGLE_THREADED_FLAG)
  return __libc_single_threaded != 0;
#else
  return false;
#endif
}

/// Counts from here on stop the program: far beyond any number of live handles.
inline constexpr std::uint64_t max_refs = std::numeric_limits<std::uint64_t>::max() / 2;

/// Stops the program on a count that would overflow.
[[noreturn]] void fail_ref_overflow();
/// Frees a tree whose last reference went.
void destroy_tree(TreeData* tree) noexcept;

/// Adds one reference, or none for the tree this thread borrows, once a second thread
/// exists. Out of line: the counting of a lone thread stays small where it is inlined.
void retain_shared(TreeData* tree) noexcept;
/// Drops one reference the same way, freeing the tree with the last one.
void release_shared(TreeData* tree) noexcept;

/// Adds one reference; a count that would overflow stops the program.
inline void retain(TreeData* tree) noexcept {
  if (!only_this_thread()) {
    retain_shared(tree);
    return;
  }
  const std::uint64_t after = tree->refs.load(std::memory_order_relaxed) + 1;
  tree->refs.store(after, std::memory_order_relaxed);
  // `after > max_refs` is its top bit: a sign test, where a comparison needs the bound
  // loaded into a register first.
  static_assert(max_refs == std::numeric_limits<std::uint64_t>::max() >> 1);
  if (static_cast<std::int64_t>(after) < 0) [[unlikely]] fail_ref_overflow();
}

/// Drops one reference and frees the tree with the last one.
inline void release(TreeData* tree) noexcept {
  if (!only_this_thread()) {
    release_shared(tree);
    return;
  }
  const std::uint64_t after = tree->refs.load(std::memory_order_relaxed) - 1;
  if (after == 0) [[unlikely]] {
    destroy_tree(tree);
  } else {
    tree->refs.store(after, std::memory_order_relaxed);
  }
}

/// An intrusive counted pointer to a tree arena.
class TreeRef {
 public:
  TreeRef() = default;
  /// Takes a new reference to `tree` (which may be null).
  explicit TreeRef(TreeData* tree) : p_(tree) {
    if (p_) retain(p_);
  }
  TreeRef(const TreeRef& other) : p_(other.p_) {
    if (p_) retain(p_);
  }
  TreeRef(TreeRef&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  TreeRef& operator=(const TreeRef& other) {
    if (other.p_) retain(other.p_);
    TreeData* old = p_;
    p_ = other.p_;
    if (old) release(old);
    return *this;
  }
  TreeRef& operator=(TreeRef&& other) noexcept {
    if (this != &other) {
      TreeData* old = p_;
      p_ = other.p_;
      other.p_ = nullptr;
      if (old) release(old);
    }
    return *this;
  }
  ~TreeRef() {
    if (p_) release(p_);
  }

  TreeData* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  /// Drops the reference now.
  void reset() {
    TreeData* old = p_;
    p_ = nullptr;
    if (old) release(old);
  }

 private:
  TreeData* p_ = nullptr;
};

struct Access;

}  // namespace treelex::detail
