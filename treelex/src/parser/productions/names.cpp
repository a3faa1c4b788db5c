// Names, aggregates, choices, range constraints, name lists and map aspects, and the
// bracket scans with their memory of long bracket pairs.
#include "parser/productions/names.hpp"

#include "interning/interner.hpp"
#include "parser/productions/declarations.hpp"
#include "parser/productions/expressions.hpp"
#include "parser/productions/types.hpp"

#include <array>
#include <limits>
#include <unordered_map>
#include <vector>

namespace treelex {

using TK = TokenKind;
using NK = NodeKind;

// ---------------------------------------------------------------------------------------
// Bracket scans.

namespace scan {
namespace {

// Pairs shorter than this are cheap to pass again; only longer ones are remembered, so
// the table stays small on ordinary text while each token is passed a bounded number of
// times however deep the brackets nest.
constexpr std::uint64_t remembered_span = 24;
// A scan gives up, as if nothing were found, after looking at this many tokens (pairs
// remembered earlier count as one). Real code never puts a choice, formal, signature or
// resolution this far before the token that decides it; the bound keeps the cost of
// broken text (brackets never closed, scanned again for every later statement) linear.
constexpr std::size_t max_scanned_tokens = 8192;
constexpr std::uint64_t no_close = std::numeric_limits<std::uint64_t>::max();

struct Memory {
  int scopes = 0;
  // Whether a scan has run since the last `forget`: only a scan fills what it clears.
  bool used = false;
  // Absolute position of an opening bracket to the position of the bracket that closes
  // it, or `no_close` when the text ends first. One table counts both bracket kinds, the
  // other square brackets only (signature scans).
  std::unordered_map<std::uint64_t, std::uint64_t> any;
  std::unordered_map<std::uint64_t, std::uint64_t> square;
  std::vector<std::uint64_t> open_stack;
  // Absolute position of the end-of-file token once a scan has met it.
  std::uint64_t eof_pos = no_close;

