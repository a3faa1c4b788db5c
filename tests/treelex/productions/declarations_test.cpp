// Declarative parts: the item dispatch, the allowed-kind check of each kind of part, the
// declarations and specifications, and recovery at the start of an item.
#include "production_test_util.hpp"

#include "parser/parse.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace treelex::testing {
namespace {

// The alternatives as the error message spells them when no declaration starts at the current
// token. The rows use this as message text, so the order, the quotes and the `or` before the last
// entry all count. The offset is added by each row, as in `starters + "@0"`.
constexpr std::string_view item_starters =
    "expected 'type', 'subtype', 'component', 'impure', 'pure', 'function', 'procedure', 'package', "
    "'for', 'file', 'shared', 'variable', 'constant', 'signal', 'attribute', 'use', 'alias', 'group' "
    "or 'disconnect'";

// The syntax tree is wider than the language here: a `bus` after the subtype of a constant stays
// as a bare token, just like `register` on a signal, and gives no error. `shared` does not change
// the node kind, it is the first child of an ordinary `VariableDeclaration`. For files,
// `FileOpenInformation` is missing when neither `open` nor `is` follows the subtype.
TEST(Declarations, ObjectDeclarations) {
  // A shape is a kind with its children in parentheses, separated by commas, so a comma token
  // shows as the middle of `s, ,, t`. Where single children lead straight down to one token, only
  // the outermost kind is written: `SubtypeIndication(bit)` hides the name nodes, which appear
  // once there is more to show, as in `std_logic_vector(7 downto 0)`.
  expect_shapes("declaration", {
    {"signal a : bit; variable v : integer;",
     "ArchitectureDeclarativePart(SignalDeclaration(signal, IdentifierList(a), :, SubtypeIndication(bit), "
     ";), VariableDeclaration(variable, IdentifierList(v), :, SubtypeIndication(integer), ;))"},
    {"constant k : bit bus := '0';",
     "ArchitectureDeclarativePart(ConstantDeclaration(constant, IdentifierList(k), :, "
     "SubtypeIndication(bit), bus, InitialValue(:=, LiteralExpression('0')), ;))"},
    {"shared variable sv : integer;",
     "ArchitectureDeclarativePart(VariableDeclaration(shared, variable, IdentifierList(sv), :, "
     "SubtypeIndication(integer), ;))"},
    {"signal s, t : std_logic_vector(7 downto 0) register := (others => '0');",
     "ArchitectureDeclarativePart(SignalDeclaration(signal, IdentifierList(s, ,, t), :, SubtypeIndication("
     "Name(NameDesignatorPrefix(std_logic_vector), ParenthesizedName((, AssociationList(AssociationElement("
     "ActualPart(ActualPartExpression(BinaryExpression(LiteralExpression(7), downto, LiteralExpression(0))"
     ")))), )))), register, InitialValue(:=, ParenthesizedExpressionOrAggregate((, ElementAssociationList("
     "ElementAssociation(ElementChoices(Choices(others), =>), LiteralExpression('0'))), ))), ;))"},
    {"file f : text open read_mode is \"in.txt\";",
     "ArchitectureDeclarativePart(FileDeclaration(file, IdentifierList(f), :, SubtypeIndication(text), "
     "FileOpenInformation(FileOpenKind(open, NameExpression(read_mode)), is, LiteralExpression(\"in.txt\")), "
     ";))"},
    {"file f : text is \"in.txt\";",
     "ArchitectureDeclarativePart(FileDeclaration(file, IdentifierList(f), :, SubtypeIndication(text), "
     "FileOpenInformation(is, LiteralExpression(\"in.txt\")), ;))"},
    {"file f : text;",
     "ArchitectureDeclarativePart(FileDeclaration(file, IdentifierList(f), :, SubtypeIndication(text), ;))"},
  });
}

// Two pairs share a first keyword and are told apart later: `attribute a` is a declaration before
// `:` and a specification before `of`, and `group g` is a template before `is` and a group
// declaration before `:`. An alias may be named by an identifier, an operator string or a
// character literal, and its subtype and signature are optional.
TEST(Declarations, AliasAttributeGroupSubtypeAndUse) {
  // In the `bogus` row both expectations are reported at 18, the end of the `:`, because nothing
  // is consumed between them. `bogus` is then read as the value expression, `is` and `1` are
  // skipped inside the specification, and the semicolon at 29 is left as a direct child of the
  // declarative part.
  expect_shapes("declaration", {
    {"alias x : bit is y;",
     "ArchitectureDeclarativePart(AliasDeclaration(alias, x, AliasSubtype(:, SubtypeIndication(bit)), is, "
     "Name(y), ;))"},
    {"alias \"+\" is plus [integer, integer return integer];",
     "ArchitectureDeclarativePart(AliasDeclaration(alias, \"+\", is, Name(plus), Signature([, "
     "TypeMarkList(Name(integer), ,, Name(integer)), ReturnType(return, Name(integer)), ]), ;))"},
    {"alias 'c' is work.p.'c';",
     "ArchitectureDeclarativePart(AliasDeclaration(alias, 'c', is, Name(NameDesignatorPrefix(work), "
     "SelectedName(., p), SelectedName(., 'c')), ;))"},
    {"attribute a of s : signal is 1;",
     "ArchitectureDeclarativePart(AttributeSpecification(attribute, a, of, EntitySpecification("
     "EntityDesignatorList(s), :, signal), is, LiteralExpression(1), ;))"},
    {"attribute a : string;",
     "ArchitectureDeclarativePart(AttributeDeclaration(attribute, a, :, Name(string), ;))"},
    {"attribute a of f [integer return bit] : function is 1;",
     "ArchitectureDeclarativePart(AttributeSpecification(attribute, a, of, EntitySpecification("
     "EntityDesignatorList(EntityDesignator(f, Signature([, TypeMarkList(integer), ReturnType(return, "
     "Name(bit)), ]))), :, function), is, LiteralExpression(1), ;))"},
    {"attribute a of others : signal is 1;",
     "ArchitectureDeclarativePart(AttributeSpecification(attribute, a, of, EntitySpecification("
     "EntityNameListOthers(others), :, signal), is, LiteralExpression(1), ;))"},
    // The identifier is a stop point: nothing is skipped and the expectations go on.
    {"attribute a of x : bogus is 1;",
     "ArchitectureDeclarativePart(AttributeSpecification(attribute, a, of, EntitySpecification("
     "EntityDesignatorList(x), :), NameExpression(bogus), is, 1), ;)",
     {"expected 'entity', 'architecture', 'configuration', 'procedure', 'function', 'package', 'type', "
      "'subtype', 'constant', 'signal', 'variable', 'component', 'label', 'literal', 'units', 'group', "
      "'file', 'property' or 'sequence'@18",
      "expected 'is'@18", "unexpected 'is'@25", "unexpected AbstractLiteral@28", "unexpected ';'@29"}},
    {"group g is (signal <>, label); group h : g (s, l);",
     "ArchitectureDeclarativePart(GroupTemplateDeclaration(group, g, is, (, EntityClassEntryList("
     "EntityClassEntry(signal, <>), ,, EntityClassEntry(label)), ), ;), GroupDeclaration(group, h, :, "
     "Name(NameDesignatorPrefix(g), ParenthesizedName((, AssociationList(AssociationElement(s), ,, "
     "AssociationElement(l)), ))), ;))"},
    {"subtype s is integer range 0 to 7;",
     "ArchitectureDeclarativePart(SubtypeDeclaration(subtype, s, is, SubtypeIndication(Name("
     "NameDesignatorPrefix(integer), RangeConstraint(range, BinaryExpression(LiteralExpression(0), to, "
     "LiteralExpression(7))))), ;))"},
    {"use work.p.all;",
     "ArchitectureDeclarativePart(UseClauseDeclaration(UseClause(use, NameList(Name(NameDesignatorPrefix("
     "work), SelectedName(., p), SelectedName(., all))), ;)))"},
  });
}

// The tokens after `package` choose the node: `body` gives a body, `is new` an instantiation, and
// `is` alone a nested package with a declarative part of its own. The empty package body shows no
// declarative part, since a node without children is dropped. For components `is` and the closing
// name are optional, but the closing `component` is required: without it the error is at 18, the
// end of `end`, and the semicolon is still taken.
TEST(Declarations, ComponentsAndPackages) {
  expect_shapes("declaration", {
    {"component c end component;",
     "ArchitectureDeclarativePart(ComponentDeclaration(ComponentDeclarationPreamble(component, c), "
     "ComponentDeclarationEpilogue(end, component, ;)))"},
    {"component c is end;",
     "ArchitectureDeclarativePart(ComponentDeclaration(ComponentDeclarationPreamble(component, c, is), "
     "ComponentDeclarationEpilogue(end, ;)))",
     {"expected 'component'@18"}},
    {"component c is generic (n : natural := 4); port (a : in bit); end component c;",
     "ArchitectureDeclarativePart(ComponentDeclaration(ComponentDeclarationPreamble(component, c, is), "
     "GenericClause(generic, (, InterfaceList(InterfaceObjectDeclaration(IdentifierList(n), :, "
     "SubtypeIndication(natural), InitialValue(:=, LiteralExpression(4)))), ), ;), PortClause(port, (, "
     "InterfaceList(InterfaceObjectDeclaration(IdentifierList(a), :, in, SubtypeIndication(bit))), ), ;), "
     "ComponentDeclarationEpilogue(end, component, c, ;)))"},
    {"package p is new work.g generic map (x => 1);",
     "ArchitectureDeclarativePart(PackageInstantiationDeclarationItem(PackageInstantiationDeclaration("
     "PackageInstantiationPreamble(package, p, is, new, Name(NameDesignatorPrefix(work), SelectedName(., "
     "g))), GenericMapAspect(generic, map, (, AssociationList(AssociationElement(Formal(Name(x), =>), "
     "ActualPart(1))), )), ;)))"},
    {"package body pb is end package body pb;",
     "ArchitectureDeclarativePart(PackageBodyDeclaration(PackageBody(PackageBodyPreamble(package, body, pb, "
     "is), PackageBodyEpilogue(end, EndPackageBody(package, body), pb, ;))))"},
    {"package q is constant c : integer := 1; end package q;",
     "ArchitectureDeclarativePart(PackageDeclarationItem(PackageDeclaration(PackagePreamble(package, q, "
     "is), PackageDeclarativePart(ConstantDeclaration(constant, IdentifierList(c), :, SubtypeIndication("
     "integer), InitialValue(:=, LiteralExpression(1)), ;)), PackageEpilogue(end, package, q, ;))))"},
  });
}

// `SimpleConfigurationSpecification` and `CompoundConfigurationSpecification` start alike, and
// only what follows the first semicolon tells them apart. Nothing or `end for;` keeps the simple
// kind, the latter just adding an epilogue, while `use vunit` makes it compound. The
// `BindingIndication` and its semicolon are direct children here, without the `Binding` node that
// component configurations have.
TEST(Declarations, Specifications) {
  expect_shapes("declaration", {
    {"for all : comp use entity work.e;",
     "ArchitectureDeclarativePart(SimpleConfigurationSpecification(ComponentConfigurationPreamble(for, "
     "ComponentSpecification(InstantiationListAll(all), :, Name(comp))), BindingIndication(BindingUseClause("
     "use, EntityEntityAspect(entity, Name(NameDesignatorPrefix(work), SelectedName(., e))))), ;))"},
    {"for all : comp use entity work.e; end for;",
     "ArchitectureDeclarativePart(SimpleConfigurationSpecification(ComponentConfigurationPreamble(for, "
     "ComponentSpecification(InstantiationListAll(all), :, Name(comp))), BindingIndication(BindingUseClause("
     "use, EntityEntityAspect(entity, Name(NameDesignatorPrefix(work), SelectedName(., e))))), ;, "
     "ComponentConfigurationEpilogue(end, for, ;)))"},
    {"for all : comp use entity work.e; use vunit v1; end for;",
     "ArchitectureDeclarativePart(CompoundConfigurationSpecification(ComponentConfigurationPreamble(for, "
     "ComponentSpecification(InstantiationListAll(all), :, Name(comp))), BindingIndication(BindingUseClause("
     "use, EntityEntityAspect(entity, Name(NameDesignatorPrefix(work), SelectedName(., e))))), ;, "
     "VerificationUnitBinding(VerificationUnitBindingIndication(use, vunit, VerificationUnitList(v1)), ;), "
     "ComponentConfigurationEpilogue(end, for, ;)))"},
    {"for u1, u2 : comp use open;",
     "ArchitectureDeclarativePart(SimpleConfigurationSpecification(ComponentConfigurationPreamble(for, "
     "ComponentSpecification(InstantiationListList(u1, ,, u2), :, Name(comp))), BindingIndication("
     "BindingUseClause(use, EntityOpenAspect(open))), ;))"},
    {"disconnect all : bit after 1 ns;",
     "ArchitectureDeclarativePart(DisconnectionSpecification(disconnect, GuardedSignalSpecification("
     "SignalListAll(all), :, Name(bit)), after, PhysicalLiteralExpression(PhysicalLiteral(1, Name(ns))), ;))"},
    {"disconnect s1, s2 : bit after 0 ns;",
     "ArchitectureDeclarativePart(DisconnectionSpecification(disconnect, GuardedSignalSpecification("
     "SignalListList(Name(s1), ,, Name(s2)), :, Name(bit)), after, PhysicalLiteralExpression("
     "PhysicalLiteral(0, Name(ns))), ;))"},
  });
}

// A missing semicolon gives one of two errors. If the input ends or `end` comes next, nothing can
// be skipped and `expected ';'` is reported at the end of the last token. If a token is skipped
// instead, that token is reported as unexpected and the semicolon is not mentioned.
TEST(Declarations, RecoveryAtItemStarts) {
  // Copied into a `std::string` so that the rows can append an offset with `+`.
  const std::string starters = std::string(item_starters);
  // Tokens after the closing parenthesis of a shape lie outside the part: the fragment's container
  // takes them and reports each as unexpected. In the first row the part consumed nothing, so its
  // empty node is dropped and only bare tokens remain. In the row with two signals the skipped
  // `signal` ends at 21, which is where the list of starters is reported, although `b` begins at
  // 22.
  expect_shapes("declaration", {
    // The identifier is a stop point of the part: one error, nothing skipped, part ends.
    {"x : bit;", "x : bit ;",
     {starters + "@0", "unexpected Identifier@0", "unexpected ':'@2", "unexpected Identifier@4",
      "unexpected ';'@7"}},
    {"signal a : bit", "ArchitectureDeclarativePart(SignalDeclaration(signal, IdentifierList(a), :, "
                       "SubtypeIndication(bit)))",
     {"expected ';'@14"}},
    // `end` stops the skipping; the part ends before it.
    {"constant c : integer := 1 end",
     "ArchitectureDeclarativePart(ConstantDeclaration(constant, IdentifierList(c), :, SubtypeIndication("
     "integer), InitialValue(:=, LiteralExpression(1)))) end",
     {"expected ';'@25", "unexpected 'end'@26"}},
    // After a missing semicolon the next item keyword is skipped.
    // After a missing semicolon the next item keyword is skipped; the identifier after
    // it stops the skipping and then starts no item.
    {"signal a : bit signal b : bit;",
     "ArchitectureDeclarativePart(SignalDeclaration(signal, IdentifierList(a), :, SubtypeIndication(bit), "
     "signal)) b : bit ;",
     {"unexpected 'signal'@15", starters + "@21", "unexpected Identifier@22", "unexpected ':'@24",
      "unexpected Identifier@26", "unexpected ';'@29"}},
    {"", "", {}},
  });
}

// An item that its part does not allow is still parsed to its end and kept in the tree. The check
// adds a single error at the start of the item, naming the node kind and not the keyword, and the
// items around it are unaffected: the component in the second row is reported at 22, just after
// the accepted variable.
TEST(Declarations, ItemsAreCheckedAgainstThePart) {
  expect_shapes("process_declaration", {
    {"signal s : bit;",
     "ProcessDeclarativePart(SignalDeclaration(signal, IdentifierList(s), :, SubtypeIndication(bit), ;))",
     {"unexpected SignalDeclaration@0"}},
    {"variable v : integer; component c end component;",
     "ProcessDeclarativePart(VariableDeclaration(variable, IdentifierList(v), :, SubtypeIndication(integer), "
     ";), ComponentDeclaration(ComponentDeclarationPreamble(component, c), ComponentDeclarationEpilogue(end, "
     "component, ;)))",
     {"unexpected ComponentDeclaration@22"}},
  });
  // Both subprogram forms begin with the same keywords, so the kind is known only after the
  // specification, when `is` or a semicolon follows. A protected type declaration takes the
  // function declaration without an error but reports the body of `p`.
  expect_shapes("protected_declaration", {
    {"procedure p is begin end; function f return t;",
     "ProtectedTypeDeclarativePart(SubprogramBody(SubprogramBodyPreamble(ProcedureSpecification(procedure, "
     "p), is), DeclarationStatementSeparator(begin), SubprogramBodyEpilogue(end, ;)), SubprogramDeclaration("
     "FunctionSpecification(function, f, return, Name(t)), ;))",
     {"unexpected SubprogramBody@0"}},
    {"signal s : bit;",
     "ProtectedTypeDeclarativePart(SignalDeclaration(signal, IdentifierList(s), :, SubtypeIndication(bit), "
     ";))",
     {"unexpected SignalDeclaration@0"}},
  });
}

// There is no separate node for a range: `0 to 7` is a `BinaryExpression` with `to` as its
// operator, and `v'range` is an ordinary name with an attribute.
TEST(Declarations, ParameterSpecification) {
  expect_shapes("parameter_specification", {
    {"i in 0 to 7",
     "ParameterSpecification(i, in, BinaryExpression(LiteralExpression(0), to, LiteralExpression(7)))"},
    {"i in v'range", "ParameterSpecification(i, in, NameExpression(Name(NameDesignatorPrefix(v), "
                     "AttributeName(', range))))"},
  });
}

// A whole design file in which the declarations sit in their real places: package,
// package body, protected types, architecture and process declarative parts.
TEST(Declarations, DesignFileWithDeclarationsParsesCleanly) {
  // Binary mode keeps line endings as they are on platforms that would translate them, so the
  // sizes and offsets below refer to the bytes of the fixture.
  std::ifstream in(std::string(DULKO_FIXTURES) + "/productions/design_with_declarations.vhd",
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  // A fixture that cannot be opened leaves the text empty. Stopping here names that cause instead
  // of a row of wrong counts.
  ASSERT_FALSE(text.empty());
  const ParseResult r = parse_source(text);
  // The streamed message is evaluated only when the check fails, so `front()` is never called on
  // an empty list.
  EXPECT_TRUE(r.errors.empty()) << format_parse_error(r.errors.front().kind) << " at "
                                << r.errors.front().start;
  // The tree has to cover each byte, blanks and comments included. An absence of errors alone
  // would not show that text had been lost.
  EXPECT_EQ(r.root.full_len(), text.size());
  std::map<NodeKind, int> counts;
  // The walk uses its own stack and visits every node once, nested declarations included. It does
  // not go in document order, which does not matter for counting.
  std::vector<SyntaxNode> stack{r.root};
  while (!stack.empty()) {
    const SyntaxNode n = stack.back();
    stack.pop_back();
    ++counts[n.kind()];
    for (SyntaxNode c = first_child(n); c; c = next_sibling(c)) stack.push_back(c);
  }
  using NK = NodeKind;
  // Exact counts for selected kinds; a kind that is not listed is not checked. A change to the
  // fixture that adds or removes one of these constructs needs a new number here.
  const std::map<NodeKind, int> expected = {
      {NK::ProtectedTypeDeclaration, 1},      {NK::ProtectedTypeBody, 1},
      {NK::PhysicalTypeDefinition, 1},        {NK::SecondaryUnitDeclaration, 2},
      {NK::UnboundedArrayDefinition, 1},      {NK::RecordTypeDefinition, 1},
      {NK::EnumerationTypeDefinition, 1},     {NK::SubprogramBody, 4},
      {NK::SubprogramDeclaration, 4},         {NK::SubprogramInstantiationDeclaration, 1},
      {NK::PackageInstantiationDeclarationItem, 1}, {NK::InterfaceSubprogramDeclaration, 1},
      {NK::SimpleConfigurationSpecification, 1},    {NK::DisconnectionSpecification, 1},
      {NK::GroupTemplateDeclaration, 1},      {NK::AliasDeclaration, 2},
      {NK::ExternalSignalName, 1},            {NK::ComponentDeclaration, 1},
      {NK::ParenthesizedElementResolution, 1}, {NK::FileDeclaration, 1},
  };
  for (const auto& [kind, count] : expected) {
    // `operator[]` yields 0 for a kind that never occurred, so its absence fails as 0 against the
    // expected count, with the kind named in the message, and the loop goes on.
    EXPECT_EQ(counts[kind], count) << node_kind_name(kind);
  }
}

}  // namespace
}  // namespace treelex::testing
