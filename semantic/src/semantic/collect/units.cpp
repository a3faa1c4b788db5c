// Design units linked after the collect pass: primaries to their secondaries, and the
// order in which the resolve pass takes them.
#include "semantic/collect/collector.hpp"

namespace semantic::detail {

// Registers each new primary unit under its library and name, ties architectures and package
// bodies to the primaries they complete, and sorts units so that dependencies come first. Units
// are handled by their index in `units_`, with `none` standing for a failed lookup. `link_units`
// fills the primary, architecture and declaration tables that the small lookups read, and sets the
// `extends` links that `find_in_region` follows. `unit_order` finds its edges through the same
// primary table, so linking has to come first.
const Unit* Collector::unit_of_decl(std::uint32_t id) const {
  auto it = unit_by_decl_.find(id);
  return it == unit_by_decl_.end() ? nullptr : &units_[it->second];
}

// Accepts `none` as the library, so the result of a failed `find_library` can be passed straight
// in. The unit returned may be of any primary kind; a caller that needs an entity or a package
// checks that itself.
std::uint32_t Collector::primary_unit(std::uint32_t library, const std::string& name) const {
  if (library == none) return none;
  auto it = libraries_[library].primaries.find(name);
  return it == libraries_[library].primaries.end() ? none : it->second;
}

// `entity` is the unit index of the primary, the key under which `link_units` files architecture
// names. A duplicate architecture is listed twice there, which does not change the answer.
bool Collector::has_architecture(std::uint32_t entity, const std::string& name) const {
  auto it = architectures_.find(entity);
  return it != architectures_.end() && std::find(it->second.begin(), it->second.end(), name) != it->second.end();
}

// False as soon as one library clause or one pending edge names a library that is not known.
// "work" is exempt because it stands for the unit's own library and needs no lookup.
bool Collector::self_contained() const {
  for (const Decl& decl : decls_) {
    if (decl.kind == DeclKind::Library && decl.library == none) return false;
  }
  for (const PendingEdge& edge : pending_edges_) {
    if (edge.library != "work" && find_library(edge.library) == none) return false;
  }
  return true;
}

bool Collector::is_primary(DeclKind kind) {
  return kind == DeclKind::Entity || kind == DeclKind::Package ||
         kind == DeclKind::PackageInstance || kind == DeclKind::Configuration ||
         kind == DeclKind::Context;
}

// Handles only what was collected from `from` onwards, while the tables keep what earlier calls
// put there. Primaries are registered in a full pass of their own, so a body or architecture finds
// its primary even when that comes later.
void Collector::link_units(CollectHost& host, const Start& from) {
  for (std::uint32_t u = from.unit; u < units_.writable().size(); ++u) {
    Unit& unit = units_.writable()[u];
    unit_by_decl_.emplace(unit.decl, u);
    if (!is_primary(unit.kind)) continue;
    // All primary kinds of a library share this one table, so an entity and a package of the same
    // name clash. The first one keeps the name and later ones stay unreachable through it.
    auto [it, inserted] = libraries_.writable()[unit.library].primaries.try_emplace(unit.name, u);
    if (inserted) continue;
    const Unit& first = units_.writable()[it->second];
    // A source with parse errors gets no report here, but its units are still linked.
    if (!sources_[unit.source].has_parse_errors) {
      host.report(Code::Duplicate,
                  "A primary unit has already been declared with name " + single_quoted(unit.name) +
                      " in library " + single_quoted(libraries_[unit.library].name),
                  unit.source, unit.start, unit.end,
                  {{range(first.source, first.start, first.end), "Previously defined here"}});
    }
  }
  std::unordered_map<std::string, std::uint32_t> secondaries;
  for (std::uint32_t u = from.unit; u < units_.writable().size(); ++u) {
    Unit& unit = units_.writable()[u];
    if (unit.kind != DeclKind::Architecture && unit.kind != DeclKind::PackageBody) continue;
    const std::uint32_t primary = primary_unit(unit.library, unit.primary);
    const bool reporting_unit = !sources_[unit.source].has_parse_errors;
    // For library 2, architecture rtl of cpu gives "2", "cpu" and "rtl" joined by \x01. A package
    // body leaves the last part empty, so any second body of the same package meets the first
    // one's key.
    std::string key = std::to_string(unit.library) + '\x01' + unit.primary + '\x01' +
                      (unit.kind == DeclKind::Architecture ? unit.name : std::string());
    auto [it, inserted] = secondaries.try_emplace(std::move(key), u);
    if (!inserted && reporting_unit) {
      const Unit& first = units_.writable()[it->second];
      std::string message =
          unit.kind == DeclKind::Architecture
              ? "Duplicate architecture " + single_quoted(unit.name) + " of entity " + single_quoted(unit.primary)
              : "Duplicate package body of package " + single_quoted(unit.primary);
      host.report(Code::Duplicate, std::move(message), unit.source, unit.start, unit.end,
                  {{range(first.source, first.start, first.end), "Previously defined here"}});
    }
    // Comes after the duplicate check, so two equal architectures are reported even when their
    // entity is not found.
    if (primary == none) continue;
    const Unit& target = units_.writable()[primary];
    const DeclKind wanted =
        unit.kind == DeclKind::Architecture ? DeclKind::Entity : DeclKind::Package;
    if (target.kind != wanted) continue;
    // Only the first of several duplicates sees into its primary's region.
    if (inserted) regions_.writable()[unit.region].extends = target.region;
    if (unit.kind == DeclKind::Architecture) architectures_[primary].push_back(unit.name);
    if (target.source == unit.source && target.start > unit.start && reporting_unit) {
      host.report(Code::DeclaredBefore,
                  std::string(kind_word(unit.kind)) + " " + single_quoted(unit.name) + " declared before " +
                      std::string(kind_word(target.kind)) + " " + single_quoted(target.name),
                  unit.source, unit.start, unit.end, {});
    }
  }
  // Nested package bodies and protected type bodies extend their declarations.
  for (std::size_t i = from.nested; i < nested_bodies_.size(); ++i) {
    // Runs after the loop above because the search may have to go from a package body's region
    // into the package it extends, where the nested package is declared.
    const std::uint32_t id = nested_bodies_[i];
    const std::uint32_t declaration = find_in_region(decls_.writable()[id].region, decls_.writable()[id].name,
                                                     DeclKind::Package);
    if (declaration != none) regions_.writable()[decls_.writable()[id].inner].extends = decls_.writable()[declaration].inner;
  }
  for (std::size_t i = from.protected_bodies; i < protected_bodies_.size(); ++i) {
    // Follows the nested packages for the same reason: a type body inside a nested package body
    // finds its type through the link just set.
    const std::uint32_t id = protected_bodies_[i];
    const std::uint32_t declaration = find_in_region(decls_.writable()[id].region, decls_.writable()[id].name,
                                                     DeclKind::ProtectedType);
    if (declaration != none) regions_.writable()[decls_.writable()[id].inner].extends = decls_.writable()[declaration].inner;
  }
}

// A declaration of `kind` named `name` in `region` or in what it extends.
std::uint32_t Collector::find_in_region(std::uint32_t region, const std::string& name, DeclKind kind) const {
  // A name present only with another kind does not end the search; it goes on in the extended
  // region.
  for (std::uint32_t r = region; r != none; r = regions_[r].extends) {
    auto it = regions_[r].names.find(name);
    if (it == regions_[r].names.end()) continue;
    for (std::uint32_t id : it->second) {
      if (decls_[id].kind == kind) return id;
    }
  }
  return none;
}

// Units in dependency order; every cycle is reported where its units name each other.
// The units before `first_unit` are resolved already: their components are complete, so
// the edges into them take no part.
std::vector<std::uint32_t> Collector::unit_order(CollectHost& host, std::uint32_t first_unit) const {
  const std::size_t n = units_.size();
  std::vector<std::vector<UnitEdge>> edges(n);
  auto add_edge = [&](std::uint32_t from, std::uint32_t to, std::uint64_t start,
                      std::uint64_t end) {
    // Drops names that lead to no known unit, so callers need not test their lookups.
    if (to == none || from < first_unit || to < first_unit) return;
    edges[from].push_back({from, to, units_[from].source, start, end});
  };
  for (std::uint32_t u = first_unit; u < n; ++u) {
    const Unit& unit = units_[u];
    if (unit.kind == DeclKind::Architecture || unit.kind == DeclKind::PackageBody ||
        unit.kind == DeclKind::Configuration) {
      add_edge(u, primary_unit(unit.library, unit.primary), unit.start, unit.end);
    }
  }
  for (const PendingEdge& edge : pending_edges_) {
    if (edge.unit < first_unit) continue;
    const Unit& unit = units_[edge.unit];
    std::uint32_t library = none;
    if (edge.library == "work") {
      library = unit.library;
    } else {
      library = find_library(edge.library);
    }
    const std::uint32_t target = primary_unit(library, edge.name);
    add_edge(edge.unit, target, edge.at.start, edge.at.end);
  }
  // Tarjan's strongly connected components, iteratively.
  std::vector<std::uint32_t> index(n, none), low(n, 0), component(n, none);
  std::vector<bool> on_stack(n, false);
  std::vector<std::uint32_t> stack;
  std::vector<std::vector<std::uint32_t>> components;
  std::uint32_t counter = 0;
  for (std::uint32_t root = first_unit; root < n; ++root) {
    if (index[root] != none) continue;
    std::vector<std::pair<std::uint32_t, std::size_t>> work{{root, 0}};
    index[root] = low[root] = counter++;
    stack.push_back(root);
    on_stack[root] = true;
    while (!work.empty()) {
      auto& [v, next] = work.back();
      if (next < edges[v].size()) {
        // `next` advances before any descent, so the vertex resumes at its following edge.
        const std::uint32_t w = edges[v][next++].to;
        if (index[w] == none) {
          index[w] = low[w] = counter++;
          stack.push_back(w);
          on_stack[w] = true;
          // May move the elements of `work`, leaving `v` and `next` dangling; neither may be used
          // again before the next round rebinds them.
          work.emplace_back(w, 0);
        } else if (on_stack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      const std::uint32_t done = v;
      work.pop_back();
      // Hands the finished vertex's low value to the one that reached it, as a return from
      // recursion would.
      if (!work.empty()) low[work.back().first] = std::min(low[work.back().first], low[done]);
      // With edges 0→1, 1→2 and 2→1, unit 2 gets low 1 and closes nothing. Unit 1 then has low
      // equal to index and pops 2 and 1 as one component; 0 follows alone, giving the order 2, 1,
      // 0.
      if (low[done] == index[done]) {
        std::vector<std::uint32_t> members;
        std::uint32_t w = none;
        do {
          w = stack.back();
          stack.pop_back();
          on_stack[w] = false;
          component[w] = static_cast<std::uint32_t>(components.size());
          members.push_back(w);
        } while (w != done);
        components.push_back(std::move(members));
      }
    }
  }
  // Tarjan emits components dependencies first.
  std::vector<std::uint32_t> order;
  order.reserve(n);
  for (const auto& members : components) {
    for (std::uint32_t u : members) order.push_back(u);
  }
  for (std::uint32_t u = first_unit; u < n; ++u) {
    if (sources_[units_[u].source].has_parse_errors) continue;
    for (const UnitEdge& edge : edges[u]) {
      // A unit that names itself forms a component of one, so the size test alone would miss it.
      const bool cyclic = edge.to == u || (component[edge.to] == component[u] &&
                                           components[component[u]].size() > 1);
      if (!cyclic) continue;
      if (units_[u].kind == DeclKind::Architecture || units_[u].kind == DeclKind::PackageBody ||
          units_[u].kind == DeclKind::Configuration) {
        // The implied edge from a secondary unit or configuration to its primary carries the
        // unit's own start. It helps form the cycle but is not reported, leaving the report to the
        // names written in the text.
        if (edge.start == units_[u].start) continue;
      }
      host.report(Code::CircularDependency, "Found circular dependency", edge.source, edge.start,
                  edge.end, {});
    }
  }
  return order;
}

}  // namespace semantic::detail
