// Golden formatter cases from tests/fixtures/format (input .vhd, optional .yaml
// configuration, .expected text), and the invariants every fixture of the repository must
// keep: formatting is idempotent and the verification holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "config/config.hpp"
#include "format/format_document.hpp"
#include "verify/verify_tokens.hpp"
#include "../test_files.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

using dulko::testing::read_file;

FormatResult format_text_with(const std::string& text, const FormatSettings& settings) {
  const Document document = build_document(text);
  return format_document(document, settings);
}

std::string formatted_or_error(const FormatResult& result) {
  if (const auto* error = std::get_if<FormatError>(&result)) return "ERROR: " + describe_format_error(*error);
  return std::get<std::string>(result);
}

/// The result matches and the expected text formats to itself.
void expect_format(const char* file, int line, const std::string& expected, const std::string& input,
                   const FormatSettings& settings) {
  SCOPED_TRACE(::testing::Message() << file << ":" << line);
  EXPECT_EQ(formatted_or_error(format_text_with(input, settings)), expected);
  EXPECT_EQ(formatted_or_error(format_text_with(expected, settings)), expected) << "expected text is not stable";
}

#define EXPECT_FORMAT(expected, input, settings) expect_format(__FILE__, __LINE__, expected, input, settings)

// A case is `NAME.expected` with an optional `NAME.yaml`; its input is the `.vhd` named by
// the part of NAME before its first dot, so several configurations can share one input.
FormatSettings settings_for(const fs::path& dir, const std::string& name) {
  const fs::path yaml = dir / (name + ".yaml");
  if (!fs::exists(yaml)) return default_format_settings();
  const std::vector<fs::path> files{yaml};
  ConfigResult loaded = load_config_files(files);
  if (std::holds_alternative<ConfigError>(loaded)) {
    ADD_FAILURE() << "configuration " << yaml << " does not load";
    return default_format_settings();
  }
  return std::get<Config>(loaded).format_settings;
}

TEST(FormatGoldenTest, Fixtures) {
  const fs::path dir = fs::path(DULKO_FIXTURES) / "format";
  std::size_t cases = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".expected") continue;
    const std::string name = entry.path().stem().string();
    const fs::path input = dir / (name.substr(0, name.find('.')) + ".vhd");
    SCOPED_TRACE(entry.path().filename().string());
    ASSERT_TRUE(fs::exists(input));
    EXPECT_FORMAT(read_file(entry.path()), read_file(input), settings_for(dir, name));
    ++cases;
  }
  EXPECT_GE(cases, 1u);
}

// The words of every comment, in order: reflow may move them between lines but never
// drop, add or change one.
std::vector<std::string> comment_words(std::span<const TokenRecord> records) {
  std::vector<std::string> words;
  for (const TokenRecord& r : records) {
    for (const auto& comment : r.comments) {
      std::istringstream in(comment.second);
      for (std::string w; in >> w;) {
        if (w.find_first_not_of('-') != std::string::npos) words.push_back(w);
      }
    }
  }
  return words;
}

// The verification the pipeline runs on its printed text, repeated on the final text, so
// the text-level passes after it are held to the same standard.
void expect_same_tokens(const Document& input, const Document& output, bool reflowed) {
  if (!reflowed) {
    const auto difference = compare_tokens(input.tokens, output.tokens);
    EXPECT_FALSE(difference.has_value()) << *difference;
    return;
  }
  std::vector<TokenRecord> before = verify_tokens(input.tokens);
  std::vector<TokenRecord> after = verify_tokens(output.tokens);
  EXPECT_EQ(comment_words(before), comment_words(after));
  for (auto* list : {&before, &after}) {
    for (TokenRecord& r : *list) r.comments.clear();
  }
  const auto difference = compare_token_records(before, after);
  EXPECT_FALSE(difference.has_value()) << *difference;
}

struct NamedSettings {
  std::string name;
  FormatSettings settings;
};

std::vector<NamedSettings> fixture_settings() {
  std::vector<NamedSettings> out;
  out.push_back({"defaults", default_format_settings()});
  const fs::path dir = fs::path(DULKO_FIXTURES) / "format";
  for (const char* name : {"configs.indent4", "configs.upper", "configs.align_off", "configs.reflow"}) {
    out.push_back({name, settings_for(dir, name)});
  }
  FormatSettings narrow = default_format_settings();
  narrow.line_length = 40;
  out.push_back({"line length 40", narrow});
  FormatSettings bare = default_format_settings();
  bare.blank_lines.policies.clear();
  bare.blank_lines.blank_lines_allowed = 0;
  bare.comment_spaces = 0;
  bare.port_spacing = {{{0, 0}, {0, 0}, {0, 0}}};
  out.push_back({"no blank lines, zero spacing", bare});
  FormatSettings tabs = default_format_settings();
  tabs.smart_tabs = true;
  out.push_back({"smart tabs", tabs});
  FormatSettings flat = default_format_settings();
  flat.indent_size = 0;
  out.push_back({"indent size 0", flat});
  return out;
}

