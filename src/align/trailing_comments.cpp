// Groups of lines whose trailing comments share a column: the lines of one list, cut by
// blank lines, comment lines and formatter-off regions as the list's rule says.
#include "align/trailing_comments.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <tuple>
#include <type_traits>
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
template <class Word>
class MaybeOffset {
 public:
  MaybeOffset& operator=(std::uint64_t value) {
    value_ = static_cast<Word>(value);
    return *this;
  }
  explicit operator bool() const { return value_ != absent; }
  std::uint64_t operator*() const { return value_; }
  friend bool operator==(const MaybeOffset& a, std::uint64_t b) { return a.value_ != absent && a.value_ == b; }

 private:
  static constexpr Word absent = ~Word{0};
  Word value_ = absent;
};

template <class Word>
struct LineInfo {
  MaybeOffset<Word> comment;
  MaybeOffset<Word> line_list;
  MaybeOffset<Word> comment_list;
  // The line starts where the line table says.
  Word end = 0;
  MaybeOffset<Word> first_token;
  bool blank = false;
  bool comment_only = false;
  bool off = false;
  // A block comment stands between the code and the trailing comment.
  bool block_before_comment = false;
};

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

template <class Word>
class LineTable {
 public:
  explicit LineTable(std::string_view text) {
    starts_.reserve(text.size() / 32 + 2);
    starts_.push_back(0);
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; p != end && (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr;) {
      ++p;
      starts_.push_back(static_cast<Word>(p - begin));
    }
  }
  std::size_t size() const { return starts_.size(); }
  std::uint64_t start(std::size_t line) const { return starts_[line]; }
  std::size_t line_of(std::uint64_t offset) const {
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
  }

 private:
  std::vector<Word> starts_;
};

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

