// Parse-error construction, messages and debug forms, and the errors of tokenizer
// diagnostics.
#include "parser/error.hpp"

#include "syntax/invariant.hpp"

namespace treelex {

// The kinds are copied into the error, so the span may point at a temporary list. Their order is
// kept: it decides the wording of the message, and equality compares it too.
ParseErrorKind ParseErrorKind::expected_tokens(std::span<const TokenKind> kinds) {
  ParseErrorKind k;
  k.variant_ = ParseErrorVariant::Expected;
  k.payload_ = Payload::Token;
  k.tokens_.assign(kinds.begin(), kinds.end());
  return k;
}

ParseErrorKind ParseErrorKind::expected_nodes(std::span<const NodeKind> kinds) {
  ParseErrorKind k;
  k.variant_ = ParseErrorVariant::Expected;
  k.payload_ = Payload::Node;
  k.nodes_.assign(kinds.begin(), kinds.end());
  return k;
}

// Exactly one kind is stored, and the formatters below rely on that when they read element 0
// without a size check.
ParseErrorKind ParseErrorKind::unexpected_token(TokenKind kind) {
  ParseErrorKind k;
  k.variant_ = ParseErrorVariant::Unexpected;
  k.payload_ = Payload::Token;
  k.tokens_.assign(1, kind);
  return k;
}

ParseErrorKind ParseErrorKind::unexpected_node(NodeKind kind) {
  ParseErrorKind k;
  k.variant_ = ParseErrorVariant::Unexpected;
  k.payload_ = Payload::Node;
  k.nodes_.assign(1, kind);
  return k;
}

// The payload stays `None`, so `is_token()` and `is_node()` are both false and both lists are
// empty; only `unterminated_` says more.
ParseErrorKind ParseErrorKind::unterminated(UnterminatedKind kind) {
  ParseErrorKind k;
  k.variant_ = ParseErrorVariant::Unterminated;
  k.unterminated_ = kind;
  return k;
}

ParseErrorKind ParseErrorKind::nesting_too_deep() {
  ParseErrorKind k;
  k.variant_ = ParseErrorVariant::NestingTooDeep;
  return k;
}

namespace {

// Items joined by ", " with " or " before the last one.
template <typename Kinds, typename Write>
void write_alternatives(const Kinds& kinds, std::string& sink, Write write) {
  const std::size_t n = kinds.size();
  for (std::size_t i = 0; i < n; ++i) {
    // With three kinds A, B and C, i = 1 writes ", " and i = 2, the last, writes " or ", giving
    // "A, B or C". Two kinds give "A or B", one stands alone, and an empty list writes nothing.
    if (i > 0) sink += (i + 1 == n) ? " or " : ", ";
    write(kinds[i]);
  }
}

}  // namespace

// Text is appended and the sink is never cleared, so a caller can put a position or other prefix
// in front. Token kinds go through `format_token_kind`, the form for readers, whereas the debug
// form uses `token_kind_name`.
void format_parse_error(const ParseErrorKind& kind, std::string& sink) {
  auto write_token = [&](TokenKind t) { sink += format_token_kind(t); };
  auto write_node = [&](NodeKind n) { sink += node_kind_name(n); };
  switch (kind.variant()) {
    case ParseErrorVariant::Expected:
      sink += "expected ";
      if (kind.is_token()) {
        write_alternatives(kind.tokens(), sink, write_token);
      } else {
        write_alternatives(kind.nodes(), sink, write_node);
      }
      break;
    case ParseErrorVariant::Unexpected:
      sink += "unexpected ";
      if (kind.is_token()) {
        write_token(kind.tokens()[0]);
      } else {
        write_node(kind.nodes()[0]);
      }
      break;
    case ParseErrorVariant::Unterminated:
      sink += "unterminated ";
      sink += format_unterminated_kind(kind.unterminated_kind());
      break;
    case ParseErrorVariant::NestingTooDeep:
      sink += "nesting too deep; the rest of the file is not parsed";
      break;
  }
}

std::string format_parse_error(const ParseErrorKind& kind) {
  std::string out;
  format_parse_error(kind, out);
  return out;
}

// `Parser::push_error` puts this form into its invariant failures. `Expected` shows its kinds as a
// bracketed list even when there is one, while `Unexpected` shows its single kind without
// brackets.
std::string parse_error_debug(const ParseErrorKind& kind) {
  std::string out;
  auto write_payload_list = [&] {
    out += kind.is_token() ? "Token([" : "Node([";
    if (kind.is_token()) {
      for (std::size_t i = 0; i < kind.tokens().size(); ++i) {
        if (i > 0) out += ", ";
        out += token_kind_name(kind.tokens()[i]);
      }
    } else {
      for (std::size_t i = 0; i < kind.nodes().size(); ++i) {
        if (i > 0) out += ", ";
        out += node_kind_name(kind.nodes()[i]);
      }
    }
    // Closes the list and the "Token(" or "Node(" before it; the parenthesis of "Expected(" is
    // left to the caller.
    out += "])";
  };
  switch (kind.variant()) {
    case ParseErrorVariant::Expected:
      out += "Expected(";
      write_payload_list();
      out += ")";
      break;
    case ParseErrorVariant::Unexpected:
      out += "Unexpected(";
      if (kind.is_token()) {
        out += "Token(";
        out += token_kind_name(kind.tokens()[0]);
      } else {
        out += "Node(";
        out += node_kind_name(kind.nodes()[0]);
      }
      // Closes both the inner "Token(" or "Node(" and the outer "Unexpected(".
      out += "))";
      break;
    case ParseErrorVariant::Unterminated:
      out += "Unterminated(";
      out += unterminated_kind_name(kind.unterminated_kind());
      out += ")";
      break;
    case ParseErrorVariant::NestingTooDeep:
      out += "NestingTooDeep";
      break;
  }
  return out;
}

ParseError token_diagnostic_error(const TokenDiagnostic& diagnostic, std::span<const Trivia> trivia,
                                  std::uint64_t text_length, std::uint64_t offset) {
  ParseError error;
  // `problem` holds either the marker for an unknown byte or the numeric value of an
  // `UnterminatedKind`, so the marker must be ruled out before the cast.
  error.kind = diagnostic.problem == unknown_byte_problem
                   ? ParseErrorKind::unexpected_token(TokenKind::Unknown)
                   : ParseErrorKind::unterminated(static_cast<UnterminatedKind>(diagnostic.problem));
  std::uint64_t start = offset;
  if (diagnostic.location == DiagnosticLocation::Trivia) {
    // Checked before the loop, which reads every item ahead of the index, and before the item
    // itself is read for its length.
    if (diagnostic.index >= trivia.size()) {
      fail_invariant("index out of bounds: a trivia diagnostic names an item beyond the list");
    }
    // With offset 100, trivia of 2, 5 and 3 bytes and index 1, only the first item is skipped, so
    // the error covers 102 to 107.
    for (std::size_t i = 0; i < diagnostic.index; ++i) start += trivia[i].byte_length();
    error.start = start;
    error.end = start + trivia[diagnostic.index].byte_length();
  } else {
    // The token's text begins after all of its trivia: with offset 100, trivia of 2, 5 and 3 bytes
    // and a text of 4 bytes, the range is 110 to 114.
    for (const Trivia& item : trivia) start += item.byte_length();
    error.start = start;
    error.end = start + text_length;
  }
  return error;
}

}  // namespace treelex
