// Runs the built dulko binary as a user would and captures what it prints, for the
// command-line tests.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace dulko::testing {

struct CliResult {
  // Holds 0 to 255 after a normal exit; -1 lies outside that range and means the shell started by
  // std::system did not exit normally.
  int exit_code = -1;
  std::string out;
  std::string err;
};

inline std::string shell_quote(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so this closes the quote, adds an escaped one
      // and opens a new one: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

inline std::string read_whole(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, not as an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A fresh temporary directory, removed when the object goes.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the X characters in place, so it needs a writable string and not a
    // literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "dulko_cli_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // its path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::filesystem::path path_;
};

/// Options of one run: working directory, extra environment, standard input text.
struct RunOptions {
  std::filesystem::path cwd{};
  std::vector<std::string> env{};
  std::string stdin_text{};
};

inline CliResult run_dulko(const std::vector<std::string>& args, const RunOptions& options = {}) {
  TempDir scratch;
  const auto out_file = scratch.path() / "out";
  const auto err_file = scratch.path() / "err";
  const auto in_file = scratch.write("in", options.stdin_text);
  std::string command;
  if (!options.cwd.empty()) {
    command += "cd " + shell_quote(options.cwd.string()) + " && ";
  }
  command += "env -u DULKO_WORKER";
  for (const auto& assignment : options.env) {
    command += ' ' + shell_quote(assignment);
  }
  command += ' ' + shell_quote(std::string(DULKO_BINARY_DIR) + "/dulko");
  for (const auto& arg : args) {
    command += ' ' + shell_quote(arg);
  }
  // Standard input is redirected even when stdin_text is empty, so a program that reads it meets
  // end of file instead of waiting on the terminal.
  command += " <" + shell_quote(in_file.string()) + " >" + shell_quote(out_file.string()) + " 2>" +
             shell_quote(err_file.string());
  const int status = std::system(command.c_str());
  CliResult result;
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = read_whole(out_file);
  result.err = read_whole(err_file);
  return result;
}

}  // namespace dulko::testing
