// How the passes read the syntax tree: through treelex's typed accessors, with a switch
// over the kinds where a node's kind varies, and the folded spelling of names. Internal
// to the library.
#pragma once

#include "semantic/collect/model.hpp"
#include "semantic/text.hpp"
#include "syntax/children.hpp"
#include "syntax/node_accessors.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace semantic::detail {

namespace ast = treelex::ast;

inline std::string fold_token(const SyntaxToken& token) {
  const std::string_view text = token.text();
  if (token.kind() == TokenKind::CharacterLiteral) return std::string(text);
  if (token.kind() == TokenKind::Identifier && !text.empty() && text.front() == '\\') {
    return std::string(text);
  }
  return ascii_lower(text);
}

template <class F>
void for_each_node(const SyntaxNode& node, F&& f) {
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (SyntaxNode child = treelex::children_next_node(it); !child.is_none();
       child = treelex::children_next_node(it)) {
    f(child);
  }
}

// The child tokens are found without a handle for the children passed over.
template <class F>
void for_each_token(const SyntaxNode& node, F&& f) {
  for (const SyntaxToken& token : treelex::child_tokens(node)) f(token);
}

// The token of `kind` that designates a part of a name (its prefix or a tail); none for a
// part without one (parenthesised and external names). The designator is the one token
// of these kinds that the layouts of the other parts hold.
inline SyntaxToken part_token(const SyntaxNode& part, TokenKind kind) {
  switch (part.kind()) {
    case NodeKind::NameDesignatorPrefix:
    case NodeKind::SelectedName:
    case NodeKind::AttributeName:
      return treelex::child_token(part, kind);
    default:
      return {};
  }
}

// The designator of a name part: an identifier, an operator symbol or a character.
inline SyntaxToken part_designator(const SyntaxNode& part) {
  SyntaxToken token = part_token(part, TokenKind::Identifier);
  if (token.is_none()) token = part_token(part, TokenKind::StringLiteral);
  if (token.is_none()) token = part_token(part, TokenKind::CharacterLiteral);
  return token;
}

// The label of a statement or generate alternative, which its layout puts before any
// other child node; none when it has none.
inline SyntaxNode statement_label(const SyntaxNode& statement) {
  if (statement.is_none()) return {};
  SyntaxNode first = treelex::first_child(statement);
  return !first.is_none() && first.kind() == NodeKind::StmtLabel ? first : SyntaxNode();
}

// The identifier list, subtype indication and initial value of an object declaration of
// any class; none where its kind has no such part.
struct ObjectDeclarationParts {
  SyntaxNode identifiers;
  SyntaxNode indication;
  SyntaxNode initial_value;
};

inline ObjectDeclarationParts object_declaration_parts(const SyntaxNode& node) {
  switch (node.kind()) {
    case NodeKind::ConstantDeclaration: {
      const ast::ConstantDeclaration d(node);
      return {d.identifier_list().syntax(), d.subtype_indication().syntax(), d.initial_value().syntax()};
    }
    case NodeKind::SignalDeclaration: {
      const ast::SignalDeclaration d(node);
      return {d.identifier_list().syntax(), d.subtype_indication().syntax(), d.initial_value().syntax()};
    }
    case NodeKind::VariableDeclaration: {
      const ast::VariableDeclaration d(node);
      return {d.identifier_list().syntax(), d.subtype_indication().syntax(), d.initial_value().syntax()};
    }
    case NodeKind::FileDeclaration: {
      const ast::FileDeclaration d(node);
      return {d.identifier_list().syntax(), d.subtype_indication().syntax(), {}};
    }
    case NodeKind::InterfaceObjectDeclaration: {
      const ast::InterfaceObjectDeclaration d(node);
      return {d.identifier_list().syntax(), d.subtype_indication().syntax(), d.initial_value().syntax()};
    }
    case NodeKind::InterfaceFileDeclaration: {
      const ast::InterfaceFileDeclaration d(node);
      return {d.identifier_list().syntax(), d.subtype_indication().syntax(), {}};
    }
    default:
      return {};
  }
}

// Whether the subprogram-kind token of a header or instance is `function`.
inline bool is_function_kind(const SyntaxToken& token) {
  return !token.is_none() && token.kind() == TokenKind::Function;
}

// The element subtype of an array type definition, bounded or not.
inline SyntaxNode array_element_indication(const SyntaxNode& definition) {
  if (definition.kind() == NodeKind::UnboundedArrayDefinition) {
    return ast::UnboundedArrayDefinition(definition).subtype_indication().syntax();
  }
  return ast::ConstrainedArrayDefinition(definition).subtype_indication().syntax();
}

