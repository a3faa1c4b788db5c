// The resolve pass over a design unit, in dependency order: context items, use clauses,
// names and the types of what the collect pass declared. It takes the declarations and
// regions back by the tokens and nodes that made them.
#include "semantic/checks/configurations.hpp"
#include "semantic/checks/sensitivity.hpp"
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

void Resolver::begin_step(std::uint32_t first_decl) {
  // The lookups cached by an earlier step point into its regions.
  typer_.forget_operators();
  link_completions(first_decl);
  find_standard_types();
}

// The order is taken by value because standard_first rearranges it. It matters to the result: a
// context reference takes over the items of a context unit only if that unit is already resolved.
// The name tables are sized first, since resolving a unit writes its use items by region number.
void Resolver::resolve_units(std::vector<std::uint32_t> order) {
  standard_first(order);
  names_.size_regions(collector_->regions().size());
  for (std::uint32_t u : order) resolve_unit(u);
}

// Sets current_unit_ and current_source_ before anything else is resolved, because declared_by,
// region_opened_by and the report helpers read them. The implicit and written context comes before
// the library unit, whose names are looked up through the use items recorded there.
void Resolver::resolve_unit(std::uint32_t u) {
  names_.begin_unit(u);
  current_unit_ = u;
  current_source_ = collector_->units()[u].source;
  SyntaxNode library_unit;
  SyntaxNode context;
  // The unit's node holds at most a context clause beside the library unit itself, so whatever is
  // not the clause is taken as the library unit.
  for_each_node(collector_->units()[u].node, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::ContextClause) {
      context = part;
    } else {
      library_unit = part;
    }
  });
  const std::uint32_t context_region = collector_->units()[u].context_region;
  resolve_implicit_context(u, context_region);
  if (!context.is_none()) resolve_context_clause(context, context_region);
  const std::uint32_t region = collector_->units()[u].region;
  // The library unit is resolved inside run_walk because its cases put work off with walk_later
  // and then_later. The context clause above is resolved directly, before this walk begins.
  run_walk([&] { resolve_library_unit(u, library_unit, region, context_region); });
  names_.end_unit(u);
  check_unused(u);
}

// Finds the declaration a name token made, by the token's start position in the current unit. The
// list must be sorted by position. With entries (10, 4) and (25, 7), a token at 25 gives 7, while
// one at 12 lands on the entry for 25, does not match and gives none.
std::uint32_t Resolver::declared_by(const SyntaxToken& token) const {
  const std::vector<std::pair<std::uint64_t, std::uint32_t>>& at = collector_->units()[current_unit_].decl_at;
  const std::uint64_t key = treelex::token_text_start(token);
  // Pairing the key with 0, the smallest id, makes the search stop at the first entry of that
  // position, whatever its id is.
  const auto it = std::lower_bound(at.begin(), at.end(), std::pair<std::uint64_t, std::uint32_t>(key, 0));
  return it != at.end() && it->first == key ? it->second : none;
}

// Works as declared_by does, but over the regions of the current unit and with region_key as the
// position. A node that opened no region gives none.
std::uint32_t Resolver::region_opened_by(const SyntaxNode& node) const {
  const std::vector<std::pair<std::uint64_t, std::uint32_t>>& at = collector_->units()[current_unit_].region_at;
  const std::uint64_t key = region_key(node);
  const auto it = std::lower_bound(at.begin(), at.end(), std::pair<std::uint64_t, std::uint32_t>(key, 0));
  return it != at.end() && it->first == key ? it->second : none;
}

// Chooses by the kind of unit which region its parts are resolved in: the unit's own region for
// most, the context region for context declarations and package instantiations. Other kinds are
// left alone.
void Resolver::resolve_library_unit(std::uint32_t u, const SyntaxNode& library_unit, std::uint32_t region,
                                    std::uint32_t context_region) {
  switch (library_unit.kind()) {
    case NodeKind::EntityDeclaration:
      walk_children(library_unit, region);
      break;
    case NodeKind::ArchitectureBody:
      // The preamble only has its entity name checked; the other parts are put off one by one with
      // walk_later and resolved in the architecture's region.
      for_each_node(library_unit, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::ArchitecturePreamble) {
          check_primary_name(u, ast::ArchitecturePreamble(part).name().syntax());
        } else {
          walk_later(part, region);
        }
      });
      break;
    case NodeKind::ConfigurationDeclaration:
      resolve_configuration(library_unit, region);
      break;
    case NodeKind::ContextDeclaration: {
      // The clause's items are recorded in the context region because resolve_context_reference
      // later copies the libraries and use items of that very region into the unit that refers to
      // the context.
      SyntaxNode clause = ast::ContextDeclaration(library_unit).context_clause().syntax();
      if (!clause.is_none()) resolve_context_clause(clause, context_region);
      break;
    }
    case NodeKind::PrimaryUnitPackageDeclaration:
      resolve_package(treelex::first_child(library_unit), region);
      break;
    case NodeKind::PackageInstantiationDeclarationPrimaryUnit:
      // The instantiation is resolved from the context region, where the unit's library and use
      // clauses stand; the unit's own region is not used for this kind.
      instantiate(collector_->units()[u].decl, treelex::first_child(library_unit), context_region);
      break;
    case NodeKind::SecondaryUnitPackageBody: {
      SyntaxNode body = treelex::first_child(library_unit);
      check_body_has_package(u, body);
      // Only the declarative part holds anything to resolve, so the body's other parts, such as
      // its name, are passed over.
      for_each_node(body, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::PackageBodyDeclarativePart) walk_children(part, region);
      });
      break;
    }
    default:
      break;
  }
}

