// The two documents that show the configuration a run really uses: one rule's effective
// settings (--rule_configuration) and the whole effective configuration
// (--output_configuration), both as insertion-ordered JSON.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dulko {

struct Config;

/// Sort key of an option key within a rule's document: indent_style 0, indent_size 1,
/// phase 2, disable 3, fixable 4, severity 5, user_error_message 6, anything else 7.
int option_key_rank(std::string_view key);

/// The effective settings of one rule, keyed like its entry in the built-in defaults; the
/// empty object for a lint id; none for an id that resolves to no rule.
std::optional<nlohmann::ordered_json> rule_settings_document(const Config& config, std::string_view rule_id);

/// The built-in defaults with the configuration applied: "indent", "pragma", "rule" and,
/// when set, "local_rules".
nlohmann::ordered_json effective_config_document(const Config& config);

}  // namespace dulko
