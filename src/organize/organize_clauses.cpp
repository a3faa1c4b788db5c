// Context clauses are reordered by whole lines, so each clause keeps its case, spacing and
// trailing comment; a clause region is replaced only when its non-blank lines survive as a
// multiset, which rules out losing or doubling any line.
#include "organize/organize_clauses.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "util/ascii_case.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;

// Sorts the library and use clauses of a context clause by moving whole lines. organize_clauses
// cuts the text into lines and hands each context clause to organize_one, which assigns lines to
// clauses, gathers these into one group per library clause or library name, sorts the groups and
// their uses, and rebuilds the region from the original lines. Where the layout does not fit this
// scheme, organize_one gives nothing and the region stays as it is. Lines are kept as byte offsets
// into the original text, which therefore must not change while regions are worked out.
struct Line {
  std::size_t start = 0;
  std::size_t end = 0;  // past the line feed when there is one
  std::size_t content_end = 0;  // before LF / CR LF
};

// The line range, both ends included, starts at the comment lines attached above the clause, so
// these move with it.
struct UseEntry {
  std::string name;
  std::size_t first_line = 0;
  std::size_t last_line = 0;
};

// Without library lines the group was opened by a use clause whose library had no group yet, such
// as "use work.p.all;" with no library clause before it.
struct ClauseGroup {
  std::optional<std::pair<std::size_t, std::size_t>> library_lines;
  std::string name;
  std::vector<UseEntry> uses;
};

bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Unicode white space that may lead a comment line: the ASCII set plus no-break space and
// the common wide spaces, decoded from UTF-8.
std::size_t leading_space_len(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (is_space(c)) {
      ++i;
    } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) {
      i += 2;
    } else if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(s[i + 2]) <= 0x8A || static_cast<unsigned char>(s[i + 2]) == 0xA8 ||
                static_cast<unsigned char>(s[i + 2]) == 0xA9 || static_cast<unsigned char>(s[i + 2]) == 0xAF)) {
      // These are U+2000 to U+200A (last byte up to 8A), the line and paragraph separators U+2028
      // and U+2029, and U+202F.
      i += 3;
    } else if (c == 0xE3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
               static_cast<unsigned char>(s[i + 2]) == 0x80) {
      i += 3;
    } else {
      break;
    }
  }
  return i;
}

bool is_blank(std::string_view s) { return leading_space_len(s) == s.size(); }

