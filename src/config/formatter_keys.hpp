// The configuration keys that change what the formatter decides for one rule, read off
// the same tables that compile those keys into the formatter's settings, so `--explain`
// can say what to change when a layout finding is not wanted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dulko {

/// What configuration does to the layout a rule stands for.
struct FormatterRuleKeys {
  /// The keys that change the layout, in the order a reader would try them.
  std::vector<std::string> keys;
  /// What `disable: true` does beside hiding the rule's findings.
  enum class Disable : unsigned char {
    /// Nothing more: --fix still lays the code out.
    HidesFindings,
    /// The formatter leaves this layout as written.
    KeepsAsWritten,
    /// The formatter drops the rule's settings and lays the code out its own default way.
    UsesDefault,
  };
  Disable disable = Disable::HidesFindings;
  /// The formatter attributes layout changes to this rule; without, its layout is
  /// reported as `format`.
  bool attributed = false;
};

/// The keys of `rule_id`; an id the formatter does not decide has none.
FormatterRuleKeys formatter_rule_keys(std::string_view rule_id);

/// The keys that govern the formatter as a whole, each with what it sets.
struct FormatterKey {
  std::string_view key;
  std::string_view sets;
};
std::vector<FormatterKey> formatter_keys();

}  // namespace dulko
