// Text helpers the analysis library shares; it stands below the program and cannot use the program's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace semantic {

/// `text` with ASCII letters lower-cased, as VHDL folds basic identifiers.
inline std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

/// `name` in single quotes, as findings write names.
inline std::string single_quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

/// `n` and `word`, with an `s` unless `n` is one: "2 dimensions".
inline std::string plural(std::uint32_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace semantic
