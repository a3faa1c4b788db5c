// The diagnostics of the model: unit, configuration, attribute and entity-class checks.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

// Checks that package bodies, configurations and other units name a primary unit that exists, and
// that attribute specifications name an attribute and items of the stated class. What resolves is
// mostly counted in statistics.resolved_names, and many cases that cannot be decided go to
// count_give_up instead of a report. check_attribute_placement drives the attribute side: it
// passes the attribute's lookup to check_attribute_name and each designator to
// check_entity_designator, which compares classes through class_of. check_configuration_entity
// also changes the model, by linking the configuration's region to its entity.
void Resolver::check_primary_name(std::uint32_t u, const SyntaxNode& name) {
  if (name.is_none() || !reporting()) return;
  const Unit& unit = collector_->units()[u];
  const std::uint32_t primary = collector_->primary_unit(unit.library, unit.primary);
  SyntaxToken token = treelex::last_token(name);
  if (primary == none) {
    report_at(Code::Unresolved,
              "No primary unit " + quoted(unit.primary) + " within library " +
                  quoted(collector_->libraries()[unit.library].name),
              token);
    return;
  }
  ++findings_->statistics.resolved_names;
}

// Looks the package up by the body's library and primary name, and reports at the name in the
// body's preamble. Unlike check_primary_name, it adds nothing to resolved_names when the package
// exists.
void Resolver::check_body_has_package(std::uint32_t u, const SyntaxNode& body) {
  if (!reporting()) return;
  const Unit& unit = collector_->units()[u];
  if (collector_->primary_unit(unit.library, unit.primary) != none) return;
  SyntaxToken token =
      ast::PackageBody(body).package_body_preamble().simple_name_token();
  if (token.is_none()) return;
  report_at(Code::Unresolved,
            "No primary unit " + quoted(unit.primary) + " within library " +
                quoted(collector_->libraries()[unit.library].name),
            token);
}

// Works on current_unit_, which must already be the configuration: its library decides where a
// simple name is sought first and what counts as the same library, and its region is the one
// linked at the end.
void Resolver::check_configuration_entity(const SyntaxNode& name, std::uint32_t region) {
  if (name.is_none() || !reporting()) return;
  const Unit& unit = collector_->units()[current_unit_];
  const std::string text = type_mark_text(name);
  std::uint32_t entity_decl = none;
  if (!text.empty() && text.find('.') == std::string::npos) {
    // The entity is named by a simple name: its own library's, or one made visible.
    const std::uint32_t primary = collector_->primary_unit(unit.library, text);
    if (primary != none) {
      entity_decl = collector_->units()[primary].decl;
    } else {
      Lookup found = lookup(region, text);
      if (found.status == Lookup::Status::Found && found.decls.size() == 1) {
        entity_decl = found.decls[0];
      } else if (found.status == Lookup::Status::GiveUp) {
        count_give_up();
        return;
      } else {
        report_at(Code::Unresolved,
                  "No primary unit " + quoted(text) + " within library " +
                      quoted(collector_->libraries()[unit.library].name),
                  treelex::last_token(name));
        return;
      }
    }
  } else {
    // Dotted names, and names that yield no text, are resolved part by part. Anything but a single
    // declaration ends the check with no report from here.
    Chain chain = resolve_chain(name, region);
    if (chain.status != Lookup::Status::Found || chain.decls.size() != 1) return;
    entity_decl = chain.decls[0];
  }
  const Decl& entity = collector_->decls()[entity_decl];
  if (entity.kind != DeclKind::Entity) {
    // Another primary unit: what the configuration names is no entity whatever it holds.
    if (entity.kind == DeclKind::Package || entity.kind == DeclKind::PackageInstance ||
        entity.kind == DeclKind::Configuration || entity.kind == DeclKind::Context) {
      report_node(Code::MismatchedKinds, describe(entity_decl) + " does not denote an entity", name);
    }
    return;
  }
  // Counted before the library test, so an entity in the wrong library still counts as a resolved
  // name.
  ++findings_->statistics.resolved_names;
  if (entity.library != unit.library) {
    report_node(Code::ConfigNotInSameLibrary,
                "Configuration must be within the same library " +
                    quoted(collector_->libraries()[entity.library].name) + " as the corresponding entity",
                name);
    return;
  }
  // This comes last so that only a real entity of the same library is linked. Code that follows
  // extends, as check_entity_designator does, then reaches the entity's own declarations from the
  // configuration.
  collector_->region_copy(unit.region).extends = entity.inner;
}

// Gives the entity class keyword that an attribute specification would use for a declaration, in
// lower case. Ports count as signals and generics as constants, while a parameter has the class it
// was declared with. An empty result means that no class is known, which check_entity_designator
// takes as a reason to give up.
std::string_view Resolver::class_of(const Decl& decl) {
  switch (decl.kind) {
    case DeclKind::Signal: return "signal";
    case DeclKind::Port: return "signal";
    case DeclKind::Constant: return "constant";
    case DeclKind::Generic: return "constant";
    case DeclKind::Parameter: return decl.object_class;
    case DeclKind::Variable:
    case DeclKind::SharedVariable: return "variable";
    case DeclKind::File: return "file";
    case DeclKind::Type:
    case DeclKind::IncompleteType:
    case DeclKind::ProtectedType:
    case DeclKind::GenericType: return "type";
    case DeclKind::Subtype: return "subtype";
    case DeclKind::Function: return "function";
    case DeclKind::Procedure: return "procedure";
    case DeclKind::Component: return "component";
    case DeclKind::Label: return "label";
    case DeclKind::EnumLiteral: return "literal";
    case DeclKind::PhysicalUnit: return "units";
    case DeclKind::Group: return "group";
    case DeclKind::Entity: return "entity";
    case DeclKind::Architecture: return "architecture";
    case DeclKind::Package: return "package";
    case DeclKind::Configuration: return "configuration";
    default: return "";
  }
}