// `use std.standard.all;` in front of every unit but that package itself.
void Resolver::resolve_implicit_context(std::uint32_t u, std::uint32_t region) {
  const std::uint32_t std_library = collector_->find_library("std");
  // The package must match in both library and name, since a unit called standard in another
  // library still gets the implicit clause.
  const bool is_standard = std_library != none && collector_->units()[u].library == std_library &&
                           collector_->units()[u].name == "standard";
  if (is_standard) return;
  // If the library or its package cannot be found, the item is still added in its default state.
  // Such an item stands for a use clause of unknown effect, as it does in the clauses below, so
  // the unit is not treated as if nothing were missing.
  UseItem item;
  if (std_library != none) {
    auto it = collector_->libraries()[std_library].primaries.find("standard");
    if (it != collector_->libraries()[std_library].primaries.end()) {
      item.kind = UseKind::AllOf;
      item.target = collector_->units()[it->second].region;
    }
  }
  names_.uses_mut(region).push_back(std::move(item));
}

// Items are taken in source order, so a use clause or context reference is resolved with the use
// items of the clauses before it in place. A library clause needs no region, as its names are
// already declared and it is only checked.
void Resolver::resolve_context_clause(const SyntaxNode& clause, std::uint32_t region) {
  for_each_node(clause, [&](const SyntaxNode& item) {
    switch (item.kind()) {
      case NodeKind::LibraryClause:
        resolve_library_clause(item);
        break;
      case NodeKind::UseClauseContextItem:
        resolve_use_clause(treelex::first_child(item), region);
        break;
      case NodeKind::ContextReference:
        resolve_context_reference(item, region);
        break;
      default:
        break;
    }
  });
}

void Resolver::resolve_library_clause(const SyntaxNode& clause) {
  // This method does nothing but report, so there is nothing to do when reporting is off.
  if (!reporting()) return;
  for_each_token(ast::LibraryClause(clause).logical_name_list().syntax(), [&](const SyntaxToken& token) {
    if (token.kind() != TokenKind::Identifier) return;
    // The id is used as an index without a test for none, so each identifier in the list must have
    // its entry among the unit's declarations.
    const std::uint32_t id = declared_by(token);
    const std::string& name = collector_->decls()[id].name;
    if (name == "work") {
      report_at(Code::UnnecessaryWorkLibrary,
                "Library clause not necessary for current working library", token);
    } else if (collector_->decls()[id].library == none &&
               missing_units_.insert(std::to_string(current_source_) + '\x01' + name).second) {
      // Like a missing unit, a missing library is reported once per file.
      report_at(Code::Unresolved, "No such library " + quoted(name), token);
    }
  });
}

void Resolver::resolve_use_clause(const SyntaxNode& clause, std::uint32_t region) {
  if (clause.is_none()) return;
  for_each_node(ast::UseClause(clause).name_list().syntax(), [&](const SyntaxNode& name) {
    if (name.kind() != NodeKind::Name) return;
    if (!check_selected_unit_name(name, true)) {
      // A name that fails the check leaves a default item, marking that something unknown may have
      // become visible through this clause.
      names_.uses_mut(region).push_back(UseItem{});
      return;
    }
    UseItem item = resolve_use(name, region);
    // The list is fetched after resolve_use has returned, so the reference does not have to
    // outlive whatever that call does to the tables.
    std::vector<UseItem>& uses = names_.uses_mut(region);
    // The companions are added while the item is still whole; the push after it moves the item
    // away.
    if (item.kind == UseKind::Single) add_type_companions(item, uses);
    uses.push_back(std::move(item));
  });
}

