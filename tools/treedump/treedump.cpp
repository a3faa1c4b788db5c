// treedump: a developer tool that shows what the syntax-tree library makes of VHDL files.
// Each mode is one row of the table in `main`; a new mode adds a function and a row.
#include "interning/interner.hpp"
#include "parser/error.hpp"
#include "parser/parse.hpp"
#include "parser/productions/fragment.hpp"
#include "tokens/token_stream.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using treelex::LexedToken;
using treelex::TokenQueue;

/// The bytes of `path`, or none with a message on standard error.
std::optional<std::string> read_file(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    std::cerr << "ERROR: cannot read " << path << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, n);
  // A directory opens but does not read; that must not pass for an empty file.
  bool failed = std::ferror(file) != 0;
  int error = errno;
  std::fclose(file);
  if (failed) {
    std::cerr << "ERROR: cannot read " << path << ": " << std::strerror(error) << "\n";
    return std::nullopt;
  }
  return bytes;
}

/// The whole text of a token queue: every token's trivia, then its text.
std::string rebuild_text(const TokenQueue& tokens) {
  std::string out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    tokens[i].leading_trivia.append_to(out);
    out.append(tokens[i].text_view());
  }
  return out;
}

// treedump fragment PRODUCTION FILE: the file parsed as one production of the grammar
// ("expression", "declaration", ...); the indented tree, then one line per error.
int run_fragment(std::span<const std::string> args) {
  if (args.size() != 2) {
    std::cerr << "ERROR: fragment takes a production and one file\n";
    return 2;
  }
  std::optional<std::string> text = read_file(args[1]);
  if (!text) return 1;
  std::optional<treelex::ParseResult> result = treelex::parse_fragment(args[0], *text);
  if (!result) {
    std::cerr << "ERROR: unknown production " << args[0] << "; known:";
    for (std::string_view name : treelex::fragment_productions()) std::cerr << ' ' << name;
    std::cerr << "\n";
    return 2;
  }
  std::string out;
  treelex::dump_tree(result->root, out);
  treelex::dump_errors(result->errors, out);
  std::cout << out;
  return 0;
}

// treedump tokens FILE: one token a line, "Kind@start..end "text"", with the token's
// diagnostic, if any, after it.
int run_tokens(std::span<const std::string> files) {
  if (files.size() != 1) {
    std::cerr << "ERROR: tokens takes exactly one file\n";
    return 2;
  }
  std::optional<std::string> text = read_file(files[0]);
  if (!text) return 1;
  TokenQueue tokens = treelex::parser_from_text(*text);
  std::string out;
  std::uint64_t offset = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const LexedToken& token = tokens[i];
    std::uint64_t start = offset + token.leading_trivia.byte_length();
    std::string_view bytes = token.text_view();
    offset = start + bytes.size();
    out += treelex::token_kind_name(token.kind);
    out += '@' + std::to_string(start) + ".." + std::to_string(offset) + ' ';
    treelex::append_quoted_text(bytes, out);
    const treelex::TokenDiagnostic& d = token.diagnostic;
    if (d.has_value()) {
      out += d.problem == treelex::unknown_byte_problem
                 ? std::string(" unexpected Unknown")
                 : " unterminated " + std::string(treelex::format_unterminated_kind(
                                          static_cast<treelex::UnterminatedKind>(d.problem)));
      if (d.location == treelex::DiagnosticLocation::Trivia) out += " (trivia " + std::to_string(d.index) + ")";
    }
    out += '\n';
  }
  std::cout << out;
  return 0;
}

// treedump roundtrip FILE...: exit 0 when every file comes back byte for byte from its
// tokens; otherwise name each file that does not and exit 1.
int run_roundtrip(std::span<const std::string> files) {
  if (files.empty()) {
    std::cerr << "ERROR: roundtrip needs at least one file\n";
    return 2;
  }
  int status = 0;
  for (const std::string& file : files) {
    std::optional<std::string> text = read_file(file);
    if (!text) {
      status = 1;
      continue;
    }
    if (rebuild_text(treelex::parser_from_text(*text)) != *text) {
      std::cout << file << ": does not round-trip\n";
      status = 1;
    }
  }
  return status;
}

