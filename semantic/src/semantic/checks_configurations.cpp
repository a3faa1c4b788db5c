// The architecture that a configuration's block configuration names.
#include "semantic/analyser.hpp"

namespace semantic::detail {

// `region` is the configuration's, which extends the region of its entity once that
// resolved; the architectures of that entity are known from linking the units.
void Analyser::check_block_architecture(const SyntaxNode& block, std::uint32_t region) {
  if (!reporting()) return;
  const SyntaxNode name = child_of(child_of(block, NodeKind::BlockConfigurationPreamble), NodeKind::Name);
  if (name.is_none()) return;
  std::size_t parts = 0;
  for_each_node(name, [&](const SyntaxNode&) { ++parts; });
  const std::string text = type_mark_text(name);
  if (parts != 1 || text.empty() || text.find('.') != std::string::npos) return;
  const std::uint32_t entity_region = regions_[region].extends;
  if (entity_region == none) return;
  for (std::uint32_t u = 0; u < units_.size(); ++u) {
    const Unit& unit = units_[u];
    if (unit.kind != DeclKind::Entity || unit.region != entity_region) continue;
    auto it = architectures_.find(u);
    if (it != architectures_.end() && std::find(it->second.begin(), it->second.end(), text) != it->second.end()) {
      return;
    }
    report_at(Code::Unresolved,
              "No architecture " + quoted(text) + " for entity '" + libraries_[unit.library].name + "." + unit.name +
                  "'",
              treelex::last_token(name));
    return;
  }
}

}  // namespace semantic::detail
