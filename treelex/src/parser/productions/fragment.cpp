// One production parsed on its own inside a container node, and the indented tree dump
// that tools and tests print such trees with.
#include "parser/productions/fragment.hpp"

#include "interning/interner.hpp"
#include "parser/productions/declarations.hpp"
#include "parser/productions/expressions.hpp"
#include "parser/productions/names.hpp"
#include "parser/productions/subprograms.hpp"
#include "parser/productions/types.hpp"
#include "tokens/token_stream.hpp"

#include <array>
#include <cstdio>
#include <vector>

namespace treelex {

using TK = TokenKind;
using NK = NodeKind;

namespace {

// The lambdas in the table capture nothing, so they convert to plain function pointers and the
// table can be built at compile time.
struct FragmentEntry {
  std::string_view name;
  void (*run)(Parser&);
};

// The three declaration entries call the same production and differ in the container node and the
// list of allowed items. The array size must match the number of entries: a larger one would add
// an entry with an empty name and a null function.
constexpr std::array<FragmentEntry, 16> entries{{
    {"expression", [](Parser& p) { parse_expression(p, 0); }},
    {"name", [](Parser& p) { parse_name_node(p); }},
    {"subtype_indication", [](Parser& p) { parse_subtype_indication(p); }},
    {"declaration",
     [](Parser& p) {
       parse_declaration(p, NK::ArchitectureDeclarativePart, ChoiceList::BlockDeclarativeItems);
     }},
    {"process_declaration",
     [](Parser& p) {
       parse_declaration(p, NK::ProcessDeclarativePart, ChoiceList::BodyDeclarativeItems);
     }},
    {"protected_declaration",
     [](Parser& p) {
       parse_declaration(p, NK::ProtectedTypeDeclarativePart,
                         ChoiceList::ProtectedTypeDeclarativeItems);
     }},
    {"type_declaration", [](Parser& p) { parse_type_definition(p); }},
    {"association_list", [](Parser& p) { parse_association_list(p); }},
    {"interface_list", [](Parser& p) { parse_interface_list(p); }},
    {"generic_clause", [](Parser& p) { parse_interface_clause(p, NK::GenericClause, TK::Generic); }},
    {"port_clause", [](Parser& p) { parse_interface_clause(p, NK::PortClause, TK::Port); }},
    {"choices", [](Parser& p) { parse_choices(p); }},
    {"aggregate", [](Parser& p) { parse_aggregate(p); }},
    {"range_constraint", [](Parser& p) { parse_range_constraint(p); }},
    {"signature", [](Parser& p) { parse_signature(p); }},
    {"parameter_specification", [](Parser& p) { parse_parameter_specification(p); }},
}};

// Derived from `entries` at compile time, so names and order cannot drift apart. It has static
// storage, so the span that `fragment_productions` returns stays valid.
constexpr std::array<std::string_view, entries.size()> entry_names = [] {
  std::array<std::string_view, entries.size()> names{};
  for (std::size_t i = 0; i < entries.size(); ++i) names[i] = entries[i].name;
  return names;
}();

void append_range(std::uint64_t start, std::uint64_t end, std::string& out) {
  out += '@';
  out += std::to_string(start);
  out += "..";
  out += std::to_string(end);
}

}  // namespace

std::span<const std::string_view> fragment_productions() { return entry_names; }

void append_quoted_text(std::string_view bytes, std::string& out) {
  const std::string text = latin1_to_utf8(bytes);
  out += '"';
  for (char c : text) {
    // The range test needs the unsigned value: where `char` is signed, the bytes of a multi-byte
    // UTF-8 character are negative and would be escaped as control bytes.
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b < 0x20 || b == 0x7F) {
          // The escape takes four characters and a terminating null, so it fits; byte 0x1B gives
          // `\x1B`.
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

std::optional<ParseResult> parse_fragment(std::string_view production, std::string_view text) {
  const FragmentEntry* entry = nullptr;
  for (const FragmentEntry& e : entries) {
    if (e.name == production) entry = &e;
  }
  // An unknown production name is answered before any text is tokenized.
  if (entry == nullptr) return std::nullopt;

  Parser p(token_table_from_text(text), VhdlRevision::Vhdl2008);
  // The root is opened directly, not through `parse_design_file`, so this step does not raise the
  // design file count.
  const Marker root = p.start_node(NK::DesignFile);
  entry->run(p);
  while (!p.queue_empty() && p.current() != TK::Eof) {
    // The kind is saved before the bump because `current()` then refers to the next token, while
    // the error must name the one just left over.
    const TK left = p.current();
    p.bump_token();
    // An unknown byte already carries the tokenizer's diagnostic.
    if (left != TK::Unknown) p.push_error(ParseErrorKind::unexpected_token(left));
  }
  // Takes the end-of-file token into the root, which has to stay open until here.
  p.bump_token();
  p.end_node(root);
  return build_tree(std::move(p));
}

void dump_tree(const SyntaxNode& node, std::string& out) {
  // A frame holds the position within one node's children and the depth at which those children
  // are printed.
  struct Frame {
    ChildrenWithTokens children;
    std::size_t depth;
  };
  auto node_line = [&out](const SyntaxNode& n, std::size_t depth) {
    out.append(2 * depth, ' ');
    out += node_kind_name(n.kind());
    const TextRange r = node_text_range(n);
    append_range(r.start, r.end, out);
    out += '\n';
  };
  node_line(node, 0);
  std::vector<Frame> stack;
  stack.push_back({children_with_tokens(node), 1});
  while (!stack.empty()) {
    // This advances the iterator stored in the frame itself, so when a child's subtree is finished
    // the parent continues with the next sibling.
    const SyntaxElement child = children_with_tokens_next(stack.back().children);
    // Copied out because the `push_back` below may reallocate the stack and invalidate references
    // into it.
    const std::size_t depth = stack.back().depth;
    if (child.is_none()) {
      stack.pop_back();
      continue;
    }
    if (child.is_node()) {
      const SyntaxNode n = child.as_node();
      node_line(n, depth);
      // The node's line is already written, so its children follow directly below it, one level
      // deeper and before its siblings.
      stack.push_back({children_with_tokens(n), depth + 1});
      continue;
    }
    const SyntaxToken t = child.as_token();
    out.append(2 * depth, ' ');
    out += token_kind_name(t.kind());
    const TextRange r = token_text_range(t);
    append_range(r.start, r.end, out);
    out += ' ';
    append_quoted_text(t.text(), out);
    out += '\n';
  }
}

// Errors are written in the order of the span, without sorting; an empty span appends nothing.
void dump_errors(std::span<const ParseError> errors, std::string& out) {
  for (const ParseError& e : errors) {
    out += "error";
    append_range(e.start, e.end, out);
    out += ": ";
    format_parse_error(e.kind, out);
    out += '\n';
  }
}

}  // namespace treelex
