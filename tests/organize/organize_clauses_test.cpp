// Reordering of context clauses: group and use order, attached comments, the clauses that
// must stay unchanged, and line ends.
#include "organize/organize_clauses.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dulko {
namespace {

// Parses the text and hands the document to organize_clauses. The optional carries the whole
// rewritten text, not just the clauses. An empty one stands both for clauses already in order and
// for text that must stay as it is, so the rows below expect the same std::nullopt in both cases.
std::optional<std::string> organize(const std::string& text) { return organize_clauses(build_document(text)); }

// Added to input and expected text alike, so a match also shows that what follows the clauses is
// unchanged. The row with two design units uses it twice: the first copy ends one unit, and the
// clauses after it are sorted separately.
const std::string tail = "entity e is\nend entity;\n";

TEST(OrganizeClauses, Reorders) {
  struct Row {
    const char* name;
    std::string input;
    std::optional<std::string> expected;
  };
  // In the case-only row the names arrive as B, a, b, A and come out as a, A, b, B: case is
  // ignored for sorting, and names that are then equal keep their input order. In the row with a
  // use before its library clause, mylib.b opens the first group and mylib.a joins it, which sorts
  // to a, b; the library clause then forms a later group of its own after a blank line.
  const Row rows[] = {
      {"ieee uses: std_logic_1164 before numeric_std before others",
       "library ieee;\nuse ieee.math_real.all;\nuse ieee.numeric_std.all;\nuse ieee.std_logic_1164.all;\n" + tail,
       "library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\nuse ieee.math_real.all;\n" + tail},
      {"groups: ieee, other, work; one blank line between",
       "use work.pkg.all;\nlibrary mylib;\nuse mylib.p.all;\nlibrary ieee;\nuse ieee.std_logic_1164.all;\n" + tail,
       "library ieee;\nuse ieee.std_logic_1164.all;\n\nlibrary mylib;\nuse mylib.p.all;\n\nuse work.pkg.all;\n" + tail},
      {"case-only differences keep their order, duplicates stay",
       "library ieee;\nuse ieee.B.all;\nuse IEEE.a.all;\nuse ieee.b.all;\nuse IEEE.A.ALL;\n" + tail,
       "library ieee;\nuse IEEE.a.all;\nuse IEEE.A.ALL;\nuse ieee.B.all;\nuse ieee.b.all;\n" + tail},
      {"comment line directly above moves with its clause",
       "library ieee;\n-- about z\nuse ieee.z.all;\nuse ieee.a.all;\n" + tail,
       "library ieee;\nuse ieee.a.all;\n-- about z\nuse ieee.z.all;\n" + tail},
      {"trailing comment moves with its clause",
       "library ieee;\nuse ieee.z.all; -- zed\nuse ieee.a.all;\n" + tail,
       "library ieee;\nuse ieee.a.all;\nuse ieee.z.all; -- zed\n" + tail},
      {"tab indentation", "\tlibrary ieee;\n\tuse ieee.z.all;\n\tuse ieee.a.all;\n" + tail,
       "\tlibrary ieee;\n\tuse ieee.a.all;\n\tuse ieee.z.all;\n" + tail},
      {"header comment attached to the first library clause",
       "-- header\nuse work.p.all;\nlibrary ieee;\nuse ieee.std_logic_1164.all;\n" + tail,
       "library ieee;\nuse ieee.std_logic_1164.all;\n\n-- header\nuse work.p.all;\n" + tail},
      {"use before its library clause: its group comes first and takes the later uses",
       "use mylib.b.all;\nlibrary mylib;\nuse mylib.a.all;\n" + tail,
       "use mylib.a.all;\nuse mylib.b.all;\n\nlibrary mylib;\n" + tail},
      {"blank lines inside a group removed", "library ieee;\n\nuse ieee.std_logic_1164.all;\n\nuse ieee.numeric_std.all;\n" + tail,
       "library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\n" + tail},
      {"library names starting with use stay intact",
       "library usefulib;\nuse usefulib.z.all;\nuse usefulib.a.all;\n" + tail,
       "library usefulib;\nuse usefulib.a.all;\nuse usefulib.z.all;\n" + tail},
      {"already in order", "library ieee;\nuse ieee.std_logic_1164.all;\n\nuse work.p.all;\n" + tail, std::nullopt},
      {"single library and single use", "library ieee;\nuse ieee.numeric_std.all;\n" + tail, std::nullopt},
      {"detached comment in the region", "library ieee;\n-- note\n\nuse ieee.z.all;\nuse ieee.a.all;\n" + tail,
       std::nullopt},
      {"two clauses on one line", "library ieee;\nuse ieee.z.all; use ieee.a.all;\nuse ieee.b.all;\n" + tail,
       std::nullopt},
      {"library clause with two names", "library ieee, mylib;\nuse ieee.z.all;\nuse ieee.a.all;\n" + tail,
       std::nullopt},
      {"use clause with two names", "library ieee;\nuse ieee.z.all, ieee.y.all;\nuse ieee.a.all;\n" + tail,
       std::nullopt},
      {"context reference", "context ieee.ieee_std_context;\nuse ieee.z.all;\nuse ieee.a.all;\n" + tail, std::nullopt},
      {"block comment between clauses", "library ieee;\nuse ieee.z.all;\n/* c */\nuse ieee.a.all;\n" + tail,
       std::nullopt},
      {"each design unit on its own",
       "library ieee;\nuse ieee.z.all;\nuse ieee.a.all;\n" + tail + "use work.b.all;\nuse work.a.all;\n" + tail,
       "library ieee;\nuse ieee.a.all;\nuse ieee.z.all;\n" + tail + "use work.a.all;\nuse work.b.all;\n" + tail},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(organize(row.input), row.expected);
  }
}

// The input has no blank line between the groups, so the separator is new text. It is a bare line
// feed even here, while the moved clauses take their own CR LF with them; hence the expected
// sequence of CR LF and a lone LF before the work clause.
TEST(OrganizeClauses, CrLfLinesKeptAndGroupSeparatorIsLf) {
  const std::string input = "use work.p.all;\r\nlibrary ieee;\r\nuse ieee.std_logic_1164.all;\r\nentity e is\r\nend;\r\n";
  EXPECT_EQ(organize(input), "library ieee;\r\nuse ieee.std_logic_1164.all;\r\n\nuse work.p.all;\r\nentity e is\r\nend;\r\n");
}

TEST(OrganizeClauses, InvalidUtf8GivesNothing) {
  // The byte 0xff cannot occur in UTF-8. The clauses are out of order on purpose, z before a, so
  // the empty result comes from the bad byte and not from there being nothing to sort.
  EXPECT_EQ(organize("-- \xff\nlibrary ieee;\nuse ieee.z.all;\nuse ieee.a.all;\n" + tail), std::nullopt);
}

TEST(OrganizeClauses, ResultParsesAndIsStable) {
  const std::string input = "use work.p.all;\nlibrary ieee;\nuse ieee.numeric_std.all;\nuse ieee.std_logic_1164.all;\n" + tail;
  const auto once = organize(input);
  // Must stay an ASSERT: the next line dereferences the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(once.has_value());
  const Document doc = build_document(*once);
  EXPECT_TRUE(doc.parse_messages.empty());
  // A second pass over its own output has to find nothing to do, including the blank line it put
  // between the ieee and work groups. Otherwise repeated runs would keep changing a file.
  EXPECT_EQ(organize_clauses(doc), std::nullopt);
}

}  // namespace
}  // namespace dulko
