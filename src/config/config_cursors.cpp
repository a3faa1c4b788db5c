// Path patterns and file rules read from configuration values.
#include "config/config_cursors.hpp"

#include <algorithm>

#include "config/path_text.hpp"
#include "config/wildcard.hpp"

namespace dulko {

namespace {

std::string normalise_path_pattern(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '\\', '/');
  std::size_t skip = 0;
  while (s.compare(skip, 2, "./") == 0) skip += 2;
  s.erase(0, skip);
  return s;
}

}  // namespace

std::optional<std::string> next_path_pattern(ConfigValueCursor& cursor) {
  while (cursor.position < cursor.items.size()) {
    const ConfigValue& item = cursor.items[cursor.position++].untagged();
    if (const std::string* s = item.as_string()) return normalise_path_pattern(*s);
  }
  return std::nullopt;
}

std::optional<std::string> next_exclude_pattern(ConfigValueCursor& cursor) {
  while (auto pattern = next_path_pattern(cursor)) {
    while (!pattern->empty() && pattern->back() == '/') pattern->pop_back();
    if (!pattern->empty()) return pattern;
  }
  return std::nullopt;
}

std::vector<std::string> collect_path_patterns(std::span<const ConfigValue> items) {
  std::vector<std::string> out;
  ConfigValueCursor cursor{items};
  while (auto p = next_exclude_pattern(cursor)) out.push_back(std::move(*p));
  return out;
}

std::vector<std::string> collect_testbench_patterns(std::span<const ConfigValue> items) {
  std::vector<std::string> out;
  ConfigValueCursor cursor{items};
  while (auto p = next_path_pattern(cursor)) out.push_back(std::move(*p));
  return out;
}

const ConfigValue* next_matching_file_rule(FileRuleCursor& cursor) {
  while (cursor.position < cursor.rules.size()) {
    const FileRule& rule = cursor.rules[cursor.position++];
    // The whole path, or (for a pattern not anchored with "/") the part after some "/".
    if (wildcard_match_tail(rule.pattern, cursor.path)) return &rule.rule;
  }
  return nullptr;
}

std::string format_config_message(const ConfigError& error) {
  // The lossy conversion never throws on paths that are not valid Unicode.
  return path_to_text(error.path) + ": " + error.message;
}

}  // namespace dulko
