// lint_790: signals declared in an architecture, block or generate body whose every use
// lies inside one block or generate body nested below, with the edits that move each
// declaration there. Apart from the other design analyses because the language server's
// move action reads the same records.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"
#include "util/text_edit.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// An architecture body, block statement or generate body; `parent` is none only for the
/// architecture body (region 0).
struct ScopeRegion {
  treelex::SyntaxNode node;
  std::optional<std::size_t> parent;
};

/// One identifier token met by the walk.
struct ScopeOccurrence {
  std::size_t region = 0;
  treelex::SyntaxToken token;
  bool declaring = false;
  bool in_declarative_part = false;
};

/// A signal declaration and the region whose declarations hold it.
struct ScopeDeclaration {
  treelex::SyntaxNode node;
  std::size_t region = 0;
};

/// What the walk records for one architecture body.
struct ScopeIndex {
  std::vector<ScopeRegion> regions;
  std::vector<ScopeOccurrence> occurrences;
  std::vector<ScopeDeclaration> declarations;
  /// Lowered identifier text to the indices of its occurrences, in walk order.
  std::map<std::string, std::vector<std::size_t>, std::less<>> names;
};

/// A signal that can be declared in an inner region, with the edits that move it there.
struct NarrowScopeSignal {
  /// The name as written in its declaration.
  std::string name;
  /// "block 'b1'", "generate 'g'", "the else branch of generate 'g'" and the like.
  std::string region;
  /// The removal and the insertion, sorted by start, then end.
  std::vector<TextEdit> edits;
  /// The byte range of the name's text in the declaration.
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  /// The target region is a for-generate body: each iteration gets a signal of its own.
  bool per_iteration = false;
};

/// Walks `node` in `region` into `index`; started on an architecture body (whose region,
/// 0, the caller has appended) with `in_declarative_part` false.
void collect_scope_uses(ScopeIndex& index, const treelex::SyntaxNode& node, std::size_t region,
                        bool in_declarative_part);

/// The regions from `region` up to the architecture body: itself, its parent, ..., 0.
std::vector<std::size_t> region_chain(const std::vector<ScopeRegion>& regions, std::size_t region);

/// The first identifier of the node's statement label as written, in single quotes; empty
/// without a label.
std::string statement_label_text(const treelex::SyntaxNode& node);

/// The spaces and tabs that begin the line holding `offset`.
std::string_view line_indentation(std::string_view text, std::uint64_t offset);

/// Decides one declared name of `declaration` (in region `declaration_region`): the record
/// that moves it, or none when it stays.
std::optional<NarrowScopeSignal> evaluate_signal_scope(const Document& document, const ScopeIndex& index,
                                                       const treelex::SyntaxNode& declaration,
                                                       std::size_t declaration_region,
                                                       const treelex::SyntaxToken& name,
                                                       const std::vector<treelex::SyntaxToken>& names);

/// Every movable signal of the document: architectures in document order, declarations in
/// walk order, names in declaration order.
std::vector<NarrowScopeSignal> find_narrow_scope_signals(const Document& document);

/// lint_790 findings of the document, in position order.
LintFindings check_lint_790(const Document& document, std::string_view path);

}  // namespace dulko
