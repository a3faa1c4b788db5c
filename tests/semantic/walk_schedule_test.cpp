// The walk the collect and resolve passes schedule on: what a step schedules runs after
// it, in the order scheduled and before the steps pending from further out; an action
// runs in its place among them; a walk started inside a step ends before it returns.
#include "parser/parse.hpp"
#include "semantic/walk.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace semantic::detail {
namespace {

const char* const scheduled_design =
    "entity e is\n  port (a : in bit);\nend entity;\n"
    "architecture r of e is\n  signal s : bit;\nbegin\n"
    "  b : block\n  begin\n    s <= a;\n  end block;\n"
    "  process (a)\n  begin\n    if a = '1' then\n      null;\n    end if;\n  end process;\n"
    "end architecture;\n";

std::string step_name(const SyntaxNode& node, std::uint32_t depth) {
  return std::to_string(depth) + ":" + std::to_string(node.offset()) + ":" +
         std::to_string(static_cast<int>(node.kind()));
}

// Every node below `node`, in document order, as the recursion the schedule stands in for
// would visit them.
void recursive_order(const SyntaxNode& node, std::uint32_t depth, std::vector<std::string>& out) {
  out.push_back(step_name(node, depth));
  for_each_node(node, [&](const SyntaxNode& child) { recursive_order(child, depth + 1, out); });
}

TEST(WalkSchedule, ScheduledChildrenRunInDocumentOrder) {
  const treelex::ParseResult parsed = treelex::parse_source(scheduled_design);
  ASSERT_TRUE(parsed.errors.empty());
  std::vector<std::string> expected;
  recursive_order(parsed.root, 0, expected);

  WalkSchedule schedule;
  std::vector<std::string> visited;
  const auto step = [&](const SyntaxNode& node, std::uint32_t depth) {
    visited.push_back(step_name(node, depth));
    schedule.children(node, depth + 1);
  };
  schedule.walk(parsed.root, 0, step);
  EXPECT_EQ(visited, expected);
}

TEST(WalkSchedule, ActionsAndInnerWalksKeepTheirPlace) {
  const treelex::ParseResult parsed = treelex::parse_source(scheduled_design);
  ASSERT_TRUE(parsed.errors.empty());
  std::vector<SyntaxNode> units;
  for_each_node(parsed.root, [&](const SyntaxNode& unit) { units.push_back(unit); });
  ASSERT_EQ(units.size(), 2U);

  WalkSchedule schedule;
  std::vector<std::string> events;
  // Depth 0 schedules both units with an action between them and walks the first unit's
  // first child at once; deeper steps only record themselves.
  std::function<void(const SyntaxNode&, std::uint32_t)> step = [&](const SyntaxNode& node, std::uint32_t depth) {
    events.push_back(step_name(node, depth));
    if (depth != 0) return;
    schedule.later(units[0], 1);
    schedule.then_later([&] { events.push_back("action"); });
    schedule.later(units[1], 1);
    schedule.walk(treelex::first_child(units[0]), 2, step);
    events.push_back("inner walk done");
  };
  schedule.run([&] { step(parsed.root, 0); }, step);
  EXPECT_EQ(events, (std::vector<std::string>{step_name(parsed.root, 0), step_name(treelex::first_child(units[0]), 2),
                                               "inner walk done", step_name(units[0], 1), "action",
                                               step_name(units[1], 1)}));
}

}  // namespace
}  // namespace semantic::detail
