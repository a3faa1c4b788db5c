// The syntax accessors, node-index selectors, case selectors and name collectors on small
// parsed files: which tokens each finds, in which order, and what it leaves out.
#include "rules/declared_names.hpp"
#include "rules/line_comments.hpp"
#include "syntax/children.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "navigation/statement_lists.hpp"
#include "document/document.hpp"
#include "rules/case_selectors.hpp"
#include "rules/name_collectors.hpp"
#include "rules/node_selectors.hpp"
#include "rules/rule_context.hpp"
#include "util/ascii_case.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

// Keeps the document, the configuration and the context built from them together. Members are
// destroyed in reverse order, so ctx has to stay declared after doc and config to go before them.
struct Parsed {
  Document doc;
  Config config;
  std::unique_ptr<RuleContext> ctx;
  // Pass false for must_parse when the text is not a complete VHDL design file; otherwise any
  // parse message fails the test.
  explicit Parsed(std::string text, bool must_parse = true) : doc(build_document(std::move(text))) {
    if (must_parse) {
      // The streamed part is evaluated only when the expectation fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(doc.parse_messages.empty()) << doc.parse_messages.front().message;
    }
    ctx = build_rule_context(doc, config, RuleRunMode::Check);
  }
  // When there is no such node, this records a failure and returns an empty node, so the test goes
  // on to its other expectations instead of calling front() on an empty list.
  SyntaxNode first(NodeKind kind) const {
    auto nodes = ctx->nodes(kind);
    EXPECT_FALSE(nodes.empty());
    return nodes.empty() ? SyntaxNode() : nodes.front();
  }
};

std::vector<std::string> texts(const std::vector<SyntaxToken>& tokens) {
  std::vector<std::string> out;
  for (const auto& t : tokens) out.emplace_back(t.text());
  return out;
}

using Names = std::vector<std::string>;

// Most tests below count on the exact contents and order of this text, so an added declaration can
// change several expected lists at once. The gaps are deliberate cases: gen2 and g end without
// repeating their names, the process has no label, d has no mode, and u2 names no library. In the
// raw string the extended identifier is written with single backslashes.
const char* const design = R"(library ieee;
use ieee.std_logic_1164."and", work.pkg.all;
entity e is
  generic (constant Width : natural := 8; Depth, Size : integer);
  port (signal a, b : in bit; file f : text; c : out bit; d : bit; \Ext\ : inout bit);
end entity;
architecture rtl of e is
  type t is (idle, '0', busy);
  function g return bit is begin return '0'; end function;
begin
  gen2 : if true generate end generate;
  gen1 : for i in 0 to 1 generate end generate gen1;
  u1 : entity work.adder port map (a(0) => x, y, q => r);
  u2 : entity adder;
  process begin
    lp : for j in 0 to 1 loop end loop lp;
    proc(A => x, y);
    proc;
    if clk'event and sig'high then end if;
  end process;
end architecture;
package p is
  function f (x : integer) return bit;
  procedure q (v : in integer);
end package;
package body p is
  function f (x : integer) return bit is begin return '0'; end function f;
  function "+" (l, r : bit) return bit is begin return l; end function "+";
  procedure q (v : in integer) is begin end procedure q;
end package body;
)";

TEST(DeclaredNames, ArchitectureNameIsNotTheEntityName) {
  Parsed p(design);
  // The preamble also holds the entity name e, but the architecture's own name stands before it,
  // so the first identifier is "rtl".
  EXPECT_EQ(first_identifier(p.first(NodeKind::ArchitecturePreamble)).text(), "rtl");
  EXPECT_EQ(texts(collect_architecture_entity_names(*p.ctx)), Names({"e"}));
}

TEST(DeclaredNames, StatementLabels) {
  Parsed p(design);
  EXPECT_EQ(statement_label(p.first(NodeKind::LoopStatement)).text(), "lp");
  // An unlabelled statement gives an empty token, and the list form on the next line leaves it out
  // instead of holding an empty entry.
  EXPECT_TRUE(statement_label(p.first(NodeKind::ProcessStatement)).is_none());
  EXPECT_TRUE(statement_labels(*p.ctx, NodeKind::ProcessStatement).empty());
  // For-generate labels come before if-generate labels whatever their places.
  EXPECT_EQ(texts(collect_generate_labels(*p.ctx)), Names({"gen1", "gen2"}));
  // gen2 closes with a plain `end generate;`, so it adds no entry. The result can therefore be
  // shorter than the list of generate labels, and the two must not be paired by index.
  EXPECT_EQ(texts(collect_generate_end_labels(*p.ctx)), Names({"gen1"}));
  EXPECT_EQ(texts(collect_loop_end_labels(*p.ctx)), Names({"lp"}));
}

