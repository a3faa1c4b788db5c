// Reading configuration values from YAML and JSON, their debug form and the JSON bridge.
// Both readers build the tree with an explicit stack, so hostile nesting ends in an
// error text instead of a stack overflow.

#include "config/config_value.hpp"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <streambuf>
#include <unordered_map>

namespace dulko {

// ---------------------------------------------------------------------------
// Numbers

ConfigNumber ConfigNumber::from_uint(std::uint64_t v) {
  ConfigNumber n;
  n.kind = Kind::PosInt;
  n.pos_int = v;
  return n;
}

// Non-negative values become `PosInt`, so an integer has one representation whichever function
// made it. Equality depends on this: `from_int(5)` and `from_uint(5)` compare equal because both
// have the same kind.
ConfigNumber ConfigNumber::from_int(std::int64_t v) {
  if (v >= 0) return from_uint(static_cast<std::uint64_t>(v));
  ConfigNumber n;
  n.kind = Kind::NegInt;
  n.neg_int = v;
  return n;
}

ConfigNumber ConfigNumber::from_float(double v) {
  ConfigNumber n;
  n.kind = Kind::Float;
  n.float_value = v;
  return n;
}

// Answers for the `PosInt` kind alone. A float such as 3.0 gives nothing, even though it has no
// fraction.
std::optional<std::uint64_t> ConfigNumber::as_uint() const {
  if (kind == Kind::PosInt) return pos_int;
  return std::nullopt;
}

std::optional<std::int64_t> ConfigNumber::as_int() const {
  if (kind == Kind::NegInt) return neg_int;
  // The upper half of the unsigned range does not fit: 9223372036854775807 is returned,
  // 9223372036854775808 gives nothing.
  if (kind == Kind::PosInt && pos_int <= static_cast<std::uint64_t>(INT64_MAX)) {
    return static_cast<std::int64_t>(pos_int);
  }
  return std::nullopt;
}

// Integers beyond 2^53 may be rounded, since a double cannot hold each of them exactly.
double ConfigNumber::as_double() const {
  switch (kind) {
    case Kind::PosInt: return static_cast<double>(pos_int);
    case Kind::NegInt: return static_cast<double>(neg_int);
    case Kind::Float: break;
  }
  return float_value;
}

namespace {

// Shortest round-trip digits laid out the way the value is shown to people: plain decimal
// for moderate exponents (always with a fractional part), scientific otherwise.
std::string format_float(double f) {
  // These three cases must be settled first: NaN and infinity have no digits to lay out, and zero
  // gets its sign from `signbit`, because -0.0 < 0 is false.
  if (std::isnan(f)) return ".nan";
  if (std::isinf(f)) return f < 0 ? "-.inf" : ".inf";
  if (f == 0.0) return std::signbit(f) ? "-0.0" : "0.0";
  char buf[64];
  // Without a precision, `to_chars` writes the shortest text that reads back as the same double,
  // such as "1.5e+03" for 1500. The code below takes the digits and the exponent from it and lays
  // them out anew.
  auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  std::string out;
  if (!sci.empty() && sci[0] == '-') {
    out.push_back('-');
    sci.remove_prefix(1);
  }
  auto e_pos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_pos)) {
    if (c != '.') digits.push_back(c);
  }
  int exp10 = 0;
  // `from_chars` does not accept a leading "+", so it is stepped over; a "-" is understood and
  // stays.
  std::from_chars(sci.data() + e_pos + 1 + (sci[e_pos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  exp10);
  int length = static_cast<int>(digits.size());
  int kk = exp10 + 1;      // the decimal point sits after kk digits
  int k = kk - length;     // exponent of the last digit
  // Whole numbers of up to 16 digits. For 1500 the digits are "15" and the exponent 3, so kk is 4
  // and k is 2: two zeros and ".0" give "1500.0".
  if (k >= 0 && kk <= 16) {
    out += digits;
    out.append(static_cast<std::size_t>(k), '0');
    out += ".0";
  } else if (kk > 0 && kk <= 16) {
    out += digits.substr(0, static_cast<std::size_t>(kk));
    out.push_back('.');
    out += digits.substr(static_cast<std::size_t>(kk));
  } else if (kk > -5 && kk <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-kk), '0');
    out += digits;
  } else {
    // The rest goes scientific, with one digit before the point. 1e16 has kk 17 and prints as
    // "1e16"; 0.000001 has kk -5 and prints as "1e-6".
    out.push_back(digits[0]);
    if (length > 1) {
      out.push_back('.');
      out += digits.substr(1);
    }
    out.push_back('e');
    out += std::to_string(kk - 1);
  }
  return out;
}

}  // namespace

// Integers print without a fraction and finite floats with a fraction or an exponent, so the text
// still tells 1 from 1.0.
std::string ConfigNumber::to_text() const {
  switch (kind) {
    case Kind::PosInt: return std::to_string(pos_int);
    case Kind::NegInt: return std::to_string(neg_int);
    case Kind::Float: break;
  }
  return format_float(float_value);
}

