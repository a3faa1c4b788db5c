// The pipeline's hand-over of its own verification parse and of a borrowed node index:
// whatever is handed over must be what parsing the result afresh gives.
#include "format/format_document.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "config/config.hpp"
#include "document/same_shape_document.hpp"

namespace dulko {
namespace {

struct Row {
  const char* name;
  const char* text;
  bool parse_handed_over;
};

const Row rows[] = {
    {"plain text", "entity e is\nport(a:in bit;b:out bit);\nend;\n", true},
    // The passes after verification move white space and comments only, so the changed
    // text takes the verified parse's nodes; so does a text with restored directives, once
    // they are patched again.
    {"aligned trailing comments change the text", "entity e is port(a:in bit; -- a\nbb:out bit -- b\n);\nend;\n",
     true},
    // Gaps widened and narrowed in several lists, the tree moved in place of a parse.
    {"trailing comments aligned in several lists",
     "entity e is port(a:in bit;       -- a\nbbbbbbbb:out bit -- b\n);\nend;\n"
     "architecture rtl of e is\nsignal s : bit; -- s\nsignal long_name : bit;    -- l\nbegin\n"
     "u: entity work.e port map(a => s,   -- x\nbbbbbbbb => long_name); -- y\n"
     "process begin\nwait; -- w\ns <= '1';            -- z\nend process;\nend;\n",
     true},
    {"aligned comments with CR LF line ends", "entity e is port(a:in bit; -- a\r\nbb:out bit -- b\r\n);\r\nend;\r\n",
     true},
    {"line ends converted back to CR LF", "entity e is\r\nend;\r\n", true},
    {"comments on lines of their own", "-- head\nentity e is\n  -- inside\nend;\n", true},
    {"a tool directive restored", "`protect begin\nentity e is\nend;\n", true},
    {"indented directives restored to column 1 with CR LF",
     "package p is\r\n  `if X then\r\n  constant c : integer := 1;\r\n  `else\r\nconstant c : integer := 2;\r\n"
     "`end if\r\nend;\r\n",
     true},
    {"a directive after code", "entity e is\n  port (a : in bit); `pragma keep  \nend entity e;\n", true},
    {"directives with aligned trailing comments",
     "entity e is port(a:in bit; -- a\n`if X then\nbb:out bit -- b\n`end if\n);\nend;\n", true},
};

void expect_same_document(const Document& a, const Document& b) {
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.parse_messages, b.parse_messages);
  ASSERT_EQ(a.tokens.size(), b.tokens.size());
  for (std::size_t i = 0; i < a.tokens.size(); ++i) {
    EXPECT_EQ(a.tokens[i].kind(), b.tokens[i].kind()) << i;
    EXPECT_EQ(text_start(a.tokens[i]), text_start(b.tokens[i])) << i;
    EXPECT_EQ(a.tokens[i].offset(), b.tokens[i].offset()) << i;
    const auto ta = a.tokens[i].trivia();
    const auto tb = b.tokens[i].trivia();
    ASSERT_EQ(ta.size(), tb.size()) << i;
    for (std::size_t k = 0; k < ta.size(); ++k) EXPECT_TRUE(ta[k] == tb[k]) << i << " " << k;
  }
  EXPECT_EQ(a.is_utf8, b.is_utf8);
  EXPECT_EQ(a.directive_patches, b.directive_patches);
  EXPECT_EQ(a.root.full_len(), b.root.full_len());
  EXPECT_TRUE(syntax_node_eq(a.root, b.root));
}

TEST(FormatDocument, HandsOverAParseOfTheResult) {
  const Config config;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Document document = build_document(row.text);
    const NodeKindIndex index(document.root);
    std::optional<Document> parsed;
    const FormatResult result =
        format_document(document, config.format_settings, FormatExtras{&index, &parsed});
    const FormatResult plain = format_document(document, config.format_settings);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    ASSERT_TRUE(std::holds_alternative<std::string>(plain));
    // A parse handed over holds the text, and the string returned is then empty.
    const std::string& text = std::get<std::string>(plain);
    EXPECT_EQ(parsed ? parsed->text : std::get<std::string>(result), text);
    EXPECT_EQ(parsed.has_value(), row.parse_handed_over);
    if (parsed) {
      EXPECT_TRUE(std::get<std::string>(result).empty());
      expect_same_document(*parsed, build_document(text));
    }

    const FormattedDocument handed = pipeline_formatter().format_and_parse(document, config, &index);
    ASSERT_EQ(handed.index(), 0u);
    expect_same_document(std::get<0>(handed), build_document(text));
  }
}

