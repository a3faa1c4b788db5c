// Types of expressions: what each type declaration defines, the type an expression has
// (literals, names, calls and operators with their overloads, attributes), and the checks
// that compare it with what its context needs. Whatever typing cannot follow is unknown,
// and an unknown type fits everything, so that a finding is made only where it is sure.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

namespace {

using Kind = Typed::Kind;

// Deeper calls than this (arguments of arguments) are not typed: the expression is unknown.
constexpr int max_call_depth = TypeContext::max_depth;

// The name an expression holds as a child: a name's own, or a qualified expression's
// type mark; none for other expressions.
SyntaxNode name_below(const SyntaxNode& expression) {
  // An absent expression gives an absent name, so callers can pass on the first child of a choice
  // without testing it first.
  if (expression.is_none()) return {};
  switch (expression.kind()) {
    case NodeKind::NameExpression: return ast::NameExpression(expression).name().syntax();
    case NodeKind::QualifiedExpression: return ast::QualifiedExpression(expression).type_mark().syntax();
    default: return {};
  }
}

// The target of a signal assignment, simple, conditional or selected.
SyntaxNode assignment_target(const SyntaxNode& statement) {
  // Covers the sequential and the concurrent form of each assignment, so the type checks handle
  // both alike. A statement of another kind gives an absent node, which `target_type` turns into
  // `none`, and the values are then left unchecked.
  switch (statement.kind()) {
    case NodeKind::SimpleWaveformAssignment: return ast::SimpleWaveformAssignment(statement).target();
    case NodeKind::ConcurrentSimpleSignalAssignment: return ast::ConcurrentSimpleSignalAssignment(statement).target();
    case NodeKind::ConditionalWaveformAssignment: return ast::ConditionalWaveformAssignment(statement).target();
    case NodeKind::ConcurrentConditionalSignalAssignment:
      return ast::ConcurrentConditionalSignalAssignment(statement).target();
    case NodeKind::SelectedWaveformAssignment: return ast::SelectedWaveformAssignment(statement).target();
    case NodeKind::ConcurrentSelectedSignalAssignment: return ast::ConcurrentSelectedSignalAssignment(statement).target();
    default: return {};
  }
}

// The waveform of a branch of a conditional assignment.
SyntaxNode branch_waveform(const SyntaxNode& branch) {
  switch (branch.kind()) {
    case NodeKind::WhenWaveform: return ast::WhenWaveform(branch).waveform();
    case NodeKind::ElseWhenWaveform: return ast::ElseWhenWaveform(branch).waveform();
    case NodeKind::ElseWaveform: return ast::ElseWaveform(branch).waveform();
    default: return {};
  }
}

}  // namespace

// ---- The standard types and the classes of types ----------------------------------------

void Resolver::find_standard_types() {
  // The four types are found by name in the region of std.standard. Without that unit the fields
  // stay as they were; while `boolean_type` is `none`, `check_condition` is silent, and while
  // `bit_type` or `string_type` is, so is `check_ambiguous_relation`.
  const std::uint32_t std_library = collector_->find_library("std");
  const std::uint32_t unit = collector_->primary_unit(std_library, "standard");
  if (unit == none) return;
  const Region& region = collector_->regions()[collector_->units()[unit].region];
  // One name may stand for declarations of several kinds, so the first that is a type is taken and
  // `none` is returned when there is no such declaration.
  auto type_named = [&](const std::string& name) {
    auto it = region.names.find(name);
    if (it == region.names.end()) return none;
    for (std::uint32_t id : it->second) {
      if (collector_->decls()[id].kind == DeclKind::Type) return id;
    }
    return none;
  };
  typing_.boolean_type = type_named("boolean");
  typing_.bit_type = type_named("bit");
  typing_.string_type = type_named("string");
  typing_.integer_type = type_named("integer");
}

// Every unit sees std.standard without naming it, so its types are typed before any other.
void Resolver::standard_first(std::vector<std::uint32_t>& order) const {
  // The rotation moves one unit to the front and keeps the relative order of the others: with S
  // for std.standard, `a b S c` becomes `S a b c`. An order that does not hold the unit is left as
  // it is.
  const std::uint32_t unit = collector_->primary_unit(collector_->find_library("std"), "standard");
  auto it = std::find(order.begin(), order.end(), unit);
  if (it != order.end()) std::rotate(order.begin(), it, it + 1);
}

// Follows a name through libraries and packages without reporting: the declarations its
// selected prefix denotes and the index of the first part it did not take.
std::vector<std::uint32_t> Resolver::quiet_prefix(std::span<const SyntaxNode> parts,
                                                  std::uint32_t region, std::size_t& next) {
  // On failure `next` equals the number of parts, just as it does when the whole name was taken.
  // What tells the two apart is the empty result, so a caller must look at the declarations before
  // it trusts `next`.
  next = parts.size();
  if (parts.empty() || parts[0].kind() != NodeKind::NameDesignatorPrefix) return {};
  SyntaxToken token = part_designator(parts[0]);
  if (token.is_none()) return {};
  return follow_prefix(parts, lookup(region, fold_token(token)), next);
}

// The rest of `quiet_prefix`, from what the name's first part was found to be.
std::vector<std::uint32_t> Resolver::follow_prefix(std::span<const SyntaxNode> parts, Lookup found,
                                                   std::size_t& next) {
  // Part 0 was already consumed by the lookup that made `found`, so the walk below starts at part
  // 1. In `lib.pkg.rec.field(0)` with `rec` a signal, part 1 gives the package, part 2 the signal,
  // and the walk stops at part 3: the result is `rec` with `next` = 3.
  next = parts.size();
  if (found.status != Lookup::Status::Found || found.decls.empty()) return {};
  std::vector<std::uint32_t> decls = std::move(found.decls);
  std::size_t i = 1;
  for (; i < parts.size(); ++i) {
    // Only a single declaration can be selected into. With several overloads, or at a parenthesis
    // or an attribute, the walk stops and leaves the remaining parts to the caller.
    if (parts[i].kind() != NodeKind::SelectedName || decls.size() != 1) break;
    // The reference is into the collector's table, not into `decls`, so it stays valid when
    // `decls` is replaced further down.
    const Decl& prefix = collector_->decls()[decls[0]];
    SyntaxToken suffix = part_designator(parts[i]);
    if (suffix.is_none()) return {};
    const std::string text = fold_token(suffix);
    if (prefix.kind == DeclKind::Library) {
      const std::uint32_t unit = collector_->primary_unit(prefix.library, text);
      // A unit that is not found ends the walk with nothing rather than with the library, so that
      // callers do not mistake the library for what the name denotes.
      if (unit == none) return {};
      decls = {collector_->units()[unit].decl};
    } else if (is_package_like(prefix.kind)) {
      const std::uint32_t inner = inner_region(decls[0]);
      // A region that is not complete may lack the name or some of its overloads. Giving up here
      // keeps callers from judging by a partial list.
      if (inner == none || !collector_->regions()[inner].complete) return {};
      auto it = collector_->regions()[inner].names.find(text);
      if (it == collector_->regions()[inner].names.end()) return {};
      decls = it->second;
    } else {
      // An object, a type or another declaration is not followed: its suffix is a record element
      // or the like, which depends on a type. `next` then points at that suffix.
      break;
    }
  }
  // Reached with at least the first part taken, so `next` is 1 or more here. Several checks rely
  // on `next == 1` to mean a simple name.
  next = i;
  return decls;
}

// Gives the declaration the mark itself names: a subtype stays a subtype here. Callers that
// compare types need `base_of_mark`, while those that ask about constraints need this one.
std::uint32_t Resolver::mark_decl(const SyntaxNode& name, std::uint32_t region) {
  if (name.is_none() || name.kind() != NodeKind::Name) return none;
  return mark_of(name_prefix(name, region));
}

// Types are compared by the id of their base type throughout, so two subtypes of one type compare
// equal. A declaration that is no type gives `none`, which the checks read as not known.
std::uint32_t Resolver::base_of_decl(std::uint32_t id) const {
  if (id == none) return none;
  const Decl& decl = collector_->decls()[id];
  switch (decl.kind) {
    case DeclKind::Type:
    case DeclKind::ProtectedType:
      return id;
    case DeclKind::Subtype:
      // `note_subtype` stored the base type here, already reduced. With `subtype a is t` and
      // `subtype b is a`, noting `a` stores `t`, and noting `b` goes through `a` and stores `t` as
      // well. A subtype must therefore be noted before it is used as a mark.
      return typing_.value_type(id);
    case DeclKind::IncompleteType:
      // The full type has the same name in the same region, so an access type may name the
      // incomplete one and still lead to the full one.
      return collector_->find_in_region(decl.region, decl.name, DeclKind::Type);
    default:
      return none;
  }
}

std::uint32_t Resolver::base_of_mark(const SyntaxNode& name, std::uint32_t region) {
  return base_of_decl(mark_decl(name, region));
}

std::uint32_t Resolver::type_of_indication(const SyntaxNode& indication, std::uint32_t region) {
  return base_of_mark(subtype_mark(indication), region);
}

// Same result as the overload above, but the resolved mark is handed out too, so that the caller
// can check its constraints without resolving the name again. `mark` is left untouched when the
// indication has no mark.
std::uint32_t Resolver::type_of_indication(const SyntaxNode& indication, std::uint32_t region,
                                           NamePrefix& mark) {
  const SyntaxNode name = subtype_mark(indication);
  if (name.is_none()) return none;
  mark = name_prefix(name, region);
  return base_of_decl(mark_of(mark));
}

// Whether a name looked up from `region` may have declarations typing does not see: a
// use clause or a region this layer could not follow.
bool Resolver::region_uncertain(std::uint32_t region) {
  // The whole chain of regions counts, since a declaration that an outer region hides from this
  // layer could be one more overload. Checks that claim that no overload fits, or that two do, ask
  // this first and stay silent when it is true.
  for (std::uint32_t r : chain(region)) {
    const Region& current = collector_->regions()[r];
    if (!current.complete) return true;
    for (const UseItem& use : names_.uses(r)) {
      if (use.kind == UseKind::Opaque) return true;
      // A use clause for everything in a region is only as good as that region: if its names are
      // incomplete, an overload may be absent from the lookup.
      if (use.kind == UseKind::AllOf && !collector_->regions()[use.target].complete) return true;
    }
  }
  return false;
}

