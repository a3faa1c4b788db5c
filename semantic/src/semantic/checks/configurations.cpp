// The architecture that a configuration's block configuration names.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

// `region` is the configuration's, which extends the region of its entity once that
// resolved; the architectures of that entity are known from linking the units.
void Resolver::check_block_architecture(const SyntaxNode& block, std::uint32_t region) {
  if (!reporting()) return;
  const SyntaxNode name = ast::BlockConfiguration(block).block_configuration_preamble().block_specification().syntax();
  if (name.is_none()) return;
  std::size_t parts = 0;
  for_each_node(name, [&](const SyntaxNode&) { ++parts; });
  const std::string text = type_mark_text(name);
  if (parts != 1 || text.empty() || text.find('.') != std::string::npos) return;
  const std::uint32_t entity_region = collector_->regions()[region].extends;
  if (entity_region == none) return;
  for (std::uint32_t u = 0; u < collector_->units().size(); ++u) {
    const Unit& unit = collector_->units()[u];
    if (unit.kind != DeclKind::Entity || unit.region != entity_region) continue;
    if (collector_->has_architecture(u, text)) {
      check_configured_labels(block, unit, text);
      return;
    }
    report_at(Code::Unresolved,
              "No architecture " + quoted(text) + " for entity '" + collector_->libraries()[unit.library].name + "." + unit.name +
                  "'",
              treelex::last_token(name));
    return;
  }
}

// The component configurations of an architecture's block configuration name instances
// of that architecture's own statement part; a label it does not declare configures
// nothing. Labels inside blocks and generates belong to nested block configurations.
void Resolver::check_configured_labels(const SyntaxNode& block, const Unit& entity, const std::string& architecture) {
  std::uint32_t region = none;
  std::uint32_t decl = none;
  for (const Unit& unit : collector_->units()) {
    if (unit.kind != DeclKind::Architecture || unit.library != entity.library || unit.primary != entity.name ||
        unit.name != architecture) {
      continue;
    }
    if (region != none) return;  // two of one name: the later one is a duplicate
    region = unit.region;
    decl = unit.decl;
  }
  if (region == none || decl == none || !collector_->regions()[region].complete) return;
  for_each_node(block, [&](const SyntaxNode& item) {
    if (item.kind() != NodeKind::ComponentConfiguration) return;
    const SyntaxNode labels = ast::InstantiationListList(ast::ComponentConfiguration(item)
                                                            .component_configuration_preamble()
                                                            .component_specification()
                                                            .instantiation_list())
                                  .syntax();
    for_each_token(labels, [&](const SyntaxToken& token) {
      if (token.kind() != TokenKind::Identifier) return;
      if (collector_->regions()[region].names.contains(fold_token(token))) return;
      report_at(Code::Unresolved, "No declaration of " + quoted(fold_token(token)) + " within " + describe(decl),
                token);
    });
  });
}

}  // namespace semantic::detail
