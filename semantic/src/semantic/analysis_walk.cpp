// The walk over a design unit that both phases share: what each construct declares and
// which regions it opens.
#include "semantic/analyser.hpp"

namespace semantic::detail {

// Registers and walks each design unit of source `s`. A `return` inside the lambda ends one design
// unit, not the loop, so a unit without a usable name does not stop the ones behind it. A source
// without a parsed root contributes nothing.
void Analyser::declare_units(std::uint32_t s) {
  const SourceInfo& info = sources_[s];
  if (info.source->root.is_none()) return;
  for_each_node(info.source->root, [&](const SyntaxNode& unit_node) {
    if (unit_node.kind() != NodeKind::DesignUnit) return;
    SyntaxNode library_unit;
    SyntaxNode context;
    for_each_node(unit_node, [&](const SyntaxNode& part) {
      if (part.kind() == NodeKind::ContextClause) {
        context = part;
      } else {
        library_unit = part;
      }
    });
    // A design unit with no library unit is a context clause that nothing follows. It gets its
    // diagnostics here and never enters `units_`, so later code can count on a unit having a
    // library unit.
    if (library_unit.is_none()) {
      report_unassociated(s, context);
      return;
    }
    Unit unit;
    unit.source = s;
    unit.library = info.library;
    unit.node = unit_node;
    if (!unit_header(library_unit, unit)) return;
    // The unit must be in `units_` before the walk starts, because `walk_unit` takes an index and
    // writes the regions and the declaration it creates back into that entry.
    units_.push_back(std::move(unit));
    current_unit_ = static_cast<std::uint32_t>(units_.size() - 1);
    current_source_ = s;
    walk_unit(current_unit_);
  });
}

// Reports each library clause, use clause and context reference on its own range, so three stray
// clauses give three diagnostics. Other nodes in the clause are passed over.
void Analyser::report_unassociated(std::uint32_t s, const SyntaxNode& context) {
  if (context.is_none()) return;
  for_each_node(context, [&](const SyntaxNode& item) {
    std::string_view what;
    switch (item.kind()) {
      case NodeKind::LibraryClause: what = "Library clause"; break;
      case NodeKind::UseClauseContextItem: what = "Use clause"; break;
      case NodeKind::ContextReference: what = "Context reference"; break;
      default: return;
    }
    const treelex::TextRange r = treelex::node_text_range(item);
    report(Code::UnassociatedContext,
           std::string(what) + " not associated with any design unit", s, r.start, r.end);
  });
}

// Fills the unit's kind, names and name position; false for a unit without a name.
bool Analyser::unit_header(const SyntaxNode& library_unit, Unit& unit) {
  // `preamble` is the node that holds the unit's own identifier; `primary_name` is filled for
  // architectures and configurations, which name an entity besides themselves. A kind that has no
  // such name leaves it empty, and the block near the end is then skipped.
  SyntaxNode preamble;
  SyntaxNode primary_name;
  switch (library_unit.kind()) {
    case NodeKind::EntityDeclaration:
      unit.kind = DeclKind::Entity;
      preamble = child_of(library_unit, NodeKind::EntityDeclarationPreamble);
      break;
    case NodeKind::ArchitectureBody:
      unit.kind = DeclKind::Architecture;
      preamble = child_of(library_unit, NodeKind::ArchitecturePreamble);
      primary_name = child_of(preamble, NodeKind::Name);
      break;
    case NodeKind::ConfigurationDeclaration:
      unit.kind = DeclKind::Configuration;
      preamble = child_of(library_unit, NodeKind::ConfigurationDeclarationPreamble);
      primary_name = child_of(preamble, NodeKind::Name);
      break;
    case NodeKind::ContextDeclaration:
      unit.kind = DeclKind::Context;
      preamble = child_of(library_unit, NodeKind::ContextDeclarationPreamble);
      break;
    case NodeKind::PrimaryUnitPackageDeclaration:
      unit.kind = DeclKind::Package;
      preamble = child_of(treelex::first_child(library_unit), NodeKind::PackagePreamble);
      // The package node is wrapped in a library-unit node, so its preamble sits one level deeper
      // than an entity's. Package instances and package bodies are unwrapped in the same way.
      break;
    case NodeKind::PackageInstantiationDeclarationPrimaryUnit:
      unit.kind = DeclKind::PackageInstance;
      preamble = child_of(treelex::first_child(library_unit),
                          NodeKind::PackageInstantiationPreamble);
      break;
    case NodeKind::SecondaryUnitPackageBody:
      unit.kind = DeclKind::PackageBody;
      preamble = child_of(treelex::first_child(library_unit), NodeKind::PackageBodyPreamble);
      break;
    default:
      return false;
  }
  SyntaxToken name = token_of(preamble, TokenKind::Identifier);
  // `unit.kind` is already set when this fails, so after a false result the caller must drop the
  // whole `Unit`, as `declare_units` does.
  if (name.is_none()) return false;
  unit.name = fold_token(name);
  const treelex::TextRange r = treelex::token_text_range(name);
  unit.start = r.start;
  unit.end = r.end;
  // A package body carries the name of its package, so that one name serves as both `name` and
  // `primary`: body `p` belongs to package `p`.
  if (unit.kind == DeclKind::PackageBody) unit.primary = unit.name;
  if (!primary_name.is_none()) {
    // `architecture a of work.e` is not legal; the entity is the last simple name.
    std::string text = type_mark_text(primary_name);
    // For "work.e" the last dot is at index 4 and `substr(5)` gives "e". For plain "e" there is no
    // dot and the whole text is taken.
    const std::size_t dot = text.rfind('.');
    unit.primary = dot == std::string::npos ? text : text.substr(dot + 1);
  }
  return true;
}

// Walks one unit in either phase. Both cursors go back to 0, so a second walk starts again at the
// unit's first region and declaration. The two phases must therefore open regions and make
// declarations in the same order; a step that does so in one phase alone needs its own handling.
void Analyser::walk_unit(std::uint32_t u) {
  current_unit_ = u;
  region_cursor_ = 0;
  decl_cursor_ = 0;
  Unit& unit0 = units_[u];
  current_source_ = unit0.source;
  const SyntaxNode unit_node = unit0.node;
  SyntaxNode library_unit;
  SyntaxNode context;
  for_each_node(unit_node, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::ContextClause) {
      context = part;
    } else {
      library_unit = part;
    }
  });
  // The context region has no parent, and the unit's own region becomes its child. The implicit
  // `std` and `work` go in before the written context clause, which is what lets `library work;`
  // be recognised as a repetition.
  const std::uint32_t context_region = open_region(RegionKind::Context, none);
  units_[u].context_region = context_region;
  implicit_context(u, context_region);
  if (!context.is_none()) walk_context_clause(context, context_region);

  // Contexts and package instances have no region kind of their own and end up as `Other`. A unit
  // region is opened for them all the same, so that `units_[u].region` is set whatever the kind.
  const DeclKind kind = units_[u].kind;
  RegionKind region_kind = RegionKind::Other;
  switch (kind) {
    case DeclKind::Entity: region_kind = RegionKind::Entity; break;
    case DeclKind::Architecture: region_kind = RegionKind::Architecture; break;
    case DeclKind::Package: region_kind = RegionKind::Package; break;
    case DeclKind::PackageBody: region_kind = RegionKind::PackageBody; break;
    case DeclKind::Configuration: region_kind = RegionKind::Configuration; break;
    default: region_kind = RegionKind::Other; break;
  }
  const std::uint32_t region = open_region(region_kind, context_region);
  units_[u].region = region;
  // The unit's declaration is created in the first phase and built by hand instead of through
  // `declare`: its name goes into the context region, one level outside the region that holds its
  // contents. The second phase finds it again through `units_[u].decl`.
  if (!phase_two_) {
    Decl decl;
    decl.kind = kind;
    decl.unit_name = true;
    // An instance's declarations are its generic package's, known once it is resolved.
    decl.inner = kind == DeclKind::PackageInstance ? none : region;
    decl.library = units_[u].library;
    decl.source = units_[u].source;
    decl.start = units_[u].start;
    decl.end = units_[u].end;
    decl.name = units_[u].name;
    decls_.push_back(std::move(decl));
    units_[u].decl = static_cast<std::uint32_t>(decls_.size() - 1);
    // A unit's name is visible inside it (and, through the extension, in its secondaries).
    auto [it, inserted] = regions_[context_region].names.try_emplace(units_[u].name);
    // `order` keeps pointers to the keys of `names` in the order they first appeared. A name is
    // added to it just when the key is new, so two declarations that share a name give one entry
    // in `order` and two ids under the key.
    if (inserted) regions_[context_region].order.push_back(&it->first);
    it->second.push_back(units_[u].decl);
  }
  // `walk_library_unit` mostly schedules work. `run_walk` then carries it out, so the unit has
  // been walked completely when `walk_unit` returns.
  run_walk([&] { walk_library_unit(u, library_unit, region, context_region); });
}