// A type is its own base type, and that is recorded before the definition is read, so it holds
// even for a kind of definition that the switch does not describe.
void Resolver::note_type(std::uint32_t id, const SyntaxNode& definition, std::uint32_t region) {
  if (id == none) return;
  typing_.set_value_type(id, id);
  TypeInfo info;
  switch (definition.kind()) {
    case NodeKind::EnumerationTypeDefinition:
      info.type_class = TypeClass::Enumeration;
      for_each_token(ast::EnumerationTypeDefinition(definition).enumeration_list().syntax(), [&](const SyntaxToken& t) {
        // Only character literals are kept, with their quotes, as in `'0'`.
        // `check_string_characters` builds the same quoted form to ask whether an element type has
        // a character.
        if (t.kind() == TokenKind::CharacterLiteral) info.characters.emplace_back(t.text());
      });
      break;
    case NodeKind::NumericTypeDefinition: {
      // The class of a numeric type is read from the literals in its range, wherever they are
      // nested, because the bounds may be expressions. `range 0 to 2**8 - 1` holds only literals
      // without a point and is an integer type; `range 0.0 to 1.0` is a real one.
      bool integer = false;
      bool real = false;
      std::vector<SyntaxNode> stack{definition};
      while (!stack.empty()) {
        SyntaxNode node = std::move(stack.back());
        stack.pop_back();
        for_each_token(node, [&](const SyntaxToken& t) {
          if (t.kind() != TokenKind::AbstractLiteral) return;
          (t.text().find('.') == std::string_view::npos ? integer : real) = true;
        });
        for_each_node(node, [&](const SyntaxNode& child) { stack.push_back(child); });
      }
      // No literal at all, or literals of both sorts, leaves the two flags equal. The class is
      // then not decided and stays as `TypeInfo` starts it.
      if (integer != real) info.type_class = integer ? TypeClass::Integer : TypeClass::Real;
      break;
    }
    case NodeKind::PhysicalTypeDefinition:
      info.type_class = TypeClass::Physical;
      break;
    case NodeKind::UnboundedArrayDefinition:
    case NodeKind::ConstrainedArrayDefinition: {
      info.type_class = TypeClass::Array;
      info.unbounded = definition.kind() == NodeKind::UnboundedArrayDefinition;
      // The two definitions keep their indices in different nodes, but in both cases each child
      // node of the list is one dimension.
      SyntaxNode list = info.unbounded
                            ? ast::UnboundedArrayDefinition(definition).index_subtype_definition_list().syntax()
                            : ast::ConstrainedArrayDefinition(definition).index_constraint().expression_list().syntax();
      for_each_node(list, [&](const SyntaxNode& index) {
        ++info.dims;
        // Pushed even when it is `none`, so that `indices[level]` stays the index of dimension
        // `level`; `aggregate_fits` reads it that way.
        info.indices.push_back(index_type(index, region));
      });
      info.element = type_of_indication(array_element_indication(definition), region);
      // Without a single dimension the definition could not be read as an array. Unknown keeps the
      // later checks from reporting against it.
      if (info.dims == 0) info.type_class = TypeClass::Unknown;
      break;
    }
    case NodeKind::RecordTypeDefinition:
      // The class alone is set here. The region that holds the elements is recorded by
      // `note_record`, and record aggregates are not checked while it is `none`.
      info.type_class = TypeClass::Record;
      break;
    case NodeKind::AccessTypeDefinition:
      info.type_class = TypeClass::Access;
      break;
    case NodeKind::FileTypeDefinition:
      info.type_class = TypeClass::File;
      break;
    case NodeKind::ProtectedTypeDeclaration:
      info.type_class = TypeClass::Protected;
      break;
    default:
      // Leaves before `define`, so the type has a value type but no description.
      return;
  }
  typing_.define(id, std::move(info));
}

// The base type of an array's index as its definition writes it: a type mark, or a range
// whose left bound is an integer literal or a literal of one enumeration type; none for
// anything else.
std::uint32_t Resolver::index_type(const SyntaxNode& index, std::uint32_t region) {
  // The three accepted forms are an open index such as `natural range <>`, a bare mark such as
  // `(color)`, and a range such as `(0 to 7)`. A result of `none` means that choices of this
  // dimension are not checked in `aggregate_fits`.
  if (index.kind() == NodeKind::IndexSubtypeDefinition) return base_of_mark(ast::IndexSubtypeDefinition(index).type_mark().syntax(), region);
  if (index.kind() == NodeKind::NameExpression) return base_of_mark(ast::NameExpression(index).name().syntax(), region);
  if (!is_range_expression(index)) return none;
  // The left bound stands for both: a range whose bounds disagree is the concern of
  // `check_range_bounds`.
  const SyntaxNode left = treelex::first_child(index);
  if (left.kind() == NodeKind::LiteralExpression) {
    const SyntaxToken token = treelex::node_first_token(left);
    // `0 to 7` is indexed by integer. A literal with a point or a character gives `none`, since a
    // character literal may belong to several enumeration types.
    const bool integer = token.kind() == TokenKind::AbstractLiteral && token.text().find('.') == std::string_view::npos;
    return integer ? typing_.integer_type : none;
  }
  if (left.kind() != NodeKind::NameExpression) return none;
  const NodeList parts = node_children(ast::NameExpression(left).name().syntax());
  std::size_t next = 0;
  const std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
  // The name must be used up and denote one enumeration literal. A literal that two types declare
  // gives two declarations and so no index type.
  if (decls.size() != 1 || next != parts.size() || collector_->decls()[decls[0]].kind != DeclKind::EnumLiteral) return none;
  return collector_->decls()[decls[0]].type_of;
}

// Records three facts about a subtype: its base type, whether a parenthesis constrains it, and
// whether its indices are fixed. The last two are inherited from the subtype it names, so that
// subtype must have been noted before.
void Resolver::note_subtype(std::uint32_t id, const SyntaxNode& indication,
                            std::uint32_t region) {
  SyntaxNode mark = subtype_mark(indication);
  typing_.set_value_type(id, base_of_mark(mark, region));
  // A parenthesis in the mark constrains it, as in `t(7 downto 0)`; a `range` constraint does not
  // set this flag. `check_constraints` reads it to decide whether the indices of an array subtype
  // are still open.
  bool constrained = false;
  for_each_node(mark, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::ParenthesizedName) constrained = true;
  });
  const std::uint32_t named = mark_decl(mark, region);
  // The constraint is passed on by name. If `byte` is `t(7 downto 0)` and `octet` is just `byte`,
  // no parenthesis is written for `octet`, yet its indices are no longer open.
  if (named != none && collector_->decls()[named].kind == DeclKind::Subtype && typing_.of(named).constrained) {
    constrained = true;
  }
  typing_.of_mut(id).constrained = constrained;
  // Kept apart from `constrained`: the answer comes from `fixes_indices` for what is written here
  // and from the named subtype for what was written there.
  bool fixed = fixes_indices(mark);
  if (named != none && collector_->decls()[named].kind == DeclKind::Subtype && typing_.of(named).indices_fixed) fixed = true;
  typing_.of_mut(id).indices_fixed = fixed;
}

// `inner` is the region that holds the elements, while `region` is the one around the definition,
// in which the marks of the elements are looked up. Mixing them up would let an element's name
// hide a type of the same name.
void Resolver::note_record(std::uint32_t id, const SyntaxNode& definition, std::uint32_t inner,
                           std::uint32_t region) {
  if (id == none) return;
  typing_.entry(id).record_region = inner;
  for_each_node(ast::RecordTypeDefinition(definition).record_element_declarations().syntax(),
                [&](const SyntaxNode& element) {
                  // Resolved once for the whole declaration, since `a, b : bit` gives both names
                  // the same type.
                  const std::uint32_t type =
                      type_of_indication(ast::ElementDeclaration(element).element_subtype_definition().syntax(), region);
                  for_each_token(ast::ElementDeclaration(element).identifier_list().syntax(),
                                 [&](const SyntaxToken& t) {
                                   if (t.kind() != TokenKind::Identifier) return;
                                   auto it = collector_->regions()[inner].names.find(fold_token(t));
                                   if (it == collector_->regions()[inner].names.end()) return;
                                   // A name that was declared twice gets the type on every one of
                                   // its declarations. Readers such as `aggregate_fits` then skip
                                   // it, because they need exactly one.
                                   for (std::uint32_t e : it->second) typing_.set_value_type(e, type);
                                 });
                });
}

// ---- Fitting a typed expression to a type -------------------------------------------------

// ---- Types of expressions --------------------------------------------------------------------

// A call that more than one subprogram may denote, all of them in full view, or that none
// of them takes. A function call is ambiguous only against the result type its context
// needs (`result`); without one, only a call that no overload takes is reported.
void Resolver::check_ambiguous_call(const SyntaxNode& name, const NamePrefix& prefix, DeclKind kind,
                                    std::uint32_t result, std::uint32_t region) {
  // Both outcomes rest on having the full list of overloads, so the early returns below matter as
  // much as the reports: each leaves a call alone whose candidates or arguments are not surely
  // known.
  if (name.is_none() || name.kind() != NodeKind::Name || !reporting()) return;
  const NodeList& parts = prefix.parts;
  const std::size_t next = prefix.next;
  const std::vector<std::uint32_t>& decls = prefix.decls;
  // With one declaration there is nothing to choose between.
  if (decls.size() < 2) return;
  // Something follows the argument list, as in `f(a).x` or `f(a)(1)`. The type that the context
  // needs is then not the result type of the call, so the overloads cannot be judged by it.
  if (next + 1 < parts.size()) return;
  if (next < parts.size() && parts[next].kind() != NodeKind::ParenthesizedName) return;
  if (region_uncertain(region)) return;
  std::vector<std::pair<std::string, Typed>> args;
  // A call without a parenthesis is judged with an empty argument list. When the arguments cannot
  // be typed, nothing is said about the call.
  if (next < parts.size() && !typer_.type_arguments(*this, parts[next], region, 0, args)) return;
  bool definite = false;
  const std::vector<std::uint32_t> fitting = overloads().fitting_subprograms(decls, args, kind, result, definite);
  // `definite` is set by the overload search. Unless it is true, neither an empty nor a long list
  // of fitting subprograms proves anything.
  if (!definite) return;
  if (fitting.empty() && result == none) {
    // Positional arguments only, within every overload's count: what the arity and the
    // formal names rule out is reported as such.
    for (const auto& arg : args) {
      // A named argument is left out because the failure may lie in the formal's name and not in
      // the types.
      if (!arg.first.empty()) return;
    }
    std::size_t overloads = 0;
    for (std::uint32_t id : decls) {
      const std::vector<std::uint32_t>* profile = typing_.parameters(id);
      // An overload that takes fewer parameters than there are arguments was ruled out by its
      // count, which `check_call_arity` deals with. The message here is about types, so it is
      // withheld.
      if (profile == nullptr || profile->size() < args.size()) return;
      const Decl& decl = collector_->decls()[id];
      // A body found next to its own declaration is the same subprogram. Counting both would make
      // one function with a declaration and a body look like two overloads.
      const bool completes = decl.is_body && names_.completes(id) != none &&
                             std::find(decls.begin(), decls.end(), names_.completes(id)) != decls.end();
      if (!completes) ++overloads;
    }
    // One subprogram's arguments are checked against its formals one by one.
    if (overloads < 2) return;
    report_node(Code::AmbiguousCall,
                "Could not resolve call to " + quoted(collector_->decls()[decls[0]].name), name);
    return;
  }
  // Two fitting functions without a needed result type are left open, since the context may still
  // pick one. A procedure has no result that could decide, so two fitting procedures are ambiguous
  // at once. An empty list with a known result type also ends here without a finding.
  if (fitting.size() < 2 || (kind == DeclKind::Function && result == none)) return;
  report_node(Code::AmbiguousCall, "Ambiguous call to " + describe(fitting[0]), name);
}

// `"01" = "10"`, `'0' = '1'`: every array type of characters (or bit and character) has
// the comparison, and neither operand says which.
void Resolver::check_ambiguous_relation(const SyntaxNode& node) {
  // Works on the syntax alone: both operands must be literals or aggregates of the same sort,
  // because an operand with a type of its own would settle the type of the other.
  if (!reporting() || node.kind() != NodeKind::BinaryExpression) return;
  SyntaxToken op;
  for_each_token(node, [&](const SyntaxToken& t) {
    // The first token that belongs to the node itself is the operator.
    if (op.is_none()) op = t;
  });
  if (op.is_none()) return;
  switch (op.kind()) {
    case TokenKind::EQ:
    case TokenKind::NE:
    case TokenKind::LT:
    case TokenKind::LTE:
    case TokenKind::GT:
    case TokenKind::GTE:
      break;
    default:
      return;
  }
  const NodeList operands = node_children(node);
  if (operands.size() != 2) return;
  // 0: no typeless operand, 1: a string, bit string or aggregate, 2: '0' or '1'.
  auto typeless = [&](const SyntaxNode& operand) {
    if (operand.kind() == NodeKind::ParenthesizedExpressionOrAggregate) {
      const NodeList elements =
          node_children(ast::ParenthesizedExpressionOrAggregate(operand).element_association_list().syntax());
      if (elements.size() == 1 && ast::ElementAssociation(elements[0]).element_choices().syntax().is_none()) {
        // Parentheses around one unnamed element are not an aggregate. They count as having a type
        // even when a literal is inside, so `("01") = "10"` is not reported.
        return 0;
      }
      return 1;
    }
    if (operand.kind() != NodeKind::LiteralExpression) return 0;
    SyntaxToken token = treelex::node_first_token(operand);
    if (token.kind() == TokenKind::StringLiteral || token.kind() == TokenKind::BitStringLiteral) {
      return 1;
    }
    if (token.kind() == TokenKind::CharacterLiteral &&
        (token.text() == "'0'" || token.text() == "'1'")) {
      // Other character literals fall through to 0 because the claim is made just for the two
      // characters that both bit and character declare.
      return 2;
    }
    return 0;
  };
  const int left = typeless(operands[0]);
  // The operands must be of the same sort. `"01" = "10"` is 1 against 1 and is reported; `"01" =
  // '0'` is 1 against 2 and is not.
  if (left == 0 || left != typeless(operands[1])) return;
  // Without the standard types it is not established that several types have these literals.
  if (typing_.bit_type == none || typing_.string_type == none) return;
  report_node(Code::AmbiguousExpression,
              "Ambiguous expression. You can use a qualified expression type'(expr) to "
              "disambiguate.",
              node);
}

