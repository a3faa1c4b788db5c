// The collect pass: it declares the units of the sources, their regions and declarations,
// and links the units, building the model that the later passes read as it left it. It
// reads no name; the resolve pass finds what it made by the tokens and nodes that made it.
// Its findings go out through the narrow `CollectHost`. Internal to the library.
#pragma once

#include "semantic/analysis.hpp"
#include "semantic/collect/model.hpp"
#include "semantic/text.hpp"
#include "semantic/tree_reading.hpp"
#include "semantic/walk.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace semantic::detail {

struct SourceInfo {
  const Source* source = nullptr;
  std::uint32_t library = none;
  bool has_parse_errors = false;
};

// What the collect pass needs from the analysis around it: a place for its findings.
class CollectHost {
 public:
  virtual void report(Code code, std::string message, std::uint32_t source, std::uint64_t start,
                      std::uint64_t end, std::vector<RelatedItem> related) = 0;

 protected:
  ~CollectHost() = default;
};

class Collector : private WalkingPass<Collector> {
  friend class WalkingPass<Collector>;

 public:
  // Where a step of the analysis begins: the sources, units, declarations, bodies and
  // dependencies before these were handled by an earlier step.
  struct Start {
    std::uint32_t source = 0;
    std::uint32_t unit = 0;
    std::uint32_t decl = 0;
    std::size_t nested = 0;
    std::size_t protected_bodies = 0;
  };
  Start start_here() const;

  // ---- Building the model ----------------------------------------------------------------

  // The library of that name, made known when it is not yet.
  std::uint32_t library_index(std::string_view name);
  // Appends the sources that a later step analyses.
  void add_sources(const std::vector<AnalysisSource>& inputs);
  // Declares the units of the sources from `from` on and links them to each other and to
  // the units before them.
  void collect(CollectHost& host, const Start& from);
  // Units from `first_unit` on in dependency order; every cycle is reported where its
  // units name each other.
  std::vector<std::uint32_t> unit_order(CollectHost& host, std::uint32_t first_unit) const;
  // After a copy: the regions' name orders point at the copy's own keys.
  void own_name_keys();
  // Moves the declarations' names out, with their kinds; the model is done with.
  void hand_out_names(std::vector<std::string>& names, std::vector<std::string_view>& kinds);

  // ---- Reading the model -----------------------------------------------------------------

  const std::vector<SourceInfo>& sources() const { return sources_; }
  const Frozen<Library>& libraries() const { return libraries_; }
  const Frozen<Unit>& units() const { return units_; }
  const Frozen<Decl>& decls() const { return decls_; }
  const Regions<Region>& regions() const { return regions_; }
  // The copy of a region that a later pass changes, read in the collected one's place.
  Region& region_copy(std::uint32_t region) { return regions_.edit(region); }

  // `name` as the design writes it, folded; none when no library has that name.
  std::uint32_t find_library(std::string_view name) const;
  std::uint32_t primary_unit(std::uint32_t library, const std::string& name) const;
  // The unit whose declaration `id` is, or null.
  const Unit* unit_of_decl(std::uint32_t id) const;
  // Whether the entity unit `entity` has an architecture named `name`.
  bool has_architecture(std::uint32_t entity, const std::string& name) const;
  // A declaration of `kind` named `name` in `region` or in what it extends.
  std::uint32_t find_in_region(std::uint32_t region, const std::string& name, DeclKind kind) const;
  // Whether `region` holds, beside `id`, a library declaration that denotes its library.
  bool same_library_named(std::uint32_t region, std::uint32_t id) const;
  // The interface recorded for `region`; empty when it declares none, null when it is not
  // known in full.
  const InterfaceLists* interface_of(std::uint32_t region) const;
  // Whether every library that the sources name is one of theirs, so that sources added
  // later cannot change what was found in them.
  bool self_contained() const;

  Position position(std::uint32_t source, std::uint64_t offset) const;
  SourceRange range(std::uint32_t source, std::uint64_t start, std::uint64_t end) const;

 private:
  // Interface lists say what their objects are.
  enum class InterfaceContext : std::uint8_t { Generic, Port, Parameter };

