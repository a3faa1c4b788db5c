// `dulko lsp` driven end to end by the protocol's client library on Node.js: the script
// next to this file opens, changes, formats, range-formats, asks for code actions and
// shuts down, checking every answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../cli/report_test_support.hpp"

namespace dulko {
namespace {

using namespace report_test;

// Installs the client packages under the build tree once; empty when npm cannot get them.
std::filesystem::path client_modules() {
  const std::filesystem::path prefix = std::filesystem::path(DULKO_BINARY_DIR) / "lsp_client";
  const std::filesystem::path modules = prefix / "node_modules";
  const auto installed = [&] {
    return std::filesystem::exists(modules / "vscode-jsonrpc" / "package.json") &&
           std::filesystem::exists(modules / "vscode-languageserver-protocol" / "package.json");
  };
  if (!installed()) {
    if (!have_tool("npm") || !have_tool("node")) return {};
    run_command("timeout 300 npm install --prefix " + shell_quote(prefix) +
                " --no-audit --no-fund --loglevel=error vscode-jsonrpc vscode-languageserver-protocol");
  }
  return installed() ? modules : std::filesystem::path{};
}

TEST(LspEndToEnd, ClientLibraryDrivesTheServer) {
  const std::filesystem::path modules = client_modules();
  if (modules.empty()) {
    GTEST_SKIP() << "npm packages vscode-jsonrpc and vscode-languageserver-protocol could not be installed";
  }
  const std::filesystem::path dulko = std::filesystem::path(DULKO_BINARY_DIR) / "dulko";
  const std::filesystem::path script = std::filesystem::path(DULKO_SOURCE_DIR) / "tests" / "lsp" / "lsp_client_e2e.js";
  const std::filesystem::path fixtures = std::filesystem::path(DULKO_FIXTURES) / "lsp";
  const std::filesystem::path work = scratch_dir("lsp_e2e");
  const auto run = run_command("NODE_PATH=" + shell_quote(modules) + " timeout 300 node " + shell_quote(script) + " " +
                               shell_quote(dulko) + " " + shell_quote(fixtures) + " " + shell_quote(work));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("lsp end-to-end: all checks passed"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace dulko
