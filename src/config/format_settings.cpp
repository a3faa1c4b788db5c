// Defaults, option readers and the compilation order of the formatter settings. The families
// of formatter-only rules are compiled in blank_line_settings.cpp, the indentation table in
// indent_table.cpp.
#include "config/format_settings.hpp"

#include <array>
#include <charconv>

#include "config/blank_line_settings.hpp"
#include "config/config.hpp"
#include "config/indent_table.hpp"
#include "config/same_line_actions.hpp"
#include "util/utf8.hpp"

namespace dulko {

using treelex::NodeKind;

namespace {

// Returns a pointer into the option map, or null when the key is missing, so it is valid only
// while the map stays unchanged.
const ConfigValue* find_option(const OptionMap& options, std::string_view key) {
    const auto it = options.find(key);
    return it == options.end() ? nullptr : &it->second.untagged();
}

// Accepts null so that a lookup can be passed in directly. Text is refused even when it holds
// digits; `uint_option` is the reader that also takes text.
std::optional<std::uint64_t> non_negative_integer(const ConfigValue* value) {
    if (value == nullptr) return std::nullopt;
    const ConfigNumber* number = value->as_number();
    if (number == nullptr || number->kind != ConfigNumber::Kind::PosInt) return std::nullopt;
    return number->pos_int;
}

// A layer that was not configured gives null, which `first_layer_option` skips.
const RuleSettings* find_layer(const std::map<std::string, RuleSettings, std::less<>>& layers,
                              std::string_view name) {
    const auto it = layers.find(name);
    return it == layers.end() ? nullptr : &it->second;
}

// The option `key` of the first layer that has it.
const ConfigValue* first_layer_option(std::initializer_list<const RuleSettings*> layers, std::string_view key) {
    for (const RuleSettings* layer : layers) {
        if (layer == nullptr) continue;
        // Presence decides, not validity: a layer with an unusable value still hides the layers
        // after it. The caller then finds the wrong type and keeps the default instead of falling
        // through to the global layer.
        if (const ConfigValue* value = find_option(layer->options, key)) return value;
    }
    return nullptr;
}

// Decodes one UTF-8 scalar at the front or back; returns its length, 0 when ill-formed.
std::size_t front_space_length(std::string_view s) {
    if (s.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) return is_unicode_space(b0) ? 1 : 0;
    // The lead byte gives the length: 0xE3 means three bytes. A continuation byte, 0x80 to 0xBF,
    // cannot start a character and gives 0.
    std::size_t len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (len == 0 || s.size() < len) return 0;
    // The shifted mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
    // three, 0x07 for four. For E3 80 80 this starts at 3, and the two rounds below bring it to
    // U+3000.
    std::uint32_t cp = b0 & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return is_unicode_space(cp) ? len : 0;
}

// Steps back over at most four bytes to the nearest one that is not a continuation byte, then
// decodes forward from it. The decoded length must reach exactly to the end: after a space and a
// stray 0x80, the decoder reports 1 where 2 is needed, so nothing is trimmed.
std::size_t back_space_length(std::string_view s) {
    for (std::size_t len = 1; len <= 4 && len <= s.size(); ++len) {
        const auto b = static_cast<unsigned char>(s[s.size() - len]);
        if ((b & 0xC0) != 0x80) return front_space_length(s.substr(s.size() - len)) == len ? len : 0;
    }
    return 0;
}

// The clause kinds whose closing parenthesis may stay on the last line, with their rules.
constexpr std::array<std::pair<std::string_view, NodeKind>, 4> kSameLineActions = {{
    {"generic_010", NodeKind::GenericClause},
    {"port_014", NodeKind::PortClause},
    {"generic_map_004", NodeKind::GenericMapAspect},
    {"port_map_004", NodeKind::PortMapAspect},
}};

}  // namespace

// Both loops end when the length helper returns 0, which covers empty text, a non-space and
// ill-formed bytes. The result is a view of the argument's characters and must not outlive them.
std::string_view trim_config_space(std::string_view text) {
    while (const std::size_t n = front_space_length(text)) text.remove_prefix(n);
    while (const std::size_t n = back_space_length(text)) text.remove_suffix(n);
    return text;
}

std::optional<std::uint64_t> parse_unsigned_decimal(std::string_view text) {
    text = trim_config_space(text);
    // One plus sign is accepted, so " +12 " reads as 12, while "++12" fails the digit check and
    // "+" alone is caught as empty.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With the digits already checked, this catches overflow: 18446744073709551616 is one above
    // the largest 64-bit value and gives none.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool bool_option(const OptionMap& options, std::string_view key, bool fallback) {
    const ConfigValue* value = find_option(options, key);
    if (value == nullptr) return fallback;
    // Text is true only when it is exactly "yes"; "Yes" and "true" are false and do not give the
    // fallback. The fallback is for a missing option or a value that is neither text nor a
    // boolean.
    if (const std::string* text = value->as_string()) return *text == "yes";
    if (const bool* flag = value->as_bool()) return *flag;
    return fallback;
}

bool compact_alignment_option(const OptionMap& options) { return bool_option(options, "compact_alignment", true); }

// Takes a number or decimal text. None stands for a missing option as well as an unreadable one,
// so callers keep their current value in both cases.
std::optional<std::uint64_t> uint_option(const OptionMap& options, std::string_view key) {
    const ConfigValue* value = find_option(options, key);
    if (value == nullptr) return std::nullopt;
    if (const auto n = non_negative_integer(value)) return n;
    if (const std::string* text = value->as_string()) return parse_unsigned_decimal(*text);
    return std::nullopt;
}

// Written by hand because the regions hold compiled expressions, which are compared here by their
// pattern text, in order.
bool operator==(const BlankLineSettings& a, const BlankLineSettings& b) {
    auto same_patterns = [](const std::vector<Regex>& x, const std::vector<Regex>& y) {
        // The sizes must agree before the loop may index both vectors with the same counter.
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].pattern() != y[i].pattern()) return false;
        return true;
    };
    // Both sides must have patterns or both lack them; after this, testing `a` alone is enough
    // before both are dereferenced.
    if (a.region_patterns.has_value() != b.region_patterns.has_value()) return false;
    if (a.region_patterns && (!same_patterns(a.region_patterns->open, b.region_patterns->open) ||
                              !same_patterns(a.region_patterns->close, b.region_patterns->close)))
        return false;
    return a.policies == b.policies && a.blank_lines_allowed == b.blank_lines_allowed &&
           a.allow_library_clause == b.allow_library_clause;
}

