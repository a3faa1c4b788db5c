// The two answers about rules that need no input file: the listing of every rule
// and how the program handles it, and the explanation card of one rule.
#pragma once

#include <ostream>
#include <string_view>

namespace dulko {

/// Writes one line per known rule: the style rules of the built-in default rule
/// table, then the lint rules.
void list_rules(std::ostream& out);

/// Writes the explanation card of `rule_id` on `out`; for an id no table knows,
/// writes the error on `err` instead and returns false.
bool explain_rule(std::string_view rule_id, std::ostream& out, std::ostream& err);

}  // namespace dulko
