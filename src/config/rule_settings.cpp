// Reading `rule` blocks into layers and resolving a rule's effective settings from the
// built-in defaults (style ids) or the lint catalogue (lint ids).

#include "config/rule_settings.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "config/config.hpp"
#include "catalogue/kdr_defaults.hpp"
#include "catalogue/lint_catalogue.hpp"
#include "catalogue/style_rules.hpp"
#include "util/ascii_case.hpp"

namespace dulko {
namespace {

// Rule blocks are read into layers stored in the `Config`: one global, one per group and one per
// rule. Resolving a rule starts from its defaults and lays these over them in that order, so the
// most specific setting wins. Style defaults come from a table built once per process, lint
// defaults from catalogue rows. Settings of the registry's style rules are also resolved ahead
// into a table held by the `Config`; code that changes layers directly must call
// rebuild_style_rule_settings afterwards, as read_rule_block does itself.
constexpr std::string_view kLintPrefix = "lint_";

bool is_lint_id(std::string_view id) { return id.substr(0, kLintPrefix.size()) == kLintPrefix; }

// A key without text becomes an empty string, so callers handle it in their last branch instead of
// failing.
std::string key_text(const ConfigValue& key) {
  const std::string* text = config_key_text(key);
  return text != nullptr ? *text : std::string();
}

// The defaults of one style rule, from the generated table of the built-in defaults; its
// options are converted from the rule's JSON entry only when first asked for.
struct StyleDefaults {
  std::string_view rule_id;
  std::span<const std::string_view> groups;
  bool enabled = true;
  bool severity_error = true;
  bool fixable = true;
  bool has_phase = false;
};

// The rule walk asks for every rule of every file by the id text of its registry entry.
// Those texts live in static storage, so their address identifies them: a table keyed
// by address answers them without hashing the text; any other text takes the search.
struct IdAddressSlot {
  // Null marks a free slot, which is also where a probe stops.
  const char* data = nullptr;
  std::uint32_t size = 0;
  std::uint16_t row = 0;
  /// The row's `fixable`, so the rule walk's most frequent question reads one slot.
  bool fixable = true;
};

// Built once and then shared between threads; after that only the `options` slots change, each
// going from null to its map once. The table owns those maps through raw pointers.
struct StyleDefaultsTable {
  /// One row per id of the built-in defaults, in their order.
  std::vector<StyleDefaults> rows;
  /// The group lists to which a registry entry added groups; rows point into them.
  std::vector<std::vector<std::string_view>> extended_groups;
  /// Open addressing over a power-of-two size.
  std::vector<IdAddressSlot> by_address;
  /// Per row, its options once converted.
  std::unique_ptr<std::atomic<const OptionMap*>[]> options;

  StyleDefaultsTable() = default;
  StyleDefaultsTable(StyleDefaultsTable&&) = default;
  // A defaulted move assignment would drop the old `options` array without deleting the maps it
  // points to.
  StyleDefaultsTable& operator=(StyleDefaultsTable&&) = delete;
  ~StyleDefaultsTable() {
    // A moved-from table has no array left, so the maps are deleted once, by the table that took
    // them over.
    if (!options) return;
    for (std::size_t i = 0; i < rows.size(); ++i) delete options[i].load(std::memory_order_relaxed);
  }

  static std::size_t address_hash(const char* data) {
    // The low bits of a product depend only on the low bits of the address, so the better mixed
    // upper half is used.
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(data) * 0x9E3779B97F4A7C15ull) >> 32);
  }

  // Needs `rows[row]` to exist already, a power-of-two table size for the mask, and a free slot;
  // in a full table the probe for a new address would never end.
  void add_address(std::string_view id, std::size_t row) {
    const std::size_t mask = by_address.size() - 1;
    for (std::size_t i = address_hash(id.data()) & mask;; i = (i + 1) & mask) {
      IdAddressSlot& slot = by_address[i];
      // The same address and length mean the same text, so a second registration adds nothing.
      if (slot.data == id.data() && slot.size == id.size()) return;
      if (slot.data == nullptr) {
        slot = IdAddressSlot{id.data(), static_cast<std::uint32_t>(id.size()), static_cast<std::uint16_t>(row),
                             rows[row].fixable};
        return;
      }
    }
  }

