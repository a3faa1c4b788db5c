// The embedded default configuration: its size, its counts and lookups into it.

#include "catalogue/kdr_defaults.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>
#include <thread>

namespace dulko {
namespace {

// Checks the embedded default configuration and the reader behind it. The same text is reached in
// several ways: parsed whole by load_builtin_defaults, rule by rule through builtin_default_rule,
// and through generated rows that point into it. The tests hold these against each other, with the
// JSON library's own parse as the reference, and check that concurrent callers get the same
// objects. The last tests give parse_ordered_json small texts that it must read as the library
// does, or refuse.
TEST(KdrDefaultsTest, TextHasTheStatedSizeAndEnding) {
  const std::string& text = builtin_defaults_text();
  EXPECT_EQ(text.size(), 212872u);
  EXPECT_EQ(builtin_defaults_text_size(), text.size());
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // The first line feed is the last character, so the whole JSON text stands on one line.
  EXPECT_EQ(text.find('\n'), text.size() - 1);
  EXPECT_EQ(text.substr(0, 10), "{\"indent\":");
}

TEST(KdrDefaultsTest, TopLevelKeysAndCounts) {
  const auto& d = load_builtin_defaults();
  std::vector<std::string> keys;
  for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"indent", "pragma", "rule", "groups"}));
  const auto& rules = d["rule"];
  const auto& groups = d["groups"];
  ASSERT_EQ(rules.size(), 972u);
  ASSERT_EQ(groups.size(), 972u);
  std::size_t disabled = 0, not_fixable = 0, severity_only = 0, warnings = 0;
  std::map<int, std::size_t> phases;
  // Walks the groups in step with the rules; the two equal sizes asserted above keep it from
  // running past the end.
  auto g = groups.begin();
  std::string previous;
  for (auto it = rules.begin(); it != rules.end(); ++it, ++g) {
    EXPECT_EQ(it.key(), g.key());
    // The empty start value sorts before any real key, so the first rule passes as well.
    EXPECT_LT(previous, it.key());
    previous = it.key();
    const auto& e = it.value();
    // Such an entry has no "disable", "fixable" or "phase". It must be left before those reads,
    // because operator[] on a const JSON object requires the key to exist.
    if (e.size() == 1) {
      ++severity_only;
      EXPECT_EQ(e["severity"], "Error");
      EXPECT_TRUE(g.value().empty());
      continue;
    }
    if (e["disable"].get<bool>()) ++disabled;
    if (!e["fixable"].get<bool>()) ++not_fixable;
    if (e["severity"] == "Warning") ++warnings;
    ++phases[e["phase"].get<int>()];
    std::string key_before;
    for (auto k = e.begin(); k != e.end(); ++k) {
      EXPECT_LT(key_before, k.key()) << it.key();
      key_before = k.key();
    }
  }
  EXPECT_EQ(disabled, 78u);
  EXPECT_EQ(not_fixable, 77u);
  EXPECT_EQ(severity_only, 5u);
  EXPECT_EQ(warnings, 4u);
  // The phases add up to 967, which is the 972 rules less the 5 that carry a severity alone.
  EXPECT_EQ(phases, (std::map<int, std::size_t>{
                        {1, 187}, {2, 192}, {3, 90}, {4, 108}, {5, 72}, {6, 260}, {7, 58}}));
}

TEST(KdrDefaultsTest, IndentAndPragmaSections) {
  const auto& d = load_builtin_defaults();
  const auto& tokens = d["indent"]["tokens"];
  EXPECT_EQ(tokens.size(), 84u);
  std::size_t entries = 0;
  for (const auto& c : tokens) entries += c.size();
  EXPECT_EQ(entries, 156u);
  EXPECT_EQ(tokens["architecture_body"]["begin_keyword"].dump(), R"({"after":1,"token":0})");
  // The dump keeps value kinds apart: here "+1" is a string, while the 1 of the entry above is a
  // number.
  EXPECT_EQ(tokens["use_clause"]["keyword"].dump(),
            R"({"after":"current","token":"current","token_after_library_clause":"+1","token_if_no_matching_library_clause":"+1"})");
  EXPECT_EQ(d["indent"]["options"].dump(),
            R"({"comment":{"align_with_end_of_declarative_part":false,"align_with_end_of_statement_part":false}})");
  const auto& patterns = d["pragma"]["patterns"];
  EXPECT_EQ(patterns["open"][0], "^\\s*--\\s+synthesis\\s+translate_off\\s*$");
  EXPECT_EQ(patterns["close"].size(), 3u);
  EXPECT_EQ(patterns["single"].size(), 9u);
}

