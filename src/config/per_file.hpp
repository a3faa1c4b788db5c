// The configuration of one file or one lint section: the loaded `Config` itself when nothing
// applies, otherwise a copy with the extra rule blocks read in and the formatter settings
// compiled again. Also the two small operations on rule groups that the driver needs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "config/config.hpp"

namespace dulko {

/// Either a borrowed `Config` (no copy made; lives no longer than the one it refers to) or a
/// copy owned by this value.
class ConfigRef {
public:
    /// Borrows `config`.
    explicit ConfigRef(const Config& config) : borrowed_(&config) {}
    /// Owns `config`.
    explicit ConfigRef(Config&& config) : owned_(std::make_unique<Config>(std::move(config))) {}

    const Config& get() const { return owned_ ? *owned_ : *borrowed_; }
    const Config& operator*() const { return get(); }
    const Config* operator->() const { return &get(); }
    /// True when this value holds its own copy.
    bool owned() const { return owned_ != nullptr; }

private:
    const Config* borrowed_ = nullptr;
    std::unique_ptr<Config> owned_;
};

/// The configuration for `path`: `config` itself when no file rule names it, else a copy
/// with every matching rule block read in, in list order, and compiled again.
ConfigRef config_for_file(const Config& config, const std::filesystem::path& path);

/// The configuration for a lint section ("rtl" or "testbench"): `config` itself when the
/// configuration has no such block, else a compiled copy with it read in.
ConfigRef config_for_section(const Config& config, std::string_view section);

/// An independent deep copy, compiled settings included.
Config clone_config(const Config& config);

/// Turns every rule off except the rules of `group` (a rule's own `disable` still wins).
/// Only for a `Config` that is not yet shared; the style rules' settings are resolved
/// again, the formatter settings are not compiled again.
void enable_only_group(Config& config, std::string_view group);

/// True for ids "lint_..." (five characters or more) and for rules of the built-in defaults.
bool rule_is_known(std::string_view rule_id);

}  // namespace dulko
