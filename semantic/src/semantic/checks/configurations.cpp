// The architecture that a configuration's block configuration names; see configurations.hpp.
#include "semantic/checks/configurations.hpp"

#include "semantic/text.hpp"
#include "semantic/tree_reading.hpp"

#include <cstddef>
#include <string>

namespace semantic::detail {

namespace {

// The component configurations of an architecture's block configuration name instances
// of that architecture's own statement part; a label it does not declare configures
// nothing. Labels inside blocks and generates belong to nested block configurations.
void check_configured_labels(CheckHost& host, const Collector& collected, const SyntaxNode& block, const Unit& entity,
                             const std::string& architecture) {
  std::uint32_t region = none;
  std::uint32_t decl = none;
  for (const Unit& unit : collected.units()) {
    if (unit.kind != DeclKind::Architecture || unit.library != entity.library || unit.primary != entity.name ||
        unit.name != architecture) {
      continue;
    }
    if (region != none) return;  // two of one name: the later one is a duplicate
    region = unit.region;
    decl = unit.decl;
  }
  if (region == none || decl == none || !collected.regions()[region].complete) return;
  for_each_node(block, [&](const SyntaxNode& item) {
    if (item.kind() != NodeKind::ComponentConfiguration) return;
    const SyntaxNode labels = ast::InstantiationListList(ast::ComponentConfiguration(item)
                                                            .component_configuration_preamble()
                                                            .component_specification()
                                                            .instantiation_list())
                                  .syntax();
    for_each_token(labels, [&](const SyntaxToken& token) {
      if (token.kind() != TokenKind::Identifier) return;
      if (collected.regions()[region].names.contains(fold_token(token))) return;
      host.report_at(Code::Unresolved,
                     "No declaration of " + single_quoted(fold_token(token)) + " within " + host.describe(decl), token,
                     {});
    });
  });
}

}  // namespace

// `region` is the configuration's, which extends the region of its entity once that
// resolved; the architectures of that entity are known from linking the units.
void check_block_architecture(CheckHost& host, const Collector& collected, const SyntaxNode& block,
                              std::uint32_t region) {
  if (!host.reporting()) return;
  const SyntaxNode name = ast::BlockConfiguration(block).block_configuration_preamble().block_specification().syntax();
  if (name.is_none()) return;
  std::size_t parts = 0;
  for_each_node(name, [&](const SyntaxNode&) { ++parts; });
  const std::string text = type_mark_text(name);
  if (parts != 1 || text.empty() || text.find('.') != std::string::npos) return;
  const std::uint32_t entity_region = collected.regions()[region].extends;
  if (entity_region == none) return;
  for (std::uint32_t u = 0; u < collected.units().size(); ++u) {
    const Unit& unit = collected.units()[u];
    if (unit.kind != DeclKind::Entity || unit.region != entity_region) continue;
    if (collected.has_architecture(u, text)) {
      check_configured_labels(host, collected, block, unit, text);
      return;
    }
    host.report_at(Code::Unresolved,
                   "No architecture " + single_quoted(text) + " for entity '" +
                       collected.libraries()[unit.library].name + "." + unit.name + "'",
                   treelex::last_token(name), {});
    return;
  }
}

}  // namespace semantic::detail
