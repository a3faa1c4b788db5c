// The parser fixtures: every ok fixture parses without errors, every err fixture with
// some, each tree gives its text back byte for byte and matches its committed dump; and
// a seeded mutation run over the fixtures that must never break those invariants.
#include "../productions/parse_helpers.hpp"

#include "parser/parse.hpp"
#include "parser/productions/fragment.hpp"
#include "tokens/token_kind.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace treelex {
namespace {

namespace fs = std::filesystem;
using testing::error_strings;
using testing::expect_tree_invariants;

const fs::path fixture_root = fs::path(DULKO_FIXTURES) / "parser";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<fs::path> fixtures(const char* dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(fixture_root / dir)) {
    if (entry.path().extension() == ".vhd") out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool update_requested() { return std::getenv("DULKO_UPDATE_FIXTURES") != nullptr; }

// Compares `actual` with the file beside the fixture, or rewrites that file when the
// update variable is set. A missing expectation file is written, never silently passed.
void expect_matches_file(const fs::path& path, const std::string& actual) {
  if (update_requested() || !fs::exists(path)) {
    std::ofstream(path, std::ios::binary) << actual;
    if (!update_requested()) ADD_FAILURE() << "wrote missing " << path << "; review and commit it";
    return;
  }
  const std::string expected = read_file(path);
  EXPECT_TRUE(expected == actual) << path << " differs; rerun with DULKO_UPDATE_FIXTURES=1 "
                                  << "after checking the change";
}

std::string errors_listing(const std::vector<ParseError>& errors) {
  std::string out;
  for (const std::string& e : error_strings(errors)) {
    out += e;
    out += '\n';
  }
  return out;
}

TEST(ParserFixtures, OkFixturesParseWithoutErrorsAndMatchTheirDumps) {
  const auto files = fixtures("ok");
  ASSERT_GE(files.size(), 7u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string text = read_file(file);
    const ParseResult parsed = parse_source(text);
    EXPECT_TRUE(parsed.errors.empty()) << errors_listing(parsed.errors);
    expect_tree_invariants(parsed, text);
    std::string dump;
    dump_tree(parsed.root, dump);
    fs::path tree_file = file;
    tree_file.replace_extension(".tree");
    expect_matches_file(tree_file, dump);
  }
}

TEST(ParserFixtures, ErrFixturesReportErrorsAndKeepEveryByte) {
  const auto files = fixtures("err");
  ASSERT_GE(files.size(), 5u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string text = read_file(file);
    const ParseResult parsed = parse_source(text);
    EXPECT_FALSE(parsed.errors.empty());
    expect_tree_invariants(parsed, text);
    fs::path errors_file = file;
    errors_file.replace_extension(".errors");
    expect_matches_file(errors_file, errors_listing(parsed.errors));
  }
}

// The ok fixtures together use every construct the grammar has: each concrete kind
// that a correct text can produce appears at least once.
TEST(ParserFixtures, OkFixturesCoverTheGrammar) {
  std::vector<bool> seen(321, false);
  for (const fs::path& file : fixtures("ok")) {
    const ParseResult parsed = parse_source(read_file(file));
    std::vector<SyntaxNode> stack{parsed.root};
    while (!stack.empty()) {
      SyntaxNode n = std::move(stack.back());
      stack.pop_back();
      seen[static_cast<std::size_t>(n.kind())] = true;
      ChildrenWithTokens it = children_with_tokens(n);
      for (SyntaxElement e = children_with_tokens_next(it); !e.is_none();
           e = children_with_tokens_next(it)) {
        if (e.is_node()) stack.push_back(e.as_node());
      }
    }
  }
  std::string missing;
  for (std::size_t k = 0; k < seen.size(); ++k) {
    if (!seen[k]) {
      missing += ' ';
      missing += node_kind_name(static_cast<NodeKind>(k));
    }
  }
  EXPECT_TRUE(missing.empty()) << "kinds no ok fixture produces:" << missing;
}

// The developer tool's error listing: FILE:LINE:COLUMN: MESSAGE, lines and columns from
// 1, and an exit status that tells whether any file had an error.
struct ToolRun {
  std::string out;
  int status;
};

ToolRun run_treedump(const std::string& args) {
  const std::string command = std::string(DULKO_BINARY_DIR) + "/treedump " + args + " 2>&1";
  ToolRun run{"", -1};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(ParserFixtures, TreedumpListsErrorsWithLinesAndColumns) {
  const std::string broken = (fixture_root / "err" / "missing_end_if.vhd").string();
  const std::string clean = (fixture_root / "ok" / "generates.vhd").string();
  const ToolRun with_errors = run_treedump("errors " + clean + " " + broken);
  EXPECT_EQ(with_errors.status, 1);
  EXPECT_EQ(with_errors.out, broken + ":6:7: unexpected 'process'\n" + broken +
                                 ":7:4: expected 'process'\n" + broken +
                                 ":7:5: expected ArchitectureEpilogue\n");
  const ToolRun without = run_treedump("errors " + clean);
  EXPECT_EQ(without.status, 0);
  EXPECT_EQ(without.out, "");
  // A tab advances to the next multiple of four columns; UTF-8 characters count once.
  const fs::path tabbed = fs::path(DULKO_BINARY_DIR) / "treedump_columns_test.vhd";
  std::ofstream(tabbed, std::ios::binary) << "-- \xC3\xA9t\xC3\xA9\nentity e is\n\t/* \xC3\xA9 */port (a : bit)\nend;";
  const ToolRun columns = run_treedump("errors " + tabbed.string());
  EXPECT_EQ(columns.out, tabbed.string() + ":3:26: expected ';'\n");
  fs::remove(tabbed);
  const ToolRun tree = run_treedump("tree " + clean);
  EXPECT_EQ(tree.status, 0);
  EXPECT_EQ(tree.out.rfind("DesignFile@", 0), 0u);
  EXPECT_NE(tree.out.find("  DesignUnit@"), std::string::npos);
}

// --- Mutations -----------------------------------------------------------------------

struct TokenSpan {
  std::size_t start;  // text start, trivia excluded
  std::size_t end;
};

// Calls `visit(token)` for every token below `n` in document order, end of file excluded.
template <typename Visit>
void for_each_token(const SyntaxNode& n, Visit& visit) {
  ChildrenWithTokens it = children_with_tokens(n);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none(); e = children_with_tokens_next(it)) {
    if (e.is_node()) {
      for_each_token(e.as_node(), visit);
    } else if (e.as_token().kind() != TokenKind::Eof) {
      visit(e.as_token());
    }
  }
}

std::vector<TokenSpan> token_spans(const SyntaxNode& root) {
  std::vector<TokenSpan> out;
  auto visit = [&](const SyntaxToken& t) {
    const TextRange r = token_text_range(t);
    out.push_back({static_cast<std::size_t>(r.start), static_cast<std::size_t>(r.end)});
  };
  for_each_token(root, visit);
  return out;
}

std::vector<TokenKind> token_kinds(const SyntaxNode& root) {
  std::vector<TokenKind> out;
  auto visit = [&](const SyntaxToken& t) { out.push_back(t.kind()); };
  for_each_token(root, visit);
  return out;
}

// True only for token sequences that no legal VHDL design file has: unbalanced
// brackets, pairs of tokens that can never stand side by side, a file that does not
// begin with a unit or context item or does not end with a semicolon, and bytes that
// start no token. Mutated texts outside these cases may still be legal, so they are not
// required to produce errors.
bool certainly_invalid(const std::vector<TokenKind>& kinds) {
  using TK = TokenKind;
  if (kinds.empty()) return true;
  switch (kinds.front()) {
    case TK::Library: case TK::Use: case TK::Context: case TK::Entity:
    case TK::Architecture: case TK::Package: case TK::Configuration:
      break;
    default:
      return true;
  }
  if (kinds.back() != TK::SemiColon) return true;
  long round = 0;
  long square = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const TK k = kinds[i];
    if (k == TK::Unknown) return true;
    if (k == TK::LeftPar) ++round;
    if (k == TK::RightPar && --round < 0) return true;
    if (k == TK::LeftSquare) ++square;
    if (k == TK::RightSquare && --square < 0) return true;
    if (i + 1 < kinds.size()) {
      const TK n = kinds[i + 1];
      if ((k == TK::SemiColon && n == TK::SemiColon) || (k == TK::LeftPar && n == TK::RightPar) ||
          (k == TK::Comma && n == TK::Comma) || (k == TK::Comma && n == TK::RightPar) ||
          (k == TK::LeftPar && n == TK::Comma) || (k == TK::SemiColon && n == TK::RightPar) ||
          (k == TK::End && n == TK::End) || (k == TK::Begin && n == TK::Begin) ||
          (k == TK::Is && n == TK::Is)) {
        return true;
      }
    }
  }
  return round != 0 || square != 0;
}

enum class Mutation { Delete, Duplicate, SwapAdjacent, SwapAny };

std::string mutate(const std::string& text, const std::vector<TokenSpan>& spans, Mutation m,
                   std::mt19937& rng) {
  std::uniform_int_distribution<std::size_t> pick(0, spans.size() - 1);
  const TokenSpan a = spans[pick(rng)];
  const std::string a_text = text.substr(a.start, a.end - a.start);
  switch (m) {
    case Mutation::Delete:
      // A space keeps the neighbours from running together into new tokens.
      return text.substr(0, a.start) + " " + text.substr(a.end);
    case Mutation::Duplicate:
      return text.substr(0, a.end) + " " + a_text + text.substr(a.end);
    case Mutation::SwapAdjacent:
    case Mutation::SwapAny: {
      TokenSpan first = a;
      TokenSpan second = a;
      if (m == Mutation::SwapAdjacent) {
        const auto it = std::find_if(spans.begin(), spans.end(),
                                     [&](const TokenSpan& s) { return s.start == a.start; });
        if (it + 1 == spans.end()) return text;
        second = *(it + 1);
      } else {
        second = spans[pick(rng)];
        if (second.start < first.start) std::swap(first, second);
        if (second.start == first.start) return text;
      }
      const std::string f = text.substr(first.start, first.end - first.start);
      const std::string s = text.substr(second.start, second.end - second.start);
      return text.substr(0, first.start) + s + " " +
             text.substr(first.end, second.start - first.end) + " " + f + text.substr(second.end);
    }
  }
  return text;
}

TEST(ParserFixtures, MutatedFixturesNeverBreakTheTreeAndInvalidOnesReportErrors) {
  std::vector<std::string> texts;
  for (const char* dir : {"ok", "err"}) {
    for (const fs::path& file : fixtures(dir)) texts.push_back(read_file(file));
  }
  std::vector<std::vector<TokenSpan>> spans;
  for (const std::string& t : texts) spans.push_back(token_spans(parse_source(t).root));

  std::mt19937 rng(20261215);
  std::uniform_int_distribution<std::size_t> pick_text(0, texts.size() - 1);
  std::uniform_int_distribution<int> pick_mutation(0, 3);
  std::uniform_int_distribution<int> pick_count(1, 3);
  std::size_t invalid = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::size_t which = pick_text(rng);
    if (spans[which].empty()) continue;
    std::string text = texts[which];
    const int count = pick_count(rng);
    for (int i = 0; i < count; ++i) {
      const std::vector<TokenSpan> now = i == 0 ? spans[which] : token_spans(parse_source(text).root);
      if (now.empty()) break;
      text = mutate(text, now, static_cast<Mutation>(pick_mutation(rng)), rng);
    }
    SCOPED_TRACE("round " + std::to_string(round) + ":\n" + text);
    const ParseResult parsed = parse_source(text);
    expect_tree_invariants(parsed, text);
    if (certainly_invalid(token_kinds(parsed.root))) {
      ++invalid;
      EXPECT_FALSE(parsed.errors.empty()) << "an invalid text parsed without errors";
    }
    if (::testing::Test::HasFailure()) break;
  }
  // The predicate must have had something to judge.
  EXPECT_GT(invalid, 500u);
}

}  // namespace
}  // namespace treelex
