// Reading the register affix options: defaults, lowering that keeps escapes, and entries
// that do not compile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/design/register_names.hpp"
#include "config/config_value.hpp"
#include "lint/affix_options.hpp"

namespace dulko {
namespace {

// Gives settings that hold one option, a sequence of strings, as a configuration file would supply
// it. The entries are taken by value because each is moved into its item.
ResolvedRuleSettings with_list(std::string key, std::vector<std::string> entries) {
  ConfigSequence items;
  for (std::string& entry : entries) items.push_back(ConfigValue::from_string(std::move(entry)));
  ResolvedRuleSettings settings;
  settings.options.emplace(std::move(key), ConfigValue::from_sequence(std::move(items)));
  return settings;
}

std::vector<std::string> texts(const AffixPatternList& list) {
  std::vector<std::string> out;
  for (const AffixPattern& p : list.patterns) out.push_back(p.text);
  return out;
}

// An empty list counts as no list, so the rule's own defaults return. They depend on the rule id:
// three suffixes for lint_602, one prefix for lint_603.
TEST(AffixOptions, DefaultsWhenAbsentOrEmpty) {
  EXPECT_EQ(texts(read_lint_affix_options({}, "lint_602")), (std::vector<std::string>{"_q", "_r", "_reg"}));
  EXPECT_EQ(texts(read_lint_affix_options({}, "lint_603")), (std::vector<std::string>{"r_"}));
  EXPECT_EQ(texts(read_lint_affix_options(with_list("suffixes", {}), "lint_602")),
            (std::vector<std::string>{"_q", "_r", "_reg"}));
  EXPECT_EQ(texts(read_lint_affix_options(with_list("prefixes", {"REG_"}), "lint_603")),
            (std::vector<std::string>{"reg_"}));
}

// Escapes survive only behind a `re:` prefix in either case; without it `\D_Q` is plain text and
// becomes `\d_q`. In `A\\B` the backslash itself is escaped, so the `B` after it is an ordinary
// letter and is lowered.
TEST(AffixOptions, LowersOutsideEscapes) {
  EXPECT_EQ(lower_affix_entry("_Q"), "_q");
  EXPECT_EQ(lower_affix_entry("RE"), "re");
  EXPECT_EQ(lower_affix_entry("RE:^Cnt"), "re:^cnt");
  EXPECT_EQ(lower_affix_entry("re:_\\D\\W\\S\\B"), "re:_\\D\\W\\S\\B");
  EXPECT_EQ(lower_affix_entry("re:\\p{Lu}X\\PL\\x{4A}\\cA_Q"), "re:\\p{Lu}x\\PL\\x{4A}\\cA_q");
  EXPECT_EQ(lower_affix_entry("re:A\\\\B"), "re:a\\\\b");
  EXPECT_EQ(lower_affix_entry("\\D_Q"), "\\d_q");
}

// Lowering `\D$` to `\d$` would turn the answers round: `count1` would match and `count` would
// not.
TEST(AffixOptions, EscapesKeepTheirMeaning) {
  const AffixPatternList list = read_lint_affix_options(with_list("suffixes", {"re:\\D$"}), "lint_602");
  ASSERT_FALSE(list.failure) << *list.failure;
  ASSERT_EQ(list.patterns.size(), 1u);
  EXPECT_TRUE(matches_affix(list.patterns[0], "count", false));
  EXPECT_FALSE(matches_affix(list.patterns[0], "count1", false));
}

// One bad entry empties the whole list, the good `_q` included. The message quotes the entry as
// lowered, `re:(`.
TEST(AffixOptions, AnEntryThatDoesNotCompileIsAFailure) {
  const AffixPatternList list = read_lint_affix_options(with_list("suffixes", {"_q", "RE:("}), "lint_602");
  ASSERT_TRUE(list.failure);
  EXPECT_TRUE(list.patterns.empty());
  EXPECT_TRUE(list.failure->starts_with("lint_602: `re:(` is not a regular expression: ")) << *list.failure;
  // Some reason must follow the prefix, but its wording is left open.
  EXPECT_GT(list.failure->size(), std::string("lint_602: `re:(` is not a regular expression: ").size());
}

}  // namespace
}  // namespace dulko
