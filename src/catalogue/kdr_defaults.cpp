// Parsing of the embedded default configuration and the id index over its rules.

#include "catalogue/kdr_defaults.hpp"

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

namespace {

using Json = nlohmann::ordered_json;

// Builds an ordered value from parser events. The library's own builder looks every key
// up in its object before adding it, quadratic in the size of an object, and its object
// entries (with a constant key) are copied, subtrees and all, whenever their vector
// grows. The defaults hold objects of about a thousand unique keys, so entries are
// gathered in a movable list and placed once their object is complete.
class AppendingBuilder {
 public:
  explicit AppendingBuilder(Json& root) : root_(root) {}

  bool null() { return place(nullptr); }
  bool boolean(bool value) { return place(value); }
  bool number_integer(Json::number_integer_t value) { return place(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return place(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return place(value); }
  bool string(Json::string_t& value) { return place(std::move(value)); }
  bool binary(Json::binary_t& value) { return place(std::move(value)); }
  bool start_object(std::size_t) {
    Json* target = slot();
    open_.push_back(Open{target, true, {}});
    return true;
  }
  bool key(Json::string_t& name) {
    open_.back().entries.emplace_back(std::move(name), nullptr);
    return true;
  }
  bool end_object() {
    Open& done = open_.back();
    *done.target = Json::object();
    auto& entries = static_cast<Json::object_t::Container&>(*done.target->get_ptr<Json::object_t*>());
    entries.reserve(done.entries.size());
    for (auto& [name, value] : done.entries) entries.emplace_back(std::move(name), std::move(value));
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    Json* target = slot();
    *target = Json::array();
    open_.push_back(Open{target, false, {}});
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception&) {
    failed_ = true;
    return false;
  }
  bool failed() const { return failed_; }

 private:
  struct Open {
    Json* target;
    bool is_object;
    std::vector<std::pair<std::string, Json>> entries;
  };

  // Where the next value goes: the root, the end of the open array, or the entry of the
  // key just read. Only the innermost open container grows while a value is built, so
  // the targets of the outer ones stay where they are.
  Json* slot() {
    if (open_.empty()) return &root_;
    Open& innermost = open_.back();
    if (innermost.is_object) return &innermost.entries.back().second;
    Json::array_t& items = *innermost.target->get_ptr<Json::array_t*>();
    items.emplace_back();
    return &items.back();
  }
  template <class Value>
  bool place(Value&& value) {
    *slot() = Json(std::forward<Value>(value));
    return true;
  }

  Json& root_;
  std::vector<Open> open_;
  bool failed_ = false;
};

}  // namespace

const nlohmann::ordered_json& load_builtin_defaults() {
  // Never destroyed: the value serves until the process ends, and freeing it would only
  // delay the exit.
  static const nlohmann::ordered_json* const value = [] {
    auto* parsed = new nlohmann::ordered_json();
    AppendingBuilder builder(*parsed);
    const bool ok = nlohmann::ordered_json::sax_parse(builtin_defaults_text(), &builder);
    // The text is part of the program; a parse failure is a broken build.
    if (!ok || builder.failed() || !parsed->is_object()) {
      std::fputs("bundled defaults are valid JSON\n", stderr);
      std::abort();
    }
    return parsed;
  }();
  return *value;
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