void Analyser::walk_library_unit(std::uint32_t u, const SyntaxNode& library_unit, std::uint32_t region,
                                 std::uint32_t context_region) {
  switch (library_unit.kind()) {
    case NodeKind::EntityDeclaration:
      walk_children(library_unit, region);
      break;
    case NodeKind::ArchitectureBody:
      for_each_node(library_unit, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::ArchitecturePreamble) {
          // The preamble is not walked as ordinary content: the entity name in it is checked in
          // the second phase, once the units have been declared.
          if (phase_two_) check_primary_name(u, child_of(part, NodeKind::Name));
        } else {
          walk_later(part, region);
        }
      });
      break;
    case NodeKind::ConfigurationDeclaration:
      walk_configuration(library_unit, region);
      break;
    case NodeKind::ContextDeclaration: {
      SyntaxNode clause = child_of(library_unit, NodeKind::ContextClause);
      // The items of a context declaration go into the context region and not into the unit's own.
      // `walk_context_reference` copies from `context_region`, so items placed elsewhere would not
      // reach the units that refer to this context.
      if (!clause.is_none()) walk_context_clause(clause, context_region);
      break;
    }
    case NodeKind::PrimaryUnitPackageDeclaration:
      walk_package(treelex::first_child(library_unit), region);
      break;
    case NodeKind::PackageInstantiationDeclarationPrimaryUnit:
      // An instance takes its declarations from a generic package, which can be looked up in the
      // second phase. The lookup starts in the context region, where the unit's libraries and use
      // clauses are.
      if (phase_two_) {
        instantiate(units_[u].decl, treelex::first_child(library_unit), context_region);
      }
      break;
    case NodeKind::SecondaryUnitPackageBody: {
      SyntaxNode body = treelex::first_child(library_unit);
      if (phase_two_) check_body_has_package(u, body);
      for_each_node(body, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::PackageBodyDeclarativePart) walk_children(part, region);
      });
      break;
    }
    default:
      break;
  }
}

// `library std, work; use std.standard.all;` in front of every unit.
void Analyser::implicit_context(std::uint32_t u, std::uint32_t region) {
  // `std` is declared first and `work` second, in both phases. `work` is bound to the library that
  // holds the unit, so the same word denotes different libraries for units of different libraries.
  const std::uint32_t std_library = find_library("std");
  Decl std_decl;
  std_decl.kind = DeclKind::Library;
  std_decl.implicit = true;
  std_decl.region = region;
  std_decl.name = "std";
  std_decl.library = std_library;
  add_decl(std::move(std_decl));
  Decl work;
  work.kind = DeclKind::Library;
  work.implicit = true;
  work.region = region;
  work.name = "work";
  work.library = units_[u].library;
  add_decl(std::move(work));
  // The implicit use clause needs the region of package `standard`, which exists once that package
  // has been declared. The first phase therefore stops after the two library names.
  if (!phase_two_) return;
  // Package `standard` in library `std` must not use itself. Both the library and the name are
  // compared, so a package called `standard` in another library still gets the implicit use
  // clause.
  const bool is_standard = std_library != none && units_[u].library == std_library &&
                           units_[u].name == "standard";
  if (is_standard) return;
  // The item is filled in when `standard` is found. Otherwise it is pushed as it stands, an empty
  // `UseItem`, the same marker that unresolved use clauses leave behind to say that unknown names
  // may be visible.
  UseItem item;
  if (std_library != none) {
    auto it = libraries_[std_library].primaries.find("standard");
    if (it != libraries_[std_library].primaries.end()) {
      item.kind = UseKind::AllOf;
      item.target = units_[it->second].region;
    }
  }
  regions_[region].uses.push_back(std::move(item));
}

void Analyser::walk_context_clause(const SyntaxNode& clause, std::uint32_t region) {
  for_each_node(clause, [&](const SyntaxNode& item) {
    switch (item.kind()) {
      case NodeKind::LibraryClause:
        walk_library_clause(item, region);
        break;
      case NodeKind::UseClauseContextItem:
        walk_use_clause(treelex::first_child(item), region);
        break;
      case NodeKind::ContextReference:
        walk_context_reference(item, region);
        break;
      default:
        break;
    }
  });
}

// The first phase binds each logical name to a library; the second one reports on the bindings.
// Names in one clause are handled separately, so `library ieee, work;` can draw a remark on `work`
// alone.
void Analyser::walk_library_clause(const SyntaxNode& clause, std::uint32_t region) {
  SyntaxNode names = child_of(clause, NodeKind::LogicalNameList);
  for_each_token(names, [&](const SyntaxToken& token) {
    if (token.kind() != TokenKind::Identifier) return;
    const std::uint32_t id = declare(DeclKind::Library, token, region);
    const std::string name = fold_token(token);
    if (!phase_two_) {
      // `work` is an alias for the library of the current unit and is not searched for by name.
      // Other names go through `find_library`, and a result of `none` stays in the declaration
      // until the second phase reports it.
      decls_[id].library = name == "work" ? units_[current_unit_].library : find_library(name);
      if (same_library_named(region, id)) unname_library(region, id);
      return;
    }
    if (!reporting()) return;
    if (name == "work") {
      report_at(Code::UnnecessaryWorkLibrary,
                "Library clause not necessary for current working library", token);
    } else if (decls_[id].library == none &&
               missing_units_.insert(std::to_string(current_source_) + '\x01' + name).second) {
      // Like a missing unit, a missing library is reported once per file.
      report_at(Code::Unresolved, "No such library " + quoted(name), token);
    }
  });
}

// Whether `region` holds, beside `id`, a library declaration of the same name that
// denotes the same library: `library work;` beside the implicit one, a library clause
// repeated, or one that a context reference brings again.
bool Analyser::same_library_named(std::uint32_t region, std::uint32_t id) const {
  const Decl& library = decls_[id];
  auto it = regions_[region].names.find(library.name);
  if (it == regions_[region].names.end()) return false;
  // The comparison is on the library index. Two clauses for the same unknown name both hold `none`
  // and so count as the same library as well. The declaration `id` itself is left out, or it would
  // match at once.
  for (std::uint32_t other : it->second) {
    if (other == id || decls_[other].kind != DeclKind::Library) continue;
    if (decls_[other].library == library.library) return true;
  }
  return false;
}

// A library clause that names a library already visible declares nothing new: the name
// still denotes one library.
void Analyser::unname_library(std::uint32_t region, std::uint32_t id) {
  // The name must already be present in the region, since the result of `find` is used unchecked;
  // the caller has just established this with `same_library_named`. The declaration stays in
  // `decls_`, so other ids keep their meaning, and another id remains under the name.
  std::vector<std::uint32_t>& named = regions_[region].names.find(decls_[id].name)->second;
  named.erase(std::remove(named.begin(), named.end(), id), named.end());
  decls_[id].unnamed = true;
}

// An alias of a type stands with aliases of the type's literals and units, and of its
// implicit operations: they are visible wherever the alias is.
void Analyser::alias_type_companions(const SyntaxNode& alias, std::uint32_t region) {
  // The alias's name must have been resolved by now, because `reference_of` reads the stored
  // result. `base_of_decl` then leads to the underlying type, so an alias of a subtype brings the
  // companions of its base. An alias of anything but a type adds nothing.
  const std::uint32_t type = base_of_decl(reference_of(child_of(alias, NodeKind::Name)));
  if (type == none || decls_[type].kind != DeclKind::Type) return;
  Region& target = regions_[region];
  // Enters an existing declaration under its own name in the alias's region. The id is shared and
  // not copied, and a repeated id is dropped, so an alias in the type's own region does not double
  // its literals.
  const auto add = [&](std::uint32_t id) {
    auto [it, inserted] = target.names.try_emplace(decls_[id].name);
    if (inserted) target.order.push_back(&it->first);
    if (std::find(it->second.begin(), it->second.end(), id) == it->second.end()) it->second.push_back(id);
  };
  // This relies on literals and units lying directly behind their type in `decls_`, as
  // `walk_type_declaration` declares them. With the type at 40 and literals at 41 and 42, the loop
  // adds these two and stops at 43, whose `type_of` is not 40. A declaration put in between would
  // cut the list short.
  for (std::uint32_t id = type + 1; id < decls_.size() && decls_[id].type_of == type; ++id) add(id);
  const Decl& decl = decls_[type];
  if (decl.region == none) return;
  const Region& home = regions_[decl.region];
  // The names of the operations follow from the type's shape. For each one, the first implicit
  // function of that name in the type's home region is taken; one is enough, as a region holds
  // each implicit name once. Operations written by the user are not brought along.
  implicit_operations(decl.name, decl.shape, decl.bit_elements, [&](std::string_view name) {
    auto it = home.names.find(name);
    if (it == home.names.end()) return;
    for (std::uint32_t id : it->second) {
      if (decls_[id].implicit && decls_[id].kind == DeclKind::Function) {
        add(id);
        return;
      }
    }
  });
}