TEST(KdrDefaultsTest, RuleLookups) {
  const auto* port = builtin_default_rule("port_007");
  ASSERT_NE(port, nullptr);
  // ordered_json keeps the keys in the order of the text, so the dump checks their order along
  // with the values.
  EXPECT_EQ(port->dump(),
            R"({"disable":false,"fixable":true,"indent_size":2,"indent_style":"spaces","phase":2,"severity":"Error","spaces_after":4,"spaces_before":1,"user_error_message":""})");
  const auto* ctx = builtin_default_rule("context_ref_006");
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(ctx->dump(), R"({"severity":"Error"})");
  EXPECT_EQ(builtin_default_rule("global"), nullptr);
  // An id must match in full; "port_07" doesn't find port_007.
  EXPECT_EQ(builtin_default_rule("port_07"), nullptr);
  EXPECT_EQ((*builtin_default_rule("comment_004"))["number_of_spaces"], ">=1");
  EXPECT_EQ((*builtin_default_rule("process_035"))["compact_alignment"], "no");
  EXPECT_EQ((*builtin_default_rule("use_clause_001"))["names"].dump(), R"(["std_logic_arith"])");
  EXPECT_EQ((*builtin_default_rule("port_011"))["prefixes"].dump(), R"(["i_","o_","io_"])");
  // The key is present and holds a JSON null, which is different from a missing key.
  EXPECT_EQ((*builtin_default_rule("block_comment_001"))["header_left"].dump(), "null");
  EXPECT_EQ(builtin_default_rule_ids().size(), 972u);
  EXPECT_EQ(builtin_default_rule_ids().front(), "after_001");
}

// The generated table must say what the text says: each row's entry text is the rule's
// value, its groups are the rule's list, its flags are read off the entry, and the indent
// and pragma texts are those values.
TEST(KdrDefaultsTest, GeneratedTableAgreesWithTheText) {
  // Parsed afresh by the library, so the table is held against the text and not against another
  // product of the same lookups.
  const nlohmann::ordered_json whole = nlohmann::ordered_json::parse(builtin_defaults_text());
  const auto& rules = whole["rule"];
  const auto& groups = whole["groups"];
  const auto ids = builtin_default_rule_ids();
  const auto rows = builtin_rule_rows();
  // Both sizes must agree before the loop, which uses one index for ids, rows and rules.
  ASSERT_EQ(rows.size(), ids.size());
  ASSERT_EQ(ids.size(), rules.size());
  std::size_t i = 0;
  for (auto it = rules.begin(); it != rules.end(); ++it, ++i) {
    SCOPED_TRACE(it.key());
    ASSERT_EQ(ids[i], it.key());
    EXPECT_EQ(builtin_rule_position(it.key()), i);
    const BuiltinRuleRow& row = rows[i];
    const auto& entry = it.value();
    // The offset and size must cut out exactly one JSON value. A slice that is a character short
    // loses its closing brace, and the parse throws.
    EXPECT_EQ(nlohmann::ordered_json::parse(builtin_defaults_text().substr(row.entry_offset, row.entry_size)),
              entry);
    EXPECT_EQ(*builtin_default_rule(it.key()), entry);
    std::vector<std::string> listed;
    for (const auto& name : groups[it.key()]) listed.push_back(name.get<std::string>());
    const auto from_table = builtin_rule_groups(i);
    // Both lists become vectors of strings, so they are compared by content and order.
    EXPECT_EQ(std::vector<std::string>(from_table.begin(), from_table.end()), listed);
    // The key is tested first because an entry with a severity alone lacks it; the flag must then
    // be false.
    EXPECT_EQ(row.disabled, entry.contains("disable") && entry["disable"] == true);
    EXPECT_EQ(row.warning, entry.contains("severity") && entry["severity"] == "Warning");
    EXPECT_EQ(row.not_fixable, entry.contains("fixable") && entry["fixable"] == false);
    EXPECT_EQ(row.has_phase, entry.contains("phase"));
  }
  EXPECT_EQ(nlohmann::ordered_json::parse(builtin_defaults_indent_text()), whole["indent"]);
  EXPECT_EQ(nlohmann::ordered_json::parse(builtin_defaults_pragma_text()), whole["pragma"]);
  EXPECT_EQ(builtin_default_indent(), whole["indent"]);
  // "lint_600" is a rule id elsewhere in the program, but it has no place in this table.
  for (const std::string_view unknown : {"", "after_000", "zz_999", "global", "port_07", "lint_600"}) {
    EXPECT_EQ(builtin_rule_position(unknown), std::nullopt) << unknown;
  }
}

