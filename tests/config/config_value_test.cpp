// Reading configuration values: YAML 1.2 core-schema scalars, JSON equality, the debug
// form and hostile inputs.

#include "config/config_value.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dulko {
namespace {

// Parses text that is expected to be valid. A parse error is recorded as a failure, but a value is
// still returned, so a later lookup in the same test may find nothing.
ConfigValue yaml(std::string_view text) {
  ConfigParseResult r = parse_yaml_config(text);
  EXPECT_TRUE(r.ok()) << r.error;
  return r.value;
}

TEST(ConfigValueTest, PlainScalarsFollowTheCoreSchema) {
  struct Row {
    const char* text;
    const char* debug;
  };
  // Only the listed spellings are typed: "tRue", "1_000" and "0b101" stay strings. A leading zero
  // does not mean octal, so 007 is 7, whereas 0o17 is 8 + 7 = 15. The largest unsigned 64-bit
  // integer, 18446744073709551615, is kept exactly; one more no longer fits and becomes a rounded
  // float.
  const Row rows[] = {
      {"yes", "String(\"yes\")"},
      {"no", "String(\"no\")"},
      {"on", "String(\"on\")"},
      {"true", "Bool(true)"},
      {"False", "Bool(false)"},
      {"TRUE", "Bool(true)"},
      {"tRue", "String(\"tRue\")"},
      {"~", "Null"},
      {"null", "Null"},
      {"NULL", "Null"},
      {"5", "Number(5)"},
      {"+5", "Number(5)"},
      {"-5", "Number(-5)"},
      {"007", "Number(7)"},
      {"0x1F", "Number(31)"},
      {"0o17", "Number(15)"},
      {"1.5", "Number(1.5)"},
      {"1.0", "Number(1.0)"},
      {"-2.50", "Number(-2.5)"},
      {"1e3", "Number(1000.0)"},
      {"1e20", "Number(1e20)"},
      {".5", "Number(0.5)"},
      {"0.0001", "Number(0.0001)"},
      {"1e-7", "Number(1e-7)"},
      {".inf", "Number(.inf)"},
      {"-.Inf", "Number(-.inf)"},
      {".NaN", "Number(.nan)"},
      {"18446744073709551615", "Number(18446744073709551615)"},
      {"-9223372036854775808", "Number(-9223372036854775808)"},
      {"18446744073709551616", "Number(1.8446744073709552e19)"},
      {"123456789012345678.5", "Number(1.2345678901234568e17)"},
      {"1_000", "String(\"1_000\")"},
      {"0b101", "String(\"0b101\")"},
      {"12:30", "String(\"12:30\")"},
      {"=1", "String(\"=1\")"},
      {"1.2.3", "String(\"1.2.3\")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The value from yaml() is a temporary that lives to the end of this statement, so the pointer
    // from find() must not be stored for later use.
    EXPECT_EQ(yaml(std::string("v: ") + row.text).find("v")->debug_string(), row.debug);
  }
}

// Quotes and block style keep a scalar from being typed, and so does the !!str tag on an otherwise
// plain 12. The block scalar keeps its final line feed.
TEST(ConfigValueTest, QuotedAndBlockScalarsStayStrings) {
  ConfigValue v = yaml("a: \"5\"\nb: 'true'\nc: |\n  x\nd: \"\"\ne: !!str 12\n");
  EXPECT_EQ(v.find("a")->debug_string(), "String(\"5\")");
  EXPECT_EQ(v.find("b")->debug_string(), "String(\"true\")");
  EXPECT_EQ(v.find("c")->debug_string(), "String(\"x\\n\")");
  EXPECT_EQ(v.find("d")->debug_string(), "String(\"\")");
  EXPECT_EQ(v.find("e")->debug_string(), "String(\"12\")");
}

TEST(ConfigValueTest, IntegersAreKeptApartFromFloats) {
  ConfigValue v = yaml("i: 3\nf: 3.0\nn: -3\n");
  EXPECT_EQ(v.find("i")->as_number()->kind, ConfigNumber::Kind::PosInt);
  EXPECT_EQ(v.find("f")->as_number()->kind, ConfigNumber::Kind::Float);
  EXPECT_EQ(v.find("n")->as_number()->kind, ConfigNumber::Kind::NegInt);
  // 3 and 3.0 are unequal because the kind takes part in the comparison, so a setting of 3.0 does
  // not pass for the integer 3.
  EXPECT_FALSE(*v.find("i") == *v.find("f"));
}

// A tag of the document's own, such as !custom, stays as a wrapper around the value, and readers
// have to call untagged() to get at the text. The standard tag !!int is resolved while parsing and
// leaves a plain number.
TEST(ConfigValueTest, TagsAreKeptAndLookedThrough) {
  ConfigValue v = yaml("a: !custom hello\nb: !!int 42\nc: !list [1]\n");
  const ConfigValue* a = v.find("a");
  ASSERT_EQ(a->kind(), ConfigValue::Kind::Tagged);
  EXPECT_EQ(*a->tag(), "!custom");
  EXPECT_EQ(*a->untagged().as_string(), "hello");
  EXPECT_EQ(a->debug_string(), "TaggedValue { tag: !custom, value: String(\"hello\") }");
  EXPECT_EQ(v.find("b")->debug_string(), "Number(42)");
  EXPECT_EQ(v.find("c")->debug_string(), "TaggedValue { tag: !list, value: Sequence [Number(1)] }");
}

TEST(ConfigValueTest, MappingsKeepDocumentOrderAndDuplicates) {
  ConfigValue v = yaml("z: 1\na: 2\nz: 3\n");
  const ConfigMapping* m = v.as_mapping();
  ASSERT_NE(m, nullptr);
  // All three entries are kept, the repeated key included. A lookup returns the last one, so z is
  // 3, but code that walks the mapping meets z twice.
  ASSERT_EQ(m->size(), 3u);
  EXPECT_EQ(*(*m)[0].key.as_string(), "z");
  EXPECT_EQ(*(*m)[1].key.as_string(), "a");
  EXPECT_EQ(v.find("z")->debug_string(), "Number(3)");
}

TEST(ConfigValueTest, DebugFormOfCollectionsAndEscapes) {
  // Keys need not be strings: 2 and true are kept with their own types, and the debug form prints
  // them bare while a string key gets quotes.
  ConfigValue v = yaml("k: [1, \"a\\\"b\\\\c\", {x: null, 2: true, true: []}, {}]\n");
  EXPECT_EQ(v.find("k")->debug_string(),
            "Sequence [Number(1), String(\"a\\\"b\\\\c\"), Mapping {\"x\": Null, 2: Bool(true), "
            "true: Sequence []}, Mapping {}]");
  EXPECT_EQ(ConfigValue::from_string("\r\n\t\x01\xC3\xA9").debug_string(),
            "String(\"\\r\\n\\t\\u{1}\xC3\xA9\")");
  EXPECT_EQ(ConfigValue::from_string("it's").debug_string(), "String(\"it's\")");
}

TEST(ConfigValueTest, EmptyAndCommentOnlyTextsAreNull) {
  EXPECT_TRUE(yaml("").is_null());
  EXPECT_TRUE(yaml("# only a comment\n\n").is_null());
  EXPECT_TRUE(parse_config_text("   \n").value.is_null());
}

TEST(ConfigValueTest, FirstDocumentIsTheValue) {
  EXPECT_EQ(yaml("a: 1\n---\nb: 2\n").debug_string(), "Mapping {\"a\": Number(1)}");
  EXPECT_EQ(yaml("a: 1\n...\nb: 2\n").debug_string(), "Mapping {\"a\": Number(1)}");
  // A second top-level node without a document marker is a syntax error.
  EXPECT_FALSE(parse_yaml_config("- a\nb: c\n").ok());
  // Later documents are dropped but still have to parse: an unclosed list in the second one makes
  // the whole text fail.
  EXPECT_FALSE(parse_yaml_config("a: 1\n---\nb: [\n").ok());
}

TEST(ConfigValueTest, AliasesAreExpanded) {
  ConfigValue v = yaml("base: &b {disable: true}\nother: *b\n");
  // An alias yields a value equal to its anchor, so later code need not know that one was used.
  EXPECT_EQ(*v.find("base"), *v.find("other"));
}

TEST(ConfigValueTest, JsonAndYamlReadersGiveEqualValues) {
  const std::string json =
      "{\"rule\": {\"port_007\": {\"spaces_after\": 4, \"disable\": false, \"x\": 1.5,"
      " \"y\": null, \"z\": \"yes\", \"l\": [\"a\", -1, 1e3, true]}}, \"e\":{\"a\":1}, \"u\": "
      "\"\\u00e9\\t\\/\", \"dup\": 1, \"dup\": 2}";
  ConfigParseResult from_json = parse_json_config(json);
  ASSERT_TRUE(from_json.ok()) << from_json.error;
  // The same JSON text goes to both readers, since JSON syntax is also accepted as YAML flow
  // style. It includes a repeated key, escapes and a negative number, where two readers could
  // easily differ.
  ConfigParseResult from_yaml = parse_yaml_config(json);
  ASSERT_TRUE(from_yaml.ok()) << from_yaml.error;
  EXPECT_EQ(from_json.value, from_yaml.value);
  EXPECT_EQ(parse_config_text(json).value, from_json.value);
  // rule, e, u and dup twice make five entries, so the JSON reader keeps duplicates too instead of
  // merging them.
  EXPECT_EQ(from_json.value.as_mapping()->size(), 5u);
}

TEST(ConfigValueTest, TextThatIsNotJsonFallsBackToYaml) {
  // A trailing comma is no JSON, but a valid YAML flow mapping.
  ConfigParseResult r = parse_config_text("{\"a\": 1,}");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value.find("a")->debug_string(), "Number(1)");
}

TEST(ConfigValueTest, SyntaxErrorsGiveText) {
  // These texts fail in both readers, as parse_config_text falls back to YAML when the text is not
  // JSON. The caller can rely on a non-empty error whenever ok() is false.
  for (const char* text : {"a: [1, 2", "a: b: c", "\"unterminated", "- a\nb: c\n", "{a: 1}}"}) {
    SCOPED_TRACE(text);
    ConfigParseResult r = parse_config_text(text);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(ConfigValueTest, DeepNestingIsRefusedWithoutOverflow) {
  // 300 lies just above the limit of 256 levels. 100000 is deep enough to endanger the stack if a
  // parser recursed before checking the depth.
  for (std::size_t depth : {300u, 100000u}) {
    SCOPED_TRACE(depth);
    std::string flow = std::string(depth, '[') + std::string(depth, ']');
    ConfigParseResult r = parse_config_text(flow);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("nesting deeper than 256 levels"), std::string::npos) << r.error;
    std::string block;
    // The block form is capped at 3000 levels because its indentation grows with the square of the
    // depth: 3000 levels take about 4.5 MB, while 100000 would take about 5 GB.
    for (std::size_t i = 0; i < std::min<std::size_t>(depth, 3000); ++i) {
      block += std::string(i, ' ') + "k:\n";
    }
    r = parse_yaml_config(block);
    EXPECT_FALSE(r.ok());
  }
  // Guards the other side of the limit: 200 levels must still load, so the limit cannot be lowered
  // below that without notice.
  std::string ok_depth = std::string(200, '[') + std::string(200, ']');
  EXPECT_TRUE(parse_config_text(ok_depth).ok());
}

TEST(ConfigValueTest, AliasBombIsRefused) {
  std::string text = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
  char prev = 'a';
  // Each line holds ten aliases to the line before, for example "b: &b [*a, *a, ...]". The list a
  // has 10 scalars, b stands for 100, and k, the eleventh, for 10 to the power of 11, all from a
  // text of a few hundred bytes. The size must therefore be limited during expansion, not by the
  // length of the input.
  for (char c = 'b'; c <= 'k'; ++c) {
    text += std::string(1, c) + ": &" + c + " [";
    for (int i = 0; i < 10; ++i) text += std::string(i ? ", *" : "*") + prev;
    text += "]\n";
    prev = c;
  }
  ConfigParseResult r = parse_yaml_config(text);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, "the document is too large after alias expansion");
}

TEST(ConfigValueTest, JsonConversionRoundTrips) {
  ConfigValue v = yaml("a: [1, -2, 2.5, \"s\", true, null]\nb: {c: !t {d: 1}}\n3: x\n");
  auto j = config_value_to_json(v);
  ASSERT_TRUE(j.has_value());
  // The conversion loses information: the tag !t disappears and the number key 3 becomes the
  // string "3". That is why only `a`, which has neither, is compared after the way back.
  EXPECT_EQ(j->dump(), R"({"a":[1,-2,2.5,"s",true,null],"b":{"c":{"d":1}},"3":"x"})");
  ConfigValue back = config_value_from_json(*j);
  EXPECT_EQ(back.find("a")->debug_string(), v.find("a")->debug_string());
  // A list as a key has no JSON form, so the result is empty and not a partly converted object.
  EXPECT_FALSE(config_value_to_json(yaml("? [1]\n: x\n")).has_value());
}

TEST(ConfigValueTest, Utf8Validation) {
  EXPECT_TRUE(is_valid_utf8("plain ascii text that is long enough"));
  // One sequence each of two, three and four bytes, the lengths UTF-8 allows beyond ASCII.
  EXPECT_TRUE(is_valid_utf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
  // A lead byte that announces a second byte at the very end of the text; the check must not read
  // past the end to find it.
  EXPECT_FALSE(is_valid_utf8("\xC3"));
  EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(is_valid_utf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  // The bad byte comes after eight valid ones, so a check that handled the text in blocks of eight
  // would still have to look at the rest.
  EXPECT_FALSE(is_valid_utf8("abcdefgh\xFF"));
}

}  // namespace
}  // namespace dulko
