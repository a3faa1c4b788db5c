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

/// One line per event, and per token of a token event: "Start(Kind)", "Start(Kind,fp=3)",
/// "Finish", "Token(Identifier)", "Tombstone", "Error(<debug form>)".
inline std::vector<std::string> describe(const Parser& p) {
  std::vector<std::string> out;
  std::size_t token = 0;
  for (std::size_t i = 0; i < p.events().size(); ++i) {
    const ParseEvent& e = p.events()[i];
    switch (e.tag()) {
      case EventTag::Start: {
        std::string line = "Start(" + std::string(node_kind_name(e.kind()));
        if (p.forward_parent(i) != 0) line += ",fp=" + std::to_string(p.forward_parent(i));
        out.push_back(line + ")");
        break;
      }
      case EventTag::Finish:
        out.emplace_back("Finish");
        break;
      case EventTag::Token:
        // One line per token of the run.
        for (std::uint32_t n = e.token_count(); n != 0; --n) {
          out.push_back("Token(" + std::string(token_kind_name(p.tokens().kind(token++))) + ")");
        }
        break;
      case EventTag::Tombstone:
        out.emplace_back("Tombstone");
        break;
      case EventTag::Error:
        out.push_back("Error(" + parse_error_debug(p.event_error(e)) + ")");
        break;
    }
  }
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