// ---- Checks against the context -------------------------------------------------------------

std::string Resolver::describe_value(const Typed& value) const {
  // Naming the object along with its type makes the message point at what was written. A call or
  // an operator has no object, so its type alone is described.
  if (value.object != none) {
    return describe(value.object) + " of " + describe(value.type);
  }
  return describe(value.type);
}

// Types the expression and compares it with the needed type. It does not forget the operators of
// an earlier expression itself; `check_value` does that before it comes here.
void Resolver::check_against(const SyntaxNode& expression, std::uint32_t type,
                             std::uint32_t region) {
  if (expression.is_none() || type == none || !reporting()) return;
  // Every expression fits a type that typing does not know, so there is no use in typing this one.
  if (typing_.type_class(type) == TypeClass::Unknown) return;
  const Typed value = typer_.type_expression(*this, expression, region, 0);
  if (typing_.fits(value, type)) {
    // A value that fits can still be a call that two overloads answer with the needed type. That
    // is asked just for names that do not denote an object, now that the needed type is known and
    // can tell function overloads apart.
    if (expression.kind() == NodeKind::NameExpression && value.object == none &&
        (value.kind == Kind::Type || value.kind == Kind::Set)) {
      const SyntaxNode name = ast::NameExpression(expression).name().syntax();
      check_ambiguous_call(name, name_prefix(name, region), DeclKind::Function, type, region);
    }
    return;
  }
  report_mismatch(expression, value, type);
}

// `value`, the type of `expression`, where a value of `type` is needed.
void Resolver::report_mismatch(const SyntaxNode& expression, const Typed& value,
                               std::uint32_t type) {
  // Called when `fits` has said no. Each kind of value gets its own wording, because a literal or
  // an aggregate has no type that could be named.
  const std::string target = describe(type);
  switch (value.kind) {
    case Kind::Type:
      report_node(Code::TypeMismatch, describe_value(value) + " does not match " + target,
                  expression);
      return;
    case Kind::UniversalInteger:
      // Just a literal that is written out is reported. A universal value that was computed from
      // others is passed over without a finding.
      if (value.literal) {
        report_node(Code::TypeMismatch, "integer literal does not match " + target, expression);
      }
      return;
    case Kind::UniversalReal:
      if (value.literal) {
        report_node(Code::TypeMismatch, "real literal does not match " + target, expression);
      }
      return;
    case Kind::Character:
      report_node(Code::TypeMismatch, "character literal does not match " + target, expression);
      return;
    case Kind::String:
    case Kind::BitString:
      report_node(Code::TypeMismatch, "string literal does not match " + target, expression);
      return;
    case Kind::Null:
      report_node(Code::TypeMismatch, "null literal does not match " + target, expression);
      return;
    case Kind::Aggregate:
      report_node(Code::TypeMismatch, "composite does not match " + target, expression);
      return;
    case Kind::Set:
      // Several types are possible and none of them fits, so no single one can be named as the
      // wrong type. Hence another code and wording than for a mismatch.
      report_node(Code::AmbiguousExpression, "Cannot disambiguate expression to " + target,
                  expression);
      return;
    // What typing could not follow is not reported.
    default:
      return;
  }
}

// `mark'(operand)`: the operand is a value of the mark's type.
void Resolver::check_qualified(const SyntaxNode& node, std::uint32_t region) {
  if (!reporting()) return;
  // The mark is reduced to its base type, so a constraint on the mark plays no part in this check.
  const std::uint32_t type = base_of_mark(ast::QualifiedExpression(node).type_mark().syntax(), region);
  if (type == none) return;
  SyntaxNode operand;
  for_each_node(node, [&](const SyntaxNode& part) {
    // The mark is the child that is a `Name`; the operand is the other one.
    if (part.kind() != NodeKind::Name) operand = part;
  });
  if (operand.is_none()) return;
  if (!is_aggregate(operand)) {
    // `t'(expression)`: the expression itself is the operand.
    operand = treelex::first_child(treelex::first_child(ast::ParenthesizedExpressionOrAggregate(operand).element_association_list().syntax()));
  }
  if (!operand.is_none()) check_value(operand, type, region);
}

// A string literal for an array of characters names each of its characters.
void Resolver::check_string_characters(const SyntaxNode& expression, std::uint32_t type) {
  // The type has already been found to fit as an array of characters. What is left to ask is
  // whether the element type declares each character: `"01Z"` for an array of bit passes the first
  // question and fails this one at `'Z'`.
  if (expression.is_none() || expression.kind() != NodeKind::LiteralExpression) return;
  SyntaxToken token = treelex::node_first_token(expression);
  if (token.kind() != TokenKind::StringLiteral) return;
  const TypeInfo* info = typing_.info(type);
  // A string has one dimension, and its elements can be looked up just for an enumeration type.
  // Everything else is left to the other checks.
  if (info == nullptr || info->type_class != TypeClass::Array || info->dims != 1) return;
  const TypeInfo* element = typing_.info(info->element);
  if (element == nullptr || element->type_class != TypeClass::Enumeration) return;
  const std::string_view text = token.text();
  // The text includes its two quotes, so anything shorter is not a complete literal. The loop runs
  // from 1 to the character before the closing quote.
  if (text.size() < 2) return;
  for (std::size_t k = 1; k + 1 < text.size(); ++k) {
    // Characters beyond ASCII are written in an encoding this check does not decode.
    if (static_cast<unsigned char>(text[k]) >= 0x80) return;
    std::string character = "'" + std::string(1, text[k]) + "'";
    // For `"a""b"` the loop sees `a`, then the quote at index 2, skips index 3 and goes on with
    // `b`. The character is built before the skip, so the quote itself is checked once.
    if (text[k] == '"') ++k;  // a doubled quote stands for one
    if (typing_.enum_has_character(info->element, character)) continue;
    report_node(Code::InvalidLiteral,
                describe(info->element) + " does not define character " + character, expression);
    // One finding per literal is enough; a literal with several unknown characters is reported for
    // the first.
    return;
  }
}

// The entry for a value whose needed type is known. It runs from the general to the particular:
// type, characters of a string, `others` of a record, elements of an aggregate. A needed type of
// `none` means not known and ends it.
void Resolver::check_value(const SyntaxNode& expression, std::uint32_t type, std::uint32_t region) {
  if (expression.is_none() || type == none || !reporting()) return;
  // What the typer remembers about operators is dropped once for each checked expression, before
  // any of it is typed.
  typer_.forget_operators();
  // The number of diagnostics serves as the sign that a step has reported. Each later step runs
  // while the number is unchanged, so that one mistake is not told again by the next step.
  const std::size_t before = findings_->diagnostics.size();
  check_against(expression, type, region);
  if (findings_->diagnostics.size() == before) check_string_characters(expression, type);
  if (findings_->diagnostics.size() == before) check_record_others(expression, type);
  if (findings_->diagnostics.size() == before && is_aggregate(expression)) {
    // The stored readings are keyed by an offset in the text, so they hold for this expression
    // alone. Kept longer, they could answer for an aggregate at the same offset of another source.
    aggregate_readings_.clear();
    // The walk is made for its reports, and its answer is not needed.
    aggregate_fits(expression, type, 0, region, true, 0);
  }
}

// Whether `node` is an aggregate, not an expression in parentheses.
bool Resolver::is_aggregate(const SyntaxNode& node) {
  if (node.kind() != NodeKind::ParenthesizedExpressionOrAggregate) return false;
  const SyntaxNode list = ast::ParenthesizedExpressionOrAggregate(node).element_association_list().syntax();
  std::size_t count = 0;
  bool named = false;
  for_each_node(list, [&](const SyntaxNode& element) {
    ++count;
    if (!ast::ElementAssociation(element).element_choices().syntax().is_none()) named = true;
  });
  // `(a)` has one element without a choice and is an expression in parentheses. `(a, b)` has two,
  // and `(0 => a)` has a choice, so both are aggregates. An empty list also counts as one.
  return count != 1 || named;
}

