// Groups of lines whose trailing comments share a column: the lines of one list, cut by
// blank lines, comment lines and formatter-off regions as the list's rule says.
#include "align/trailing_comments.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "navigation/statement_lists.hpp"
#include "document/directive_comments.hpp"
#include "document/format_toggles.hpp"
#include "syntax/token_list.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TriviaKind;

namespace {

// Position of architecture_027 in `FormatSettings::alignment`; the five rules follow in
// category order.
constexpr std::size_t kFirstCommentRule = 5;
constexpr std::size_t kCategories = 5;

// An offset or token index that may be absent, in one word where std::optional takes two:
// a large file has a million lines. Absent is the largest value, which neither reaches.
// Texts shorter than 4 GiB keep them in 32 bits.
bool is_line_break(TriviaKind k) {
  return k == TriviaKind::VerticalTabs || k == TriviaKind::CarriageReturns || k == TriviaKind::CrLfs ||
         k == TriviaKind::LineFeeds || k == TriviaKind::FormFeeds;
}

std::optional<std::uint8_t> list_category(const SyntaxNode& n) {
  const NodeKind k = n.kind();
  if (is_declarative_part(k)) return 0;
  if (k == NodeKind::InterfaceList || k == NodeKind::AssociationList) {
    const SyntaxNode p = n.parent();
    if (p.is_none()) return std::nullopt;
    if (k == NodeKind::InterfaceList && (p.kind() == NodeKind::GenericClause || p.kind() == NodeKind::PortClause)) return 1;
    if (k == NodeKind::AssociationList &&
        (p.kind() == NodeKind::GenericMapAspect || p.kind() == NodeKind::PortMapAspect)) {
      return 2;
    }
    return std::nullopt;
  }
  if (k == NodeKind::ArchitectureStatementPart || k == NodeKind::BlockStatementPart) return 3;
  if (k == NodeKind::ProcessStatementPart) return 4;
  return std::nullopt;
}

// Whether `size` bytes from `p` hold no tab, line feed or byte above 0x7F, so that their
// width is their number: eight at a time, as lines of code mostly are.
bool plain_ascii(const char* p, std::size_t size) {
  constexpr std::uint64_t ones = 0x0101'0101'0101'0101u;
  constexpr std::uint64_t highs = 0x8080'8080'8080'8080u;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    const std::uint64_t tabs = w ^ (ones * '\t');
    const std::uint64_t line_feeds = w ^ (ones * '\n');
    if (((w | ((tabs - ones) & ~tabs) | ((line_feeds - ones) & ~line_feeds)) & highs) != 0) return false;
  }
  for (; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c == '\t' || c == '\n' || c >= 0x80) return false;
  }
  return true;
}

// How many of `size` bytes from `p` are spaces and tabs before anything else: eight at a
// time, since most lines of code begin with a run of spaces.
std::size_t leading_blanks(const char* p, std::size_t size) {
  constexpr std::uint64_t spaces = 0x2020'2020'2020'2020u;
  std::size_t i = 0;
  while (std::endian::native == std::endian::little && i + 8 <= size) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    const std::uint64_t other = w ^ spaces;
    if (other != 0) {
      // The first byte that is not a space (bytes are in memory order on this target).
      i += static_cast<std::size_t>(std::countr_zero(other)) / 8;
      break;
    }
    i += 8;
  }
  while (i < size && (p[i] == ' ' || p[i] == '\t')) ++i;
  return i;
}

std::uint64_t display_width(std::string_view text, std::uint64_t from, std::uint64_t to, std::uint64_t indent_size,
                            bool count_chars) {
  if (from >= to) return 0;
  if (plain_ascii(text.data() + from, to - from)) return to - from;
  std::uint64_t w = 0;
  bool leading = true;
  for (std::uint64_t i = from; i < to; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\t') {
      w = leading ? w + indent_size : (w / 4 + 1) * 4;
      continue;
    }
    leading = false;
    if (c == '\n') {
      w = 0;
    } else if (!count_chars || (c & 0xC0) != 0x80) {
      ++w;
    }
  }
  return w;
}