// Turns a context name into the libraries and use items of the context it names. Whenever the name
// does not lead to exactly one resolved context declaration, a default item is recorded instead,
// and the remaining names of the list are still handled.
void Resolver::resolve_context_reference(const SyntaxNode& reference, std::uint32_t region) {
  for_each_node(ast::ContextReference(reference).name_list().syntax(), [&](const SyntaxNode& name) {
    if (name.kind() != NodeKind::Name) return;
    if (!check_selected_unit_name(name, false)) {
      names_.uses_mut(region).push_back(UseItem{});
      return;
    }
    std::uint32_t unit_decl = none;
    const Chain chain = resolve_chain(name, region);
    check_context_name(name, chain);
    // An overloaded or ambiguous result with several declarations is not accepted, nor is a single
    // declaration of another kind.
    if (chain.status == Lookup::Status::Found && chain.decls.size() == 1 &&
        collector_->decls()[chain.decls[0]].kind == DeclKind::Context) {
      unit_decl = chain.decls[0];
    }
    if (unit_decl == none) {
      // Unknown context: everything it might have made visible is unknown.
      names_.uses_mut(region).push_back(UseItem{});
      return;
    }
    const Unit* context_unit = collector_->unit_of_decl(unit_decl);
    // The unit's number is worked out from its address: a pointer five places past the start of
    // the units is unit 5. This holds only while unit_of_decl returns a pointer into that same
    // vector. A context not yet resolved counts as unknown, because its use items may be
    // incomplete.
    if (context_unit == nullptr || !names_.span(static_cast<std::uint32_t>(context_unit - collector_->units().data())).resolved) {
      names_.uses_mut(region).push_back(UseItem{});
      return;
    }
    // A context reference stands for its items: its libraries and its use clauses. A
    // library the unit names already stays one declaration.
    const Region& source = collector_->regions()[context_unit->context_region];
    // The order list is followed rather than the map, so the libraries arrive in the order of the
    // source region. Each name in that list must have an entry in the map, as at throws otherwise.
    for (const std::string* n : source.order) {
      for (std::uint32_t id : source.names.at(*n)) {
        // Implicit libraries are left out; only those the context names in its own clauses are
        // carried over.
        if (collector_->decls()[id].kind != DeclKind::Library || collector_->decls()[id].implicit) continue;
        if (collector_->same_library_named(region, id)) continue;
        Region& target = collector_->region_copy(region);
        auto [it, inserted] = target.names.try_emplace(*n);
        // The order list holds pointers to the map's own keys, so a name is appended only when its
        // entry is new. Appending it again would list the name twice.
        if (inserted) target.order.push_back(&it->first);
        // Two contexts can bring in the same library declaration; its id is kept once.
        if (std::find(it->second.begin(), it->second.end(), id) == it->second.end()) {
          it->second.push_back(id);
        }
      }
    }
    // The use items are copied as they were resolved in the context unit, so their names are not
    // looked up again from here.
    for (const UseItem& use : names_.uses(context_unit->context_region)) names_.uses_mut(region).push_back(use);
  });
}

// An alias of a type stands with aliases of the type's literals and units, and of its
// implicit operations: they are visible wherever the alias is.
void Resolver::alias_type_companions(const SyntaxNode& alias, std::uint32_t region) {
  // Reads what the alias's name was resolved to, which is why the caller puts this off until the
  // alias's children have been walked. The step to the base type lets an alias of a subtype bring
  // the companions of the type behind it.
  const std::uint32_t type = base_of_decl(reference_of(ast::AliasDeclaration(alias).name().syntax()));
  if (type == none || collector_->decls()[type].kind != DeclKind::Type) return;
  // Adds one declaration to the alias's region under its own name. An id already there is not
  // added twice, so two aliases of one type in the same region do no harm.
  const auto add = [&](std::uint32_t id) {
    Region& target = collector_->region_copy(region);
    auto [it, inserted] = target.names.try_emplace(collector_->decls()[id].name);
    if (inserted) target.order.push_back(&it->first);
    if (std::find(it->second.begin(), it->second.end(), id) == it->second.end()) it->second.push_back(id);
  };
  // A type's literals and units directly follow it in the declaration table, and the first entry
  // of another type ends the run. For a type with id 40 whose literals are 41 to 43, the loop adds
  // these three and stops at 44.
  for (std::uint32_t id = type + 1; id < collector_->decls().size() && collector_->decls()[id].type_of == type; ++id) add(id);
  const Decl& decl = collector_->decls()[type];
  if (decl.region == none) return;
  const Region& home = collector_->regions()[decl.region];
  // The operations are declared in the region where the type itself stands, so they are looked up
  // there by name. An operation the region does not hold is passed over, and at most one
  // declaration is added for each name asked for.
  implicit_operations(decl.name, decl.shape, decl.bit_elements, [&](std::string_view name) {
    auto it = home.names.find(name);
    if (it == home.names.end()) return;
    for (std::uint32_t id : it->second) {
      if (collector_->decls()[id].implicit && collector_->decls()[id].kind == DeclKind::Function) {
        add(id);
        return;
      }
    }
  });
}