// Whether `aggregate` may be a value of `type`, its sub-aggregates from dimension `level` on:
// each sub-aggregate of a many-dimensional array takes one dimension, the last holds
// elements of the element type, and an element of a one-dimensional array may also be a
// slice of the array's own type. With `report`, every element that fits no reading is
// reported (a misplaced element once per sub-aggregate); without, the first ends the walk,
// and what was found for a sub-aggregate is kept, so that trying both readings of nested
// aggregates stays linear. Nesting deeper than calls are typed is left open.
bool Resolver::aggregate_fits(const SyntaxNode& aggregate, std::uint32_t type, std::uint32_t level,
                              std::uint32_t region, bool report, int depth) {
  // True means that no misfit was found, not that the aggregate was proved right. The same answer
  // is given for an undescribed type and for one that is neither an array nor a record with known
  // elements.
  if (depth > max_call_depth) return true;
  const TypeInfo* info = typing_.info(type);
  if (info == nullptr) return true;
  const bool array = info->type_class == TypeClass::Array;
  const bool record = info->type_class == TypeClass::Record && info->record_region != none;
  if (!array && !record) return true;
  // The level belongs to the key because one aggregate means different things as a row of a
  // two-dimensional array and as a value in its own right.
  const std::tuple<std::uint64_t, std::uint32_t, std::uint32_t> key{aggregate.offset(), type, level};
  // A walk that reports must visit the elements, so it does not take a stored answer. The silent
  // walks that it starts do.
  if (!report) {
    auto known = aggregate_readings_.find(key);
    if (known != aggregate_readings_.end()) return known->second;
  }
  auto composite = [&](std::uint32_t t) {
    const TypeClass c = typing_.type_class(t);
    return c == TypeClass::Array || c == TypeClass::Record;
  };
  // Elements at this level are themselves dimensions while further ones remain. With `dims` = 2,
  // level 0 gives 1 < 2 and expects rows; level 1 gives 2 < 2, which is false, and expects
  // elements.
  const bool sub_aggregates = array && level + 1 < info->dims;
  bool ok = true;
  std::size_t position = 0;
  for_each_node(ast::ParenthesizedExpressionOrAggregate(aggregate).element_association_list().syntax(), [&](const SyntaxNode& element) {
    // A visit cannot be broken off from inside, so a silent walk that has its answer skips the
    // remaining elements one by one.
    if (!ok && !report) return;
    SyntaxNode value;
    for_each_node(element, [&](const SyntaxNode& part) {
      // The choices before `=>` are checked on their own below; the other child is the value.
      if (part.kind() != NodeKind::ElementChoices) value = part;
    });
    if (value.is_none()) return;
    // Needs a known index type for this level. `index_type` gives `none` for the forms it cannot
    // read, and their choices go unchecked.
    if (array && level < info->indices.size() && typing_.type_class(info->indices[level]) != TypeClass::Unknown) {
      // A choice names positions of its dimension: a value of the index type, or a range.
      const std::uint32_t index = info->indices[level];
      for_each_node(ast::ElementAssociation(element).element_choices().choices().syntax(),
                    [&](const SyntaxNode& choice) {
                      if (choice.kind() != NodeKind::ExpressionChoice || (!ok && !report)) return;
                      const SyntaxNode position = treelex::first_child(choice);
                      // `0 to 3 => x` names several positions; a range is not a single value of
                      // the index type and is skipped here.
                      if (position.is_none() || is_range_expression(position)) return;
                      const Typed typed = typer_.type_expression(*this, position, region, 0);
                      if (typing_.fits(typed, index)) return;
                      ok = false;
                      if (report) report_mismatch(position, typed, index);
                    });
    }
    if (sub_aggregates) {
      if (is_aggregate(value)) {
        // The same type is passed on with the next level, since a sub-aggregate takes one more
        // dimension of the array and has no type of its own.
        if (!aggregate_fits(value, type, level + 1, region, report, depth + 1)) ok = false;
        return;
      }
      // A single expression in parentheses is not an aggregate, and what it holds is left open
      // rather than reported.
      if (value.kind() == NodeKind::ParenthesizedExpressionOrAggregate) return;
      // The next level must be the last one. For a two-dimensional array at level 0 this is 0 + 2
      // == 2, so `("01", "10")` is accepted as two rows; for three dimensions 0 + 2 is not 3, and
      // a string there is a misfit.
      if (value.kind() == NodeKind::LiteralExpression && level + 2 == info->dims) {
        // A string stands for the sub-aggregate of the last dimension.
        const TokenKind literal = treelex::node_first_token(value).kind();
        if (literal == TokenKind::StringLiteral || literal == TokenKind::BitStringLiteral) return;
      }
      // `ok` is still true just before the first misfit of this aggregate, which is what limits
      // this message to one.
      if (report && ok) {
        report_node(Code::ExpectedSubAggregate, "Expected sub-aggregate for target " + describe(type),
                    value);
      }
      ok = false;
      return;
    }
    std::uint32_t element_type = none;
    if (array) {
      element_type = info->element;
    } else {
      // A record element: by position, or by the one simple name of its choice.
      SyntaxNode choices = ast::ElementAssociation(element).element_choices().choices().syntax();
      const Region& members = collector_->regions()[info->record_region];
      std::string member;
      if (choices.is_none()) {
        // Position k names the k-th declared element. With more values than elements `member`
        // stays empty, and the value is skipped below without a finding from this check.
        if (position < members.order.size()) member = *members.order[position];
        ++position;
      } else {
        std::size_t count = 0;
        for_each_node(choices, [&](const SyntaxNode& choice) {
          ++count;
          SyntaxNode name = name_below(treelex::first_child(choice));
          const NodeList parts = node_children(name);
          SyntaxToken token = parts.size() == 1 ? part_token(parts[0], TokenKind::Identifier) : SyntaxToken();
          if (!token.is_none()) member = fold_token(token);
        });
        // In `a | b => v` one value serves two elements, and only the last name would have been
        // kept. Clearing it skips the association.
        if (count != 1) member.clear();
      }
      auto it = members.names.find(member);
      // A choice that is not a simple name, such as `others`, an undeclared name or one declared
      // twice has no single element type to compare with.
      if (member.empty() || it == members.names.end() || it->second.size() != 1) return;
      element_type = typing_.value_type(it->second[0]);
    }
    if (element_type == none || typing_.type_class(element_type) == TypeClass::Unknown) return;
    // The concatenation of slices is offered just for one dimension: in an array of bit, `("01",
    // '1')` holds a value of the array's own type and one of its element type.
    const bool slice_allowed = array && info->dims == 1;
    if (is_aggregate(value) && composite(element_type)) {
      // A record element and an element of a many-dimensional array have a single reading, so the
      // reporting walk can go straight in.
      if (!slice_allowed) {
        if (!aggregate_fits(value, element_type, 0, region, report, depth + 1)) ok = false;
        return;
      }
      // Both readings are first tried silently, since a report from the one would be false if the
      // other fits. Their answers are stored, which keeps nested aggregates from being walked
      // again for every combination of readings.
      if (aggregate_fits(value, element_type, 0, region, false, depth + 1) ||
          aggregate_fits(value, type, 0, region, false, depth + 1)) {
        return;
      }
      ok = false;
      // Neither reading fits, so the aggregate is walked again as an element, this time reporting.
      // The messages then speak of the element type.
      if (report) aggregate_fits(value, element_type, 0, region, true, depth + 1);
      return;
    }
    // Here the element type is not composite, so an aggregate can be nothing but a slice of the
    // array type itself, as `('0', '1')` is in `(('0', '1'), '0')` for an array of bit.
    if (is_aggregate(value) && slice_allowed) {
      if (aggregate_fits(value, type, 0, region, report, depth + 1)) return;
      ok = false;
      return;
    }
    // Every other value is typed once and may fit as an element or, where allowed, as a slice. A
    // mismatch is worded against the element type in both cases.
    const Typed typed = typer_.type_expression(*this, value, region, 0);
    if (typing_.fits(typed, element_type) || (slice_allowed && typing_.fits(typed, type))) return;
    ok = false;
    if (report) report_mismatch(value, typed, element_type);
  });
  // Answers of a reporting walk are not stored; those of silent ones are, including `false` after
  // an early end, since one misfit decides.
  if (!report) aggregate_readings_.emplace(key, ok);
  return ok;
}

// `others` in a record aggregate stands for elements that must all have one type.
void Resolver::check_record_others(const SyntaxNode& expression, std::uint32_t type) {
  // Marks the elements that are given by position or by name, and then compares the types of those
  // that `others` is left to cover.
  if (expression.kind() != NodeKind::ParenthesizedExpressionOrAggregate) return;
  const TypeInfo* info = typing_.info(type);
  if (info == nullptr || info->type_class != TypeClass::Record || info->record_region == none) {
    return;
  }
  const Region& elements = collector_->regions()[info->record_region];
  // One flag for each element in the order of declaration, so that positions and names can be
  // marked in the same list.
  std::vector<bool> named(elements.order.size(), false);
  std::size_t position = 0;
  SyntaxNode others;
  // Becomes false when a choice cannot be matched to an element. The set that `others` covers is
  // then uncertain, and nothing is reported.
  bool known = true;
  for_each_node(ast::ParenthesizedExpressionOrAggregate(expression).element_association_list().syntax(),
                [&](const SyntaxNode& association) {
                  if (!known) return;
                  SyntaxNode choices = ast::ElementAssociation(association).element_choices().choices().syntax();
                  if (choices.is_none()) {
                    // Values beyond the last element are ignored here.
                    if (position < named.size()) named[position++] = true;
                    return;
                  }
                  for_each_node(choices, [&](const SyntaxNode& choice) {
                    if (choice.kind() == NodeKind::OthersChoice) {
                      // The whole association is kept, so that the message covers `others`
                      // together with its value.
                      others = association;
                      return;
                    }
                    SyntaxNode name = name_below(treelex::first_child(choice));
                    const NodeList parts = node_children(name);
                    SyntaxToken token = parts.size() == 1 ? part_token(parts[0], TokenKind::Identifier)
                                                          : SyntaxToken();
                    if (token.is_none()) {
                      known = false;
                      return;
                    }
                    const std::string element = fold_token(token);
                    bool found = false;
                    for (std::size_t k = 0; k < elements.order.size(); ++k) {
                      if (*elements.order[k] == element) {
                        named[k] = true;
                        found = true;
                      }
                    }
                    if (!found) known = false;
                  });
                });
  if (!known || others.is_none()) return;
  // For a record with `a : bit`, `b : integer` and `c : integer`, the aggregate `(a => '0', others
  // => 0)` leaves `b` and `c`, which agree. `(others => 0)` leaves all three, and `b` differs from
  // the type taken from `a`.
  std::uint32_t common = none;
  for (std::size_t k = 0; k < elements.order.size(); ++k) {
    if (named[k]) continue;
    const std::vector<std::uint32_t>& ids = elements.names.at(*elements.order[k]);
    if (ids.size() != 1) return;
    const std::uint32_t element_type = typing_.value_type(ids[0]);
    // One element of an unknown type is enough to stop, since it could differ from the others or
    // be equal to them.
    if (element_type == none || typing_.type_class(element_type) == TypeClass::Unknown) return;
    if (common == none) {
      common = element_type;
    } else if (common != element_type) {
      report_node(Code::TypeMismatch,
                  "Other elements of record " + quoted(collector_->decls()[type].name) +
                      " are not of the same type",
                  others);
      return;
    }
  }
}

// Whether `??` converts a value of `type` to boolean from `region`: 1 when it does, 0 when
// it does not, -1 when this layer cannot tell.
int Resolver::condition_operator(std::uint32_t type, std::uint32_t region) {
  // Three answers, so that the caller can report on 0 alone. Bit is answered without a lookup,
  // because its operator is predefined.
  if (type == typing_.bit_type) return 1;
  if (typing_.type_class(type) == TypeClass::Unknown || region_uncertain(region)) return -1;
  Lookup found = lookup(region, "\"??\"");
  // A lookup that gave up or found a conflict may hide an operator. Other outcomes go on with the
  // declarations they hold, and with none of them the answer is 0.
  if (found.status == Lookup::Status::GiveUp || found.status == Lookup::Status::Conflict) return -1;
  for (std::uint32_t id : found.decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.kind != DeclKind::Function) return -1;  // an alias, a generic: not known
    if (decl.implicit) continue;                     // predefined for bit alone
    const std::vector<std::uint32_t>* profile = typing_.parameters(id);
    if (profile == nullptr) return -1;
    // An operator with another number of parameters cannot convert one value and does not count
    // against the type.
    if (profile->size() != 1) continue;
    const std::uint32_t parameter = typing_.value_type((*profile)[0]);
    if (parameter == type) return 1;
    // A parameter whose type is not known might be of this very type, so the answer can no longer
    // be no.
    if (typing_.type_class(parameter) == TypeClass::Unknown) return -1;
  }
  return 0;
}

void Resolver::check_condition(const SyntaxNode& expression, std::uint32_t region) {
  // Without the type boolean there is nothing to compare with, and every condition would look
  // wrong.
  if (expression.is_none() || !reporting() || typing_.boolean_type == none) return;
  typer_.forget_operators();
  const Typed value = typer_.type_expression(*this, expression, region, 0);
  if (value.kind == Kind::Set) {
    // Several types: boolean among them is taken as it is; else `??` must pick one.
    std::size_t converting = 0;
    for (std::uint32_t t : value.set) {
      if (t == typing_.boolean_type) return;
      const int defined = condition_operator(t, region);
      // A single type for which the operator cannot be judged makes the whole count unsure.
      if (defined < 0) return;
      converting += static_cast<std::size_t>(defined);
    }
    if (converting > 1) {
      report_node(Code::AmbiguousCall, "Ambiguous use of implicit boolean conversion ??", expression);
    }
    return;
  }
  // Literals, universal values and unknown expressions are not reported as conditions.
  if (value.kind != Kind::Type) return;
  const std::uint32_t type = value.type;
  if (type == typing_.boolean_type || type == typing_.bit_type) return;
  // Both 1 and -1 end here: converted, or not decidable. Only a definite no is reported.
  if (condition_operator(type, region) != 0) return;
  report_node(Code::NoImplicitConversion,
              describe_value(value) + " cannot be implicitly converted to " +
                  describe(typing_.boolean_type) + ". Operator ?? is not defined for this type.",
              expression);
}

// The type of what a target names, when it is one object or a part of one.
std::uint32_t Resolver::target_type(const SyntaxNode& target, std::uint32_t region) {
  // A target that is an aggregate gives `none`, as does a name whose type is not settled. Callers
  // take `none` as the sign not to check the assigned values.
  if (target.is_none() || target.kind() != NodeKind::NameTarget) return none;
  typer_.forget_operators();
  const Typed value = typer_.type_name(*this, ast::NameTarget(target).name().syntax(), region, 0);
  return value.kind == Kind::Type ? value.type : none;
}

