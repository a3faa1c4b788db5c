// Library-map path patterns. Wildcards are matched per path component on Unicode
// characters, case-sensitively; "**" stands for any number of directories.
#include "semantic/path_patterns.hpp"
#include "semantic/facility.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

namespace semantic {

namespace {

// The length of the UTF-8 sequence that starts with `lead`, or 0 for a byte that starts
// none.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up end here.
  return 0;
}

// Decodes the sequence at `i`; none when it is not well-formed UTF-8.
std::optional<char32_t> decode_at(std::string_view text, std::size_t i, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  length = sequence_length(lead);
  // The bound is tested before any further byte is read, so a sequence cut off at the end of the
  // text is refused. `length` is set even on failure, so callers may advance by it only when a
  // value comes back.
  if (length == 0 || i + length > text.size()) return std::nullopt;
  if (length == 1) return lead;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // For "é" (C3 A9) that leaves 3, and the loop makes 3 << 6 | 0x29 = 0xE9.
  std::uint32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  // The smallest value each length may encode, indexed by length. It refuses overlong forms: C0 AF
  // decodes to 0x2F, which is below 0x80. Surrogates and values past 0x10FFFF are refused as well.
  static constexpr std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < minimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return static_cast<char32_t>(value);
}

// Strict where decode is lenient: expand_pattern turns a bad byte into a fault, while names read
// from the disk must still be matchable.
bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = 0;
    if (!decode_at(text, i, length)) return false;
    i += length;
  }
  return true;
}

// Code points of a text; a byte that starts no well-formed sequence stands for itself.
std::u32string decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = 0;
    if (std::optional<char32_t> c = decode_at(text, i, length)) {
      out.push_back(*c);
      i += length;
    } else {
      // Only one byte is skipped, so a well-formed character right after a bad byte is still read
      // whole.
      out.push_back(static_cast<unsigned char>(text[i]));
      ++i;
    }
  }
  return out;
}

// Matches code points from `p` and `n` onwards; brackets are already known to be closed.
bool match_from(const std::u32string& pattern, std::size_t p, const std::u32string& name,
                std::size_t n) {
  // Iterative '*' backtracking: remember the last star and where it started matching.
  std::size_t star = std::u32string::npos;
  std::size_t star_name = 0;
  while (n < name.size()) {
    if (p < pattern.size()) {
      const char32_t c = pattern[p];
      if (c == U'*') {
        // The star first matches nothing; each later mismatch makes it take one more character.
        star = p++;
        star_name = n;
        continue;
      }
      if (c == U'?') {
        ++p;
        ++n;
        continue;
      }
      if (c == U'[') {
        std::size_t q = p + 1;
        bool negate = false;
        if (q < pattern.size() && (pattern[q] == U'!' || pattern[q] == U'^')) {
          negate = true;
          ++q;
        }
        bool matched = false;
        bool first = true;
        // `first` lets a ']' right after the opening (or after the negation mark) be a member
        // instead of the end, the same rule as in brackets_closed. The two must agree.
        while (q < pattern.size() && (first || pattern[q] != U']')) {
          first = false;
          char32_t low = pattern[q];
          char32_t high = low;
          // A '-' makes a range only with a character other than ']' after it, so "[a-]" holds 'a'
          // and '-'. A reversed range such as "[z-a]" matches nothing.
          if (q + 2 < pattern.size() && pattern[q + 1] == U'-' && pattern[q + 2] != U']') {
            high = pattern[q + 2];
            q += 3;
          } else {
            ++q;
          }
          // There is no early exit on a match, because `q` must reach the closing ']' for the
          // pattern to go on behind it.
          if (name[n] >= low && name[n] <= high) matched = true;
        }
        if (matched != negate) {
          p = q + 1;
          ++n;
          continue;
        }
      } else if (c == name[n]) {
        ++p;
        ++n;
        continue;
      }
    }
    // Without a star there is nothing to retry. Otherwise the star takes one more character: "*ab"
    // on "aab" fails at the second 'a', restarts with `n` = 1 and then matches. Only the last star
    // is kept, as it can absorb whatever an earlier one could have taken instead.
    if (star == std::u32string::npos) return false;
    p = star + 1;
    n = ++star_name;
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  // The name is used up, so only stars may be left in the pattern: "a*" matches "a", while "a?"
  // does not.
  return p == pattern.size();
}

// match_from relies on this check having passed, since it looks for the closing ']' without
// reporting a missing one.
bool brackets_closed(const std::u32string& pattern) {
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    if (pattern[p] != U'[') continue;
    std::size_t q = p + 1;
    if (q < pattern.size() && (pattern[q] == U'!' || pattern[q] == U'^')) ++q;
    if (q < pattern.size() && pattern[q] == U']') ++q;  // a leading ']' is a member
    while (q < pattern.size() && pattern[q] != U']') ++q;
    if (q >= pattern.size()) return false;
    // Going on behind the class keeps a '[' inside it from counting as a new opening: "[[]" is
    // closed.
    p = q;
  }
  return true;
}

