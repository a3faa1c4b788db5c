// A document built like another must be the document `build_document` gives for the same
// text, whether the other's tree serves or the text is parsed.
#include "document/same_shape_document.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dulko {
namespace {

void expect_same_document(const Document& got, const Document& expected) {
  EXPECT_EQ(got.text, expected.text);
  EXPECT_EQ(got.parse_messages, expected.parse_messages);
  EXPECT_EQ(got.directive_patches, expected.directive_patches);
  EXPECT_EQ(got.is_utf8, expected.is_utf8);
  EXPECT_EQ(got.revision, expected.revision);
  ASSERT_EQ(got.tokens.size(), expected.tokens.size());
  for (std::size_t i = 0; i < got.tokens.size(); ++i) {
    EXPECT_EQ(got.tokens[i].kind(), expected.tokens[i].kind()) << i;
    EXPECT_EQ(got.tokens[i].offset(), expected.tokens[i].offset()) << i;
    EXPECT_EQ(got.tokens[i].symbol(), expected.tokens[i].symbol()) << i;
    EXPECT_EQ(got.tokens[i].parent().kind(), expected.tokens[i].parent().kind()) << i;
  }
  EXPECT_TRUE(syntax_node_eq(got.root, expected.root));
}

TEST(SameShapeDocument, EqualsTheDocumentOfTheText) {
  const struct {
    const char* what;
    const char* shape;
    const char* text;
  } cases[] = {
      {"relaid", "ENTITY e IS PORT (a : IN bit); END;  -- c\n",
       "entity e is\n  port (\n    a : in bit\n  );\nend; -- c\n"},
      {"comments moved", "entity e is /* b */ end; -- c", "-- c\nentity e is\nend;\n/* b */"},
      {"invalid UTF-8 in a comment", "entity e is end; -- \xff", "entity e is\nend;\n-- \xff\n"},
      {"other tokens", "entity e is end;", "entity e is end e;"},
      {"a directive line", "entity e is\n-- ifdef SIM\nend;\n", "entity e is\n`ifdef SIM\nend;\n"},
      // The text's directive lines are hidden from the parser before the shape is tried.
      {"directive lines relaid", "package p is\n  `if X then\n  constant c : integer := 1;\n  `else\nend;\n",
       "PACKAGE p IS\r\n`if X then\r\n    constant c : integer := 1;\r\n`else  \r\nEND;\r\n"},
      {"a directive after code", "entity e is end;\n", "entity e is\nend; `protect end\n"},
      {"a lone backtick", "entity e is\nend;\n", "entity e is\n`\nend;\n"},
      {"a directive where the shape has a token", "entity e is\nend e;\n", "entity e is\nend `e\n;\n"},
      {"a shape with errors", "entity e is", "entity e\nis"},
      {"a text with errors", "entity e is end;", "entity e is end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Document shape = build_document(c.shape);
    expect_same_document(build_document_like(shape, c.text), build_document(c.text));
  }
}

TEST(SameShapeDocument, AShapeWithADirectiveServesItsCommentedText) {
  // The shape's tree was parsed with the directive as a comment; so is the text.
  const Document shape = build_document("entity e is\n`ifdef SIM\nend;\n");
  ASSERT_EQ(shape.directive_patches.size(), 1u);
  const std::string text = "entity e is\n  --ifdef SIM\nend;\n";
  const Document built = build_document_like(shape, text);
  expect_same_document(built, build_document(text));
  EXPECT_TRUE(built.directive_patches.empty());
}

}  // namespace
}  // namespace dulko
