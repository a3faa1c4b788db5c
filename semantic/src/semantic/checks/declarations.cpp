// The checks over all declarations. A name used before its declaration in the same unit
// names what is not visible yet where it stands.
#include "semantic/checks/declarations.hpp"

namespace semantic::detail {

namespace {

// Judges the collected declarations in two sweeps: region by region for clashing names and missing
// completions, then unit by unit over the recorded name references for uses that precede their
// declaration. The first sweep follows `extends` links both ways, outwards for duplicates and
// inwards through `extended_by_` for completions. The second relies on references the resolve pass
// left in the name table, so resolving has to come first. Where another declaration could be the
// one meant, it counts a give-up instead of reporting. `judged_kind` limits that sweep to objects,
// files and types; subprograms, labels and units are left out.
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

// The members are references, so the collector, the resolver and the findings must outlive this
// object.
DeclarationChecks::DeclarationChecks(const Collector& collected, Resolver& resolver, Findings& findings)
    : collected_(collected), resolver_(resolver), names_(resolver.names()), findings_(findings) {}

void DeclarationChecks::run() {
  for (std::uint32_t r = 0; r < collected_.regions().size(); ++r) {
    // Inverts the `extends` links before any check runs: an extension may have a higher index than
    // the region it extends, so filling the map during the next loop could miss it. If region 7
    // extends region 3, `extended_by_[3]` holds 7. The entries are appended, so a second run would
    // list each extension twice.
    if (collected_.regions()[r].extends != none) extended_by_[collected_.regions()[r].extends].push_back(r);
  }
  for (std::uint32_t r = 0; r < collected_.regions().size(); ++r) {
    check_duplicates(r);
    check_completions(r);
  }
  check_use_before_declaration();
}

void DeclarationChecks::report(Code code, std::string message, std::uint32_t source, std::uint64_t start,
                               std::uint64_t end, std::vector<RelatedItem> related) {
  findings_.add(code, std::move(message), source, collected_.range(source, start, end), std::move(related));
}

SourceRange DeclarationChecks::range_of(std::uint32_t id) const {
  const Decl& decl = collected_.decls()[id];
  return collected_.range(decl.source, decl.start, decl.end);
}

// Whether `later` may stand beside `earlier` with the same name in one declarative region
// (or in a region and its extension).
bool DeclarationChecks::compatible(const Decl& earlier, const Decl& later) const {
  if (earlier.implicit || later.implicit) return true;
  if (earlier.unit_name || later.unit_name) return true;
  if (earlier.sequential_label || later.sequential_label) return true;
  // A library name may be repeated, but it clashes with a declaration of any other kind.
  if (earlier.kind == DeclKind::Library || later.kind == DeclKind::Library) {
    return earlier.kind == later.kind;
  }
  // Overloads clash only when both signatures are known and equal; "?" stands for one that could
  // not be determined and gets the benefit of the doubt. With equal signatures the order counts: a
  // declaration followed by its body passes, while a body followed by a declaration, two
  // declarations or two bodies do not.
  if (earlier.overloadable && later.overloadable) {
    if (earlier.signature == "?" || later.signature == "?") return true;
    if (earlier.signature != later.signature) return true;
    // A body completes its declaration.
    return !earlier.is_body && later.is_body;
  }
  // The test is one-way: an incomplete type must come first, and two incomplete types of one name
  // fall through to the final false.
  if (earlier.kind == DeclKind::IncompleteType && later.kind != DeclKind::IncompleteType) {
    return true;
  }
  if (earlier.kind == DeclKind::ProtectedType && later.kind == DeclKind::ProtectedBody) return true;
  if (earlier.kind == DeclKind::Constant && earlier.deferred && later.kind == DeclKind::Constant) {
    return true;
  }
  return false;
}

void DeclarationChecks::check_duplicates(std::uint32_t r) {
  const Region& region = collected_.regions()[r];
  for (const std::string* key : region.order) {
    const std::string& name = *key;
    const std::vector<std::uint32_t>& ids = region.names.at(name);
    std::vector<std::uint32_t> outer;
    if (region.extends != none) {
      // Collects the same name from the whole chain of extended regions, so that a package body's
      // declarations are also held against those of its package. All of these count as earlier
      // than the region's own.
      for (std::uint32_t e = region.extends; e != none; e = collected_.regions()[e].extends) {
        auto it = collected_.regions()[e].names.find(name);
        if (it != collected_.regions()[e].names.end()) outer.insert(outer.end(), it->second.begin(), it->second.end());
      }
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Decl& later = collected_.decls()[ids[i]];
      // Only the later declaration's source has to be free of parse errors; the earlier one may
      // still come from a source that has them.
      if (later.implicit || later.source == none || collected_.sources()[later.source].has_parse_errors) continue;
      std::uint32_t previous = none;
      for (std::uint32_t e : outer) {
        if (!compatible(collected_.decls()[e], later)) {
          previous = e;
          break;
        }
      }
      // Looks at the region's own entries only if the extended regions gave no clash, and stops at
      // the first one. Three signals of one name give two findings, on the second and the third,
      // both pointing back to the first.
      for (std::size_t j = 0; j < i && previous == none; ++j) {
        if (!compatible(collected_.decls()[ids[j]], later)) previous = ids[j];
      }
      if (previous == none) continue;
      std::string message = "Duplicate declaration of " + single_quoted(name);
      if (later.overloadable && collected_.decls()[previous].overloadable) message += " with signature " + later.signature;
      report(Code::Duplicate, std::move(message), later.source, later.start, later.end,
             {{range_of(previous), "Previously defined here"}});
    }
  }
}

// Looks in `r` alone, not in what it extends or what extends it; callers combine regions
// themselves.
bool DeclarationChecks::region_has(std::uint32_t r, const std::string& name, DeclKind kind,
                const std::function<bool(const Decl&)>& accept) const {
  auto it = collected_.regions()[r].names.find(name);
  if (it == collected_.regions()[r].names.end()) return false;
  for (std::uint32_t id : it->second) {
    if (collected_.decls()[id].kind == kind && accept(collected_.decls()[id])) return true;
  }
  return false;
}

// Regions that extend `r` (a package body of a package, a protected body).
std::vector<std::uint32_t> DeclarationChecks::extensions_of(std::uint32_t r) const {
  auto it = extended_by_.find(r);
  return it == extended_by_.end() ? std::vector<std::uint32_t>{} : it->second;
}

void DeclarationChecks::check_completions(std::uint32_t r) {
  const Region& region = collected_.regions()[r];
  for (const std::string* key : region.order) {
    const std::string& name = *key;
    for (std::uint32_t id : region.names.at(name)) {
      const Decl& decl = collected_.decls()[id];
      if (decl.implicit || decl.source == none || collected_.sources()[decl.source].has_parse_errors) continue;
      if (decl.kind == DeclKind::IncompleteType) {
        // The completion has to be in the same region, so extensions are not searched. A protected
        // type completes an incomplete type as well as a full type does.
        if (!region_has(r, name, DeclKind::Type, [](const Decl&) { return true; }) &&
            !region_has(r, name, DeclKind::ProtectedType, [](const Decl&) { return true; })) {
          report(Code::MissingFullTypeDeclaration,
                 "Missing full type declaration of incomplete type " + single_quoted(name), decl.source,
                 decl.start, decl.end,
                 {{range_of(id),
                   "The full type declaration shall occur immediately within the same "
                   "declarative part"}});
        }
      } else if (decl.kind == DeclKind::Constant && region.kind == RegionKind::Package) {
        if (decl.deferred) {
          const std::vector<std::uint32_t> bodies = extensions_of(r);
          // With no body collected for the package, nothing can be said about the missing full
          // constant, so it stays unreported.
          if (bodies.empty()) continue;
          // A full declaration in the package itself is reported as such.
          bool full = region_has(r, name, DeclKind::Constant,
                                 [](const Decl& d) { return d.has_value; });
          for (std::uint32_t b : bodies) {
            full = full || region_has(b, name, DeclKind::Constant,
                                      [](const Decl& d) { return d.has_value; });
          }
          if (!full) {
            report(Code::MissingDeferredDeclaration,
                   "Deferred constant " + single_quoted(name) +
                       " lacks corresponding full constant declaration in package body",
                   decl.source, decl.start, decl.end);
          }
        } else if (decl.has_value) {
          const auto& same = region.names.at(name);
          const bool deferred_before =
              std::any_of(same.begin(), same.end(), [&](std::uint32_t other) {
                // Ids serve as declaration order here: only a deferred constant with a smaller id
                // makes this one a misplaced completion. A constant with a value and no deferred
                // one before it is an ordinary constant.
                return other < id && collected_.decls()[other].kind == DeclKind::Constant &&
                       collected_.decls()[other].deferred;
              });
          if (deferred_before) {
            report(Code::IllegalDeferredConstant,
                   "Full declaration of deferred constant is only allowed in a package body",
                   decl.source, decl.start, decl.end);
          }
        }
      } else if (decl.kind == DeclKind::ProtectedType) {
        // In a declarative part that is not a package, the body stands beside the type in the same
        // region; for a package it is looked for in the extensions below.
        if (region_has(r, name, DeclKind::ProtectedBody, [](const Decl&) { return true; })) {
          continue;
        }
        const std::vector<std::uint32_t> bodies = extensions_of(r);
        bool found = false;
        for (std::uint32_t b : bodies) {
          found = found || region_has(b, name, DeclKind::ProtectedBody,
                                      [](const Decl&) { return true; });
        }
        // A package's protected type is completed in its body, which may be elsewhere.
        if (found || (region.kind == RegionKind::Package && bodies.empty())) continue;
        report(Code::MissingProtectedBodyType, "Missing body for protected type " + single_quoted(name),
               decl.source, decl.start, decl.end);
      }
    }
  }
}

// Whether `name` may be visible in `region` other than by a declaration of the region
// itself: declared in an enclosing region, or brought by a use clause of any of them.
bool DeclarationChecks::visible_elsewhere(std::uint32_t region, const std::string& name) {
  for (std::uint32_t r : resolver_.chain(region)) {
    const Region& current = collected_.regions()[r];
    // The region's own names are skipped, since the declaration being judged is one of them, but
    // its use clauses still count.
    if (r != region && current.names.contains(name)) return true;
    for (const UseItem& use : names_.uses(r)) {
      switch (use.kind) {
        case UseKind::AllOf:
          // A target that did not resolve, or a region not completely collected, might hold the
          // name, so both count as a yes. A wrong yes costs only a give-up, while a wrong no would
          // give a false finding.
          if (use.target == none || !collected_.regions()[use.target].complete || collected_.regions()[use.target].names.contains(name)) {
            return true;
          }
          break;
        case UseKind::Single:
          if (use.name == name) return true;
          break;
        case UseKind::LibraryAll:
          if (use.target == none || collected_.libraries()[use.target].primaries.contains(name)) return true;
          break;
        case UseKind::Opaque:
          return true;
      }
    }
  }
  return false;
}

void DeclarationChecks::check_use_before_declaration() {
  const std::vector<Reference>& references = names_.references();
  for (std::uint32_t u = 0; u < collected_.units().size(); ++u) {
    const Unit& unit = collected_.units()[u];
    if (unit.source == none || collected_.sources()[unit.source].has_parse_errors || unit.node.is_none()) continue;
    const treelex::TextRange span = treelex::node_text_range(unit.node);
    const NameTable::UnitSpan& walked = names_.span(u);
    // The span is half-open, and the second bound keeps the index inside the reference list.
    for (std::size_t k = walked.begin; k < walked.end && k < references.size(); ++k) {
      const Reference& ref = references[k];
      if (ref.decl == none || ref.source != unit.source) continue;
      const Decl& decl = collected_.decls()[ref.decl];
      if (decl.source != unit.source || decl.implicit || !judged_kind(decl.kind)) continue;
      // Keeps a reference only if the declaration starts after it and both lie in this unit. With
      // a unit spanning 100 to 900, a reference at 120 to a declaration at 300 is judged; one at
      // 300 or later is not.
      if (ref.start >= decl.start || decl.start < span.start || decl.start >= span.end || ref.start < span.start) {
        continue;
      }
      if (decl.region == none) continue;
      const Region& region = collected_.regions()[decl.region];
      // A full type after its incomplete declaration, a full constant after its deferred one.
      const auto same = region.names.find(decl.name);
      // With several declarations of the name in the region, an earlier one may be what the
      // reference means.
      if (same == region.names.end() || same->second.size() != 1) {
        ++findings_.statistics.give_ups;
        continue;
      }
      // The name may already be visible from the extended region, such as a package's constant
      // used in its body before the full declaration.
      if (region.extends != none && collected_.regions()[region.extends].names.contains(decl.name)) {
        ++findings_.statistics.give_ups;
        continue;
      }
      // Where the declaration is not visible yet, one of an outer region or a use clause
      // may be the one the name denotes.
      if (visible_elsewhere(decl.region, decl.name)) {
        ++findings_.statistics.give_ups;
        continue;
      }
      // A reference is known here by its position, not its region, so it may sit in an inner
      // region with use clauses of its own. Any region of the unit that has use clauses and is
      // outside the declaration's chain therefore leads to a give-up.
      const std::vector<std::uint32_t>& outer = resolver_.chain(decl.region);
      bool other_uses = false;
      for (std::uint32_t r : unit.regions) {
        if (!names_.uses(r).empty() && std::find(outer.begin(), outer.end(), r) == outer.end()) other_uses = true;
      }
      if (other_uses) {
        ++findings_.statistics.give_ups;
        continue;
      }
      // The finding stands on the use, not on the declaration, and reads like that of a name never
      // declared.
      report(Code::Unresolved, "No declaration of '" + decl.name + "'", ref.source, ref.start, ref.end);
    }
  }
}

}  // namespace semantic::detail
