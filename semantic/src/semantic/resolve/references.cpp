// References from names to declarations, and the findings that rest on them.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

namespace {

// Turns the candidates a name lookup found into recorded references, then reports what the record
// shows. `note_reference` narrows the candidates by where the name stands and by the shape of its
// call, and writes to `names_` only when one declaration is left. `link_completions` pairs
// subprogram bodies with their declarations in the same table. `reference_of` and `check_unused`
// read that table back, so `check_unused` needs the unit's references noted, its span ended and
// its bodies linked first. `check_type_mark` works from a lookup chain alone. Doubt leads to
// silence: an undecided name gets no reference and no finding.
bool is_subprogram(DeclKind kind) { return kind == DeclKind::Function || kind == DeclKind::Procedure; }

// The arguments of a call as written: how many are positional, and the named formals.
struct CallShape {
  std::size_t positional = 0;
  std::vector<std::string> named;
  bool readable = true;  // false when a formal is more than a simple name
};

// Reads only the syntax, without looking at any declaration. `f(1, b => 2)` gives `positional` 1
// and `named` {"b"}. An unreadable shape is no error: `may_fit_call` then keeps the candidate.
CallShape call_shape(const SyntaxNode& args) {
  CallShape shape;
  for_each_node(ast::ParenthesizedName(args).association_list().syntax(), [&](const SyntaxNode& element) {
    if (element.kind() != NodeKind::AssociationElement) return;
    const SyntaxNode formal = ast::AssociationElement(element).formal().syntax();
    if (formal.is_none()) {
      // A positional argument after a named one has no dependable position, so the shape can't be
      // matched against parameters.
      if (!shape.named.empty()) shape.readable = false;
      ++shape.positional;
      return;
    }
    const SyntaxNode name = ast::Formal(formal).formal_part().syntax();
    const SyntaxNode prefix = treelex::first_child(name);
    const SyntaxToken token = part_token(prefix, TokenKind::Identifier);
    // The prefix must end where the whole formal ends. In `a(0) => x` the name goes on after `a`,
    // so taking `a` alone would wrongly count the whole parameter as covered.
    if (token.is_none() || prefix.kind() != NodeKind::NameDesignatorPrefix ||
        treelex::node_text_range(prefix).end != treelex::node_text_range(name).end) {
      shape.readable = false;
      return;
    }
    // Folded because `may_fit_call` compares it for plain equality with declared names.
    shape.named.push_back(fold_token(token));
  });
  return shape;
}

}  // namespace

// The table is keyed by source and start offset, so the token must belong to `current_source_`.
// None also covers a name that `note_reference` left undecided.
std::uint32_t Resolver::reference_of(const SyntaxToken& token) const {
  if (token.is_none()) return none;
  return names_.at(current_source_, treelex::token_text_range(token).start);
}

// The last part that resolved wins: for `a.b.c` the suffixes replace the result for `a` in turn. A
// suffix without a reference leaves the earlier result standing, so the answer may be the
// declaration of a prefix.
std::uint32_t Resolver::reference_of(const SyntaxNode& name) const {
  std::uint32_t found = none;
  bool first = true;
  for_each_node(name, [&](const SyntaxNode& part) {
    if (first) {
      first = false;
      found = reference_of(part_token(part, TokenKind::Identifier));
      return;
    }
    if (part.kind() != NodeKind::SelectedName) return;
    const SyntaxToken suffix = part_designator(part);
    const std::uint32_t id = reference_of(suffix);
    if (id != none) found = id;
  });
  return found;
}

// Handles the declarations from `first_decl` to the end of the list. For each body it searches the
// body's own region, then the regions that one extends, for a declaration without a body that has
// the same name, kind and signature.
void Resolver::link_completions(std::uint32_t first_decl) {
  for (std::uint32_t id = first_decl; id < collector_->decls().size(); ++id) {
    const Decl& body = collector_->decls()[id];
    // "?" marks a signature that can't be compared. Two of them would be equal as strings and pair
    // unrelated overloads.
    if (!body.is_body || body.signature == "?" || body.region == none) continue;
    for (std::uint32_t r = body.region; r != none; r = collector_->regions()[r].extends) {
      const auto it = collector_->regions()[r].names.find(body.name);
      if (it == collector_->regions()[r].names.end()) continue;
      for (std::uint32_t other : it->second) {
        const Decl& candidate = collector_->decls()[other];
        if (other != id && !candidate.is_body && candidate.kind == body.kind &&
            candidate.signature == body.signature) {
          names_.set_completes(id, other);
          break;
        }
      }
      // The inner `break` leaves only the candidate loop. Stopping here as well keeps a match in a
      // nearer region from being overwritten by one further out.
      if (names_.completes(id) != none) break;
    }
  }
}

