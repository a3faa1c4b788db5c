// Process entry: hands the arguments, program name included, to the driver and
// exits with the code it returns.
#include <csignal>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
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
  return dulko::run_cli(std::move(arguments));
}
