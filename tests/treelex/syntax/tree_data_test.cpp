// Counting of tree handles across threads: handles made on one thread and dropped on
// another, trees built on a worker and freed elsewhere, and the overflow stop. Leaks and
// early frees show up under the sanitizer build.
#include "syntax/tree_data.hpp"

#include "../parser/test_support.hpp"
#include "syntax/node.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace treelex {
namespace {

using testing::parse_brackets;
using testing::rebuild_text;

std::string nested_text(int rounds) {
  std::string text;
  for (int i = 0; i < rounds; ++i) text += "x (y (z -- c\n w)) ; ";
  return text;
}

// Every token of the tree in document order, as separate handles.
std::vector<SyntaxToken> all_tokens(const SyntaxNode& root) {
  std::vector<SyntaxToken> out;
  for (SyntaxToken t = last_token(root); t; t = prev_token(t)) out.push_back(t);
  return {out.rbegin(), out.rend()};
}

// The text of the tree rebuilt from a token's ancestors: climbs to the root first.
std::string text_from(const SyntaxToken& token) {
  SyntaxNode n = token.parent();
  while (SyntaxNode up = n.parent()) n = std::move(up);
  return rebuild_text(n);
}

TEST(TreeHandles, CopiesMadeBeforeThreadsStartAreDroppedOnThem) {
  const std::string text = nested_text(50);
  ParseResult r = parse_brackets(text);
  // Copied while the test may still run on one thread; released only on the workers.
  std::vector<std::vector<SyntaxToken>> per_thread(4, all_tokens(r.root));
  release_syntax_node(r.root);
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (auto& tokens : per_thread) {
    threads.emplace_back([&, mine = std::move(tokens)]() mutable {
      if (text_from(mine[mine.size() / 2]) != text) ++mismatches;
      for (auto& t : mine) release_syntax_token(t);
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches.load(), 0);
}

TEST(TreeHandles, TreeBuiltOnAWorkerOutlivesIt) {
  const std::string text = nested_text(20);
  SyntaxToken deep;
  SyntaxNode root;
  std::thread([&] {
    ParseResult r = parse_brackets(text);
    const std::vector<SyntaxToken> tokens = all_tokens(r.root);
    deep = tokens[4];
    root = r.root;
    // The worker's own handles all go when it ends.
  }).join();
  EXPECT_EQ(deep.text(), "z");
  release_syntax_node(root);  // the builder's thread is gone and the root with it
  EXPECT_EQ(text_from(deep), text);
  EXPECT_EQ(token_text_range(deep).end, token_text_range(deep).start + 1);
}

TEST(TreeHandles, HandlesMadeOnOneThreadAreDroppedOnAnother) {
  const std::string text = nested_text(30);
  ParseResult r = parse_brackets(text);
  const SyntaxToken anchor = last_token(r.root);
  release_syntax_node(r.root);  // the thread that built the tree drops its root first

  // A producer copies handles while a consumer drops them; both also make and drop
  // their own, so the same count moves on three threads at once.
  constexpr int rounds = 2000;
  std::vector<SyntaxElement> slots(rounds);
  std::atomic<int> ready{0};
  std::atomic<int> mismatches{0};
  std::thread producer([&] {
    for (int i = 0; i < rounds; ++i) {
      SyntaxToken t = anchor;
      for (int step = 0; step < i % 7; ++step) t = prev_token(t);
      slots[i] = i % 2 ? SyntaxElement(t.parent()) : SyntaxElement(std::move(t));
      ready.store(i + 1, std::memory_order_release);
    }
  });
  std::thread consumer([&] {
    for (int i = 0; i < rounds; ++i) {
      while (ready.load(std::memory_order_acquire) <= i) std::this_thread::yield();
      SyntaxElement mine = std::move(slots[i]);
      if (mine.is_none()) ++mismatches;
      release_syntax_element(mine);
    }
  });
  for (int i = 0; i < rounds; ++i) {
    SyntaxNode up = anchor.parent();
    while (up) up = up.parent();
  }
  producer.join();
  consumer.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(text_from(anchor), text);
}

TEST(TreeHandles, LastHandleGoesOnWhicheverThreadEndsLast) {
  const std::string text = nested_text(10);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    ParseResult r = parse_brackets(text);
    std::vector<SyntaxToken> tokens = all_tokens(r.root);
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 3; ++t) {
      threads.emplace_back([&, mine = tokens[t * 7]]() mutable {
        for (int i = 0; i < 200; ++i) {
          SyntaxToken copy = mine;
          if (copy.parent().is_none()) ++mismatches;
        }
        release_syntax_token(mine);
      });
    }
    tokens.clear();
    release_syntax_node(r.root);
    for (auto& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
  }
}

TEST(TreeHandlesDeathTest, ACountThatWouldOverflowStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Counts move one way while the process has one thread and another once it has more;
  // both stop at the limit.
  for (const bool start_a_thread : {false, true}) {
    SCOPED_TRACE(start_a_thread);
    EXPECT_DEATH(
        {
          if (start_a_thread) std::thread([] {}).join();
          auto* data = new detail::TreeData;
          data->refs.store(detail::max_refs);
          const detail::TreeRef ref(data);
        },
        "reference count overflow");
  }
}

std::uint64_t count_of(const SyntaxNode& root) {
  return detail::ChildAccess::tree(root).get()->refs.load(std::memory_order_acquire);
}

// Once a second thread exists, threads reading one tree under borrows leave its count as
// it was, read the same text as a counted reader, and the tree goes with its last
// counted handle after the borrows end.
TEST(TreeBorrows, ReadersUnderBorrowsLeaveTheCountAlone) {
  const std::string text = nested_text(40);
  ParseResult r = parse_brackets(text);
  const std::uint64_t before = count_of(r.root);
  std::atomic<int> mismatches{0};
  std::atomic<std::uint64_t> seen_inside{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      const TreeBorrow borrow(r.root);
      if (!borrow.active()) ++mismatches;
      for (int i = 0; i < 20; ++i) {
        std::vector<SyntaxToken> tokens = all_tokens(r.root);
        if (text_from(tokens[tokens.size() / 2]) != text) ++mismatches;
      }
      seen_inside.fetch_add(count_of(r.root));
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches.load(), 0);
  // Inside, each count read was the handles held before plus the borrows' own, at most four.
  EXPECT_LE(seen_inside.load(), 4 * (before + 4));
  EXPECT_EQ(count_of(r.root), before);
}

// A borrow nested in one of the same tree changes nothing; one of another tree makes the
// outer tree's handles counted again until it ends; a thread alone borrows nothing.
TEST(TreeBorrows, NestedBorrowsRestoreTheOuterOne) {
  ParseResult first = parse_brackets(nested_text(3));
  ParseResult second = parse_brackets(nested_text(4));
  std::thread([&] {
    const TreeBorrow outer(first.root);
    ASSERT_TRUE(outer.active());
    const std::uint64_t first_count = count_of(first.root);
    {
      const TreeBorrow same(first.root);
      EXPECT_FALSE(same.active());
      const SyntaxNode copy = first.root;
      EXPECT_EQ(count_of(first.root), first_count);
    }
    {
      const TreeBorrow other(second.root);
      EXPECT_TRUE(other.active());
      const SyntaxNode copy = first.root;
      EXPECT_EQ(count_of(first.root), first_count + 1);
      const SyntaxNode inner = second.root;
      EXPECT_EQ(count_of(second.root), 2u);
    }
    const SyntaxNode again = first.root;
    EXPECT_EQ(count_of(first.root), first_count);
  }).join();
  EXPECT_EQ(count_of(first.root), 1u);
  EXPECT_EQ(count_of(second.root), 1u);
}

TEST(TreeBorrowsDeathTest, AHandleThatOutlivesItsBorrowStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Kept past the borrow, and made under it then dropped on another thread.
  for (const bool other_thread : {false, true}) {
    SCOPED_TRACE(other_thread);
    EXPECT_DEATH(
        {
          ParseResult r = parse_brackets(nested_text(2));
          std::thread([&] {
            SyntaxToken escaped;
            {
              const TreeBorrow borrow(r.root);
              escaped = last_token(r.root);
              if (other_thread) std::thread([moved = std::move(escaped)] {}).join();
            }
          }).join();
        },
        "outlived its borrow");
  }
}

}  // namespace
}  // namespace treelex