// Implicit operations are all modelled as functions; these are procedures.
bool Resolver::implicit_procedure(const Decl& decl) {
  static constexpr std::string_view names[] = {"deallocate", "file_open", "file_close", "read", "write", "flush"};
  return decl.implicit && std::find(std::begin(names), std::end(names), decl.name) != std::end(names);
}

// Returns false only when the call can't fit, and true in any doubt. A candidate kept by mistake
// at worst leaves the name undecided, while one dropped by mistake could leave a single wrong
// survivor to be recorded.
bool Resolver::may_fit_call(std::uint32_t id, const SyntaxNode& args) const {
  const Decl& decl = collector_->decls()[id];
  if (!is_subprogram(decl.kind) || decl.implicit || decl.inner == none || decl.signature == "?") {
    return true;
  }
  std::vector<std::uint32_t> parameters;
  const Region& inner = collector_->regions()[decl.inner];
  // Follows `order` because an index in `parameters` is used below as the position of an argument.
  for (const std::string* name : inner.order) {
    for (std::uint32_t p : inner.names.at(*name)) {
      if (collector_->decls()[p].kind == DeclKind::Parameter) parameters.push_back(p);
    }
  }
  // Without an argument list each parameter has to have a default.
  if (args.is_none()) {
    for (std::uint32_t p : parameters) {
      if (!collector_->decls()[p].has_value) return false;
    }
    return true;
  }
  const CallShape shape = call_shape(args);
  if (!shape.readable) return true;
  // A function without parameters may be called and its result indexed: `f(3)`.
  if (parameters.empty()) return decl.kind == DeclKind::Function;
  // Too many arguments can still fit a function called with none of them, whose result is then
  // indexed. With one defaulted parameter, `f(1, 2)` has 2 > 1 and is kept; a named argument rules
  // this out, as an index has no formal.
  if (shape.positional + shape.named.size() > parameters.size()) {
    return decl.kind == DeclKind::Function && shape.named.empty() &&
           std::all_of(parameters.begin(), parameters.end(),
                       [&](std::uint32_t p) { return collector_->decls()[p].has_value; });
  }
  // For parameters a, b and a defaulted c, `f(1, b => 2)` covers 0 by position and 1 by name, and
  // c falls back on its default, so it fits. `f(1, a => 2)` would cover 0 twice and is rejected.
  std::vector<bool> covered(parameters.size(), false);
  // Stays in range because the size check above has already returned for longer lists.
  for (std::size_t i = 0; i < shape.positional; ++i) covered[i] = true;
  for (const std::string& formal : shape.named) {
    // The size stands for "no such formal" and must be tested before `covered[at]` is read.
    std::size_t at = parameters.size();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (collector_->decls()[parameters[i]].name == formal) at = i;
    }
    if (at == parameters.size() || covered[at]) return false;
    covered[at] = true;
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (!covered[i] && !collector_->decls()[parameters[i]].has_value) return false;
  }
  return true;
}

