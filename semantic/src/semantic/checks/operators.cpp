// Operators whose operands no visible function takes.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

using Kind = Typed::Kind;

// The operand types are certain and every candidate's profile is known, so a call that
// none of them takes is an error; anything typing does not follow makes the check give up.
void Resolver::check_operator_match(const SyntaxToken& op, const std::string& name,
                                    const std::vector<std::pair<std::string, Typed>>& args,
                                    std::uint32_t region) {
  if (op.is_none() || !reporting() || name.empty() || name.front() != '"') return;
  // Literals fit exactly the types the language lets them fit; aggregates, null and
  // overloaded names are left to context.
  for (const auto& [formal, value] : args) {
    if (!formal.empty()) return;
    switch (value.kind) {
      case Kind::Type:
        if (typing_.type_class(value.type) == TypeClass::Unknown) return;
        break;
      case Kind::UniversalInteger:
      case Kind::UniversalReal:
      case Kind::Character:
      case Kind::String:
      case Kind::BitString:
        break;
      default:
        return;
    }
  }
  bool typed_operand = false;
  for (const auto& arg : args) typed_operand = typed_operand || arg.second.kind == Kind::Type;
  if (!typed_operand) return;
  if (region_uncertain(region)) {
    count_give_up();
    return;
  }
  // `type_operator` has just looked the operator up for this region.
  const Lookup& found = typer_.operator_lookup(*this, region, name);
  if (found.status != Lookup::Status::Found || !found.complete || found.decls.empty()) {
    count_give_up();
    return;
  }
  bool implicit = false;
  for (std::uint32_t id : found.decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.kind != DeclKind::Function || decl.uninstantiated) {
      count_give_up();
      return;
    }
    if (decl.implicit) {
      implicit = true;
      continue;
    }
    const std::vector<std::uint32_t>* profile = typing_.parameters(id);
    if (profile == nullptr || typing_.value_type(id) == none) {
      count_give_up();
      return;
    }
    for (std::uint32_t param : (*profile)) {
      if (typing_.type_class(typing_.value_type(param)) == TypeClass::Unknown) {
        count_give_up();
        return;
      }
    }
    if (overloads().call_fits(id, args)) return;
  }
  if (implicit) {
    bool unknown = false;
    const std::vector<std::uint32_t> predefined = overloads().predefined_results(name, args, unknown);
    if (unknown) {
      count_give_up();
      return;
    }
    if (!predefined.empty()) return;
  }
  report_at(Code::Unresolved, "Found no match for operator " + name, op);
}

}  // namespace semantic::detail