// In the first phase a use clause yields dependencies between units and no visibility. The second
// phase resolves each name. One that fails its check still leaves an empty `UseItem`, so that
// names it might have supplied are treated as unknown instead of missing.
void Analyser::walk_use_clause(const SyntaxNode& clause, std::uint32_t region) {
  if (clause.is_none()) return;
  SyntaxNode names = child_of(clause, NodeKind::NameList);
  if (!phase_two_) {
    record_dependencies(names);
    return;
  }
  for_each_node(names, [&](const SyntaxNode& name) {
    if (name.kind() != NodeKind::Name) return;
    if (!check_selected_unit_name(name, true)) {
      regions_[region].uses.push_back(UseItem{});
      return;
    }
    UseItem item = resolve_use(name, region);
    std::vector<UseItem>& uses = regions_[region].uses;
    // The companions must be added before the next statement, which moves `item` away. They apply
    // to a clause that picks a single declaration; `.all` needs none.
    if (item.kind == UseKind::Single) add_type_companions(item, uses);
    uses.push_back(std::move(item));
  });
}

// As with use clauses, the first phase records dependencies and the second resolves. Each way of
// failing ends in an empty `UseItem` for the region, so an unknown context does not turn the names
// it should have supplied into unresolved ones.
void Analyser::walk_context_reference(const SyntaxNode& reference, std::uint32_t region) {
  SyntaxNode names = child_of(reference, NodeKind::NameList);
  if (!phase_two_) {
    record_dependencies(names);
    return;
  }
  for_each_node(names, [&](const SyntaxNode& name) {
    if (name.kind() != NodeKind::Name) return;
    if (!check_selected_unit_name(name, false)) {
      regions_[region].uses.push_back(UseItem{});
      return;
    }
    std::uint32_t unit_decl = none;
    const Chain chain = resolve_chain(name, region);
    check_context_name(name, chain);
    if (chain.status == Lookup::Status::Found && chain.decls.size() == 1 &&
        decls_[chain.decls[0]].kind == DeclKind::Context) {
      unit_decl = chain.decls[0];
    }
    if (unit_decl == none) {
      // Unknown context: everything it might have made visible is unknown.
      regions_[region].uses.push_back(UseItem{});
      return;
    }
    const Unit* context_unit = unit_of_decl(unit_decl);
    // A context that has not been processed may still lack use clauses, and copying from it would
    // give an incomplete picture. It is handled like an unknown one.
    if (context_unit == nullptr || !context_unit->processed) {
      regions_[region].uses.push_back(UseItem{});
      return;
    }
    // A context reference stands for its items: its libraries and its use clauses. A
    // library the unit names already stays one declaration.
    const Region& source = regions_[context_unit->context_region];
    // Going through `order` keeps the libraries in the sequence in which the context declared
    // them, independent of how the map is arranged. The region also holds the context's own name,
    // which the kind test below drops.
    for (const std::string* n : source.order) {
      for (std::uint32_t id : source.names.at(*n)) {
        // Implicit libraries are skipped because the referring unit has its own. Copying the
        // context's implicit `work` would bring in the library of the context and make `work`
        // ambiguous when the two libraries differ.
        if (decls_[id].kind != DeclKind::Library || decls_[id].implicit) continue;
        if (same_library_named(region, id)) continue;
        auto [it, inserted] = regions_[region].names.try_emplace(*n);
        if (inserted) regions_[region].order.push_back(&it->first);
        if (std::find(it->second.begin(), it->second.end(), id) == it->second.end()) {
          it->second.push_back(id);
        }
      }
    }
    // Use clauses are copied in their resolved form, so they keep the meaning they had where the
    // context was written and are not looked up again from the referring unit.
    for (const UseItem& use : source.uses) regions_[region].uses.push_back(use);
  });
}

// Stores an edge from the current unit to each unit the names may refer to, with the text range of
// the name so that a later diagnostic can point at it. `current_unit_` must be set, which
// `walk_unit` does first.
void Analyser::record_dependencies(const SyntaxNode& names) {
  for (DependencyName& dep : dependency_names(names)) {
    pending_edges_.push_back({current_unit_, std::move(dep.library), std::move(dep.unit),
                              treelex::token_text_range(dep.at)});
  }
}

// The children are scheduled, not walked: they run after the current step has returned. Whatever
// stands behind a call of this runs before the first child, unless it is scheduled too.
void Analyser::walk_children(const SyntaxNode& node, std::uint32_t region) {
  for_each_node(node, [&](const SyntaxNode& child) { walk_later(child, region); });
}

void Analyser::walk_later(const SyntaxNode& node, std::uint32_t region) {
  if (!node.is_none()) walk_batch_.push_back({node, region, {}});
}

// Schedules an action at its place among the pending nodes. It runs after everything scheduled
// before it in the same step, including what those parts schedule themselves. That is how a scope
// is closed once its contents are done.
void Analyser::then_later(std::function<void()> action) { walk_batch_.push_back({{}, 0, std::move(action)}); }

// Runs scheduled steps in depth-first source order without recursion. If A and B are scheduled, B
// is stacked first and A is popped first; when A schedules A1 and A2, these go on top, and the
// order becomes A, A1, A2, B.
void Analyser::drain_walk(std::size_t mark) {
  // What a step schedules lands in the batch after `mark` (the batch below it belongs to a
  // step further out that started this walk) and goes on the stack in reverse, so the
  // next pending step is the first it scheduled.
  const std::size_t base = walk_steps_.size();
  const auto stack_batch = [&] {
    for (std::size_t i = walk_batch_.size(); i > mark; --i) walk_steps_.push_back(std::move(walk_batch_[i - 1]));
    walk_batch_.resize(mark);
  };
  stack_batch();
  while (walk_steps_.size() > base) {
    // The step is moved out and popped before it runs, because running it can start a nested walk
    // that pushes onto `walk_steps_` and reallocates it. The `base` test keeps such a nested walk
    // from consuming steps of the walk around it.
    WalkStep step = std::move(walk_steps_.back());
    walk_steps_.pop_back();
    if (step.action) {
      step.action();
    } else {
      walk_step(step.node, step.region);
    }
    stack_batch();
  }
}

// Takes the batch size before `start` runs, so what `start` schedules is drained and what an outer
// step had scheduled earlier stays put.
void Analyser::run_walk(const std::function<void()>& start) {
  const std::size_t mark = walk_batch_.size();
  start();
  if (walk_batch_.size() != mark) drain_walk(mark);
}

// Walks a subtree to its end before it returns, unlike `walk_later`. Use it where the next
// statement needs the result, for example names that must be resolved before a check. It nests on
// the call stack, so deeply nested parts are better scheduled.
void Analyser::walk(const SyntaxNode& node, std::uint32_t region) {
  if (node.is_none()) return;
  // A walk started inside a step (for a part that does not nest) runs to its end first.
  const std::size_t mark = walk_batch_.size();
  walk_step(node, region);
  if (walk_batch_.size() != mark) drain_walk(mark);
}

