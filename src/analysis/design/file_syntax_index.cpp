// One walk over the arena of a file's tree, without handles, for the shared index of the
// design rules.
#include "analysis/design/file_syntax_index.hpp"

#include "navigation/token_texts.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::TreeView;

namespace {

constexpr std::array<NodeKind, 21> indexed_kinds{
    NodeKind::EntityDeclaration,
    NodeKind::ArchitectureBody,
    NodeKind::SignalDeclaration,
    NodeKind::InterfaceObjectDeclaration,
    NodeKind::VariableDeclaration,
    NodeKind::ConstantDeclaration,
    NodeKind::FileDeclaration,
    NodeKind::AliasDeclaration,
    NodeKind::SubtypeDeclaration,
    NodeKind::FullTypeDeclaration,
    NodeKind::Name,
    NodeKind::SimpleVariableAssignment,
    NodeKind::SimpleWaveformAssignment,
    NodeKind::ConcurrentSimpleSignalAssignment,
    NodeKind::IfGenerateStatement,
    NodeKind::CaseGenerateStatement,
    NodeKind::ProcessStatement,
    NodeKind::SubprogramBody,
    NodeKind::SequenceOfStatements,
    NodeKind::ProcessStatementPart,
    NodeKind::SubprogramStatementPart,
};

// The declaration kinds whose token texts are kept.
constexpr treelex::NodeKindSet declaration_kinds{
    NodeKind::SignalDeclaration,   NodeKind::InterfaceObjectDeclaration, NodeKind::VariableDeclaration,
    NodeKind::ConstantDeclaration, NodeKind::FileDeclaration,            NodeKind::AliasDeclaration,
    NodeKind::SubtypeDeclaration,
};

struct SlotTable {
  std::array<std::int8_t, treelex::node_kind_count> slots{};
  constexpr SlotTable() {
    for (auto& s : slots) s = -1;
    for (std::size_t i = 0; i < indexed_kinds.size(); ++i) slots[static_cast<std::size_t>(indexed_kinds[i])] = static_cast<std::int8_t>(i);
  }
};
constexpr SlotTable slot_table;

int slot_of(NodeKind kind) {
  const auto k = static_cast<std::size_t>(kind);
  return k < slot_table.slots.size() ? slot_table.slots[k] : -1;
}

constexpr int name_slot = 10;
static_assert(indexed_kinds[name_slot] == NodeKind::Name);

// Whether a name is a simple name with one parenthesised suffix: exactly two child nodes,
// a `NameDesignatorPrefix` and a `ParenthesizedName`.
bool is_indexed_name(const TreeView& view, std::uint32_t name) {
  std::uint32_t parts[2] = {0, 0};
  int count = 0;
  for (const std::uint32_t entry : view.children(name)) {
    if (TreeView::is_token_entry(entry)) continue;
    if (count == 2) return false;
    parts[count++] = entry;
  }
  return count == 2 && view.kind(parts[0]) == NodeKind::NameDesignatorPrefix &&
         view.kind(parts[1]) == NodeKind::ParenthesizedName;
}

bool needs_lowering(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || (c >= 'A' && c <= 'Z')) return true;
  }
  return false;
}

}  // namespace

bool FileSyntaxIndex::is_indexed(NodeKind kind) { return slot_of(kind) >= 0; }

