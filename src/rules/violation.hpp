// The findings of style rules and the edits of their fixes; shared by the rule checks,
// the rule walk, the fix loop and every front end that reports findings.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// One edit of a fix: `replacement` replaces the bytes [start, end) of the text.
struct FixEdit {
  std::string replacement;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  EditOrder order_mark = EditOrder::Ordinary;
};

/// The order in which merged fixes apply their edits: by start, then `order_mark`, then end.
inline bool edit_applies_before(const FixEdit& a, const FixEdit& b) {
  if (a.start != b.start) return a.start < b.start;
  if (a.order_mark != b.order_mark) return a.order_mark < b.order_mark;
  return a.end < b.end;
}

/// The edits of a finding's fix, or none, read like a `std::optional` of them. Most
/// findings have no fix, and a large file has hundreds of thousands of findings: one
/// pointer stands for the absent list.
class OptionalEdits {
 public:
  OptionalEdits() noexcept = default;
  OptionalEdits(std::nullopt_t) noexcept {}
  OptionalEdits(std::vector<FixEdit> edits) : edits_(std::make_unique<std::vector<FixEdit>>(std::move(edits))) {}
  OptionalEdits(std::optional<std::vector<FixEdit>> edits) {
    if (edits) edits_ = std::make_unique<std::vector<FixEdit>>(std::move(*edits));
  }
  OptionalEdits(const OptionalEdits& other)
      : edits_(other.edits_ ? std::make_unique<std::vector<FixEdit>>(*other.edits_) : nullptr) {}
  OptionalEdits(OptionalEdits&&) noexcept = default;
  OptionalEdits& operator=(const OptionalEdits& other) {
    if (this != &other) OptionalEdits(other).edits_.swap(edits_);
    return *this;
  }
  OptionalEdits& operator=(OptionalEdits&&) noexcept = default;

  bool has_value() const noexcept { return edits_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }
  std::vector<FixEdit>& operator*() noexcept { return *edits_; }
  const std::vector<FixEdit>& operator*() const noexcept { return *edits_; }
  std::vector<FixEdit>* operator->() noexcept { return edits_.get(); }
  const std::vector<FixEdit>* operator->() const noexcept { return edits_.get(); }
  std::vector<FixEdit>& value() { return *edits_; }
  const std::vector<FixEdit>& value() const { return *edits_; }
  std::vector<FixEdit>& emplace() {
    edits_ = std::make_unique<std::vector<FixEdit>>();
    return *edits_;
  }
  void reset() noexcept { edits_.reset(); }

 private:
  std::unique_ptr<std::vector<FixEdit>> edits_;
};

/// One finding of a style rule.
struct Violation {
  SharedText message;
  /// Absent when the finding has no fix.
  OptionalEdits fix;
  /// The id of the rule that produced the finding; points into constant rule tables.
  std::string_view rule_id;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  /// The fix may only be applied on explicit request; meaningful only with a fix.
  bool unsafe_fix = false;
  /// An error, else a warning.
  bool severity_error = true;
};

using Violations = std::vector<Violation>;

}  // namespace dulko
