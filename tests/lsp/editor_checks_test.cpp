// The language server's computations on real files in scratch directories: configuration
// errors, exclusion, syntax errors, layout and style findings, waivers, the project cache,
// formatting and code actions.
#include "lsp/editor_checks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../test_files.hpp"
#include "document/document.hpp"
#include "lint/lint_driver.hpp"
#include "lint/platform_lints.hpp"
#include "parser/parse.hpp"

namespace dulko::lsp {
namespace {

namespace fs = std::filesystem;

// Tests below name exact lines and characters of these fixture files, so an edit to a fixture
// moves the expected positions as well.
std::string fixture(const std::string& name) {
  return dulko::testing::read_file(fs::path(DULKO_FIXTURES) / "lsp" / name);
}

// Each test passes names of its own, so a configuration, waiver file or library map written for
// one test does not lie beside the documents of another.
fs::path scratch(const std::string& name) { return dulko::testing::scratch_folder("lsp_test_scratch", name); }

// The lint diagnostics of `findings` over `document` as the server makes them: disabled
// rules left out, placed as own lints (`per_file`) or as analysis findings.
std::vector<LspDiagnostic> lint_diagnostics(const LintFindings& findings, bool per_file, const Config& config,
                                            const fs::path& path, const Document& document) {
  // drop_disabled_lints changes the list in place, so it works on a copy and the caller can place
  // the same findings a second time.
  LintFindings kept = findings;
  drop_disabled_lints(kept, config);
  std::vector<PlacedFinding> placed;
  place_lint_findings(placed, kept, per_file, document, path);
  const PositionMap positions(document.text);
  std::vector<LspDiagnostic> out;
  for (const PlacedFinding& finding : placed) out.push_back(lint_diagnostic(finding, positions));
  return out;
}

void write(const fs::path& path, const std::string& text) { dulko::testing::write_text_file(path, text); }

std::vector<std::string> codes(const Json& diagnostics) {
  std::vector<std::string> out;
  for (const Json& d : diagnostics) out.push_back(d.contains("code") ? d["code"].get<std::string>() : "<none>");
  return out;
}

// The diagnostics as the client reads them: through their written JSON text.
Json as_json(const std::vector<LspDiagnostic>& diagnostics) { return Json::parse(diagnostics_json_text(diagnostics)); }

// Gives the first match, or null when there is none. The pointer leads into `diagnostics`, so the
// caller must keep that array in a variable for as long as the pointer is used.
const Json* find_code(const Json& diagnostics, std::string_view code) {
  for (const Json& d : diagnostics) {
    if (d.contains("code") && d["code"] == code) return &d;
  }
  return nullptr;
}

// The cache directory of the standard libraries stays inside the build tree.
class LspEngine : public ::testing::Test {
 protected:
  // The fixture's members are constructed before SetUp runs, so the variable affects only what the
  // service reads from the environment later on. The final 1 in setenv replaces a value the user
  // may have set, which keeps the tests out of the real cache. The folder has one fixed name, so
  // the tests share it.
  void SetUp() override {
    const fs::path cache = fs::path(DULKO_BINARY_DIR) / "lsp_test_scratch" / "xdg_cache";
    fs::create_directories(cache);
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  }
  // The test framework builds a new fixture object for each test, so every test starts with a
  // fresh service. The counts of project setups and cache entries below rely on that.
  WorkspaceService service;
};

TEST_F(LspEngine, ConfigurationErrorPointsAtItsLine) {
  const fs::path dir = scratch("config_error");
  // The bracket opened on the seventh line is never closed, so the YAML cannot be parsed. The
  // valid indent_size above it does not rescue the file.
  write(dir / "dulko.yaml", "rule:\n  global:\n    indent_size: 2\n\n\n\n  bad: [unclosed\n");
  const Json out = as_json(document_diagnostics(service, dir / "a.vhd", fixture("findings.vhd"), "dulko-waivers.yaml"));
  // The fixture has findings of its own, yet the configuration error is the only diagnostic:
  // nothing is checked under settings that could not be read.
  ASSERT_EQ(out.size(), 1u) << out.dump(1);
  const Json& d = out[0];
  EXPECT_EQ(d["code"], "config");
  EXPECT_EQ(d["severity"], 1);
  // The fault lies in another file, so the diagnostic sits at the very start of the document and
  // its related entry leads to the real place.
  EXPECT_EQ(d["range"].dump(), R"({"start":{"line":0,"character":0},"end":{"line":0,"character":0}})");
  const std::string message = d["message"];
  EXPECT_TRUE(message.starts_with((dir / "dulko.yaml").string() + ": ")) << message;
  EXPECT_TRUE(message.ends_with(" (dulko is not checking this file until it is fixed)")) << message;
  ASSERT_TRUE(d.contains("relatedInformation"));
  const Json& related = d["relatedInformation"][0];
  EXPECT_EQ(related["message"], "the configuration error is here");
  EXPECT_EQ(related["location"]["uri"], "file://" + (dir / "dulko.yaml").string());
  // The text " line " is six characters long, so the number starts at `at + 6`; stoul stops at the
  // first character that is not a digit.
  const std::size_t at = message.find(" line ");
  ASSERT_NE(at, std::string::npos) << message;
  const std::uint32_t named = static_cast<std::uint32_t>(std::stoul(message.substr(at + 6)));
  EXPECT_EQ(related["location"]["range"]["start"]["line"], named - 1);
  EXPECT_TRUE(std::holds_alternative<SettingsError>(service.settings(dir / "a.vhd")));
}

TEST_F(LspEngine, ExcludedFileHasNoDiagnosticsEvenWithSyntaxErrors) {
  const fs::path dir = scratch("excluded");
  write(dir / "dulko.yaml", "dulko:\n  exclude:\n    - 'vendor/*'\n");
  // This text would give syntax errors if it were parsed, so the empty list shows that exclusion
  // wins over them. The file is not on disk; its path alone is matched against the pattern.
  const Json out = as_json(document_diagnostics(service, dir / "vendor" / "x.vhd", "entity is begin", "dulko-waivers.yaml"));
  EXPECT_EQ(out.dump(), "[]");
}

TEST_F(LspEngine, SyntaxErrorsAloneAndNeverWaived) {
  const fs::path dir = scratch("syntax");
  // The waiver covers every rule, so whatever is still reported below cannot be waived.
  write(dir / "dulko-waivers.yaml", "waivers:\n  - rule: '*'\n");
  // The text breaks off in the middle of an assignment.
  const std::string text = "library ieee;\n\nentity e is\nend entity e;\n\narchitecture a of e is\nbegin\n  x <= \n";
  const Json out = as_json(document_diagnostics(service, dir / "s.vhd", text, "dulko-waivers.yaml"));
  ASSERT_FALSE(out.empty());
  for (const Json& d : out) {
    EXPECT_EQ(d["code"], "syntax");
    EXPECT_TRUE(d["message"].get<std::string>().starts_with("syntax error: "));
    // A syntax error marks a point, not a stretch of text.
    EXPECT_EQ(d["range"]["start"], d["range"]["end"]);
  }
  // Comments alone go through the rules even when the parser complains.
  const Json comments = as_json(document_diagnostics(service, dir / "c.vhd", "-- only a comment\n", "none.yaml"));
  for (const Json& d : comments) EXPECT_NE(d["code"], "syntax");
}

TEST_F(LspEngine, LayoutAndStyleDiagnosticsInOrder) {
  const fs::path dir = scratch("layout");
  const std::string text = fixture("findings.vhd");
  const Json out = as_json(document_diagnostics(service, dir / "f.vhd", text, "dulko-waivers.yaml"));
  const std::vector<std::string> found = codes(out);
  // Layout first (whole lines), then the style findings at their spans.
  const auto layout = std::find(found.begin(), found.end(), "signal_001");
  // Both searches give the first occurrence in the same vector, so comparing the two iterators
  // compares the places in the reported order.
  const auto style = std::find(found.begin(), found.end(), "process_012");
  ASSERT_NE(layout, found.end());
  ASSERT_NE(style, found.end());
  EXPECT_LT(layout, style);
  const Json& signal = *find_code(out, "signal_001");
  EXPECT_EQ(signal["range"].dump(), R"({"start":{"line":9,"character":0},"end":{"line":9,"character":27}})");
  EXPECT_EQ(signal["message"], "Indent level 1");
  const Json& keyword = *find_code(out, "process_012");
  // A style finding covers only its own span, here one character. Its end, character 15, is where
  // the code action for the same rule inserts the missing keyword.
  EXPECT_EQ(keyword["range"].dump(), R"({"start":{"line":11,"character":14},"end":{"line":11,"character":15}})");
  EXPECT_FALSE(keyword.contains("relatedInformation"));
  for (const Json& d : out) EXPECT_EQ(d["source"], "dulko");
}

TEST_F(LspEngine, LayoutLineEndsAtTheLineEnd) {
  const fs::path dir = scratch("line_end");
  // The misindented last line has no final line feed; with CRLF the carriage return is not counted.
  std::string text = fixture("formatted.vhd");
  // Removes the final line feed, so the last line ends where the text ends.
  text.pop_back();
  const std::string last = "end architecture rtl;";
  ASSERT_TRUE(text.ends_with(last));
  // Three spaces put the closing line at a wrong indent and so provoke a layout finding on it.
  text.insert(text.size() - last.size(), "   ");
  const Json out = as_json(document_diagnostics(service, dir / "f.vhd", text, "dulko-waivers.yaml"));
  const std::uint32_t last_line = static_cast<std::uint32_t>(std::count(text.begin(), text.end(), '\n'));
  bool seen = false;
  for (const Json& d : out) {
    if (d["range"]["start"]["line"] == last_line && d["range"]["start"]["character"] == 0) {
      // The closing line has 21 characters and three spaces were added, so the range must end at
      // character 24, the end of the text.
      EXPECT_EQ(d["range"]["end"]["character"], last.size() + 3) << d.dump();
      seen = true;
    }
  }
  EXPECT_TRUE(seen) << out.dump(1);
}

TEST_F(LspEngine, DisabledRuleGivesOneFormatDiagnostic) {
  std::string text = fixture("formatted.vhd");
  const std::string line = "  signal r_q : std_logic;";
  // The indent grows from 2 to 6 spaces and the line from 25 to 29 characters, which gives the end
  // of the range expected at the end of this test.
  text.replace(text.find(line), line.size(), "      signal r_q : std_logic;");
  // The same text is checked in two folders, first without a configuration and then with the rule
  // disabled, so the setting is the only difference between the results.
  const fs::path plain = scratch("disabled_off");
  const Json on = as_json(document_diagnostics(service, plain / "f.vhd", text, "dulko-waivers.yaml"));
  const Json* signal = find_code(on, "signal_001");
  ASSERT_NE(signal, nullptr) << on.dump(1);
  EXPECT_EQ(signal->at("range")["start"]["line"], 12);
  // While the rule is enabled it reports the line itself, and no general "format" diagnostic is
  // added for it.
  EXPECT_EQ(find_code(on, "format"), nullptr) << on.dump(1);
  const fs::path dir = scratch("disabled");
  write(dir / "dulko.yaml", "rule:\n  signal_001:\n    disable: true\n");
  const Json off = as_json(document_diagnostics(service, dir / "f.vhd", text, "dulko-waivers.yaml"));
  EXPECT_EQ(find_code(off, "signal_001"), nullptr) << off.dump(1);
  // Disabling the rule removes its code but does not stop the formatter from changing the line, so
  // the line is reported under "format". The two process findings belong to the fixture and have
  // nothing to do with the indent.
  EXPECT_EQ(codes(off), (std::vector<std::string>{"format", "process_016", "process_018"}));
  EXPECT_EQ(off[0]["message"],
            "File is not formatted: Indent level 1 (signal_001 is disabled, but the formatter still applies it)");
  EXPECT_EQ(off[0]["range"].dump(), R"({"start":{"line":12,"character":0},"end":{"line":12,"character":29}})");
}

TEST_F(LspEngine, WaiversFromTheNearestFileAbove) {
  const fs::path dir = scratch("waivers");
  const std::string text = fixture("formatted.vhd");
  // The document lies two folders below the first waiver file, so that file is found only by
  // searching upwards. The document itself is never written to disk, as its text is passed in.
  const fs::path doc = dir / "src" / "deep" / "f.vhd";
  // Waives one rule on one line. The fixture's other finding, process_018, has to survive it.
  write(dir / "dulko-waivers.yaml", "waivers:\n  - rule: process_016\n    lines: [17]\n");
  Json out = as_json(document_diagnostics(service, doc, text, "dulko-waivers.yaml"));
  EXPECT_EQ(codes(out), std::vector<std::string>{"process_018"}) << out.dump(1);
  // Another name is searched for when the client names one.
  out = as_json(document_diagnostics(service, doc, text, "other-waivers.yaml"));
  EXPECT_EQ(codes(out), (std::vector<std::string>{"process_016", "process_018"}));
  // A waiver file that does not parse stops the search and waives nothing.
  write(dir / "src" / "dulko-waivers.yaml", "waivers: [unclosed\n");
  // The broken file in src is nearer than the valid one at the top. If the search went on past it,
  // process_016 would be waived again.
  out = as_json(document_diagnostics(service, doc, text, "dulko-waivers.yaml"));
  EXPECT_EQ(codes(out), (std::vector<std::string>{"process_016", "process_018"}));
}

TEST_F(LspEngine, ProjectCacheIsReusedUntilTheLibraryMapChanges) {
  const fs::path dir = scratch("cache");
  write(dir / "libmap.toml", "[libraries]\ndesign.files = ['*.vhd']\n");
  const std::string text = fixture("formatted.vhd");
  write(dir / "f.vhd", text);
  (void)document_diagnostics(service, dir / "f.vhd", text, "w.yaml");
  // The first check sets up the project. The second, with the map untouched, must leave this count
  // at 1.
  ASSERT_EQ(service.project_setups(), 1u);
  (void)document_diagnostics(service, dir / "f.vhd", text, "w.yaml");
  EXPECT_EQ(service.project_setups(), 1u);
  // Moving the time stamp five seconds ahead makes the change visible even where the file system
  // stores coarse times, and the test need not wait.
  fs::last_write_time(dir / "libmap.toml", fs::last_write_time(dir / "libmap.toml") + std::chrono::seconds(5));
  (void)document_diagnostics(service, dir / "f.vhd", text, "w.yaml");
  EXPECT_EQ(service.project_setups(), 2u);
  // The second setup replaced the entry for this map and did not add one beside it. The cache is
  // reached through a callback, whose result with_projects hands back.
  EXPECT_EQ(service.with_projects([](ProjectCache& cache) { return cache.entries.size(); }), 1u);
  // A document without a library map has its own entry, kept for good.
  const fs::path other = scratch("cache_none");
  (void)document_diagnostics(service, other / "g.vhd", text, "w.yaml");
  (void)document_diagnostics(service, other / "g.vhd", text, "w.yaml");
  // Two checks without a map added one setup, from 2 to 3, so the second check reused the first
  // one's entry.
  EXPECT_EQ(service.project_setups(), 3u);
  EXPECT_EQ(service.with_projects([](ProjectCache& cache) { return cache.entries.size(); }), 2u);
  // An unreadable map gives the warning, no entry, and a new try next time.
  const fs::path broken = scratch("cache_broken");
  write(broken / "libmap.toml", "[libraries\n");
  const Json out = as_json(document_diagnostics(service, broken / "h.vhd", text, "w.yaml"));
  // The text itself gives process_016 and process_018, as in the tests above. The third diagnostic
  // is the warning about the map, which comes last, has no code and has severity 2.
  ASSERT_EQ(out.size(), 3u) << out.dump(1);
  EXPECT_FALSE(out[2].contains("code"));
  EXPECT_EQ(out[2]["severity"], 2);
  // Still two entries: the failed setup left nothing behind that a later check could take for a
  // usable project.
  EXPECT_EQ(service.with_projects([](ProjectCache& cache) { return cache.entries.size(); }), 2u);
}

TEST_F(LspEngine, PlatformFindingsOfTheDocumentAloneWithRelatedEntries) {
  const fs::path dir = scratch("platform_own");
  write(dir / "libmap.toml", "[libraries]\ndesign.files = ['*.vhd']\n");
  const std::string duplicate =
      "package p is\n  constant c : bit := '0';\n  constant c : bit := '1';\nend package p;\n";
  // Another file of the map holds the same fault; its finding is not this document's.
  write(dir / "other.vhd", "package q is\n  constant c : bit := '0';\n  constant c : bit := '1';\nend package q;\n");
  // The copy on disk has no duplicate. The finding below can therefore come only from the text
  // passed in, which takes the place of the file's content within the project.
  write(dir / "p.vhd", "package p is\nend package p;\n");
  const Json out = as_json(document_diagnostics(service, dir / "p.vhd", duplicate, "w.yaml"));
  std::vector<const Json*> found;
  for (const Json& d : out) {
    // A diagnostic may lack a code, and the empty default lets such a one pass without an
    // exception. All matches are collected, because the number of them is what matters here.
    if (d.value("code", "") == "lint_101") found.push_back(&d);
  }
  ASSERT_EQ(found.size(), 1u) << out.dump(1);
  const Json& d = *found[0];
  EXPECT_EQ(d["range"]["start"].dump(), R"({"line":2,"character":11})");
  EXPECT_EQ(d["message"], "Duplicate declaration of 'c'");
  ASSERT_EQ(d["relatedInformation"].size(), 1u) << d.dump(1);
  // The related entry leads to the first declaration, one line above, in the same document.
  EXPECT_EQ(d["relatedInformation"][0].dump(),
            R"({"location":{"uri":"file://)" + (dir / "p.vhd").string() +
                R"(","range":{"start":{"line":1,"character":11},"end":{"line":1,"character":11}}},"message":"Previously defined here"})");
}

