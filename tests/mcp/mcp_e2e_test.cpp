// `dulko mcp` driven end to end by the official MCP client SDK (installed from npm under
// the build tree once), with the command line's own answers for the same files beside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../cli/report_test_support.hpp"

namespace dulko {
namespace {

using namespace report_test;
namespace fs = std::filesystem;

// The SDK's folder under the build tree; empty when it cannot be had.
fs::path mcp_sdk_prefix() {
  const fs::path prefix = fs::path(DULKO_BINARY_DIR) / "mcp_tools";
  const fs::path marker = prefix / "node_modules" / "@modelcontextprotocol" / "sdk" / "package.json";
  if (!fs::exists(marker) && have_tool("npm")) {
    run_command("timeout 300 npm install --prefix " + shell_quote(prefix) +
                " --no-audit --no-fund --loglevel=error @modelcontextprotocol/sdk");
  }
  return fs::exists(marker) ? prefix : fs::path();
}

std::string dulko_binary() { return (fs::path(DULKO_BINARY_DIR) / "dulko").string(); }

TEST(McpEndToEnd, OfficialClientDrivesEveryTool) {
  if (!have_tool("node")) GTEST_SKIP() << "node is not installed";
  const fs::path sdk = mcp_sdk_prefix();
  if (sdk.empty()) GTEST_SKIP() << "npm package @modelcontextprotocol/sdk could not be installed under build/mcp_tools";

  const fs::path work = scratch_dir("mcp_e2e");
  const fs::path fixtures = fs::path(DULKO_FIXTURES) / "mcp";
  fs::copy(fixtures, work, fs::copy_options::recursive);
  fs::create_directories(work / "expected");
  fs::copy_file(work / "messy.vhd", work / "expected" / "messy.fixed.vhd");

  // What the command line says about the same files, in the same directory.
  const std::string in_work = "cd " + shell_quote(work) + " && " + shell_quote(dulko_binary());
  const auto checked = run_command(in_work + " --check style,lint --sarif expected/checked.sarif checked.vhd");
  ASSERT_TRUE(fs::exists(work / "expected" / "checked.sarif")) << checked.output;
  const auto fixed = run_command(in_work + " --fix expected/messy.fixed.vhd");
  ASSERT_NE(read_file(work / "expected" / "messy.fixed.vhd"), read_file(work / "messy.vhd")) << fixed.output;

  const fs::path script = fs::path(DULKO_SOURCE_DIR) / "tests" / "mcp" / "mcp_e2e.cjs";
  const auto run = run_command("timeout 300 node " + shell_quote(script) + " " + shell_quote(sdk) + " " +
                               shell_quote(dulko_binary()) + " " + shell_quote(work));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("every check held"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace dulko
