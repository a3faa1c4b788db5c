// Column alignment of list items: the measure of an item's flat form up to a token, the
// colon, arrow, mode and default-value columns of one parenthesised or interface list,
// and one aligned token per item of a declarative or statement run. Alignment only writes
// `token_padding`; the tokens themselves are laid out by `format_token`.
#include <algorithm>
#include <optional>
#include <string_view>

#include "format/formatter_state.hpp"
#include "format/layout_queries.hpp"
#include "format/scratch_list.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace {

// Works out the extra spaces that bring matching tokens of neighbouring items into one column.
// Each item is measured as if written on one line up to its token, items wider than half the line
// length are left out, and the rest are padded to the widest. When the settings are not compact, a
// wider column that the source already shares is kept instead. Results go into the formatter state
// through one find-or-create helper. In a list, the mode paddings must be written before the
// default values are measured, since that measurement reads them.
bool has_comment(const SyntaxToken& token) {
  for (const treelex::Trivia& t : token.trivia()) {
    if (t.kind() == treelex::TriviaKind::LineComment || t.kind() == treelex::TriviaKind::BlockComment) return true;
  }
  return false;
}

// Measures the text that will be written rather than the source text, so the padding fits the
// output.
std::uint64_t output_width(const FormatterState& state, const SyntaxToken& token) {
  std::string owned;
  return text_width(token_output_text(*state.settings, token, owned), state.count_chars);
}

std::uint64_t source_column(const FormatterState& state, const SyntaxToken& token) {
  return offset_to_line_col(*state.document, treelex::token_text_start(token)).second;
}

// The values are unsigned, so a token further left, such as one on a later line, gives 0 instead
// of wrapping round.
std::uint64_t column_gap(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }

// The columns that the bytes from `from` to `to` take when they hold no line break and no
// tab: each byte counts one but UTF-8 continuation bytes, wherever the stretch begins, so
// the gap needs neither column. None for any other stretch.
std::optional<std::uint64_t> plain_stretch_columns(const Document& document, std::uint64_t from, std::uint64_t to) {
  const std::string_view text = document.text;
  if (to < from || to > text.size()) return std::nullopt;
  std::uint64_t columns = 0;
  for (std::uint64_t i = from; i < to; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\t' || b == '\n' || b == '\r') return std::nullopt;
    // In UTF-8 a two-byte character such as C3 A9 counts one column, as A9 is a continuation byte;
    // in other documents both bytes count.
    if (!(document.is_utf8 && b >= 0x80 && b <= 0xBF)) ++columns;
  }
  return columns;
}

// `column_gap` of the source columns of `later` and `earlier`. The two are mostly on one
// line: the later one is measured on from the earlier one, not from its line's start
// after a search of all lines.
std::uint64_t source_column_gap(const FormatterState& state, const SyntaxToken& later, const SyntaxToken& earlier) {
  const Document& document = *state.document;
  const std::uint64_t from = treelex::token_text_start(earlier);
  const std::uint64_t to = treelex::token_text_start(later);
  if (const auto gap = plain_stretch_columns(document, from, to)) return *gap;
  const auto [line, column] = offset_to_line_col(document, from);
  // A token that starts before the other cannot be measured forward from it, so its column is
  // looked up on its own.
  if (to < from) return column_gap(source_column(state, later), column);
  const std::uint64_t later_column =
      offset_to_line_col_after(document.text, document.line_starts(), &document.long_line_columns(), document.is_utf8,
                               from, line, column, to)
          .second;
  return column_gap(later_column, column);
}

// Configured spaces minus the one space `format_token` writes anyway; a setting of 0 is
// read as the least legal value 1 so the padding never underflows.
std::uint64_t less_one(std::uint64_t n) { return n > 1 ? n - 1 : 0; }

// The defaults apply to an item with none of the ancestors that `colon_flags` looks for.
struct ColonFlags {
  bool enabled = true;
  bool compact = true;
};