// `list_category` by node id.
std::optional<std::uint8_t> list_category_at(const treelex::TreeView& view, std::uint32_t node) {
  const NodeKind k = view.kind(node);
  if (is_declarative_part(k)) return 0;
  if (k == NodeKind::InterfaceList || k == NodeKind::AssociationList) {
    const std::uint32_t p = view.parent(node);
    if (p == treelex::TreeView::none) return std::nullopt;
    const NodeKind pk = view.kind(p);
    if (k == NodeKind::InterfaceList && (pk == NodeKind::GenericClause || pk == NodeKind::PortClause)) return 1;
    if (k == NodeKind::AssociationList && (pk == NodeKind::GenericMapAspect || pk == NodeKind::PortMapAspect)) {
      return 2;
    }
    return std::nullopt;
  }
  if (k == NodeKind::ArchitectureStatementPart || k == NodeKind::BlockStatementPart) return 3;
  if (k == NodeKind::ProcessStatementPart) return 4;
  return std::nullopt;
}

// `enclosing_list` by ids, for many tokens of one tree: each node's answer is kept once
// found, so the climbs of tokens in one list stop where an earlier climb passed. Answers
// are kept in a table of at most `most_kept` places, a node's at its id modulo the size:
// a small tree keeps every node's, and a large one (a million nodes) keeps the recent
// ones, where the climbs of neighbouring lines meet, without a word per node.
class EnclosingLists {
 public:
  explicit EnclosingLists(const treelex::TreeView& view) : view_(view) {
    std::size_t size = 1;
    while (size < view.node_count() && size < most_kept) size *= 2;
    known_.assign(size, Known{unknown, 0});
  }

  struct Found {
    std::uint8_t category;
    std::uint32_t node;
  };

  std::optional<Found> of_token(std::uint32_t token) {
    std::uint32_t n = view_.token_parent(token);
    std::uint32_t answer = no_list;
    path_.clear();
    while (n != treelex::TreeView::none) {
      const Known& known = known_[n & (known_.size() - 1)];
      if (known.node == n) {
        answer = known.answer;
        break;
      }
      if (may_be_list()[static_cast<std::size_t>(view_.kind(n))] && list_category_at(view_, n)) {
        answer = n;
        break;
      }
      path_.push_back(n);
      n = view_.parent(n);
    }
    for (const std::uint32_t passed : path_) known_[passed & (known_.size() - 1)] = Known{passed, answer};
    if (answer == no_list) return std::nullopt;
    return Found{*list_category_at(view_, answer), answer};
  }

 private:
  static constexpr std::size_t most_kept = std::size_t{1} << 14;
  // No node has this id: the place is empty.
  static constexpr std::uint32_t unknown = 0xFFFF'FFFFu;
  static constexpr std::uint32_t no_list = 0xFFFF'FFFEu;
  struct Known {
    std::uint32_t node;
    std::uint32_t answer;
  };
  // Most nodes a climb passes are of kinds that are never a list: those are told by
  // their kind alone.
  static const std::array<bool, treelex::node_kind_count>& may_be_list() {
    static const std::array<bool, treelex::node_kind_count> table = [] {
      std::array<bool, treelex::node_kind_count> out{};
      for (std::size_t k = 0; k < treelex::node_kind_count; ++k) {
        const auto kind = static_cast<NodeKind>(k);
        out[k] = is_declarative_part(kind) || kind == NodeKind::InterfaceList || kind == NodeKind::AssociationList ||
                 kind == NodeKind::ArchitectureStatementPart || kind == NodeKind::BlockStatementPart ||
                 kind == NodeKind::ProcessStatementPart;
      }
      return out;
    }();
    return table;
  }
  const treelex::TreeView& view_;
  std::vector<Known> known_;
  std::vector<std::uint32_t> path_;
};

}  // namespace

std::optional<std::pair<std::uint8_t, SyntaxNode>> enclosing_list(const SyntaxToken& token) {
  for (SyntaxNode n = token.parent(); !n.is_none(); n = n.parent()) {
    if (const auto c = list_category(n)) return std::pair{*c, n};
  }
  return std::nullopt;
}

bool trailing_comment_alignment_enabled(const FormatSettings& settings) {
  for (std::size_t i = 0; i < kCategories; ++i) {
    if (settings.alignment[kFirstCommentRule + i].enabled) return true;
  }
  return false;
}


std::string align_trailing_comments(std::string text, const Document& document, const FormatSettings& settings) {
  std::optional<std::string> aligned = aligned_trailing_comments(text, document, settings);
  return aligned ? std::move(*aligned) : std::move(text);
}