// Gives each interface object its type and resolves the subtypes and default values in the list.
// While parameter_sink_ is set, the ids of objects and files are also appended to it in source
// order, which is how resolve_subprogram learns its parameters.
void Resolver::resolve_interface_list(const SyntaxNode& list, std::uint32_t region) {
  for_each_node(list, [&](const SyntaxNode& element) {
    switch (element.kind()) {
      case NodeKind::InterfaceObjectDeclaration: {
        SyntaxNode indication = ast::InterfaceObjectDeclaration(element).subtype_indication().syntax();
        // The names become visible at the end of the declaration: `side : side` names a type.
        std::vector<std::uint32_t>& declared = not_yet_visible_;
        declared.clear();
        for_each_token(ast::InterfaceObjectDeclaration(element).identifier_list().syntax(), [&](const SyntaxToken& t) {
          if (t.kind() != TokenKind::Identifier) return;
          const std::uint32_t id = declared_by(t);
          declared.push_back(id);
          if (parameter_sink_ != nullptr) parameter_sink_->push_back(id);
        });
        // Carries what type_of_indication has read of the type mark over to the walk of the same
        // indication further down.
        NamePrefix read_mark;
        const std::uint32_t type = type_of_indication(indication, region, read_mark);
        // One subtype indication serves the whole identifier list, so in `a, b : bit` both names
        // get the same type.
        for (std::uint32_t id : declared) typing_.set_value_type(id, type);
        for_each_node(element, [&](const SyntaxNode& part) {
          // The identifiers declare names rather than use them, so they are not walked.
          if (part.kind() == NodeKind::IdentifierList) return;
          if (part == indication) {
            walk_subtype_indication(part, region, &read_mark);
          } else {
            walk(part, region);
          }
        });
        // Cleared only after the default value too has been handed to the walk, since the names
        // are not yet visible in it either.
        declared.clear();
        break;
      }
      case NodeKind::InterfaceFileDeclaration: {
        SyntaxNode indication = ast::InterfaceFileDeclaration(element).subtype_indication().syntax();
        NamePrefix read_mark;
        const std::uint32_t type = type_of_indication(indication, region, read_mark);
        // File names are not put in not_yet_visible_; their types are set once the indication has
        // been read.
        for_each_token(ast::InterfaceFileDeclaration(element).identifier_list().syntax(), [&](const SyntaxToken& t) {
          if (t.kind() != TokenKind::Identifier) return;
          const std::uint32_t id = declared_by(t);
          typing_.set_value_type(id, type);
          if (parameter_sink_ != nullptr) parameter_sink_->push_back(id);
        });
        if (!indication.is_none()) walk_subtype_indication(indication, region, &read_mark);
        break;
      }
      case NodeKind::InterfaceIncompleteTypeDeclaration:
        break;
      case NodeKind::InterfaceSubprogramDeclaration: {
        SyntaxNode header = treelex::first_child(element);
        const std::uint32_t inner = region_opened_by(element);
        std::vector<std::uint32_t>* const outer_sink = parameter_sink_;
        // The inner subprogram's parameters are not those of the subprogram whose list is being
        // collected, so the sink is taken away for the header and put back after it.
        parameter_sink_ = nullptr;
        for_each_node(header, [&](const SyntaxNode& part) {
          if (part.kind() == NodeKind::ParameterList) {
            // The nested parameters are resolved in the region the interface subprogram opened,
            // not in that of the surrounding list.
            resolve_interface_list(
                ast::ParameterList(part).parenthesized_interface_list().formal_parameter_list().syntax(), inner);
          } else {
            walk(part, inner);
          }
        });
        parameter_sink_ = outer_sink;
        SyntaxNode fallback = ast::InterfaceSubprogramDeclaration(element).subprogram_default().syntax();
        SyntaxNode fallback_name =
            ast::InterfaceSubprogramDefaultName(ast::SubprogramDefault(fallback).interface_subprogram_default())
                .name()
                .syntax();
        // The default names a subprogram of the instantiating side.
        if (!fallback_name.is_none()) count_give_up();
        break;
      }
      case NodeKind::InterfacePackageDeclaration: {
        SyntaxToken name = ast::InterfacePackageDeclaration(element).interface_package_declaration_preamble().identifier_token();
        if (!name.is_none()) {
          const std::uint32_t id = declared_by(name);
          // Ties the generic package's name to the region of the package it is declared from, so
          // that names selected through it have a region to be looked up in.
          names_.set_instance_region(id, package_region_of(ast::InterfacePackageDeclaration(element).name().syntax(), region));
        }
        break;
      }
      default:
        walk(element, region);
        break;
    }
  });
}

// Walks the parts of the definition that refer to other names, each in the region it may see, and
// records the type itself afterwards. A declaration without a name or definition is left alone.
void Resolver::resolve_type_declaration(const SyntaxNode& node, std::uint32_t region) {
  SyntaxToken name = ast::FullTypeDeclaration(node).identifier_token();
  if (name.is_none()) return;
  SyntaxNode definition;
  // Each child node overwrites the one before, so the last child is taken as the definition.
  for_each_node(node, [&](const SyntaxNode& part) { definition = part; });
  if (definition.is_none()) return;
  std::uint32_t type_id = none;
  std::uint32_t record_inner = none;
  switch (definition.kind()) {
    case NodeKind::EnumerationTypeDefinition:
      // Enumeration literals are declarations, not uses, so nothing in the definition needs a
      // walk.
      type_id = declared_by(name);
      break;
    case NodeKind::NumericTypeDefinition:
      type_id = declared_by(name);
      walk(definition, region);
      break;
    case NodeKind::PhysicalTypeDefinition:
      type_id = declared_by(name);
      walk(ast::PhysicalTypeDefinition(definition).range_constraint().syntax(), region);
      // Only the literal is walked, as in `ms = 1000 us`, where us refers to another unit; the
      // name before it is a declaration.
      for_each_node(ast::PhysicalTypeDefinition(definition).unit_declarations().syntax(), [&](const SyntaxNode& unit) {
        SyntaxNode literal = ast::SecondaryUnitDeclaration(unit).physical_literal().syntax();
        if (!literal.is_none()) walk(literal, region);
      });
      break;
    case NodeKind::UnboundedArrayDefinition:
    case NodeKind::ConstrainedArrayDefinition:
    case NodeKind::AccessTypeDefinition:
    case NodeKind::FileTypeDefinition:
      type_id = declared_by(name);
      walk_children(definition, region);
      break;
    case NodeKind::RecordTypeDefinition:
      type_id = declared_by(name);
      record_inner = region_opened_by(definition);
      // Element subtypes are resolved in the region around the record. In the record's own region,
      // an element's name could hide the type it is declared with.
      for_each_node(ast::RecordTypeDefinition(definition).record_element_declarations().syntax(), [&](const SyntaxNode& element) {
        walk(ast::ElementDeclaration(element).element_subtype_definition().syntax(), region);
      });
      break;
    case NodeKind::ProtectedTypeDeclaration:
      type_id = declared_by(name);
      walk_children(definition, region_opened_by(definition));
      break;
    // A protected body completes a type declared elsewhere, so type_id stays none and only the
    // inner declarations are walked.
    case NodeKind::ProtectedTypeBody:
      walk_children(definition, region_opened_by(definition));
      break;
    default:
      break;
  }
  // Recording the type is put off so that it follows the walk of the definition's parts. The
  // lambda takes copies because the locals are gone by the time it runs. Only records have
  // record_inner set, and so only they get the second step.
  then_later([this, type_id, definition, record_inner, region] {
    note_type(type_id, definition, region);
    if (record_inner != none) note_record(type_id, definition, record_inner, region);
  });
}

