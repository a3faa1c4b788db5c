// dulko with faults for the tests of the in-process fallback: as a worker with
// DULKO_FAULT set to "<phase>:<fault>", the worker whose request names input 0 in that
// phase fails in that way; every other process is plain dulko. Built only with the
// tests, so no setting of the program itself reaches these faults.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cli/run_cli.hpp"
#include "workers/dispatch.hpp"
#include "workers/protocol.hpp"

namespace {

std::string read_all(int fd) {
  std::string text;
  char buffer[1 << 16];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

// A file with `text` in place of standard input.
void replace_stdin(const std::string& text) {
  char name[] = "/tmp/dulko_fault_XXXXXX";
  const int fd = ::mkstemp(name);
  ::unlink(name);
  (void)!::write(fd, text.data(), text.size());
  ::lseek(fd, 0, SEEK_SET);
  ::dup2(fd, STDIN_FILENO);
  ::close(fd);
}

// The request with its file indices (the first bracketed list) replaced.
std::string with_indices(const std::string& request, const std::vector<std::uint64_t>& indices) {
  const std::size_t open = request.find('[');
  const std::size_t close = request.find(']', open);
  std::string list;
  for (const std::uint64_t index : indices) list += (list.empty() ? "" : ",") + std::to_string(index);
  return request.substr(0, open + 1) + list + request.substr(close);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  const char* fault = std::getenv("DULKO_FAULT");
  if (!std::getenv("DULKO_WORKER") || !fault) {
    if (const char* limit = std::getenv("DULKO_FAULT_LIMIT_MS")) {
      dulko::workers::override_worker_time_limit(std::chrono::milliseconds(std::atoll(limit)));
    }
    return dulko::run_cli(std::move(arguments));
  }
  const std::string spec = fault;
  const std::string phase = spec.substr(0, spec.find(':'));
  const std::string kind = spec.substr(spec.find(':') + 1);
  std::string request = read_all(STDIN_FILENO);
  const auto parsed = dulko::workers::read_request(request);
  std::vector<std::uint64_t> indices;
  std::string served;
  if (parsed && parsed->lint) {
    served = "lint";
    indices = parsed->lint->indices;
  } else if (parsed && parsed->index) {
    served = "index";
    indices = *parsed->index;
  } else if (parsed && parsed->check) {
    served = "check";
    indices = *parsed->check;
  }
  bool names_first = false;
  for (const std::uint64_t index : indices) names_first = names_first || index == 0;
  if (served != phase || !names_first) {
    replace_stdin(request);
    return dulko::run_cli(std::move(arguments));
  }
  if (kind == "exit2") return 2;
  if (kind == "hang") {
    if (const char* pids = std::getenv("DULKO_FAULT_PIDS")) std::ofstream(pids, std::ios::app) << ::getpid() << '\n';
    std::this_thread::sleep_for(std::chrono::hours(1));
    return 0;
  }
  if (kind == "reorder") std::reverse(indices.begin(), indices.end());
  if (kind == "short") indices.pop_back();
  replace_stdin(with_indices(request, indices));
  if (kind != "truncate") return dulko::run_cli(std::move(arguments));
  // The whole reply into a file, then only its first half out.
  char name[] = "/tmp/dulko_fault_XXXXXX";
  const int capture = ::mkstemp(name);
  ::unlink(name);
  const int real_out = ::dup(STDOUT_FILENO);
  ::dup2(capture, STDOUT_FILENO);
  const int status = dulko::run_cli(std::move(arguments));
  ::lseek(capture, 0, SEEK_SET);
  const std::string reply = read_all(capture);
  (void)!::write(real_out, reply.data(), reply.size() / 2);
  return status;
}
