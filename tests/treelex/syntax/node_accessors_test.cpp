// The children ranges and the typed node accessors over a small design: slots found by
// kind and by order, optional slots left empty, casts to the wrong kind, and chains
// through missing parts.
#include "syntax/node_accessors.hpp"

#include "parser/parse.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <ranges>
#include <sstream>
#include <string>
#include <vector>

namespace treelex {
namespace {

using NK = NodeKind;
using TK = TokenKind;

// Binary mode keeps the bytes and line ends of the fixture as they are on disk. A file that cannot
// be opened gives an empty string and no error, so the caller has to check for that.
std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(DULKO_FIXTURES) + "/syntax/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every node below `node` in document order, the node itself first.
void collect_nodes(const SyntaxNode& node, std::vector<SyntaxNode>& out) {
  // The node is added before its children, which gives document order. Results are appended to
  // `out`, and nothing already in it is cleared.
  out.push_back(node);
  for (const SyntaxNode& child : child_nodes(node)) collect_nodes(child, out);
}

// The nodes of `kind` in the tree, in document order.
std::vector<SyntaxNode> nodes_of(const SyntaxNode& root, NodeKind kind) {
  std::vector<SyntaxNode> all, found;
  collect_nodes(root, all);
  for (SyntaxNode& n : all) {
    // Moving is fine because `all` is a scratch list, and no element is read again after its turn.
    if (n.kind() == kind) found.push_back(std::move(n));
  }
  return found;
}

// A missing token gets a visible marker, so a failed comparison shows an empty slot and not just
// an empty string.
std::string text_of(const SyntaxToken& token) { return token ? std::string(token.text()) : "<none>"; }

// The tokens of a node without trivia, joined with single spaces.
std::string tokens_of(const SyntaxNode& node) {
  std::string out;
  for (const SyntaxElement& child : children(node)) {
    std::string part = child.is_token() ? std::string(child.as_token().text()) : tokens_of(child.as_node());
    // A child node without tokens yields an empty part, and skipping it avoids doubled spaces. A
    // none node has no children, so its text is empty, which the check of the positional formal
    // relies on.
    if (part.empty()) continue;
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}

// Both checks run at compile time. A forward range can be walked several times with equal results,
// unlike a range that is used up by one pass.
static_assert(std::ranges::forward_range<ChildRange<child_filter::All>>);
static_assert(std::ranges::forward_range<ast::NodeRange<ast::AssociationElement>>);

// GoogleTest builds a new fixture object for every test, so each one parses the file afresh and
// shares no tree with the others. The fatal checks in SetUp keep the test body from running on a
// missing file or on a source with syntax errors.
class NodeAccessors : public ::testing::Test {
 protected:
  void SetUp() override {
    text_ = read_fixture("accessors.vhd");
    ASSERT_FALSE(text_.empty());
    result_ = parse_source(text_);
    ASSERT_TRUE(result_.errors.empty());
  }
  // The check is not fatal because ASSERT macros need a function that returns void. With no match
  // the caller gets a none node, whose accessors yield none, and with several matches it gets the
  // first one after the failure is recorded.
  SyntaxNode only(NodeKind kind) {
    std::vector<SyntaxNode> found = nodes_of(result_.root, kind);
    EXPECT_EQ(found.size(), 1u) << node_kind_name(kind);
    return found.empty() ? SyntaxNode() : found.front();
  }
  std::string text_;
  ParseResult result_;
};

TEST_F(NodeAccessors, ChildRangesAgreeWithTheChildIterator) {
  for (const SyntaxNode& node : nodes_of(result_.root, NK::EntityDeclaration)) {
    std::vector<SyntaxElement> expected;
    // The iterator interface serves as the reference: it yields nodes and tokens in order until it
    // returns none.
    auto it = children_with_tokens(node);
    for (auto e = children_with_tokens_next(it); !e.is_none(); e = children_with_tokens_next(it)) expected.push_back(e);

    std::vector<SyntaxElement> all, nodes, tokens;
    for (const SyntaxElement& e : children(node)) all.push_back(e);
    for (const SyntaxNode& n : child_nodes(node)) nodes.push_back(n);
    for (const SyntaxToken& t : child_tokens(node)) tokens.push_back(t);
    EXPECT_EQ(all, expected);
    // The two filtered lists are woven back together, with the reference deciding which list
    // supplies the next element. If a list is too short, at() throws, and if one is too long, the
    // counts below differ from its size. Together this shows that the filters lose, add and
    // reorder nothing.
    std::vector<SyntaxElement> merged;
    std::size_t ni = 0, ti = 0;
    for (const SyntaxElement& e : expected) merged.push_back(e.is_node() ? nodes.at(ni++) : tokens.at(ti++));
    EXPECT_EQ(merged, expected);
    EXPECT_EQ(ni, nodes.size());
    EXPECT_EQ(ti, tokens.size());
    EXPECT_EQ(children(node).size(), expected.size());
  }
}

TEST_F(NodeAccessors, FilteredRangesAndLookUps) {
  const SyntaxNode ports = only(NK::PortClause);
  const SyntaxNode list = child_node(ports, NK::InterfaceList);
  ASSERT_TRUE(list);
  // port (clk, rst : in std_logic; count : out natural)
  EXPECT_EQ(child_nodes(list, NK::InterfaceObjectDeclaration).size(), 2u);
  EXPECT_EQ(child_tokens(list, TK::SemiColon).size(), 1u);
  EXPECT_TRUE(child_nodes(list, NK::InterfaceFileDeclaration).empty());
  // Positions count from 0, so nth(1) is the second declaration. A position past the end, such as
  // nth(2) here, gives none.
  EXPECT_EQ(tokens_of(child_nodes(list, NK::InterfaceObjectDeclaration).nth(1)), "count : out natural");
  EXPECT_TRUE(child_nodes(list, NK::InterfaceObjectDeclaration).nth(2).is_none());
  EXPECT_EQ(text_of(child_token(ports, TK::Port)), "port");
  EXPECT_TRUE(child_token(ports, TK::Comma).is_none());
  EXPECT_TRUE(has_child_node(ports, NK::InterfaceList));
  // The look-up covers direct children only and leaves out the node itself.
  EXPECT_FALSE(has_child_node(ports, NK::PortClause));
  // A set matches whichever of its kinds comes first in the tree, not first in the set. The file
  // declaration is named first but does not occur, so the result is the first object declaration.
  // The bracket set below likewise finds `(` before `)`.
  constexpr NodeKindSet declarations{NK::InterfaceFileDeclaration, NK::InterfaceObjectDeclaration};
  EXPECT_EQ(child_node(list, declarations), child_nodes(list).first());
  constexpr TokenKindSet brackets{TK::LeftPar, TK::RightPar};
  EXPECT_EQ(text_of(child_token(ports, brackets)), "(");
  // A none node has no children.
  EXPECT_TRUE(children(SyntaxNode()).empty());
  EXPECT_EQ(child_nodes(SyntaxNode()).size(), 0u);
  EXPECT_TRUE(child_node(SyntaxNode(), NK::Name).is_none());
  EXPECT_TRUE(child_token(SyntaxNode(), TK::Identifier).is_none());
  EXPECT_FALSE(has_child_node(SyntaxNode(), NK::Name));
}

TEST_F(NodeAccessors, SlotsOfASequence) {
  const ast::EntityDeclaration entity(only(NK::EntityDeclaration));
  ASSERT_TRUE(entity);
  // The name stands in the preamble and again in the epilogue. These are separate tokens, and the
  // one after `end` is optional, as the architecture further down shows.
  EXPECT_EQ(text_of(entity.entity_declaration_preamble().identifier_token()), "counter");
  EXPECT_EQ(text_of(entity.entity_declaration_epilogue().simple_name_token()), "counter");
  EXPECT_EQ(text_of(entity.entity_declaration_epilogue().entity_token()), "entity");
  // Optional parts the entity leaves out.
  EXPECT_TRUE(entity.entity_declarative_part().is_none());
  EXPECT_TRUE(entity.entity_statements().is_none());

  const ast::InterfaceList ports = entity.entity_header().port_clause().port_list();
  std::vector<std::string> names, modes;
  // Interface elements come in several node kinds, so the range yields plain nodes, and the loop
  // casts them to the object declaration it expects.
  for (const SyntaxNode& element : ports.interface_elements()) {
    const ast::InterfaceObjectDeclaration d(element);
    for (const SyntaxToken& name : d.identifier_list().identifier_tokens()) names.push_back(text_of(name));
    modes.push_back(text_of(d.mode_token()));
  }
  // `clk, rst : in std_logic` is one declaration with two names and one mode, so three names stand
  // against two modes.
  EXPECT_EQ(names, (std::vector<std::string>{"clk", "rst", "count"}));
  EXPECT_EQ(modes, (std::vector<std::string>{"in", "out"}));
  EXPECT_EQ(ports.semi_colon_tokens().size(), 1u);

  const ast::InterfaceObjectDeclaration generic(
      entity.entity_header().generic_clause().generic_list().interface_elements().first());
  EXPECT_TRUE(generic.mode_token().is_none());
  EXPECT_EQ(tokens_of(generic.initial_value().expression()), "8");

  const ast::ArchitectureBody architecture(only(NK::ArchitectureBody));
  EXPECT_EQ(tokens_of(architecture.architecture_preamble().name().syntax()), "counter");
  EXPECT_TRUE(architecture.architecture_epilogue().simple_name_token().is_none());
  EXPECT_EQ(architecture.architecture_statement_part().concurrent_statements().size(), 2u);
}

TEST_F(NodeAccessors, SlotsOfTheSameKindsAreToldApartByOrder) {
  // The index is the position in document order among the binary expressions of the whole fixture
  // file, so another such expression in accessors.vhd would shift it.
  struct Case {
    std::size_t index;
    const char* lhs;
    const char* op;
    const char* rhs;
  };
  // total <= width - 1 when rst = '1' else total + 2;
  const Case cases[] = {{0, "width", "-", "1"}, {1, "rst", "=", "'1'"}, {2, "total", "+", "2"}};
  const std::vector<SyntaxNode> binaries = nodes_of(result_.root, NK::BinaryExpression);
  // This has to be fatal, because the loop indexes `binaries` without a bounds check.
  ASSERT_EQ(binaries.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    const ast::BinaryExpression e(binaries[c.index]);
    // Both operands are expressions, so their kind cannot tell them apart. Swapped or repeated
    // slots would show here, because the two texts differ in every case.
    EXPECT_EQ(tokens_of(e.lhs()), c.lhs);
    EXPECT_EQ(text_of(e.binary_operator_token()), c.op);
    EXPECT_EQ(tokens_of(e.rhs()), c.rhs);
  }
}

TEST_F(NodeAccessors, SeparatedListsAndAlternatives) {
  const ast::ComponentInstantiationStatement instance(only(NK::ComponentInstantiationStatement));
  EXPECT_EQ(text_of(instance.stmt_label().label_token()), "u1");
  // The unit is one of several alternatives, so the accessor returns a node whose kind tells which
  // one was written.
  EXPECT_EQ(instance.instantiated_unit().kind(), NK::InstantiatedEntity);
  EXPECT_TRUE(instance.generic_map_aspect().is_none());
  const ast::AssociationList list = instance.port_map_aspect().association_list();
  std::vector<std::string> formals, actuals;
  for (const ast::AssociationElement& element : list.association_elements()) {
    // The first association is positional and has no formal. The chain then runs through none
    // nodes and ends in an empty text, which is why the expected list starts with "".
    formals.push_back(tokens_of(element.formal().formal_part().syntax()));
    // data() hands the name over as a C string, so the name has to end in a null character.
    actuals.push_back(node_kind_name(element.actual_part().actual_part_body().kind()).data());
  }
  EXPECT_EQ(formals, (std::vector<std::string>{"", "b", "c"}));
  EXPECT_EQ(actuals, (std::vector<std::string>{"ActualPartExpression", "ActualPartOpen", "ActualPartExpression"}));
  EXPECT_EQ(list.comma_tokens().size(), 2u);
}

TEST_F(NodeAccessors, CastsAndChainsThroughMissingParts) {
  const SyntaxNode entity = only(NK::EntityDeclaration);
  // A node of another kind, or none, casts to none, and every slot of none is none.
  const ast::ArchitectureBody wrong(entity);
  EXPECT_TRUE(wrong.is_none());
  // The chain goes three accessors deep from a failed cast, so callers can test the end result
  // once and need not check every step.
  EXPECT_TRUE(wrong.architecture_preamble().name().prefix().is_none());
  EXPECT_TRUE(wrong.architecture_statement_part().concurrent_statements().empty());
  EXPECT_TRUE(ast::cast<ast::ArchitectureBody>(SyntaxNode()).is_none());
  EXPECT_TRUE(ast::ArchitectureBody::can_cast(NK::ArchitectureBody));
  EXPECT_FALSE(ast::ArchitectureBody::can_cast(NK::EntityDeclaration));
  const auto same = ast::cast<ast::EntityDeclaration>(entity);
  // The wrapper gives back the node it was made from, and two wrappers of the same node compare
  // equal.
  EXPECT_EQ(same.syntax(), entity);
  EXPECT_EQ(same, ast::EntityDeclaration(entity));
  EXPECT_EQ(ast::EntityDeclaration(entity).syntax(), entity);
}

TEST(NodeAccessorsRecovery, SlotsMissingAfterAnErrorAreNone) {
  // The port list breaks off; what the parser could not fill stays empty.
  const ParseResult r = parse_source("entity e is port (a : in bit\nend;\n");
  ASSERT_FALSE(r.errors.empty());
  const ast::DesignFile file(r.root);
  // The path goes from the file through its first design unit to the library unit. If any step
  // were missing or of another kind, the result would be none, and the next check would stop the
  // test.
  const ast::EntityDeclaration entity(ast::DesignUnit(file.design_units().first()).library_unit());
  ASSERT_TRUE(entity);
  const ast::PortClause ports = entity.entity_header().port_clause();
  // The source holds no `)` at all, so the slot has nothing to find, while the `port` token read
  // before the break is still in place.
  EXPECT_TRUE(ports.right_par_token().is_none());
  EXPECT_EQ(text_of(ports.port_token()), "port");
}

}  // namespace
}  // namespace treelex
