// The lint catalogue tables and their lookups.

#include "catalogue/lint_catalogue.hpp"

#include <array>

namespace dulko {
namespace {

// In catalogue order, one group per kind of analysis: latches and drivers, cross-file,
// state machines, combinational loops, clocks, resets, widths, `when others`, recursion,
// suspension, values and ranges, control flow, signal scope.
constexpr std::array<LintRuleInfo, 26> kOwnRules = {{
    {"lint_600", "A combinational process does not assign a signal on every path, inferring a latch.", LintClass::Experimental},
    {"lint_601", "A signal is assigned by more than one concurrent statement.", LintClass::Advisory},
    {"lint_602", "A signal assigned by a clocked process does not have a register suffix (off by default; set `suffixes`).", LintClass::Policy},
    {"lint_603", "A signal assigned by a clocked process does not have a register prefix (off by default; set `prefixes`).", LintClass::Policy},
    {"lint_730", "A signal is read but nothing drives it: no assignment, and no instance output.", LintClass::Advisory},
    {"lint_750", "A component declaration does not match the entity it stands for.", LintClass::Advisory},
    {"lint_751", "A configuration names an architecture that is not declared.", LintClass::Definite},
    {"lint_710", "A state of an enumerated state machine is never entered.", LintClass::Advisory},
    {"lint_711", "A state of an enumerated state machine has no exit.", LintClass::Advisory},
    {"lint_720", "A signal depends on itself through combinational logic, with no register in the loop.", LintClass::Advisory},
    {"lint_703", "A clock used on both its rising and its falling edge.", LintClass::Advisory},
    {"lint_700", "A signal registered on one clock is used in logic on another, without a synchroniser.", LintClass::Experimental},
    {"lint_701", "A register reset by one signal is used in logic reset by another.", LintClass::Experimental},
    {"lint_702", "A register a clocked process assigns but its reset branch does not.", LintClass::Advisory},
    {"lint_740", "A vector is assigned to one of a different width.", LintClass::Definite},
    {"lint_741", "A vector is compared with one of a different width, which is never equal.", LintClass::Definite},
    {"lint_712", "A 'when others' alternative that no value can reach.", LintClass::Advisory},
    {"lint_713", "A 'when others' alternative on an enumeration, instead of naming every value (off by default).", LintClass::Policy},
    {"lint_760", "A subprogram whose body calls itself, which no synthesis tool accepts (off by default).", LintClass::Advisory},
    {"lint_770", "A process with no sensitivity list and no wait statement, which can never suspend.", LintClass::Definite},
    {"lint_780", "An index that is outside the declared range of the array it selects from.", LintClass::Definite},
    {"lint_782", "An assignment of a value outside the declared range of its target.", LintClass::Definite},
    {"lint_781", "A division, `mod` or `rem` whose divisor is written as zero.", LintClass::Definite},
    {"lint_771", "A function that can reach the end of its body without returning a value.", LintClass::Definite},
    {"lint_772", "A statement that nothing can reach.", LintClass::Definite},
    {"lint_790", "A signal is only used inside one block or generate below the region that declares it.", LintClass::Advisory},
}};

constexpr std::array<PlatformLintInfo, 56> kPlatformRules = {{
    {"MissingInSensitivityList", "lint_001", "A signal read by a combinational process is missing from its sensitivity list.", LintClass::Advisory},
    {"SuperfluousInSensitivityList", "lint_002", "A signal in a sensitivity list is not read by the process.", LintClass::Advisory},
    {"DisallowedInSensitivityList", "lint_003", "An item that may not appear in a sensitivity list.", LintClass::Definite},
    {"Unused", "lint_004", "A declaration is never used.", LintClass::Advisory},
    {"UnnecessaryWorkLibrary", "lint_005", "`library work` is implicit and does not need declaring.", LintClass::Advisory},
    {"UnassociatedContext", "lint_006", "A context clause is not attached to any design unit.", LintClass::Advisory},
    {"Unresolved", "lint_100", "A name cannot be resolved to any declaration.", LintClass::Definite},
    {"Duplicate", "lint_101", "Two declarations of the same thing in one place.", LintClass::Definite},
    {"DeclaredBefore", "lint_102", "A secondary unit is analysed before the primary unit it belongs to.", LintClass::Definite},
    {"MissingDeferredDeclaration", "lint_103", "A deferred constant has no full declaration.", LintClass::Definite},
    {"MissingFullTypeDeclaration", "lint_104", "An incomplete type has no full declaration.", LintClass::Definite},
    {"MissingProtectedBodyType", "lint_105", "A protected type has no body.", LintClass::Definite},
    {"IllegalDeferredConstant", "lint_106", "A deferred constant where none is allowed.", LintClass::Definite},
    {"DeclarationNotAllowed", "lint_107", "A declaration that this region does not allow.", LintClass::Definite},
    {"ConflictingUseClause", "lint_108", "Two use clauses make the same name visible.", LintClass::Definite},
    {"CircularDependency", "lint_109", "Design units depend on each other in a cycle.", LintClass::Definite},
    {"ConfigNotInSameLibrary", "lint_110", "A configuration is not in the library of the entity it configures.", LintClass::Definite},
    {"TypeMismatch", "lint_200", "An expression does not have the expected type.", LintClass::Definite},
    {"DimensionMismatch", "lint_201", "Array dimensions do not match.", LintClass::Definite},
    {"NoImplicitConversion", "lint_202", "The types have no implicit conversion between them.", LintClass::Definite},
    {"InvalidLiteral", "lint_203", "A literal is not valid for its type.", LintClass::Definite},
    {"ExpectedSubAggregate", "lint_204", "A sub-aggregate was expected.", LintClass::Definite},
    {"AmbiguousExpression", "lint_205", "An expression has more than one possible type.", LintClass::Definite},
    {"NonScalarInRange", "lint_206", "A range bound is not scalar.", LintClass::Definite},
    {"TooManyConstraints", "lint_207", "More constraints than the type has dimensions.", LintClass::Definite},
    {"TooFewConstraints", "lint_208", "Fewer constraints than the type needs.", LintClass::Definite},
    {"IllegalConstraint", "lint_209", "A constraint that this type does not accept.", LintClass::Definite},
    {"MismatchedKinds", "lint_210", "A name is used as the wrong kind of thing.", LintClass::Definite},
    {"MismatchedObjectClass", "lint_211", "A signal, variable or constant used where another was expected.", LintClass::Definite},
    {"MismatchedEntityClass", "lint_212", "An entity class that does not match the declaration.", LintClass::Definite},
    {"CannotBePrefixed", "lint_213", "A name that cannot take a prefix.", LintClass::Definite},
    {"IllegalAttribute", "lint_214", "An attribute that does not apply here.", LintClass::Definite},
    {"MisplacedAttributeValue", "lint_215", "An attribute value given in the wrong place.", LintClass::Definite},
    {"AmbiguousCall", "lint_300", "A call matches more than one subprogram.", LintClass::Definite},
    {"InvalidCall", "lint_301", "A call that cannot be made here.", LintClass::Definite},
    {"TooManyArguments", "lint_302", "More arguments than the subprogram takes.", LintClass::Definite},
    {"NamedBeforePositional", "lint_303", "A positional association after a named one.", LintClass::Definite},
    {"SignatureMismatch", "lint_304", "A signature does not match the subprogram.", LintClass::Definite},
    {"IllegalSignature", "lint_305", "A signature where none is allowed.", LintClass::Definite},
    {"SignatureRequired", "lint_306", "A signature is needed to disambiguate.", LintClass::Definite},
    {"NoOverloadedWithSignature", "lint_307", "No overload matches the signature.", LintClass::Definite},
    {"UnexpectedSignature", "lint_308", "A signature on something that cannot have one.", LintClass::Definite},
    {"InvalidOperatorSymbol", "lint_309", "An operator symbol that is not an operator.", LintClass::Definite},
    {"VoidReturn", "lint_310", "A function returns nothing.", LintClass::Definite},
    {"NonVoidReturn", "lint_311", "A procedure returns a value.", LintClass::Definite},
    {"IllegalReturn", "lint_312", "A return statement where none is allowed.", LintClass::Definite},
    {"MismatchedSubprogramInstantiation", "lint_313", "A subprogram instantiation does not match its target.", LintClass::Definite},
    {"AmbiguousInstantiation", "lint_314", "An instantiation matches more than one target.", LintClass::Definite},
    {"Unassociated", "lint_400", "A port or generic has no association and no default.", LintClass::Definite},
    {"AlreadyAssociated", "lint_401", "A formal is associated more than once.", LintClass::Definite},
    {"InvalidFormal", "lint_402", "A formal that the interface does not have.", LintClass::Definite},
    {"InvalidFormalConversion", "lint_403", "A conversion on a formal that is not allowed.", LintClass::Definite},
    {"InterfaceModeMismatch", "lint_404", "An actual does not match the mode of its formal.", LintClass::Definite},
    {"ExitOutsideLoop", "lint_500", "An exit statement outside a loop.", LintClass::Definite},
    {"NextOutsideLoop", "lint_501", "A next statement outside a loop.", LintClass::Definite},
    {"InvalidLoopLabel", "lint_502", "A loop label that does not name an enclosing loop.", LintClass::Definite},
}};

constexpr std::array<LintCatalogueRow, 82> build_catalogue() {
  std::array<LintCatalogueRow, 82> rows{};
  std::size_t n = 0;
  for (const auto& p : kPlatformRules) rows[n++] = {p.id, p.description, p.lint_class, p.code_name};
  for (const auto& o : kOwnRules) rows[n++] = {o.id, o.description, o.lint_class, {}};
  return rows;
}

constexpr std::array<LintCatalogueRow, 82> kCatalogue = build_catalogue();

constexpr bool ids_unique() {
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    for (std::size_t j = i + 1; j < kCatalogue.size(); ++j) {
      if (kCatalogue[i].id == kCatalogue[j].id) return false;
      if (!kCatalogue[i].code_name.empty() && kCatalogue[i].code_name == kCatalogue[j].code_name) {
        return false;
      }
    }
  }
  return true;
}
static_assert(ids_unique(), "lint ids and code names are unique");

}  // namespace

