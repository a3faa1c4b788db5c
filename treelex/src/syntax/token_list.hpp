// A run of a tree's tokens in document order, read in place: token ids are positions in
// document order, so the run is a first id and a count over the tree's own token records,
// and holding it costs one reference whatever its length.
#pragma once

#include "syntax/node.hpp"
#include "syntax/tree_data.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

namespace treelex {

/// Consecutive tokens of one tree. Entries are made as handles when asked for; the reads
/// by index (`kind`, `text_start`, ...) make none.
class TokenList {
 public:
  /// Steps through the run keeping one handle, whose place it moves: iterating makes no
  /// handle per token. A reference it gives lasts until the next step.
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = SyntaxToken;
    using difference_type = std::ptrdiff_t;
    using pointer = const SyntaxToken*;
    using reference = const SyntaxToken&;

    iterator() = default;
    const SyntaxToken& operator*() const { return token_; }
    const SyntaxToken* operator->() const { return &token_; }
    iterator& operator++() {
      ++token_.id_;
      return *this;
    }
    void operator++(int) { ++token_.id_; }
    bool operator==(const iterator& other) const { return token_.id_ == other.token_.id_; }

   private:
    friend class TokenList;
    // The end carries no reference: only the place is compared.
    iterator(const detail::TreeRef& tree, std::uint32_t id) : token_(tree, id) {}
    explicit iterator(std::uint32_t id) { token_.id_ = id; }
    SyntaxToken token_;
  };

  /// No tokens.
  TokenList() = default;
  /// Every token of the tree of `node` (none for a none handle).
  static TokenList whole_tree(const SyntaxNode& node) {
    TokenList list;
    if (node) {
      list.tree_ = node.tree_;
      list.size_ = static_cast<std::uint32_t>(list.data()->tokens.size());
    }
    return list;
  }
  /// The tokens below `node`, its first to its last (none for a none handle).
  static TokenList of_node(const SyntaxNode& node) {
    TokenList list;
    if (node) {
      const detail::NodeRecord& r = node.record();
      list.tree_ = node.tree_;
      list.first_ = r.first_token;
      list.size_ = r.last_token - r.first_token + 1;
    }
    return list;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  /// Entry `i` (below `size()`).
  SyntaxToken operator[](std::size_t i) const { return SyntaxToken(tree_, id(i)); }
  SyntaxToken front() const { return (*this)[0]; }
  SyntaxToken back() const { return (*this)[size_ - 1]; }
  iterator begin() const { return empty() ? iterator(first_) : iterator(tree_, first_); }
  iterator end() const { return iterator(first_ + size_); }
  /// Entries `from` to `from + count` (within the run).
  TokenList sub(std::size_t from, std::size_t count) const {
    TokenList list;
    if (count != 0) {
      list.tree_ = tree_;
      list.first_ = id(from);
      list.size_ = static_cast<std::uint32_t>(count);
    }
    return list;
  }

  /// The entries that are the tokens below `node`: empty unless all of them are in the run.
  TokenList within(const SyntaxNode& node) const {
    if (!node || node.tree_.get() != data()) return {};
    const detail::NodeRecord& r = node.record();
    if (r.first_token < first_ || r.last_token - first_ >= size_) return {};
    return sub(r.first_token - first_, r.last_token - r.first_token + 1);
  }

  // Reads of entry `i` without a handle.
  TokenKind kind(std::size_t i) const { return data()->token_kind(id(i)); }
  Symbol symbol(std::size_t i) const { return data()->tokens[id(i)].symbol; }
  std::string_view text(std::size_t i) const { return resolve_symbol(symbol(i)); }
  /// Where the leading trivia begins.
  std::uint64_t offset(std::size_t i) const { return data()->token_offset(id(i)); }
  /// Where the text ends.
  std::uint64_t text_end(std::size_t i) const { return data()->token_end(id(i)); }
  /// Where the text begins, after the leading trivia.
  std::uint64_t text_start(std::size_t i) const { return text_end(i) - text(i).size(); }
  std::span<const Trivia> trivia(std::size_t i) const { return data()->token_trivia(id(i)); }
  /// The leading trivia of all entries together, in document order: a scan for rare items
  /// (comments) reads one array rather than each entry's share of it.
  std::span<const Trivia> all_trivia() const {
    if (empty()) return {};
    const detail::TreeData* tree = data();
    const std::size_t begin = tree->tokens[first_].trivia_begin;
    const std::uint32_t after = first_ + size_;
    const std::size_t end = after < tree->tokens.size() ? tree->tokens[after].trivia_begin : tree->trivia.size();
    return std::span<const Trivia>(tree->trivia.data() + begin, end - begin);
  }
  /// The entry whose leading trivia holds item `item` of `all_trivia()`.
  std::size_t trivia_owner(std::size_t item) const {
    const detail::TreeData* tree = data();
    const std::size_t at = tree->tokens[first_].trivia_begin + item;
    // The last entry whose trivia begin at or before the item; entries without trivia
    // begin where the next one does, so the last of equal beginnings owns the item.
    std::size_t low = 0;
    std::size_t high = size_;
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (tree->tokens[id(mid)].trivia_begin <= at) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    return low - 1;
  }
  /// The kind of the node that holds entry `i`.
  NodeKind parent_kind(std::size_t i) const { return data()->node_kind(data()->tokens[id(i)].parent); }

  /// The entry that is `token` itself, if it is in the run.
  std::optional<std::size_t> index_of(const SyntaxToken& token) const {
    if (token.tree_.get() != data() || token.id_ < first_ || token.id_ - first_ >= size_) return std::nullopt;
    return token.id_ - first_;
  }
  /// The first entry whose text starts at or after `start` (`size()` when none does).
  std::size_t lower_bound(std::uint64_t start) const {
    std::size_t low = 0;
    std::size_t high = size_;
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (text_start(mid) < start) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    return low;
  }
  /// The first entry whose text starts at `start`, if any.
  std::optional<std::size_t> index_at(std::uint64_t start) const {
    const std::size_t at = lower_bound(start);
    if (at == size_ || text_start(at) != start) return std::nullopt;
    return at;
  }

  /// Drops the reference now; the list is then empty.
  void clear() {
    tree_.reset();
    first_ = 0;
    size_ = 0;
  }

 private:
  const detail::TreeData* data() const { return tree_.get(); }
  std::uint32_t id(std::size_t i) const { return first_ + static_cast<std::uint32_t>(i); }
  detail::TreeRef tree_;
  std::uint32_t first_ = 0;
  std::uint32_t size_ = 0;
};

}  // namespace treelex