  // Compares address and length, never characters. An equal text stored elsewhere therefore
  // misses, and the callers fall back to the search by text.
  const IdAddressSlot* find_address(std::string_view id) const {
    // With an empty table the mask below would wrap around to the largest value.
    if (by_address.empty() || id.data() == nullptr) return nullptr;
    const std::size_t mask = by_address.size() - 1;
    for (std::size_t i = address_hash(id.data()) & mask; by_address[i].data != nullptr; i = (i + 1) & mask) {
      if (by_address[i].data == id.data() && by_address[i].size == id.size()) return &by_address[i];
    }
    return nullptr;
  }

  // Both ways end in a row number, because rows keep the order of the built-in ids. Null means the
  // id has no built-in defaults.
  const StyleDefaults* find(std::string_view id) const {
    if (const IdAddressSlot* slot = find_address(id)) return &rows[slot->row];
    const std::optional<std::size_t> position = builtin_rule_position(id);
    return position ? &rows[*position] : nullptr;
  }

  // An id without a row counts as fixable. This matters for lint ids too, since apply_layers asks
  // here for every rule it resolves.
  bool fixable(std::string_view id) const {
    if (const IdAddressSlot* slot = find_address(id)) return slot->fixable;
    const std::optional<std::size_t> position = builtin_rule_position(id);
    return !position || rows[*position].fixable;
  }

  // `row` must be an element of `rows`, not a copy, because its position is computed from its
  // address. The returned map lives as long as the table.
  const OptionMap& options_of(const StyleDefaults& row) const {
    std::atomic<const OptionMap*>& slot = options[static_cast<std::size_t>(&row - rows.data())];
    const OptionMap* known = slot.load(std::memory_order_acquire);
    if (known != nullptr) return *known;
    auto* built = new OptionMap();
    const nlohmann::ordered_json& entry = *builtin_default_rule(row.rule_id);
    if (entry.is_object()) {
      for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        // These three already have their own fields in `StyleDefaults`. Any other key of the entry
        // stays an option, `phase` included.
        if (key == "disable" || key == "fixable" || key == "severity") continue;
        built->insert_or_assign(key, config_value_from_json(it.value()));
      }
    }
    // Two threads may convert the same entry; the first one stored serves both.
    if (slot.compare_exchange_strong(known, built, std::memory_order_acq_rel, std::memory_order_acquire)) {
      return *built;
    }
    // The failed exchange has put the other thread's pointer into `known`, so this map was never
    // visible to anyone and can go.
    delete built;
    return *known;
  }
};

