// The design index the lint pass reads: the index pass's as it is, else built from the
// documents earlier passes kept, in place of their files, and from the other inputs'
// files, in input order; nothing for standard input.
#include "run/lint_run.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../cli/cli_runner.hpp"

namespace dulko {
namespace {

using testing::TempDir;

std::string one_port_entity(const std::string& name, const std::string& port) {
  return "entity " + name + " is\n  port (" + port + " : in bit);\nend entity;\n";
}

TEST(LintDesignIndex, ReadsTheKeptDocumentsInPlaceOfTheirFilesAndTheOtherFiles) {
  TempDir dir;
  RunState run;
  run.inputs = {dir.write("a.vhd", one_port_entity("a", "on_disk")), dir.write("b.vhd", one_port_entity("b", "x")),
                dir.write("c.vhd", one_port_entity("a", "later"))};
  std::vector<std::optional<Document>> documents(run.inputs.size());
  // The check pass kept a text that is no longer the file's.
  documents[0].emplace(build_document(one_port_entity("a", "kept")));
  const Design design = lint_design_index(run, std::nullopt, documents);
  ASSERT_EQ(design.entities.count("a"), 1u);
  EXPECT_EQ(design.entities.at("a").order, std::vector<std::string>{"kept"});
  ASSERT_EQ(design.entities.count("b"), 1u);
  EXPECT_EQ(design.entities.at("b").order, std::vector<std::string>{"x"});
  EXPECT_FALSE(design.complete);

  // Without kept documents it is the index of the files themselves.
  Design from_files = lint_design_index(run, std::nullopt, {});
  EXPECT_EQ(from_files, build_design_index(run.inputs));
  EXPECT_EQ(from_files.entities.at("a").order, std::vector<std::string>{"on_disk"});
}

TEST(LintDesignIndex, TakesTheIndexPassTablesAndGivesNothingForStandardInput) {
  TempDir dir;
  RunState run;
  run.inputs = {dir.write("a.vhd", one_port_entity("a", "p"))};
  Design indexed;
  indexed.entities["other"].order = {"q"};
  const Design taken = lint_design_index(run, indexed, {});
  EXPECT_EQ(taken.entities, indexed.entities);

  run.args.use_stdin = true;
  const Design from_stdin = lint_design_index(run, std::nullopt, {});
  EXPECT_EQ(from_stdin, Design{});
}

}  // namespace
}  // namespace dulko
