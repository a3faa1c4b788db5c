// The index pass over one input: the cross-file tables that later passes read, the
// declarations of the style layer and the design index of the lint layer, taken from one
// parse. The run's own index pass and the index workers both build theirs this way.
#pragma once

#include <filesystem>
#include <optional>

#include "document/document.hpp"
#include "lint/design_index.hpp"
#include "rules/declared_spellings.hpp"

namespace dulko {

/// The document of the input at `path`, with its declarations added to `project` and its
/// units to `design` where they are given; none, and nothing added, when the input is not
/// a regular file or cannot be read (the check pass reports it).
std::optional<Document> index_input(const std::filesystem::path& path, DeclaredSpellings* project, Design* design);

}  // namespace dulko