TEST(FormatDocument, ErrorsPassThroughTheParsingEntry) {
  const Config config;
  const Document document = build_document("entity e is port(;\nend;\n");
  const FormattedDocument handed = pipeline_formatter().format_and_parse(document, config, nullptr);
  ASSERT_EQ(handed.index(), 1u);
  EXPECT_TRUE(std::holds_alternative<FormatSyntaxErrors>(std::get<1>(handed)));
}

TEST(FormatDocument, DirectivesAfterCodeStayInTheirPlaceUnchanged) {
  const Config config;
  struct Case {
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"entity e is\nend entity e; `protect end\n", "entity e is\nend entity e; `protect end\n"},
      {"entity e is\n  port (a : in bit); `pragma keep  \nend entity e;\n",
       "entity e is\n  port (\n    a : in    bit\n  ); `pragma keep\nend entity e;\n"},
      {"  `protect begin\nentity e is\nend entity e; `protect end\n",
       "`protect begin\nentity e is\nend entity e; `protect end\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const FormatResult result = format_document(build_document(c.input), config.format_settings);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), c.output);
  }
}

// A handed-over document loses its tree only after the last reader saw it, keeps its text,
// messages and directive lines, and the result is the one of the ordinary entry; so is a
// refusal, which leaves the tree as it is.
TEST(FormatDocument, HandedOverDocumentLosesOnlyItsTree) {
  const Config config;
  const char* texts[] = {
      "entity e is\nport(a:in bit;b:out bit);\nend;\n",
      "entity e is port(a:in bit; -- a\nbb:out bit -- b\n);\nend;\n",
      "entity e is\r\nend;\r\n",
      "entity e is\n`if FOO then\nend;\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Document kept = build_document(text);
    const FormattedDocument expected = pipeline_formatter().format_and_parse(kept, config, nullptr);
    Document handed = build_document(text);
    std::size_t tokens_seen = 0;
    int calls = 0;
    FormattedDocument result = format_and_parse_spent(handed, config, [&] {
      ++calls;
      tokens_seen = handed.tokens.size();
    });
    ASSERT_EQ(result.index(), expected.index());
    ASSERT_EQ(result.index(), 0u);
    // The formatted document may come without a token list; its tree has the tokens.
    Document& formatted = std::get<0>(result);
    ASSERT_FALSE(formatted.root.is_none());
    fill_token_list(formatted);
    expect_same_document(formatted, std::get<0>(expected));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tokens_seen, kept.tokens.size());
    EXPECT_TRUE(handed.tokens.empty());
    EXPECT_TRUE(handed.root.is_none());
    EXPECT_EQ(handed.text, kept.text);
    EXPECT_EQ(handed.directive_patches, kept.directive_patches);
  }
  Document refused = build_document("entity is;;\n");
  int calls = 0;
  const FormattedDocument result = format_and_parse_spent(refused, config, [&] { ++calls; });
  EXPECT_EQ(result.index(), 1u);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(refused.tokens.empty());
}

// The nodes-by-kind index handed over with the document is read for the layout and then
// emptied, before the tree goes; the result is the one made with a kept index.
TEST(FormatDocument, HandedOverIndexIsEmptiedOnceRead) {
  const Config config;
  const char* text = "entity e is\nport(a:in bit;b:out bit);\nend;\n\narchitecture rtl of e is\nbegin\nend;\n";
  const Document kept = build_document(text);
  const NodeKindIndex kept_index(kept.root);
  const FormattedDocument expected = pipeline_formatter().format_and_parse(kept, config, &kept_index);
  Document handed = build_document(text);
  NodeKindIndex index(handed.root);
  ASSERT_NE(index.size(), 0u);
  std::size_t size_at_release = 1;
  const FormattedDocument result =
      pipeline_formatter().format_and_parse_spent(handed, config, &index, [&] { size_at_release = index.size(); });
  ASSERT_EQ(result.index(), 0u);
  ASSERT_EQ(expected.index(), 0u);
  EXPECT_EQ(std::get<0>(result).text, std::get<0>(expected).text);
  EXPECT_EQ(size_at_release, 0u);
  EXPECT_EQ(index.size(), 0u);
}

}  // namespace
}  // namespace dulko
