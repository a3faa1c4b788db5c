// Prose detection, off-region markers and the greedy refill of comment runs.
#include "reflow/comment_reflow.hpp"

#include "document/directive_comments.hpp"
#include "util/ascii_case.hpp"

#include <array>
#include <optional>
#include <vector>

namespace dulko {

namespace {

bool is_indent_char(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Both views point into the text being reflowed, so they are valid only while that text lives.
struct Prose {
  std::string_view indent;
  std::string_view text;
};

// Compared in lower case with the whole first word up to a space, so `-- PSL assert` is kept as a
// directive while `-- pslx` counts as prose.
constexpr std::array<std::string_view, 11> kDirectiveWords = {
    "kdr_off", "kdr_on", "dulko:", "pragma", "synthesis", "synopsys", "translate_off", "translate_on", "psl",
    "coverage", "rtl_synthesis"};

// `line` without its line feed and a carriage return before it.
std::optional<Prose> prose_line(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::size_t i = 0;
  while (i < line.size() && is_indent_char(line[i])) ++i;
  // Exactly `-- ` must follow the indent, so code with a trailing comment, `--!` and a bare `--`
  // all fail here.
  if (line.substr(i, 3) != "-- ") return std::nullopt;
  const std::string_view text = line.substr(i + 3);
  // Text that begins with a further blank is refused, because refilling would lose its alignment.
  if (text.empty() || is_indent_char(text[0])) return std::nullopt;
  if (text.find('|') != std::string_view::npos || text.find('\t') != std::string_view::npos ||
      text.find("/*") != std::string_view::npos || text.find("*/") != std::string_view::npos) {
    return std::nullopt;
  }
  const char first = text[0];
  if (first == '*' || first == '+' || first == '-' || (first >= '0' && first <= '9')) return std::nullopt;
  const std::string word = ascii_lower(text.substr(0, text.find(' ')));
  for (const std::string_view d : kDirectiveWords) {
    if (word == d) return std::nullopt;
  }
  return Prose{line.substr(0, i), text};
}

// A tab moves to the next multiple of 4, so width 5 becomes (5 / 4 + 1) * 4 = 8. With
// `count_chars`, UTF-8 continuation bytes add nothing.
std::uint64_t display_width(std::string_view s, bool count_chars) {
  std::uint64_t w = 0;
  for (const char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      w = (w / 4 + 1) * 4;
    } else if (c == '\n') {
      w = 0;
    } else if (!count_chars || (c & 0xC0) != 0x80) {
      ++w;
    }
  }
  return w;
}

bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

}  // namespace

std::string reflow_comment_runs(std::string_view text, const FormatSettings& settings) {
  // One malformed byte anywhere makes every width count bytes instead of characters.
  const bool count_chars = valid_utf8(text);
  std::vector<std::string_view> lines;
  // Each view keeps its line feed, so lines outside prose runs are copied to `out` byte for byte.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t lf = text.find('\n', at);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  std::string out;
  out.reserve(text.size());
  bool off = false;
  for (std::size_t i = 0; i < lines.size();) {
    const std::optional<FormatSwitch> marker = read_format_switch_comment(lines[i]);
    if (marker == FormatSwitch::Off) {
      out += lines[i++];
      off = true;
      continue;
    }
    // Inside an off region only an On marker gets past this test; it ends the region and is then
    // handled like any other line.
    if (off && marker != FormatSwitch::On) {
      out += lines[i++];
      continue;
    }
    off = false;
    const std::optional<Prose> first = prose_line(lines[i]);
    if (!first) {
      out += lines[i++];
      continue;
    }
    const std::uint64_t c0 = display_width(first->indent, count_chars) + 2;
    out += first->indent;
    out += "--";
    std::uint64_t column = c0;
    for (; i < lines.size(); ++i) {
      const std::optional<Prose> p = prose_line(lines[i]);
      // Indents are compared as bytes, so a tab and four spaces end a run despite equal width. The
      // first line always matches itself, which guarantees that `i` advances.
      if (!p || p->indent != first->indent) break;
      std::string_view rest = p->text;
      while (!rest.empty()) {
        const std::size_t sp = rest.find(' ');
        const std::string_view word = rest.substr(0, sp);
        rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
        if (word.empty()) continue;
        const std::uint64_t w = display_width(word, count_chars);
        // `column > c0` means a word already stands on the line, so an overlong word gets a line
        // of its own and no empty `--` is written. With length 20, c0 4 and words of 5, 4 and 5
        // letters, column goes to 10, then 15, and 15 + 1 + 5 = 21 breaks.
        if (column > c0 && column + 1 + w > settings.line_length) {
          out += '\n';
          out += first->indent;
          out += "--";
          column = c0;
        }
        out += ' ';
        out += word;
        column += 1 + w;
      }
    }
    out += '\n';
  }
  return out;
}

}  // namespace dulko
