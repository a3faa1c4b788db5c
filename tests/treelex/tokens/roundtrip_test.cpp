// Losslessness over fixtures and random bytes: every token's trivia and text, written out
// in order, give back the input byte for byte, and exactly one end-of-file token comes
// last. The random inputs use a fixed seed, so a failure repeats.
#include "tokens/token_stream.hpp"

#include "token_test_util.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace treelex {
namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

std::vector<std::filesystem::path> vhdl_files() {
  std::vector<std::filesystem::path> files;
  for (const char* dir : {DULKO_FIXTURES "/tokens", DULKO_SOURCE_DIR "/examples"}) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() == ".vhd") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Checks every invariant of one input; returns false after the first broken one so the
// random loops stop at the first failing input.
bool check_lossless(std::string_view input) {
  SCOPED_TRACE(testing::show_bytes(input.substr(0, 200)));
  // The raw tokenizer.
  Tokenizer tokenizer(input, VhdlRevision::Vhdl2008);
  std::string rebuilt;
  std::size_t eofs = 0;
  std::uint64_t total = 0;
  TokenKind last = TokenKind::Unknown;
  while (std::optional<LexedToken> token = next_token(tokenizer)) {
    token->leading_trivia.append_to(rebuilt);
    rebuilt.append(token->text_view());
    total += token->full_length();
    last = token->kind;
    if (token->kind == TokenKind::Eof) {
      ++eofs;
      if (!token->text_view().empty()) ADD_FAILURE() << "Eof with text";
    }
    if (token->kind == TokenKind::Unknown && token->text_view().size() != 1) ADD_FAILURE() << "Unknown of several bytes";
    for (const Trivia& item : token->leading_trivia) {
      if (item.count() == 0) ADD_FAILURE() << "empty trivia item";
    }
    const TokenDiagnostic& d = token->diagnostic;
    if (d.location == DiagnosticLocation::Trivia &&
        (d.index >= token->leading_trivia.size() ||
         token->leading_trivia[d.index].kind() != TriviaKind::BlockComment || token->kind != TokenKind::Eof)) {
      ADD_FAILURE() << "trivia diagnostic not on a block comment before Eof";
    }
    if ((token->kind == TokenKind::Unknown) != (d.has_value() && d.problem == unknown_byte_problem)) {
      ADD_FAILURE() << "Unknown tokens and only they carry the unknown-byte problem";
    }
  }
  if (next_token(tokenizer)) ADD_FAILURE() << "a token after none";
  EXPECT_EQ(rebuilt, input);
  EXPECT_EQ(total, input.size());
  EXPECT_EQ(eofs, 1u);
  EXPECT_EQ(last, TokenKind::Eof);

  // The token stream, which joins bit strings as it goes, must equal the assembly of the
  // whole token list.
  TokenQueue queue = parser_from_text(input);
  EXPECT_EQ(testing::rebuild(queue), input);
  TokenQueue raw;
  Tokenizer again(input, VhdlRevision::Vhdl2008);
  while (std::optional<LexedToken> token = next_token(again)) raw.push_back(std::move(*token));
  EXPECT_EQ(testing::show_queue(queue), testing::show_queue(build_token_stream(std::move(raw))));
  std::size_t stream_eofs = 0;
  for (std::size_t i = 0; i < queue.size(); ++i) stream_eofs += queue[i].kind == TokenKind::Eof;
  EXPECT_EQ(stream_eofs, 1u);
  EXPECT_FALSE(queue.empty());
  if (!queue.empty()) {
    EXPECT_EQ(queue.back().kind, TokenKind::Eof);
  }
  return !::testing::Test::HasFailure();
}

TEST(Roundtrip, EveryFixtureComesBackByteForByte) {
  std::vector<std::filesystem::path> files = vhdl_files();
  ASSERT_GE(files.size(), 10u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    check_lossless(read_file(path));
  }
}

TEST(Roundtrip, RandomBytesComeBackByteForByte) {
  std::mt19937_64 random(20261215);
  // Bytes that start or end tokens and trivia are drawn often; any byte may appear.
  static constexpr char delimiters[] = " \t\r\n\v\f\xA0-/*\"\"\"\\'`#:.=<>?_eEbBxXuUsSdD019aZ;()|&";
  static constexpr char odd_bytes[] = "\0\xEF\xBB\xBF\xC3\xA9\x80\xFF";
  const std::string interesting =
      std::string(delimiters, sizeof delimiters - 1) + std::string(odd_bytes, sizeof odd_bytes - 1);
  for (int i = 0; i < 6000; ++i) {
    std::size_t length = random() % 64;
    if (i % 10 == 0) length = random() % 600;
    std::string input;
    for (std::size_t k = 0; k < length; ++k) {
      if (random() % 4 == 0) {
        input.push_back(static_cast<char>(random() % 256));
      } else {
        input.push_back(interesting[random() % interesting.size()]);
      }
    }
    if (i % 50 == 0) input.insert(0, "\xEF\xBB\xBF");
    if (!check_lossless(input)) return;
  }
}

TEST(Roundtrip, MutatedFixturesComeBackByteForByte) {
  std::vector<std::string> texts;
  for (const auto& path : vhdl_files()) texts.push_back(read_file(path));
  std::mt19937_64 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string input = texts[random() % texts.size()];
    int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !input.empty(); ++e) {
      std::size_t at = random() % input.size();
      switch (random() % 3) {
        case 0: input[at] = static_cast<char>(random() % 256); break;
        case 1: input.erase(at, random() % 8); break;
        default: input.insert(at, 1, "\"'\\/*-#:\0`"[random() % 10]); break;
      }
    }
    if (!check_lossless(input)) return;
  }
}

}  // namespace
}  // namespace treelex
