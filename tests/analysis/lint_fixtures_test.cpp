// Every design rule's fixtures under tests/fixtures/lint/<rule>/, through one table from
// rule directory to analysis; and the clean designs, on which no definite rule fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "analysis/design/clock_domains.hpp"
#include "analysis/design/latches.hpp"
#include "analysis/design/resets.hpp"
#include "analysis/design/state_machines.hpp"
#include "analysis/design/suspension.hpp"
#include "analysis/design/when_others.hpp"
#include "analysis/flow/combinational_loops.hpp"
#include "analysis/flow/control_flow.hpp"
#include "analysis/scope/signal_scope.hpp"
#include "analysis/design/value_ranges.hpp"
#include "analysis/width/vector_widths.hpp"
#include "lint/affix_options.hpp"
#include "catalogue/lint_catalogue.hpp"
#include "lint_fixture_runner.hpp"
#include "../rules/rule_fixture_runner.hpp"
#include "../test_files.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// lint_600 to lint_603 with the default register affixes.
LintFindings check_lint_600_603_defaults(const Document& document, std::string_view path) {
  static const RegisterAffixes affixes = [] {
    RegisterAffixes out;
    out.suffixes = read_lint_affix_options({}, "lint_602").patterns;
    out.prefixes = read_lint_affix_options({}, "lint_603").patterns;
    return out;
  }();
  return check_lint_600_603(document, path, affixes);
}

// The overload of a check that reads the document alone.
using DocumentCheck = LintFindings (*)(const Document&, std::string_view);

struct LintFixtureRow {
  std::string_view directory;  ///< a rule id: the directory of its cases
  testing::LintAnalysis analysis;
};

// One row per rule, in rule order; a rule's cases show every finding of its analysis.
const std::vector<LintFixtureRow>& lint_fixture_rows() {
  // The crossing cases run with one synchroniser pattern, so that an instance of a
  // sync_* unit shows its exemption.
  static const std::vector<std::string> synchronizers{"sync_*"};
  const testing::LintAnalysis crossings = [](const Document& doc, std::string_view path) {
    return check_lint_700(doc, path, synchronizers);
  };
  static const std::vector<LintFixtureRow> rows{
      {"lint_600", check_lint_600_603_defaults},
      {"lint_601", check_lint_600_603_defaults},
      {"lint_602", check_lint_600_603_defaults},
      {"lint_603", check_lint_600_603_defaults},
      {"lint_700", crossings},
      {"lint_701", static_cast<DocumentCheck>(check_lint_701_702)},
      {"lint_702", static_cast<DocumentCheck>(check_lint_701_702)},
      {"lint_703", crossings},
      {"lint_710", static_cast<DocumentCheck>(check_lint_710_711)},
      {"lint_711", static_cast<DocumentCheck>(check_lint_710_711)},
      {"lint_712", check_lint_712_713},
      {"lint_713", check_lint_712_713},
      {"lint_720", static_cast<DocumentCheck>(check_lint_720)},
      {"lint_740", check_lint_740_741},
      {"lint_741", check_lint_740_741},
      {"lint_770", check_lint_770},
      {"lint_771", check_lint_771_772},
      {"lint_772", check_lint_771_772},
      {"lint_780", check_lint_780_782},
      {"lint_781", check_lint_780_782},
      {"lint_782", check_lint_780_782},
      {"lint_790", check_lint_790},
  };
  return rows;
}

fs::path lint_fixture_root() { return fs::path(DULKO_FIXTURES) / "lint"; }

TEST(LintFixturesTest, EveryRuleDirectoryHasCasesAndARow) {
  std::set<std::string> rows;
  for (const auto& row : lint_fixture_rows()) {
    SCOPED_TRACE(std::string(row.directory));
    rows.emplace(row.directory);
    EXPECT_TRUE(find_lint_rule(row.directory).has_value()) << "not a lint rule";
    EXPECT_GE(testing::run_lint_fixtures(lint_fixture_root() / row.directory, row.analysis), 2u)
        << "a rule needs a case where it fires and one where it must not";
  }
  for (const auto& entry : fs::directory_iterator(lint_fixture_root())) {
    if (!entry.is_directory() || entry.path().filename() == "clean") continue;
    EXPECT_TRUE(rows.count(entry.path().filename().string())) << entry.path() << " has no row in the table";
  }
}

TEST(LintFixturesTest, NoDefiniteRuleFiresOnCleanDesigns) {
  const auto cases = testing::find_fixture_cases(lint_fixture_root() / "clean");
  EXPECT_GE(cases.size(), 6u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vhdl.filename().string());
    const Document doc = build_document(testing::read_file(c.vhdl));
    EXPECT_TRUE(doc.parse_messages.empty()) << "a clean design must parse";
    for (const auto& row : lint_fixture_rows()) {
      for (const LintFinding& f : row.analysis(doc, c.vhdl.string())) {
        if (lint_class(f.rule) != LintClass::Definite) continue;
        ADD_FAILURE() << f.line << ":" << f.column << " " << f.rule << " " << f.message;
      }
    }
  }
}

}  // namespace
}  // namespace dulko
