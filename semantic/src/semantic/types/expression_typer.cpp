// Types of expressions and names; see expression_typer.hpp.
#include "semantic/types/expression_typer.hpp"

#include "semantic/tree_reading.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace semantic::detail {

namespace {

using Kind = Typed::Kind;

}  // namespace

// The lookup is returned by reference into the cache, and a call with another region clears that
// cache. A caller has to finish with the result before asking about a different region, as
// `type_operator` does.
const Lookup& ExpressionTyper::operator_lookup(TypingHost& host, std::uint32_t region, const std::string& name) {
  // Long expressions repeat their operators; each is looked up once per region.
  if (operator_cache_region_ != region) {
    // Entries are keyed by name alone, so they hold for one region at a time. Without this, the
    // `"+"` found in the previous region would be returned for the new one.
    operator_cache_.clear();
    operator_cache_region_ = region;
  }
  auto it = operator_cache_.find(name);
  // A failed lookup is stored too, so an operator that is not found costs one lookup per region as
  // well.
  if (it == operator_cache_.end()) it = operator_cache_.emplace(name, host.lookup(region, name)).first;
  return it->second;
}

// A literal gets a kind rather than a type of its own, and overload resolution receives that kind
// as an argument. The first token alone decides it.
Typed ExpressionTyper::type_literal(const SyntaxNode& node) const {
  Typed t;
  SyntaxToken token = treelex::node_first_token(node);
  if (token.is_none()) return t;
  t.literal = true;
  t.token = token;
  switch (token.kind()) {
    case TokenKind::AbstractLiteral:
      // The point decides: `10` and `1e3` are universal integers, `1.0` is a universal real.
      t.kind = token.text().find('.') == std::string_view::npos ? Kind::UniversalInteger
                                                                : Kind::UniversalReal;
      break;
    case TokenKind::CharacterLiteral:
      t.kind = Kind::Character;
      break;
    case TokenKind::StringLiteral:
      t.kind = Kind::String;
      break;
    case TokenKind::BitStringLiteral:
      t.kind = Kind::BitString;
      break;
    case TokenKind::Null:
      t.kind = Kind::Null;
      break;
    default:
      // A fresh value is returned, so the `literal` flag and token set above do not leak into an
      // unknown result.
      return Typed::unknown();
  }
  return t;
}

// Operators are resolved like function calls: the quoted name is looked up, then its declarations
// compete for the operand types. An uncertain region gives unknown before any lookup, even when
// candidates would be visible.
Typed ExpressionTyper::type_operator(TypingHost& host, const std::string& name, const TypedArguments& args,
                                    std::uint32_t region) {
  if (host.region_uncertain(region)) return Typed::unknown();
  const Lookup& found = operator_lookup(host, region, name);
  if (found.status != Lookup::Status::Found || found.decls.empty()) return Typed::unknown();
  return host.overloads().resolve_call(found.decls, args, name);
}

Typed ExpressionTyper::type_operator_checked(TypingHost& host, const SyntaxToken& op, const TypedArguments& args,
                                            std::uint32_t region) {
  const std::string name = operator_name(op);
  Typed result = type_operator(host, name, args, region);
  // The match check runs when no type came out, whatever the cause, including an uncertain region
  // or a failed lookup. It does not alter the result, which stays unknown.
  if (!result.known()) host.check_operator_match(op, name, args, region);
  return result;
}

// Appends one entry per association element to `args`, with an empty formal for a positional one.
// On false, `args` may already hold the elements before the one that failed, so the caller must
// drop it.
bool ExpressionTyper::type_arguments(TypingHost& host, const SyntaxNode& paren, std::uint32_t region, int depth,
                                     TypedArguments& args) {
  bool ok = true;
  for_each_node(ast::ParenthesizedName(paren).association_list().syntax(), [&](const SyntaxNode& element) {
    // `for_each_node` cannot be stopped early, so after a failure the remaining elements are
    // visited and skipped.
    if (!ok) return;
    if (element.kind() != NodeKind::AssociationElement) return;
    std::string formal = formal_name(element);
    // `formal_name` answers `?` for a formal that is more than a simple name, such as `p(0) => x`.
    // Its argument cannot be matched to a parameter by name, so the whole call is given up.
    if (formal == "?") {
      ok = false;
      return;
    }
    SyntaxNode expression = actual_expression(element);
    if (expression.is_none()) {
      ok = false;
      return;
    }
    // This is where the depth grows. The recursion runs from `type_expression` through `type_name`
    // to here and back, and `type_name` stops it once the depth exceeds the limit.
    args.emplace_back(std::move(formal), type_expression(host, expression, region, depth + 1));
  });
  return ok;
}

