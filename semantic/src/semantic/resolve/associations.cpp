// Association lists against what they associate with: the order of positional and named
// elements, calls of a subprogram that only one declaration can denote, port and generic
// maps of instantiations, and instances of uninstantiated subprograms. Where the callee
// is not known for sure, nothing is reported.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

namespace {

// The class of object an actual must denote for a formal: signals for ports that drive
// and for signal parameters, variables and files for their parameters.
enum class Needs : std::uint8_t { Anything, Signal, Variable, File };

// What an actual denotes as far as its class goes.
enum class Denotes : std::uint8_t { Unknown, Signal, Variable, File, OtherObject, Expression };

}  // namespace

// A positional element after a named one, once per list: of a call, a map or an
// aggregate. Lists of names that are no calls (index constraints) hold no named
// elements, so every list is checked.
void Resolver::check_association_order(const SyntaxNode& list) {
  if (!reporting()) return;
  bool named = false;
  for_each_node(list, [&](const SyntaxNode& element) {
    bool has_name = false;
    if (element.kind() == NodeKind::AssociationElement) {
      has_name = !ast::AssociationElement(element).formal().syntax().is_none();
    } else if (element.kind() == NodeKind::ElementAssociation) {
      // Aggregates of every type give their positional elements first.
      has_name = !ast::ElementAssociation(element).element_choices().syntax().is_none();
    } else {
      return;
    }
    if (has_name) {
      named = true;
    } else if (named) {
      report_node(Code::NamedBeforePositional, "Named arguments are not allowed before positional arguments",
                  element);
      named = false;  // reported once
      return;
    }
  });
}

// The one subprogram of `kind` that `decls` can denote: a declaration and its body count
// once. None when another overload, an implicit operation or an uninstantiated
// subprogram is among them.
std::uint32_t Resolver::unique_subprogram(const std::vector<std::uint32_t>& decls, DeclKind kind) const {
  std::uint32_t chosen = none;
  for (std::uint32_t id : decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.kind != kind || decl.implicit || decl.uninstantiated || decl.inner == none) return none;
    if (chosen == none) {
      chosen = id;
      continue;
    }
    const Decl& first = collector_->decls()[chosen];
    if (first.signature == "?" || decl.signature != first.signature) return none;
    if (first.is_body && !decl.is_body) chosen = id;
  }
  return chosen;
}

// Dispatches on where a resolved name stands: a call, an instantiated component or the
// uninstantiated subprogram of an instance.
void Resolver::check_name_use(const SyntaxNode& name, const Chain& chain, std::uint32_t region) {
  if (chain.status != Lookup::Status::Found || !chain.complete || chain.decls.empty() ||
      chain.last_token.is_none()) {
    return;
  }
  if (!reporting()) return;
  check_name_kind(name, chain, region);
  const DeclKind first = collector_->decls()[chain.decls[0]].kind;
  if (first != DeclKind::Function && first != DeclKind::Procedure && first != DeclKind::Component) return;
  if (!reporting()) return;
  const SyntaxNode parent = name.parent();
  if (parent.is_none()) return;
  switch (parent.kind()) {
    case NodeKind::NameExpression:
      check_call(name, chain, DeclKind::Function, region);
      return;
    case NodeKind::ProcedureCallStatement:
      check_call(name, chain, DeclKind::Procedure, region);
      return;
    case NodeKind::ConcurrentProcedureCallOrComponentInstantiationStatement:
      if (first == DeclKind::Component) {
        if (chain.decls.size() == 1 && treelex::last_token(name) == chain.last_token) {
          check_instantiation(parent, chain.decls[0], chain.last_token, region);
        }
      } else {
        check_call(name, chain, DeclKind::Procedure, region);
      }
      return;
    case NodeKind::InstantiatedComponent:
      if (first == DeclKind::Component && chain.decls.size() == 1 &&
          treelex::last_token(name) == chain.last_token) {
        check_instantiation(parent.parent(), chain.decls[0], chain.last_token, region);
      }
      return;
    case NodeKind::SubprogramInstantiationDeclarationPreamble:
      check_subprogram_instance(parent, name, chain, region);
      return;
    default:
      return;
  }
}