std::string_view trim_ascii(std::string_view s) {
  while (!s.empty() && is_space(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && is_space(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The lines cover the text without gaps, each starting where the previous one ends. For "a\r\nb"
// the first has start 0, content_end 1 and end 3; the second has start 3 and both ends at 4. Empty
// text gives no lines.
std::vector<Line> cut_lines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    Line line;
    line.start = start;
    if (lf == std::string_view::npos) {
      line.end = line.content_end = text.size();
    } else {
      line.end = lf + 1;
      line.content_end = (lf > start && text[lf - 1] == '\r') ? lf - 1 : lf;
    }
    lines.push_back(line);
    start = line.end;
  }
  return lines;
}

std::size_t line_of(const std::vector<Line>& lines, std::size_t offset) {
  auto it = std::upper_bound(lines.begin(), lines.end(), offset,
                             [](std::size_t off, const Line& l) { return off < l.start; });
  if (it == lines.begin()) return 0;
  return static_cast<std::size_t>(it - lines.begin()) - 1;
}

int library_rank(std::string_view name) {
  if (name == "ieee" || name == "std") return 0;
  if (name == "work") return 2;
  return 1;
}

// Pairs compare by number first, then by text. In group "ieee", "ieee.std_logic_1164.all" gets 0
// and "ieee.numeric_std.all" gets 1; other names get 2 and sort by their full name, as does a name
// without a dot.
std::pair<int, std::string> use_clause_rank(std::string_view use_name, std::string_view group) {
  std::string_view component;
  const std::size_t first = use_name.find('.');
  if (first != std::string_view::npos) {
    const std::size_t second = use_name.find('.', first + 1);
    component = second == std::string_view::npos ? use_name.substr(first + 1)
                                                 : use_name.substr(first + 1, second - first - 1);
  }
  const std::string lowered = ascii_lower(component);
  if (group == "ieee" && lowered == "std_logic_1164") return {0, lowered};
  if (group == "ieee" && lowered == "numeric_std") return {1, lowered};
  return {2, ascii_lower(use_name)};
}

// "use" or "library" removed once from the front, every ";" at the end removed, trimmed.
std::string clause_name(const SyntaxNode& node, std::string_view keyword) {
  // The compact text has no white space, so "use ieee.numeric_std.all;" arrives as
  // "useieee.numeric_std.all;" and the keyword can be cut off without looking for a separator.
  const std::string compact = compact_text_lower(node);
  std::string_view s = compact;
  if (s.starts_with(keyword)) s.remove_prefix(keyword.size());
  while (!s.empty() && s.back() == ';') s.remove_suffix(1);
  return std::string(trim_ascii(s));
}

// Trailing white space, a carriage return included, is cut before counting, so a line compares
// equal whatever its line ending.
std::map<std::string, std::size_t> count_nonblank_lines(std::string_view text, std::size_t from, std::size_t to) {
  std::map<std::string, std::size_t> counts;
  std::size_t start = from;
  while (start < to) {
    std::size_t lf = text.find('\n', start);
    const std::size_t end = (lf == std::string_view::npos || lf >= to) ? to : lf;
    std::string_view line = text.substr(start, end - start);
    if (!is_blank(line)) {
      while (!line.empty() && is_space(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
      ++counts[std::string(line)];
    }
    start = end + 1;
  }
  return counts;
}

// The replacement text of one context clause, or nothing when it must stay as it is.
std::optional<std::pair<std::pair<std::size_t, std::size_t>, std::string>> organize_one(
    std::string_view text, const std::vector<Line>& lines, const SyntaxNode& clause) {
  // Marks lines that already belong to a clause, so a comment is not attached twice and leftover
  // lines can be found afterwards.
  std::vector<std::uint8_t> claimed(lines.size(), 0);
  std::vector<ClauseGroup> groups;
  std::size_t region_first = SIZE_MAX;
  std::size_t region_last = 0;

  for (SyntaxNode child = treelex::first_child(clause); child; child = treelex::next_sibling(child)) {
    const treelex::TextRange range = treelex::node_text_range(child);
    // An empty range has no last byte, and range.end - 1 below would point before the node.
    if (range.end <= range.start) return std::nullopt;
    const std::size_t first = line_of(lines, range.start);
    const std::size_t last = line_of(lines, range.end - 1);
    const Line& fl = lines[first];
    const Line& ll = lines[last];
    // A clause must have its lines to itself, because whole lines are moved. With "library ieee;
    // use ieee.numeric_std.all;" on one line, the check after the first clause already gives up.
    if (!is_blank(text.substr(fl.start, range.start - fl.start))) return std::nullopt;
    // Also keeps the subtraction in the next step from wrapping around.
    if (range.end > ll.content_end) return std::nullopt;
    std::string_view after = text.substr(range.end, ll.content_end - range.end);
    after.remove_prefix(leading_space_len(after));
    if (!after.empty() && !after.starts_with("--")) return std::nullopt;

    // Comment lines directly above belong to the clause; a blank line or a line already claimed
    // ends the walk upwards. For the first clause this can reach above the clause itself.
    std::size_t attached = first;
    while (attached > 0 && claimed[attached - 1] == 0) {
      std::string_view above = text.substr(lines[attached - 1].start, lines[attached - 1].content_end - lines[attached - 1].start);
      above.remove_prefix(leading_space_len(above));
      if (!above.starts_with("--")) break;
      --attached;
    }
    for (std::size_t l = attached; l <= last; ++l) claimed[l] = 1;
    region_first = std::min(region_first, attached);
    region_last = std::max(region_last, last);

    if (child.kind() == NodeKind::UseClauseContextItem) {
      std::string name = clause_name(child, "use");
      // A clause naming several items has no single place in the order, so the whole context
      // clause is left alone.
      if (name.find(',') != std::string::npos) return std::nullopt;
      const std::size_t dot = name.find('.');
      const std::string library =
          ascii_lower(trim_ascii(std::string_view(name).substr(0, dot == std::string::npos ? name.size() : dot)));
      auto group = std::find_if(groups.begin(), groups.end(), [&](const ClauseGroup& g) { return g.name == library; });
      if (group == groups.end()) {
        groups.push_back(ClauseGroup{std::nullopt, library, {}});
        // push_back may have moved the elements, so the iterator is taken again.
        group = groups.end() - 1;
      }
      group->uses.push_back(UseEntry{std::move(name), attached, last});
    } else if (child.kind() == NodeKind::LibraryClause) {
      std::string name = clause_name(child, "library");
      if (name.find(',') != std::string::npos) return std::nullopt;
      // Opens a new group even when the name is already present; later use clauses join the first
      // group of that name.
      groups.push_back(ClauseGroup{std::make_pair(attached, last), ascii_lower(name), {}});
    } else {
      return std::nullopt;
    }
  }

  // One group with fewer than two uses leaves nothing to reorder.
  if (groups.empty() || (groups.size() == 1 && groups.front().uses.size() < 2)) return std::nullopt;
  // A comment set off by blank lines belongs to no clause, and moving the clauses around it could
  // change what it refers to. Blank lines may be dropped.
  for (std::size_t l = region_first; l <= region_last; ++l) {
    if (claimed[l] == 0 && !is_blank(text.substr(lines[l].start, lines[l].end - lines[l].start))) return std::nullopt;
  }

  // Groups named work, mylib, std and ieee come out as ieee, std, mylib, work. The stable sort
  // keeps groups of equal name in source order.
  std::stable_sort(groups.begin(), groups.end(), [](const ClauseGroup& a, const ClauseGroup& b) {
    const int ra = library_rank(a.name);
    const int rb = library_rank(b.name);
    if (ra != rb) return ra < rb;
    return a.name < b.name;
  });

  std::string out;
  auto copy_lines = [&](std::size_t from, std::size_t to) {
    out.append(text.substr(lines[from].start, lines[to].end - lines[from].start));
  };
  for (std::size_t g = 0; g < groups.size(); ++g) {
    ClauseGroup& group = groups[g];
    if (g > 0) out += '\n';
    if (group.library_lines) copy_lines(group.library_lines->first, group.library_lines->second);
    std::vector<std::pair<std::pair<int, std::string>, const UseEntry*>> keyed;
    keyed.reserve(group.uses.size());
    for (const UseEntry& use : group.uses) keyed.emplace_back(use_clause_rank(use.name, group.name), &use);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, use] : keyed) copy_lines(use->first_line, use->last_line);
  }

  const std::size_t from = lines[region_first].start;
  const std::size_t to = lines[region_last].end;
  // Also catches a last line without a line feed that was moved up and ran into the next clause:
  // the joined line is not among the original ones, so the counts differ and the region is kept.
  if (count_nonblank_lines(text, from, to) != count_nonblank_lines(out, 0, out.size())) return std::nullopt;
  return std::make_pair(std::make_pair(from, to), std::move(out));
}

}  // namespace

// Gives nothing when the text is not UTF-8, is empty or is already in order, so a returned string
// differs from the input.
std::optional<std::string> organize_clauses(const Document& document) {
  if (!document.is_utf8) return std::nullopt;
  const std::string_view text = document.text;
  const std::vector<Line> lines = cut_lines(text);
  if (lines.empty()) return std::nullopt;
  std::vector<SyntaxNode> clauses;
  descendants_of_kind(document.root, NodeKind::ContextClause, clauses);
  std::string result(text);
  bool changed = false;
  // Last to first: a replacement never moves the byte positions of regions still to come.
  for (auto it = clauses.rbegin(); it != clauses.rend(); ++it) {
    // Works from the original text, not from `result`, because `lines` and the node ranges refer
    // to it.
    auto replacement = organize_one(text, lines, *it);
    if (!replacement) continue;
    const auto [from, to] = replacement->first;
    if (std::string_view(result).substr(from, to - from) == replacement->second) continue;
    result.replace(from, to - from, replacement->second);
    changed = true;
  }
  if (!changed) return std::nullopt;
  return result;
}

}  // namespace dulko
