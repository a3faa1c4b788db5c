// Fixture files of the latch, driver, register-name, `when others` and signal-scope
// analyses: every `.vhd` under tests/fixtures/lint/<analysis>/ against its `.expected`
// findings (rewritten with DULKO_UPDATE_FIXTURES=1); for signal scope also the text after
// applying each move in turn against its `.golden` file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analysis/design/latches.hpp"
#include "analysis/design/when_others.hpp"
#include "analysis/scope/signal_scope.hpp"
#include "config/rule_settings.hpp"
#include "lib/apply_edits.hpp"
#include "lib/document.hpp"
#include "lint/affix_options.hpp"
#include "../test_files.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// Runs each analysis over a folder of VHDL fixtures and compares the findings, rendered as text,
// with the file of the same name beside it. run_folder drives this: it lists the folder, parses
// each file, calls the analysis it was given and hands the text to expect_file, which compares or,
// in update mode, rewrites. The signal-scope moves have their own loop, which edits and re-parses
// the text until no move is left and then goes through expect_file as well.
bool update_requested() {
  const char* update = std::getenv("DULKO_UPDATE_FIXTURES");
  return update != nullptr && std::string(update) == "1";
}

// One line per finding, with its related places indented below it in the order given. This text is
// the format of the `.expected` files, so a change here means rewriting them all.
std::string render_findings(const LintFindings& findings) {
  std::string out;
  for (const LintFinding& finding : findings) {
    out += std::to_string(finding.line) + ":" + std::to_string(finding.column) + " " + std::string(finding.rule) +
           " " + finding.message + "\n";
    for (const LintRelated& related : finding.related) {
      out += "  -> " + std::to_string(related.line) + ":" + std::to_string(related.column) + " " + related.message +
             "\n";
    }
  }
  return out;
}

void expect_file(const fs::path& path, const std::string& actual) {
  // Update mode writes and returns without comparing, so such a run says nothing about
  // correctness; the changed files have to be read. Binary mode keeps line ends as they are on
  // every platform.
  if (update_requested()) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  // A fatal failure leaves only this helper, so the caller still goes on to the next fixture.
  ASSERT_TRUE(fs::exists(path)) << path << " is missing; run with DULKO_UPDATE_FIXTURES=1 to write it";
  EXPECT_EQ(testing::read_file(path), actual) << "in " << path;
}

std::vector<fs::path> fixtures(std::string_view folder) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(fs::path(DULKO_FIXTURES) / "lint" / folder)) {
    if (entry.path().extension() == ".vhd") out.push_back(entry.path());
  }
  // directory_iterator gives no fixed order; sorting makes runs and their failure output
  // repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

RegisterAffixes default_affixes() {
  // With no rule configured, the option reader falls back to its defaults, so the fixtures do not
  // depend on a settings file. Suffixes come from lint_602 and prefixes from lint_603.
  const ResolvedRuleSettings none;
  RegisterAffixes affixes;
  affixes.suffixes = read_lint_affix_options(none, "lint_602").patterns;
  affixes.prefixes = read_lint_affix_options(none, "lint_603").patterns;
  return affixes;
}

using Analysis = std::function<LintFindings(const Document&, std::string_view)>;

void run_folder(std::string_view folder, const Analysis& analysis) {
  const std::vector<fs::path> files = fixtures(folder);
  // Without this an empty folder would pass with nothing checked.
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const Document document = build_document(testing::read_file(file));
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(document.parse_messages.empty()) << document.parse_messages.front().message;
    fs::path expected = file;
    expected.replace_extension(".expected");
    expect_file(expected, render_findings(analysis(document, file.filename().string())));
  }
}

TEST(DesignRuleFixtures, Latches) {
  const RegisterAffixes affixes = default_affixes();
  // Capturing by reference works because run_folder calls the analysis before it returns. The
  // latch, driver and register-name folders go through this same check, so a change to one of its
  // rules can alter the expected files of all three.
  run_folder("latches", [&](const Document& d, std::string_view p) { return check_lint_600_603(d, p, affixes); });
}

TEST(DesignRuleFixtures, Drivers) {
  const RegisterAffixes affixes = default_affixes();
  run_folder("drivers", [&](const Document& d, std::string_view p) { return check_lint_600_603(d, p, affixes); });
}

TEST(DesignRuleFixtures, RegisterNames) {
  const RegisterAffixes affixes = default_affixes();
  run_folder("register_names",
             [&](const Document& d, std::string_view p) { return check_lint_600_603(d, p, affixes); });
}

TEST(DesignRuleFixtures, WhenOthers) { run_folder("when_others", check_lint_712_713); }

TEST(DesignRuleFixtures, SignalScope) { run_folder("signal_scope", check_lint_790); }

// Applies the first move of each run until none is left; every step must re-parse cleanly,
// so the loop ends with a text that has no lint_790 finding.
TEST(DesignRuleFixtures, SignalScopeMovesGiveValidGoldenText) {
  for (const fs::path& file : fixtures("signal_scope")) {
    SCOPED_TRACE(file.string());
    std::string text = testing::read_file(file);
    std::size_t moves = 0;
    // Stops a pair of moves that undo each other from looping forever. Reaching the limit counts
    // as a failure below, so a fixture may need at most 63 moves.
    const std::size_t limit = 64;
    while (moves < limit) {
      const Document document = build_document(text);
      ASSERT_TRUE(document.parse_messages.empty())
          << "after " << moves << " moves: " << document.parse_messages.front().message << "\n"
          << text;
      const std::vector<NarrowScopeSignal> records = find_narrow_scope_signals(document);
      if (records.empty()) break;
      // The edits belong to this document's text, so only the first record is applied; the others
      // would refer to places that may have shifted, and the next round finds them afresh.
      text = apply_edits(document.text, records.front().edits);
      ++moves;
    }
    ASSERT_LT(moves, limit);
    const Document final_document = build_document(text);
    EXPECT_TRUE(check_lint_790(final_document, "golden").empty());
    fs::path golden = file;
    golden.replace_extension(".golden");
    expect_file(golden, text);
  }
}

}  // namespace
}  // namespace dulko
