// Parsing single productions: the container node, what is left over, the tree and error
// dumps, and the treedump mode built on them.
#include "production_test_util.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace treelex::testing {
namespace {

// Membership is checked name by name rather than against a full list, so new productions can be
// added without touching this test.
TEST(Fragment, KnowsItsProductions) {
  const auto names = fragment_productions();
  for (std::string_view wanted : {"expression", "declaration", "subtype_indication", "name"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  }
  // An unknown production gives an empty optional, which callers can tell apart from a parse that
  // returned a tree with errors.
  EXPECT_FALSE(parse_fragment("no_such_production", "a").has_value());
}

TEST(Fragment, DumpsTheTreeAndErrors) {
  std::optional<ParseResult> r = parse_fragment("expression", "a + 1");
  ASSERT_TRUE(r);
  std::string out;
  dump_tree(r->root, out);
  // Ranges are half-open and leave out whitespace: the spaces at offsets 1 and 3 fall between "a"
  // at 0..1, "+" at 2..3 and "1" at 4..5. The end-of-file token is a zero-width child of the
  // container.
  EXPECT_EQ(out,
            "DesignFile@0..5\n"
            "  BinaryExpression@0..5\n"
            "    NameExpression@0..1\n"
            "      Name@0..1\n"
            "        NameDesignatorPrefix@0..1\n"
            "          Identifier@0..1 \"a\"\n"
            "    Plus@2..3 \"+\"\n"
            "    LiteralExpression@4..5\n"
            "      AbstractLiteral@4..5 \"1\"\n"
            "  Eof@5..5 \"\"\n");
  r = parse_fragment("expression", "a + ");
  ASSERT_TRUE(r);
  out.clear();
  dump_errors(r->errors, out);
  // The missing operand is reported with an empty range right after the "+", at 3, not at the end
  // of the text, which is 4 because of the trailing space.
  EXPECT_EQ(out,
            "error@3..3: expected Identifier, '<<', BitStringLiteral, CharacterLiteral, StringLiteral, "
            "'null', AbstractLiteral, '(' or 'new'\n");
}

TEST(Fragment, LeftoverTokensStayInTheTree) {
  const Parsed p = parse("name", "a.b c $ d");
  // The name stops after "a.b". The other three tokens become direct children of the container,
  // each with an error at its own offset: 4, 6 and 8.
  EXPECT_EQ(p.shape(), "Name(NameDesignatorPrefix(a), SelectedName(., b)) c $ d");
  // The stray byte carries only the tokenizer's own error.
  EXPECT_EQ(p.errors(), (std::vector<std::string>{"unexpected Identifier@4", "unexpected Unknown@6",
                                                   "unexpected Identifier@8"}));
}

std::string read_fixture(const std::string& name) {
  // Binary mode keeps the bytes as stored, so offsets in the text match those in the file.
  std::ifstream in(std::string(DULKO_FIXTURES) + "/productions/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Fragment, FixtureOfEveryDeclarationParsesCleanly) {
  const std::string text = read_fixture("declarations.vhd");
  // A fixture that cannot be opened reads as an empty string, so this stops the test before an
  // empty text is parsed.
  ASSERT_FALSE(text.empty());
  const Parsed p = parse("declaration", text);
  EXPECT_EQ(p.errors(), std::vector<std::string>{});
  const SyntaxNode part = first_child(p.result.root);
  ASSERT_TRUE(part);
  EXPECT_EQ(part.kind(), NodeKind::ArchitectureDeclarativePart);
  std::vector<NodeKind> kinds;
  for (SyntaxNode c = first_child(part); c; c = next_sibling(c)) kinds.push_back(c.kind());
  using NK = NodeKind;
  // The production takes a whole run of declarations into one declarative part. Kinds are compared
  // in source order, so a declaration added to the fixture needs an entry at the same place here.
  EXPECT_EQ(kinds, (std::vector<NodeKind>{
                       NK::FullTypeDeclaration, NK::FullTypeDeclaration, NK::FullTypeDeclaration,
                       NK::SubtypeDeclaration, NK::SubtypeDeclaration, NK::ConstantDeclaration,
                       NK::ConstantDeclaration, NK::SignalDeclaration, NK::VariableDeclaration,
                       NK::FileDeclaration, NK::AliasDeclaration, NK::AttributeDeclaration,
                       NK::AttributeSpecification, NK::ComponentDeclaration, NK::SubprogramDeclaration,
                       NK::SubprogramBody, NK::SimpleConfigurationSpecification}));
}

// Runs treedump with `args`; gives its standard output and exit status.
std::pair<std::string, int> run_treedump(const std::string& args) {
  // The string goes through a shell, which splits the arguments at spaces and drops standard
  // error, so only standard output is compared.
  const std::string command = std::string(DULKO_BINARY_DIR) + "/treedump " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"", -1};
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // Reading to the end comes first, because pclose waits for the child, and a child still writing
  // to a full pipe would not finish.
  const int status = pclose(pipe);
  // The wait status holds an exit code only after a normal exit; a child ended by a signal gives
  // -1, like a failed popen.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(Fragment, TreedumpMode) {
  const std::string fixture = std::string(DULKO_FIXTURES) + "/productions/declarations.vhd";
  const auto [out, status] = run_treedump("fragment declaration " + fixture);
  EXPECT_EQ(status, 0);
  // The root range starts after the leading comment of the file.
  EXPECT_EQ(out.rfind("DesignFile@60..", 0), 0u);
  // The newline and two spaces pin the node to depth one, directly under the root.
  EXPECT_NE(out.find("\n  ArchitectureDeclarativePart@"), std::string::npos);
  EXPECT_EQ(out.find("error@"), std::string::npos);
  // Status 2 covers both an unknown production and a missing file argument.
  EXPECT_EQ(run_treedump("fragment no_such_production " + fixture).second, 2);
  EXPECT_EQ(run_treedump("fragment expression").second, 2);
}

}  // namespace
}  // namespace treelex::testing