// Resolves the header first, then notes the parameters and the return type, and for a body puts
// off its parts. Header names are looked up in the subprogram's own region, so generics and
// parameters declared there can be seen.
void Resolver::resolve_subprogram(const SyntaxNode& node, std::uint32_t /*region*/, bool is_body) {
  SyntaxNode header;
  if (is_body) {
    header = treelex::first_child(ast::SubprogramBody(node).subprogram_body_preamble().syntax());
  } else {
    header = treelex::first_child(node);
  }
  if (header.is_none()) return;
  SyntaxToken designator = designator_of(header);
  const bool is_function = header.kind() == NodeKind::FunctionSpecification;
  if (is_function && !designator.is_none()) check_operator_symbol(designator);
  // Without a designator there is no declaration to attach types to, yet the header and body are
  // still walked.
  const std::uint32_t id = designator.is_none() ? none : declared_by(designator);
  const std::uint32_t inner = region_opened_by(node);
  std::vector<std::uint32_t> parameters;
  for_each_node(header, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::ParameterList) {
      std::vector<std::uint32_t>* const outer_sink = parameter_sink_;
      // The sink points at a local vector, so it must be set back before this method returns. It
      // is set only around the parameter list, so the subprogram's generics do not end up among
      // its parameters.
      parameter_sink_ = &parameters;
      resolve_interface_list(
          ast::ParameterList(part).parenthesized_interface_list().formal_parameter_list().syntax(), inner);
      parameter_sink_ = outer_sink;
    } else if (part.kind() == NodeKind::SubprogramHeader) {
      resolve_interface_list(ast::SubprogramHeader(part).subprogram_header_generic_clause().generic_list().syntax(),
                             inner);
      walk(ast::SubprogramHeader(part).generic_map_aspect().syntax(), inner);
    } else {
      walk(part, inner);
    }
  });
  if (id != none) {
    typing_.set_parameters(id, std::move(parameters));
    // The type mark is read in the inner region, where a generic type of the subprogram itself can
    // be found.
    if (is_function) typing_.set_value_type(id, base_of_mark(ast::FunctionSpecification(header).type_mark().syntax(), inner));
  }
  if (is_body) {
    // An id of none is pushed as well, so that the pop put off below has an entry to match in
    // every case.
    bodies_.push_back(id);
    flow_.enter(is_function ? FlowChecks::Owner::Function : FlowChecks::Owner::Procedure);
    for_each_node(node, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::SubprogramBodyPreamble) walk_later(part, inner);
    });
    // The parts of the body have only been queued, so leaving here directly would end the function
    // or procedure before its statements are checked. Queued after them, this step runs once they
    // are done.
    then_later([this] {
      flow_.leave();
      bodies_.pop_back();
    });
  }
}

void Resolver::resolve_package(const SyntaxNode& package, std::uint32_t region) {
  // Parts come in source order, so the generics have their types before the declarations that use
  // them are walked.
  for_each_node(package, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::PackageHeader) {
      resolve_interface_list(ast::PackageHeader(part).generic_clause().generic_list().syntax(), region);
      walk(ast::PackageHeader(part).generic_map().syntax(), region);
    } else if (part.kind() == NodeKind::PackageDeclarativePart) {
      walk_children(part, region);
    }
  });
}

