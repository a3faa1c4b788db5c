// The index pass over one input, over a run's inputs on the pool, and the index workers
// that fold it over their share: one parse per input gives both cross-file tables, the
// same as each table's own builder, whatever the thread count.
#include "run/index_pass.hpp"

#include <gtest/gtest.h>
#include <oneapi/tbb/task_arena.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../cli/cli_runner.hpp"
#include "run/run_state.hpp"
#include "parser/parse.hpp"
#include "util/file_access.hpp"
#include "workers/worker_main.hpp"

namespace dulko {
namespace {

using dulko::testing::TempDir;

// Between them these sources fill both tables: the first has a package constant for the declared
// spellings, the other two have entities and an instantiation for the design index. The
// instantiation stands in architecture `a` of `top`, so its entry is looked up as "top.a".
const char* const index_sources[] = {
    "package p is\n  constant width : integer := 8;\nend package p;\n",
    "entity e is\n  port (clk : in bit; q : out bit);\nend entity e;\n\narchitecture rtl of e is\nbegin\n"
    "  q <= clk;\nend architecture rtl;\n",
    "entity top is\nend entity;\n\narchitecture a of top is\n  signal c, d : bit;\nbegin\n"
    "  u : entity work.e port map (clk => c, q => d);\nend architecture;\n",
};

// The file names follow the array order, f0.vhd to f2.vhd, so every builder given these paths
// meets the sources in the same order.
std::vector<std::filesystem::path> write_sources(const TempDir& dir) {
  std::vector<std::filesystem::path> paths;
  for (std::size_t i = 0; i < std::size(index_sources); ++i) {
    paths.push_back(dir.write("f" + std::to_string(i) + ".vhd", index_sources[i]));
  }
  return paths;
}

TEST(IndexPass, OneParseGivesBothTablesAsTheirOwnBuildersDo) {
  TempDir dir;
  const std::vector<std::filesystem::path> paths = write_sources(dir);
  DeclaredSpellings project;
  Design design;
  for (const std::filesystem::path& path : paths) {
    // The parse count keeps rising over the life of the process, so only its rise around one call
    // says how often that input was parsed.
    const std::uint64_t before = treelex::design_file_parse_count();
    // Both tables are passed in again for each path and grow from call to call; only the returned
    // document belongs to the single input.
    const std::optional<Document> document = index_input(path, &project, &design);
    EXPECT_EQ(treelex::design_file_parse_count() - before, 1u) << path;
    ASSERT_TRUE(document.has_value());
  }
  // The reference table comes from separate parses, made after the counted loop so that they don't
  // disturb its counts.
  DeclaredSpellings own_project;
  for (const std::filesystem::path& path : paths) {
    std::string text;
    ASSERT_FALSE(read_file_bytes(path, text));
    collect_declared_names(own_project, build_document(std::move(text)));
  }
  EXPECT_EQ(project, own_project);
  // Two empty tables would also compare equal, so this and the two entity and instance checks
  // below prove that something was collected.
  EXPECT_FALSE(project.packages.empty());
  EXPECT_EQ(design, build_design_index(paths));
  EXPECT_EQ(design.entities.count("e"), 1u);
  EXPECT_EQ(design.instances.count("top.a"), 1u);
}

TEST(IndexPass, WhatIsNoReadableFileAddsNothing) {
  TempDir dir;
  // The directory carries the .vhd extension, so its name alone can't rule it out; the index pass
  // has to notice that it is no file.
  std::filesystem::create_directories(dir.path() / "sub.vhd");
  for (const std::filesystem::path& path : {dir.path() / "sub.vhd", dir.path() / "missing.vhd"}) {
    // Fresh tables for each path keep an entry left by the directory from being blamed on the
    // missing file.
    DeclaredSpellings project;
    Design design;
    EXPECT_FALSE(index_input(path, &project, &design).has_value()) << path;
    EXPECT_EQ(project, DeclaredSpellings{});
    EXPECT_EQ(design, Design{});
  }
}

TEST(IndexPass, AnIndexWorkerParsesEachInputOnceForBothTables) {
  TempDir dir;
  const std::vector<std::filesystem::path> paths = write_sources(dir);
  const std::uint64_t before = treelex::design_file_parse_count();
  const workers::Index both = workers::build_index(paths, true, true);
  // Three inputs with both tables wanted must raise the count by 3; a parse for each table would
  // raise it by 6. The count is checked before the single-table calls below, which parse the files
  // again.
  EXPECT_EQ(treelex::design_file_parse_count() - before, paths.size());
  ASSERT_TRUE(both.project && both.design);
  EXPECT_EQ(*both.project, *workers::build_index(paths, true, false).project);
  EXPECT_EQ(*both.design, *workers::build_index(paths, false, true).design);
  EXPECT_EQ(*both.design, build_design_index(paths));
}

// Inputs whose merge depends on their order: a name declared in two spellings, and an
// entity declared twice with other ports; a directory and a missing file among them.
std::vector<std::filesystem::path> order_sensitive_inputs(const TempDir& dir) {
  // Each package file also declares `common` with a port named after its number, so the table
  // shows which declaration won. File 0 has `Width` and port a0, file 1 has `WIDTH` and b1, file 3
  // has `WIDTH` and a3.
  std::vector<std::filesystem::path> paths;
  for (int i = 0; i < 24; ++i) {
    const std::string n = std::to_string(i);
    const std::string spelling = i % 2 == 0 ? "Width" : "WIDTH";
    const std::string port = i % 3 == 0 ? "a" : "b";
    paths.push_back(dir.write("p" + n + ".vhd", "package p" + n + " is\n  constant " + spelling +
                                                    " : integer := " + n + ";\nend package;\n\nentity common is\n"
                                                    "  port (" + port + n + " : in bit);\nend entity;\n"));
  }
  std::filesystem::create_directories(dir.path() / "folder.vhd");
  // The second insertion counts in the list already made longer by the first. The result has 26
  // entries: p0 to p4 at 0 to 4, the folder at 5, p5 to p9 at 6 to 10, the missing file at 11, and
  // p10 to p23 from 12 on.
  paths.insert(paths.begin() + 5, dir.path() / "folder.vhd");
  paths.insert(paths.begin() + 11, dir.path() / "missing.vhd");
  return paths;
}

RunState index_run(std::vector<std::filesystem::path> inputs, bool style, bool lint) {
  RunState run;
  run.inputs = std::move(inputs);
  run.layers.style_selected = style;
  run.layers.lint_selected = lint;
  return run;
}

TEST(IndexPass, OnThePoolGivesTheTablesOfOneThreadAndOfAnIndexWorker) {
  TempDir dir;
  const RunState run = index_run(order_sensitive_inputs(dir), true, true);
  // One empty entry for each input means that no input's source was replaced, so every readable
  // input may keep its document.
  const std::vector<std::optional<std::filesystem::path>> sources(run.inputs.size());
  const IndexTables pool = index_inputs(run, sources);
  IndexTables one;
  // An arena of size one has just the slot of the calling thread, so no pool worker can join and
  // the inputs are handled on one thread. `one` is declared outside because the lambda can only
  // hand its result back by assignment.
  oneapi::tbb::task_arena(1).execute([&] { one = index_inputs(run, sources); });
  // The comparisons below dereference all four tables, so a missing one has to end the test here.
  ASSERT_TRUE(pool.project && pool.design && one.project && one.design);
  EXPECT_EQ(*pool.project, *one.project);
  EXPECT_EQ(*pool.design, *one.design);
  const workers::Index worker = workers::build_index(run.inputs, true, true);
  EXPECT_EQ(*pool.project, *worker.project);
  EXPECT_EQ(*pool.design, *worker.design);
  EXPECT_EQ(*pool.design, build_design_index(run.inputs));
  // The first input's declaration of the entity declared in every input wins.
  ASSERT_EQ(pool.design->entities.count("common"), 1u);
  // The input at index 0 is p0, where 0 % 3 == 0 picks the prefix "a", hence a0. A merge in order
  // of completion could let any other port win.
  EXPECT_EQ(pool.design->entities.at("common").order, std::vector<std::string>{"a0"});
  EXPECT_EQ(pool.project->packages.size(), 24u);
  // Documents are matched to inputs by index, so the folder and the missing file keep empty
  // places: 26 entries, though just 24 packages were found.
  ASSERT_EQ(pool.documents.size(), run.inputs.size());
  ASSERT_EQ(one.documents.size(), run.inputs.size());
  for (std::size_t i = 0; i < run.inputs.size(); ++i) {
    ASSERT_EQ(pool.documents[i].has_value(), one.documents[i].has_value()) << i;
    if (pool.documents[i]) EXPECT_EQ(pool.documents[i]->text, one.documents[i]->text) << i;
  }
}

TEST(IndexPass, OnThePoolBuildsTheSelectedTablesAndKeepsTheDocumentsOfInputsCheckedAsTheyAre) {
  TempDir dir;
  const std::vector<std::filesystem::path> paths = order_sensitive_inputs(dir);
  std::vector<std::optional<std::filesystem::path>> sources(paths.size());
  // A local-rule fix replaced this input's source, so the check reads another text.
  sources[2] = dir.path() / "fixed_copy.vhd";
  struct Case {
    bool style;
    bool lint;
  };
  // The kept documents don't depend on which table was asked for: the same expectation holds for
  // style alone, lint alone and both.
  for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    const IndexTables tables = index_inputs(index_run(paths, c.style, c.lint), sources);
    EXPECT_EQ(tables.project != nullptr, c.style);
    EXPECT_EQ(tables.design.has_value(), c.lint);
    ASSERT_EQ(tables.documents.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
      std::string text;
      // The file type is tested first, so the folder and the missing file are never read and
      // `text` stays empty for them.
      const bool readable = std::filesystem::is_regular_file(paths[i]) && !read_file_bytes(paths[i], text);
      // Input 2 is readable and still goes into the tables, but its document is not kept, because
      // the check will read the text of the replaced source instead.
      EXPECT_EQ(tables.documents[i].has_value(), readable && i != 2) << paths[i];
      if (tables.documents[i]) EXPECT_EQ(tables.documents[i]->text, text) << paths[i];
    }
  }
  // With no layer selected the document list is empty rather than 26 empty places, so code that
  // indexes it by input must check its size first.
  const IndexTables none = index_inputs(index_run(paths, false, false), sources);
  EXPECT_EQ(none.project, nullptr);
  EXPECT_FALSE(none.design.has_value());
  EXPECT_TRUE(none.documents.empty());
}

}  // namespace
}  // namespace dulko