void Resolver::check_waveforms(const SyntaxNode& waveforms, std::uint32_t type,
                               std::uint32_t region) {
  // `a after 1 ns, b after 2 ns` is two elements, and each of the values must be of the type of
  // the target. The delay in an after clause is not looked at here.
  for_each_node(waveforms, [&](const SyntaxNode& element) {
    if (element.kind() != NodeKind::WaveformElement) return;
    SyntaxNode value = treelex::first_child(element);
    if (value.is_none() || value.kind() == NodeKind::AfterClause) return;
    // `null` here turns a guarded signal's driver off; it is no value of the signal's type.
    if (value.kind() == NodeKind::LiteralExpression &&
        treelex::node_first_token(value).kind() == TokenKind::Null) {
      return;
    }
    check_value(value, type, region);
  });
}

// Dispatches on the kind of node and hands each expression to the check for its place: a value of
// a known type, a condition, a call or a choice. A node of another kind passes without effect.
void Resolver::check_statement_types(const SyntaxNode& node, std::uint32_t region) {
  switch (node.kind()) {
    case NodeKind::SimpleVariableAssignment: {
      const std::uint32_t type = target_type(treelex::first_child(node), region);
      SyntaxNode value;
      // The value is the first child after the target or the label. The flag keeps what precedes
      // the target from being taken for it.
      bool after = false;
      for_each_node(node, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::NameTarget || part.kind() == NodeKind::AggregateTarget ||
            part.kind() == NodeKind::StmtLabel) {
          after = true;
          return;
        }
        if (after && value.is_none()) value = part;
      });
      if (type != none) check_value(value, type, region);
      return;
    }
    case NodeKind::SimpleWaveformAssignment:
    case NodeKind::ConcurrentSimpleSignalAssignment: {
      const SyntaxNode target = ast::NameTarget(assignment_target(node)).syntax();
      const std::uint32_t type = target_type(target, region);
      const SyntaxNode waveform = node.kind() == NodeKind::SimpleWaveformAssignment
                                      ? ast::SimpleWaveformAssignment(node).waveform()
                                      : ast::ConcurrentSimpleSignalAssignment(node).waveform();
      // An absent waveform node has no elements to visit; an unknown target type skips the values
      // altogether.
      if (type != none) check_waveforms(ast::WaveformElements(waveform).syntax(), type, region);
      return;
    }
    case NodeKind::ConditionalWaveformAssignment:
    case NodeKind::ConcurrentConditionalSignalAssignment: {
      const SyntaxNode target = ast::NameTarget(assignment_target(node)).syntax();
      const std::uint32_t type = target_type(target, region);
      const SyntaxNode branches = node.kind() == NodeKind::ConditionalWaveformAssignment
                                      ? ast::ConditionalWaveformAssignment(node).conditional_waveforms().syntax()
                                      : ast::ConcurrentConditionalSignalAssignment(node).conditional_waveforms().syntax();
      for_each_node(branches, [&](const SyntaxNode& branch) {
        const SyntaxNode waveforms = ast::WaveformElements(branch_waveform(branch)).syntax();
        // The conditions below are checked even when the type of the target is not known, since
        // they do not depend on it.
        if (type != none) check_waveforms(waveforms, type, region);
        // The condition follows `when`.
        bool seen_when = false;
        // Tokens are walked along with nodes because the waveform and the condition are both child
        // nodes of the branch, and the `when` between them is what tells them apart. A final
        // `else` branch has no `when`, so no condition is sought in it.
        treelex::ChildrenWithTokens it = treelex::children_with_tokens(branch);
        for (treelex::SyntaxElement child = treelex::children_with_tokens_next(it); !child.is_none();
             child = treelex::children_with_tokens_next(it)) {
          if (child.is_token(TokenKind::When)) {
            seen_when = true;
          } else if (seen_when && !child.is_token()) {
            check_condition(child.as_node(), region);
            break;
          }
        }
      });
      return;
    }
    case NodeKind::IfStatementPreamble:
    case NodeKind::IfStatementElsif:
    case NodeKind::WhileScheme:
    case NodeKind::WhenClause:
    case NodeKind::ConditionClause: {
      for_each_node(node, [&](const SyntaxNode& part) {
        if (is_expression_kind(part.kind())) check_condition(part, region);
      });
      return;
    }
    case NodeKind::Assertion: {
      SyntaxNode condition;
      for_each_node(node, [&](const SyntaxNode& part) {
        // Just the first expression is a condition. Those after `report` and `severity` have other
        // types and would be reported wrongly.
        if (condition.is_none() && is_expression_kind(part.kind())) condition = part;
      });
      check_condition(condition, region);
      return;
    }
    case NodeKind::ReturnStatement: {
      // The innermost body on the stack is the one the statement returns from. An empty stack or a
      // `none` entry means that the function is not known.
      if (bodies_.empty() || bodies_.back() == none) return;
      const Decl& function = collector_->decls()[bodies_.back()];
      // A procedure has no result type to compare with, and a function whose result type is
      // unknown has none that could be used.
      if (function.kind != DeclKind::Function || typing_.value_type(bodies_.back()) == none) return;
      SyntaxNode value;
      for_each_node(node, [&](const SyntaxNode& part) {
        if (value.is_none() && is_expression_kind(part.kind())) value = part;
      });
      check_value(value, typing_.value_type(bodies_.back()), region);
      return;
    }
    case NodeKind::ProcedureCallStatement:
      check_procedure_call(ast::ProcedureCallStatement(node).procedure_call().syntax(), region);
      return;
    case NodeKind::CaseStatement:
    case NodeKind::CaseGenerateStatement:
    case NodeKind::ConcurrentSelectedSignalAssignment:
    case NodeKind::SelectedWaveformAssignment:
      check_case_choices(node, region);
      return;
    case NodeKind::SubprogramInstantiationDeclaration:
      check_instantiation(ast::SubprogramInstantiationDeclaration(node).subprogram_instantiation_declaration_preamble().syntax(),
                          region);
      return;
    case NodeKind::AliasDeclaration:
      check_alias_signature(node, region);
      return;
    default:
      return;
  }
}

// Each choice of a case statement, a case generate or a selected assignment is a value of
// the type of its selector; a selected assignment's values are of its target's type.
void Resolver::check_case_choices(const SyntaxNode& statement, std::uint32_t region) {
  // The four statements differ in where they keep the selector, the alternatives and the choices.
  // The switch below gathers these places, and what follows is the same for all of them.
  SyntaxNode preamble;
  // In the two case forms the alternatives are children of the statement itself; a selected
  // assignment has a node of its own for them.
  SyntaxNode alternatives = statement;  // holds the alternatives
  NodeKind alternative_kind = NodeKind::CaseStatementAlternative;
  bool selected = false;
  switch (statement.kind()) {
    case NodeKind::CaseGenerateStatement:
      preamble = ast::CaseGenerateStatement(statement).case_generate_preamble().syntax();
      alternative_kind = NodeKind::CaseGenerateAlternative;
      break;
    case NodeKind::ConcurrentSelectedSignalAssignment:
      preamble = ast::ConcurrentSelectedSignalAssignment(statement).selected_assignment_preamble().syntax();
      alternatives = ast::ConcurrentSelectedSignalAssignment(statement).selected_waveforms().syntax();
      alternative_kind = NodeKind::SelectedWaveformItem;
      selected = true;
      break;
    case NodeKind::SelectedWaveformAssignment:
      preamble = ast::SelectedWaveformAssignment(statement).selected_assignment_preamble().syntax();
      alternatives = ast::SelectedWaveformAssignment(statement).selected_waveforms().syntax();
      alternative_kind = NodeKind::SelectedWaveformItem;
      selected = true;
      break;
    default:
      preamble = ast::CaseStatement(statement).case_statement_preamble().syntax();
      break;
  }
  SyntaxNode expression;
  for_each_node(preamble, [&](const SyntaxNode& part) {
    if (expression.is_none() && is_expression_kind(part.kind())) expression = part;
  });
  if (expression.is_none()) return;
  typer_.forget_operators();
  const Typed value = typer_.type_expression(*this, expression, region, 0);
  // Choices are checked just when the selector has one known type. The values of a selected
  // assignment depend on the target and may be checked even if this is false.
  const bool known = value.kind == Kind::Type && typing_.type_class(value.type) != TypeClass::Unknown;
  if (value.kind == Kind::Set) {
    // A selector is of a discrete type or a one-dimensional array of characters.
    std::vector<std::uint32_t> allowed;
    for (std::uint32_t t : value.set) {
      const TypeInfo* info = typing_.info(t);
      if (info == nullptr) continue;
      const bool discrete = info->type_class == TypeClass::Enumeration || info->type_class == TypeClass::Integer;
      const bool characters = info->type_class == TypeClass::Array && info->dims == 1 &&
                              typing_.type_class(info->element) == TypeClass::Enumeration;
      // The types a selector cannot have are dropped first. If two overloads of the selector's
      // name return an integer and a record, one type is left and the name is not ambiguous.
      if (discrete || characters) allowed.push_back(t);
    }
    check_ambiguous_use(expression, allowed, region);
  }
  const std::uint32_t target =
      selected ? target_type(ast::NameTarget(assignment_target(statement)).syntax(), region) : none;
  // Neither the choices nor the values have a type to be compared with.
  if (!known && target == none) return;
  auto check_alternative = [&](const SyntaxNode& alternative) {
    // A case statement also holds its preamble and other children, and a cast of those to an
    // alternative would be meaningless.
    if (alternative.kind() != alternative_kind) return;
    if (target != none) {
      check_waveforms(ast::WaveformElements(ast::SelectedWaveformItem(alternative).waveform()).syntax(), target, region);
    }
    if (!known) return;
    SyntaxNode choices;
    switch (alternative_kind) {
      case NodeKind::SelectedWaveformItem:
        choices = ast::SelectedWaveformItem(alternative).choices().syntax();
        break;
      case NodeKind::CaseGenerateAlternative:
        choices = ast::CaseGenerateAlternative(alternative).choices().syntax();
        break;
      default:
        choices = ast::CaseStatementAlternative(alternative).case_statement_alternative_preamble().choices().syntax();
        break;
    }
    for_each_node(choices, [&](const SyntaxNode& choice) {
      if (choice.kind() != NodeKind::ExpressionChoice) return;
      SyntaxNode choice_value = treelex::first_child(choice);
      // A range of choices such as `1 to 3` is not one value of the selector's type, and `others`
      // was already skipped by its kind.
      if (choice_value.is_none() || is_range_expression(choice_value)) return;
      check_value(choice_value, value.type, region);
    });
  };
  for_each_node(alternatives, check_alternative);
}

// An actual is a value of its formal's type. An actual of a formal that is written may be
// a conversion of the formal, so only a plain object name is checked there.
void Resolver::check_actual_type(std::uint32_t formal, const SyntaxNode& element,
                                 std::uint32_t region) {
  if (!reporting()) return;
  // `formal` must be the id of a declaration that exists. Its type is taken from typing, so the
  // interface has to be noted before its associations are checked.
  const Decl& decl = collector_->decls()[formal];
  if (decl.kind != DeclKind::Port && decl.kind != DeclKind::Generic &&
      decl.kind != DeclKind::Parameter) {
    return;
  }
  if (typing_.value_type(formal) == none || typing_.type_class(typing_.value_type(formal)) == TypeClass::Unknown) return;
  // An empty name means that the association is positional; here both a positional and a plainly
  // named actual go on.
  const std::string written = formal_name(element);
  if (written == "?") return;  // a part of the formal, or a conversion of it
  SyntaxNode expression = actual_expression(element);
  if (expression.is_none()) return;
  // For every mode except `in` the value may flow from the formal to the actual, and the actual
  // may then be written as a conversion. An expression that is not a name is therefore left out.
  if (decl.mode != InterfaceMode::In) {
    if (expression.kind() != NodeKind::NameExpression) return;
    const NodeList parts = node_children(ast::NameExpression(expression).name().syntax());
    std::size_t next = 0;
    const std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
    // The first declaration must be one object; that excludes a call or a conversion, which has
    // the same shape `f(x)`. `next` is not tested, so a part of an object such as `s(3)` goes on
    // to be checked too.
    if (decls.size() != 1 || !is_object_kind(collector_->decls()[decls[0]].kind)) return;
  }
  check_value(expression, typing_.value_type(formal), region);
}