std::string_view lint_class_group_word(LintClass value) {
  switch (value) {
    case LintClass::Definite: return "definite";
    case LintClass::Advisory: return "advisory";
    case LintClass::Experimental: return "experimental";
    case LintClass::Policy: return "policy";
  }
  return "definite";
}

std::string_view lint_class_certainty_word(LintClass value) {
  switch (value) {
    case LintClass::Definite: return "definite error";
    case LintClass::Advisory: return "advisory";
    case LintClass::Experimental: return "experimental";
    case LintClass::Policy: return "policy";
  }
  return "definite error";
}

std::span<const LintRuleInfo> own_lint_rules() { return kOwnRules; }

std::span<const PlatformLintInfo> platform_lint_rules() { return kPlatformRules; }

std::optional<LintClass> lint_class(std::string_view id) {
  for (const auto& p : kPlatformRules) {
    if (p.id == id) return p.lint_class;
  }
  if (id.size() == 8) {
    for (const auto& o : kOwnRules) {
      if (o.id == id) return o.lint_class;
    }
  }
  return std::nullopt;
}

std::optional<LintCatalogueRow> find_lint_rule(std::string_view id) {
  for (const auto& row : kCatalogue) {
    if (row.id == id) return row;
  }
  return std::nullopt;
}

const PlatformLintInfo* find_platform_lint_by_code(std::string_view code_name) {
  for (const auto& p : kPlatformRules) {
    if (p.code_name == code_name) return &p;
  }
  return nullptr;
}

std::span<const LintCatalogueRow> lint_rules() { return kCatalogue; }

bool needs_library_map(std::string_view id) {
  if (id == "lint_001" || id == "lint_002" || id == "lint_003") return false;
  if (id == "lint_760") return true;
  for (const auto& p : kPlatformRules) {
    if (p.id == id) return true;
  }
  return false;
}

}  // namespace dulko
