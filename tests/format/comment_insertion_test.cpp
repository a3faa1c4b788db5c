// A comment put before a token must travel with that token wherever the formatter moves
// it: fixtures are formatted with a comment inserted before sampled tokens, at the default
// line length and at narrow ones that force continuation lines, and a few layouts that
// once lost track of such comments are pinned down exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "config/config.hpp"
#include "format/format_document.hpp"
#include "../test_files.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

using dulko::testing::read_file;

std::vector<fs::path> fixture_files() {
  std::vector<fs::path> out;
  for (const fs::path& root : {fs::path(DULKO_FIXTURES), fs::path(DULKO_SOURCE_DIR) / "examples"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const fs::path& p = entry.path();
      if (entry.is_regular_file() && (p.extension() == ".vhd" || p.extension() == ".vhdl")) out.push_back(p);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

FormatSettings with_line_length(std::uint64_t length) {
  FormatSettings s = default_format_settings();
  s.line_length = length;
  return s;
}

std::string error_text(const FormatResult& result) {
  if (const auto* error = std::get_if<FormatError>(&result)) return describe_format_error(*error);
  return {};
}

// Where a comment was put: the token it precedes and the node kinds above it, so a
// failure names its shape.
std::string shape_of(const treelex::SyntaxToken& token) {
  std::string out(treelex::token_kind_name(token.kind()));
  int depth = 0;
  for (treelex::SyntaxNode n = token.parent(); !n.is_none() && depth < 4; n = n.parent(), ++depth) {
    out += " < ";
    out += treelex::node_kind_name(n.kind());
  }
  return out;
}

// Empty when `document` formats without refusal, the result parses without errors and a
// second run leaves it unchanged; otherwise what went wrong.
std::string round_trip_problem(const Document& document, const FormatSettings& settings) {
  std::optional<Document> parsed;
  const FormatResult first = format_document(document, settings, FormatExtras{nullptr, &parsed});
  if (const std::string error = error_text(first); !error.empty()) return error;
  // A parse handed over holds the text; the string returned is then empty.
  if (!parsed) parsed.emplace(build_document(std::get<std::string>(first)));
  const std::string& once = parsed->text;
  if (!parsed->parse_messages.empty()) return "result does not parse: " + parsed->parse_messages.front().message;
  const FormatResult second = format_document(*parsed, settings);
  if (const std::string error = error_text(second); !error.empty()) return "second run: " + error;
  if (std::get<std::string>(second) != once) return "second run changes the text:\n" + once;
  return {};
}

struct Insertion {
  const char* name;
  const char* comment;
  // One token in `stride` gets the comment, chosen by a fixed-seed generator.
  unsigned stride;
};

TEST(CommentInsertionTest, CommentBeforeSampledTokensSurvivesFormatting) {
  const std::vector<FormatSettings> settings{default_format_settings(), with_line_length(40), with_line_length(30)};
  const std::vector<Insertion> insertions{
      {"block comment on the line", "/* c */ ", 12},
      {"block comment ending the line", "/* c */\n", 97},
      {"block comment on a line of its own", "\n/* c */ ", 101},
      {"line comment on a line of its own", "-- c\n", 103},
  };
  const std::vector<fs::path> files = fixture_files();
  for (const Insertion& insertion : insertions) {
    SCOPED_TRACE(insertion.name);
    std::minstd_rand pick(20261215);
    std::size_t tried = 0;
    for (const fs::path& path : files) {
      const std::string text = read_file(path);
      const Document original = build_document(text);
      if (!original.parse_messages.empty()) continue;
      for (const treelex::SyntaxToken& token : original.tokens) {
        if (pick() % insertion.stride != 0) continue;
        const std::uint64_t at = treelex::token_text_start(token);
        std::string changed = text;
        changed.insert(at, insertion.comment);
        const Document document = build_document(changed);
        // An insertion inside a formatter-off region or a directive line may not parse.
        if (!document.parse_messages.empty()) continue;
        ++tried;
        for (const FormatSettings& s : settings) {
          const std::string problem = round_trip_problem(document, s);
          EXPECT_EQ(problem, "") << path.filename().string() << " at " << at << ", line length " << s.line_length
                                 << ", before " << shape_of(token);
        }
      }
    }
    EXPECT_GE(tried, 100u);
  }
}

TEST(CommentInsertionTest, CommentBeforeEveryTokenSurvivesFormatting) {
  const std::vector<FormatSettings> settings{default_format_settings(), with_line_length(40)};
  for (const fs::path& path : fixture_files()) {
    const std::string text = read_file(path);
    const Document original = build_document(text);
    if (!original.parse_messages.empty()) continue;
    std::string changed = text;
    for (std::size_t i = original.tokens.size(); i-- > 0;) {
      changed.insert(treelex::token_text_start(original.tokens[i]), "/* c */ ");
    }
    const Document document = build_document(changed);
    if (!document.parse_messages.empty()) continue;
    for (const FormatSettings& s : settings) {
      EXPECT_EQ(round_trip_problem(document, s), "") << path.filename().string() << ", line length " << s.line_length;
    }
  }
}

struct Layout {
  const char* name;
  std::uint64_t line_length;
  const char* input;
  const char* expected;
};

// Each comment stands before a token that moves to a continuation line, and moves with it.
TEST(CommentInsertionTest, CommentMovesWithTheTokenItPrecedes) {
  const std::vector<Layout> layouts{
      {"initial value", 40,
       "package p is\n  constant width_of_bus : natural /* c */ := 16;\nend package p;\n",
       "package p is\n\n  constant width_of_bus : natural\n    /* c */ := 16;\n\nend package p;\n"},
      {"subtype of a signal", 40,
       "package p is\n  signal data_bus : /* c */ std_logic_vector(31 downto 0);\nend package p;\n",
       "package p is\n\n  signal data_bus :\n    /* c */ std_logic_vector(\n      31 downto 0\n    );\n\nend package p;\n"},
      {"subtype of a file", 40,
       "package p is\n  file log_file : /* c */ std.textio.text open write_mode is \"top.log\";\nend package p;\n",
       "package p is\n\n  file log_file :\n    /* c */ std.textio.text\n    open write_mode is \"top.log\";\n\nend package p;\n"},
      {"alias signature", 40,
       "package p is\n  alias to_int is work.conv.to_integer /* c */ [unsigned return natural];\nend package p;\n",
       "package p is\n\n  alias to_int\n    is work.conv.to_integer\n      /* c */ [unsigned return natural];\n\nend "
       "package p;\n"},
      {"aggregate after an arrow", 30,
       "package p is\n  constant zero : rec_t := (valid => '0', data => /* c */ (others => '0'));\nend package p;\n",
       "package p is\n\n  constant zero : rec_t := (\n    valid => '0',\n    data  =>\n      /* c */ (others => '0')\n  "
       ");\n\nend package p;\n"},
      {"comment line above an initial value", 120,
       "package p is\n  constant depth : natural\n  -- the depth\n  := 4;\nend package p;\n",
       "package p is\n\n  constant depth : natural\n    -- the depth\n    := 4;\n\nend package p;\n"},
      {"comment line above a subtype", 120,
       "package p is\n  signal s :\n  -- the type\n  std_logic;\nend package p;\n",
       "package p is\n\n  signal s :\n    -- the type\n    std_logic;\n\nend package p;\n"},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const FormatSettings settings = with_line_length(layout.line_length);
    const FormatResult result = format_document(build_document(layout.input), settings);
    ASSERT_EQ(error_text(result), "");
    EXPECT_EQ(std::get<std::string>(result), layout.expected);
    EXPECT_EQ(round_trip_problem(build_document(layout.expected), settings), "");
  }
}

}  // namespace
}  // namespace dulko
