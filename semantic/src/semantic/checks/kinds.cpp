// Names that denote a declaration of another kind than their place asks for: targets of
// assignments, procedure calls, expressions, signal attributes, instantiated units and the
// units a context reference or an instance names. A name counts only when it resolved to
// declarations this layer knows in full; aliases stand for anything and stay silent.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

namespace {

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
      return !is_range_operator(parent);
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

// The attributes of a scalar type that are functions of one value.
bool scalar_type_function_attribute(std::string_view attribute) {
  static constexpr std::string_view names[] = {"image", "value", "pos",    "val",
                                               "succ",  "pred",  "leftof", "rightof"};
  return std::find(std::begin(names), std::end(names), attribute) != std::end(names);
}

// The first child node; none for none, which the tree's own accessor does not take.
SyntaxNode first_of(const SyntaxNode& node) { return node.is_none() ? SyntaxNode() : treelex::first_child(node); }

}  // namespace

void Resolver::check_name_kind(const SyntaxNode& name, const Chain& chain, std::uint32_t region) {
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
  const Decl& decl = collector_->decls()[chain.decls[0]];
  const SyntaxNode parent = name.parent();

  if (!tails.empty() && tails[0].kind() == NodeKind::AttributeName &&
      ast::AttributeName(tails[0]).signature().syntax().is_none() && alone) {
    const std::string attribute = ascii_lower(treelex::last_token(tails[0]).text());
    if (signal_attribute(attribute) && is_object_kind(decl.kind)) {
      const std::string_view word = object_class_word(decl);
      if (!word.empty() && word != "signal") {
        report_node(Code::MismatchedKinds,
                    "Expected signal prefix for '" + attribute + " attribute, got " + describe(chain.decls[0]), name);
        return;
      }
    }
    if ((attribute == "range" || attribute == "reverse_range") &&
        (decl.kind == DeclKind::Type || decl.kind == DeclKind::Subtype)) {
      // Scalar types are left to the language revision's own rules.
      switch (typing_.type_class(base_of_decl(chain.decls[0]))) {
        case TypeClass::Record:
        case TypeClass::Access:
        case TypeClass::File:
        case TypeClass::Protected:
          report_node(Code::MismatchedKinds,
                      describe(chain.decls[0]) + " cannot be prefix of " + attribute +
                          " attribute, array type or object is required",
                      name);
          return;
        default:
          break;
      }
    }
    if (tails.size() > 1 && tails[1].kind() == NodeKind::ParenthesizedName) {
      // Bounds and direction of a scalar type have no dimension to name.
      const bool scalar_bound = (decl.kind == DeclKind::Type || decl.kind == DeclKind::Subtype) &&
                                TypeContext::is_scalar_class(typing_.type_class(base_of_decl(chain.decls[0]))) &&
                                (attribute == "left" || attribute == "right" || attribute == "high" ||
                                 attribute == "low" || attribute == "ascending");
      if (scalar_bound ||
          (scalar_attribute_without_argument(attribute) && object_class_word(decl) == "signal")) {
        report_node(Code::TooManyArguments, "'" + attribute + " attribute does not take an argument", tails[1]);
      }
    }
    // Without its argument, as an expression; as an actual it might stand for a function.
    if (tails.size() == 1 && (decl.kind == DeclKind::Type || decl.kind == DeclKind::Subtype) &&
        scalar_type_function_attribute(attribute) && TypeContext::is_scalar_class(typing_.type_class(base_of_decl(chain.decls[0]))) &&
        parent.kind() == NodeKind::NameExpression && !parent.parent().is_none() &&
        parent.parent().kind() != NodeKind::ActualPartExpression) {
      report_at(Code::Unassociated, "'" + attribute + " attribute requires a single argument",
                treelex::last_token(tails[0]));
    }
    return;
  }

  if (alone && is_object_kind(decl.kind) && !tails.empty() && tails[0].kind() == NodeKind::ParenthesizedName) {
    check_slice(name, tails[0], chain.decls[0]);
  }
  if (alone && is_object_kind(decl.kind) && !tails.empty()) check_record_elements(tails, typing_.value_type(chain.decls[0]));
  if (alone && !tails.empty() && tails[0].kind() == NodeKind::SelectedName && !is_all_suffix(tails[0])) {
    check_selection_prefix(name, chain.decls[0]);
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
      } else {
        check_target_mode(name, chain.decls[0], parent);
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
    case NodeKind::QualifiedExpression:
      if (alone && tails.empty() && decl.kind != DeclKind::Alias &&
          (is_object_kind(decl.kind) || is_unit_like(decl.kind) || decl.kind == DeclKind::Function ||
           decl.kind == DeclKind::Procedure)) {
        report_node(Code::MismatchedKinds, "Expected type, got " + describe(chain.decls[0]), name);
      }
      return;
    case NodeKind::ComponentSpecification:
      if (alone && tails.empty() && decl.kind != DeclKind::Component && decl.kind != DeclKind::Alias &&
          (is_object_kind(decl.kind) || is_unit_like(decl.kind) || decl.kind == DeclKind::Type ||
           decl.kind == DeclKind::Subtype)) {
        report_node(Code::MismatchedKinds, "Expected component, got " + describe(chain.decls[0]), name);
      }
      return;
    case NodeKind::ConcurrentProcedureCallOrComponentInstantiationStatement:
      // `u : name;` may instantiate a component; an object is neither.
      if (alone && (tails.empty() || (tails.size() == 1 && tails[0].kind() == NodeKind::ParenthesizedName)) &&
          is_object_kind(decl.kind)) {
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
      // Actuals may name subprograms, types and packages for generics; an allocator names
      // a subtype, whose index constraint may be a subtype's name.
      if (parent.parent().kind() == NodeKind::ActualPartExpression || parent.parent().kind() == NodeKind::Allocator) {
        return;
      }
      if (alone && parent.parent().kind() == NodeKind::ParameterSpecification) {
        check_discrete_range(name, tails, chain.decls[0]);
        return;
      }
      if (!tails.empty() && tails[0].kind() != NodeKind::ParenthesizedName) return;
      bool procedures = true;
      for (std::uint32_t id : chain.decls) {
        const Decl& d = collector_->decls()[id];
        procedures = procedures && d.kind == DeclKind::Procedure && !d.implicit;
      }
      if (procedures) {
        report_node(Code::MismatchedKinds, "Procedure calls are not valid in names and expressions", name);
        return;
      }
      if (!alone) return;
      if ((decl.kind == DeclKind::Type || decl.kind == DeclKind::Subtype) && tails.size() == 1) {
        check_conversion_argument(tails[0], region);
        return;
      }
      if (!tails.empty()) return;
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

// `t.x` of a type, a component or a literal, and `n.x` of an object whose type has no
// elements. Expanded names through units, subprograms and labels are left alone.
void Resolver::check_selection_prefix(const SyntaxNode& name, std::uint32_t id) {
  const Decl& decl = collector_->decls()[id];
  bool invalid = decl.kind == DeclKind::Type || decl.kind == DeclKind::Subtype || decl.kind == DeclKind::Component ||
                 decl.kind == DeclKind::EnumLiteral;
  if (is_object_kind(decl.kind)) {
    const TypeClass c = typing_.type_class(typing_.value_type(id));
    invalid = TypeContext::is_scalar_class(c) || c == TypeClass::Array;
  }
  if (!invalid) return;
  report_node(Code::MismatchedKinds, describe(id) + " may not be the prefix of a selected name", name);
}

// The elements that selections name from a record object, through indices of arrays of
// records: `r.x`, `regs(i).x`, `r.inner.x`. A record whose elements this layer could not
// all read gives up; other tails end the walk.
void Resolver::check_record_elements(std::span<const SyntaxNode> tails, std::uint32_t type) {
  for (const SyntaxNode& tail : tails) {
    const TypeInfo* info = typing_.info(type);
    if (info == nullptr) return;
    if (tail.kind() == NodeKind::ParenthesizedName) {
      if (info->type_class != TypeClass::Array) return;
      std::size_t count = 0;
      for_each_node(ast::ParenthesizedName(tail).association_list().syntax(), [&](const SyntaxNode&) { ++count; });
      if (count != info->dims) return;
      type = info->element;
      continue;
    }
    if (tail.kind() != NodeKind::SelectedName || info->type_class != TypeClass::Record ||
        info->record_region == none) {
      return;
    }
    const SyntaxToken suffix = part_token(tail, TokenKind::Identifier);
    if (suffix.is_none()) return;
    const Region& elements = collector_->regions()[info->record_region];
    if (!elements.complete) {
      count_give_up();
      return;
    }
    const std::string element = fold_token(suffix);
    auto it = elements.names.find(element);
    if (it == elements.names.end()) {
      report_at(Code::Unresolved, "No declaration of " + quoted(element) + " within " + describe(type), suffix);
      return;
    }
    if (it->second.size() != 1 || collector_->decls()[it->second[0]].kind != DeclKind::RecordElement) return;
    type = typing_.value_type(it->second[0]);
  }
}

// `t(x)` where x denotes no value: a type or a unit.
void Resolver::check_conversion_argument(const SyntaxNode& parenthesis, std::uint32_t region) {
  if (parenthesis.kind() != NodeKind::ParenthesizedName) return;
  std::vector<SyntaxNode> elements;
  for_each_node(ast::ParenthesizedName(parenthesis).association_list().syntax(), [&](const SyntaxNode& element) {
    elements.push_back(element);
  });
  if (elements.size() != 1 || !ast::AssociationElement(elements[0]).formal().syntax().is_none()) return;
  const SyntaxNode expression = first_of(actual_part_expression(elements[0]));
  if (expression.is_none() || expression.kind() != NodeKind::NameExpression) return;
  const SyntaxNode argument = ast::NameExpression(expression).name().syntax();
  const SyntaxNode prefix = first_of(argument);
  const SyntaxToken token = part_token(prefix, TokenKind::Identifier);
  if (token.is_none() || prefix.kind() != NodeKind::NameDesignatorPrefix || treelex::last_token(argument) != token) {
    return;
  }
  const Lookup found = lookup(region, fold_token(token));
  if (found.status != Lookup::Status::Found || !found.complete || found.decls.size() != 1) return;
  const DeclKind kind = collector_->decls()[found.decls[0]].kind;
  if (kind != DeclKind::Type && kind != DeclKind::Subtype && !is_unit_like(kind)) return;
  report_node(Code::MismatchedKinds, describe(found.decls[0]) + " cannot be the argument of type conversion",
              expression);
}

// A record aggregate names its elements by simple names (or `others`).
void Resolver::check_record_choices(const SyntaxNode& aggregate, std::uint32_t type) {
  if (aggregate.is_none() || aggregate.kind() != NodeKind::ParenthesizedExpressionOrAggregate || !reporting()) return;
  if (typing_.type_class(type) != TypeClass::Record) return;
  for_each_node(ast::ParenthesizedExpressionOrAggregate(aggregate).element_association_list().syntax(), [&](const SyntaxNode& association) {
    for_each_node(ast::ElementAssociation(association).element_choices().choices().syntax(),
                  [&](const SyntaxNode& choice) {
                    if (choice.kind() != NodeKind::ExpressionChoice) return;
                    const SyntaxNode expression = first_of(choice);
                    if (expression.is_none()) return;
                    if (expression.kind() == NodeKind::NameExpression) {
                      const SyntaxNode name = ast::NameExpression(expression).name().syntax();
                      const SyntaxNode prefix = first_of(name);
                      const SyntaxToken token = part_token(prefix, TokenKind::Identifier);
                      if (!token.is_none() && prefix.kind() == NodeKind::NameDesignatorPrefix &&
                          treelex::last_token(name) == token) {
                        return;
                      }
                    }
                    report_node(Code::MismatchedKinds, "Record aggregate choice must be a simple name", expression);
                  });
  });
}

// `m(0 to 1)` of an array with more than one index.
void Resolver::check_slice(const SyntaxNode& name, const SyntaxNode& parenthesis, std::uint32_t object) {
  std::vector<SyntaxNode> elements;
  for_each_node(ast::ParenthesizedName(parenthesis).association_list().syntax(), [&](const SyntaxNode& element) {
    elements.push_back(element);
  });
  if (elements.size() != 1 || !ast::AssociationElement(elements[0]).formal().syntax().is_none()) return;
  const SyntaxNode range_node =
      first_of(actual_part_expression(elements[0]));
  if (range_node.is_none() || range_node.kind() != NodeKind::BinaryExpression ||
      !is_range_operator(range_node)) {
    return;
  }
  const std::uint32_t type = typing_.value_type(object);
  const TypeInfo* info = typing_.info(type);
  if (info == nullptr || info->type_class != TypeClass::Array || info->dims < 2) return;
  report_node(Code::MismatchedKinds,
              "Cannot slice " + std::to_string(info->dims) + "-dimensional " + describe(object) + " of " +
                  describe(type),
              name);
}

// The range of a loop or generate parameter named by an object, or by a type that is not
// discrete.
void Resolver::check_discrete_range(const SyntaxNode& name, std::span<const SyntaxNode> tails, std::uint32_t id) {
  const Decl& decl = collector_->decls()[id];
  if (is_object_kind(decl.kind)) {
    if (tails.empty()) report_node(Code::MismatchedKinds, describe(id) + " cannot be used as a discrete range", name);
    return;
  }
  if (decl.kind != DeclKind::Type && decl.kind != DeclKind::Subtype) return;
  if (!tails.empty() && (tails.size() != 1 || tails[0].kind() != NodeKind::RangeConstraint)) return;
  switch (typing_.type_class(base_of_decl(id))) {
    case TypeClass::Real:
    case TypeClass::Physical:
    case TypeClass::Array:
    case TypeClass::Record:
    case TypeClass::Access:
    case TypeClass::File:
    case TypeClass::Protected:
      report_node(Code::MismatchedKinds, "Non-discrete " + describe(id) + " cannot be used in discrete range", name);
      return;
    default:
      return;
  }
}

// Actuals of generics that are no object: a type, a subprogram or a package is mapped,
// never an expression.
void Resolver::check_generic_actual(std::uint32_t formal, const SyntaxNode& element, std::uint32_t region) {
  const DeclKind kind = collector_->decls()[formal].kind;
  std::string_view what;
  switch (kind) {
    case DeclKind::GenericType: what = "type"; break;
    case DeclKind::GenericSubprogram: what = "subprogram"; break;
    case DeclKind::GenericPackage: what = "package"; break;
    default: return;
  }
  const SyntaxNode expression =
      first_of(actual_part_expression(element));
  if (expression.is_none()) return;
  switch (expression.kind()) {
    case NodeKind::LiteralExpression:
      // An operator symbol such as "=" names the operator functions.
      if (kind == DeclKind::GenericSubprogram && treelex::node_first_token(expression).kind() == TokenKind::StringLiteral) {
        check_operator_symbol(treelex::node_first_token(expression));
        return;
      }
      [[fallthrough]];
    case NodeKind::PhysicalLiteralExpression:
    case NodeKind::UnaryExpression:
    case NodeKind::BinaryExpression:
    case NodeKind::ParenthesizedExpressionOrAggregate:
    case NodeKind::QualifiedExpression:
    case NodeKind::Allocator:
      report_node(Code::MismatchedKinds, "Cannot map expression to " + std::string(what) + " generic", expression);
      return;
    case NodeKind::NameExpression:
      break;
    default:
      return;
  }
  if (kind != DeclKind::GenericSubprogram) return;
  // A simple name of one object.
  const SyntaxNode name = ast::NameExpression(expression).name().syntax();
  const SyntaxNode prefix = first_of(name);
  const SyntaxToken token = part_token(prefix, TokenKind::Identifier);
  if (token.is_none() || prefix.kind() != NodeKind::NameDesignatorPrefix || treelex::last_token(name) != token) return;
  const Lookup found = lookup(region, fold_token(token));
  if (found.status != Lookup::Status::Found || !found.complete || found.decls.size() != 1) return;
  if (!is_object_kind(collector_->decls()[found.decls[0]].kind)) return;
  report_node(Code::MismatchedKinds, "Cannot map " + describe(found.decls[0]) + " to subprogram generic", expression);
}

// The generic map of `package p is new q generic map (...)` against q's generics.
void Resolver::check_package_instance_map(const SyntaxNode& declaration, std::uint32_t package, std::uint32_t region) {
  if (!reporting() || package == none) return;
  const InterfaceLists* lists = collector_->interface_of(package);
  if (lists == nullptr || lists->generics.empty()) return;
  const SyntaxNode name =
      ast::PackageInstantiationDeclaration(declaration).package_instantiation_preamble().name().syntax();
  check_associations(ast::PackageInstantiationDeclaration(declaration).generic_map_aspect().association_list().syntax(),
                     *lists, true, treelex::last_token(name), region);
}

// `use name;` and `context name;` of a simple name.
bool Resolver::check_selected_unit_name(const SyntaxNode& name, bool use_clause) {
  std::size_t parts = 0;
  bool after_all = false;
  bool selects_from_all = false;
  for_each_node(name, [&](const SyntaxNode& part) {
    ++parts;
    if (after_all) selects_from_all = true;
    if (part.kind() == NodeKind::SelectedName && is_all_suffix(part)) after_all = true;
  });
  if (!reporting()) return true;
  if (selects_from_all) {
    report_node(Code::MismatchedKinds, "'.all' may not be the prefix of a selected name", name);
    return false;
  }
  if (parts != 1) return true;
  report_node(Code::MismatchedKinds,
              use_clause ? "Use clause must be a selected name" : "Context reference must be a selected name", name);
  return false;
}

void Resolver::check_record_constraint(std::span<const SyntaxNode> elements, const SyntaxNode& constraint,
                                       std::uint32_t record, const std::string& what) {
  // Named elements beside others: the others are positional associations.
  SyntaxNode positional;
  bool named = false;
  for (const SyntaxNode& element : elements) {
    if (!element_constraint_name(element).is_none()) {
      named = true;
    } else if (positional.is_none()) {
      positional = element;
    }
  }
  if (named) {
    report_node(Code::TooManyArguments, "Unexpected positional association for record " + quoted(collector_->decls()[record].name),
                positional);
  } else {
    report_node(Code::IllegalConstraint, "Array constraint cannot be used for " + what, constraint);
  }
}

// `entity work.name` that names a declaration of another kind.
void Resolver::check_entity_name(const SyntaxNode& name, const Chain& chain) {
  if (chain.decls.size() != 1 || !chain.complete || chain.last_token.is_none()) return;
  // The architecture in parentheses follows the entity's name.
  SyntaxToken last;
  for_each_node(name, [&](const SyntaxNode& part) {
    if (part.kind() != NodeKind::ParenthesizedName) last = treelex::last_token(part);
  });
  if (last != chain.last_token) return;
  const Decl& decl = collector_->decls()[chain.decls[0]];
  if (decl.kind == DeclKind::Entity || decl.kind == DeclKind::Alias || decl.kind == DeclKind::Library) return;
  if (!is_unit_like(decl.kind) && !is_object_kind(decl.kind)) return;
  report_node(Code::MismatchedKinds, describe(chain.decls[0]) + " does not denote an entity", name);
}

// `context lib.name` that names a declaration of another kind.
void Resolver::check_context_name(const SyntaxNode& name, const Chain& chain) {
  if (!reporting() || chain.status != Lookup::Status::Found || chain.decls.size() != 1 || !chain.complete ||
      chain.all || chain.last_token != treelex::last_token(name)) {
    return;
  }
  const Decl& decl = collector_->decls()[chain.decls[0]];
  if (decl.kind == DeclKind::Context || decl.kind == DeclKind::Alias || decl.kind == DeclKind::Library) return;
  if (!is_unit_like(decl.kind) && !is_object_kind(decl.kind)) return;
  report_node(Code::MismatchedKinds, describe(chain.decls[0]) + " does not denote a context declaration", name);
}

// `package p is new name` where name is a package without generics or an instance.
void Resolver::check_instantiated_package(const SyntaxNode& name, const Chain& chain) {
  if (!reporting() || chain.status != Lookup::Status::Found || chain.decls.size() != 1 || !chain.complete ||
      chain.all || chain.last_token != treelex::last_token(name)) {
    return;
  }
  const Decl& decl = collector_->decls()[chain.decls[0]];
  if (decl.kind == DeclKind::Package) {
    if (decl.inner == none) return;
    const InterfaceLists* lists = collector_->interface_of(decl.inner);
    if (lists == nullptr || !lists->generics.empty()) return;
  } else if (decl.kind != DeclKind::PackageInstance) {
    return;
  }
  report_node(Code::MismatchedKinds, quoted(decl.name) + " is not an uninstantiated generic package", name);
}

}  // namespace semantic::detail