// The type of an attribute of a value or type mark; `argument` is the parenthesis that
// follows it, if any, which the attribute takes.
Typed ExpressionTyper::type_attribute(TypingHost& host, const std::string& attribute, bool type_mark,
                                     std::uint32_t type, const SyntaxNode& argument, bool& takes_argument) {
  // Every path sets this flag for the caller, which skips the following parenthesis only when it
  // is true. Otherwise the parenthesis is applied to the attribute's result.
  takes_argument = false;
  static const std::unordered_set<std::string> boolean_results = {
      "event", "active", "stable", "quiet", "ascending", "driving"};
  if (boolean_results.contains(attribute)) {
    takes_argument = attribute == "stable" || attribute == "quiet" || attribute == "ascending";
    return Typed::of(host.type_context().boolean_type);
  }
  if (attribute == "length") {
    takes_argument = true;
    // The check can only report. The result is a universal integer even for a dimension that does
    // not exist.
    check_dimension(host, type, argument);
    return Typed::universal(Kind::UniversalInteger);
  }
  if (attribute == "image" || attribute == "instance_name" || attribute == "path_name" ||
      attribute == "simple_name") {
    takes_argument = attribute == "image";
    return Typed::of(host.type_context().string_type);
  }
  if (attribute == "pos") {
    takes_argument = true;
    return Typed::universal(Kind::UniversalInteger);
  }
  const bool array_like = attribute == "left" || attribute == "right" || attribute == "high" ||
                          attribute == "low" || attribute == "range" ||
                          attribute == "reverse_range";
  if (array_like) {
    takes_argument = true;
    check_dimension(host, type, argument);
  }
  static const std::unordered_set<std::string> scalar_results = {
      "left", "right", "high", "low", "val", "succ", "pred", "leftof", "rightof", "value"};
  // These give the prefix's type only for a scalar type mark: `integer'left` is an integer, while
  // `v'left` of an array object falls through to unknown, as its index type is not worked out
  // here.
  if (type_mark && scalar_results.contains(attribute) && TypeContext::is_scalar_class(host.type_context().type_class(type))) {
    takes_argument = true;
    return Typed::of(type);
  }
  takes_argument = true;
  return Typed::unknown();
}

// `a'length(N)` and the like name a dimension of an array.
void ExpressionTyper::check_dimension(TypingHost& host, std::uint32_t type, const SyntaxNode& argument) {
  // Everything that cannot be judged from the text returns silently: an absent argument, a type
  // that is not an array, more than one element, or an index that is not a plain literal.
  if (argument.is_none() || !host.reporting()) return;
  const TypeInfo* info = host.type_context().info(type);
  if (info == nullptr || info->type_class != TypeClass::Array) return;
  SyntaxNode list = ast::ParenthesizedName(argument).association_list().syntax();
  NodeList elements = node_children(list);
  if (elements.size() != 1) return;
  SyntaxNode expression = actual_expression(elements[0]);
  if (expression.is_none() || expression.kind() != NodeKind::LiteralExpression) return;
  SyntaxToken token = treelex::node_first_token(expression);
  if (token.kind() != TokenKind::AbstractLiteral) return;
  const std::string_view text = token.text();
  // Nine digits are at most 999999999, which fits 32 bits, so the conversion below cannot overflow
  // or throw. Literals with underscores, a base or an exponent fail the digit test and are left
  // unchecked.
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return;
  }
  const std::uint32_t index = static_cast<std::uint32_t>(std::stoul(std::string(text)));
  // Dimensions count from 1. For an array with 2 dimensions, 1 and 2 pass, while 0 and 3 are
  // reported.
  if (index >= 1 && index <= info->dims) return;
  host.report_node(Code::DimensionMismatch,
              "Index " + std::to_string(index) + " out of range for array with " +
                  plural(info->dims, "dimension") + ", expected 1 to " + std::to_string(info->dims),
              expression);
}

