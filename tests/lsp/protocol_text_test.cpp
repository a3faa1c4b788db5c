/*
 * Checks the conversions between the program's own text coordinates and those of the protocol.
 * Inside, places are byte offsets or lines and code-point columns counted from 1; the protocol
 * counts lines from 0 and characters in UTF-16 units. The tables pair an input with its expected
 * result and cover line ends, clamping past the end and invalid bytes. Other tests turn URIs into
 * paths and back, and the last one joins both sides by converting byte-based edits to protocol
 * edits.
 */
#include "lsp/protocol_text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace dulko::lsp {
namespace {

// A line ends after a line feed or after a carriage return with no line feed behind it, and an
// offset past the end is taken as the end. In the row with offset 8, the second line holds two
// bytes for one unit and four bytes for two units before z, which gives character 3.
TEST(LspPositions, OffsetToPositionCountsUtf16Units) {
  const std::string e_acute = "\xc3\xa9";
  const std::string clef = "\xf0\x9d\x84\x9e";  // U+1D11E, two UTF-16 units
  const std::tuple<std::string, std::uint64_t, ProtocolPosition> rows[] = {
      {"ab\ncd", 0, {0, 0}},
      {"ab\ncd", 2, {0, 2}},
      {"ab\ncd", 3, {1, 0}},
      {"ab\ncd", 5, {1, 2}},
      {"ab\ncd", 99, {1, 2}},
      {"a\r\nb", 1, {0, 1}},
      {"a\r\nb", 2, {0, 2}},
      {"a\r\nb", 3, {1, 0}},
      {clef + "x", 4, {0, 2}},
      {clef + "x", 5, {0, 3}},
      {e_acute + "x", 2, {0, 1}},
      {"q\n" + e_acute + clef + "z", 8, {1, 3}},
      {"q\n" + e_acute + clef + "z", 9, {1, 4}},
      {"", 0, {0, 0}},
      {"", 7, {0, 0}},
      // A lone carriage return ends its line.
      {"ab\rcd", 2, {0, 2}},
      {"ab\rcd", 3, {1, 0}},
      {"ab\rcd", 5, {1, 2}},
      {"a\r\rb", 2, {1, 0}},
      {"a\r\rb", 3, {2, 0}},
      {"a\r", 2, {1, 0}},
      {"a\r\nb\rc", 5, {2, 0}},
  };
  for (const auto& [text, offset, expected] : rows) {
    SCOPED_TRACE(text + " @" + std::to_string(offset));
    EXPECT_EQ(offset_to_position(text, offset), expected);
    // The map built once for a text must agree with the direct function in each row.
    EXPECT_EQ(PositionMap(text)(offset), expected);
  }
}

TEST(LspUris, UriToPath) {
  // A drive letter loses its leading slash only if a slash or the end follows the colon. Host,
  // query and fragment are dropped, broken percent escapes stay as written, and decoded bytes that
  // are not UTF-8 become U+FFFD.
  const std::pair<std::string, std::string> rows[] = {
      {"file:///c:/Work/My%20Files/top.vhd", "c:/Work/My Files/top.vhd"},
      // Editors escape the drive colon; it is decoded before the drive-letter test.
      {"file:///c%3A/Work/top.vhd", "c:/Work/top.vhd"},
      {"file:///C:", "C:"},
      {"file:///c:work", "/c:work"},
      {"file:///cd:/x", "/cd:/x"},
      {"file:///c", "/c"},
      {"file:///home/u/a.vhd", "/home/u/a.vhd"},
      {"file://host/home/u/a.vhd", "/home/u/a.vhd"},
      {"file:///a/b.vhd?query#frag", "/a/b.vhd"},
      {"file:///a/%zz%4", "/a/%zz%4"},
      {"file:///a/100%", "/a/100%"},
      {"file:///a/caf%C3%A9.vhd", "/a/caf\xc3\xa9.vhd"},
      {"file:///a/%FF", "/a/\xef\xbf\xbd"},
      {"file:///a+b/%2Bc", "/a+b/+c"},
      {"FILE:///x.vhd", "/x.vhd"},
      // Other schemes never become paths.
      {"untitled:Untitled-1", ""},
      {"https://example.invalid/a.vhd", ""},
      {"no scheme", ""},
  };
  for (const auto& [uri, expected] : rows) {
    SCOPED_TRACE(uri);
    EXPECT_EQ(uri_to_path(uri), expected);
  }
}

TEST(LspUris, FileUriIsPercentEncodedAndReadsBack) {
  // Escapes are written per UTF-8 byte, so one accented letter becomes two of them. A Windows path
  // gets forward slashes and an upper-case drive letter.
  const std::pair<std::string, std::string> rows[] = {
      {"/work/a b#1%?.vhd", "file:///work/a%20b%231%25%3F.vhd"},
      {"c:\\Work\\top.vhd", "file:///C:/Work/top.vhd"},
      {"/w/caf\xc3\xa9.vhd", "file:///w/caf%C3%A9.vhd"},
  };
  for (const auto& [path, expected] : rows) {
    SCOPED_TRACE(path);
    const std::string uri = file_uri_from_text(path);
    EXPECT_EQ(uri, expected);
  }
  EXPECT_EQ(uri_to_path(file_uri_from_text("/work/a b#1%?.vhd")), "/work/a b#1%?.vhd");
  EXPECT_EQ(path_to_file_uri("/abs/x.vhd"), "file:///abs/x.vhd");
  // A relative path that names no existing file gives no URI.
  EXPECT_EQ(path_to_file_uri("surely/not/here.vhd"), std::nullopt);
}

TEST(LspLines, LineRangeOffsets) {
  const std::string text = "l0\nl1\r\nl2\nl3";
  const std::tuple<std::uint32_t, std::uint32_t, std::uint64_t, std::uint64_t> rows[] = {
      {0, 0, 0, 3},
      {1, 1, 3, 7},
      {1, 2, 3, 10},
      {3, 3, 10, 12},
      {3, 9, 10, 12},
      {4, 4, 12, 12},
      {2, 1, 7, 7},
  };
  for (const auto& [first, last, start, end] : rows) {
    SCOPED_TRACE(std::to_string(first) + "-" + std::to_string(last));
    EXPECT_EQ(line_range_offsets(text, first, last), (std::pair<std::uint64_t, std::uint64_t>{start, end}));
  }
  // A final line feed opens one more line, which is empty and starts at the end of the text.
  EXPECT_EQ(line_range_offsets("a\n", 1, 1), (std::pair<std::uint64_t, std::uint64_t>{2, 2}));
}

TEST(LspPositions, AnalysisLinesAndCodePointsBecomeUtf16) {
  const std::string grin = "\xf0\x9f\x98\x80";  // U+1F600, two UTF-16 units
  const std::string e_acute = "\xc3\xa9";
  // (text, line from 1 at line feeds, column from 1 in code points, expected position)
  const std::tuple<std::string, std::uint64_t, std::uint64_t, ProtocolPosition> rows[] = {
      {"ab\n" + grin + "xy", 2, 2, {1, 2}},
      {"ab\n" + grin + "xy", 2, 3, {1, 3}},
      {"ab\n" + e_acute + grin + "x", 2, 3, {1, 3}},
      {"ab\ncd", 2, 9, {1, 2}},
      {"ab\ncd", 0, 0, {0, 0}},
      {"ab\ncd", 7, 1, {1, 2}},
      // The analysis sees one line where lone carriage returns end three.
      {"ab\rc" + grin + "\rxy", 1, 7, {2, 0}},
      {"ab\rc" + grin + "\rxy", 1, 8, {2, 1}},
      {"q\r\n" + grin + "z", 2, 2, {1, 2}},
  };
  for (const auto& [text, line, column, expected] : rows) {
    SCOPED_TRACE(text + " @" + std::to_string(line) + ":" + std::to_string(column));
    EXPECT_EQ(PositionMap(text).from_code_points(line, column), expected);
  }
}

TEST(LspLines, LoneCarriageReturnsEndLines) {
  const std::string text = "l0\rl1\r\nl2";
  EXPECT_EQ(line_range_offsets(text, 1, 1), (std::pair<std::uint64_t, std::uint64_t>{3, 7}));
  EXPECT_EQ(line_range_offsets(text, 0, 0), (std::pair<std::uint64_t, std::uint64_t>{0, 3}));
  const PositionMap positions(text);
  EXPECT_EQ(positions.line_span(0), (std::pair<std::uint64_t, std::uint64_t>{0, 2}));
  EXPECT_EQ(positions.line_span(1), (std::pair<std::uint64_t, std::uint64_t>{3, 6}));
  EXPECT_EQ(positions.line_span(2), (std::pair<std::uint64_t, std::uint64_t>{7, 9}));
}

// A document with no file behind it gets a path in the working directory from the last part of its
// name, with escapes decoded. An empty name or two dots cannot name a file and become untitled.
TEST(LspUris, DocumentsThatAreNoFilesLieInTheWorkingDirectory) {
  const std::filesystem::path here = std::filesystem::current_path();
  EXPECT_EQ(document_path("file:///a/b.vhd"), std::filesystem::path("/a/b.vhd"));
  EXPECT_EQ(document_path("untitled:Untitled-1"), here / "Untitled-1");
  EXPECT_EQ(document_path("untitled:/tmp/x/My%20Doc.vhd"), here / "My Doc.vhd");
  EXPECT_EQ(document_path("untitled:"), here / "untitled");
  EXPECT_EQ(document_path("untitled:a/.."), here / "untitled");
}

// An end at character 0 does not take in its line, so the line before is the last one. If the
// selection starts on that same line, the result stays there: 2, not 1.
TEST(LspLines, LastSelectedLine) {
  EXPECT_EQ(last_selected_line({2, 4}, {5, 0}), 4u);
  EXPECT_EQ(last_selected_line({2, 4}, {2, 0}), 2u);
  EXPECT_EQ(last_selected_line({3, 0}, {6, 0}), 5u);
  EXPECT_EQ(last_selected_line({3, 0}, {6, 1}), 6u);
}

TEST(LspEdits, TextEditsConvertAndDropInvalidUtf8) {
  const std::string text = "ab\n\xc3\xa9x\n";
  const std::vector<TextEdit> edits = {{"Z", 3, 5}, {"\xff", 0, 1}, {"", 6, 7}};
  const Json converted = edits_to_text_edits(text, edits);
  ASSERT_EQ(converted.size(), 2u);
  EXPECT_EQ(converted[0].dump(),
            R"({"range":{"start":{"line":1,"character":0},"end":{"line":1,"character":1}},"newText":"Z"})");
  EXPECT_EQ(converted[1]["range"]["end"].dump(), R"({"line":2,"character":0})");
}

}  // namespace
}  // namespace dulko::lsp
