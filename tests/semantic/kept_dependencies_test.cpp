// An edited source is analysed again on top of the kept analysis of the sources it
// depends on. After every edit (of the document, of a package it uses, of a source that
// names its units, or of the document's own unit names) the answer must be exactly what
// a project that never analysed before gives for the same texts.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace semantic {
namespace {

namespace fs = std::filesystem;

using Texts = std::map<fs::path, std::string>;

std::string kept_dependencies_text(const std::vector<Diagnostic>& diagnostics, const AnalysisStatistics& counts) {
  std::string out;
  const auto range = [&](const SourceRange& r) {
    out += r.file.filename().string() + ":" + std::to_string(r.start.line) + ":" + std::to_string(r.start.character) +
           "-" + std::to_string(r.end.line) + ":" + std::to_string(r.end.character);
  };
  for (const Diagnostic& d : diagnostics) {
    range(d.range);
    out += " " + std::string(code_name(d.code)) + ": " + d.message + "\n";
    for (const RelatedItem& item : d.related) {
      out += "  related ";
      range(item.range);
      out += ": " + item.message + "\n";
    }
  }
  out += "units " + std::to_string(counts.design_units) + " declarations " + std::to_string(counts.declarations) +
         " regions " + std::to_string(counts.regions) + " resolved " + std::to_string(counts.resolved_names) +
         " give-ups " + std::to_string(counts.give_ups) + "\n";
  return out;
}

// The texts in the order of their paths, in library work, over the standard libraries.
Project project_over(const Texts& texts) {
  // Every analysis here is made over the prelude's kept analysis, as an editor's are from
  // its second on: a prelude's first analysis takes only the standard units it needs, and
  // counts fewer units.
  static const bool kept = [] {
    for (int i = 0; i < 2; ++i) testing::std_project().analyse();
    return true;
  }();
  EXPECT_TRUE(kept);
  Project project = testing::std_project();
  for (const auto& [path, text] : texts) project.replace_source(path, text, "work");
  return project;
}

std::string fresh_answer(const Texts& texts, const std::vector<fs::path>& wanted) {
  Project fresh = project_over(texts);
  const std::vector<Diagnostic> found = fresh.analyse_for(wanted);
  return kept_dependencies_text(found, fresh.statistics());
}

// Follows `texts` in `project` (whose sources it changes as an editor's buffers would)
// and checks that every analysis of `wanted` gives what a fresh project gives.
class EditedProject {
 public:
  EditedProject(Texts texts, std::vector<fs::path> wanted)
      : texts_(std::move(texts)), wanted_(std::move(wanted)), project_(project_over(texts_)) {}

  void check(const std::string& step) {
    SCOPED_TRACE(step);
    const std::vector<Diagnostic> found = project_.analyse_for(wanted_);
    EXPECT_EQ(kept_dependencies_text(found, project_.statistics()), fresh_answer(texts_, wanted_));
  }

  void edit(const fs::path& path, const std::function<void(std::string&)>& change) {
    change(texts_[path]);
    project_.set_buffer_text(path, texts_[path], "work");
  }

  void want(std::vector<fs::path> wanted) { wanted_ = std::move(wanted); }

  const Texts& texts() const { return texts_; }

 private:
  Texts texts_;
  std::vector<fs::path> wanted_;
  Project project_;
};

void replace_first(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

Texts fixture_texts(const fs::path& dir) {
  Texts texts;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".vhd") texts[entry.path()] = dulko::testing::read_file(entry.path());
  }
  return texts;
}

