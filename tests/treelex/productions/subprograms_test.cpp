// Subprogram declarations, bodies and instantiations, and interface lists with every
// kind of interface element.
#include "production_test_util.hpp"

#include <gtest/gtest.h>

#include <string>

namespace treelex::testing {
namespace {

// The message lists the words that can start an interface element and stops before the offset,
// which the test appends. It has to equal the reported text word for word, including the quotes,
// the order and the final 'or'.
constexpr std::string_view element_starters =
    "expected 'signal', 'constant', 'variable', Identifier, 'file', 'type', 'function', 'procedure', "
    "'impure', 'pure' or 'package'";

// A `;` after the specification gives a SubprogramDeclaration, while `is`, or `begin` without it,
// gives a SubprogramBody. Parts with nothing in them leave no node and cause no error: the first
// function body has no SubprogramDeclarativePart, and the procedure body that declares v has no
// SubprogramStatementPart.
TEST(Subprograms, DeclarationsAndBodies) {
  // A row holds the source, the expected shape and, where errors are expected, their texts. In a
  // shape a token prints as its text, and a chain of only children ending in one token prints as
  // the outermost kind with that token. So `n => 1` gives ActualPart(1), without the expression
  // nodes in between. In the last row `integer` ends at offset 25, and the missing `is` is
  // reported there, not at `begin` on 26.
  expect_shapes("declaration", {
    {"procedure p;",
     "ArchitectureDeclarativePart(SubprogramDeclaration(ProcedureSpecification(procedure, p), ;))"},
    {"function f return integer is begin return 1; end function f;",
     "ArchitectureDeclarativePart(SubprogramBody(SubprogramBodyPreamble(FunctionSpecification(function, f, "
     "return, Name(integer)), is), DeclarationStatementSeparator(begin), SubprogramStatementPart("
     "ReturnStatement(return, LiteralExpression(1), ;)), SubprogramBodyEpilogue(end, function, f, ;)))"},
    {"procedure p(x : in integer) is variable v : integer; begin end procedure p;",
     "ArchitectureDeclarativePart(SubprogramBody(SubprogramBodyPreamble(ProcedureSpecification(procedure, "
     "p, ParameterList(ParenthesizedInterfaceList((, InterfaceList(InterfaceObjectDeclaration(IdentifierList("
     "x), :, in, SubtypeIndication(integer))), )))), is), SubprogramDeclarativePart(VariableDeclaration("
     "variable, IdentifierList(v), :, SubtypeIndication(integer), ;)), DeclarationStatementSeparator(begin), "
     "SubprogramBodyEpilogue(end, procedure, p, ;)))"},
    {"function f parameter (x : integer) return integer;",
     "ArchitectureDeclarativePart(SubprogramDeclaration(FunctionSpecification(function, f, ParameterList("
     "parameter, ParenthesizedInterfaceList((, InterfaceList(InterfaceObjectDeclaration(IdentifierList(x), :, "
     "SubtypeIndication(integer))), ))), return, Name(integer)), ;))"},
    {"function f generic (type t) parameter (x : t) return t;",
     "ArchitectureDeclarativePart(SubprogramDeclaration(FunctionSpecification(function, f, SubprogramHeader("
     "SubprogramHeaderGenericClause(generic, (, InterfaceList(InterfaceIncompleteTypeDeclaration(type, t)), "
     "))), ParameterList(parameter, ParenthesizedInterfaceList((, InterfaceList(InterfaceObjectDeclaration("
     "IdentifierList(x), :, SubtypeIndication(t))), ))), return, Name(t)), ;))"},
    {"procedure p generic (n : natural) generic map (n => 1) (x : bit);",
     "ArchitectureDeclarativePart(SubprogramDeclaration(ProcedureSpecification(procedure, p, SubprogramHeader("
     "SubprogramHeaderGenericClause(generic, (, InterfaceList(InterfaceObjectDeclaration(IdentifierList(n), "
     ":, SubtypeIndication(natural))), )), GenericMapAspect(generic, map, (, AssociationList("
     "AssociationElement(Formal(Name(n), =>), ActualPart(1))), ))), ParameterList(ParenthesizedInterfaceList("
     "(, InterfaceList(InterfaceObjectDeclaration(IdentifierList(x), :, SubtypeIndication(bit))), )))), ;))"},
    {"pure function f (a, b : bit) return bit;",
     "ArchitectureDeclarativePart(SubprogramDeclaration(FunctionSpecification(pure, function, f, "
     "ParameterList(ParenthesizedInterfaceList((, InterfaceList(InterfaceObjectDeclaration(IdentifierList(a, "
     ",, b), :, SubtypeIndication(bit))), ))), return, Name(bit)), ;))"},
    {"function \"and\" (l, r : bit) return bit;",
     "ArchitectureDeclarativePart(SubprogramDeclaration(FunctionSpecification(function, \"and\", "
     "ParameterList(ParenthesizedInterfaceList((, InterfaceList(InterfaceObjectDeclaration(IdentifierList(l, "
     ",, r), :, SubtypeIndication(bit))), ))), return, Name(bit)), ;))"},
    {"impure function g return bit is begin end g;",
     "ArchitectureDeclarativePart(SubprogramBody(SubprogramBodyPreamble(FunctionSpecification(impure, "
     "function, g, return, Name(bit)), is), DeclarationStatementSeparator(begin), SubprogramBodyEpilogue(end, "
     "g, ;)))"},
    // Neither `;` nor `is`: a body whose `is` is missing.
    {"function f return integer begin end;",
     "ArchitectureDeclarativePart(SubprogramBody(SubprogramBodyPreamble(FunctionSpecification(function, f, "
     "return, Name(integer))), DeclarationStatementSeparator(begin), SubprogramBodyEpilogue(end, ;)))",
     {"expected 'is'@25"}},
  });
}

// `function inc is` could also open a body, so the word after `is` makes the difference: `new`
// leads to an instantiation. The preamble node runs up to the name after `new`, and a signature or
// generic map follows as its sibling.
TEST(Subprograms, Instantiations) {
  expect_shapes("declaration", {
    {"function inc is new gen_inc generic map (t => integer);",
     "ArchitectureDeclarativePart(SubprogramInstantiationDeclaration(SubprogramInstantiationDeclarationPreamble("
     "function, inc, is, new, Name(gen_inc)), GenericMapAspect(generic, map, (, AssociationList("
     "AssociationElement(Formal(Name(t), =>), ActualPart(integer))), )), ;))"},
    {"procedure p is new q [integer];",
     "ArchitectureDeclarativePart(SubprogramInstantiationDeclaration(SubprogramInstantiationDeclarationPreamble("
     "procedure, p, is, new, Name(q), Signature([, TypeMarkList(integer), ])), ;))"},
  });
  // An operator symbol as designator is still an instantiation; the first error is the
  // missing identifier at the string literal.
  const Parsed p = parse("declaration", "function \"+\" is new gen_plus;");
  // Calling front() on an empty container is undefined, so the test has to stop here if the parser
  // reported nothing.
  ASSERT_FALSE(p.errors().empty());
  // `function` fills offsets 0 to 7, so the report sits at its end, 8, and not at the string
  // literal, which starts at 9. Only the first error is pinned, so later ones can change without
  // failing this test.
  EXPECT_EQ(p.errors().front(), "expected Identifier@8");
  // With start position 0, rfind can match only at the beginning, so a result of 0 means that the
  // shape starts with this text. What recovery builds after these opening nodes is left open.
  EXPECT_EQ(p.shape().rfind("ArchitectureDeclarativePart(SubprogramInstantiationDeclaration(", 0), 0u);
}

// Constants, signals, variables and elements without a class word share
// InterfaceObjectDeclaration, where the class is an optional first token. Files, types,
// subprograms and packages have node kinds of their own. The `;` between two elements is a direct
// child of the InterfaceList.
TEST(Subprograms, InterfaceLists) {
  // The package elements differ only in what the brackets of the generic map hold, and the Box,
  // Default and Associations nodes tell these apart. In `signal s : bit bus := '0'` the word `bus`
  // is a token of the declaration, between SubtypeIndication and InitialValue, and not part of the
  // subtype.
  expect_shapes("interface_list", {
    {"a : in bit; b : out bit",
     "InterfaceList(InterfaceObjectDeclaration(IdentifierList(a), :, in, SubtypeIndication(bit)), ;, "
     "InterfaceObjectDeclaration(IdentifierList(b), :, out, SubtypeIndication(bit)))"},
    {"type t; function f return t is <>; package p is new work.q generic map (<>)",
     "InterfaceList(InterfaceIncompleteTypeDeclaration(type, t), ;, InterfaceSubprogramDeclaration("
     "InterfaceFunctionSpecification(function, f, return, Name(t)), SubprogramDefault(is, "
     "InterfaceSubprogramDefaultBox(<>))), ;, InterfacePackageDeclaration(InterfacePackageDeclarationPreamble("
     "package, p, is), new, Name(NameDesignatorPrefix(work), SelectedName(., q)), "
     "InterfacePackageGenericMapAspect(generic, map, (, InterfacePackageGenericMapAspectBox(<>), ))))"},
    {"package p is new work.q generic map (default)",
     "InterfaceList(InterfacePackageDeclaration(InterfacePackageDeclarationPreamble(package, p, is), new, "
     "Name(NameDesignatorPrefix(work), SelectedName(., q)), InterfacePackageGenericMapAspect(generic, map, (, "
     "InterfacePackageGenericMapAspectDefault(default), ))))"},
    {"package p is new work.q generic map (x => 1)",
     "InterfaceList(InterfacePackageDeclaration(InterfacePackageDeclarationPreamble(package, p, is), new, "
     "Name(NameDesignatorPrefix(work), SelectedName(., q)), InterfacePackageGenericMapAspect(generic, map, (, "
     "InterfacePackageGenericMapAspectAssociations(AssociationList(AssociationElement(Formal(Name(x), =>), "
     "ActualPart(1)))), ))))"},
    // Every class, mode, bus and default combine without error.
    {"constant c : inout integer := 3",
     "InterfaceList(InterfaceObjectDeclaration(constant, IdentifierList(c), :, inout, SubtypeIndication("
     "integer), InitialValue(:=, LiteralExpression(3))))"},
    {"signal s : bit bus := '0'; variable v : buffer integer; x : linkage t",
     "InterfaceList(InterfaceObjectDeclaration(signal, IdentifierList(s), :, SubtypeIndication(bit), bus, "
     "InitialValue(:=, LiteralExpression('0'))), ;, InterfaceObjectDeclaration(variable, IdentifierList(v), :, "
     "buffer, SubtypeIndication(integer)), ;, InterfaceObjectDeclaration(IdentifierList(x), :, linkage, "
     "SubtypeIndication(t)))"},
    {"file f : text; procedure pr (a : bit) is name",
     "InterfaceList(InterfaceFileDeclaration(file, IdentifierList(f), :, SubtypeIndication(text)), ;, "
     "InterfaceSubprogramDeclaration(InterfaceProcedureSpecification(procedure, pr, ParameterList("
     "ParenthesizedInterfaceList((, InterfaceList(InterfaceObjectDeclaration(IdentifierList(a), :, "
     "SubtypeIndication(bit))), )))), SubprogramDefault(is, InterfaceSubprogramDefaultName(name))))"},
  });
}

TEST(Subprograms, InterfaceListErrors) {
  // The offset is joined on with operator+, which works on a std::string and not on the
  // string_view constant.
  const std::string starters = std::string(element_starters);
  // The separator at offset 16 promises another element, but `)` follows at 17, so the starters
  // are reported there. The stray `;` stays inside the InterfaceList, and the clause still gets
  // its closing bracket and its own `;`.
  expect_shapes("port_clause", {
    {"port (a : in bit;);",
     "PortClause(port, (, InterfaceList(InterfaceObjectDeclaration(IdentifierList(a), :, in, "
     "SubtypeIndication(bit)), ;), ), ;)",
     {starters + "@17"}},
  });
  expect_shapes("interface_list", {
    // The element error is inside the list node, which stays empty and is reported as
    // a missing list.
    {"", "", {"expected InterfaceList@0"}},
  });
  // Here the list ends without a separator, so there is no error. The final `;` comes after the
  // bracket and therefore belongs to the GenericClause, not to the InterfaceList.
  expect_shapes("generic_clause", {
    {"generic (n : natural := 4);",
     "GenericClause(generic, (, InterfaceList(InterfaceObjectDeclaration(IdentifierList(n), :, "
     "SubtypeIndication(natural), InitialValue(:=, LiteralExpression(4)))), ), ;)"},
  });
}

}  // namespace
}  // namespace treelex::testing
