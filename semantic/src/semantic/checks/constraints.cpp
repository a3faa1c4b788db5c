// Index constraints on an array subtype whose indices are already constrained, and objects
// whose subtype leaves them unconstrained.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

namespace {

bool has_open(const SyntaxNode& node) {
  bool found = false;
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (treelex::SyntaxElement child = treelex::children_with_tokens_next(it); !child.is_none() && !found;
       child = treelex::children_with_tokens_next(it)) {
    if (child.is_token()) {
      found = child.as_token().kind() == TokenKind::Open;
    } else {
      found = has_open(child.as_node());
    }
  }
  return found;
}

}  // namespace

// Whether the first parenthesis of `mark`, the type mark of a subtype indication, fixes
// every index: it is there and leaves none open.
bool fixes_indices(const SyntaxNode& mark) {
  SyntaxNode first;
  for_each_node(mark, [&](const SyntaxNode& part) {
    if (first.is_none() && part.kind() == NodeKind::ParenthesizedName) first = part;
  });
  return !first.is_none() && !has_open(first);
}

// Only arrays of scalars are judged: a composite element may still take a constraint of
// its own after the indices.
bool Resolver::check_constrained_again(const SyntaxNode& constraint, std::uint32_t mark, std::uint32_t element) {
  const Decl& decl = collector_->decls()[mark];
  // A type that is not unbounded fixes its indices itself.
  const bool fixed = decl.kind == DeclKind::Type || (decl.kind == DeclKind::Subtype && typing_.of(mark).indices_fixed);
  if (!fixed) return false;
  if (!TypeContext::is_scalar_class(typing_.type_class(element)) || has_open(constraint)) return false;
  report_node(Code::IllegalConstraint, "Array constraint cannot be used for " + describe(mark), constraint);
  return true;
}

// A signal or variable declared with a bare type mark whose indices are all open, which
// leaves it no bounds.
void Resolver::check_unconstrained_object(const SyntaxNode& indication, const NamePrefix& mark_prefix) {
  std::size_t nodes = 0;
  for_each_node(indication, [&](const SyntaxNode&) { ++nodes; });
  // A resolution indication or a constraint beside the mark is not read here.
  if (nodes != 1 || mark_prefix.decls.size() != 1 || mark_prefix.next != mark_prefix.parts.size()) return;
  const std::uint32_t mark = mark_prefix.decls[0];
  const Decl& decl = collector_->decls()[mark];
  if (decl.kind != DeclKind::Type && !(decl.kind == DeclKind::Subtype && !typing_.of(mark).constrained)) return;
  const TypeInfo* info = typing_.info(base_of_decl(mark));
  if (info == nullptr || info->type_class != TypeClass::Array || !info->unbounded || info->dims == 0) return;
  report_node(Code::TooFewConstraints,
              "Too few index constraints for " + describe(mark) + ". Got 0 but expected " +
                  std::to_string(info->dims),
              indication);
}

}  // namespace semantic::detail
