// The program's one regular-expression dialect: PCRE2 with UTF and Unicode properties on,
// JIT-compiled where the platform allows. A compiled pattern is immutable and shared by
// every copy and every thread; each thread keeps its own match data.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dulko {

/// A byte range [start, end) into the subject text.
struct RegexSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  friend bool operator==(const RegexSpan&, const RegexSpan&) = default;
};

/// One match: group 0 is the whole match; groups that did not take part are none.
struct RegexMatch {
  std::vector<std::optional<RegexSpan>> groups;
  RegexSpan whole() const { return *groups[0]; }
};

/// A compiled pattern. Copies share the compiled code; matching never changes it, so any
/// number of threads may match with one `Regex` at the same time.
class Regex {
 public:
  /// Compiles `pattern`. On failure gives none and, when `error` is given, stores the
  /// engine's message with the offset of the fault ("missing closing parenthesis at
  /// offset 1"). Never throws.
  static std::optional<Regex> compile(std::string_view pattern, std::string* error = nullptr);

  /// The pattern text as given.
  const std::string& pattern() const;
  /// Number of capture groups (group 0 not counted).
  std::size_t capture_count() const;

  /// Whether the pattern matches anywhere in `subject`. Subjects that are not valid UTF-8
  /// are accepted: the invalid bytes simply never match.
  bool is_match(std::string_view subject) const;
  /// The first match that starts at or after byte `start`.
  std::optional<RegexMatch> find(std::string_view subject, std::size_t start = 0) const;
  /// Every non-overlapping match, left to right (an empty match advances by one character).
  std::vector<RegexMatch> find_all(std::string_view subject) const;
  /// Whether the pattern matches the whole of `subject`.
  bool full_match(std::string_view subject) const;

  struct Impl;

 private:
  explicit Regex(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<const Impl> impl_;
};

}  // namespace dulko
