// The analysis project of the language server follows the files: editor buffers give way
// to the disk text when closed, and files changed on disk are read again.
#include "lsp/project_files.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lsp/editor_checks.hpp"

namespace dulko::lsp {
namespace {

namespace fs = std::filesystem;

fs::path files_scratch(const std::string& name) {
  const fs::path dir = fs::path(DULKO_BINARY_DIR) / "lsp_test_scratch" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

const std::string with_constant = "package p is\n  constant k : bit := '0';\nend package p;\n";
const std::string without_constant = "package p is\nend package p;\n";
const std::string user_text =
    "use work.p.all;\n\nentity u is\nend entity u;\n\narchitecture a of u is\n  signal s : bit := k;\nbegin\nend "
    "architecture a;\n";

class LspProjectFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path xdg = fs::path(DULKO_BINARY_DIR) / "lsp_test_scratch" / "xdg_cache";
    fs::create_directories(xdg);
    ::setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
    dir = files_scratch("project_files");
    write_file(dir / "libmap.toml", "[libraries]\ndesign.files = ['pkg.vhd', 'user.vhd']\n");
    write_file(dir / "pkg.vhd", with_constant);
    write_file(dir / "user.vhd", user_text);
  }

  bool user_unresolved() {
    for (const LspDiagnostic& d : document_diagnostics(dir / "user.vhd", user_text, cache, "w.yaml")) {
      if (d.code == "lint_100") return true;
    }
    return false;
  }

  CachedProject& entry() { return cache.entries.at(dir / "libmap.toml"); }

  fs::path dir;
  ProjectCache cache;
};

TEST_F(LspProjectFiles, ClosingPutsTheDiskTextBack) {
  EXPECT_FALSE(user_unresolved());
  document_diagnostics(dir / "pkg.vhd", without_constant, cache, "w.yaml");
  EXPECT_TRUE(user_unresolved());
  EXPECT_TRUE(entry().files.release_buffer(entry().project.project, dir / "pkg.vhd"));
  EXPECT_FALSE(user_unresolved());
  // Closing it again changes nothing.
  EXPECT_FALSE(entry().files.release_buffer(entry().project.project, dir / "pkg.vhd"));
  EXPECT_EQ(entry().files.buffer_count(), 1u);  // user.vhd is still open
  const std::uint64_t setups = cache.setups;
  EXPECT_FALSE(user_unresolved());
  EXPECT_EQ(cache.setups, setups);
}

TEST_F(LspProjectFiles, ABufferTheMapDoesNotNameIsTakenOut) {
  EXPECT_FALSE(user_unresolved());
  const fs::path loose = dir / "loose.vhd";
  document_diagnostics(loose, "package loose is\nend package loose;\n", cache, "w.yaml");
  semantic::Project& project = entry().project.project;
  const semantic::Source* held = project.find_source(loose);
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(held->text.empty());
  EXPECT_EQ(entry().files.buffer_count(), 2u);
  EXPECT_TRUE(entry().files.release_buffer(project, loose));
  EXPECT_EQ(project.find_source(loose), nullptr);
  EXPECT_TRUE(project.design_units("work").empty());
  EXPECT_EQ(entry().files.buffer_count(), 1u);
  // The map's own file goes back to its disk text.
  document_diagnostics(dir / "pkg.vhd", without_constant, cache, "w.yaml");
  EXPECT_TRUE(entry().files.release_buffer(project, dir / "pkg.vhd"));
  EXPECT_EQ(project.find_source(dir / "pkg.vhd")->text, with_constant);
}

TEST_F(LspProjectFiles, FilesChangedOnDiskAreReadAgain) {
  EXPECT_FALSE(user_unresolved());
  // A later modification time is seen before the next analysis.
  write_file(dir / "pkg.vhd", without_constant);
  fs::last_write_time(dir / "pkg.vhd", fs::last_write_time(dir / "pkg.vhd") + std::chrono::seconds(5));
  EXPECT_TRUE(user_unresolved());
  // A change that keeps the time is seen once a watched-file notice names the file.
  const auto time = fs::last_write_time(dir / "pkg.vhd");
  write_file(dir / "pkg.vhd", with_constant);
  fs::last_write_time(dir / "pkg.vhd", time);
  EXPECT_TRUE(user_unresolved());
  entry().files.mark_changed(entry().project.project, dir / "pkg.vhd");
  EXPECT_FALSE(user_unresolved());
  // A file that is gone leaves nothing behind.
  fs::remove(dir / "pkg.vhd");
  EXPECT_TRUE(user_unresolved());
}

TEST_F(LspProjectFiles, AChangedFileStaysInTheLibraryTheMapGaveIt) {
  const auto names = [&](std::string_view library) {
    std::vector<std::string> out;
    for (const semantic::DesignUnit& unit : entry().project.project.design_units(library)) out.push_back(unit.name);
    return out;
  };
  const std::string with_second = with_constant + "package q is\nend package q;\n";
  EXPECT_FALSE(user_unresolved());
  // Changed on disk with a later time: read again into its own library.
  write_file(dir / "pkg.vhd", with_second);
  fs::last_write_time(dir / "pkg.vhd", fs::last_write_time(dir / "pkg.vhd") + std::chrono::seconds(5));
  EXPECT_FALSE(user_unresolved());
  EXPECT_EQ(names("design"), (std::vector<std::string>{"p", "q", "u", "a"}));
  EXPECT_TRUE(names("work").empty());
  // An open buffer stands while the file changes again; closing it reads the file into the
  // same library.
  document_diagnostics(dir / "pkg.vhd", without_constant, cache, "w.yaml");
  const auto time = fs::last_write_time(dir / "pkg.vhd");
  write_file(dir / "pkg.vhd", with_constant);
  fs::last_write_time(dir / "pkg.vhd", time + std::chrono::seconds(5));
  entry().files.mark_changed(entry().project.project, dir / "pkg.vhd");
  EXPECT_TRUE(user_unresolved());
  EXPECT_TRUE(entry().files.release_buffer(entry().project.project, dir / "pkg.vhd"));
  EXPECT_FALSE(user_unresolved());
  EXPECT_EQ(names("design"), (std::vector<std::string>{"p", "u", "a"}));
  EXPECT_TRUE(names("work").empty());
  const semantic::Source* held = entry().project.project.find_source(dir / "pkg.vhd");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->libraries, std::vector<std::string>{"design"});
}

TEST_F(LspProjectFiles, AnalysisFindingsCountUtf16UnitsAfterAnEmoji) {
  const std::string line = "  constant s : string := \"\xf0\x9f\x98\x80\"; constant k : bit := '1';";
  const std::string text = "package p is\n  constant k : bit := '0';\n" + line + "\nend package p;\n";
  const std::vector<LspDiagnostic> out = document_diagnostics(dir / "pkg.vhd", text, cache, "w.yaml");
  const LspDiagnostic* duplicate = nullptr;
  for (const LspDiagnostic& d : out) {
    if (d.code == "lint_101") duplicate = &d;
  }
  ASSERT_NE(duplicate, nullptr);
  // The emoji is four bytes, one code point and two UTF-16 units.
  const std::uint32_t units = static_cast<std::uint32_t>(line.find("constant k") + 9 - 4 + 2);
  EXPECT_EQ(duplicate->start, (ProtocolPosition{2, units}));
}

}  // namespace
}  // namespace dulko::lsp
