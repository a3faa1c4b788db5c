// A project analysed again keeps the analysis of its standard libraries and analyses only
// the sources after them: every later analysis must give exactly what a first analysis of
// the same sources gives (findings, related items, counts and unit walks), also after a
// source changes, and a kept part that names a library it does not hold is not used.
#include "semantic/facility.hpp"
#include "std_project.hpp"
#include "parser/parse.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace semantic {
namespace {

namespace fs = std::filesystem;

// The texts below are built by appending in place: the walks of every standard unit make
// them long, and the test's code runs unoptimised.
void append_number(std::string& out, std::uint32_t n) {
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

class PositionWriter {
 public:
  explicit PositionWriter(std::string& out) : out_(out) {}
  // "file:line:col-line:col"
  void write(const SourceRange& range) {
    if (range.file.native() != last_file_) {
      last_file_ = range.file.native();
      last_name_ = range.file.filename().string();
    }
    out_ += last_name_;
    out_ += ':';
    append_number(out_, range.start.line);
    out_ += ':';
    append_number(out_, range.start.character);
    out_ += '-';
    append_number(out_, range.end.line);
    out_ += ':';
    append_number(out_, range.end.character);
  }

 private:
  std::string& out_;
  std::string last_file_;
  std::string last_name_;
};

class WalkRecorder final : public UnitVisitor {
 public:
  explicit WalkRecorder(std::string& out) : out_(out), positions_(out) {}
  WalkStep visit_declaration(const WalkedDeclaration& d) override {
    out_ += "  decl ";
    append_number(out_, d.id);
    out_ += '/';
    append_number(out_, d.resolved);
    out_ += ' ';
    out_ += d.kind;
    out_ += ' ';
    out_ += d.name;
    out_ += ' ';
    positions_.write(d.name_range);
    out_ += ' ';
    positions_.write(d.span);
    out_ += '\n';
    return WalkStep::Continue;
  }
  WalkStep visit_reference(const WalkedReference& r) override {
    out_ += "  ref ";
    append_number(out_, r.declaration);
    out_ += ' ';
    positions_.write(r.range);
    out_ += '\n';
    return WalkStep::Continue;
  }

 private:
  std::string& out_;
  PositionWriter positions_;
};

// One diagnostic with its related places, as a line each.
void write_diagnostic(PositionWriter& positions, std::string& out, const Diagnostic& d) {
  positions.write(d.range);
  out += ' ';
  out += code_name(d.code);
  out += ": ";
  out += d.message;
  out += '\n';
  for (const RelatedItem& item : d.related) {
    out += "  related ";
    positions.write(item.range);
    out += ": " + item.message + '\n';
  }
}

// Everything an analysis hands out, as text.
std::string analysis_text(Project& project) {
  std::string out;
  PositionWriter positions(out);
  for (const Diagnostic& d : project.analyse()) write_diagnostic(positions, out, d);
  const AnalysisStatistics counts = project.statistics();
  out += "units " + std::to_string(counts.design_units) + " declarations " + std::to_string(counts.declarations) +
         " regions " + std::to_string(counts.regions) + " resolved " + std::to_string(counts.resolved_names) +
         " give-ups " + std::to_string(counts.give_ups) + "\n";
  for (const std::string& library : project.libraries()) {
    for (const DesignUnit& unit : project.design_units(library)) {
      out += library + "." + unit.name + "\n";
      WalkRecorder recorder(out);
      if (!project.walk_unit(library, unit, recorder)) out += "  not walked\n";
    }
  }
  return out;
}

std::string library_of(const std::string& text) {
  const std::string mark = "-- library: ";
  if (text.rfind(mark, 0) != 0) return "work";
  return text.substr(mark.size(), text.find('\n') - mark.size());
}

// The analysis fixtures: each file, or each directory of files, is one project.
std::vector<std::vector<fs::path>> fixture_projects() {
  std::vector<std::vector<fs::path>> projects;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(DULKO_FIXTURES) / "semantic")) {
    std::vector<fs::path> files;
    if (entry.is_directory()) {
      for (const fs::directory_entry& file : fs::directory_iterator(entry.path())) {
        if (file.path().extension() == ".vhd") files.push_back(file.path());
      }
    } else if (entry.path().extension() == ".vhd") {
      files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (!files.empty()) projects.push_back(std::move(files));
  }
  std::sort(projects.begin(), projects.end());
  return projects;
}

Project project_of(const std::vector<std::pair<fs::path, std::string>>& sources) {
  Project project = testing::unshared_std_project();
  for (const auto& [path, text] : sources) project.replace_source(path, text, library_of(text));
  return project;
}

TEST(KeptStandardLibraries, EveryLaterAnalysisGivesWhatTheFirstGives) {
  const auto projects = fixture_projects();
  ASSERT_FALSE(projects.empty());
  for (const std::vector<fs::path>& files : projects) {
    SCOPED_TRACE(files.front().string());
    std::vector<std::pair<fs::path, std::string>> sources;
    for (const fs::path& file : files) sources.emplace_back(file, dulko::testing::read_file(file));
    Project project = project_of(sources);
    const std::string first = analysis_text(project);
    // The second analysis keeps the standard libraries' part; the edited one reuses it.
    EXPECT_EQ(analysis_text(project), first);

    // An edited source is analysed again over the kept part.
    auto& [path, text] = sources.back();
    text += "\narchitecture edited of nowhere is\nbegin\n  undeclared <= '1';\nend architecture;\n";
    project.replace_source(path, text, library_of(text));
    Project fresh = project_of(sources);
    EXPECT_EQ(analysis_text(project), analysis_text(fresh));
  }
}

TEST(KeptStandardLibraries, ChangedStandardSourceIsAnalysedAgain) {
  Project project = testing::unshared_std_project();
  const fs::path own = "own.vhd";
  const std::string design =
      "library ieee;\nuse ieee.std_logic_1164.all;\nentity e is\n  port (a : in std_logic; y : out std_logic);\n"
      "end entity;\narchitecture rtl of e is\nbegin\n  y <= not a;\nend architecture;\n";
  project.replace_source(own, design, "work");
  analysis_text(project);
  const std::string before = analysis_text(project);
  // A standard package replaced by one that lacks std_logic: the kept part is stale.
  const fs::path replaced = testing::std_library_dir() / "ieee2008" / "std_logic_1164.vhdl";
  ASSERT_NE(project.find_source(replaced), nullptr);
  project.replace_source(replaced, "package std_logic_1164 is\nend package;\n", "ieee");
  const std::string after = analysis_text(project);

  Project fresh = testing::unshared_std_project();
  fresh.replace_source(own, design, "work");
  fresh.replace_source(replaced, "package std_logic_1164 is\nend package;\n", "ieee");
  EXPECT_EQ(after, analysis_text(fresh));
  EXPECT_NE(after, before);
}

TEST(KeptStandardLibraries, StandardSourceNamingAnotherLibraryIsNotKept) {
  // A source in ieee that uses a package of the project's own library: analysed without
  // what follows it, it would not find that library.
  const std::vector<std::pair<fs::path, std::string>> sources = {
      {"vendor.vhd", "-- library: ieee\nlibrary mylib;\nuse mylib.p.all;\npackage vendor is\n  constant k : t := 0;\nend package;\n"},
      {"p.vhd", "-- library: mylib\npackage p is\n  subtype t is integer;\nend package;\n"},
  };
  Project project = project_of(sources);
  const std::string first = analysis_text(project);
  EXPECT_EQ(first.find("No such library"), std::string::npos) << first;
  EXPECT_EQ(analysis_text(project), first);
  EXPECT_EQ(analysis_text(project), first);
}

Project prelude_project_of(const std::vector<std::pair<fs::path, std::string>>& sources) {
  Project project = testing::std_project();
  for (const auto& [path, text] : sources) project.replace_source(path, text, library_of(text));
  return project;
}

std::vector<std::pair<fs::path, std::string>> read_sources(const std::vector<fs::path>& files) {
  std::vector<std::pair<fs::path, std::string>> sources;
  for (const fs::path& file : files) sources.emplace_back(file, dulko::testing::read_file(file));
  return sources;
}

// The standard libraries shared by every project of the process give every project what
// it would find with libraries of its own, before and after an edit.
TEST(StandardPrelude, ProjectOverThePreludeGivesWhatAProjectOfItsOwnGives) {
  const auto projects = fixture_projects();
  ASSERT_FALSE(projects.empty());
  testing::std_prelude();
  const std::size_t preludes = prelude_count();
  // Every project of several files, and every fifth of one file: the other tests of this
  // file take every fixture through the same analysis.
  for (std::size_t n = 0; n < projects.size(); ++n) {
    const std::vector<fs::path>& files = projects[n];
    if (files.size() < 2 && n % 5 != 0) continue;
    SCOPED_TRACE(files.front().string());
    auto sources = read_sources(files);
    Project shared = prelude_project_of(sources);
    Project own = project_of(sources);
    EXPECT_EQ(analysis_text(shared), analysis_text(own));
    auto& [path, text] = sources.back();
    text += "\narchitecture edited of nowhere is\nbegin\n  undeclared <= '1';\nend architecture;\n";
    shared.replace_source(path, text, library_of(text));
    Project again = project_of(sources);
    EXPECT_EQ(analysis_text(shared), analysis_text(again));
  }
  // However many projects were made over it, the prelude was analysed once.
  EXPECT_EQ(prelude_count(), preludes);
}

// A project that changes a standard source, or adds one to a standard library, changes its
// own copies: the prelude and the other projects over it stay as they were.
TEST(StandardPrelude, ChangingAStandardLibraryLeavesThePreludeAlone) {
  const fs::path own = "own.vhd";
  const std::string design =
      "library ieee;\nuse ieee.std_logic_1164.all;\nentity e is\n  port (a : in std_logic; y : out std_logic);\n"
      "end entity;\narchitecture rtl of e is\nbegin\n  y <= not a;\nend architecture;\n";
  const fs::path replaced = testing::std_library_dir() / "ieee2008" / "std_logic_1164.vhdl";
  const std::string stripped = "package std_logic_1164 is\nend package;\n";
  struct Change {
    const char* name;
    fs::path path;
    std::string text;
    std::string library;
  };
  const Change changes[] = {
      {"replaced standard source", replaced, stripped, "ieee"},
      {"source added to ieee", "extra.vhd", "package std_logic_1164 is\nend package;\n", "ieee"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Project bystander = testing::std_project();
    bystander.replace_source(own, design, "work");
    const std::string untouched = analysis_text(bystander);

    Project project = testing::std_project();
    project.replace_source(own, design, "work");
    project.replace_source(change.path, change.text, change.library);
    Project fresh = testing::unshared_std_project();
    fresh.replace_source(own, design, "work");
    fresh.replace_source(change.path, change.text, change.library);
    EXPECT_EQ(analysis_text(project), analysis_text(fresh));
    EXPECT_EQ(analysis_text(bystander), untouched);
    ASSERT_NE(project.find_source(replaced), nullptr);
    EXPECT_NE(project.find_source(replaced), testing::std_project().find_source(replaced));
  }
  EXPECT_EQ(testing::std_project().find_source(replaced)->text, dulko::testing::read_file(replaced));
}

// Projects over one prelude analysed on many threads at once find what one thread finds.
TEST(StandardPrelude, ProjectsOnManyThreadsShareThePrelude) {
  const auto projects = fixture_projects();
  ASSERT_FALSE(projects.empty());
  std::vector<std::vector<std::pair<fs::path, std::string>>> inputs;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < projects.size() && i < 8; ++i) {
    inputs.push_back(read_sources(projects[i]));
    Project own = project_of(inputs.back());
    expected.push_back(analysis_text(own));
  }
  std::vector<std::string> got(inputs.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    threads.emplace_back([&, i] {
      Project project = prelude_project_of(inputs[i]);
      got[i] = analysis_text(project);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(got, expected);
}

// The diagnostics of one source, as text.
std::string findings_of(const std::vector<Diagnostic>& diagnostics, const fs::path& file) {
  std::string out;
  PositionWriter positions(out);
  for (const Diagnostic& d : diagnostics) {
    if (d.range.file == file) write_diagnostic(positions, out, d);
  }
  return out;
}

// Analysing only what one source needs gives that source the findings of the whole.
TEST(NeededSources, EachSourceFindsWhatTheWholeProjectFinds) {
  for (const std::vector<fs::path>& files : fixture_projects()) {
    if (files.size() < 2) continue;
    SCOPED_TRACE(files.front().parent_path().string());
    const auto sources = read_sources(files);
    Project project = prelude_project_of(sources);
    const std::vector<Diagnostic> whole = project.analyse();
    for (const fs::path& file : files) {
      SCOPED_TRACE(file.filename().string());
      EXPECT_EQ(findings_of(project.analyse_for({file}), file), findings_of(whole, file));
    }
  }
}

// Analysing every source for itself takes of the standard libraries only what the sources
// name through them, and every source still finds what an analysis of everything finds.
TEST(NeededSources, WholeProjectTakesOnlyTheStandardUnitsItNames) {
  // A prelude analysed before is kept whole; only its first analysis chooses.
  const auto first_over_prelude = [](const std::vector<std::pair<fs::path, std::string>>& sources) {
    Project project(make_prelude(testing::unshared_std_project()));
    for (const auto& [path, text] : sources) project.replace_source(path, text, library_of(text));
    return project;
  };
  const auto projects = fixture_projects();
  for (std::size_t n = 0; n < projects.size(); ++n) {
    const std::vector<fs::path>& files = projects[n];
    if (files.size() < 2 && n % 5 != 0) continue;
    SCOPED_TRACE(files.front().string());
    const auto sources = read_sources(files);
    Project whole = prelude_project_of(sources);
    const std::vector<Diagnostic> everything = whole.analyse();
    Project needed = first_over_prelude(sources);
    const std::vector<Diagnostic> found = needed.analyse_for(files);
    for (const fs::path& file : files) EXPECT_EQ(findings_of(found, file), findings_of(everything, file));
  }
  struct Case {
    const char* text;
    bool all_standard_units;  // names a library in a way that may take any unit of it
  };
  const Case cases[] = {
      // A package instance of the standard library, whose generic package only it names.
      {"library ieee;\nuse ieee.fixed_pkg.all;\nentity e is\nend entity;\narchitecture rtl of e is\n"
       "  signal x : sfixed(3 downto -4);\n  signal y : sfixed(3 downto -4);\nbegin\n  y <= resize(x, y);\n"
       "  z <= x;\nend architecture;\n",
       false},
      {"library ieee;\nuse ieee.std_logic_1164.all;\nentity e is\nend entity;\narchitecture rtl of e is\n"
       "  signal x : std_logic;\nbegin\n  x <= ieee.numeric_std.to_unsigned(1, 1)(0);\n  z <= x;\nend architecture;\n",
       false},
      {"library ieee;\nuse ieee.all;\nentity e is\nend entity;\narchitecture rtl of e is\nbegin\n  z <= '1';\n"
       "end architecture;\n",
       true},
  };
  Project standard_only = testing::std_project();
  standard_only.analyse();
  const std::size_t standard_units = standard_only.statistics().design_units;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path file = "design.vhd";
    Project whole = prelude_project_of({{file, c.text}});
    const std::string everything = findings_of(whole.analyse(), file);
    Project needed = first_over_prelude({{file, c.text}});
    EXPECT_EQ(findings_of(needed.analyse_for({file}), file), everything);
    // Only the undeclared `z` is reported.
    EXPECT_NE(everything.find("'z'"), std::string::npos) << everything;
    EXPECT_EQ(everything.find("No declaration of 's"), std::string::npos) << everything;
    if (c.all_standard_units) {
      EXPECT_EQ(needed.statistics().design_units, standard_units + 2);
    } else {
      EXPECT_LT(needed.statistics().design_units, standard_units / 2);
    }
  }
}

// A prelude read from a map parses a source when something first needs it; what a
// project over it finds is what one over a prelude parsed whole finds, also where a unit's
// name stands after a comment or is extended.
TEST(NeededSources, APreludeReadFromAMapFindsWhatAParsedOneFinds) {
  const std::vector<std::pair<fs::path, std::string>> extra = {
      {"extra/q.vhd", "package -- the q package\n  /* of constants */ q is\n  constant k : integer := 1;\nend package;\n"},
      {"extra/x.vhd", "package \\X\\ is\n  constant m : integer := 2;\nend package;\n"},
      {"extra/unused.vhd", "package u is\n  constant m : integer := 3;\nend package;\n"},
      {"extra/e.vhd", "entity\n-- named after this\nleaf is\n  port (a : in bit);\nend entity;\n"},
  };
  std::vector<std::string> texts;
  LibraryMap map;
  MapLibrary std_library{"std", {}, {}, true, {}};
  MapLibrary ieee{"ieee", {}, {}, true, {}};
  MapLibrary extra_library{"extra", {}, {}, true, {}};
  std::ifstream manifest(testing::std_library_dir() / "manifest.txt");
  std::vector<fs::path> std_paths;
  for (std::string line; std::getline(manifest, line);) {
    if (line.empty() || line.front() == '#') continue;
    const fs::path path = testing::std_library_dir() / line;
    if (path.extension() != ".vhd" && path.extension() != ".vhdl") continue;
    std_paths.push_back(path);
  }
  texts.reserve(std_paths.size() + extra.size());
  for (const fs::path& path : std_paths) {
    texts.push_back(dulko::testing::read_file(path));
    (path.extension() == ".vhd" ? std_library : ieee).sources.push_back({path, texts.back()});
  }
  for (const auto& [path, text] : extra) {
    texts.push_back(text);
    extra_library.sources.push_back({path, texts.back()});
  }
  map.libraries = {std_library, ieee, extra_library};
  const std::shared_ptr<const Prelude> read = make_prelude(map, discard_messages);
  const std::shared_ptr<const Prelude> parsed = make_prelude(create_project(map, discard_messages));
  const char* designs[] = {
      "library extra;\nuse extra.q.all;\nentity e is\nend entity;\narchitecture rtl of e is\n"
      "  signal s : integer := k;\n  signal t : integer := m;\nbegin\nend architecture;\n",
      "library extra;\nuse extra.\\X\\.all;\nentity e is\nend entity;\narchitecture rtl of e is\n"
      "  signal s : integer := m;\n  signal t : integer := k;\nbegin\nend architecture;\n",
      "library extra;\nentity e is\nend entity;\narchitecture rtl of e is\n  signal b : bit;\nbegin\n"
      "  i : entity extra.leaf port map (a => b);\n  j : entity extra.leaf port map (z => b);\nend architecture;\n",
      "library ieee;\nuse ieee.numeric_std.all;\nentity e is\nend entity;\narchitecture rtl of e is\n"
      "  signal u : unsigned(3 downto 0) := to_unsigned(1, 3);\nbegin\nend architecture;\n",
  };
  for (const char* design : designs) {
    SCOPED_TRACE(design);
    const fs::path file = "design.vhd";
    // Each prelude is taken for its first analysis, which chooses what it needs.
    const std::shared_ptr<const Prelude> fresh_read = make_prelude(map, discard_messages);
    const std::shared_ptr<const Prelude> fresh_parsed = make_prelude(create_project(map, discard_messages));
    Project over_read(fresh_read);
    over_read.replace_source(file, design, "work");
    Project over_parsed(fresh_parsed);
    over_parsed.replace_source(file, design, "work");
    const std::string expected = findings_of(over_parsed.analyse_for({file}), file);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(findings_of(over_read.analyse_for({file}), file), expected);
    EXPECT_EQ(over_read.statistics().design_units, over_parsed.statistics().design_units);
  }
  // A source asked for by path is there parsed, whether or not an analysis needed it.
  Project project(read);
  for (const auto& [path, text] : extra) {
    const Source* source = project.find_source(path);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->root.is_none());
  }
  EXPECT_EQ(project.sources().size(), Project(parsed).sources().size());
}

// A map of many files: one source analyses what it names and what names its units,
// never the rest.
TEST(NeededSources, SmallInputUnderALargeProjectAnalysesOnlyItsUnits) {
  std::vector<std::pair<fs::path, std::string>> sources;
  const auto add = [&](const std::string& name, std::string text) { sources.emplace_back(name + ".vhd", std::move(text)); };
  add("base_pkg", "package base_pkg is\n  constant width : natural := 8;\nend package;\n");
  add("base_pkg_body", "package body base_pkg is\nend package body;\n");
  add("user_pkg", "use work.base_pkg.all;\npackage user_pkg is\n  subtype word is bit_vector(width - 1 downto 0);\nend package;\n");
  add("leaf", "entity leaf is\n  port (a : in bit; y : out bit);\nend entity;\n");
  add("leaf_rtl", "architecture rtl of leaf is\nbegin\n  y <= a;\nend architecture;\n");
  add("leaf_other", "architecture other of leaf is\nbegin\n  y <= not a;\nend architecture;\n");
  add("input",
      "use work.user_pkg.all;\nentity top is\n  port (a : in bit; y : out bit);\nend entity;\n"
      "architecture rtl of top is\n  signal w : word;\n  signal unused_signal : bit;\nbegin\n"
      "  u : entity work.leaf(rtl) port map (a => a, y => y);\nend architecture;\n");
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    add("filler" + n, "entity filler" + n + " is\nend entity;\narchitecture rtl of filler" + n +
                          " is\n  signal s : bit;\nbegin\n  s <= not s;\nend architecture;\n");
  }
  Project project = prelude_project_of(sources);
  const fs::path input = "input.vhd";
  const std::string whole = findings_of(project.analyse(), input);
  const std::size_t all_units = project.statistics().design_units;
  Project standard_only = testing::std_project();
  standard_only.analyse();
  const std::size_t standard_units = standard_only.statistics().design_units;
  EXPECT_EQ(findings_of(project.analyse_for({input}), input), whole);
  // The input's two units, the two packages it reaches, the leaf entity and the one
  // architecture it picks; neither the package's body, the other architecture nor a filler.
  EXPECT_EQ(project.statistics().design_units, standard_units + 6);
  EXPECT_EQ(all_units, standard_units + 8 + 400);
  EXPECT_NE(whole.find("unused_signal"), std::string::npos) << whole;
}

// The standard libraries as a map of in-memory texts, read once: each prelude made from it
// parses a source only when an analysis first needs it, as a run's prelude does.
LibraryMap in_memory_std_map() {
  static const std::vector<std::pair<fs::path, std::string>> texts = [] {
    std::vector<std::pair<fs::path, std::string>> out;
    std::ifstream manifest(testing::std_library_dir() / "manifest.txt");
    for (std::string line; std::getline(manifest, line);) {
      if (line.empty() || line.front() == '#') continue;
      const fs::path path = testing::std_library_dir() / line;
      if (path.extension() != ".vhd" && path.extension() != ".vhdl") continue;
      out.emplace_back(path, dulko::testing::read_file(path));
    }
    return out;
  }();
  MapLibrary std_library{"std", {}, {}, true, {}};
  MapLibrary ieee{"ieee", {}, {}, true, {}};
  for (const auto& [path, text] : texts) (path.extension() == ".vhd" ? std_library : ieee).sources.push_back({path, text});
  LibraryMap map;
  map.libraries = {std_library, ieee};
  return map;
}

// One source among many, analysed for itself over a prelude not analysed before, takes of
// the prelude only the units it names; it must find what an analysis of everything over
// the whole prelude finds. Fillers make the inputs few, so that the sources are chosen.
TEST(NeededSources, OneSourceAmongManyFindsOverTheNamedStandardUnitsWhatItFindsOverAll) {
  const auto with_fillers = [](std::vector<std::pair<fs::path, std::string>> sources) {
    const std::size_t count = sources.size() + 2;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      sources.emplace_back("filler_" + n + ".vhd", "entity filler_unit_" + n + " is\nend entity;\n");
    }
    return sources;
  };
  const auto over_fresh_prelude = [](const std::vector<std::pair<fs::path, std::string>>& sources) {
    Project project(make_prelude(in_memory_std_map(), discard_messages));
    for (const auto& [path, text] : sources) project.replace_source(path, text, library_of(text));
    return project;
  };
  for (const std::vector<fs::path>& files : fixture_projects()) {
    SCOPED_TRACE(files.front().string());
    const auto sources = with_fillers(read_sources(files));
    Project whole = prelude_project_of(sources);
    const std::vector<Diagnostic> everything = whole.analyse();
    for (const fs::path& file : files) {
      SCOPED_TRACE(file.filename().string());
      Project needed = over_fresh_prelude(sources);
      EXPECT_EQ(findings_of(needed.analyse_for({file}), file), findings_of(everything, file));
    }
  }
  // The choice is made: a design that names one standard package analyses a small part of
  // the standard units, and still finds its own fault.
  Project standard_only = testing::std_project();
  standard_only.analyse();
  const std::size_t standard_units = standard_only.statistics().design_units;
  const fs::path file = "design.vhd";
  const auto sources = with_fillers(
      {{file, "library ieee;\nuse ieee.std_logic_1164.all;\nentity e is\nend entity;\narchitecture rtl of e is\n"
              "  signal x : std_logic;\nbegin\n  x <= z;\nend architecture;\n"}});
  Project needed = over_fresh_prelude(sources);
  const std::string found = findings_of(needed.analyse_for({file}), file);
  EXPECT_NE(found.find("'z'"), std::string::npos) << found;
  EXPECT_LT(needed.statistics().design_units, standard_units / 4);
  Project whole = prelude_project_of(sources);
  EXPECT_EQ(findings_of(whole.analyse(), file), found);
}