void Resolver::check_call(const SyntaxNode& name, const Chain& chain, DeclKind kind, std::uint32_t region) {
  // The part the chain ended on must be followed by the arguments, or end the name.
  SyntaxNode arguments;
  bool after_designator = false;
  bool ends = true;
  for_each_node(name, [&](const SyntaxNode& part) {
    if (after_designator) {
      if (ends && part.kind() == NodeKind::ParenthesizedName) arguments = part;
      ends = false;
      return;
    }
    if (treelex::last_token(part) == chain.last_token) after_designator = true;
  });
  if (!after_designator) return;
  // A function name without arguments may be a value, not a call.
  if (arguments.is_none() && (kind == DeclKind::Function || !ends)) return;
  std::uint32_t callee = unique_subprogram(chain.decls, kind);
  if (callee == none) {
    // Overloads that the call's arity and named formals tell apart.
    const std::uint32_t chosen = reference_of(chain.last_token);
    if (chosen == none) return;
    const Decl& decl = collector_->decls()[chosen];
    if (decl.kind != kind || decl.implicit || decl.uninstantiated || decl.inner == none || decl.signature == "?") {
      return;
    }
    callee = chosen;
  }
  const InterfaceLists* lists = collector_->interface_of(collector_->decls()[callee].inner);
  if (lists == nullptr) return;
  if (kind == DeclKind::Function) {
    // `f(i)` indexes the result of `f` when every formal may be left out.
    bool all_optional = true;
    for (std::uint32_t formal : lists->formals) all_optional = all_optional && collector_->decls()[formal].has_value;
    if (all_optional) return;
  }
  check_associations(ast::ParenthesizedName(arguments).association_list().syntax(), *lists, false, chain.last_token, region);
}

void Resolver::check_instantiation(const SyntaxNode& statement, std::uint32_t unit, const SyntaxToken& anchor,
                                   std::uint32_t region) {
  if (!reporting() || statement.is_none()) return;
  const Decl& decl = collector_->decls()[unit];
  if (decl.inner == none) return;
  const InterfaceLists* lists = collector_->interface_of(decl.inner);
  if (lists == nullptr) return;
  const ast::ComponentInstantiationStatement instance(statement);
  check_associations(instance.generic_map_aspect().association_list().syntax(),
                     *lists, true, anchor, region);
  check_associations(instance.port_map_aspect().association_list().syntax(),
                     *lists, false, anchor, region);
}

// `function f is new p` with p only ever a procedure, or the other way round.
void Resolver::check_subprogram_instance(const SyntaxNode& preamble, const SyntaxNode& name, const Chain& chain,
                                         std::uint32_t region) {
  if (treelex::last_token(name) != chain.last_token) return;
  const bool is_function =
      is_function_kind(ast::SubprogramInstantiationDeclarationPreamble(preamble).subprogram_kind_token());
  const DeclKind other = is_function ? DeclKind::Procedure : DeclKind::Function;
  // Subprograms of the design without a generic list: nothing to instantiate.
  bool plain = true;
  for (std::uint32_t id : chain.decls) {
    const Decl& decl = collector_->decls()[id];
    plain = plain && (decl.kind == DeclKind::Function || decl.kind == DeclKind::Procedure) && !decl.implicit &&
            !decl.uninstantiated && decl.signature != "?";
  }
  if (plain) {
    report_node(Code::MismatchedKinds, describe(chain.decls[0]) + " does not denote an uninstantiated subprogram",
                name);
    return;
  }
  bool all_other = true;
  for (std::uint32_t id : chain.decls) {
    const Decl& decl = collector_->decls()[id];
    all_other = all_other && decl.kind == other && decl.uninstantiated;
  }
  if (!all_other) {
    check_instance_generic_map(preamble, chain, region);
    return;
  }
  report_node(Code::MismatchedSubprogramInstantiation,
              is_function ? "Instantiating procedure as function" : "Instantiating function as procedure", name);
}