TEST(DeclaredNames, NameIdentifiersSkipLiteralsTailsAndAll) {
  Parsed p(design);
  auto parts = selected_name_parts(*p.ctx, NodeKind::UseClause);
  ASSERT_EQ(parts.size(), 2u);
  // The parts keep the operator symbol with its quotes, and keep `all` in the second clause.
  // name_identifiers below drops the symbol from the same name.
  EXPECT_EQ(texts(parts[0]), Names({"ieee", "std_logic_1164", "\"and\""}));
  EXPECT_EQ(texts(parts[1]), Names({"work", "pkg", "all"}));
  const auto names = p.ctx->nodes(NodeKind::UseClause);
  SyntaxNode list = treelex::child_node(names[0], NodeKind::NameList);
  EXPECT_EQ(texts(name_identifiers(treelex::child_node(list, NodeKind::Name))), Names({"ieee", "std_logic_1164"}));
  // The three collectors take the first, second and third part of each selected name. From
  // ieee.std_logic_1164."and" come ieee, std_logic_1164 and the quoted symbol, so the items,
  // unlike the other two lists, can be something other than identifiers.
  EXPECT_EQ(texts(collect_use_clause_libraries(*p.ctx)), Names({"ieee", "work"}));
  EXPECT_EQ(texts(collect_use_clause_packages(*p.ctx)), Names({"std_logic_1164", "pkg"}));
  EXPECT_EQ(texts(collect_use_clause_items(*p.ctx)), Names({"\"and\"", "all"}));
}

TEST(DeclaredNames, InterfaceNamesPutFileDeclarationsLast) {
  Parsed p(design);
  // The file f stands third in the port clause but comes last here, so a name's index in the
  // result is not its place in the source.
  const auto names = interface_list_names(clause_interface_list(p.first(NodeKind::PortClause)));
  Names got;
  std::vector<std::optional<treelex::Keyword>> modes;
  for (const auto& n : names) {
    got.emplace_back(n.name.text());
    modes.push_back(n.mode);
  }
  EXPECT_EQ(got, Names({"a", "b", "c", "d", "\\Ext\\", "f"}));
  // The names alone come in the same order, after what the list already held.
  std::vector<treelex::SyntaxToken> appended;
  // Puts one unrelated token, ieee, into the list first, so the next check can tell appending from
  // replacing.
  for (const SyntaxToken& token : p.doc.tokens) {
    if (token.kind() != treelex::TokenKind::Identifier) continue;
    appended.push_back(token);
    break;
  }
  append_interface_list_names(clause_interface_list(p.first(NodeKind::PortClause)), appended);
  EXPECT_EQ(texts(appended), Names({"ieee", "a", "b", "c", "d", "\\Ext\\", "f"}));
  // An empty node adds nothing and leaves the seven entries, one from before and six ports, as
  // they were.
  append_interface_list_names(treelex::SyntaxNode(), appended);
  EXPECT_EQ(appended.size(), 7u);
  using treelex::Keyword;
  // a and b share one declaration, and each gets its mode. d and f state none and give nullopt
  // rather than `in`; the default is applied later, by the collectors of ports by mode.
  EXPECT_EQ(modes, (std::vector<std::optional<Keyword>>{Keyword::In, Keyword::In, Keyword::Out, std::nullopt,
                                                         Keyword::Inout, std::nullopt}));
  // A file declaration states no mode, so it counts as `in`.
  EXPECT_EQ(texts(collect_in_port_names(*p.ctx)), Names({"a", "b", "d", "f"}));
  EXPECT_EQ(texts(collect_out_port_names(*p.ctx)), Names({"c"}));
  EXPECT_TRUE(collect_buffer_port_names(*p.ctx).empty());
  // This list keeps the spelling of the source, while the one after it is lowered, so the two can
  // be compared only without regard to case.
  EXPECT_EQ(entity_interface_names(p.first(NodeKind::EntityDeclaration), NodeKind::GenericClause),
            Names({"Width", "Depth", "Size"}));
  EXPECT_EQ(next_interface_object_name(p.ctx->nodes(NodeKind::GenericClause)), Names({"width", "depth", "size"}));
}