// The kind is part of the value, so integer 1 and float 1.0 differ. Two NaNs count as equal,
// against the usual floating-point rule, so that a value holding one still equals its own copy.
bool operator==(const ConfigNumber& a, const ConfigNumber& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ConfigNumber::Kind::PosInt: return a.pos_int == b.pos_int;
    case ConfigNumber::Kind::NegInt: return a.neg_int == b.neg_int;
    case ConfigNumber::Kind::Float: break;
  }
  return a.float_value == b.float_value || (std::isnan(a.float_value) && std::isnan(b.float_value));
}

// ---------------------------------------------------------------------------
// Values

ConfigValue ConfigValue::from_bool(bool v) {
  ConfigValue out;
  out.data_ = v;
  return out;
}

ConfigValue ConfigValue::from_number(ConfigNumber v) {
  ConfigValue out;
  out.data_ = v;
  return out;
}

ConfigValue ConfigValue::from_string(std::string v) {
  ConfigValue out;
  out.data_ = std::move(v);
  return out;
}

ConfigValue ConfigValue::from_sequence(ConfigSequence items) {
  ConfigValue out;
  out.data_ = std::move(items);
  return out;
}

ConfigValue ConfigValue::from_mapping(ConfigMapping entries) {
  ConfigValue out;
  out.data_ = std::move(entries);
  return out;
}

// The tag and its value sit behind a shared pointer to const, so copies of a tagged value share
// one node, and nobody can change it through them.
ConfigValue ConfigValue::tagged(std::string tag, ConfigValue value) {
  ConfigValue out;
  out.data_ = std::make_shared<const ConfigTagged>(ConfigTagged{std::move(tag), std::move(value)});
  return out;
}

// Loops because a tagged value may itself hold a tagged value. The reference leads into this
// value, or is the value itself, so it must not outlive it.
const ConfigValue& ConfigValue::untagged() const {
  const ConfigValue* v = this;
  while (const auto* t = std::get_if<std::shared_ptr<const ConfigTagged>>(&v->data_)) {
    v = &(*t)->value;
  }
  return *v;
}

// Gives the outermost tag; an inner one is reached through `tagged_value`.
const std::string* ConfigValue::tag() const {
  if (const auto* t = std::get_if<std::shared_ptr<const ConfigTagged>>(&data_)) return &(*t)->tag;
  return nullptr;
}

const ConfigValue* ConfigValue::tagged_value() const {
  if (const auto* t = std::get_if<std::shared_ptr<const ConfigTagged>>(&data_)) {
    return &(*t)->value;
  }
  return nullptr;
}

const std::string* config_key_text(const ConfigValue& key) { return key.untagged().as_string(); }

// Looks through tags on the mapping and on its keys. The loop runs to the end on purpose: with
// duplicate keys the last one wins, so `{a: 1, a: 2}` gives 2 for "a". Keys that are not text do
// not match. The pointer leads into this value.
const ConfigValue* ConfigValue::find(std::string_view key) const {
  const ConfigMapping* map = untagged().as_mapping();
  if (map == nullptr) return nullptr;
  const ConfigValue* found = nullptr;
  for (const ConfigEntry& e : *map) {
    const std::string* k = config_key_text(e.key);
    if (k != nullptr && *k == key) found = &e.value;
  }
  return found;
}

// Compares without looking through tags, so a tagged value differs from the same value without its
// tag. The dereferences below are valid because the kinds were found equal first.
bool operator==(const ConfigValue& a, const ConfigValue& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case ConfigValue::Kind::Null: return true;
    case ConfigValue::Kind::Bool: return *a.as_bool() == *b.as_bool();
    case ConfigValue::Kind::Number: return *a.as_number() == *b.as_number();
    case ConfigValue::Kind::String: return *a.as_string() == *b.as_string();
    case ConfigValue::Kind::Sequence: return *a.as_sequence() == *b.as_sequence();
    case ConfigValue::Kind::Mapping: return *a.as_mapping() == *b.as_mapping();
    case ConfigValue::Kind::Tagged:
      return *a.tag() == *b.tag() && *a.tagged_value() == *b.tagged_value();
  }
  return false;
}

// ---------------------------------------------------------------------------
// Debug form

namespace {

// Decodes one UTF-8 sequence of already validated text.
char32_t decode_utf8(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  // The lead byte gives the length. A continuation byte at this place comes out as length 1 and
  // takes the branch below, which still advances by one, so the caller's loop ends on any input.
  int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  if (i + static_cast<std::size_t>(len) > s.size() || len == 1) {
    ++i;
    return 0xFFFD;
  }
  // The shift leaves the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F for three,
  // 0x07 for four. Each further byte adds six bits.
  char32_t cp = b & (0x7F >> len);
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += static_cast<std::size_t>(len);
  return cp;
}

// Characters that a debug string shows as \u{..}: controls, format characters and
// combining marks, so that messages never carry invisible text.
bool escaped_in_debug(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE0FFF);
}