TEST_F(LspEngine, FormattingOutcomes) {
  const fs::path dir = scratch("formatting");
  const auto fixed = formatting_task(service, dir / "f.vhd", fixture("findings.vhd"));
  ASSERT_TRUE(std::holds_alternative<FixedText>(fixed));
  // The fixed text is the whole document, and it equals the fixture that other tests use as
  // already formatted text.
  EXPECT_EQ(std::get<FixedText>(fixed).text, fixture("formatted.vhd"));
  // A syntax error makes formatting of the whole document end quietly in NotFormatted. The same
  // text sent for range formatting further down gives a refusal with a message.
  EXPECT_TRUE(std::holds_alternative<NotFormatted>(formatting_task(service, dir / "s.vhd", "entity is begin\n")));
  write(dir / "bad" / "dulko.yaml", "rule: [\n");
  // The empty text has nothing to format, yet the answer is a refusal, so a broken configuration
  // is reported whatever the document holds.
  const auto refused = formatting_task(service, dir / "bad" / "f.vhd", "");
  ASSERT_TRUE(std::holds_alternative<FormatRefusal>(refused));
  EXPECT_TRUE(std::get<FormatRefusal>(refused).text.starts_with((dir / "bad" / "dulko.yaml").string() + ": "));
  const auto range = range_formatting_task(service, dir / "s.vhd", "entity is begin\n", 0, 5);
  ASSERT_TRUE(std::holds_alternative<FormatRefusal>(range));
  EXPECT_TRUE(std::get<FormatRefusal>(range).text.starts_with("cannot format: ")) << std::get<FormatRefusal>(range).text;
  EXPECT_TRUE(std::get<FormatRefusal>(range).text.ends_with(" syntax error(s)"));
}