TEST(DeclaredNames, SubprogramSpecificationsBodiesFirst) {
  Parsed p(design);
  // g and f and "+" are bodies; the package's f comes after them.
  EXPECT_EQ(texts(collect_function_designators(*p.ctx)), Names({"g", "f", "f"}));
  EXPECT_EQ(texts(collect_function_end_designators(*p.ctx)), Names({"f"}));
  EXPECT_EQ(texts(collect_procedure_end_designators(*p.ctx)), Names({"q"}));
  // One v comes from the body and one from the declaration in the package; repeated names are not
  // merged.
  EXPECT_EQ(texts(collect_procedure_parameter_names(*p.ctx)), Names({"v", "v"}));
  EXPECT_EQ(texts(collect_function_parameter_names(*p.ctx)), Names({"x", "l", "r", "x"}));
  for (const auto& body : subprogram_bodies(*p.ctx, NodeKind::ProcedureSpecification)) {
    EXPECT_EQ(body.kind(), NodeKind::SubprogramBody);
  }
  // A node that is no subprogram gives an empty node, so a caller can ask without checking the
  // kind first.
  EXPECT_TRUE(subprogram_specification(p.first(NodeKind::ProcessStatement)).is_none());
  const auto pairs = next_body_parameter_names(p.ctx->nodes(NodeKind::SubprogramBody));
  // The four bodies are g, f, "+" and q. g has no parameters but keeps its place with an empty
  // list, so the entries stay in step with the nodes passed in.
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_TRUE(pairs[0].first.empty());
}

TEST(DeclaredNames, AssociationsAndInstantiations) {
  Parsed p(design);
  // From `a(0) => x, y, q => r` the index is dropped from the first formal, and the positional y
  // has no formal to give.
  EXPECT_EQ(texts(collect_port_map_formals(*p.ctx)), Names({"a", "q"}));
  EXPECT_EQ(texts(collect_call_formals(*p.ctx)), Names({"A"}));
  EXPECT_EQ(texts(collect_instantiated_entity_names(*p.ctx)), Names({"adder", "adder"}));
  // u2 names its entity without a library, so this list is shorter than the list of entities and
  // cannot be matched to it by index.
  EXPECT_EQ(texts(collect_instantiated_entity_libraries(*p.ctx)), Names({"work"}));
  EXPECT_EQ(texts(collect_predefined_attributes(*p.ctx)), Names({"event", "high"}));
}

TEST(DeclaredNames, ParametersLiteralsAndTypes) {
  Parsed p(design);
  EXPECT_EQ(texts(collect_parameter_specification_names(*p.ctx)), Names({"i", "j"}));
  EXPECT_EQ(texts(collect_generate_parameter_names(*p.ctx)), Names({"i"}));
  EXPECT_EQ(texts(collect_loop_parameter_names(*p.ctx)), Names({"j"}));
  // The character literal '0' is left out, since it is no identifier and has no case to check.
  EXPECT_EQ(texts(collect_enumeration_literals(*p.ctx)), Names({"idle", "busy"}));
  EXPECT_EQ(texts(collect_type_names(*p.ctx)), Names({"t"}));
  // The same test must tell the place where a name is declared from a place where it is used; the
  // next line asks it about an identifier inside a name.
  EXPECT_TRUE(is_declaring_token(first_identifier(p.first(NodeKind::FullTypeDeclaration))));
  EXPECT_FALSE(is_declaring_token(name_identifiers(p.ctx->nodes(NodeKind::Name).front()).front()));
}

TEST(DeclaredNames, ForeignTypeMarks) {
  Parsed p(
      "architecture a of e is\n"
      "  type state_t is (idle, run);\n"
      "  signal s : State_T;\n"
      "  signal v : STD_LOGIC_VECTOR(3 downto 0);\n"
      "  type pt is protected\n"
      "    procedure set (x : Integer);\n"
      "    function get return Natural;\n"
      "  end protected;\n"
      "begin\n"
      "end;\n");
  // State_T is left out because it matches state_t, declared in the same text, when case is
  // ignored. In the protected type the return type Natural is listed and the parameter type
  // Integer is not.
  EXPECT_EQ(texts(collect_foreign_type_marks(*p.ctx)), Names({"STD_LOGIC_VECTOR", "Natural"}));
}

