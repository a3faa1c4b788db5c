// The collect pass over a design unit: what each construct declares and which regions it
// opens. It reads no name; the resolve pass finds what it made by the tokens and nodes
// that made it.
#include "semantic/collect/collector.hpp"

namespace semantic::detail {

// Collects the sources from the mark onwards. Each design unit becomes a Unit with a context
// region and a region of its own, and walking its syntax tree fills these with declarations and
// nested regions. Names of other units are not looked up on the way but left in lists: dependency
// edges, nested package bodies and protected bodies. link_units runs after the loop, when the
// units of all new sources are in the arena.
void Collector::collect(CollectHost& host, const Start& from) {
  // About one declaration (implicit ones included) comes with every 20 bytes of text.
  std::size_t bytes = 0;
  for (std::uint32_t s = from.source; s < sources_.size(); ++s) bytes += sources_[s].source->text.size();
  // The reserve is an estimate: 40000 bytes of text make room for 2000 more declarations. When it
  // falls short the vector reallocates, so a reference to a declaration must not be held across a
  // call that declares another.
  decls_.writable().reserve(decls_.writable().size() + bytes / 20);
  for (std::uint32_t s = from.source; s < sources_.size(); ++s) declare_units(host, s);
  link_units(host, from);
}

void Collector::declare_units(CollectHost& host, std::uint32_t s) {
  const SourceInfo& info = sources_[s];
  // A source without a syntax tree contributes no units, though it keeps its entry in `sources_`
  // so that source indexes stay valid.
  if (info.source->root.is_none()) return;
  for_each_node(info.source->root, [&](const SyntaxNode& unit_node) {
    if (unit_node.kind() != NodeKind::DesignUnit) return;
    SyntaxNode library_unit;
    SyntaxNode context;
    // Whatever is not a context clause is taken as the library unit. A design unit may consist of
    // a context clause alone, for example a use clause at the end of a file, and then there is
    // nothing to collect, just the clause to report.
    for_each_node(unit_node, [&](const SyntaxNode& part) {
      if (part.kind() == NodeKind::ContextClause) {
        context = part;
      } else {
        library_unit = part;
      }
    });
    if (library_unit.is_none()) {
      report_unassociated(host, s, context);
      return;
    }
    Unit unit;
    unit.source = s;
    unit.library = info.library;
    unit.node = unit_node;
    // A unit without a readable name or of an unhandled kind is dropped here, before it enters
    // `units_`, so nothing inside it is declared.
    if (!unit_header(library_unit, unit)) return;
    // The unit has to be in the arena before its contents are collected, because collect_unit and
    // the functions below it reach it by index.
    units_.writable().push_back(std::move(unit));
    collect_unit(static_cast<std::uint32_t>(units_.writable().size() - 1), library_unit, context);
  });
}

void Collector::report_unassociated(CollectHost& host, std::uint32_t s, const SyntaxNode& context) const {
  if (context.is_none()) return;
  // Reports once per item, so two library clauses and a use clause with no unit after them give
  // three reports, each with the range of its own item.
  for_each_node(context, [&](const SyntaxNode& item) {
    std::string_view what;
    switch (item.kind()) {
      case NodeKind::LibraryClause: what = "Library clause"; break;
      case NodeKind::UseClauseContextItem: what = "Use clause"; break;
      case NodeKind::ContextReference: what = "Context reference"; break;
      default: return;
    }
    const treelex::TextRange r = treelex::node_text_range(item);
    host.report(Code::UnassociatedContext,
                std::string(what) + " not associated with any design unit", s, r.start, r.end, {});
  });
}

// Fills the unit's kind, names and name position; false for a unit without a name.
bool Collector::unit_header(const SyntaxNode& library_unit, Unit& unit) {
  SyntaxNode preamble;
  SyntaxNode primary_name;
  SyntaxToken name;
  switch (library_unit.kind()) {
    case NodeKind::EntityDeclaration:
      unit.kind = DeclKind::Entity;
      preamble = ast::EntityDeclaration(library_unit).entity_declaration_preamble().syntax();
      name = ast::EntityDeclarationPreamble(preamble).identifier_token();
      break;
    case NodeKind::ArchitectureBody:
      unit.kind = DeclKind::Architecture;
      preamble = ast::ArchitectureBody(library_unit).architecture_preamble().syntax();
      primary_name = ast::ArchitecturePreamble(preamble).name().syntax();
      name = ast::ArchitecturePreamble(preamble).identifier_token();
      break;
    case NodeKind::ConfigurationDeclaration:
      unit.kind = DeclKind::Configuration;
      preamble = ast::ConfigurationDeclaration(library_unit).configuration_declaration_preamble().syntax();
      primary_name = ast::ConfigurationDeclarationPreamble(preamble).name().syntax();
      name = ast::ConfigurationDeclarationPreamble(preamble).identifier_token();
      break;
    case NodeKind::ContextDeclaration:
      unit.kind = DeclKind::Context;
      preamble = ast::ContextDeclaration(library_unit).context_declaration_preamble().syntax();
      name = ast::ContextDeclarationPreamble(preamble).identifier_token();
      break;
    case NodeKind::PrimaryUnitPackageDeclaration:
      unit.kind = DeclKind::Package;
      // For packages, package instantiations and package bodies the library unit node is a
      // wrapper, and the construct with the preamble is its first child.
      preamble = ast::PackageDeclaration(treelex::first_child(library_unit)).package_preamble().syntax();
      name = ast::PackagePreamble(preamble).identifier_token();
      break;
    case NodeKind::PackageInstantiationDeclarationPrimaryUnit:
      unit.kind = DeclKind::PackageInstance;
      preamble = ast::PackageInstantiationDeclaration(treelex::first_child(library_unit)).package_instantiation_preamble().syntax();
      name = ast::PackageInstantiationPreamble(preamble).identifier_token();
      break;
    case NodeKind::SecondaryUnitPackageBody:
      unit.kind = DeclKind::PackageBody;
      preamble = ast::PackageBody(treelex::first_child(library_unit)).package_body_preamble().syntax();
      name = ast::PackageBodyPreamble(preamble).simple_name_token();
      break;
    default:
      return false;
  }
  if (name.is_none()) return false;
  unit.name = fold_token(name);
  const treelex::TextRange r = treelex::token_text_range(name);
  unit.start = r.start;
  unit.end = r.end;
  // A package body carries the name of the package it completes, so its own name serves as the
  // primary's. Architectures and configurations take theirs from the separate name read above.
  if (unit.kind == DeclKind::PackageBody) unit.primary = unit.name;
  if (!primary_name.is_none()) {
    // `architecture a of work.e` is not legal; the entity is the last simple name.
    std::string text = type_mark_text(primary_name);
    // For "work.e" the last dot is at 4 and the primary becomes "e"; for plain "e" there is no dot
    // and the whole text is used.
    const std::size_t dot = text.rfind('.');
    unit.primary = dot == std::string::npos ? text : text.substr(dot + 1);
  }
  return true;
}

// Builds a unit in a fixed order: context region, implicit libraries, written context clause, the
// unit's own region and declaration, then its contents. The unit's region has the context region
// as parent, which puts the context's names outside the unit's own.
void Collector::collect_unit(std::uint32_t u, const SyntaxNode& library_unit, const SyntaxNode& context) {
  // These two must be set before anything else, as open_region, declare and add_decl file what
  // they create under the current unit and source.
  current_unit_ = u;
  current_source_ = units_.writable()[u].source;
  const std::uint32_t context_region = open_region(RegionKind::Context, none, {});
  units_.writable()[u].context_region = context_region;
  // The implicit `std` and `work` come before the written clause, so that a `library work;` in it
  // meets an existing declaration in same_library_named and gives up its name.
  collect_implicit_context(u, context_region);
  if (!context.is_none()) collect_context_clause(context, context_region);

  const DeclKind kind = units_.writable()[u].kind;
  RegionKind region_kind = RegionKind::Other;
  switch (kind) {
    case DeclKind::Entity: region_kind = RegionKind::Entity; break;
    case DeclKind::Architecture: region_kind = RegionKind::Architecture; break;
    case DeclKind::Package: region_kind = RegionKind::Package; break;
    case DeclKind::PackageBody: region_kind = RegionKind::PackageBody; break;
    case DeclKind::Configuration: region_kind = RegionKind::Configuration; break;
    default: region_kind = RegionKind::Other; break;
  }
  // Opened for a context declaration too, although the items of that declaration go into the
  // context region.
  const std::uint32_t region = open_region(region_kind, context_region, {});
  units_.writable()[u].region = region;
  Decl decl;
  decl.kind = kind;
  decl.unit_name = true;
  // An instance's declarations are its generic package's, known once it is resolved.
  decl.inner = kind == DeclKind::PackageInstance ? none : region;
  decl.library = units_.writable()[u].library;
  decl.source = units_.writable()[u].source;
  decl.start = units_.writable()[u].start;
  decl.end = units_.writable()[u].end;
  decl.name = units_.writable()[u].name;
  // Pushed directly instead of through add_decl, so the unit's declaration is not among the unit's
  // `decls`. Its id is kept in `unit.decl`, and its name is entered into the context region by
  // hand below.
  decls_.writable().push_back(std::move(decl));
  units_.writable()[u].decl = static_cast<std::uint32_t>(decls_.writable().size() - 1);
  // A unit's name is visible inside it (and, through the extension, in its secondaries).
  auto [it, inserted] = regions_.writable()[context_region].names.try_emplace(units_.writable()[u].name);
  if (inserted) regions_.writable()[context_region].order.push_back(&it->first);
  it->second.push_back(units_.writable()[u].decl);
  run_walk([&] { collect_library_unit(library_unit, region, context_region); });
  Unit& unit = units_.writable()[u];
  // Sorted after the walk, since the walk appends entries until it ends and not in order of
  // offset: a for-generate's parts, for instance, may be visited before its parameter is declared.
  // Any entry appended later would break the order.
  std::sort(unit.decl_at.begin(), unit.decl_at.end());
  std::sort(unit.region_at.begin(), unit.region_at.end());
}

void Collector::collect_library_unit(const SyntaxNode& library_unit, std::uint32_t region,
                                     std::uint32_t context_region) {
  switch (library_unit.kind()) {
    case NodeKind::EntityDeclaration:
      walk_children(library_unit, region);
      break;
    case NodeKind::ArchitectureBody:
      for_each_node(library_unit, [&](const SyntaxNode& part) {
        // The preamble holds the architecture's name and that of its entity. unit_header has read
        // both, and neither declares anything inside the body.
        if (part.kind() != NodeKind::ArchitecturePreamble) walk_later(part, region);
      });
      break;
    case NodeKind::ConfigurationDeclaration:
      for_each_node(library_unit, [&](const SyntaxNode& part) {
        // Of a configuration only the declarative part is walked, so its block configuration gets
        // no declarations or regions from this walk.
        if (part.kind() == NodeKind::ConfigurationDeclarativePart) walk_children(part, region);
      });
      break;
    case NodeKind::ContextDeclaration: {
      SyntaxNode clause = ast::ContextDeclaration(library_unit).context_clause().syntax();
      // The clause fills the context region, just as a clause in front of a unit would, and not
      // the declaration's own region.
      if (!clause.is_none()) collect_context_clause(clause, context_region);
      break;
    }
    case NodeKind::PrimaryUnitPackageDeclaration:
      collect_package(treelex::first_child(library_unit), region);
      break;
    case NodeKind::SecondaryUnitPackageBody:
      for_each_node(treelex::first_child(library_unit), [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::PackageBodyDeclarativePart) walk_children(part, region);
      });
      break;
    // A package instantiation ends here as well: its unit and name exist, but nothing is collected
    // inside it.
    default:
      break;
  }
}

