// VHDL texts that nest one construct a given number of times, for the tests that run the
// formatter and the style run on nesting up to the parser's limit.
#pragma once

#include <string>

namespace dulko::testing {

inline std::string repeat_text(const std::string& piece, int n) {
  std::string s;
  s.reserve(piece.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

/// A package whose constant has `expression` as its value.
inline std::string constant_of(const std::string& expression) {
  return "package p is\n  constant c : integer := " + expression + ";\nend package p;\n";
}

/// `n` if statements inside one another around `innermost`.
inline std::string nested_ifs(int n, const std::string& innermost) {
  return "entity e is\nend entity e;\n\narchitecture rtl of e is\nbegin\n  process\n  begin\n" +
         repeat_text("if a then\n", n) + innermost + "\n" + repeat_text("end if;\n", n) +
         "  end process;\nend architecture rtl;\n";
}

}  // namespace dulko::testing