// Declares the elements of a generic, port or parameter list in `region`. When `profile` is given,
// it receives one type mark per identifier: `a, b : integer` adds "integer" twice, which
// `walk_subprogram` turns into a signature. Elements whose name cannot be read mark the interface
// as unknown.
void Analyser::walk_interface_list(const SyntaxNode& list, std::uint32_t region, InterfaceContext context,
                         std::vector<std::string>* profile) {
  for_each_node(list, [&](const SyntaxNode& element) {
    switch (element.kind()) {
      case NodeKind::InterfaceObjectDeclaration: {
        DeclKind kind = context == InterfaceContext::Generic ? DeclKind::Generic
                        : context == InterfaceContext::Port  ? DeclKind::Port
                                                             : DeclKind::Parameter;
        // Without a class keyword ports are signals, while generics and parameters are constants.
        // The keywords in the element then override this, and a missing mode means `in`.
        std::string object_class = context == InterfaceContext::Port ? "signal" : "constant";
        bool class_written = false;
        InterfaceMode mode = InterfaceMode::In;
        bool mode_view = false;
        for_each_token(element, [&](const SyntaxToken& token) {
          switch (token.kind()) {
            case TokenKind::View: mode_view = true; break;
            case TokenKind::Signal: object_class = "signal"; class_written = true; break;
            case TokenKind::Variable: object_class = "variable"; class_written = true; break;
            case TokenKind::Constant: object_class = "constant"; class_written = true; break;
            case TokenKind::Out: mode = InterfaceMode::Out; break;
            case TokenKind::Inout: mode = InterfaceMode::Inout; break;
            case TokenKind::Buffer: mode = InterfaceMode::Buffer; break;
            case TokenKind::Linkage: mode = InterfaceMode::Linkage; break;
            default: break;
          }
        });
        // A parameter that is written to without a class is a variable.
        if (context == InterfaceContext::Parameter && !class_written && mode != InterfaceMode::In) {
          // `x : out bit` becomes a variable and `x : bit` stays a constant. A written class wins,
          // so `signal x : out bit` remains a signal.
          object_class = "variable";
        }
        const bool has_default = !child_of(element, NodeKind::InitialValue).is_none();
        SyntaxNode indication = child_of(element, NodeKind::SubtypeIndication);
        const std::string mark = profile != nullptr ? type_mark_text(subtype_mark(indication)) : std::string();
        const bool defaulted = !child_of(element, NodeKind::InitialValue).is_none();
        // The names become visible at the end of the declaration: `side : side` names a type.
        std::vector<std::uint32_t>& declared = not_yet_visible_;
        // The list is a member, so it is emptied before use and again after the element's parts
        // have been walked. While it is filled, the type mark and the default are resolved without
        // seeing the names being declared; the final `clear` is what makes them visible.
        declared.clear();
        for_each_token(child_of(element, NodeKind::IdentifierList), [&](const SyntaxToken& t) {
          if (t.kind() != TokenKind::Identifier) return;
          const std::uint32_t id = declare(kind, t, region);
          declared.push_back(id);
          if (!phase_two_) {
            decls_[id].object_class = object_class;
            decls_[id].mode = mode;
            decls_[id].mode_view = mode_view;
            // Interface elements are recorded in source order, with a flag that sets generics
            // apart from ports and parameters.
            record_interface(region, id, context == InterfaceContext::Generic);
            decls_[id].has_value = has_default;
          }
          if (profile != nullptr) profile->push_back(mark);
          if (phase_two_) {
            decls_[id].has_value = defaulted;
            if (parameter_sink_ != nullptr) parameter_sink_->push_back(id);
          }
        });
        NamePrefix read_mark;
        if (phase_two_) {
          // The type is determined once and given to all identifiers of the element. `read_mark`
          // carries what was read of the type mark over to `walk_subtype_indication` further down,
          // which receives it for the same node.
          const std::uint32_t type = type_of_indication(indication, region, read_mark);
          for (std::uint32_t id : declared) decls_[id].value_type = type;
        }
        for_each_node(element, [&](const SyntaxNode& part) {
          if (part.kind() == NodeKind::IdentifierList) return;
          if (phase_two_ && part == indication) {
            walk_subtype_indication(part, region, &read_mark);
          } else {
            walk(part, region);
          }
        });
        declared.clear();
        break;
      }
      // A file parameter has the class "file" and gets neither a mode nor a default. It counts
      // towards the profile and the parameter sink just like an object parameter, so the positions
      // in both stay aligned.
      case NodeKind::InterfaceFileDeclaration: {
        SyntaxNode indication = child_of(element, NodeKind::SubtypeIndication);
        const std::string mark = profile != nullptr ? type_mark_text(subtype_mark(indication)) : std::string();
        NamePrefix read_mark;
        const std::uint32_t type = phase_two_ ? type_of_indication(indication, region, read_mark) : none;
        for_each_token(child_of(element, NodeKind::IdentifierList), [&](const SyntaxToken& t) {
          if (t.kind() != TokenKind::Identifier) return;
          const std::uint32_t id = declare(DeclKind::Parameter, t, region);
          if (!phase_two_) {
            decls_[id].object_class = "file";
            record_interface(region, id, false);
          }
          if (profile != nullptr) profile->push_back(mark);
          if (phase_two_) {
            decls_[id].value_type = type;
            if (parameter_sink_ != nullptr) parameter_sink_->push_back(id);
          }
        });
        if (phase_two_ && !indication.is_none()) walk_subtype_indication(indication, region, &read_mark);
        break;
      }
      case NodeKind::InterfaceIncompleteTypeDeclaration: {
        SyntaxToken name = token_of(element, TokenKind::Identifier);
        if (!name.is_none()) {
          // The actual type is unknown here, so the generic type gets the operations of shape
          // `Any`. Without a name nothing can be recorded, and the interface is marked unknown
          // instead.
          const std::uint32_t type = declare(DeclKind::GenericType, name, region);
          if (!phase_two_) record_interface(region, type, true);
          declare_type_operations(type, region, TypeShape::Any, "");
        } else if (!phase_two_) {
          mark_interface_unknown(region);
        }
        break;
      }
      case NodeKind::InterfaceSubprogramDeclaration: {
        SyntaxNode header = treelex::first_child(element);
        SyntaxToken designator = designator_of(header);
        if (!designator.is_none()) {
          const std::uint32_t id = declare(DeclKind::GenericSubprogram, designator, region, true);
          if (!phase_two_) {
            // The signature "?" marks a profile that is not known. The designator is declared as
            // overloadable, so it can stand beside other subprograms of the same name.
            decls_[id].signature = "?";
            record_interface(region, id, true);
          }
        } else if (!phase_two_) {
          mark_interface_unknown(region);
        }
        const std::uint32_t inner = open_region(RegionKind::Subprogram, region);
        std::vector<std::uint32_t>* const outer_sink = parameter_sink_;
        // The formal subprogram's own parameters must not land in the list of the subprogram
        // around it. The sink is switched off for the nested list and restored afterwards.
        parameter_sink_ = nullptr;
        for_each_node(header, [&](const SyntaxNode& part) {
          if (part.kind() == NodeKind::ParameterList) {
            walk_interface_list(
                child_of(child_of(part, NodeKind::ParenthesizedInterfaceList),
                         NodeKind::InterfaceList),
                inner, InterfaceContext::Parameter, nullptr);
          } else {
            walk(part, inner);
          }
        });
        parameter_sink_ = outer_sink;
        SyntaxNode fallback = child_of(element, NodeKind::SubprogramDefault);
        SyntaxNode fallback_name =
            child_of(child_of(fallback, NodeKind::InterfaceSubprogramDefaultName), NodeKind::Name);
        // The default names a subprogram of the instantiating side.
        if (!fallback_name.is_none() && phase_two_) count_give_up();
        break;
      }
      case NodeKind::InterfacePackageDeclaration: {
        SyntaxToken name = token_of(child_of(element, NodeKind::InterfacePackageDeclarationPreamble),
                                    TokenKind::Identifier);
        std::uint32_t id = none;
        if (!name.is_none()) id = declare(DeclKind::GenericPackage, name, region);
        if (!phase_two_) {
          if (id != none) {
            record_interface(region, id, true);
          } else {
            mark_interface_unknown(region);
          }
        }
        if (phase_two_ && id != none) {
          SyntaxNode uninstantiated = child_of(element, NodeKind::Name);
          // The generic package's contents are those of the uninstantiated package it names, and
          // that name can be resolved in the second phase. Until then `inner` is not set here.
          decls_[id].inner = package_region_of(uninstantiated, region);
        }
        break;
      }
      default:
        if (!phase_two_) mark_interface_unknown(region);
        walk(element, region);
        break;
    }
  });
}

// The operations every type of a shape has without declaring them.
// A type's implicit operations, each name once per region: they are told apart by
// profile, which this layer does not compare for them.
void Analyser::declare_type_operations(std::uint32_t type, std::uint32_t region, TypeShape shape,
                             const std::string& element) {
  if (phase_two_) return;
  Decl& decl = decls_[type];
  decl.shape = shape;
  // The element type is compared by its spelling. "bit" and "std.standard.bit" count; a subtype of
  // `bit` under another name does not.
  decl.bit_elements = element == "bit" || element == "std.standard.bit";
  // declare_implicit grows decls_, which would leave a view of decl.name dangling.
  const std::string type_name = decl.name;
  implicit_operations(type_name, shape, decl.bit_elements,
                      [&](std::string_view name) { declare_implicit(name, region); });
}