// Rules out calls of things that are no procedures first, and hands what is left to the overload
// check with no result type.
void Resolver::check_procedure_call(const SyntaxNode& name, std::uint32_t region) {
  if (name.is_none() || !reporting()) return;
  const NamePrefix prefix = name_prefix(name, region);
  const NodeList& parts = prefix.parts;
  const std::size_t next = prefix.next;
  const std::vector<std::uint32_t>& decls = prefix.decls;
  // At most one part, the argument list, may remain. `p(a)` has two parts and `next` = 1, which is
  // allowed; for `obj.p(a)` with `obj` an object, `next` = 1 is less than 3 - 1 and the call is
  // skipped. The emptiness test comes first because `parts.back()` needs a part.
  if (decls.empty() || next < parts.size() - (parts.back().kind() == NodeKind::ParenthesizedName)) {
    return;
  }
  if (next != parts.size() && parts[next].kind() != NodeKind::ParenthesizedName) return;
  if (region_uncertain(region)) return;
  // Both flags start true and are cleared by the first exception, so each claim holds for all the
  // declarations of the name. A single procedure among functions is enough to make the call
  // plausible.
  bool functions = true;
  bool uninstantiated = true;
  for (std::uint32_t id : decls) {
    const Decl& decl = collector_->decls()[id];
    // Implicit operations are modelled as functions whatever they are.
    if (decl.implicit) return;
    if (decl.kind != DeclKind::Function) functions = false;
    if ((decl.kind != DeclKind::Function && decl.kind != DeclKind::Procedure) ||
        !decl.uninstantiated) {
      uninstantiated = false;
    }
  }
  // Asked before `functions`, since uninstantiated functions would satisfy both and this message
  // says more.
  if (uninstantiated) {
    report_node(Code::InvalidCall,
                "uninstantiated subprogram " + describe(decls[0]) + " cannot be called", name);
  } else if (functions) {
    report_node(Code::InvalidCall, "Invalid procedure call", name);
  } else {
    check_ambiguous_call(name, prefix, DeclKind::Procedure, none, region);
  }
}

// The bounds of `a to b` are scalars.
void Resolver::check_range(const SyntaxNode& range_node, std::uint32_t region) {
  if (!reporting()) return;
  // Once for the two bounds together, as they belong to one range.
  typer_.forget_operators();
  std::vector<Typed> bounds;
  bool scalar = true;
  for_each_node(range_node, [&](const SyntaxNode& bound) {
    const Typed value = typer_.type_expression(*this, bound, region, 0);
    bounds.push_back(value);
    std::string what;
    if (value.kind == Kind::Type) {
      const TypeClass c = typing_.type_class(value.type);
      // An unknown type may be scalar, so it passes like a scalar one.
      if (c == TypeClass::Unknown || TypeContext::is_scalar_class(c)) return;
      what = "Non-scalar " + describe_value(value) + " cannot be used in a range";
    } else if (value.kind == Kind::Aggregate || value.kind == Kind::String ||
               value.kind == Kind::BitString || value.kind == Kind::Null) {
      what = "Non-scalar expression cannot be used in a range";
    } else {
      // Numbers and characters are scalar, and a set of types or an unknown expression cannot be
      // judged here.
      return;
    }
    scalar = false;
    report_node(Code::NonScalarInRange, what, bound);
  });
  // The comparison of the bounds is left out when one of them was already reported. A range whose
  // bounds are not two nodes has nothing to compare.
  if (!scalar || bounds.size() != 2) return;
  // In other places the context may still say which type is meant. A loop parameter takes its type
  // from the range alone, so here the bounds must settle it.
  if (bounds[0].kind == Kind::Set && bounds[1].kind == Kind::Set &&
      range_node.parent().kind() == NodeKind::ParameterSpecification) {
    // A loop parameter's type is the one discrete type both bounds may have.
    std::vector<std::uint32_t> common;
    for (std::uint32_t t : bounds[0].set) {
      const TypeClass c = typing_.type_class(t);
      if ((c == TypeClass::Enumeration || c == TypeClass::Integer) &&
          std::find(bounds[1].set.begin(), bounds[1].set.end(), t) != bounds[1].set.end()) {
        common.push_back(t);
      }
    }
    // If `red` and `green` are literals of two enumeration types, both types are common to `red to
    // green` and the use is ambiguous. With `red` in two types and `blue` in one of them, one type
    // is left and nothing is reported.
    check_ambiguous_use(treelex::first_child(range_node), common, region);
    return;
  }
  check_range_bounds(range_node, bounds[0], bounds[1]);
}

// A bare name of several overloads (enumeration literals, parameterless functions) where
// nothing outside it decides its type: `types` are the types of its overloads that its
// place allows, and two of them make it ambiguous.
void Resolver::check_ambiguous_use(const SyntaxNode& expression,
                                   const std::vector<std::uint32_t>& types, std::uint32_t region) {
  // The caller must have narrowed `types` to those its place allows; two of them are the whole
  // proof of the ambiguity.
  if (types.size() < 2 || expression.kind() != NodeKind::NameExpression) return;
  const NamePrefix prefix = name_prefix(ast::NameExpression(expression).name().syntax(), region);
  if (prefix.decls.size() < 2 || prefix.next != prefix.parts.size()) return;
  std::vector<RelatedItem> related;
  for (std::uint32_t id : prefix.decls) {
    const Decl& decl = collector_->decls()[id];
    // The type of an enumeration literal is stored in the declaration, that of a function is the
    // value type recorded by typing.
    const std::uint32_t type = decl.kind == DeclKind::EnumLiteral ? decl.type_of : typing_.value_type(id);
    // A body is not listed next to the declaration it completes, or one overload would be shown
    // twice.
    const bool body = decl.is_body && names_.completes(id) != none &&
                      std::find(prefix.decls.begin(), prefix.decls.end(), names_.completes(id)) != prefix.decls.end();
    // A declaration without a source has no place to point at and is left out of the related
    // items. The finding itself does not depend on that list.
    if (!body && decl.source != none && std::find(types.begin(), types.end(), type) != types.end()) {
      related.push_back(related_at_decl(id, "Defined here"));
    }
  }
  const treelex::TextRange r = treelex::node_text_range(expression);
  report(Code::AmbiguousCall, "ambiguous use of " + quoted(collector_->decls()[prefix.decls[0]].name),
         current_source_, r.start, r.end, std::move(related));
}

// The two bounds of a range have one type; a range that declares an integer or floating
// type has bounds of such types, and one that declares a loop parameter says which type.
void Resolver::check_range_bounds(const SyntaxNode& range_node, const Typed& left,
                                  const Typed& right) {
  // The bounds can be compared when each has a known type or is a number or a character. Sets,
  // unknown expressions and the rest end the check.
  auto definite = [&](const Typed& t) {
    return t.kind == Kind::UniversalInteger || t.kind == Kind::UniversalReal ||
           t.kind == Kind::Character ||
           (t.kind == Kind::Type && typing_.type_class(t.type) != TypeClass::Unknown);
  };
  if (!definite(left) || !definite(right)) return;
  const SyntaxNode parent = range_node.parent();
  // This is the range of a type declaration such as `type t is range 0 to 7`, where the bounds
  // need not have the same type, but must both be integers or both be reals.
  if (parent.kind() == NodeKind::RangeConstraint &&
      parent.parent().kind() == NodeKind::NumericTypeDefinition) {
    bool integers = true;
    bool reals = true;
    for (const Typed* bound : {&left, &right}) {
      const bool integer = bound->kind == Kind::UniversalInteger ||
                           (bound->kind == Kind::Type && typing_.type_class(bound->type) == TypeClass::Integer);
      const bool real = bound->kind == Kind::UniversalReal ||
                        (bound->kind == Kind::Type && typing_.type_class(bound->type) == TypeClass::Real);
      if (!integer && !real) {
        report_node(Code::TypeMismatch, "Expected real or integer range", range_node);
        return;
      }
      // Both flags survive only if they hold for both bounds. `0 to 1.0` clears them both, falls
      // through to the comparison below and is reported there as a mismatch of the two sides.
      integers = integers && integer;
      reals = reals && real;
    }
    // The bounds of a new integer (or floating) type may be of two different such types.
    if (integers || reals) return;
  }
  bool match = true;
  // The side that has a type decides, and the other must fit it. This way the literal in `0 to n`
  // is measured against the type of `n`, whichever side it is on.
  if (left.kind == Kind::Type) {
    match = typing_.fits(right, left.type);
  } else if (right.kind == Kind::Type) {
    match = typing_.fits(left, right.type);
  } else {
    // Universal bounds of one kind; two characters share at least the type character.
    match = left.kind == right.kind;
  }
  if (!match) {
    report_node(Code::TypeMismatch, "Range type of left and right side does not match", range_node);
    return;
  }
  // `for i in '0' to '1'` has no context that could choose between bit and character. `'a' to 'z'`
  // is not reported, because bit does not have these literals.
  if (parent.kind() == NodeKind::ParameterSpecification && left.kind == Kind::Character &&
      right.kind == Kind::Character && typing_.bit_type != none &&
      typing_.enum_has_character(typing_.bit_type, left.token.text()) &&
      typing_.enum_has_character(typing_.bit_type, right.token.text())) {
    // Both bit and character have these literals.
    report_node(Code::TypeMismatch, "Range is ambiguous", range_node);
  }
}

// The base types a signature names; none when one of them is not known for sure.
std::optional<Resolver::SignatureTypes> Resolver::signature_types(const SyntaxNode& signature,
                                                                  std::uint32_t region) {
  // The types are base types, so a signature that writes a subtype matches a parameter of its base
  // type. All marks must be known; otherwise there is no answer and the callers stay silent.
  SignatureTypes types;
  bool known = true;
  for_each_node(ast::Signature(signature).type_mark_list().syntax(), [&](const SyntaxNode& mark) {
    const std::uint32_t type = base_of_mark(mark, region);
    known = known && type != none;
    types.parameters.push_back(type);
  });
  SyntaxNode return_type = ast::Signature(signature).return_type().syntax();
  // Kept apart from `result`, because `none` there would not tell a procedure from a function
  // whose type could not be found.
  types.has_return = !return_type.is_none();
  if (types.has_return) types.result = base_of_mark(ast::ReturnType(return_type).type_mark().syntax(), region);
  if (!known || (types.has_return && types.result == none)) return std::nullopt;
  return types;
}

// `is new name [signature]` with one uninstantiated subprogram of that name: the signature
// must be its profile.
void Resolver::check_instance_signature(const SyntaxNode& preamble, std::uint32_t region) {
  SyntaxNode signature = ast::SubprogramInstantiationDeclarationPreamble(preamble).signature().syntax();
  SyntaxNode name = ast::SubprogramInstantiationDeclarationPreamble(preamble).name().syntax();
  const NodeList parts = node_children(name);
  std::size_t next = 0;
  const std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
  // Several declarations are fine here; the sorting below decides whether one candidate is left.
  if (decls.empty() || next != parts.size() || region_uncertain(region)) return;
  std::vector<std::uint32_t> declarations;
  std::vector<std::uint32_t> bodies;
  for (std::uint32_t id : decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.kind != DeclKind::Function && decl.kind != DeclKind::Procedure) return;
    if (decl.implicit) return;
    // Subprograms that are not generic share the name but cannot be instantiated, so they are no
    // candidates.
    if (!decl.uninstantiated) continue;
    (decl.is_body ? bodies : declarations).push_back(id);
  }
  // Declaration and body of one generic subprogram both appear under its name. The declarations
  // are preferred, and the bodies count just when there is no declaration, so the pair is one
  // candidate and not two.
  const std::vector<std::uint32_t>& candidates = declarations.empty() ? bodies : declarations;
  // With several candidates the signature serves to choose between them, and a mismatch with one
  // of them proves nothing.
  if (candidates.size() != 1) return;
  const std::uint32_t id = candidates[0];
  const Decl& decl = collector_->decls()[id];
  const std::vector<std::uint32_t>* profile = typing_.parameters(id);
  if (profile == nullptr) return;
  const std::optional<SignatureTypes> types = signature_types(signature, region);
  if (!types) return;
  const std::vector<std::uint32_t>& wanted = types->parameters;
  const std::uint32_t result = types->result;
  const bool has_return = types->has_return;
  // All types of the profile must be known before any is compared. Otherwise a parameter that
  // could not be resolved would be reported as a difference.
  for (std::uint32_t parameter : (*profile)) {
    if (typing_.value_type(parameter) == none) return;
  }
  const bool function = decl.kind == DeclKind::Function;
  if (function && typing_.value_type(id) == none) return;
  // The kinds must agree as well as the counts, and the result matters for a function alone. The
  // count is settled here, so the loop can index both lists with the same `k`.
  bool same = function == has_return && wanted.size() == profile->size() &&
              (!function || typing_.value_type(id) == result);
  for (std::size_t k = 0; same && k < wanted.size(); ++k) {
    same = typing_.value_type((*profile)[k]) == wanted[k];
  }
  if (same) return;
  report_node(Code::SignatureMismatch,
              "Signature does not match the the signature of " + describe(id), signature);
}