// The first call builds the table, and the language makes concurrent first calls wait for it. Rows
// come first, then the option slots, then the address index, because the index copies `fixable`
// from finished rows.
const StyleDefaultsTable& style_defaults_table() {
  static const StyleDefaultsTable table = [] {
    StyleDefaultsTable built;
    std::vector<StyleDefaults>& out = built.rows;
    const std::span<const std::string_view> ids = builtin_default_rule_ids();
    const std::span<const BuiltinRuleRow> facts = builtin_rule_rows();
    out.reserve(ids.size());
    // Rows point into the extended lists, so these never reallocate.
    built.extended_groups.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // The facts run parallel to the ids, so one index serves both.
      const BuiltinRuleRow& fact = facts[i];
      StyleDefaults d;
      d.rule_id = ids[i];
      d.enabled = !fact.disabled;
      d.severity_error = !fact.warning;
      d.fixable = !fact.not_fixable;
      d.has_phase = fact.has_phase;
      d.groups = builtin_rule_groups(i);
      // A style rule's registry entry may name groups that the defaults' list lacks.
      if (const StyleRuleGroups* rule = find_style_rule_groups(d.rule_id)) {
        // The defaults' order is kept and missing groups go to the end: {"case"} with a registry
        // entry {"case", "case::keyword"} becomes {"case", "case::keyword"}. Position matters,
        // because a later group's layer overrides an earlier one.
        std::vector<std::string_view> groups(d.groups.begin(), d.groups.end());
        for (std::string_view g : rule->groups) {
          if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
        }
        // Groups are only ever added, so an equal size means nothing was new and the row can keep
        // the generated list.
        if (groups.size() != d.groups.size()) {
          built.extended_groups.push_back(std::move(groups));
          // The view must be taken from the stored list; the local one has been moved from and
          // ends with this block.
          d.groups = built.extended_groups.back();
        }
      }
      out.push_back(d);
    }
    built.options = std::make_unique<std::atomic<const OptionMap*>[]>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) built.options[i].store(nullptr, std::memory_order_relaxed);
    const std::span<const StyleRuleGroups> registry = style_rule_groups();
    // Rows are numbered in 16 bits and ids measured in 32.
    if (out.size() > 0xFFFF) {
      // A larger row number would be cut to 16 bits in the slot and silently answer with another
      // rule's defaults.
      std::fputs("too many built-in rules\n", stderr);
      std::abort();
    }
    // The size ends at least twice the number of possible entries, so probes stay short and always
    // reach a free slot. For 200 entries it doubles from 16 up to 512.
    std::size_t slots = 16;
    while (slots < 2 * (out.size() + registry.size())) slots *= 2;
    built.by_address.resize(slots);
    for (std::size_t i = 0; i < out.size(); ++i) built.add_address(out[i].rule_id, i);
    for (const StyleRuleGroups& entry : registry) {
      // The registry may hold the same id text at another address, so that address is entered too,
      // pointing at the same row. Entries without built-in defaults are left out.
      if (const std::optional<std::size_t> position = builtin_rule_position(entry.rule_id)) {
        built.add_address(entry.rule_id, *position);
      }
    }
    return built;
  }();
  return table;
}

const std::vector<StyleDefaults>& style_defaults() { return style_defaults_table().rows; }

const StyleDefaults* find_style_defaults(std::string_view id) { return style_defaults_table().find(id); }

const OptionMap& default_options(const StyleDefaults& defaults) { return style_defaults_table().options_of(defaults); }

bool default_fixable(std::string_view rule_id) { return style_defaults_table().fixable(rule_id); }

// Visits the layers from general to specific: global, then groups in list order, then the rule
// itself. Visitors overwrite what they have, so with `disable` true globally and false for group
// "case", the rules of "case" stay on unless a later group or their own layer turns them off.
template <typename Groups, typename Visit>
void for_each_layer(const Config& config, std::string_view rule_id, const Groups& groups,
                    Visit&& visit) {
  visit(config.global_layer);
  for (const auto& g : groups) {
    // The conversion lets one body serve lists of std::string and of std::string_view. Looking up
    // with find leaves the map without new, empty layers.
    auto it = config.group_layers.find(std::string_view(g));
    if (it != config.group_layers.end()) visit(it->second);
  }
  auto it = config.rule_layers.find(rule_id);
  if (it != config.rule_layers.end()) visit(it->second);
}

// Each field is settled on its own: a layer that leaves one unset keeps what earlier layers or the
// defaults gave. `options` is taken by value, so shared defaults are not modified.
template <typename Groups>
ResolvedRuleSettings apply_layers(const Config& config, std::string_view rule_id,
                                  const Groups& groups, bool enabled, bool severity_error,
                                  OptionMap options) {
  ResolvedRuleSettings out;
  out.enabled = enabled;
  out.severity_error = severity_error;
  out.options = std::move(options);
  out.fixable = default_fixable(rule_id);
  // Tells a configured `fixable` apart from the default, even when both have the same value.
  out.fixable_set = false;
  for_each_layer(config, rule_id, groups, [&](const RuleSettings& layer) {
    if (layer.disable) out.enabled = !*layer.disable;
    if (layer.severity_error) out.severity_error = *layer.severity_error;
    if (layer.fixable) {
      out.fixable = *layer.fixable;
      out.fixable_set = true;
    }
    // An option is replaced as a whole; a list in a later layer is not joined to the earlier one.
    for (const auto& [name, value] : layer.options) out.options.insert_or_assign(name, value);
  });
  return out;
}

