// Comments and blank lines: splitting a token's leading trivia into comments, planning the
// blank lines before them, and placing them as leading lines or trailing line suffixes.
#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/path_text.hpp"
#include "format/formatter_state.hpp"
#include "format/layout_queries.hpp"
#include "format/scratch_list.hpp"

namespace dulko {

using treelex::SyntaxToken;
using treelex::TriviaKind;

namespace {

PragmaRegionEdge match_pragma_patterns(const PragmaRegionPatterns& patterns, std::string_view text) {
  // The regex wrapper lets invalid bytes end a match, so a pattern could not match across
  // them; a replacement character can be matched by `.` like any other character.
  std::string repaired;
  if (!is_well_formed_utf8(text)) {
    repaired = utf8_lossy(text);
    text = repaired;
  }
  for (const Regex& r : patterns.open) {
    if (r.is_match(text)) return PragmaRegionEdge::Opens;
  }
  for (const Regex& r : patterns.close) {
    if (r.is_match(text)) return PragmaRegionEdge::Closes;
  }
  return PragmaRegionEdge::Neither;
}

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The answers of one set of patterns by comment text. Comments repeat (rules of dashes,
// section titles) in file after file, and each answer costs a match per pattern, so each
// thread keeps the answers of the patterns it used last; other patterns start it afresh.
struct PragmaAnswers {
  std::vector<std::string> open;
  std::vector<std::string> close;
  std::unordered_map<std::string, PragmaRegionEdge, TextHash, std::equal_to<>> by_text;

  static bool same(const std::vector<std::string>& texts, const std::vector<Regex>& patterns) {
    if (texts.size() != patterns.size()) return false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i] != patterns[i].pattern()) return false;
    }
    return true;
  }
  void serve(const PragmaRegionPatterns& patterns) {
    if (same(open, patterns.open) && same(close, patterns.close)) return;
    open.clear();
    close.clear();
    for (const Regex& r : patterns.open) open.push_back(r.pattern());
    for (const Regex& r : patterns.close) close.push_back(r.pattern());
    by_text.clear();
  }
};

// Bounds the answers a thread keeps.
constexpr std::size_t kMaxPragmaAnswers = std::size_t{1} << 16;

// This thread's answers, made the answers of `patterns`.
PragmaAnswers& served_answers(const PragmaRegionPatterns& patterns) {
  thread_local PragmaAnswers answers;
  answers.serve(patterns);
  return answers;
}

// `pragma_region_state` with the answers already served for `patterns`.
PragmaRegionEdge answer_of(PragmaAnswers& answers, const PragmaRegionPatterns& patterns, std::string_view text) {
  if (const auto it = answers.by_text.find(text); it != answers.by_text.end()) return it->second;
  const PragmaRegionEdge edge = match_pragma_patterns(patterns, text);
  if (answers.by_text.size() >= kMaxPragmaAnswers) answers.by_text.clear();
  answers.by_text.emplace(std::string(text), edge);
  return edge;
}

}  // namespace

PragmaRegionEdge pragma_region_state(const std::optional<PragmaRegionPatterns>& patterns, std::string_view text) {
  if (!patterns) return PragmaRegionEdge::Neither;
  return answer_of(served_answers(*patterns), *patterns, text);
}