Typed ExpressionTyper::type_name(TypingHost& host, const SyntaxNode& name, std::uint32_t region, int depth) {
  // Deeper calls (arguments of arguments) are not typed: the expression is unknown.
  if (depth > TypeContext::max_depth) return Typed::unknown();
  // The name is typed from left to right. The host resolves the leading parts to declarations, `i`
  // marks where the rest begins, and each further part turns the current state into the next. A
  // part that does not fit the state makes the whole name unknown.
  const NodeList parts = node_children(name);
  std::size_t i = 0;
  std::vector<std::uint32_t> decls = host.quiet_prefix(parts, region, i);
  if (decls.empty()) return Typed::unknown();
  // What the name denotes so far: a value, a type mark or a set of overloads.
  Typed value;
  std::uint32_t mark = none;
  std::string designator;
  bool overloaded = false;
  if (decls.size() == 1 && !host.collected_decls()[decls[0]].overloadable) {
    const Decl& decl = host.collected_decls()[decls[0]];
    if (is_object_kind(decl.kind)) {
      value = Typed::of(host.type_context().value_type(decls[0]));
      // The object is kept only while the name is the object itself. Any later part replaces
      // `value`, so `s` carries it and `s(0)` does not.
      value.object = decls[0];
    } else if (decl.kind == DeclKind::Type || decl.kind == DeclKind::Subtype) {
      mark = host.base_of_decl(decls[0]);
      if (mark == none) return Typed::unknown();
    } else {
      return Typed::unknown();
    }
  } else {
    for (std::uint32_t id : decls) {
      // A set that mixes overloadable and other declarations cannot be resolved as a call.
      if (!host.collected_decls()[id].overloadable) return Typed::unknown();
    }
    if (host.region_uncertain(region)) return Typed::unknown();
    overloaded = true;
    designator = host.collected_decls()[decls[0]].name;
  }
  // An attribute of a type mark or of a value; it may take the next part as its argument.
  const auto attribute_part = [&](const SyntaxNode& part, bool of_type_mark, std::uint32_t prefix) {
    // Returns false for an attribute without a designator or with a signature. Otherwise it stores
    // the result in `value` and steps `i` over an argument it takes. In `a'length(1)`, `i` goes
    // from 1 to 2 here and the loop moves it to 3, so `(1)` is not read as an index.
    SyntaxToken attribute = part_designator(part);
    if (attribute.is_none() || !ast::AttributeName(part).signature().syntax().is_none()) return false;
    SyntaxNode argument =
        i + 1 < parts.size() && parts[i + 1].kind() == NodeKind::ParenthesizedName ? parts[i + 1] : SyntaxNode();
    bool takes = false;
    value = type_attribute(host, fold_token(attribute), of_type_mark, prefix, argument, takes);
    if (takes && !argument.is_none()) ++i;
    return true;
  };
  for (; i < parts.size(); ++i) {
    const SyntaxNode& part = parts[i];
    // The first part after an overloaded name settles the call. A parenthesis is its argument list
    // and is used up: `f(1)` passes 1 and does not index the result of `f`. Before any other part
    // the call has no arguments, and that part is then applied to its result.
    if (overloaded) {
      overloaded = false;
      TypedArguments args;
      if (part.kind() == NodeKind::ParenthesizedName) {
        if (!type_arguments(host, part, region, depth, args)) return Typed::unknown();
        value = host.overloads().resolve_call(decls, args, designator);
        continue;
      }
      value = host.overloads().resolve_call(decls, args, designator);
    }
    if (mark != none) {
      if (part.kind() == NodeKind::ParenthesizedName) {
        // A type conversion.
        NodeList elements = node_children(ast::ParenthesizedName(part).association_list().syntax());
        // The conversion has the mark's type whatever its operand is, so the operand is not typed.
        if (elements.size() != 1) return Typed::unknown();
        value = Typed::of(mark);
        mark = none;
        continue;
      }
      if (part.kind() == NodeKind::AttributeName) {
        if (!attribute_part(part, true, mark)) return Typed::unknown();
        // Clearing the mark records that the name now denotes a value; a mark still set after the
        // loop makes the name unknown.
        mark = none;
        continue;
      }
      return Typed::unknown();
    }
    // Further parts need one definite type. A set of possible types left by overload resolution,
    // or a universal result, ends here.
    if (value.kind != Kind::Type) return Typed::unknown();
    const TypeInfo* info = host.type_context().info(value.type);
    switch (part.kind()) {
      case NodeKind::SelectedName: {
        if (info == nullptr || info->type_class != TypeClass::Record) return Typed::unknown();
        SyntaxToken suffix = part_token(part, TokenKind::Identifier);
        if (suffix.is_none()) return Typed::unknown();
        // Record elements are the names declared in the record's own region. The suffix is folded
        // to match them, and it must have exactly one declaration.
        auto it = host.collected_regions()[info->record_region].names.find(fold_token(suffix));
        if (it == host.collected_regions()[info->record_region].names.end() || it->second.size() != 1) {
          return Typed::unknown();
        }
        value = Typed::of(host.type_context().value_type(it->second[0]));
        break;
      }
      case NodeKind::ParenthesizedName: {
        if (info == nullptr || info->type_class != TypeClass::Array) return Typed::unknown();
        NodeList elements = node_children(ast::ParenthesizedName(part).association_list().syntax());
        if (elements.size() == 1) {
          SyntaxNode index = actual_expression(elements[0]);
          // A single element with a formal, as in `x(n => 1)`, is not an index and is left
          // unknown.
          if (index.is_none() || !formal_name(elements[0]).empty()) return Typed::unknown();
          if (is_range_expression(index)) {
            value = Typed::of(value.type);  // a slice
            break;
          }
          // A name may denote a subtype or a range: a slice, which this layer leaves open.
          if (index.kind() == NodeKind::NameExpression) return Typed::unknown();
        }
        // Every dimension needs its index: with two dimensions, `m(1, 2)` gives the element type
        // and `m(1)` is unknown.
        if (elements.size() != info->dims) return Typed::unknown();
        value = Typed::of(info->element);
        break;
      }
      case NodeKind::AttributeName:
        if (!attribute_part(part, false, value.type)) return Typed::unknown();
        break;
      default:
        return Typed::unknown();
    }
    if (value.kind == Kind::Unknown) return value;
  }
  // The name ended while still overloaded, as with a bare enumeration literal or a function called
  // without arguments, so it is resolved with an empty argument list.
  if (overloaded) {
    value = host.overloads().resolve_call(decls, {}, designator);
    // Enumeration literals alone may have exactly the types that declare them.
    const bool literals = std::all_of(decls.begin(), decls.end(),
                                      [&](std::uint32_t id) { return host.collected_decls()[id].kind == DeclKind::EnumLiteral; });
    if (value.kind == Kind::Set && literals) value.literal = true;
  }
  // A type mark on its own is not a value and has no type as an expression.
  if (mark != none) return Typed::unknown();
  return value;
}

