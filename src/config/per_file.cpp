// Per-file and per-section variants of a loaded configuration. Copies are made only for files
// that file rules or sections name, so the common case shares the loaded `Config`.
#include "config/per_file.hpp"

#include <vector>

#include "config/format_settings.hpp"
#include "config/path_text.hpp"
#include "config/rule_settings.hpp"
#include "catalogue/kdr_defaults.hpp"
#include "config/config_cursors.hpp"

namespace dulko {

Config clone_config(const Config& config) { return config; }

ConfigRef config_for_file(const Config& config, const std::filesystem::path& path) {
    if (config.file_rules.empty()) return ConfigRef(config);
    const std::string text = slashes_to_forward(path_to_text(path));
    FileRuleCursor cursor{config.file_rules, text};
    std::vector<const ConfigValue*> blocks;
    while (const ConfigValue* block = next_matching_file_rule(cursor)) blocks.push_back(block);
    if (blocks.empty()) return ConfigRef(config);
    Config copy = clone_config(config);
    // Every block was read once while loading, which failed then if a block was bad.
    for (const ConfigValue* block : blocks) (void)read_rule_block(copy, *block);
    compile_format_settings(copy);
    return ConfigRef(std::move(copy));
}

ConfigRef config_for_section(const Config& config, std::string_view section) {
    const auto it = config.sections.find(std::string(section));
    if (it == config.sections.end()) return ConfigRef(config);
    Config copy = clone_config(config);
    (void)read_rule_block(copy, it->second);
    compile_format_settings(copy);
    return ConfigRef(std::move(copy));
}

void enable_only_group(Config& config, std::string_view group) {
    config.global_layer.disable = true;
    config.group_layers[std::string(group)].disable = false;
    rebuild_style_rule_settings(config);
}

bool rule_is_known(std::string_view rule_id) {
    if (rule_id.size() >= 5 && rule_id.starts_with("lint_")) return true;
    const nlohmann::ordered_json* entry = builtin_default_rule(rule_id);
    return entry != nullptr && !entry->is_null();
}

}  // namespace dulko
