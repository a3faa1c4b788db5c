// The formatter's syntax queries.
#include "format/layout_queries.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

// Answers small read-only questions about the syntax tree for the code that lays out constructs.
// Most queries look at a node's children and report a missing answer as nullopt, a none token or
// the node's own kind, so callers must handle that result. Splitting a sequence goes further: it
// looks through wrapper nodes for a list, copies that list's children into storage held by the
// result and records each item as an index range over them. When there is no such list, the result
// views the caller's elements instead.
ElementList child_elements(const SyntaxNode& node) {
  ElementList out;
  if (node.is_none()) return out;
  out.reserve(node.green().child_count());
  for (SyntaxElement e : treelex::children(node)) out.push_back(std::move(e));
  return out;
}

// Entries already in `out` stay in front of the new ones, and a none node adds nothing.
ElementList& append_child_elements(const SyntaxNode& node, ElementList& out) {
  if (node.is_none()) return out;
  // The lists are reused, so they nearly always have room already.
  for (SyntaxElement e : treelex::children(node)) out.push_back(std::move(e));
  return out;
}

namespace {

bool is_token_of(const SyntaxElement& e, TokenKind kind) { return e.is_token() && e.as_token().kind() == kind; }

bool is_sequence_list_kind(NodeKind kind) {
  switch (kind) {
    case NodeKind::AssociationList:
    case NodeKind::ElementAssociationList:
    case NodeKind::EntityClassEntryList:
    case NodeKind::EnumerationList:
    case NodeKind::ExpressionList:
    case NodeKind::IndexSubtypeDefinitionList:
    case NodeKind::InterfaceList:
    case NodeKind::RecordResolution:
    case NodeKind::SensitivityList: return true;
    default: return false;
  }
}

}  // namespace

// The depth counts the open parentheses. For `( a ( b ) )` and `i` 0 it rises to 2 at index 2,
// falls to 1 at index 4 and the answer is 5.
std::optional<std::size_t> find_matching_paren(std::span<const SyntaxElement> children, std::size_t i) {
  if (i >= children.size() || is_token_of(children[i], TokenKind::RightPar)) return std::nullopt;
  // A start on some other element gives depth 0, and the search then returns the close of the
  // first group opened after it.
  std::size_t depth = is_token_of(children[i], TokenKind::LeftPar) ? 1 : 0;
  for (std::size_t j = i + 1; j < children.size(); ++j) {
    if (is_token_of(children[j], TokenKind::LeftPar)) {
      ++depth;
    } else if (is_token_of(children[j], TokenKind::RightPar)) {
      // A close with nothing open belongs to a group outside the start, so there is no match.
      if (depth == 0) return std::nullopt;
      if (depth == 1) return j;
      --depth;
    }
  }
  return std::nullopt;
}

void split_sequence_items(std::span<const SyntaxElement> elements, SequenceItems& out) {
  SyntaxNode list;
  if (elements.size() == 1 && elements[0].is_node()) {
    SyntaxNode q = elements[0].as_node();
    for (;;) {
      if (is_sequence_list_kind(q.kind())) {
        list = q;
        break;
      }
      // Only a node with a single child is looked through; with more children, a list below would
      // not cover the whole sequence.
      if (q.green().child_count() != 1) break;
      const SyntaxElement only = treelex::first_child_or_token(q);
      if (!only.is_node()) break;
      q = only.as_node();
    }
  }
  ElementList& all = *out.elements_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>>& bounds = *out.bounds_;
  if (list.is_none()) {
    out.all_ = elements;
    // Without a list node the whole span is one item, even when it has no elements, so the item
    // count stays above 0.
    bounds.emplace_back(0, static_cast<std::uint32_t>(elements.size()));
    return;
  }
  append_child_elements(list, all);
  // The view is taken after the append, because growing the vector could move its elements.
  out.all_ = all;
  // An item ends after each separator; empty items are dropped.
  std::uint32_t begin = 0;
  const auto count = static_cast<std::uint32_t>(all.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    if (is_token_of(all[i], TokenKind::Comma) || is_token_of(all[i], TokenKind::SemiColon)) {
      // The separator stays with the item before it: `a , b` gives the ranges (0, 2) and (2, 3),
      // while `a ,` gives only (0, 2).
      bounds.emplace_back(begin, i + 1);
      begin = i + 1;
    }
  }
  // An empty list still gets the single range (0, 0).
  if (begin < count || bounds.empty()) bounds.emplace_back(begin, count);
}

