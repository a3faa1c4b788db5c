// The linear-space diff must choose exactly the edit script of the search that keeps its
// whole trace (the form the diff had before), so --diff output stays byte for byte the
// same. That search is kept here as the reference, and both run on random and real pairs.
#include "document/line_diff.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "format/format_document.hpp"

namespace dulko {
namespace {

// The whole-trace search, with its walk back.
std::vector<LineRun> reference_diff(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  // Positions count within the middle part left after the common head and tail are cut off; head
  // is added back when the runs are made.
  struct Step {
    LineOp op;
    std::int64_t x;
    std::int64_t y;
  };
  const auto n = static_cast<std::int64_t>(a.size());
  const auto m = static_cast<std::int64_t>(b.size());
  std::int64_t head = 0;
  while (head < n && head < m && a[head] == b[head]) ++head;
  // The bounds subtract head so that no line is counted twice. For old "a" and new "a", "a" the
  // head takes the one old line and the tail stays 0.
  std::int64_t tail = 0;
  while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail]) ++tail;
  const std::int64_t an = n - head - tail;
  const std::int64_t bn = m - head - tail;
  std::vector<Step> steps;
  if (an > 0 || bn > 0) {
    const std::int64_t max = an + bn;
    const std::int64_t offset = max + 1;
    // Holds the furthest x reached on each diagonal k = x - y, shifted by offset so that indexes
    // are not negative. With max 2 the seven cells cover diagonals -3 to 3; the spare cell at each
    // end keeps the slice below in range when d equals max.
    std::vector<std::int64_t> v(static_cast<std::size_t>(2 * max + 3), 0);
    std::vector<std::vector<std::int64_t>> trace;
    std::int64_t found_d = -1;
    // A script always turns up by d = max, since deleting all old lines and inserting all new ones
    // takes exactly that many edits.
    for (std::int64_t d = 0; d <= max && found_d < 0; ++d) {
      // Saved before round d changes v, so row d holds what the earlier rounds reached on
      // diagonals -d-1 to d+1. Diagonal k is at index k + d + 1, which is the ro of the walk back.
      trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
      // Diagonals of one parity are written per round and their neighbours of the other parity are
      // read, so one array serves for both rounds.
      for (std::int64_t k = -d; k <= d; k += 2) {
        // Takes an insertion from diagonal k + 1 if that one reached further, otherwise a deletion
        // from k - 1. A tie goes to the deletion, and this choice decides which of several equally
        // short scripts comes out. In round 0 it reads the zero at k = 1 and so starts at x = 0.
        std::int64_t x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                        : v[offset + k - 1] + 1;
        std::int64_t y = x - k;
        while (x < an && y < bn && a[head + x] == b[head + y]) ++x, ++y;
        v[offset + k] = x;
        if (x >= an && y >= bn) {
          // Leaves the inner loop; the outer one ends because found_d is no longer negative.
          found_d = d;
          break;
        }
      }
    }
    std::int64_t x = an;
    std::int64_t y = bn;
    // Goes from the end of both middles back to their start, so the steps are collected last to
    // first.
    for (std::int64_t d = found_d; d >= 0; --d) {
      const std::vector<std::int64_t>& row = trace[static_cast<std::size_t>(d)];
      const std::int64_t ro = d + 1;
      const std::int64_t k = x - y;
      // Repeats the comparison of the forward search on the saved row. Both must break ties alike,
      // or the walk would leave the path that was found.
      const std::int64_t prev_k =
          d == 0 ? 0 : ((k == -d || (k != d && row[ro + k - 1] < row[ro + k + 1])) ? k + 1 : k - 1);
      const std::int64_t prev_x = d == 0 ? 0 : row[ro + prev_k];
      const std::int64_t prev_y = prev_x - prev_k;
      // The equal lines after the edit are undone first; the loop stops one edit away from the
      // previous point, or at the origin when d is 0.
      while (x > prev_x && y > prev_y) {
        --x, --y;
        steps.push_back({LineOp::Equal, x, y});
      }
      // An insertion leaves x unchanged and a deletion moves it by one, so comparing with prev_x
      // tells them apart.
      if (d > 0) steps.push_back(x == prev_x ? Step{LineOp::Insert, x, prev_y} : Step{LineOp::Delete, prev_x, y});
      x = prev_x;
      y = prev_y;
    }
  }
  // The same runs as the product code makes of its steps.
  std::vector<LineRun> runs;
  // Appends a run or widens the last one when the two touch and are of the same kind, or when
  // neither is Equal. An empty run, such as a missing common head, is dropped.
  auto push = [&](LineOp op, std::size_t o0, std::size_t o1, std::size_t n0, std::size_t n1) {
    if (o0 == o1 && n0 == n1) return;
    if (!runs.empty()) {
      LineRun& last = runs.back();
      const bool both = last.op != LineOp::Equal && op != LineOp::Equal;
      if ((last.op == op || both) && last.old_end == o0 && last.new_end == n0) {
        last.old_end = o1;
        last.new_end = n1;
        if (both) {
          const bool dels = last.old_end > last.old_start;
          const bool ins = last.new_end > last.new_start;
          last.op = dels && ins ? LineOp::Replace : (dels ? LineOp::Delete : LineOp::Insert);
        }
        return;
      }
    }
    runs.push_back({op, o0, o1, n0, n1});
  };
  push(LineOp::Equal, 0, static_cast<std::size_t>(head), 0, static_cast<std::size_t>(head));
  // Read backwards, since the walk back stored the steps from last to first.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const auto ox = static_cast<std::size_t>(head + it->x);
    const auto oy = static_cast<std::size_t>(head + it->y);
    if (it->op == LineOp::Equal) push(LineOp::Equal, ox, ox + 1, oy, oy + 1);
    if (it->op == LineOp::Delete) push(LineOp::Delete, ox, ox + 1, oy, oy);
    if (it->op == LineOp::Insert) push(LineOp::Insert, ox, ox, oy, oy + 1);
  }
  push(LineOp::Equal, static_cast<std::size_t>(n - tail), static_cast<std::size_t>(n),
       static_cast<std::size_t>(m - tail), static_cast<std::size_t>(m));
  return runs;
}

