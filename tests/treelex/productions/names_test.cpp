// Names with their tails, external names, aggregates and choices, and the forward scans
// that decide between a formal or choice and a plain expression.
#include "production_test_util.hpp"

#include <gtest/gtest.h>

#include <string>

namespace treelex::testing {
namespace {

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Names, TailsAreFlatSiblingsInSourceOrder) {
  expect_shapes("name", {
    {"a.b(1)'high",
     "Name(NameDesignatorPrefix(a), SelectedName(., b), ParenthesizedName((, AssociationList(1), )), "
     "AttributeName(', high))"},
    {"f(1)(2).x'y(3)",
     "Name(NameDesignatorPrefix(f), ParenthesizedName((, AssociationList(1), )), ParenthesizedName((, "
     "AssociationList(2), )), SelectedName(., x), AttributeName(', y), ParenthesizedName((, "
     "AssociationList(3), )))"},
    {"lib.pkg.all", "Name(NameDesignatorPrefix(lib), SelectedName(., pkg), SelectedName(., all))"},
    {"std_logic_vector(7 downto 0)",
     "Name(NameDesignatorPrefix(std_logic_vector), ParenthesizedName((, AssociationList(AssociationElement("
     "ActualPart(ActualPartExpression(BinaryExpression(LiteralExpression(7), downto, "
     "LiteralExpression(0)))))), )))"},
    {"\"and\"", "Name(\"and\")"},
    {"'a'", "Name('a')"},
  });
}

TEST(Names, AttributesAndRangeConstraints) {
  expect_shapes("name", {
    {"x'range", "Name(NameDesignatorPrefix(x), AttributeName(', range))"},
    {"x'subtype", "Name(NameDesignatorPrefix(x), AttributeName(', subtype))"},
    {"x'foo", "Name(NameDesignatorPrefix(x), AttributeName(', foo))"},
    {"natural range 0 to 7",
     "Name(NameDesignatorPrefix(natural), RangeConstraint(range, BinaryExpression(LiteralExpression(0), "
     "to, LiteralExpression(7))))"},
    // No tail follows a range constraint.
    {"t range a to b.c", "Name(NameDesignatorPrefix(t), RangeConstraint(range, BinaryExpression("
                         "NameExpression(a), to, NameExpression(Name(NameDesignatorPrefix(b), "
                         "SelectedName(., c))))))"},
    // `range <>` and a tick before a bracket are left to the caller.
    {"natural range <>", "Name(natural) range <>", {"unexpected 'range'@8", "unexpected '<>'@14"}},
    {"t'(a)", "Name(t) ' ( a )",
     {"unexpected '''@1", "unexpected '('@2", "unexpected Identifier@3", "unexpected ')'@4"}},
  });
}

TEST(Names, SignatureBeforeAnAttribute) {
  expect_shapes("name", {
    {"f[integer return bit]'foo",
     "Name(NameDesignatorPrefix(f), AttributeName(Signature([, TypeMarkList(integer), ReturnType(return, "
     "Name(bit)), ]), ', foo))"},
    {"f[]'x", "Name(NameDesignatorPrefix(f), AttributeName(Signature([, ]), ', x))"},
    // Without a tick after the matching bracket the name ends at the bracket.
    {"f[integer]", "Name(f) [ integer ]",
     {"unexpected '['@1", "unexpected Identifier@2", "unexpected ']'@9"}},
    // The inner bracket has no tick after it, so the type mark ends before it.
    {"f[a[b]]'x",
     "Name(NameDesignatorPrefix(f), AttributeName(Signature([, TypeMarkList(a)))) [ b ] ] ' x",
     {"expected ']'@3", "expected '''@3", "unexpected '['@3", "unexpected Identifier@4",
      "unexpected ']'@5", "unexpected ']'@6", "unexpected '''@7", "unexpected Identifier@8"}},
  });
}

TEST(Names, ExternalNames) {
  expect_shapes("name", {
    {"<<signal .top.dut.s : std_logic>>",
     "Name(ExternalSignalName(<<, signal, AbsolutePathname(., PartialPathname(PathnameElement(top), ., "
     "PathnameElement(dut), ., PathnameElement(s))), :, SubtypeIndication(std_logic), >>))"},
    {"<<constant ^.^.c : integer>>",
     "Name(ExternalConstantName(<<, constant, RelativePathname(UpLevel(^, .), UpLevel(^, .), "
     "PartialPathname(c)), :, SubtypeIndication(integer), >>))"},
    {"<<variable @lib.pkg.v : bit>>",
     "Name(ExternalVariableName(<<, variable, PackagePathname(@, PackagePath(lib, ., pkg, ., v)), :, "
     "SubtypeIndication(bit), >>))"},
    {"<<signal .a(1).b : bit>>",
     "Name(ExternalSignalName(<<, signal, AbsolutePathname(., PartialPathname(PathnameElement(a, "
     "ParenthesizedExpression((, LiteralExpression(1), ))), ., PathnameElement(b))), :, "
     "SubtypeIndication(bit), >>))"},
    {"<<signal .s : resolved bit>>",
     "Name(ExternalSignalName(<<, signal, AbsolutePathname(., PartialPathname(s)), :, SubtypeIndication("
     "NameResolutionIndication(resolved), Name(bit)), >>))"},
    {"<<signal : bit>>", "Name(ExternalSignalName(<<, signal, :, SubtypeIndication(bit), >>))",
     {"expected '@', '.', '^' or Identifier@8"}},
    // A missing class gives a constant name.
    {"<<x .a : bit>>",
     "Name(ExternalConstantName(<<, RelativePathname(PartialPathname(PathnameElement(x), ., "
     "PathnameElement(a))), :, SubtypeIndication(bit), >>))",
     {"expected 'constant', 'signal' or 'variable'@2"}},
  });
}

TEST(Names, AggregatesAndChoices) {
  expect_shapes("expression", {
    {"(others => '0')",
     "ParenthesizedExpressionOrAggregate((, ElementAssociationList(ElementAssociation(ElementChoices("
     "Choices(others), =>), LiteralExpression('0'))), ))"},
    // The arrow inside f( ) is one bracket deeper and makes no choice.
    {"(f(x => 1), 2)",
     "ParenthesizedExpressionOrAggregate((, ElementAssociationList(ElementAssociation(NameExpression(Name("
     "NameDesignatorPrefix(f), ParenthesizedName((, AssociationList(AssociationElement(Formal(Name(x), =>), "
     "ActualPart(1))), ))))), ,, ElementAssociation(2)), ))"},
    {"(1 | 3 => a, 0 to 2 => b, others => c)",
     "ParenthesizedExpressionOrAggregate((, ElementAssociationList(ElementAssociation(ElementChoices("
     "Choices(ExpressionChoice(1), |, ExpressionChoice(3)), =>), NameExpression(a)), ,, "
     "ElementAssociation(ElementChoices(Choices(ExpressionChoice(BinaryExpression(LiteralExpression(0), "
     "to, LiteralExpression(2)))), =>), NameExpression(b)), ,, ElementAssociation(ElementChoices(Choices("
     "others), =>), NameExpression(c))), ))"},
    {"(a => )",
     "ParenthesizedExpressionOrAggregate((, ElementAssociationList(ElementAssociation(ElementChoices("
     "Choices(a), =>))), ))",
     {"expected Identifier, '<<', BitStringLiteral, CharacterLiteral, StringLiteral, 'null', "
      "AbstractLiteral, '(' or 'new'@5"}},
  });
  expect_shapes("choices", {
    {"natural range 0 to 3 | others",
     "Choices(ExpressionChoice(NameExpression(Name(NameDesignatorPrefix(natural), RangeConstraint(range, "
     "BinaryExpression(LiteralExpression(0), to, LiteralExpression(3)))))), |, OthersChoice(others))"},
  });
  expect_shapes("aggregate", {
    {"(a, b)", "Aggregate((, ElementAssociationList(ElementAssociation(a), ,, ElementAssociation(b)), ))"},
  });
}

// Many elements, each with its own short scan, and brackets nested deeply enough to need
// the remembered pairs: the trees stay correct at every level.
TEST(Names, ScansOverLongAndNestedBracketsDecideCorrectly) {
  {
    const std::string text = "(" + repeat("a, ", 5000) + "b => c)";
    const Parsed p = parse("expression", text);
    EXPECT_TRUE(p.result.errors.empty());
    const std::string shape = p.shape();
    EXPECT_NE(shape.find("ElementChoices(Choices(b), =>)"), std::string::npos);
    EXPECT_EQ(shape.find("ElementChoices(Choices(a)"), std::string::npos);
  }
  {
    // Each level holds an arrow only after its nested bracket; only the outer levels'
    // own arrows make choices.
    const int depth = 60;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "(g(1, 2, 3, 4, 5, 6, 7, 8, 9) + ";
    text += "z";
    for (int i = 0; i < depth; ++i) text += ")";
    const Parsed p = parse("expression", text);
    EXPECT_TRUE(p.result.errors.empty());
    EXPECT_EQ(p.shape().find("ElementChoices"), std::string::npos);
    std::string with_arrows;
    for (int i = 0; i < depth; ++i) with_arrows += "(k => g(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12) + ";
    with_arrows += "z";
    for (int i = 0; i < depth; ++i) with_arrows += ")";
    const Parsed q = parse("expression", with_arrows);
    EXPECT_TRUE(q.result.errors.empty());
    const std::string shape = q.shape();
    std::size_t choices = 0;
    for (std::size_t at = shape.find("ElementChoices"); at != std::string::npos;
         at = shape.find("ElementChoices", at + 1)) {
      ++choices;
    }
    EXPECT_EQ(choices, static_cast<std::size_t>(depth));
  }
}

// A scan gives up after 8192 tokens, so a choice that long is no choice; ordinary long
// choices and long elements without any choice are unaffected.
TEST(Names, ScansAreBounded) {
  const std::string short_choice = "(" + repeat("a + ", 1000) + "a => 1)";
  EXPECT_TRUE(parse("expression", short_choice).result.errors.empty());
  const std::string long_element = "(" + repeat("a + ", 5000) + "a, b)";
  EXPECT_TRUE(parse("expression", long_element).result.errors.empty());
  const std::string long_choice = "(" + repeat("a + ", 5000) + "a => 1)";
  EXPECT_FALSE(parse("expression", long_choice).result.errors.empty());
}

// Brackets that are never closed, one per item: every item still gets its own error.
TEST(Names, UnclosedBracketsInManyItems) {
  const int n = 3000;
  const Parsed p = parse("declaration", repeat("constant c : t := f(a;\n", n));
  EXPECT_EQ(p.result.errors.size(), static_cast<std::size_t>(n));
  for (const std::string& e : p.errors()) EXPECT_EQ(e.rfind("expected ')'@", 0), 0u) << e;
}

TEST(Names, MapAspects) {
  expect_shapes("association_list", {
    {"N => 4", "AssociationList(AssociationElement(Formal(Name(N), =>), ActualPart(4)))"},
  });
  const Parsed p = parse("declaration", "package p is new g generic map (N => 4);");
  EXPECT_NE(p.shape().find("GenericMapAspect(generic, map, (, AssociationList(AssociationElement(Formal("
                           "Name(N), =>), ActualPart(4))), ))"),
            std::string::npos);
  EXPECT_TRUE(p.result.errors.empty());
}

}  // namespace
}  // namespace treelex::testing
