// The findings of style rules and the edits of their fixes; shared by the rule checks,
// the rule walk, the fix loop and every front end that reports findings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "util/contiguous_access.hpp"
#include "util/shared_text.hpp"

namespace dulko {

/// Where an edit goes among the edits that start at the same offset: merged fixes are
/// ordered by start, then by this (in the order listed), then by end.
enum class EditOrder : std::uint8_t {
  Ordinary,
  /// The name that the end-name rules insert after `end`.
  EndName,
  /// The optional `is` that the optional-keyword rules insert.
  OptionalIs,
};

/// One edit of a fix: `replacement` replaces the bytes [start, end) of the text. Offsets
/// take 48 bits, more than any text held in memory can have: a large file has hundreds
/// of thousands of edits.
struct FixEdit {
  std::string replacement;
  std::uint64_t start : 48 = 0;
  std::uint64_t end : 48 = 0;
  EditOrder order_mark : 8 = EditOrder::Ordinary;
};

/// The order in which merged fixes apply their edits: by start, then `order_mark`, then end.
inline bool edit_applies_before(const FixEdit& a, const FixEdit& b) {
  if (a.start != b.start) return a.start < b.start;
  if (a.order_mark != b.order_mark) return a.order_mark < b.order_mark;
  return a.end < b.end;
}

/// The edits of one fix, read like a `std::vector` of them, in one block with their count:
/// most fixes are one edit, and a block of its own per list cost a second allocation.
class FixEdits : public ContiguousAccess<FixEdits, FixEdit> {
 public:
  using value_type = FixEdit;
  using iterator = FixEdit*;
  using const_iterator = const FixEdit*;

  FixEdits() noexcept = default;
  FixEdits(std::vector<FixEdit>&& edits) {
    reserve(edits.size());
    for (FixEdit& edit : edits) push_back(std::move(edit));
  }
  FixEdits(std::initializer_list<FixEdit> edits) {
    reserve(edits.size());
    for (const FixEdit& edit : edits) push_back(edit);
  }
  FixEdits(const FixEdits& other) {
    reserve(other.size());
    for (const FixEdit& edit : other) push_back(edit);
  }
  FixEdits(FixEdits&& other) noexcept : block_(other.block_) { other.block_ = empty_block(); }
  FixEdits& operator=(const FixEdits& other) {
    if (this != &other) FixEdits(other).swap(*this);
    return *this;
  }
  FixEdits& operator=(FixEdits&& other) noexcept {
    FixEdits(std::move(other)).swap(*this);
    return *this;
  }
  ~FixEdits() { release(); }

  void swap(FixEdits& other) noexcept { std::swap(block_, other.block_); }

  std::size_t size() const noexcept { return block_->size; }
  FixEdit* data() noexcept { return edits(block_); }
  const FixEdit* data() const noexcept { return edits(block_); }
  operator std::span<FixEdit>() noexcept { return {data(), size()}; }
  operator std::vector<FixEdit>() const { return std::vector<FixEdit>(begin(), end()); }

  void reserve(std::size_t count) {
    if (count > block_->capacity) regrow(count);
  }
  void push_back(const FixEdit& edit) { emplace_back(edit); }
  void push_back(FixEdit&& edit) { emplace_back(std::move(edit)); }
  template <class... Args>
  FixEdit& emplace_back(Args&&... args) {
    if (block_->size == block_->capacity) {
      // Placed first: `args` may name an edit of this list.
      FixEdit made{std::forward<Args>(args)...};
      regrow(block_->capacity == 0 ? 1 : std::size_t{block_->capacity} * 2);
      return *new (data() + block_->size++) FixEdit(std::move(made));
    }
    return *new (data() + block_->size++) FixEdit{std::forward<Args>(args)...};
  }
  void clear() noexcept {
    for (FixEdit& edit : *this) edit.~FixEdit();
    block_->size = 0;
  }

 private:
  friend class OptionalEdits;
  struct Block {
    std::uint32_t size;
    std::uint32_t capacity;
  };
  static_assert(sizeof(Block) % alignof(FixEdit) == 0);