// The generic map of a subprogram instance, when one uninstantiated subprogram of its kind
// is named: a declaration, or a body without one. Their generics are told apart by
// nothing this layer records, so overloads leave the map alone.
void Resolver::check_instance_generic_map(const SyntaxNode& preamble, const Chain& chain, std::uint32_t region) {
  if (!ast::SubprogramInstantiationDeclarationPreamble(preamble).signature().syntax().is_none()) return;
  const DeclKind kind =
      is_function_kind(ast::SubprogramInstantiationDeclarationPreamble(preamble).subprogram_kind_token())
          ? DeclKind::Function
          : DeclKind::Procedure;
  std::uint32_t declaration = none;
  std::uint32_t body = none;
  std::size_t declarations = 0;
  std::size_t bodies = 0;
  for (std::uint32_t id : chain.decls) {
    const Decl& decl = collector_->decls()[id];
    if (decl.kind != kind || !decl.uninstantiated || decl.implicit || decl.inner == none) return;
    if (decl.is_body) {
      body = id;
      ++bodies;
    } else {
      declaration = id;
      ++declarations;
    }
  }
  std::uint32_t callee = none;
  if (declarations == 1 && bodies <= 1) callee = declaration;
  if (declarations == 0 && bodies == 1) callee = body;
  if (callee == none) return;
  const InterfaceLists* lists = collector_->interface_of(collector_->decls()[callee].inner);
  if (lists == nullptr) return;
  check_associations(ast::SubprogramInstantiationDeclaration(preamble.parent()).generic_map_aspect().association_list().syntax(),
                     *lists, true, chain.last_token, region);
}

// The formals of a binding's maps are the bound entity's generics and ports. Its actuals
// are the component's, which the lists here do not hold, so only the formals are judged.
void Resolver::check_binding_formals(const SyntaxNode& binding, std::uint32_t entity) {
  if (!reporting() || collector_->decls()[entity].inner == none) return;
  const InterfaceLists* lists = collector_->interface_of(collector_->decls()[entity].inner);
  if (lists == nullptr) return;
  for (const bool generics : {true, false}) {
    const ast::BindingIndication indication(binding);
    const SyntaxNode list = generics ? indication.generic_map_aspect().association_list().syntax()
                                     : indication.port_map_aspect().association_list().syntax();
    for_each_node(list, [&](const SyntaxNode& element) {
      if (element.kind() != NodeKind::AssociationElement) return;
      const SyntaxNode formal_name = ast::AssociationElement(element).formal().formal_part().syntax();
      if (formal_name.is_none()) return;
      if (match_formal(formal_name, generics ? lists->generics : lists->formals).status ==
          FormalMatch::Status::Invalid) {
        report_node(Code::InvalidFormal, "Invalid formal", formal_name);
      }
    });
  }
}

