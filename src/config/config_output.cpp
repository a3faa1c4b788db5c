// Effective-configuration documents. Keys follow the built-in defaults, so a configured
// option that a rule's defaults do not list is never shown.
#include "config/config_output.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/path_text.hpp"
#include "config/rule_settings.hpp"
#include "catalogue/kdr_defaults.hpp"

namespace dulko {

using Json = nlohmann::ordered_json;

namespace {

// Gives null for a missing key as well as for a value that is no object, so callers need a single
// test. The pointer leads into `object`, which has to outlive it.
const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Lists the keys of the default entry and fills in the resolved values. `entry` must be an object,
// which the caller checks.
Json document_for(const ResolvedRuleSettings& resolved, const Json& entry) {
    Json document = Json::object();
    std::vector<std::string> keys;
    keys.reserve(entry.size());
    for (const auto& [key, value] : entry.items()) keys.push_back(key);
    // The sort has to be stable: keys outside the ranked ones share rank 7 and keep their order
    // from the defaults. For "fixable", "length", "disable" the ranks are 4, 7, 3, which gives
    // disable, fixable, length.
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return option_key_rank(a) < option_key_rank(b);
    });
    for (const std::string& key : keys) {
        if (key == "disable") {
            // Stored as "enabled" but shown as "disable", hence the negation.
            document[key] = !resolved.enabled;
        } else if (key == "fixable") {
            document[key] = resolved.fixable;
        } else if (key == "severity") {
            document[key] = resolved.severity_error ? "Error" : "Warning";
        } else {
            const auto option = resolved.options.find(key);
            std::optional<Json> value;
            if (option != resolved.options.end()) value = config_value_to_json(option->second);
            // The default is shown when the option was not resolved, and also when its value has
            // no JSON form.
            document[key] = value ? std::move(*value) : entry.at(key);
        }
    }
    return document;
}

// Works on a copy, so the built-in defaults stay unchanged. If they lack the section, the base is
// null and the merge replaces it whole with the configured value.
Json merged_section(const Json& defaults, std::string_view name, const std::optional<Json>& raw) {
    const Json* base = member(defaults, name);
    Json out = base != nullptr ? *base : Json(nullptr);
    if (raw) merge_values(out, *raw);
    return out;
}

}  // namespace

int option_key_rank(std::string_view key) {
    static constexpr std::string_view kRanked[] = {"indent_style", "indent_size", "phase", "disable",
                                                   "fixable", "severity", "user_error_message"};
    // The bound and the fallback rank are both the length of the table; adding a name means
    // changing all three together.
    for (int i = 0; i < 7; ++i)
        if (kRanked[i] == key) return i;
    return 7;
}

std::optional<Json> rule_settings_document(const Config& config, std::string_view rule_id) {
    const std::optional<ResolvedRuleSettings> resolved = resolve_rule_settings(config, rule_id);
    if (!resolved) return std::nullopt;
    const Json* entry = builtin_default_rule(rule_id);
    // The id did resolve, so the answer is an empty object and not "no such rule", which is the
    // empty optional above.
    if (entry == nullptr || !entry->is_object()) return Json::object();
    return document_for(*resolved, *entry);
}

Json effective_config_document(const Config& config) {
    const Json& defaults = load_builtin_defaults();
    Json document = Json::object();
    // The document keeps insertion order, so the order of these assignments is the order of the
    // output.
    document["indent"] = merged_section(defaults, "indent", config.raw_indent);
    document["pragma"] = merged_section(defaults, "pragma", config.raw_pragma);
    Json rules = Json::object();
    if (const Json* entries = member(defaults, "rule"); entries != nullptr && entries->is_object()) {
        for (const auto& [rule_id, entry] : entries->items()) {
            std::optional<Json> rule = rule_settings_document(config, rule_id);
            // Every rule of the defaults resolves; an entry that does not stays out.
            if (rule) rules[rule_id] = std::move(*rule);
        }
    }
    document["rule"] = std::move(rules);
    if (config.local_rules) document["local_rules"] = path_to_text(*config.local_rules);
    return document;
}

}  // namespace dulko