void append_debug_string(std::string& out, std::string_view text) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    char32_t c = decode_utf8(text, i);
    // `continue` in these cases belongs to the `while` loop, not to the switch, so a character
    // with a short escape skips the generic handling below.
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case 0: out += "\\0"; continue;
      default: break;
    }
    if (escaped_in_debug(c)) {
      char buf[16];
      auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint32_t>(c), 16);
      out += "\\u{";
      out.append(buf, r.ptr);
      out.push_back('}');
    } else {
      // Copies the original bytes of the character and not a re-encoded form, which is why `start`
      // was kept before decoding.
      out.append(text.substr(start, i - start));
    }
  }
  out.push_back('"');
}

void append_debug(std::string& out, const ConfigValue& v);

// Bool, number and text keys are written bare, without the type name that values carry: `{a: 1}`
// becomes `Mapping {"a": Number(1)}`. Other keys use the full form.
void append_debug_key(std::string& out, const ConfigValue& key) {
  switch (key.kind()) {
    case ConfigValue::Kind::Bool: out += *key.as_bool() ? "true" : "false"; return;
    case ConfigValue::Kind::Number: out += key.as_number()->to_text(); return;
    case ConfigValue::Kind::String: append_debug_string(out, *key.as_string()); return;
    default: append_debug(out, key); return;
  }
}

// Shows the type along with the value, so a message tells the text "5", shown as String("5"), from
// the number, shown as Number(5). Tags are printed here and not looked through.
void append_debug(std::string& out, const ConfigValue& v) {
  switch (v.kind()) {
    case ConfigValue::Kind::Null: out += "Null"; return;
    case ConfigValue::Kind::Bool: out += *v.as_bool() ? "Bool(true)" : "Bool(false)"; return;
    case ConfigValue::Kind::Number:
      out += "Number(";
      out += v.as_number()->to_text();
      out.push_back(')');
      return;
    case ConfigValue::Kind::String:
      out += "String(";
      append_debug_string(out, *v.as_string());
      out.push_back(')');
      return;
    case ConfigValue::Kind::Sequence: {
      out += "Sequence [";
      bool first = true;
      for (const ConfigValue& item : *v.as_sequence()) {
        if (!first) out += ", ";
        first = false;
        append_debug(out, item);
      }
      out.push_back(']');
      return;
    }
    case ConfigValue::Kind::Mapping: {
      out += "Mapping {";
      bool first = true;
      for (const ConfigEntry& e : *v.as_mapping()) {
        if (!first) out += ", ";
        first = false;
        append_debug_key(out, e.key);
        out += ": ";
        append_debug(out, e.value);
      }
      out.push_back('}');
      return;
    }
    case ConfigValue::Kind::Tagged:
      out += "TaggedValue { tag: ";
      out += *v.tag();
      out += ", value: ";
      append_debug(out, *v.tagged_value());
      out += " }";
      return;
  }
}

}  // namespace

std::string ConfigValue::debug_string() const {
  std::string out;
  append_debug(out, *this);
  return out;
}

// ---------------------------------------------------------------------------
// UTF-8

