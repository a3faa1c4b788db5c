// The program's version line, printed by --version and used in reports.
#pragma once

#include <string_view>

namespace dulko {

/// The program version, as reports and servers name it.
inline constexpr std::string_view program_version = "0.14.6";
/// The line that --version prints.
inline constexpr std::string_view version_line =
    "dulko version: 0.14.6 (Kedron Rulebook (KDR) 3.35 compatible)";

}  // namespace dulko
