// The walk over the syntax tree: items written unchanged in formatter-off regions, and
// the layouts of lists, associations, operator chains, conditional parts and
// parenthesised clauses. Every other kind goes to `format_node_body`.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "format/formatter_state.hpp"
#include "format/layout_queries.hpp"
#include "format/scratch_list.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace {

[[noreturn]] void broken_invariant(const char* what) {
  std::fprintf(stderr, "internal invariant broken: %s\n", what);
  std::abort();
}

bool is_object_declaration_kind(NodeKind k) {
  switch (k) {
    case NodeKind::ConstantDeclaration:
    case NodeKind::FileDeclaration:
    case NodeKind::SignalDeclaration:
    case NodeKind::VariableDeclaration: return true;
    default: return false;
  }
}

bool is_association_head_kind(NodeKind k) { return k == NodeKind::Formal || k == NodeKind::ElementChoices; }

bool is_token_of(const SyntaxElement& e, TokenKind kind) { return e.is_token() && e.as_token().kind() == kind; }

bool has_comment(std::span<const treelex::Trivia> trivia) {
  return std::any_of(trivia.begin(), trivia.end(), [](const treelex::Trivia& t) { return treelex::is_comment(t.kind()); });
}

DocId format_element(FormatterState& state, const SyntaxElement& e) {
  return e.is_token() ? format_token(state, e.as_token()) : format_node(state, e.as_node());
}

// The child entries of a node, read in place: a layout that walks its children once makes
// a handle only to the child it lays out (`format_entry`).
std::span<const std::uint32_t> child_entries(const treelex::detail::TreeData& tree, std::uint32_t node) {
  return {tree.children.data() + tree.nodes[node].first_child, tree.child_count(node)};
}

DocId format_entry(FormatterState& state, const treelex::detail::TreeRef& tree, std::uint32_t entry) {
  if (treelex::TreeView::is_token_entry(entry)) {
    return format_token(state, SyntaxToken(tree, treelex::TreeView::entry_id(entry)));
  }
  return format_node(state, SyntaxNode(tree, entry));
}

// `seq_of_elements` of the children of `node` from entry `from` on.
DocId seq_of_children(FormatterState& state, const SyntaxNode& node, std::size_t from = 0) {
  const treelex::detail::TreeRef& tree_ref = treelex::detail::ChildAccess::tree(node);
  const std::span<const std::uint32_t> children = child_entries(*tree_ref.get(), treelex::detail::ChildAccess::id(node));
  PieceRun pieces(state);
  for (std::size_t c = from; c < children.size(); ++c) pieces.push_back(format_entry(state, tree_ref, children[c]));
  return seq(state.doc, pieces.items());
}

bool is_token_entry_of(const treelex::detail::TreeData& tree, std::uint32_t entry, TokenKind kind) {
  return treelex::TreeView::is_token_entry(entry) && tree.token_kind(treelex::TreeView::entry_id(entry)) == kind;
}

std::uint64_t first_start(const SyntaxElement& e) { return treelex::token_text_start(treelex::first_token(e)); }

std::uint64_t indent_entry(const FormatterState& state, NodeKind kind, IndentSlot slot) {
  const std::int64_t v = state.settings->indent_table.level(kind, slot);
  return v < 0 ? 0 : static_cast<std::uint64_t>(v);
}

constexpr bool is_plain_list_kind(NodeKind k) {
  switch (k) {
    case NodeKind::Choices:
    case NodeKind::EntityDesignatorList:
    case NodeKind::ExpressionList:
    case NodeKind::IdentifierList:
    case NodeKind::InstantiationListList:
    case NodeKind::LogicalNameList:
    case NodeKind::NameList:
    case NodeKind::SensitivityList:
    case NodeKind::SignalListList:
    case NodeKind::TypeMarkList:
    case NodeKind::VerificationUnitList:
    case NodeKind::WaveformElements: return true;
    default: return false;
  }
}

