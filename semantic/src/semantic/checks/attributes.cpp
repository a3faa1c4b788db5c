// Predefined attributes whose prefix is of a kind they do not apply to.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

// `id` is the simple name before the attribute; true when a finding was made.
bool Resolver::check_prefix_class(const SyntaxNode& name, std::uint32_t id, const std::string& attribute) {
  const Decl& decl = collector_->decls()[id];
  if (is_object_kind(decl.kind) && (attribute == "range" || attribute == "reverse_range")) {
    const TypeClass c = typing_.type_class(typing_.value_type(id));
    if (c == TypeClass::Unknown) return false;
    if (!TypeContext::is_scalar_class(c)) return false;
    report_node(Code::IllegalAttribute, "array type expected for '" + attribute + " attribute", name);
    return true;
  }
  if (decl.kind != DeclKind::Type && decl.kind != DeclKind::Subtype) return false;
  static const std::unordered_set<std::string> bounds = {"left", "right", "high", "low", "ascending"};
  if (!bounds.contains(attribute)) return false;
  switch (typing_.type_class(base_of_decl(id))) {
    case TypeClass::Record:
    case TypeClass::File:
    case TypeClass::Protected:
      report_node(Code::CannotBePrefixed,
                  describe(id) + " cannot be the the prefix of '" + attribute + " attribute", name);
      return true;
    default:
      return false;
  }
}

}  // namespace semantic::detail