void plan_leading_comments(FormatterState& state, const SyntaxToken& token, LeadingCommentPlan& plan) {
  const std::uint64_t p = treelex::token_text_start(token);
  const bool is_item = state.item_starts.contains(p);
  const bool enabled_here = is_item && formatting_enabled_at(state, p);
  const auto index = state.index_of(token);
  const bool has_prev = index && *index > 0;
  const bool enabled_before = !has_prev || formatting_enabled_at(state, state.document->tokens.text_start(*index - 1));
  std::optional<BlankLinePolicy> policy;
  if (index && *index < state.blank_line_policies.size() && enabled_before && is_item) {
    policy = state.blank_line_policies[*index];
  }
  LeadingComments split = split_leading_comments(token, has_prev, state.doc.owned_texts);
  plan.comments.clear();
  plan.blank_lines.clear();
  plan.breaks_after_last = split.breaks_after_last;
  for (const CommentPiece& c : split.comments) {
    if (!c.trailing) plan.comments.push_back(c);
  }
  const std::uint64_t allowed = state.settings->blank_lines.blank_lines_allowed;
  const auto count = [&](std::uint64_t breaks) -> std::uint64_t {
    if (!is_item || breaks == 0) return 0;
    return std::min(allowed, breaks - 1);
  };
  for (const CommentPiece& c : plan.comments) plan.blank_lines.push_back(count(c.breaks_before));
  plan.blank_lines.push_back(count(split.breaks_after_last));
  if (policy) {
    switch (*policy) {
      case BlankLinePolicy::NoBlankLine: std::fill(plan.blank_lines.begin(), plan.blank_lines.end(), 0); break;
      case BlankLinePolicy::NoCode:
        if (plan.comments.empty()) plan.blank_lines[0] = 1;
        break;
      case BlankLinePolicy::RequireBlankLine: plan.blank_lines[0] = 1; break;
      // The pass never stores it: a rule without a style applies `NoBlankLine`.
      case BlankLinePolicy::NoStyle: break;
    }
  }
  const auto& patterns = state.settings->blank_lines.region_patterns;
  if (enabled_here && patterns && !plan.comments.empty()) {
    constexpr std::size_t kCached = 32;
    const bool cacheable = plan.comments.size() <= kCached;
    // By the index of the document's token with this text start.
    const bool kept = cacheable && index.has_value();
    const auto key = static_cast<std::uint32_t>(kept ? *index : 0);
    std::uint64_t edges = 0;
    bool known = false;
    if (kept) {
      if (state.pragma_edge_slots.empty()) state.pragma_edge_slots.cover(state.document->tokens.size());
      if (const std::uint32_t slot = state.pragma_edge_slots.find(key); slot != 0) {
        edges = state.pragma_edges[slot - 1];
        known = true;
      }
    }
    // The patterns stay the same through the plan: the answers are served once for it.
    PragmaAnswers* answers = nullptr;
    const auto answer = [&](std::string_view text) {
      if (answers == nullptr) answers = &served_answers(*patterns);
      return answer_of(*answers, *patterns, text);
    };
    if (!known) {
      for (std::size_t k = 0; k < plan.comments.size() && k < kCached; ++k) {
        edges |= static_cast<std::uint64_t>(answer(plan.comments[k].text)) << (2 * k);
      }
      if (kept) {
        state.pragma_edges.push_back(edges);
        state.pragma_edge_slots.insert(key, static_cast<std::uint32_t>(state.pragma_edges.size()));
      }
    }
    for (std::size_t k = 0; k < plan.comments.size(); ++k) {
      const PragmaRegionEdge edge = k < kCached ? static_cast<PragmaRegionEdge>((edges >> (2 * k)) & 3)
                                                : answer(plan.comments[k].text);
      if (edge == PragmaRegionEdge::Opens) {
        if (k == 0) plan.blank_lines[0] = std::max<std::uint64_t>(plan.blank_lines[0], 1);
        plan.blank_lines[k + 1] = 0;
      } else if (edge == PragmaRegionEdge::Closes) {
        plan.blank_lines[k] = 0;
        plan.blank_lines[k + 1] = std::max<std::uint64_t>(plan.blank_lines[k + 1], 1);
      }
    }
  }
}

bool leading_comment_on_previous_line(FormatterState& state, const SyntaxToken& token) {
  const auto trivia = token.trivia();
  if (std::none_of(trivia.begin(), trivia.end(), [](const treelex::Trivia& t) { return t.kind() == TriviaKind::BlockComment; })) {
    return false;
  }
  const bool has_previous = !state.previous_of(token).is_none();
  const LeadingComments split = split_leading_comments(token, has_previous, state.doc.owned_texts);
  for (const CommentPiece& c : split.comments) {
    if (!c.trailing) return has_previous && c.breaks_before == 0;
  }
  return false;
}

DocId leading_trivia_before(FormatterState& state, const SyntaxToken& token, DocId leading, DocId body) {
  if (leading == nil() || !starts_with_line_break(state.doc, body)) return leading;
  if (!leading_comment_on_previous_line(state, token)) return leading;
  return seq(state.doc, {hardline(state.doc), leading});
}

namespace {

// `plan_leading_comments` of a token whose trivia holds no comment, without its lists: the
// one entry of `blank_lines`. Items without comments are the common case, and this asks
// only what that plan would ask.
std::uint64_t blank_lines_without_comments(const FormatterState& state, const SyntaxToken& token, std::uint64_t p) {
  const bool is_item = state.item_starts.contains(p);
  if (!is_item) return 0;
  std::uint64_t breaks = 0;
  for (const treelex::Trivia& item : token.trivia()) {
    if (trivia_breaks_line(item.kind())) breaks += item.count();
  }
  std::uint64_t blank = breaks == 0 ? 0 : std::min(state.settings->blank_lines.blank_lines_allowed, breaks - 1);
  const auto index = state.index_of(token);
  if (!index || *index >= state.blank_line_policies.size()) return blank;
  if (*index > 0 && !formatting_enabled_at(state, state.document->tokens.text_start(*index - 1))) {
    return blank;
  }
  if (const std::optional<BlankLinePolicy> policy = state.blank_line_policies[*index]) {
    switch (*policy) {
      case BlankLinePolicy::NoBlankLine: return 0;
      case BlankLinePolicy::NoCode:
      case BlankLinePolicy::RequireBlankLine: return 1;
      case BlankLinePolicy::NoStyle: break;
    }
  }
  return blank;
}

bool has_comment(std::span<const treelex::Trivia> trivia) {
  return std::any_of(trivia.begin(), trivia.end(), [](const treelex::Trivia& t) { return treelex::is_comment(t.kind()); });
}

// The comments and blank lines before a token that has some to place.
[[gnu::noinline]] DocId place_leading_trivia(FormatterState& state, const SyntaxToken& token) {
  LeadingCommentPlan& plan = state.comment_plan;
  plan_leading_comments(state, token, plan);
  ScratchList<DocId> piece_list;
  std::vector<DocId>& pieces = *piece_list;
  bool prev_line_comment = false;
  for (std::size_t i = 0; i < plan.comments.size(); ++i) {
    const CommentPiece& c = plan.comments[i];
    if (plan.blank_lines[i] > 0) {
      pieces.push_back(empty_lines(state.doc, static_cast<std::uint8_t>(std::min<std::uint64_t>(plan.blank_lines[i], 255))));
    } else if (prev_line_comment || c.breaks_before > 0) {
      pieces.push_back(hardline(state.doc));
    }
    pieces.push_back(state.text_piece(c.text, true));
    prev_line_comment = !c.is_block;
  }
  const std::uint64_t last = plan.blank_lines.back();
  if (last > 0) {
    pieces.push_back(empty_lines(state.doc, static_cast<std::uint8_t>(std::min<std::uint64_t>(last, 255))));
  } else if (prev_line_comment || (!plan.comments.empty() && plan.breaks_after_last > 0)) {
    pieces.push_back(hardline(state.doc));
  }
  if (pieces.empty()) return nil();
  if (pieces.size() == 1) return pieces[0];
  return seq(state.doc, pieces);
}

}  // namespace