// Messages are joined piecewise; chains of `+` on temporaries trip a false -Wrestrict in
// GCC 12 at -O3.
std::string join_text(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

}  // namespace

// Adds to what `layer` already holds, so several blocks can build up one layer. Returns the
// message of the first bad entry; entries before it stay merged, so a failure leaves the layer
// partly updated.
std::optional<std::string> merge_rule_settings(RuleSettings& layer, const ConfigValue& value,
                                               std::string_view name) {
  const ConfigMapping* map = value.untagged().as_mapping();
  if (map == nullptr) return join_text({"settings of `", name, "` must be a mapping"});
  for (const ConfigEntry& entry : *map) {
    std::string key = key_text(entry.key);
    const ConfigValue& v = entry.value.untagged();
    // Reads `key` when called, so it must not be used after the last branch has moved the key
    // away. It shows the value as written, with its tag.
    auto invalid = [&] {
      return join_text({"`", name, ".", key, "` has an invalid value ", entry.value.debug_string()});
    };
    if (key == "disable" || key == "fixable") {
      const bool* flag = v.as_bool();
      if (flag == nullptr) return invalid();
      (key == "disable" ? layer.disable : layer.fixable) = *flag;
    } else if (key == "severity") {
      const std::string* text = v.as_string();
      if (text == nullptr) return invalid();
      // The case of the word does not matter: "Error" and "ERROR" both set error.
      std::string lower = ascii_lower(*text);
      if (lower == "error") {
        layer.severity_error = true;
      } else if (lower == "warning") {
        layer.severity_error = false;
      } else {
        return invalid();
      }
    } else if (key == "phase" || key == "user_error_message") {
      // Fixed by the rule; configuration cannot change them.
    } else {
      // Any other name is accepted without a check and keeps its tag, so readers of options have
      // to look through tags themselves.
      layer.options.insert_or_assign(std::move(key), entry.value);
    }
  }
  return std::nullopt;
}

namespace {

// The keys `group` and `global` are reserved; every other key is taken as a rule id. Stops at the
// first failure, with earlier entries already in `config`.
std::optional<std::string> read_rule_layers(Config& config, const ConfigValue& value) {
  const ConfigMapping* map = value.untagged().as_mapping();
  if (map == nullptr) return std::string("`rule` must be a mapping");
  for (const ConfigEntry& entry : *map) {
    std::string key = key_text(entry.key);
    if (key == "group") {
      const ConfigMapping* groups = entry.value.untagged().as_mapping();
      if (groups == nullptr) return std::string("`rule.group` must be a mapping");
      for (const ConfigEntry& group : *groups) {
        std::string group_name = key_text(group.key);
        // Creates the layer on first mention and otherwise extends it. If one block sets `disable`
        // and a later one `severity` for the same group, both hold.
        RuleSettings& layer = config.group_layers[group_name];
        if (auto failure = merge_rule_settings(layer, group.value, group_name)) return failure;
      }
    } else if (key == "global") {
      if (auto failure = merge_rule_settings(config.global_layer, entry.value, "global")) {
        return failure;
      }
    } else {
      // An unknown id is noted but not refused, and its settings are still stored below. Lint ids
      // are not looked up here, and an id named in several blocks is noted each time.
      if (!is_lint_id(key) && builtin_default_rule(key) == nullptr) {
        config.unknown_rule_ids.push_back(key);
      }
      RuleSettings& layer = config.rule_layers[key];
      if (auto failure = merge_rule_settings(layer, entry.value, key)) return failure;
    }
  }
  return std::nullopt;
}

// Entry i belongs to registry row i; find_style_rule_settings relies on this shared order.
std::shared_ptr<const StyleRuleSettingsTable> build_style_rule_settings(const Config& config) {
  auto table = std::make_shared<StyleRuleSettingsTable>();
  const std::span<const StyleRuleGroups> rows = style_rule_groups();
  table->rules.reserve(rows.size());
  for (const StyleRuleGroups& row : rows) {
    // Options start empty, so this table holds only configured ones. Use resolve_rule_settings
    // where the built-in option values are needed as well.
    table->rules.push_back(
        apply_layers(config, row.rule_id, row.groups, row.enabled_by_default, row.error_by_default, OptionMap()));
  }
  return table;
}

}  // namespace