// Whether a binary expression is a range (`to` or `downto`).
inline bool is_range_operator(const SyntaxNode& binary) {
  const SyntaxToken op = ast::BinaryExpression(binary).binary_operator_token();
  return !op.is_none() && (op.kind() == TokenKind::To || op.kind() == TokenKind::Downto);
}

// Whether a selected name ends in `.all`.
inline bool is_all_suffix(const SyntaxNode& selected) {
  const SyntaxToken suffix = ast::SelectedName(selected).suffix_token();
  return !suffix.is_none() && suffix.kind() == TokenKind::All;
}

// The expression slot of an association element's actual (an `ActualPartExpression`),
// or none for `open` and subtype actuals.
inline SyntaxNode actual_part_expression(const SyntaxNode& element) {
  return ast::ActualPartExpression(ast::AssociationElement(element).actual_part().actual_part_body()).syntax();
}

// The first tail of `kind` of a name, or none.
inline SyntaxNode first_tail(const SyntaxNode& name, NodeKind kind) {
  for (const SyntaxNode& tail : ast::Name(name).name_tails()) {
    if (tail.kind() == kind) return tail;
  }
  return {};
}

// The `for … ` part of a component binding in a declarative part, in either of its forms.
inline SyntaxNode configuration_specification_preamble(const SyntaxNode& node) {
  if (node.kind() == NodeKind::SimpleConfigurationSpecification) {
    return ast::SimpleConfigurationSpecification(node).component_configuration_preamble().syntax();
  }
  return ast::CompoundConfigurationSpecification(node).component_configuration_preamble().syntax();
}

// The name an alias declares: its first identifier, character literal or operator symbol.
inline SyntaxToken alias_designator(const SyntaxNode& alias) {
  static constexpr treelex::TokenKindSet designators{TokenKind::Identifier, TokenKind::CharacterLiteral,
                                                     TokenKind::StringLiteral};
  return treelex::child_token(alias, designators);
}

// The designator in a subprogram's header: an identifier or an operator symbol.
inline SyntaxToken designator_of(const SyntaxNode& header) {
  switch (header.kind()) {
    case NodeKind::ProcedureSpecification: return ast::ProcedureSpecification(header).designator_token();
    case NodeKind::FunctionSpecification: return ast::FunctionSpecification(header).designator_token();
    case NodeKind::InterfaceProcedureSpecification: return ast::InterfaceProcedureSpecification(header).designator_token();
    case NodeKind::InterfaceFunctionSpecification: return ast::InterfaceFunctionSpecification(header).designator_token();
    default: return {};
  }
}

inline bool is_expression_kind(NodeKind kind) {
  switch (kind) {
    case NodeKind::LiteralExpression:
    case NodeKind::PhysicalLiteralExpression:
    case NodeKind::UnaryExpression:
    case NodeKind::BinaryExpression:
    case NodeKind::ParenthesizedExpressionOrAggregate:
    case NodeKind::Allocator:
    case NodeKind::NameExpression:
    case NodeKind::QualifiedExpression:
    case NodeKind::Name:
      return true;
    default:
      return false;
  }
}

inline bool is_concurrent_statement(NodeKind kind) {
  switch (kind) {
    case NodeKind::BlockStatement:
    case NodeKind::ProcessStatement:
    case NodeKind::ConcurrentProcedureCallOrComponentInstantiationStatement:
    case NodeKind::ConcurrentAssertionStatement:
    case NodeKind::ConcurrentSimpleSignalAssignment:
    case NodeKind::ConcurrentConditionalSignalAssignment:
    case NodeKind::ConcurrentSelectedSignalAssignment:
    case NodeKind::ComponentInstantiationStatement:
    case NodeKind::ForGenerateStatement:
    case NodeKind::IfGenerateStatement:
    case NodeKind::CaseGenerateStatement:
      return true;
    default:
      return false;
  }
}

// The type mark of a subtype indication or name as written, folded and without blanks;
// empty when it is more than a (selected) name, so that it never makes two profiles equal.
inline std::string type_mark_text(const SyntaxNode& name) {
  if (name.is_none() || name.kind() != NodeKind::Name) return {};
  std::string text;
  bool first = true;
  bool plain = true;
  for_each_node(name, [&](const SyntaxNode& part) {
    if (!plain) return;
    if (first) {
      first = false;
      SyntaxToken token = part_token(part, TokenKind::Identifier);
      if (part.kind() != NodeKind::NameDesignatorPrefix || token.is_none()) {
        plain = false;
        return;
      }
      text = fold_token(token);
    } else if (part.kind() == NodeKind::SelectedName) {
      SyntaxToken token = part_token(part, TokenKind::Identifier);
      if (token.is_none()) {
        plain = false;
        return;
      }
      text += '.';
      text += fold_token(token);
    } else if (part.kind() == NodeKind::AttributeName) {
      plain = false;
    }
    // Constraints (index or range) do not change the type mark.
  });
  return plain ? text : std::string();
}

