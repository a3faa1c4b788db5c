// Names that denote a declaration of another kind than their place asks for: targets of
// assignments, procedure calls, expressions, signal attributes, instantiated units and the
// units a context reference or an instance names. A name counts only when it resolved to
// declarations this layer knows in full; aliases stand for anything and stay silent.
#include "semantic/analyser.hpp"

namespace semantic::detail {

namespace {

bool is_object_kind(DeclKind kind) {
  switch (kind) {
    case DeclKind::Constant:
    case DeclKind::Signal:
    case DeclKind::Variable:
    case DeclKind::SharedVariable:
    case DeclKind::File:
    case DeclKind::Generic:
    case DeclKind::Port:
    case DeclKind::Parameter:
    case DeclKind::LoopParameter:
    case DeclKind::GenerateParameter:
      return true;
    default:
      return false;
  }
}

// Declarations that are neither objects nor subprograms, nor anything an alias or a
// generic may stand for.
bool is_unit_like(DeclKind kind) {
  switch (kind) {
    case DeclKind::Library:
    case DeclKind::Entity:
    case DeclKind::Architecture:
    case DeclKind::Package:
    case DeclKind::PackageInstance:
    case DeclKind::Configuration:
    case DeclKind::Context:
    case DeclKind::Component:
    case DeclKind::Label:
      return true;
    default:
      return false;
  }
}

// The object class a name of `decl` denotes, as a word; empty when it is no object.
std::string_view object_class_word(const Decl& decl) {
  switch (decl.kind) {
    case DeclKind::Signal:
    case DeclKind::Port:
      return "signal";
    case DeclKind::Variable:
    case DeclKind::SharedVariable:
      return "variable";
    case DeclKind::File:
      return "file";
    case DeclKind::Constant:
    case DeclKind::Generic:
    case DeclKind::LoopParameter:
    case DeclKind::GenerateParameter:
      return "constant";
    case DeclKind::Parameter:
      return decl.object_class;
    default:
      return {};
  }
}

// The assignment a target stands in: "variable", "signal", or empty when it is no target.
std::string_view assignment_of(const SyntaxNode& target) {
  if (target.is_none() || target.kind() != NodeKind::NameTarget) return {};
  switch (target.parent().kind()) {
    case NodeKind::SimpleVariableAssignment:
    case NodeKind::ConditionalVariableAssignment:
    case NodeKind::SelectedVariableAssignment:
      return "variable";
    case NodeKind::SimpleWaveformAssignment:
    case NodeKind::ConditionalWaveformAssignment:
    case NodeKind::SelectedWaveformAssignment:
    case NodeKind::ConcurrentSimpleSignalAssignment:
    case NodeKind::ConcurrentConditionalSignalAssignment:
    case NodeKind::ConcurrentSelectedSignalAssignment:
    case NodeKind::SimpleForceAssignment:
    case NodeKind::ConditionalForceAssignment:
    case NodeKind::SelectedForceAssignment:
    case NodeKind::SimpleReleaseAssignment:
      return "signal";
    default:
      return {};
  }
}

// Places where an expression must have a value: a type mark standing alone there is
// no value. Choices, ranges and actuals may name types and subprograms, so they are
// not among them.
bool value_place(const SyntaxNode& expression) {
  const SyntaxNode parent = expression.parent();
  switch (parent.kind()) {
    case NodeKind::InitialValue:
    case NodeKind::ReturnStatement:
    case NodeKind::WaveformElement:
    case NodeKind::UnaryExpression:
      return true;
    case NodeKind::SimpleVariableAssignment:  // the target is a NameTarget, not an expression
      return true;
    case NodeKind::BinaryExpression:
      return token_of(parent, TokenKind::To).is_none() && token_of(parent, TokenKind::Downto).is_none();
    default:
      return false;
  }
}

// Attributes defined only for signals.
bool signal_attribute(std::string_view attribute) {
  static constexpr std::string_view names[] = {"event",      "active",      "last_event", "last_active",
                                               "last_value", "driving",     "driving_value",
                                               "stable",     "quiet",       "transaction", "delayed"};
  return std::find(std::begin(names), std::end(names), attribute) != std::end(names);
}

// Attributes whose value is a scalar and that take no argument, so that a parenthesis
// after them can be neither an argument nor an index.
bool scalar_attribute_without_argument(std::string_view attribute) {
  static constexpr std::string_view names[] = {"event", "active", "last_event", "last_active", "driving",
                                               "transaction"};
  return std::find(std::begin(names), std::end(names), attribute) != std::end(names);
}

}  // namespace

void Analyser::check_name_kind(const SyntaxNode& name, const Chain& chain, std::uint32_t region) {
  (void)region;
  // The tails after the part the chain ended on.
  std::vector<SyntaxNode> tails;
  bool after = false;
  for_each_node(name, [&](const SyntaxNode& part) {
    if (after) {
      tails.push_back(part);
    } else if (treelex::last_token(part) == chain.last_token) {
      after = true;
    }
  });
  if (!after) return;
  const bool alone = chain.decls.size() == 1;
  const Decl& decl = decls_[chain.decls[0]];
  const SyntaxNode parent = name.parent();

  if (!tails.empty() && tails[0].kind() == NodeKind::AttributeName &&
      child_of(tails[0], NodeKind::Signature).is_none() && alone) {
    const std::string attribute = ascii_lower(treelex::last_token(tails[0]).text());
    if (signal_attribute(attribute) && is_object_kind(decl.kind)) {
      const std::string_view word = object_class_word(decl);
      if (!word.empty() && word != "signal") {
        report_node(Code::MismatchedKinds,
                    "Expected signal prefix for '" + attribute + " attribute, got " + describe(chain.decls[0]), name);
        return;
      }
    }
    if (tails.size() > 1 && tails[1].kind() == NodeKind::ParenthesizedName &&
        scalar_attribute_without_argument(attribute) && object_class_word(decl) == "signal") {
      report_node(Code::TooManyArguments, "'" + attribute + " attribute does not take an argument", tails[1]);
    }
    return;
  }

  const std::string_view assignment = assignment_of(parent);
  if (!assignment.empty() && alone) {
    const std::string_view word = object_class_word(decl);
    if (!word.empty()) {
      // Indices, slices and elements keep the object's class.
      for (const SyntaxNode& tail : tails) {
        if (tail.kind() == NodeKind::AttributeName) return;
      }
      if (word == "constant") {
        report_node(Code::MismatchedKinds, describe(chain.decls[0]) + " may not be the target of an assignment", name);
      } else if ((word == "signal" || word == "variable") && word != assignment) {
        report_node(Code::MismatchedKinds,
                    describe(chain.decls[0]) + " may not be the target of a " + std::string(assignment) + " assignment",
                    name);
      }
      return;
    }
    if (tails.empty() && (is_unit_like(decl.kind) || decl.kind == DeclKind::Type || decl.kind == DeclKind::Subtype)) {
      report_node(Code::MismatchedKinds, describe(chain.decls[0]) + " may not be the target of an assignment", name);
    }
    return;
  }

  switch (parent.kind()) {
    case NodeKind::ProcedureCallStatement:
      // A function called as a procedure is a call of its own kind.
      if (alone && (tails.empty() || (tails.size() == 1 && tails[0].kind() == NodeKind::ParenthesizedName)) &&
          (is_object_kind(decl.kind) || is_unit_like(decl.kind) || decl.kind == DeclKind::Type ||
           decl.kind == DeclKind::Subtype)) {
        report_node(Code::MismatchedKinds, describe(chain.decls[0]) + " is not a procedure", name);
      }
      return;
    case NodeKind::InstantiatedComponent:
      if (alone && tails.empty() && decl.kind != DeclKind::Component && decl.kind != DeclKind::Alias &&
          (is_object_kind(decl.kind) || is_unit_like(decl.kind) || decl.kind == DeclKind::Function ||
           decl.kind == DeclKind::Procedure || decl.kind == DeclKind::Type || decl.kind == DeclKind::Subtype)) {
        report_node(Code::MismatchedKinds, describe(chain.decls[0]) + " cannot be instantiated", name);
      }
      return;
    case NodeKind::NameExpression: {
      // Actuals may name subprograms, types and packages for generics.
      if (parent.parent().kind() == NodeKind::ActualPartExpression) return;
      if (!tails.empty() && tails[0].kind() != NodeKind::ParenthesizedName) return;
      bool procedures = true;
      for (std::uint32_t id : chain.decls) {
        const Decl& d = decls_[id];
        procedures = procedures && d.kind == DeclKind::Procedure && !d.implicit;
      }
      if (procedures) {
        report_node(Code::MismatchedKinds, "Procedure calls are not valid in names and expressions", name);
        return;
      }
      if (!alone || !tails.empty()) return;
      if (is_unit_like(decl.kind) ||
          ((decl.kind == DeclKind::Type || decl.kind == DeclKind::Subtype) && value_place(parent))) {
        report_node(Code::MismatchedKinds, describe(chain.decls[0]) + " cannot be used in an expression", name);
      }
      return;
    }
    default:
      return;
  }
}

// `entity work.name` that names a declaration of another kind.
void Analyser::check_entity_name(const SyntaxNode& name, const Chain& chain) {
  if (chain.decls.size() != 1 || !chain.complete || chain.last_token.is_none()) return;
  // The architecture in parentheses follows the entity's name.
  SyntaxToken last;
  for_each_node(name, [&](const SyntaxNode& part) {
    if (part.kind() != NodeKind::ParenthesizedName) last = treelex::last_token(part);
  });
  if (last != chain.last_token) return;
  const Decl& decl = decls_[chain.decls[0]];
  if (decl.kind == DeclKind::Entity || decl.kind == DeclKind::Alias || decl.kind == DeclKind::Library) return;
  if (!is_unit_like(decl.kind) && !is_object_kind(decl.kind)) return;
  report_node(Code::MismatchedKinds, describe(chain.decls[0]) + " does not denote an entity", name);
}

// `context lib.name` that names a declaration of another kind.
void Analyser::check_context_name(const SyntaxNode& name, const Chain& chain) {
  if (!reporting() || chain.status != Lookup::Status::Found || chain.decls.size() != 1 || !chain.complete ||
      chain.all || chain.last_token != treelex::last_token(name)) {
    return;
  }
  const Decl& decl = decls_[chain.decls[0]];
  if (decl.kind == DeclKind::Context || decl.kind == DeclKind::Alias || decl.kind == DeclKind::Library) return;
  if (!is_unit_like(decl.kind) && !is_object_kind(decl.kind)) return;
  report_node(Code::MismatchedKinds, describe(chain.decls[0]) + " does not denote a context declaration", name);
}

// `package p is new name` where name is a package without generics or an instance.
void Analyser::check_instantiated_package(const SyntaxNode& name, const Chain& chain) {
  if (!reporting() || chain.status != Lookup::Status::Found || chain.decls.size() != 1 || !chain.complete ||
      chain.all || chain.last_token != treelex::last_token(name)) {
    return;
  }
  const Decl& decl = decls_[chain.decls[0]];
  if (decl.kind == DeclKind::Package) {
    if (decl.inner == none) return;
    const InterfaceLists* lists = interface_of(decl.inner);
    if (lists == nullptr || !lists->generics.empty()) return;
  } else if (decl.kind != DeclKind::PackageInstance) {
    return;
  }
  report_node(Code::MismatchedKinds, quoted(decl.name) + " is not an uninstantiated generic package", name);
}

}  // namespace semantic::detail