// Adds at most one reference for `token`. If no candidate or several different ones remain,
// nothing is recorded, and `check_unused` later treats the token as a possible use.
void Resolver::note_reference(const SyntaxToken& token, const std::vector<std::uint32_t>& candidates,
                              const SyntaxNode& name, const SyntaxNode& args) {
  if (candidates.empty()) return;
  std::uint32_t chosen = none;
  if (candidates.size() == 1) {
    // A lone candidate is taken without checking its kind or arguments; those checks serve only to
    // tell overloads apart.
    chosen = resolved_id(candidates[0]);
  } else {
    // Overloads: told apart by the kind the place wants, arity and named formals. A name
    // that is neither called nor a statement (an alias target, an attribute prefix) stays
    // undecided between them.
    const NodeKind place = name.parent().kind();
    const bool statement = place == NodeKind::ProcedureCallStatement ||
                           place == NodeKind::ConcurrentProcedureCallOrComponentInstantiationStatement;
    const bool expression = place == NodeKind::NameExpression;
    if (args.is_none() && !statement && !expression) return;
    for (std::uint32_t id : candidates) {
      const DeclKind kind = collector_->decls()[id].kind;
      // Drops functions in statement position, except the implicit ones that act as procedures.
      // Kinds that are not subprograms pass, since a concurrent statement may also name a
      // component.
      if (statement && kind != DeclKind::Procedure && is_subprogram(kind) && !implicit_procedure(collector_->decls()[id])) {
        continue;
      }
      if (statement && kind == DeclKind::EnumLiteral) continue;
      if (!statement && kind == DeclKind::Procedure) continue;
      if (!may_fit_call(id, args)) continue;
      // Compared after `resolved_id`, so two candidates that map to the same declaration are not
      // an ambiguity.
      const std::uint32_t resolved = resolved_id(id);
      if (chosen == none) {
        chosen = resolved;
      } else if (chosen != resolved) {
        return;
      }
    }
  }
  if (chosen == none) return;
  const treelex::TextRange r = treelex::token_text_range(token);
  // The type is counted along with the name, so using only an enumeration's literals still keeps
  // its type from being reported as unused.
  names_.add({current_source_, r.start, r.end, chosen}, collector_->decls()[chosen].type_of);
}

namespace {

// An epilogue may repeat the name of what it closes, as in `end f;`. That is no use, and counting
// it as a mention would keep an unused `f` quiet.
bool is_epilogue(NodeKind kind) {
  switch (kind) {
    case NodeKind::ArchitectureEpilogue:
    case NodeKind::BlockEpilogue:
    case NodeKind::GenerateBodyEpilogue:
    case NodeKind::GenerateEpilogue:
    case NodeKind::ProcessEpilogue:
    case NodeKind::SubprogramBodyEpilogue:
    case NodeKind::PackageBodyEpilogue:
    case NodeKind::PackageEpilogue:
    case NodeKind::EntityDeclarationEpilogue:
    case NodeKind::ComponentDeclarationEpilogue:
    case NodeKind::ProtectedTypeBodyEpilogue:
    case NodeKind::ProtectedTypeDeclarationEpilogue:
    case NodeKind::RecordTypeDefinitionEpilogue:
    case NodeKind::PhysicalTypeDefinitionEpilogue:
    case NodeKind::LoopStatementEpilogue:
    case NodeKind::IfStatementEpilogue:
    case NodeKind::CaseStatementEpilogue:
    case NodeKind::BlockConfigurationEpilogue:
    case NodeKind::ComponentConfigurationEpilogue:
    case NodeKind::ConfigurationDeclarationEpilogue:
    case NodeKind::ContextDeclarationEpilogue:
      return true;
    default:
      return false;
  }
}

// Kinds whose declarations nothing outside their region can name once the region is
// private to a unit.
bool may_be_unused(DeclKind kind) {
  switch (kind) {
    case DeclKind::Constant:
    case DeclKind::Signal:
    case DeclKind::Variable:
    case DeclKind::SharedVariable:
    case DeclKind::File:
    case DeclKind::Type:
    case DeclKind::Subtype:
    case DeclKind::Alias:
    case DeclKind::Component:
    case DeclKind::Function:
    case DeclKind::Procedure:
      return true;
    default:
      return false;
  }
}

// Other kinds, such as packages, can have their declarations named from other units, so one unit's
// references don't prove those unused.
bool is_private_region(RegionKind kind) {
  switch (kind) {
    case RegionKind::Architecture:
    case RegionKind::Process:
    case RegionKind::Subprogram:
    case RegionKind::Block:
    case RegionKind::Generate:
      return true;
    default:
      return false;
  }
}

// Uses its own stack, so deep nesting doesn't deepen the call stack. A node's tokens come before
// those of its child nodes, and the last child is visited first, so `f` must not rely on source
// order.
template <class F>
void for_each_token_outside_epilogues(const SyntaxNode& node, F&& f) {
  std::vector<SyntaxNode> stack{node};
  while (!stack.empty()) {
    const SyntaxNode current = std::move(stack.back());
    stack.pop_back();
    treelex::ChildrenWithTokens it = treelex::children_with_tokens(current);
    for (treelex::SyntaxElement child = treelex::children_with_tokens_next(it); !child.is_none();
         child = treelex::children_with_tokens_next(it)) {
      if (child.is_token()) {
        f(child.as_token());
      } else if (SyntaxNode n = child.as_node(); !is_epilogue(n.kind())) {
        stack.push_back(std::move(n));
      }
    }
  }
}

}  // namespace

