// The GitLab code-quality report file (--quality_report): a JSON array of issues, each
// with a fingerprint that stays the same across runs for the same finding.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "service/diagnostic.hpp"

namespace dulko {

/// 32 lower-case hex digits: FNV-1a 64 over the bytes of `source` forwards, then over
/// them backwards from the basis with its halves exchanged.
std::string quality_fingerprint(std::string_view source);

/// The code-quality report of a run's results (input order), without a final line feed.
std::string render_quality_report(std::span<const FileResult> files);

}  // namespace dulko
