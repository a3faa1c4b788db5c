// The held-back offsets answer as a set does: a second insertion of an offset adds
// nothing, an erase removes that offset wherever it stands, an absent one changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "format/offset_set.hpp"

namespace dulko {
namespace {

TEST(FewOffsets, AnswersAsASet) {
  struct Step {
    bool insert;
    std::uint64_t offset;
  };
  const std::vector<Step> steps = {
      {true, 40},  {true, 7},    {true, 40}, {false, 40}, {true, 9},  {false, 3},
      {false, 7},  {true, 0},    {true, 9},  {false, 9},  {true, 12}, {true, ~std::uint64_t{0}},
      {false, 12}, {false, 12},  {false, 0}, {true, 5},   {false, ~std::uint64_t{0}},
  };
  const std::uint64_t probes[] = {0, 3, 5, 7, 9, 12, 40, ~std::uint64_t{0}};
  FewOffsets few;
  std::set<std::uint64_t> reference;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    if (steps[i].insert) {
      few.insert(steps[i].offset);
      reference.insert(steps[i].offset);
    } else {
      few.erase(steps[i].offset);
      reference.erase(steps[i].offset);
    }
    EXPECT_EQ(few.empty(), reference.empty());
    for (const std::uint64_t p : probes) EXPECT_EQ(few.contains(p), reference.contains(p)) << p;
  }
  // An offset inserted twice goes with one erase, as in a set.
  few.insert(21);
  few.insert(21);
  few.erase(21);
  EXPECT_FALSE(few.contains(21));
}

}  // namespace
}  // namespace dulko