// A declaration of a unit's private region that no name resolved to. Any mention of its
// name that the resolve pass did not resolve to one declaration (an overloaded call, a formal, a
// name this layer does not follow) might be a use, so it keeps the declaration quiet.
void Resolver::check_unused(std::uint32_t u) {
  const Unit& unit = collector_->units()[u];
  // A tree with parse errors may lack the very names that would count as uses.
  if (collector_->sources()[unit.source].has_parse_errors) return;
  std::vector<std::uint32_t> candidates;
  for (std::uint32_t id : unit.decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.source != unit.source || decl.implicit || decl.unnamed || !may_be_unused(decl.kind)) continue;
    if (decl.region == none || !is_private_region(collector_->regions()[decl.region].kind)) continue;
    // Operators are used as infix symbols, which this layer does not resolve.
    if (decl.name.empty() || decl.name.front() == '"' || decl.name.front() == '\'') continue;
    // Both ids are checked because references are recorded under the resolved one: a call counted
    // for the declaration also clears its body.
    if (names_.count(resolved_id(id)) != 0 || names_.count(id) != 0) continue;
    // A declaration a body completes is used through the body's references.
    if (decl.kind == DeclKind::Function || decl.kind == DeclKind::Procedure) {
      // With signature "?" a declaration is never linked to a body, so its count can't be relied
      // on.
      if (!decl.is_body && decl.signature == "?") continue;
    }
    candidates.push_back(id);
  }
  if (candidates.empty()) return;
  // Start offsets of names already explained: the declarations themselves and the resolved
  // references. An offset says nothing about its source, hence the check on the declaration's
  // source.
  std::unordered_set<std::uint64_t> accounted;
  for (std::uint32_t id : unit.decls) {
    if (collector_->decls()[id].source == unit.source) accounted.insert(collector_->decls()[id].start);
  }
  const NameTable::UnitSpan& span = names_.span(u);
  for (std::size_t i = span.begin; i < span.end; ++i) {
    accounted.insert(names_.references()[i].start);
  }
  std::unordered_set<std::string> mentioned;
  for_each_token_outside_epilogues(unit.node, [&](const SyntaxToken& token) {
    if (token.kind() != TokenKind::Identifier && token.kind() != TokenKind::StringLiteral &&
        token.kind() != TokenKind::CharacterLiteral) {
      return;
    }
    if (accounted.count(treelex::token_text_range(token).start) != 0) return;
    mentioned.insert(fold_token(token));
  });
  // Matches by name alone, whatever the region: one unresolved `s` anywhere in the unit keeps each
  // unused `s` quiet.
  for (std::uint32_t id : candidates) {
    const Decl& decl = collector_->decls()[id];
    if (mentioned.count(decl.name) != 0) continue;
    // A body and the declaration it completes are one subprogram; report the first.
    if (decl.is_body && names_.completes(id) != none) continue;
    report(Code::Unused, "Unused declaration of " + describe(id), decl.source, decl.start, decl.end);
  }
}

void Resolver::check_type_mark(const SyntaxNode& mark, const Chain& chain) {
  if (chain.status != Lookup::Status::Found || chain.decls.size() != 1 || chain.all) return;
  // Only a mark that is a simple or selected name followed to its end.
  if (type_mark_text(mark).empty() || chain.last_token.is_none() ||
      treelex::token_text_range(chain.last_token).end != treelex::node_text_range(mark).end) {
    return;
  }
  // Lists the kinds that can't serve as a type. Others stay silent, among them aliases, which may
  // stand for a type.
  switch (collector_->decls()[chain.decls[0]].kind) {
    case DeclKind::Constant:
    case DeclKind::Signal:
    case DeclKind::Variable:
    case DeclKind::SharedVariable:
    case DeclKind::File:
    case DeclKind::Port:
    case DeclKind::Generic:
    case DeclKind::Parameter:
    case DeclKind::Component:
    case DeclKind::Function:
    case DeclKind::Procedure:
    case DeclKind::EnumLiteral:
    case DeclKind::PhysicalUnit:
    case DeclKind::Entity:
    case DeclKind::Package:
    case DeclKind::Library:
      report_node(Code::MismatchedKinds, "Expected type, got " + describe(chain.decls[0]), mark);
      return;
    default:
      return;
  }
}

}  // namespace semantic::detail