TEST_F(LspEngine, CodeActionKindsFollowOnly) {
  const fs::path dir = scratch("actions");
  const std::string text = fixture("findings.vhd");
  const std::string uri = "file://" + (dir / "f.vhd").string();
  // The start of the process_012 finding in this fixture. Every request below uses it as both
  // start and end, an empty selection that still touches the finding.
  const ProtocolPosition at{11, 14};
  // Without a value the client set no filter and gets everything. An empty list is a filter that
  // admits nothing, which the last call of titles checks.
  const auto titles = [&](const std::optional<std::vector<std::string>>& only) {
    std::vector<std::string> out;
    for (const Json& action : code_action_task(service, dir / "f.vhd", text, uri, only, at, at)) out.push_back(action["title"]);
    return out;
  };
  const std::vector<std::string> all = titles(std::nullopt);
  EXPECT_EQ(all, (std::vector<std::string>{"process_012: Add *is* keyword", "dulko: format line 12",
                                           "Fix all dulko findings"}));
  EXPECT_EQ(titles(std::vector<std::string>{"quickfix"}),
            (std::vector<std::string>{"process_012: Add *is* keyword", "dulko: format line 12"}));
  // The parent kind "source" does not bring in the action that fixes all findings. That one has to
  // be asked for as "source.fixAll".
  EXPECT_EQ(titles(std::vector<std::string>{"source"}), std::vector<std::string>{});
  EXPECT_EQ(titles(std::vector<std::string>{"source.fixAll"}), std::vector<std::string>{"Fix all dulko findings"});
  EXPECT_EQ(titles(std::vector<std::string>{}), std::vector<std::string>{});
  // The element is copied out of the returned array, which is gone at the end of this statement.
  const Json quick = code_action_task(service, dir / "f.vhd", text, uri, std::nullopt, at, at)[0];
  // Start and end are the same, so the edit inserts " is" after the character at 14 and replaces
  // nothing.
  EXPECT_EQ(quick.dump(), R"({"title":"process_012: Add *is* keyword","kind":"quickfix","edit":{"changes":{")" + uri +
                              R"(":[{"range":{"start":{"line":11,"character":15},"end":{"line":11,"character":15}},)"
                              R"("newText":" is"}]}},"isPreferred":true})");
}

