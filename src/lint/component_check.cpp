// lint_750: a component declaration whose ports disagree with the entity of its name.
// An instance binds to the component, so the design then connects something other than
// what its text suggests.
#include <algorithm>

#include "syntax/subtree.hpp"
#include "document/document.hpp"
#include "lint/cross_file_lints.hpp"
#include "lint/unit_names.hpp"

namespace dulko {
namespace {

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Names of `from` that `other` lacks, in the order of `from` (repeats kept).
std::vector<std::string> names_missing_from(const std::vector<std::string>& from, const std::vector<std::string>& other) {
  std::vector<std::string> out;
  for (const std::string& name : from) {
    // Only presence counts, not how often a name occurs: `a, a` against `a` gives an empty list.
    if (!holds(other, name)) out.push_back(name);
  }
  return out;
}

// Component ports that the entity has too but drives or reads differently, in the
// component's order.
std::vector<std::string> mode_mismatches(const Ports& component, const Ports& entity) {
  std::vector<std::string> out;
  for (const std::string& name : component.order) {
    // A port that the entity lacks is already listed by `names_missing_from`; comparing modes here
    // would report it a second time.
    if (!holds(entity.order, name)) continue;
    // Modes are compared by direction, not by keyword. An inout port is in both sets, so inout
    // against in differs in driving alone, which is enough, while out against buffer counts as
    // equal.
    const bool driving_differs = component.driving.contains(name) != entity.driving.contains(name);
    const bool reading_differs = component.reading.contains(name) != entity.reading.contains(name);
    if (driving_differs || reading_differs) out.push_back(name);
  }
  return out;
}

}  // namespace

// Gathers everything that is wrong with one component into a single finding, so a component with a
// missing port and a wrong mode gives one message with two parts.
LintFindings check_lint_750(const Document& document, std::string_view path, const Design& design) {
  LintFindings findings;
  if (document.root.is_none() || design.entities.empty()) return findings;
  std::vector<treelex::SyntaxNode> components;
  descendants_of_kind(document.root, treelex::NodeKind::ComponentDeclaration, components);
  for (const treelex::SyntaxNode& component : components) {
    std::optional<std::string> name = lint_names::first_word_other_than(component, "component");
    if (!name) continue;
    const auto entity = design.entities.find(*name);
    // The index also keeps ports that came from a component declaration when it met no entity of
    // that name. Such an entry is no standard to measure by, since it would compare one component
    // with another.
    if (entity == design.entities.end() || !entity->second.from_entity) continue;
    const Ports ports = declared_ports(component, false);
    std::vector<std::string> parts;
    const auto missing = names_missing_from(entity->second.order, ports.order);
    if (!missing.empty()) parts.push_back(message_with_name_list("does not declare", missing));
    const auto extra = names_missing_from(ports.order, entity->second.order);
    if (!extra.empty()) parts.push_back(message_with_name_list("declares, which the entity does not have,", extra));
    const auto modes = mode_mismatches(ports, entity->second);
    if (!modes.empty()) parts.push_back(message_with_name_list("gives a different mode to", modes));
    // Order is judged only when names and modes agree, because a missing or extra port makes the
    // two lists unequal by itself. Ports `a, b` against `b, a` end up here.
    if (parts.empty() && ports.order != entity->second.order) parts.emplace_back("declares its ports in a different order");
    if (parts.empty()) continue;
    std::string message = "Component '" + *name + "' does not match entity '" + *name + "': it ";
    // Each part is a phrase that follows "it", so two parts read "it does not declare ...; and it
    // gives a different mode to ...".
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i != 0) message += "; and it ";
      message += parts[i];
    }
    message +=
        ". An instance binds to the component, so the two disagreeing means the design connects something other "
        "than it reads like.";
    // A component without an anchor is still reported, at position 0.
    const std::uint64_t anchor = node_anchor(component).value_or(0);
    findings.push_back(make_lint_finding(document, path, "lint_750", anchor, std::move(message)));
  }
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
