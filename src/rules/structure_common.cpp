// Pieces shared by the structure and transform rule checks; see structure_common.hpp.
#include "rules/structure_common.hpp"

#include <algorithm>

#include "rules/registry.hpp"
#include "tokens/keywords.hpp"
#include "syntax/children.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace {

// The list has no generate, loop, record or subprogram kinds, though is_epilogue_kind does. For a
// construct whose children hold none of these kinds, preamble_of gives an empty node.
bool is_preamble_kind(NodeKind kind) {
  switch (kind) {
    case NodeKind::ArchitecturePreamble:
    case NodeKind::BlockPreamble:
    case NodeKind::ComponentDeclarationPreamble:
    case NodeKind::ContextDeclarationPreamble:
    case NodeKind::EntityDeclarationPreamble:
    case NodeKind::PackageBodyPreamble:
    case NodeKind::PackagePreamble:
    case NodeKind::ProcessPreamble:
      return true;
    default:
      return false;
  }
}

// A new construct with an end clause must be added here, or epilogue_of will answer with an empty
// node for it.
bool is_epilogue_kind(NodeKind kind) {
  switch (kind) {
    case NodeKind::ArchitectureEpilogue:
    case NodeKind::BlockEpilogue:
    case NodeKind::ComponentDeclarationEpilogue:
    case NodeKind::ContextDeclarationEpilogue:
    case NodeKind::EntityDeclarationEpilogue:
    case NodeKind::GenerateEpilogue:
    case NodeKind::LoopStatementEpilogue:
    case NodeKind::PackageBodyEpilogue:
    case NodeKind::PackageEpilogue:
    case NodeKind::ProcessEpilogue:
    case NodeKind::RecordTypeDefinitionEpilogue:
    case NodeKind::SubprogramBodyEpilogue:
      return true;
    default:
      return false;
  }
}

// Looks at direct children in order and does not descend, so the epilogue of a nested construct is
// not taken for the outer one. With no match the result is a default-constructed node, which
// callers have to test for.
template <class Pred>
SyntaxNode first_child_where(const SyntaxNode& node, Pred&& pred) {
  for (SyntaxNode child : treelex::child_nodes(node)) {
    if (pred(child.kind())) return child;
  }
  return SyntaxNode();
}

// Null means the option is not set. The pointer is borrowed, so callers must not keep it longer
// than the settings.
const ConfigValue* find_value(const ResolvedRuleSettings& settings, std::string_view name) {
  const auto it = settings.options.find(name);
  if (it == settings.options.end()) return nullptr;
  return &it->second.untagged();
}

// Copies well-formed UTF-8 unchanged and puts one U+FFFD in place of each malformed sequence. For
// the bytes E2 82 41 the lead claims three bytes but 41 is no continuation byte, so E2 82 becomes
// one replacement character and 41 is then read as a plain "A".
void append_replacing_invalid(std::string& out, std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    std::size_t len = 0;
    // Smallest code point that needs this sequence length; a lower decoded value is an overlong
    // encoding.
    std::uint32_t min = 0;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, min = 0x10000;
    }
    // A length of 0 marks a stray continuation byte or a lead of F8 and above. The bounds test has
    // to come before the loop below, which reads up to len - 1 bytes past i.
    bool ok = len != 0 && i + len <= n;
    // The shift leaves just the payload bits of the lead byte: mask 1F for two bytes, 0F for
    // three, 07 for four. C3 A9 starts with 3, then (3 << 6) | 29 hex gives E9 hex.
    std::uint32_t cp = ok ? (c & (0x7F >> len)) : 0;
    for (std::size_t k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Well-shaped sequences can still be invalid: overlong forms (C0 AF decodes to 2F hex, below
    // 80 hex), values above 10FFFF hex, and UTF-16 surrogates.
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      out.append(bytes.substr(i, len));
      i += len;
    } else {
      // These three bytes are U+FFFD in UTF-8.
      out.append("\xEF\xBF\xBD");
      // Skip the maximal run of continuation bytes that the bad lead byte claimed.
      ++i;
      // len counts down so that no more continuation bytes are swallowed than the lead claimed.
      // With len 0 nothing is skipped, so each stray byte gets its own replacement character.
      while (i < n && (p[i] & 0xC0) == 0x80 && len > 1) {
        ++i;
        --len;
      }
    }
  }
}

}  // namespace

SyntaxNode preamble_of(const SyntaxNode& construct) { return first_child_where(construct, is_preamble_kind); }

SyntaxNode epilogue_of(const SyntaxNode& construct) { return first_child_where(construct, is_epilogue_kind); }