TEST(KdrDefaultsTest, ThreadsShareOneParsedEntry) {
  // Each thread asks for the entries in its own order, so first lookups race.
  const auto ids = builtin_default_rule_ids();
  // All slots exist before the threads start, so no vector grows while they write, and each thread
  // fills a row of its own.
  std::vector<std::vector<const nlohmann::ordered_json*>> seen(4, std::vector<const nlohmann::ordered_json*>(ids.size()));
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t k = 0; k < ids.size(); ++k) {
        // Even threads go forwards and odd ones backwards: with 972 ids, thread 1 begins at index
        // 971 and ends at 0.
        const std::size_t i = t % 2 == 0 ? k : ids.size() - 1 - k;
        seen[t][i] = builtin_default_rule(ids[i]);
      }
    });
  }
  // The results may be read only after every thread has finished writing.
  for (auto& thread : threads) thread.join();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    ASSERT_NE(seen[0][i], nullptr);
    // Compares addresses, not values: all threads must get the one stored entry, not equal copies.
    for (std::size_t t = 1; t < seen.size(); ++t) EXPECT_EQ(seen[t][i], seen[0][i]) << ids[i];
  }
}

TEST(KdrDefaultsTest, ParsedValueEqualsTheLibraryParse) {
  // Equal values in equal order, also inside every rule and group entry; the library
  // keeps the first position of a repeated key, which the appending parse would not.
  const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(builtin_defaults_text());
  const nlohmann::ordered_json& parsed = load_builtin_defaults();
  EXPECT_TRUE(parsed == expected);
  // The dump adds what == lets pass, since the library treats 1 and 1.0 as equal but writes them
  // differently.
  EXPECT_EQ(parsed.dump(), expected.dump());
}

TEST(KdrDefaultsTest, ThreadsShareOneParsedValue) {
  const nlohmann::ordered_json* seen[4] = {};
  std::vector<std::thread> threads;
  // i is captured by value because the loop goes on changing it while the threads run.
  for (int i = 0; i < 4; ++i) threads.emplace_back([&, i] { seen[i] = &load_builtin_defaults(); });
  for (auto& t : threads) t.join();
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// The library's own reader, as the reference for values and number kinds.
nlohmann::ordered_json library_parse(std::string_view text) { return nlohmann::ordered_json::parse(text); }

TEST(OrderedJsonTest, ReadsLikeTheLibrary) {
  for (const std::string_view text :
       {R"({"b":1,"a":[true,false,null],"c":{"d":"x\"y\\z\/\b\f\n\r\t"}})", R"([0,-0,7,-12,18446744073709551615])",
        R"([18446744073709551616,-9223372036854775809,1.5,-2.25e3,1E2,0.0])", R"("\u00e9\u20ac\ud83d\ude00")",
        "  {\"k\" : [ 1 , { } , [ ] ] }\r\n", R"("plain")", "[]", "{}", "3"}) {
    SCOPED_TRACE(text);
    const auto ours = parse_ordered_json(text);
    // Fatal, because the result is dereferenced below.
    ASSERT_TRUE(ours);
    const auto theirs = library_parse(text);
    EXPECT_EQ(*ours, theirs);
    EXPECT_EQ(ours->dump(), theirs.dump());
  }
}

// Several of these begin with a valid value and fail on what follows, such as "{} {}" and "[1]x",
// so the reader must insist on reaching the end of the text. Others break a rule inside a value: a
// leading zero, a raw tab in a string, or one half of a surrogate pair alone.
TEST(OrderedJsonTest, RefusesWhatIsNotOneValue) {
  for (const std::string_view text :
       {"", "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "[1 2]", "01", "1.", "-", "1e", "\"open", "\"a\tb\"",
        R"("\x")", R"("\ud83d")", R"("\ude00")", "tru", "nul", "{} {}", "[1]x", "{1:2}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_ordered_json(text));
  }
}

TEST(OrderedJsonTest, DefaultsReadAsTheLibraryReadsThem) {
  const auto& text = builtin_defaults_text();
  // Runs on the full default text, where the tests above use short samples.
  EXPECT_EQ(load_builtin_defaults(), library_parse(text));
  EXPECT_EQ(load_builtin_defaults().dump(), library_parse(text).dump());
}

}  // namespace
}  // namespace dulko
