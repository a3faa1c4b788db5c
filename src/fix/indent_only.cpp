// Indentation only: both texts are indexed by the items that begin their lines, and only
// the blanks in front of items that begin a line in both texts are replaced.
#include "fix/indent_only.hpp"

#include <algorithm>
#include <vector>

#include "document/apply_edits.hpp"
#include "format/format_document.hpp"

namespace dulko {
namespace {

// The start of the line holding `offset`, when only spaces and tabs lie before it there.
std::optional<std::uint64_t> leading_line_start(std::string_view text, std::uint64_t offset) {
  std::uint64_t p = offset;
  while (p > 0) {
    const char c = text[p - 1];
    // Position p lies just past the newline, so it is the line start: offset 4 in "a\n  b" steps
    // back over two blanks and gives 2.
    if (c == '\n') return p;
    if (c != ' ' && c != '\t') return std::nullopt;
    --p;
  }
  return 0;
}

}  // namespace

// Tokens are walked with their leading trivia: `at` starts at the token's offset and grows by each
// trivia's length, so after the trivia loop it stands on the token's own text.
ItemLineIndex index_token_texts(const Document& document) {
  ItemLineIndex index;
  const std::string_view text = document.text;
  for (std::size_t i = 0; i < document.tokens.size(); ++i) {
    const treelex::SyntaxToken& token = document.tokens[i];
    std::uint64_t at = token.offset();
    std::uint64_t ordinal = 0;
    for (const treelex::Trivia& t : token.trivia()) {
      if (t.kind() == treelex::TriviaKind::LineComment || t.kind() == treelex::TriviaKind::BlockComment) {
        if (const auto start = leading_line_start(text, at)) index.emplace(LineItemKey{i, ordinal}, std::make_pair(*start, at));
        // Comments that share a line with earlier text are counted too, so a comment keeps its
        // ordinal when only one of the two texts puts it at a line start.
        ++ordinal;
      }
      at += t.byte_length();
    }
    // The end-of-file token gets no entry of its own, but comments in front of it were indexed
    // above.
    if (token.kind() != treelex::TokenKind::Eof) {
      if (const auto start = leading_line_start(text, at)) index.emplace(LineItemKey{i, token_item}, std::make_pair(*start, at));
    }
  }
  return index;
}

FormatResult format_text(const Document& document, const Config& config) {
  FormatResult formatted = format_document(document, config.format_settings);
  if (std::holds_alternative<FormatError>(formatted)) return formatted;
  const Document out = build_document(std::move(std::get<std::string>(formatted)));
  const ItemLineIndex input_index = index_token_texts(document);
  const ItemLineIndex output_index = index_token_texts(out);
  const std::string_view in_text = document.text;
  const std::string_view out_text = out.text;
  std::vector<TextEdit> edits;
  // Keys match by token index and comment ordinal, so pairing relies on both texts holding the
  // same tokens and comments in the same order.
  for (const auto& [key, range] : input_index) {
    const auto found = output_index.find(key);
    // An item that begins a line in the input only is skipped, which leaves the input's line
    // breaks as they are.
    if (found == output_index.end()) continue;
    const std::string_view old_indent = in_text.substr(range.first, range.second - range.first);
    const std::string_view new_indent = out_text.substr(found->second.first, found->second.second - found->second.first);
    if (old_indent != new_indent) edits.push_back(TextEdit{std::string(new_indent), range.first, range.second});
  }
  // The hash map yields items in no useful order. A line has one leading item, so the starts are
  // distinct and suffice for sorting.
  std::sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) { return a.start < b.start; });
  return apply_edits(in_text, edits);
}

}  // namespace dulko