constexpr bool is_conditional_part(NodeKind k) {
  switch (k) {
    case NodeKind::ElseExpression:
    case NodeKind::ElseWaveform:
    case NodeKind::ElseWhenExpression:
    case NodeKind::ElseWhenWaveform:
    case NodeKind::SelectedExpressionItem:
    case NodeKind::SelectedWaveformItem:
    case NodeKind::WhenExpression:
    case NodeKind::WhenWaveform: return true;
    default: return false;
  }
}

DocId format_list(FormatterState& state, const SyntaxNode& node) {
  const treelex::detail::TreeRef& tree_ref = treelex::detail::ChildAccess::tree(node);
  const treelex::detail::TreeData& tree = *tree_ref.get();
  const std::span<const std::uint32_t> children = child_entries(tree, treelex::detail::ChildAccess::id(node));
  ScratchList<DocId> piece_list;
  std::vector<DocId>& pieces = *piece_list;
  if (children.size() < 2) {
    for (const std::uint32_t c : children) pieces.push_back(format_entry(state, tree_ref, c));
    return seq(state.doc, pieces);
  }
  for (const std::uint32_t c : children) {
    if (is_token_entry_of(tree, c, TokenKind::Bar)) pieces.push_back(softline(state.doc));
    pieces.push_back(format_entry(state, tree_ref, c));
    if (is_token_entry_of(tree, c, TokenKind::Comma)) pieces.push_back(softline(state.doc));
  }
  const DocId body = align(state.doc, seq(state.doc, pieces));
  return group(state.doc, state.take_group_id(), body);
}

DocId format_operator_chain(FormatterState& state, const SyntaxNode& node) {
  // The chain of left operands of one class, by node id.
  const treelex::detail::TreeRef& tree_ref = treelex::detail::ChildAccess::tree(node);
  const treelex::detail::TreeData& tree = *tree_ref.get();
  ScratchList<std::uint32_t> chain_list;
  std::vector<std::uint32_t>& chain = *chain_list;
  chain.push_back(treelex::detail::ChildAccess::id(node));
  if (const auto cls = operator_class(tree, chain.back())) {
    for (;;) {
      const std::span<const std::uint32_t> entries = child_entries(tree, chain.back());
      const auto left = std::find_if(entries.begin(), entries.end(),
                                     [](std::uint32_t e) { return !treelex::TreeView::is_token_entry(e); });
      if (left == entries.end() || tree.node_kind(*left) != NodeKind::BinaryExpression ||
          operator_class(tree, *left) != cls) {
        break;
      }
      chain.push_back(*left);
    }
  }
  ScratchList<DocId> piece_list;
  std::vector<DocId>& pieces = *piece_list;
  for (std::size_t i = chain.size(); i-- > 0;) {
    const std::span<const std::uint32_t> children = child_entries(tree, chain[i]);
    for (std::size_t c = i + 1 == chain.size() ? 0 : 1; c < children.size(); ++c) {
      const std::uint32_t e = children[c];
      if (treelex::TreeView::is_token_entry(e)) {
        pieces.push_back(softline(state.doc));
        pieces.push_back(format_token(state, SyntaxToken(tree_ref, treelex::TreeView::entry_id(e))));
      } else {
        pieces.push_back(format_node(state, SyntaxNode(tree_ref, e)));
      }
    }
  }
  const DocId body = align(state.doc, seq(state.doc, pieces));
  return group(state.doc, state.take_group_id(), body);
}

DocId format_conditional_part(FormatterState& state, const SyntaxNode& node) {
  ScratchList<DocId> prefix_list, head_list, tail_list;
  std::vector<DocId>& prefix = *prefix_list;
  std::vector<DocId>& head = *head_list;
  std::vector<DocId>& tail = *tail_list;
  ScratchList<SyntaxElement> children_list;
  const ElementList& children = append_child_elements(node, *children_list);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const SyntaxElement& c = children[i];
    if (i == 0 && is_token_of(c, TokenKind::Else)) {
      prefix.push_back(format_token(state, c.as_token()));
      prefix.push_back(hardline(state.doc));
    } else if (is_token_of(c, TokenKind::When)) {
      tail.push_back(softline(state.doc));
      tail.push_back(format_token(state, c.as_token()));
    } else {
      // Comments above the value go before the group: a line break among them must not
      // break the group and push the condition to a line of its own.
      if (head.empty()) prefix.push_back(format_leading_trivia(state, treelex::first_token(c)));
      (tail.empty() ? head : tail).push_back(format_element(state, c));
    }
  }
  if (!tail.empty()) head.push_back(nest(state.doc, seq(state.doc, tail)));
  const DocId grouped = group(state.doc, state.take_group_id(), seq(state.doc, head));
  return seq(state.doc, {seq(state.doc, prefix), grouped});
}

