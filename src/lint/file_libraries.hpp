// Which libraries the library map puts each file in: the table the test-bench
// classification, the design index's completeness and the lint workers read.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace dulko {

/// Each file the library map names (its canonical path) to the lower-cased names of the
/// libraries that name it; paths compare component by component.
using FileLibraries = std::map<std::filesystem::path, std::vector<std::string>>;

}  // namespace dulko
