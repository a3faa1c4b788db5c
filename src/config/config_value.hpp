// The value tree that every configuration file is read into, shared by the whole program.
// Kept apart from the loading code because rule options, the fix-only file and the waiver
// file all carry these values around long after their files were read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace dulko {

class ConfigValue;
struct ConfigEntry;

/// The items of a sequence, in document order.
using ConfigSequence = std::vector<ConfigValue>;
/// The entries of a mapping, in document order; duplicate keys are kept as written.
using ConfigMapping = std::vector<ConfigEntry>;

/// A number as the reader gives it: integers are kept apart from floating-point values,
/// and an integer is `PosInt` exactly when it is not negative.
struct ConfigNumber {
  enum class Kind : std::uint8_t { PosInt, NegInt, Float };
  Kind kind = Kind::PosInt;
  std::uint64_t pos_int = 0;
  std::int64_t neg_int = 0;
  double float_value = 0.0;

  static ConfigNumber from_uint(std::uint64_t v);
  static ConfigNumber from_int(std::int64_t v);
  static ConfigNumber from_float(double v);
  bool is_integer() const { return kind != Kind::Float; }
  /// The value as an unsigned integer, when it is a non-negative integer.
  std::optional<std::uint64_t> as_uint() const;
  /// The value as a signed integer, when it is an integer that fits.
  std::optional<std::int64_t> as_int() const;
  /// The value as a double (integers converted).
  double as_double() const;
  /// The display form: decimal integers; floats in shortest round-trip form with ".0"
  /// on whole values, ".nan", ".inf" and "-.inf".
  std::string to_text() const;
  friend bool operator==(const ConfigNumber& a, const ConfigNumber& b);
};

struct ConfigTagged;

/// One configuration value: null, boolean, number, string, sequence, mapping or a tagged
/// value. Readers look through tags with `untagged()` so that a tag never changes a meaning.
class ConfigValue {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Number, String, Sequence, Mapping, Tagged };

  ConfigValue() = default;
  static ConfigValue null() { return ConfigValue(); }
  static ConfigValue from_bool(bool v);
  static ConfigValue from_number(ConfigNumber v);
  static ConfigValue from_uint(std::uint64_t v) { return from_number(ConfigNumber::from_uint(v)); }
  static ConfigValue from_int(std::int64_t v) { return from_number(ConfigNumber::from_int(v)); }
  static ConfigValue from_float(double v) { return from_number(ConfigNumber::from_float(v)); }
  static ConfigValue from_string(std::string v);
  static ConfigValue from_sequence(ConfigSequence items);
  static ConfigValue from_mapping(ConfigMapping entries);
  /// A tagged value; `tag` is kept as written ("!foo", "!!binary").
  static ConfigValue tagged(std::string tag, ConfigValue value);

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool is_null() const { return kind() == Kind::Null; }

  /// The value itself, or for a tagged value (at any depth) the value it carries.
  const ConfigValue& untagged() const;

  // Typed views of this value (not looking through tags): null when of another kind.
  const bool* as_bool() const { return std::get_if<bool>(&data_); }
  const ConfigNumber* as_number() const { return std::get_if<ConfigNumber>(&data_); }
  const std::string* as_string() const { return std::get_if<std::string>(&data_); }
  const ConfigSequence* as_sequence() const { return std::get_if<ConfigSequence>(&data_); }
  const ConfigMapping* as_mapping() const { return std::get_if<ConfigMapping>(&data_); }
  ConfigSequence* as_sequence() { return std::get_if<ConfigSequence>(&data_); }
  ConfigMapping* as_mapping() { return std::get_if<ConfigMapping>(&data_); }
  /// The tag of a tagged value, else null.
  const std::string* tag() const;
  /// The value a tagged value carries (one level), else null.
  const ConfigValue* tagged_value() const;

  /// For a mapping (looked through tags): the value of the last entry whose key is the
  /// string `key` (also looked through tags); null when absent or not a mapping.
  const ConfigValue* find(std::string_view key) const;

  /// The debug form used in messages: Null, Bool(true), Number(1), String("x"),
  /// Sequence [..], Mapping {..}, TaggedValue { tag: !t, value: .. }.
  std::string debug_string() const;

  friend bool operator==(const ConfigValue& a, const ConfigValue& b);

 private:
  using Data = std::variant<std::monostate, bool, ConfigNumber, std::string, ConfigSequence,
                            ConfigMapping, std::shared_ptr<const ConfigTagged>>;
  Data data_;
};

/// One mapping entry; keys may be any value, though configuration keys are strings.
struct ConfigEntry {
  ConfigValue key;
  ConfigValue value;
  friend bool operator==(const ConfigEntry& a, const ConfigEntry& b) {
    return a.key == b.key && a.value == b.value;
  }
};

/// A tag and the value it carries.
struct ConfigTagged {
  std::string tag;
  ConfigValue value;
};

/// The text of a string key, looked through tags; null for a key of another kind.
const std::string* config_key_text(const ConfigValue& key);

/// A parsed document or the reader's error text.
struct ConfigParseResult {
  ConfigValue value;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

/// Deepest nesting of sequences, mappings and tags that the readers accept.
inline constexpr std::size_t kMaxConfigDepth = 256;

/// Reads one YAML document (the first, when a stream holds several) with the YAML 1.2
/// core schema: unquoted `yes` stays a string, `true` is a boolean, integers stay apart
/// from floats, a quoted "5" is a string. An empty text or one with only comments is null.
/// Syntax errors, too deep nesting and runaway alias expansion give an error text.
ConfigParseResult parse_yaml_config(std::string_view text);

/// Reads a strict JSON text (objects keep their order, duplicate keys are all kept);
/// the result equals what the YAML reader gives for the same text.
ConfigParseResult parse_json_config(std::string_view text);

/// Reads a configuration text whatever its file name: a text that is strict JSON is read
/// by the JSON reader, anything else by the YAML reader (JSON being YAML 1.2, both give
/// the same values for a JSON text).
ConfigParseResult parse_config_text(std::string_view text);

/// Converts to JSON: tags are looked through; string, boolean and integer keys become
/// object keys (booleans and integers as their text); NaN and infinities become null.
/// Returns none when a key is null, a float, a sequence or a mapping.
std::optional<nlohmann::ordered_json> config_value_to_json(const ConfigValue& value);

/// Converts a JSON value: objects keep their key order; numbers keep their integer or
/// floating-point kind.
ConfigValue config_value_from_json(const nlohmann::ordered_json& json);

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past
/// U+10FFFF).
bool is_valid_utf8(std::string_view text);

}  // namespace dulko
