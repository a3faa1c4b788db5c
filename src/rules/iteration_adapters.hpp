// Small iteration steps over configuration values, rule lists, ports and indentation maps
// that the configuration, the formatter and the lint layer share, so each of them applies
// exactly the same decision. Each `next_*` step answers the next item or nothing at the end.
// (`compile_pattern_list` lives with the pragma settings that use it.)
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/config.hpp"
#include "config/config_value.hpp"
#include "util/text_edit.hpp"

namespace dulko {

/// A position in a list of configuration values.
struct ConfigValueCursor {
  std::span<const ConfigValue> items;
  std::size_t position = 0;
};

/// The next text item (tags looked through; other items skipped) as a path pattern:
/// backslashes turned into "/" and every leading "./" removed. An empty result is given too.
std::optional<std::string> next_path_pattern(ConfigValueCursor& cursor);

/// As `next_path_pattern`, then every trailing "/" removed; empty results are skipped.
std::optional<std::string> next_exclude_pattern(ConfigValueCursor& cursor);

/// Every pattern `next_exclude_pattern` gives for `items` (the form of `exclude`).
std::vector<std::string> collect_path_patterns(std::span<const ConfigValue> items);

/// Every pattern `next_path_pattern` gives for `items` (the form of `testbench_files`).
std::vector<std::string> collect_testbench_patterns(std::span<const ConfigValue> items);

/// A position in the file rules of a configuration, for one "/"-separated path.
struct FileRuleCursor {
  std::span<const FileRule> rules;
  std::string_view path;
  std::size_t position = 0;
};

/// The rule block of the next file rule whose pattern matches the whole path, or (for a
/// pattern that is empty or does not begin with "/") the path after some "/".
const ConfigValue* next_matching_file_rule(FileRuleCursor& cursor);

/// "{path}: {message}".
std::string format_config_message(const ConfigError& error);

/// A position in the (rule id, node kind) pairs of the "same_line" actions.
template <class Kind>
struct SameLineCursor {
  std::span<const std::pair<std::string_view, Kind>> pairs;
  std::size_t position = 0;
};

/// Whether the rule is known, enabled and its option `action` is the text "same_line".
bool rule_wants_same_line(const Config& config, std::string_view rule_id);

/// The kind of the next pair whose rule `rule_wants_same_line`.
template <class Kind>
std::optional<Kind> next_same_line_action(const Config& config, SameLineCursor<Kind>& cursor) {
  while (cursor.position < cursor.pairs.size()) {
    const auto& [rule_id, kind] = cursor.pairs[cursor.position++];
    if (rule_wants_same_line(config, rule_id)) return kind;
  }
  return std::nullopt;
}

/// A position in the component's port order, for comparing modes with the entity's.
template <class Ports>
struct PortModeCursor {
  const Ports& component;
  const Ports& entity;
  std::size_t position = 0;
};

/// The next port of the component's order that the entity also declares and whose
/// driving or reading membership differs between the two.
template <class Ports>
std::optional<std::string> next_port_mode_mismatch(PortModeCursor<Ports>& cursor) {
  const auto& order = cursor.component.order;
  while (cursor.position < order.size()) {
    const auto& name = order[cursor.position++];
    const auto& entity_order = cursor.entity.order;
    if (std::find(entity_order.begin(), entity_order.end(), name) == entity_order.end()) continue;
    const bool entity_drives = cursor.entity.driving.count(name) != 0;
    const bool component_drives = cursor.component.driving.count(name) != 0;
    if (entity_drives != component_drives) return std::string(name);
    const bool entity_reads = cursor.entity.reading.count(name) != 0;
    const bool component_reads = cursor.component.reading.count(name) != 0;
    if (entity_reads != component_reads) return std::string(name);
  }
  return std::nullopt;
}

/// A position in the inputs (canonical path to path as listed) of a lint run.
template <class HasSource>
struct InputsCursor {
  const std::map<std::string, std::string>& inputs;
  HasSource has_source;  // bool(std::string_view path): the analysis project holds that file
  std::map<std::string, std::string>::const_iterator position;
  InputsCursor(const std::map<std::string, std::string>& in, HasSource has)
      : inputs(in), has_source(std::move(has)), position(in.begin()) {}
};

/// The next input that the analysis project holds neither under its canonical path nor
/// under the path as listed.
template <class HasSource>
std::optional<std::string> next_input_outside_project(InputsCursor<HasSource>& cursor) {
  while (cursor.position != cursor.inputs.end()) {
    const auto& [canonical, listed] = *cursor.position++;
    if (cursor.has_source(canonical)) continue;
    if (cursor.has_source(listed)) continue;
    return listed;
  }
  return std::nullopt;
}

/// Key of a line-leading item in an indentation map: the index of a token in its
/// document's token list, and the ordinal of a comment in its trivia, or all ones for the
/// token itself.
using IndentationKey = std::pair<std::uint64_t, std::uint64_t>;

/// The ordinal of a token itself in an `IndentationKey`.
inline constexpr std::uint64_t token_itself = ~std::uint64_t{0};

/// The byte range of the blanks in front of a line-leading item, per item.
using IndentationMap = std::map<IndentationKey, std::pair<std::uint64_t, std::uint64_t>>;

/// A position in the source map, for comparing it with the formatted one.
struct IndentationCursor {
  const IndentationMap& source_map;
  const IndentationMap& formatted_map;
  std::string_view source_text;
  std::string_view formatted_text;
  IndentationMap::const_iterator position;
  IndentationCursor(const IndentationMap& src, const IndentationMap& fmt, std::string_view src_text,
                    std::string_view fmt_text)
      : source_map(src), formatted_map(fmt), source_text(src_text), formatted_text(fmt_text),
        position(src.begin()) {}
};

/// The next item present in both maps whose indentation differs, as an edit of the source
/// text that writes the formatted indentation.
std::optional<TextEdit> next_indentation_edit(IndentationCursor& cursor);

}  // namespace dulko
