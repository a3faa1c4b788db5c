// The order of a result's findings once the lint layer has added its own: by line and
// column, findings at one position in the order they were added.
#pragma once

#include <vector>

#include "service/diagnostic.hpp"

namespace dulko {

/// Orders `findings` by (line, column) as a stable sort does. They come as a few runs
/// already in that order (the style layer's, each lint's, the analysis's), so the runs are
/// merged instead of sorting everything again.
void order_by_position(std::vector<RunFinding>& findings);

}  // namespace dulko