// `library std, work;` in front of every unit; the use of std.standard comes with the
// resolve pass, which knows the unit.
void Collector::collect_implicit_context(std::uint32_t u, std::uint32_t region) {
  // Neither library has a token in the source, so both go through add_decl and have no entry in
  // `decl_at`.
  Decl std_decl;
  std_decl.kind = DeclKind::Library;
  std_decl.implicit = true;
  std_decl.region = region;
  std_decl.name = "std";
  // Gives `none` when no library of that name is in the arena; the name `std` is declared all the
  // same.
  std_decl.library = find_library("std");
  add_decl(std::move(std_decl));
  Decl work;
  work.kind = DeclKind::Library;
  work.implicit = true;
  work.region = region;
  work.name = "work";
  // `work` denotes the library the unit itself belongs to, so the same name stands for different
  // libraries in units of different libraries.
  work.library = units_.writable()[u].library;
  add_decl(std::move(work));
}

// Library clauses alone declare something here. Use clauses and context references leave
// dependency edges, because the names they bring in cannot be known before the units they refer to
// are.
void Collector::collect_context_clause(const SyntaxNode& clause, std::uint32_t region) {
  for_each_node(clause, [&](const SyntaxNode& item) {
    switch (item.kind()) {
      case NodeKind::LibraryClause:
        collect_library_clause(item, region);
        break;
      case NodeKind::UseClauseContextItem:
        collect_use_clause(treelex::first_child(item));
        break;
      case NodeKind::ContextReference:
        record_dependencies(ast::ContextReference(item).name_list().syntax());
        break;
      default:
        break;
    }
  });
}

