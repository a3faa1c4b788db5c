// Line starts and the column walk shared by every position conversion.
#include "document/line_index.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "config/path_text.hpp"

namespace dulko {

LineStartIndex compute_line_starts(std::string_view text) {
  LineStartIndex starts;
  // Source lines average a few dozen bytes.
  starts.reserve(text.size() / 32 + 2);
  starts.push_back(0);
  const std::size_t n = text.size();
  if (n == 0) return starts;
  if (std::memchr(text.data(), '\r', n) == nullptr) {
    // Without carriage returns every line ends at a line feed, which the library finds
    // many bytes at a time.
    const char* const begin = text.data();
    const char* const end = begin + n;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr;) {
      ++p;
      starts.push_back(static_cast<std::uint64_t>(p - begin));
    }
    return starts;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '\n') {
      starts.push_back(i + 1);
    } else if (c == '\r' && (i + 1 == n || text[i + 1] != '\n')) {
      starts.push_back(i + 1);
    }
  }
  return starts;
}

namespace {

inline std::uint64_t next_tab_stop(std::uint64_t c) { return (c / 4) * 4 + 4; }

inline bool is_continuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

constexpr std::uint64_t kOnes = 0x0101'0101'0101'0101u;
constexpr std::uint64_t kTops = 0x8080'8080'8080'8080u;

// Whether a byte of `word` is below `bound` (at most 128): such a byte borrows into its
// top bit, and without one nothing borrows, so the test is exact.
inline bool has_byte_below(std::uint64_t word, unsigned char bound) {
  return ((word - kOnes * bound) & ~word & kTops) != 0;
}

// The bytes of `word` that continue a UTF-8 character: top bits 10.
inline std::uint64_t continuation_count(std::uint64_t word) {
  return static_cast<std::uint64_t>(std::popcount(word & ~(word << 1) & kTops));
}

// The column count after walking bytes [from, to) of one line, starting from `c`.
std::uint64_t walk_columns(std::string_view text, bool is_utf8, std::uint64_t from, std::uint64_t to,
                           std::uint64_t c) {
  // Most stretches hold no control bytes (tabs and line feeds are among them): every byte
  // of such a word counts but the continuation bytes, eight bytes at a time; the rest is
  // walked byte by byte.
  const char* const p = text.data() + from;
  const std::size_t n = to > from ? to - from : 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, sizeof word);
    if (has_byte_below(word, '\n' + 1)) break;
    c += is_utf8 ? 8 - continuation_count(word) : 8;
  }
  for (; i < n; ++i) {
    const auto b = static_cast<unsigned char>(p[i]);
    if (b == '\t') {
      c = next_tab_stop(c);
    } else if (b == '\n') {
      c = 0;
    } else if (!is_utf8 || !is_continuation(b)) {
      ++c;
    }
  }
  return c;
}

std::pair<std::uint64_t, std::uint64_t> line_col_from(std::string_view text, const LineStartIndex& starts,
                                                      const LongLineColumns* columns, bool is_utf8,
                                                      std::uint64_t offset) {
  const std::uint64_t q = std::min<std::uint64_t>(offset, text.size());
  const auto it = std::upper_bound(starts.begin(), starts.end(), q);
  const std::uint64_t line = static_cast<std::uint64_t>(it - starts.begin());
  const std::uint64_t s = line == 0 ? 0 : starts[line - 1];
  std::pair<std::uint64_t, std::uint64_t> from{s, 0};
  if (columns != nullptr && q - s >= LongLineColumns::step) from = columns->resume_point(s, q);
  const std::uint64_t c = walk_columns(text, is_utf8, from.first, q, from.second);
  return {line == 0 ? 1 : line, c + 1};
}

}  // namespace

LongLineColumns::LongLineColumns(std::string_view text, const LineStartIndex& starts, bool is_utf8) {
  for (std::size_t line = 0; line < starts.size(); ++line) {
    const std::uint64_t s = starts[line];
    const std::uint64_t e = line + 1 < starts.size() ? starts[line + 1] : text.size();
    std::uint64_t c = 0;
    for (std::uint64_t mark = s + step; mark < e; mark += step) {
      c = walk_columns(text, is_utf8, mark - step, mark, c);
      offsets_.push_back(mark);
      columns_.push_back(c);
    }
  }
}

std::pair<std::uint64_t, std::uint64_t> LongLineColumns::resume_point(std::uint64_t line_start,
                                                                      std::uint64_t offset) const {
  const auto it = std::upper_bound(offsets_.begin(), offsets_.end(), offset);
  if (it == offsets_.begin()) return {line_start, 0};
  const auto i = static_cast<std::size_t>(it - offsets_.begin()) - 1;
  if (offsets_[i] <= line_start) return {line_start, 0};
  return {offsets_[i], columns_[i]};
}

std::pair<std::uint64_t, std::uint64_t> offset_to_line_col(std::string_view text, const LineStartIndex& starts,
                                                          bool is_utf8, std::uint64_t offset) {
  return line_col_from(text, starts, nullptr, is_utf8, offset);
}