// The low eight bits of the token kind are taken as the Keyword value. This holds only while both
// enums number the keywords alike, and only for kinds that are keywords.
std::string_view keyword_text(TokenKind keyword) {
  return treelex::keyword_spelling(static_cast<treelex::Keyword>(static_cast<std::uint8_t>(keyword)));
}

// Null covers both an option that is not set and one whose value is not a string; callers cannot
// tell the two apart here.
const std::string* option_text(const ResolvedRuleSettings& settings, std::string_view name) {
  const ConfigValue* value = find_value(settings, name);
  return value == nullptr ? nullptr : value->as_string();
}

// The comparison is exact and case-sensitive. A missing option, a non-string value or any other
// word counts as not removing.
bool option_is_remove(const ResolvedRuleSettings& settings, std::string_view name) {
  const std::string* text = option_text(settings, name);
  return text != nullptr && *text == "remove";
}

// Gives no value when the option is missing or is not a number; otherwise as_uint decides whether
// the number has an unsigned form.
std::optional<std::uint64_t> option_uint(const ResolvedRuleSettings& settings, std::string_view name) {
  const ConfigValue* value = find_value(settings, name);
  if (value == nullptr) return std::nullopt;
  const ConfigNumber* number = value->as_number();
  if (number == nullptr) return std::nullopt;
  return number->as_uint();
}

// Picks a message pattern by mode and rule id, then puts the argument in its placeholder. Removing
// with entity_015 and argument "entity" gives "Remove *entity* keyword"; adding with generate_011
// and "gen" gives "Add label gen". Ids without an entry fall back to "Remove {}" or "Add {}".
std::string end_rule_message(std::string_view rule_id, EndMode mode, std::string_view argument) {
  // Fills the first placeholder only. A pattern without one is returned as it is and the argument
  // is dropped, as with "Add label" for block_007.
  auto fill = [argument](std::string_view pattern) {
    std::string out;
    const auto at = pattern.find("{}");
    if (at == std::string_view::npos) return std::string(pattern);
    out.append(pattern.substr(0, at));
    out.append(argument);
    out.append(pattern.substr(at + 2));
    return out;
  };
  if (mode == EndMode::Remove) {
    static constexpr std::string_view keyword_rules[] = {"entity_015",   "package_007",     "context_021",
                                                         "function_018", "procedure_012",   "architecture_010",
                                                         "package_body_002"};
    for (std::string_view id : keyword_rules) {
      if (id == rule_id) return fill("Remove *{}* keyword");
    }
    return fill("Remove {}");
  }
  struct Row {
    std::string_view id;
    std::string_view message;
  };
  static constexpr Row rows[] = {
      {"block_007", "Add label"},
      {"entity_015", "Add *{}* keyword"},
      {"package_007", "Add *{}* keyword"},
      {"context_021", "Add *{}* keyword"},
      {"entity_019", "Add entity simple name"},
      {"package_014", "Add package name."},
      {"package_body_003", "Add package name."},
      {"context_022", "Add context simple same"},
      {"process_018", "Add a label for the \"end process\"."},
      {"function_018", "Add function keyword"},
      {"function_020", "Add function designator"},
      {"generate_011", "Add label {}"},
      {"procedure_012", "Add procedure keyword"},
      {"component_022", "Add component_simple_name"},
      {"procedure_014", "Add procedure designator"},
      {"architecture_010", "Add architecture keyword."},
      {"package_body_002", "Add *package body* keywords"},
      {"architecture_024", "Add architecture simple name"},
      {"loop_statement_007", "Add a label for the \"end loop\"."},
      {"record_type_definition_005", "Add record type simple name"},
  };
  for (const Row& row : rows) {
    if (row.id == rule_id) return fill(row.message);
  }
  return fill("Add {}");
}

// The edit starts at the end of the previous token, so the blanks in front go too and "end entity
// foo;" becomes "end entity;". A comment between the two tokens is also deleted, which is what the
// comment checks at the end of this file look for. Without a previous token, just the token's own
// text is removed.
FixEdit deletion_edit(const Document& document, const SyntaxToken& token) {
  const std::uint64_t start_of_text = text_start(token);
  const SyntaxToken before = previous_token(document, token);
  return FixEdit{"", before ? text_end(before) : start_of_text, text_end(token)};
}

Violation token_violation(std::string message, std::string_view rule_id, const SyntaxToken& token,
                          bool severity_error) {
  Violation v;
  v.message = std::move(message);
  v.rule_id = rule_id;
  v.start = text_start(token);
  v.end = text_end(token);
  v.severity_error = severity_error;
  return v;
}

