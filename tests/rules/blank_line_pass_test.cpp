// The blank-line pass: policies per token from the rules the settings switch on.
#include "rules/blank_line_pass.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/blank_line_settings.hpp"
#include "config/config.hpp"

namespace dulko {
namespace {

using P = BlankLinePolicy;

// Builds settings in which just the given rules are switched on, so a test sees the entries of
// those rules and no others.
BlankLineSettings settings_with(std::map<std::string, P> policies, bool allow_library_clause = false) {
  BlankLineSettings s;
  // Needed because a default-constructed BlankLineSettings already holds policies for 79 rules.
  // Without the clear their entries would mix with the ones under test.
  s.policies.clear();
  for (auto& [id, p] : policies) s.policies[id] = p;
  s.allow_library_clause = allow_library_clause;
  return s;
}

// "line:col code" of every entry, sorted by position.
std::vector<std::string> entries(const Document& doc, const BlankLinePolicyMap& map) {
  // Copying into an ordered map sorts by text offset, so the expected lists do not depend on the
  // iteration order of the policy map.
  std::map<std::uint64_t, P> sorted(map.begin(), map.end());
  std::vector<std::string> out;
  for (const auto& [offset, code] : sorted) {
    const auto [line, col] = offset_to_line_col(doc, offset);
    // Prints the numeric value of the policy. The tests below rely on NoBlankLine being 0, NoCode
    // 1 and RequireBlankLine 2, so renumbering the enum changes their expected strings.
    out.push_back(std::to_string(line) + ":" + std::to_string(col) + " " +
                  std::to_string(static_cast<int>(code)));
  }
  return out;
}

const char* const design =
    "library ieee;\n"
    "library work;\n"
    "use ieee.std_logic_1164.all;\n"
    "library osvvm;\n"
    "entity e is\n"
    "end;\n"
    "architecture a of e is\n"
    "begin\n"
    "  process begin\n"
    "    if x then\n"
    "      null;\n"
    "    elsif y then\n"
    "      null;\n"
    "    end if;\n"
    "  end process;\n"
    "end;\n";

TEST(BlankLinePass, NoRulesOnGivesNothing) {
  const Document doc = build_document(design);
  EXPECT_TRUE(collect_blank_line_policy(doc, settings_with({})).empty());
}

TEST(BlankLinePass, NoStyleCountsAsNoBlankLine) {
  const Document doc = build_document(design);
  const auto map = collect_blank_line_policy(doc, settings_with({{"if_007", P::NoStyle}}));
  // Position 12:5 is the elsif. The rule still leaves an entry, with the code of NoBlankLine,
  // rather than dropping out of the map.
  EXPECT_EQ(entries(doc, map), std::vector<std::string>{"12:5 0"});
}

TEST(BlankLinePass, TheLargestCodeWins) {
  const Document doc = build_document(design);
  // process_015 and architecture_017 both pick the process keyword.
  struct Row {
    P above_process;
    P after_begin;
    int expected;
  };
  // The first and last rows put the RequireBlankLine policy on opposite rules. A pass that let the
  // first or the last rule win, instead of the largest code, would fail one of them.
  const Row rows[] = {{P::NoBlankLine, P::RequireBlankLine, 2}, {P::NoCode, P::NoBlankLine, 1},
                      {P::NoStyle, P::NoBlankLine, 0}, {P::RequireBlankLine, P::NoCode, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expected);
    const auto map = collect_blank_line_policy(
        doc, settings_with({{"process_015", row.above_process}, {"architecture_017", row.after_begin}}));
    EXPECT_EQ(entries(doc, map), std::vector<std::string>{"9:3 " + std::to_string(row.expected)});
  }
}

TEST(BlankLinePass, LibraryClausesAfterLibraryClausesMayBeExempt) {
  const Document doc = build_document(design);
  EXPECT_EQ(entries(doc, collect_blank_line_policy(doc, settings_with({{"library_003", P::RequireBlankLine}}))),
            (std::vector<std::string>{"2:1 2", "4:1 2"}));
  EXPECT_EQ(entries(doc, collect_blank_line_policy(doc, settings_with({{"library_003", P::RequireBlankLine}}, true))),
            (std::vector<std::string>{"4:1 2"}));
}

// An id without a matching rule is passed over without an entry or an error, and the rules left
// out of the settings add nothing: the entity keyword at 5:1 is the sole entry.
TEST(BlankLinePass, RulesNotInTheSettingsDoNotRun) {
  const Document doc = build_document(design);
  const auto map = collect_blank_line_policy(doc, settings_with({{"entity_003", P::NoCode}, {"no_such_rule", P::NoCode}}));
  EXPECT_EQ(entries(doc, map), std::vector<std::string>{"5:1 1"});
}

TEST(BlankLinePass, DefaultSettingsNeverMarkTheEndOfFile) {
  const Document doc = build_document(design);
  const auto map = collect_blank_line_policy(doc, BlankLineSettings{});
  // Guards the checks below, which would pass trivially on an empty map.
  EXPECT_FALSE(map.empty());
  // An end-of-file entry would have the text size as its key, one past the last character.
  EXPECT_EQ(map.count(doc.text.size()), 0u);
  for (const auto& [offset, code] : map) EXPECT_NE(code, P::NoStyle);
}

TEST(BlankLinePass, UnconfiguredRulesRunWithTheirDefaultPolicies) {
  const BlankLineSettings defaults;
  // Four fewer than the 83 rows counted in the selector tests; constant_200 is one that has no
  // default. Since a rule absent from the policies does not run, such a rule stays off until it is
  // configured.
  EXPECT_EQ(defaults.policies.size(), 79u);
  EXPECT_EQ(defaults.policies.count("constant_200"), 0u);
  const auto context_024 = defaults.policies.find("context_024");
  ASSERT_NE(context_024, defaults.policies.end());
  EXPECT_EQ(context_024->second, P::NoCode);
}

// Takes the full path from configuration text through the rule block to compiled settings, instead
// of filling the policies by hand.
TEST(BlankLinePass, AConfiguredStyleReplacesTheDefaultPolicy) {
  Config config;
  const auto parsed = parse_config_text("rule:\n  entity_003:\n    style: no_code\n");
  ASSERT_TRUE(parsed.ok());
  // The result holds a value when reading fails, so an empty one is the success case.
  ASSERT_FALSE(read_rule_block(config, *parsed.value.find("rule")).has_value());
  const BlankLineSettings settings = compile_blank_line_settings(config);
  const Document doc = build_document(design);
  const auto map = collect_blank_line_policy(doc, settings);
  const auto at_entity = map.find(doc.text.find("entity"));
  ASSERT_NE(at_entity, map.end());
  EXPECT_EQ(at_entity->second, P::NoCode);
}

}  // namespace
}  // namespace dulko
