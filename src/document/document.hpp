// The parsed form of one VHDL source text: the text, its tree and tokens, its syntax errors,
// the tool-directive lines hidden from the parser, and a line index built on first use.
// Every component that reads VHDL reads it through a `Document`.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/line_index.hpp"
#include "parser/error.hpp"
#include "syntax/node.hpp"
#include "syntax/token_list.hpp"
#include "tokens/keywords.hpp"

namespace dulko {

/// One syntax error in display form and the byte offset where its range starts.
struct ParseMessage {
  std::string message;
  std::uint64_t offset = 0;
  friend bool operator==(const ParseMessage&, const ParseMessage&) = default;
};

/// A tool-directive line that was read as a line comment: `text` is what the parser saw
/// ("--" and the directive from its third byte on), `replaced_bytes` the two bytes that
/// "--" replaced (the backtick and the byte after it).
struct DirectivePatch {
  std::string text;
  std::array<std::uint8_t, 2> replaced_bytes{};
  friend bool operator==(const DirectivePatch&, const DirectivePatch&) = default;
};

/// One parsed source text. Built only by `build_document`; read-only afterwards except for
/// the line index, which the first position conversion fills (safely from any thread).
class Document {
 public:
  /// The source text exactly as given, also when directive lines were patched for parsing.
  std::string text;
  /// Syntax errors in the order the tree builder reported them.
  std::vector<ParseMessage> parse_messages;
  /// The same errors as the parser gave them, with their kinds and byte ranges.
  std::vector<treelex::ParseError> parse_errors;
  /// Every token of the tree in document order; the last is the end-of-file token.
  treelex::TokenList tokens;
  /// The directive lines patched for parsing, in document order.
  std::vector<DirectivePatch> directive_patches;
  /// The `DesignFile` root at offset 0.
  treelex::SyntaxNode root;
  /// Whether `text` is valid UTF-8: columns then count characters, otherwise bytes.
  bool is_utf8 = true;
  /// The revision the text was parsed with; always VHDL-2008.
  treelex::VhdlRevision revision = treelex::VhdlRevision::Vhdl2008;

  Document();
  Document(Document&&) noexcept = default;
  Document& operator=(Document&&) noexcept = default;

  /// The line index, computed on the first call.
  const LineStartIndex& line_starts() const;
  /// Whether the line index has been computed yet.
  bool line_starts_ready() const;
  /// The column marks of long lines, computed with the line index.
  const LongLineColumns& long_line_columns() const;

 private:
  struct LineCell {
    std::once_flag once;
    LineStartIndex starts;
    LongLineColumns columns;
    std::atomic<bool> ready{false};
  };
  std::unique_ptr<LineCell> lines_;
};

/// Parses `text` (taken over) into a `Document`; never fails.
Document build_document(std::string text);

/// Drops the tree and tokens of a document of which only the text is still read (positions
/// and messages); the document then has no tokens and a null root.
void release_syntax(Document& document);

/// The tree of `document` when it is the one a plain parse of its text gives (no directive
/// line hidden from the parser), so that another reader of the same text may take it, with
/// `parse_errors`, for its own parse; none otherwise, or when the tree was let go.
treelex::SyntaxNode plain_parse_tree(const Document& document);

/// The parse messages, root and tokens of one parse.
struct ParsedText {
  std::vector<ParseMessage> messages;
  std::vector<treelex::ParseError> errors;
  treelex::SyntaxNode root;
  treelex::TokenList tokens;
};

/// Tokenises and parses `text` as one design file.
ParsedText parse_text(treelex::VhdlRevision revision, std::string_view text);

/// Appends every token below `node`, in document order.
void subtree_tokens(const treelex::SyntaxNode& node, std::vector<treelex::SyntaxToken>& out);

/// Text start of a token: its offset plus the length of its leading trivia.
inline std::uint64_t text_start(const treelex::SyntaxToken& token) { return token.offset() + token.trivia_len(); }

/// The entry of `document.tokens` before the token whose text starts where `token`'s does
/// (a token of another tree that starts at the same offset finds the same one); none for
/// the first token and for a text start that no token has.
treelex::SyntaxToken previous_token(const Document& document, const treelex::SyntaxToken& token);

/// The entry of `document.tokens` after the token whose text starts where `token`'s does,
/// or none when there is none or it is the end-of-file token.
treelex::SyntaxToken following_token(const Document& document, const treelex::SyntaxToken& token);

/// The index in `document.tokens` of the token whose text starts at `start`, if any.
std::optional<std::size_t> token_index_at(const Document& document, std::uint64_t start);

/// Whether the layers refuse `document` for its syntax errors: it has some and holds more
/// than comments and white space. The one test every layer and front end asks.
bool has_syntax_failure(const Document& document);

/// The syntax errors worth showing: the first, and each later one at least two lines below
/// every earlier one.
std::vector<const ParseMessage*> reportable_parse_errors(const Document& document);

/// (line, column) from 1 of a byte offset; see `offset_to_line_col` of the line index.
std::pair<std::uint64_t, std::uint64_t> offset_to_line_col(const Document& document, std::uint64_t offset);

/// The byte offset of a line and column (from 1).
std::uint64_t line_col_to_offset(const Document& document, std::uint64_t line, std::uint64_t column);

/// Structural equality of two nodes: the same place (offset, index, equal parents) over
/// equal green records.
bool syntax_node_eq(const treelex::SyntaxNode& a, const treelex::SyntaxNode& b);

/// Element-wise equality of two green child lists over the length of `a`.
bool green_children_eq(const treelex::GreenNode& a, const treelex::GreenNode& b);

/// Equal trivia, kind and text symbol.
bool green_token_eq(const treelex::GreenToken& a, const treelex::GreenToken& b);

}  // namespace dulko