ColonFlags colon_flags(const FormatSettings& s, const SyntaxNode& item) {
  // The nearest matching ancestor wins, so a component declared inside a block uses the component
  // settings.
  for (SyntaxNode n = item.parent(); !n.is_none(); n = n.parent()) {
    switch (n.kind()) {
      case NodeKind::BlockStatement:
      case NodeKind::EntityDeclaration: return {s.entity_017_enabled, s.entity_017_compact};
      case NodeKind::ComponentDeclaration: return {s.component_017_enabled, s.component_017_compact};
      case NodeKind::FunctionSpecification:
      case NodeKind::ProcedureSpecification: return {s.procedure_410_enabled, s.procedure_410_compact};
      // Record elements have no switch here: they are aligned, and compactly.
      case NodeKind::RecordTypeDefinition: return {true, true};
      default: break;
    }
  }
  return {};
}

SyntaxToken first_direct_token(const SyntaxNode& node, bool (*pred)(TokenKind)) {
  for (const SyntaxToken& t : treelex::child_tokens(node)) {
    if (pred(t.kind())) return t;
  }
  return {};
}

bool is_colon(TokenKind k) { return k == TokenKind::Colon; }
bool is_mode(TokenKind k) {
  return k == TokenKind::In || k == TokenKind::Out || k == TokenKind::Inout || k == TokenKind::Buffer ||
         k == TokenKind::Linkage;
}

SyntaxNode child_of_kind(const SyntaxNode& node, NodeKind kind) {
  for (SyntaxNode c = treelex::first_child(node); !c.is_none(); c = treelex::next_sibling(c)) {
    if (c.kind() == kind) return c;
  }
  return {};
}

// Finds the token's padding or creates a zero one. `when_broken` and `group` are stored only on
// creation; an existing entry keeps its own. The reference points into a vector that a later call
// may grow, so use it before asking for another entry.
TokenPadding& padding_entry(FormatterState& state, const SyntaxToken& token, bool when_broken, std::uint64_t group) {
  const auto index = state.index_of(token);
  if (!index) {
    // Not a token of the document: a padding nobody reads.
    static thread_local TokenPadding unread;
    // Cleared on each use, so amounts written for one unknown token do not carry over to the next.
    unread = TokenPadding{};
    return unread;
  }
  const auto key = static_cast<std::uint32_t>(*index);
  if (state.padding_slots.empty()) state.padding_slots.cover(state.document->tokens.size());
  std::uint32_t slot = state.padding_slots.find(key);
  if (slot == 0) {
    state.token_padding.push_back(TokenPadding{when_broken, group, 0, 0});
    // Slots count from 1 because 0 means no entry: the first padding gets slot 1 and is read back
    // at index 0.
    slot = static_cast<std::uint32_t>(state.token_padding.size());
    state.padding_slots.insert(key, slot);
  }
  return state.token_padding[slot - 1];
}

struct Record {
  SyntaxToken token;
  std::uint64_t width = 0;
  // For colons and arrows this is the full source distance, with the one space taken off later;
  // for default values it is already taken off.
  std::uint64_t gap = 0;
};

}  // namespace

// Adds up output widths and the single spaces between tokens. The stop token and the space before
// it are not counted, so a name of four columns before a colon gives 4. `reached` is false when
// the item's first token is not in the document, a comment is in the way or the stop never comes.
FlatWidth flat_width_until(FormatterState& state, const SyntaxNode& node, const SyntaxToken& stop) {
  const auto first = state.index_of(treelex::node_first_token(node));
  if (!first) return {false, 0};
  const std::uint64_t stop_start = treelex::token_text_start(stop);
  const auto& tokens = state.document->tokens;
  std::uint64_t width = 0;
  for (std::size_t i = *first; i < tokens.size(); ++i) {
    const SyntaxToken t = tokens[i];
    if (i != *first) {
      // Tested before the stop, so a comment attached to the stop token itself also makes the
      // measurement fail. Comments on the first token are not looked at.
      if (has_comment(t)) return {false, width};
      if (text_start(t) == stop_start) return {true, width};
      if (needs_space_after_entry(state, i - 1, t)) width += 1;
    } else if (text_start(t) == stop_start) {
      return {true, 0};
    }
    width += output_width(state, t);
  }
  return {false, width};
}

