// dulko with faults for the tests of the in-process fallback: as a worker with
// DULKO_FAULT set to "<phase>:<fault>", the worker whose request names input 0 in that
// phase fails in that way; every other process is plain dulko. Built only with the
// tests, so no setting of the program itself reaches these faults.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

// The standard output of dulko run on `input` in place of standard input.
std::string run_captured(std::vector<std::string> arguments, const std::string& input, int& status) {
  replace_stdin(input);
  char name[] = "/tmp/dulko_fault_XXXXXX";
  const int capture = ::mkstemp(name);
  ::unlink(name);
  const int real_out = ::dup(STDOUT_FILENO);
  ::dup2(capture, STDOUT_FILENO);
  status = dulko::run_cli(std::move(arguments));
  ::dup2(real_out, STDOUT_FILENO);
  ::close(real_out);
  ::lseek(capture, 0, SEEK_SET);
  std::string out = read_all(capture);
  ::close(capture);
  return out;
}

void hang() {
  if (const char* pids = std::getenv("DULKO_FAULT_PIDS")) std::ofstream(pids, std::ios::app) << ::getpid() << '\n';
  std::this_thread::sleep_for(std::chrono::hours(1));
}

void write_out(std::string_view text) { (void)!::write(STDOUT_FILENO, text.data(), text.size()); }

// A two-step reply without its header, which went out before.
std::string_view after_header(const std::string& reply) {
  const auto header = dulko::workers::read_index_first_header(reply);
  return std::string_view(reply).substr(header.state == dulko::workers::IndexFirstHeader::State::Ready ? header.length : 0);
}

int serve_two_step(std::vector<std::string> arguments, const std::string& phase, const std::string& kind,
                   const std::string& start, std::vector<std::uint64_t> indices) {
  bool names_first = false;
  for (const std::uint64_t index : indices) names_first = names_first || index == 0;
  const bool faulty = names_first && (phase == "index" || phase == "check");
  if (faulty && phase == "index") {
    if (kind == "exit2") return 2;
    if (kind == "hang") hang();
    if (kind == "truncate") {
      write_out("[{\"index_bytes\":");
      return 0;
    }
  }
  // The header of the start alone; that run then fails for want of the rest.
  const int real_in = ::dup(STDIN_FILENO);
  int status = 0;
  const std::string header = run_captured(arguments, start, status);
  write_out(header);
  const std::string request = start + read_all(real_in);
  ::close(real_in);
  if (!faulty || phase != "check") {
    const std::string reply = run_captured(arguments, request, status);
    write_out(after_header(reply));
    return status;
  }
  if (kind == "exit2") return 2;
  if (kind == "hang") hang();
  if (kind == "reorder") std::reverse(indices.begin(), indices.end());
  if (kind == "short") indices.pop_back();
  const std::string reply = run_captured(arguments, with_indices(request, indices), status);
  std::string_view rest = after_header(reply);
  if (kind == "truncate") rest = rest.substr(0, rest.size() / 2);
  write_out(rest);
  return status;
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
  // A check request in two steps serves the index phase first: its faults come before the
  // header, those of the check phase after it.
  std::string start;
  dulko::workers::IndexFirstStart two_step;
  {
    char buffer[1 << 16];
    ssize_t got = 0;
    while ((got = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0) {
      start.append(buffer, static_cast<std::size_t>(got));
      two_step = dulko::workers::read_index_first_start(start);
      if (two_step.state != dulko::workers::IndexFirstStart::State::Partial) break;
    }
  }
  if (two_step.state == dulko::workers::IndexFirstStart::State::Ready) {
    return serve_two_step(std::move(arguments), phase, kind, start, two_step.indices);
  }
  std::string request = start + read_all(STDIN_FILENO);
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
