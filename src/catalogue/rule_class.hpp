// Rule classes: which part of the program enforces a rule id, and so in which layer
// ("style" or "layout") its findings are counted.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dulko {

/// Which part of the program enforces a rule.
enum class RunBy : std::uint8_t {
  Formatter = 0,
  Structure = 1,
  Lint = 2,
  Semantic = 3,
  CommandLine = 4,
};

/// One row of the rule class table.
struct RuleClassRow {
  std::string_view rule_id;
  RunBy run_by;
};

/// The rows of every rule id that is not enforced by the formatter, sorted byte-wise.
std::span<const RuleClassRow> rule_class_table();

/// The class of a rule id: its row's class, or `RunBy::Formatter` for any id without a row.
RunBy rule_class(std::string_view rule_id);

/// The display text of a class ("formatter", "structure", "lint", "semantic", "command line").
std::string_view fmt_run_by(RunBy run_by);

/// The layer a finding of a rule id counts in: "lint", "layout" or "style".
std::string_view rule_layer(std::string_view rule_id);

}  // namespace dulko