TEST_F(LspEngine, CodeActionsSortClausesAndMoveSignals) {
  const fs::path dir = scratch("actions_more");
  // Two things to act on: the use clause stands before the library clause it depends on, and the
  // signal s is declared in the architecture but used only inside block b1.
  const std::string text =
      "use ieee.std_logic_1164.all;\nlibrary ieee;\n\nentity e is\nend entity e;\n\narchitecture a of e is\n\n"
      "  signal s : bit;\n\nbegin\n\n  b1 : block is\n  begin\n\n    s <= '1';\n\n  end block b1;\n\nend architecture a;\n";
  const std::string uri = "file:///x/e.vhd";
  const Json actions = code_action_task(service, dir / "e.vhd", text, uri, std::nullopt, {0, 0}, {20, 0});
  std::vector<std::string> kinds;
  for (const Json& a : actions) kinds.push_back(a["kind"]);
  // Looks for the one action among possible others, because the number and order of the rest are
  // not the concern of this test.
  const bool sorted = std::any_of(actions.begin(), actions.end(), [](const Json& a) {
    return a["title"] == "Sort library and use clauses" && a["kind"] == "source.organizeImports";
  });
  EXPECT_TRUE(sorted) << actions.dump(1);
  const bool moved = std::any_of(actions.begin(), actions.end(), [](const Json& a) {
    return a["title"] == "Move signal s into block 'b1'" && a["kind"] == "refactor.move";
  });
  EXPECT_TRUE(moved) << actions.dump(1);
  // A filter for "refactor" admits the more specific kind "refactor.move" and leaves out the
  // clause sorting, which is a source action.
  const Json only_refactor = code_action_task(service, dir / "e.vhd", text, uri, std::vector<std::string>{"refactor"}, {0, 0}, {20, 0});
  ASSERT_EQ(only_refactor.size(), 1u) << only_refactor.dump(1);
  EXPECT_EQ(only_refactor[0]["kind"], "refactor.move");
}