namespace treelex::detail {
namespace {

// Records keep 32 bits of an offset; the tokens where the bits above step up are listed
// beside them, so offsets, token lengths and node lengths come back whole across a 4 GiB
// boundary, also when one token's trivia span more than one.
TEST(TreeRecords, HighOffsetsComeBackWhole) {
  const std::uint64_t gib4 = std::uint64_t{1} << 32;
  const std::uint64_t offsets[] = {gib4 - 7, gib4 - 2, gib4 + 5, 3 * gib4 + 1, 3 * gib4 + 4};
  TreeData tree;
  for (const std::uint64_t offset : offsets) tree.tokens.push_back(offset, intern(";"), 0, TokenKind::SemiColon);
  tree.text_end = 3 * gib4 + 9;
  for (std::size_t t = 0; t < std::size(offsets); ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(tree.token_offset(static_cast<std::uint32_t>(t)), offsets[t]);
  }
  EXPECT_EQ(tree.token_full_len(1), 7u);
  EXPECT_EQ(tree.token_trivia_len(1), 6u);
  EXPECT_EQ(tree.token_full_len(2), 2 * gib4 - 4);
  EXPECT_EQ(tree.token_full_len(4), 5u);
  // Node 0 holds tokens 1 to 3; node 1, the root, holds token 0, node 0 and token 4.
  PodArray<std::uint32_t> entries;
  for (std::uint32_t entry : {1 | token_bit, 2 | token_bit, 3 | token_bit, 0 | token_bit, 0u, 4 | token_bit}) {
    entries.push_back(entry);
  }
  for (std::uint32_t t : {0u, 4u}) tree.tokens[t].parent = 1;
  PodArray<NodeRecord> records;
  records.push_back(NodeRecord{1, 3, 1, 0});
  records.push_back(NodeRecord{0, 4, no_parent, 3});
  PodArray<NodeKind> kinds;
  for (NodeKind kind : {NodeKind::Name, NodeKind::DesignFile}) kinds.push_back(kind);
  tree.hold_nodes(std::move(records), std::move(kinds), std::move(entries));
  EXPECT_EQ(tree.node_offset(0), gib4 - 2);
  EXPECT_EQ(tree.node_full_len(0), 3 * gib4 + 4 - (gib4 - 2));
  EXPECT_EQ(tree.node_full_len(1), 3 * gib4 + 9 - (gib4 - 7));
  EXPECT_EQ(tree.node_index(0), 1u);
  EXPECT_EQ(tree.token_index(4), 2u);
  EXPECT_EQ(tree.token_index(2), 1u);
  // Dropping tokens drops their steps: the offsets left are below 4 GiB again.
  tree.tokens.truncate(2);
  tree.tokens.push_back(gib4 - 1, intern(";"), 0, TokenKind::SemiColon);
  EXPECT_EQ(tree.token_offset(2), gib4 - 1);
  EXPECT_EQ(tree.token_offset(1), gib4 - 2);
}

}  // namespace
}  // namespace treelex::detail