bool is_valid_utf8(std::string_view text) {
  // Accepts exactly the well-formed sequences: besides the bit patterns it refuses overlong forms,
  // surrogates and code points above 0x10FFFF. Empty text is valid.
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    // Runs of ASCII are the common case; skip them eight bytes at a time.
    while (end - p >= 8) {
      std::uint64_t chunk;
      // Copied with `memcpy` because `p` may have any alignment. The mask tests the top bit of
      // each of the eight bytes; one set bit sends the chunk to the byte-wise code below.
      std::memcpy(&chunk, p, 8);
      if ((chunk & 0x8080808080808080ULL) != 0) break;
      p += 8;
    }
    if (p >= end) break;
    unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    int len;
    // The smallest code point that needs this length. The bytes C0 80 decode to 0, which is below
    // 0x80, so this overlong spelling of NUL is refused.
    char32_t min;
    if ((b & 0xE0) == 0xC0) {
      len = 2;
      min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
      min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
      min = 0x10000;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is invalid, and the test also keeps the loop below
    // from reading past the end.
    if (end - p < len) return false;
    char32_t cp = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += len;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Plain scalar resolution (YAML 1.2 core schema)

namespace {

bool all_of(std::string_view s, bool (*pred)(char)) {
  // Empty text fails, so a lone "-" whose sign was stripped does not count as an integer and ends
  // up as a string.
  if (s.empty()) return false;
  for (char c : s) {
    if (!pred(c)) return false;
  }
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_octal(char c) { return c >= '0' && c <= '7'; }
bool is_hex(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

double parse_double(std::string_view s) {
  // `from_chars` refuses a leading "+", which the YAML forms allow.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  double v = 0.0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone on overflow; the core schema reads it as infinity
    // or zero, as strtod would.
    bool neg = !s.empty() && s[0] == '-';
    bool tiny = s.find_first_of("eE") != std::string_view::npos &&
                s[s.find_first_of("eE") + 1] == '-';
    v = tiny ? (neg ? -0.0 : 0.0) : (neg ? -HUGE_VAL : HUGE_VAL);
  }
  return v;
}

// Expects digits already checked against the radix. Both paths return a value, so the callers
// dereference the result without a test.
std::optional<ConfigValue> radix_integer(std::string_view digits, unsigned radix) {
  std::uint64_t v = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v, static_cast<int>(radix));
  if (r.ec == std::errc() && r.ptr == digits.data() + digits.size()) return ConfigValue::from_uint(v);
  // Too large for 64 bits: keep the magnitude as a float.
  double d = 0.0;
  for (char c : digits) {
    // Setting bit 0x20 turns an upper-case letter into lower case, so "F" and "f" both give 15.
    // Hexadecimal 1 followed by sixteen zeros does not fit 64 bits and becomes the float
    // 18446744073709551616.
    unsigned dv = is_digit(c) ? static_cast<unsigned>(c - '0')
                              : static_cast<unsigned>((c | 0x20) - 'a' + 10);
    d = d * radix + dv;
  }
  return ConfigValue::from_float(d);
}

// Matches [-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?
bool is_core_float(std::string_view s) {
  // Walks the text once and succeeds only if the walk ends at the last character. "1.5e-3", "1."
  // and ".5" pass; "." has no digit, "1e" has no exponent digits and "1.2.3" leaves text over, so
  // these stay strings.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t int_digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++int_digits;
  std::size_t frac_digits = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++frac_digits;
    if (int_digits == 0 && frac_digits == 0) return false;
  } else if (int_digits == 0) {
    return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t exp_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == s.size();
}

// Tries the forms from specific to general and falls back to a string, so there is no failing
// input. Decimal integers must come before the float test, because `is_core_float` would also
// accept "12" and the value would lose its integer kind.
ConfigValue resolve_plain_scalar(const std::string& s) {
  if (s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL") return ConfigValue::null();
  if (s == "true" || s == "True" || s == "TRUE") return ConfigValue::from_bool(true);
  if (s == "false" || s == "False" || s == "FALSE") return ConfigValue::from_bool(false);
  std::string_view v(s);
  // Decimal integers, with an optional sign.
  {
    std::string_view body = v;
    bool neg = false;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
      neg = body[0] == '-';
      body.remove_prefix(1);
    }
    // Leading zeros are plain decimal here: "007" is 7. Octal needs the "0o" prefix, so "0o17" is
    // 15.
    if (all_of(body, is_digit)) {
      std::uint64_t mag = 0;
      auto r = std::from_chars(body.data(), body.data() + body.size(), mag);
      if (r.ec == std::errc()) {
        if (!neg) return ConfigValue::from_uint(mag);
        // "-0" is stored as the unsigned 0, so it equals "0".
        if (mag == 0) return ConfigValue::from_uint(0);
        // The negative range reaches one further than the positive one. For -9223372036854775808
        // the magnitude is 2^63, and `0 - mag` wraps to the bit pattern of the smallest signed
        // value.
        if (mag <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
          return ConfigValue::from_int(static_cast<std::int64_t>(0 - mag));
        }
      }
      // Digits too large for the integer types are kept as a float. The whole text `v` is parsed,
      // not `body`, so the sign is not lost.
      return ConfigValue::from_float(parse_double(v));
    }
  }
  // The prefixed forms take no sign: "0x1F" is 31, but "-0x1F" matches nothing here or below and
  // stays a string.
  if (v.size() > 2 && v[0] == '0' && v[1] == 'o' && all_of(v.substr(2), is_octal)) {
    return *radix_integer(v.substr(2), 8);
  }
  if (v.size() > 2 && v[0] == '0' && v[1] == 'x' && all_of(v.substr(2), is_hex)) {
    return *radix_integer(v.substr(2), 16);
  }
  if (is_core_float(v)) return ConfigValue::from_float(parse_double(v));
  {
    std::string_view body = v;
    bool neg = false;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
      neg = body[0] == '-';
      body.remove_prefix(1);
    }
    if (body == ".inf" || body == ".Inf" || body == ".INF") {
      return ConfigValue::from_float(neg ? -HUGE_VAL : HUGE_VAL);
    }
  }
  // Checked against the whole text, so a signed "-.nan" remains a string, unlike "-.inf".
  if (v == ".nan" || v == ".NaN" || v == ".NAN") return ConfigValue::from_float(std::nan(""));
  return ConfigValue::from_string(s);
}

constexpr std::string_view kYamlTagPrefix = "tag:yaml.org,2002:";

// The tag as people write it: "!!int" for the standard namespace, "!foo" as is.
std::string display_tag(const std::string& tag) {
  if (tag.compare(0, kYamlTagPrefix.size(), kYamlTagPrefix) == 0) {
    return "!!" + tag.substr(kYamlTagPrefix.size());
  }
  if (!tag.empty() && tag[0] == '!') return tag;
  return "!<" + tag + ">";
}

// A scalar with an explicit tag. The core schema's own tags pick the type; any other tag
// is kept around the string.
ConfigValue resolve_tagged_scalar(const std::string& tag, const std::string& text) {
  // "str" is answered before the text is resolved, so `!!str 5` gives the text "5". With the other
  // standard names the resolved type has to agree: `!!int 5` gives 5, while `!!int abc` does not
  // fit and is kept as the string "abc" under the tag `!!int`.
  if (tag.compare(0, kYamlTagPrefix.size(), kYamlTagPrefix) == 0) {
    std::string_view name = std::string_view(tag).substr(kYamlTagPrefix.size());
    if (name == "str") return ConfigValue::from_string(text);
    ConfigValue resolved = resolve_plain_scalar(text);
    bool fits = (name == "null" && resolved.is_null()) ||
                (name == "bool" && resolved.kind() == ConfigValue::Kind::Bool) ||
                (name == "int" && resolved.kind() == ConfigValue::Kind::Number &&
                 resolved.as_number()->is_integer()) ||
                (name == "float" && resolved.kind() == ConfigValue::Kind::Number);
    if (fits) {
      // An integer spelling is valid for a float but must change kind: `!!float 3` becomes 3.0.
      if (name == "float" && resolved.as_number()->is_integer()) {
        return ConfigValue::from_float(resolved.as_number()->as_double());
      }
      return resolved;
    }
  }
  return ConfigValue::tagged(display_tag(tag), ConfigValue::from_string(text));
}

// Tells whether the tag adds nothing to the collection: no tag, a non-specific one, or the
// standard tag for that kind. Such a collection is stored bare; otherwise it is wrapped with its
// tag.
bool is_collection_tag_plain(const std::string& tag, std::string_view standard) {
  return tag == "?" || tag == "!" || tag.empty() ||
         tag == std::string(kYamlTagPrefix) + std::string(standard);
}

// ---------------------------------------------------------------------------
// Tree building shared by both readers

struct ParseAbort {
  std::string message;
};

// Turns a flat run of events into one value. `begin` opens a collection, `scalar` and `alias`
// deliver complete values, `end` closes the innermost collection and delivers it to its parent.
// Calls of `begin` and `end` must pair up. For `{a: [1]}` the events are begin, scalar "a", begin,
// scalar 1, end, end, and the last one sets the root.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::size_t node_budget) : budget_(node_budget) {}

  void begin(bool is_map, std::string tag, std::size_t anchor) {
    // Tested before the push, so `kMaxConfigDepth` collections may be open at once and the next
    // one is refused.
    if (stack_.size() >= kMaxConfigDepth) {
      throw ParseAbort{"nesting deeper than " + std::to_string(kMaxConfigDepth) + " levels"};
    }
    count(1);
    Frame f;
    f.is_map = is_map;
    f.tag = std::move(tag);
    f.anchor = anchor;
    // Taken after this collection has been counted, which is why `end` adds 1 to the difference.
    f.nodes_at_start = nodes_;
    stack_.push_back(std::move(f));
  }

  void end() {
    Frame f = std::move(stack_.back());
    stack_.pop_back();
    ConfigValue v = f.is_map ? ConfigValue::from_mapping(std::move(f.entries))
                             : ConfigValue::from_sequence(std::move(f.items));
    if (!f.tag.empty()) v = ConfigValue::tagged(std::move(f.tag), std::move(v));
    // The size of the finished subtree, itself included. For `[1, 2]` as the root the count is 1
    // after `begin` and 3 at the end, so 3 - 1 + 1 gives 3. An alias is later charged this amount.
    std::size_t nodes = nodes_ - f.nodes_at_start + 1;
    add(std::move(v), f.anchor, nodes);
  }

  void scalar(ConfigValue v, std::size_t anchor) {
    count(1);
    add(std::move(v), anchor, 1);
  }

  // Anchors are recorded when their node is complete, so an alias inside the very collection it
  // names is not found and stops the parse; a value cannot contain itself.
  void alias(std::size_t anchor) {
    auto it = anchors_.find(anchor);
    if (it == anchors_.end()) throw ParseAbort{"alias to a node that is not complete"};
    // Charged before the copy is made, so an alias that would exceed the budget stops the parse
    // without using the memory.
    count(it->second.nodes);
    ConfigValue copy = it->second.value;
    add(std::move(copy), 0, 0);
  }

  // Moves the root out, so call it once, after the last event. Without any document the result is
  // a default value.
  ConfigValue take_root() { return root_ ? std::move(*root_) : ConfigValue(); }

 private:
  // A collection that is still open. Depending on `is_map`, either `entries` or `items` is filled
  // and the other stays empty.
  struct Frame {
    bool is_map = false;
    std::string tag;
    std::size_t anchor = 0;
    std::size_t nodes_at_start = 0;
    ConfigSequence items;
    ConfigMapping entries;
    // The key that waits for its value. Keys and values arrive as the same kind of event, so
    // whether this is set decides which of the two the next one is.
    std::optional<ConfigValue> pending_key;
  };
  struct Anchored {
    ConfigValue value;
    std::size_t nodes = 0;
  };

  void count(std::size_t n) {
    nodes_ += n;
    // The count covers scalars, collections, keys and the nodes repeated by aliases.
    if (nodes_ > budget_) throw ParseAbort{"the document is too large after alias expansion"};
  }

  void add(ConfigValue v, std::size_t anchor, std::size_t nodes) {
    // The anchor takes its copy first, because `v` is moved into its parent below. Anchor 0 means
    // the node has none.
    if (anchor != 0) anchors_[anchor] = Anchored{v, nodes};
    if (stack_.empty()) {
      // Keeps the first root: the top nodes of later documents are built and then dropped.
      if (!root_) root_ = std::move(v);
      return;
    }
    Frame& top = stack_.back();
    if (!top.is_map) {
      top.items.push_back(std::move(v));
    } else if (!top.pending_key) {
      top.pending_key = std::move(v);
    } else {
      top.entries.push_back(ConfigEntry{std::move(*top.pending_key), std::move(v)});
      top.pending_key.reset();
    }
  }

  std::size_t budget_;
  std::size_t nodes_ = 0;
  std::vector<Frame> stack_;
  std::optional<ConfigValue> root_;
  // Complete anchored nodes by the number the YAML reader gives them. An anchor defined again
  // under the same number replaces the older entry.
  std::unordered_map<std::size_t, Anchored> anchors_;
};

// Without aliases a document cannot hold more nodes than its text has bytes; aliases may
// repeat a subtree, but only up to this budget, so a small file cannot expand to gigabytes.
std::size_t node_budget(std::string_view text) { return text.size() + 4096; }

std::string position_text(const YAML::Mark& mark) {
  if (mark.is_null()) return std::string();
  return " at line " + std::to_string(mark.line + 1) + " column " + std::to_string(mark.column + 1);
}

// yaml-cpp starts a new document wherever the previous one's top node ends, even without a
// "---" marker ("- a\nb: c" reads as two documents). A later document counts only when it
// opens with "---" or a directive, or follows an explicit "..." end.
bool proper_document_start(std::string_view text, std::size_t pos) {
  std::string_view rest = text.substr(std::min(pos, text.size()));
  if (rest.substr(0, 3) == "---" || rest.substr(0, 1) == "%") return true;
  // Walks back over the lines before `pos`, skipping blank lines and comments, until one with
  // content is found. In "- a\nb: c" with `pos` at 4, the step back reaches "- a", which is not an
  // end marker, so the answer is no.
  std::size_t i = std::min(pos, text.size());
  while (i > 0) {
    std::size_t line_end = i;
    std::size_t line_start = text.rfind('\n', line_end == 0 ? 0 : line_end - 1);
    line_start = line_start == std::string_view::npos ? 0 : line_start + 1;
    // `i` stands right after a line break, so the line is empty; step back over the break to the
    // line before.
    if (line_start >= line_end) {
      i = line_start == 0 ? 0 : line_start - 1;
      continue;
    }
    std::string_view line = text.substr(line_start, line_end - line_start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' ||
                             line.back() == '\n')) {
      line.remove_suffix(1);
    }
    std::size_t lead = line.find_first_not_of(" \t");
    if (line.empty() || lead == std::string_view::npos || line[lead] == '#') {
      i = line_start == 0 ? 0 : line_start - 1;
      continue;
    }
    // The three dots must stand alone or be followed by a blank: "...x" is ordinary text.
    return line.substr(0, 3) == "..." && (line.size() == 3 || line[3] == ' ' || line[3] == '\t');
  }
  return false;
}

