// Shared helpers of the parser and syntax tests: parsers over texts, readable event
// lists, and a tiny bracket grammar that builds nested trees without the real grammar.
#pragma once

#include "parser/builder.hpp"
#include "parser/parser.hpp"
#include "syntax/node.hpp"
#include "tokens/token_stream.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace treelex::testing {

inline Parser parser_for(std::string_view text) {
  return Parser(token_table_from_text(text), VhdlRevision::Vhdl2008);
}

/// What the parser has built so far, one line per item in document order: "Start(Kind)"
/// for a node, "Finish" after the children of a finished one (an open node has none yet),
/// "Token(Identifier)", and "Error(<debug form>)" for each error, just before the first
/// token consumed after it was recorded. A node opened around a finished one (`precede`)
/// comes out as its parent; an empty node that was dropped does not come out at all.
inline std::vector<std::string> describe(const Parser& p) {
  std::vector<std::string> out;
  std::size_t next_error = 0;
  const auto errors_before = [&](std::size_t token) {
    for (; next_error < p.errors().size() && p.error_tokens()[next_error] <= token; ++next_error) {
      out.push_back("Error(" + parse_error_debug(p.errors()[next_error].kind) + ")");
    }
  };
  const auto entry = [&](const auto& self, std::uint32_t e) -> void {
    if (e & detail::token_bit) {
      const std::uint32_t token = e & ~detail::token_bit;
      errors_before(token);
      out.push_back("Token(" + std::string(token_kind_name(p.tokens().kind(token))) + ")");
      return;
    }
    out.push_back("Start(" + std::string(node_kind_name(p.node_kind(e))) + ")");
    for (std::uint32_t child : p.node_children(e)) self(self, child);
    out.emplace_back("Finish");
  };
  const std::span<const std::uint32_t> waiting = p.waiting_children();
  std::size_t next_open = 0;
  const auto opens_at = [&](std::size_t position) {
    for (; next_open < p.open_nodes().size() && p.open_nodes()[next_open].child_start <= position; ++next_open) {
      out.push_back("Start(" + std::string(node_kind_name(p.open_nodes()[next_open].kind)) + ")");
    }
  };
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    opens_at(i);
    entry(entry, waiting[i]);
  }
  opens_at(waiting.size());
  errors_before(~std::size_t{0});
  return out;
}

/// Items up to `)` or the end: `(` opens a `ParenthesizedExpression` holding its items
/// and the closing bracket, an identifier becomes a `NameDesignatorPrefix`, anything else
/// stays a bare token.
inline void parse_bracket_items(Parser& p) {
  while (!p.queue_empty() && !p.at(TokenKind::Eof) && !p.at(TokenKind::RightPar)) {
    if (p.at(TokenKind::LeftPar)) {
      p.start_node(NodeKind::ParenthesizedExpression);
      p.bump_token();
      parse_bracket_items(p);
      p.eat_token(TokenKind::RightPar);
      p.end_node();
    } else if (p.at(TokenKind::Identifier)) {
      p.start_node_and_bump(NodeKind::NameDesignatorPrefix);
    } else {
      p.bump_token();
    }
  }
}

/// `DesignFile` [ `DesignUnit` [ items ] Eof ] over the bracket grammar.
inline ParseResult parse_brackets(std::string_view text) {
  Parser p = parser_for(text);
  p.start_node(NodeKind::DesignFile);
  p.start_node(NodeKind::DesignUnit);
  parse_bracket_items(p);
  while (!p.at(TokenKind::Eof)) p.bump_token();  // stray `)` at the top
  p.end_node();
  p.bump_token();
  p.end_node();
  return build_tree(std::move(p));
}

/// The text of the tree rebuilt from its tokens' trivia and texts, in document order.
inline std::string rebuild_text(const SyntaxNode& root) {
  std::string out;
  std::vector<SyntaxToken> tokens;
  for (SyntaxToken t = last_token(root); t; t = prev_token(t)) tokens.push_back(t);
  for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
    for (const Trivia& item : it->trivia()) item.append_to(out);
    out += it->text();
  }
  return out;
}

/// Every error as "message@start..end".
inline std::vector<std::string> describe(const std::vector<ParseError>& errors) {
  std::vector<std::string> out;
  for (const ParseError& e : errors) {
    out.push_back(format_parse_error(e.kind) + "@" + std::to_string(e.start) + ".." +
                  std::to_string(e.end));
  }
  return out;
}

}  // namespace treelex::testing