TEST(DeclaredNames, LineComments) {
  Parsed p("-- head  \nlibrary a; -- after\n  /* b */ -- own\n", false);
  const auto comments = collect_line_comments(p.doc.tokens);
  ASSERT_EQ(comments.size(), 3u);
  // The blanks at the end of the line are not part of the text.
  EXPECT_EQ(comments[0].text, "-- head");
  EXPECT_FALSE(comments[0].after_code);
  EXPECT_EQ(comments[0].offset, 0u);
  EXPECT_EQ(comments[1].text, "-- after");
  EXPECT_TRUE(comments[1].after_code);
  EXPECT_EQ(comments[2].text, "-- own");
  // A block comment on the same line does not count as code, so this comment is treated as
  // standing on its own line.
  EXPECT_FALSE(comments[2].after_code);
  EXPECT_EQ(p.doc.text.substr(comments[2].offset, 6), "-- own");
  // The last comment has no code after it and belongs to the final token of the file.
  EXPECT_EQ(comments[2].token_index, p.doc.tokens.size() - 1);
}

TEST(DeclaredNames, EmptyFileGivesEmptyLists) {
  Parsed p("", false);
  // With no matching node in the tree each of these gives an empty list, so callers need no check
  // for an empty file.
  EXPECT_TRUE(clause_interface_names(*p.ctx, NodeKind::PortClause).empty());
  EXPECT_TRUE(ports_of_mode(*p.ctx, treelex::Keyword::In).empty());
  EXPECT_TRUE(collect_type_names(*p.ctx).empty());
  EXPECT_TRUE(collect_end_names(*p.ctx, NodeKind::ArchitectureBody, NodeKind::ArchitectureEpilogue).empty());
}

TEST(SyntaxQueries, DescendantsAndLoweredText) {
  Parsed p("architecture a of e is begin b1 : block begin b2 : block begin end block; end block; end;\n");
  std::vector<SyntaxNode> blocks;
  descendants_of_kind(p.doc.root, NodeKind::BlockStatement, blocks);
  ASSERT_EQ(blocks.size(), 2u);
  // The outer block comes before the one inside it, and the search goes on into a block it has
  // already found.
  EXPECT_LT(blocks[0].offset(), blocks[1].offset());
  std::vector<SyntaxNode> inner;
  descendants_of_kind(blocks[1], NodeKind::BlockStatement, inner);
  // The starting node is not counted among its own descendants, although it has the kind asked
  // for.
  EXPECT_TRUE(inner.empty());
  EXPECT_EQ(token_text_lower(p.doc.tokens[0]), "architecture");
  // Only ASCII letters change; the two bytes of the umlaut pass through untouched, so the length
  // stays the same.
  EXPECT_EQ(ascii_upper("a_\xC3\xA4z"), "A_\xC3\xA4Z");
}

TEST(SyntaxQueries, CompactTextAndBranchStatements) {
  Parsed p(
      "architecture a of e is begin process begin\n"
      "  if Rising_Edge (Clk) -- edge\n then x := 1; y := 2; elsif b then z := 3; else end if;\n"
      "  case s is when others => end case;\n"
      "end process; end;\n");
  const SyntaxNode if_statement = p.first(NodeKind::IfStatement);
  // Blanks, the line break and the comment all disappear, which lets conditions be compared
  // whatever their layout.
  EXPECT_EQ(compact_text_lower(p.first(NodeKind::IfStatementPreamble)), "ifrising_edge(clk)then");
  // Just x and y count. The statement z belongs to the elsif branch, which is asked about by its
  // own node.
  EXPECT_EQ(branch_statements(if_statement).size(), 2u);
  EXPECT_EQ(branch_statements(p.first(NodeKind::IfStatementElsif)).size(), 1u);
  EXPECT_TRUE(branch_statements(p.first(NodeKind::IfStatementElse)).empty());
  const auto alternative = branch_statements(p.first(NodeKind::CaseStatementAlternative));
  // The alternative has no statement, yet its preamble is in the list. A caller therefore cannot
  // take an empty result as the sign of an empty alternative.
  ASSERT_EQ(alternative.size(), 1u);
  EXPECT_EQ(alternative[0].kind(), NodeKind::CaseStatementAlternativePreamble);
  std::vector<SyntaxNode> processes;
  descendants_of_kind(p.first(NodeKind::ProcessStatement), NodeKind::ProcessStatement, processes);
  EXPECT_TRUE(processes.empty());
}

}  // namespace
}  // namespace dulko