// Handles constants, signals, variables and files alike: it settles the real kind, checks whether
// that kind may stand in this region, gives the names their type, and checks the initial value
// against it.
void Resolver::resolve_object_declaration(const SyntaxNode& node, std::uint32_t region, DeclKind kind) {
  const RegionKind where = collector_->regions()[region].kind;
  const ObjectDeclarationParts parts = object_declaration_parts(node);
  const bool has_value = !parts.initial_value.is_none();
  // Shared and plain variables have the same kind of node and differ only in the keyword, yet the
  // placement rules for them are opposite.
  if (kind == DeclKind::Variable && !ast::VariableDeclaration(node).shared_token().is_none()) {
    kind = DeclKind::SharedVariable;
  }
  // In these regions a plain variable is allowed and a shared one is not; elsewhere it is the
  // other way round.
  const bool sequential = where == RegionKind::Process || where == RegionKind::Subprogram ||
                          where == RegionKind::ProtectedBody;
  if (reporting()) {
    SyntaxToken keyword = treelex::node_first_token(node);
    if (kind == DeclKind::Variable && !sequential) {
      report_at(Code::DeclarationNotAllowed, "Variable declaration not allowed here", keyword);
    } else if (kind == DeclKind::SharedVariable && sequential) {
      report_at(Code::DeclarationNotAllowed, "Shared variable declaration not allowed here", keyword);
    } else if (kind == DeclKind::Constant && !has_value && where != RegionKind::Package) {
      // A constant without a value may stand only directly in a package, where the package body
      // can supply the value later.
      report_at(Code::DeclarationNotAllowed, "Deferred constant declaration not allowed here", keyword);
    }
  }
  const SyntaxNode& indication = parts.indication;
  NamePrefix read_mark;
  const std::uint32_t type = type_of_indication(indication, region, read_mark);
  // A shared variable where none may stand is reported as that alone.
  if (kind == DeclKind::SharedVariable && !sequential) check_shared_variable_type(indication, type);
  // With an initial value, a later revision of the language may take the bounds from it.
  if (reporting() && !has_value && (kind == DeclKind::Signal || kind == DeclKind::Variable)) {
    check_unconstrained_object(indication, read_mark);
  }
  for_each_token(parts.identifiers, [&](const SyntaxToken& t) {
    // All names of the list share the one type, which is set before the initial value is walked
    // and checked.
    if (t.kind() == TokenKind::Identifier) typing_.set_value_type(declared_by(t), type);
  });
  for_each_node(node, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::IdentifierList) return;
    if (part == indication) {
      walk_subtype_indication(part, region, &read_mark);
    } else {
      walk(part, region);
    }
  });
  if (has_value) {
    const SyntaxNode value = treelex::first_child(parts.initial_value);
    // The value is checked even when the type could not be determined; type is then passed on as
    // it is, so these checks have to cope with that.
    check_value(value, type, region);
    check_record_choices(value, type);
    check_record_aggregate(value, type);
  }
}

void Resolver::resolve_generate_body(const SyntaxNode& body) {
  if (!body.is_none()) walk_children(body, region_opened_by(body));
}

