// Checks of the names and values that a `rule` block gives, made while a file is read so
// that a misspelt rule group, option or value is reported with the file it stands in
// instead of silently changing nothing or switching a rule's check off.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/config_value.hpp"

namespace dulko {

/// The `rule` block `block` as written in `file`, without the option values that no rule
/// can use (so the value of a lower layer or the default applies instead). Appends a
/// warning for each such value, and for each group and option name that no rule knows,
/// naming the key, the file and the accepted values or the nearest known name. A value
/// that is not a mapping comes back unchanged.
ConfigValue check_rule_block_settings(const ConfigValue& block, std::string_view file,
                                      std::vector<std::string>& warnings);

}  // namespace dulko
