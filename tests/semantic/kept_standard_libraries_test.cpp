// A project analysed again keeps the analysis of its standard libraries and analyses only
// the sources after them: every later analysis must give exactly what a first analysis of
// the same sources gives (findings, related items, counts and unit walks), also after a
// source changes, and a kept part that names a library it does not hold is not used.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>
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

// Everything an analysis hands out, as text.
std::string analysis_text(Project& project) {
  std::string out;
  PositionWriter positions(out);
  for (const Diagnostic& d : project.analyse()) {
    positions.write(d.range);
    out += ' ';
    out += code_name(d.code);
    out += ": ";
    out += d.message;
    out += '\n';
    for (const RelatedItem& item : d.related) {
      out += "  related ";
      positions.write(item.range);
      out += ": ";
      out += item.message;
      out += '\n';
    }
  }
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
  Project project = testing::std_project();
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
  Project project = testing::std_project();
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

  Project fresh = testing::std_project();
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

}  // namespace
}  // namespace semantic