// Declares the type before anything that belongs to it, then dispatches on its definition.
// Implicit operations come after literals and units, because `alias_type_companions` expects those
// directly behind the type. The notes on the finished type wait until its parts have been walked.
void Analyser::walk_type_declaration(const SyntaxNode& node, std::uint32_t region) {
  SyntaxToken name = token_of(node, TokenKind::Identifier);
  if (name.is_none()) return;
  const std::string type = fold_token(name);
  SyntaxNode definition;
  for_each_node(node, [&](const SyntaxNode& part) { definition = part; });
  if (definition.is_none()) return;
  std::uint32_t type_id = none;
  std::uint32_t record_inner = none;
  switch (definition.kind()) {
    case NodeKind::EnumerationTypeDefinition: {
      type_id = declare(DeclKind::Type, name, region);
      // A literal of type `color` gets "[return color]", exactly what `walk_subprogram` builds for
      // a function without parameters that returns `color`. The two can therefore be compared as
      // profiles.
      const std::string signature = "[return " + type + "]";
      for_each_token(child_of(definition, NodeKind::EnumerationList), [&](const SyntaxToken& t) {
        if (t.kind() != TokenKind::Identifier && t.kind() != TokenKind::CharacterLiteral) return;
        const std::uint32_t id = declare(DeclKind::EnumLiteral, t, region, true);
        if (!phase_two_) decls_[id].signature = signature;
      });
      declare_type_operations(type_id, region, TypeShape::Enumeration, "");
      break;
    }
    case NodeKind::NumericTypeDefinition:
      type_id = declare(DeclKind::Type, name, region);
      declare_type_operations(type_id, region, TypeShape::Numeric, "");
      walk(definition, region);
      break;
    case NodeKind::PhysicalTypeDefinition: {
      type_id = declare(DeclKind::Type, name, region);
      walk(child_of(definition, NodeKind::RangeConstraint), region);
      SyntaxNode units = child_of(definition, NodeKind::UnitDeclarations);
      for_each_node(units, [&](const SyntaxNode& unit) {
        SyntaxToken unit_name = token_of(unit, TokenKind::Identifier);
        if (!unit_name.is_none()) declare(DeclKind::PhysicalUnit, unit_name, region);
        SyntaxNode literal = child_of(unit, NodeKind::PhysicalLiteral);
        if (!literal.is_none()) walk(literal, region);
      });
      declare_type_operations(type_id, region, TypeShape::Physical, "");
      break;
    }
    case NodeKind::UnboundedArrayDefinition:
    case NodeKind::ConstrainedArrayDefinition: {
      type_id = declare(DeclKind::Type, name, region);
      const std::string element =
          type_mark_text(subtype_mark(child_of(definition, NodeKind::SubtypeIndication)));
      declare_type_operations(type_id, region, TypeShape::Array, element);
      walk_children(definition, region);
      break;
    }
    case NodeKind::RecordTypeDefinition: {
      type_id = declare(DeclKind::Type, name, region);
      declare_type_operations(type_id, region, TypeShape::Record, "");
      // Elements are declared in a region of their own, but their subtypes are walked in the
      // surrounding one. In a record with `side : side; other : side`, the second `side` still
      // means the type and not the first element.
      const std::uint32_t inner = open_region(RegionKind::Record, region);
      record_inner = inner;
      for_each_node(child_of(definition, NodeKind::RecordElementDeclarations),
                    [&](const SyntaxNode& element) {
                      for_each_token(child_of(element, NodeKind::IdentifierList),
                                     [&](const SyntaxToken& t) {
                                       if (t.kind() == TokenKind::Identifier) {
                                         declare(DeclKind::RecordElement, t, inner);
                                       }
                                     });
                      walk(child_of(element, NodeKind::SubtypeIndication), region);
                    });
      break;
    }
    case NodeKind::AccessTypeDefinition:
      type_id = declare(DeclKind::Type, name, region);
      declare_type_operations(type_id, region, TypeShape::Access, "");
      walk_children(definition, region);
      break;
    case NodeKind::FileTypeDefinition:
      type_id = declare(DeclKind::Type, name, region);
      declare_type_operations(type_id, region, TypeShape::File, "");
      walk_children(definition, region);
      break;
    case NodeKind::ProtectedTypeDeclaration: {
      const std::uint32_t id = declare(DeclKind::ProtectedType, name, region);
      type_id = id;
      // The items of a protected type live in an inner region, which the declaration remembers
      // through `inner`. No implicit operations are declared for it.
      const std::uint32_t inner = open_region(RegionKind::ProtectedType, region);
      if (!phase_two_) decls_[id].inner = inner;
      walk_children(definition, inner);
      break;
    }
    case NodeKind::ProtectedTypeBody: {
      const std::uint32_t id = declare(DeclKind::ProtectedBody, name, region);
      const std::uint32_t inner = open_region(RegionKind::ProtectedBody, region);
      if (!phase_two_) {
        decls_[id].inner = inner;
        // Bodies are collected as they are met in the first phase. The body has a declaration kind
        // and a region of its own, separate from those of the protected type.
        protected_bodies_.push_back(id);
      }
      walk_children(definition, inner);
      break;
    }
    default:
      // A definition of an unknown kind may declare names that are not seen here, so the region is
      // marked incomplete.
      if (!phase_two_) regions_[region].complete = false;
      break;
  }
  if (phase_two_) {
    // Array, access and file definitions only schedule their children, so calling `note_type`
    // directly would run before the names in them are resolved. The captures are by value because
    // this function has returned by the time the action runs.
    then_later([this, type_id, definition, record_inner, region] {
      note_type(type_id, definition, region);
      if (record_inner != none) note_record(type_id, definition, record_inner, region);
    });
  }
}

// Handles declarations and bodies alike. The header is walked at once, so the profile is complete
// when the signature is built; the contents of a body are scheduled. A subprogram without a
// designator still gets an inner region, which keeps its parameters out of the surrounding one.
void Analyser::walk_subprogram(const SyntaxNode& node, std::uint32_t region, bool is_body) {
  SyntaxNode header;
  if (is_body) {
    header = treelex::first_child(child_of(node, NodeKind::SubprogramBodyPreamble));
  } else {
    header = treelex::first_child(node);
  }
  if (header.is_none()) return;
  SyntaxToken designator = designator_of(header);
  const bool is_function = header.kind() == NodeKind::FunctionSpecification;
  if (is_function && !designator.is_none()) check_operator_symbol(designator);
  std::uint32_t id = none;
  if (!designator.is_none()) {
    id = declare(is_function ? DeclKind::Function : DeclKind::Procedure, designator, region,
                 true);
  }
  const std::uint32_t inner = open_region(RegionKind::Subprogram, region);
  std::vector<std::string> profile;
  std::vector<std::uint32_t> parameters;
  bool generic = false;
  for_each_node(header, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::ParameterList) {
      std::vector<std::uint32_t>* const outer_sink = parameter_sink_;
      // In the second phase the parameter ids are gathered for `params_`; in the first, their type
      // marks are gathered in `profile`. The previous sink is put back afterwards, since this walk
      // may itself stand inside another list.
      parameter_sink_ = phase_two_ ? &parameters : nullptr;
      walk_interface_list(
          child_of(child_of(part, NodeKind::ParenthesizedInterfaceList), NodeKind::InterfaceList),
          inner, InterfaceContext::Parameter, phase_two_ ? nullptr : &profile);
      parameter_sink_ = outer_sink;
    } else if (part.kind() == NodeKind::SubprogramHeader) {
      generic = true;
      SyntaxNode clause = child_of(part, NodeKind::SubprogramHeaderGenericClause);
      walk_interface_list(child_of(clause, NodeKind::InterfaceList), inner,
                          InterfaceContext::Generic, nullptr);
      walk(child_of(part, NodeKind::GenericMapAspect), inner);
    } else {
      walk(part, inner);
    }
  });
  if (!phase_two_ && id != none) {
    // For `function f(a, b : integer) return boolean` the profile holds "integer" twice and the
    // result is "[integer, integer return boolean]". A procedure without parameters gives "[]".
    // One unreadable type mark, or a generic clause, replaces the whole text by "?".
    std::string signature = "[";
    bool known = !generic;
    for (std::size_t i = 0; i < profile.size(); ++i) {
      if (profile[i].empty()) known = false;
      if (i != 0) signature += ", ";
      signature += profile[i];
    }
    if (is_function) {
      const std::string result = type_mark_text(child_of(header, NodeKind::Name));
      if (result.empty()) known = false;
      signature += profile.empty() ? "return " : " return ";
      signature += result;
    }
    signature += "]";
    decls_[id].signature = known ? signature : "?";
    decls_[id].is_body = is_body;
    decls_[id].uninstantiated = generic;
    decls_[id].inner = inner;
    if (is_body) {
      // The extent of the whole body is kept with the declaration, from the first token of the
      // specification to its end. A plain declaration leaves these fields alone.
      const treelex::TextRange span = treelex::node_text_range(node);
      decls_[id].span_start = span.start;
      decls_[id].span_end = span.end;
    }
  }
  if (phase_two_ && id != none) {
    params_[id] = std::move(parameters);
    // The result type is looked up from the inner region, so a generic type of the subprogram
    // itself can be named there.
    if (is_function) decls_[id].value_type = base_of_mark(child_of(header, NodeKind::Name), inner);
  }
  if (is_body) {
    if (phase_two_) {
      // The id is pushed even when it is `none`, so that the scheduled `pop_back` has something to
      // remove. Pushing conditionally would take the entry of an enclosing body off the stack.
      bodies_.push_back(id);
      enter_flow(is_function ? FlowOwner::Function : FlowOwner::Procedure);
    }
    for_each_node(node, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::SubprogramBodyPreamble) walk_later(part, inner);
    });
    if (phase_two_) {
      // The statements are merely scheduled at this point. Leaving the flow directly would close
      // it before the first statement is walked, so the closing is scheduled behind them.
      then_later([this] {
        leave_flow();
        bodies_.pop_back();
      });
    }
  }
}

