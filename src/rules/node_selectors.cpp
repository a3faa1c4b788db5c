// Selectors over the nodes-by-kind index of a rule run.
#include "rules/node_selectors.hpp"

#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "rules/rule_context.hpp"
#include "tokens/token_kind.hpp"
#include "syntax/children.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

// Joins the entries of all clauses into one list, following the index order of the clauses, so the
// result does not show where one clause ends and the next begins.
std::vector<InterfaceName> clause_interface_names(const RuleContext& ctx, NodeKind clause_kind) {
  std::vector<InterfaceName> out;
  for (const SyntaxNode& clause : ctx.nodes(clause_kind)) {
    for (InterfaceName& entry : interface_list_names(clause_interface_list(clause))) out.push_back(std::move(entry));
  }
  return out;
}

// Walks all port clauses again on each call and keeps one mode. Because a missing mode is replaced
// before the comparison, `port (a : bit)` is found under `In` and a port never appears under two
// modes.
std::vector<SyntaxToken> ports_of_mode(const RuleContext& ctx, treelex::Keyword mode) {
  std::vector<SyntaxToken> out;
  for (InterfaceName& entry : clause_interface_names(ctx, NodeKind::PortClause)) {
    if (entry.mode.value_or(treelex::Keyword::In) == mode) out.push_back(std::move(entry.name));
  }
  return out;
}

// The holder kinds are walked one after the other, so the result is not in document order. A
// function with both a declaration and a body adds two specifications, and a naming rule over this
// list sees its name twice.
std::vector<SyntaxNode> subprogram_specifications(const RuleContext& ctx, NodeKind spec_kind) {
  std::vector<SyntaxNode> out;
  for (NodeKind holder : {NodeKind::SubprogramBody, NodeKind::SubprogramDeclaration}) {
    for (const SyntaxNode& node : ctx.nodes(holder)) {
      SyntaxNode spec = subprogram_specification(node);
      // The none test comes before the kind test, since a holder may have no specification to ask
      // for its kind.
      if (!spec.is_none() && spec.kind() == spec_kind) out.push_back(std::move(spec));
    }
  }
  return out;
}

// The specification serves only as the filter; the body itself is returned. It is copied, not
// moved, because the index still owns the node.
std::vector<SyntaxNode> subprogram_bodies(const RuleContext& ctx, NodeKind spec_kind) {
  std::vector<SyntaxNode> out;
  for (const SyntaxNode& body : ctx.nodes(NodeKind::SubprogramBody)) {
    const SyntaxNode spec = subprogram_specification(body);
    if (!spec.is_none() && spec.kind() == spec_kind) out.push_back(body);
  }
  return out;
}

// One declaration can add several tokens: `signal a, b : bit;` gives a and b separately, so a rule
// can report each name at its own place.
std::vector<SyntaxToken> declared_object_names(const RuleContext& ctx, NodeKind declaration_kind) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& node : ctx.nodes(declaration_kind)) {
    for (SyntaxToken& name : identifier_list_names(node)) out.push_back(std::move(name));
  }
  return out;
}

std::vector<SyntaxToken> statement_labels(const RuleContext& ctx, NodeKind statement_kind) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& node : ctx.nodes(statement_kind)) {
    SyntaxToken label = statement_label(node);
    if (!label.is_none()) out.push_back(std::move(label));
  }
  return out;
}

// The result can be shorter than `nodes`, so positions in the two must not be paired up.
std::vector<SyntaxToken> identifiers_of_nodes(std::span<const SyntaxNode> nodes) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& node : nodes) {
    SyntaxToken name = first_identifier(node);
    if (!name.is_none()) out.push_back(std::move(name));
  }
  return out;
}

std::vector<SyntaxToken> next_entity_name_part(std::span<const SyntaxNode> nodes, bool library) {
  std::vector<SyntaxToken> out;
  std::vector<SyntaxToken> parts;
  for (const SyntaxNode& node : nodes) {
    // The vector is reused to save allocations and must be emptied each round, since the call
    // below appends to it; otherwise parts of an earlier name would be taken for this one.
    parts.clear();
    append_name_identifiers(treelex::child_node(node, NodeKind::Name), parts);
    // For `work.counter` the parts are work and counter: a clear flag gives counter, a set flag
    // gives work. A bare `counter` gives counter or nothing, because its only part is the entity
    // and no library is written.
    if (!library && !parts.empty()) out.push_back(parts.back());
    if (library && parts.size() >= 2) out.push_back(parts.front());
  }
  return out;
}

// The node is kept beside its names so that a caller can search the same subprogram for them. A
// header without parameters still adds a pair, with an empty name list.
std::vector<std::pair<std::vector<SyntaxToken>, SyntaxNode>> next_body_parameter_names(std::span<const SyntaxNode> nodes) {
  std::vector<std::pair<std::vector<SyntaxToken>, SyntaxNode>> out;
  for (const SyntaxNode& node : nodes) {
    const SyntaxNode spec = subprogram_specification(node);
    if (spec.is_none()) continue;
    out.emplace_back(subprogram_parameter_names(spec), node);
  }
  return out;
}

std::vector<SyntaxNode> next_port_declaration(std::span<const SyntaxNode> nodes, NodeKind declaration_kind) {
  std::vector<SyntaxNode> out;
  for (const SyntaxNode& node : nodes) {
    const SyntaxNode list = treelex::child_node(node, NodeKind::InterfaceList);
    if (list.is_none()) continue;
    for (treelex::SyntaxElement child : treelex::children(list)) {
      // Only direct children of the list are tested; declarations nested deeper are not found
      // here, unlike in `next_interface_object_name`, which searches all descendants.
      if (child.is_node(declaration_kind)) out.push_back(std::move(child).as_node());
    }
  }
  return out;
}

// Equal names are kept, not merged, so a caller looking for duplicates can still see them.
std::vector<SyntaxToken> next_interface_list_names(std::span<const SyntaxNode> interface_lists,
                                                   std::span<const SyntaxToken> further) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& list : interface_lists) {
    append_interface_list_names(list, out);
  }
  out.insert(out.end(), further.begin(), further.end());
  return out;
}

std::vector<std::string> next_interface_object_name(std::span<const SyntaxNode> nodes) {
  std::vector<std::string> out;
  std::vector<SyntaxNode> declarations;
  for (const SyntaxNode& node : nodes) {
    declarations.clear();
    descendants_of_kind(node, NodeKind::InterfaceObjectDeclaration, declarations);
    for (const SyntaxNode& declaration : declarations) {
      visit_subtree_tokens(declaration, [&](const SyntaxToken& token) {
        std::string text = token_text_lower(token);
        // Returning false at the colon ends the visit of this declaration, which keeps the type
        // and default value out of the names. For `constant A, B : integer` the result gains "a"
        // and "b". The text is already lowered, so CONSTANT is skipped as well.
        if (text == ":") return false;
        if (text != "," && text != "constant") out.push_back(std::move(text));
        return true;
      });
    }
  }
  return out;
}

}  // namespace dulko