// Which formal a named element's formal part designates: the formal itself, a part of
// it, or a formal inside a conversion `f(x)`. `Invalid` when no formal stands in either
// place.
Resolver::FormalMatch Resolver::match_formal(const SyntaxNode& formal_name,
                                             const std::vector<std::uint32_t>& formals) const {
  auto index_of = [&](const SyntaxNode& name) -> std::uint32_t {
    if (name.is_none()) return none;
    SyntaxNode prefix = treelex::first_child(name);
    if (prefix.is_none() || prefix.kind() != NodeKind::NameDesignatorPrefix) return none;
    SyntaxToken token = part_token(prefix, TokenKind::Identifier);
    if (token.is_none()) return none;
    const std::string text = fold_token(token);
    for (std::uint32_t i = 0; i < formals.size(); ++i) {
      if (collector_->decls()[formals[i]].name == text) return i;
    }
    return none;
  };
  // The tails of a formal designator: `x`, `x(0)`, `x(1 downto 0)`, `x.f`.
  auto tails = [&](const SyntaxNode& name, bool& plain) {
    std::size_t parts = 0;
    plain = true;
    for_each_node(name, [&](const SyntaxNode& part) {
      if (parts++ == 0) return;
      if (part.kind() != NodeKind::ParenthesizedName && part.kind() != NodeKind::SelectedName) plain = false;
    });
    return parts - 1;
  };
  FormalMatch match;
  if (formal_name.is_none()) return match;
  SyntaxNode prefix = treelex::first_child(formal_name);
  if (prefix.is_none() || prefix.kind() != NodeKind::NameDesignatorPrefix ||
      part_token(prefix, TokenKind::Identifier).is_none()) {
    return match;  // undecided
  }
  bool plain = true;
  const std::size_t tail_count = tails(formal_name, plain);
  const std::uint32_t direct = index_of(formal_name);
  if (direct != none) {
    if (!plain) return match;
    match.status = FormalMatch::Status::Formal;
    match.index = direct;
    match.whole = tail_count == 0;
    return match;
  }
  // A conversion: the last tail holds one positional name.
  SyntaxNode last;
  for_each_node(formal_name, [&](const SyntaxNode& part) { last = part; });
  if (tail_count > 0 && last.kind() == NodeKind::ParenthesizedName) {
    SyntaxNode list = ast::ParenthesizedName(last).association_list().syntax();
    std::size_t elements = 0;
    SyntaxNode inner;
    for_each_node(list, [&](const SyntaxNode& element) {
      if (element.kind() != NodeKind::AssociationElement) return;
      ++elements;
      if (!ast::AssociationElement(element).formal().syntax().is_none()) return;
      inner = ast::NameExpression(ast::ActualPartExpression(actual_part_expression(element)).expression()).name().syntax();
    });
    if (elements == 1 && !inner.is_none()) {
      const std::uint32_t converted = index_of(inner);
      if (converted != none) {
        bool inner_plain = true;
        const std::size_t inner_tails = tails(inner, inner_plain);
        if (!inner_plain) return match;
        match.status = FormalMatch::Status::Formal;
        match.index = converted;
        match.whole = inner_tails == 0;
        match.conversion = true;
        return match;
      }
    }
  }
  match.status = FormalMatch::Status::Invalid;
  return match;
}

// What an actual denotes: the class of the object a name stands for when its prefix is
// one object seen through indices, slices and fields; an expression when it is no name.
// Aliases, calls, conversions, attributes and aggregates stay unknown.
static Denotes denotes_by_kind(DeclKind kind, std::string_view object_class) {
  switch (kind) {
    case DeclKind::Signal:
    case DeclKind::Port:
      return Denotes::Signal;
    case DeclKind::Variable:
    case DeclKind::SharedVariable:
      return Denotes::Variable;
    case DeclKind::File:
      return Denotes::File;
    case DeclKind::Constant:
    case DeclKind::Generic:
    case DeclKind::LoopParameter:
    case DeclKind::GenerateParameter:
      return Denotes::OtherObject;
    case DeclKind::Parameter:
      if (object_class == "signal") return Denotes::Signal;
      if (object_class == "variable") return Denotes::Variable;
      if (object_class == "file") return Denotes::File;
      return Denotes::OtherObject;
    default:
      return Denotes::Unknown;
  }
}