namespace {

// A line of the text: from `start` to `end`, its line feed or the end of the text.
struct Line {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

// The lines near given places, found from the line feeds around them: the alignment
// reads only the lines near trailing comments, so it keeps no table of all lines.
class NearbyLines {
 public:
  explicit NearbyLines(std::string_view text) : text_(text) {}
  Line at(std::uint64_t offset) const {
    const void* lf = offset == 0 ? nullptr : memrchr(text_.data(), '\n', offset);
    const std::uint64_t start = lf == nullptr ? 0 : static_cast<std::uint64_t>(static_cast<const char*>(lf) - text_.data()) + 1;
    return {start, end_from(offset)};
  }
  // Only for a line that is not the first.
  Line before(const Line& line) const { return at(line.start - 1); }
  // Only for a line that is not the last.
  Line after(const Line& line) const { return {line.end + 1, end_from(line.end + 1)}; }

 private:
  std::uint64_t end_from(std::uint64_t offset) const {
    const void* lf = std::memchr(text_.data() + offset, '\n', text_.size() - offset);
    return lf == nullptr ? text_.size() : static_cast<std::uint64_t>(static_cast<const char*>(lf) - text_.data());
  }
  std::string_view text_;
};

// A line comment trailing code: the code's last token, where that token's text ends and
// where the comment starts, and whether a block comment stands between them.
struct Trailing {
  std::uint64_t code_end;
  std::uint64_t comment;
  std::uint32_t token;
  bool block;
  // The list the code's token belongs to, named by where the list starts.
  bool listed = false;
  std::uint8_t category = 0;
  std::uint32_t node = 0;
  std::uint64_t key = 0;
};

// What the grouping reads of one line.
struct LineFacts {
  Line line;
  // Where the code ends: before the trailing comment, else at the end of the line.
  std::uint64_t code_end = 0;
  std::optional<std::uint64_t> comment;
  std::optional<std::uint64_t> comment_list;
  // The first token whose text starts on the line, if any.
  std::optional<std::uint32_t> first_token;
  bool blank = false;
  bool comment_only = false;
  // A token on the line lies in a region the switches turn off.
  bool off = false;
  bool block_before_comment = false;
};

// Reads lines one at a time, moving a token cursor with them: lines are read in runs of
// neighbours, so the cursor moves over the tokens between them only.
class LineReader {
 public:
  LineReader(std::string_view text, const treelex::TreeView& view, std::span<const Trailing> trailing,
             std::span<const FormatToggle> toggles)
      : text_(text), view_(view), trailing_(trailing), toggles_(toggles) {
    // The one end-of-file token is last and belongs to no line.
    const auto count = static_cast<std::uint32_t>(view.token_count());
    walked_ = count > 0 && view.token_kind(count - 1) == treelex::TokenKind::Eof ? count - 1 : count;
  }

  // The facts of `line`; `cursor` is a token index near the line and moves to its first
  // token (or where that would be).
  LineFacts read(const Line& line, std::uint32_t& cursor) const {
    LineFacts f;
    f.line = line;
    f.code_end = line.end;
    const std::uint64_t i = line.start + leading_blanks(text_.data() + line.start, line.end - line.start);
    f.blank = i == line.end;
    f.comment_only = i + 1 < line.end && text_[i] == '-' && text_[i + 1] == '-';
    // Where a token's text starts takes its length; where its trivia start and its text
    // ends are at hand and settle most steps: the text lies between them.
    std::uint32_t t = std::min(cursor, walked_);
    while (t > 0 && (view_.token_offset(t - 1) >= line.start || view_.token_text_start(t - 1) >= line.start)) --t;
    while (t < walked_ && (view_.token_text_end(t) < line.start || view_.token_text_start(t) < line.start)) ++t;
    cursor = t;
    if (t < walked_ && view_.token_text_start(t) <= line.end) f.first_token = t;
    if (!toggles_.empty()) {
      for (std::uint32_t u = t; u < walked_; ++u) {
        const std::uint64_t start = view_.token_text_start(u);
        if (start > line.end) break;
        if (off_at(start)) {
          f.off = true;
          break;
        }
      }
    }
    // The trailing comments whose code ends on the line; the last one tells.
    auto it = std::lower_bound(trailing_.begin(), trailing_.end(), line.start,
                               [](const Trailing& n, std::uint64_t at) { return n.code_end < at; });
    for (; it != trailing_.end() && it->code_end <= line.end; ++it) {
      f.comment = it->comment;
      f.code_end = it->code_end;
      f.block_before_comment = it->block;
      if (it->listed) f.comment_list = it->key;
    }
    return f;
  }

