// Shared by the grammar tests: parse a text, look at the tree by kind, outline a node's
// children, list errors with their offsets, and check the invariants every tree keeps.
#pragma once

#include "parser/error.hpp"
#include "parser/node_kind.hpp"
#include "parser/parse.hpp"
#include "syntax/node.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace treelex::testing {

/// The text the tree's tokens give back, trivia included.
inline void append_tree_text(const SyntaxNode& node, std::string& out) {
  ChildrenWithTokens it = children_with_tokens(node);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none();
       e = children_with_tokens_next(it)) {
    if (e.is_node()) {
      append_tree_text(e.as_node(), out);
    } else {
      const SyntaxToken t = e.as_token();
      for (const Trivia& tr : t.trivia()) tr.append_to(out);
      out.append(t.text());
    }
  }
}

inline std::string tree_text(const SyntaxNode& node) {
  std::string out;
  append_tree_text(node, out);
  return out;
}

/// The first node of `kind` in document order, or none.
inline SyntaxNode find_kind(const SyntaxNode& node, NodeKind kind) {
  if (node.kind() == kind) return node;
  ChildrenWithTokens it = children_with_tokens(node);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none();
       e = children_with_tokens_next(it)) {
    if (!e.is_node()) continue;
    SyntaxNode found = find_kind(e.as_node(), kind);
    if (!found.is_none()) return found;
  }
  return SyntaxNode();
}

inline std::size_t count_kind(const SyntaxNode& node, NodeKind kind) {
  std::size_t n = node.kind() == kind ? 1 : 0;
  ChildrenWithTokens it = children_with_tokens(node);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none();
       e = children_with_tokens_next(it)) {
    if (e.is_node()) n += count_kind(e.as_node(), kind);
  }
  return n;
}

/// The children of a node on one line: node kinds by name, tokens as their text in
/// single quotes ("StmtLabel ProcessPreamble 'begin'").
inline std::string outline(const SyntaxNode& node) {
  std::string out;
  ChildrenWithTokens it = children_with_tokens(node);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none();
       e = children_with_tokens_next(it)) {
    if (!out.empty()) out += ' ';
    if (e.is_node()) {
      out += node_kind_name(e.as_node().kind());
    } else {
      out += '\'';
      out += e.as_token().text();
      out += '\'';
    }
  }
  return out;
}

/// Each error as "message@start" (or "message@start..end" when the range is not empty).
inline std::vector<std::string> error_strings(const std::vector<ParseError>& errors) {
  std::vector<std::string> out;
  for (const ParseError& e : errors) {
    std::string s = format_parse_error(e.kind);
    s += '@';
    s += std::to_string(e.start);
    if (e.end != e.start) {
      s += "..";
      s += std::to_string(e.end);
    }
    out.push_back(std::move(s));
  }
  return out;
}

/// Every node has children, every child sits where its siblings end, every node is as
/// long as its children, and the whole tree is as long as the text.
inline void check_node_invariants(const SyntaxNode& node, std::size_t& problems) {
  std::uint64_t at = node.offset();
  std::size_t children = 0;
  ChildrenWithTokens it = children_with_tokens(node);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none();
       e = children_with_tokens_next(it)) {
    ++children;
    if (e.offset() != at) ++problems;
    if (e.is_node()) {
      const SyntaxNode child = e.as_node();
      check_node_invariants(child, problems);
      at += child.full_len();
    } else {
      at += e.as_token().full_len();
    }
  }
  if (children == 0) ++problems;
  if (at != node.offset() + node.full_len()) ++problems;
}

inline void expect_tree_invariants(const ParseResult& parsed, std::string_view text) {
  ASSERT_FALSE(parsed.root.is_none());
  EXPECT_EQ(parsed.root.kind(), NodeKind::DesignFile);
  EXPECT_EQ(parsed.root.offset(), 0u);
  EXPECT_EQ(parsed.root.full_len(), text.size());
  std::size_t problems = 0;
  check_node_invariants(parsed.root, problems);
  EXPECT_EQ(problems, 0u) << "tree shape problems";
  EXPECT_TRUE(tree_text(parsed.root) == text) << "the tree does not give the text back";
}

}  // namespace treelex::testing

namespace treelex::testing {

/// One table row of a grammar test: a text, the outlines of the first node of some
/// kinds, and the errors as "message@start[..end]" (only the first ones when
/// `errors_prefix` is set).
struct GrammarCase {
  const char* name;
  std::string text;
  std::vector<std::pair<NodeKind, std::string>> outlines;
  std::vector<std::string> errors;
  bool errors_prefix = false;
};

inline void run_grammar_case(const GrammarCase& row) {
  SCOPED_TRACE(row.name);
  const ParseResult parsed = parse_source(row.text);
  expect_tree_invariants(parsed, row.text);
  for (const auto& [kind, expected] : row.outlines) {
    const SyntaxNode node = find_kind(parsed.root, kind);
    if (node.is_none()) {
      ADD_FAILURE() << "no " << node_kind_name(kind) << " node";
      continue;
    }
    EXPECT_EQ(outline(node), expected) << "children of " << node_kind_name(kind);
  }
  std::vector<std::string> errors = error_strings(parsed.errors);
  if (row.errors_prefix && errors.size() > row.errors.size()) errors.resize(row.errors.size());
  EXPECT_EQ(errors, row.errors);
}

}  // namespace treelex::testing
