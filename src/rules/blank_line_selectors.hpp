// The selectors of the blank-line policy rules: for each rule, the tokens whose blank lines
// above it governs. A rule about the space above a construct picks its first token, one
// about the space below a construct picks the token that follows it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "document/document.hpp"
#include "document/token_positions.hpp"
#include "document/node_index.hpp"

namespace dulko {

/// What a selector reads: the document (its token list), an index of its nodes and, when
/// given, the positions of its tokens.
struct BlankLineContext {
  const Document& document;
  const NodeKindIndex& node_index;
  const TokenPositions* positions = nullptr;
};

/// Appends the tokens at which a rule's policy applies; never clears `out`.
using BlankLineSelector = void (*)(const BlankLineContext& ctx, std::vector<treelex::SyntaxToken>& out);

/// One blank-line rule id and its selector.
struct BlankLineSelectorRow {
  std::string_view rule_id;
  BlankLineSelector selector;
};

/// The selectors of all 83 blank-line rules, in the byte-wise order of their ids (the order
/// of `blank_line_rules()`).
std::span<const BlankLineSelectorRow> blank_line_selectors();

/// The selector of one blank-line rule id, or null.
BlankLineSelector blank_line_selector_for(std::string_view rule_id);

// The shared workers, exposed for the selectors of other passes.

/// The first token of each node of `kind`.
void first_tokens_of_kind(const BlankLineContext& ctx, treelex::NodeKind kind, std::vector<treelex::SyntaxToken>& out);
/// The token after each node of `kind`, where there is one.
void tokens_after_kind(const BlankLineContext& ctx, treelex::NodeKind kind, std::vector<treelex::SyntaxToken>& out);
/// The token after each run of adjacent sibling nodes of `kind`.
void tokens_after_declaration_runs(const BlankLineContext& ctx, treelex::NodeKind kind,
                                   std::vector<treelex::SyntaxToken>& out);
/// For each node of `kind`, the first token of every child node of kind `child`.
void first_tokens_of_child_kind(const BlankLineContext& ctx, treelex::NodeKind kind, treelex::NodeKind child,
                                std::vector<treelex::SyntaxToken>& out);
/// For each node of `kind`, the first token of its first child node of kind `child`.
void first_token_of_first_child_kind(const BlankLineContext& ctx, treelex::NodeKind kind, treelex::NodeKind child,
                                     std::vector<treelex::SyntaxToken>& out);
/// For each node of `kind`, the token after its first child token of kind `token`.
void tokens_after_child_token(const BlankLineContext& ctx, treelex::NodeKind kind, treelex::TokenKind token,
                              std::vector<treelex::SyntaxToken>& out);
/// For each node of `kind`, the token after the begin of each of its separators.
void tokens_after_begin(const BlankLineContext& ctx, treelex::NodeKind kind, std::vector<treelex::SyntaxToken>& out);
/// The first tokens of subprogram bodies, then of subprogram declarations, whose
/// header is of kind `spec` (`FunctionSpecification` or `ProcedureSpecification`).
void first_tokens_of_subprograms(const BlankLineContext& ctx, treelex::NodeKind spec,
                                 std::vector<treelex::SyntaxToken>& out);
/// The begin keyword of every `DeclarationStatementSeparator` child of `node`.
void begin_separator_token(const treelex::SyntaxNode& node, std::vector<treelex::SyntaxToken>& out);

}  // namespace dulko
