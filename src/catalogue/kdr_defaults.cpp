// Parsing of the embedded default configuration and the id index over its rules.

#include "catalogue/kdr_defaults.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "util/json_escape.hpp"

namespace dulko {

const std::string& builtin_defaults_text() {
  static const std::string text = [] {
    std::string out;
    out.reserve(builtin_defaults_text_size());
    for (std::string_view piece : builtin_defaults_text_pieces()) out += piece;
    return out;
  }();
  return text;
}

namespace {

using Json = nlohmann::ordered_json;

// Builds an ordered value from parser events. The library's own builder looks every key
// up in its object before adding it, quadratic in the size of an object, and its object
// entries (with a constant key) are copied, subtrees and all, whenever their vector
// grows. The defaults hold objects of about a thousand unique keys, so entries are
// gathered in a movable list and placed once their object is complete.
class AppendingBuilder {
 public:
  explicit AppendingBuilder(Json& root) : root_(root) {}

  bool null() { return place(nullptr); }
  bool boolean(bool value) { return place(value); }
  bool number_integer(Json::number_integer_t value) { return place(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return place(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return place(value); }
  bool string(Json::string_t& value) { return place(std::move(value)); }
  bool binary(Json::binary_t& value) { return place(std::move(value)); }
  bool start_object(std::size_t) {
    Json* target = slot();
    open_.push_back(Open{target, true, {}});
    return true;
  }
  bool key(Json::string_t& name) {
    open_.back().entries.emplace_back(std::move(name), nullptr);
    return true;
  }
  bool end_object() {
    Open& done = open_.back();
    *done.target = Json::object();
    auto& entries = static_cast<Json::object_t::Container&>(*done.target->get_ptr<Json::object_t*>());
    entries.reserve(done.entries.size());
    for (auto& [name, value] : done.entries) entries.emplace_back(std::move(name), std::move(value));
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    Json* target = slot();
    *target = Json::array();
    open_.push_back(Open{target, false, {}});
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception&) {
    failed_ = true;
    return false;
  }
  bool failed() const { return failed_; }

 private:
  struct Open {
    Json* target;
    bool is_object;
    std::vector<std::pair<std::string, Json>> entries;
  };

  // Where the next value goes: the root, the end of the open array, or the entry of the
  // key just read. Only the innermost open container grows while a value is built, so
  // the targets of the outer ones stay where they are.
  Json* slot() {
    if (open_.empty()) return &root_;
    Open& innermost = open_.back();
    if (innermost.is_object) return &innermost.entries.back().second;
    Json::array_t& items = *innermost.target->get_ptr<Json::array_t*>();
    items.emplace_back();
    return &items.back();
  }
  template <class Value>
  bool place(Value&& value) {
    *slot() = Json(std::forward<Value>(value));
    return true;
  }

  Json& root_;
  std::vector<Open> open_;
  bool failed_ = false;
};


// Feeds the events of one JSON text to a builder, in the library's own event kinds (a
// number without sign, fraction or exponent is unsigned, with a sign only integer, else
// float). The library's reader copies every byte of a string through a growing buffer
// and is several times slower on the defaults, which every process reads at start.
template <class Builder>
class EventReader {
 public:
  EventReader(std::string_view text, Builder& builder) : text_(text), builder_(builder) {}

  bool whole_text() {
    if (!value(0)) return false;
    skip_space();
    return pos_ == text_.size();
  }

 private:
  static constexpr std::size_t max_depth = 512;

  void skip_space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                                   text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  bool literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // The string whose opening quote is at pos_, decoded into out.
  bool string(std::string& out) {
    ++pos_;
    out.clear();
    std::size_t run = pos_;
    while (true) {
      while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\' &&
             static_cast<unsigned char>(text_[pos_]) >= 0x20) {
        ++pos_;
      }
      if (pos_ >= text_.size() || static_cast<unsigned char>(text_[pos_]) < 0x20) return false;
      out.append(text_, run, pos_ - run);
      if (text_[pos_++] == '"') return true;
      if (!decode_json_escape(text_, pos_, out)) return false;
      run = pos_;
    }
  }

  bool number() {
    const std::size_t start = pos_;
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    const std::size_t digits = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    if (pos_ == digits || (text_[digits] == '0' && pos_ - digits > 1)) return false;
    bool whole = true;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      whole = false;
      const std::size_t fraction = ++pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      if (pos_ == fraction) return false;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      whole = false;
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      const std::size_t exponent = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      if (pos_ == exponent) return false;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (whole && !negative) {
      Json::number_unsigned_t value = 0;
      const auto [end, error] = std::from_chars(first, last, value);
      if (error == std::errc() && end == last) return builder_.number_unsigned(value);
    } else if (whole) {
      Json::number_integer_t value = 0;
      const auto [end, error] = std::from_chars(first, last, value);
      if (error == std::errc() && end == last) return builder_.number_integer(value);
    }
    // Out of range as an integer, or a fraction: a float, as the library reads it.
    const std::string token(first, last);
    return builder_.number_float(std::strtod(token.c_str(), nullptr), token);
  }

  bool value(std::size_t depth) {
    skip_space();
    if (pos_ >= text_.size()) return false;
    switch (text_[pos_]) {
      case '{': {
        if (++depth > max_depth) return false;
        ++pos_;
        builder_.start_object(static_cast<std::size_t>(-1));
        skip_space();
        if (pos_ < text_.size() && text_[pos_] == '}') {
          ++pos_;
          return builder_.end_object();
        }
        while (true) {
          skip_space();
          if (pos_ >= text_.size() || text_[pos_] != '"' || !string(scratch_)) return false;
          builder_.key(scratch_);
          skip_space();
          if (pos_ >= text_.size() || text_[pos_] != ':') return false;
          ++pos_;
          if (!value(depth)) return false;
          skip_space();
          if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            continue;
          }
          if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return builder_.end_object();
          }
          return false;
        }
      }
      case '[': {
        if (++depth > max_depth) return false;
        ++pos_;
        builder_.start_array(static_cast<std::size_t>(-1));
        skip_space();
        if (pos_ < text_.size() && text_[pos_] == ']') {
          ++pos_;
          return builder_.end_array();
        }
        while (true) {
          if (!value(depth)) return false;
          skip_space();
          if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            continue;
          }
          if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return builder_.end_array();
          }
          return false;
        }
      }
      case '"':
        if (!string(scratch_)) return false;
        return builder_.string(scratch_);
      case 't': return literal("true") && builder_.boolean(true);
      case 'f': return literal("false") && builder_.boolean(false);
      case 'n': return literal("null") && builder_.null();
      default:
        if (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9')) return number();
        return false;
    }
  }