// An expression's type, evaluated with a stack of its own: operands nest as deep as an
// expression is long.
Typed ExpressionTyper::type_expression(TypingHost& host, const SyntaxNode& root, std::uint32_t region, int depth) {
  // A composite node is met twice: first to push its operands, then, once `expanded`, to combine
  // their types. For `a + b * c` the values become a, b, c, then a and the product, then the sum.
  // Each finished node leaves exactly one entry in `values`, and a new case must keep to that, or
  // an operator would take the wrong operands.
  struct Frame {
    SyntaxNode node;
    bool expanded = false;
  };
  std::vector<Frame> stack{{root, false}};
  std::vector<Typed> values;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    // The node is copied because `frame` refers into the stack, and the pushes and pops below can
    // invalidate it. For the same reason `expanded` is set before the operands are pushed.
    const SyntaxNode node = frame.node;
    const NodeKind kind = node.kind();
    const bool composite = kind == NodeKind::BinaryExpression || kind == NodeKind::UnaryExpression;
    if (composite && !frame.expanded) {
      frame.expanded = true;
      // Children are pushed so that the first operand is typed first.
      NodeList operands = node_children(node);
      // An incomplete expression, such as one with an operand missing, still leaves its one value,
      // so the operators around it find what they pop.
      if (operands.size() != (kind == NodeKind::BinaryExpression ? 2u : 1u)) {
        stack.pop_back();
        values.push_back(Typed::unknown());
        continue;
      }
      for (std::size_t k = operands.size(); k > 0; --k) stack.push_back({operands[k - 1], false});
      continue;
    }
    stack.pop_back();
    switch (kind) {
      case NodeKind::BinaryExpression: {
        // The second operand was typed last and is therefore on top.
        Typed rhs = std::move(values.back());
        values.pop_back();
        Typed lhs = std::move(values.back());
        values.pop_back();
        SyntaxToken op;
        for_each_token(node, [&](const SyntaxToken& t) {
          if (op.is_none()) op = t;
        });
        // A range has no type as a value, so it must not reach operator lookup, where it could be
        // reported as an operator without a match.
        if (op.is_none() || op.kind() == TokenKind::To || op.kind() == TokenKind::Downto) {
          values.push_back(Typed::unknown());
          break;
        }
        TypedArguments args;
        // Operands are positional, hence the empty formals, and the left one must come first.
        args.emplace_back(std::string(), std::move(lhs));
        args.emplace_back(std::string(), std::move(rhs));
        values.push_back(type_operator_checked(host, op, args, region));
        break;
      }
      case NodeKind::UnaryExpression: {
        Typed operand = std::move(values.back());
        values.pop_back();
        SyntaxToken op;
        for_each_token(node, [&](const SyntaxToken& t) {
          if (op.is_none()) op = t;
        });
        if (op.is_none()) {
          values.push_back(Typed::unknown());
          break;
        }
        TypedArguments args;
        args.emplace_back(std::string(), std::move(operand));
        values.push_back(type_operator_checked(host, op, args, region));
        break;
      }
      case NodeKind::LiteralExpression:
        values.push_back(type_literal(node));
        break;
      case NodeKind::PhysicalLiteralExpression: {
        SyntaxNode unit = ast::PhysicalLiteralExpression(node).physical_literal().name().syntax();
        NodeList parts = node_children(unit);
        std::size_t next = 0;
        std::vector<std::uint32_t> decls = host.quiet_prefix(parts, region, next);
        // The unit has to be the whole name and a single declaration. `10 ns` then takes the base
        // type of the physical type that declares `ns`.
        if (decls.size() == 1 && next == parts.size() &&
            host.collected_decls()[decls[0]].kind == DeclKind::PhysicalUnit) {
          values.push_back(Typed::of(host.base_of_decl(host.collected_decls()[decls[0]].type_of)));
        } else {
          values.push_back(Typed::unknown());
        }
        break;
      }
      case NodeKind::NameExpression:
        // The depth is passed on unchanged: long or nested operators do not count towards the
        // limit, only call arguments do.
        values.push_back(type_name(host, ast::NameExpression(node).name().syntax(), region, depth));
        break;
      case NodeKind::Name:
        values.push_back(type_name(host, node, region, depth));
        break;
      case NodeKind::QualifiedExpression:
        // The mark alone gives the type; the operand is neither typed nor checked against it.
        values.push_back(Typed::of(host.base_of_mark(ast::QualifiedExpression(node).type_mark().syntax(), region)));
        break;
      case NodeKind::ParenthesizedExpressionOrAggregate: {
        SyntaxNode list = ast::ParenthesizedExpressionOrAggregate(node).element_association_list().syntax();
        NodeList elements = node_children(list);
        // One element without choices is plain grouping, as in `(a + b)`. Both `(1, 2)` and
        // `(others => x)` are aggregates, whose type depends on where they stand.
        if (elements.size() == 1 && ast::ElementAssociation(elements[0]).element_choices().syntax().is_none()) {
          // A parenthesized expression: typed as what it holds.
          SyntaxNode inner = treelex::first_child(elements[0]);
          if (!inner.is_none()) {
            // No value is pushed here, since the inner expression will leave the one that stands
            // for the parentheses.
            stack.push_back({inner, false});
            break;
          }
        }
        Typed aggregate;
        aggregate.kind = Kind::Aggregate;
        values.push_back(aggregate);
        break;
      }
      default:
        values.push_back(Typed::unknown());
        break;
    }
  }
  if (values.size() != 1) return Typed::unknown();
  return std::move(values.back());
}

}  // namespace semantic::detail