void align_list_tokens(FormatterState& state, std::span<const SyntaxElement> elements, bool when_broken,
                       std::uint64_t group) {
  const FormatSettings& s = *state.settings;
  // The limit keeps one very long item from pushing the whole list far to the right.
  const std::uint64_t half = s.line_length / 2;
  ScratchList<Record> record_list;
  std::vector<Record>& records = *record_list;
  bool all_compact = true;
  for (const SyntaxElement& e : elements) {
    if (!e.is_node()) continue;
    const SyntaxNode item = e.as_node();
    const NodeKind k = item.kind();
    SyntaxToken h;
    ColonFlags flags;
    if (k == NodeKind::AssociationElement || k == NodeKind::ElementAssociation) {
      const SyntaxNode head = treelex::first_child(item);
      // Positional associations have no arrow to align.
      if (head.is_none() || !is_named_association_head(head)) continue;
      h = treelex::last_token(head);
      flags = {s.instantiation_010_enabled, s.instantiation_010_compact};
    } else if (k == NodeKind::ElementDeclaration || k == NodeKind::InterfaceFileDeclaration ||
               k == NodeKind::InterfaceObjectDeclaration) {
      h = first_direct_token(item, is_colon);
      if (h.is_none()) continue;
      flags = colon_flags(s, item);
    } else {
      continue;
    }
    const FlatWidth fw = flat_width_until(state, item, h);
    if (fw.reached && fw.width <= half && flags.enabled) {
      const std::uint64_t d = source_column_gap(state, h, treelex::node_first_token(item));
      records.push_back({h, fw.width, d});
      // A single recorded item that is not compact makes the whole list eligible for the source
      // column.
      all_compact = all_compact && flags.compact;
    }
    // Mode padding does not depend on the colon being recorded, so it is written even when colon
    // alignment is off or the item is too wide.
    if (k == NodeKind::InterfaceObjectDeclaration) {
      const SyntaxToken mode = first_direct_token(item, is_mode);
      if (!mode.is_none()) {
        TokenPadding& p = padding_entry(state, mode, when_broken, group);
        const auto port = [&](std::size_t i) {
          // The settings give total spaces, so 3 becomes a padding of 2.
          p.before = less_one(s.port_spacing[i].spaces_before);
          p.after = less_one(s.port_spacing[i].spaces_after);
        };
        switch (mode.kind()) {
          case TokenKind::In: port(0); break;
          case TokenKind::Out: port(1); break;
          case TokenKind::Inout: port(2); break;
          default: {
            const std::uint64_t len = mode.text().size();
            p.before = 0;
            // `buffer` has 6 letters and `linkage` 7, so neither gets padding here; the test keeps
            // the subtraction from wrapping.
            p.after = len < 5 ? 5 - len : 0;
          }
        }
      }
    }
  }

  // Default values line up behind the types.
  if (records.size() > 1 && s.entity_018_enabled) {
    ScratchList<Record> value_list;
    std::vector<Record>& values = *value_list;
    for (const SyntaxElement& e : elements) {
      if (!e.is_node() || e.as_node().kind() != NodeKind::InterfaceObjectDeclaration) continue;
      const SyntaxNode item = e.as_node();
      const SyntaxNode init = child_of_kind(item, NodeKind::InitialValue);
      const SyntaxToken c = first_direct_token(item, is_colon);
      if (init.is_none() || c.is_none()) continue;
      const SyntaxToken a = treelex::node_first_token(init);
      const auto ci = state.index_of(c);
      const auto ai = state.index_of(a);
      if (!ci || !ai || *ai <= *ci) continue;
      const auto& tokens = state.document->tokens;
      std::uint64_t width = 0;
      bool dropped = false;
      // Measures from the first token after the colon up to the default value. For `: in bit :=
      // '0'` with 2 spaces of padding after the mode, the width is 2 + 2 + 1 + 3 = 8.
      for (std::size_t i = *ci + 1; i < *ai; ++i) {
        const SyntaxToken t = tokens[i];
        if (has_comment(t)) {
          dropped = true;
          break;
        }
        width += output_width(state, t);
        if (i != *ci + 1 && needs_space_after_entry(state, i - 1, t)) width += 1;
        if (const TokenPadding* pad = state.find_padding_at(i)) {
          // Padding at the outer edges of the stretch is left out, as is the space before its
          // first token.
          if (i != *ci + 1) width += pad->before;
          if (i + 1 != *ai) width += pad->after;
        }
      }
      if (dropped || has_comment(a)) continue;
      std::uint64_t d = 0;
      // A default directly after the colon has no type to measure from, so its gap stays 0.
      if (*ci + 1 < *ai) {
        const std::uint64_t gap = source_column_gap(state, a, tokens[*ci + 1]);
        d = gap > 1 ? gap - 1 : 0;
      }
      values.push_back({a, width, d});
    }
    if (values.size() > 1) {
      std::uint64_t m = 0;
      for (const Record& r : values) m = std::max(m, r.width);
      const bool same_d = std::all_of(values.begin(), values.end(), [&](const Record& r) { return r.gap == values[0].gap; });
      // Widths 8 and 5 with a shared gap of 10 move the column to 10, for paddings of 2 and 5;
      // compact settings would give 0 and 3.
      if (!s.entity_018_compact && same_d) m = std::max(m, values[0].gap);
      for (const Record& r : values) padding_entry(state, r.token, when_broken, group).before = m - r.width;
    }
  }

  if (records.empty()) return;
  std::uint64_t l = 0;
  for (const Record& r : records) l = std::max(l, r.width);
  if (records.size() > 1 && !all_compact) {
    // Takes off the space that is written anyway, so source gaps compare with flat widths.
    const auto less = [](std::uint64_t d) { return d == 0 ? 0 : d - 1; };
    const std::uint64_t e = less(records[0].gap);
    const bool same = std::all_of(records.begin(), records.end(), [&](const Record& r) { return less(r.gap) == e; });
    // The source column is kept only if the items agree on it, it leaves room for the widest and
    // it stays within half a line. Widths 4 and 6 with gaps of 9 give column 8 and paddings 4 and
    // 2.
    if (same && e >= l && e <= half) l = e;
  }
  // Replaces the amount before the token. A lone record is its own maximum and so gets 0.
  for (const Record& r : records) padding_entry(state, r.token, when_broken, group).before = l - r.width;
}