bool same_line_close(const FormatterState& state, NodeKind kind) {
  const auto& kinds = state.settings->same_line_close_kinds;
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

DocId format_clause(FormatterState& state, const SyntaxNode& node) {
  ScratchList<SyntaxElement> children_list;
  const ElementList& children = append_child_elements(node, *children_list);
  ScratchList<DocId> out_list;
  std::vector<DocId>& out = *out_list;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const SyntaxElement& c = children[i];
    if (!is_token_of(c, TokenKind::LeftPar)) {
      out.push_back(format_element(state, c));
      continue;
    }
    const auto close = find_matching_paren(children, i);
    if (!close) broken_invariant("matched parenthesis");
    const std::span<const SyntaxElement> inner(children.data() + i + 1, *close - i - 1);
    SequenceItems items;
    split_sequence_items(inner, items);
    // Columns first: the padding entries are read when the items' tokens are laid out.
    align_list_tokens(state, items.all(), false, 0);
    ScratchList<DocId> piece_list;
    std::vector<DocId>& list = *piece_list;
    for (std::size_t k = 0; k < items.size(); ++k) {
      const std::span<const SyntaxElement> item = items[k];
      if (item.empty()) continue;
      state.item_starts.insert(first_start(item.front()));
      list.push_back(hardline(state.doc));
      const SyntaxToken last = treelex::element_last_token(item.back());
      const std::uint64_t last_start = treelex::token_text_start(last);
      state.deferred_trailing.insert(last_start);
      for (const SyntaxElement& e : item) list.push_back(format_element(state, e));
      state.deferred_trailing.erase(last_start);
      list.push_back(trailing_comment_doc(state, last));
    }
    const SyntaxToken right = children[*close].as_token();
    // The parenthesis gets a line of its own: a comment before it on the last item's line
    // takes one too, or it would trail the last item.
    if (!same_line_close(state, node.kind()) && leading_comment_on_previous_line(state, right)) {
      list.push_back(hardline(state.doc));
    }
    list.push_back(format_leading_trivia(state, right));
    out.push_back(format_token(state, c.as_token()));
    out.push_back(indent_levels(state.doc, seq(state.doc, list), indent_entry(state, node.kind(), IndentSlot::Body)));
    if (same_line_close(state, node.kind())) {
      out.push_back(format_token(state, right));
    } else {
      out.push_back(indent_levels(state.doc, seq(state.doc, {hardline(state.doc), format_token(state, right)}),
                                  indent_entry(state, node.kind(), IndentSlot::EndKeyword)));
    }
    i = *close;
  }
  return seq(state.doc, out);
}

// Wrap(child). A `Wrap` hides the breaks of its child from the groups around it, but a
// child that starts with a comment line goes to the next line anyway: those groups break
// too, so the layout matches the one that put the comment there.
DocId wrap_breaking(FormatterState& state, DocId child) {
  const DocId wrapped = wrap(state.doc, child);
  if (!starts_with_line_break(state.doc, child)) return wrapped;
  return seq(state.doc, {break_parent(state.doc), wrapped});
}

// Whether a node of kind `kind` decides by itself if its layout begins with a possible
// break; every other kind begins as its first child does when that is a node.
constexpr bool decides_possible_break_kind(NodeKind kind) {
  return kind == NodeKind::InitialValue || kind == NodeKind::Signature || kind == NodeKind::SubtypeIndication;
}

// It is asked of every node of a file once: read from a table made at compile time.
constexpr auto kDecidesPossibleBreak = [] {
  std::array<bool, treelex::node_kind_count> table{};
  for (std::uint16_t k = 0; k < treelex::node_kind_count; ++k) table[k] = decides_possible_break_kind(NodeKind{k});
  return table;
}();