LeadingPlanFacts leading_plan_facts(FormatterState& state, const SyntaxToken& token) {
  if (!has_comment(token.trivia())) {
    return {blank_lines_without_comments(state, token, treelex::token_text_start(token)) != 0, false};
  }
  LeadingCommentPlan& plan = state.comment_plan;
  plan_leading_comments(state, token, plan);
  const bool blank = std::any_of(plan.blank_lines.begin(), plan.blank_lines.end(), [](std::uint64_t n) { return n != 0; });
  return {blank, !plan.comments.empty()};
}

DocId format_leading_trivia(FormatterState& state, const SyntaxToken& token) {
  return format_leading_trivia(state, token, treelex::token_text_start(token));
}

DocId format_leading_trivia(FormatterState& state, const SyntaxToken& token, std::uint64_t start) {
  if (!state.trivia_emitted.insert(start)) return nil();
  // Most tokens carry no comment and start no item: nothing to place. Most items carry no
  // comment either: at most their blank lines.
  if (!has_comment(token.trivia())) {
    if (!state.item_starts.contains(start)) return nil();
    const std::uint64_t blank = blank_lines_without_comments(state, token, start);
    return blank == 0 ? nil() : empty_lines(state.doc, static_cast<std::uint8_t>(std::min<std::uint64_t>(blank, 255)));
  }
  return place_leading_trivia(state, token);
}

DocId format_trailing_trivia(FormatterState& state, const SyntaxToken& token) {
  return format_trailing_trivia(state, token, state.index_of(token));
}

DocId format_trailing_trivia(FormatterState& state, const SyntaxToken& token, std::optional<std::size_t> index) {
  if (!state.deferred_trailing.empty() && state.deferred_trailing.contains(treelex::token_text_start(token))) {
    return nil();
  }
  return trailing_comment_doc(state, token, index);
}

DocId trailing_comment_doc(FormatterState& state, const SyntaxToken& token) {
  return trailing_comment_doc(state, token, state.index_of(token));
}

DocId trailing_comment_doc(FormatterState& state, const SyntaxToken& token, std::optional<std::size_t> index) {
  if (!index || *index + 1 >= state.document->tokens.size()) return nil();
  const auto trivia = state.document->tokens.trivia(*index + 1);
  if (std::none_of(trivia.begin(), trivia.end(), [](const treelex::Trivia& t) { return treelex::is_comment(t.kind()); })) {
    return nil();
  }
  const SyntaxToken next = state.document->tokens[*index + 1];
  const LeadingComments split = split_leading_comments(next, true, state.doc.owned_texts);
  // Inside an off region the white space before each trailing comment is kept as written;
  // gaps[k] is the source text between comment k and what precedes it on its line.
  const bool verbatim = !formatting_enabled_at(state, treelex::token_text_start(token));
  std::vector<std::string_view> gaps;
  if (verbatim) {
    const std::string_view src = state.document->text;
    std::uint64_t at = next.offset();
    std::uint64_t gap_from = at;
    for (const treelex::Trivia& item : trivia) {
      const std::uint64_t len = item.byte_length();
      if (treelex::is_comment(item.kind())) {
        gaps.push_back(src.substr(gap_from, at - gap_from));
        gap_from = at + len;
      }
      at += len;
    }
  }
  const std::uint64_t n = std::max<std::uint64_t>(state.settings->comment_spaces, 1);
  std::string joined;
  for (std::size_t k = 0; k < split.comments.size(); ++k) {
    const CommentPiece& c = split.comments[k];
    if (!c.trailing) continue;
    if (verbatim && k < gaps.size()) {
      joined += gaps[k];
    } else {
      joined.append(n, ' ');
    }
    joined += c.text;
  }
  if (joined.empty()) return nil();
  return seq(state.doc, {owned_line_suffix(state.doc, std::move(joined)), break_parent(state.doc)});
}

}  // namespace dulko
