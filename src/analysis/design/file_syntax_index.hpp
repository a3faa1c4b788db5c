// What the design rules of one file read again and again, gathered in one walk over its
// tree: the nodes of the kinds they look at, each with the ids of its first and last
// token, and the lowered token texts of every declaration. Built once per file and shared
// read-only by the rules of suspension, control flow, widths and ranges.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.hpp"
#include "parser/node_kind.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

/// A node by id with the ids of its first and last token (tokens are numbered in
/// document order, so the node's tokens are exactly `first_token` to `last_token`).
struct IndexedNode {
  std::uint32_t id = 0;
  std::uint32_t first_token = 0;
  std::uint32_t last_token = 0;
};

/// The lowered texts of one declaration's tokens, joined (its compact text), with where
/// each token's text ends in it.
struct DeclarationTexts {
  std::string_view compact;
  std::span<const std::uint32_t> ends;

  std::size_t size() const { return ends.size(); }
  std::string_view text(std::size_t token) const {
    const std::uint32_t from = token == 0 ? 0 : ends[token - 1];
    return compact.substr(from, ends[token] - from);
  }
};

class FileSyntaxIndex {
 public:
  explicit FileSyntaxIndex(const Document& document);
  FileSyntaxIndex(const FileSyntaxIndex&) = delete;
  FileSyntaxIndex& operator=(const FileSyntaxIndex&) = delete;

  const Document& document() const { return *document_; }
  const treelex::TreeView& view() const { return view_; }

  /// The nodes of `kind` strictly below the root in document order, nested ones
  /// included; empty for a kind the index does not gather (`is_indexed`). Of the `Name`
  /// nodes only those of a simple name with one parenthesised suffix are gathered
  /// (exactly two child nodes, a `NameDesignatorPrefix` and a `ParenthesizedName`).
  std::span<const IndexedNode> nodes(treelex::NodeKind kind) const;
  static bool is_indexed(treelex::NodeKind kind);

  /// The texts of the `i`-th node of a declaration kind (signal, interface object,
  /// variable, constant, file, alias and subtype declarations).
  DeclarationTexts declaration(treelex::NodeKind kind, std::size_t i) const;

  /// The token's text lowered as `token_text_lower` gives it: the text itself when that
  /// changes nothing, else `scratch` filled with it.
  std::string_view lowered(std::uint32_t token, std::string& scratch) const;

 private:
  struct DeclarationSpan {
    std::size_t text_begin = 0;
    std::size_t text_end = 0;
    std::size_t ends_begin = 0;
    std::size_t ends_count = 0;
  };
  const Document* document_;
  treelex::TreeView view_;
  std::array<std::vector<IndexedNode>, 21> lists_;
  std::array<std::vector<DeclarationSpan>, 21> declarations_;
  std::string texts_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace dulko