void Collector::collect_library_clause(const SyntaxNode& clause, std::uint32_t region) {
  for_each_token(ast::LibraryClause(clause).logical_name_list().syntax(), [&](const SyntaxToken& token) {
    if (token.kind() != TokenKind::Identifier) return;
    const std::uint32_t id = declare(DeclKind::Library, token, region);
    // A reference into the declarations, usable on the next line because find_library adds none.
    const std::string& name = decls_.writable()[id].name;
    decls_.writable()[id].library = name == "work" ? units_.writable()[current_unit_].library : find_library(name);
    // The declaration is made first and loses its name afterwards, so the token in the clause
    // still leads to a declaration through `decl_at`, while a lookup by name finds a single
    // library.
    if (same_library_named(region, id)) unname_library(region, id);
  });
}

// Whether `region` holds, beside `id`, a library declaration of the same name that
// denotes the same library: `library work;` beside the implicit one, a library clause
// repeated, or one that a context reference brings again.
bool Collector::same_library_named(std::uint32_t region, std::uint32_t id) const {
  const Decl& library = decls_[id];
  auto it = regions_[region].names.find(library.name);
  if (it == regions_[region].names.end()) return false;
  for (std::uint32_t other : it->second) {
    // The declaration itself is skipped, since declare has already put it under this name, and so
    // are other kinds of declaration that share the name.
    if (other == id || decls_[other].kind != DeclKind::Library) continue;
    // Two declarations of the same unknown library both hold `none` and count as the same, so
    // repeating such a clause adds no second meaning either.
    if (decls_[other].library == library.library) return true;
  }
  return false;
}

// A library clause that names a library already visible declares nothing new: the name
// still denotes one library.
void Collector::unname_library(std::uint32_t region, std::uint32_t id) {
  // The result of `find` is used unchecked, so the region must hold the name.
  // collect_library_clause guarantees that by calling this only after same_library_named found
  // another declaration there. That other one also keeps the list from becoming empty, which is
  // why `order` can stay as it is.
  std::vector<std::uint32_t>& named = regions_.writable()[region].names.find(decls_.writable()[id].name)->second;
  named.erase(std::remove(named.begin(), named.end(), id), named.end());
  decls_.writable()[id].unnamed = true;
}

void Collector::collect_use_clause(const SyntaxNode& clause) {
  if (!clause.is_none()) record_dependencies(ast::UseClause(clause).name_list().syntax());
}

void Collector::record_dependencies(const SyntaxNode& names) {
  // Each edge keeps the current unit, the library and unit names as text, and the range of the
  // token that named them. It is stored unresolved because the named unit may belong to a source
  // not yet collected.
  for (DependencyName& dep : dependency_names(names)) {
    pending_edges_.push_back({current_unit_, std::move(dep.library), std::move(dep.unit),
                              treelex::token_text_range(dep.at)});
  }
}