// Empty pieces are dropped, so "/a//b/" gives "a" and "b". The leading slash is lost too;
// expand_wildcard puts it back through its starting path.
std::vector<std::string> split_components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::string join(const std::string& dir, const std::string& name) {
  // An empty directory stands for the current one, and the result stays relative without a "./" in
  // front.
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The length of a leading extended-length prefix ("\\?\", its slashes made forward):
// its '?' is no wildcard.
std::size_t literal_prefix_length(std::string_view pattern) {
  return pattern.starts_with("//?/") ? 4 : 0;
}

bool is_directory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path.empty() ? "." : path, ec);
}

// Every directory below `dir` (itself included), in sorted order, without following
// links into cycles; false once `out` would hold more than `most` paths.
bool collect_directories(const std::string& dir, std::vector<std::string>& out, std::size_t most) {
  std::vector<std::string> stack{dir};
  while (!stack.empty()) {
    // Every stacked directory will end up in `out`, so both are counted. `out` may already hold
    // the directories of earlier calls, which makes the limit apply to the whole step of the
    // pattern.
    if (out.size() + stack.size() > most) return false;
    std::string current = std::move(stack.back());
    stack.pop_back();
    out.push_back(current);
    std::vector<std::string> children;
    std::error_code ec;
    // A directory that cannot be read sets `ec`; it stays listed itself but adds no children.
    std::filesystem::directory_iterator it(current.empty() ? "." : current, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      std::error_code kind_ec;
      // is_directory follows links, so the second test is what keeps linked directories out and
      // the walk finite.
      if (it->is_directory(kind_ec) && !it->is_symlink(kind_ec)) {
        children.push_back(join(current, it->path().filename().string()));
      }
    }
    // Sorted backwards because the stack gives back the last one pushed: "a" and everything below
    // it comes before "b".
    std::sort(children.rbegin(), children.rend());
    for (std::string& child : children) stack.push_back(std::move(child));
  }
  return true;
}

}  // namespace

std::optional<std::string> expand_pattern(std::string_view pattern,
                                          const std::filesystem::path& base_dir,
                                          std::string& error) {
  std::string expanded;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::size_t open = pattern.find('%', i);
    if (open == std::string_view::npos) {
      expanded.append(pattern.substr(i));
      break;
    }
    expanded.append(pattern.substr(i, open - i));
    const std::size_t close = pattern.find('%', open + 1);
    if (close == std::string_view::npos) {
      error = "Unterminated variable";
      return std::nullopt;
    }
    const std::string name(pattern.substr(open + 1, close - open - 1));
    // An empty name, as in "%%", counts as a variable that is not found; it is no escape for a
    // percent sign.
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    if (value == nullptr || !is_valid_utf8(value)) {
      error = "Variable '" + name + "' not found";
      return std::nullopt;
    }
    // The value is copied as it is and not scanned again, so a '%' inside it starts no further
    // variable.
    expanded.append(value);
    i = close + 1;
  }
  // This runs after the variables are filled in, so backslashes from their values are turned as
  // well before the test for an absolute path.
  std::replace(expanded.begin(), expanded.end(), '\\', '/');
  std::string joined;
  // A leading '/' is enough on every platform; is_absolute adds forms such as "C:/lib" on Windows.
  if (!expanded.empty() && (expanded.front() == '/' || std::filesystem::path(expanded).is_absolute())) {
    joined = expanded;
  } else {
    std::string base = base_dir.generic_string();
    std::replace(base.begin(), base.end(), '\\', '/');
    joined = join(base, expanded);
  }
  // Only variable values were checked so far; this also covers the bytes of the pattern itself and
  // of the base directory.
  if (!is_valid_utf8(joined)) {
    error = "Could not convert " + joined + " to string";
    return std::nullopt;
  }
  return joined;
}

bool has_wildcard(std::string_view pattern) {
  return pattern.find_first_of("*?[") != std::string_view::npos;
}

std::optional<bool> match_component(std::string_view pattern, std::string_view name) {
  const std::u32string p = decode(pattern);
  // None means a malformed pattern and false a plain mismatch, so callers must test for a value
  // before reading it.
  if (!brackets_closed(p)) return std::nullopt;
  return match_from(p, 0, decode(name), 0);
}