  struct PendingEdge {
    std::uint32_t unit;
    std::string library;
    std::string name;
    treelex::TextRange at;
  };

  struct UnitEdge {
    std::uint32_t from = none;
    std::uint32_t to = none;
    std::uint32_t source = none;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
  };

  // ---- The arena (arena.cpp) ---------------------------------------------------------------

  // `opener`, the construct that opens the region, finds it again for the resolve pass
  // (none for the unit's own regions, which the unit keeps).
  std::uint32_t open_region(RegionKind kind, std::uint32_t parent, const SyntaxNode& opener);
  std::uint32_t add_decl(Decl&& decl);
  // Enters a declaration into the arena and its region, outside the walk order.
  std::uint32_t register_decl(Decl&& decl);
  std::uint32_t declare(DeclKind kind, const SyntaxToken& token, std::uint32_t region,
                        bool overloadable = false);
  void declare_implicit(std::string_view name, std::uint32_t region);
  void record_interface(std::uint32_t region, std::uint32_t id, bool generic);
  void mark_interface_unknown(std::uint32_t region);

  // ---- The walk over a unit (collect_walk.cpp) ---------------------------------------------

  void declare_units(CollectHost& host, std::uint32_t s);
  void report_unassociated(CollectHost& host, std::uint32_t s, const SyntaxNode& context) const;
  // Fills the unit's kind, names and name position; false for a unit without a name.
  bool unit_header(const SyntaxNode& library_unit, Unit& unit);
  void collect_unit(std::uint32_t u, const SyntaxNode& library_unit, const SyntaxNode& context);
  void collect_library_unit(const SyntaxNode& library_unit, std::uint32_t region, std::uint32_t context_region);
  // `library std, work;` in front of every unit.
  void collect_implicit_context(std::uint32_t u, std::uint32_t region);
  void collect_context_clause(const SyntaxNode& clause, std::uint32_t region);
  void collect_library_clause(const SyntaxNode& clause, std::uint32_t region);
  void collect_use_clause(const SyntaxNode& clause);
  void record_dependencies(const SyntaxNode& names);
  // `profile`, when given, gets the type mark of every parameter as written.
  void collect_interface_list(const SyntaxNode& list, std::uint32_t region, InterfaceContext context,
                              std::vector<std::string>* profile);
  // A type's implicit operations, each name once per region: they are told apart by
  // profile, which this layer does not compare for them.
  void declare_type_operations(std::uint32_t type, std::uint32_t region, TypeShape shape,
                               const std::string& element);
  void collect_type_declaration(const SyntaxNode& node, std::uint32_t region);
  void collect_subprogram(const SyntaxNode& node, std::uint32_t region, bool is_body);
  void collect_package(const SyntaxNode& package, std::uint32_t region);
  void collect_object_declaration(const SyntaxNode& node, std::uint32_t region, DeclKind kind);
  // Declares the statement's label, if it has one; gives its declaration or none.
  std::uint32_t collect_label(const SyntaxNode& statement, std::uint32_t region);
  void collect_generate_body(const SyntaxNode& body, std::uint32_t region);
  void walk_step(const SyntaxNode& node, std::uint32_t region);  // the collect pass's step
  void unname_library(std::uint32_t region, std::uint32_t id);

  // ---- Linking the units (units.cpp) -------------------------------------------------------

  static bool is_primary(DeclKind kind);
  void link_units(CollectHost& host, const Start& from);


  std::vector<SourceInfo> sources_;
  Frozen<Library> libraries_;
  Frozen<Unit> units_;
  Frozen<Decl> decls_;
  Regions<Region> regions_;
  std::unordered_map<std::uint32_t, InterfaceLists> interfaces_;  // by the region they belong to
  std::vector<PendingEdge> pending_edges_;
  std::vector<std::uint32_t> nested_bodies_;
  std::vector<std::uint32_t> protected_bodies_;
  std::unordered_map<std::uint32_t, std::uint32_t> unit_by_decl_;
  std::unordered_map<std::uint32_t, std::vector<std::string>> architectures_;  // entity unit
  std::uint32_t last_type_ = none;
  std::uint32_t current_unit_ = 0;
  std::uint32_t current_source_ = 0;
};

}  // namespace semantic::detail
