// The index pass over one input, and the index workers that fold it over their share: one
// parse per input gives both cross-file tables, the same as each table's own builder.
#include "run/index_pass.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../cli/cli_runner.hpp"
#include "parser/parse.hpp"
#include "util/file_access.hpp"
#include "workers/worker_main.hpp"

namespace dulko {
namespace {

using dulko::testing::TempDir;

const char* const index_sources[] = {
    "package p is\n  constant width : integer := 8;\nend package p;\n",
    "entity e is\n  port (clk : in bit; q : out bit);\nend entity e;\n\narchitecture rtl of e is\nbegin\n"
    "  q <= clk;\nend architecture rtl;\n",
    "entity top is\nend entity;\n\narchitecture a of top is\n  signal c, d : bit;\nbegin\n"
    "  u : entity work.e port map (clk => c, q => d);\nend architecture;\n",
};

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
    const std::uint64_t before = treelex::design_file_parse_count();
    const std::optional<Document> document = index_input(path, &project, &design);
    EXPECT_EQ(treelex::design_file_parse_count() - before, 1u) << path;
    ASSERT_TRUE(document.has_value());
  }
  DeclaredSpellings own_project;
  for (const std::filesystem::path& path : paths) {
    std::string text;
    ASSERT_FALSE(read_file_bytes(path, text));
    collect_declared_names(own_project, build_document(std::move(text)));
  }
  EXPECT_EQ(project, own_project);
  EXPECT_FALSE(project.packages.empty());
  EXPECT_EQ(design, build_design_index(paths));
  EXPECT_EQ(design.entities.count("e"), 1u);
  EXPECT_EQ(design.instances.count("top.a"), 1u);
}

TEST(IndexPass, WhatIsNoReadableFileAddsNothing) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "sub.vhd");
  for (const std::filesystem::path& path : {dir.path() / "sub.vhd", dir.path() / "missing.vhd"}) {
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
  EXPECT_EQ(treelex::design_file_parse_count() - before, paths.size());
  ASSERT_TRUE(both.project && both.design);
  EXPECT_EQ(*both.project, *workers::build_index(paths, true, false).project);
  EXPECT_EQ(*both.design, *workers::build_index(paths, false, true).design);
  EXPECT_EQ(*both.design, build_design_index(paths));
}

}  // namespace
}  // namespace dulko