std::optional<std::string> read_rule_block(Config& config, const ConfigValue& value) {
  std::optional<std::string> failure = read_rule_layers(config, value);
  // Done after a failure too, because some layers may have changed before it.
  rebuild_style_rule_settings(config);
  return failure;
}

// Puts a new table in place and leaves the old one unchanged for other holders. References and
// pointers obtained earlier from this `Config` can dangle once the old table's last holder is
// gone.
void rebuild_style_rule_settings(Config& config) { config.style_rule_settings = build_style_rule_settings(config); }

const StyleRuleSettingsTable& style_rule_settings(const Config& config) {
  if (config.style_rule_settings) return *config.style_rule_settings;
  // Serves a `Config` that has no table yet. It is built from an empty `Config`, so layers set by
  // hand without a rebuild are not reflected in it.
  static const std::shared_ptr<const StyleRuleSettingsTable> defaults = build_style_rule_settings(Config());
  return *defaults;
}

// The binary search needs the registry sorted by rule id. Null means the id is not in the
// registry, whatever the configuration says about it.
const ResolvedRuleSettings* find_style_rule_settings(const Config& config, std::string_view rule_id) {
  const std::span<const StyleRuleGroups> rows = style_rule_groups();
  const auto it = std::lower_bound(rows.begin(), rows.end(), rule_id,
                                   [](const StyleRuleGroups& row, std::string_view id) { return row.rule_id < id; });
  // lower_bound gives the first id not below the wanted one, which can be a different rule.
  if (it == rows.end() || it->rule_id != rule_id) return nullptr;
  return &style_rule_settings(config).rules[static_cast<std::size_t>(it - rows.begin())];
}

ResolvedRuleSettings apply_settings_layers(const Config& config, std::string_view rule_id,
                                           std::span<const std::string_view> groups,
                                           bool enabled, bool severity_error, OptionMap options) {
  return apply_layers(config, rule_id, groups, enabled, severity_error, std::move(options));
}

ResolvedRuleSettings apply_settings_layers(const Config& config, std::string_view rule_id,
                                           std::span<const std::string> groups, bool enabled,
                                           bool severity_error, OptionMap options) {
  return apply_layers(config, rule_id, groups, enabled, severity_error, std::move(options));
}

// Gives the full settings, built-in options included, or nothing for an id that neither source
// knows. Each call copies the options, so frequent queries are better served by the resolved
// table.
std::optional<ResolvedRuleSettings> resolve_rule_settings(const Config& config,
                                                          std::string_view rule_id) {
  if (is_lint_id(rule_id)) {
    const LintCatalogueRow* row = lint_rule_row(rule_id);
    if (row == nullptr) return std::nullopt;
    // The class group comes second, so its layer overrides the one for "lint".
    const std::string_view groups[] = {"lint", lint_class_group_word(row->lint_class)};
    return apply_layers(config, rule_id, std::span<const std::string_view>(groups), row->enabled, true,
                        OptionMap());
  }
  const StyleDefaults* defaults = find_style_defaults(rule_id);
  if (defaults == nullptr) return std::nullopt;
  return apply_layers(config, rule_id, defaults->groups, defaults->enabled,
                      defaults->severity_error, default_options(*defaults));
}