 private:
  // Whether the switch in force at `offset` turns the formatter off.
  bool off_at(std::uint64_t offset) const {
    const auto it = std::upper_bound(toggles_.begin(), toggles_.end(), offset,
                                     [](std::uint64_t at, const FormatToggle& t) { return at < t.position; });
    return it != toggles_.begin() && !std::prev(it)->enabled;
  }

  std::string_view text_;
  const treelex::TreeView& view_;
  std::span<const Trailing> trailing_;
  std::span<const FormatToggle> toggles_;
  std::uint32_t walked_ = 0;
};

std::vector<CommentGapEdit> gap_edits_in(std::string_view text, const Document& document, const treelex::TreeView& view,
                                         const FormatSettings& settings) {
  // The tokens are read from the tree by id: the document may have no token list. The
  // trivia of all tokens lie in one array, which is scanned for comments alone: only a
  // token with a comment has its trivia walked, for the formatter switches and the
  // trailing comments. A text without trailing comments has nothing to align.
  const std::uint32_t token_count = static_cast<std::uint32_t>(view.token_count());
  const treelex::TokenList tokens = treelex::TokenList::whole_tree(document.root);
  std::vector<Trailing> trailing;
  // In text order: a switch takes effect where the text of the token it precedes starts.
  std::vector<FormatToggle> toggles;
  const std::span<const treelex::Trivia> trivia = tokens.all_trivia();
  for (std::size_t j = 0; j < trivia.size(); ++j) {
    if (!treelex::is_comment(trivia[j].kind())) continue;
    const std::uint32_t t = static_cast<std::uint32_t>(tokens.trivia_owner(j));
    const std::span<const treelex::Trivia> items = tokens.trivia(t);
    std::uint64_t at = tokens.offset(t);
    bool block = false;
    bool trailing_here = t > 0;
    const std::size_t first_switch = toggles.size();
    for (const treelex::Trivia& item : items) {
      const TriviaKind k = item.kind();
      if (k == TriviaKind::LineComment) {
        if (trailing_here) trailing.push_back({view.token_text_end(t - 1), at, t - 1, block});
        trailing_here = false;
        if (const std::optional<FormatSwitch> marker = read_format_switch_comment(item.text())) {
          toggles.push_back({at, *marker == FormatSwitch::On});
        }
      } else if (is_line_break(k)) {
        trailing_here = false;
      } else {
        block = block || k == TriviaKind::BlockComment;
      }
      at += item.byte_length();
    }
    for (std::size_t k = first_switch; k < toggles.size(); ++k) toggles[k].position = at;
    // On past this token's trivia.
    j = static_cast<std::size_t>(items.data() - trivia.data()) + items.size() - 1;
  }
  if (trailing.empty()) return {};

  // The list of each trailing comment's code. A list is named by where its node starts:
  // its first token's trivia.
  EnclosingLists lists(view);
  const auto key_of = [&](std::uint32_t node) { return view.token_offset(view.first_token(node)); };
  // The comments of each list whose rule is on, in text order within the list; a list's
  // category and node are those its first comment found.
  std::vector<std::uint32_t> grouped;
  for (std::uint32_t k = 0; k < trailing.size(); ++k) {
    Trailing& n = trailing[k];
    const auto list = lists.of_token(n.token);
    if (!list) continue;
    n.listed = true;
    n.category = list->category;
    n.node = list->node;
    n.key = key_of(list->node);
    grouped.push_back(k);
  }
  std::stable_sort(grouped.begin(), grouped.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return trailing[a].key < trailing[b].key; });