  // Out of line: seen inline, the compiler takes the reads that the capacity guards for
  // reads past this one shared block, and warns.
  static Block* empty_block() noexcept;
  static FixEdit* edits(Block* block) noexcept { return reinterpret_cast<FixEdit*>(block + 1); }
  static const FixEdit* edits(const Block* block) noexcept { return reinterpret_cast<const FixEdit*>(block + 1); }

  void regrow(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many edits");
    void* memory = ::operator new(sizeof(Block) + capacity * sizeof(FixEdit));
    Block* grown = new (memory) Block{block_->size, static_cast<std::uint32_t>(capacity)};
    FixEdit* to = edits(grown);
    for (FixEdit& edit : *this) {
      new (to++) FixEdit(std::move(edit));
      edit.~FixEdit();
    }
    if (block_->capacity != 0) ::operator delete(static_cast<void*>(block_));
    block_ = grown;
  }
  void release() noexcept {
    if (block_ == nullptr || block_->capacity == 0) return;
    for (FixEdit& edit : *this) edit.~FixEdit();
    ::operator delete(static_cast<void*>(block_));
  }

  // Never null in a list; the list of an absent `OptionalEdits` is.
  Block* block_ = empty_block();
};

/// The edits of a finding's fix, or none, read like a `std::optional` of them. Most
/// findings have no fix, and a large file has hundreds of thousands of findings: one
/// pointer stands for the absent list.
class OptionalEdits {
 public:
  OptionalEdits() noexcept { edits_.block_ = nullptr; }
  OptionalEdits(std::nullopt_t) noexcept : OptionalEdits() {}
  OptionalEdits(std::vector<FixEdit> edits) : edits_(std::move(edits)) {}
  OptionalEdits(FixEdits edits) noexcept : edits_(std::move(edits)) {}
  OptionalEdits(std::optional<std::vector<FixEdit>> edits) : OptionalEdits() {
    if (edits) FixEdits(std::move(*edits)).swap(edits_);
  }
  OptionalEdits(const OptionalEdits& other) : OptionalEdits() {
    if (other) FixEdits(other.edits_).swap(edits_);
  }
  OptionalEdits(OptionalEdits&& other) noexcept : OptionalEdits() { edits_.swap(other.edits_); }
  OptionalEdits& operator=(const OptionalEdits& other) {
    if (this != &other) OptionalEdits(other).edits_.swap(edits_);
    return *this;
  }
  OptionalEdits& operator=(OptionalEdits&& other) noexcept {
    OptionalEdits(std::move(other)).edits_.swap(edits_);
    return *this;
  }

  bool has_value() const noexcept { return edits_.block_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }
  FixEdits& operator*() noexcept { return edits_; }
  const FixEdits& operator*() const noexcept { return edits_; }
  FixEdits* operator->() noexcept { return &edits_; }
  const FixEdits* operator->() const noexcept { return &edits_; }
  FixEdits& value() { return edits_; }
  const FixEdits& value() const { return edits_; }
  FixEdits& emplace() {
    FixEdits().swap(edits_);
    return edits_;
  }
  void reset() noexcept { OptionalEdits().edits_.swap(edits_); }

 private:
  FixEdits edits_;
};

/// One finding of a style rule.
struct Violation {
  SharedText message;
  /// Absent when the finding has no fix.
  OptionalEdits fix;
  /// The id of the rule that produced the finding; points into constant rule tables.
  std::string_view rule_id;
  /// Offsets in 48 bits, as in `FixEdit`, with the two flags in the bits left beside them.
  std::uint64_t start : 48 = 0;
  /// The fix may only be applied on explicit request; meaningful only with a fix.
  bool unsafe_fix : 1 = false;
  /// An error, else a warning.
  bool severity_error : 1 = true;
  std::uint64_t end : 48 = 0;
};

static_assert(sizeof(FixEdit) <= sizeof(std::string) + 16);
static_assert(sizeof(Violation) <= 3 * sizeof(void*) + sizeof(std::string_view) + 8);

using Violations = std::vector<Violation>;

}  // namespace dulko
