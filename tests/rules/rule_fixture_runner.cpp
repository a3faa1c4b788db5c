// The fixture runner: renders findings and fixed text, then compares with the expected file.
#include "rule_fixture_runner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "document/document.hpp"
#include "rules/engine.hpp"

namespace dulko::testing {

namespace fs = std::filesystem;

// Runs a rule table over a directory of VHDL files and compares a text report for each with a
// stored one. run_rule_fixtures pairs every source with its optional configuration, loaded here,
// and passes both to render_rule_fixture. That lists the findings of one check run, then repeats
// fix runs and apply_safe_fixes until the text settles. Broken expectations are added to the
// report as "!!" lines, so they surface as differences from the stored text. A configuration
// without a "rule" key leaves the defaults, and a failed load returns nothing, with the reason in
// error if that is not null.
std::optional<Config> fixture_config(std::string_view text, std::string* error) {
  Config config;
  const ConfigParseResult parsed = parse_config_text(text);
  if (!parsed.ok()) {
    if (error) *error = parsed.error;
    return std::nullopt;
  }
  if (const ConfigValue* rule = parsed.value.find("rule")) {
    if (auto failure = read_rule_block(config, *rule)) {
      if (error) *error = *failure;
      return std::nullopt;
    }
  }
  return config;
}

// All edit offsets refer to the text as passed in, so the violations must come from a run over
// exactly this text. Unsafe fixes are left out, and a fix that clashes with an earlier one is
// dropped; the caller's next round may offer it again.
std::string apply_safe_fixes(std::string_view text, const Violations& violations) {
  struct Edit {
    const FixEdit* edit;
    std::size_t fix;
  };
  // Fixes are taken in finding order; a fix is taken whole or not at all.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> taken;
  // The entries point into the violations, which therefore have to stay unchanged until the text
  // is built.
  std::vector<Edit> edits;
  for (std::size_t i = 0; i < violations.size(); ++i) {
    const Violation& v = violations[i];
    if (!v.fix || v.unsafe_fix) continue;
    bool clash = false;
    for (const FixEdit& e : *v.fix) {
      if (e.start > e.end || e.end > text.size()) clash = true;
      for (const auto& [s, t] : taken) {
        // Ranges are half open: 2..5 and 5..7 only touch and may both be taken, while an insertion
        // at 4 clashes with 2..6.
        const bool overlap = e.start < t && s < e.end;
        // Two insertions at one place have empty ranges, which the overlap test cannot see.
        const bool same_insert = e.start == e.end && s == t && e.start == s;
        if (overlap || same_insert) clash = true;
      }
    }
    if (clash) continue;
    // Ranges are recorded only once the whole fix has passed. The edits of one fix are thus not
    // compared with each other, and a rule has to supply them without overlap.
    for (const FixEdit& e : *v.fix) {
      taken.emplace_back(e.start, e.end);
      edits.push_back(Edit{&e, i});
    }
  }
  std::stable_sort(edits.begin(), edits.end(),
                   [](const Edit& a, const Edit& b) { return edit_applies_before(*a.edit, *b.edit); });
  std::string out;
  out.reserve(text.size());
  std::uint64_t pos = 0;
  for (const Edit& e : edits) {
    // Copies the untouched text between two edits. The unsigned subtraction needs edits in
    // ascending order without overlap. For "abcdef" with 1..2 replaced by "X" and "Y" inserted at
    // 4, the pieces are "a", "X", "cd", "Y" and "ef".
    out.append(text.substr(pos, e.edit->start - pos));
    out.append(e.edit->replacement);
    pos = e.edit->end;
  }
  out.append(text.substr(pos));
  return out;
}

namespace {

bool has_safe_fix(const Violations& vs) {
  return std::any_of(vs.begin(), vs.end(), [](const Violation& v) { return v.fix && !v.unsafe_fix; });
}

Violations run_table(const Document& doc, const Config& config, std::span<const RuleEntry> table) {
  RuleContext ctx(doc, config, RuleRunMode::Fix, nullptr, no_document_formatter());
  return run_rule_table(ctx, table);
}

}  // namespace

// The listed findings come from a Check run over the original text, while the fixing rounds use
// Fix mode. Findings that first appear after a fix therefore do not show up in the list.
std::string render_rule_fixture(std::string_view vhdl, const Config& config, std::span<const RuleEntry> table) {
  const Document doc = build_document(std::string(vhdl));
  std::string report;
  {
    RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, no_document_formatter());
    for (const Violation& v : run_rule_table(ctx, table)) {
      const auto [line, col] = offset_to_line_col(doc, v.start);
      report += std::to_string(line) + ":" + std::to_string(col) + " " + std::string(v.rule_id) + " " +
                (v.severity_error ? "error" : "warning") + " " + v.message;
      if (v.fix) report += v.unsafe_fix ? " [unsafe]" : " [fix]";
      report += "\n";
    }
  }
  report += "--- fixed\n";
  std::string text(vhdl);
  constexpr int max_rounds = 10;
  int round = 0;
  for (; round < max_rounds; ++round) {
    // Parsed anew each round, because every applied fix shifts the offsets behind it.
    const Document current = build_document(text);
    const Violations vs = run_table(current, config, table);
    if (!has_safe_fix(vs)) break;
    std::string next = apply_safe_fixes(text, vs);
    // Safe fixes that change nothing, or that were all dropped, would otherwise repeat until the
    // limit.
    if (next == text) break;
    text = std::move(next);
  }
  report += text;
  // Ends the text with a newline so that a "!!" line starts on its own line. As a result, the
  // report does not show whether the fixed text lacked its final newline.
  if (!text.empty() && text.back() != '\n') report += "\n";
  // A break leaves round below the limit, so equality means that all ten rounds changed the text.
  if (round == max_rounds) report += "!! fixes did not settle within " + std::to_string(max_rounds) + " rounds\n";
  std::uint64_t covered = 0;
  for (const auto& token : doc.tokens) covered += token.full_len();
  if (covered != vhdl.size()) report += "!! the tokens do not cover the input byte for byte\n";
  const Document fixed = build_document(text);
  // Only an increase counts, so a fixture may hold syntax errors of its own.
  if (fixed.parse_messages.size() > doc.parse_messages.size()) {
    report += "!! fixed text has " + std::to_string(fixed.parse_messages.size()) + " syntax error(s), the input " +
              std::to_string(doc.parse_messages.size()) + "\n";
  }
  return report;
}

