// The parse pipeline: token queue, parser, grammar entry point, tree builder; and the
// tree dump, which prints token texts with escapes so that every dump is one line per
// element.
#include "parser/parse.hpp"

#include "parser/parser.hpp"
#include "parser/productions/design.hpp"
#include "interning/interner.hpp"
#include "tokens/token_kind.hpp"
#include "tokens/token_stream.hpp"

#include <cstdio>
#include <utility>

namespace treelex {

ParseResult parse_source(std::string_view text) {
  Parser p(parser_from_text(text), VhdlRevision::Vhdl2008);
  parse_design_file(p);
  return build_tree(std::move(p));
}

namespace {

void append_range(std::uint64_t start, std::uint64_t end, std::string& out) {
  out += '@';
  out += std::to_string(start);
  out += "..";
  out += std::to_string(end);
}

// Token texts are Latin-1; the dump shows them as UTF-8 with control bytes escaped.
void append_quoted(std::string_view bytes, std::string& out) {
  out += '"';
  for (const char c : latin1_to_utf8(bytes)) {
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b < 0x20 || b == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", b);
          out += hex;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void dump_node(const SyntaxNode& node, std::size_t depth, std::string& out) {
  out.append(2 * depth, ' ');
  out += node_kind_name(node.kind());
  append_range(node.offset(), node.offset() + node.full_len(), out);
  out += '\n';
  ChildrenWithTokens it = children_with_tokens(node);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none();
       e = children_with_tokens_next(it)) {
    if (e.is_node()) {
      dump_node(e.as_node(), depth + 1, out);
      continue;
    }
    const SyntaxToken t = e.as_token();
    const TextRange r = token_text_range(t);
    out.append(2 * (depth + 1), ' ');
    out += token_kind_name(t.kind());
    append_range(r.start, r.end, out);
    out += ' ';
    append_quoted(t.text(), out);
    out += '\n';
  }
}

}  // namespace

void dump_syntax_tree(const SyntaxNode& node, std::string& out) { dump_node(node, 0, out); }

}  // namespace treelex