bool decides_possible_break(NodeKind kind) { return kDecidesPossibleBreak[static_cast<std::uint16_t>(kind)]; }

// The answer of a node of such a kind.
[[gnu::noinline]] bool own_possible_break(const SyntaxNode& node, const treelex::detail::TreeData& tree,
                                          std::uint32_t id) {
  switch (tree.node_kind(id)) {
    case NodeKind::InitialValue: {
      const SyntaxNode e = treelex::first_child(treelex::TreeView(node).node(id));
      return e.is_none() || !is_aggregate_like(e);
    }
    case NodeKind::SubtypeIndication: {
      const std::uint32_t parent = tree.nodes[id].parent;
      return parent != treelex::detail::no_parent && is_object_declaration_kind(tree.node_kind(parent));
    }
    default: return true;  // a signature
  }
}

// The first child entry of node `id`, or none.
std::optional<std::uint32_t> first_entry(const treelex::detail::TreeData& tree, std::uint32_t id) {
  if (tree.child_count(id) == 0) return std::nullopt;
  return tree.children[tree.nodes[id].first_child];
}

// The answer of a node of a tree whose answers are not kept: down through first children
// that are nodes (an attribute name led by a signature starts with it too) until a kind
// decides.
bool walk_possible_break(const treelex::detail::TreeData& tree, const SyntaxNode& node) {
  std::uint32_t id = treelex::TreeView::id(node);
  for (;;) {
    if (decides_possible_break(tree.node_kind(id))) return own_possible_break(node, tree, id);
    const auto first = first_entry(tree, id);
    if (!first || treelex::TreeView::is_token_entry(*first)) return false;
    id = *first;
  }
}

// The answers of every node of the document's tree in one pass, 1 no, 2 yes: children
// come before their parents in id order, so a first child's answer is made before its
// parent asks for it. Nearly every node is asked as the layout descends.
[[gnu::noinline]] void answer_all_possible_breaks(FormatterState& state, const treelex::detail::TreeData& tree,
                                                  const SyntaxNode& node) {
  std::vector<std::uint8_t>& answers = state.possible_break_answers;
  const auto count = static_cast<std::uint32_t>(tree.nodes.size());
  answers.assign(count, 1);
  std::uint8_t* const out = answers.data();
  const NodeKind* const kinds = tree.node_kinds.data();
  const treelex::detail::NodeRecord* const nodes = tree.nodes.data();
  const std::uint32_t* const children = tree.children.data();
  const auto child_end = static_cast<std::uint32_t>(tree.children.size());
  for (std::uint32_t id = 0; id < count; ++id) {
    if (decides_possible_break(kinds[id])) {
      out[id] = own_possible_break(node, tree, id) ? 2 : 1;
      continue;
    }
    const std::uint32_t begin = nodes[id].first_child;
    const std::uint32_t end = id + 1 < count ? nodes[id + 1].first_child : child_end;
    if (begin == end) continue;
    const std::uint32_t first = children[begin];
    if (treelex::TreeView::is_token_entry(first)) continue;
    if (first < id) {
      out[id] = out[first];
    } else {
      out[id] = walk_possible_break(tree, treelex::TreeView(node).node(first)) ? 2 : 1;
    }
  }
}

// Whether `format_children` lays the node out as a continuation that may start on the next
// line (a `SoftLine` or a `Wrap` before its first token). It is asked of nearly every
// node, so the answers of the document's tree are made once and read here; the arena is
// read in place, as a view holds a counted handle.
bool begins_with_possible_break(FormatterState& state, const SyntaxNode& node) {
  const treelex::detail::TreeData& tree = *treelex::detail::ChildAccess::tree(node).get();
  const std::uint32_t id = treelex::TreeView::id(node);
  if (&tree != state.possible_break_tree) return walk_possible_break(tree, node);
  make_tree_tables(state);
  return state.possible_break_answers[id] == 2;
}