  const NearbyLines nearby(text);
  const LineReader reader(text, view, trailing, toggles);
  const bool count_chars = document.is_utf8;
  const std::uint64_t indent = settings.indent_size;
  // A setting of 0 would glue the comment to the code; one space is the least legal value.
  const std::uint64_t min_spaces = std::max<std::uint64_t>(settings.comment_spaces, 1);
  // (code end, comment, column, width of the code)
  std::vector<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t>> edits;
  struct Member {
    LineFacts facts;
    std::uint64_t width;
  };
  std::vector<Member> above;
  std::vector<Member> run;
  std::vector<std::uint8_t> unaligned;
  constexpr std::uint64_t unmeasured = ~std::uint64_t{0};
  for (std::size_t g = 0; g < grouped.size();) {
    const Trailing& head = trailing[grouped[g]];
    std::size_t g_end = g + 1;
    while (g_end < grouped.size() && trailing[grouped[g_end]].key == head.key) ++g_end;
    const std::size_t members_begin = g;
    g = g_end;
    const AlignmentPolicy& rule = settings.alignment[kFirstCommentRule + head.category];
    if (!rule.enabled) continue;
    const std::uint64_t key = head.key;
    // The list's lines, by where they start.
    const std::uint64_t first = view.token_text_start(view.first_token(head.node));
    const std::uint64_t last = view.token_text_end(view.last_token(head.node));
    const std::uint64_t from = nearby.at(first).start;
    const std::uint64_t to = nearby.at(last > first ? last - 1 : first).start;
    enum class Role { Cut, Skip, Member };
    const auto role_of = [&](const LineFacts& f) {
      if (f.blank) return rule.blank_line_ends_group || f.off ? Role::Cut : Role::Skip;
      if (f.comment_only) return rule.comment_line_ends_group || f.off ? Role::Cut : Role::Skip;
      if (f.off || f.block_before_comment) return Role::Cut;
      if (f.comment_list == key || rule.include_lines_without_comments) return Role::Member;
      if (!f.first_token) return Role::Cut;
      const auto list = lists.of_token(*f.first_token);
      return list && key_of(list->node) == key ? Role::Member : Role::Cut;
    };
    const auto width_of = [&](Member& m) {
      if (m.width == unmeasured) m.width = display_width(text, m.facts.line.start, m.facts.code_end, indent, count_chars);
      return m.width;
    };
    const auto close = [&] {
      // A line whose comment the common column would push past the line length keeps it
      // one space after its code, and the rest align without it; dropping a line may
      // narrow the column, so the test repeats until no line is dropped.
      unaligned.assign(run.size(), 0);
      std::uint64_t widest = 0;
      bool any = false;
      for (bool dropped = true; dropped;) {
        dropped = false;
        widest = 0;
        any = false;
        for (std::size_t k = 0; k < run.size(); ++k) {
          const LineFacts& li = run[k].facts;
          const bool own = li.comment_list == key && li.comment;
          if (unaligned[k]) continue;
          if (own) any = true;
          if (own || rule.include_lines_without_comments) widest = std::max(widest, width_of(run[k]));
        }
        if (!any || settings.line_length == 0) break;
        for (std::size_t k = 0; k < run.size(); ++k) {
          const LineFacts& li = run[k].facts;
          if (unaligned[k] || li.comment_list != key || !li.comment) continue;
          const std::uint64_t column = std::max(widest + 1, width_of(run[k]) + min_spaces);
          if (column + display_width(text, *li.comment, li.line.end, indent, count_chars) > settings.line_length) {
            unaligned[k] = 1;
            dropped = true;
          }
        }
      }
      for (std::size_t k = 0; k < run.size(); ++k) {
        const LineFacts& li = run[k].facts;
        if (li.comment_list != key || !li.comment) continue;
        if (unaligned[k]) {
          edits.emplace_back(li.code_end, *li.comment, 0, width_of(run[k]));
        } else if (any) {
          edits.emplace_back(li.code_end, *li.comment, widest + 1, width_of(run[k]));
        }
      }
    };
    // Each comment's group is the run of lines around it up to the nearest lines that end
    // a group, within the list; a comment in a run met already is done.
    bool any_read = false;
    std::uint64_t read_to = 0;
    for (std::size_t k = members_begin; k < g_end; ++k) {
      const Trailing& n = trailing[grouped[k]];
      const Line line = nearby.at(n.code_end);
      if ((any_read && line.start <= read_to) || line.start < from || line.start > to) continue;
      any_read = true;
      read_to = line.start;
      std::uint32_t cursor = n.token;
      const LineFacts facts = reader.read(line, cursor);
      const Role role = role_of(facts);
      if (role == Role::Cut) continue;
      above.clear();
      run.clear();
      std::uint32_t up_cursor = cursor;
      for (Line l = line; l.start > from;) {
        l = nearby.before(l);
        LineFacts f = reader.read(l, up_cursor);
        const Role r = role_of(f);
        if (r == Role::Cut) break;
        if (r == Role::Member) above.push_back({std::move(f), unmeasured});
      }
      run.assign(std::make_move_iterator(above.rbegin()), std::make_move_iterator(above.rend()));
      if (role == Role::Member) run.push_back({facts, unmeasured});
      std::uint32_t down_cursor = cursor;
      for (Line l = line; l.start < to;) {
        l = nearby.after(l);
        read_to = l.start;
        LineFacts f = reader.read(l, down_cursor);
        const Role r = role_of(f);
        if (r == Role::Cut) break;
        if (r == Role::Member) run.push_back({std::move(f), unmeasured});
      }
      if (!run.empty()) close();
    }
  }
  if (edits.empty()) return {};