// The result can be longer than the input, since one bad byte may turn into three; the reserve is
// just a first estimate.
std::string lossy_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  append_replacing_invalid(out, bytes);
  return out;
}

// Finds the token by the start of its text. The result is an empty token when the lookup fails or
// the token is the last one, so callers must test it.
SyntaxToken next_document_token(const Document& document, const SyntaxToken& token) {
  const auto at = document.tokens.index_at(text_start(token));
  if (!at || *at + 1 == document.tokens.size()) return {};
  return document.tokens[*at + 1];
}

// Folds three cases into null: no settings for the rule, rule disabled, and rule not fixable. One
// null check therefore tells a caller whether to build a fix.
const ResolvedRuleSettings* rule_settings_if_fixable(const RuleContext& ctx, std::string_view rule_id) {
  const ResolvedRuleSettings* settings = find_style_rule_settings(ctx.config(), rule_id);
  if (settings == nullptr || !settings->enabled || !settings->fixable) return nullptr;
  return settings;
}

// Tests tokens that are direct children; a mode keyword inside a child node does not count.
bool has_mode_token(const SyntaxNode& node) {
  for (treelex::SyntaxElement child : treelex::children(node)) {
    if (!child.is_token()) continue;
    switch (child.as_token().kind()) {
      case TokenKind::In:
      case TokenKind::Out:
      case TokenKind::Inout:
      case TokenKind::Buffer:
      case TokenKind::Linkage:
      case TokenKind::View:
        return true;
      default:
        break;
    }
  }
  return false;
}

// The node itself is included when its kind matches. The walk uses its own stack rather than
// recursion, and popping from the back visits siblings last to first, so the sort is needed to
// restore text order.
std::vector<SyntaxNode> sorted_descendants_of_kind(const SyntaxNode& node, NodeKind kind) {
  std::vector<SyntaxNode> found;
  std::vector<SyntaxNode> stack{node};
  while (!stack.empty()) {
    SyntaxNode current = std::move(stack.back());
    stack.pop_back();
    if (current.kind() == kind) found.push_back(current);
    // current is moved from here, so its kind must be tested and its copy stored before this line.
    for (SyntaxNode child : treelex::child_nodes(std::move(current))) {
      stack.push_back(std::move(child));
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const SyntaxNode& a, const SyntaxNode& b) { return a.offset() < b.offset(); });
  // Equal offsets: an enclosing node was collected before its descendant only when it was
  // popped first, which the stack order guarantees (a parent is popped before its children).
  return found;
}

// Works like deletion_edit for a whole node: the gap after the previous token goes along with
// everything up to the node's last token, comments inside included. Both ends come from the node's
// tokens, so it must have some.
FixEdit removal_edit(const Document& document, const SyntaxNode& node) {
  const SyntaxToken first = treelex::node_first_token(node);
  const SyntaxToken last = treelex::last_token(node);
  const SyntaxToken before = previous_token(document, first);
  return FixEdit{"", before ? text_end(before) : text_start(first), text_end(last)};
}


std::vector<SyntaxToken> tokens_of(const SyntaxNode& node) {
  std::vector<SyntaxToken> out;
  subtree_tokens(node, out);
  return out;
}

treelex::TokenList node_tokens(const Document& document, const SyntaxNode& node) {
  return document.tokens.within(node);
}

bool has_comment_trivia(const SyntaxToken& token) {
  for (const auto& item : token.trivia()) {
    if (item.kind() == treelex::TriviaKind::LineComment || item.kind() == treelex::TriviaKind::BlockComment) {
      return true;
    }
  }
  return false;
}

}  // namespace dulko

