// The diagnostics of the model: sensitivity lists, unit and attribute checks, and the
// checks over all declarations of a region.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

// A simple name of a sensitivity list that denotes one declaration that is not a signal.
// Aliases and subprogram parameters may stand for signals, so they are left alone.
void Resolver::check_sensitivity_names(const SyntaxNode& process, std::uint32_t region, std::uint32_t inner) {
  std::vector<std::pair<std::string, SyntaxNode>> listed_signals;
  std::unordered_set<std::string> listed_names;
  bool all_simple = true;
  SyntaxNode list;
  for_each_node(process, [&](const SyntaxNode& part) {
    if (!list.is_none()) return;
    if (part.kind() == NodeKind::ParenthesizedProcessSensitivityList) {
      list = ast::SensitivityList(ast::ParenthesizedProcessSensitivityList(part).process_sensitivity_list()).syntax();
    } else if (part.kind() == NodeKind::ProcessPreamble) {
      list = ast::SensitivityList(
                 ast::ProcessPreamble(part).parenthesized_process_sensitivity_list().process_sensitivity_list())
                 .syntax();
    }
  });
  if (list.is_none()) return;
  for_each_node(list, [&](const SyntaxNode& item) {
    const SyntaxNode name = ast::Name(item).syntax();
    if (name.is_none()) {
      all_simple = false;
      return;
    }
    std::size_t parts = 0;
    for_each_node(name, [&](const SyntaxNode&) { ++parts; });
    SyntaxNode prefix = treelex::first_child(name);
    SyntaxToken token = parts == 1 && prefix.kind() == NodeKind::NameDesignatorPrefix
                            ? part_token(prefix, TokenKind::Identifier)
                            : SyntaxToken();
    if (token.is_none()) {
      all_simple = false;
      return;
    }
    listed_names.insert(fold_token(token));
    const Lookup found = lookup(region, fold_token(token));
    if (found.status != Lookup::Status::Found || found.decls.size() != 1) return;
    const Decl& decl = collector_->decls()[found.decls.front()];
    std::string described = describe(found.decls.front());
    described.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(described.front())));
    switch (decl.kind) {
      case DeclKind::Constant:
      case DeclKind::Variable:
      case DeclKind::SharedVariable:
      case DeclKind::File:
      case DeclKind::Generic:
      case DeclKind::LoopParameter:
      case DeclKind::GenerateParameter:
        report_node(Code::DisallowedInSensitivityList,
                    described + " is not a signal and cannot be in a sensitivity list", name);
        break;
      case DeclKind::Type:
      case DeclKind::Subtype:
      case DeclKind::Component:
      case DeclKind::Label:
      case DeclKind::Entity:
      case DeclKind::Package:
        report_node(Code::DisallowedInSensitivityList, described + " cannot be in a sensitivity list", name);
        break;
      case DeclKind::Signal:
      case DeclKind::Port:
        listed_signals.emplace_back(fold_token(token), name);
        break;
      default:
        break;
    }
  });
  check_listed_signals(process, inner, listed_signals, all_simple ? &listed_names : nullptr, list);
}

// Whether a declaration may read signals that its caller does not name: an alias, or a
// subprogram outside the standard libraries.
bool Resolver::may_read_hidden_signals(std::uint32_t id) const {
  const Decl& decl = collector_->decls()[id];
  if (decl.kind == DeclKind::Alias) return true;
  const bool subprogram = decl.kind == DeclKind::Function || decl.kind == DeclKind::Procedure ||
                          decl.kind == DeclKind::GenericSubprogram;
  if (!subprogram || decl.source == none) return false;
  const std::string& library = collector_->libraries()[collector_->sources()[decl.source].library].name;
  return library != "std" && library != "ieee";
}