TEST(KeptDependencies, EditsOfTheDocumentAndOfWhatItUsesGiveAFreshAnswer) {
  const fs::path dir = fs::path(DULKO_FIXTURES) / "project_edits";
  const Texts texts = fixture_texts(dir);
  ASSERT_EQ(texts.size(), 5U);
  const fs::path top = dir / "top.vhd";
  const fs::path pkg = dir / "pkg.vhd";
  const fs::path mid = dir / "mid.vhd";
  const fs::path leaf = dir / "leaf.vhd";
  const std::size_t kept_before = kept_dependency_count();
  EditedProject edited(texts, {top});
  const auto comment = [](int n) { return [n](std::string& text) { text += "-- edit " + std::to_string(n) + "\n"; }; };

  // The first analyses choose the sources; from the third on the kept part is used.
  edited.check("first analysis");
  edited.edit(top, comment(1));
  edited.check("first edit");
  edited.edit(top, comment(2));
  edited.check("second edit");
  edited.edit(top, [](std::string& t) { replace_first(t, "mode <= run;", "mode <= running;"); });
  edited.check("an undeclared name in the document");
  edited.edit(top, [](std::string& t) { replace_first(t, "signal staged : word;", "signal staged : word;\n  signal idle_too : word;"); });
  edited.check("an unused signal in the document");

  // A package the document uses changes: a constant it does not use goes, a type it uses
  // loses a literal, then the package comes back.
  edited.edit(pkg, [](std::string& t) { replace_first(t, "  constant unused_limit : natural := 3;\n", ""); });
  edited.check("the package loses a constant");
  edited.edit(top, comment(3));
  edited.check("edit after the package changed");
  edited.edit(pkg, [](std::string& t) { replace_first(t, "(idle, run, halt)", "(idle, halt)"); });
  edited.check("the package loses a literal the document uses");
  edited.edit(top, comment(4));
  edited.check("edit over the smaller package");
  edited.edit(pkg, [&](std::string& t) { t = texts.at(pkg); });
  edited.check("the package restored");
  edited.edit(top, comment(5));
  edited.check("edit over the restored package");
  edited.edit(top, comment(6));
  edited.check("second edit over the restored package");

  // A source between the document and the package changes.
  edited.edit(mid, [](std::string& t) { replace_first(t, "p <= parity(last);", "p <= parity(lost);"); });
  edited.check("a faulty middle level");
  edited.edit(top, comment(7));
  edited.check("edit over the faulty middle level");

  // The document declares units that the others name, or complete.
  edited.edit(top, [](std::string& t) { t += "\nentity leaf is\nend entity leaf;\n"; });
  edited.check("the document declares a second leaf");
  edited.edit(top, comment(8));
  edited.check("edit while the document declares a second leaf");
  edited.edit(top, [](std::string& t) { t += "\npackage body pkg is\nend package body pkg;\n"; });
  edited.check("the document adds a second package body");
  edited.edit(top, [](std::string& t) { t += "\narchitecture other of mid is\nbegin\nend architecture other;\n"; });
  edited.check("the document adds an architecture of the middle level");
  edited.edit(top, [&](std::string& t) { t = texts.at(top) + "architecture broken of top is\nbegin\n  x <= ;\nend;\n"; });
  edited.check("a syntax error in the document");
  edited.edit(top, [&](std::string& t) { t = texts.at(top); });
  edited.check("the document restored");
  edited.edit(top, comment(9));
  edited.check("edit of the restored document");

  // Another document is edited; then both are wanted at once.
  edited.want({mid});
  edited.edit(mid, comment(10));
  edited.check("the middle level as the document");
  edited.edit(mid, comment(11));
  edited.check("second edit of the middle level");
  edited.edit(leaf, [](std::string& t) { replace_first(t, "q <= d;", "q <= not d;"); });
  edited.check("the leaf below the middle level changes");
  edited.edit(mid, comment(12));
  edited.check("edit over the changed leaf");
  edited.want({mid, leaf});
  edited.edit(mid, comment(13));
  edited.check("two documents");
  edited.edit(mid, comment(14));
  edited.check("two documents again");
  // The package, the middle level, the leaf and the two documents each dropped what was kept.
  EXPECT_GE(kept_dependency_count() - kept_before, 5U);
}

TEST(KeptDependencies, EveryFileOfTheFixtureProjectsEditedGivesAFreshAnswer) {
  std::vector<fs::path> dirs{fs::path(DULKO_FIXTURES) / "project_edits"};
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(DULKO_FIXTURES) / "semantic")) {
    if (entry.is_directory()) dirs.push_back(entry.path());
  }
  std::sort(dirs.begin(), dirs.end());
  const std::size_t kept_before = kept_dependency_count();
  for (const fs::path& dir : dirs) {
    const Texts texts = fixture_texts(dir);
    for (const auto& [document, text] : texts) {
      SCOPED_TRACE(document.string());
      EditedProject edited(texts, {document});
      for (int round = 0; round < 3; ++round) {
        edited.edit(document, [&](std::string& t) { t += "-- round " + std::to_string(round) + "\n"; });
        edited.check("comment " + std::to_string(round));
      }
      edited.edit(document, [](std::string& t) {
        t += "\narchitecture edited of nowhere is\nbegin\n  undeclared <= '1';\nend architecture;\n";
      });
      edited.check("an architecture of no entity");
      edited.edit(document, [](std::string& t) { t += "-- after\n"; });
      edited.check("edit after it");
      // Other files change, each followed by an edit of the document.
      std::size_t others = 0;
      for (const auto& [other, _] : texts) {
        if (other == document || ++others > 2) continue;
        edited.edit(other, [](std::string& t) { t += "\nentity added_elsewhere is\nend entity;\n"; });
        edited.check("another file changes: " + other.filename().string());
        edited.edit(document, [](std::string& t) { t += "-- again\n"; });
        edited.check("edit after another file changed");
      }
    }
  }
  EXPECT_GT(kept_dependency_count(), kept_before);
}

}  // namespace
}  // namespace semantic