// `is new name` must say which of several uninstantiated subprograms it means.
void Resolver::check_instantiation(const SyntaxNode& preamble, std::uint32_t region) {
  if (!reporting()) return;
  // With a signature the question is whether it matches; without one, whether the name alone is
  // enough.
  if (!ast::SubprogramInstantiationDeclarationPreamble(preamble).signature().syntax().is_none()) {
    check_instance_signature(preamble, region);
    return;
  }
  // The keyword of the instance narrows the choice: with a generic function and a generic
  // procedure both called `f`, `function g is new f` has one match and is not ambiguous.
  const bool function =
      is_function_kind(ast::SubprogramInstantiationDeclarationPreamble(preamble).subprogram_kind_token());
  SyntaxNode name = ast::SubprogramInstantiationDeclarationPreamble(preamble).name().syntax();
  const NodeList parts = node_children(name);
  std::size_t next = 0;
  const std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
  if (decls.size() < 2 || next != parts.size() || region_uncertain(region)) return;
  std::size_t matching = 0;
  for (std::uint32_t id : decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.kind != DeclKind::Function && decl.kind != DeclKind::Procedure) return;
    if (decl.uninstantiated && decl.is_body) continue;  // the body of a declaration
    // Counts the uninstantiated declarations of the wanted kind. Ordinary overloads of the name
    // add nothing.
    if (decl.uninstantiated && (decl.kind == DeclKind::Function) == function) ++matching;
  }
  if (matching < 2) return;
  report_node(Code::AmbiguousInstantiation,
              "Ambiguous instantiation of " + quoted(collector_->decls()[decls[0]].name), name);
}

// An alias with a signature denotes the overload whose profile the signature names.
void Resolver::check_alias_signature(const SyntaxNode& alias, std::uint32_t region) {
  SyntaxNode signature = ast::AliasDeclaration(alias).signature().syntax();
  if (!reporting() || signature.is_none()) return;
  SyntaxNode name = ast::AliasDeclaration(alias).name().syntax();
  const NodeList parts = node_children(name);
  std::size_t next = 0;
  const std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
  if (decls.empty() || next != parts.size() || region_uncertain(region)) return;
  const std::optional<SignatureTypes> types = signature_types(signature, region);
  if (!types) return;
  const std::vector<std::uint32_t>& wanted = types->parameters;
  const std::uint32_t result = types->result;
  const bool has_return = types->has_return;
  // Each overload is either the one that was meant, which ends the check, or surely not, which
  // goes on to the next. One that cannot be judged also ends the check, so the report below is
  // reached only when all were ruled out.
  for (std::uint32_t id : decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.kind == DeclKind::EnumLiteral) {
      // An enumeration literal acts as a function without parameters that returns its type, so
      // `[return color]` fits the literals of `color` and a signature with parameters fits none.
      if (wanted.empty() && decl.type_of == result) return;
      continue;
    }
    if (decl.kind != DeclKind::Function && decl.kind != DeclKind::Procedure) return;
    const std::vector<std::uint32_t>* profile = typing_.parameters(id);
    if (decl.implicit || profile == nullptr) return;
    if ((decl.kind == DeclKind::Function) != has_return) continue;
    if (decl.kind == DeclKind::Function && typing_.value_type(id) != result) {
      // An unknown result type might be the one that was asked for, which is why it returns where
      // a known and different one merely continues.
      if (typing_.value_type(id) == none) return;
      continue;
    }
    if (profile->size() != wanted.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
      const std::uint32_t parameter = typing_.value_type((*profile)[k]);
      // The same rule applies to parameters: an unknown one ends the check even if an earlier one
      // already differed.
      if (parameter == none) return;
      if (parameter != wanted[k]) same = false;
    }
    if (same) return;
  }
  report_node(Code::NoOverloadedWithSignature,
              "Could not find declaration of " + quoted(collector_->decls()[decls[0]].name) +
                  " with given signature",
              name);
}

// Resolves a name once and keeps all that the checks need of it: the parts, the lookup of the
// first, the declarations found and how far they reach. As in `quiet_prefix`, a failure leaves
// `decls` empty and `next` at the number of parts.
Resolver::NamePrefix Resolver::name_prefix(const SyntaxNode& name, std::uint32_t region) {
  NamePrefix prefix;
  prefix.parts = node_children(name);
  prefix.next = prefix.parts.size();
  if (prefix.parts.empty() || prefix.parts[0].kind() != NodeKind::NameDesignatorPrefix) return prefix;
  SyntaxToken token = part_designator(prefix.parts[0]);
  if (token.is_none()) return prefix;
  prefix.first = lookup(region, fold_token(token));
  prefix.first_is_identifier = token.kind() == TokenKind::Identifier;
  // The lookup is passed as a copy, since `follow_prefix` moves the declarations out of its
  // argument. `first` keeps its own for callers that want to know what the first part alone
  // denoted.
  prefix.decls = follow_prefix(prefix.parts, *prefix.first, prefix.next);
  return prefix;
}

std::uint32_t Resolver::mark_of(const NamePrefix& prefix) {
  // A type mark is not overloaded, so several declarations mean that this is none. The kind of the
  // one declaration is not tested here; `base_of_decl` does that.
  if (prefix.decls.size() != 1) return none;
  for (std::size_t i = prefix.next; i < prefix.parts.size(); ++i) {
    // `t'base`, `x'subtype`, `r.element`: not a plain type mark.
    if (prefix.parts[i].kind() != NodeKind::ParenthesizedName &&
        prefix.parts[i].kind() != NodeKind::RangeConstraint) {
      return none;
    }
  }
  return prefix.decls[0];
}

void Resolver::check_name_types(const SyntaxNode& name, const NamePrefix& prefix, std::uint32_t region) {
  if (!reporting()) return;
  check_indexing(name, prefix, region);
  check_call_arity(name, prefix, region);
  check_attribute_prefix(name, prefix);
}

void Resolver::check_subtype_mark(const SyntaxNode& mark, const NamePrefix& prefix) {
  if (!reporting()) return;
  check_constraints(prefix);
  check_attribute_prefix(mark, prefix);
}

// A parenthesis after an object of a scalar or record type.
void Resolver::check_indexing(const SyntaxNode& name, const NamePrefix& prefix, std::uint32_t region) {
  const NodeList& parts = prefix.parts;
  const std::size_t next = prefix.next;
  const std::vector<std::uint32_t>& decls = prefix.decls;
  // Runs before the conditions below because a conversion through a selected name, with `next`
  // greater than 1, is to be checked too. It returns at once when the declaration is not a type or
  // subtype.
  if (decls.size() == 1 && next < parts.size()) check_conversion(parts[next], decls[0], region);
  // Nothing but a simple name goes on: the single declaration is then the object that the
  // parenthesis directly follows.
  if (decls.size() != 1 || next >= parts.size() || next != 1) return;
  if (parts[next].kind() != NodeKind::ParenthesizedName) return;
  const Decl& decl = collector_->decls()[decls[0]];
  if (!is_object_kind(decl.kind) || decl.overloadable) return;
  const TypeClass c = typing_.type_class(typing_.value_type(decls[0]));
  // Arrays may be indexed, and an access value may designate one. A type that is not known is
  // neither scalar nor a record and passes.
  if (!TypeContext::is_scalar_class(c) && c != TypeClass::Record) return;
  // Built by hand so that the message names the object along with its type, in the wording used
  // for typed expressions.
  Typed value = Typed::of(typing_.value_type(decls[0]));
  value.object = decls[0];
  report_node(Code::MismatchedKinds, describe_value(value) + " cannot be indexed", name);
}

// Whether values of `from` may be converted to `to`: the same type, both numeric, or
// arrays of as many dimensions whose element types are closely related in turn. A type
// typing does not know may be either.
// `mark(operand)` with a type mark: the operand's type must be closely related to the
// mark's.
void Resolver::check_conversion(const SyntaxNode& part, std::uint32_t mark,
                                std::uint32_t region) {
  const DeclKind kind = collector_->decls()[mark].kind;
  if (kind != DeclKind::Type && kind != DeclKind::Subtype) return;
  if (part.kind() != NodeKind::ParenthesizedName) return;
  const std::uint32_t target = base_of_decl(mark);
  const TypeClass to = typing_.type_class(target);
  if (to == TypeClass::Unknown) return;
  const NodeList elements = node_children(ast::ParenthesizedName(part).association_list().syntax());
  // A conversion has one operand without a formal. Anything else in the parenthesis is not one.
  if (elements.size() != 1 || !formal_name(elements[0]).empty()) return;
  SyntaxNode operand = actual_expression(elements[0]);
  // `t(0 to 3)` after an array type constrains it and converts nothing.
  if (operand.is_none() || is_range_expression(operand)) return;
  typer_.forget_operators();
  const Typed value = typer_.type_expression(*this, operand, region, 0);
  // Literals and aggregates have no type yet, and an overloaded operand has several; none of these
  // is judged. An operand of the target's own type needs no comparison.
  if (value.kind != Kind::Type || value.type == target) return;
  if (typing_.closely_related(value.type, target)) return;
  report_node(Code::TypeMismatch,
              describe_value(value) + " cannot be converted to " + describe(target), operand);
}

// A call of an overloaded name with more positional arguments than any overload takes.
void Resolver::check_call_arity(const SyntaxNode& name, const NamePrefix& prefix, std::uint32_t region) {
  const NodeList& parts = prefix.parts;
  const std::size_t next = prefix.next;
  const std::vector<std::uint32_t>& decls = prefix.decls;
  // A name with one declaration is not handled here, nor a name without a further part.
  if (decls.size() < 2 || next >= parts.size()) return;
  if (parts[next].kind() != NodeKind::ParenthesizedName) return;
  std::size_t most = 0;
  bool functions = true;
  for (std::uint32_t id : decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.kind != DeclKind::Function && decl.kind != DeclKind::Procedure) return;
    if (decl.kind != DeclKind::Function) functions = false;
    const std::vector<std::uint32_t>* profile = typing_.parameters(id);
    // One overload with an unknown profile could take more arguments than those counted, so the
    // maximum would prove nothing.
    if (decl.implicit || decl.uninstantiated || profile == nullptr) return;
    // A parameterless function's result may be what the parenthesis indexes.
    if (profile->empty()) return;
    // The largest count among the overloads is the limit. With overloads of one and two
    // parameters, the third of three arguments is the first beyond it and is the one reported.
    most = std::max(most, profile->size());
  }
  if (region_uncertain(region)) return;
  std::size_t position = 0;
  for (const SyntaxNode& element : node_children(ast::ParenthesizedName(parts[next]).association_list().syntax())) {
    // From a named argument on, positions no longer say how many parameters are used. This also
    // skips the overload check at the end.
    if (!ast::AssociationElement(element).formal().syntax().is_none()) return;
    if (++position > most) {
      report_node(Code::TooManyArguments, "Unexpected extra argument", element);
      return;
    }
  }
  // Procedure calls are checked as statements.
  if (functions) check_ambiguous_call(name, prefix, DeclKind::Function, none, region);
}