void Resolver::check_attribute_placement(const SyntaxNode& node, std::uint32_t region) {
  if (!reporting()) return;
  SyntaxToken attribute = ast::AttributeSpecification(node).identifier_token();
  if (!attribute.is_none()) {
    const std::string text = fold_token(attribute);
    Lookup found = lookup(region, text);
    if (found.status == Lookup::Status::Found) {
      ++findings_->statistics.resolved_names;
      check_attribute_name(found, attribute);
    } else {
      if (found.status == Lookup::Status::GiveUp) count_give_up();
      report_lookup_failure(found, attribute, text);
    }
  }
  SyntaxNode named = ast::AttributeSpecification(node).entity_specification().syntax();
  SyntaxNode list = ast::EntityDesignatorList(ast::EntitySpecification(named).entity_name_list()).syntax();
  std::string entity_class;
  for_each_token(named, [&](const SyntaxToken& t) {
    // A later keyword overwrites an earlier one, so the last one stands. It is lowered to match
    // class_of: SIGNAL becomes signal.
    if (treelex::token_keyword(t.kind()).has_value()) entity_class = ascii_lower(t.text());
  });
  for_each_node(list, [&](const SyntaxNode& designator) {
    SyntaxToken tag;
    for_each_token(designator, [&](const SyntaxToken& t) {
      if (tag.is_none()) tag = t;
    });
    // Only the first token of a designator is looked at. One that is not an identifier, such as an
    // operator symbol in quotes, is counted as given up.
    if (tag.is_none() || tag.kind() != TokenKind::Identifier) {
      count_give_up();
      return;
    }
    check_entity_designator(tag, entity_class, region);
  });
  for_each_node(node, [&](const SyntaxNode& part) {
    // The entity specification was handled above; walking it too would go over its names a second
    // time. The remaining parts, such as the value expression, are still walked.
    if (part.kind() != NodeKind::EntitySpecification) walk(part, region);
  });
}

// The attribute name of an `attribute ... of ... is` clause that denotes no attribute.
void Resolver::check_attribute_name(const Lookup& found, const SyntaxToken& attribute) {
  // An incomplete lookup may have missed an attribute declaration, so it proves nothing.
  if (!found.complete || found.decls.empty()) return;
  bool overloaded = true;
  for (std::uint32_t id : found.decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.kind == DeclKind::Attribute || decl.kind == DeclKind::Alias || decl.kind == DeclKind::GenericType) return;
    overloaded = overloaded && decl.overloadable;
  }
  // True only if every declaration is overloadable, which includes a lone function. Several
  // declarations of which one is not overloadable get no report.
  if (overloaded) {
    report_at(Code::MismatchedKinds, "Overloaded name " + quoted(fold_token(attribute)) + " is not an attribute",
              attribute);
  } else if (found.decls.size() == 1) {
    report_at(Code::MismatchedKinds, describe(found.decls[0]) + " is not an attribute", attribute);
  }
}

void Resolver::check_entity_designator(const SyntaxToken& tag, const std::string& entity_class,
                             std::uint32_t region) {
  const std::string name = fold_token(tag);
  if (entity_class == "entity" || entity_class == "architecture" || entity_class == "package" ||
      entity_class == "configuration" || entity_class == "property" ||
      entity_class == "sequence") {
    // Design units name themselves here.
    count_give_up();
    return;
  }
  // The immediate declarative part, with what it extends (an architecture's entity). A
  // package body's items are its own: the package's take their values in the package.
  std::vector<std::uint32_t> immediate;
  for (std::uint32_t r = region; r != none; r = collector_->regions()[r].extends) {
    immediate.push_back(r);
    if (collector_->regions()[r].kind == RegionKind::PackageBody) break;
  }
  std::vector<std::uint32_t> found;
  for (std::uint32_t r : immediate) {
    auto it = collector_->regions()[r].names.find(name);
    if (it == collector_->regions()[r].names.end()) continue;
    for (std::uint32_t id : it->second) {
      // Implicit declarations are passed over, so a name that has only those here is treated as
      // not declared in this part.
      if (!collector_->decls()[id].implicit) found.push_back(id);
    }
  }
  if (found.empty()) {
    // The wider lookup only picks the message: a name found elsewhere makes the specification
    // misplaced, any other result is a failed lookup.
    Lookup outer = lookup(region, name);
    if (outer.status == Lookup::Status::Found) {
      report_at(Code::MisplacedAttributeSpec,
                "Attribute specification must be in the immediate declarative part", tag);
    } else {
      if (outer.status == Lookup::Status::GiveUp) count_give_up();
      report_lookup_failure(outer, tag, name);
    }
    return;
  }
  ++findings_->statistics.resolved_names;
  for (std::uint32_t id : found) {
    // One match is enough: where a name covers both a procedure and a function, either class is
    // accepted.
    if (class_of(collector_->decls()[id]) == entity_class) return;
  }
  // No declaration matched, and the first one stands for all of them. A port clk given as variable
  // has class signal and is reported below; a declaration without a class is only counted.
  if (class_of(collector_->decls()[found[0]]).empty()) {
    count_give_up();
    return;
  }
  report_at(Code::MismatchedEntityClass,
            describe(found[0]) + " is not of class " + entity_class, tag);
}

}  // namespace semantic::detail