// Passes the events of the YAML parser to the tree builder and settles tags on the way. It holds a
// reference and a view, so the builder and the text have to outlive it.
class YamlEvents : public YAML::EventHandler {
 public:
  YamlEvents(TreeBuilder& b, std::string_view text) : b_(b), text_(text) {}
  void OnDocumentStart(const YAML::Mark& mark) override {
    // The first document may begin in any way; from the second on, the start must be marked. The
    // counter goes up in either case.
    if (documents_++ > 0 && !proper_document_start(text_, static_cast<std::size_t>(mark.pos))) {
      throw ParseAbort{"expected the end of the document" + position_text(mark)};
    }
  }
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t anchor) override {
    b_.scalar(ConfigValue::null(), anchor);
  }
  void OnAlias(const YAML::Mark&, YAML::anchor_t anchor) override { b_.alias(anchor); }
  void OnScalar(const YAML::Mark&, const std::string& tag, YAML::anchor_t anchor,
                const std::string& value) override {
    // The parser reports "?" for a plain scalar and "!" for a quoted one. Just the plain one has
    // its type worked out, so 5 is a number and "5" in quotes stays text.
    if (tag == "?") {
      b_.scalar(resolve_plain_scalar(value), anchor);
    } else if (tag == "!" || tag.empty()) {
      b_.scalar(ConfigValue::from_string(value), anchor);
    } else {
      b_.scalar(resolve_tagged_scalar(tag, value), anchor);
    }
  }
  void OnSequenceStart(const YAML::Mark&, const std::string& tag, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    b_.begin(false, is_collection_tag_plain(tag, "seq") ? std::string() : display_tag(tag), anchor);
  }
  void OnSequenceEnd() override { b_.end(); }
  void OnMapStart(const YAML::Mark&, const std::string& tag, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    b_.begin(true, is_collection_tag_plain(tag, "map") ? std::string() : display_tag(tag), anchor);
  }
  void OnMapEnd() override { b_.end(); }

 private:
  TreeBuilder& b_;
  std::string_view text_;
  int documents_ = 0;
};

