// Process entry: the first word chooses the mode (the language server, the MCP server,
// else the command line, which gets the arguments, program name included) and the
// process exits with the code it returns.
#include <csignal>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
#include "lsp/server.hpp"
#include "mcp/mcp_server.hpp"
#include "util/heap_pages.hpp"
#include "util/process_end.hpp"

int main(int argc, char** argv) {
  dulko::set_up_heap_pages();
  dulko::allow_early_process_end();
#ifdef SIGPIPE
  // A reader that goes away (`dulko --list_rules | head`) makes writes fail, which
  // the program ignores or reports; it must not end the process.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
  }
  // A server word that names a path here is an input of the command line.
  if (arguments.size() >= 2 && arguments[1] == "lsp" && !dulko::path_metadata_readable("lsp")) {
    return dulko::lsp::run_lsp();
  }
  if (arguments.size() >= 2 && arguments[1] == "mcp" && !dulko::path_metadata_readable("mcp")) {
    // The MCP server ends normally whatever stopped it.
    dulko::serve_mcp();
    return 0;
  }
  return dulko::run_cli(std::move(arguments));
}