// Declares the elements of a generic, port or parameter list in `region` and records them, in
// order, as its interface. A caller that builds a signature passes `profile`, which gets one type
// mark per declared object or file: `a, b : integer` adds "integer" twice. Other callers pass null
// and the marks are not computed.
void Collector::collect_interface_list(const SyntaxNode& list, std::uint32_t region, InterfaceContext context,
                                       std::vector<std::string>* profile) {
  for_each_node(list, [&](const SyntaxNode& element) {
    switch (element.kind()) {
      case NodeKind::InterfaceObjectDeclaration: {
        DeclKind kind = context == InterfaceContext::Generic ? DeclKind::Generic
                        : context == InterfaceContext::Port  ? DeclKind::Port
                                                             : DeclKind::Parameter;
        // The class that holds when none is written: signal for ports, constant for generics and
        // parameters. The mode likewise starts as `in`, and the tokens of the element replace
        // either.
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
          object_class = "variable";
        }
        const bool has_default = !ast::InterfaceObjectDeclaration(element).initial_value().syntax().is_none();
        // The mark may come out empty when the subtype has no readable type mark. It is still
        // added to the profile, and collect_subprogram then gives up the whole signature instead
        // of comparing a wrong one.
        const std::string mark =
            profile != nullptr ? type_mark_text(subtype_mark(ast::InterfaceObjectDeclaration(element).subtype_indication().syntax()))
                               : std::string();
        for_each_token(ast::InterfaceObjectDeclaration(element).identifier_list().syntax(), [&](const SyntaxToken& t) {
          if (t.kind() != TokenKind::Identifier) return;
          const std::uint32_t id = declare(kind, t, region);
          decls_.writable()[id].object_class = object_class;
          decls_.writable()[id].mode = mode;
          decls_.writable()[id].mode_view = mode_view;
          record_interface(region, id, context == InterfaceContext::Generic);
          decls_.writable()[id].has_value = has_default;
          if (profile != nullptr) profile->push_back(mark);
        });
        for_each_node(element, [&](const SyntaxNode& part) {
          if (part.kind() != NodeKind::IdentifierList) walk(part, region);
        });
        break;
      }
      case NodeKind::InterfaceFileDeclaration: {
        const std::string mark =
            profile != nullptr ? type_mark_text(subtype_mark(ast::InterfaceFileDeclaration(element).subtype_indication().syntax()))
                               : std::string();
        for_each_token(ast::InterfaceFileDeclaration(element).identifier_list().syntax(), [&](const SyntaxToken& t) {
          if (t.kind() != TokenKind::Identifier) return;
          const std::uint32_t id = declare(DeclKind::Parameter, t, region);
          decls_.writable()[id].object_class = "file";
          // A file goes among the formals whatever the list's context is, and its mark joins the
          // profile like that of any other parameter.
          record_interface(region, id, false);
          if (profile != nullptr) profile->push_back(mark);
        });
        break;
      }
      case NodeKind::InterfaceIncompleteTypeDeclaration: {
        SyntaxToken name = ast::InterfaceIncompleteTypeDeclaration(element).identifier_token();
        if (!name.is_none()) {
          const std::uint32_t type = declare(DeclKind::GenericType, name, region);
          // A generic type is both an entry among the generics and a type with implicit
          // operations. Its shape is Any, since the actual type is not known here.
          record_interface(region, type, true);
          declare_type_operations(type, region, TypeShape::Any, "");
        } else {
          // Without a name the element cannot be declared. Marking the interface unknown makes
          // interface_of answer null, so that a list one element short is not taken for the
          // complete one.
          mark_interface_unknown(region);
        }
        break;
      }
      case NodeKind::InterfaceSubprogramDeclaration: {
        SyntaxNode header = treelex::first_child(element);
        SyntaxToken designator = designator_of(header);
        if (!designator.is_none()) {
          const std::uint32_t id = declare(DeclKind::GenericSubprogram, designator, region, true);
          // The "?" stands for a profile that is not known. The parameters are collected below
          // without a profile, so no signature is built for a generic subprogram.
          decls_.writable()[id].signature = "?";
          record_interface(region, id, true);
        } else {
          mark_interface_unknown(region);
        }
        // Opened even when the designator is missing, so that the parameters never land among the
        // names of the enclosing region.
        const std::uint32_t inner = open_region(RegionKind::Subprogram, region, element);
        for_each_node(header, [&](const SyntaxNode& part) {
          if (part.kind() == NodeKind::ParameterList) {
            collect_interface_list(
                ast::ParameterList(part).parenthesized_interface_list().formal_parameter_list().syntax(),
                inner, InterfaceContext::Parameter, nullptr);
          } else {
            walk(part, inner);
          }
        });
        break;
      }
      case NodeKind::InterfacePackageDeclaration: {
        SyntaxToken name = ast::InterfacePackageDeclaration(element).interface_package_declaration_preamble().identifier_token();
        if (!name.is_none()) {
          record_interface(region, declare(DeclKind::GenericPackage, name, region), true);
        } else {
          mark_interface_unknown(region);
        }
        break;
      }
      default:
        // An element of a kind not handled above may be a generic or a formal that nobody
        // recorded, so the interface can no longer count as known. Its parts are walked all the
        // same for what they declare.
        mark_interface_unknown(region);
        walk(element, region);
        break;
    }
  });
}

// The operations every type of a shape has without declaring them.
// A type's implicit operations, each name once per region: they are told apart by
// profile, which this layer does not compare for them.
void Collector::declare_type_operations(std::uint32_t type, std::uint32_t region, TypeShape shape,
                                        const std::string& element) {
  Decl& decl = decls_.writable()[type];
  decl.shape = shape;
  // Compares text only: an element written `bit` or `std.standard.bit` sets the flag, while a
  // subtype of bit under another name does not. Shapes without elements pass an empty string,
  // which gives false.
  decl.bit_elements = element == "bit" || element == "std.standard.bit";
  // declare_implicit grows decls_.writable(), which would leave a view of decl.name dangling.
  const std::string type_name = decl.name;
  implicit_operations(type_name, shape, decl.bit_elements,
                      [&](std::string_view name) { declare_implicit(name, region); });
}

