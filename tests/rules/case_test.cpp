// The case conventions: one table of names under lower, upper, camelCase, PascalCase and
// regex conventions with whole-name, prefix and suffix exceptions, and the shared check.
#include "rules/case.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "document/document.hpp"
#include "rules/rule_context.hpp"
#include "rules/declared_names.hpp"

namespace dulko {
namespace {

using Kind = CaseVerdict::Kind;

// Wraps the items as a configuration sequence of plain strings, the form a parsed list option has,
// so the tests reach the option readers without going through YAML.
ConfigValue text_list(std::initializer_list<const char*> items) {
  ConfigSequence seq;
  for (const char* item : items) seq.push_back(ConfigValue::from_string(item));
  return ConfigValue::from_sequence(std::move(seq));
}

// The rows fill these members by position, so their order is part of every row below: {"lower",
// {}, {"G_"}} sets the case text, no case exceptions and one prefix. A null pointer or an empty
// list means that the option is not set at all. A new member belongs at the end, or the existing
// rows change their meaning.
struct Options {
  const char* case_text = nullptr;
  std::initializer_list<const char*> case_exceptions = {};
  std::initializer_list<const char*> prefixes = {};
  std::initializer_list<const char*> suffixes = {};
  const char* regex = nullptr;
};

ResolvedRuleSettings settings_of(const Options& o) {
  ResolvedRuleSettings s;
  if (o.case_text) s.options["case"] = ConfigValue::from_string(o.case_text);
  // An empty list leaves the key out rather than storing an empty sequence, so the rows without
  // exceptions test an absent option. The prefix and suffix lists follow the same rule.
  if (o.case_exceptions.size() != 0) s.options["case_exceptions"] = text_list(o.case_exceptions);
  if (o.prefixes.size() != 0) s.options["prefix_exceptions"] = text_list(o.prefixes);
  if (o.suffixes.size() != 0) s.options["suffix_exceptions"] = text_list(o.suffixes);
  if (o.regex) s.options["regex"] = ConfigValue::from_string(o.regex);
  return s;
}

struct Row {
  const char* what;
  Options options;
  const char* name;
  Kind kind;
  // Stays empty for the Correct and PatternMismatch rows. The loop compares it in each row, so
  // these verdicts must also come with an empty spelling.
  const char* spelling = "";
};

TEST(CaseConventions, Table) {
  // Two rows show how ties are settled. For "I_N_Data" both "I_N_" and "i_n_" match without regard
  // to case and are longer than "i_"; the later one wins and the rest is lowered, giving
  // "i_n_data". Among whole-name exceptions the first wins, so "Ab" with {"ab", "AB"} becomes
  // "ab". A prefix and suffix must leave at least one character between them: "a" and "BC" use up
  // all three of "ABC", so the suffix is dropped and the name is simply lowered.
  const Row rows[] = {
      {"absent case is lower", {}, "MyName", Kind::Respell, "myname"},
      {"lower keeps underscores", {}, "my_name", Kind::Correct},
      {"upper", {"upper"}, "Data_1", Kind::Respell, "DATA_1"},
      {"upper correct", {"upper"}, "DATA_1", Kind::Correct},
      {"non-ASCII letters never change", {"upper"}, "\xC3\xA4x", Kind::Respell, "\xC3\xA4X"},
      {"case exception respells", {"lower", {"WrData"}}, "wrdata", Kind::Respell, "WrData"},
      {"case exception from upper", {"lower", {"WrData"}}, "WRDATA", Kind::Respell, "WrData"},
      {"case exception as listed", {"lower", {"WrData"}}, "WrData", Kind::Correct},
      {"case exception under camelCase", {"camelCase", {"WrData"}}, "wrdata", Kind::Respell, "WrData"},
      {"case exception of another length", {"lower", {"WrData2"}}, "WrData", Kind::Respell, "wrdata"},
      {"first equal case exception wins", {"lower", {"ab", "AB"}}, "Ab", Kind::Respell, "ab"},
      {"prefix keeps its spelling", {"lower", {}, {"G_"}}, "g_Width", Kind::Respell, "G_width"},
      {"prefix as listed", {"lower", {}, {"G_"}}, "G_width", Kind::Correct},
      {"longest prefix, last of equals", {"lower", {}, {"i_", "I_N_", "i_n_"}}, "I_N_Data", Kind::Respell, "i_n_data"},
      {"prefix as long as the name is ignored", {"lower", {}, {"abc"}}, "ABC", Kind::Respell, "abc"},
      {"suffix leaving nothing between is ignored", {"lower", {}, {"a"}, {"BC"}}, "ABC", Kind::Respell, "abc"},
      {"suffix under upper", {"upper", {}, {}, {"_n"}}, "reset_N", Kind::Respell, "RESET_n"},
      {"long name between a prefix and a suffix", {"upper", {}, {"g_"}, {"_n"}}, "G_some_Long_signal_name_N",
       Kind::Respell, "g_SOME_LONG_SIGNAL_NAME_n"},
      {"long name, lower", {}, "Some_Long_Signal_Name_X", Kind::Respell, "some_long_signal_name_x"},
      {"camelCase", {"camelCase"}, "myName2", Kind::Correct},
      {"camelCase runs of capitals", {"camelCase"}, "aBC", Kind::Correct},
      {"camelCase leading capital", {"camelCase"}, "MyName", Kind::PatternMismatch},
      {"camelCase underscore", {"camelCase"}, "my_name", Kind::PatternMismatch},
      {"camelCase trailing underscore", {"camelCase"}, "myNAME_", Kind::PatternMismatch},
      {"PascalCase", {"PascalCase"}, "FifoDepth", Kind::Correct},
      {"PascalCase capitals", {"PascalCase"}, "ABC", Kind::Correct},
      {"PascalCase lower start", {"PascalCase"}, "fifoDepth", Kind::PatternMismatch},
      {"camelCase suffix spelled otherwise", {"camelCase", {}, {}, {"_N"}}, "reset_n", Kind::Respell, "reset_N"},
      {"camelCase suffix as listed", {"camelCase", {}, {}, {"_N"}}, "reset_N", Kind::Correct},
      {"camelCase prefix governs the rest", {"camelCase", {}, {"i_"}}, "I_data", Kind::Respell, "i_data"},
      {"regex match", {"regex", {}, {}, {}, "^s_[a-z]+$"}, "s_ok", Kind::Correct},
      {"regex mismatch", {"regex", {}, {}, {}, "^s_[a-z]+$"}, "s_Bad", Kind::PatternMismatch},
      {"regex searches, unanchored", {"regex", {}, {}, {}, "[0-9]"}, "a1b", Kind::Correct},
      {"regex absent matches all", {"regex"}, "Any_Thing", Kind::Correct},
      {"regex absent, prefix spelled otherwise", {"regex", {}, {"v_"}}, "V_x", Kind::Respell, "v_x"},
      {"bad regex matches all", {"regex", {}, {}, {}, "("}, "Whatever", Kind::Correct},
      {"bad regex still respells a prefix", {"regex", {}, {"p_"}, {}, "("}, "P_x", Kind::Respell, "p_x"},
      {"unknown case text", {"Camelcase"}, "AnyName", Kind::Correct},
      {"lower with a blank is unknown", {"lower "}, "AnyName", Kind::Correct},
      {"unknown case keeps case exceptions", {"Camelcase", {"WrData"}}, "wrdata", Kind::Respell, "WrData"},
  };
  for (const Row& row : rows) {
    // The rows share the expectations below, so the trace is what tells which row failed.
    SCOPED_TRACE(row.what);
    const CaseVerdict verdict = expected_case_spelling(settings_of(row.options), row.name);
    EXPECT_EQ(verdict.kind, row.kind);
    EXPECT_EQ(verdict.spelling, row.spelling);
  }
}

TEST(CaseConventions, OptionsOfTheWrongKindCountAsAbsent) {
  ResolvedRuleSettings s;
  // A number is no case text and no exception list, so both options fall back to their defaults:
  // lower case with no exceptions, which turns "Abc" into "abc".
  s.options["case"] = ConfigValue::from_uint(3);
  s.options["case_exceptions"] = ConfigValue::from_uint(1);
  EXPECT_EQ(expected_case_spelling(s, "Abc").spelling, "abc");
  // A tagged value is read through its tag, so this counts as upper. The bare string on the next
  // line counts as a list of one exception.
  s.options["case"] = ConfigValue::tagged("!t", ConfigValue::from_string("upper"));
  s.options["case_exceptions"] = ConfigValue::from_string("aBc");
  // The exception goes before the case: "abc" becomes "aBc", not "ABC". The name "xyz" after it
  // matches no exception and so proves that upper is in force.
  EXPECT_EQ(expected_case_spelling(s, "abc").spelling, "aBc");
  EXPECT_EQ(expected_case_spelling(s, "xyz").spelling, "XYZ");
  const CaseConvention convention(s);
  EXPECT_EQ(convention.case_name(), "upper");
  EXPECT_EQ(CaseConvention(ResolvedRuleSettings{}).case_name(), "lower");
}

// Copies every token, keywords and punctuation included, so the skipping under test has to happen
// inside check_token_case and not in the selector.
std::vector<treelex::SyntaxToken> all_identifiers(const RuleContext& ctx) {
  std::vector<treelex::SyntaxToken> out;
  for (const auto& token : ctx.document().tokens) out.push_back(token);
  return out;
}

TEST(CheckTokenCase, SkipsKeywordsAndExtendedIdentifiersAndReportsTwiceReturnedTokens) {
  const Document doc = build_document("signal \\Ab\\, Cd : bit;\n");
  const Config config;
  const auto ctx = build_rule_context(doc, config, RuleRunMode::Check);
  Violations out;
  check_token_case(*ctx, ResolvedRuleSettings{}, out, "signal_004", [](const RuleContext& c) {
    std::vector<treelex::SyntaxToken> tokens = all_identifiers(c);
    // Token 3 is Cd, after signal, the extended identifier and the comma. Adding it again gives
    // the selector a duplicate, which must be reported a second time and not merged.
    tokens.push_back(tokens[3]);
    return tokens;
  });
  // Both findings belong to Cd. The extended identifier holds a capital too, so it would make a
  // third finding if it were not skipped.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].message, "Change \"Cd\" to \"cd\"");
  EXPECT_EQ(out[1].start, out[0].start);
  ResolvedRuleSettings warning;
  warning.severity_error = false;
  // Emptied so that the count below covers the second call alone.
  out.clear();
  check_token_case(*ctx, warning, out, "signal_004", &all_identifiers);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].severity_error, 0);
}

