// Natural merge of the sorted runs of a finding list.
#include "service/finding_order.hpp"

#include <algorithm>
#include <cstddef>

namespace dulko {

void order_by_position(std::vector<RunFinding>& findings) {
  const auto before = [](const RunFinding& a, const RunFinding& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  };
  // Where each run starts, and the end; a run ends where a finding comes before the one
  // ahead of it, so equal positions stay in one run in their order.
  std::vector<std::size_t> bounds{0};
  for (std::size_t i = 1; i < findings.size(); ++i) {
    if (before(findings[i], findings[i - 1])) bounds.push_back(i);
  }
  bounds.push_back(findings.size());
  // Neighbouring runs merged pairwise, the earlier run's findings first at equal
  // positions, keep the order a stable sort gives.
  const auto at = [&](std::size_t i) { return findings.begin() + static_cast<std::ptrdiff_t>(i); };
  while (bounds.size() > 2) {
    std::vector<std::size_t> merged{0};
    std::size_t k = 0;
    for (; k + 2 < bounds.size(); k += 2) {
      std::inplace_merge(at(bounds[k]), at(bounds[k + 1]), at(bounds[k + 2]), before);
      merged.push_back(bounds[k + 2]);
    }
    if (merged.back() != bounds.back()) merged.push_back(bounds.back());
    bounds = std::move(merged);
  }
}

}  // namespace dulko