// A failed assertion returns from this helper alone, so the calling loops carry on with their next
// pair.
void expect_same_script(const std::string& old_text, const std::string& new_text) {
  const auto a = split_lines_keep_ends(old_text);
  const auto b = split_lines_keep_ends(new_text);
  ASSERT_EQ(diff_lines(a, b), reference_diff(a, b));
}

// Lines drawn from a small alphabet, so that many lines match and ties are frequent.
std::string random_text(std::mt19937& gen, std::size_t lines, int alphabet) {
  std::uniform_int_distribution<int> pick(0, alphabet - 1);
  std::string s;
  for (std::size_t i = 0; i < lines; ++i) {
    s += static_cast<char>('a' + pick(gen));
    s += '\n';
  }
  return s;
}

// `text` with some lines deleted, replaced or inserted.
std::string edited(std::mt19937& gen, const std::string& text, int alphabet) {
  const auto lines = split_lines_keep_ends(text);
  std::uniform_int_distribution<int> action(0, 9);
  std::uniform_int_distribution<int> pick(0, alphabet - 1);
  std::string s;
  for (const std::string_view line : lines) {
    const int act = action(gen);
    // Of ten equally likely actions, 0 drops the line, 1 replaces it, 2 puts a new line before it
    // and the rest copy it. A replacement may draw the same letter again and change nothing.
    if (act == 0) continue;
    if (act == 1) s += std::string(1, static_cast<char>('a' + pick(gen))) + "\n";
    if (act == 2) s += std::string(1, static_cast<char>('a' + pick(gen))) + "\n";
    if (act != 1) s += line;
  }
  return s;
}