NodeKind lookup_kind(const SyntaxNode& node) {
  if (node.kind() == NodeKind::SubprogramDeclaration) {
    const SyntaxNode spec = treelex::first_child(node);
    if (!spec.is_none()) return spec.kind();
  } else if (node.kind() == NodeKind::SubprogramBody) {
    for (SyntaxNode c = treelex::first_child(node); !c.is_none(); c = treelex::next_sibling(c)) {
      if (c.kind() != NodeKind::SubprogramBodyPreamble) continue;
      const SyntaxNode spec = treelex::first_child(c);
      if (!spec.is_none()) return spec.kind();
      // Only the first preamble is consulted; if it has no child node, the body's own kind is
      // returned.
      break;
    }
  }
  return node.kind();
}

SyntaxToken assignment_operator(const SyntaxNode& node) {
  // Each case that goes on to the lookup sets this first, and other kinds return before it is
  // read.
  TokenKind wanted;
  switch (node.kind()) {
    case NodeKind::SimpleWaveformAssignment:
    case NodeKind::SimpleForceAssignment:
    case NodeKind::SimpleReleaseAssignment:
    case NodeKind::ConcurrentSimpleSignalAssignment:
    case NodeKind::ConcurrentConditionalSignalAssignment:
    case NodeKind::ConditionalWaveformAssignment:
    case NodeKind::ConditionalForceAssignment: wanted = TokenKind::LTE; break;
    case NodeKind::SimpleVariableAssignment:
    case NodeKind::ConditionalVariableAssignment: wanted = TokenKind::ColonEq; break;
    default: return {};
  }
  return treelex::child_token(node, wanted);
}

std::optional<std::uint8_t> operator_class(const SyntaxNode& node) {
  if (node.is_none()) return std::nullopt;
  return operator_class(*treelex::detail::ChildAccess::tree(node).get(), treelex::detail::ChildAccess::id(node));
}

std::optional<std::uint8_t> operator_class(const treelex::detail::TreeData& tree, std::uint32_t node) {
  // The first child token decides.
  const std::uint32_t begin = tree.nodes[node].first_child;
  const std::uint32_t end = begin + tree.child_count(node);
  std::uint32_t at = begin;
  while (at < end && !treelex::detail::entry_is_token(tree.children[at])) ++at;
  // A node without a direct token has no class, whatever its descendants hold.
  if (at == end) return std::nullopt;
  switch (tree.token_kind(treelex::detail::entry_id(tree.children[at]))) {
    case TokenKind::To:
    case TokenKind::Downto: return 0;
    case TokenKind::And:
    case TokenKind::Nand:
    case TokenKind::Nor:
    case TokenKind::Or:
    case TokenKind::Xnor:
    case TokenKind::Xor: return 1;
    case TokenKind::EQ:
    case TokenKind::NE:
    case TokenKind::LT:
    case TokenKind::LTE:
    case TokenKind::GT:
    case TokenKind::GTE:
    case TokenKind::QueEQ:
    case TokenKind::QueNE:
    case TokenKind::QueLT:
    case TokenKind::QueLTE:
    case TokenKind::QueGT:
    case TokenKind::QueGTE: return 2;
    case TokenKind::Sll:
    case TokenKind::Srl:
    case TokenKind::Sla:
    case TokenKind::Sra:
    case TokenKind::Rol:
    case TokenKind::Ror: return 3;
    // Only the token kind counts, so a leading sign gets class 4 just as a binary plus or minus
    // does.
    case TokenKind::Plus:
    case TokenKind::Minus:
    case TokenKind::Concat: return 4;
    case TokenKind::Times:
    case TokenKind::Div:
    case TokenKind::Mod:
    case TokenKind::Rem: return 5;
    case TokenKind::Pow: return 6;
    default: return std::nullopt;
  }
}

bool is_unary_operator(const SyntaxToken& token) {
  const SyntaxNode parent = token.parent();
  if (parent.kind() != NodeKind::UnaryExpression) return false;
  // Tokens are compared by where their text starts: in `-a` the minus starts where the expression
  // does, so it is the sign.
  return treelex::token_text_start(token) == treelex::token_text_start(treelex::node_first_token(parent));
}

}  // namespace dulko
