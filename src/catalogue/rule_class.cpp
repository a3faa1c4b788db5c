// Class lookup over the generated class table, and the layer a finding counts in.
#include "catalogue/rule_class.hpp"

#include <algorithm>

namespace dulko {

// The binary search needs the rows in byte order of their ids; a row out of order could be missed,
// and its rule would then pass for Formatter.
RunBy rule_class(std::string_view rule_id) {
  const auto table = rule_class_table();
  const auto it = std::lower_bound(table.begin(), table.end(), rule_id,
                                   [](const RuleClassRow& r, std::string_view id) { return r.rule_id < id; });
  if (it == table.end() || it->rule_id != rule_id) return RunBy::Formatter;
  return it->run_by;
}

std::string_view fmt_run_by(RunBy run_by) {
  switch (run_by) {
    case RunBy::Formatter: return "formatter";
    case RunBy::Structure: return "structure";
    case RunBy::Lint: return "lint";
    case RunBy::Semantic: return "semantic";
    case RunBy::CommandLine: return "command line";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "formatter";
}

std::string_view rule_layer(std::string_view rule_id) {
  // The prefix decides before the table is asked, so the class in a row cannot change the layer of
  // such an id.
  if (rule_id.size() > 4 && rule_id.starts_with("lint_")) return "lint";
  if (rule_id == "format") return "layout";
  // Structure, Lint, Semantic and CommandLine all fold into "style", while an id without a row
  // lands in "layout".
  return rule_class(rule_id) == RunBy::Formatter ? "layout" : "style";
}

}  // namespace dulko
