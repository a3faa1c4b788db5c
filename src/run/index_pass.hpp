// The index pass: the cross-file tables that later passes read, the declarations of the
// style layer and the design index of the lint layer, taken from one parse of each input.
// The run's own index pass on the pool and the index workers both build theirs this way.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "document/document.hpp"
#include "lint/design_index.hpp"
#include "rules/declared_spellings.hpp"
#include "run/run_state.hpp"

namespace dulko {

/// The document of the input at `path`, with its declarations added to `project` and its
/// units to `design` where they are given; none, and nothing added, when the input is not
/// a regular file or cannot be read (the check pass reports it).
std::optional<Document> index_input(const std::filesystem::path& path, DeclaredSpellings* project, Design* design);

/// What the index pass of a run hands on.
struct IndexTables {
  /// The declaration table, when the style layer is selected.
  std::shared_ptr<const DeclaredSpellings> project;
  /// The design index, when the lint layer is selected.
  std::optional<Design> design;
  /// Per input the document the pass parsed, when that input's source is the input itself
  /// and the budget of kept text allowed keeping it (a run of the lint layer keeps all).
  std::vector<std::optional<Document>> documents;
};

/// The index pass over the run's inputs on the pool: each input's tables are built on
/// its own and merged in input order, so the thread count never changes them. Files that
/// are not regular or cannot be read leave no trace. `sources[i]` is set where a
/// local-rule fix replaced input `i`'s source. Nothing when neither layer is selected.
IndexTables index_inputs(const RunState& run, std::span<const std::optional<std::filesystem::path>> sources);

}  // namespace dulko