void Collector::collect_type_declaration(const SyntaxNode& node, std::uint32_t region) {
  SyntaxToken name = ast::FullTypeDeclaration(node).identifier_token();
  if (name.is_none()) return;
  SyntaxNode definition;
  // The last child node is kept as the definition. A type without a name or definition returns
  // before anything is declared.
  for_each_node(node, [&](const SyntaxNode& part) { definition = part; });
  if (definition.is_none()) return;
  switch (definition.kind()) {
    case NodeKind::EnumerationTypeDefinition: {
      // The type comes before its literals because register_decl gives each literal the latest
      // type as `type_of`. For `type state is (idle, run)`, both literals get the id of `state`
      // and the signature "[return state]".
      const std::uint32_t type_id = declare(DeclKind::Type, name, region);
      const std::string signature = "[return " + decls_.writable()[type_id].name + "]";
      for_each_token(ast::EnumerationTypeDefinition(definition).enumeration_list().syntax(), [&](const SyntaxToken& t) {
        if (t.kind() != TokenKind::Identifier && t.kind() != TokenKind::CharacterLiteral) return;
        // The call to declare finishes before the element is looked up, so the write reaches the
        // new declaration even if the arena has just moved. Literals are overloadable, since
        // several types in one region may share one.
        decls_.writable()[declare(DeclKind::EnumLiteral, t, region, true)].signature = signature;
      });
      declare_type_operations(type_id, region, TypeShape::Enumeration, "");
      break;
    }
    case NodeKind::NumericTypeDefinition:
      declare_type_operations(declare(DeclKind::Type, name, region), region, TypeShape::Numeric, "");
      walk(definition, region);
      break;
    case NodeKind::PhysicalTypeDefinition: {
      const std::uint32_t type_id = declare(DeclKind::Type, name, region);
      walk(ast::PhysicalTypeDefinition(definition).range_constraint().syntax(), region);
      // The units find their type through `last_type_`, so the type above has to be the latest one
      // registered when this loop runs. A unit without a name is not declared, but its literal is
      // still walked.
      for_each_node(ast::PhysicalTypeDefinition(definition).unit_declarations().syntax(), [&](const SyntaxNode& unit) {
        const SyntaxToken unit_name = unit.kind() == NodeKind::PrimaryUnitDeclaration
                                          ? ast::PrimaryUnitDeclaration(unit).identifier_token()
                                          : ast::SecondaryUnitDeclaration(unit).identifier_token();
        if (!unit_name.is_none()) declare(DeclKind::PhysicalUnit, unit_name, region);
        walk(ast::SecondaryUnitDeclaration(unit).physical_literal().syntax(), region);
      });
      declare_type_operations(type_id, region, TypeShape::Physical, "");
      break;
    }
    case NodeKind::UnboundedArrayDefinition:
    case NodeKind::ConstrainedArrayDefinition: {
      const std::uint32_t type_id = declare(DeclKind::Type, name, region);
      // The element's type mark decides whether the array counts as one of bits, which in turn
      // goes into the choice of its implicit operations.
      const std::string element =
          type_mark_text(subtype_mark(array_element_indication(definition)));
      declare_type_operations(type_id, region, TypeShape::Array, element);
      walk_children(definition, region);
      break;
    }
    case NodeKind::RecordTypeDefinition: {
      declare_type_operations(declare(DeclKind::Type, name, region), region, TypeShape::Record, "");
      // The elements get a region of their own, so a field may have the name of something declared
      // beside the type. The region is keyed by the definition node, not by the type's
      // declaration, and that node is needed to find it again.
      const std::uint32_t inner = open_region(RegionKind::Record, region, definition);
      for_each_node(ast::RecordTypeDefinition(definition).record_element_declarations().syntax(), [&](const SyntaxNode& element) {
        for_each_token(ast::ElementDeclaration(element).identifier_list().syntax(), [&](const SyntaxToken& t) {
          if (t.kind() == TokenKind::Identifier) declare(DeclKind::RecordElement, t, inner);
        });
      });
      break;
    }
    case NodeKind::AccessTypeDefinition:
      declare_type_operations(declare(DeclKind::Type, name, region), region, TypeShape::Access, "");
      walk_children(definition, region);
      break;
    case NodeKind::FileTypeDefinition:
      declare_type_operations(declare(DeclKind::Type, name, region), region, TypeShape::File, "");
      walk_children(definition, region);
      break;
    case NodeKind::ProtectedTypeDeclaration: {
      const std::uint32_t id = declare(DeclKind::ProtectedType, name, region);
      const std::uint32_t inner = open_region(RegionKind::ProtectedType, region, definition);
      // The region's id is stored in the declaration once the region exists. The declaration is
      // addressed by its id again, not by a reference kept from above.
      decls_.writable()[id].inner = inner;
      walk_children(definition, inner);
      break;
    }
    case NodeKind::ProtectedTypeBody: {
      const std::uint32_t id = declare(DeclKind::ProtectedBody, name, region);
      const std::uint32_t inner = open_region(RegionKind::ProtectedBody, region, definition);
      decls_.writable()[id].inner = inner;
      // Besides being declared under its name, the body is noted in a list, since the type it
      // completes is not looked up during the walk. start_here records that list's length.
      protected_bodies_.push_back(id);
      walk_children(definition, inner);
      break;
    }
    default:
      // What this definition would declare is unknown, so the region as a whole stops counting as
      // complete and interface_of answers null for it.
      regions_.writable()[region].complete = false;
      break;
  }
}

// Declares the subprogram in `region` and opens an inner region for its parameters, generics and
// local declarations. The header is read first, because the signature is built from the type marks
// its parameters leave in `profile`. Only then are the remaining fields of the declaration filled
// in and, for a body, its other parts queued in the inner region.
void Collector::collect_subprogram(const SyntaxNode& node, std::uint32_t region, bool is_body) {
  SyntaxNode header;
  if (is_body) {
    header = treelex::first_child(ast::SubprogramBody(node).subprogram_body_preamble().syntax());
  } else {
    header = treelex::first_child(node);
  }
  if (header.is_none()) return;
  SyntaxToken designator = designator_of(header);
  const bool is_function = header.kind() == NodeKind::FunctionSpecification;
  std::uint32_t id = none;
  if (!designator.is_none()) {
    id = declare(is_function ? DeclKind::Function : DeclKind::Procedure, designator, region, true);
  }
  // Opened even if the designator is missing and `id` stays `none`; the parameters and the body
  // still need a region that is not the enclosing one.
  const std::uint32_t inner = open_region(RegionKind::Subprogram, region, node);
  std::vector<std::string> profile;
  bool generic = false;
  for_each_node(header, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::ParameterList) {
      collect_interface_list(
          ast::ParameterList(part).parenthesized_interface_list().formal_parameter_list().syntax(),
          inner, InterfaceContext::Parameter, &profile);
    } else if (part.kind() == NodeKind::SubprogramHeader) {
      // A subprogram with its own generics has no fixed profile until it is instantiated. It is
      // marked as uninstantiated below, and its signature becomes "?".
      generic = true;
      SyntaxNode clause = ast::SubprogramHeader(part).subprogram_header_generic_clause().syntax();
      collect_interface_list(ast::SubprogramHeaderGenericClause(clause).generic_list().syntax(), inner,
                             InterfaceContext::Generic, nullptr);
      walk(ast::SubprogramHeader(part).generic_map_aspect().syntax(), inner);
    } else {
      walk(part, inner);
    }
  });
  if (id != none) {
    // For `function f(a, b : integer; c : bit) return boolean` the text grows to "[integer,
    // integer, bit return boolean]". A function without parameters gives "[return boolean]", and a
    // procedure without parameters "[]". One empty mark, or an empty result type, turns the whole
    // into "?".
    std::string signature = "[";
    bool known = !generic;
    for (std::size_t i = 0; i < profile.size(); ++i) {
      if (profile[i].empty()) known = false;
      if (i != 0) signature += ", ";
      signature += profile[i];
    }
    if (is_function) {
      const std::string result = type_mark_text(ast::FunctionSpecification(header).type_mark().syntax());
      if (result.empty()) known = false;
      signature += profile.empty() ? "return " : " return ";
      signature += result;
    }
    signature += "]";
    // The reference is taken only now, since collecting the interface above declared the
    // parameters and may have moved the arena.
    Decl& decl = decls_.writable()[id];
    decl.signature = known ? signature : "?";
    decl.is_body = is_body;
    decl.uninstantiated = generic;
    decl.inner = inner;
    if (is_body) {
      // The range of the whole body, from its first to its last token, is kept apart from `start`
      // and `end`, which cover just the name.
      const treelex::TextRange span = treelex::node_text_range(node);
      decl.span_start = span.start;
      decl.span_end = span.end;
    }
  }
  if (is_body) {
    for_each_node(node, [&](const SyntaxNode& part) {
      // The preamble is left out because its header has been collected above; walking it again
      // would declare the parameters twice.
      if (part.kind() != NodeKind::SubprogramBodyPreamble) walk_later(part, inner);
    });
  }
}