// Whether `format_children` lays a node of kind `kind` out as `format_node_body` does: every
// kind but those with a layout of their own there (the cases of its switch).
constexpr bool has_own_children_layout(NodeKind kind) {
  switch (kind) {
    case NodeKind::DesignFile:
    case NodeKind::ContextClause:
    case NodeKind::AssociationElement:
    case NodeKind::ElementAssociation:
    case NodeKind::BinaryExpression:
    case NodeKind::ConditionalExpressions:
    case NodeKind::ConditionalWaveforms:
    case NodeKind::GenericClause:
    case NodeKind::GenericMapAspect:
    case NodeKind::PortClause:
    case NodeKind::PortMapAspect:
    case NodeKind::InitialValue:
    case NodeKind::RecordElementDeclarations:
    case NodeKind::SelectedExpressions:
    case NodeKind::SelectedWaveforms:
    case NodeKind::Signature:
    case NodeKind::SubtypeIndication: return true;
    default: return is_plain_list_kind(kind) || is_conditional_part(kind);
  }
}

// It is asked of every node laid out: read from a table made at compile time.
constexpr auto kBodyLayoutKinds = [] {
  std::array<bool, treelex::node_kind_count> table{};
  for (std::uint16_t k = 0; k < treelex::node_kind_count; ++k) table[k] = !has_own_children_layout(NodeKind{k});
  return table;
}();

bool lays_out_as_body(NodeKind kind) { return kBodyLayoutKinds[static_cast<std::uint16_t>(kind)]; }

// `format_children`, sending the kinds laid out as a body, most nodes, on at once.
[[gnu::always_inline]] inline DocId children_layout(FormatterState& state, const SyntaxNode& node) {
  return lays_out_as_body(node.kind()) ? format_node_body(state, node) : format_children(state, node);
}

// Where the first token of a node of the tree `tree` starts its text. In line: it is
// asked for nearly every node laid out.
[[gnu::always_inline]] inline std::uint64_t first_text_start(FormatterState& state, const treelex::detail::TreeData& tree, std::uint32_t node) {
  const std::uint32_t token = tree.nodes[node].first_token;
  if (&tree != state.possible_break_tree) return tree.token_end(token) - tree.token_text_len(token);
  make_tree_tables(state);
  return state.text_starts[token];
}

}  // namespace

std::vector<DocId> format_elements(FormatterState& state, std::span<const SyntaxElement> elements) {
  std::vector<DocId> out;
  out.reserve(elements.size());
  for (const SyntaxElement& e : elements) out.push_back(format_element(state, e));
  return out;
}

DocId seq_of_elements(FormatterState& state, std::span<const SyntaxElement> elements) {
  PieceRun pieces(state);
  for (const SyntaxElement& e : elements) pieces.push_back(format_element(state, e));
  return seq(state.doc, pieces.items());
}

DocId continuation_doc(FormatterState& state, DocId doc, bool use_wrap) {
  if (use_wrap) return wrap_breaking(state, doc);
  const DocId body = nest(state.doc, seq(state.doc, {softline(state.doc), doc}));
  return group(state.doc, state.take_group_id(), body);
}

bool is_object_declaration(const SyntaxNode& node) { return is_object_declaration_kind(node.kind()); }

bool is_named_association_head(const SyntaxNode& node) { return is_association_head_kind(node.kind()); }

bool is_aggregate_like(const SyntaxNode& start) {
  SyntaxNode node = start;
  while ((node.kind() == NodeKind::ActualPart || node.kind() == NodeKind::ActualPartExpression) &&
         node.green().child_count() == 1) {
    const SyntaxElement only = treelex::first_child_or_token(node);
    if (!only.is_node()) break;
    node = only.as_node();
  }
  switch (node.kind()) {
    case NodeKind::Aggregate:
    case NodeKind::ParenthesizedExpressionOrAggregate:
    case NodeKind::QualifiedExpression: return true;
    case NodeKind::NameExpression: {
      const SyntaxNode name = treelex::first_child(node);
      if (name.is_none()) return false;
      SyntaxNode last;
      for (SyntaxNode c = treelex::first_child(name); !c.is_none(); c = treelex::next_sibling(c)) last = c;
      return !last.is_none() && last.kind() == NodeKind::ParenthesizedName;
    }
    default: return false;
  }
}

