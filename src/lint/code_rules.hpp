// Which lint rule each diagnostic code of the semantic-analysis library is reported
// under. The codes and this table are generated together from tools/gen/lint_rules.txt,
// so a code meets its rule by its value, never by its name.
#pragma once

#include <optional>
#include <string_view>

#include "catalogue/lint_catalogue.hpp"
#include "semantic/facility.hpp"

namespace dulko {

/// The catalogue row that findings of `code` are reported under, or null for the codes
/// no rule reports.
const LintCatalogueRow* lint_rule_of_code(semantic::Code code);

/// The code behind the rule `id`, or none for a rule the program's own checks give and
/// for ids not in the catalogue.
std::optional<semantic::Code> analysis_code_of_rule(std::string_view id);

}  // namespace dulko