// A project read from a map parses a source of it only when an analysis needs its units,
// telling them first from a reading of its words. Whatever the words look like around a
// unit's name (comments, strings and characters that hold comment marks or quotes, names
// after a library and a dot, upper case, extended names, broken headers), one input finds
// what it finds when every source is parsed, and the sources it cannot need stay unparsed.
TEST(NeededSources, MapSourcesAreParsedOnlyForTheUnitsAnInputNeeds) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;  // path, text; the first is the input
  };
  const Case cases[] = {
      {"a comment between keyword and name",
       {{"input.vhd", "use work.leaf_pkg.all;\nentity top is\nend entity;\narchitecture rtl of top is\n"
                      "  signal s : integer := k;\nbegin\nend architecture;\n"},
        {"leaf_pkg.vhd", "package -- the leaf\n  /* and its constant */ LEAF_PKG is\n  constant k : integer := 1;\nend package;\n"}}},
      {"comment marks in a string",
       {{"input.vhd", "use work.second.all;\nentity top is\nend entity;\narchitecture rtl of top is\n"
                      "  signal s : integer := k2;\nbegin\nend architecture;\n"},
        {"both.vhd", "package first is constant t : string := \"a--b\"; end package; package second is constant k2 : integer := 2; end package;\n"}}},
      {"a quote in a character literal",
       {{"input.vhd", "use work.p2.all;\nentity top is\nend entity;\narchitecture rtl of top is\n"
                      "  signal s : integer := k3;\nbegin\nend architecture;\n"},
        {"both.vhd", "package p1 is constant c : character := '\"'; end package; package p2 is constant t : string := \"x\"; constant k3 : integer := 3; end package;\n"}}},
      {"instances through a library, classes of attributes, end names",
       {{"input.vhd", "entity top is\nend entity;\narchitecture rtl of top is\n  signal b, y : bit;\n"
                      "  attribute keep : boolean;\n  attribute keep of rtl : architecture is true;\nbegin\n"
                      "  u : entity work.leaf(rtl) port map (a => b, y => y);\n  v : entity work.leaf(other) port map (a => b, q => y);\n"
                      "end architecture rtl;\n"},
        {"leaf.vhd", "ENTITY Leaf IS\n  PORT (a : IN bit; y : OUT bit);\nEND ENTITY Leaf;\n"},
        {"leaf_rtl.vhd", "architecture rtl of work.leaf is\nbegin\n  y <= a;\nend architecture rtl;\n"},
        {"leaf_other.vhd", "architecture other of leaf is\n  signal unused_here : bit;\nbegin\n  y <= not a;\nend architecture;\n"},
        {"user.vhd", "entity user is\nend entity;\narchitecture rtl of user is\n  signal b, y : bit;\nbegin\n"
                     "  u : entity work.top;\nend architecture;\n"}}},
      {"a package instance and its generic package",
       {{"input.vhd", "use work.inst.all;\nentity top is\nend entity;\narchitecture rtl of top is\n"
                      "  signal s : integer := w + 1;\nbegin\nend architecture;\n"},
        {"gen.vhd", "package gen is\n  generic (width : integer);\n  constant w : integer := width;\nend package;\n"},
        {"inst.vhd", "package inst is new work.gen generic map (width => 4);\n"}}},
      {"an extended name",
       {{"input.vhd", "use work.\\Ext Pkg\\.all;\nentity top is\nend entity;\narchitecture rtl of top is\n"
                      "  signal s : integer := e;\nbegin\nend architecture;\n"},
        {"ext.vhd", "package \\Ext Pkg\\ is\n  constant e : integer := 5;\nend package;\n"}}},
      {"broken headers",
       {{"input.vhd", "use work.broken.all;\nentity top is\nend entity;\narchitecture rtl of top is\n"
                      "  signal s : integer := z;\nbegin\nend architecture;\n"},
        {"broken.vhd", "package 12 broken is\n  constant z : integer := 1;\nend package;\n"},
        {"arch.vhd", "architecture rtl top is\nbegin\nend architecture;\n"},
        {"ent.vhd", "entity ; top is\nend entity;\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> texts;
    texts.reserve(c.files.size() + 40);
    MapLibrary work{"work", {}, {}, false, {}};
    for (const auto& [path, text] : c.files) {
      texts.emplace_back(text);
      work.sources.push_back({path, texts.back()});
    }
    // Sources the input cannot need, so that the sources are chosen.
    for (int i = 0; i < 30; ++i) {
      texts.push_back("entity filler_" + std::to_string(i) + " is\nend entity;\n");
      work.sources.push_back({"filler_" + std::to_string(i) + ".vhd", texts.back()});
    }
    LibraryMap map;
    map.libraries = {work};
    const fs::path input = c.files.front().first;
    Project parsed = create_project(map, discard_messages, testing::std_prelude());
    EXPECT_EQ(parsed.sources().size(), testing::std_project().sources().size() + work.sources.size());
    const std::string expected = findings_of(parsed.analyse_for({input}), input);
    const std::size_t expected_units = parsed.statistics().design_units;
    const std::uint64_t before = treelex::design_file_parse_count();
    Project lazy = create_project(map, discard_messages, testing::std_prelude());
    EXPECT_EQ(findings_of(lazy.analyse_for({input}), input), expected);
    EXPECT_EQ(lazy.statistics().design_units, expected_units);
    EXPECT_LT(treelex::design_file_parse_count() - before, c.files.size() + 1);
    // What is asked for by path is there parsed.
    for (const MapSource& source : work.sources) {
      const Source* found = lazy.find_source(source.path);
      ASSERT_NE(found, nullptr);
      EXPECT_FALSE(found->root.is_none());
    }
  }
}

// A project kept across edits (editor texts set and restored, files changed on disk,
// sources dropped) finds after each edit what a project made afresh from the same texts
// finds, and names as dependents the sources whose findings the edit can change.
class FollowedProject : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("dulko_followed_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    write("pkg.vhd", "package pkg is\n  constant width : natural := 4;\nend package;\n");
    write("leaf.vhd", "use work.pkg.all;\nentity leaf is\n  port (a : in bit_vector(width - 1 downto 0); y : out bit);\nend entity;\n");
    write("leaf_rtl.vhd", "architecture rtl of leaf is\nbegin\n  y <= a(0);\nend architecture;\n");
    write("top.vhd",
          "use work.pkg.all;\nentity top is\nend entity;\narchitecture rtl of top is\n"
          "  signal a : bit_vector(width - 1 downto 0);\n  signal y : bit;\nbegin\n"
          "  u : entity work.leaf(rtl) port map (a => a, y => y);\nend architecture;\n");
    write("other.vhd", "entity other is\nend entity;\n");
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const std::string& name, const std::string& text) {
    const fs::path path = root_ / name;
    const bool existed = fs::exists(path);
    const fs::file_time_type before = existed ? fs::last_write_time(path) : fs::file_time_type();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    // A file written twice within the clock's step keeps its time; an edit must show.
    if (existed && fs::last_write_time(path) == before) fs::last_write_time(path, before + std::chrono::seconds(1));
  }

  fs::path at(const std::string& name) const { return root_ / name; }

  Project project_over(const std::vector<std::string>& files) const {
    std::string list;
    for (const std::string& file : files) list += (list.empty() ? "'" : ", '") + file + "'";
    Outcome<LibraryMap> map = read_library_map("[libraries]\nlib.files = [" + list + "]\n", root_);
    EXPECT_TRUE(map) << map.error;
    return create_project(*map.value, discard_messages, testing::std_prelude());
  }

  fs::path root_;
};

std::string all_findings(const std::vector<Diagnostic>& diagnostics) {
  std::string out;
  for (const Diagnostic& d : diagnostics) out += d.range.file.filename().string() + " " + findings_of({d}, d.range.file);
  return out;
}

TEST_F(FollowedProject, EditsGiveWhatAFreshProjectGives) {
  const std::vector<std::string> files = {"pkg.vhd", "leaf.vhd", "leaf_rtl.vhd", "top.vhd", "other.vhd"};
  Project kept = project_over(files);
  const std::string clean = all_findings(kept.analyse());
  const std::string no_width = "package pkg is\nend package;\n";
  struct Edit {
    const char* name;
    std::function<void(Project&)> apply;      // on the kept project
    std::vector<std::string> files;           // the fresh project's map
    std::vector<std::pair<std::string, std::string>> buffers;  // and its editor texts
    std::vector<std::string> dependents;      // of the file the edit changed, in source order
    std::string changed;
  };
  const std::vector<Edit> edits = {
      {"editor text of the package", [&](Project& p) { p.set_buffer_text(at("pkg.vhd"), no_width, "lib"); },
       files, {{"pkg.vhd", no_width}}, {"pkg.vhd", "leaf.vhd", "leaf_rtl.vhd", "top.vhd"}, "pkg.vhd"},
      {"disk change under an editor text is not read",
       [&](Project& p) {
         write("pkg.vhd", "package pkg is\n  constant width : natural := 2;\nend package;\n");
         EXPECT_FALSE(p.file_changed(at("pkg.vhd")));
       },
       files, {{"pkg.vhd", no_width}}, {"pkg.vhd", "leaf.vhd", "leaf_rtl.vhd", "top.vhd"}, "pkg.vhd"},
      {"editor text restored to the disk text", [&](Project& p) { p.restore_source(at("pkg.vhd")); }, files, {},
       {"pkg.vhd", "leaf.vhd", "leaf_rtl.vhd", "top.vhd"}, "pkg.vhd"},
      {"file changed on disk, told",
       [&](Project& p) {
         write("leaf_rtl.vhd", "architecture rtl of leaf is\nbegin\n  y <= undeclared;\nend architecture;\n");
         EXPECT_TRUE(p.file_changed(at("leaf_rtl.vhd")));
       },
       files, {}, {"leaf.vhd", "leaf_rtl.vhd", "top.vhd"}, "leaf_rtl.vhd"},
      {"file changed on disk, found by its time",
       [&](Project& p) {
         write("leaf.vhd", "entity leaf is\n  port (a : in bit_vector(3 downto 0); y : out bit);\nend entity;\n");
         EXPECT_EQ(p.refresh_changed_files(), std::vector<fs::path>{at("leaf.vhd")});
         EXPECT_TRUE(p.refresh_changed_files().empty());
       },
       files, {}, {"leaf.vhd", "leaf_rtl.vhd", "top.vhd"}, "leaf.vhd"},
      {"editor document outside the map",
       [&](Project& p) { p.set_buffer_text(at("scratch.vhd"), "entity scratch is\nend entity;\nuse work.nothing.all;\n", "lib"); },
       files, {{"scratch.vhd", "entity scratch is\nend entity;\nuse work.nothing.all;\n"}}, {"scratch.vhd"}, "scratch.vhd"},
      {"editor document outside the map closed",
       [&](Project& p) {
         p.restore_source(at("scratch.vhd"));
         EXPECT_EQ(p.find_source(at("scratch.vhd")), nullptr);
       },
       files, {}, {}, "scratch.vhd"},
      {"source dropped", [&](Project& p) { p.drop_source(at("leaf_rtl.vhd")); },
       {"pkg.vhd", "leaf.vhd", "top.vhd", "other.vhd"}, {}, {}, "leaf_rtl.vhd"},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.apply(kept);
    Project fresh = project_over(edit.files);
    for (const auto& [file, text] : edit.buffers) fresh.set_buffer_text(at(file), text, "lib");
    const std::vector<Diagnostic> fresh_findings = fresh.analyse();
    EXPECT_EQ(all_findings(kept.analyse()), all_findings(fresh_findings));
    for (const std::string& file : edit.files) {
      EXPECT_EQ(findings_of(kept.analyse_for({at(file)}), at(file)), findings_of(fresh_findings, at(file))) << file;
    }
    std::vector<fs::path> dependents;
    for (const std::string& file : edit.dependents) dependents.push_back(at(file));
    EXPECT_EQ(kept.dependents_of({at(edit.changed)}), dependents);
  }
  EXPECT_NE(all_findings(kept.analyse()), clean);
}

TEST_F(FollowedProject, AFileGoneFromDiskLeavesNothingBehindUntilItComesBack) {
  Project p = project_over({"pkg.vhd", "other.vhd"});
  const std::string text = p.find_source(at("other.vhd"))->text;
  const auto units = [&] {
    std::vector<std::string> names;
    for (const DesignUnit& unit : p.design_units("lib")) names.push_back(unit.name);
    return names;
  };
  ASSERT_EQ(units(), (std::vector<std::string>{"pkg", "other"}));
  fs::remove(at("other.vhd"));
  EXPECT_EQ(p.refresh_changed_files(), std::vector<fs::path>{at("other.vhd")});
  EXPECT_TRUE(p.find_source(at("other.vhd"))->text.empty());
  EXPECT_EQ(units(), std::vector<std::string>{"pkg"});
  EXPECT_TRUE(p.refresh_changed_files().empty());
  write("other.vhd", text);
  EXPECT_EQ(p.refresh_changed_files(), std::vector<fs::path>{at("other.vhd")});
  EXPECT_EQ(p.find_source(at("other.vhd"))->text, text);
  EXPECT_EQ(units(), (std::vector<std::string>{"pkg", "other"}));
}

}  // namespace
}  // namespace semantic
