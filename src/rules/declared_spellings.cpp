// Building and merging the cross-file table of declared spellings.
#include "rules/declared_spellings.hpp"

#include "config/path_text.hpp"
#include "rules/declared_names.hpp"
#include "syntax/children.hpp"
#include "syntax/node_accessors.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

std::string name_key(std::string_view text) {
  std::string key = utf8_lossy(text);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

namespace {

void record(std::vector<PackageItem>& items, std::string_view rule_id, const SyntaxToken& name) {
  if (name.is_none()) return;
  items.push_back(PackageItem{std::string(rule_id), utf8_lossy(name.text())});
}

void record_all(std::vector<PackageItem>& items, std::string_view rule_id, const std::vector<SyntaxToken>& names) {
  for (const SyntaxToken& name : names) record(items, rule_id, name);
}

// The (rule id, spelling) pairs of one item of a package's declarative part.
void record_package_item(std::vector<PackageItem>& items, const SyntaxNode& item) {
  switch (item.kind()) {
    case NodeKind::AliasDeclaration:
      record(items, "alias_declaration_503", first_identifier(item));
      break;
    case NodeKind::ConstantDeclaration:
      record_all(items, "constant_013", identifier_list_names(item));
      break;
    case NodeKind::FullTypeDeclaration: {
      record(items, "type_014", first_identifier(item));
      const treelex::ast::EnumerationTypeDefinition definition(
          treelex::child_node(item, NodeKind::EnumerationTypeDefinition));
      for (const SyntaxToken& literal : treelex::child_tokens(definition.enumeration_list().syntax(), treelex::TokenKind::Identifier)) {
        record(items, "type_501", literal);
      }
      break;
    }
    case NodeKind::IncompleteTypeDeclaration:
      record(items, "type_014", first_identifier(item));
      break;
    case NodeKind::SignalDeclaration:
      record_all(items, "signal_014", identifier_list_names(item));
      break;
    case NodeKind::SubprogramDeclaration: {
      const SyntaxNode spec = treelex::first_child(item);
      if (spec.is_none()) break;
      if (spec.kind() == NodeKind::FunctionSpecification) record(items, "function_010", first_identifier(spec));
      if (spec.kind() == NodeKind::ProcedureSpecification) record(items, "procedure_507", first_identifier(spec));
      break;
    }
    case NodeKind::SubtypeDeclaration:
      record(items, "subtype_002", first_identifier(item));
      break;
    case NodeKind::VariableDeclaration:
      record_all(items, "variable_011", identifier_list_names(item));
      break;
    default:
      break;
  }
}

void collect_entity(DeclaredSpellings& project, const SyntaxNode& entity) {
  const SyntaxToken name = treelex::ast::EntityDeclaration(entity).entity_declaration_preamble().identifier_token();
  if (name.is_none()) return;
  // The first declaration of a name in a document is the one kept.
  auto [it, inserted] = project.entities.try_emplace(name_key(name.text()));
  if (!inserted) return;
  it->second.generics = entity_interface_names(entity, NodeKind::GenericClause);
  it->second.ports = entity_interface_names(entity, NodeKind::PortClause);
}

void collect_package(DeclaredSpellings& project, const SyntaxNode& package) {
  const treelex::ast::PackageDeclaration declaration(package);
  const SyntaxToken name = declaration.package_preamble().identifier_token();
  if (name.is_none()) return;
  std::vector<PackageItem>& items = project.packages[name_key(name.text())];
  for (const SyntaxNode& item : treelex::child_nodes(declaration.package_declarative_part().syntax())) {
    record_package_item(items, item);
  }
}

}  // namespace

void collect_declared_names(DeclaredSpellings& project, const Document& document) {
  if (document.root.is_none()) return;
  // Entities declared earlier in this document than a same-named one from an earlier
  // record must still win inside the document, so the document is collected apart.
  DeclaredSpellings own;
  // Nodes are numbered as they end, so the subtree below the root is one run of ids and
  // disjoint units come in document order: a scan of the kinds finds the units without a
  // walk, and only a unit found is checked for an enclosing unit (those are not collected).
  const treelex::TreeView view(document.root);
  const std::uint32_t root = treelex::TreeView::id(document.root);
  const std::uint32_t first = view.first_in_subtree(root);
  const auto is_unit = [](NodeKind kind) {
    return kind == NodeKind::EntityDeclaration || kind == NodeKind::PackageDeclaration;
  };
  for (std::uint32_t node = first; node < root; ++node) {
    const NodeKind kind = view.kind(node);
    if (!is_unit(kind)) continue;
    bool enclosed = false;
    for (std::uint32_t up = view.parent(node); up != root && up != treelex::TreeView::none; up = view.parent(up)) {
      if (is_unit(view.kind(up))) {
        enclosed = true;
        break;
      }
    }
    if (enclosed) continue;
    if (kind == NodeKind::EntityDeclaration) {
      collect_entity(own, view.node(node));
    } else {
      collect_package(own, view.node(node));
    }
  }
  project = merge_project(std::move(project), std::move(own));
}

DeclaredSpellings merge_project(DeclaredSpellings receiving, DeclaredSpellings merged) {
  for (auto& [name, items] : merged.packages) {
    std::vector<PackageItem>& into = receiving.packages[name];
    if (into.empty()) {
      into = std::move(items);
    } else {
      into.insert(into.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }
  }
  for (auto& [name, interface] : merged.entities) receiving.entities.insert_or_assign(name, std::move(interface));
  return receiving;
}

DeclaredSpellings merge_projects_in_order(std::vector<DeclaredSpellings> records) {
  // Pairwise in order: earlier inputs are always the receiving side.
  while (records.size() > 1) {
    std::vector<DeclaredSpellings> next;
    next.reserve((records.size() + 1) / 2);
    for (std::size_t i = 0; i + 1 < records.size(); i += 2) {
      next.push_back(merge_project(std::move(records[i]), std::move(records[i + 1])));
    }
    if (records.size() % 2 == 1) next.push_back(std::move(records.back()));
    records = std::move(next);
  }
  return records.empty() ? DeclaredSpellings{} : std::move(records.front());
}

}  // namespace dulko
