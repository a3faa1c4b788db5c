// The fixture runner itself, driven by test-only checks registered here: reports, safe
// fixes, configurations beside a case and the update mode.
#include "rule_fixture_runner.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>

#include "document/document.hpp"
#include "rules/rule_context.hpp"

namespace dulko {
namespace {

using testing::apply_safe_fixes;
using testing::render_rule_fixture;
using testing::run_rule_fixtures;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return out;
}

// Appends a finding on every identifier spelled `name` that renames it `to`.
void rename_identifiers(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                        std::string_view rule_id, std::string_view name, std::string_view to, bool unsafe) {
  for (const auto& token : ctx.document().tokens) {
    if (token.kind() != treelex::TokenKind::Identifier || lower(token.text()) != name) continue;
    Violation v;
    v.rule_id = rule_id;
    v.message = "Rename " + std::string(token.text()) + " to " + std::string(to);
    v.start = text_start(token);
    v.end = v.start + token.text().size();
    v.severity_error = settings.severity_error;
    v.fix = std::vector<FixEdit>{FixEdit{std::string(to), v.start, v.end}};
    v.unsafe_fix = unsafe;
    out.push_back(std::move(v));
  }
}

// port_012 is not fixable by default, so the walk marks its fixes unsafe.
void stand_in_port_012(const RuleContext& c, const ResolvedRuleSettings& s, Violations& o) {
  rename_identifiers(c, s, o, "port_012", "dflt", "none", false);
}
void test_001(const RuleContext& c, const ResolvedRuleSettings& s, Violations& o) {
  rename_identifiers(c, s, o, "test_001", "bad", "good", false);
}
// Marks its own fix unsafe.
void test_002(const RuleContext& c, const ResolvedRuleSettings& s, Violations& o) {
  rename_identifiers(c, s, o, "test_002", "risky", "safe", true);
}
// A fix that needs a second round: good becomes best only after bad became good.
void test_003(const RuleContext& c, const ResolvedRuleSettings& s, Violations& o) {
  rename_identifiers(c, s, o, "test_003", "good", "best", false);
}
// Never settles: renames ping to pong and pong to ping.
void test_004(const RuleContext& c, const ResolvedRuleSettings& s, Violations& o) {
  rename_identifiers(c, s, o, "test_004", "ping", "pong", false);
  rename_identifiers(c, s, o, "test_004", "pong", "ping", false);
}

constexpr std::array<RuleEntry, 4> table{{
    {&stand_in_port_012, "port_012", {}, "Stand-in.", 1, 1, RuleFamily::Structure},
    {&test_001, "test_001", {}, "Rename bad.", 1, 1, RuleFamily::Transform},
    {&test_002, "test_002", {}, "Rename risky.", 1, 1, RuleFamily::Transform},
    {&test_003, "test_003", {}, "Rename good.", 0, 1, RuleFamily::Transform},
}};

constexpr std::array<RuleEntry, 1> looping_table{{
    {&test_004, "test_004", {}, "Never settles.", 1, 1, RuleFamily::Transform},
}};

TEST(RuleFixtureRunner, RendersFindingsAndTheTextAfterSafeFixes) {
  const std::string report = render_rule_fixture("signal bad, risky, dflt : bit;\n", Config{}, table);
  EXPECT_EQ(report,
            "1:8 test_001 error Rename bad to good [fix]\n"
            "1:13 test_002 error Rename risky to safe [unsafe]\n"
            "1:20 port_012 error Rename dflt to none [unsafe]\n"
            "--- fixed\n"
            "signal best, risky, dflt : bit;\n");
}

TEST(RuleFixtureRunner, ReportsFixesThatDoNotSettle) {
  const std::string report = render_rule_fixture("ping;\n", Config{}, looping_table);
  EXPECT_NE(report.find("!! fixes did not settle within 10 rounds"), std::string::npos) << report;
}

TEST(RuleFixtureRunner, SafeFixesSkipOverlapsAndKeepEditOrder) {
  auto fix = [](std::string_view rule, std::vector<FixEdit> edits, bool unsafe = false) {
    Violation v;
    v.rule_id = rule;
    v.fix = std::move(edits);
    v.unsafe_fix = unsafe;
    return v;
  };
  const Violations vs = {
      fix("a", {{"X", 0, 3}}),  // abc -> X
      fix("b", {{"Y", 2, 5}}),  // overlaps the first: left out
      // Two insertions at one place, by order mark.
      fix("c", {{" is", 7, 7, EditOrder::OptionalIs}, {" e", 7, 7, EditOrder::EndName}}),
      fix("d", {{"Z", 8, 9}}, true),  // unsafe: left out
      fix("e", {{"", 9, 10}}),        // deletion
  };
  EXPECT_EQ(apply_safe_fixes("abcdefghij", vs), "Xdefg e ishi");
  EXPECT_EQ(apply_safe_fixes("abc", {}), "abc");
  EXPECT_EQ(apply_safe_fixes("abc", {fix("f", {{"x", 2, 9}})}), "abc");  // out of range: left out
}

TEST(RuleFixtureRunner, RunsTheEngineFixtures) {
  EXPECT_GE(run_rule_fixtures(DULKO_FIXTURES "/rules/engine", table), 3u);
}

TEST(RuleFixtureRunner, WritesExpectedFilesInUpdateMode) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("dulko_fixture_runner_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "case.vhd") << "bad;\n"; }
  { std::ofstream(dir / "case.yaml") << "rule:\n  test_001:\n    severity: warning\n"; }
  EXPECT_EQ(run_rule_fixtures(dir, table, testing::FixtureMode::Update), 1u);
  std::ifstream in(dir / "case.expected");
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "1:1 test_001 warning Rename bad to good [fix]\n--- fixed\nbest;\n");
  // Compared now, the written file matches.
  EXPECT_EQ(run_rule_fixtures(dir, table, testing::FixtureMode::Compare), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dulko
