// Building a `Document`: one parse, of the text with its tool-directive lines turned into
// comments for the parser when it has some. Also the token lookups and node equality.
#include "document/document.hpp"
#include "document/same_shape_document.hpp"

#include <algorithm>

#include "parser/builder.hpp"
#include "parser/error.hpp"
#include "parser/parser.hpp"
#include "parser/productions/design.hpp"
#include "syntax/same_shape_tree.hpp"
#include "syntax/tree_view.hpp"
#include "tokens/token_stream.hpp"
#include "util/heap_pages.hpp"

namespace dulko {

using treelex::ElementTag;
using treelex::GreenElement;
using treelex::GreenNode;
using treelex::GreenToken;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;
using treelex::Trivia;
using treelex::TriviaKind;

Document::Document() : lines_(std::make_unique<LineCell>()) {}

const LineStartIndex& Document::line_starts() const {
  std::call_once(lines_->once, [this] {
    lines_->starts = compute_line_starts(text);
    lines_->columns = LongLineColumns(text, lines_->starts, is_utf8);
    lines_->ready = true;
  });
  return lines_->starts;
}

const LongLineColumns& Document::long_line_columns() const {
  line_starts();
  return lines_->columns;
}

bool Document::line_starts_ready() const { return lines_->ready; }

void subtree_tokens(const SyntaxNode& node, std::vector<SyntaxToken>& out) {
  // An explicit stack of child iterators: deeply nested expressions must not exhaust the
  // call stack.
  std::vector<treelex::ChildrenWithTokens> stack;
  stack.emplace_back(treelex::children_with_tokens(node));
  while (!stack.empty()) {
    SyntaxElement child = treelex::children_with_tokens_next(stack.back());
    switch (child.tag()) {
      case ElementTag::None:
        stack.pop_back();
        break;
      case ElementTag::Token:
        out.push_back(std::move(child).as_token());
        break;
      case ElementTag::Node:
        stack.emplace_back(std::move(child).as_node());
        break;
    }
  }
}

namespace {

ParsedText parse_token_table(treelex::VhdlRevision revision, treelex::TokenTable table) {
  treelex::Parser parser(std::move(table), revision);
  treelex::parse_design_file(parser);
  treelex::ParseResult parsed = treelex::build_tree(std::move(parser));
  ParsedText result;
  result.messages.reserve(parsed.errors.size());
  for (const auto& error : parsed.errors) {
    result.messages.push_back(ParseMessage{treelex::format_parse_error(error.kind), error.start});
  }
  result.errors = std::move(parsed.errors);
  result.root = std::move(parsed.root);
  // Every token of the tree lies below its root, and token ids run in document order.
  result.tokens = treelex::TokenList::whole_tree(result.root);
  return result;
}

}  // namespace

ParsedText parse_text(treelex::VhdlRevision revision, std::string_view text) {
  return parse_token_table(revision, treelex::token_table_from_text(text));
}

namespace {

bool is_line_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// A directive runs to the end of its line, so once hidden from the parser as a line
// comment it stays in its place, after code or alone; restoring it puts back its bytes.
bool directive_ends_line(std::string_view text, std::uint64_t end) {
  for (std::uint64_t i = end; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') break;
    if (!is_line_blank(c)) return false;
  }
  return true;
}

}  // namespace

treelex::SyntaxNode plain_parse_tree(const Document& document) {
  if (!document.directive_patches.empty() || document.revision != treelex::VhdlRevision::Vhdl2008) return {};
  return document.root;
}

void release_syntax(Document& document) {
  document.tokens.clear();
  document.root = treelex::SyntaxNode();
}

namespace {

// The directive lines of `text`, whose tokens `table` holds, each turned into a line
// comment in `patched`; `patched` stays empty when there is none.
std::vector<DirectivePatch> patch_tool_directives(const std::string& text, const treelex::TokenTable& table,
                                                  std::string& patched) {
  std::vector<DirectivePatch> patches;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table.kind(i) != TokenKind::ToolDirective) continue;
    const std::uint64_t start = table.text_offset(i);
    const std::uint64_t end = table.end_offset(i);
    if (end - start < 2 || !directive_ends_line(text, end)) continue;
    if (patched.empty()) patched = text;
    DirectivePatch patch;
    patch.replaced_bytes = {static_cast<std::uint8_t>(patched[start]), static_cast<std::uint8_t>(patched[start + 1])};
    patched[start] = '-';
    patched[start + 1] = '-';
    patch.text = patched.substr(start, end - start);
    // The formatter drops the blanks that end a comment; the match is on what remains.
    while (patch.text.size() > 2 && is_line_blank(patch.text.back())) patch.text.pop_back();
    patches.push_back(std::move(patch));
  }
  return patches;
}