inline SyntaxNode subtype_mark(const SyntaxNode& indication) {
  return ast::SubtypeIndication(indication).type_mark().syntax();
}

// The names the collect pass takes for dependencies: `lib.unit` of a use clause or context
// reference.
struct DependencyName {
  std::string library;
  std::string unit;
  SyntaxToken at;
};

inline std::vector<DependencyName> dependency_names(const SyntaxNode& name_list) {
  std::vector<DependencyName> out;
  for_each_node(name_list, [&](const SyntaxNode& name) {
    if (name.kind() != NodeKind::Name) return;
    SyntaxNode prefix;
    SyntaxNode second;
    for_each_node(name, [&](const SyntaxNode& part) {
      if (prefix.is_none()) {
        prefix = part;
      } else if (second.is_none()) {
        second = part;
      }
    });
    if (prefix.is_none() || second.is_none() || second.kind() != NodeKind::SelectedName) return;
    SyntaxToken lib = part_token(prefix, TokenKind::Identifier);
    SyntaxToken unit = part_token(second, TokenKind::Identifier);
    if (lib.is_none() || unit.is_none()) return;
    out.push_back({fold_token(lib), fold_token(unit), unit});
  });
  return out;
}

// Child nodes, in order: the few that a name or a list mostly has are held in place,
// without an allocation.
class NodeList {
 public:
  static constexpr std::size_t in_place = 6;

  void push_back(SyntaxNode node) {
    if (size_ < in_place) {
      near_[size_++] = std::move(node);
      return;
    }
    if (size_ == in_place) {
      far_.reserve(2 * in_place);
      for (SyntaxNode& n : near_) far_.push_back(std::move(n));
    }
    far_.push_back(std::move(node));
    ++size_;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const SyntaxNode* data() const { return size_ <= in_place ? near_.data() : far_.data(); }
  SyntaxNode* data() { return size_ <= in_place ? near_.data() : far_.data(); }
  const SyntaxNode& operator[](std::size_t i) const { return data()[i]; }
  SyntaxNode& operator[](std::size_t i) { return data()[i]; }
  const SyntaxNode& front() const { return data()[0]; }
  const SyntaxNode& back() const { return data()[size_ - 1]; }
  const SyntaxNode* begin() const { return data(); }
  const SyntaxNode* end() const { return data() + size_; }
  operator std::span<const SyntaxNode>() const { return {data(), size_}; }

 private:
  std::array<SyntaxNode, in_place> near_;
  std::vector<SyntaxNode> far_;  // all of them, once there are more than `in_place`
  std::size_t size_ = 0;
};

// The child nodes of `node`, in order.
NodeList node_children(const SyntaxNode& node);

// The expression of an association element, or none (for `open` and the like).
inline SyntaxNode actual_expression(const SyntaxNode& element) {
  const SyntaxNode expression = actual_part_expression(element);
  if (expression.is_none()) return {};
  return treelex::first_child(expression);
}

// The simple name of an association's formal, or empty.
inline std::string formal_name(const SyntaxNode& element) {
  SyntaxNode formal = ast::AssociationElement(element).formal().syntax();
  if (formal.is_none()) return {};
  SyntaxNode name = ast::Formal(formal).formal_part().syntax();
  const NodeList parts = node_children(name);
  if (parts.size() != 1 || parts[0].kind() != NodeKind::NameDesignatorPrefix) return "?";
  SyntaxToken token = part_token(parts[0], TokenKind::Identifier);
  return token.is_none() ? std::string("?") : fold_token(token);
}

// Whether `node` is a range: `a to b` or `a downto b`.
inline bool is_range_expression(const SyntaxNode& node) {
  if (node.is_none()) return false;
  return node.kind() == NodeKind::BinaryExpression && is_range_operator(node);
}

// The designator of the operator `token` stands for: `"and"`, `"+"`.
inline std::string operator_name(const SyntaxToken& token) {
  std::string name(1, '"');
  name += ascii_lower(token.text());
  name += '"';
  return name;
}

}  // namespace semantic::detail
