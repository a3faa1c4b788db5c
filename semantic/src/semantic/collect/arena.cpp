// The arena the collect pass fills: sources, libraries, regions and declarations, each
// region's names in order of declaration, and the interfaces of the regions.
#include "semantic/collect/collector.hpp"

namespace semantic::detail {

// Marks how many sources, units, declarations, nested package bodies and protected bodies exist
// now. The mark has to be taken before add_sources: collect begins its loops at the marked source,
// so a mark taken afterwards would leave the new sources uncollected.
Collector::Start Collector::start_here() const {
  return Start{static_cast<std::uint32_t>(sources_.size()), static_cast<std::uint32_t>(units_.size()),
               static_cast<std::uint32_t>(decls_.size()), nested_bodies_.size(), protected_bodies_.size()};
}

void Collector::add_sources(const std::vector<AnalysisSource>& inputs) {
  for (const AnalysisSource& input : inputs) {
    SourceInfo info;
    info.source = input.source;
    info.library = library_index(input.library);
    // The flag outlives this loop: open_region copies it, inverted, into the `complete` field of
    // each region opened for the source, and interface_of then answers null for such a region.
    info.has_parse_errors = !input.source->parse_errors.empty();
    sources_.push_back(std::move(info));
  }
}

// A copy's region orders point at the original's name keys until they are pointed at
// its own.
void Collector::own_name_keys() {
  for (Region& region : regions_.writable()) region.own_name_keys();
}

// Moves the names out, so afterwards the declarations no longer hold theirs and nothing may read
// `decl.name`. Both vectors are filled in arena order; if they arrive empty, the entry at index i
// belongs to declaration i.
void Collector::hand_out_names(std::vector<std::string>& names, std::vector<std::string_view>& kinds) {
  names.reserve(decls_.size());
  kinds.reserve(decls_.size());
  for (Decl& decl : decls_.writable()) {
    names.push_back(std::move(decl.name));
    kinds.push_back(kind_word(decl.kind));
  }
}

Position Collector::position(std::uint32_t source, std::uint64_t offset) const {
  const Source& text = *sources_[source].source;
  return text.lines.at(text.text, offset);
}

SourceRange Collector::range(std::uint32_t source, std::uint64_t start, std::uint64_t end) const {
  return {sources_[source].source->path, position(source, start), position(source, end)};
}

std::uint32_t Collector::library_index(std::string_view name) {
  // The spelling must match exactly here, so "Lib" and "lib" become two libraries. An unknown name
  // is added, whereas find_library answers `none` for it.
  for (std::uint32_t i = 0; i < libraries_.writable().size(); ++i) {
    if (libraries_.writable()[i].name == name) return i;
  }
  libraries_.writable().push_back({std::string(name), {}});
  return static_cast<std::uint32_t>(libraries_.writable().size() - 1);
}

// `name` as the design writes it, folded; the library map's names are kept as written,
// and a logical name matches them in any case.
std::uint32_t Collector::find_library(std::string_view name) const {
  // An exact spelling wins over one that matches after lowering. With "Lib" at 0 and "lib" at 1,
  // the name "lib" gives 1; with "Lib" alone, the second loop gives 0.
  for (std::uint32_t i = 0; i < libraries_.size(); ++i) {
    if (libraries_[i].name == name) return i;
  }
  for (std::uint32_t i = 0; i < libraries_.size(); ++i) {
    if (ascii_lower(libraries_[i].name) == name) return i;
  }
  return none;
}

// Relies on `current_unit_` and `current_source_`, which collect_unit sets first. A region with an
// opener can be found again by that node's key in `region_at`; one opened without a node, such as
// a unit's own, has to be kept by its id.
std::uint32_t Collector::open_region(RegionKind kind, std::uint32_t parent, const SyntaxNode& opener) {
  Unit& unit = units_.writable()[current_unit_];
  Region region;
  region.kind = kind;
  region.parent = parent;
  // What a broken source declares is not known in full.
  region.complete = !sources_[current_source_].has_parse_errors;
  regions_.writable().push_back(std::move(region));
  const auto id = static_cast<std::uint32_t>(regions_.writable().size() - 1);
  unit.regions.push_back(id);
  if (!opener.is_none()) unit.region_at.emplace_back(region_key(opener), id);
  return id;
}

std::uint32_t Collector::add_decl(Decl&& decl) {
  const std::uint32_t id = register_decl(std::move(decl));
  units_.writable()[current_unit_].decls.push_back(id);
  return id;
}

// Enters a declaration into the arena and its region, outside the walk order.
std::uint32_t Collector::register_decl(Decl&& decl) {
  const std::uint32_t region = decl.region;
  // Literals, units and implicit operations follow their type's declaration directly.
  const auto id = static_cast<std::uint32_t>(decls_.writable().size());
  // `last_type_` moves on for these two kinds alone, so a type must be registered before its
  // literals or units, with no other such type in between.
  if (decl.kind == DeclKind::Type || decl.kind == DeclKind::GenericType) {
    last_type_ = id;
  } else if (decl.kind == DeclKind::EnumLiteral || decl.kind == DeclKind::PhysicalUnit) {
    decl.type_of = last_type_;
  }
  if (region != none && !decl.unnamed) {
    // Overloads share one entry: functions `f` with ids 5 and 9 give `f` the list {5, 9}, while
    // `order` receives the name once, at the first of them.
    auto [it, inserted] = regions_.writable()[region].names.try_emplace(decl.name);
    if (inserted) regions_.writable()[region].order.push_back(&it->first);
    it->second.push_back(id);
  }
  decls_.writable().push_back(std::move(decl));
  return id;
}

std::uint32_t Collector::declare(DeclKind kind, const SyntaxToken& token, std::uint32_t region,
                      bool overloadable) {
  Decl decl;
  decl.kind = kind;
  decl.overloadable = overloadable;
  decl.region = region;
  decl.source = current_source_;
  decl.name = fold_token(token);
  const treelex::TextRange range = treelex::token_text_range(token);
  decl.start = range.start;
  decl.end = range.end;
  const std::uint32_t id = add_decl(std::move(decl));
  // The start offset of the name token is the key by which a declaration is found again.
  // Declarations entered through add_decl or register_decl directly get no such key.
  units_.writable()[current_unit_].decl_at.emplace_back(range.start, id);
  return id;
}

void Collector::record_interface(std::uint32_t region, std::uint32_t id, bool generic) {
  InterfaceLists& lists = interfaces_[region];
  (generic ? lists.generics : lists.formals).push_back(id);
}

void Collector::mark_interface_unknown(std::uint32_t region) { interfaces_[region].known = false; }

// Null means that the interface is not known in full, because the region is incomplete or an
// element could not be read. A region without any interface gives the shared empty lists instead,
// so a caller must keep the two answers apart.
const InterfaceLists* Collector::interface_of(std::uint32_t region) const {
  static const InterfaceLists empty;
  if (!regions_[region].complete) return nullptr;
  auto it = interfaces_.find(region);
  if (it == interfaces_.end()) return &empty;
  return it->second.known ? &it->second : nullptr;
}

void Collector::declare_implicit(std::string_view name, std::uint32_t region) {
  Region& target = regions_.writable()[region];
  auto it = target.names.find(name);
  if (it != target.names.end()) {
    for (std::uint32_t id : it->second) {
      // Only an implicit function stops the declaration; an explicit one of the same name does
      // not. Two numeric types in one region therefore share a single implicit entry per operator
      // name.
      if (decls_.writable()[id].implicit && decls_.writable()[id].kind == DeclKind::Function) return;
    }
  }
  Decl decl;
  decl.kind = DeclKind::Function;
  decl.overloadable = true;
  decl.implicit = true;
  decl.region = region;
  decl.name = name;
  decl.signature = "?";
  register_decl(std::move(decl));
}

}  // namespace semantic::detail
