// The lint catalogue: every rule of the lint layer with its description, certainty class,
// default and source. Fixed data read by settings resolution, the diagnostics mapping,
// rule listings, the servers and the report writers. The rows are generated from
// tools/gen/lint_rules.txt.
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

/// What gives a rule's findings.
enum class LintSource : std::uint8_t {
  /// A diagnostic code of the VHDL semantic-analysis library.
  Analysis,
  /// A per-file check of the lint driver.
  File,
  /// A cross-file check over the design index.
  Design,
  /// The program's own check over the analysis project.
  Project,
};

/// One catalogue row.
struct LintCatalogueRow {
  std::string_view id;
  std::string_view description;
  LintClass lint_class;
  /// On unless configured otherwise.
  bool enabled;
  LintSource source;
  /// Whether the findings need the library map (which library each file is in).
  bool needs_library_map;
  /// Whether the semantic-analysis library reports the rule.
  bool is_platform() const { return source == LintSource::Analysis; }
};

/// Every row in catalogue order: the order of listings, and for the rules of one source
/// the order their checks run in.
std::span<const LintCatalogueRow> lint_rules();

/// The row of an id (exact bytes), or null. Allocation-free.
const LintCatalogueRow* lint_rule_row(std::string_view id);

/// The class of a catalogue id (exact bytes), or none.
std::optional<LintClass> lint_class(std::string_view id);

/// The catalogue row of an id, or none.
std::optional<LintCatalogueRow> find_lint_rule(std::string_view id);

/// Whether the rule's findings need the library map; false for ids not in the catalogue.
bool needs_library_map(std::string_view id);

}  // namespace dulko
