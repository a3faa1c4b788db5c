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
// where the next token begins, and its trivia where the next token's begin. A node's
// offset has 48 bits and its length 32 (longer ones are found through its last token),
// which keeps both records at 24 bytes.
struct NodeRecord {
  std::uint32_t offset_low;   // start of the full text, low 32 bits
  std::uint32_t stored_len;   // full length, or long_text (see TreeData::node_full_len)
  std::uint32_t parent;       // node id, or no_parent
  std::uint32_t index;        // position among the parent's children
  std::uint32_t first_child;  // start of the children in TreeData::children
  NodeKind kind;
  std::uint16_t offset_high;  // start of the full text, bits 32 to 47

  std::uint64_t offset() const { return (std::uint64_t{offset_high} << 32) | offset_low; }
};

/// `NodeRecord::stored_len` of a node too long for the field.
inline constexpr std::uint32_t long_text = 0xFFFF'FFFFu;

static_assert(sizeof(NodeRecord) == 24);

struct TreeData {
  std::atomic<std::uint64_t> refs{0};
  PodArray<NodeRecord> nodes;  // children before parents; the root is last
  TokenRecords tokens;         // in document order
  PodArray<std::uint32_t> children;
  // The leading trivia of all tokens in document order; token t owns the items from its
  // trivia_begin to the next token's.
  std::vector<Trivia> trivia;
  // End of the last token: the length of the whole text.
  std::uint64_t text_end = 0;

  std::uint32_t child_count(std::uint32_t node) const {
    const std::size_t end = node + 1 < nodes.size() ? nodes[node + 1].first_child : children.size();
    return static_cast<std::uint32_t>(end - nodes[node].first_child);
  }
  /// Full length of a node: all tokens below, their trivia included.
  std::uint64_t node_full_len(std::uint32_t node) const {
    const NodeRecord& r = nodes[node];
    if (r.stored_len != long_text) return r.stored_len;
    // Nodes are never empty, so the last entry leads down to the node's last token.
    std::uint32_t n = node;
    for (;;) {
      const std::size_t end = n + 1 < nodes.size() ? nodes[n + 1].first_child : children.size();
      const std::uint32_t last = children[end - 1];
      if (last & token_bit) {
        const std::uint32_t t = last & ~token_bit;
        return tokens[t].offset() + token_full_len(t) - r.offset();
      }
      n = last;
    }
  }
  /// Trivia plus text of a token.
  std::uint64_t token_full_len(std::uint32_t token) const {
    const std::uint64_t end = token + 1 < tokens.size() ? tokens[token + 1].offset() : text_end;
    return end - tokens[token].offset();
  }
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

/// Adds one reference; a count that would overflow stops the program.
inline void retain(TreeData* tree) noexcept {
  std::uint64_t before;
  if (only_this_thread()) {
    before = tree->refs.load(std::memory_order_relaxed);
    tree->refs.store(before + 1, std::memory_order_relaxed);
  } else {
    before = tree->refs.fetch_add(1, std::memory_order_relaxed);
  }
  if (before >= max_refs) [[unlikely]] fail_ref_overflow();
}

/// Drops one reference and frees the tree with the last one.
inline void release(TreeData* tree) noexcept {
  if (only_this_thread()) {
    const std::uint64_t after = tree->refs.load(std::memory_order_relaxed) - 1;
    if (after == 0) [[unlikely]] {
      destroy_tree(tree);
    } else {
      tree->refs.store(after, std::memory_order_relaxed);
    }
  } else if (tree->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) [[unlikely]] {
    destroy_tree(tree);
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
