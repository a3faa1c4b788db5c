// The analysis project of the language server follows the files: editor buffers give way
// to the disk text when closed, and files changed on disk are read again.
#include "service/project_files.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lsp/editor_checks.hpp"
#include "semantic/facility.hpp"

namespace dulko::lsp {
namespace {

namespace fs = std::filesystem;

// Emptying the directory first keeps files of an earlier run from being picked up, for instance by
// a map with a wildcard.
fs::path files_scratch(const std::string& name) {
  const fs::path dir = fs::path(DULKO_BINARY_DIR) / "lsp_test_scratch" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Binary mode writes the line feeds unchanged. The stream is a temporary, so the file is closed
// and complete when the function returns, and its time can be set afterwards.
void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// This text and the next differ in the constant k alone, so whether k resolves in user_text shows
// which version of the package the project holds.
const std::string with_constant = "package p is\n  constant k : bit := '0';\nend package p;\n";
const std::string without_constant = "package p is\nend package p;\n";
// The clause names work although the map calls the library design: in VHDL, work stands for the
// library the unit itself is analysed into.
const std::string user_text =
    "use work.p.all;\n\nentity u is\nend entity u;\n\narchitecture a of u is\n  signal s : bit := k;\nbegin\nend "
    "architecture a;\n";

// Gives each test a fresh directory with a library map, a package and an entity that uses the
// package, plus a service with no projects yet. Tests change the package through a buffer or on
// disk, then ask user_unresolved which text the analysis saw.
class LspProjectFiles : public ::testing::Test {
 protected:
  // The cache directory is set before the first analysis and lies in the build tree, so the run
  // stays out of the user's own cache.
  void SetUp() override {
    const fs::path xdg = fs::path(DULKO_BINARY_DIR) / "lsp_test_scratch" / "xdg_cache";
    fs::create_directories(xdg);
    ::setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
    dir = files_scratch("project_files");
    // The map names two files, so a document with another name in this directory belongs to no
    // mapped library.
    write_file(dir / "libmap.toml", "[libraries]\ndesign.files = ['pkg.vhd', 'user.vhd']\n");
    write_file(dir / "pkg.vhd", with_constant);
    write_file(dir / "user.vhd", user_text);
  }

  // Runs a new analysis of user.vhd and looks for lint_100, the finding reported when k is not
  // declared. The call also has an effect: it leaves user.vhd open as a buffer, which the buffer
  // counts below include.
  bool user_unresolved() {
    for (const LspDiagnostic& d : document_diagnostics(service, dir / "user.vhd", user_text, "w.yaml")) {
      if (d.code == "lint_100") return true;
    }
    return false;
  }

  // The entry exists after the first analysis, and at() throws if this is called earlier. The
  // lambda spells out its reference return type, since a deduced one would copy the entry and
  // changes would miss the project in the cache.
  CachedProject& entry() {
    return service.with_projects([&](ProjectCache& cache) -> CachedProject& { return cache.entries.at(dir / "libmap.toml"); });
  }

  fs::path dir;
  WorkspaceService service;
};

TEST_F(LspProjectFiles, ClosingPutsTheDiskTextBack) {
  EXPECT_FALSE(user_unresolved());
  // The buffer hides the disk text, which still declares k.
  document_diagnostics(service, dir / "pkg.vhd", without_constant, "w.yaml");
  EXPECT_TRUE(user_unresolved());
  // The result tells whether a buffer was held for the path, so the first release gives true and a
  // repeated one false.
  EXPECT_TRUE(entry().files.release_buffer(entry().project.project, dir / "pkg.vhd"));
  EXPECT_FALSE(user_unresolved());
  // Closing it again changes nothing.
  EXPECT_FALSE(entry().files.release_buffer(entry().project.project, dir / "pkg.vhd"));
  EXPECT_EQ(entry().files.buffer_count(), 1u);  // user.vhd is still open
  const std::uint64_t setups = service.project_setups();
  EXPECT_FALSE(user_unresolved());
  // An analysis with nothing changed must reuse the project and not set it up again.
  EXPECT_EQ(service.project_setups(), setups);
}

// The map decides what closing means. A file it does not name leaves the project together with its
// units, while a mapped file stays and gets its disk text again.
TEST_F(LspProjectFiles, ABufferTheMapDoesNotNameIsTakenOut) {
  EXPECT_FALSE(user_unresolved());
  const fs::path loose = dir / "loose.vhd";
  document_diagnostics(service, loose, "package loose is\nend package loose;\n", "w.yaml");
  semantic::Project& project = entry().project.project;
  const semantic::Source* held = project.find_source(loose);
  // The pointer is tested before use and is not used after the release, which removes the source
  // it points to.
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(held->text.empty());
  EXPECT_EQ(entry().files.buffer_count(), 2u);
  EXPECT_TRUE(entry().files.release_buffer(project, loose));
  EXPECT_EQ(project.find_source(loose), nullptr);
  // The unmapped document's unit had no library in the map, so work is where a left-over would
  // show.
  EXPECT_TRUE(project.design_units("work").empty());
  EXPECT_EQ(entry().files.buffer_count(), 1u);
  // The map's own file goes back to its disk text.
  document_diagnostics(service, dir / "pkg.vhd", without_constant, "w.yaml");
  EXPECT_TRUE(entry().files.release_buffer(project, dir / "pkg.vhd"));
  EXPECT_EQ(project.find_source(dir / "pkg.vhd")->text, with_constant);
}

TEST_F(LspProjectFiles, FilesChangedOnDiskAreReadAgain) {
  EXPECT_FALSE(user_unresolved());
  // A later modification time is seen before the next analysis.
  write_file(dir / "pkg.vhd", without_constant);
  // The time is moved by five seconds because two quick writes may otherwise carry the same time,
  // and the change would go unseen.
  fs::last_write_time(dir / "pkg.vhd", fs::last_write_time(dir / "pkg.vhd") + std::chrono::seconds(5));
  EXPECT_TRUE(user_unresolved());
  // A change that keeps the time is seen once a watched-file notice names the file.
  const auto time = fs::last_write_time(dir / "pkg.vhd");
  write_file(dir / "pkg.vhd", with_constant);
  fs::last_write_time(dir / "pkg.vhd", time);
  // The disk declares k again, yet the old text is still in use. The two texts differ in length,
  // so this also shows that a new size alone does not cause a read.
  EXPECT_TRUE(user_unresolved());
  // The notice makes the next analysis read the file even though its time is unchanged.
  entry().files.mark_changed(entry().project.project, dir / "pkg.vhd");
  EXPECT_FALSE(user_unresolved());
  // A file that is gone leaves nothing behind.
  fs::remove(dir / "pkg.vhd");
  // With the file gone, the package must vanish too; a kept copy would still resolve k.
  EXPECT_TRUE(user_unresolved());
}

TEST_F(LspProjectFiles, AChangedFileStaysInTheLibraryTheMapGaveIt) {
  // Lists the unit names in the order the project holds them, so the comparisons below check order
  // as well as content.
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
  // The units of pkg.vhd still come before those of user.vhd, so reading a file again does not
  // move it to the end.
  EXPECT_EQ(names("design"), (std::vector<std::string>{"p", "q", "u", "a"}));
  EXPECT_TRUE(names("work").empty());
  // An open buffer stands while the file changes again; closing it reads the file into the
  // same library.
  document_diagnostics(service, dir / "pkg.vhd", without_constant, "w.yaml");
  const auto time = fs::last_write_time(dir / "pkg.vhd");
  write_file(dir / "pkg.vhd", with_constant);
  fs::last_write_time(dir / "pkg.vhd", time + std::chrono::seconds(5));
  // The notice must not replace the open buffer, so k stays undeclared until the buffer is
  // released.
  entry().files.mark_changed(entry().project.project, dir / "pkg.vhd");
  EXPECT_TRUE(user_unresolved());
  EXPECT_TRUE(entry().files.release_buffer(entry().project.project, dir / "pkg.vhd"));
  EXPECT_FALSE(user_unresolved());
  // The unit q is gone because release reads the file as it is now and not as it was when the
  // buffer was opened.
  EXPECT_EQ(names("design"), (std::vector<std::string>{"p", "u", "a"}));
  EXPECT_TRUE(names("work").empty());
  const semantic::Source* held = entry().project.project.find_source(dir / "pkg.vhd");
  ASSERT_NE(held, nullptr);
  // Exactly one library is expected; a second entry would mean the file had been added again
  // elsewhere.
  EXPECT_EQ(held->libraries, std::vector<std::string>{"design"});
}

// The second declaration of k follows an emoji on the same line, so a column in bytes, in code
// points and in UTF-16 units would give three different numbers.
TEST_F(LspProjectFiles, AnalysisFindingsCountUtf16UnitsAfterAnEmoji) {
  const std::string line = "  constant s : string := \"\xf0\x9f\x98\x80\"; constant k : bit := '1';";
  const std::string text = "package p is\n  constant k : bit := '0';\n" + line + "\nend package p;\n";
  const std::vector<LspDiagnostic> out = document_diagnostics(service, dir / "pkg.vhd", text, "w.yaml");
  const LspDiagnostic* duplicate = nullptr;
  for (const LspDiagnostic& d : out) {
    if (d.code == "lint_101") duplicate = &d;
  }
  ASSERT_NE(duplicate, nullptr);
  // The emoji is four bytes, one code point and two UTF-16 units.
  const std::uint32_t units = static_cast<std::uint32_t>(line.find("constant k") + 9 - 4 + 2);
  EXPECT_EQ(duplicate->start, (ProtocolPosition{2, units}));
}

// Reads the file byte for byte. A file that cannot be opened gives an empty string.
std::string fixture_text(const std::string& name) {
  std::ifstream in(fs::path(DULKO_FIXTURES) / "project_edits" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A later modification time than the file had, so that the project sees the change.
void save_file(const fs::path& path, const std::string& text) {
  // The old time must be read before the write replaces it. Adding to it makes each save later
  // than the one before, however fast they follow: two saves move the time by ten seconds.
  const auto before = fs::exists(path) ? fs::last_write_time(path) : fs::file_time_type::clock::now();
  write_file(path, text);
  fs::last_write_time(path, before + std::chrono::seconds(5));
}

// One service lives through a chain of edits and saves, and after each step its diagnostics must
// equal those of a new service given the same text. The steps build on each other, so their order
// matters.
TEST(LspKeptDependencies, EveryChangeIsPublishedAsAFreshCacheWouldPublishIt) {
  const fs::path xdg = fs::path(DULKO_BINARY_DIR) / "lsp_test_scratch" / "xdg_cache";
  fs::create_directories(xdg);
  ::setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
  const fs::path dir = files_scratch("kept_dependencies");
  write_file(dir / "libmap.toml", "[libraries]\ndesign.files = ['*.vhd']\n");
  for (const char* name : {"pkg.vhd", "leaf.vhd", "mid.vhd", "top.vhd", "tb.vhd"}) write_file(dir / name, fixture_text(name));
  const fs::path top = dir / "top.vhd";
  std::string text = fixture_text("top.vhd");
  WorkspaceService service;
  // The counter is not tied to this service, so the test compares it with its value at the start
  // and not with zero.
  const std::size_t kept_before = semantic::kept_dependency_count();
  // The long-lived service is asked first, then a new one that has no earlier state to reuse. The
  // text is returned so that later steps can be compared with each other.
  const auto check = [&](const std::string& step) {
    SCOPED_TRACE(step);
    const std::string published = diagnostics_json_text(document_diagnostics(service, top, text, "w.yaml"));
    WorkspaceService fresh;
    EXPECT_EQ(published, diagnostics_json_text(document_diagnostics(fresh, top, text, "w.yaml")));
    return published;
  };
  const std::string first = check("opened");
  for (int n = 0; n < 3; ++n) {
    // A comment at the end changes the text but no declaration.
    text += "-- edit " + std::to_string(n) + "\n";
    check("edit " + std::to_string(n));
  }
  text += "architecture second of top is\n  signal unused_here : word;\nbegin\n  flag <= halting;\nend architecture;\n";
  const std::string faulty = check("an architecture with an undeclared name");
  EXPECT_NE(faulty.find("halting"), std::string::npos);
  // The package is saved without a literal that the document uses, then saved back.
  const std::string package = fixture_text("pkg.vhd");
  std::string smaller = package;
  // The searched text has 17 characters. If the fixture no longer contained it, replace would
  // throw, so the step cannot pass without its change.
  smaller.replace(smaller.find("(idle, run, halt)"), 17, "(idle, halt)");
  save_file(dir / "pkg.vhd", smaller);
  const std::string broken = check("the package saved without a literal");
  // The result must differ from the one before the save; equal texts would mean the smaller
  // package had not been noticed.
  EXPECT_NE(broken, faulty);
  text += "-- after the package\n";
  check("edit over the saved package");
  text += "-- again\n";
  check("second edit over the saved package");
  save_file(dir / "pkg.vhd", package);
  check("the package saved back");
  text += "-- after the package came back\n";
  check("edit over the package saved back");
  // The document declares a unit that another file declares too.
  text += "entity leaf is\nend entity leaf;\n";
  check("a second leaf in the document");
  text += "-- last\n";
  check("edit with the second leaf");
  // Without this growth the comparisons above could hold simply because nothing had been kept.
  EXPECT_GT(semantic::kept_dependency_count(), kept_before);
}


// Opens and closes a hundred documents beside one that stays open, then expects the service's
// counts to be back at their earlier values and its findings to match those of a new service.
TEST(LspKeptDependencies, AHundredDocumentsOpenedAndClosedLeaveNothingBehind) {
  const fs::path xdg = fs::path(DULKO_BINARY_DIR) / "lsp_test_scratch" / "xdg_cache";
  fs::create_directories(xdg);
  ::setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
  const fs::path dir = files_scratch("open_close");
  write_file(dir / "libmap.toml", "[libraries]\ndesign.files = ['*.vhd']\n");
  const std::vector<std::string> names{"pkg.vhd", "leaf.vhd", "mid.vhd", "top.vhd", "tb.vhd"};
  for (const std::string& name : names) write_file(dir / name, fixture_text(name));
  const fs::path top = dir / "top.vhd";
  std::string text = fixture_text("top.vhd");
  WorkspaceService service;
  // The main document is opened and edited first, so that its own revisions, buffer and setup are
  // part of the baseline taken below.
  for (int n = 0; n < 3; ++n) {
    text += "-- edit " + std::to_string(n) + "\n";
    document_diagnostics(service, top, text, "w.yaml");
  }
  CachedProject& entry =
      service.with_projects([&](ProjectCache& cache) -> CachedProject& { return cache.entries.at(dir / "libmap.toml"); });
  semantic::Project& project = entry.project.project;
  const ProjectFiles& files = entry.files;
  const std::size_t revisions = service.kept_revision_count();
  const std::size_t sources = project.sources().size();
  const std::size_t buffers = files.buffer_count();
  const std::size_t setups = service.project_setups();

  // Files of the map and documents that the map does not name, each with a text of its own.
  for (int i = 0; i < 100; ++i) {
    const std::string& name = names[static_cast<std::size_t>(i) % names.size()];
    // Even numbers take a mapped file unless it is top.vhd, which has to stay open. So 2 opens
    // mid.vhd, while 1 and 8 open loose documents; in total 40 are mapped and 60 are loose.
    const bool mapped = i % 2 == 0 && name != "top.vhd";
    const fs::path path = mapped ? dir / name : dir / ("loose_" + std::to_string(i) + ".vhd");
    std::string opened = fixture_text(name) + "-- opened " + std::to_string(i) + "\n";
    if (!mapped) opened = "entity loose_" + std::to_string(i) + " is\nend entity;\n";
    document_diagnostics(service, path, opened, "w.yaml");
    // True means the document was open, so each round takes back exactly what it added.
    EXPECT_TRUE(service.close_document(path));
  }
  EXPECT_EQ(service.kept_revision_count(), revisions);
  EXPECT_EQ(project.sources().size(), sources);
  EXPECT_EQ(files.buffer_count(), buffers);
  // The project must also have lasted through all rounds without being set up again.
  EXPECT_EQ(service.project_setups(), setups);
  // The mapped files hold their disk texts again: the document sees what a fresh cache sees.
  text += "-- after\n";
  const std::string published = diagnostics_json_text(document_diagnostics(service, top, text, "w.yaml"));
  WorkspaceService fresh;
  EXPECT_EQ(published, diagnostics_json_text(document_diagnostics(fresh, top, text, "w.yaml")));
}

}  // namespace
}  // namespace dulko::lsp