// The token table the parser reads for `text`: of the text with its directive lines
// patched when it has some, which go to `patches`.
// `expected_tokens`, when known, sizes the table.
treelex::TokenTable parser_token_table(const std::string& text, std::vector<DirectivePatch>& patches,
                                       std::size_t expected_tokens = 0) {
  treelex::TokenTable table = treelex::token_table_from_text(text, expected_tokens);
  // A directive begins with a backtick: almost no text has one, and then its tokens need
  // no look.
  if (text.find('`') == std::string::npos) return table;
  std::string patched;
  patches = patch_tool_directives(text, table, patched);
  if (!patches.empty()) {
    table = treelex::TokenTable{};
    table = treelex::token_table_from_text(patched, expected_tokens);
  }
  return table;
}

}  // namespace

Document build_document(std::string text) {
  advise_new_heap_pages();
  constexpr auto revision = treelex::VhdlRevision::Vhdl2008;
  // The directive lines are found in the tokens before any parse, so that a text with
  // them is parsed once, patched.
  std::vector<DirectivePatch> patches;
  treelex::TokenTable table = parser_token_table(text, patches);
  ParsedText parsed = parse_token_table(revision, std::move(table));

  Document doc;
  doc.parse_messages = std::move(parsed.messages);
  doc.parse_errors = std::move(parsed.errors);
  doc.tokens = std::move(parsed.tokens);
  doc.root = std::move(parsed.root);
  doc.directive_patches = std::move(patches);
  doc.is_utf8 = text_is_utf8(text);
  doc.revision = revision;
  doc.text = std::move(text);
  return doc;
}

namespace {
// The document of a text and a tree built for it without a parse.
Document document_with_tree(treelex::SyntaxNode root, std::string text, std::vector<DirectivePatch> patches,
                            bool list_tokens = true);
}  // namespace

Document build_document_like(const Document& shape, std::string text, bool* from_shape) {
  if (from_shape != nullptr) *from_shape = false;
  // A parse with errors, or of another revision, is not a shape a clean parse would give;
  // a document whose tree was let go has none.
  if (!shape.root || !shape.parse_messages.empty() || shape.revision != treelex::VhdlRevision::Vhdl2008) {
    return build_document(std::move(text));
  }
  advise_new_heap_pages();
  // A text with directive lines matches the shape once they are patched as a parse
  // patches them; the same tree needs the same tokens, so the table is sized for the shape's.
  std::vector<DirectivePatch> patches;
  treelex::TokenTable table = parser_token_table(text, patches, treelex::TreeView(shape.root).token_count());
  treelex::SyntaxNode root = treelex::same_shape_tree(shape.root, table);
  if (!root) return build_document(std::move(text));
  if (from_shape != nullptr) *from_shape = true;
  return document_with_tree(std::move(root), std::move(text), std::move(patches));
}

treelex::TreeShape release_syntax_keeping_shape(
    Document& document, const std::function<void(const treelex::TokenList& tokens, bool kept)>& read) {
  const bool clean = document.parse_messages.empty() && document.revision == treelex::VhdlRevision::Vhdl2008;
  const bool listed = !document.tokens.empty();
  treelex::SyntaxNode root = std::move(document.root);
  release_syntax(document);
  const bool kept = clean && treelex::tree_shape_takeable(root);
  // The list read is made again from the tree, whose handle is then the last one.
  if (read) read(listed ? treelex::TokenList::whole_tree(root) : treelex::TokenList(), kept);
  if (!kept) return {};
  return treelex::take_tree_shape(std::move(root));
}

Document build_document_like(treelex::TreeShape& shape, std::string text, bool list_tokens) {
  if (!shape) return build_document(std::move(text));
  advise_new_heap_pages();
  std::vector<DirectivePatch> patches;
  treelex::TokenTable table = parser_token_table(text, patches, shape.token_count());
  treelex::SyntaxNode root = treelex::same_shape_tree(shape, table);
  if (!root) {
    table = treelex::TokenTable{};
    return build_document(std::move(text));
  }
  return document_with_tree(std::move(root), std::move(text), std::move(patches), list_tokens);
}

void fill_token_list(Document& document) {
  if (!document.tokens.empty() || !document.root) return;
  document.tokens = treelex::TokenList::whole_tree(document.root);
}

namespace {

Document document_with_tree(treelex::SyntaxNode root, std::string text, std::vector<DirectivePatch> patches,
                            bool list_tokens) {
  Document doc;
  doc.root = std::move(root);
  doc.directive_patches = std::move(patches);
  if (list_tokens) fill_token_list(doc);
  doc.is_utf8 = text_is_utf8(text);
  doc.text = std::move(text);
  return doc;
}

}  // namespace

