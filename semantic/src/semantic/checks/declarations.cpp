// Names used before their declaration in the same unit: the declaration is not visible
// yet where the name stands.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

namespace {

bool judged_kind(DeclKind kind) {
  switch (kind) {
    case DeclKind::Constant:
    case DeclKind::Signal:
    case DeclKind::Variable:
    case DeclKind::SharedVariable:
    case DeclKind::File:
    case DeclKind::Type:
    case DeclKind::Subtype:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Whether `name` may be visible in `region` other than by a declaration of the region
// itself: declared in an enclosing region, or brought by a use clause of any of them.
bool Resolver::visible_elsewhere(std::uint32_t region, const std::string& name) {
  for (std::uint32_t r : chain(region)) {
    const Region& current = collector_->regions()[r];
    if (r != region && current.names.contains(name)) return true;
    for (const UseItem& use : names_.uses(r)) {
      switch (use.kind) {
        case UseKind::AllOf:
          if (use.target == none || !collector_->regions()[use.target].complete || collector_->regions()[use.target].names.contains(name)) {
            return true;
          }
          break;
        case UseKind::Single:
          if (use.name == name) return true;
          break;
        case UseKind::LibraryAll:
          if (use.target == none || collector_->libraries()[use.target].primaries.contains(name)) return true;
          break;
        case UseKind::Opaque:
          return true;
      }
    }
  }
  return false;
}

void Resolver::check_use_before_declaration() {
  const std::vector<Reference>& references = names_.references();
  for (std::uint32_t u = 0; u < collector_->units().size(); ++u) {
    const Unit& unit = collector_->units()[u];
    if (unit.source == none || collector_->sources()[unit.source].has_parse_errors || unit.node.is_none()) continue;
    const treelex::TextRange span = treelex::node_text_range(unit.node);
    const NameTable::UnitSpan& walked = names_.span(u);
    for (std::size_t k = walked.begin; k < walked.end && k < references.size(); ++k) {
      const Reference& ref = references[k];
      if (ref.decl == none || ref.source != unit.source) continue;
      const Decl& decl = collector_->decls()[ref.decl];
      if (decl.source != unit.source || decl.implicit || !judged_kind(decl.kind)) continue;
      if (ref.start >= decl.start || decl.start < span.start || decl.start >= span.end || ref.start < span.start) {
        continue;
      }
      if (decl.region == none) continue;
      const Region& region = collector_->regions()[decl.region];
      // A full type after its incomplete declaration, a full constant after its deferred one.
      const auto same = region.names.find(decl.name);
      if (same == region.names.end() || same->second.size() != 1) {
        count_give_up();
        continue;
      }
      if (region.extends != none && collector_->regions()[region.extends].names.contains(decl.name)) {
        count_give_up();
        continue;
      }
      // Where the declaration is not visible yet, one of an outer region or a use clause
      // may be the one the name denotes.
      if (visible_elsewhere(decl.region, decl.name)) {
        count_give_up();
        continue;
      }
      const std::vector<std::uint32_t>& outer = chain(decl.region);
      bool other_uses = false;
      for (std::uint32_t r : unit.regions) {
        if (!names_.uses(r).empty() && std::find(outer.begin(), outer.end(), r) == outer.end()) other_uses = true;
      }
      if (other_uses) {
        count_give_up();
        continue;
      }
      report(Code::Unresolved, "No declaration of '" + decl.name + "'", ref.source, ref.start, ref.end);
    }
  }
}

}  // namespace semantic::detail
