// Objects against their class and mode: targets that cannot be assigned, shared
// variables of a type that is not protected.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

// A signal assignment to a port or signal parameter of mode `in`; forces stay legal, as
// they may drive the effective value of an input.
bool Resolver::check_target_mode(const SyntaxNode& name, std::uint32_t id, const SyntaxNode& target) {
  const Decl& decl = collector_->decls()[id];
  if (decl.kind != DeclKind::Port && decl.kind != DeclKind::Parameter) return false;
  if (decl.mode != InterfaceMode::In || decl.mode_view) return false;
  if (decl.kind == DeclKind::Parameter && decl.object_class != "signal" && decl.object_class != "variable") {
    return false;
  }
  switch (target.parent().kind()) {
    case NodeKind::SimpleForceAssignment:
    case NodeKind::ConditionalForceAssignment:
    case NodeKind::SelectedForceAssignment:
    case NodeKind::SimpleReleaseAssignment:
      return false;
    default:
      break;
  }
  report_node(Code::MismatchedKinds, describe(id) + " of mode in may not be the target of an assignment", name);
  return true;
}

void Resolver::check_shared_variable_type(const SyntaxNode& indication, std::uint32_t type) {
  if (type == none || indication.is_none() || !reporting()) return;
  const TypeClass c = typing_.type_class(type);
  if (c == TypeClass::Unknown) {
    count_give_up();
    return;
  }
  if (c == TypeClass::Protected) return;
  report_node(Code::MismatchedKinds, "Expected protected type, got " + describe(type), indication);
}

}  // namespace semantic::detail