// An input stream over a text that is not copied.
class ViewBuf : public std::streambuf {
 public:
  explicit ViewBuf(std::string_view text) {
    // `setg` wants non-const pointers. The class has a get area and no put area, so the text is
    // read and not written. It must outlive the buffer.
    char* p = const_cast<char*>(text.data());
    setg(p, p, p + text.size());
  }
};


// The callbacks that the JSON parser calls. Returning false stops it, and `error` then tells why.
// JSON has no tags or anchors, so the builder gets an empty tag and anchor 0.
class JsonEvents {
 public:
  using Json = nlohmann::ordered_json;
  explicit JsonEvents(TreeBuilder& b) : b_(b) {}

  bool null() { return guard([&] { b_.scalar(ConfigValue::null(), 0); }); }
  bool boolean(bool v) { return guard([&] { b_.scalar(ConfigValue::from_bool(v), 0); }); }
  // Passes through `from_int`, so a value that is not negative still gets the unsigned
  // representation.
  bool number_integer(Json::number_integer_t v) {
    return guard([&] { b_.scalar(ConfigValue::from_int(v), 0); });
  }
  bool number_unsigned(Json::number_unsigned_t v) {
    return guard([&] { b_.scalar(ConfigValue::from_uint(v), 0); });
  }
  bool number_float(Json::number_float_t v, const Json::string_t&) {
    return guard([&] { b_.scalar(ConfigValue::from_float(v), 0); });
  }
  bool string(Json::string_t& v) {
    return guard([&] { b_.scalar(ConfigValue::from_string(std::move(v)), 0); });
  }
  bool binary(Json::binary_t&) { return false; }
  bool start_object(std::size_t) { return guard([&] { b_.begin(true, {}, 0); }); }
  // A key is delivered like any other scalar; the builder pairs it with the value that follows.
  bool key(Json::string_t& k) {
    return guard([&] { b_.scalar(ConfigValue::from_string(std::move(k)), 0); });
  }
  bool end_object() { return guard([&] { b_.end(); }); }
  bool start_array(std::size_t) { return guard([&] { b_.begin(false, {}, 0); }); }
  bool end_array() { return guard([&] { b_.end(); }); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    error_ = ex.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  template <typename F>
  bool guard(F&& f) {
    // Turns the builder's exception into the false result that the parser understands, so it does
    // not travel through the parser's code.
    try {
      f();
      return true;
    } catch (const ParseAbort& a) {
      error_ = a.message;
      return false;
    }
  }
  TreeBuilder& b_;
  std::string error_;
};

// The reader's messages may quote the offending byte; control characters are shown as
// \u{..} so that a message never carries them to a terminal.
std::string printable_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      char buf[8];
      auto r = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned>(b), 16);
      out += "\\u{";
      out.append(buf, r.ptr);
      out.push_back('}');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::size_t first_content(std::string_view text) {
  std::size_t i = 0;
  // A byte order mark may precede the content and would hide the opening bracket from the caller's
  // test.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
    ++i;
  }
  return i;
}

}  // namespace

