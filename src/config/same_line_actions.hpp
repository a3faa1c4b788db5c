// Which clause kinds the formatter keeps on one line: the rules whose `action` option
// asks for it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "config/config.hpp"

namespace dulko {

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

}  // namespace dulko
