// The formatter's compiled settings: the first field of every `Config`. Loading sets the
// two fields that come straight from configuration keys; the compilation step fills in the
// rest from the rule layers.
#pragma once

#include <cstdint>
#include <optional>

namespace dulko {

/// Line ends that the formatter writes.
enum class LineSeparator : std::uint8_t { Lf, Crlf };

/// Compiled formatter settings.
struct FormatSettings {
  /// Comments are reflowed (`dulko.reflow_comments`).
  bool reflow_comments = false;
  /// Line ends to write; none keeps the ends of the input (`linesep`).
  std::optional<LineSeparator> line_separator;
};

}  // namespace dulko
