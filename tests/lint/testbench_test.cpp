// Test-bench classification: each of the six tests, their order, and the cases where a
// name or text only looks like a test bench.

#include "lint/testbench.hpp"

#include <gtest/gtest.h>

#include "document/document.hpp"

namespace dulko {
namespace {

// Has one port and neither a marker nor a library name, so with a neutral path and empty settings
// no test fires. A case can then add one trait and know that this trait decided the answer.
constexpr const char* plain_entity = "entity e is port (a : in bit); end;\n";

std::optional<std::string_view> classify(const std::string& path, const std::string& text,
                                         std::vector<std::string> files = {},
                                         std::vector<std::string> libraries = {},
                                         const FileLibraries* table = nullptr) {
  const Document document = build_document(text);
  const TestbenchSettings settings{files, libraries, table};
  return classify_testbench(document, path, settings);
}

TEST(TestbenchClassification, ListedByPattern) {
  struct Row {
    const char* path;
    std::vector<std::string> patterns;
    bool listed;
  };
  // A pattern without a slash matches the file name at any depth. One with a slash may match just
  // the tail of the path, so "tb/top.vhd" lists "C:/work/ip/tb/top.vhd". Backslashes count as
  // slashes, a leading "./" is dropped, letter case matters, and a bare folder name such as "src"
  // lists nothing below it. One matching pattern of several is enough.
  const Row rows[] = {
      {"src/deep/top_check.vhd", {"top_check.vhd"}, true},
      {"src/top_check.vhd", {"src/*.vhd"}, true},
      {".\\src\\top_check.vhd", {"src/*.vhd"}, true},
      {"C:/work/ip/tb/top.vhd", {"tb/top.vhd"}, true},
      {"work/tb/top.vhd", {"./tb/top.vhd"}, true},
      {"work/tb/top.vhd", {"TB/top.vhd"}, false},
      {"src/top_check.vhd", {"src"}, false},
      {"src/other.vhd", {"x*.vhd", "o*.vhd"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const auto reason = classify(row.path, plain_entity, row.patterns);
    if (row.listed) {
      EXPECT_EQ(reason, testbench_listed_by_pattern);
    } else {
      // Not compared with nullopt, because "work/tb/top.vhd" lies in a tb folder and may still be
      // classified by its name.
      EXPECT_NE(reason, testbench_listed_by_pattern);
    }
  }
}

TEST(TestbenchClassification, ListedByLibrary) {
  // The file belongs to two libraries and only tb_lib is asked for, so one shared library is
  // enough.
  const FileLibraries table = {{"/no/such/dir/a.vhd", {"work", "tb_lib"}}};
  EXPECT_EQ(classify("/no/such/dir/a.vhd", plain_entity, {}, {"tb_lib"}, &table), testbench_listed_by_library);
  EXPECT_EQ(classify("/no/such/dir/b.vhd", plain_entity, {}, {"tb_lib"}, &table), std::nullopt);
  EXPECT_EQ(classify("/no/such/dir/a.vhd", plain_entity, {}, {"other"}, &table), std::nullopt);
  EXPECT_EQ(classify("/no/such/dir/a.vhd", plain_entity, {}, {"tb_lib"}, nullptr), std::nullopt);
}

TEST(TestbenchClassification, MarkedInTheFirst2000Bytes) {
  EXPECT_EQ(classify("a.vhd", std::string("-- DULKO: TESTBENCH\n") + plain_entity), testbench_marked);
  // The marker counts inside a string literal too, so the search reads the raw text and not just
  // comments.
  EXPECT_EQ(classify("a.vhd", std::string(plain_entity) + "constant c : string := \"dulko: testbench\";\n"),
            testbench_marked);
  EXPECT_EQ(classify("a.vhd", std::string("-- dulko:testbench\n") + plain_entity), std::nullopt);
  // The first line takes 3 + 1990 + 1 = 1994 bytes, so the marker starts at offset 1997 and ends
  // past 2000. A marker cut by the limit does not count.
  std::string late = "-- " + std::string(1990, 'x') + "\n-- dulko: testbench\n" + plain_entity;
  EXPECT_EQ(classify("a.vhd", late), std::nullopt);
}

TEST(TestbenchClassification, VerificationLibraryInTokensOnly) {
  EXPECT_EQ(classify("a.vhd", std::string("library osvvm;\n") + plain_entity), testbench_verification_library);
  // The library name may be any part of a longer identifier, but a comment holding it is not read.
  EXPECT_EQ(classify("a.vhd", std::string("library my_osvvm_x;\n") + plain_entity), testbench_verification_library);
  EXPECT_EQ(classify("a.vhd", std::string("-- uses osvvm\n") + plain_entity), std::nullopt);
  // The tokens are read joined, so a name may run over from one token into the next.
  EXPECT_EQ(classify("a.vhd", std::string("library OS vvm;\n") + plain_entity), testbench_verification_library);
  EXPECT_EQ(classify("a.vhd", std::string("library uvvm_ util;\n") + plain_entity), testbench_verification_library);
  EXPECT_EQ(classify("a.vhd", std::string("library uvvm_ -- x\n util;\n") + plain_entity),
            testbench_verification_library);
  EXPECT_EQ(classify("a.vhd", std::string("library vunit;\n") + plain_entity), std::nullopt);
}

TEST(TestbenchClassification, EntityWithoutPorts) {
  // A generic clause is not a port clause, so this entity still counts as portless. The package
  // below has no ports either, but it is no entity.
  EXPECT_EQ(classify("a.vhd", "entity top is generic (n : natural := 1); end;\n"), testbench_portless_entity);
  EXPECT_EQ(classify("a.vhd", "package p is end;\n"), std::nullopt);
}

TEST(TestbenchClassification, NamedLikeATestbench) {
  for (const char* path : {"tb_top.vhd", "x/top_tb.vhdl", "TB_X.VHD", "sim/a.vhd", "a/Tests/b.vhd", "verification/c.vhd",
                           "tb/top.vhd"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(classify(path, plain_entity), testbench_named);
  }
  // The prefix "tb_" must open the file name and "_tb" must close its stem. A bare "tb" or
  // "testbench" has neither, and in "top.tb_x.vhd" the prefix comes too late.
  for (const char* path : {"tb.vhd", "testbench.vhd", "top.tb_x.vhd", "src/top.vhd"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(classify(path, plain_entity), std::nullopt);
  }
}

TEST(TestbenchClassification, EarliestTestDecides) {
  EXPECT_EQ(classify("top_tb.vhd", std::string("library osvvm;\n") + plain_entity), testbench_verification_library);
  // Three tests would accept this input: the pattern, the missing ports and the name. The pattern
  // is tried first and gives the reason.
  EXPECT_EQ(classify("top_tb.vhd", "entity t is end;\n", {"top_tb.vhd"}), testbench_listed_by_pattern);
}

}  // namespace
}  // namespace dulko
