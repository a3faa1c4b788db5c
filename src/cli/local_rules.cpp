// Preparing and running the outside style tool for local rules, and reading its output.

#include "cli/local_rules.hpp"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

#include "config/config_value.hpp"
#include "config/path_text.hpp"
#include "service/text_file.hpp"
#include "run/text_util.hpp"
#include "catalogue/kdr_defaults.hpp"
#include "util/regex.hpp"


namespace dulko {
namespace {

namespace fs = std::filesystem;

// Turns a local rules directory into findings by way of a child process. Preparing resolves the
// command and writes a configuration that disables the built-in rules into a fresh temporary
// directory, which the returned setup then owns. Each run builds its arguments from that setup,
// starts the tool once, makes its output valid UTF-8 and parses it line by line. The setup must
// outlive its runs, since the generated configuration is deleted with it. Failures come back as
// error texts in the result structs.
constexpr const char* kCommandVariable = "DULKO_KDR";

// Tests against the Unicode white space set, so a no-break space (0xa0) separates words too, while
// the zero-width space 0x200b, just past the 0x200a range end, does not.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f ||
         c == 0x205f || c == 0x3000;
}

// Decodes the UTF-8 sequence at `pos` of valid text; returns its code point and length.
std::pair<char32_t, std::size_t> decode_at(std::string_view text, std::size_t pos) {
  auto b = static_cast<unsigned char>(text[pos]);
  // The lead byte alone gives the length, which is why the text must be valid. For the bytes 0xc2
  // 0xa0 the length is 2, the lead contributes 0x02, and (0x02 << 6) | 0x20 gives 0xa0.
  std::size_t len = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
  // Keeps the continuation loop inside the view when a sequence would run past its end.
  len = std::min(len, text.size() - pos);
  char32_t c = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
  for (std::size_t i = 1; i < len; ++i) {
    c = (c << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3f);
  }
  return {c, len};
}

std::vector<std::string> split_at_white_space(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t pos = 0; pos < text.size();) {
    auto [c, len] = decode_at(text, pos);
    if (is_white_space(c)) {
      // Runs of white space add no empty words. The clear that follows puts the moved-from string
      // back into a known empty state.
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.append(text.substr(pos, len));
    }
    pos += len;
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Trailing Unicode white space removed from a text already made valid UTF-8.
std::string_view trim_end_white_space(std::string_view text) {
  // The end advances only past characters that are not white space, so inner spaces survive: "a b
  // \r" is cut after "b", at length 3. Scanning forward lets every step start at a lead byte.
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    auto [c, len] = decode_at(text, pos);
    pos += len;
    if (!is_white_space(c)) end = pos;
  }
  return text.substr(0, end);
}

// The result always has at least one word, as later code takes its first element unchecked. An
// unset, blank or invalid variable falls back to the default. Quotes have no special meaning: the
// value is split at white space alone.
std::vector<std::string> resolve_command() {
  if (const char* value = std::getenv(kCommandVariable)) {
    std::string_view text(value);
    if (is_valid_utf8(text)) {
      std::vector<std::string> words = split_at_white_space(text);
      if (!words.empty()) return words;
    }
  }
  return {"kdr"};
}

std::optional<fs::path> make_temp_dir(std::string& error) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  static constexpr char kChars[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::mt19937_64 engine(device());
  // The array holds 62 characters and a terminating null, so its size is 63 and the last usable
  // index is 61.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kChars) - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ".tmp";
    for (int i = 0; i < 6; ++i) name += kChars[pick(engine)];
    fs::path dir = base / name;
    // True means that this call made the directory. False without an error code means the name is
    // already taken, so another name is tried; a real error ends the search at once.
    if (fs::create_directory(dir, ec)) return dir;
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
  }
  error = std::make_error_code(std::errc::file_exists).message();
  return std::nullopt;
}