// Serves library packages and nested ones. Generics and declarations share the package's region,
// and the generics are done first, so the declarations behind them can use them.
void Analyser::walk_package(const SyntaxNode& package, std::uint32_t region) {
  for_each_node(package, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::PackageHeader) {
      walk_interface_list(child_of(child_of(part, NodeKind::GenericClause), NodeKind::InterfaceList),
                          region, InterfaceContext::Generic, nullptr);
      walk(child_of(part, NodeKind::GenericMap), region);
    } else if (part.kind() == NodeKind::PackageDeclarativePart) {
      walk_children(part, region);
    }
  });
}

// Covers constants, signals, variables and files. The order matters: placement checks, then the
// type, then the names, then the walk over the parts, and last the checks on the initial value.
void Analyser::walk_object_declaration(const SyntaxNode& node, std::uint32_t region, DeclKind kind) {
  const RegionKind where = regions_[region].kind;
  const bool has_value = !child_of(node, NodeKind::InitialValue).is_none();
  if (kind == DeclKind::Variable && !token_of(node, TokenKind::Shared).is_none()) {
    kind = DeclKind::SharedVariable;
  }
  if (phase_two_ && reporting()) {
    // A plain variable belongs in a process, subprogram or protected body and a shared one outside
    // of these, so a shared variable in a process and a plain one in an architecture are both
    // reported. A constant without a value may stand in a package alone. At most one of the three
    // reports is made.
    const bool sequential = where == RegionKind::Process || where == RegionKind::Subprogram ||
                            where == RegionKind::ProtectedBody;
    SyntaxToken keyword = treelex::node_first_token(node);
    if (kind == DeclKind::Variable && !sequential) {
      report_at(Code::DeclarationNotAllowed, "Variable declaration not allowed here", keyword);
    } else if (kind == DeclKind::SharedVariable && sequential) {
      report_at(Code::DeclarationNotAllowed, "Shared variable declaration not allowed here",
                keyword);
    } else if (kind == DeclKind::Constant && !has_value && where != RegionKind::Package) {
      report_at(Code::DeclarationNotAllowed, "Deferred constant declaration not allowed here",
                keyword);
    }
  }
  const SyntaxNode indication = child_of(node, NodeKind::SubtypeIndication);
  NamePrefix read_mark;
  // The type is found once for the declaration: in `signal a, b : t` both names receive the same
  // `value_type`. The first phase cannot resolve it and uses `none`.
  const std::uint32_t type = phase_two_ ? type_of_indication(indication, region, read_mark) : none;
  // A shared variable where none may stand is reported as that alone.
  const bool sequential_region = where == RegionKind::Process || where == RegionKind::Subprogram ||
                                 where == RegionKind::ProtectedBody;
  if (phase_two_ && kind == DeclKind::SharedVariable && !sequential_region) {
    check_shared_variable_type(indication, type);
  }
  // With an initial value, a later revision of the language may take the bounds from it.
  if (phase_two_ && reporting() && !has_value && (kind == DeclKind::Signal || kind == DeclKind::Variable)) {
    check_unconstrained_object(indication, read_mark);
  }
  for_each_token(child_of(node, NodeKind::IdentifierList), [&](const SyntaxToken& t) {
    if (t.kind() != TokenKind::Identifier) return;
    const std::uint32_t id = declare(kind, t, region);
    if (!phase_two_ && kind == DeclKind::Constant) {
      // A constant without an initial value is deferred and needs its full declaration elsewhere.
      // Both flags are set together in the first phase, so the second can rely on them for any
      // constant.
      decls_[id].deferred = !has_value;
      decls_[id].has_value = has_value;
    }
    if (phase_two_) decls_[id].value_type = type;
  });
  for_each_node(node, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::IdentifierList) return;
    if (phase_two_ && part == indication) {
      walk_subtype_indication(part, region, &read_mark);
    } else {
      walk(part, region);
    }
  });
  // `walk` has resolved the names inside the initial value by now, and the checks that compare the
  // value with the declared type build on that.
  if (phase_two_ && has_value) {
    check_value(treelex::first_child(child_of(node, NodeKind::InitialValue)), type, region);
    check_record_choices(treelex::first_child(child_of(node, NodeKind::InitialValue)), type);
    check_record_aggregate(treelex::first_child(child_of(node, NodeKind::InitialValue)), type);
  }
}

// Returns the label's id, or `none` when the statement has no label or the label has no
// identifier. Callers that store more in the declaration must test for `none`, as the loop case
// does.
std::uint32_t Analyser::walk_label(const SyntaxNode& statement, std::uint32_t region) {
  SyntaxNode label = child_of(statement, NodeKind::StmtLabel);
  if (label.is_none()) return none;
  SyntaxToken name = token_of(label, TokenKind::Identifier);
  if (name.is_none()) return none;
  const std::uint32_t id = declare(DeclKind::Label, name, region);
  if (!phase_two_) decls_[id].sequential_label = !is_concurrent_statement(statement.kind());
  return id;
}

// Opens the region when it is called, not when it is scheduled. The caller schedules it so that
// the parts in front of the body have been walked before the region exists.
void Analyser::walk_generate_body(const SyntaxNode& body, std::uint32_t region) {
  if (body.is_none()) return;
  const std::uint32_t inner = open_region(RegionKind::Generate, region);
  walk_children(body, inner);
}