// A listed signal whose name the process does not mention at all. A process that names
// something unresolved, an alias or a subprogram of the design might read a signal
// through it, so it gives no finding.
//
// A signal the process reads but does not list is missing, when the process is
// combinational (no attribute, no clock edge) and every read is plain to see: no
// procedure call, no aggregate target, no subprogram of its own, and a list of simple names.
void Resolver::check_listed_signals(const SyntaxNode& process, std::uint32_t inner,
                          const std::vector<std::pair<std::string, SyntaxNode>>& listed,
                          const std::unordered_set<std::string>* listed_names, const SyntaxNode& list_node) {
  std::unordered_set<std::string> mentioned;
  std::unordered_map<std::string, bool> risky_names;  // name -> may read through it
  TokenKind previous = TokenKind::Eof;
  bool risky = false;
  bool reads_hidden = listed_names == nullptr;  // the missing check cannot be sure
  std::uint64_t written = std::numeric_limits<std::uint64_t>::max();  // a target's own name
  std::unordered_set<std::string> shadowed;  // loop parameters
  std::vector<std::pair<std::string, SyntaxToken>> reads;
  std::unordered_set<std::string> read_names;
  // Tokens in source order, so that an attribute designator is known by the tick before it;
  // the open nodes are kept on a stack of their own, not on the call stack.
  std::vector<treelex::ChildrenWithTokens> open;
  auto visit = [&](const SyntaxNode& node) -> void {
    open.clear();
    open.push_back(treelex::children_with_tokens(node));
    while (!open.empty() && !risky) {
      const treelex::SyntaxElement child = treelex::children_with_tokens_next(open.back());
      if (child.is_none()) {
        open.pop_back();
        continue;
      }
      if (!child.is_token()) {
        const SyntaxNode inner_node = child.as_node();
        switch (inner_node.kind()) {
          case NodeKind::ProcedureCallStatement:
          case NodeKind::AggregateTarget:
          case NodeKind::SubprogramBody:
          case NodeKind::SubprogramDeclaration:
          case NodeKind::SubprogramInstantiationDeclaration:
            reads_hidden = true;
            break;
          case NodeKind::NameTarget: {
            SyntaxNode target = ast::NameTarget(inner_node).name().syntax();
            SyntaxToken own = part_token(treelex::first_child(target), TokenKind::Identifier);
            if (!own.is_none()) written = treelex::token_text_start(own);
            break;
          }
          case NodeKind::ParameterSpecification: {
            SyntaxToken parameter = ast::ParameterSpecification(inner_node).identifier_token();
            if (!parameter.is_none()) shadowed.insert(fold_token(parameter));
            break;
          }
          default:
            break;
        }
        open.push_back(treelex::children_with_tokens(inner_node));
        continue;
      }
      const SyntaxToken token = child.as_token();
      const TokenKind kind = token.kind();
      if (kind == TokenKind::Tick) reads_hidden = true;  // 'event, 'stable: a clocked process
      if (kind == TokenKind::Identifier && previous != TokenKind::Tick) {
        std::string text = fold_token(token);
        // After a dot the name is an element of the prefix (req.stb), which is what is
        // read; it need not resolve on its own.
        const bool element = previous == TokenKind::Dot;
        if (element) {
          const Lookup found = lookup(inner, text);
          if (found.status == Lookup::Status::Found) {
            for (std::uint32_t id : found.decls) risky = risky || may_read_hidden_signals(id);
          }
        } else {
          auto known = risky_names.find(text);
          if (known == risky_names.end()) {
            const Lookup found = lookup(inner, text);
            bool unsafe = found.status != Lookup::Status::Found;
            for (std::uint32_t id : found.decls) unsafe = unsafe || may_read_hidden_signals(id);
            known = risky_names.emplace(text, unsafe).first;
          }
          risky = known->second;
        }
        if (text == "rising_edge" || text == "falling_edge") reads_hidden = true;
        if (!risky && !reads_hidden && !element && treelex::token_text_start(token) != written &&
            !shadowed.contains(text) && !listed_names->contains(text) && !read_names.contains(text)) {
          const Lookup found = lookup(inner, text);
          if (found.decls.size() == 1 && (collector_->decls()[found.decls.front()].kind == DeclKind::Signal ||
                                          collector_->decls()[found.decls.front()].kind == DeclKind::Port)) {
            read_names.insert(text);
            reads.emplace_back(text, token);
          }
        }
        mentioned.insert(std::move(text));
      }
      previous = kind;
    }
  };
  for_each_node(process, [&](const SyntaxNode& part) {
    if (part.kind() != NodeKind::ProcessPreamble && part.kind() != NodeKind::ParenthesizedProcessSensitivityList &&
        part.kind() != NodeKind::StmtLabel) {
      visit(part);
    }
  });
  if (risky) return;
  if (!reads_hidden && !reads.empty() && !list_node.is_none()) {
    std::string names;
    std::vector<RelatedItem> related;
    for (const auto& [name, token] : reads) {
      if (!names.empty()) names += ", ";
      names += quoted(name);
      const treelex::TextRange r = treelex::token_text_range(token);
      related.push_back({range(current_source_, r.start, r.end), "signal " + quoted(name) + " first read here"});
    }
    const bool one = reads.size() == 1;
    const treelex::TextRange r = treelex::node_text_range(list_node);
    report(Code::MissingInSensitivityList,
           std::string(one ? "The signal " : "Signals ") + names + (one ? " is" : " are") +
               " not read in the sensitivity list",
           current_source_, r.start, r.end, std::move(related));
  }
  for (const auto& [name, node] : listed) {
    if (!mentioned.contains(name)) {
      report_node(Code::SuperfluousInSensitivityList, "Signal is never read in the process", node);
    }
  }
}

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
  ++findings_->statistics.resolved_names;
  if (entity.library != unit.library) {
    report_node(Code::ConfigNotInSameLibrary,
                "Configuration must be within the same library " +
                    quoted(collector_->libraries()[entity.library].name) + " as the corresponding entity",
                name);
    return;
  }
  collector_->region_copy(unit.region).extends = entity.inner;
}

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
    if (treelex::token_keyword(t.kind()).has_value()) entity_class = ascii_lower(t.text());
  });
  for_each_node(list, [&](const SyntaxNode& designator) {
    SyntaxToken tag;
    for_each_token(designator, [&](const SyntaxToken& t) {
      if (tag.is_none()) tag = t;
    });
    if (tag.is_none() || tag.kind() != TokenKind::Identifier) {
      count_give_up();
      return;
    }
    check_entity_designator(tag, entity_class, region);
  });
  for_each_node(node, [&](const SyntaxNode& part) {
    if (part.kind() != NodeKind::EntitySpecification) walk(part, region);
  });
}

// The attribute name of an `attribute ... of ... is` clause that denotes no attribute.
void Resolver::check_attribute_name(const Lookup& found, const SyntaxToken& attribute) {
  if (!found.complete || found.decls.empty()) return;
  bool overloaded = true;
  for (std::uint32_t id : found.decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.kind == DeclKind::Attribute || decl.kind == DeclKind::Alias || decl.kind == DeclKind::GenericType) return;
    overloaded = overloaded && decl.overloadable;
  }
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
      if (!collector_->decls()[id].implicit) found.push_back(id);
    }
  }
  if (found.empty()) {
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
    if (class_of(collector_->decls()[id]) == entity_class) return;
  }
  if (class_of(collector_->decls()[found[0]]).empty()) {
    count_give_up();
    return;
  }
  report_at(Code::MismatchedEntityClass,
            describe(found[0]) + " is not of class " + entity_class, tag);
}

}  // namespace semantic::detail
