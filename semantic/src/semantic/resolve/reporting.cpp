// The resolve pass's findings, at the positions of the source being resolved, and the
// words they name declarations with.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

// The helpers below that report at a token or a node end here. The source index is a parameter of
// its own, so a finding can be placed in a file other than the one being resolved. The byte
// positions become a range before they are stored.
void Resolver::report(Code code, std::string message, std::uint32_t source, std::uint64_t start,
                      std::uint64_t end, std::vector<RelatedItem> related) {
  findings_->add(code, std::move(message), source, range(source, start, end), std::move(related));
}

// The token's position is read against current_source_, so it must be a token of the unit being
// resolved.
void Resolver::report_at(Code code, std::string message, const SyntaxToken& token,
                         std::vector<RelatedItem> related) {
  const treelex::TextRange r = treelex::token_text_range(token);
  report(code, std::move(message), current_source_, r.start, r.end, std::move(related));
}

void Resolver::report_node(Code code, std::string message, const SyntaxNode& node) {
  report_node(code, std::move(message), node, {});
}

void Resolver::report_node(Code code, std::string message, const SyntaxNode& node,
                           std::vector<RelatedItem> related) {
  const treelex::TextRange r = treelex::node_text_range(node);
  report(code, std::move(message), current_source_, r.start, r.end, std::move(related));
}

SourceRange Resolver::range_of(const SyntaxToken& token) const {
  const treelex::TextRange r = treelex::token_text_range(token);
  return range(current_source_, r.start, r.end);
}

// The range is built from the declaration's own source, so the related item may point into another
// file than the finding does.
RelatedItem Resolver::related_at_decl(std::uint32_t id, std::string message) const {
  const Decl& decl = collector_->decls()[id];
  return {range(decl.source, decl.start, decl.end), std::move(message)};
}

std::string_view Resolver::library_of(std::uint32_t id) const {
  const Decl& decl = collector_->decls()[id];
  // A declaration with no source has no library to look up; none must not be used as an index
  // below.
  if (decl.source == none) return {};
  return collector_->libraries()[collector_->sources()[decl.source].library].name;
}

// Gives the kind word, a space and the name in single quotes, ready to stand inside a message.
std::string Resolver::describe(std::uint32_t id) const {
  const Decl& decl = collector_->decls()[id];
  return std::string(kind_word(decl.kind)) + " '" + decl.name + "'";
}

}  // namespace semantic::detail