const Regex& syntastic_line_pattern() {
  static const Regex pattern =
      *Regex::compile(R"(^(ERROR|WARNING): (.*)\((\d+)\)(\w+) -- (.*)$)");
  return pattern;
}

std::string_view group_text(std::string_view subject, const RegexMatch& match, std::size_t i) {
  const auto& span = match.groups[i];
  // A group that took no part in the match reads as empty text.
  if (!span) return {};
  return subject.substr(span->start, span->end - span->start);
}

}  // namespace

TempDir& TempDir::operator=(TempDir&& other) noexcept {
  // Without this test a self-move would delete the directory still in use.
  if (this != &other) {
    if (!path_.empty()) {
      std::error_code ignored;
      fs::remove_all(path_, ignored);
    }
    path_ = std::move(other.path_);
    // A moved-from path has no specified value; clearing it leaves a single owner that deletes the
    // directory.
    other.path_.clear();
  }
  return *this;
}

TempDir::~TempDir() {
  if (!path_.empty()) {
    // The error code overload keeps a failed deletion from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
}

void rules_off_entries(nlohmann::ordered_json& out, std::span<const std::string_view> rule_ids) {
  for (std::string_view id : rule_ids) {
    if (id == "global") continue;
    out[std::string(id)] = nlohmann::ordered_json{{"disable", true}};
  }
}

LocalRuleSetupResult prepare_local_rules(const std::filesystem::path& rules_dir,
                                         std::vector<std::filesystem::path> configurations,
                                         std::optional<std::uint64_t> jobs) {
  LocalRuleSetupResult result;
  std::error_code ec;
  if (!fs::is_directory(rules_dir, ec)) {
    result.error = "local rules directory " + path_to_text(rules_dir) + " does not exist";
    return result;
  }
  std::vector<std::string> command = resolve_command();
  std::optional<fs::path> dir = make_temp_dir(result.error);
  if (!dir) return result;
  // Ownership starts right after creation, so every later return on failure removes the directory.
  TempDir temp(std::move(*dir));

  nlohmann::ordered_json rules = nlohmann::ordered_json::object();
  const nlohmann::ordered_json& defaults = load_builtin_defaults();
  auto rule_table = defaults.find("rule");
  if (rule_table != defaults.end() && rule_table->is_object()) {
    std::vector<std::string_view> ids;
    ids.reserve(rule_table->size());
    // The views borrow the keys of the defaults, which must stay in place until the entries have
    // been written.
    for (auto it = rule_table->begin(); it != rule_table->end(); ++it) ids.push_back(it.key());
    rules_off_entries(rules, ids);
  }
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["rule"] = std::move(rules);

  fs::path off_path = temp.path() / "builtin_rules_off.json";
  std::string text = document.dump();
  if (auto error = write_text_file(off_path, text)) {
    // The text reads "{path}: {reason}"; only the reason is wanted here.
    std::string prefix = path_to_text(off_path) + ": ";
    result.error = error->starts_with(prefix) ? error->substr(prefix.size()) : *error;
    return result;  // `temp` deletes the directory
  }
  result.setup.emplace();
  LocalRuleSetup& setup = *result.setup;
  setup.jobs = jobs;
  setup.command = std::move(command);
  setup.rules_dir = rules_dir;
  setup.configurations = std::move(configurations);
  // Only ownership moves; the directory and the file written into it stay where they are, so the
  // setup's path to that file is valid from here on.
  setup.temp_dir = std::move(temp);
  return result;
}

std::vector<std::string> local_rules_arguments(const LocalRuleSetup& setup,
                                               std::span<const std::filesystem::path> files,
                                               bool fix) {
  // The first word is the program itself, so the command must not be empty. For "env kdr" only
  // "kdr" is passed on, ahead of the options.
  std::vector<std::string> args(setup.command.begin() + 1, setup.command.end());
  args.push_back("-lr");
  args.push_back(setup.rules_dir.string());
  args.push_back("-c");
  for (const fs::path& config : setup.configurations) args.push_back(config.string());
  args.push_back(setup.rules_off_path().string());
  args.push_back("-of");
  args.push_back("syntastic");
  args.push_back(fix ? "--fix" : "-ap");
  if (setup.jobs) {
    args.push_back("-p");
    args.push_back(std::to_string(*setup.jobs));
  }
  args.push_back("-f");
  for (const fs::path& file : files) args.push_back(file.string());
  return args;
}

std::vector<LocalRuleFinding> parse_syntastic_output(std::string_view output) {
  std::vector<LocalRuleFinding> findings;
  const Regex& pattern = syntastic_line_pattern();
  std::size_t pos = 0;
  // The comparison includes the size so that the loop also ends cleanly on a last line without a
  // newline; text ending in a newline yields one more empty piece, which is skipped.
  while (pos <= output.size()) {
    std::size_t end = output.find('\n', pos);
    if (end == std::string_view::npos) end = output.size();
    std::string_view piece = trim_end_white_space(output.substr(pos, end - pos));
    pos = end + 1;
    if (piece.empty()) continue;
    std::optional<RegexMatch> match = pattern.find(piece);
    // The match has to cover the whole piece, so a finding-like fragment inside other output is
    // not taken.
    if (!match || match->whole().start != 0 || match->whole().end != piece.size()) continue;
    LocalRuleFinding finding;
    finding.severity = group_text(piece, *match, 1) == "ERROR" ? "error" : "warning";
    finding.file = std::string(group_text(piece, *match, 2));
    auto line = parse_decimal_u64(group_text(piece, *match, 3));
    // A line number too large for 64 bits becomes 0 and the finding is kept.
    finding.line = std::holds_alternative<std::uint64_t>(line) ? std::get<std::uint64_t>(line) : 0;
    finding.rule = std::string(group_text(piece, *match, 4));
    finding.message = std::string(group_text(piece, *match, 5));
    findings.push_back(std::move(finding));
  }
  return findings;
}

ChildOutput run_child_process(std::span<const std::string> argv) { return os::run_child_to_end(argv); }

LocalRuleRun run_local_rules(const LocalRuleSetup& setup,
                             std::span<const std::filesystem::path> files, bool fix) {
  LocalRuleRun run;
  // An empty list counts as a success without findings, so callers need no test of their own.
  if (files.empty()) return run;
  std::vector<std::string> argv;
  argv.push_back(setup.command.front());
  std::vector<std::string> rest = local_rules_arguments(setup, files, fix);
  argv.insert(argv.end(), std::make_move_iterator(rest.begin()),
              std::make_move_iterator(rest.end()));

  ChildOutput child = run_child_process(argv);
  if (child.start_error) {
    std::string command;
    for (const std::string& word : setup.command) {
      if (!command.empty()) command += ' ';
      command += word;
    }
    run.error = "local rules need KDR, which could not be started (" + command + ": " +
                *child.start_error + "); install kdr or set " + kCommandVariable;
    return run;
  }
  // The parser decodes UTF-8 when trimming lines, so invalid bytes must be replaced first.
  std::string out = utf8_lossy(child.out);
  run.findings = parse_syntastic_output(out);
  // Exit code 1 is accepted only together with parsed findings. Code 1 without any, or code 2 even
  // with some, is a failure.
  bool success = child.exit_code == 0 || (child.exit_code == 1 && !run.findings.empty());
  if (success) return run;

  std::string err = utf8_lossy(child.err);
  std::string_view reason = trim_unicode_space(err);
  // The view points into one of the two local strings, so it is copied into the error text before
  // they go.
  if (reason.empty()) reason = trim_unicode_space(out);
  // A failed run hands back no partial findings beside its error.
  run.findings.clear();
  run.error =
      "KDR failed to run the local rules in " + path_to_text(setup.rules_dir) + ": " +
      std::string(reason);
  return run;
}

}  // namespace dulko
