// The built-in standard library sources: each parses with no error, the set is written
// in its fixed order, and Debian's ghdl (when present) accepts them as legal VHDL.
#include "lint/std_library_files.hpp"

#include "parser/parse.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

namespace dulko {
namespace {

namespace fs = std::filesystem;

bool is_vhdl(std::string_view path) { return path.ends_with(".vhd") || path.ends_with(".vhdl"); }

TEST(StdLibraryFiles, EveryVhdlFileParsesWithoutErrors) {
  std::size_t vhdl = 0;
  for (const StdLibraryFile& file : std_library_files()) {
    if (!is_vhdl(file.path)) continue;
    ++vhdl;
    SCOPED_TRACE(std::string(file.path));
    treelex::ParseResult result = treelex::parse_source(file.content);
    EXPECT_TRUE(result.errors.empty());
  }
  EXPECT_GT(vhdl, 0u);
}

TEST(StdLibraryFiles, StandardDeclaresAllLatin1Characters) {
  for (const StdLibraryFile& file : std_library_files()) {
    if (file.path != "std/standard.vhd") continue;
    // The upper half of Latin-1 stands as single bytes, as VHDL sources are read.
    EXPECT_NE(file.content.find("'\xff'"), std::string_view::npos);
    EXPECT_NE(file.content.find("C159"), std::string_view::npos);
    return;
  }
  FAIL() << "no std/standard.vhd";
}

// ghdl knows its own ieee packages and checks their shape, so ours are analysed under
// another library name; std is analysed with ghdl's bootstrap switch.
TEST(StdLibraryFiles, GhdlAcceptsThemInDependencyOrder) {
  if (std::system("command -v ghdl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ghdl";
  const fs::path dir = fs::temp_directory_path() / ("dulko_ghdl_" + std::to_string(std::random_device()()));
  fs::create_directories(dir);
  const std::vector<std::string> order = {
      "ieee2008/std_logic_1164.vhdl",      "ieee2008/std_logic_1164-body.vhdl",
      "ieee2008/std_logic_textio.vhdl",    "ieee2008/numeric_bit.vhdl",
      "ieee2008/numeric_bit-body.vhdl",    "ieee2008/numeric_std.vhdl",
      "ieee2008/numeric_std-body.vhdl",    "synopsys/std_logic_arith.vhdl",
      "synopsys/std_logic_misc.vhdl",      "synopsys/std_logic_signed.vhdl",
      "synopsys/std_logic_unsigned.vhdl",  "ieee2008/numeric_bit_unsigned.vhdl",
      "ieee2008/numeric_bit_unsigned-body.vhdl", "ieee2008/numeric_std_unsigned.vhdl",
      "ieee2008/numeric_std_unsigned-body.vhdl", "ieee2008/math_real.vhdl",
      "ieee2008/math_real-body.vhdl",      "ieee2008/math_complex.vhdl",
      "ieee2008/math_complex-body.vhdl",   "ieee2008/ieee_bit_context.vhdl",
      "ieee2008/ieee_std_context.vhdl",    "ieee2008/fixed_float_types.vhdl",
      "ieee2008/fixed_generic_pkg.vhdl",   "ieee2008/fixed_generic_pkg-body.vhdl",
      "ieee2008/fixed_pkg.vhdl",           "ieee2008/float_generic_pkg.vhdl",
      "ieee2008/float_generic_pkg-body.vhdl", "ieee2008/float_pkg.vhdl",
      "vital2000/timing_p.vhdl",           "vital2000/timing_b.vhdl",
      "vital2000/prmtvs_p.vhdl",           "vital2000/prmtvs_b.vhdl",
      "vital2000/memory_p.vhdl",           "vital2000/memory_b.vhdl"};
  // Every built-in ieee source takes part, so none escapes the legality check.
  for (const StdLibraryFile& file : std_library_files()) {
    if (!is_vhdl(file.path) || file.path.starts_with("std/")) continue;
    EXPECT_NE(std::find(order.begin(), order.end(), file.path), order.end()) << file.path;
  }
  auto content_of = [](std::string_view path) -> std::string {
    for (const StdLibraryFile& file : std_library_files()) {
      if (file.path == path) return std::string(file.content);
    }
    return {};
  };
  std::string std_command = "cd " + dir.string() + " && ghdl -a --std=08 --bootstrap --work=std";
  for (const char* path : {"std/standard.vhd", "std/textio.vhd", "std/env.vhd"}) {
    const fs::path target = dir / fs::path(path).filename();
    std::ofstream(target, std::ios::binary) << content_of(path);
    std_command += " " + target.string();
  }
  EXPECT_EQ(std::system((std_command + " >" + (dir / "std.log").string() + " 2>&1").c_str()), 0)
      << std::ifstream(dir / "std.log").rdbuf();
  std::string command = "cd " + dir.string() + " && ghdl -a --std=08 --ieee=none --work=xieee";
  const std::regex library("\\bIEEE([;.])", std::regex::icase);
  for (const std::string& path : order) {
    std::string text = content_of(path);
    ASSERT_FALSE(text.empty()) << path;
    const fs::path target = dir / fs::path(path).filename();
    std::ofstream(target, std::ios::binary) << std::regex_replace(text, library, "XIEEE$1");
    command += " " + target.string();
  }
  EXPECT_EQ(std::system((command + " >" + (dir / "ghdl.log").string() + " 2>&1").c_str()), 0)
      << std::ifstream(dir / "ghdl.log").rdbuf();
  // A design that calls into the fixed, float and VITAL packages: their profiles must
  // resolve its calls.
  {
    std::ifstream in(fs::path(DULKO_FIXTURES) / "std_libraries/uses_std_libraries.vhd", std::ios::binary);
    const std::string design((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(design.empty());
    std::ofstream(dir / "design.vhd", std::ios::binary) << std::regex_replace(design, library, "XIEEE$1");
  }
  const std::string design_command =
      "cd " + dir.string() + " && ghdl -a --std=08 --ieee=none design.vhd >" + (dir / "design.log").string() + " 2>&1";
  EXPECT_EQ(std::system(design_command.c_str()), 0) << std::ifstream(dir / "design.log").rdbuf();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace dulko
