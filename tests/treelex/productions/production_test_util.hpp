// Helpers for the grammar tests: parse one production of a small text and show its tree
// in a compact one-line form, and its errors as "message@offset".
#pragma once

#include "parser/productions/fragment.hpp"
#include "syntax/node.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace treelex::testing {

/// Number of tokens below an element.
inline std::size_t count_tokens(const SyntaxElement& element) {
  if (element.is_token()) return 1;
  std::size_t n = 0;
  ChildrenWithTokens it = children_with_tokens(element.as_node());
  for (SyntaxElement c = children_with_tokens_next(it); !c.is_none(); c = children_with_tokens_next(it)) {
    n += count_tokens(c);
  }
  return n;
}

/// The compact form: a token is its text; a node is Kind(children, ...); a node whose
/// whole subtree is one token is Kind(text) with the outermost kind of that chain.
inline void compact(const SyntaxElement& element, std::string& out) {
  if (element.is_token()) {
    out += element.as_token().text();
    return;
  }
  const SyntaxNode node = element.as_node();
  out += node_kind_name(node.kind());
  out += '(';
  if (count_tokens(element) == 1) {
    out += node_first_token(node).text();
    out += ')';
    return;
  }
  ChildrenWithTokens it = children_with_tokens(node);
  bool first = true;
  for (SyntaxElement c = children_with_tokens_next(it); !c.is_none(); c = children_with_tokens_next(it)) {
    if (!first) out += ", ";
    first = false;
    compact(c, out);
  }
  out += ')';
}

/// The result of one fragment parse, checked to give back its text.
struct Parsed {
  ParseResult result;
  std::string text;

  /// The compact form of every child of the container but the end-of-file token.
  std::string shape() const {
    std::string out;
    ChildrenWithTokens it = children_with_tokens(result.root);
    bool first = true;
    for (SyntaxElement c = children_with_tokens_next(it); !c.is_none(); c = children_with_tokens_next(it)) {
      if (c.is_token() && c.as_token().kind() == TokenKind::Eof) continue;
      if (!first) out += " ";
      first = false;
      compact(c, out);
    }
    return out;
  }

  /// Each error as "message@start".
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const ParseError& e : result.errors) {
      out.push_back(format_parse_error(e.kind) + "@" + std::to_string(e.start));
    }
    return out;
  }
};

/// Parses `text` as `production`; fails the test when the production is unknown or the
/// tree does not hold exactly the text.
inline Parsed parse(std::string_view production, std::string_view text) {
  std::optional<ParseResult> r = parse_fragment(production, text);
  if (!r) {
    ADD_FAILURE() << "unknown production " << production;
    return {};
  }
  EXPECT_EQ(r->root.full_len(), text.size()) << "tree text differs from the input";
  return Parsed{std::move(*r), std::string(text)};
}

/// One table row: a text, the compact tree it gives and its errors.
struct ShapeCase {
  std::string_view text;
  std::string_view shape;
  std::vector<std::string> errors = {};
};

/// Runs a table of cases for one production.
inline void expect_shapes(std::string_view production, const std::vector<ShapeCase>& cases) {
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const Parsed p = parse(production, c.text);
    EXPECT_EQ(p.shape(), c.shape);
    EXPECT_EQ(p.errors(), c.errors);
  }
}

}  // namespace treelex::testing