// Handles one node. Expressions and subtype indications go to their own walks, then the checks
// that apply by kind are made, then the switch picks the region for the children. A case that
// returns has dealt with its children itself; a node that breaks out reaches the general descent
// at the end.
void Resolver::walk_step(const SyntaxNode& node, std::uint32_t region) {
  const NodeKind kind = node.kind();
  if (is_expression_kind(kind) || kind == NodeKind::ElementChoices) {
    walk_expression(node, region);
    return;
  }
  if (kind == NodeKind::SubtypeIndication) {
    walk_subtype_indication(node, region);
    return;
  }
  if (kind == NodeKind::ReturnStatement || kind == NodeKind::ExitStatement || kind == NodeKind::NextStatement) {
    // This only checks the statement. It does not return, so the condition or value inside is
    // still walked further down.
    flow_.check_statement(*this, node, region);
  } else if (kind == NodeKind::AssociationList || kind == NodeKind::ElementAssociationList) {
    check_association_order(node);
  }
  if (reporting()) check_statement_types(node, region);
  switch (kind) {
    case NodeKind::GenericClause:
    case NodeKind::PortClause:
      resolve_interface_list(kind == NodeKind::GenericClause ? ast::GenericClause(node).generic_list().syntax()
                                                             : ast::PortClause(node).port_list().syntax(),
                             region);
      return;
    case NodeKind::UseClauseDeclaration:
      resolve_use_clause(treelex::first_child(node), region);
      return;
    case NodeKind::FullTypeDeclaration:
      resolve_type_declaration(node, region);
      return;
    case NodeKind::IncompleteTypeDeclaration:
      return;
    case NodeKind::SubtypeDeclaration: {
      SyntaxToken name = ast::SubtypeDeclaration(node).identifier_token();
      SyntaxNode indication = ast::SubtypeDeclaration(node).subtype_indication().syntax();
      // The subtype is noted under its declared id only when it has a name, but its indication is
      // walked in either case.
      if (!name.is_none()) note_subtype(declared_by(name), indication, region);
      walk(indication, region);
      return;
    }
    case NodeKind::ConstantDeclaration:
      resolve_object_declaration(node, region, DeclKind::Constant);
      return;
    case NodeKind::SignalDeclaration:
      resolve_object_declaration(node, region, DeclKind::Signal);
      return;
    case NodeKind::VariableDeclaration:
      resolve_object_declaration(node, region, DeclKind::Variable);
      return;
    case NodeKind::FileDeclaration:
      resolve_object_declaration(node, region, DeclKind::File);
      return;
    case NodeKind::AliasDeclaration: {
      // An alias without a designator declares nothing, so there is no name for companions to
      // stand beside.
      const bool declares = !alias_designator(node).is_none();
      check_alias_signature_use(node, region);
      walk_children(node, region);
      // After the children: the alias's name must be resolved first.
      if (declares) then_later([this, node, region] { alias_type_companions(node, region); });
      return;
    }
    case NodeKind::ComponentDeclaration:
      // Generics and ports of a component belong to the component's region and must not become
      // visible around it.
      walk_children(node, region_opened_by(node));
      return;
    case NodeKind::AttributeDeclaration:
      walk(ast::AttributeDeclaration(node).type_mark().syntax(), region);
      return;
    case NodeKind::AttributeSpecification:
      check_attribute_placement(node, region);
      return;
    case NodeKind::GroupTemplateDeclaration:
    case NodeKind::GroupDeclaration:
      // Groups are not resolved; they are only counted as given up.
      count_give_up();
      return;
    case NodeKind::SubprogramDeclaration:
      resolve_subprogram(node, region, false);
      return;
    case NodeKind::SubprogramBody:
      resolve_subprogram(node, region, true);
      return;
    case NodeKind::SubprogramInstantiationDeclaration:
      walk_children(ast::SubprogramInstantiationDeclaration(node).subprogram_instantiation_declaration_preamble().syntax(), region);
      // The generic map is put off, while the preamble with the name of the subprogram being
      // instantiated is walked at once.
      walk_later(ast::SubprogramInstantiationDeclaration(node).generic_map_aspect().syntax(), region);
      return;
    case NodeKind::PackageDeclarationItem:
      resolve_package(treelex::first_child(node), region_opened_by(node));
      return;
    case NodeKind::PackageBodyDeclaration:
      walk_children(ast::PackageBody(treelex::first_child(node)).package_body_declarative_part().syntax(),
                    region_opened_by(node));
      return;
    case NodeKind::PackageInstantiationDeclarationItem: {
      SyntaxNode declaration = treelex::first_child(node);
      SyntaxToken name = ast::PackageInstantiationDeclaration(declaration).package_instantiation_preamble().identifier_token();
      if (!name.is_none()) instantiate(declared_by(name), declaration, region);
      return;
    }
    case NodeKind::ProcessStatement:
    case NodeKind::BlockStatement: {
      // Process and block share this case because both open a region for their parts. Only a
      // process has its sensitivity list checked and counts as an owner for the flow checks.
      const std::uint32_t inner = region_opened_by(node);
      const bool process = kind == NodeKind::ProcessStatement;
      if (process && reporting()) check_sensitivity(*this, node, region, inner);
      if (process) flow_.enter(FlowChecks::Owner::Process);
      for_each_node(node, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::StmtLabel) return;
        if (part.kind() == NodeKind::BlockHeader) {
          // The header is walked at once while the other parts are queued, so a block's generics
          // and ports are resolved before the declarations and statements that use them.
          for_each_node(part, [&](const SyntaxNode& header_part) { walk_children(header_part, inner); });
          return;
        }
        walk_later(part, inner);
      });
      // Queued behind the parts, so the process stays the current owner until its statements have
      // been checked.
      if (process) then_later([this] { flow_.leave(); });
      return;
    }
    case NodeKind::ForGenerateStatement: {
      const std::uint32_t inner = region_opened_by(node);
      SyntaxNode parameter = ast::ForGenerateStatement(node).for_generate_preamble().parameter_specification().syntax();
      // The range is resolved in the surrounding region, not in the one that holds the parameter:
      // in `for i in 0 to i` the second i is an outer one.
      for_each_node(parameter, [&](const SyntaxNode& part) { walk(part, region); });
      walk_children(ast::ForGenerateStatement(node).generate_statement_body().syntax(), inner);
      return;
    }
    case NodeKind::IfGenerateStatement:
    case NodeKind::CaseGenerateStatement:
      for_each_node(node, [&](const SyntaxNode& part) {
        switch (part.kind()) {
          case NodeKind::IfGenerateIf:
          case NodeKind::IfGenerateElsif:
          case NodeKind::IfGenerateElse:
          case NodeKind::CaseGenerateAlternative:
            for_each_node(part, [&](const SyntaxNode& piece) {
              if (piece.kind() == NodeKind::GenerateStatementBody) {
                // The body's region opens in its turn, after the parts before it.
                then_later([this, piece] { resolve_generate_body(piece); });
              } else if (piece.kind() != NodeKind::StmtLabel) {
                // Conditions and choices stand outside the branch's body and so see only the
                // surrounding region.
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
    case NodeKind::LoopStatement: {
      SyntaxNode preamble = ast::LoopStatement(node).loop_statement_preamble().syntax();
      SyntaxToken label_name = ast::LoopStatementPreamble(preamble).stmt_label().label_token();
      // A loop without a label passes none to the flow checks, but is entered all the same so that
      // the matching leave balances.
      const std::uint32_t label = label_name.is_none() ? none : declared_by(label_name);
      const std::uint32_t inner = region_opened_by(node);
      const SyntaxNode scheme = ast::ForScheme(ast::LoopStatementPreamble(preamble).iteration_scheme()).syntax();
      if (!scheme.is_none()) {
        // As with a generate, the range is looked up outside the loop, where the loop parameter is
        // not visible.
        for_each_node(ast::ForScheme(scheme).parameter_specification().syntax(),
                      [&](const SyntaxNode& part) { walk(part, region); });
      }
      // A loop has one scheme at most, so for a loop with another scheme or none this node is
      // empty and there is no condition to walk.
      walk(ast::WhileScheme(ast::LoopStatementPreamble(preamble).iteration_scheme()).syntax(), inner);
      flow_.enter_loop(label);
      walk_later(ast::LoopStatement(node).sequence_of_statements().syntax(), inner);
      // The statements are only queued at this point; leaving the loop now would make their exit
      // and next statements appear to stand outside it.
      then_later([this] { flow_.leave_loop(); });
      return;
    }
    case NodeKind::StmtLabel:
      // Statements declare their labels themselves.
      return;
    case NodeKind::ComponentInstantiationStatement:
      for_each_node(node, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::InstantiatedEntity) {
          // The entity name is resolved by the same method as an entity aspect in a configuration,
          // not as an ordinary expression name.
          resolve_entity_aspect(ast::InstantiatedEntity(part).name().syntax(), region);
        } else if (part.kind() != NodeKind::StmtLabel) {
          walk(part, region);
        }
      });
      return;
    case NodeKind::SimpleConfigurationSpecification:
    case NodeKind::CompoundConfigurationSpecification:
      resolve_configuration_specification(node, region);
      return;
    case NodeKind::EntityEntityAspect:
      resolve_entity_aspect(ast::EntityEntityAspect(node).name().syntax(), region);
      return;
    // A formal names something on the other side of the association, which this region does not
    // hold; looking it up here could find an unrelated declaration. The other kinds are likewise
    // not descended into.
    case NodeKind::Formal:
    case NodeKind::ExternalConstantName:
    case NodeKind::ExternalSignalName:
    case NodeKind::ExternalVariableName:
    case NodeKind::VerificationUnitBinding:
      return;
    default:
      break;
  }
  // Concurrent and labelled statements have their parts queued rather than walked at once. The
  // label itself is left out, as it is a declaration.
  if (is_concurrent_statement(kind) || !statement_label(node).is_none()) {
    for_each_node(node, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::StmtLabel) walk_later(part, region);
    });
    return;
  }
  walk_children(node, region);
}