  void forget() {
    if (!used) return;
    used = false;
    eof_pos = no_close;
    for (auto* table : {&any, &square}) {
      // clear() costs the bucket count, so a table that grew large is replaced instead.
      if (table->bucket_count() > 4096) {
        std::unordered_map<std::uint64_t, std::uint64_t>().swap(*table);
      } else if (!table->empty()) {
        table->clear();
      }
    }
    if (open_stack.capacity() > 4096) std::vector<std::uint64_t>().swap(open_stack);
  }
};

thread_local Memory memory;

bool is_open(TK kind, bool squares_only) {
  return kind == TK::LeftSquare || (!squares_only && kind == TK::LeftPar);
}

bool is_close(TK kind, bool squares_only) {
  return kind == TK::RightSquare || (!squares_only && kind == TK::RightPar);
}

// Remembers the pairs still open when the scan met the end of the text.
void remember_unclosed(std::unordered_map<std::uint64_t, std::uint64_t>& table,
                       std::size_t stack_base, std::uint64_t eof_pos) {
  auto& stack = memory.open_stack;
  for (std::size_t i = stack_base; i < stack.size(); ++i) {
    if (eof_pos - stack[i] >= remembered_span) table.emplace(stack[i], no_close);
  }
  stack.resize(stack_base);
}

struct Found {
  bool found;
  bool at_eof;
  std::size_t offset;
};

// Scans from offset `from` at depth zero for a token in `targets`; a closing bracket at
// depth zero that is no target, or the end of the text, ends the scan without a match.
Found scan_for(Parser& p, std::size_t from, const TokenSet& targets, bool squares_only) {
  memory.used = true;
  auto& table = squares_only ? memory.square : memory.any;
  auto& stack = memory.open_stack;
  const std::size_t stack_base = stack.size();
  const std::uint64_t base = p.consumed();
  std::size_t i = from;
  for (std::size_t looked = 0;; ++looked) {
    if (looked == max_scanned_tokens) {
      stack.resize(stack_base);
      return {false, false, i};
    }
    const TK t = p.nth(i);
    const std::uint64_t pos = base + i;
    if (t == TK::Eof) {
      memory.eof_pos = pos;
      remember_unclosed(table, stack_base, pos);
      return {false, true, i};
    }
    if (is_open(t, squares_only)) {
      if (!table.empty()) {
        if (auto it = table.find(pos); it != table.end()) {
          if (it->second == no_close) {
            // Everything from here to the end of the text is inside this bracket.
            remember_unclosed(table, stack_base, memory.eof_pos);
            return {false, true, static_cast<std::size_t>(memory.eof_pos - base)};
          }
          i = static_cast<std::size_t>(it->second - base) + 1;
          continue;
        }
      }
      stack.push_back(pos);
      ++i;
      continue;
    }
    if (stack.size() == stack_base) {
      if (targets.contains(t)) return {true, false, i};
      if (is_close(t, squares_only)) return {false, false, i};
    } else if (is_close(t, squares_only)) {
      const std::uint64_t open = stack.back();
      stack.pop_back();
      if (pos - open >= remembered_span) table.emplace(open, pos);
    }
    ++i;
  }
}

}  // namespace

Scope::Scope() { ++memory.scopes; }

Scope::~Scope() {
  if (--memory.scopes == 0) memory.forget();
}

std::optional<std::size_t> find_at_depth_zero(Parser& p, std::size_t from, const TokenSet& targets) {
  const Found f = scan_for(p, from, targets, false);
  if (!f.found) return std::nullopt;
  return f.offset;
}

namespace {

std::optional<std::size_t> matching(Parser& p, std::size_t open, bool squares_only) {
  auto& table = squares_only ? memory.square : memory.any;
  const std::uint64_t base = p.consumed();
  if (auto it = table.find(base + open); it != table.end()) {
    if (it->second == no_close) return std::nullopt;
    return static_cast<std::size_t>(it->second - base);
  }
  TokenSet closers;
  closers.insert(TK::RightSquare);
  if (!squares_only) closers.insert(TK::RightPar);
  const Found f = scan_for(p, open + 1, closers, squares_only);
  if (!f.found) {
    if (f.at_eof && f.offset - open >= remembered_span) {
      table.emplace(base + open, no_close);
    }
    return std::nullopt;
  }
  if (f.offset - open >= remembered_span) table.emplace(base + open, base + f.offset);
  return f.offset;
}

}  // namespace

std::optional<std::size_t> matching_close(Parser& p, std::size_t open) {
  return matching(p, open, false);
}

std::optional<std::size_t> matching_square(Parser& p, std::size_t open) {
  return matching(p, open, true);
}

}  // namespace scan

// ---------------------------------------------------------------------------------------
// Names.

namespace {

constexpr std::array<TK, 3> name_designators{TK::Identifier, TK::StringLiteral, TK::CharacterLiteral};
constexpr std::array<TK, 4> selected_suffixes{TK::Identifier, TK::StringLiteral,
                                              TK::CharacterLiteral, TK::All};
constexpr std::array<TK, 3> external_classes{TK::Constant, TK::Signal, TK::Variable};
constexpr std::array<TK, 4> pathname_starts{TK::CommAt, TK::Dot, TK::Circ, TK::Identifier};

bool is_attribute_designator(TK kind) { return kind == TK::Identifier || is_keyword(kind); }

bool eat_any(Parser& p, std::span<const TK> kinds) {
  for (TK k : kinds) {
    if (p.eat_token(k)) return true;
  }
  return false;
}

void parse_external_name(Parser& p) {
  const Marker m = p.start_unknown();
  p.expect_token(TK::LtLt);
  NK kind = NK::ExternalConstantName;
  if (p.eat_token(TK::Constant)) {
    kind = NK::ExternalConstantName;
  } else if (p.eat_token(TK::Signal)) {
    kind = NK::ExternalSignalName;
  } else if (p.eat_token(TK::Variable)) {
    kind = NK::ExternalVariableName;
  } else {
    p.expect_one_of(external_classes);
  }
  p.resolve(m, kind);

  switch (p.current()) {
    case TK::Dot:
      p.start_node(NK::AbsolutePathname);
      p.bump_token();
      parse_partial_pathname(p);
      p.end_node();
      break;
    case TK::Circ:
    case TK::Identifier:
      p.start_node(NK::RelativePathname);
      while (p.current() == TK::Circ) {
        p.start_node(NK::UpLevel);
        p.bump_token();
        p.expect_token(TK::Dot);
        p.end_node();
      }
      parse_partial_pathname(p);
      p.end_node();
      break;
    case TK::CommAt:
      p.start_node(NK::PackagePathname);
      p.bump_token();
      parse_identifier_list(p, NK::PackagePath, TK::Dot);
      p.end_node();
      break;
    default:
      p.expect_one_of(pathname_starts);
      break;
  }
  p.expect_token(TK::Colon);
  p.start_node(NK::SubtypeIndication);
  parse_resolved_type_mark(p);
  p.end_node();
  p.expect_token(TK::GtGt);
  p.end_node();
}

// A `LeftSquare` after a name starts an attribute name only when its matching
// `RightSquare` is followed by a `Tick`.
bool signature_before_tick(Parser& p) {
  const auto close = scan::matching_square(p, 0);
  return close && p.nth(*close + 1) == TK::Tick;
}

}  // namespace

void parse_name(Parser& p) {
  scan::Scope scope;

  if (p.current() == TK::LtLt) {
    parse_external_name(p);
  } else {
    p.start_node(NK::NameDesignatorPrefix);
    if (!eat_any(p, name_designators)) p.expect_one_of(name_designators);
    p.end_node();
  }

  for (;;) {
    switch (p.current()) {
      case TK::Dot:
        p.start_node(NK::SelectedName);
        p.expect_token(TK::Dot);
        if (!eat_any(p, selected_suffixes)) p.expect_one_of(selected_suffixes);
        p.end_node();
        continue;
      case TK::LeftPar:
        p.start_node(NK::ParenthesizedName);
        p.expect_token(TK::LeftPar);
        parse_association_list(p);
        p.expect_token(TK::RightPar);
        p.end_node();
        continue;
      case TK::Tick:
        if (!is_attribute_designator(p.nth(1))) return;
        p.start_node(NK::AttributeName);
        p.bump_token();
        p.bump_token();
        p.end_node();
        continue;
      case TK::LeftSquare:
        if (!signature_before_tick(p)) return;
        p.start_node(NK::AttributeName);
        parse_signature(p);
        p.expect_token(TK::Tick);
        if (is_attribute_designator(p.current())) p.bump_token();
        p.end_node();
        continue;
      case TK::Range:
        if (p.nth(1) == TK::BOX) return;
        parse_range_constraint(p);
        return;
      default:
        return;
    }
  }
}

bool is_operator_symbol(std::string_view text) {
  static constexpr std::string_view operators[] = {
      "+",   "-",   "*",   "/",   "**",  "&",   "=",   "/=",  "<",   "<=",  ">",   ">=",
      "?=",  "?/=", "?<",  "?<=", "?>",  "?>=", "??",  "and", "or",  "nand", "nor", "xor",
      "xnor", "not", "abs", "mod", "rem", "sll", "srl", "sla", "sra", "rol", "ror"};
  if (text.size() < 3 || text.size() > 6) return false;
  if (text.front() != '"' || text.back() != '"') return false;
  char folded[4];
  const std::string_view inner = text.substr(1, text.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const char c = inner[i];
    folded[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
  }
  const std::string_view word(folded, inner.size());
  for (std::string_view op : operators) {
    if (op == word) return true;
  }
  return false;
}

bool at_operator_symbol_name(const Parser& p, std::uint64_t n) {
  if (p.nth(n) != TK::StringLiteral) return false;
  const TK next = p.nth(n + 1);
  if (next != TK::LeftPar && next != TK::Dot) return false;
  return is_operator_symbol(resolve_symbol(p.tokens().records[p.consumed() + n].symbol));
}

CompletedMarker parse_name_node(Parser& p) {
  const Marker m = p.start_node(NK::Name);
  parse_name(p);
  return p.end_node(m);
}

void parse_name_list(Parser& p) {
  parse_name_node(p);
  while (p.eat_token(TK::Comma)) parse_name_node(p);
}

void parse_partial_pathname(Parser& p) {
  p.start_node(NK::PartialPathname);
  do {
    p.start_node(NK::PathnameElement);
    p.expect_token(TK::Identifier);
    if (p.current() == TK::LeftPar) {
      p.start_node(NK::ParenthesizedExpression);
      p.expect_token(TK::LeftPar);
      parse_expression(p, 0);
      p.expect_token(TK::RightPar);
      p.end_node();
    }
    p.end_node();
  } while (p.eat_token(TK::Dot));
  p.end_node();
}

void parse_range_constraint(Parser& p) {
  p.start_node(NK::RangeConstraint);
  p.expect_token(TK::Range);
  parse_expression(p, 0);
  p.end_node();
}

// ---------------------------------------------------------------------------------------
// Aggregates and choices.

namespace {

CompletedMarker parse_bracketed_associations(Parser& p, NK kind) {
  const Marker m = p.start_node(kind);
  p.expect_token(TK::LeftPar);
  parse_element_association_list(p);
  p.expect_token(TK::RightPar);
  return p.end_node(m);
}

const TokenSet& choice_scan_targets() {
  static const TokenSet set = [] {
    TokenSet s;
    s.insert(TK::RightArrow);
    s.insert(TK::Comma);
    return s;
  }();
  return set;
}

}  // namespace

CompletedMarker parse_parenthesized_expression_or_aggregate(Parser& p) {
  return parse_bracketed_associations(p, NK::ParenthesizedExpressionOrAggregate);
}

void parse_aggregate(Parser& p) { parse_bracketed_associations(p, NK::Aggregate); }

void parse_element_association_list(Parser& p) {
  scan::Scope scope;
  p.start_node(NK::ElementAssociationList);
  do {
    p.start_node(NK::ElementAssociation);
    const auto found = scan::find_at_depth_zero(p, 0, choice_scan_targets());
    if (found && p.nth(*found) == TK::RightArrow) {
      p.start_node(NK::ElementChoices);
      parse_choices(p);
      p.expect_token(TK::RightArrow);
      p.end_node();
    }
    parse_expression(p, 0);
    p.end_node();
  } while (p.eat_token(TK::Comma));
  p.end_node();
}

void parse_choices(Parser& p) {
  p.start_node(NK::Choices);
  do {
    if (p.current() == TK::Others) {
      p.start_node_and_bump(NK::OthersChoice);
    } else {
      p.start_node(NK::ExpressionChoice);
      parse_expression(p, 0);
      p.end_node();
    }
  } while (p.eat_token(TK::Bar));
  p.end_node();
}

void parse_map_aspect(Parser& p, NodeKind kind, TokenKind keyword) {
  p.start_node(kind);
  p.expect_token(keyword);
  p.expect_token(TK::Map);
  p.expect_token(TK::LeftPar);
  parse_association_list(p);
  p.expect_token(TK::RightPar);
  p.end_node();
}

}  // namespace treelex