  std::string_view text_;
  Builder& builder_;
  std::string scratch_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<nlohmann::ordered_json> parse_ordered_json(std::string_view text) {
  nlohmann::ordered_json parsed;
  AppendingBuilder builder(parsed);
  EventReader<AppendingBuilder> reader(text, builder);
  if (!reader.whole_text() || builder.failed()) return std::nullopt;
  return parsed;
}

const nlohmann::ordered_json& load_builtin_defaults() {
  // Never destroyed: the value serves until the process ends, and freeing it would only
  // delay the exit.
  static const nlohmann::ordered_json* const value = [] {
    auto parsed = parse_ordered_json(builtin_defaults_text());
    // The text is part of the program; a parse failure is a broken build.
    if (!parsed || !parsed->is_object()) {
      std::fputs("bundled defaults are valid JSON\n", stderr);
      std::abort();
    }
    return new nlohmann::ordered_json(std::move(*parsed));
  }();
  return *value;
}

namespace {

// Parses a part of the defaults that the build generated; a failure is a broken build.
const nlohmann::ordered_json* parse_builtin_part(std::string_view text) {
  auto parsed = parse_ordered_json(text);
  if (!parsed) {
    std::fputs("bundled defaults are valid JSON\n", stderr);
    std::abort();
  }
  return new nlohmann::ordered_json(std::move(*parsed));
}

}  // namespace

std::optional<std::size_t> builtin_rule_position(std::string_view rule_id) {
  const std::span<const std::string_view> ids = builtin_default_rule_ids();
  const auto it = std::lower_bound(ids.begin(), ids.end(), rule_id);
  if (it == ids.end() || *it != rule_id) return std::nullopt;
  return static_cast<std::size_t>(it - ids.begin());
}

std::span<const std::string_view> builtin_rule_groups(std::size_t position) {
  const BuiltinRuleRow& row = builtin_rule_rows()[position];
  return builtin_group_names().subspan(row.first_group, row.group_count);
}

const nlohmann::ordered_json* builtin_default_rule(std::string_view rule_id) {
  const std::optional<std::size_t> position = builtin_rule_position(rule_id);
  if (!position) return nullptr;
  // Never destroyed, like the whole parsed value: entries serve until the process ends.
  static std::atomic<const nlohmann::ordered_json*>* const entries = [] {
    const std::size_t count = builtin_default_rule_ids().size();
    auto* slots = new std::atomic<const nlohmann::ordered_json*>[count];
    for (std::size_t i = 0; i < count; ++i) slots[i].store(nullptr, std::memory_order_relaxed);
    return slots;
  }();
  std::atomic<const nlohmann::ordered_json*>& slot = entries[*position];
  const nlohmann::ordered_json* entry = slot.load(std::memory_order_acquire);
  if (entry != nullptr) return entry;
  const BuiltinRuleRow& row = builtin_rule_rows()[*position];
  const nlohmann::ordered_json* parsed =
      parse_builtin_part(std::string_view(builtin_defaults_text()).substr(row.entry_offset, row.entry_size));
  // Two threads may parse the same entry; the first one stored serves both.
  if (slot.compare_exchange_strong(entry, parsed, std::memory_order_acq_rel, std::memory_order_acquire)) {
    return parsed;
  }
  delete parsed;
  return entry;
}

const nlohmann::ordered_json& builtin_default_indent() {
  static const nlohmann::ordered_json* const value = parse_builtin_part(builtin_defaults_indent_text());
  return *value;
}

}  // namespace dulko
