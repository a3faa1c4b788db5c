// The shared iteration steps over configuration values, file rules, ports, inputs and
// indentation maps.
#include "rules/iteration_adapters.hpp"

#include <gtest/gtest.h>

#include <set>

namespace dulko {
namespace {

// Drives stepping functions over small hand-made inputs. A cursor is set on local test data, a
// next_ function is called until it returns null or an empty optional, and what it yields is
// gathered and compared with an expected list, so both the choice of items and their order are
// checked. The collect_ functions, which go through a whole list in one call, are compared in the
// same way. The same-line tests first build a Config from YAML text and then step through rule and
// kind pairs against it.
ConfigValue text(std::string s) { return ConfigValue::from_string(std::move(s)); }

TEST(IterationAdapters, PathPatterns) {
  const std::vector<ConfigValue> items = {
      text(".\\src\\tb\\*.vhd"), text("./"), ConfigValue::from_uint(5), text("././a/./b"),
      ConfigValue::tagged("!t", text("c\\d")), text("tb/"), text(".//x"),
  };
  // Seven items give six results: the number is skipped, while "./" stays as an empty string.
  // Leading "./" is stripped repeatedly but an inner one is kept, so "././a/./b" becomes "a/./b".
  // A tagged string counts as its text.
  const std::vector<std::string> expected = {"src/tb/*.vhd", "", "a/./b", "c/d", "tb/", "/x"};
  EXPECT_EQ(collect_testbench_patterns(items), expected);
}

TEST(IterationAdapters, ExcludePatternsDropTrailingSlashesAndEmpties) {
  const std::vector<ConfigValue> items = {text("build/"), text("./"), text("gen//"), ConfigValue::from_bool(true),
                                          text("./././"), text("a\\b\\")};
  // Items that shrink to nothing are dropped here, unlike in the testbench patterns. "gen//" loses
  // both slashes, and "a\b\" first becomes "a/b/" and then "a/b".
  const std::vector<std::string> expected = {"build", "gen", "a/b"};
  EXPECT_EQ(collect_path_patterns(items), expected);
  // The step itself moves past the empty item to the next one.
  ConfigValueCursor cursor{std::span<const ConfigValue>(items).subspan(1)};
  EXPECT_EQ(next_exclude_pattern(cursor), std::optional<std::string>("gen"));
  // This call has to pass two items, the boolean and "./././", before it reaches "a\b\".
  EXPECT_EQ(next_exclude_pattern(cursor), std::optional<std::string>("a/b"));
  EXPECT_EQ(next_exclude_pattern(cursor), std::nullopt);
}

TEST(IterationAdapters, MatchingFileRules) {
  std::vector<FileRule> rules = {
      {"rtl/*.vhd", text("relative")},
      {"/rtl/*.vhd", text("absolute")},
      {"/work/rtl/*.vhd", text("whole")},
      {"*.vhd", text("any")},
      {"", text("empty")},
  };
  // Each path gets a fresh cursor, so matching starts again at the first rule and results come in
  // rule order. Dereferencing as_string() relies on the rule values all being strings.
  auto matches = [&](std::string_view path) {
    std::vector<std::string> out;
    FileRuleCursor cursor{rules, path};
    while (const ConfigValue* v = next_matching_file_rule(cursor)) out.push_back(*v->as_string());
    return out;
  };
  EXPECT_EQ(matches("/work/rtl/top.vhd"), (std::vector<std::string>{"relative", "whole", "any"}));
  EXPECT_EQ(matches("rtl/top.vhd"), (std::vector<std::string>{"relative", "any"}));
  EXPECT_EQ(matches("/rtl/top.vhd"), (std::vector<std::string>{"relative", "absolute", "any"}));
  EXPECT_EQ(matches("x/rtl/sub/top.vhd"), (std::vector<std::string>{"any"}));
  EXPECT_EQ(matches("top.vhdl"), std::vector<std::string>{});
  // After the final slash the last name is empty, which is what the empty pattern matches.
  EXPECT_EQ(matches("dir/"), (std::vector<std::string>{"empty"}));
}

TEST(IterationAdapters, ConfigMessage) {
  EXPECT_EQ(format_config_message(ConfigError{"cfg/dulko.yaml", "bad key"}), "cfg/dulko.yaml: bad key");
}

// The port set handed to the cursor as its template argument. A name in driving alone is an out
// port, in reading alone an in port, and in both an inout port; order lists the names in the order
// they are visited.
struct TestPorts {
  std::set<std::string> driving;
  std::set<std::string> reading;
  std::vector<std::string> order;
};

TEST(IterationAdapters, PortModeMismatches) {
  // Entity: a in, b out, c inout, d out. Component: a in, b inout, c inout, e out, d in.
  const TestPorts entity{{"b", "c", "d"}, {"a", "c"}, {"a", "b", "c", "d"}};
  const TestPorts component{{"b", "c", "e"}, {"a", "b", "c", "d"}, {"a", "b", "c", "e", "d"}};
  PortModeCursor<TestPorts> cursor{component, entity};
  std::vector<std::string> out;
  while (auto name = next_port_mode_mismatch(cursor)) out.push_back(*name);
  // b differs in reading alone and d in both sets, and either is a mismatch. e has no counterpart
  // in the entity and is passed over.
  EXPECT_EQ(out, (std::vector<std::string>{"b", "d"}));
}

TEST(IterationAdapters, InputsOutsideTheProject) {
  const std::map<std::string, std::string> inputs = {
      {"/abs/a.vhd", "a.vhd"}, {"/abs/b.vhd", "b.vhd"}, {"/abs/c.vhd", "c.vhd"}};
  // a is held under its key and b under its mapped value. Either is enough to count as inside, so
  // c alone is left, and it is reported by its mapped value.
  const std::set<std::string> held = {"/abs/a.vhd", "b.vhd"};
  auto has = [&](std::string_view p) { return held.count(std::string(p)) != 0; };
  InputsCursor cursor(inputs, has);
  std::vector<std::string> out;
  while (auto p = next_input_outside_project(cursor)) out.push_back(*p);
  EXPECT_EQ(out, std::vector<std::string>{"c.vhd"});
}

TEST(IterationAdapters, IndentationEditsOnlyForChangedItemsInBoth) {
  const std::string source = "a\n  b\n\tc\n d\n";
  const std::string formatted = "a\n  b\n  c\n";
  // The values are byte ranges of indentation, each in its own text. Item 2 covers the tab at 6..7
  // in the source and two spaces at 6..8 in the formatted text, so the edit puts two spaces over
  // 6..7. Item 1 has equal indentation, and item 3 is missing from the formatted map.
  const IndentationMap src = {
      {{1, token_itself}, {2, 4}}, {{2, token_itself}, {6, 7}}, {{3, 0}, {9, 10}}};
  const IndentationMap fmt = {{{1, token_itself}, {2, 4}}, {{2, token_itself}, {6, 8}}};
  IndentationCursor cursor(src, fmt, source, formatted);
  const auto edit = next_indentation_edit(cursor);
  ASSERT_TRUE(edit);
  EXPECT_EQ(*edit, (TextEdit{"  ", 6, 7}));
  EXPECT_FALSE(next_indentation_edit(cursor));
}

Config config_from_yaml(std::string_view yaml) {
  Config config;
  const auto parsed = parse_config_text(yaml);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  if (const ConfigValue* rule = parsed.value.find("rule")) {
    const auto failure = read_rule_block(config, *rule);
    // The message is evaluated only when the check fails, so the empty optional is not
    // dereferenced on success.
    EXPECT_FALSE(failure.has_value()) << *failure;
  }
  return config;
}

// Kinds come back in the order of the pairs, whatever the order of the rules in the YAML text.
std::vector<int> same_line_kinds(const Config& config) {
  // The four pairs of the configuration compiler, with stand-in kinds.
  const std::pair<std::string_view, int> pairs[] = {
      {"generic_010", 1}, {"port_014", 2}, {"generic_map_004", 3}, {"port_map_004", 4}};
  SameLineCursor<int> cursor{pairs};
  std::vector<int> out;
  while (auto kind = next_same_line_action(config, cursor)) out.push_back(*kind);
  return out;
}

TEST(IterationAdapters, SameLineActions) {
  EXPECT_EQ(same_line_kinds(config_from_yaml("rule:\n  port_014:\n    action: same_line\n"
                                             "  port_map_004:\n    action: same_line\n")),
            (std::vector<int>{2, 4}));
  // A disabled rule yields no action even though its action is set.
  EXPECT_EQ(same_line_kinds(config_from_yaml("rule:\n  port_014:\n    action: same_line\n    disable: true\n")),
            std::vector<int>{});
  // The action value is compared with its case, so "Same_Line" does not count.
  EXPECT_EQ(same_line_kinds(config_from_yaml("rule:\n  generic_010:\n    action: Same_Line\n")),
            std::vector<int>{});
  const std::pair<std::string_view, int> unknown[] = {{"no_such_rule_001", 9}};
  SameLineCursor<int> cursor{unknown};
  EXPECT_FALSE(next_same_line_action(config_from_yaml(""), cursor));
}

}  // namespace
}  // namespace dulko