// The rule walk hands the check the rows of each configuration's table, and a convention
// is kept per table: each configuration, and each rebuild of one, judges by its own case.
TEST(CheckTokenCase, EachConfigurationJudgesByItsOwnCase) {
  const Document doc = build_document("signal Cd : bit;\n");
  Config lower;
  Config upper;
  ConfigParseResult parsed = parse_yaml_config("signal_004:\n  case: upper\n");
  ASSERT_TRUE(parsed.ok());
  // The returned optional holds a value on failure, so an empty one means that the block was read.
  // From here upper differs from lower in the case of this one rule.
  ASSERT_FALSE(read_rule_block(upper, parsed.value).has_value());
  const auto message = [&](const Config& config) {
    const auto ctx = build_rule_context(doc, config, RuleRunMode::Check);
    Violations out;
    check_token_case(*ctx, *find_style_rule_settings(config, "signal_004"), out, "signal_004",
                     [](const RuleContext& c) { return std::vector<treelex::SyntaxToken>{c.document().tokens[1]}; });
    // Any count other than one comes back as text, so a failed comparison shows how many findings
    // there were instead of reading an element that may not exist.
    return out.size() == 1 ? out[0].message.str() : std::string("findings: ") + std::to_string(out.size());
  };
  // The second round asks for lower again after upper has been used, so a convention carried over
  // from the other configuration would show as the wrong spelling.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(message(lower), "Change \"Cd\" to \"cd\"");
    EXPECT_EQ(message(upper), "Change \"Cd\" to \"CD\"");
  }
  // The same Config object now gets new settings. A convention remembered by the object's identity
  // alone would still answer "cd" here.
  ASSERT_FALSE(read_rule_block(lower, parsed.value).has_value());
  EXPECT_EQ(message(lower), "Change \"Cd\" to \"CD\"");
}

