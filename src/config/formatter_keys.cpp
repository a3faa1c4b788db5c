#include "config/formatter_keys.hpp"

#include <algorithm>
#include <array>

#include "catalogue/blank_line_table.hpp"
#include "catalogue/formatter_decision_map.hpp"
#include "catalogue/whitespace_token_pairs.hpp"
#include "config/blank_line_settings.hpp"
#include "config/keyword_case_rules.hpp"

namespace dulko {
namespace {

template <std::size_t N>
bool among(const std::array<std::string_view, N>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Rules whose options the formatter's settings read, with those options.
struct OwnOptions {
  std::string_view rule_id;
  // A rule with a single option leaves the second slot as an empty view, which the lookup loop
  // skips.
  std::array<std::string_view, 2> options;
};
constexpr std::array<OwnOptions, 17> kOwnOptions = {{
    {"port_007", {"spaces_before", "spaces_after"}},
    {"port_008", {"spaces_before", "spaces_after"}},
    {"port_009", {"spaces_before", "spaces_after"}},
    {"comment_004", {"number_of_spaces", {}}},
    {"entity_017", {"compact_alignment", {}}},
    {"entity_018", {"compact_alignment", {}}},
    {"component_017", {"compact_alignment", {}}},
    {"procedure_410", {"compact_alignment", {}}},
    {"instantiation_010", {"compact_alignment", {}}},
    {"generic_010", {"action", {}}},
    {"port_014", {"action", {}}},
    {"generic_map_004", {"action", {}}},
    {"port_map_004", {"action", {}}},
    {"concurrent_003", {"align_left", "align_paren"}},
    {"sequential_004", {"align_left", "align_paren"}},
    {"whitespace_200", {"blank_lines_allowed", {}}},
    {"library_003", {"style", "allow_library_clause"}},
}};

// Rules that the layout attribution names itself, beside the decision map.
constexpr std::array<std::string_view, 11> kAttributedItself = {
    "instantiation_010", "procedure_call_401", "component_017", "entity_017", "entity_018", "procedure_410",
    "procedure_411",     "port_007",           "port_008",      "port_009",   "whitespace_001"};

// Keeps the first position of a key that is reached through two tables, so a rule whose own
// options include `style` and which is also a blank-line rule lists that key once.
void add(FormatterRuleKeys& out, std::string key) {
  if (std::find(out.keys.begin(), out.keys.end(), key) == out.keys.end()) out.keys.push_back(std::move(key));
}

std::string option_key(std::string_view rule_id, std::string_view option) {
  return "rule." + std::string(rule_id) + "." + std::string(option);
}

}  // namespace

FormatterRuleKeys formatter_rule_keys(std::string_view rule_id) {
  FormatterRuleKeys out;
  // Only noted during the scan; the indentation keys are appended last, so the rule's own options
  // come before them.
  bool indents = false;
  for (const DecisionRule& row : formatter_decision_rows()) {
    // The scan goes on after a match, because a later row of the same rule may be the one whose
    // key starts with `Indent:`.
    if (row.rule_id != rule_id) continue;
    out.attributed = true;
    if (row.key.starts_with("Indent:")) indents = true;
  }
  // Attribution is separate from keys: an id listed here counts as attributed even if no table
  // below yields a key for it.
  if (among(kAttributedItself, rule_id)) out.attributed = true;
  for (const OwnOptions& own : kOwnOptions) {
    if (own.rule_id != rule_id) continue;
    for (std::string_view option : own.options) {
      if (!option.empty()) add(out, option_key(rule_id, option));
    }
    // Provisional: the blocks below replace this when the rule is also in their tables.
    out.disable = FormatterRuleKeys::Disable::UsesDefault;
  }
  // No limit on blank lines: they stay as written.
  if (rule_id == "whitespace_200") out.disable = FormatterRuleKeys::Disable::KeepsAsWritten;
  const auto blank = blank_line_rules();
  if (std::any_of(blank.begin(), blank.end(), [&](const BlankLineRule& r) { return r.rule_id == rule_id; })) {
    add(out, option_key(rule_id, "style"));
    // Replaces the `UsesDefault` that the own-options loop may have set for the same rule.
    out.disable = FormatterRuleKeys::Disable::KeepsAsWritten;
  }
  if (among(kAlignmentRuleIds, rule_id)) {
    for (std::string_view option :
         {"compact_alignment", "blank_line_ends_group", "comment_line_ends_group", "include_lines_without_comments"}) {
      add(out, option_key(rule_id, option));
    }
    out.disable = FormatterRuleKeys::Disable::UsesDefault;
  }
  if (among(kPragmaRuleIds, rule_id)) {
    add(out, "pragma.patterns");
    out.disable = FormatterRuleKeys::Disable::UsesDefault;
  }
  if (find_whitespace_token_pairs(rule_id) != nullptr) {
    add(out, option_key(rule_id, "number_of_spaces"));
    out.disable = FormatterRuleKeys::Disable::UsesDefault;
  }
  const auto cases = keyword_case_rules();
  if (std::any_of(cases.begin(), cases.end(), [&](const KeywordCaseRule& r) { return r.rule_id == rule_id; })) {
    // Keyword case rules count as attributed even without a row in the decision map.
    out.attributed = true;
    add(out, option_key(rule_id, "case"));
    // The shared keys follow the rule's own `case`, from the narrower groups to the global one.
    for (std::string_view key : {"rule.group.case::keyword.case", "rule.group.case.case", "rule.global.case"}) {
      add(out, std::string(key));
    }
    out.disable = FormatterRuleKeys::Disable::KeepsAsWritten;
  }
  // The disable effect is left alone here, so a rule matched by nothing but its indentation rows
  // stays at `HidesFindings`.
  if (indents) {
    for (std::string_view key : {"indent.tokens", "rule.global.indent_size", "rule.global.indent_style"}) {
      add(out, std::string(key));
    }
  }
  return out;
}

// In the last key, `RULE` is a placeholder for a rule id, whose actual keys come from
// `formatter_rule_keys`.
std::vector<FormatterKey> formatter_keys() {
  return {
      {"indent.tokens", "the indentation of each construct and of its keywords"},
      {"rule.global.indent_size", "the spaces of one indentation level"},
      {"rule.global.indent_style", "spaces, or smart_tabs for tabs"},
      {"rule.length_001.length", "the line length that long lines are wrapped at"},
      {"rule.group.case::keyword.case", "the case of keywords (lower or upper)"},
      {"linesep", "the line ends written"},
      {"dulko.reflow_comments", "whether long comments are reflowed"},
      {"pragma.patterns", "the comments that open and close regions left as written"},
      {"rule.RULE.*", "the options and the disable flag of the rule a change is reported under"},
  };
}

}  // namespace dulko