std::vector<FixtureCase> find_fixture_cases(const fs::path& dir) {
  std::vector<FixtureCase> cases;
  std::error_code ec;
  // With an error code given, a directory that cannot be opened yields an empty range instead of
  // an exception, and so no cases.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".vhd") continue;
    FixtureCase c;
    c.vhdl = entry.path();
    // The first hit wins, so a .yaml file hides a .json file of the same name. With neither,
    // config stays empty.
    for (const char* ext : {".yaml", ".json"}) {
      fs::path p = entry.path();
      p.replace_extension(ext);
      if (fs::exists(p)) {
        c.config = p;
        break;
      }
    }
    c.expected = entry.path();
    c.expected.replace_extension(".expected");
    cases.push_back(std::move(c));
  }
  // Directory iteration has no specified order; sorting makes runs repeatable.
  std::sort(cases.begin(), cases.end(), [](const FixtureCase& a, const FixtureCase& b) { return a.vhdl < b.vhdl; });
  return cases;
}

namespace {

// Binary mode keeps line ends as stored, which matters because offsets and reports are compared
// byte for byte. An empty file gives an empty string, and only a failed open gives no value.
std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line where two texts differ, for a readable failure.
std::string first_difference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    // getline drops the newline, so "a" and "a\n" look alike line by line and both run out here.
    if (!ha && !hb) return "texts differ only in line ends";
    if (!ha || !hb || la != lb) {
      return "line " + std::to_string(line) + ":\n  expected: " + (ha ? la : "<end>") +
             "\n  actual:   " + (hb ? lb : "<end>");
    }
  }
}

}  // namespace

FixtureMode fixture_mode_from_environment() {
  const char* update = std::getenv("DULKO_UPDATE_FIXTURES");
  // The null test comes first because a string_view must not be built from a null pointer. Only
  // the exact value "1" selects updating.
  return update != nullptr && std::string_view(update) == "1" ? FixtureMode::Update : FixtureMode::Compare;
}

// Returns the number of cases found, failed ones included, so a caller can tell an empty directory
// from a passing one. A failing case is recorded and the loop goes on to the next.
std::size_t run_rule_fixtures(const fs::path& dir, std::span<const RuleEntry> table, FixtureMode mode) {
  const bool update = mode == FixtureMode::Update;
  const auto cases = find_fixture_cases(dir);
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.vhdl.string());
    const auto vhdl = read_file(c.vhdl);
    if (!vhdl) {
      ADD_FAILURE() << "cannot read " << c.vhdl;
      continue;
    }
    Config config;
    if (!c.config.empty()) {
      const auto text = read_file(c.config);
      std::string error;
      // If the file cannot be read, error stays empty and the failure names only the path.
      auto loaded = text ? fixture_config(*text, &error) : std::nullopt;
      if (!loaded) {
        ADD_FAILURE() << "cannot read configuration " << c.config << ": " << error;
        continue;
      }
      config = std::move(*loaded);
    }
    const std::string report = render_rule_fixture(*vhdl, config, table);
    // Updating overwrites the expected file without comparing, so changed output raises no failure
    // in this mode.
    if (update) {
      std::ofstream out(c.expected, std::ios::binary);
      out << report;
      continue;
    }
    const auto expected = read_file(c.expected);
    if (!expected) {
      ADD_FAILURE() << "missing " << c.expected << " (run with DULKO_UPDATE_FIXTURES=1 to write it); report:\n"
                    << report;
      continue;
    }
    if (*expected != report) {
      ADD_FAILURE() << c.expected << " differs at " << first_difference(*expected, report) << "\nfull report:\n"
                    << report;
    }
  }
  return cases.size();
}

}  // namespace dulko::testing
