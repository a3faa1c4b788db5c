// The lint catalogue: every rule of the lint layer with its description and certainty
// class. Fixed data read by settings resolution, the diagnostics mapping, rule listings,
// the servers and the report writers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace dulko {

/// How sure a finding of a lint rule is; only `Definite` rules are on by default. The
/// group word of a class is also a configuration group holding all its rules.
enum class LintClass : std::uint8_t { Definite = 0, Advisory = 1, Experimental = 2, Policy = 3 };

/// "definite", "advisory", "experimental", "policy".
std::string_view lint_class_group_word(LintClass value);
/// "definite error", "advisory", "experimental", "policy".
std::string_view lint_class_certainty_word(LintClass value);

/// A rule that the program's own lints check.
struct LintRuleInfo {
  std::string_view id;
  std::string_view description;
  LintClass lint_class;
};

/// A rule fed by the VHDL semantic-analysis facility; `code_name` is the facility's name
/// of the diagnostic code, matched exactly.
struct PlatformLintInfo {
  std::string_view code_name;
  std::string_view id;
  std::string_view description;
  LintClass lint_class;
};

/// One catalogue row, own or platform (`code_name` empty for own rules).
struct LintCatalogueRow {
  std::string_view id;
  std::string_view description;
  LintClass lint_class;
  std::string_view code_name;
  bool is_platform() const { return !code_name.empty(); }
};

/// The 26 own rules, in catalogue order.
std::span<const LintRuleInfo> own_lint_rules();
/// The 56 platform rules, in table order.
std::span<const PlatformLintInfo> platform_lint_rules();

/// The class of a catalogue id (exact bytes), or none. Allocation-free scan.
std::optional<LintClass> lint_class(std::string_view id);

/// The catalogue row of an id (platform rows first, then own rows), or none.
std::optional<LintCatalogueRow> find_lint_rule(std::string_view id);

/// The platform row whose code name is exactly `code_name`, or null.
const PlatformLintInfo* find_platform_lint_by_code(std::string_view code_name);

/// All 82 rows in catalogue order: the platform rows, then the own rows.
std::span<const LintCatalogueRow> lint_rules();

/// Whether the rule's findings need the library map: every platform rule except the
/// three sensitivity-list rules, and lint_760.
bool needs_library_map(std::string_view id);

}  // namespace dulko