DocId format_node(FormatterState& state, const SyntaxNode& node) {
  if (node.kind() == NodeKind::DesignFile) return format_children(state, node);
  // Where the node starts is read from the arena; a handle to its first token is made
  // only where its trivia or text are laid out here.
  const treelex::detail::TreeRef& tree_ref = treelex::detail::ChildAccess::tree(node);
  const std::uint32_t first_id = tree_ref.get()->nodes[treelex::detail::ChildAccess::id(node)].first_token;
  const std::uint64_t p = first_text_start(state, *tree_ref.get(), treelex::detail::ChildAccess::id(node));
  if (state.item_starts.contains(p) && !formatting_enabled_at(state, p)) {
    const SyntaxToken first(tree_ref, first_id);
    const SyntaxToken last = treelex::last_token(node);
    const std::uint64_t end = treelex::token_text_range(last).end;
    const std::string_view source = std::string_view(state.document->text).substr(p, end - p);
    // The blanks that start the item's first line belong to the stretch too: written at
    // the start of a line, the text brings its own indentation.
    std::uint64_t indent_bytes = 0;
    bool line_start = false;
    for (const treelex::Trivia& item : first.trivia()) {
      const treelex::TriviaKind k = item.kind();
      if (k == treelex::TriviaKind::Spaces || k == treelex::TriviaKind::Tabs) {
        indent_bytes += item.byte_length();
      } else {
        line_start = k == treelex::TriviaKind::LineFeeds || k == treelex::TriviaKind::CrLfs ||
                     k == treelex::TriviaKind::CarriageReturns;
        indent_bytes = 0;
      }
    }
    std::string unchanged = normalize_line_breaks(source);
    const std::uint64_t width = text_width(unchanged, state.count_chars);
    const DocId leading = format_leading_trivia(state, first);
    DocId body = owned_text(state.doc, std::move(unchanged), needs_space_before(state, first), width);
    if (line_start) {
      body = with_own_indentation(state.doc, body, std::string_view(state.document->text).substr(p - indent_bytes, indent_bytes));
    }
    return seq(state.doc, {leading, body, format_trailing_trivia(state, last)});
  }
  // Placed before such a layout, a comment would stay behind on the line the node leaves
  // and trail the token before it; its first token places the comment instead.
  if (begins_with_possible_break(state, node)) return format_children(state, node);
  // A first token with no comment before it that starts no item has nothing to place:
  // it is marked as placed, as `format_leading_trivia` would, and no handle is made.
  bool placed = state.trivia_emitted.contains(p);
  if (!placed && !has_comment(tree_ref.get()->token_trivia(first_id)) && !state.item_starts.contains(p)) {
    state.trivia_emitted.insert(p);
    placed = true;
  }
  if (placed) {
    const DocId body = children_layout(state, node);
    // Without leading trivia the sequence below is the body itself.
    return stands_alone(state.doc, body) ? body : seq(state.doc, {nil(), body});
  }
  const SyntaxToken first(tree_ref, first_id);
  const DocId leading = format_leading_trivia(state, first, p);
  const DocId body = children_layout(state, node);
  if (leading == nil() && stands_alone(state.doc, body)) return body;
  return seq(state.doc, {leading_trivia_before(state, first, leading, body), body});
}

