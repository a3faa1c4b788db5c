// The piece of one token: its comments, alignment padding, its output spelling with the
// space rule before it, and its trailing comment.
#include <algorithm>

#include "format/formatter_state.hpp"
#include "format/layout_queries.hpp"
#include "rules/rule_kind_set.hpp"
#include "tokens/token_stream.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

DocId FormatterState::text_piece(std::string_view t, bool space_before) {
  return measured_text(doc, t, space_before, count_chars);
}

std::optional<std::size_t> FormatterState::index_in_other_tree(const SyntaxToken& token) const {
  // A token of another tree stands where the document's token with its text start does.
  return token_index_at(*document, text_start(token));
}

SyntaxToken FormatterState::previous_of(const SyntaxToken& token) const {
  const auto i = index_of(token);
  if (!i || *i == 0) return {};
  return document->tokens[*i - 1];
}

bool formatting_enabled_at(const FormatterState& state, std::uint64_t offset) {
  return !offset_in_off_region(state.toggles, offset);
}

namespace {

// Whether the two tokens would lex differently written without a space. The answer reads
// only kinds, texts and the revision, and the same pairs come back in file after file,
// while the test itself lexes the joined text; so each thread keeps its answers, keyed by
// the interned texts, in a fixed table where a new answer takes the place of an old one.
bool separation_test(const FormatterState& state, TokenKind left, treelex::Symbol left_symbol, TokenKind right,
                     treelex::Symbol right_symbol) {
  struct Answer {
    std::uint64_t key;
    treelex::TokenKind left;
    treelex::TokenKind right;
    treelex::VhdlRevision revision;
    bool merges;
    bool filled;
  };
  constexpr unsigned slot_bits = 12;
  // Plain data: a thread's table needs no set-up, and a lookup no guard.
  thread_local Answer answers[std::size_t{1} << slot_bits];
  const std::uint64_t key = (static_cast<std::uint64_t>(left_symbol) << 32) | right_symbol;
  Answer& slot = answers[(key * 0x9E37'79B9'7F4A'7C15u) >> (64 - slot_bits)];
  if (slot.filled && slot.key == key && slot.left == left && slot.right == right && slot.revision == state.revision) {
    return slot.merges;
  }
  const bool merges = treelex::tokens_merge_when_joined({left, treelex::resolve_symbol(left_symbol)},
                                                        {right, treelex::resolve_symbol(right_symbol)}, state.revision);
  slot = Answer{key, left, right, state.revision, merges, true};
  return merges;
}

bool separation_test(const FormatterState& state, const SyntaxToken& p, const SyntaxToken& t) {
  return separation_test(state, p.kind(), p.symbol(), t.kind(), t.symbol());
}

// The space rule between the token before, read through `prev` (its `kind()` and
// `symbol()`, and `handle()` for the rare question that needs its place in the tree), and `t`.
// In line: it is asked for nearly every token laid out, and the call cost a good part of it.
template <class Prev>
[[gnu::always_inline]] inline bool space_rule(const FormatterState& state, const Prev& prev, const SyntaxToken& t) {
  const TokenKind tk = t.kind();
  const TokenKind pk = prev.kind();
  const auto separate = [&] { return separation_test(state, pk, prev.symbol(), tk, t.symbol()); };
  if (treelex::is_keyword(pk) && tk == TokenKind::Dot) return true;
  if (tk == TokenKind::Tick || tk == TokenKind::RightPar || tk == TokenKind::RightSquare ||
      tk == TokenKind::SemiColon || tk == TokenKind::Dot || tk == TokenKind::Comma || pk == TokenKind::Tick ||
      pk == TokenKind::LeftPar || pk == TokenKind::LeftSquare || pk == TokenKind::Dot || pk == TokenKind::Circ ||
      pk == TokenKind::CommAt) {
    return separate();
  }
  if (tk == TokenKind::LeftPar) {
    const NodeKind parent = t.parent().kind();
    if (parent == NodeKind::IndexConstraint) return treelex::is_keyword(pk) || separate();
    if (parent == NodeKind::ParenthesizedName || parent == NodeKind::PathnameElement) return separate();
    return true;
  }
  if ((pk == TokenKind::Plus || pk == TokenKind::Minus) && is_unary_operator(prev.handle())) return separate();
  return true;
}

// The token before, as a handle.
struct HandlePrev {
  const SyntaxToken& token;
  TokenKind kind() const { return token.kind(); }
  treelex::Symbol symbol() const { return token.symbol(); }
  const SyntaxToken& handle() const { return token; }
};

// The token before, as an entry of the document's token list: no handle is made for it.
struct ListedPrev {
  const treelex::TokenList& tokens;
  std::size_t index;
  TokenKind kind() const { return tokens.kind(index); }
  treelex::Symbol symbol() const { return tokens.symbol(index); }
  SyntaxToken handle() const { return tokens[index]; }
};

}  // namespace

bool token_text_equals(std::string_view name, const SyntaxToken& token) {
  if (token.kind() == TokenKind::Identifier) return name == "identifier";
  if (name == "identifier") return false;
  if (treelex::is_keyword(token.kind())) return ascii_iequals(name, token.text()) && !name.empty() &&
                                                std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  return name == token.text();
}

bool needs_space_before(const FormatterState& state, const SyntaxToken& t) {
  const SyntaxToken before = state.previous_of(t);
  return needs_space_between(state, before ? &before : nullptr, t);
}

bool needs_space_between(const FormatterState& state, const SyntaxToken* prev, const SyntaxToken& t) {
  if (prev == nullptr) return false;
  return space_rule(state, HandlePrev{*prev}, t);
}

bool needs_space_after_entry(const FormatterState& state, std::size_t before, const SyntaxToken& t) {
  return space_rule(state, ListedPrev{state.document->tokens, before}, t);
}

namespace {

// `token_output_text` of a keyword: out of line, so that the other tokens, most of them,
// pay for none of its lists and strings.
[[gnu::noinline]] std::string_view keyword_output_text(const FormatSettings& settings, const SyntaxToken& token,
                                                       std::string_view written, std::string& owned) {
  KeywordCase kc = settings.keyword_case;
  if (!settings.keyword_case_by_construct.empty() || !settings.keyword_case_by_keyword.empty()) {
    std::string lower(written);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    bool found = false;
    if (const auto it = settings.keyword_case_by_construct.find(std::string_view(lower));
        it != settings.keyword_case_by_construct.end()) {
      for (SyntaxNode n = token.parent(); !n.is_none() && !found; n = n.parent()) {
        const NodeKind k = lookup_kind(n);
        for (const auto& [kind, value] : it->second) {
          if (kind == k) {
            kc = value;
            found = true;
            break;
          }
        }
      }
    }
    if (!found) {
      if (const auto it = settings.keyword_case_by_keyword.find(std::string_view(lower));
          it != settings.keyword_case_by_keyword.end()) {
        kc = it->second;
      }
    }
  }
  if (kc == KeywordCase::AsWritten) return written;
  const bool upper = kc == KeywordCase::Upper;
  bool changes = false;
  for (const char c : written) {
    if (upper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z')) {
      changes = true;
      break;
    }
  }
  if (!changes) return written;
  owned.assign(written);
  for (char& c : owned) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return owned;
}

// `token_output_text`, in line in the token's layout, which asks it of every token.
[[gnu::always_inline]] inline std::string_view output_text_of(const FormatSettings& settings,
                                                              const SyntaxToken& token, std::string& owned) {
  const std::string_view written = token.text();
  if (!treelex::is_keyword(token.kind())) return written;
  return keyword_output_text(settings, token, written, owned);
}

}  // namespace

std::string_view token_output_text(const FormatSettings& settings, const SyntaxToken& token, std::string& owned) {
  return output_text_of(settings, token, owned);
}

DocId padding_doc(FormatterState& state, std::uint64_t count, bool when_broken, std::uint64_t group) {
  if (count == 0) return nil();
  // Paddings are short: most are views of one static run of spaces, not copies.
  static const std::string blanks(256, ' ');
  const DocId pad = count <= blanks.size() ? text(state.doc, std::string_view(blanks).substr(0, count), false, count)
                                           : owned_text(state.doc, std::string(count, ' '), false, count);
  return when_broken ? if_break(state.doc, group, pad, nil()) : pad;
}

namespace {

/// The construct kind that decides a token-pair rule for `token`, or none.
std::optional<NodeKind> deciding_construct(const SyntaxToken& token) {
  const RuleSyntaxKindSet& set = rule_syntax_kind_set();
  SyntaxNode n = token.parent();
  for (int i = 0; i < 3 && !n.is_none(); ++i, n = n.parent()) {
    const NodeKind k = lookup_kind(n);
    if (set.contains(k)) return k;
  }
  return std::nullopt;
}

bool rule_applies(const FormatterState& state, const SpacingOverride& rule, const SyntaxToken& p, const SyntaxToken& t) {
  if (rule.before) {
    const std::string_view name = *rule.before;
    const SyntaxToken pp = treelex::is_keyword(p.kind()) ? state.previous_of(p) : SyntaxToken();
    const bool after_end = pp && pp.kind() == TokenKind::End;
    if (name.starts_with("end ")) {
      if (!after_end || !token_text_equals(name.substr(4), p)) return false;
    } else {
      if (after_end || !token_text_equals(name, p)) return false;
    }
  }
  if (rule.after && !token_text_equals(*rule.after, t)) return false;
  if (rule.constructs.empty()) return true;
  const SyntaxToken* decider = nullptr;
  if (rule.before && !rule.after) {
    decider = &p;
  } else if (!rule.before && rule.after) {
    decider = &t;
  } else {
    const auto rank = [](const SyntaxToken& tok, std::string_view name) {
      if (treelex::is_keyword(tok.kind())) return 0;
      return name == "identifier" ? 2 : 1;
    };
    decider = rank(t, *rule.after) < rank(p, *rule.before) ? &t : &p;
  }
  const auto kind = deciding_construct(*decider);
  return kind && std::find(rule.constructs.begin(), rule.constructs.end(), *kind) != rule.constructs.end();
}

}  // namespace

DocId format_token(FormatterState& state, const SyntaxToken& token) {
  // One lookup serves the text start, the padding, the token before and the trailing
  // comment; a token of another tree has the text start of the document's token it finds.
  const auto index = state.index_of(token);
  make_tree_tables(state);
  const std::uint64_t start = index && state.text_starts_by_index ? state.text_starts[*index] : text_start(token);
  const TokenPadding* padding = index ? state.find_padding_at(*index) : nullptr;
  // The first token of a node has its leading trivia placed by the node already. Most
  // other tokens carry no comment and start no item, so have nothing to place: they are
  // only marked as placed, as `format_leading_trivia` would, without the call.
  DocId leading = nil();
  if (!state.trivia_emitted.contains(start)) {
    const auto own_trivia = token.trivia();
    const bool commented = std::any_of(own_trivia.begin(), own_trivia.end(),
                                       [](const treelex::Trivia& t) { return treelex::is_comment(t.kind()); });
    if (!commented && !state.item_starts.contains(start)) {
      state.trivia_emitted.insert(start);
    } else {
      leading = format_leading_trivia(state, token, start);
    }
  }
  const DocId before = padding == nullptr || padding->before == 0
                           ? nil()
                           : padding_doc(state, padding->before, padding->when_broken, padding->group);
  std::string owned;
  const std::string_view out_text = output_text_of(*state.settings, token, owned);
  DocId body = nil();
  if (!out_text.empty()) {
    const bool has_before = index && *index > 0;
    // The token before is read from the list by index; a handle to it is made only for the
    // token-pair rules.
    const bool b = has_before && space_rule(state, ListedPrev{state.document->tokens, *index - 1}, token);
    const auto make_text = [&](bool space) {
      return owned.empty() ? state.text_piece(out_text, space)
                           : owned_text(state.doc, owned, space, text_width(owned, state.count_chars));
    };
    bool done = false;
    if (b && !state.settings->spacing_overrides.empty()) {
      const SyntaxToken prev = state.document->tokens[*index - 1];
      for (const SpacingOverride& rule : state.settings->spacing_overrides) {
        if (!rule_applies(state, rule, prev, token)) continue;
        std::uint64_t n = rule.spaces;
        if (rule.kind == SpacingKind::AtLeast) {
          const TokenPadding* pp = state.find_padding_at(*index - 1);
          const bool padded = (pp != nullptr && pp->after != 0) || (padding != nullptr && padding->before != 0);
          if (!padded) {
            const std::string_view src = state.document->text;
            const std::uint64_t from = treelex::token_text_range(prev).end;
            bool blank_only = true;
            for (std::uint64_t i = from; i < start; ++i) {
              if (src[i] != ' ' && src[i] != '\t') {
                blank_only = false;
                break;
              }
            }
            if (blank_only) n = std::max(n, start - from);
          }
        }
        if (n == 0 && separation_test(state, prev, token)) {
          n = 1;
        }
        body = seq(state.doc, {spaces(state.doc, n), make_text(false)});
        done = true;
        break;
      }
    }
    if (!done) body = make_text(b);
  }
  const DocId after = padding == nullptr || padding->after == 0
                          ? nil()
                          : padding_doc(state, padding->after, padding->when_broken, padding->group);
  // Most tokens have no comment after them: the next token's trivia tell without a call.
  bool comment_after = false;
  if (index && *index + 1 < state.document->tokens.size()) {
    const auto next_trivia = state.document->tokens.trivia(*index + 1);
    comment_after = std::any_of(next_trivia.begin(), next_trivia.end(),
                                [](const treelex::Trivia& t) { return treelex::is_comment(t.kind()); });
  }
  // As `format_trailing_trivia`, with the text start at hand; the held-back set is asked
  // only when there is a comment to hold back.
  const bool trailing_deferred =
      comment_after && !state.deferred_trailing.empty() && state.deferred_trailing.contains(start);
  const DocId trailing = trailing_deferred || !comment_after ? nil() : trailing_comment_doc(state, token, index);
  // The five-piece form prints exactly like the text alone when the others are empty.
  if (leading == nil() && before == nil() && after == nil() && trailing == nil()) return body;
  return seq(state.doc, {leading, before, body, after, trailing});
}

}  // namespace dulko
