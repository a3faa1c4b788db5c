// The merge of two partial design indexes of the lint layer, as index workers return them.
// Written over the record's fields so the rule engine does not depend on the lint layer;
// `Design` is any record with `entities`, `architectures`, `instances` and `complete`.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace dulko {

/// Merges `merged` into `receiving` and returns it: an entity keeps the receiving record's
/// ports unless only the merged-in ones come from an entity declaration; architecture sets
/// are united; an instance label keeps its unit only while both records name the same
/// one. `complete` is cleared (the driver sets it on the final index).
template <class Design>
Design merge_design(Design receiving, Design merged) {
  receiving.complete = false;
  for (auto& [name, ports] : merged.entities) {
    auto [it, inserted] = receiving.entities.try_emplace(name, std::move(ports));
    if (!inserted && ports.from_entity && !it->second.from_entity) it->second = std::move(ports);
  }
  for (auto& [name, names] : merged.architectures) {
    auto& into = receiving.architectures[name];
    into.merge(names);
  }
  for (auto& [key, labels] : merged.instances) {
    auto& into = receiving.instances[key];
    for (auto& [label, unit] : labels) {
      auto [it, inserted] = into.try_emplace(label, unit);
      if (inserted) continue;
      if (it->second && (!unit || *unit != *it->second)) it->second.reset();
    }
  }
  return receiving;
}

/// Folds the records in list order (the order of the inputs, not the order in which the
/// workers finished); a missing record leaves the fold unchanged. Nothing when all are missing.
template <class Design>
std::optional<Design> merge_designs_in_order(std::vector<std::optional<Design>> records) {
  std::optional<Design> result;
  for (auto& record : records) {
    if (!record) continue;
    if (!result) {
      result = std::move(*record);
    } else {
      result = merge_design(std::move(*result), std::move(*record));
    }
  }
  return result;
}

}  // namespace dulko