DocId format_only_child(FormatterState& state, const SyntaxNode& child) {
  // The child begins with its parent's first token. Once that token's leading trivia is
  // placed, `format_node` would place none and find no formatter-off item there, and its
  // layout is the child's own; an item start may be off, and goes the long way.
  if (child.kind() == NodeKind::DesignFile) return format_node(state, child);
  const treelex::detail::TreeRef& tree_ref = treelex::detail::ChildAccess::tree(child);
  const treelex::detail::TreeData& tree = *tree_ref.get();
  const std::uint32_t first_id = treelex::detail::ChildAccess::id(child);
  // Every node of a chain of wrappers of one inline node begins with the same token, and
  // each lays out as the one below: the chain is followed here, its layouts joined on
  // the way back as the calls for each level would join them.
  const std::uint64_t p = first_text_start(state, tree, first_id);
  if (!state.trivia_emitted.contains(p) || state.item_starts.contains(p)) return format_node(state, child);
  std::uint32_t id = first_id;
  std::size_t wrappers = 0;
  DocId body;
  for (;;) {
    const SyntaxNode at = id == first_id ? child : SyntaxNode(tree_ref, id);
    if (begins_with_possible_break(state, at)) {
      body = format_children(state, at);
      break;
    }
    const bool as_body = lays_out_as_body(tree.node_kind(id));
    const std::optional<std::uint32_t> only = as_body ? inline_only_child(tree, id) : std::nullopt;
    if (!only) {
      body = as_body ? format_node_items(state, at) : format_children(state, at);
      body = stands_alone(state.doc, body) ? body : seq(state.doc, {nil(), body});
      break;
    }
    ++wrappers;
    id = *only;
  }
  for (; wrappers > 0; --wrappers) {
    body = as_only_child_body(state, body);
    body = stands_alone(state.doc, body) ? body : seq(state.doc, {nil(), body});
  }
  return body;
}

[[gnu::noinline]] void fill_tree_tables(FormatterState& state) {
  const treelex::detail::TreeData& tree = *static_cast<const treelex::detail::TreeData*>(state.possible_break_tree);
  const SyntaxNode& root = state.document->root;
  answer_all_possible_breaks(state, tree, root);
  const std::size_t count = tree.tokens.size();
  state.text_starts = TokenTextStarts{};
  state.text_starts.reserve(count, tree.text_end);
  for (std::uint32_t t = 0; t < count; ++t) state.text_starts.push_back(tree.token_end(t) - tree.token_text_len(t));
  // A list of as many tokens of the same tree holds them all, from the first.
  const treelex::TokenList& listed = state.document->tokens;
  state.text_starts_by_index = listed.size() == count && listed.index_of(treelex::node_first_token(root)).has_value();
}

DocId FormatterLayoutSource::expand(Doc& doc, std::uint32_t key) {
  if (&doc != &state_.doc) broken_invariant("deferred pieces built outside their run's arena");
  return expand_deferred(state_, key);
}

DocId expand_deferred(FormatterState& state, std::uint32_t key) {
  const treelex::TreeView view(state.document->root);
  const SyntaxElement e = treelex::TreeView::is_token_entry(key)
                              ? SyntaxElement(view.token(treelex::TreeView::entry_id(key)))
                              : SyntaxElement(view.node(key));
  const DocId line = hardline(state.doc);
  return seq(state.doc, {line, format_element(state, e)});
}