  std::sort(edits.begin(), edits.end());
  // Most edits restate the spaces that are there already: only the others are kept.
  std::vector<CommentGapEdit> out;
  std::optional<std::uint64_t> last_end;
  for (const auto& [code_end, comment, target, w] : edits) {
    if (last_end == code_end) continue;
    last_end = code_end;
    const std::uint64_t spaces = std::max(target > w ? target - w : 0, min_spaces);
    const std::string_view gap = text.substr(code_end, comment - code_end);
    if (gap.size() == spaces && gap.find_first_not_of(' ') == std::string_view::npos) continue;
    // The gap begins the trivia of the token after the code: the first token there.
    std::uint32_t low = 0;
    std::uint32_t high = token_count;
    while (low < high) {
      const std::uint32_t mid = low + (high - low) / 2;
      if (view.token_offset(mid) < code_end) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    out.push_back({code_end, comment, spaces, low});
  }
  return out;
}

}  // namespace

std::vector<CommentGapEdit> trailing_comment_gap_edits(std::string_view text, const Document& document,
                                                       const FormatSettings& settings) {
  const treelex::TreeView view(document.root);
  if (view.is_none()) return {};
  return gap_edits_in(text, document, view, settings);
}

std::string with_comment_gap_edits(std::string_view text, std::span<const CommentGapEdit> edits) {
  std::string out;
  out.reserve(text.size() + edits.size() * 8);
  std::uint64_t copied = 0;
  for (const CommentGapEdit& e : edits) {
    out.append(text.substr(copied, e.code_end - copied));
    out.append(e.spaces, ' ');
    copied = e.comment;
  }
  out.append(text.substr(copied));
  return out;
}

void make_comment_gap_edits(std::string& text, std::span<const CommentGapEdit> edits) {
  if (edits.empty()) return;
  // Piece k is the text between gap k - 1 and gap k; it moves by the growth of the gaps
  // before it. The pieces that move left are moved first, from the front, then those that
  // move right, from the back: neither overwrites a piece still to move.
  const std::size_t pieces = edits.size() + 1;
  std::vector<std::int64_t> shift(pieces, 0);
  for (std::size_t k = 1; k < pieces; ++k) {
    const CommentGapEdit& e = edits[k - 1];
    shift[k] = shift[k - 1] + static_cast<std::int64_t>(e.spaces) - static_cast<std::int64_t>(e.comment - e.code_end);
  }
  const std::size_t old_size = text.size();
  const std::size_t new_size = static_cast<std::size_t>(static_cast<std::int64_t>(old_size) + shift.back());
  if (new_size > old_size) text.resize(new_size);
  char* const data = text.data();
  const auto move_piece = [&](std::size_t k) {
    const std::uint64_t begin = k == 0 ? 0 : edits[k - 1].comment;
    const std::uint64_t end = k == edits.size() ? old_size : edits[k].code_end;
    std::memmove(data + static_cast<std::int64_t>(begin) + shift[k], data + begin, end - begin);
  };
  for (std::size_t k = 0; k < pieces; ++k) {
    if (shift[k] < 0) move_piece(k);
  }
  for (std::size_t k = pieces; k-- > 0;) {
    if (shift[k] > 0) move_piece(k);
  }
  for (std::size_t k = 0; k < edits.size(); ++k) {
    std::memset(data + static_cast<std::int64_t>(edits[k].code_end) + shift[k], ' ', edits[k].spaces);
  }
  if (new_size < old_size) text.resize(new_size);
}

std::optional<std::string> aligned_trailing_comments(std::string_view text, const Document& document,
                                                     const FormatSettings& settings) {
  const std::vector<CommentGapEdit> edits = trailing_comment_gap_edits(text, document, settings);
  if (edits.empty()) return std::nullopt;
  std::string out = with_comment_gap_edits(text, edits);
  // Edits may only restate the spacing that is there already.
  if (out == text) return std::nullopt;
  return out;
}

}  // namespace dulko