ConfigParseResult parse_yaml_config(std::string_view text) {
  ConfigParseResult result;
  TreeBuilder builder(node_budget(text));
  YamlEvents events(builder, text);
  // The parser reads from the stream and the stream from this buffer, so both are declared outside
  // the block that holds the parser and outlive it.
  ViewBuf buf(text);
  std::istream in(&buf);
  try {
    // The first document is the value; later ones are read only to report their errors.
    YAML::Parser parser(in);
    // The body is empty because the work happens in the event calls; the loop ends when no
    // document is left. An error in a later document therefore fails the whole text, although its
    // value would not be used.
    while (parser.HandleNextDocument(events)) {
    }
    result.value = builder.take_root();
  } catch (const ParseAbort& a) {
    result.error = a.message;
  } catch (const YAML::Exception& e) {
    result.error = printable_text(e.msg) + position_text(e.mark);
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  if (!result.error.empty()) result.value = ConfigValue();
  return result;
}

ConfigParseResult parse_json_config(std::string_view text) {
  ConfigParseResult result;
  TreeBuilder builder(node_budget(text));
  JsonEvents events(builder);
  bool ok = false;
  try {
    // Parses strictly by default, so text after the closing bracket is an error and not ignored.
    ok = nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &events);
  } catch (const std::exception& e) {
    result.error = e.what();
    return result;
  }
  if (!ok) {
    // The fallback covers a stop for which no callback left a message.
    result.error = events.error().empty() ? "invalid JSON" : events.error();
    return result;
  }
  result.value = builder.take_root();
  return result;
}

