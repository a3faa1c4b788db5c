// Which clause kinds the formatter keeps on one line: the rules whose `action` asks for it.
#include "config/same_line_actions.hpp"

#include "config/rule_settings.hpp"

namespace dulko {

bool rule_wants_same_line(const Config& config, std::string_view rule_id) {
  const auto settings = resolve_rule_settings(config, rule_id);
  if (!settings || !settings->enabled) return false;
  const auto it = settings->options.find("action");
  if (it == settings->options.end()) return false;
  const std::string* text = it->second.untagged().as_string();
  return text != nullptr && *text == "same_line";
}

}  // namespace dulko
