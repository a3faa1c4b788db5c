// Typed reads of single rule options.
#include "rules/option_readers.hpp"

namespace dulko {

namespace {

// The typed reads share one lookup, which gives null for a missing key and otherwise looks through
// tags, so a missing option and one of the wrong kind give the same empty answer.
const ConfigValue* find_option(const OptionMap& options, std::string_view key) {
  const auto it = options.find(key);
  return it == options.end() ? nullptr : &it->second.untagged();
}

}  // namespace

std::optional<std::uint64_t> option_uint(const OptionMap& options, std::string_view key) {
  const ConfigValue* value = find_option(options, key);
  if (value == nullptr) return std::nullopt;
  const ConfigNumber* number = value->as_number();
  if (number == nullptr) return std::nullopt;
  return number->as_uint();
}

const std::string* option_string(const OptionMap& options, std::string_view key) {
  const ConfigValue* value = find_option(options, key);
  return value == nullptr ? nullptr : value->as_string();
}

// Asks the map directly, so a key whose value has the wrong kind counts as present here.
bool option_present(const OptionMap& options, std::string_view key) {
  return options.find(key) != options.end();
}

}  // namespace dulko