void Resolver::check_actual_class(std::uint32_t formal, const SyntaxNode& element, std::uint32_t region) {
  const Decl& decl = collector_->decls()[formal];
  Needs needs = Needs::Anything;
  if (decl.kind == DeclKind::Port) {
    // An input port takes any expression.
    if (decl.mode == InterfaceMode::Out || decl.mode == InterfaceMode::Inout || decl.mode == InterfaceMode::Buffer) {
      needs = Needs::Signal;
    }
  } else if (decl.kind == DeclKind::Parameter) {
    if (decl.object_class == "signal") needs = Needs::Signal;
    if (decl.object_class == "variable") needs = Needs::Variable;
    if (decl.object_class == "file") needs = Needs::File;
  }
  if (needs == Needs::Anything) return;
  SyntaxNode actual = ast::AssociationElement(element).actual_part().syntax();
  if (!ast::ActualPart(actual).inertial_token().is_none()) return;
  SyntaxNode body = ast::ActualPartExpression(ast::ActualPart(actual).actual_part_body()).syntax();
  if (body.is_none()) return;
  SyntaxNode expression = treelex::first_child(body);
  if (expression.is_none()) return;
  Denotes denotes = Denotes::Unknown;
  std::string_view actual_class;
  switch (expression.kind()) {
    case NodeKind::LiteralExpression:
    case NodeKind::PhysicalLiteralExpression:
    case NodeKind::UnaryExpression:
    case NodeKind::BinaryExpression:
    case NodeKind::QualifiedExpression:
    case NodeKind::Allocator:
      denotes = Denotes::Expression;
      break;
    case NodeKind::NameExpression: {
      SyntaxNode name = ast::NameExpression(expression).name().syntax();
      if (name.is_none()) return;
      SyntaxNode prefix = treelex::first_child(name);
      if (prefix.is_none() || prefix.kind() != NodeKind::NameDesignatorPrefix) return;
      SyntaxToken token = part_token(prefix, TokenKind::Identifier);
      if (token.is_none()) return;
      bool plain = true;
      for_each_node(name, [&](const SyntaxNode& part) {
        if (part.kind() != NodeKind::NameDesignatorPrefix && part.kind() != NodeKind::ParenthesizedName &&
            part.kind() != NodeKind::SelectedName) {
          plain = false;
        }
      });
      if (!plain) return;
      const Lookup found = lookup(region, fold_token(token));
      if (found.status != Lookup::Status::Found || found.decls.size() != 1) return;
      const Decl& object = collector_->decls()[found.decls[0]];
      denotes = denotes_by_kind(object.kind, object.object_class);
      actual_class = class_of(object);
      if (object.kind == DeclKind::LoopParameter || object.kind == DeclKind::GenerateParameter) {
        actual_class = "constant";
      }
      break;
    }
    default:
      return;
  }
  if (denotes == Denotes::Unknown) return;
  const bool matches = (needs == Needs::Signal && denotes == Denotes::Signal) ||
                       (needs == Needs::Variable && denotes == Denotes::Variable) ||
                       (needs == Needs::File && denotes == Denotes::File);
  if (matches) return;
  const bool is_expression = denotes == Denotes::Expression;
  // An input parameter of a written signal or variable class asks nothing of a mode, only
  // of the class of the object named.
  if (!is_expression && !actual_class.empty() && decl.kind == DeclKind::Parameter &&
      decl.mode == InterfaceMode::In && (needs == Needs::Signal || needs == Needs::Variable)) {
    report_node(Code::MismatchedObjectClass,
                "class " + std::string(actual_class) + " does not match " + decl.object_class, expression);
    return;
  }
  std::string message;
  switch (needs) {
    case Needs::Signal:
      message = is_expression ? "Expression must be a name denoting a signal" : "Name must denote a signal name";
      break;
    case Needs::Variable:
      message = is_expression ? "Expression must be a name denoting a variable or shared variable"
                              : "Name must denote a variable name";
      break;
    case Needs::File:
      message = is_expression ? "Expression must be a name denoting a file" : "Name must denote a file name";
      break;
    case Needs::Anything:
      return;
  }
  report_node(Code::InterfaceModeMismatch, std::move(message), expression);
}