TEST(LineDiffReference, RandomPairsGiveTheSameScript) {
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 gen(20261215);
  for (int round = 0; round < 3000; ++round) {
    const int alphabet = 2 + round % 5;
    // Runs from 0 to 39 lines, so empty texts take part as well.
    const std::size_t lines = static_cast<std::size_t>(round % 40);
    const std::string old_text = random_text(gen, lines, alphabet);
    const std::string new_text = round % 3 == 0 ? random_text(gen, lines / 2 + round % 7, alphabet)
                                                : edited(gen, old_text, alphabet);
    SCOPED_TRACE(round);
    expect_same_script(old_text, new_text);
    // The swapped pair is a case of its own, because ties favour deletions and the reverse script
    // need not mirror the first.
    expect_same_script(new_text, old_text);
  }
}

// Texts far apart make long searches, whose walk back is split into stretches searched
// again.
TEST(LineDiffReference, DistantPairsGiveTheSameScript) {
  std::mt19937 gen(7);
  for (const std::size_t lines : {300u, 700u, 1500u}) {
    for (const int alphabet : {3, 8, 40}) {
      SCOPED_TRACE(std::to_string(lines) + " lines over " + std::to_string(alphabet));
      const std::string a = random_text(gen, lines, alphabet);
      expect_same_script(a, random_text(gen, lines + lines / 3, alphabet));
      expect_same_script(a, edited(gen, edited(gen, a, alphabet), alphabet));
    }
  }
}

// Lines found on one side only are left out of the search; what it keeps must not move.
// Every pair of texts of up to five lines over three letters, where one side often
// lacks a letter the other has, and longer pairs where many lines are one side's own.
TEST(LineDiffReference, OneSidedLinesGiveTheSameScript) {
  std::vector<std::string> texts{""};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The list grows while it is walked, hence the index instead of an iterator. A line is two
    // bytes, so texts of five lines are not extended and the loop ends with 1 + 3 + 9 + 27 + 81 +
    // 243 = 364 texts.
    if (texts[i].size() == 10) continue;
    for (const char letter : {'a', 'b', 'c'}) texts.push_back(texts[i] + letter + '\n');
  }
  for (const std::string& a : texts) {
    for (const std::string& b : texts) expect_same_script(a, b);
  }
  std::mt19937 gen(4711);
  for (int round = 0; round < 300; ++round) {
    const int alphabet = 2 + round % 9;
    const int own_percent = (round * 37) % 100;
    std::uniform_int_distribution<int> percent(0, 99);
    auto text = [&](char side, std::size_t lines) {
      std::string s;
      for (std::size_t i = 0; i < lines; ++i) {
        if (percent(gen) < own_percent) {
          // The side letter and the digits keep such a line from matching the other side's own
          // lines or the one-letter lines shared by both.
          s += side + std::to_string(gen()) + '\n';
        } else {
          s += random_text(gen, 1, alphabet);
        }
      }
      return s;
    };
    SCOPED_TRACE(round);
    const std::string a = text('a', static_cast<std::size_t>(round % 120));
    expect_same_script(a, text('b', static_cast<std::size_t>((round * 7) % 130)));
    expect_same_script(a, edited(gen, a, alphabet) + text('b', 3));
  }
}

std::string read_all(const std::filesystem::path& path) {
  // Binary mode keeps carriage returns on platforms that would translate them, so line ends reach
  // the diff as stored.
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Every fixture against its formatted form, and against the next fixture.
TEST(LineDiffReference, FixturePairsGiveTheSameScript) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DULKO_FIXTURES)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".vhd" || ext == ".vhdl")) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes the neighbouring pairs the same on each
  // run.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  const Config config;
  std::size_t formatted_pairs = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].string());
    const std::string text = read_all(files[i]);
    expect_same_script(text, read_all(files[(i + 1) % files.size()]));
    const Document document = build_document(text);
    // A file with parse messages is not formatted, but it has already been compared with its
    // neighbour above.
    if (!document.parse_messages.empty()) continue;
    const FormatResult formatted = format_document(document, config.format_settings);
    if (const auto* out = std::get_if<std::string>(&formatted)) {
      expect_same_script(text, *out);
      ++formatted_pairs;
    }
  }
  // Fails if the loop skipped the formatted comparison for all files, which would otherwise pass
  // unnoticed.
  EXPECT_GT(formatted_pairs, 0u);
}

}  // namespace
}  // namespace dulko
