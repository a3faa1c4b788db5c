// The case rules: one row per rule (its id and the collector of the names it judges)
// over the one shared check, and the exponent rule with a check of its own.
#include <string>
#include <string_view>

#include "config/rule_settings.hpp"
#include "rules/case.hpp"
#include "rules/case_selectors.hpp"
#include "rules/name_collectors.hpp"
#include "rules/rule_context.hpp"
#include "tokens/token_kind.hpp"

namespace dulko {

// Each row defines `check_<id>`, which judges the collector's tokens under the rule's case
// options; for example port_010 turns `port (Clk : in bit)` into `port (clk : in bit)`.
#define CASE_RULE(id, collector)                                                                    \
  void check_##id(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) { \
    check_token_case(ctx, settings, out, #id, collector);                                          \
  }

// Defines one check function per case rule. Each generated function passes its collector and its
// id to `check_token_case`, which runs the collector, judges the identifiers it returns and
// appends the findings to `out`, so the rows differ only in id and in the tokens they pick. The id
// is both part of the function's name and, turned into a string, the rule id of its findings, so
// the two cannot drift apart. The exponent check walks the document's tokens itself, because its
// tokens are literals, which the shared check skips, and just one letter of each is judged.
CASE_RULE(alias_declaration_502, collect_alias_designators)
CASE_RULE(architecture_011, collect_architecture_end_names)
CASE_RULE(architecture_013, collect_architecture_names)
CASE_RULE(architecture_014, collect_architecture_entity_names)
CASE_RULE(attribute_500, collect_predefined_attributes)
CASE_RULE(attribute_declaration_501, collect_attribute_names)
CASE_RULE(attribute_declaration_502, collect_attribute_type_marks)
CASE_RULE(attribute_specification_501, collect_attribute_designators)
CASE_RULE(block_500, collect_block_labels)
CASE_RULE(block_506, collect_block_end_labels)
CASE_RULE(component_008, collect_component_names)
CASE_RULE(component_012, collect_component_end_names)
CASE_RULE(constant_004, collect_constant_names)
CASE_RULE(context_012, collect_context_names)
CASE_RULE(context_016, collect_context_end_names)
CASE_RULE(context_ref_500, collect_context_ref_libraries)
CASE_RULE(context_ref_501, collect_context_ref_contexts)
CASE_RULE(entity_008, collect_entity_names)
CASE_RULE(entity_012, collect_entity_end_names)
CASE_RULE(file_500, collect_file_names)
CASE_RULE(file_open_information_501, collect_file_open_kinds)
CASE_RULE(function_017, collect_function_designators)
CASE_RULE(function_506, collect_function_end_designators)
CASE_RULE(function_507, collect_function_parameter_names)
CASE_RULE(generate_005, collect_generate_labels)
CASE_RULE(generate_012, collect_generate_end_labels)
CASE_RULE(generic_007, collect_generic_names)
CASE_RULE(generic_map_002, collect_generic_map_formals)
CASE_RULE(instantiation_008, collect_instance_labels)
CASE_RULE(instantiation_009, collect_instantiated_component_names)
CASE_RULE(instantiation_028, collect_instantiated_entity_names)
CASE_RULE(instantiation_500, collect_instantiated_entity_libraries)
CASE_RULE(interface_incomplete_type_declaration_501, collect_generic_type_names)
CASE_RULE(library_500, collect_library_clause_names)
CASE_RULE(loop_statement_503, collect_loop_labels)
CASE_RULE(loop_statement_504, collect_loop_end_labels)
CASE_RULE(package_008, collect_package_end_names)
CASE_RULE(package_010, collect_package_names)
CASE_RULE(package_body_502, collect_package_body_names)
CASE_RULE(package_body_507, collect_package_body_end_names)
CASE_RULE(package_instantiation_501, collect_package_instance_names)
CASE_RULE(package_instantiation_504, collect_uninstantiated_package_names)
CASE_RULE(parameter_specification_500, collect_parameter_specification_names)
CASE_RULE(port_010, collect_port_names)
CASE_RULE(port_map_002, collect_port_map_formals)
CASE_RULE(procedure_501, collect_procedure_designators)
CASE_RULE(procedure_506, collect_procedure_end_designators)
CASE_RULE(procedure_508, collect_procedure_parameter_names)
CASE_RULE(procedure_call_500, collect_procedure_call_labels)
CASE_RULE(procedure_call_502, collect_call_formals)
CASE_RULE(process_017, collect_process_labels)
CASE_RULE(process_019, collect_process_end_labels)
CASE_RULE(signal_004, collect_signal_names)
CASE_RULE(subprogram_instantiation_500, collect_subprogram_instance_names)
CASE_RULE(subprogram_instantiation_503, collect_uninstantiated_subprogram_names)
CASE_RULE(subtype_501, collect_subtype_names)
CASE_RULE(type_004, collect_type_names)
CASE_RULE(type_500, collect_enumeration_literals)
CASE_RULE(type_mark_500, collect_foreign_type_marks)
CASE_RULE(use_clause_500, collect_use_clause_libraries)
CASE_RULE(use_clause_501, collect_use_clause_packages)
CASE_RULE(use_clause_502, collect_use_clause_items)
CASE_RULE(variable_004, collect_variable_names)

#undef CASE_RULE

// Flags the exponent letter of a decimal literal in the wrong case ("E" under `case`
// "upper", "e" otherwise); based literals are left alone.
//   before: constant t : real := 1.5E3;     after: constant t : real := 1.5e3;
void check_exponent_500(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  // The lower-case letter stays in force when the option is absent, is not a text, or holds
  // anything but exactly "upper"; even "Upper" leaves it at `e`.
  char wanted = 'e';
  if (const auto it = settings.options.find("case"); it != settings.options.end()) {
    const std::string* text = it->second.untagged().as_string();
    if (text && *text == "upper") wanted = 'E';
  }
  // Literals can stand in any expression, so the whole token list is scanned, with no collector or
  // node index.
  for (const treelex::SyntaxToken& token : ctx.document().tokens) {
    if (token.kind() != treelex::TokenKind::AbstractLiteral) continue;
    const std::string_view text = token.text();
    // In a based literal `E` can be a digit: the search below would stop at the `E` inside
    // `16#FE#`, which is no exponent. The delimiter `#`, or `:` in its place, tells these literals
    // apart.
    if (text.find_first_of("#:") != std::string_view::npos) continue;
    const std::size_t at = text.find_first_of("eE");
    // A decimal literal has no letter other than its exponent mark, so the first hit is the
    // exponent. `42` has no hit and `1e3` already has the wanted letter under the default; both
    // are passed over.
    if (at == std::string_view::npos || text[at] == wanted) continue;
    const treelex::TextRange range = treelex::token_text_range(token);
    // One byte of a full copy changes, so the length stays the same. Under "upper", `2e-6` has its
    // letter at index 1 and becomes `2E-6`, with sign and digits untouched.
    std::string fixed(text);
    fixed[at] = wanted;
    Violation v;
    // The text starts as a `std::string` so that the single characters are appended to it; adding
    // a `char` to a bare string literal would move a pointer instead. The message quotes just the
    // letter, while the fix replaces the literal as a whole.
    v.message = std::string("Change \"") + text[at] + "\" to \"" + wanted + "\"";
    v.rule_id = "exponent_500";
    // Finding and fix share the range of the whole literal, which is why the fix text must be the
    // complete literal and not just the new letter.
    v.start = range.start;
    v.end = range.end;
    v.severity_error = settings.severity_error;
    v.fix = std::vector<FixEdit>{FixEdit{std::move(fixed), range.start, range.end}};
    out.push_back(std::move(v));
  }
}

}  // namespace dulko