namespace dulko {

namespace {

// Strips spaces and tabs but not line breaks. The result is a view into the same text and may be
// empty.
std::string_view trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Tells whether a comment overlaps the half-open range, even partly. For 10 to 20, a comment at 18
// of length 5 counts, while one starting at 20 does not. An empty range, as in a pure insertion,
// holds none.
bool range_holds_comment(const Document& document, std::uint64_t start, std::uint64_t end) {
  if (start >= end) return false;
  const auto& tokens = document.tokens;
  // The first token whose text ends after `start`: trivia before it may reach into the range.
  std::size_t low = 0;
  std::size_t high = tokens.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (tokens.text_end(mid) <= start) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  for (std::size_t i = low; i < tokens.size() && tokens.offset(i) < end; ++i) {
    // A token's offset is where its leading trivia begins, so adding up the item lengths gives
    // each item's place. Items that are not comments must be added as well.
    std::uint64_t position = tokens.offset(i);
    for (const auto& item : tokens.trivia(i)) {
      const std::uint64_t length = item.byte_length();
      const auto kind = item.kind();
      if ((kind == treelex::TriviaKind::LineComment || kind == treelex::TriviaKind::BlockComment) &&
          position < end && position + length > start) {
        return true;
      }
      position += length;
    }
  }
  return false;
}

}  // namespace

// Tells whether the edits of one fix lose words of a comment. The hint carries the token index
// found by the last search into the next; it affects speed but not the result, so any starting
// value works and 0 is the plain choice.
bool fix_removes_comment_text(const Document& document, std::span<const FixEdit> edits, std::size_t& hint) {
  const auto& tokens = document.tokens;
  const std::string_view text = document.text;
  // Searches the replacements of all edits in the fix, so a comment deleted by one edit and
  // written back by another counts as kept.
  const auto kept_by_fix = [&](std::string_view piece) {
    return std::any_of(edits.begin(), edits.end(),
                       [&](const FixEdit& e) { return e.replacement.find(piece) != std::string::npos; });
  };
  for (const FixEdit& edit : edits) {
    if (edit.start >= edit.end) continue;
    // The first token whose text ends after the edit's start: trivia before it may reach into it.
    // Edits mostly come in text order, so the search starts at the last one's token and
    // strides forward from there; an edit before it searches the tokens before it.
    const auto ends_before = [&](std::size_t t) { return tokens.text_end(t) <= edit.start; };
    std::size_t low = 0;
    std::size_t high = tokens.size();
    if (hint > high) hint = high;
    // When the token before the hint already ends at or before the edit's start, the wanted token
    // is at the hint or later; otherwise it is at hint - 1 or earlier.
    if (hint == 0 || ends_before(hint - 1)) {
      low = hint;
      // Doubling strides keep the cost low when the next edit is close. With the hint at 100 and
      // the wanted token at 105, the probes are 100, 102 and 106, leaving 103 to 106 for the
      // binary search.
      for (std::size_t stride = 1; low < high; stride *= 2) {
        const std::size_t probe = std::min(high, low + stride) - 1;
        if (!ends_before(probe)) {
          high = probe;
          break;
        }
        low = probe + 1;
      }
    } else {
      // Token hint - 1 may itself be the answer. Leaving it out of the range loses nothing,
      // because the search ends on high when all tokens below it end too early.
      high = hint - 1;
    }
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (tokens.text_end(mid) <= edit.start) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    hint = low;
    for (std::size_t i = low; i < tokens.size() && tokens.offset(i) < edit.end; ++i) {
      std::uint64_t position = tokens.offset(i);
      for (const auto& item : tokens.trivia(i)) {
        const std::uint64_t length = item.byte_length();
        const auto kind = item.kind();
        if ((kind == treelex::TriviaKind::LineComment || kind == treelex::TriviaKind::BlockComment) &&
            position < edit.end && position + length > edit.start) {
          // Only the part of the comment inside the edit is at stake. A comment from 18 to 23
          // under an edit from 10 to 20 is checked for its first two bytes.
          const std::uint64_t from = std::max(position, edit.start);
          const std::uint64_t to = std::min(position + length, edit.end);
          // Blanks at the ends of the removed part may move; the words must stay.
          const std::string_view piece = trim_blanks(text.substr(from, to - from));
          if (!piece.empty() && !kept_by_fix(piece)) return true;
        }
        position += length;
      }
    }
  }
  return false;
}

// Checks violations from index from onward, so a caller can limit it to those it has just
// appended. The flag is set but never cleared, and one hint serves the whole run because the fixes
// tend to follow text order.
void mark_comment_removals_unsafe(const Document& document, Violations& out, std::size_t from) {
  std::size_t hint = 0;
  for (std::size_t i = from; i < out.size(); ++i) {
    Violation& v = out[i];
    if (v.fix && !v.unsafe_fix && fix_removes_comment_text(document, *v.fix, hint)) v.unsafe_fix = true;
  }
}

// Stricter than mark_comment_removals_unsafe: an edit that touches a comment sets the flag even if
// a replacement writes the same words back.
void guard_comment_deletions(const Document& document, Violations& out, std::size_t from) {
  for (std::size_t i = from; i < out.size(); ++i) {
    Violation& v = out[i];
    if (!v.fix || v.unsafe_fix) continue;
    for (const FixEdit& edit : *v.fix) {
      if (range_holds_comment(document, edit.start, edit.end)) {
        v.unsafe_fix = true;
        break;
      }
    }
  }
}

}  // namespace dulko
