// The indent-only run: only the blanks before items that begin a line in both texts change.
#include "fix/indent_only.hpp"

#include <gtest/gtest.h>

#include "format/format_document.hpp"

namespace dulko {
namespace {

// Builds a document from the text and runs the indent-only formatter on it with the default
// Config. The result holds either the new text or a FormatError, so a refused input fails the
// expectation here.
std::string indent_only(const std::string& text) {
  FormatResult r = format_text(build_document(text), Config{});
  EXPECT_TRUE(std::holds_alternative<std::string>(r));
  // EXPECT does not stop the function, so the alternative is checked again: std::get on an error
  // would throw. A refused input gives an empty string.
  return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : std::string();
}

TEST(IndentOnly, Texts) {
  struct Row {
    const char* name;
    std::string input;
    std::string expected;
  };
  // Only blanks before an item that begins a line in both texts may change. In the joined-line row
  // "is" begins a line in the input alone, so its five blanks stay.
  const Row rows[] = {
      {"already formatted", "entity e is\n  port (a : in bit);\nend entity e;\n",
       "entity e is\n  port (a : in bit);\nend entity e;\n"},
      {"re-indented, tabs replaced", "entity e is\n\t\tport (a : in bit);\n      end entity e;\n",
       "entity e is\n  port (a : in bit);\nend entity e;\n"},
      {"spacing inside lines stays", "entity e is\n    port (a  :  in bit);\nend entity e;\n",
       "entity e is\n  port (a  :  in bit);\nend entity e;\n"},
      {"a line the formatter joins keeps its break and indentation", "entity e\n     is\nend entity e;\n",
       "entity e\n     is\nend entity e;\n"},
      {"comment on its own line is indented", "entity e is\n-- c\n    port (a : in bit);\nend entity e;\n",
       "entity e is\n  -- c\n  port (a : in bit);\nend entity e;\n"},
      {"trailing comment stays in place", "entity e is   -- c\n    port (a : in bit);\nend entity e;\n",
       "entity e is   -- c\n  port (a : in bit);\nend entity e;\n"},
      {"carriage returns stay", "entity e is\r\n    port (a : in bit);\r\nend entity e;\r\n",
       "entity e is\r\n  port (a : in bit);\r\nend entity e;\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(indent_only(row.input), row.expected);
  }
}

TEST(IndentOnly, SyntaxErrorsAreReturned) {
  FormatResult r = format_text(build_document("entity e is\nend entity\n"), Config{});
  // The entity lacks its closing semicolon. This check must be fatal, since the std::get below
  // needs the error alternative.
  ASSERT_TRUE(std::holds_alternative<FormatError>(r));
  EXPECT_TRUE(std::holds_alternative<FormatSyntaxErrors>(std::get<FormatError>(r)));
}

TEST(IndentOnly, IndexHoldsOnlyLineLeadingItems) {
  const Document doc = build_document("entity e is -- t\n  -- own\n  port (a : in bit);\nend entity e;\n");
  const ItemLineIndex index = index_token_texts(doc);
  // "entity" (token 0) begins line 1; "e" and "is" do not.
  ASSERT_TRUE(index.contains(LineItemKey{0, token_item}));
  // The pair is the offset of the line start and that of the item. Equal offsets mean no
  // indentation, yet the item is still indexed.
  EXPECT_EQ(index.at(LineItemKey{0, token_item}), std::make_pair(std::uint64_t{0}, std::uint64_t{0}));
  EXPECT_FALSE(index.contains(LineItemKey{1, token_item}));
  // Token 3 is "port": its trivia holds the trailing comment (ordinal 0, not line-leading)
  // and the comment of its own line (ordinal 1).
  EXPECT_FALSE(index.contains(LineItemKey{3, 0}));
  ASSERT_TRUE(index.contains(LineItemKey{3, 1}));
  // The first line takes 16 characters and a newline, so the second starts at 17 and two blanks
  // put the comment at 19.
  EXPECT_EQ(index.at(LineItemKey{3, 1}), std::make_pair(std::uint64_t{17}, std::uint64_t{19}));
  // The comment ends at 25, its newline takes that byte, and "port" follows two blanks after 26.
  EXPECT_EQ(index.at(LineItemKey{3, token_item}), std::make_pair(std::uint64_t{26}, std::uint64_t{28}));
}

}  // namespace
}  // namespace dulko