FileSyntaxIndex::FileSyntaxIndex(const Document& document) : document_(&document), view_(document.root) {
  if (view_.is_none()) return;
  // Nodes are numbered as they end, so one pass in that order sees every node once, a
  // node after what it holds; a node is put before the nodes of its kind it holds, which
  // are the last ones of its list, and each list comes out in document order.
  const std::size_t count = view_.node_count();
  const std::uint32_t root = TreeView::id(document.root);
  // Exact sizes first: growing the long lists would copy them and touch twice the memory.
  std::array<std::size_t, indexed_kinds.size()> sizes{};
  for (std::uint32_t id = 0; id < count; ++id) {
    const int slot = slot_of(view_.kind(id));
    if (slot >= 0) ++sizes[static_cast<std::size_t>(slot)];
  }
  for (std::size_t slot = 0; slot < sizes.size(); ++slot) lists_[slot].reserve(sizes[slot]);
  for (std::uint32_t id = 0; id < count; ++id) {
    const int slot = slot_of(view_.kind(id));
    if (slot < 0 || id == root) continue;
    if (slot == name_slot && !is_indexed_name(view_, id)) continue;
    const IndexedNode node{id, view_.first_token(id), view_.last_token(id)};
    auto& list = lists_[static_cast<std::size_t>(slot)];
    std::size_t at = list.size();
    while (at > 0 && list[at - 1].first_token >= node.first_token) --at;
    if (at == list.size()) {
      list.push_back(node);
    } else {
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), node);
    }
  }

  // The lowered texts of every declaration's tokens, written into room for their whole
  // text (trivia included, so enough unless a text needs the lossy decoding).
  std::size_t room = 0;
  std::size_t token_total = 0;
  for (std::size_t slot = 0; slot < indexed_kinds.size(); ++slot) {
    if (!declaration_kinds.contains(indexed_kinds[slot])) continue;
    for (const IndexedNode& node : lists_[slot]) {
      room += view_.token_text_end(node.last_token) - view_.token_offset(node.first_token);
      token_total += node.last_token - node.first_token + 1;
    }
  }
  texts_.resize(room);
  ends_.reserve(token_total);
  std::size_t used = 0;
  std::string lossy;
  for (std::size_t slot = 0; slot < indexed_kinds.size(); ++slot) {
    if (!declaration_kinds.contains(indexed_kinds[slot])) continue;
    auto& spans = declarations_[slot];
    spans.reserve(lists_[slot].size());
    for (const IndexedNode& node : lists_[slot]) {
      DeclarationSpan span;
      span.text_begin = used;
      span.ends_begin = ends_.size();
      for (std::uint32_t t = node.first_token; t <= node.last_token; ++t) {
        const std::string_view text = view_.token_text(t);
        bool ascii = used + text.size() <= texts_.size();
        if (ascii) {
          // Local pointers: the bytes written could alias anything the loop reads.
          const char* in = text.data();
          const char* const end = in + text.size();
          char* out = texts_.data() + used;
          unsigned char high = 0;
          for (; in != end; ++in, ++out) {
            const char c = *in;
            high |= static_cast<unsigned char>(c);
            *out = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
          }
          ascii = high < 0x80;
        }
        if (ascii) {
          used += text.size();
        } else {
          lossy.clear();
          append_text_lower(text, lossy);
          if (used + lossy.size() > texts_.size()) texts_.resize(2 * (used + lossy.size()));
          texts_.replace(used, lossy.size(), lossy);
          used += lossy.size();
        }
        ends_.push_back(static_cast<std::uint32_t>(used - span.text_begin));
      }
      span.text_end = used;
      span.ends_count = ends_.size() - span.ends_begin;
      spans.push_back(span);
    }
  }
  texts_.resize(used);
}

std::span<const IndexedNode> FileSyntaxIndex::nodes(NodeKind kind) const {
  const int slot = slot_of(kind);
  if (slot < 0) return {};
  return lists_[static_cast<std::size_t>(slot)];
}

DeclarationTexts FileSyntaxIndex::declaration(NodeKind kind, std::size_t i) const {
  const int slot = slot_of(kind);
  if (slot < 0 || i >= declarations_[static_cast<std::size_t>(slot)].size()) return {};
  const DeclarationSpan& span = declarations_[static_cast<std::size_t>(slot)][i];
  return {std::string_view(texts_).substr(span.text_begin, span.text_end - span.text_begin),
          std::span<const std::uint32_t>(ends_).subspan(span.ends_begin, span.ends_count)};
}

std::string_view FileSyntaxIndex::lowered(std::uint32_t token, std::string& scratch) const {
  const std::string_view text = view_.token_text(token);
  if (!needs_lowering(text)) return text;
  scratch.clear();
  append_text_lower(text, scratch);
  return scratch;
}

}  // namespace dulko