// Compares field by field, so a new setting has to be added here too, or two settings that differ
// only in it will compare equal.
bool operator==(const FormatSettings& a, const FormatSettings& b) {
    return a.indent_table == b.indent_table && a.spacing_overrides == b.spacing_overrides &&
           a.same_line_close_kinds == b.same_line_close_kinds && a.blank_lines == b.blank_lines &&
           a.keyword_case_by_construct == b.keyword_case_by_construct && a.line_length == b.line_length &&
           a.indent_size == b.indent_size && a.keyword_case_by_keyword == b.keyword_case_by_keyword &&
           a.port_spacing == b.port_spacing && a.comment_spaces == b.comment_spaces &&
           a.alignment == b.alignment && a.entity_017_enabled == b.entity_017_enabled &&
           a.component_017_enabled == b.component_017_enabled &&
           a.procedure_410_enabled == b.procedure_410_enabled &&
           a.instantiation_010_enabled == b.instantiation_010_enabled &&
           a.entity_018_enabled == b.entity_018_enabled && a.entity_018_compact == b.entity_018_compact &&
           a.entity_017_compact == b.entity_017_compact && a.component_017_compact == b.component_017_compact &&
           a.procedure_410_compact == b.procedure_410_compact &&
           a.instantiation_010_compact == b.instantiation_010_compact && a.smart_tabs == b.smart_tabs &&
           a.assignment_align_left == b.assignment_align_left && a.reflow_comments == b.reflow_comments &&
           a.keyword_case == b.keyword_case && a.line_separator == b.line_separator;
}

FormatSettings default_format_settings() { return FormatSettings{}; }

// Returns whether the value may be stored. Callers put the assignment behind it, so an
// out-of-range number leaves the setting as it was and the failure is recorded in the
// configuration.
bool check_spacing_setting(Config& config, std::string_view name, std::uint64_t value) {
    if (value <= kLargestSpacingSetting) return true;
    // The first error is kept; later ones still return false but do not overwrite its message.
    if (!config.setting_error) {
        config.setting_error = std::string(name) + ": " + std::to_string(value) +
                               " is out of range; the accepted range is 0 to " +
                               std::to_string(kLargestSpacingSetting);
    }
    return false;
}

