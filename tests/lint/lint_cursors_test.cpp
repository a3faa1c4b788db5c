// Port mode mismatches and inputs outside the analysis project.
#include "lint/lint_cursors.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace dulko {
namespace {

struct TestPorts {
  std::set<std::string> driving;
  std::set<std::string> reading;
  std::vector<std::string> order;
};

TEST(LintCursors, PortModeMismatches) {
  // Entity: a in, b out, c inout, d out. Component: a in, b inout, c inout, e out, d in.
  const TestPorts entity{{"b", "c", "d"}, {"a", "c"}, {"a", "b", "c", "d"}};
  const TestPorts component{{"b", "c", "e"}, {"a", "b", "c", "d"}, {"a", "b", "c", "e", "d"}};
  PortModeCursor<TestPorts> cursor{component, entity};
  std::vector<std::string> out;
  while (auto name = next_port_mode_mismatch(cursor)) out.push_back(*name);
  EXPECT_EQ(out, (std::vector<std::string>{"b", "d"}));
}

TEST(LintCursors, InputsOutsideTheProject) {
  const std::map<std::string, std::string> inputs = {
      {"/abs/a.vhd", "a.vhd"}, {"/abs/b.vhd", "b.vhd"}, {"/abs/c.vhd", "c.vhd"}};
  const std::set<std::string> held = {"/abs/a.vhd", "b.vhd"};
  auto has = [&](std::string_view p) { return held.count(std::string(p)) != 0; };
  InputsCursor cursor(inputs, has);
  std::vector<std::string> out;
  while (auto p = next_input_outside_project(cursor)) out.push_back(*p);
  EXPECT_EQ(out, std::vector<std::string>{"c.vhd"});
}

}  // namespace
}  // namespace dulko
