// The shared table of assignment targets against the walk it stands for.
#include "analysis/design/assignment_target_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.hpp"
#include "syntax/subtree.hpp"
#include "syntax/tree_view.hpp"
#include "../../test_files.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::TreeView;

std::vector<TextAtOffset> copied(const TargetList& list) { return {list.begin(), list.end()}; }

// Every node of every fixture: what the table gives is what `assignment_targets` gives,
// own target, kind groups and order included.
TEST(AssignmentTargetTableTest, AnswersAsTheWalkForEveryNodeOfEveryFixture) {
  std::size_t nonempty = 0;
  for (const auto& path : testing::repository_vhdl_files()) {
    const Document document = build_document(testing::read_file(path));
    const TreeView view(document.root);
    if (view.is_none()) continue;
    const AssignmentTargetTable table(document.root);
    for (std::uint32_t id = 0; id < view.node_count(); ++id) {
      const SyntaxNode node = view.node(id);
      const std::vector<TextAtOffset> expected = assignment_targets(node);
      ASSERT_EQ(copied(table.targets(node)), expected) << path << " node " << id;
      if (!expected.empty()) ++nonempty;
    }
  }
  EXPECT_GT(nonempty, 1000u);
}

// A table built over one architecture answers for the nodes below it as the whole file's.
TEST(AssignmentTargetTableTest, TableOfASubtreeAnswersForItsNodes) {
  const Document document = build_document(
      "entity e is end;\n"
      "architecture a of e is\n  signal s, t : bit;\nbegin\n"
      "  s <= t;\n"
      "  p : process (t) begin\n    t <= s; s <= force '1';\n    if t = '1' then s <= t; end if;\n  end process;\n"
      "  with t select s <= '1' when '0', '0' when others;\n"
      "  b : block begin t <= s; end block;\n"
      "end;\n"
      "architecture b of e is begin x <= y; end;\n");
  ASSERT_TRUE(document.parse_messages.empty());
  const std::vector<SyntaxNode> architectures = descendants_of_kind(document.root, NodeKind::ArchitectureBody);
  ASSERT_EQ(architectures.size(), 2u);
  const AssignmentTargetTable whole(document.root);
  const AssignmentTargetTable first(architectures[0]);
  std::vector<std::string> texts;
  for (const TextAtOffset& target : first.targets(architectures[0])) texts.push_back(target.text);
  // By kind: the two concurrent simple ones, the selected one, the two waveforms, the force.
  EXPECT_EQ(texts, (std::vector<std::string>{"s", "t", "s", "t", "s", "s"}));
  std::vector<SyntaxNode> below = descendants_of_kind(architectures[0], NodeKind::ProcessStatement);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_EQ(copied(first.targets(below[0])), copied(whole.targets(below[0])));
  EXPECT_EQ(copied(first.targets(architectures[0])), assignment_targets(architectures[0]));
  EXPECT_TRUE(first.targets(SyntaxNode()).empty());
}

}  // namespace
}  // namespace dulko
