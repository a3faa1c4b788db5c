// The diagnostics' JSON text written directly is the text the JSON library writes for the
// same records, byte for byte, escapes and ill-formed UTF-8 included.
#include "lsp/diagnostic_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dulko::lsp {
namespace {

// Compact output with non-ASCII characters left as they are. The replace handler puts U+FFFD in
// place of ill-formed UTF-8, where the library's default handler would throw.
std::string library_text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

TEST(DiagnosticJson, StringsAreWrittenAsTheJsonLibraryWritesThem) {
  // The last entry gives its length, 12, because construction from a plain literal would stop at
  // the embedded null.
  std::vector<std::string> texts = {
      "",
      "plain text",
      "quote \" and backslash \\ and slash /",
      "tab\there, line\nfeed, return\r, form\f, back\b",
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
      "delete \x7F stays",
      "lone \xFF byte",
      "cut \xE2\x82 short",
      "surrogate \xED\xA0\x80 half",
      "overlong \xC0\x80 nul",
      "beyond \xF4\x90\x80\x80 the range",
      std::string("nul \0 inside", 12),
  };
  // Every control character on its own.
  for (char c = 1; c < 0x20; ++c) texts.push_back(std::string("<") + c + ">");
  for (const std::string& text : texts) {
    // Starts empty for each text, since append_json_string adds to what the string already holds.
    std::string written;
    append_json_string(written, text);
    EXPECT_EQ(written, library_text(Json(text))) << text;
  }
}

TEST(DiagnosticJson, ListsAreWrittenInTheProtocolsKeyOrder) {
  // One record lacks both optional parts and the other has both. The character 4294967295 is the
  // largest 32-bit value and must not come out as -1.
  const std::vector<LspDiagnostic> diagnostics = {
      {{0, 0}, {0, 0}, 2, std::nullopt, "no code \xFF here", {}},
      {{3, 4}, {5, 4294967295u}, 1, "lint_101", "Duplicate",
       {{"file:///a%20b.vhd", {1, 2}, "first"}, {"file:///c.vhd", {0, 0}, "second \"quoted\""}}},
  };
  // Json keeps its keys in insertion order and the comparison is by text, so the order of the
  // assignments below is itself part of the expectation.
  Json expected = Json::array();
  for (const LspDiagnostic& d : diagnostics) {
    Json item = Json::object();
    item["range"] = range_json(d.start, d.end);
    item["severity"] = d.severity;
    // A missing code leaves the key out; it is not written as null.
    if (d.code) item["code"] = *d.code;
    item["source"] = "dulko";
    item["message"] = d.message;
    if (!d.related.empty()) {
      Json related = Json::array();
      for (const RelatedEntry& entry : d.related) {
        Json location = Json::object();
        location["uri"] = entry.uri;
        // A related entry has a single position, so its range starts and ends there.
        location["range"] = range_json(entry.at, entry.at);
        Json one = Json::object();
        one["location"] = std::move(location);
        one["message"] = entry.message;
        related.push_back(std::move(one));
      }
      item["relatedInformation"] = std::move(related);
    }
    expected.push_back(std::move(item));
  }
  EXPECT_EQ(diagnostics_json_text(diagnostics), library_text(expected));
  EXPECT_EQ(diagnostics_json_text({}), "[]");
}

}  // namespace
}  // namespace dulko::lsp