// Collects a package's generics and declarations into `region`, which the caller has opened. It
// serves packages that are units and packages nested in a declarative part, and leaves declaring
// the package's name to the caller, as the two do that differently.
void Collector::collect_package(const SyntaxNode& package, std::uint32_t region) {
  for_each_node(package, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::PackageHeader) {
      collect_interface_list(ast::PackageHeader(part).generic_clause().generic_list().syntax(),
                             region, InterfaceContext::Generic, nullptr);
      walk(ast::PackageHeader(part).generic_map().syntax(), region);
    } else if (part.kind() == NodeKind::PackageDeclarativePart) {
      walk_children(part, region);
    }
  });
}

void Collector::collect_object_declaration(const SyntaxNode& node, std::uint32_t region, DeclKind kind) {
  const ObjectDeclarationParts parts = object_declaration_parts(node);
  const bool has_value = !parts.initial_value.is_none();
  // The node is read as a variable declaration only after `kind` has confirmed that it is one. The
  // changed kind then applies to every identifier in the list.
  if (kind == DeclKind::Variable && !ast::VariableDeclaration(node).shared_token().is_none()) {
    kind = DeclKind::SharedVariable;
  }
  for_each_token(parts.identifiers, [&](const SyntaxToken& t) {
    if (t.kind() != TokenKind::Identifier) return;
    const std::uint32_t id = declare(kind, t, region);
    if (kind == DeclKind::Constant) {
      // A constant without a value counts as deferred wherever it stands: `constant c : integer;`
      // has `deferred` set and `has_value` clear, and `constant c : integer := 1;` the reverse.
      decls_.writable()[id].deferred = !has_value;
      decls_.writable()[id].has_value = has_value;
    }
  });
  for_each_node(node, [&](const SyntaxNode& part) {
    if (part.kind() != NodeKind::IdentifierList) walk(part, region);
  });
}

// Declares the statement's label in the region around the statement, not in the one the statement
// opens. Gives `none` when there is no label, so callers can use it on unlabelled statements and
// must check the result before using it as an index.
std::uint32_t Collector::collect_label(const SyntaxNode& statement, std::uint32_t region) {
  SyntaxToken name = ast::StmtLabel(statement_label(statement)).label_token();
  if (name.is_none()) return none;
  const std::uint32_t id = declare(DeclKind::Label, name, region);
  decls_.writable()[id].sequential_label = !is_concurrent_statement(statement.kind());
  return id;
}

void Collector::collect_generate_body(const SyntaxNode& body, std::uint32_t region) {
  if (body.is_none()) return;
  // Each body gets its own region, so the branches of an if or case generate can declare the same
  // name without meeting each other.
  walk_children(body, open_region(RegionKind::Generate, region, body));
}

