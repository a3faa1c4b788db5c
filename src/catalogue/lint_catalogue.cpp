// The lint catalogue's words and lookups; the rows and the id index are generated into
// lint_catalogue_table.cpp.

#include "catalogue/lint_catalogue.hpp"

namespace dulko {

std::string_view lint_class_group_word(LintClass value) {
  switch (value) {
    case LintClass::Definite: return "definite";
    case LintClass::Advisory: return "advisory";
    case LintClass::Experimental: return "experimental";
    case LintClass::Policy: return "policy";
  }
  // Reached only by a value outside the four enumerators, such as a cast integer; without this
  // return, flowing off the end would be undefined behaviour.
  return "definite";
}

// Differs from the group word only for Definite, which reads "definite error" here and "definite"
// there.
std::string_view lint_class_certainty_word(LintClass value) {
  switch (value) {
    case LintClass::Definite: return "definite error";
    case LintClass::Advisory: return "advisory";
    case LintClass::Experimental: return "experimental";
    case LintClass::Policy: return "policy";
  }
  return "definite error";
}

std::optional<LintClass> lint_class(std::string_view id) {
  if (const LintCatalogueRow* row = lint_rule_row(id)) return row->lint_class;
  return std::nullopt;
}

// Returns a copy of the row, but its id and description still view the same characters as the
// table's row.
std::optional<LintCatalogueRow> find_lint_rule(std::string_view id) {
  if (const LintCatalogueRow* row = lint_rule_row(id)) return *row;
  return std::nullopt;
}

bool needs_library_map(std::string_view id) {
  const LintCatalogueRow* row = lint_rule_row(id);
  // The null test must come first, since an unknown id has no row to read.
  return row != nullptr && row->needs_library_map;
}

}  // namespace dulko
