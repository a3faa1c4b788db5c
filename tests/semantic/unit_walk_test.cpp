// A unit's walk after the analysis: its declarations, nested ones too, and the names that
// resolved to exactly one declaration.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace semantic {
namespace {

std::string at(const SourceRange& range) {
  return std::to_string(range.start.line + 1) + ":" + std::to_string(range.start.character + 1);
}

// Writes declarations as "decl KIND NAME@L:C" (bodies "body ... -> L:C" of what they
// complete) and references as "ref L:C -> L:C" of the declaration they resolved to.
class Recorder final : public UnitVisitor {
 public:
  WalkStep visit_declaration(const WalkedDeclaration& d) override {
    declared_[d.id] = at(d.name_range);
    lines_.push_back(std::string(d.subprogram_body ? "body " : "decl ") + std::string(d.kind) + " " +
                     std::string(d.name) + "@" + at(d.name_range));
    if (d.resolved != d.id) pending_.emplace_back(lines_.size() - 1, d.resolved);
    return WalkStep::Continue;
  }
  WalkStep visit_reference(const WalkedReference& r) override {
    lines_.push_back("ref " + at(r.range));
    pending_.emplace_back(lines_.size() - 1, r.declaration);
    return WalkStep::Continue;
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out = lines_;
    for (const auto& [line, id] : pending_) {
      const auto it = declared_.find(id);
      out[line] += " -> " + (it == declared_.end() ? std::string("elsewhere") : it->second);
    }
    return out;
  }

 private:
  std::map<std::uint32_t, std::string> declared_;
  std::vector<std::string> lines_;
  std::vector<std::pair<std::size_t, std::uint32_t>> pending_;
};

// Every unit of `file`, in source order, through one recorder.
std::vector<std::string> walk(Project& project, const std::string& file) {
  Recorder recorder;
  for (const DesignUnit& unit : project.design_units("work")) {
    if (unit.file == file) {
      EXPECT_TRUE(project.walk_unit("work", unit, recorder));
    }
  }
  return recorder.lines();
}

TEST(UnitWalk, OffersDeclarationsAndTheReferencesThatResolveToOneDeclaration) {
  Project project = testing::std_project();
  project.replace_source("walk.vhd",
                         "package p is\n"                                              // 1
                         "  function f(a : integer) return integer;\n"                 // 2
                         "  function f(a, b : integer) return integer;\n"              // 3
                         "  function g(x : integer) return integer;\n"                 // 4
                         "  function g(y : integer) return integer;\n"                 // 5
                         "end package;\n"                                              // 6
                         "package body p is\n"                                         // 7
                         "  function f(a : integer) return integer is\n"               // 8
                         "    constant k : integer := f(a, 1);\n"                      // 9
                         "  begin\n"                                                   // 10
                         "    return f(k) + g(y => k) + g(k);\n"                       // 11
                         "  end function f;\n"                                         // 12
                         "end package body;\n",                                        // 13
                         "work");
  project.analyse();
  // The body completes line 2's declaration; f(a, 1) takes the two-parameter overload,
  // g(y => k) the one with formal y, and g(k) stays undecided. The end designator and the
  // body's own designator are not references.
  EXPECT_EQ(walk(project, "walk.vhd"),
            (std::vector<std::string>{
                "decl function f@2:12", "decl parameter a@2:14", "ref 2:18 -> elsewhere",
                "ref 2:34 -> elsewhere", "decl function f@3:12", "decl parameter a@3:14",
                "decl parameter b@3:17", "ref 3:21 -> elsewhere", "ref 3:37 -> elsewhere",
                "decl function g@4:12", "decl parameter x@4:14", "ref 4:18 -> elsewhere",
                "ref 4:34 -> elsewhere", "decl function g@5:12", "decl parameter y@5:14",
                "ref 5:18 -> elsewhere", "ref 5:34 -> elsewhere",
                "body function f@8:12 -> 2:12", "decl parameter a@8:14", "ref 8:18 -> elsewhere",
                "ref 8:34 -> elsewhere", "decl constant k@9:14", "ref 9:18 -> elsewhere",
                "ref 9:29 -> 3:12", "ref 9:31 -> 8:14", "ref 11:12 -> 2:12", "ref 11:14 -> 9:14",
                "ref 11:19 -> 5:12", "ref 11:26 -> 9:14", "ref 11:33 -> 9:14",
            }));
}

TEST(UnitWalk, NamesResolveWhereTheirDeclarationsMakeThemVisible) {
  Project project = testing::std_project();
  project.replace_source("visible.vhd",
                         "entity leaf is\n"                                            // 1
                         "  port (ii : in bit);\n"                                     // 2
                         "end entity;\n"                                               // 3
                         "architecture rtl of leaf is\n"                               // 4
                         "  type side is (left, right);\n"                             // 5
                         "  function f(side : side := left) return boolean;\n"         // 6
                         "  component comp is\n"                                       // 7
                         "    port (i : in bit);\n"                                    // 8
                         "  end component;\n"                                          // 9
                         "  for u : comp use entity work.leaf port map (ii => i);\n"   // 10
                         "begin\n"                                                     // 11
                         "end architecture;\n",                                        // 12
                         "work");
  project.analyse();
  // Line 6: the parameter's mark names the type of line 5, and its default that type's
  // literal. Line 10: the binding's actual is the component's port of line 8.
  const std::vector<std::string> lines = walk(project, "visible.vhd");
  for (const char* expected : {"ref 6:21 -> 5:8", "ref 6:29 -> 5:17", "ref 10:11 -> 7:13",
                               "ref 10:53 -> 8:11"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
}

TEST(UnitWalk, AUnitTheAnalysisDidNotSeeIsNotWalked) {
  Project project = testing::std_project();
  project.replace_source("e.vhd", "entity e is end;\n", "work");
  Recorder recorder;
  const DesignUnit unit{UnitKind::Entity, "e", "", "e.vhd", {0, 7}};
  // Before any analysis, and after a replaced source until the next one.
  EXPECT_FALSE(project.walk_unit("work", unit, recorder));
  project.analyse();
  EXPECT_TRUE(project.walk_unit("work", unit, recorder));
  EXPECT_FALSE(project.walk_unit("other", unit, recorder));
  project.replace_source("e.vhd", "entity e is end;\n", "work");
  EXPECT_FALSE(project.walk_unit("work", unit, recorder));
}

}  // namespace
}  // namespace semantic