// Handles one node: declares what it names, opens the region it needs and passes its parts on.
// `region` decides where the names of a subtree land, so handing on the inner or the outer one is
// the point to check when changing a case. A case that returns has dealt with the subtree; kinds
// without a case reach the general rules at the end.
void Collector::walk_step(const SyntaxNode& node, std::uint32_t region) {
  const NodeKind kind = node.kind();
  // Expressions and subtype indications declare nothing.
  if (is_expression_kind(kind) || kind == NodeKind::ElementChoices || kind == NodeKind::SubtypeIndication) return;
  switch (kind) {
    case NodeKind::GenericClause:
      collect_interface_list(ast::GenericClause(node).generic_list().syntax(), region, InterfaceContext::Generic, nullptr);
      return;
    case NodeKind::PortClause:
      collect_interface_list(ast::PortClause(node).port_list().syntax(), region, InterfaceContext::Port, nullptr);
      return;
    case NodeKind::UseClauseDeclaration:
      collect_use_clause(treelex::first_child(node));
      return;
    case NodeKind::FullTypeDeclaration:
      collect_type_declaration(node, region);
      return;
    case NodeKind::IncompleteTypeDeclaration: {
      SyntaxToken name = ast::IncompleteTypeDeclaration(node).identifier_token();
      if (!name.is_none()) declare(DeclKind::IncompleteType, name, region);
      return;
    }
    case NodeKind::SubtypeDeclaration: {
      SyntaxToken name = ast::SubtypeDeclaration(node).identifier_token();
      if (!name.is_none()) declare(DeclKind::Subtype, name, region);
      walk(ast::SubtypeDeclaration(node).subtype_indication().syntax(), region);
      return;
    }
    case NodeKind::ConstantDeclaration:
      collect_object_declaration(node, region, DeclKind::Constant);
      return;
    case NodeKind::SignalDeclaration:
      collect_object_declaration(node, region, DeclKind::Signal);
      return;
    case NodeKind::VariableDeclaration:
      collect_object_declaration(node, region, DeclKind::Variable);
      return;
    case NodeKind::FileDeclaration:
      collect_object_declaration(node, region, DeclKind::File);
      return;
    case NodeKind::AliasDeclaration: {
      SyntaxToken designator = alias_designator(node);
      if (!designator.is_none()) {
        // An alias counts as overloadable if it is written with a signature or if its designator
        // is an operator symbol or character literal. What it denotes is not looked up here, hence
        // the "?" as its signature.
        const bool overloadable =
            !ast::AliasDeclaration(node).signature().syntax().is_none() || designator.kind() != TokenKind::Identifier;
        decls_.writable()[declare(DeclKind::Alias, designator, region, overloadable)].signature = "?";
      }
      walk_children(node, region);
      return;
    }
    case NodeKind::ComponentDeclaration: {
      SyntaxToken name = ast::ComponentDeclaration(node).component_declaration_preamble().identifier_token();
      std::uint32_t id = none;
      if (!name.is_none()) id = declare(DeclKind::Component, name, region);
      // The component's generics and ports are walked with this region, so record_interface files
      // them under the component and not under the architecture or package that declares it. It is
      // opened even when the name is missing.
      const std::uint32_t inner = open_region(RegionKind::Component, region, node);
      if (id != none) decls_.writable()[id].inner = inner;
      walk_children(node, inner);
      return;
    }
    case NodeKind::AttributeDeclaration: {
      SyntaxToken name = ast::AttributeDeclaration(node).identifier_token();
      if (!name.is_none()) declare(DeclKind::Attribute, name, region);
      return;
    }
    case NodeKind::AttributeSpecification:
      return;
    case NodeKind::GroupTemplateDeclaration:
    case NodeKind::GroupDeclaration: {
      SyntaxToken name = kind == NodeKind::GroupDeclaration ? ast::GroupDeclaration(node).identifier_token()
                                                            : ast::GroupTemplateDeclaration(node).identifier_token();
      if (!name.is_none()) {
        declare(kind == NodeKind::GroupDeclaration ? DeclKind::Group : DeclKind::GroupTemplate, name, region);
      }
      return;
    }
    case NodeKind::SubprogramDeclaration:
      collect_subprogram(node, region, false);
      return;
    case NodeKind::SubprogramBody:
      collect_subprogram(node, region, true);
      return;
    case NodeKind::SubprogramInstantiationDeclaration: {
      SyntaxNode preamble = ast::SubprogramInstantiationDeclaration(node).subprogram_instantiation_declaration_preamble().syntax();
      SyntaxToken name = ast::SubprogramInstantiationDeclarationPreamble(preamble).identifier_token();
      if (!name.is_none()) {
        const bool is_function = is_function_kind(ast::SubprogramInstantiationDeclarationPreamble(preamble).subprogram_kind_token());
        // The profile depends on the uninstantiated subprogram, which is not resolved here, so the
        // signature stays "?". Whether it is a function or a procedure can be read from the
        // keyword in the preamble.
        decls_.writable()[declare(is_function ? DeclKind::Function : DeclKind::Procedure, name, region, true)].signature = "?";
      }
      walk_children(preamble, region);
      walk_later(ast::SubprogramInstantiationDeclaration(node).generic_map_aspect().syntax(), region);
      return;
    }
    case NodeKind::PackageDeclarationItem: {
      SyntaxNode package = treelex::first_child(node);
      SyntaxToken name = ast::PackageDeclaration(package).package_preamble().identifier_token();
      std::uint32_t id = none;
      if (!name.is_none()) id = declare(DeclKind::Package, name, region);
      const std::uint32_t inner = open_region(RegionKind::Package, region, node);
      if (id != none) decls_.writable()[id].inner = inner;
      // The name goes into the surrounding region and the contents into the inner one.
      // collect_package does not declare the name, so that had to happen above.
      collect_package(package, inner);
      return;
    }
    case NodeKind::PackageBodyDeclaration: {
      SyntaxNode body = treelex::first_child(node);
      SyntaxToken name = ast::PackageBody(body).package_body_preamble().simple_name_token();
      std::uint32_t id = none;
      if (!name.is_none()) {
        Decl decl;
        decl.kind = DeclKind::PackageBody;
        // Being unnamed, the body is in the arena but not among the region's names, so looking up
        // the package's name does not also find its body. Set before add_decl, as register_decl
        // reads the flag.
        decl.unnamed = true;
        decl.region = region;
        decl.source = current_source_;
        decl.name = fold_token(name);
        id = add_decl(std::move(decl));
      }
      const std::uint32_t inner = open_region(RegionKind::PackageBody, region, node);
      if (id != none) {
        decls_.writable()[id].inner = inner;
        // Kept in a list because the package it belongs to is not looked up here. start_here
        // records the list's length, so the bodies added after a mark can be told apart.
        nested_bodies_.push_back(id);
      }
      walk_children(ast::PackageBody(body).package_body_declarative_part().syntax(), inner);
      return;
    }
    case NodeKind::PackageInstantiationDeclarationItem: {
      SyntaxToken name = ast::PackageInstantiationDeclaration(treelex::first_child(node)).package_instantiation_preamble().identifier_token();
      if (!name.is_none()) declare(DeclKind::PackageInstance, name, region);
      return;
    }
    case NodeKind::ProcessStatement:
    case NodeKind::BlockStatement: {
      // The label belongs to the region outside, while everything else in the process or block
      // goes into the inner one.
      collect_label(node, region);
      const std::uint32_t inner =
          open_region(kind == NodeKind::ProcessStatement ? RegionKind::Process : RegionKind::Block, region, node);
      if (kind == NodeKind::BlockStatement &&
          !ast::BlockStatement(node).block_preamble().parenthesized_condition().syntax().is_none()) {
        // A guarded block declares its guard signal.
        Decl guard;
        // Has no token in the source, so it carries no position and no entry in `decl_at`. It is
        // added before the block's parts are walked.
        guard.kind = DeclKind::Signal;
        guard.implicit = true;
        guard.region = inner;
        guard.name = "guard";
        add_decl(std::move(guard));
      }
      for_each_node(node, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::StmtLabel) return;
        // The walk goes one level deeper here, to the children of each header part. These generics
        // and ports are walked with `inner`, which makes them the interface of the block's region.
        if (part.kind() == NodeKind::BlockHeader) {
          for_each_node(part, [&](const SyntaxNode& header_part) { walk_children(header_part, inner); });
          return;
        }
        // Deferred, unlike the header above it, and with `inner`, so what the parts declare is
        // local to the process or block.
        walk_later(part, inner);
      });
      return;
    }
    case NodeKind::ForGenerateStatement: {
      collect_label(node, region);
      const std::uint32_t inner = open_region(RegionKind::Generate, region, node);
      SyntaxNode parameter = ast::ForGenerateStatement(node).for_generate_preamble().parameter_specification().syntax();
      // The range is walked with the outer region, before the parameter exists: in `for i in 0 to
      // n - 1 generate` the bounds belong to the surroundings, and `i` is local to the generate.
      for_each_node(parameter, [&](const SyntaxNode& part) { walk(part, region); });
      SyntaxToken name = ast::ParameterSpecification(parameter).identifier_token();
      if (!name.is_none()) declare(DeclKind::GenerateParameter, name, inner);
      // The for generate opened its region under its own node, so the body's children go straight
      // into it. Going through collect_generate_body would open a second region for the body.
      walk_children(ast::ForGenerateStatement(node).generate_statement_body().syntax(), inner);
      return;
    }
    case NodeKind::IfGenerateStatement:
    case NodeKind::CaseGenerateStatement: {
      collect_label(node, region);
      for_each_node(node, [&](const SyntaxNode& part) {
        switch (part.kind()) {
          case NodeKind::IfGenerateIf:
          case NodeKind::IfGenerateElsif:
          case NodeKind::IfGenerateElse:
          case NodeKind::CaseGenerateAlternative:
            for_each_node(part, [&](const SyntaxNode& piece) {
              if (piece.kind() == NodeKind::GenerateStatementBody) {
                // The body's region opens in its turn, after the parts before it.
                then_later([this, piece, region] { collect_generate_body(piece, region); });
              } else if (piece.kind() != NodeKind::StmtLabel) {
                // Conditions and choices lie outside the branch's body, so they are walked with
                // the enclosing region. Labels of alternatives are skipped and therefore not
                // declared.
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
      SyntaxNode preamble = ast::LoopStatement(node).loop_statement_preamble().syntax();
      // A loop's label hangs on its preamble, so the preamble is passed instead of the statement.
      // The extra flag marks it as a label of a loop, which the other labels do not get.
      const std::uint32_t label = collect_label(preamble, region);
      if (label != none) decls_.writable()[label].loop_label = true;
      const std::uint32_t inner = open_region(RegionKind::Loop, region, node);
      const SyntaxNode scheme = ast::ForScheme(ast::LoopStatementPreamble(preamble).iteration_scheme()).syntax();
      // A scheme is present for a `for` loop only. A `while` loop or a plain loop still has its
      // region, but no parameter in it.
      if (!scheme.is_none()) {
        SyntaxNode parameter = ast::ForScheme(scheme).parameter_specification().syntax();
        // As for a generate, the range is walked with the region around the loop, and the
        // parameter is declared in the loop's own region afterwards.
        for_each_node(parameter, [&](const SyntaxNode& part) { walk(part, region); });
        SyntaxToken name = ast::ParameterSpecification(parameter).identifier_token();
        if (!name.is_none()) declare(DeclKind::LoopParameter, name, inner);
      }
      walk(ast::WhileScheme(ast::LoopStatementPreamble(preamble).iteration_scheme()).syntax(), inner);
      walk_later(ast::LoopStatement(node).sequence_of_statements().syntax(), inner);
      return;
    }
    case NodeKind::ComponentInstantiationStatement:
      collect_label(node, region);
      for_each_node(node, [&](const SyntaxNode& part) {
        // The label is declared already, and the instantiated unit is a name that declares
        // nothing, so both are left out. The remaining parts are walked with the region around the
        // statement, as an instantiation opens none.
        if (part.kind() != NodeKind::InstantiatedEntity && part.kind() != NodeKind::StmtLabel) walk(part, region);
      });
      return;
    case NodeKind::SimpleConfigurationSpecification:
    case NodeKind::CompoundConfigurationSpecification: {
      // A binding indication gets its own region, keyed by the specification, so that names which
      // apply to the binding alone can be kept apart from those around it. The other parts stay in
      // the outer region.
      const std::uint32_t binding_region = open_region(RegionKind::Other, region, node);
      const SyntaxNode preamble = configuration_specification_preamble(node);
      walk(preamble, region);
      for_each_node(node, [&](const SyntaxNode& part) {
        // The preamble has been walked just above; the comparison keeps it from being walked a
        // second time.
        if (part == preamble) return;
        walk(part, part.kind() == NodeKind::BindingIndication ? binding_region : region);
      });
      return;
    }
    // The walk stops at these kinds, so nothing below them is visited. Labels, for one, are
    // declared by collect_label when their statement is handled.
    case NodeKind::StmtLabel:
    case NodeKind::EntityEntityAspect:
    case NodeKind::Formal:
    case NodeKind::ExternalConstantName:
    case NodeKind::ExternalSignalName:
    case NodeKind::ExternalVariableName:
    case NodeKind::VerificationUnitBinding:
      return;
    default:
      break;
  }
  // Covers the statements without a case of their own, concurrent ones as well as labelled
  // sequential ones. Unlabelled concurrent statements come here too, and collect_label then does
  // nothing. No region is opened, so what the parts declare stays in the surrounding one.
  if (is_concurrent_statement(kind) || !statement_label(node).is_none()) {
    collect_label(node, region);
    for_each_node(node, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::StmtLabel) walk_later(part, region);
    });
    return;
  }
  // Any other node is just passed through, its children keeping the same region. A construct that
  // introduces a name or a scope therefore needs a case above; here its name would go undeclared
  // and its contents would mix with the region around it.
  walk_children(node, region);
}

}  // namespace semantic::detail