// treedump count FILE...: per file the number of tokens (the end-of-file token not
// counted), then the total.
int run_count(std::span<const std::string> files) {
  if (files.empty()) {
    std::cerr << "ERROR: count needs at least one file\n";
    return 2;
  }
  int status = 0;
  std::uint64_t total = 0;
  for (const std::string& file : files) {
    std::optional<std::string> text = read_file(file);
    if (!text) {
      status = 1;
      continue;
    }
    std::size_t count = treelex::parser_from_text(*text).size() - 1;
    total += count;
    std::cout << file << ": " << count << " tokens\n";
  }
  std::cout << "total: " << total << " tokens\n";
  return status;
}

// treedump tree FILE: the syntax tree, one node or token a line, indented by depth:
// "Kind@start..end" for nodes, "Kind@start..end "text"" for tokens.
int run_tree(std::span<const std::string> files) {
  if (files.size() != 1) {
    std::cerr << "ERROR: tree takes exactly one file\n";
    return 2;
  }
  std::optional<std::string> text = read_file(files[0]);
  if (!text) return 1;
  std::string out;
  treelex::dump_tree(treelex::parse_source(*text).root, out);
  std::cout << out;
  return 0;
}

/// Whether `bytes` is valid UTF-8 (overlong forms and surrogates rejected).
bool is_valid_utf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      n = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= bytes.size()) return false;
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += n + 1;
  }
  return true;
}

/// Line and column of a byte offset, both from 1: a tab advances to the next multiple of
/// four columns, and in valid UTF-8 each character counts once.
std::pair<std::uint64_t, std::uint64_t> line_and_column(std::string_view text, std::uint64_t offset,
                                                        bool utf8) {
  if (offset > text.size()) offset = text.size();
  std::uint64_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  std::uint64_t column = 1;
  for (std::size_t i = line_start; i < offset; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\t') {
      column = (column - 1) / 4 * 4 + 5;
    } else if (!utf8 || (b & 0xC0) != 0x80) {
      ++column;
    }
  }
  return {line, column};
}

// treedump errors FILE...: one line "FILE:LINE:COLUMN: MESSAGE" per parse error; exit 1
// when any file has an error (or cannot be read), 0 otherwise.
int run_errors(std::span<const std::string> files) {
  if (files.empty()) {
    std::cerr << "ERROR: errors needs at least one file\n";
    return 2;
  }
  int status = 0;
  std::string out;
  for (const std::string& file : files) {
    std::optional<std::string> text = read_file(file);
    if (!text) {
      status = 1;
      continue;
    }
    const treelex::ParseResult parsed = treelex::parse_source(*text);
    const bool utf8 = is_valid_utf8(*text);
    for (const treelex::ParseError& error : parsed.errors) {
      const auto [line, column] = line_and_column(*text, error.start, utf8);
      out += file;
      out += ':' + std::to_string(line) + ':' + std::to_string(column) + ": ";
      out += treelex::latin1_to_utf8(treelex::format_parse_error(error.kind));
      out += '\n';
      status = 1;
    }
  }
  std::cout << out;
  return status;
}

struct Mode {
  std::string_view name;
  std::string_view usage;
  int (*run)(std::span<const std::string> files);
};

constexpr Mode modes[] = {
    {"fragment", "fragment PROD FILE the file parsed as one grammar production, as a tree",
     run_fragment},
    {"tokens", "tokens FILE        one token a line: kind, byte range, text", run_tokens},
    {"roundtrip", "roundtrip FILE...  check that each file comes back byte for byte", run_roundtrip},
    {"count", "count FILE...      number of tokens per file and in total", run_count},
    {"tree", "tree FILE          the syntax tree: kinds and byte ranges, tokens with text", run_tree},
    {"errors", "errors FILE...     parse errors as FILE:LINE:COLUMN: MESSAGE; exit 1 if any", run_errors},
};

void print_usage(std::ostream& out) {
  out << "usage: treedump MODE FILE...\nmodes:\n";
  for (const Mode& mode : modes) out << "  " << mode.usage << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    print_usage(std::cerr);
    return 2;
  }
  std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    print_usage(std::cout);
    return 0;
  }
  std::vector<std::string> files(argv + 2, argv + argc);
  for (const Mode& mode : modes) {
    if (mode.name == name) return mode.run(files);
  }
  std::cerr << "ERROR: unknown mode " << name << "\n";
  print_usage(std::cerr);
  return 2;
}