// A conversion in a formal part converts what flows out of the formal: it takes a formal
// of mode out, inout, buffer or linkage and an actual that is not open. Only a converter
// that is a function or a type is judged; anything else is left undecided.
bool Resolver::valid_formal_conversion(std::uint32_t formal, const SyntaxNode& formal_name,
                                       const SyntaxNode& element, std::uint32_t region) {
  SyntaxToken converter = part_token(treelex::first_child(formal_name), TokenKind::Identifier);
  if (converter.is_none()) return true;
  const Lookup found = lookup(region, fold_token(converter));
  if (found.status != Lookup::Status::Found || found.decls.empty()) return true;
  for (std::uint32_t id : found.decls) {
    const DeclKind kind = collector_->decls()[id].kind;
    if (kind != DeclKind::Function && kind != DeclKind::Type && kind != DeclKind::Subtype) return true;
  }
  const Decl& decl = collector_->decls()[formal];
  bool flows_out = false;
  switch (decl.kind) {
    case DeclKind::Port:
      flows_out = decl.mode != InterfaceMode::In;
      break;
    case DeclKind::Parameter:
      flows_out = decl.mode != InterfaceMode::In && decl.object_class != "file";
      break;
    case DeclKind::Generic:
      flows_out = false;
      break;
    default:
      return true;
  }
  const bool open = !ast::ActualPartOpen(ast::AssociationElement(element).actual_part().actual_part_body()).is_none();
  return flows_out && !open;
}

// Whether leaving `formal` out is an error: an input port or an object generic without a
// default, or a parameter without one. Outputs may stay open; generic types, subprograms
// and packages are left alone.
bool Resolver::must_be_associated(std::uint32_t formal) const {
  const Decl& decl = collector_->decls()[formal];
  if (decl.has_value) return false;
  switch (decl.kind) {
    case DeclKind::Port:
      return decl.mode == InterfaceMode::In;
    case DeclKind::Generic:
    case DeclKind::Parameter:
      return true;
    default:
      return false;
  }
}

void Resolver::check_associations(const SyntaxNode& list, const InterfaceLists& lists, bool generics,
                                  const SyntaxToken& anchor, std::uint32_t region) {
  const std::vector<std::uint32_t>& formals = generics ? lists.generics : lists.formals;
  // 0: not associated, 1: in parts, 2: as a whole.
  std::vector<std::uint8_t> state(formals.size(), 0);
  bool named = false;
  bool decided = true;
  std::size_t positional = 0;
  bool broken = false;
  for_each_node(list, [&](const SyntaxNode& element) {
    if (broken || element.kind() != NodeKind::AssociationElement) return;
    SyntaxNode formal = ast::AssociationElement(element).formal().syntax();
    std::uint32_t index = none;
    bool whole = true;
    SyntaxNode at = element;
    if (formal.is_none()) {
      // Out of order: reported where the list was walked.
      if (named) {
        broken = true;
        return;
      }
      if (positional >= formals.size()) {
        report_node(Code::TooManyArguments, "Unexpected extra argument", element);
        broken = true;
        return;
      }
      index = static_cast<std::uint32_t>(positional++);
    } else {
      named = true;
      SyntaxNode formal_name = ast::Formal(formal).formal_part().syntax();
      at = formal_name;
      const FormalMatch match = match_formal(formal_name, formals);
      if (match.status == FormalMatch::Status::Invalid) {
        report_node(Code::InvalidFormal, "Invalid formal", formal_name);
        decided = false;
        return;
      }
      if (match.status == FormalMatch::Status::Undecided) {
        decided = false;
        return;
      }
      index = match.index;
      whole = match.whole;
      if (match.conversion && !valid_formal_conversion(formals[index], formal_name, element, region)) {
        report_node(Code::InvalidFormalConversion, "Invalid formal conversion", formal_name);
      }
    }
    std::uint8_t& seen = state[index];
    if (seen == 2 || (seen == 1 && whole)) {
      report_node(Code::AlreadyAssociated, describe(formals[index]) + " has already been associated", at);
    }
    seen = whole ? 2 : std::max<std::uint8_t>(seen, 1);
    const std::size_t before = findings_->diagnostics.size();
    check_actual_class(formals[index], element, region);
    if (generics) check_generic_actual(formals[index], element, region);
    if (whole && findings_->diagnostics.size() == before) check_actual_type(formals[index], element, region);
  });
  if (broken || !decided) return;
  for (std::size_t i = 0; i < formals.size(); ++i) {
    if (state[i] != 0 || !must_be_associated(formals[i])) continue;
    report_at(Code::Unassociated, "No association of " + describe(formals[i]), anchor,
              {related_at_decl(formals[i], "Defined here")});
  }
}

}  // namespace semantic::detail
