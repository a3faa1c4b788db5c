// Which statements always transfer control, strictly and leniently.
#include "analysis/flow/control_flow.hpp"

#include <gtest/gtest.h>

#include "syntax/subtree.hpp"
#include "navigation/statement_lists.hpp"

namespace dulko {
namespace {

// Puts one statement at a time into a function body, parses it and asks always_transfers_control
// twice, once strictly and once leniently, whether control can run past it.
TEST(ControlFlowTest, AlwaysTransfersControl) {
  struct Row {
    const char* statement;
    bool strict;
    bool lenient;
  };
  // An if needs an else, and every branch must transfer, as must every case alternative. The
  // lenient reading also accepts `assert false`, severity failure in any letter case and a loop
  // without exit; severity error is not enough.
  const Row rows[] = {
      {"return 1;", true, true},
      {"exit;", true, true},
      {"exit when done;", false, false},
      {"next;", true, true},
      {"assert false;", false, true},
      {"assert x = 0 report \"m\" severity failure;", false, true},
      {"report \"m\" severity FAILURE;", false, true},
      {"assert x = 0 severity error;", false, false},
      {"if c then return 1; end if;", false, false},
      {"if c then return 1; elsif d then null; return 2; else exit; end if;", true, true},
      {"if c then return 1; else end if;", false, false},
      {"case s is when 0 => return 1; when others => return 2; end case;", true, true},
      {"case s is when 0 => return 1; when others => end case;", false, false},
      {"loop end loop;", false, true},
      {"x := 1;", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.statement);
    // `exit;` stands outside a loop here, which is fine because only parse messages are checked.
    const Document doc = build_document(std::string("package body p is function f return integer is begin ") +
                                        row.statement + " end function; end package body;\n");
    ASSERT_TRUE(doc.parse_messages.empty());
    const auto bodies = descendants_of_kind(doc.root, treelex::NodeKind::SubprogramBody);
    ASSERT_EQ(bodies.size(), 1u);
    const auto statements = subprogram_statements(bodies[0]);
    // One statement in the row must give one in the list, or statements[0] would not be the whole
    // of it.
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(always_transfers_control(statements[0], false), row.strict);
    EXPECT_EQ(always_transfers_control(statements[0], true), row.lenient);
  }
}

}  // namespace
}  // namespace dulko
