// The formatter-only rule families compiled into `FormatSettings`. Unless a step says
// otherwise a rule is resolved from the configuration layers alone (no built-in options), so
// the defaults stated here apply where configuration is silent.
#include "config/blank_line_settings.hpp"

#include <algorithm>

#include "config/config.hpp"
#include "config/construct_kinds.hpp"
#include "config/keyword_case_rules.hpp"
#include "config/rule_settings.hpp"
#include "catalogue/kdr_defaults.hpp"
#include "catalogue/whitespace_token_pairs.hpp"

namespace dulko {

namespace {

// The returned pointer refers into `options`, so it must not outlive that map. A missing key gives
// null; a found value comes back with its tag removed.
const ConfigValue* find_option(const OptionMap& options, std::string_view key) {
    const auto it = options.find(key);
    return it == options.end() ? nullptr : &it->second.untagged();
}

// Null covers both a missing option and one that is not text, so callers cannot tell these apart
// and treat both as unset.
const std::string* string_option(const OptionMap& options, std::string_view key) {
    const ConfigValue* value = find_option(options, key);
    return value == nullptr ? nullptr : value->as_string();
}

// Accepts a null `value`, so the result of `find_option` can be passed straight in. Text and
// numbers of a kind other than `PosInt` give no value.
std::optional<std::uint64_t> uint_number(const ConfigValue* value) {
    if (value == nullptr) return std::nullopt;
    const ConfigNumber* number = value->as_number();
    if (number == nullptr || number->kind != ConfigNumber::Kind::PosInt) return std::nullopt;
    return number->pos_int;
}

// A text that fails to compile is dropped without a warning, so the result can be shorter than the
// input and its positions need not match. The template serves both the `std::string` and the
// `std::string_view` overloads below.
template <typename Texts>
std::vector<Regex> compile_all(const Texts& texts) {
    std::vector<Regex> out;
    out.reserve(texts.size());
    for (const auto& text : texts) {
        if (auto regex = Regex::compile(text)) out.push_back(std::move(*regex));
    }
    return out;
}

std::optional<BlankLineStyle> style_from_text(std::string_view text) {
    if (text == "no_blank_line") return BlankLineStyle::NoBlankLine;
    if (text == "no_code") return BlankLineStyle::NoCode;
    // Two spellings share one policy: "allow_comment" is handled exactly as "require_blank_line".
    // An unknown text gives no value, which leaves the fallback and the warning to the caller.
    if (text == "require_blank_line" || text == "allow_comment") return BlankLineStyle::RequireBlankLine;
    return std::nullopt;
}

// "number_of_spaces" as text: a string unchanged, a non-negative integer in decimal.
std::optional<std::string> spaces_text(const ConfigValue* value) {
    if (value == nullptr) return std::nullopt;
    if (const std::string* text = value->as_string()) return *text;
    if (const auto n = uint_number(value)) return std::to_string(*n);
    return std::nullopt;
}

}  // namespace

std::vector<Regex> compile_pattern_list(std::span<const std::string> texts) { return compile_all(texts); }

std::vector<Regex> compile_pattern_list(std::span<const std::string_view> texts) {
    return compile_all(texts);
}

const PragmaRegionPatterns& builtin_pragma_region_patterns() {
    // Compiled on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost no regex compilation.
    static const PragmaRegionPatterns patterns{compile_pattern_list(kBuiltinPragmaOpenPatterns),
                                               compile_pattern_list(kBuiltinPragmaClosePatterns)};
    return patterns;
}

const BlankLinePolicies& default_blank_line_policies() {
    static const BlankLinePolicies policies = [] {
        BlankLinePolicies out;
        for (const BlankLineRule& rule : blank_line_rules()) {
            // A rule that is off by default gets no entry at all; absence from the map is how a
            // disabled rule is expressed, here and in `compile_blank_line_settings`.
            if (rule.enabled_by_default) out.emplace(rule.rule_id, rule.default_policy);
        }
        return out;
    }();
    return policies;
}

BlankLineSettings default_blank_line_settings() { return BlankLineSettings{}; }

BlankLineSettings compile_blank_line_settings(Config& config) {
    BlankLineSettings settings;
    // A fresh `BlankLineSettings` may already hold policies. They are emptied first because the
    // loop only adds enabled rules; a default entry left here would keep a disabled rule active.
    settings.policies.clear();
    settings.allow_library_clause = false;
    for (const BlankLineRule& rule : blank_line_rules()) {
        const ResolvedRuleSettings resolved =
            apply_settings_layers(config, rule.rule_id, rule.groups, rule.enabled_by_default,
                                  rule.error_by_default, {});
        if (!resolved.enabled) continue;
        // The rule's own default holds unless `style` is a known text. An unknown text keeps the
        // default and adds a warning; a `style` that is not text keeps it silently.
        BlankLineStyle style = rule.default_policy;
        if (const std::string* text = string_option(resolved.options, "style")) {
            if (const auto known = style_from_text(*text)) {
                style = *known;
            } else {
                push_config_warning(config, std::string(rule.rule_id) + ": unsupported style `" + *text + "`");
            }
        }
        settings.policies.emplace(rule.rule_id, style);
        // Only the exact text "yes" turns this on. With library_003 disabled the loop has already
        // moved on, so the flag keeps the false set above.
        if (rule.rule_id == "library_003") {
            const std::string* allow = string_option(resolved.options, "allow_library_clause");
            settings.allow_library_clause = allow != nullptr && *allow == "yes";
        }
    }

    static constexpr std::array<std::string_view, 1> kWhitespace = {"whitespace"};
    const ResolvedRuleSettings limit = apply_settings_layers(config, "whitespace_200", kWhitespace, true, true, {});
    if (!limit.enabled) {
        // Turning the rule off does not remove the limit but raises it to 255. With the rule on, a
        // missing value or one that `uint_number` rejects gives 1, without a warning.
        settings.blank_lines_allowed = 255;
    } else {
        settings.blank_lines_allowed = uint_number(find_option(limit.options, "blank_lines_allowed")).value_or(1);
    }

    const bool regions_on = std::any_of(kPragmaRuleIds.begin(), kPragmaRuleIds.end(), [&](std::string_view id) {
        return apply_settings_layers(config, id, kBlankLineGroups, true, true, {}).enabled;
    });
    if (!regions_on) {
        settings.region_patterns.reset();
    } else if (!config.pragma_patterns) {
        settings.region_patterns = builtin_pragma_region_patterns();
    } else {
        settings.region_patterns = PragmaRegionPatterns{compile_pattern_list(config.pragma_patterns->open),
                                                        compile_pattern_list(config.pragma_patterns->close)};
    }
    return settings;
}

std::array<AlignmentPolicy, kAlignmentRuleCount> compile_alignment_policies(const Config& config) {
    std::array<AlignmentPolicy, kAlignmentRuleCount> out = kDefaultAlignment;
    for (std::size_t i = 0; i < kAlignmentRuleCount; ++i) {
        // The index ties `kAlignmentRuleIds` to the policy array, so the order of both must stay
        // the same; a swapped id would configure another rule's policy.
        const ResolvedRuleSettings resolved =
            apply_settings_layers(config, kAlignmentRuleIds[i], kAlignmentGroups, true, true, {});
        AlignmentPolicy& policy = out[i];
        policy.enabled = resolved.enabled;
        // Each option falls back to the value already in `policy`, which is the built-in default
        // copied at the top. Options are read for disabled rules too.
        policy.blank_line_ends_group =
            bool_option(resolved.options, "blank_line_ends_group", policy.blank_line_ends_group);
        policy.comment_line_ends_group =
            bool_option(resolved.options, "comment_line_ends_group", policy.comment_line_ends_group);
        policy.include_lines_without_comments = bool_option(
            resolved.options, "include_lines_without_comments", policy.include_lines_without_comments);
        policy.compact_alignment = bool_option(resolved.options, "compact_alignment", policy.compact_alignment);
    }
    return out;
}

namespace {

// Tests only that the option is present, whatever its value; an unusable value must still get
// through to the warnings in `compile_spacing_overrides`.
bool sets_number_of_spaces(const RuleSettings& layer) { return layer.options.contains("number_of_spaces"); }

}  // namespace

std::vector<SpacingOverride> compile_spacing_overrides(Config& config) {
    std::vector<SpacingOverride> out;
    // The built-in values give no override, so with no layer setting the option there is
    // nothing to resolve (nor a table to read).
    const auto any_layer = [](const auto& layers) {
        return std::any_of(layers.begin(), layers.end(), [](const auto& entry) { return sets_number_of_spaces(entry.second); });
    };
    if (!sets_number_of_spaces(config.global_layer) && !any_layer(config.group_layers) && !any_layer(config.rule_layers)) {
        return out;
    }
    for (const WhitespaceTokenPairRule& rule : whitespace_token_pairs()) {
        const std::optional<ResolvedRuleSettings> resolved = resolve_rule_settings(config, rule.rule_id);
        if (!resolved || !resolved->enabled) continue;
        const ConfigValue* value = find_option(resolved->options, "number_of_spaces");
        if (value == nullptr) continue;
        const std::optional<std::string> text = spaces_text(value);
        if (!text) {
            // Reached for values such as -1 or a list, which are neither text nor a non-negative
            // integer. Only this rule is skipped; the loop goes on with the others.
            push_config_warning(config, rule.rule_id + ": number_of_spaces must be a number or \">=N\"");
            continue;
        }
        // The built-in value is turned into text as well, so that a built-in number 1 and a
        // configured "1" compare equal. A negative or otherwise typed built-in value leaves
        // `builtin` unset, and nothing is then skipped as equal.
        std::optional<std::string> builtin;
        if (const nlohmann::ordered_json* entry = builtin_default_rule(rule.rule_id);
            entry != nullptr && entry->is_object()) {
            const auto option = entry->find("number_of_spaces");
            if (option != entry->end()) {
                if (option->is_string()) {
                    builtin = option->get<std::string>();
                } else if (option->is_number_unsigned() ||
                           (option->is_number_integer() && option->get<std::int64_t>() >= 0)) {
                    builtin = std::to_string(option->get<std::uint64_t>());
                }
            }
        }
        // The comparison is on the raw text: ">= 1" differs from ">=1" and goes on to be parsed.
        if (builtin && *builtin == *text) continue;
        const std::string_view trimmed = trim_config_space(*text);
        SpacingKind kind = SpacingKind::Exact;
        std::string_view number = trimmed;
        // For ">= 2" the kind becomes `AtLeast`, the part after the sign is " 2", and trimming
        // leaves "2" to be parsed. Without the sign, "2" means exactly two spaces.
        if (trimmed.size() >= 2 && trimmed.starts_with(">=")) {
            kind = SpacingKind::AtLeast;
            number = trim_config_space(trimmed.substr(2));
        }
        const std::optional<std::uint64_t> spaces = parse_unsigned_decimal(number);
        if (!spaces) {
            push_config_warning(config, rule.rule_id + ": unsupported number_of_spaces `" + std::string(trimmed) + "`");
            continue;
        }
        // Exactly one space yields no override, whereas ">=1" does, since its kind is `AtLeast`.
        if (kind == SpacingKind::Exact && *spaces == 1) continue;
        if (!check_spacing_setting(config, rule.rule_id + ": number_of_spaces", *spaces)) continue;
        const auto kinds = construct_kind_by_name(rule.rule_id);
        // A rule can cover several token pairs, and each becomes an entry of its own with the same
        // kind, count and constructs. A side the pair leaves open keeps the entry's initial value.
        for (const WhitespaceTokenPair& pair : rule.pairs) {
            SpacingOverride entry;
            entry.kind = kind;
            entry.spaces = *spaces;
            entry.constructs.assign(kinds.begin(), kinds.end());
            if (pair.before) entry.before = std::string_view(*pair.before);
            if (pair.after) entry.after = std::string_view(*pair.after);
            out.push_back(std::move(entry));
        }
    }
    return out;
}

// `keyword_case` must hold its final value before this call, because the tables store only
// departures from it. After a change to it they have to be rebuilt.
void compile_keyword_case_tables(Config& config) {
    FormatSettings& settings = config.format_settings;
    // Both tables must start empty: an entry from an earlier call would be taken for a rule that
    // came first and reported as a disagreement.
    settings.keyword_case_by_construct.clear();
    settings.keyword_case_by_keyword.clear();
    const KeywordCase global = settings.keyword_case;
    std::vector<std::string> disagreements;
    for (const KeywordCaseRule& rule : keyword_case_rules()) {
        const ResolvedRuleSettings resolved =
            apply_settings_layers(config, rule.rule_id, kKeywordCaseGroups, true, true, {});
        // A disabled or unfixable rule still counts, as a wish to leave its keywords as written:
        // with a global case of upper, it adds `AsWritten` entries. An enabled, fixable rule
        // without a usable `case` is skipped instead.
        KeywordCase rule_case = KeywordCase::AsWritten;
        if (resolved.enabled && resolved.fixable) {
            const std::string* text = string_option(resolved.options, "case");
            if (text != nullptr && *text == "upper") {
                rule_case = KeywordCase::Upper;
            } else if (text != nullptr && *text == "lower") {
                rule_case = KeywordCase::Lower;
            } else {
                continue;
            }
        }
        if (rule_case == global) continue;
        const auto kinds = construct_kind_by_name(rule.rule_id);
        // A rule id with no construct kinds cannot be tied to a place in the source, so its case
        // is stored by keyword alone.
        if (kinds.empty()) {
            for (const std::string_view keyword : rule.keywords)
                settings.keyword_case_by_keyword[std::string(keyword)] = rule_case;
            continue;
        }
        for (const std::string_view keyword : rule.keywords) {
            auto& list = settings.keyword_case_by_construct[std::string(keyword)];
            for (const treelex::NodeKind kind : kinds) {
                const auto it = std::find_if(list.begin(), list.end(),
                                             [kind](const ConstructKeywordCase& p) { return p.first == kind; });
                if (it == list.end()) {
                    list.emplace_back(kind, rule_case);
                } else if (it->second != rule_case) {
                    std::string text;
                    // The 5 counts the fixed characters: two backticks, a space and two
                    // parentheses.
                    text.reserve(keyword.size() + rule.rule_id.size() + 5);
                    text.append("`").append(keyword).append("` (").append(rule.rule_id).append(")");
                    disagreements.push_back(std::move(text));
                }
            }
        }
    }
    // `std::unique` drops only neighbouring repeats. That suffices for a keyword clashing in
    // several kinds of one rule, because the kinds form the inner loop and their texts follow each
    // other.
    disagreements.erase(std::unique(disagreements.begin(), disagreements.end()), disagreements.end());
    if (!disagreements.empty()) {
        std::string joined;
        for (const std::string& text : disagreements) {
            if (!joined.empty()) joined += ", ";
            joined += text;
        }
        push_config_warning(config, "keyword case rules disagree for " + joined + "; the first rule wins");
    }
}

}  // namespace dulko