void Resolver::resolve_configuration(const SyntaxNode& configuration, std::uint32_t region) {
  for_each_node(configuration, [&](const SyntaxNode& part) {
    switch (part.kind()) {
      case NodeKind::ConfigurationDeclarationPreamble:
        check_configuration_entity(ast::ConfigurationDeclarationPreamble(part).name().syntax(), region);
        break;
      case NodeKind::ConfigurationDeclarativePart:
        walk_children(part, region);
        break;
      case NodeKind::BlockConfiguration:
        // Put off so that the declarative part, with its use clauses, is dealt with before the
        // bindings that may depend on it.
        then_later([this, part, region] {
          check_block_architecture(*this, *collector_, part, region);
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
void Resolver::resolve_configuration_specification(const SyntaxNode& node, std::uint32_t region) {
  const std::uint32_t binding_region = region_opened_by(node);
  const SyntaxNode preamble = configuration_specification_preamble(node);
  walk(preamble, region);
  std::vector<SyntaxNode> parts;
  for_each_node(ast::ComponentConfigurationPreamble(preamble).component_specification().name().syntax(),
                [&](const SyntaxNode& part) { parts.push_back(part); });
  // quiet_prefix sets this to the number of name parts it used up. All of them must be used: if
  // only two of three parts resolve, the declaration found is that of a prefix and not of the
  // component.
  std::size_t next = 0;
  const std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
  std::uint32_t locals = none;
  if (decls.size() == 1 && next == parts.size() && collector_->decls()[decls[0]].kind == DeclKind::Component) {
    locals = collector_->decls()[decls[0]].inner;
  }
  Region& target = collector_->region_copy(binding_region);
  if (locals == none) {
    // Marks the region as unknown, so a name that is not found in it cannot be taken as proof that
    // the name does not exist.
    target.complete = false;
  } else {
    // emplace does not replace an existing entry, so where a name is in both regions the binding's
    // own declarations stay.
    for (const auto& [name, ids] : collector_->regions()[locals].names) target.names.emplace(name, ids);
  }
  for_each_node(node, [&](const SyntaxNode& part) {
    if (part == preamble) return;
    // Only the binding indication may see the component's generics and ports; the other parts are
    // resolved in the surrounding region.
    walk(part, part.kind() == NodeKind::BindingIndication ? binding_region : region);
  });
}

// Block and component configurations name labels and architectures of the configured
// entity, which this layer does not model; only their bindings are resolved.
void Resolver::walk_block_configuration(const SyntaxNode& node, std::uint32_t region) {
  // An explicit stack takes the place of recursion, so deeply nested configurations do not use up
  // the call stack. The last child pushed is visited first, so siblings are handled in reverse
  // source order.
  std::vector<SyntaxNode> stack{node};
  while (!stack.empty()) {
    SyntaxNode current = std::move(stack.back());
    stack.pop_back();
    // Tested before the plain name, and its children are not pushed, so the name inside an entity
    // aspect is resolved here and not also counted as given up.
    if (current.kind() == NodeKind::EntityEntityAspect) {
      resolve_entity_aspect(ast::EntityEntityAspect(current).name().syntax(), region);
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
