// The README's starter configuration is one the program reads without a warning, and
// its set-up section keeps its two commands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.hpp"
#include "semantic/facility.hpp"

#include <cstdlib>

namespace dulko {
namespace {

using testing::CliResult;
using testing::run_dulko;
using testing::TempDir;

// Takes the examples out of the README and runs them through the real code, so the text cannot
// drift from what is accepted. indented_block finds an example by the sentence that introduces it;
// the starter configuration then goes through a run of the program and the library map through
// read_library_map. The introducing strings are matched literally, line breaks included, so
// rewrapping those sentences gives an empty block and fails the test.
std::string readme() { return testing::read_whole(std::string(DULKO_FIXTURES) + "/../../README.md"); }

// The indented block that follows the line ending in `intro`.
std::string indented_block(const std::string& text, const std::string& intro = "a starter:\n\n") {
  const std::size_t found = text.find(intro);
  if (found == std::string::npos) return "";
  std::size_t at = found + intro.size();
  std::string block;
  while (at < text.size() && text.compare(at, 4, "    ") == 0) {
    const std::size_t end = text.find('\n', at);
    // Only the first four columns go, so deeper YAML nesting survives. A line "    rule:" with at
    // = 10 and end = 19 gives substr(14, 5), which is "rule:".
    block += text.substr(at + 4, end - at - 4) + "\n";
    at = end + 1;
  }
  return block;
}

TEST(Readme, StarterConfigurationLoadsWithoutWarnings) {
  const std::string block = indented_block(readme());
  ASSERT_NE(block, "") << "the README has no starter configuration";
  TempDir dir;
  dir.write("dulko.yaml", block);
  // No configuration file is named in the arguments; the run starts in the directory that holds
  // dulko.yaml.
  const CliResult result = run_dulko({"-rc", "signal_004"}, {.cwd = dir.path()});
  ASSERT_EQ(result.exit_code, 0) << result.err << result.out;
  EXPECT_EQ(result.err, "");
  const auto settings = nlohmann::ordered_json::parse(result.out)["rule"]["signal_004"];
  EXPECT_EQ(settings["case"], "regex");
  EXPECT_EQ(settings["indent_size"], 2);
}

TEST(Readme, LibraryMapExampleReads) {
  const std::string block = indented_block(readme(), "which\nlibrary each file is in:\n\n");
  ASSERT_NE(block, "") << "the README has no library map example";
  ::setenv("VENDOR_HOME", "/opt/vendor", 1);
  // VENDOR_HOME must be set during this call, because the expected pattern below holds its value.
  const semantic::Outcome<semantic::LibraryMap> map = semantic::read_library_map(block, "proj");
  ::unsetenv("VENDOR_HOME");
  ASSERT_TRUE(map) << map.error;
  ASSERT_EQ(map.value->libraries.size(), 2u);
  EXPECT_EQ(map.value->libraries[0].exclude, std::vector<std::string>{"proj/src/tb_*.vhd"});
  EXPECT_EQ(map.value->libraries[1].files, std::vector<std::string>{"/opt/vendor/lib/*.vhd"});
}

TEST(Readme, SetUpKeepsItsTwoCommands) {
  const std::string text = readme();
  std::size_t count = 0;
  // The leading line feed ties each match to the start of a line.
  for (std::size_t at = text.find("\n    bash tools/"); at != std::string::npos;
       at = text.find("\n    bash tools/", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 2U);
}

}  // namespace
}  // namespace dulko
