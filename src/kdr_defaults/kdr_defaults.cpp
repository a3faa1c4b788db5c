// Parsing of the embedded default configuration and the id index over its rules.

#include "kdr_defaults/kdr_defaults.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace dulko {

const std::string& builtin_defaults_text() {
  static const std::string text = [] {
    std::string out;
    out.reserve(builtin_defaults_text_size());
    for (std::string_view piece : builtin_defaults_text_pieces()) out += piece;
    return out;
  }();
  return text;
}

const nlohmann::ordered_json& load_builtin_defaults() {
  static const nlohmann::ordered_json value = [] {
    // The text is part of the program; a parse failure is a broken build.
    nlohmann::ordered_json parsed =
        nlohmann::ordered_json::parse(builtin_defaults_text(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      std::fputs("bundled defaults are valid JSON\n", stderr);
      std::abort();
    }
    return parsed;
  }();
  return value;
}

namespace {

struct RuleIndex {
  std::vector<std::string_view> ids;
  std::vector<const nlohmann::ordered_json*> entries;
};

const RuleIndex& rule_index() {
  static const RuleIndex index = [] {
    RuleIndex out;
    const auto& defaults = load_builtin_defaults();
    auto it = defaults.find("rule");
    if (it == defaults.end() || !it->is_object()) return out;
    std::vector<std::pair<std::string_view, const nlohmann::ordered_json*>> rows;
    for (auto e = it->begin(); e != it->end(); ++e) rows.emplace_back(e.key(), &e.value());
    // Keep the first of equal ids, as a lookup by key in the object would.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, entry] : rows) {
      if (!out.ids.empty() && out.ids.back() == id) continue;
      out.ids.push_back(id);
      out.entries.push_back(entry);
    }
    return out;
  }();
  return index;
}

}  // namespace

const nlohmann::ordered_json* builtin_default_rule(std::string_view rule_id) {
  const RuleIndex& index = rule_index();
  auto it = std::lower_bound(index.ids.begin(), index.ids.end(), rule_id);
  if (it == index.ids.end() || *it != rule_id) return nullptr;
  return index.entries[static_cast<std::size_t>(it - index.ids.begin())];
}

std::span<const std::string_view> builtin_default_rule_ids() { return rule_index().ids; }

}  // namespace dulko