DocId format_children(FormatterState& state, const SyntaxNode& node) {
  const NodeKind kind = node.kind();
  if (lays_out_as_body(kind)) return format_node_body(state, node);
  switch (kind) {
    case NodeKind::DesignFile: {
      ScratchList<DocId> piece_list;
      std::vector<DocId>& pieces = *piece_list;
      if (state.defer_units) {
        // Item starts come first, as in an item list: only a unit's own first token is
        // asked about while the unit is laid out.
        const treelex::TreeView view(node);
        for (const std::uint32_t entry : view.children(treelex::TreeView::id(node))) {
          const std::uint32_t token =
              treelex::TreeView::is_token_entry(entry) ? treelex::TreeView::entry_id(entry) : view.first_token(entry);
          state.item_starts.insert(view.token_text_start(token));
          pieces.push_back(deferred(state.doc, entry));
        }
        return seq(state.doc, pieces);
      }
      for (const SyntaxElement& c : child_elements(node)) {
        state.item_starts.insert(first_start(c));
        pieces.push_back(hardline(state.doc));
        pieces.push_back(format_element(state, c));
      }
      return seq(state.doc, pieces);
    }
    case NodeKind::ContextClause: {
      ScratchList<DocId> piece_list;
      std::vector<DocId>& pieces = *piece_list;
      bool seen_library = false;
      const std::uint64_t use_level =
          state.settings->indent_table.use_after_library ? static_cast<std::uint64_t>(std::max<std::int64_t>(
                                                               *state.settings->indent_table.use_after_library, 0))
                                                         : 1;
      for (const SyntaxElement& c : child_elements(node)) {
        state.item_starts.insert(first_start(c));
        DocId piece = seq(state.doc, {hardline(state.doc), format_element(state, c)});
        if (c.is_node()) {
          if (seen_library && c.as_node().kind() == NodeKind::UseClauseContextItem) {
            piece = indent_levels(state.doc, piece, use_level);
          }
          if (c.as_node().kind() == NodeKind::LibraryClause) seen_library = true;
        }
        pieces.push_back(piece);
      }
      return seq(state.doc, pieces);
    }
    case NodeKind::AssociationElement:
    case NodeKind::ElementAssociation: {
      const treelex::detail::TreeRef& tree_ref = treelex::detail::ChildAccess::tree(node);
      const treelex::detail::TreeData& tree = *tree_ref.get();
      const std::span<const std::uint32_t> children = child_entries(tree, treelex::detail::ChildAccess::id(node));
      if (!children.empty() && !treelex::TreeView::is_token_entry(children[0]) &&
          is_association_head_kind(tree.node_kind(children[0]))) {
        bool use_wrap = false;
        for (const std::uint32_t c : children) {
          use_wrap = use_wrap || (!treelex::TreeView::is_token_entry(c) && is_aggregate_like(SyntaxNode(tree_ref, c)));
        }
        const DocId head = format_node(state, SyntaxNode(tree_ref, children[0]));
        const DocId rest = seq_of_children(state, node, 1);
        return seq(state.doc, {head, continuation_doc(state, rest, use_wrap)});
      }
      return format_node_body(state, node);
    }
    case NodeKind::BinaryExpression: return format_operator_chain(state, node);
    case NodeKind::ConditionalExpressions:
    case NodeKind::ConditionalWaveforms: {
      const DocId body = align(state.doc, seq_of_children(state, node));
      return group(state.doc, state.take_group_id(), body);
    }
    case NodeKind::GenericClause:
    case NodeKind::GenericMapAspect:
    case NodeKind::PortClause:
    case NodeKind::PortMapAspect: return format_clause(state, node);
    case NodeKind::InitialValue: {
      const SyntaxNode e = treelex::first_child(node);
      if (!e.is_none() && is_aggregate_like(e)) {
        const DocId op = format_token(state, treelex::node_first_token(node));
        return seq(state.doc, {op, wrap_breaking(state, format_node(state, e))});
      }
      return continuation_doc(state, format_node_body(state, node), false);
    }
    case NodeKind::RecordElementDeclarations:
      return format_item_list(state, node, indent_entry(state, NodeKind::RecordTypeDefinition, IndentSlot::Body));
    case NodeKind::SelectedExpressions:
    case NodeKind::SelectedWaveforms: {
      ScratchList<DocId> piece_list;
      std::vector<DocId>& pieces = *piece_list;
      for (const SyntaxElement& c : child_elements(node)) {
        if (c.is_node()) {
          state.item_starts.insert(first_start(c));
          pieces.push_back(hardline(state.doc));
        }
        pieces.push_back(format_element(state, c));
      }
      return nest(state.doc, seq(state.doc, pieces));
    }
    case NodeKind::Signature: {
      const DocId inner = align(state.doc, seq_of_children(state, node));
      const DocId body = nest(state.doc, seq(state.doc, {softline(state.doc), inner}));
      return group(state.doc, state.take_group_id(), body);
    }
    case NodeKind::SubtypeIndication: {
      const SyntaxNode parent = node.parent();
      if (!parent.is_none() && is_object_declaration(parent)) {
        return wrap_breaking(state, format_node_body(state, node));
      }
      return format_node_body(state, node);
    }
    default:
      if (is_plain_list_kind(kind)) return format_list(state, node);
      if (is_conditional_part(kind)) return format_conditional_part(state, node);
      broken_invariant("a node kind without a layout");
  }
}

}  // namespace dulko