std::pair<std::uint64_t, std::uint64_t> offset_to_line_col(std::string_view text, const LineStartIndex& starts,
                                                          const LongLineColumns& columns, bool is_utf8,
                                                          std::uint64_t offset) {
  return line_col_from(text, starts, &columns, is_utf8, offset);
}

std::pair<std::uint64_t, std::uint64_t> offset_to_line_col_after(std::string_view text, const LineStartIndex& starts,
                                                                const LongLineColumns* columns, bool is_utf8,
                                                                std::uint64_t from, std::uint64_t line,
                                                                std::uint64_t column, std::uint64_t offset) {
  const std::uint64_t q = std::min<std::uint64_t>(offset, text.size());
  // The column count is a walk over the line's bytes, so it may resume at any byte whose
  // count is known; `starts[line]` is the start of the line after `from`'s.
  if (q >= from && from <= text.size() && line >= 1 && column >= 1 && (line >= starts.size() || starts[line] > q)) {
    return {line, walk_columns(text, is_utf8, from, q, column - 1) + 1};
  }
  return line_col_from(text, starts, columns, is_utf8, offset);
}

std::uint64_t PositionCursor::line_of(std::uint64_t q) const {
  if (last_line_ == 0 || starts_.empty() || q < last_offset_) {
    return static_cast<std::uint64_t>(std::upper_bound(starts_.begin(), starts_.end(), q) - starts_.begin());
  }
  // `starts_[last_line_]` is the start of the line after the last one asked.
  if (last_line_ >= starts_.size() || starts_[last_line_] > q) return last_line_;
  // The next finding is mostly a few lines on.
  std::uint64_t line = last_line_ + 1;
  const std::uint64_t near_end = std::min<std::uint64_t>(starts_.size(), last_line_ + 8);
  while (line < near_end && starts_[line] <= q) ++line;
  if (line == near_end && line < starts_.size()) {
    line = static_cast<std::uint64_t>(std::upper_bound(starts_.begin() + line, starts_.end(), q) - starts_.begin());
  }
  return line;
}

std::pair<std::uint64_t, std::uint64_t> PositionCursor::at(std::uint64_t offset) {
  const std::uint64_t q = std::min<std::uint64_t>(offset, text_.size());
  const std::uint64_t line = line_of(q);
  if (line == last_line_ && last_column_ != 0 && q >= last_offset_) {
    // On the line asked last, after it: measured on from there.
    std::pair<std::uint64_t, std::uint64_t> from{last_offset_, last_column_ - 1};
    // A mark only saves a walk longer than the marks' step, and most walks are short.
    if (columns_ != nullptr && q - last_offset_ >= LongLineColumns::step) {
      const auto mark = columns_->resume_point(starts_[last_line_ - 1], q);
      if (mark.first > from.first) from = mark;
    }
    last_offset_ = q;
    last_column_ = walk_columns(text_, is_utf8_, from.first, q, from.second) + 1;
    return {last_line_, last_column_};
  }
  const std::uint64_t s = line == 0 ? 0 : starts_[line - 1];
  std::pair<std::uint64_t, std::uint64_t> from{s, 0};
  // Marks lie a step apart from the line's start: none before `q` on a shorter stretch.
  if (columns_ != nullptr && q - s >= LongLineColumns::step) from = columns_->resume_point(s, q);
  last_offset_ = q;
  last_line_ = line == 0 ? 1 : line;
  last_column_ = walk_columns(text_, is_utf8_, from.first, q, from.second) + 1;
  return {last_line_, last_column_};
}

std::uint64_t PositionCursor::line_at(std::uint64_t offset) {
  const std::uint64_t q = std::min<std::uint64_t>(offset, text_.size());
  const std::uint64_t line = line_of(q);
  last_offset_ = q;
  last_line_ = line == 0 ? 1 : line;
  // Not measured: the next position on this line is measured from the line's start.
  last_column_ = 0;
  return last_line_;
}

std::uint64_t line_col_to_offset(std::string_view text, const LineStartIndex& starts, bool is_utf8,
                                 std::uint64_t line, std::uint64_t column) {
  const std::uint64_t len = text.size();
  const std::uint64_t n = starts.size();
  if (line == 0) return 0;
  if (line > n) return len;
  const std::uint64_t start = starts[line - 1];
  const std::uint64_t end = line < n ? starts[line] : len;
  const std::uint64_t target = column == 0 ? 0 : column - 1;
  std::uint64_t pos = start;
  std::uint64_t c = 0;
  while (pos < end && c < target) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b == '\t') {
      c = next_tab_stop(c);
      pos += 1;
    } else if (b == '\n' || b == '\r') {
      // The line ends here; a column past the end answers the line end.
      return pos;
    } else {
      c += 1;
      std::uint64_t step = 1;
      if (b >= 0x80 && is_utf8) step = b >= 0xC0 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : 4;
      pos += step;
    }
  }
  return std::min(pos, len);
}

std::vector<std::string> collect_trimmed_lines(const std::vector<std::string_view>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (std::string_view line : lines) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n' || line[i] == '\f' ||
                               line[i] == '\r')) {
      ++i;
    }
    out.emplace_back(line.substr(i));
  }
  return out;
}

bool text_is_utf8(std::string_view text) { return is_well_formed_utf8(text); }

}  // namespace dulko