TEST_F(LspEngine, PlatformFindingsNeedTheLibraryMapExceptSensitivityLists) {
  const auto finding = [](std::string_view rule) {
    LintFinding f;
    f.rule = rule;
    f.line = 1;
    f.column = 1;
    return f;
  };
  // One finding of each sort: lint_003 is kept with or without a library map, while lint_004
  // counts only when there is one.
  const LintFindings both = {finding("lint_003"), finding("lint_004")};
  const auto rules = [](const LintFindings& list) {
    std::vector<std::string> out;
    for (const LintFinding& f : list) out.emplace_back(f.rule);
    return out;
  };
  // The last field alone differs between the two calls. With false, lint_004 is dropped; with
  // true, both findings stay in their order.
  EXPECT_EQ(rules(keep_platform_lints(PlatformLints{both, {}, false})), std::vector<std::string>{"lint_003"});
  EXPECT_EQ(rules(keep_platform_lints(PlatformLints{both, {}, true})),
            (std::vector<std::string>{"lint_003", "lint_004"}));
}

TEST_F(LspEngine, LintFindingPositionsAndRules) {
  const fs::path dir = scratch("lint_positions");
  const fs::path path = dir / "t.vhd";
  // The third line is a tab followed by x, two characters in all. It is short enough to tell a
  // column counted with tab stops from one counted in characters.
  const Document document = build_document("entity e is\nend entity e;\n\tx\n");
  const SettingsOutcome settings = service.settings(path);
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const Config>>(settings));
  const Config& config = *std::get<std::shared_ptr<const Config>>(settings);
  LintFinding tabbed;
  tabbed.rule = "lint_003";
  tabbed.line = 3;
  tabbed.column = 5;  // after the tab
  tabbed.file = path.string();
  tabbed.related.push_back(LintRelated{path.string(), "declared here", 1, 8});
  // This entry has a relative path, and just one related entry is expected in the output: the one
  // with the full path.
  tabbed.related.push_back(LintRelated{"relative/missing.vhd", "skipped", 1, 1});
  // Copied before the rule is changed, so it shares the position and file of the first finding and
  // differs only in its rule and in having no related entries.
  LintFinding unknown = tabbed;
  unknown.rule = "lint_999";
  unknown.related.clear();
  LintFinding advisory = tabbed;
  advisory.rule = "lint_001";  // off unless configured
  const LintFindings findings = {tabbed, unknown, advisory};

  const Json own = as_json(lint_diagnostics(findings, true, config, path, document));
  // Three findings go in and two come out. The advisory one is dropped as disabled, while the one
  // with an unknown rule name is kept.
  ASSERT_EQ(own.size(), 2u) << own.dump(1);
  // As an own lint, column 5 counts the tab as reaching the next tab stop: the tab fills columns 1
  // to 4, so column 5 is the x, which is character 1.
  EXPECT_EQ(own[0]["range"].dump(), R"({"start":{"line":2,"character":1},"end":{"line":2,"character":1}})");
  EXPECT_EQ(own[0]["code"], "lint_003");
  EXPECT_EQ(own[0]["severity"], 1);
  ASSERT_EQ(own[0]["relatedInformation"].size(), 1u);
  EXPECT_EQ(own[0]["relatedInformation"][0]["location"]["uri"], "file://" + path.string());
  EXPECT_EQ(own[0]["relatedInformation"][0]["location"]["range"]["start"].dump(), R"({"line":0,"character":7})");
  EXPECT_EQ(own[1]["code"], "lint_999");
  EXPECT_FALSE(own[1].contains("relatedInformation"));
  // The facility counts code points without tab stops; a column past the line's end is
  // its end.
  const Json platform = as_json(lint_diagnostics(findings, false, config, path, document));
  ASSERT_EQ(platform.size(), 2u);
  // The same column read as a count of characters: column 5 would be character 4, but the line has
  // only two characters, so the position becomes its end, character 2.
  EXPECT_EQ(platform[0]["range"]["start"].dump(), R"({"line":2,"character":2})");
}