std::optional<std::size_t> token_index_at(const Document& document, std::uint64_t start) {
  return document.tokens.index_at(start);
}

SyntaxToken previous_token(const Document& document, const SyntaxToken& token) {
  const auto index = token_index_at(document, text_start(token));
  if (!index || *index == 0) return {};
  return document.tokens[*index - 1];
}

SyntaxToken following_token(const Document& document, const SyntaxToken& token) {
  const auto index = token_index_at(document, text_start(token));
  if (!index || *index + 1 >= document.tokens.size() || document.tokens.kind(*index + 1) == TokenKind::Eof) {
    return {};
  }
  return document.tokens[*index + 1];
}

bool has_syntax_failure(const Document& document) {
  return !document.parse_messages.empty() && document.tokens.size() > 1;
}

std::vector<const ParseMessage*> reportable_parse_errors(const Document& document) {
  std::vector<const ParseMessage*> kept;
  if (document.parse_messages.empty()) return kept;
  kept.push_back(&document.parse_messages.front());
  std::uint64_t highest = offset_to_line_col(document, document.parse_messages.front().offset).first;
  for (std::size_t i = 1; i < document.parse_messages.size(); ++i) {
    const auto& message = document.parse_messages[i];
    const std::uint64_t line = offset_to_line_col(document, message.offset).first;
    if (line > highest + 1) kept.push_back(&message);
    highest = std::max(highest, line);
  }
  return kept;
}

std::pair<std::uint64_t, std::uint64_t> offset_to_line_col(const Document& document, std::uint64_t offset) {
  return offset_to_line_col(document.text, document.line_starts(), document.long_line_columns(),
                            document.is_utf8, offset);
}

std::uint64_t line_col_to_offset(const Document& document, std::uint64_t line, std::uint64_t column) {
  return line_col_to_offset(document.text, document.line_starts(), document.is_utf8, line, column);
}

namespace {

bool trivia_eq(const Trivia& a, const Trivia& b) {
  if (a.kind() != b.kind()) return false;
  if (treelex::is_comment(a.kind())) return a.text() == b.text();
  return a.count() == b.count();
}

bool green_node_eq(const GreenNode& a, const GreenNode& b) {
  return a.kind() == b.kind() && a.child_count() == b.child_count() && green_children_eq(a, b) &&
         a.text_len() == b.text_len();
}

}  // namespace

bool green_token_eq(const GreenToken& a, const GreenToken& b) {
  const auto ta = a.trivia();
  const auto tb = b.trivia();
  if (ta.size() != tb.size()) return false;
  for (std::size_t i = 0; i < ta.size(); ++i) {
    if (!trivia_eq(ta[i], tb[i])) return false;
  }
  return a.kind() == b.kind() && a.symbol() == b.symbol();
}

bool green_children_eq(const GreenNode& a, const GreenNode& b) {
  // Iterative over a work list, so deep trees cannot exhaust the call stack.
  std::vector<std::pair<GreenNode, GreenNode>> work;
  work.emplace_back(a, b);
  while (!work.empty()) {
    auto [x, y] = std::move(work.back());
    work.pop_back();
    const std::size_t n = x.child_count();
    if (y.child_count() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      const GreenElement ex = x.child(i);
      const GreenElement ey = y.child(i);
      if (ex.tag() != ey.tag()) return false;
      if (ex.is_token()) {
        if (!green_token_eq(ex.as_token(), ey.as_token())) return false;
      } else {
        GreenNode nx = ex.as_node();
        GreenNode ny = ey.as_node();
        if (nx.kind() != ny.kind() || nx.child_count() != ny.child_count() || nx.text_len() != ny.text_len()) {
          return false;
        }
        work.emplace_back(std::move(nx), std::move(ny));
      }
    }
  }
  return true;
}

bool syntax_node_eq(const SyntaxNode& a, const SyntaxNode& b) {
  if (a == b) return true;
  if (a.is_none() || b.is_none()) return false;
  SyntaxNode x = a;
  SyntaxNode y = b;
  // Positions up the parent chain first: cheap, and they usually decide.
  while (true) {
    if (x == y) break;
    if (x.offset() != y.offset() || x.index() != y.index()) return false;
    SyntaxNode px = x.parent();
    SyntaxNode py = y.parent();
    if (px.is_none() != py.is_none()) return false;
    if (px.is_none()) break;
    x = std::move(px);
    y = std::move(py);
  }
  if (x == y) return true;
  // Equal positions all the way up. Equal roots imply equal records at every level below,
  // since a parent's children include the child; the node's own records go first because
  // they are the cheap place to find a difference.
  return green_node_eq(a.green(), b.green()) && green_node_eq(x.green(), y.green());
}

}  // namespace dulko
