// Rule settings in three layers (global, per group, per rule) and their resolution into
// the effective settings of one style or lint rule. Separate from loading because the
// rule engine, the formatter's compiler and every front end resolve rules long after it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_value.hpp"
#include "util/regex.hpp"

namespace dulko {

struct Config;

/// Rule options by name, in byte-wise order of the names.
using OptionMap = std::map<std::string, ConfigValue, std::less<>>;

/// One settings layer: what one `rule.global`, `rule.group.<name>` or `rule.<id>` said.
struct RuleSettings {
  /// Every key except disable, fixable, severity, phase and user_error_message.
  OptionMap options;
  std::optional<bool> disable;
  /// true for error, false for warning.
  std::optional<bool> severity_error;
  std::optional<bool> fixable;
};

/// The effective settings of one rule after all layers.
struct ResolvedRuleSettings {
  OptionMap options;
  bool enabled = true;
  bool severity_error = true;
  bool fixable = true;
  /// Some configuration layer gave `fixable`.
  bool fixable_set = false;
};

/// The effective settings of every style rule under one configuration, in the order of
/// `style_rule_groups()` (the registry's order), each resolved from the rule's own groups
/// and defaults with no default options, as the rule walk runs it.
struct StyleRuleSettingsTable {
  std::vector<ResolvedRuleSettings> rules;

  /// What a rule check derives from `rules[index]` (its compiled case convention), made by
  /// `make` on the first call and the same object afterwards. The table never changes once
  /// built, so neither does what is derived from it; files that share a configuration then
  /// share the work. Safe from any thread. One type per table only.
  template <class T, class Make>
  const T& derived(std::size_t index, Make&& make) const {
    std::lock_guard<std::mutex> lock(derived_.mutex);
    if (derived_.slots.empty()) derived_.slots.resize(rules.size());
    std::shared_ptr<const void>& slot = derived_.slots[index];
    if (!slot) slot = std::make_shared<const T>(make());
    return *static_cast<const T*>(slot.get());
  }

 private:
  // A copy of the table derives anew: its rules may be changed before it is used.
  struct Derived {
    Derived() = default;
    Derived(const Derived&) {}
    Derived& operator=(const Derived&) {
      std::lock_guard<std::mutex> lock(mutex);
      slots.clear();
      return *this;
    }
    std::mutex mutex;
    std::vector<std::shared_ptr<const void>> slots;
  };
  mutable Derived derived_;
};

/// Reads one `rule` mapping into the layers of `config`; ids that are neither lint ids nor
/// rules of the built-in defaults are also recorded in `unknown_rule_ids`. Gives the
/// failure text, or none on success (layers merged before a failure keep what they got).
/// The style rules' settings table is rebuilt either way.
std::optional<std::string> read_rule_block(Config& config, const ConfigValue& value);

/// Rebuilds `config.style_rule_settings` from its layers; for code that changes the layers
/// other than through `read_rule_block`.
void rebuild_style_rule_settings(Config& config);

/// The style rules' settings table of `config`; a configuration that never read a rule
/// block has the table of the built-in defaults.
const StyleRuleSettingsTable& style_rule_settings(const Config& config);

/// The settings of one style rule from that table; null for any other id.
const ResolvedRuleSettings* find_style_rule_settings(const Config& config, std::string_view rule_id);

/// Merges one settings mapping into `layer`; `name` (rule id, group name or "global")
/// appears only in failure texts. Gives the failure text, or none on success.
std::optional<std::string> merge_rule_settings(RuleSettings& layer, const ConfigValue& value,
                                               std::string_view name);

/// Overlays the configuration's layers (global, then each of `groups` in order, then the
/// rule's own) on the given defaults. `fixable` starts from the built-in defaults' entry.
ResolvedRuleSettings apply_settings_layers(const Config& config, std::string_view rule_id,
                                           std::span<const std::string_view> groups,
                                           bool enabled, bool severity_error, OptionMap options);
ResolvedRuleSettings apply_settings_layers(const Config& config, std::string_view rule_id,
                                           std::span<const std::string> groups, bool enabled,
                                           bool severity_error, OptionMap options);

/// The effective settings of a style id (from the built-in defaults) or a lint id (from
/// its certainty class); none for an id that neither knows.
std::optional<ResolvedRuleSettings> resolve_rule_settings(const Config& config,
                                                          std::string_view rule_id);

/// Whether `rule_id` is a known rule whose effective settings disable it: what
/// `resolve_rule_settings` says about `enabled`, without copying any options.
bool rule_known_and_disabled(const Config& config, std::string_view rule_id);

/// The rules that the text report counts as checked: default entries with a `phase`
/// whose resolved settings are enabled.
std::size_t count_enabled_style_rules(const Config& config);

/// One entry of the lint options `suffixes` (lint_602) or `prefixes` (lint_603): the text,
/// and for a "re:" entry the expression compiled from the rest.
struct AffixPattern {
  std::string text;
  std::optional<Regex> regex;
};

/// An affix pattern or the failure text of its entry.
struct AffixPatternResult {
  std::optional<AffixPattern> pattern;
  std::string failure;
};

/// Parses one affix entry; a "re:" entry whose expression does not compile fails
/// "`{entry}` is not a regular expression: {engine text}".
AffixPatternResult parse_affix_pattern(std::string_view entry);

/// Walks the affix entries of one lint rule, one pattern per step.
struct AffixPatternCursor {
  std::string_view rule_id;
  std::span<const std::string> entries;
  std::size_t position = 0;
  bool failed = false;
};

/// The next pattern of the cursor; a failing entry gives "{rule id}: {failure}" and ends
/// the walk; none at the end.
std::optional<AffixPatternResult> next_affix_pattern(AffixPatternCursor& cursor);

/// All affix patterns of the entries, or the failure of the first bad entry.
struct AffixPatternList {
  std::vector<AffixPattern> patterns;
  std::optional<std::string> failure;
};
AffixPatternList collect_affix_patterns(std::string_view rule_id,
                                        std::span<const std::string> entries);

/// The texts of a list option: a string gives itself, a sequence its string items (tags
/// looked through, other items skipped); anything else, or an absent option, nothing.
std::vector<std::string_view> rule_option_list(const OptionMap& options, std::string_view name);

}  // namespace dulko