ConfigParseResult parse_config_text(std::string_view text) {
  std::size_t i = first_content(text);
  // An opening bracket may also start a YAML flow collection. `{a: 1}` is not JSON, because its
  // key has no quotes, so the JSON attempt fails and the YAML reader takes over. When both fail,
  // the caller sees the YAML error.
  if (i < text.size() && (text[i] == '{' || text[i] == '[')) {
    ConfigParseResult json = parse_json_config(text);
    if (json.ok()) return json;
  }
  return parse_yaml_config(text);
}

// ---------------------------------------------------------------------------
// JSON bridge

std::optional<nlohmann::ordered_json> config_value_to_json(const ConfigValue& value) {
  using Json = nlohmann::ordered_json;
  // JSON has no tags, so they are dropped here and converting back does not restore them.
  const ConfigValue& v = value.untagged();
  switch (v.kind()) {
    case ConfigValue::Kind::Null: return Json(nullptr);
    case ConfigValue::Kind::Bool: return Json(*v.as_bool());
    case ConfigValue::Kind::Number: {
      const ConfigNumber& n = *v.as_number();
      switch (n.kind) {
        case ConfigNumber::Kind::PosInt: return Json(n.pos_int);
        case ConfigNumber::Kind::NegInt: return Json(n.neg_int);
        case ConfigNumber::Kind::Float: break;
      }
      // JSON cannot write NaN or infinity, so they become null instead of failing the conversion.
      if (!std::isfinite(n.float_value)) return Json(nullptr);
      return Json(n.float_value);
    }
    case ConfigValue::Kind::String: return Json(*v.as_string());
    case ConfigValue::Kind::Sequence: {
      Json out = Json::array();
      for (const ConfigValue& item : *v.as_sequence()) {
        auto j = config_value_to_json(item);
        // One item without a JSON form makes the whole conversion fail, at whatever depth it sits;
        // there is no partial result.
        if (!j) return std::nullopt;
        out.push_back(std::move(*j));
      }
      return out;
    }
    case ConfigValue::Kind::Mapping: {
      Json out = Json::object();
      for (const ConfigEntry& e : *v.as_mapping()) {
        const ConfigValue& k = e.key.untagged();
        // JSON keys are text, so booleans and integers are spelled out: `1: x` gets the key "1".
        // Null, float and collection keys have no agreed spelling here and fail the conversion.
        std::string key;
        if (const std::string* s = k.as_string()) {
          key = *s;
        } else if (const bool* b = k.as_bool()) {
          key = *b ? "true" : "false";
        } else if (const ConfigNumber* n = k.as_number(); n != nullptr && n->is_integer()) {
          key = n->to_text();
        } else {
          return std::nullopt;
        }
        auto j = config_value_to_json(e.value);
        if (!j) return std::nullopt;
        // Assigning by key means that duplicates collapse: the last value wins and keeps the
        // position of the first. The keys 1 and "1" collide in the same way.
        out[key] = std::move(*j);
      }
      return out;
    }
    case ConfigValue::Kind::Tagged: break;  // untagged() never stops on a tag
  }
  return std::nullopt;
}

// The way back for values that came from JSON. Integers go through the same factories as in the
// readers, so the results compare equal to parsed ones. Kinds without a counterpart, such as
// binary, become null.
ConfigValue config_value_from_json(const nlohmann::ordered_json& json) {
  using Json = nlohmann::ordered_json;
  switch (json.type()) {
    case Json::value_t::null: return ConfigValue::null();
    case Json::value_t::boolean: return ConfigValue::from_bool(json.get<bool>());
    case Json::value_t::number_integer: return ConfigValue::from_int(json.get<std::int64_t>());
    case Json::value_t::number_unsigned: return ConfigValue::from_uint(json.get<std::uint64_t>());
    case Json::value_t::number_float: return ConfigValue::from_float(json.get<double>());
    case Json::value_t::string: return ConfigValue::from_string(json.get<std::string>());
    case Json::value_t::array: {
      ConfigSequence items;
      items.reserve(json.size());
      for (const auto& item : json) items.push_back(config_value_from_json(item));
      return ConfigValue::from_sequence(std::move(items));
    }
    case Json::value_t::object: {
      ConfigMapping entries;
      entries.reserve(json.size());
      for (const auto& [k, item] : json.items()) {
        entries.push_back(ConfigEntry{ConfigValue::from_string(k), config_value_from_json(item)});
      }
      return ConfigValue::from_mapping(std::move(entries));
    }
    case Json::value_t::binary:
    case Json::value_t::discarded: break;
  }
  return ConfigValue::null();
}

}  // namespace dulko