// The code actions of a revision read its tree, its findings and its fixes and parse
// nothing again, while a request for another text, or under changed settings, is answered
// afresh.
TEST_F(LspEngine, CodeActionsReadTheRevisionAlreadyComputed) {
  const fs::path dir = scratch("actions_revision");
  const fs::path path = dir / "f.vhd";
  const std::string text = fixture("findings.vhd");
  const std::string uri = "file://" + path.string();
  const ProtocolPosition at{11, 14};
  // The counter keeps running and is not reset here, so the test compares readings taken before
  // and after a call.
  const auto parses = [] { return treelex::design_file_parse_count(); };

  // The analysis project and the standard units it reads are set up by earlier
  // revisions, so the test gives the same count alone and after others.
  (void)document_diagnostics(service, path, text + "\n", "w.yaml");
  (void)document_diagnostics(service, path, text + "\n\n", "w.yaml");
  // Read again after the two warm-up checks, so their parses are not charged to the revision under
  // test. They used longer texts, which makes this text a new revision.
  std::uint64_t before = parses();
  (void)document_diagnostics(service, path, text, "w.yaml");
  // The revision once, for every pass; its formatted text once more when its tokens
  // differ.
  EXPECT_LE(parses() - before, 2u);

  // Both kinds can be answered from the tree already held for the revision, so neither may cost a
  // parse.
  for (const char* kind : {"refactor", "source.organizeImports"}) {
    SCOPED_TRACE(kind);
    before = parses();
    (void)code_action_task(service, path, text, uri, std::vector<std::string>{kind}, at, at);
    EXPECT_EQ(parses() - before, 0u);
  }
  // This request asks for every kind and may still have to make the fixes. Its parses are not
  // counted; the identical request after it must find everything ready.
  const Json first = code_action_task(service, path, text, uri, std::nullopt, at, at);
  before = parses();
  const Json again = code_action_task(service, path, text, uri, std::nullopt, at, at);
  EXPECT_EQ(parses() - before, 0u) << "the fixes of the revision were made again";
  EXPECT_EQ(again.dump(), first.dump());

  // The fixed text of another revision is that revision's.
  const std::string fixed = fixture("formatted.vhd");
  // Same path but another text. Already formatted text has nothing left to fix, so a non-empty
  // answer would mean that the fixes of the earlier text were handed out again.
  const Json settled = code_action_task(service, path, fixed, uri, std::vector<std::string>{"source.fixAll"}, at, at);
  EXPECT_EQ(settled.dump(), "[]");
  // Settings that change the findings give the code actions of the new settings.
  write(dir / "dulko.yaml", "rule:\n  process_012:\n    disable: true\n");
  // Path and text are as before and only the configuration is new, so results kept from the
  // earlier requests must not be used. Other quick fixes may still be offered.
  const Json disabled = code_action_task(service, path, text, uri, std::vector<std::string>{"quickfix"}, at, at);
  for (const Json& action : disabled) EXPECT_NE(action["title"], "process_012: Add *is* keyword") << disabled.dump(1);
}

TEST_F(LspEngine, SettingsWithoutConfigurationAreTheDefaults) {
  const fs::path dir = scratch("defaults");
  const SettingsOutcome settings = service.settings(dir / "a.vhd");
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const Config>>(settings));
  EXPECT_EQ(std::get<std::shared_ptr<const Config>>(settings)->format_settings.indent_size, 2u);
  // The file applies to documents in its own folder, so the second request gets an indent of 4
  // where the first got the default of 2 from the same service.
  write(dir / "sub" / "dulko.yaml", "rule:\n  global:\n    indent_size: 4\n");
  const SettingsOutcome nested = service.settings(dir / "sub" / "a.vhd");
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const Config>>(nested));
  EXPECT_EQ(std::get<std::shared_ptr<const Config>>(nested)->format_settings.indent_size, 4u);
}

}  // namespace
}  // namespace dulko::lsp
