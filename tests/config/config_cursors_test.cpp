// Path patterns, file rules and configuration messages.
#include "config/config_cursors.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace dulko {
namespace {

ConfigValue text(std::string s) { return ConfigValue::from_string(std::move(s)); }

// The number 5 is skipped without an error, so seven items give six patterns, and the tagged item
// is read through its tag. Backslashes become slashes before the leading "./" is removed, and that
// removal repeats: "././a/./b" gives "a/./b", where the inner "./" stays. An item that shrinks to
// nothing is kept as an empty pattern.
TEST(ConfigCursors, PathPatterns) {
  const std::vector<ConfigValue> items = {
      text(".\\src\\tb\\*.vhd"), text("./"), ConfigValue::from_uint(5), text("././a/./b"),
      ConfigValue::tagged("!t", text("c\\d")), text("tb/"), text(".//x"),
  };
  const std::vector<std::string> expected = {"src/tb/*.vhd", "", "a/./b", "c/d", "tb/", "/x"};
  EXPECT_EQ(collect_testbench_patterns(items), expected);
}

// Unlike the testbench patterns above, an item that ends up empty is dropped here, and trailing
// slashes go too: "gen//" gives "gen", while "a\b\" first becomes "a/b/" and then "a/b".
TEST(ConfigCursors, ExcludePatternsDropTrailingSlashesAndEmpties) {
  const std::vector<ConfigValue> items = {text("build/"), text("./"), text("gen//"), ConfigValue::from_bool(true),
                                          text("./././"), text("a\\b\\")};
  const std::vector<std::string> expected = {"build", "gen", "a/b"};
  EXPECT_EQ(collect_path_patterns(items), expected);
  // The step itself moves past the empty item to the next one.
  ConfigValueCursor cursor{std::span<const ConfigValue>(items).subspan(1)};
  // The cursor carries the position, so the order of these three calls matters. The boolean and
  // "./././" lie between "gen" and "a/b" and are passed over within one call.
  EXPECT_EQ(next_exclude_pattern(cursor), std::optional<std::string>("gen"));
  EXPECT_EQ(next_exclude_pattern(cursor), std::optional<std::string>("a/b"));
  EXPECT_EQ(next_exclude_pattern(cursor), std::nullopt);
}

TEST(ConfigCursors, MatchingFileRules) {
  std::vector<FileRule> rules = {
      {"rtl/*.vhd", text("relative")},
      {"/rtl/*.vhd", text("absolute")},
      {"/work/rtl/*.vhd", text("whole")},
      {"*.vhd", text("any")},
      {"", text("empty")},
  };
  auto matches = [&](std::string_view path) {
    std::vector<std::string> out;
    FileRuleCursor cursor{rules, path};
    while (const ConfigValue* v = next_matching_file_rule(cursor)) out.push_back(*v->as_string());
    return out;
  };
  // A pattern without a leading slash may match at any directory, whereas one with a leading slash
  // must match from the start of the path. The results keep the order of the rules.
  EXPECT_EQ(matches("/work/rtl/top.vhd"), (std::vector<std::string>{"relative", "whole", "any"}));
  EXPECT_EQ(matches("rtl/top.vhd"), (std::vector<std::string>{"relative", "any"}));
  EXPECT_EQ(matches("/rtl/top.vhd"), (std::vector<std::string>{"relative", "absolute", "any"}));
  EXPECT_EQ(matches("x/rtl/sub/top.vhd"), (std::vector<std::string>{"any"}));
  EXPECT_EQ(matches("top.vhdl"), std::vector<std::string>{});
  // The empty pattern matches only the empty piece after a trailing slash, which is why it shows
  // up for none of the other paths.
  EXPECT_EQ(matches("dir/"), (std::vector<std::string>{"empty"}));
}

TEST(ConfigCursors, ConfigMessage) {
  EXPECT_EQ(format_config_message(ConfigError{"cfg/dulko.yaml", "bad key"}), "cfg/dulko.yaml: bad key");
}

}  // namespace
}  // namespace dulko