// The prefix of a predefined attribute must be of the kind the attribute is defined for.
void Resolver::check_attribute_prefix(const SyntaxNode& name, const NamePrefix& prefix) {
  const NodeList& parts = prefix.parts;
  const std::size_t next = prefix.next;
  const std::vector<std::uint32_t>& decls = prefix.decls;
  // Just a simple name directly followed by the attribute is checked. For a longer name the
  // declaration found would not be what the attribute applies to.
  if (decls.size() != 1 || next >= parts.size() || next != 1) return;
  const SyntaxNode& part = parts[next];
  if (part.kind() != NodeKind::AttributeName || !ast::AttributeName(part).signature().syntax().is_none()) {
    return;
  }
  // Attribute names are not case sensitive, and the sets below hold them in lower case.
  const std::string attribute = ascii_lower(treelex::last_token(part).text());
  const Decl& decl = collector_->decls()[decls[0]];
  static const std::unordered_set<std::string> array_only = {"length", "element"};
  static const std::unordered_set<std::string> value_attributes = {
      "length", "element", "range", "reverse_range", "left", "right", "high", "low", "ascending"};
  if (is_unit_like(decl.kind)) {
    // A design unit has no value and no bounds, so each attribute in this set is wrong on it. Its
    // other attributes are accepted.
    if (value_attributes.contains(attribute)) {
      report_node(Code::CannotBePrefixed,
                  describe(decls[0]) + " cannot be the the prefix of '" + attribute + " attribute",
                  name);
    }
    return;
  }
  switch (decl.kind) {
    case DeclKind::Type:
    case DeclKind::Subtype:
      // `'subtype` asks for the subtype of an object, and a type mark is not one.
      if (attribute == "subtype") {
        report_node(Code::IllegalAttribute,
                    "The subtype attribute can only be used on objects, not " + describe(decls[0]),
                    name);
        return;
      }
      break;
    default:
      // Other kinds of declarations are left alone, among them functions, whose result may be what
      // the attribute applies to.
      if (!is_object_kind(decl.kind)) return;
      break;
  }
  // If this check already answered for the prefix, the ones below must not add to it.
  if (check_prefix_class(name, decls[0], attribute)) return;
  if (!array_only.contains(attribute)) return;
  // An object leads to its type and a mark to its base type, so both forms end in the same
  // question. Only a scalar class is reported below, so an unknown type is passed over.
  const std::uint32_t type = is_object_kind(decl.kind) ? typing_.value_type(decls[0]) : base_of_decl(decls[0]);
  if (!TypeContext::is_scalar_class(typing_.type_class(type))) return;
  report_node(Code::IllegalAttribute, "array type expected for '" + attribute + " attribute", name);
}

// ---- Constraints of subtype indications -------------------------------------------------------

void Resolver::check_constraints(const NamePrefix& mark_prefix) {
  const NodeList& parts = mark_prefix.parts;
  const std::size_t next = mark_prefix.next;
  const std::vector<std::uint32_t>& decls = mark_prefix.decls;
  // Works on a mark that was already resolved: `next` is the first part behind it, which is the
  // constraint. With nothing behind it there is no constraint to check.
  if (decls.size() != 1 || next >= parts.size()) return;
  const std::uint32_t mark = decls[0];
  const Decl& mark_decl_ref = collector_->decls()[mark];
  if (mark_decl_ref.kind != DeclKind::Type && mark_decl_ref.kind != DeclKind::Subtype) return;
  const std::uint32_t base = base_of_decl(mark);
  const TypeInfo* info = typing_.info(base);
  if (info == nullptr || info->type_class == TypeClass::Unknown) return;
  const SyntaxNode& constraint = parts[next];
  const std::string what = describe(mark);
  if (constraint.kind() == NodeKind::RangeConstraint) {
    // `range` limits a scalar, so it is wrong on any known class that is not one. Whether the
    // bounds themselves agree is asked elsewhere.
    if (!TypeContext::is_scalar_class(info->type_class)) {
      report_node(Code::IllegalConstraint, "Scalar constraint cannot be used for " + what,
                  constraint);
    }
    return;
  }
  if (constraint.kind() != NodeKind::ParenthesizedName) return;
  const NodeList elements = node_children(ast::ParenthesizedName(constraint).association_list().syntax());
  if (elements.empty()) return;
  // An index constraint and a record constraint look alike, as both are a parenthesis. It is taken
  // for a record constraint when every element names a member to constrain, as in `(data(7 downto
  // 0))`; one plain range or mark makes it an index constraint.
  bool record_form = true;
  for (const SyntaxNode& element : elements) {
    if (element_constraint_name(element).is_none()) record_form = false;
  }
  if (TypeContext::is_scalar_class(info->type_class) || info->type_class == TypeClass::Access ||
      info->type_class == TypeClass::File || info->type_class == TypeClass::Protected) {
    if (info->type_class == TypeClass::Access) return;  // constrains what it designates
    report_node(Code::IllegalConstraint,
                std::string(record_form ? "Record" : "Array") + " constraint cannot be used for " +
                    what,
                constraint);
    return;
  }
  if (info->type_class == TypeClass::Record) {
    // The record form is the right one for a record and is accepted here. Another form is passed
    // on together with the base type.
    if (!record_form) check_record_constraint(elements, constraint, base, what);
    return;
  }
  // An array: the first parenthesis constrains its indices when the mark leaves them open.
  const bool open_indices = (mark_decl_ref.kind == DeclKind::Type && info->unbounded) ||
                            (mark_decl_ref.kind == DeclKind::Subtype && !typing_.of(mark).constrained &&
                             info->unbounded);
  // A type leaves its indices open when it was defined with `<>`; a subtype does so if in addition
  // nothing has constrained it on the way. When they are closed, a further parenthesis can at most
  // constrain the elements.
  if (!open_indices) {
    if (!record_form) check_constrained_again(constraint, mark, info->element);
    return;
  }
  if (record_form) {
    report_node(Code::IllegalConstraint, "Record constraint cannot be used for " + what, constraint);
    return;
  }
  // Each element constrains one dimension, so the count must equal `dims`. For a two-dimensional
  // type `(0 to 3)` is one too few, and three ranges are one too many; each case has its own code.
  const auto count = static_cast<std::uint32_t>(elements.size());
  if (count > info->dims) {
    report_node(Code::TooManyConstraints, "Got extra index constraint for " + what, constraint);
    return;
  }
  if (count < info->dims) {
    report_node(Code::TooFewConstraints,
                "Too few index constraints for " + what + ". Got " + std::to_string(count) +
                    " but expected " + std::to_string(info->dims),
                constraint);
    return;
  }
  // A further parenthesis constrains the element, which must be a composite.
  if (next + 1 < parts.size() && parts[next + 1].kind() == NodeKind::ParenthesizedName &&
      TypeContext::is_scalar_class(typing_.type_class(info->element))) {
    // `t(7 downto 0)(3 downto 0)` constrains the elements with its second parenthesis. That needs
    // elements which have indices of their own, and scalar ones do not.
    report_node(Code::TooManyConstraints, "Got extra index constraint for " + what,
                parts[next + 1]);
  }
}

// ---- Literals ---------------------------------------------------------------------------------

void Resolver::check_literal(const SyntaxNode& node, std::uint32_t region) {
  if (!reporting()) return;
  // Covers two unrelated literals: a physical literal is checked by what its unit denotes, and a
  // bit string by its own text.
  if (node.kind() == NodeKind::PhysicalLiteralExpression) {
    SyntaxNode unit = ast::PhysicalLiteralExpression(node).physical_literal().name().syntax();
    NodeList parts = node_children(unit);
    std::size_t next = 0;
    std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
    if (decls.size() != 1 || next != parts.size()) return;
    const DeclKind kind = collector_->decls()[decls[0]].kind;
    // An alias may stand for a unit and is not followed here, so it is let through.
    if (kind == DeclKind::PhysicalUnit || kind == DeclKind::Alias) return;
    report_node(Code::InvalidLiteral, describe(decls[0]) + " is not a physical unit", unit);
    return;
  }
  SyntaxToken token = treelex::node_first_token(node);
  if (token.kind() != TokenKind::BitStringLiteral) return;
  check_bit_string(token);
}

// A bit string literal: `[length] base "digits"`, expanded and fitted to its length.
void Resolver::check_bit_string(const SyntaxToken& token) {
  // Works on the text of the token: the length and the base stand before the first quote, the
  // digits between the quotes. `6x"0F"` gives length 6, base `x` and digits `0F`.
  const std::string_view text = token.text();
  const std::size_t quote = text.find('"');
  if (quote == std::string_view::npos || text.size() < quote + 2 || text.back() != '"') return;
  std::size_t k = 0;
  std::string digits_of_length;
  while (k < quote && text[k] >= '0' && text[k] <= '9') digits_of_length += text[k++];
  std::string base = ascii_lower(text.substr(k, quote - k));
  std::string digits;
  for (char c : text.substr(quote + 1, text.size() - quote - 2)) {
    // Underscores merely separate digits and must not count towards the length.
    if (c != '_') digits += c;
  }
  bool is_signed = false;
  // The sign is split off the base. It later decides which bits may be dropped from the left:
  // copies of the sign bit, or zeros.
  if (base.size() == 2 && (base[0] == 's' || base[0] == 'u')) {
    is_signed = base[0] == 's';
    base = base.substr(1);
  }
  if (base == "d") {
    for (char c : digits) {
      if (c < '0' || c > '9') {
        report_at(Code::InvalidLiteral, "Illegal digit '" + std::string(1, c) + "' for base 10",
                  token);
        return;
      }
    }
    // For a decimal base the digits are checked but not expanded. One digit does not stand for a
    // fixed number of bits, so the steps below do not apply.
    return;
  }
  const int bits = base == "b" ? 1 : base == "o" ? 3 : base == "x" ? 4 : 0;
  if (bits == 0) return;
  // Without a length the literal is as long as its digits and nothing is cut. The limit of six
  // digits keeps the number well within what `std::stoul` can return.
  if (digits_of_length.empty() || digits_of_length.size() > 6) return;
  const std::size_t length = std::stoul(digits_of_length);
  if (digits.empty()) {
    // Extension repeats the leftmost bit, and an empty string has none. An empty unsigned one can
    // be filled with zeros.
    if (is_signed) report_at(Code::InvalidLiteral, "Cannot expand an empty signed bit string", token);
    return;
  }
  // Expand every digit to its bits; other characters stand for themselves, repeated.
  std::string expanded;
  for (char c : digits) {
    // Stays -1 for a character that is no digit, such as `Z`, which is then repeated for each bit
    // of its place: `Z` in base `x` becomes `ZZZZ`.
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (value >= (1 << bits)) return;  // a digit the base has not: the parser's concern
    for (int b = bits - 1; b >= 0; --b) {
      // The most significant bit comes first. For `A` in base `x` the value is 10, and b running
      // from 3 down to 0 gives `1010`.
      expanded += value < 0 ? c : static_cast<char>('0' + ((value >> b) & 1));
    }
  }
  // A literal that is no longer than its length is extended or kept, and loses nothing.
  if (expanded.size() <= length) return;
  const std::size_t cut = expanded.size() - length;
  // The characters to drop must all equal the bit that would be restored by extension. `6x"0F"`
  // expands to 00001111 and drops two zeros, which is fine. `6sx"4F"` expands to 01001111; the
  // first bit kept is 0, but a 1 is among the two dropped, so it is reported. `6sx"F1"` drops two
  // ones in front of a one and is accepted.
  const char keep = is_signed ? expanded[cut] : '0';
  for (std::size_t i = 0; i < cut; ++i) {
    if (expanded[i] != keep) {
      report_at(Code::InvalidLiteral,
                "Truncating vector to length " + std::to_string(length) + " would lose information",
                token);
      return;
    }
  }
}

}  // namespace semantic::detail
