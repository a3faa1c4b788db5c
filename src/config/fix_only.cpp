// Parsing of the fix-only file; the first problem ends parsing with its message.
#include "config/fix_only.hpp"

#include <algorithm>

#include "config/config_value.hpp"

namespace dulko {

// Checks one level of nesting at a time, so each lookup runs on a value already known to be a
// mapping. The pointers taken on the way refer into `parsed`, which must outlive them.
std::variant<FixOnlyTable, std::string> parse_fix_only(std::string_view text) {
    ConfigParseResult parsed = parse_config_text(text);
    if (!parsed.ok()) return std::move(parsed.error);
    static const std::string kShape = "expected {\"fix\": {\"rule\": {...}}}";
    const ConfigValue& doc = parsed.value.untagged();
    if (doc.as_mapping() == nullptr) return kShape;
    const ConfigValue* fix = doc.find("fix");
    if (fix == nullptr || fix->untagged().as_mapping() == nullptr) return kShape;
    const ConfigValue* rule = fix->find("rule");
    if (rule == nullptr || rule->untagged().as_mapping() == nullptr) return kShape;

    FixOnlyTable table;
    for (const ConfigEntry& entry : *rule->untagged().as_mapping()) {
        const std::string* id = config_key_text(entry.key);
        if (id == nullptr) return std::string("rule names must be strings");
        const ConfigSequence* items = entry.value.untagged().as_sequence();
        if (items == nullptr) return *id + ": expected a list";
        FixOnlyLines lines;
        // One "all" decides for the whole list, and its other items are then not checked. An empty
        // list stores no lines, so the rule may fix nothing.
        lines.all = std::any_of(items->begin(), items->end(), [](const ConfigValue& item) {
            const std::string* s = item.untagged().as_string();
            return s != nullptr && *s == "all";
        });
        if (!lines.all) {
            lines.lines.reserve(items->size());
            for (const ConfigValue& item : *items) {
                const ConfigNumber* number = item.untagged().as_number();
                // Negative numbers, fractions and quoted numbers such as "7" all end parsing with
                // this message.
                if (number == nullptr || number->kind != ConfigNumber::Kind::PosInt)
                    return *id + ": expected \"all\" or line numbers";
                lines.lines.push_back(number->pos_int);
            }
        }
        // If an id occurs again, the later list replaces the earlier one; they are not merged.
        table.insert_or_assign(*id, std::move(lines));
    }
    return table;
}

bool fix_only_allows(const FixOnlyTable& table, std::string_view rule_id, std::uint64_t line) {
    const auto it = table.find(rule_id);
    if (it == table.end()) return false;
    if (it->second.all) return true;
    const auto& lines = it->second.lines;
    // A linear search, because the lines keep file order and may be unsorted.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace dulko
