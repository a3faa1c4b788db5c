// The finding records of the command line: every finding of a run is a
// `RunFinding`, and the findings of one input travel with what happened to it in a
// `FileResult`. Reports, the exit code and the worker protocol read them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/line_index.hpp"
#include "util/contiguous_access.hpp"
#include "rules/violation.hpp"

namespace dulko {

class Document;

/// A further location of a finding (only lint findings carry them).
struct Related {
  std::string file;
  /// Counted from 1.
  std::uint64_t line = 0;
  /// Counted from 1.
  std::uint64_t column = 0;
  std::string message;
  bool operator==(const Related&) const = default;
};

/// One edit of a finding's fix, in lines and columns of the checked text; an
/// insertion has equal start and end.
struct Replacement {
  std::uint64_t line = 0;
  std::uint64_t column = 0;
  std::uint64_t end_line = 0;
  std::uint64_t end_column = 0;
  std::string text;
  bool operator==(const Replacement&) const = default;
};

/// A list that is mostly empty, read like a `std::vector`: one pointer while empty. Most
/// findings have no further locations, and most reports place no fix edits.
template <class T>
class RareList : public ContiguousAccess<RareList<T>, T> {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  RareList() noexcept = default;
  RareList(std::initializer_list<T> items) {
    if (items.size() != 0) items_ = std::make_unique<std::vector<T>>(items);
  }
  RareList(std::vector<T> items) {
    if (!items.empty()) items_ = std::make_unique<std::vector<T>>(std::move(items));
  }
  RareList(const RareList& other) {
    if (!other.empty()) items_ = std::make_unique<std::vector<T>>(*other.items_);
  }
  RareList(RareList&&) noexcept = default;
  RareList& operator=(const RareList& other) {
    if (this != &other) RareList(other).items_.swap(items_);
    return *this;
  }
  RareList& operator=(RareList&&) noexcept = default;

  std::size_t size() const noexcept { return items_ ? items_->size() : 0; }
  T* data() noexcept { return items_ ? items_->data() : nullptr; }
  const T* data() const noexcept { return items_ ? items_->data() : nullptr; }

  void reserve(std::size_t count) {
    if (count != 0) made().reserve(count);
  }
  void push_back(const T& item) { made().push_back(item); }
  void push_back(T&& item) { made().push_back(std::move(item)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return made().emplace_back(std::forward<Args>(args)...);
  }
  void clear() noexcept { items_.reset(); }

  friend bool operator==(const RareList& a, const RareList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const RareList& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::vector<T>& made() {
    if (!items_) items_ = std::make_unique<std::vector<T>>();
    return *items_;
  }
  std::unique_ptr<std::vector<T>> items_;
};

/// One finding of a run.
struct RunFinding {
  /// Counted from 1; 0 only for a directory given as an input.
  std::uint64_t line = 0;
  /// Counted from 1 in display columns (tabs to multiples of 4, characters of valid
  /// UTF-8); 0 only for a directory given as an input and in a run whose reports show
  /// lines alone.
  std::uint64_t column = 0;
  /// The rule id, the pseudo rule "format", or a local rule's id.
  SharedText rule;
  /// Exactly "error" or "warning"; anything but "warning" counts against the run.
  SharedText severity;
  SharedText message;
  /// Whether --fix repairs it.
  bool fixable = false;
  RareList<Related> related;
  RareList<Replacement> fix;
  bool operator==(const RunFinding&) const = default;
};

static_assert(sizeof(RunFinding) <= 8 * sizeof(void*));

/// The result of one input: its findings and what happened to the file.
struct FileResult {
  /// The input as shown to people.
  std::string name;
  /// The findings in the order their producers appended them.
  std::vector<RunFinding> violations;
  /// Why reading, checking or formatting failed; the run then fails.
  std::optional<std::string> error;
  /// The fixed text in fix runs (also when unchanged).
  std::optional<std::string> output;
  bool operator==(const FileResult&) const = default;
};

/// The `RunFinding` of a style rule's finding in `text` (the text the finding's
/// offsets refer to, with its line starts and UTF-8 flag): position of its start,
/// severity from its error flag, and, when its fix is safe, the fix's edits ordered
/// by (start, order mark, end) with edits of equal range merged into one. `columns`, when
/// given, holds the long-line marks of the same text.
/// The shared text "error" or "warning": findings by the thousand name one of the two.
const SharedText& finding_severity(bool error);

RunFinding build_diagnostic(std::string_view text, const LineStartIndex& line_starts, bool is_utf8,
                            const Violation& violation, const LongLineColumns* columns = nullptr);
/// The same, taking over the finding's message and replacement texts.
RunFinding build_diagnostic(std::string_view text, const LineStartIndex& line_starts, bool is_utf8,
                            Violation&& violation, const LongLineColumns* columns = nullptr);

/// Makes the findings of one text one after another, as the rule walk leaves them (mostly
/// by position), taking over their texts: positions through one cursor, which searches
/// the lines only when a finding goes back, and the text of each rule id made once.
class FindingMaker {
 public:
  /// Without `fix_positions` a finding's `fix` stays empty (`fixable` is kept): only some
  /// reports read the edits, and measuring them is most of a finding's cost. Without
  /// `columns` it carries its line alone, column 0, and no edits either: the reports that
  /// show neither need no walk over the line.
  FindingMaker(PositionCursor& positions, bool fix_positions, bool columns = true);

  /// Appends the finding of `violation`, whose rule id must stay where it is while this
  /// maker is used.
  void append(std::vector<RunFinding>& out, Violation&& violation);

 private:
  const SharedText& rule(std::string_view id);

  struct RuleSlot {
    const char* data = nullptr;
    std::size_t size = 0;
    SharedText text;
  };
  static constexpr int rule_bits = 6;
  PositionCursor& positions_;
  bool fix_positions_;
  bool columns_;
  const SharedText& error_;
  const SharedText& warning_;
  // Rule ids come from constant tables: while the findings of a text are made, one id is
  // one address, so the place of an address is a test of two words.
  std::array<RuleSlot, std::size_t{1} << rule_bits> rules_{};
};
/// A cursor over the text of `document`, which must outlive it.
PositionCursor document_positions(const Document& document);

/// The same for a `Document`: the one whose text the finding's offsets refer to
/// (in a fix run, the document built again from the fixed text).
RunFinding build_diagnostic(const Document& document, const Violation& violation);
/// The same, taking over the finding's message and replacement texts.
RunFinding build_diagnostic(const Document& document, Violation&& violation);

}  // namespace dulko