std::optional<std::vector<std::string>> expand_wildcard(std::string_view pattern, std::size_t most_paths,
                                                        bool* stopped) {
  // Gives an empty list rather than none, because none means a malformed pattern. Only `*stopped`
  // tells this case from a pattern that matches nothing.
  const auto stop = [stopped] {
    if (stopped != nullptr) *stopped = true;
    return std::optional<std::vector<std::string>>(std::vector<std::string>());
  };
  const std::size_t prefix = literal_prefix_length(pattern);
  const std::vector<std::string> parts = split_components(pattern.substr(prefix));
  // All components are checked before the disk is touched, so a malformed pattern is refused even
  // when its directories do not exist, and match_from can be called directly below.
  for (const std::string& part : parts) {
    if (has_wildcard(part) && part != "**" && !brackets_closed(decode(part))) return std::nullopt;
  }
  std::vector<std::string> current{prefix != 0             ? std::string(pattern.substr(0, prefix))
                                   : pattern.starts_with('/') ? std::string("/")
                                                              : std::string()};
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const std::string& part = parts[index];
    const bool last = index + 1 == parts.size();
    std::vector<std::string> next;
    if (part == "**") {
      for (const std::string& dir : current) {
        if (is_directory(dir) && !collect_directories(dir, next, most_paths)) return stop();
      }
      if (last) {
        // "**" at the end names directories only, which are no files.
        next.clear();
      }
    } else if (!has_wildcard(part)) {
      // Joined without asking the disk; a path that does not exist is dropped by the status check
      // at the end.
      for (const std::string& dir : current) next.push_back(join(dir, part));
    } else {
      const std::u32string component = decode(part);
      for (const std::string& dir : current) {
        std::error_code ec;
        // A path that is no directory sets `ec` and is passed over, so a file matched in the
        // middle of a pattern leads nowhere.
        std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec);
        std::vector<std::string> matches;
        for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
          const std::string name = it->path().filename().string();
          if (match_from(component, 0, decode(name), 0)) matches.push_back(join(dir, name));
          // Checked inside the loop, so one huge directory cannot outgrow the limit before it is
          // noticed.
          if (next.size() + matches.size() > most_paths) return stop();
        }
        // Directory iteration has no defined order; sorting makes the result the same on every
        // run.
        std::sort(matches.begin(), matches.end());
        next.insert(next.end(), matches.begin(), matches.end());
      }
    }
    current = std::move(next);
  }
  std::vector<std::string> files;
  std::set<std::string> seen;
  for (std::string& path : current) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // status follows links, so a link to a file is kept and a broken link is dropped.
    if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) continue;
    if (seen.insert(path).second) files.push_back(std::move(path));
  }
  return files;
}

std::vector<std::filesystem::path> list_library_files(const MapLibrary& library,
                                                      const MessageSink& sink) {
  auto expand = [&](const std::string& pattern, std::vector<std::string>& out) {
    // The prefix is cut off first, or its '?' would send a plain extended-length path to the
    // wildcard branch.
    if (has_wildcard(std::string_view(pattern).substr(literal_prefix_length(pattern)))) {
      bool stopped = false;
      std::optional<std::vector<std::string>> matches = expand_wildcard(pattern, kMostListedPaths, &stopped);
      if (!matches) {
        sink("invalid pattern " + pattern);
        return;
      }
      // Tested before the empty check, since a stopped expansion is empty too and would be
      // reported as matching no file.
      if (stopped) {
        sink("listing " + pattern + ": more than " + std::to_string(kMostListedPaths) + " paths; pattern left out");
        return;
      }
      if (matches->empty()) sink("pattern " + pattern + " matches no file");
      out.insert(out.end(), matches->begin(), matches->end());
      return;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(pattern, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
      out.push_back(pattern);
    } else if (!ec && std::filesystem::is_directory(status)) {
      sink(pattern + " is a directory, not a file");
    } else {
      sink("file " + pattern + " does not exist");
    }
  };
  std::vector<std::string> included;
  for (const std::string& pattern : library.files) expand(pattern, included);
  std::vector<std::string> excluded;
  for (const std::string& pattern : library.exclude) expand(pattern, excluded);
  const std::set<std::string> excluded_set(excluded.begin(), excluded.end());
  std::set<std::string> seen;
  std::vector<std::filesystem::path> files;
  for (const std::string& path : included) {
    // Paths are compared as text, so an exclusion works only when both sides spell the path alike.
    // The first mention sets the order: files a, b, a without b give just a.
    if (excluded_set.count(path) != 0 || !seen.insert(path).second) continue;
    files.emplace_back(path);
  }
  return files;
}

}  // namespace semantic
