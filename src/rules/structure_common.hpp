// Pieces shared by the structure and transform rule checks: preambles and epilogues of
// constructs, child lookups, option readers, the edits that delete tokens and nodes, and
// the message table of the end-of-construct rules.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/rule_settings.hpp"
#include "document/document.hpp"
#include "rules/rule_context.hpp"
#include "rules/declared_names.hpp"
#include "rules/violation.hpp"
#include "syntax/node.hpp"
#include "parser/node_kind.hpp"
#include "tokens/token_kind.hpp"

namespace dulko {

/// The first direct child of `construct` that is one of the preamble kinds, or none.
treelex::SyntaxNode preamble_of(const treelex::SyntaxNode& construct);
/// The first direct child of `construct` that is one of the epilogue kinds, or none.
treelex::SyntaxNode epilogue_of(const treelex::SyntaxNode& construct);
/// The lower-case text of a keyword kind ("entity", "package").
std::string_view keyword_text(treelex::TokenKind keyword);

/// Whether option `name` is exactly the text "remove" (tags looked through).
bool option_is_remove(const ResolvedRuleSettings& settings, std::string_view name);
/// Whether `action` is exactly the text "remove".
inline bool action_is_remove(const ResolvedRuleSettings& settings) { return option_is_remove(settings, "action"); }
/// The text of option `name` when it is a string (tags looked through), else none.
const std::string* option_text(const ResolvedRuleSettings& settings, std::string_view name);
/// The option when it is a non-negative integer (tags looked through), else none.
std::optional<std::uint64_t> option_uint(const ResolvedRuleSettings& settings, std::string_view name);

/// Whether an end-of-construct rule adds or removes.
enum class EndMode : std::uint8_t { Add, Remove };
/// The message of an end-of-construct rule; `argument` fills the "{}" where there is one.
std::string end_rule_message(std::string_view rule_id, EndMode mode, std::string_view argument);

/// Deletes `token` with everything between it and the token before it (trivia included).
FixEdit deletion_edit(const Document& document, const treelex::SyntaxToken& token);

/// Text start and end of a token.
inline std::uint64_t text_end(const treelex::SyntaxToken& token) {
  return token.offset() + token.full_len();
}

/// A finding over the text of `token`.
Violation token_violation(std::string message, std::string_view rule_id, const treelex::SyntaxToken& token,
                          bool severity_error);

/// Text of a token with invalid UTF-8 replaced by U+FFFD.
std::string lossy_text(std::string_view bytes);

/// The token after `token` in the document's token list (the end-of-file token counts),
/// or none for the last token and for a token that is not in the list.
treelex::SyntaxToken next_document_token(const Document& document, const treelex::SyntaxToken& token);

/// Another rule's settings, when that rule is enabled and fixable under the context's
/// configuration; null for an id the registry does not hold.
const ResolvedRuleSettings* rule_settings_if_fixable(const RuleContext& ctx, std::string_view rule_id);
/// Whether a direct child token of `node` is `in`, `out`, `inout`, `buffer`, `linkage` or `view`.
bool has_mode_token(const treelex::SyntaxNode& node);
/// The node itself (when of `kind`) and every node below it of `kind`, by offset.
std::vector<treelex::SyntaxNode> sorted_descendants_of_kind(const treelex::SyntaxNode& node,
                                                            treelex::NodeKind kind);
/// Deletes `node` together with everything between it and the token before it.
FixEdit removal_edit(const Document& document, const treelex::SyntaxNode& node);

/// Every token below `node`, in document order.
std::vector<treelex::SyntaxToken> tokens_of(const treelex::SyntaxNode& node);
/// The tokens below `node` as a slice of the document's token list (which holds them
/// contiguously); empty when `node` is not of the document's tree.
treelex::TokenList node_tokens(const Document& document, const treelex::SyntaxNode& node);
/// Whether the leading trivia of `token` hold a line or block comment.
bool has_comment_trivia(const treelex::SyntaxToken& token);

}  // namespace dulko

namespace dulko {

/// Marks unsafe every fix appended from index `from` on whose edits would delete or
/// overwrite a comment: such a fix is applied only on explicit request.
void guard_comment_deletions(const Document& document, Violations& out, std::size_t from);

/// Whether applying `edits` would lose words of a comment: a comment (or part of one)
/// inside a replaced range whose text none of the replacements carries on. `hint` is the
/// token where the search for an edit's first token starts (any value does); it is left
/// at the last one found, for the next call.
bool fix_removes_comment_text(const Document& document, std::span<const FixEdit> edits, std::size_t& hint);

/// Marks unsafe every fix appended from index `from` on that removes comment text, so it
/// is applied only with unsafe fixes allowed.
void mark_comment_removals_unsafe(const Document& document, Violations& out, std::size_t from);

}  // namespace dulko

namespace dulko {

/// Runs `guard_comment_deletions` over the findings appended while it lives.
struct GuardScope {
  GuardScope(const Document& document, Violations& out) : document(document), out(out), from(out.size()) {}
  GuardScope(const GuardScope&) = delete;
  GuardScope& operator=(const GuardScope&) = delete;
  ~GuardScope() { guard_comment_deletions(document, out, from); }

  const Document& document;
  Violations& out;
  std::size_t from;
};

}  // namespace dulko
