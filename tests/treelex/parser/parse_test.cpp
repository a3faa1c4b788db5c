// The parse pipeline run many times on one thread: each parse reuses the event list
// of the one before, so the trees handed out must never depend on it.
#include "parser/parse.hpp"

#include "test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace treelex {
namespace {

using testing::describe;
using testing::rebuild_text;

// Every token's kind, text and range, and every node's kind and range, in document order.
void dump(const SyntaxNode& node, std::string& out) {
  const TextRange r = node_text_range(node);
  out += std::string(node_kind_name(node.kind())) + "@" + std::to_string(r.start) + ".." +
         std::to_string(r.end) + "[";
  ChildrenWithTokens it = children_with_tokens(node);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none(); e = children_with_tokens_next(it)) {
    if (e.is_node()) {
      dump(e.as_node(), out);
    } else {
      const SyntaxToken t = e.as_token();
      out += std::string(token_kind_name(t.kind())) + ":" + std::string(t.text()) + "@" +
             std::to_string(t.offset()) + " ";
    }
  }
  out += "]";
}

std::string dump(const SyntaxNode& root) {
  std::string out;
  dump(root, out);
  return out;
}

const std::string small_text =
    "-- header\nentity e is\n  port (a : in bit; -- a\n        b : out bit);\nend entity;\n";
const std::string broken_text = "architecture a of e is begin x <= ; end;\n/* open";

std::string large_text() {
  std::string text;
  for (int i = 0; i < 400; ++i) {
    text += "package p" + std::to_string(i) + " is\n  constant c : integer := " +
            std::to_string(i) + " + 16#FF# * x\"0A\"; -- k\nend package;\n";
  }
  return text;
}

TEST(ParseSource, TreesStayIntactWhileLaterParsesReuseScratch) {
  const std::string large = large_text();
  const ParseResult first = parse_source(small_text);
  const std::string first_dump = dump(first.root);
  const ParseResult broken = parse_source(broken_text);
  const std::string broken_dump = dump(broken.root);
  const std::vector<std::string> broken_errors = describe(broken.errors);
  ASSERT_FALSE(broken_errors.empty());
  // A larger text grows the kept event list, a smaller one leaves stale events behind.
  std::vector<ParseResult> later;
  for (const std::string* text : {&large, &small_text, &broken_text, &large}) {
    later.push_back(parse_source(*text));
  }
  EXPECT_EQ(dump(first.root), first_dump);
  EXPECT_EQ(rebuild_text(first.root), small_text);
  EXPECT_EQ(dump(broken.root), broken_dump);
  EXPECT_EQ(describe(broken.errors), broken_errors);
  EXPECT_EQ(rebuild_text(later[0].root), large);
  EXPECT_EQ(dump(later[1].root), first_dump);
  EXPECT_EQ(dump(later[2].root), broken_dump);
  EXPECT_EQ(describe(later[2].errors), broken_errors);
  EXPECT_EQ(dump(later[3].root), dump(later[0].root));
}

TEST(ParseSource, ThreadsParseAtOnceAndTreesOutliveTheirThread) {
  const std::string large = large_text();
  const std::string expected = dump(parse_source(large).root);
  std::vector<ParseResult> results(4);
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < results.size(); ++k) {
    threads.emplace_back([&, k] {
      // Each thread parses twice, so its second tree is built from its reused event list.
      ParseResult warm = parse_source(k % 2 == 0 ? large : small_text);
      results[k] = parse_source(large);
    });
  }
  for (std::thread& t : threads) t.join();
  for (const ParseResult& r : results) {
    EXPECT_EQ(dump(r.root), expected);
    EXPECT_EQ(rebuild_text(r.root), large);
  }
}

}  // namespace
}  // namespace treelex