// Fills the settings in numbered steps whose order matters: warnings are added as the steps run,
// and step 15 must follow step 5 because it overrides the case chosen there. Results are written
// straight into `config` through the reference `fs`.
void compile_format_settings(Config& config) {
    FormatSettings& fs = config.format_settings;

    // 1. Unknown rule ids: reported unless local rules may implement them.
    const std::vector<std::string> unknown = std::move(config.unknown_rule_ids);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    config.unknown_rule_ids.clear();
    if (!config.local_rules) {
        for (const std::string& id : unknown)
            push_config_warning(config, "rule `" + id + "` is not implemented by dulko; its settings are ignored");
    }

    const RuleSettings* global = &config.global_layer;

    // 2. Line length: length_001, then the group "length", then global.
    if (const ConfigValue* length = first_layer_option(
            {find_layer(config.rule_layers, "length_001"), find_layer(config.group_layers, "length"), global},
            "length")) {
        // A length of another type, such as text, is ignored and the default stays.
        if (const auto n = non_negative_integer(length)) fs.line_length = *n;
    }

    // 3. and 4. Indent size and style come from the global layer only.
    if (const auto n = non_negative_integer(find_option(global->options, "indent_size"))) {
        // The range check runs before the assignment, so an excessive size records an error and
        // keeps the previous indent.
        if (check_spacing_setting(config, "indent_size", *n)) fs.indent_size = *n;
    }
    if (const ConfigValue* style = find_option(global->options, "indent_style")) {
        if (const std::string* text = style->as_string()) {
            // "spaces" needs no action, since it leaves `smart_tabs` at its existing value; any
            // other text gives a warning and is otherwise ignored.
            if (*text == "smart_tabs") {
                fs.smart_tabs = true;
            } else if (*text != "spaces") {
                push_config_warning(config, "indent_style `" + *text + "` is not supported");
            }
        }
    }

    // 5. Keyword case: "case::keyword", then "case", then global.
    const RuleSettings* case_keyword = find_layer(config.group_layers, "case::keyword");
    // Both case layers are kept in variables because step 15 looks at their disable flags again.
    const RuleSettings* case_group = find_layer(config.group_layers, "case");
    if (const ConfigValue* value = first_layer_option({case_keyword, case_group, global}, "case")) {
        if (const std::string* text = value->as_string()) {
            if (*text == "lower") {
                fs.keyword_case = KeywordCase::Lower;
            } else if (*text == "upper") {
                fs.keyword_case = KeywordCase::Upper;
            } else {
                push_config_warning(config, "keyword case `" + *text + "` is not supported");
            }
        }
    }

    // 6. and 7. Blank lines, pragma regions and alignment policies.
    fs.blank_lines = compile_blank_line_settings(config);
    fs.alignment = compile_alignment_policies(config);

    // 8. Colon alignment: enabled flags, then compact flags, unknown rules counting as on.
    {
        // Paired by index with the pointer array that follows: entry 0, "entity_017", sets
        // `entity_017_enabled`. Reordering one array without the other would assign flags to the
        // wrong rules.
        static constexpr std::array<std::string_view, 5> kEnabledIds = {
            "entity_017", "component_017", "procedure_410", "instantiation_010", "entity_018"};
        bool* const enabled[] = {&fs.entity_017_enabled, &fs.component_017_enabled, &fs.procedure_410_enabled,
                                 &fs.instantiation_010_enabled, &fs.entity_018_enabled};
        for (std::size_t i = 0; i < kEnabledIds.size(); ++i) {
            const auto resolved = resolve_rule_settings(config, kEnabledIds[i]);
            *enabled[i] = resolved ? resolved->enabled : true;
        }
        // This list starts with "entity_018", unlike the one above, so its indices match its own
        // pointer array and not the enabled one.
        static constexpr std::array<std::string_view, 5> kCompactIds = {
            "entity_018", "entity_017", "component_017", "procedure_410", "instantiation_010"};
        bool* const compact[] = {&fs.entity_018_compact, &fs.entity_017_compact, &fs.component_017_compact,
                                 &fs.procedure_410_compact, &fs.instantiation_010_compact};
        for (std::size_t i = 0; i < kCompactIds.size(); ++i) {
            const auto resolved = resolve_rule_settings(config, kCompactIds[i]);
            *compact[i] = resolved ? compact_alignment_option(resolved->options) : true;
        }
    }

    // 9. Spacing overrides of the whitespace rules.
    fs.spacing_overrides = compile_spacing_overrides(config);

    // 10. Port spacing; a zero is raised to one space.
    {
        static constexpr std::array<std::string_view, 3> kPortIds = {"port_007", "port_008", "port_009"};
        for (std::size_t i = 0; i < kPortIds.size(); ++i) {
            const auto resolved = resolve_rule_settings(config, kPortIds[i]);
            // A disabled or unknown rule leaves its slot untouched, including the raise to one
            // space below.
            if (!resolved || !resolved->enabled) continue;
            // The slot follows the position in the id list: port_007 is 0, port_008 is 1 and
            // port_009 is 2.
            PortSpacing& spacing = fs.port_spacing[i];
            const std::string id(kPortIds[i]);
            if (const auto n = uint_option(resolved->options, "spaces_before")) {
                if (check_spacing_setting(config, id + ": spaces_before", *n)) spacing.spaces_before = *n;
            }
            if (const auto n = uint_option(resolved->options, "spaces_after")) {
                if (check_spacing_setting(config, id + ": spaces_after", *n)) spacing.spaces_after = *n;
            }
            // Applied after both options are read, so it catches a configured zero as well as a
            // zero already in the slot.
            if (spacing.spaces_before == 0) spacing.spaces_before = 1;
            if (spacing.spaces_after == 0) spacing.spaces_after = 1;
        }
    }

    // 11. Clauses whose closing parenthesis stays on the last line.
    fs.same_line_close_kinds.clear();
    {
        // The cursor remembers the position in the table between calls, and the loop ends when no
        // further kind is returned. Clearing the list first keeps a repeated compilation from
        // adding the same kinds twice.
        SameLineCursor<NodeKind> cursor{kSameLineActions};
        while (const auto kind = next_same_line_action(config, cursor)) fs.same_line_close_kinds.push_back(*kind);
    }

    // 12. Comment spacing from comment_004's ">=N".
    if (const auto resolved = resolve_rule_settings(config, "comment_004"); resolved && resolved->enabled) {
        std::string text;
        if (const ConfigValue* value = find_option(resolved->options, "number_of_spaces")) {
            if (const std::string* s = value->as_string()) {
                // Text and plain numbers are brought to one textual form, so ">=2", ">= 2", "2"
                // and the number 2 all reach the parser below as "2".
                text = *s;
            } else if (const auto n = non_negative_integer(value)) {
                text = std::to_string(*n);
            }
        }
        std::string_view rest = trim_config_space(text);
        if (rest.size() >= 2 && rest.starts_with(">=")) rest = trim_config_space(rest.substr(2));
        // If the option is missing, the text is empty and parsing gives none, so the default
        // spacing stays.
        if (const auto n = parse_unsigned_decimal(rest)) {
            // Zero is raised to one: ">=0" sets one space.
            if (check_spacing_setting(config, "comment_004: number_of_spaces", *n)) fs.comment_spaces = *n == 0 ? 1 : *n;
        }
    }

    // 13. Continued assignment lines aligned left.
    fs.assignment_align_left = false;
    // Either rule is enough to turn the setting on, and the loop stops at the first that does.
    for (const std::string_view id : {std::string_view("concurrent_003"), std::string_view("sequential_004")}) {
        const auto resolved = resolve_rule_settings(config, id);
        if (!resolved || !resolved->enabled) continue;
        const ConfigValue* left = find_option(resolved->options, "align_left");
        const ConfigValue* paren = find_option(resolved->options, "align_paren");
        const std::string* left_text = left == nullptr ? nullptr : left->as_string();
        const std::string* paren_text = paren == nullptr ? nullptr : paren->as_string();
        // Both options must be present as text, with `align_left` "yes" and `align_paren` "no". A
        // missing one leaves the setting off for this rule.
        if (left_text != nullptr && *left_text == "yes" && paren_text != nullptr && *paren_text == "no") {
            fs.assignment_align_left = true;
            break;
        }
    }

    // 14. Indentation table from the merged `indent.tokens`.
    {
        // Stays null when there is no indent object, no "tokens" entry or an explicit null, so the
        // table compiler sees one form for all three. Otherwise it points into
        // `config.raw_indent`.
        const nlohmann::ordered_json* tokens = nullptr;
        if (config.raw_indent && config.raw_indent->is_object()) {
            const auto it = config.raw_indent->find("tokens");
            if (it != config.raw_indent->end() && !it->is_null()) tokens = &*it;
        }
        IndentTableResult result = compile_indent_table(tokens);
        fs.indent_table = std::move(result.table);
        for (const std::string& message : result.messages) push_config_warning(config, message);
    }

    // 15. A disabled keyword-case group leaves every keyword as written.
    if (case_keyword != nullptr && case_keyword->disable == true) {
        fs.keyword_case = KeywordCase::AsWritten;
    } else if (case_group != nullptr && case_group->disable == true) {
        fs.keyword_case = KeywordCase::AsWritten;
    }

    // 16. Keyword-case rules against the global case; its warning comes last.
    compile_keyword_case_tables(config);
}

}  // namespace dulko