TEST(FormatGoldenTest, EveryParsingFixtureFormatsIdempotently) {
  const std::vector<fs::path> files = testing::repository_vhdl_files();
  const fs::path parser_ok = fs::path(DULKO_FIXTURES) / "parser" / "ok";
  std::size_t parser_ok_files = 0;
  for (const fs::path& path : files) parser_ok_files += path.parent_path() == parser_ok ? 1 : 0;
  ASSERT_GE(parser_ok_files, 1u);
  for (const NamedSettings& named : fixture_settings()) {
    SCOPED_TRACE(named.name);
    const FormatSettings& settings = named.settings;
    std::size_t formatted = 0;
    std::size_t parser_ok_formatted = 0;
    for (const fs::path& path : files) {
      const std::string text = read_file(path);
      const Document document = build_document(text);
      SCOPED_TRACE(path.string());
      const FormatResult first = format_document(document, settings);
      const auto* error = std::get_if<FormatError>(&first);
      if (!document.parse_messages.empty()) {
        // A file that does not parse is refused, never rewritten.
        if (document.tokens.size() > 1) {
          ASSERT_NE(error, nullptr);
          EXPECT_TRUE(std::holds_alternative<FormatSyntaxErrors>(*error));
        }
        continue;
      }
      if (error != nullptr && std::holds_alternative<FormatUnformattable>(*error)) {
        EXPECT_EQ(std::get<FormatUnformattable>(*error).message, "tool directives must be on a line of their own");
        continue;
      }
      ASSERT_EQ(error, nullptr) << describe_format_error(*error);
      const std::string& once = std::get<std::string>(first);
      const Document reparsed = build_document(once);
      EXPECT_TRUE(reparsed.parse_messages.empty()) << once;
      expect_same_tokens(document, reparsed, settings.reflow_comments);
      EXPECT_EQ(formatted_or_error(format_text_with(once, settings)), once);
      ++formatted;
      parser_ok_formatted += path.parent_path() == parser_ok ? 1 : 0;
    }
    EXPECT_GE(formatted, 3u);
    // Every parser fixture that parses is formatted; none is skipped.
    EXPECT_EQ(parser_ok_formatted, parser_ok_files);
  }
}

TEST(FormatPipelineTest, LineEnds) {
  const FormatSettings defaults = default_format_settings();
  EXPECT_FORMAT("entity e is\nend e;\n", "entity e is end e;", defaults);
  EXPECT_EQ(formatted_or_error(format_text_with("entity e is\r\nend e;\n", defaults)), "entity e is\r\nend e;\r\n");
  EXPECT_EQ(formatted_or_error(format_text_with("entity e is\nend e;\r\n", defaults)), "entity e is\nend e;\n");
  FormatSettings crlf = defaults;
  crlf.line_separator = LineSeparator::Crlf;
  const std::string out = formatted_or_error(format_text_with("entity e is\r\nend e; -- c\r\n", crlf));
  EXPECT_EQ(out, "entity e is\r\nend e; -- c\r\n");
  EXPECT_EQ(out.find("\r\r"), std::string::npos);
  FormatSettings lf = defaults;
  lf.line_separator = LineSeparator::Lf;
  EXPECT_EQ(formatted_or_error(format_text_with("entity e is\r\nend e;\r\n", lf)), "entity e is\nend e;\n");
}

TEST(FormatPipelineTest, EmptyAndBlankTexts) {
  const FormatSettings defaults = default_format_settings();
  EXPECT_EQ(formatted_or_error(format_text_with("", defaults)), "");
  EXPECT_EQ(formatted_or_error(format_text_with("\n\n  \n", defaults)), "");
}

TEST(FormatPipelineTest, Refusals) {
  const FormatSettings defaults = default_format_settings();
  EXPECT_EQ(formatted_or_error(format_text_with("entity e is\nend;;\n", defaults)).rfind("ERROR: cannot format: ", 0), 0u);
  const FormatResult syntax = format_text_with("entity e is\nend;;\n", defaults);
  ASSERT_TRUE(std::holds_alternative<FormatError>(syntax));
  const FormatError& error = std::get<FormatError>(syntax);
  ASSERT_TRUE(std::holds_alternative<FormatSyntaxErrors>(error));
  EXPECT_EQ(describe_format_error(error),
            "cannot format: " + std::to_string(std::get<FormatSyntaxErrors>(error).messages.size()) + " syntax error(s)");

  // A directive after code on its line is hidden from the parser and kept in its place;
  // a lone backtick cannot be, so that document is refused before the directive test.
  EXPECT_EQ(formatted_or_error(format_text_with("entity e is end e; `x\n", defaults)), "entity e is\nend e; `x\n");
  const FormatResult refused = format_text_with("entity e is end e; `\n", defaults);
  ASSERT_TRUE(std::holds_alternative<FormatError>(refused));
  EXPECT_EQ(describe_format_error(std::get<FormatError>(refused)), "cannot format: 1 syntax error(s)");

  // Only an unterminated block comment: the end-of-file token is the only token.
  // A final line feed would be swallowed by the open comment, so none is added.
  EXPECT_EQ(formatted_or_error(format_text_with("/* open", defaults)), "/* open");
  EXPECT_EQ(formatted_or_error(format_text_with("/* open\n", defaults)), "/* open\n");
}

TEST(FormatPipelineTest, TrailingCommentsAndSpacing) {
  FormatSettings two = default_format_settings();
  two.comment_spaces = 2;
  EXPECT_FORMAT("entity e is\nend e;  -- c\n", "entity e is end e;     -- c   \n", two);
  EXPECT_FORMAT("entity e is\nend e; /* b */ -- c\n", "entity e is end e; /* b */ -- c\n", default_format_settings());
}

TEST(FormatPipelineTest, ProtectedEnvelopeLinesStartInColumnOne) {
  const std::string input = "package p is\n    `protect begin\n  constant c : integer := 1;\n    `protect end\nend package p;\n";
  const std::string out = formatted_or_error(format_text_with(input, default_format_settings()));
  EXPECT_NE(out.find("\n`protect begin\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n`protect end\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace dulko