// The quick test of names agrees with the full UTF-8 test on ASCII of every length around
// the word size, on valid sequences and on broken ones, wherever they stand in the name.
TEST(WellFormedName, AgreesWithTheFullTest) {
  std::vector<std::string> names;
  // Lengths 0 to 17 take in the empty name and both sides of 8 and 16 bytes, where a test that
  // reads whole words passes from words to single bytes.
  for (std::size_t length = 0; length <= 17; ++length) names.push_back(std::string(length, 'a'));
  // The first three are valid sequences of two, three and four bytes. The others are broken: a
  // lone continuation byte, a lead byte without its continuation, a cut three-byte sequence, an
  // encoded surrogate, and a byte that UTF-8 does not use.
  const std::vector<std::string> pieces{"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80",
                                        "\xC3",     "\xE2\x82",     "\xED\xA0\x80",     "\xFF"};
  for (const std::string& piece : pieces) {
    // At offset 7 a two-byte piece takes bytes 7 and 8 and so crosses an eight-byte boundary. Each
    // piece is tried with a letter after it and at the very end, where a cut sequence must be
    // refused without reading on.
    for (std::size_t at : {0, 3, 7, 8, 9, 15}) {
      names.push_back(std::string(at, 'b') + piece + "c");
      names.push_back(std::string(at, 'b') + piece);
    }
  }
  for (const std::string& name : names) EXPECT_EQ(is_well_formed_name(name), is_well_formed_utf8(name)) << name;
  // Fixed answers, because the loop above would also pass if both tests were wrong in the same
  // way.
  EXPECT_TRUE(is_well_formed_name("Clk_\xC3\xA9tat"));
  EXPECT_FALSE(is_well_formed_name("clk_\xC3"));
}

}  // namespace
}  // namespace dulko
