// Fixture cases of the analysis: each `.vhd` file, or each directory of them, under
// tests/fixtures/semantic is analysed with the standard libraries, and its findings must
// be those of the `.expected` file beside it (empty for clean designs). A file whose first
// line is "-- library: NAME" belongs to that library, the others to "work".
// DULKO_UPDATE_FIXTURES=1 rewrites the expected files. The cases of legal designs are
// also checked by Debian's ghdl, when it is installed.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace semantic {
namespace {

namespace fs = std::filesystem;

fs::path fixture_dir() { return fs::path(DULKO_FIXTURES) / "semantic"; }

std::string library_of(const std::string& text) {
  const std::string mark = "-- library: ";
  if (text.rfind(mark, 0) != 0) return "work";
  const std::size_t end = text.find('\n');
  return text.substr(mark.size(), end - mark.size());
}

std::string render(const Diagnostic& d) {
  std::string out = d.range.file.filename().string() + ":" + std::to_string(d.range.start.line + 1) +
                    ":" + std::to_string(d.range.start.character + 1) + ": " +
                    std::string(code_name(d.code)) + ": " + d.message + "\n";
  for (const RelatedItem& item : d.related) {
    out += "  related " + item.range.file.filename().string() + ":" +
           std::to_string(item.range.start.line + 1) + ":" +
           std::to_string(item.range.start.character + 1) + ": " + item.message + "\n";
  }
  return out;
}

struct FixtureCase {
  std::string name;
  std::vector<fs::path> files;
  fs::path expected;
};

std::vector<FixtureCase> fixture_cases() {
  std::vector<FixtureCase> cases;
  for (const fs::directory_entry& entry : fs::directory_iterator(fixture_dir())) {
    FixtureCase c;
    if (entry.is_directory()) {
      for (const fs::directory_entry& file : fs::directory_iterator(entry.path())) {
        if (file.path().extension() == ".vhd") c.files.push_back(file.path());
      }
      std::sort(c.files.begin(), c.files.end());
    } else if (entry.path().extension() == ".vhd") {
      c.files.push_back(entry.path());
    } else {
      continue;
    }
    c.name = entry.path().stem().string();
    c.expected = fixture_dir() / (c.name + ".expected");
    cases.push_back(std::move(c));
  }
  std::sort(cases.begin(), cases.end(),
            [](const FixtureCase& a, const FixtureCase& b) { return a.name < b.name; });
  return cases;
}

TEST(AnalysisFixtures, EachCaseGivesItsExpectedFindings) {
  const std::vector<FixtureCase> cases = fixture_cases();
  ASSERT_FALSE(cases.empty());
  const bool update = std::getenv("DULKO_UPDATE_FIXTURES") != nullptr;
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Project project = testing::std_project();
    for (const fs::path& file : c.files) {
      std::string text = dulko::testing::read_file(file);
      const std::string library = library_of(text);
      project.replace_source(file, std::move(text), library);
    }
    std::string actual;
    for (const Diagnostic& d : project.analyse()) {
      if (std::find(c.files.begin(), c.files.end(), d.range.file) == c.files.end()) {
        ADD_FAILURE() << "finding outside the fixture: " << render(d);
        continue;
      }
      actual += render(d);
    }
    if (update) {
      std::ofstream(c.expected, std::ios::binary) << actual;
      continue;
    }
    ASSERT_TRUE(fs::exists(c.expected)) << c.expected;
    EXPECT_EQ(actual, dulko::testing::read_file(c.expected));
  }
}

// Runs `command` and gives its exit status and what it printed.
std::pair<int, std::string> run_command(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {-1, "cannot run " + command};
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  return {pclose(pipe), output};
}

