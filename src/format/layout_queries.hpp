// Small pure queries over the syntax tree shared by the construct layouts: the children
// laid out in order, matching parentheses, the items of a parenthesised sequence,
// per-construct lookup kinds, the assignment symbol, operator classes and line-end
// normalisation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "format/scratch_list.hpp"
#include "syntax/children.hpp"

namespace dulko {

using ElementList = std::vector<treelex::SyntaxElement>;

/// The children of `node`, tokens and nodes, in source order.
ElementList child_elements(const treelex::SyntaxNode& node);
/// The same appended to `out` (a reused list); returns `out`.
ElementList& append_child_elements(const treelex::SyntaxNode& node, ElementList& out);
/// One layout piece per child of `node`, in child order: `format_token(state, token)` for
/// a token child, `format_node(state, node)` for a node child. Nothing is skipped.
template <class State, class FormatToken, class FormatNode>
auto collect_formatted_children(const treelex::SyntaxNode& node, State& state, FormatToken&& format_token,
                                FormatNode&& format_node) {
  using Piece = decltype(format_token(state, std::declval<const treelex::SyntaxToken&>()));
  std::vector<Piece> pieces;
  for (const treelex::SyntaxElement& child : treelex::children(node)) {
    if (child.is_token()) {
      pieces.push_back(format_token(state, child.as_token()));
    } else {
      pieces.push_back(format_node(state, child.as_node()));
    }
  }
  return pieces;
}

/// The index of the `RightPar` among `children` that closes the `LeftPar` at `i`.
std::optional<std::size_t> find_matching_paren(std::span<const treelex::SyntaxElement> children, std::size_t i);
/// The items of a parenthesised sequence in one list: a sequence is laid out for nearly
/// every call and aggregate, and a list per item cost an allocation each.
class SequenceItems {
 public:
  /// The number of items; never 0.
  std::size_t size() const { return (*bounds_).size(); }
  /// Item `k`, never empty unless it is the only one.
  std::span<const treelex::SyntaxElement> operator[](std::size_t k) const {
    const auto [begin, end] = (*bounds_)[k];
    return all_.subspan(begin, end - begin);
  }
  /// All elements of all items, in order.
  std::span<const treelex::SyntaxElement> all() const { return all_; }

 private:
  friend void split_sequence_items(std::span<const treelex::SyntaxElement> elements, SequenceItems& out);
  /// The children of the list node the items come from; unused when the items are the
  /// elements that were split themselves.
  ScratchList<treelex::SyntaxElement> elements_;
  /// Either `elements_` or the elements that were split.
  std::span<const treelex::SyntaxElement> all_;
  ScratchList<std::pair<std::uint32_t, std::uint32_t>> bounds_;
};

/// The items of the elements between two matching parentheses into `out` (a new one),
/// which may view `elements`: they must outlive it.
void split_sequence_items(std::span<const treelex::SyntaxElement> elements, SequenceItems& out);
/// The kind used for per-construct settings (a subprogram counts as its header).
treelex::NodeKind lookup_kind(const treelex::SyntaxNode& node);
/// The `<=` or `:=` token of an assignment statement, or none.
treelex::SyntaxToken assignment_operator(const treelex::SyntaxNode& node);
/// The precedence class (0 ranges .. 6 exponentiation) of the node's first direct token.
std::optional<std::uint8_t> operator_class(const treelex::SyntaxNode& node);
/// The same for node `node` of `tree`, read from the arena without a handle.
std::optional<std::uint8_t> operator_class(const treelex::detail::TreeData& tree, std::uint32_t node);
/// Whether the token is the sign of a `UnaryExpression`.
bool is_unary_operator(const treelex::SyntaxToken& token);

}  // namespace dulko