// An unknown id gives false, so false does not mean that the rule is enabled.
bool rule_known_and_disabled(const Config& config, std::string_view rule_id) {
  if (is_lint_id(rule_id)) {
    const auto settings = resolve_rule_settings(config, rule_id);
    return settings && !settings->enabled;
  }
  const StyleDefaults* defaults = find_style_defaults(rule_id);
  if (defaults == nullptr) return false;
  bool enabled = defaults->enabled;
  // Same order as apply_layers, but only `disable` is followed, which avoids copying the options.
  for_each_layer(config, rule_id, defaults->groups, [&](const RuleSettings& layer) {
    if (layer.disable) enabled = !*layer.disable;
  });
  return !enabled;
}

std::size_t count_enabled_style_rules(const Config& config) {
  std::size_t count = 0;
  for (const StyleDefaults& d : style_defaults()) {
    // Rules whose defaults have no phase are left out of the count, even when enabled.
    if (!d.has_phase) continue;
    // Only `disable` decides whether a rule counts, so the options need not be copied.
    bool enabled = d.enabled;
    for_each_layer(config, d.rule_id, d.groups, [&](const RuleSettings& layer) {
      if (layer.disable) enabled = !*layer.disable;
    });
    if (enabled) ++count;
  }
  return count;
}

// "re:^u_" compiles "^u_" but keeps the whole entry as `text`; an entry without the prefix leaves
// `regex` unset. On failure `pattern` stays empty, which is what callers test.
AffixPatternResult parse_affix_pattern(std::string_view entry) {
  AffixPatternResult result;
  AffixPattern pattern;
  pattern.text = std::string(entry);
  constexpr std::string_view kRegexPrefix = "re:";
  if (entry.substr(0, kRegexPrefix.size()) == kRegexPrefix) {
    std::string error;
    pattern.regex = Regex::compile(entry.substr(kRegexPrefix.size()), &error);
    if (!pattern.regex) {
      result.failure = join_text({"`", entry, "` is not a regular expression: ", error});
      return result;
    }
  }
  result.pattern = std::move(pattern);
  return result;
}

// Hands out one result per call. After a bad entry the cursor is marked failed, so that failure is
// the last result and the remaining entries are not tried.
std::optional<AffixPatternResult> next_affix_pattern(AffixPatternCursor& cursor) {
  if (cursor.failed || cursor.position >= cursor.entries.size()) return std::nullopt;
  AffixPatternResult result = parse_affix_pattern(cursor.entries[cursor.position++]);
  if (!result.pattern) {
    cursor.failed = true;
    result.failure = join_text({cursor.rule_id, ": ", result.failure});
  }
  return result;
}

AffixPatternList collect_affix_patterns(std::string_view rule_id,
                                        std::span<const std::string> entries) {
  AffixPatternList out;
  AffixPatternCursor cursor{rule_id, entries};
  while (auto step = next_affix_pattern(cursor)) {
    if (!step->pattern) {
      // All or nothing: one bad entry also discards the good patterns before it.
      out.patterns.clear();
      out.failure = std::move(step->failure);
      break;
    }
    out.patterns.push_back(std::move(*step->pattern));
  }
  return out;
}

// The views point into `options`, which must outlive them unchanged. A single text counts as a
// list of one, and items that are not text are skipped: [a, 3, b] gives a and b. A missing option
// and one of another type both give an empty list.
std::vector<std::string_view> rule_option_list(const OptionMap& options, std::string_view name) {
  std::vector<std::string_view> out;
  const auto it = options.find(name);
  if (it == options.end()) return out;
  const ConfigValue& value = it->second;
  // Tags are looked through, as everywhere in rule options.
  const ConfigValue& untagged = value.untagged();
  if (const std::string* s = untagged.as_string()) {
    out.push_back(*s);
    return out;
  }
  if (const ConfigSequence* items = untagged.as_sequence()) {
    for (const ConfigValue& item : *items) {
      if (const std::string* s = item.untagged().as_string()) out.push_back(*s);
    }
  }
  return out;
}

}  // namespace dulko