// Aligns one anchor per item across a run, with `extra` counted as additional width before the
// anchor. Every item's `added` is set, so the caller can tell how far its anchor moved.
void align_items(FormatterState& state, std::span<AlignItem> items, bool compact) {
  const std::uint64_t half = state.settings->line_length / 2;
  struct Member {
    AlignItem* item;
    std::uint64_t width;
  };
  ScratchList<Member> member_list;
  std::vector<Member>& members = *member_list;
  for (AlignItem& it : items) {
    // Reset before any test, so items left out, or a run with fewer than two members, report 0.
    it.added = 0;
    const FlatWidth fw = flat_width_until(state, it.node, it.anchor);
    const std::uint64_t c = fw.width + it.extra;
    if (fw.reached && c <= half) members.push_back({&it, c});
  }
  if (members.size() < 2) return;
  std::uint64_t m = 0;
  for (const Member& g : members) m = std::max(m, g.width);
  if (!compact && !items.empty()) {
    const auto gap = [&](const AlignItem& it) {
      const std::uint64_t d =
          source_column_gap(state, it.anchor, treelex::node_first_token(it.node));
      return d > 0 ? d - 1 : 0;
    };
    const std::uint64_t d0 = gap(items[0]);
    // The comparison covers all items, including those too wide to be members; one with a
    // different gap is enough to drop the source column.
    const bool same = std::all_of(items.begin(), items.end(), [&](const AlignItem& it) { return gap(it) == d0; });
    if (same && d0 >= m && d0 <= half) m = d0;
  }
  for (const Member& g : members) {
    // Added to what the token may already have from an earlier alignment, not written over it.
    padding_entry(state, g.item->anchor, false, 0).before += m - g.width;
    g.item->added = m - g.width;
  }
}

}  // namespace dulko