// Handles a single node: it declares what the node introduces, opens its region and schedules its
// children. A case that returns without scheduling or walking a child leaves that subtree
// unvisited. Kinds with no case of their own are passed through with their children in the same
// region.
void Analyser::walk_step(const SyntaxNode& node, std::uint32_t region) {
  if (node.is_none()) return;
  const NodeKind kind = node.kind();
  // Expressions contain uses of names and no declarations, so the first phase skips them
  // altogether. The same holds for the subtype indications below.
  if (is_expression_kind(kind) || kind == NodeKind::ElementChoices) {
    if (phase_two_) walk_expression(node, region);
    return;
  }
  if (kind == NodeKind::SubtypeIndication) {
    if (phase_two_) walk_subtype_indication(node, region);
    return;
  }
  if (phase_two_) {
    if (kind == NodeKind::ReturnStatement || kind == NodeKind::ExitStatement || kind == NodeKind::NextStatement) {
      check_flow_statement(node, region);
    } else if (kind == NodeKind::AssociationList) {
      check_association_order(node);
    }
  }
  if (phase_two_ && reporting()) check_statement_types(node, region);
  switch (kind) {
    case NodeKind::GenericClause:
      walk_interface_list(child_of(node, NodeKind::InterfaceList), region,
                          InterfaceContext::Generic, nullptr);
      return;
    case NodeKind::PortClause:
      walk_interface_list(child_of(node, NodeKind::InterfaceList), region, InterfaceContext::Port,
                          nullptr);
      return;
    case NodeKind::UseClauseDeclaration:
      walk_use_clause(treelex::first_child(node), region);
      return;
    case NodeKind::FullTypeDeclaration:
      walk_type_declaration(node, region);
      return;
    case NodeKind::IncompleteTypeDeclaration: {
      SyntaxToken name = token_of(node, TokenKind::Identifier);
      if (!name.is_none()) declare(DeclKind::IncompleteType, name, region);
      return;
    }
    case NodeKind::SubtypeDeclaration: {
      SyntaxToken name = token_of(node, TokenKind::Identifier);
      std::uint32_t id = none;
      if (!name.is_none()) id = declare(DeclKind::Subtype, name, region);
      SyntaxNode indication = child_of(node, NodeKind::SubtypeIndication);
      // The subtype's meaning is noted before the indication is walked, independent of the result
      // of that walk.
      if (phase_two_ && id != none) note_subtype(id, indication, region);
      walk(indication, region);
      return;
    }
    case NodeKind::ConstantDeclaration:
      walk_object_declaration(node, region, DeclKind::Constant);
      return;
    case NodeKind::SignalDeclaration:
      walk_object_declaration(node, region, DeclKind::Signal);
      return;
    case NodeKind::VariableDeclaration:
      walk_object_declaration(node, region, DeclKind::Variable);
      return;
    case NodeKind::FileDeclaration:
      walk_object_declaration(node, region, DeclKind::File);
      return;
    case NodeKind::AliasDeclaration: {
      SyntaxToken designator;
      // The first identifier, character literal or string literal is the alias's designator, which
      // may be an operator symbol or a literal as well as a plain name.
      for_each_token(node, [&](const SyntaxToken& t) {
        if (designator.is_none() &&
            (t.kind() == TokenKind::Identifier || t.kind() == TokenKind::CharacterLiteral ||
             t.kind() == TokenKind::StringLiteral)) {
          designator = t;
        }
      });
      // `alias "+" is …` and an alias with a signature such as `[integer return bit]` denote
      // subprograms or literals and may share their name with others. A plain identifier without a
      // signature is declared as not overloadable.
      const bool overloadable = !child_of(node, NodeKind::Signature).is_none() ||
                                (!designator.is_none() && designator.kind() != TokenKind::Identifier);
      std::uint32_t id = none;
      if (!designator.is_none()) {
        id = declare(DeclKind::Alias, designator, region, overloadable);
        if (!phase_two_) decls_[id].signature = "?";
      }
      check_alias_signature_use(node, region);
      walk_children(node, region);
      // After the children: the alias's name must be resolved first.
      if (phase_two_ && id != none) then_later([this, node, region] { alias_type_companions(node, region); });
      return;
    }
    case NodeKind::ComponentDeclaration: {
      SyntaxToken name =
          token_of(child_of(node, NodeKind::ComponentDeclarationPreamble), TokenKind::Identifier);
      std::uint32_t id = none;
      if (!name.is_none()) id = declare(DeclKind::Component, name, region);
      // Generics and ports go into the component's region and not into the surrounding one.
      // `walk_configuration_specification` reaches them through `inner`, so that link must be set
      // in the first phase.
      const std::uint32_t inner = open_region(RegionKind::Component, region);
      if (!phase_two_ && id != none) decls_[id].inner = inner;
      walk_children(node, inner);
      return;
    }
    case NodeKind::AttributeDeclaration: {
      SyntaxToken name = token_of(node, TokenKind::Identifier);
      if (!name.is_none()) declare(DeclKind::Attribute, name, region);
      walk(child_of(node, NodeKind::Name), region);
      return;
    }
    case NodeKind::AttributeSpecification:
      if (phase_two_) check_attribute_placement(node, region);
      return;
    case NodeKind::GroupTemplateDeclaration:
    case NodeKind::GroupDeclaration: {
      SyntaxToken name = token_of(node, TokenKind::Identifier);
      if (!name.is_none()) {
        declare(kind == NodeKind::GroupDeclaration ? DeclKind::Group : DeclKind::GroupTemplate,
                name, region);
      }
      // The entries of a group are not resolved, which is counted as a give-up in the second
      // phase. The name itself is declared in both phases.
      if (phase_two_) count_give_up();
      return;
    }
    case NodeKind::SubprogramDeclaration:
      walk_subprogram(node, region, false);
      return;
    case NodeKind::SubprogramBody:
      walk_subprogram(node, region, true);
      return;
    case NodeKind::SubprogramInstantiationDeclaration: {
      SyntaxNode preamble = child_of(node, NodeKind::SubprogramInstantiationDeclarationPreamble);
      SyntaxToken name = token_of(preamble, TokenKind::Identifier);
      if (!name.is_none()) {
        const bool is_function = !token_of(preamble, TokenKind::Function).is_none();
        const std::uint32_t id =
            declare(is_function ? DeclKind::Function : DeclKind::Procedure, name, region, true);
        // The profile follows from the uninstantiated subprogram and is not known in the first
        // phase, so it is marked "?".
        if (!phase_two_) decls_[id].signature = "?";
      }
      walk_children(preamble, region);
      walk_later(child_of(node, NodeKind::GenericMapAspect), region);
      return;
    }
    case NodeKind::PackageDeclarationItem: {
      SyntaxNode package = treelex::first_child(node);
      SyntaxToken name =
          token_of(child_of(package, NodeKind::PackagePreamble), TokenKind::Identifier);
      std::uint32_t id = none;
      if (!name.is_none()) id = declare(DeclKind::Package, name, region);
      const std::uint32_t inner = open_region(RegionKind::Package, region);
      if (!phase_two_ && id != none) decls_[id].inner = inner;
      walk_package(package, inner);
      return;
    }
    case NodeKind::PackageBodyDeclaration: {
      SyntaxNode body = treelex::first_child(node);
      SyntaxToken name =
          token_of(child_of(body, NodeKind::PackageBodyPreamble), TokenKind::Identifier);
      std::uint32_t id = none;
      if (!name.is_none()) {
        Decl decl;
        decl.kind = DeclKind::PackageBody;
        // The body has the same name as its package. Marked `unnamed`, it gets a declaration and
        // an id, while the package stays what the name denotes. `nested_bodies_` keeps the id so
        // that the body can be found without a name lookup.
        decl.unnamed = true;
        decl.region = region;
        decl.source = current_source_;
        decl.name = fold_token(name);
        id = add_decl(std::move(decl));
      }
      const std::uint32_t inner = open_region(RegionKind::PackageBody, region);
      if (!phase_two_ && id != none) {
        decls_[id].inner = inner;
        nested_bodies_.push_back(id);
      }
      walk_children(child_of(body, NodeKind::PackageBodyDeclarativePart), inner);
      return;
    }
    case NodeKind::PackageInstantiationDeclarationItem: {
      SyntaxNode declaration = treelex::first_child(node);
      SyntaxToken name = token_of(child_of(declaration, NodeKind::PackageInstantiationPreamble),
                                  TokenKind::Identifier);
      if (name.is_none()) return;
      const std::uint32_t id = declare(DeclKind::PackageInstance, name, region);
      if (phase_two_) instantiate(id, declaration, region);
      return;
    }
    case NodeKind::ProcessStatement:
    case NodeKind::BlockStatement: {
      // The label belongs to the surrounding region, so it is declared before the inner one is
      // opened and can be seen by neighbouring statements.
      walk_label(node, region);
      const std::uint32_t inner = open_region(
          kind == NodeKind::ProcessStatement ? RegionKind::Process : RegionKind::Block, region);
      if (kind == NodeKind::BlockStatement) {
        SyntaxNode preamble = child_of(node, NodeKind::BlockPreamble);
        if (!child_of(preamble, NodeKind::ParenthesizedCondition).is_none()) {
          // A guarded block declares its guard signal.
          Decl guard;
          // The guard goes into the block's inner region, so nested guarded blocks each have their
          // own and the inner one hides the outer.
          guard.kind = DeclKind::Signal;
          guard.implicit = true;
          guard.region = inner;
          guard.name = "guard";
          add_decl(std::move(guard));
        }
      }
      if (kind == NodeKind::ProcessStatement && phase_two_ && reporting()) {
        check_sensitivity_names(node, region, inner);
      }
      const bool process_flow = kind == NodeKind::ProcessStatement && phase_two_;
      if (process_flow) enter_flow(FlowOwner::Process);
      for_each_node(node, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::StmtLabel) return;
        // Header parts are unpacked one level, so that the generic and port clauses inside them
        // arrive as steps of their own and declare into the block's region.
        if (part.kind() == NodeKind::BlockHeader) {
          for_each_node(part, [&](const SyntaxNode& header_part) {
            walk_children(header_part, inner);
          });
          return;
        }
        walk_later(part, inner);
      });
      if (process_flow) then_later([this] { leave_flow(); });
      return;
    }
    case NodeKind::ForGenerateStatement: {
      walk_label(node, region);
      const std::uint32_t inner = open_region(RegionKind::Generate, region);
      SyntaxNode preamble = child_of(node, NodeKind::ForGeneratePreamble);
      SyntaxNode parameter = child_of(preamble, NodeKind::ParameterSpecification);
      SyntaxToken name = token_of(parameter, TokenKind::Identifier);
      // The range is walked in the outer region and at once, before the parameter is declared. In
      // `for i in 0 to i` the bound is therefore looked up outside and does not find the
      // parameter.
      for_each_node(parameter, [&](const SyntaxNode& part) { walk(part, region); });
      if (!name.is_none()) declare(DeclKind::GenerateParameter, name, inner);
      SyntaxNode body = child_of(node, NodeKind::GenerateStatementBody);
      // The body's children go straight into the region that holds the parameter. A generate with
      // `if` or `case` differs: each of its bodies gets a region of its own.
      walk_children(body, inner);
      return;
    }
    case NodeKind::IfGenerateStatement:
    case NodeKind::CaseGenerateStatement: {
      walk_label(node, region);
      for_each_node(node, [&](const SyntaxNode& part) {
        switch (part.kind()) {
          case NodeKind::IfGenerateIf:
          case NodeKind::IfGenerateElsif:
          case NodeKind::IfGenerateElse:
          case NodeKind::CaseGenerateAlternative:
            for_each_node(part, [&](const SyntaxNode& piece) {
              if (piece.kind() == NodeKind::GenerateStatementBody) {
                // The body's region opens in its turn, after the parts before it.
                then_later([this, piece, region] { walk_generate_body(piece, region); });
              } else if (piece.kind() != NodeKind::StmtLabel) {
                walk_later(piece, region);
              }
            });
            return;
          case NodeKind::StmtLabel:
            return;
          default:
            walk_later(part, region);
            return;
        }
      });
      return;
    }
    case NodeKind::LoopStatement: {
      SyntaxNode preamble = child_of(node, NodeKind::LoopStatementPreamble);
      const std::uint32_t label = walk_label(preamble, region);
      // This flag comes on top of `sequential_label` and tells a loop's label from that of another
      // sequential statement, since `exit` and `next` may name loops alone.
      if (!phase_two_ && label != none) decls_[label].loop_label = true;
      const std::uint32_t inner = open_region(RegionKind::Loop, region);
      SyntaxNode scheme = child_of(preamble, NodeKind::ForScheme);
      if (!scheme.is_none()) {
        SyntaxNode parameter = child_of(scheme, NodeKind::ParameterSpecification);
        for_each_node(parameter, [&](const SyntaxNode& part) { walk(part, region); });
        SyntaxToken name = token_of(parameter, TokenKind::Identifier);
        if (!name.is_none()) declare(DeclKind::LoopParameter, name, inner);
      }
      walk(child_of(preamble, NodeKind::WhileScheme), inner);
      // The loop is entered after its header has been walked, so just the statements count as
      // being inside. The matching `leave_loop` is scheduled behind them; a direct call would end
      // the loop before its first statement.
      if (phase_two_) enter_loop(label);
      walk_later(child_of(node, NodeKind::SequenceOfStatements), inner);
      if (phase_two_) then_later([this] { leave_loop(); });
      return;
    }
    case NodeKind::StmtLabel:
      // Statements declare their labels themselves.
      return;
    case NodeKind::ComponentInstantiationStatement:
      walk_label(node, region);
      for_each_node(node, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::InstantiatedEntity) {
          // The entity name is handled by `resolve_entity_aspect`, since an architecture may
          // follow it in parentheses, which an ordinary name walk would take for an argument.
          if (phase_two_) resolve_entity_aspect(child_of(part, NodeKind::Name), region);
        } else if (part.kind() != NodeKind::StmtLabel) {
          walk(part, region);
        }
      });
      return;
    case NodeKind::SimpleConfigurationSpecification:
    case NodeKind::CompoundConfigurationSpecification:
      walk_configuration_specification(node, region);
      return;
    case NodeKind::EntityEntityAspect:
      if (phase_two_) resolve_entity_aspect(child_of(node, NodeKind::Name), region);
      return;
    // These subtrees are left unvisited on purpose. A formal is a name of the unit or subprogram
    // being associated and cannot be looked up in this region; an external name is a path through
    // the design hierarchy.
    case NodeKind::Formal:
    case NodeKind::ExternalConstantName:
    case NodeKind::ExternalSignalName:
    case NodeKind::ExternalVariableName:
    case NodeKind::VerificationUnitBinding:
      return;
    default:
      break;
  }
  // A statement with no case of its own still has its label declared, and its parts stay in the
  // same region. The label child is left out of the scheduling because `walk_label` has dealt with
  // it.
  if (is_concurrent_statement(kind) || !child_of(node, NodeKind::StmtLabel).is_none()) {
    walk_label(node, region);
    for_each_node(node, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::StmtLabel) walk_later(part, region);
    });
    return;
  }
  walk_children(node, region);
}

