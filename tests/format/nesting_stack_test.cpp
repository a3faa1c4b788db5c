// Deep nesting in the formatter: how levels are counted, and layout of nesting up to the
// parser's limit on a thread whose own stack is far too small for the recursive walk.
#include "format/nesting_stack.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <variant>

#include "config/config.hpp"
#include "../deep_nesting_texts.hpp"
#include "format/format_document.hpp"
#include "parser/parser.hpp"
#include "../small_stack.hpp"

namespace dulko {
namespace {

using testing::constant_of;
using testing::nested_ifs;
using testing::repeat_text;

std::size_t levels_of(const std::string& text) {
  const Document document = build_document(text);
  EXPECT_TRUE(document.parse_messages.empty()) << text.substr(0, 80);
  const std::size_t levels = tree_nesting(document.root).levels;
  // The one-pass count the formatter uses agrees, for the tree and for subtrees that have
  // nodes before them (later units, and the parts of each unit).
  EXPECT_EQ(tree_nesting_levels(document.root), levels);
  for (treelex::SyntaxNode unit = treelex::first_child(document.root); unit; unit = treelex::next_sibling(unit)) {
    EXPECT_EQ(tree_nesting_levels(unit), tree_nesting(unit).levels);
    for (treelex::SyntaxNode part = treelex::first_child(unit); part; part = treelex::next_sibling(part)) {
      EXPECT_EQ(tree_nesting_levels(part), tree_nesting(part).levels);
    }
  }
  return levels;
}

TEST(TreeNesting, CountsLevelsNotNodes) {
  // Each bracket opens several nodes but one level; a chain of operators nests its nodes
  // at one token and adds no level however long it is.
  EXPECT_EQ(levels_of(constant_of("((x))")), levels_of(constant_of("(x)")) + 1);
  EXPECT_EQ(levels_of(constant_of(repeat_text("(", 50) + "x" + repeat_text(")", 50))),
            levels_of(constant_of("(x)")) + 49);
  EXPECT_EQ(levels_of(constant_of("1" + repeat_text(" + 1", 1000))), levels_of(constant_of("1 + 1")));
  EXPECT_EQ(levels_of(nested_ifs(11, "null;")), levels_of(nested_ifs(10, "null;")) + 1);
}

TEST(TreeNesting, CountsUnitsAndTheirPartsAlike) {
  // Units of different depths one after another: each subtree is counted on its own, and
  // the deepest unit, no longer first, begins a level below the file.
  const std::string text =
      "entity e is end entity e;\n"
      "architecture a of e is\n  signal s : integer := ((1));\nbegin\n  s <= (((2)));\nend architecture a;\n"
      "package p is\n  constant c : integer := 3;\nend package p;\n";
  EXPECT_EQ(levels_of(text), levels_of("architecture a of e is\nbegin\n  s <= (((2)));\nend architecture a;\n") + 1);
}

TEST(TreeNesting, FindsWhereTheDeepestLevelBegins) {
  const std::string text = "package p is\n  constant c : integer := (1) + ((2)) + (3);\nend package p;\n";
  const Document document = build_document(text);
  const Nesting nesting = tree_nesting(document.root);
  EXPECT_EQ(text.substr(nesting.deepest_offset, 5), "2)) +");
}

// The most nodes on one path down from `node`, by handles.
std::size_t depth_of(const treelex::SyntaxNode& node) {
  std::size_t deepest = 0;
  for (treelex::SyntaxNode c = treelex::first_child(node); c; c = treelex::next_sibling(c)) {
    deepest = std::max(deepest, depth_of(c));
  }
  return deepest + 1;
}

TEST(TreeDepthAtMost, HoldsExactlyFromTheDepthOnAndBoundsTheLevels) {
  // Left-nested operators add nodes but no level: the depth passes the caller's limit
  // while the levels stay few, so the bound is only a shortcut for shallow trees.
  const std::string texts[] = {
      constant_of("(x)"),
      constant_of(repeat_text("(", 30) + "x" + repeat_text(")", 30)),
      constant_of("1" + repeat_text(" + 1", 100)),
      nested_ifs(3, "null;"),
      "entity e is end entity e;\narchitecture a of e is\nbegin\n  s <= (((2)));\nend architecture a;\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    const Document document = build_document(text);
    ASSERT_TRUE(document.parse_messages.empty());
    const auto check = [](const treelex::SyntaxNode& node) {
      const std::size_t depth = depth_of(node);
      ASSERT_LT(depth, 255u);
      EXPECT_TRUE(tree_depth_at_most(node, depth));
      EXPECT_FALSE(tree_depth_at_most(node, depth - 1));
      EXPECT_LE(tree_nesting_levels(node), depth);
    };
    check(document.root);
    // Later units have nodes before them, which are not counted.
    for (treelex::SyntaxNode unit = treelex::first_child(document.root); unit; unit = treelex::next_sibling(unit)) {
      check(unit);
    }
  }
  const Document chain = build_document(constant_of("1" + repeat_text(" + 1", 100)));
  EXPECT_FALSE(tree_depth_at_most(chain.root, max_levels_on_caller_stack));
}

TEST(RunWithNestingStack, RunsTheBodyOnceAndPassesOnWhatItThrows) {
  for (const std::size_t levels : {std::size_t{1}, max_levels_on_caller_stack + 1, std::size_t{5000}}) {
    SCOPED_TRACE(levels);
    int runs = 0;
    EXPECT_TRUE(run_with_nesting_stack(levels, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(run_with_nesting_stack(levels, [] { throw std::runtime_error("inner"); }), std::runtime_error);
  }
}

TEST(FormatDeepNesting, NestingUpToTheParsersLimitFormatsOnASmallStack) {
  // One level per repetition, or two where an operand or a choice begins inside the bracket.
  const int one = static_cast<int>(treelex::Parser::max_nesting_depth) - 10;
  const int two = one / 2;
  struct Row {
    const char* name;
    std::string text;
  };
  const Row rows[] = {
      {"parentheses", constant_of(repeat_text("(", one) + "1" + repeat_text(")", one))},
      {"aggregates", constant_of(repeat_text("(a => ", two) + "1" + repeat_text(")", two))},
      {"calls", constant_of(repeat_text("f(", two) + "1" + repeat_text(")", two))},
      {"unary minus", constant_of(repeat_text("- ", one) + "1")},
      {"if statements", nested_ifs(one, "b <= c;")},
  };
  const Config config;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Document document = build_document(row.text);
    ASSERT_TRUE(document.parse_messages.empty()) << document.parse_messages.front().message;
    std::optional<FormatResult> result;
    ASSERT_TRUE(testing::run_on_small_stack([&] { result = format_document(document, config.format_settings); }));
    ASSERT_TRUE(result.has_value());
    const auto* text = std::get_if<std::string>(&*result);
    ASSERT_NE(text, nullptr) << describe_format_error(std::get<FormatError>(*result));
    const Document formatted = build_document(*text);
    EXPECT_TRUE(formatted.parse_messages.empty());
    EXPECT_EQ(formatted.tokens.size(), document.tokens.size());
  }
}

}  // namespace
}  // namespace dulko
