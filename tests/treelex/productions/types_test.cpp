// Type declarations, subtype indications with resolution indications, and association
// lists with their three kinds of actual part.
#include "production_test_util.hpp"

#include <gtest/gtest.h>

#include <string>

namespace treelex::testing {
namespace {

// The word after `is` selects the definition, but some pairs need a look further ahead. A range is
// numeric unless `units` follows it, `protected` is a declaration unless `body` follows it, and an
// array is unbounded if its index list holds a `<>`. A `;` directly after the name gives the
// incomplete declaration.
TEST(Types, TypeDefinitions) {
  // The row for d shows how shapes shorten. In `g(3)` the list, its element and the literal form a
  // chain of only children, so it prints as AssociationList(3). In `f(1, 2)` the comma gives the
  // list three children, so the list prints in full and the shortening starts one level lower, at
  // AssociationElement(1).
  expect_shapes("type_declaration", {
    {"type t;", "IncompleteTypeDeclaration(type, t, ;)"},
    {"type e is (a, 'b', c);",
     "FullTypeDeclaration(type, e, is, EnumerationTypeDefinition((, EnumerationList(a, ,, 'b', ,, c), )), ;)"},
    {"type i is range 0 to 7;",
     "FullTypeDeclaration(type, i, is, NumericTypeDefinition(RangeConstraint(range, BinaryExpression("
     "LiteralExpression(0), to, LiteralExpression(7)))), ;)"},
    {"type time is range 0 to 1000 units fs; ps = 1000 fs; end units;",
     "FullTypeDeclaration(type, time, is, PhysicalTypeDefinition(RangeConstraint(range, BinaryExpression("
     "LiteralExpression(0), to, LiteralExpression(1000))), UnitDeclarations(units, PrimaryUnitDeclaration("
     "fs, ;), SecondaryUnitDeclaration(ps, =, PhysicalLiteral(1000, Name(fs)), ;)), "
     "PhysicalTypeDefinitionEpilogue(end, units)), ;)"},
    {"type a is array (natural range <>) of bit;",
     "FullTypeDeclaration(type, a, is, UnboundedArrayDefinition(array, (, IndexSubtypeDefinitionList("
     "IndexSubtypeDefinition(Name(natural), range, <>)), ), of, SubtypeIndication(bit)), ;)"},
    {"type b is array (0 to 7) of bit;",
     "FullTypeDeclaration(type, b, is, ConstrainedArrayDefinition(array, IndexConstraint((, ExpressionList("
     "BinaryExpression(LiteralExpression(0), to, LiteralExpression(7))), )), of, SubtypeIndication(bit)), ;)"},
    {"type c is array (natural range <>, integer range <>) of bit;",
     "FullTypeDeclaration(type, c, is, UnboundedArrayDefinition(array, (, IndexSubtypeDefinitionList("
     "IndexSubtypeDefinition(Name(natural), range, <>), ,, IndexSubtypeDefinition(Name(integer), range, "
     "<>)), ), of, SubtypeIndication(bit)), ;)"},
    // Brackets inside the index list are passed over by the scan for the box.
    {"type d is array (f(1, 2) to g(3)) of bit;",
     "FullTypeDeclaration(type, d, is, ConstrainedArrayDefinition(array, IndexConstraint((, ExpressionList("
     "BinaryExpression(NameExpression(Name(NameDesignatorPrefix(f), ParenthesizedName((, AssociationList("
     "AssociationElement(1), ,, AssociationElement(2)), )))), to, NameExpression(Name(NameDesignatorPrefix("
     "g), ParenthesizedName((, AssociationList(3), )))))), )), of, SubtypeIndication(bit)), ;)"},
    {"type r is record x : bit; y, z : integer; end record r;",
     "FullTypeDeclaration(type, r, is, RecordTypeDefinition(RecordTypeDefinitionPreamble(record), "
     "RecordElementDeclarations(ElementDeclaration(IdentifierList(x), :, SubtypeIndication(bit), ;), "
     "ElementDeclaration(IdentifierList(y, ,, z), :, SubtypeIndication(integer), ;)), "
     "RecordTypeDefinitionEpilogue(end, record, r)), ;)"},
    {"type acc is access integer;",
     "FullTypeDeclaration(type, acc, is, AccessTypeDefinition(access, SubtypeIndication(integer)), ;)"},
    {"type f is file of string;",
     "FullTypeDeclaration(type, f, is, FileTypeDefinition(file, of, Name(string)), ;)"},
    {"type p is protected procedure inc; end protected;",
     "FullTypeDeclaration(type, p, is, ProtectedTypeDeclaration(ProtectedPreamble(protected), "
     "ProtectedTypeDeclarativePart(SubprogramDeclaration(ProcedureSpecification(procedure, inc), ;)), "
     "ProtectedTypeDeclarationEpilogue(end, protected)), ;)"},
    {"type p is protected body variable v : integer; end protected body p;",
     "FullTypeDeclaration(type, p, is, ProtectedTypeBody(ProtectedTypeBodyPreamble(protected, body), "
     "ProtectedTypeBodyDeclarativePart(VariableDeclaration(variable, IdentifierList(v), :, "
     "SubtypeIndication(integer), ;)), ProtectedTypeBodyEpilogue(end, protected, body, p)), ;)"},
  });
}

// Two kinds of offset occur here. An "expected" error points to the end of the last token before
// the gap, and an "unexpected" error to the start of the offending token or node. Rejected input
// stays in the tree, as the 5 in `type x is 5;` does, so the shapes also pin where it is kept.
TEST(Types, TypeDefinitionErrors) {
  // The body in the protected type is parsed in full and then reported as one node, at its first
  // token on offset 20. In the array row the `<>` of the first index makes the whole list
  // unbounded, so `0 to 3` is read as an index subtype. A name is missed at 34, after the comma,
  // the three tokens are unexpected at 35, 37 and 40, and the missing `<>` is reported at 41,
  // where the 3 ends.
  expect_shapes("type_declaration", {
    {"type p is protected procedure inc is begin end; end protected;",
     "FullTypeDeclaration(type, p, is, ProtectedTypeDeclaration(ProtectedPreamble(protected), "
     "ProtectedTypeDeclarativePart(SubprogramBody(SubprogramBodyPreamble(ProcedureSpecification(procedure, "
     "inc), is), DeclarationStatementSeparator(begin), SubprogramBodyEpilogue(end, ;))), "
     "ProtectedTypeDeclarationEpilogue(end, protected)), ;)",
     {"unexpected SubprogramBody@20"}},
    {"type x is 5;", "FullTypeDeclaration(type, x, is, 5, ;)", {"unexpected AbstractLiteral@10"}},
    {"type x is",
     "FullTypeDeclaration(type, x, is)",
     {"expected 'range', 'access', 'protected', 'file', 'array', 'record' or '('@9", "expected ';'@9"}},
    {"type r is record end record;",
     "FullTypeDeclaration(type, r, is, RecordTypeDefinition(RecordTypeDefinitionPreamble(record), "
     "RecordTypeDefinitionEpilogue(end, record)), ;)",
     {"expected RecordElementDeclarations@16"}},
    {"type m is array (natural range <>, 0 to 3) of bit;",
     "FullTypeDeclaration(type, m, is, UnboundedArrayDefinition(array, (, IndexSubtypeDefinitionList("
     "IndexSubtypeDefinition(Name(natural), range, <>), ,, IndexSubtypeDefinition(0, to, 3)), ), of, "
     "SubtypeIndication(bit)), ;)",
     {"expected Name@34", "unexpected AbstractLiteral@35", "unexpected 'to'@37",
      "unexpected AbstractLiteral@40", "expected '<>'@41"}},
  });
}

// A resolution indication stands before the type mark, a constraint after it. Two names in a row
// therefore mean resolution, then type, and a leading bracket opens an element resolution. A range
// or bracket after the type mark becomes part of the Name node and not a sibling of it, so
// `integer range 0 to 7` leaves SubtypeIndication with one child.
TEST(Types, SubtypeIndicationsAndResolution) {
  // Inside the brackets a lone name such as `(resolved)` is the resolution of the elements. A name
  // followed by another resolution, as in `a resolved`, is a record element with its own
  // resolution, which makes the whole bracket a RecordResolution. Both forms nest, as `b (res2)`
  // and `((r))` show.
  expect_shapes("subtype_indication", {
    {"resolved std_ulogic", "SubtypeIndication(NameResolutionIndication(resolved), Name(std_ulogic))"},
    {"(resolved) std_ulogic_vector",
     "SubtypeIndication(ParenthesizedElementResolution((, ElementResolutionResolutionIndication(resolved), "
     ")), Name(std_ulogic_vector))"},
    {"(a resolved, b (res2)) rec_t",
     "SubtypeIndication(ParenthesizedElementResolution((, ElementResolutionResolutionIndication("
     "RecordResolutionElementResolution(RecordResolution(RecordElementResolution(a, "
     "NameResolutionIndication(resolved)), ,, RecordElementResolution(b, ParenthesizedElementResolution((, "
     "ElementResolutionResolutionIndication(res2), )))))), )), Name(rec_t))"},
    {"((r)) t",
     "SubtypeIndication(ParenthesizedElementResolution((, ElementResolutionResolutionIndication("
     "ParenthesizedElementResolution((, ElementResolutionResolutionIndication(r), ))), )), Name(t))"},
    {"integer range 0 to 7",
     "SubtypeIndication(Name(NameDesignatorPrefix(integer), RangeConstraint(range, BinaryExpression("
     "LiteralExpression(0), to, LiteralExpression(7)))))"},
    {"std_logic_vector(7 downto 0)",
     "SubtypeIndication(Name(NameDesignatorPrefix(std_logic_vector), ParenthesizedName((, AssociationList("
     "AssociationElement(ActualPart(ActualPartExpression(BinaryExpression(LiteralExpression(7), downto, "
     "LiteralExpression(0)))))), ))))"},
  });
}

// An actual is an expression, a subtype indication or `open`, and the parser has to tell them
// apart from the tokens alone. `std_logic_vector(7 downto 0)` also reads as a name with brackets,
// so it becomes an expression. Only a resolution in front, as in `resolved std_logic`, makes it a
// subtype indication.
TEST(Types, AssociationActuals) {
  // For a leading bracket, what follows its end decides: nothing after `(a, b)` gives an
  // aggregate, while the name after `(elem_res)` gives a subtype indication. The last row checks
  // that the operator loop goes on after the first product, with `a * b` as the left operand of
  // `+`.
  expect_shapes("association_list", {
    {"x => y + 1, open, inertial z",
     "AssociationList(AssociationElement(Formal(Name(x), =>), ActualPart(ActualPartExpression("
     "BinaryExpression(NameExpression(y), +, LiteralExpression(1))))), ,, AssociationElement(open), ,, "
     "AssociationElement(ActualPart(inertial, ActualPartExpression(z))))"},
    {"t => resolved std_logic",
     "AssociationList(AssociationElement(Formal(Name(t), =>), ActualPart(ActualPartSubtypeIndication("
     "SubtypeIndication(NameResolutionIndication(resolved), Name(std_logic))))))"},
    {"t => std_logic_vector(7 downto 0)",
     "AssociationList(AssociationElement(Formal(Name(t), =>), ActualPart(ActualPartExpression(NameExpression("
     "Name(NameDesignatorPrefix(std_logic_vector), ParenthesizedName((, AssociationList(AssociationElement("
     "ActualPart(ActualPartExpression(BinaryExpression(LiteralExpression(7), downto, LiteralExpression(0)))"
     "))), ))))))))"},
    {"(a, b)",
     "AssociationList(AssociationElement(ActualPart(ActualPartExpression(ParenthesizedExpressionOrAggregate("
     "(, ElementAssociationList(ElementAssociation(a), ,, ElementAssociation(b)), ))))))"},
    {"(elem_res) t",
     "AssociationList(AssociationElement(ActualPart(ActualPartSubtypeIndication(SubtypeIndication("
     "ParenthesizedElementResolution((, ElementResolutionResolutionIndication(elem_res), )), Name(t))))))"},
    {"t'(others => '0')",
     "AssociationList(AssociationElement(ActualPart(ActualPartExpression(QualifiedExpression(Name(t), ', "
     "ParenthesizedExpressionOrAggregate((, ElementAssociationList(ElementAssociation(ElementChoices("
     "Choices(others), =>), LiteralExpression('0'))), )))))))"},
    // An arrow inside nested brackets is no formal of the outer list.
    {"g(a => 1)",
     "AssociationList(AssociationElement(ActualPart(ActualPartExpression(NameExpression(Name("
     "NameDesignatorPrefix(g), ParenthesizedName((, AssociationList(AssociationElement(Formal(Name(a), =>), "
     "ActualPart(1))), ))))))))"},
    {"a, b => c",
     "AssociationList(AssociationElement(a), ,, AssociationElement(Formal(Name(b), =>), ActualPart(c)))"},
    {"x => open", "AssociationList(AssociationElement(Formal(Name(x), =>), ActualPart(open)))"},
    {"a * b + c",
     "AssociationList(AssociationElement(ActualPart(ActualPartExpression(BinaryExpression(BinaryExpression("
     "NameExpression(a), *, NameExpression(b)), +, NameExpression(c))))))"},
  });
}

// The subtree of the first `kind` node in document order, in the compact form.
std::string first_of_kind(const Parsed& p, NodeKind kind) {
  // An explicit stack replaces recursion, so the search can return at the first match. The node on
  // top is the next one in document order.
  std::vector<SyntaxNode> stack{p.result.root};
  while (!stack.empty()) {
    SyntaxNode n = stack.back();
    stack.pop_back();
    if (n.kind() == kind) {
      std::string out;
      compact(SyntaxElement(n), out);
      return out;
    }
    // Siblings can be followed only forwards, so the children are collected first and then pushed
    // in reverse. With children A and B, B goes in before A, and A with its whole subtree is
    // visited before B.
    std::vector<SyntaxNode> children;
    for (SyntaxNode c = first_child(n); c; c = next_sibling(c)) children.push_back(c);
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  // An empty string means that no such node exists, and callers have to test for it before they
  // search the text.
  return "";
}

// A literal as an actual has the shape it has in any other expression.
TEST(Types, LiteralActualsKeepTheExpressionShape) {
  // The inputs cover a literal alone, a literal as the left operand of `&`, and a string that is
  // in fact an operator symbol being called.
  for (std::string_view literal : {"'0'", "\"abc\"", "'0' & a", "\"+\"(a, b)"}) {
    SCOPED_TRACE(std::string(literal));
    // The same text is parsed once as an actual of a call and once inside plain brackets, where
    // its wrapper is an ElementAssociation.
    const Parsed as_actual = parse("expression", "f(" + std::string(literal) + ")");
    const Parsed alone = parse("expression", "(" + std::string(literal) + ")");
    const std::string actual = first_of_kind(as_actual, NodeKind::ActualPartExpression);
    const std::string element = first_of_kind(alone, NodeKind::ElementAssociation);
    // Without a bracket to find, substr would be called with npos and throw, so a missing actual
    // has to end the test here.
    ASSERT_FALSE(actual.empty());
    // Same expression node below both wrappers.
    EXPECT_EQ(actual.substr(actual.find('(')), element.substr(element.find('(')));
    EXPECT_EQ(first_of_kind(as_actual, NodeKind::NameDesignatorPrefix).find("'0'"), std::string::npos);
  }
  const Parsed p = parse("expression", "f('0')");
  // The shortened shape hides the nodes between the wrapper and the token, so this line alone
  // would not show a LiteralExpression. The next check looks that node up by its kind.
  EXPECT_EQ(first_of_kind(p, NodeKind::ActualPartExpression), "ActualPartExpression('0')");
  EXPECT_EQ(first_of_kind(p, NodeKind::LiteralExpression), "LiteralExpression('0')");
}

}  // namespace
}  // namespace treelex::testing