void Analyser::walk_configuration(const SyntaxNode& configuration, std::uint32_t region) {
  for_each_node(configuration, [&](const SyntaxNode& part) {
    switch (part.kind()) {
      case NodeKind::ConfigurationDeclarationPreamble:
        if (phase_two_) check_configuration_entity(child_of(part, NodeKind::Name), region);
        break;
      case NodeKind::ConfigurationDeclarativePart:
        walk_children(part, region);
        break;
      case NodeKind::BlockConfiguration:
        // The declarative part has only scheduled its items, among them use clauses that the
        // bindings may rely on. A direct call would resolve the block configuration before them,
        // so it is put in the queue behind.
        then_later([this, part, region] {
          if (phase_two_) check_block_architecture(part, region);
          walk_block_configuration(part, region);
        });
        break;
      default:
        break;
    }
  });
}

// The actuals of a `for … use` binding are the component's local
// generics and ports; they are looked up in a region that holds these beside the
// binding's own. A component that does not resolve leaves that region unknown.
void Analyser::walk_configuration_specification(const SyntaxNode& node, std::uint32_t region) {
  // The extra region is a child of `region`: a binding finds the component's generics and ports
  // first and everything around it after that. It is opened in both phases, though it is filled in
  // the second.
  const std::uint32_t binding_region = open_region(RegionKind::Other, region);
  const SyntaxNode preamble = child_of(node, NodeKind::ComponentConfigurationPreamble);
  walk(preamble, region);
  if (phase_two_) {
    std::vector<SyntaxNode> parts;
    for_each_node(child_of(child_of(preamble, NodeKind::ComponentSpecification), NodeKind::Name),
                  [&](const SyntaxNode& part) { parts.push_back(part); });
    std::size_t next = 0;
    const std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
    std::uint32_t locals = none;
    // The whole name has to lead to one component. For `lib.pkg.comp` all three parts must be
    // consumed, so `next` has to be 3; a name that resolves as far as the package does not count.
    if (decls.size() == 1 && next == parts.size() && decls_[decls[0]].kind == DeclKind::Component) {
      locals = decls_[decls[0]].inner;
    }
    Region& target = regions_[binding_region];
    if (locals == none) {
      // With an incomplete region, names in the binding that cannot be found are treated as
      // unknown and not as errors, since they may be the component's own.
      target.complete = false;
    } else {
      // The ids are shared with the component's region, so a name in the binding refers to the
      // component's declaration itself. `emplace` leaves a name that the binding region already
      // holds as it is.
      for (const auto& [name, ids] : regions_[locals].names) target.names.emplace(name, ids);
    }
  }
  for_each_node(node, [&](const SyntaxNode& part) {
    if (part == preamble) return;
    // Just the binding indication is walked in the extra region. Other parts keep the outer one,
    // so the component's ports do not become visible to them.
    walk(part, part.kind() == NodeKind::BindingIndication ? binding_region : region);
  });
}

// Block and component configurations name labels and architectures of the configured
// entity, which this layer does not model; only their bindings are resolved.
void Analyser::walk_block_configuration(const SyntaxNode& node, std::uint32_t region) {
  if (!phase_two_) return;
  // The tree is searched with a stack of its own, so deeply nested block configurations do not
  // nest calls. A copied node is taken off before its children are pushed, since pushing may move
  // the vector's contents.
  std::vector<SyntaxNode> stack{node};
  while (!stack.empty()) {
    SyntaxNode current = std::move(stack.back());
    stack.pop_back();
    if (current.kind() == NodeKind::EntityEntityAspect) {
      // The `continue` matters: the aspect's name has been resolved here, and descending further
      // would meet it again as a plain name and count it as a give-up.
      resolve_entity_aspect(child_of(current, NodeKind::Name), region);
      continue;
    }
    if (current.kind() == NodeKind::Name) {
      count_give_up();
      continue;
    }
    for_each_node(current, [&](const SyntaxNode& child) { stack.push_back(child); });
  }
}

}  // namespace semantic::detail