// Analyses `files` with ghdl, each into the library its first line names; empty when
// ghdl accepts them all, else what it said of the last one it rejected.
std::string ghdl_rejects(const std::vector<fs::path>& files) {
  const fs::path dir = fs::temp_directory_path() / ("dulko_ghdl_" + std::to_string(std::random_device()()));
  fs::create_directories(dir);
  // ghdl wants dependency order; a file whose units are missing waits for the next round.
  std::vector<fs::path> left = files;
  std::string failure;
  while (!left.empty()) {
    std::vector<fs::path> waiting;
    for (const fs::path& file : left) {
      const std::string command = "cd '" + dir.string() + "' && ghdl -a --std=08 --workdir=. -P. --work=" +
                                  library_of(dulko::testing::read_file(file)) + " '" + file.string() + "'";
      auto [status, output] = run_command(command);
      if (status != 0) {
        waiting.push_back(file);
        failure = output;
      }
    }
    if (waiting.size() == left.size()) break;
    left = std::move(waiting);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return left.empty() ? std::string() : failure;
}

// Cases of legal VHDL only: their findings, if any, are advisory. (The other clean
// cases hold subprogram instantiations, on which Debian's ghdl 2.0 fails internally.)
TEST(AnalysisFixtures, LegalCasesAreAcceptedByGhdl) {
  if (std::system("command -v ghdl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ghdl";
  const std::vector<std::string> legal = {"library_named_twice", "typed_clean", "unnecessary_work_library",
                                          "unused", "missing_in_sensitivity_list", "varied_legal", "legal_2008",
                                          "near_misses"};
  for (const FixtureCase& c : fixture_cases()) {
    if (std::find(legal.begin(), legal.end(), c.name) == legal.end()) continue;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ghdl_rejects(c.files), "");
  }
}


// A generated design: each form of library clauses and context references stands before
// every kind of unit, whose declarations use the names the clauses make visible. Each
// form names a library more than once, counting the implicit `library std, work;`.
struct ClauseForm {
  const char* clauses;
  const char* declaration;  // uses what the clauses bring; empty for none
};

const ClauseForm clause_forms[] = {
    {"library work;\nuse work.gen_pkg.all;\n", ""},
    {"library std;\nuse std.textio.all;\nuse work.gen_pkg.all;\n", "constant c_side : side := right;"},
    {"library ieee;\nlibrary ieee;\nuse ieee.std_logic_1164.all;\nuse work.gen_pkg.all;\n",
     "constant c_sl : std_logic := '1';"},
    {"library std, work, ieee;\nuse ieee.std_logic_1164.all, work.gen_pkg.all;\n", "constant c_sl : std_ulogic := 'Z';"},
    {"library gen_lib;\nuse gen_lib.lib_pkg.all;\nuse work.gen_pkg.all;\n", "constant c_lib : natural := lib_k;"},
    {"context work.gen_ctx;\nuse work.gen_pkg.all;\n", "constant c_sl : std_logic := '0';"},
    {"library ieee;\ncontext work.gen_ctx;\nlibrary ieee;\nuse ieee.numeric_std.all;\nuse work.gen_pkg.all;\n",
     "constant c_u : unsigned(1 downto 0) := \"01\";"},
    {"library gen_lib;\ncontext gen_lib.lib_ctx;\nuse work.gen_pkg.all;\n",
     "constant c_lib : std_logic_vector(lib_k - 1 downto 0) := (others => '0');"},
    {"library gen_lib, ieee;\ncontext gen_lib.lib_ctx;\nuse gen_lib.lib_pkg.lib_k;\nuse work.gen_pkg.all;\n",
     "constant c_lib : natural := lib_k + gen_k;"},
};

// The files of the generated design: (library, text).
std::vector<std::pair<std::string, std::string>> generated_design() {
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back("gen_lib",
                     "package lib_pkg is\n  constant lib_k : natural := 2;\nend package;\n\n"
                     "context lib_ctx is\n  library ieee, gen_lib;\n  use ieee.std_logic_1164.all;\n"
                     "  use gen_lib.lib_pkg.all;\nend context;\n");
  files.emplace_back("work",
                     "package gen_pkg is\n  constant gen_k : natural := 1;\nend package;\n\n"
                     "package gen_generic is\n  generic (g : natural);\n  constant gen_g : natural := g;\nend package;\n\n"
                     "context gen_ctx is\n  library ieee;\n  use ieee.std_logic_1164.all;\nend context;\n");
  for (std::size_t i = 0; i < std::size(clause_forms); ++i) {
    const ClauseForm& form = clause_forms[i];
    const std::string n = std::to_string(i);
    const std::string clauses = form.clauses;
    const std::string declaration = std::string(form.declaration).empty() ? "" : "  " + std::string(form.declaration) + "\n";
    std::string text;
    text += clauses + "entity gen_e" + n + " is\n  generic (width : natural := gen_k);\n" + "begin\nend entity;\n\n";
    text += clauses + "architecture a of gen_e" + n + " is\n" + declaration +
            "  constant c_w : natural := gen_k + width;\nbegin\n  assert c_w > 0;\nend architecture;\n\n";
    text += clauses + "package gen_p" + n + " is\n" + declaration + "  constant k : natural := gen_k;\nend package;\n\n";
    // The body's declaration would be a homograph of the package's.
    std::string body_declaration = declaration;
    if (!body_declaration.empty()) body_declaration.replace(body_declaration.find(" c_"), 3, " b_");
    text += clauses + "package body gen_p" + n + " is\n" + body_declaration + "end package body;\n\n";
    text += clauses + "package gen_i" + n + " is new work.gen_generic generic map (g => gen_k);\n\n";
    text += clauses + "configuration gen_c" + n + " of gen_e" + n + " is\n  for a\n  end for;\nend configuration;\n";
    files.emplace_back("work", std::move(text));
  }
  return files;
}

TEST(GeneratedDesigns, LibraryClausesInEveryPositionGiveNoDefiniteFinding) {
  const auto files = generated_design();
  Project project = testing::std_project();
  (void)project.analyse();
  const std::size_t standard_give_ups = project.statistics().give_ups;
  for (std::size_t i = 0; i < files.size(); ++i) {
    project.replace_source("gen" + std::to_string(i) + ".vhd", files[i].second, files[i].first);
  }
  (void)project.analyse();
  // Every name resolves but the architecture each configuration's block configuration
  // names, which this layer does not look up.
  EXPECT_EQ(project.statistics().give_ups - standard_give_ups, std::size(clause_forms));
  // A name nothing declares, in a unit that names its library twice, is still reported.
  project.replace_source("gen_control.vhd",
                         "library ieee, ieee;\nuse ieee.std_logic_1164.all;\n"
                         "entity gen_control is port (a : in std_logic; b : out nothing_t); end;\n",
                         "work");
  std::string definite;
  std::size_t work_clauses = 0;
  for (const Diagnostic& d : project.analyse()) {
    if (d.code == Code::Unused) continue;
    if (d.code == Code::UnnecessaryWorkLibrary) {
      ++work_clauses;
      continue;
    }
    definite += render(d);
  }
  EXPECT_EQ(definite, "gen_control.vhd:3:55: Unresolved: No declaration of 'nothing_t'\n");
  // Two forms name work, before each of six units.
  EXPECT_EQ(work_clauses, 12u);
  if (std::system("command -v ghdl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ghdl";
  const fs::path dir = fs::temp_directory_path() / ("dulko_gen_" + std::to_string(std::random_device()()));
  fs::create_directories(dir);
  std::vector<fs::path> paths;
  for (std::size_t i = 0; i < files.size(); ++i) {
    paths.push_back(dir / ("gen" + std::to_string(i) + ".vhd"));
    std::ofstream(paths.back(), std::ios::binary) << "-- library: " << files[i].first << "\n" << files[i].second;
  }
  EXPECT_EQ(ghdl_rejects(paths), "");
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace semantic