struct Group {
  std::uint64_t key;
  std::uint8_t category;
  std::uint32_t node;
};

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
    // Most nodes a climb passes are of kinds that are never a list: those are told by
    // their kind alone.
    for (std::size_t k = 0; k < treelex::node_kind_count; ++k) {
      const auto kind = static_cast<NodeKind>(k);
      may_be_list_[k] = is_declarative_part(kind) || kind == NodeKind::InterfaceList ||
                        kind == NodeKind::AssociationList || kind == NodeKind::ArchitectureStatementPart ||
                        kind == NodeKind::BlockStatementPart || kind == NodeKind::ProcessStatementPart;
    }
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
      if (may_be_list_[static_cast<std::size_t>(view_.kind(n))] && list_category_at(view_, n)) {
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
  const treelex::TreeView& view_;
  std::array<bool, treelex::node_kind_count> may_be_list_{};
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

template <class Word>
std::vector<CommentGapEdit> gap_edits_in(std::string_view text, const Document& document, const treelex::TreeView& view,
                                         const FormatSettings& settings) {
  // The tokens are read from the tree by id: the document may have no token list. The
  // trivia of all tokens lie in one array, which is scanned for comments alone: only a
  // token with a comment has its trivia walked, for the formatter switches and the
  // trailing comments. A text without trailing comments has nothing to align.
  const std::uint32_t token_count = static_cast<std::uint32_t>(view.token_count());
  const treelex::TokenList tokens = treelex::TokenList::whole_tree(document.root);
  struct Noted {
    std::uint32_t token;
    std::uint64_t comment;
    bool block;
  };
  std::vector<Noted> noted_comments;
  // In text order: a switch takes effect where the text of the token it precedes starts.
  std::vector<FormatToggle> toggles;
  const std::span<const treelex::Trivia> trivia = tokens.all_trivia();
  for (std::size_t j = 0; j < trivia.size(); ++j) {
    if (!treelex::is_comment(trivia[j].kind())) continue;
    const std::uint32_t t = static_cast<std::uint32_t>(tokens.trivia_owner(j));
    const std::span<const treelex::Trivia> items = tokens.trivia(t);
    std::uint64_t at = tokens.offset(t);
    bool block = false;
    bool trailing = t > 0;
    const std::size_t first_switch = toggles.size();
    for (const treelex::Trivia& item : items) {
      const TriviaKind k = item.kind();
      if (k == TriviaKind::LineComment) {
        if (trailing) noted_comments.push_back({t - 1, at, block});
        trailing = false;
        if (const std::optional<FormatSwitch> marker = read_format_switch_comment(item.text())) {
          toggles.push_back({at, *marker == FormatSwitch::On});
        }
      } else if (is_line_break(k)) {
        trailing = false;
      } else {
        block = block || k == TriviaKind::BlockComment;
      }
      at += item.byte_length();
    }
    for (std::size_t k = first_switch; k < toggles.size(); ++k) toggles[k].position = at;
    // On past this token's trivia.
    j = static_cast<std::size_t>(items.data() - trivia.data()) + items.size() - 1;
  }
  if (noted_comments.empty()) return {};

  const LineTable<Word> table(text);
  const std::size_t line_count = table.size();
  std::vector<LineInfo<Word>> lines(line_count);
  for (std::size_t l = 0; l < line_count; ++l) {
    LineInfo<Word>& li = lines[l];
    const std::uint64_t end = l + 1 < line_count ? table.start(l + 1) - 1 : text.size();
    li.end = static_cast<Word>(end);
    const std::uint64_t i = table.start(l) + leading_blanks(text.data() + table.start(l), end - table.start(l));
    li.blank = i == end;
    li.comment_only = i + 1 < end && text[i] == '-' && text[i + 1] == '-';
  }
  // Each line's first token, and the lines in a region the switches turn off. Tokens are
  // in text order: the line and the switch in force only move on. Most texts have no
  // switch, and their walk tests none. The one end-of-file token is last.
  const auto walk_tokens = [&](auto with_toggles) {
    std::size_t line = 0;
    std::uint64_t next_line = line_count > 1 ? table.start(1) : ~std::uint64_t{0};
    bool line_has_token = false;
    std::size_t next_toggle = 0;
    bool off = false;
    const std::uint32_t walked =
        token_count > 0 && tokens.kind(token_count - 1) == treelex::TokenKind::Eof ? token_count - 1 : token_count;
    for (std::uint32_t t = 0; t < walked; ++t) {
      // A token whose text ends before the next line starts on this one: where its text
      // starts is worked out only for a token that reaches past that.
      if (tokens.text_end(t) >= next_line) {
        const std::uint64_t s = tokens.text_start(t);
        if (s >= next_line) {
          do {
            ++line;
            next_line = line + 1 < line_count ? table.start(line + 1) : ~std::uint64_t{0};
          } while (s >= next_line);
          line_has_token = false;
        }
      }
      if (!line_has_token) {
        lines[line].first_token = t;
        line_has_token = true;
      }
      if constexpr (decltype(with_toggles)::value) {
        if (next_toggle < toggles.size()) {
          const std::uint64_t start = tokens.text_start(t);
          while (next_toggle < toggles.size() && toggles[next_toggle].position <= start) {
            off = !toggles[next_toggle].enabled;
            ++next_toggle;
          }
        }
        if (off) lines[line].off = true;
      }
    }
  };
  if (toggles.empty()) {
    walk_tokens(std::false_type{});
  } else {
    walk_tokens(std::true_type{});
  }

  std::vector<std::pair<std::size_t, std::size_t>> noted;  // (line, token index)
  noted.reserve(noted_comments.size());
  for (const Noted& n : noted_comments) {
    const std::uint64_t code_end = view.token_text_end(n.token);
    const std::size_t l = table.line_of(code_end);
    lines[l].comment = n.comment;
    lines[l].end = code_end;
    lines[l].block_before_comment = n.block;
    noted.emplace_back(l, n.token);
  }

  std::vector<Noted>().swap(noted_comments);

  const auto line_range = [&](std::uint32_t node) {
    const std::uint64_t first = view.token_text_start(view.first_token(node));
    const std::uint64_t last = view.token_text_end(view.last_token(node));
    return std::pair{table.line_of(first), table.line_of(last > first ? last - 1 : first)};
  };
  std::vector<Group> groups;
  {
    // The climbs keep an answer per node of the tree, and only the lists need them: they
    // go before the widths are measured.
    EnclosingLists lists(view);
    // A list is named by where its node starts: its first token's trivia.
    const auto key_of = [&](std::uint32_t node) { return view.token_offset(view.first_token(node)); };
    for (const auto& [l, t] : noted) {
      const auto list = lists.of_token(static_cast<std::uint32_t>(t));
      if (!list) continue;
      const std::uint64_t key = key_of(list->node);
      lines[l].comment_list = key;
      if (std::none_of(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; })) {
        groups.push_back({key, list->category, list->node});
      }
    }
    std::vector<std::pair<std::size_t, std::size_t>>().swap(noted);
    for (const Group& g : groups) {
      const auto [from, to] = line_range(g.node);
      for (std::size_t l = from; l <= to; ++l) {
        LineInfo<Word>& li = lines[l];
        if (li.blank || li.comment_only || li.off || !li.first_token || li.line_list) continue;
        if (const auto list = lists.of_token(static_cast<std::uint32_t>(*li.first_token))) {
          li.line_list = key_of(list->node);
        }
      }
    }
  }

  const bool count_chars = document.is_utf8;
  const std::uint64_t indent = settings.indent_size;
  // A setting of 0 would glue the comment to the code; one space is the least legal value.
  const std::uint64_t min_spaces = std::max<std::uint64_t>(settings.comment_spaces, 1);
  std::vector<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>> edits;
  // The width of a line's code is asked for again with every pass over its run and once
  // more for its edit: each line's is measured once.
  constexpr std::uint64_t unmeasured = ~std::uint64_t{0};
  std::vector<std::uint64_t> code_widths(lines.size(), unmeasured);
  const auto code_width = [&](std::size_t l) {
    std::uint64_t& w = code_widths[l];
    if (w == unmeasured) w = display_width(text, table.start(l), lines[l].end, indent, count_chars);
    return w;
  };
  for (const Group& g : groups) {
    const AlignmentPolicy& rule = settings.alignment[kFirstCommentRule + g.category];
    if (!rule.enabled) continue;
    std::vector<std::size_t> run;
    std::vector<std::uint8_t> unaligned;
    const auto close = [&] {
      // Most runs close empty, at each blank or comment line.
      if (run.empty()) return;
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
          const LineInfo<Word>& li = lines[run[k]];
          const bool own = li.comment_list == g.key && li.comment;
          if (unaligned[k]) continue;
          if (own) any = true;
          if (own || rule.include_lines_without_comments) {
            widest = std::max(widest, code_width(run[k]));
          }
        }
        if (!any || settings.line_length == 0) break;
        for (std::size_t k = 0; k < run.size(); ++k) {
          const LineInfo<Word>& li = lines[run[k]];
          if (unaligned[k] || li.comment_list != g.key || !li.comment) continue;
          const std::uint64_t line_end = run[k] + 1 < lines.size() ? table.start(run[k] + 1) - 1 : text.size();
          const std::uint64_t code = code_width(run[k]);
          const std::uint64_t column = std::max(widest + 1, code + min_spaces);
          if (column + display_width(text, *li.comment, line_end, indent, count_chars) > settings.line_length) {
            unaligned[k] = 1;
            dropped = true;
          }
        }
      }
      for (std::size_t k = 0; k < run.size(); ++k) {
        const LineInfo<Word>& li = lines[run[k]];
        if (li.comment_list != g.key || !li.comment) continue;
        if (unaligned[k]) {
          edits.emplace_back(li.end, *li.comment, 0);
        } else if (any) {
          edits.emplace_back(li.end, *li.comment, widest + 1);
        }
      }
      run.clear();
    };
    const auto [from, to] = line_range(g.node);
    for (std::size_t l = from; l <= to; ++l) {
      const LineInfo<Word>& li = lines[l];
      if (li.blank) {
        if (rule.blank_line_ends_group || li.off) close();
      } else if (li.comment_only) {
        if (rule.comment_line_ends_group || li.off) close();
      } else if (li.off || li.block_before_comment) {
        close();
      } else if (li.line_list == g.key || li.comment_list == g.key || rule.include_lines_without_comments) {
        run.push_back(l);
      } else {
        close();
      }
    }
    close();
  }
  if (edits.empty()) return {};

  std::sort(edits.begin(), edits.end());
  // Most edits restate the spaces that are there already: only the others are kept, as
  // (code end, comment, spaces).
  std::size_t kept = 0;
  std::optional<std::uint64_t> last_end;
  for (const auto& [code_end, comment, target] : edits) {
    if (last_end == code_end) continue;
    last_end = code_end;
    // Each edit's code end is its line's.
    const std::uint64_t w = code_width(table.line_of(code_end));
    const std::uint64_t spaces = std::max(target > w ? target - w : 0, min_spaces);
    const std::string_view gap = text.substr(code_end, comment - code_end);
    if (gap.size() == spaces && gap.find_first_not_of(' ') == std::string_view::npos) continue;
    edits[kept++] = {code_end, comment, spaces};
  }
  std::vector<CommentGapEdit> out;
  out.reserve(kept);
  for (std::size_t k = 0; k < kept; ++k) {
    const auto& [code_end, comment, spaces] = edits[k];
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
  if (text.size() < 0xFFFF'FFFFu) return gap_edits_in<std::uint32_t>(text, document, view, settings);
  return gap_edits_in<std::uint64_t>(text, document, view, settings);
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
