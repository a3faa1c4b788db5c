// Jaro similarity of two texts, used to suggest the nearest option name or value
// when the command line or a configuration holds a misspelling.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace dulko {

/// Jaro similarity of `a` and `b` over their Unicode code points (bytes where the
/// text is not valid UTF-8): 1.0 for equal texts (also two empty ones), 0.0 when
/// nothing matches or exactly one text is empty.
double jaro_similarity(std::string_view a, std::string_view b);

/// The candidate most similar to `value` when its similarity is above 0.7; the
/// earliest candidate wins a tie. None when no candidate is that close.
std::optional<std::string_view> closest_candidate(std::string_view value,
                                                  std::span<const std::string_view> candidates);

}  // namespace dulko
