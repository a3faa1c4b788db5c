// Building and merging the design index. Everything is syntactic: a unit is known by
// its lower-cased simple name, whatever its library.
#include "lint/design_index.hpp"

#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "document/document.hpp"
#include "lint/unit_names.hpp"
#include "util/file_access.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;

std::string_view trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// An entity's ports replace a component's of the same name; otherwise the first stays.
void store_unit(std::map<std::string, Ports>& entities, std::string name, Ports&& ports) {
  auto [it, inserted] = entities.try_emplace(std::move(name));
  // `try_emplace` has already put empty ports in place for a new name, so `inserted` is what tells
  // those from ports stored earlier. A second entity of the same name does not replace the first.
  if (inserted || (ports.from_entity && !it->second.from_entity)) it->second = std::move(ports);
}

// One label met again: it keeps its unit only while every statement names the same one.
void store_instance(InstanceMap& instances, std::string label, std::optional<std::string>&& unit) {
  auto [it, inserted] = instances.try_emplace(std::move(label));
  if (inserted) {
    it->second = std::move(unit);
  } else if (it->second && (!unit || *unit != *it->second)) {
    // The reset is final: with `u1` met as adder, mux and adder again, the third statement finds
    // no unit and leaves it so. The label itself stays, so it still counts as an instance of the
    // architecture.
    it->second.reset();
  }
}

void add_units(Design& design, const SyntaxNode& root, NodeKind kind, std::string_view keyword) {
  std::vector<SyntaxNode> nodes;
  descendants_of_kind(root, kind, nodes);
  for (const SyntaxNode& node : nodes) {
    std::optional<std::string> name = lint_names::first_word_other_than(node, keyword);
    if (!name) continue;
    // The flag passed on here is what lets `store_unit` rank an entity above a component,
    // whichever is met first.
    store_unit(design.entities, std::move(*name), declared_ports(node, kind == NodeKind::EntityDeclaration));
  }
}

// The first four words from "architecture" on: architecture, its name, of, the entity.
std::optional<std::pair<std::string, std::string>> architecture_header(const SyntaxNode& body) {
  std::vector<std::string> words;
  visit_subtree_tokens(body, [&](const treelex::SyntaxToken& token) {
    std::string text = token_text_lower(token);
    // Words ahead of the keyword are skipped, and the visit ends at the fourth word kept.
    // `architecture rtl of adder` therefore returns the pair rtl, adder: architecture first,
    // entity second.
    if (words.empty() && text != "architecture") return true;
    words.push_back(std::move(text));
    return words.size() < 4;
  });
  if (words.size() < 4 || words[2] != "of") return std::nullopt;
  return std::make_pair(std::move(words[1]), std::move(words[3]));
}

void add_architectures(Design& design, const SyntaxNode& root) {
  std::vector<SyntaxNode> bodies;
  descendants_of_kind(root, NodeKind::ArchitectureBody, bodies);
  std::vector<SyntaxNode> statements;
  for (const SyntaxNode& body : bodies) {
    auto header = architecture_header(body);
    if (!header) continue;
    auto& [architecture, entity] = *header;
    design.architectures[entity].insert(architecture);
    // The entry is created even when the body instantiates nothing. `check_lint_751` then finds an
    // empty table and can report a label the architecture lacks; with no entry it would skip the
    // block.
    InstanceMap& instances = design.instances[entity + "." + architecture];
    statements.clear();
    descendants_of_kind(body, NodeKind::ComponentInstantiationStatement, statements);
    for (const SyntaxNode& statement : statements) {
      std::optional<std::string> label;
      bool labelled = false;
      std::size_t seen = 0;
      // Two tokens settle it: the first is kept as the possible label, and the second must be a
      // colon, as in `u1 : adder`. A statement without a label cannot be addressed by name and is
      // left out.
      visit_subtree_tokens(statement, [&](const treelex::SyntaxToken& token) {
        if (seen++ == 0) {
          label = token_text_lower(token);
          return true;
        }
        labelled = token.text() == ":";
        return false;
      });
      if (!labelled) continue;
      store_instance(instances, std::move(*label), instantiated_unit_name(statement));
    }
  }
}

}  // namespace

// Reads the ports from the text of each interface declaration, split at its first colon: names to
// the left, mode to the right. `a,b:inout bit` puts both names into `driving`, `reading` and
// `order`.
Ports declared_ports(const SyntaxNode& declaration, bool from_entity) {
  Ports ports;
  ports.from_entity = from_entity;
  std::vector<SyntaxNode> clauses;
  descendants_of_kind(declaration, NodeKind::PortClause, clauses);
  std::vector<SyntaxNode> objects;
  for (const SyntaxNode& clause : clauses) {
    objects.clear();
    descendants_of_kind(clause, NodeKind::InterfaceObjectDeclaration, objects);
    for (const SyntaxNode& object : objects) {
      const std::string text = compact_text_lower(object);
      const std::size_t colon = text.find(':');
      if (colon == std::string::npos) continue;
      // The mode is tested right at the character after the colon, which relies on the compacted
      // text having no blank there.
      const std::string_view mode = std::string_view(text).substr(colon + 1);
      const bool inout = mode.starts_with("inout");
      const bool driving = inout || mode.starts_with("out") || mode.starts_with("buffer");
      // Whatever does not drive reads, which covers in, linkage and a port without a mode. Out and
      // buffer ports count as driving only.
      const bool reading = inout || !driving;
      std::string_view names = std::string_view(text).substr(0, colon);
      while (true) {
        const std::size_t comma = names.find(',');
        // For the last name `comma` is `npos`, and `substr` then takes all that is left; the loop
        // must therefore end after storing the name, not before.
        const std::string_view name = trim_blanks(names.substr(0, comma));
        if (!name.empty()) {
          if (driving) ports.driving.emplace(name);
          if (reading) ports.reading.emplace(name);
          ports.order.emplace_back(name);
        }
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
      }
    }
  }
  return ports;
}

void add_to_design_index(Design& design, const Document& document) {
  // A tree from text with syntax errors may lack ports or architectures, and the cross-file lints
  // would report the gaps as disagreements in other files.
  if (!document.parse_messages.empty() || document.root.is_none()) return;
  add_units(design, document.root, NodeKind::EntityDeclaration, "entity");
  add_units(design, document.root, NodeKind::ComponentDeclaration, "component");
  add_architectures(design, document.root);
}

// Goes through the same `store_unit` and `store_instance` as the indexing of a single file, so the
// rules for repeated names hold across parts too. Parts must come in input order, because among
// equals the first ports stay. `complete` is not touched.
void merge_design_index(Design& design, Design&& part) {
  for (auto& [name, ports] : part.entities) store_unit(design.entities, name, std::move(ports));
  // `merge` moves over only the names not yet present; duplicates stay behind in `part`.
  for (auto& [entity, names] : part.architectures) design.architectures[entity].merge(names);
  for (auto& [key, instances] : part.instances) {
    // A key that is new takes the whole table, even an empty one, so an architecture without
    // instances keeps its entry.
    auto [it, inserted] = design.instances.try_emplace(key);
    if (inserted) {
      it->second = std::move(instances);
      continue;
    }
    for (auto& [label, unit] : instances) store_instance(it->second, label, std::move(unit));
  }
}

Design build_design_index(std::span<const std::filesystem::path> paths) {
  Design design;
  for (const std::filesystem::path& path : paths) {
    // The check pass reports a file that cannot be read; here it only stays out.
    std::string text;
    // A true result means that reading failed.
    if (read_file_bytes(path, text)) continue;
    const Document document = build_document(std::move(text));
    add_to_design_index(design, document);
  }
  return design;
}

}  // namespace dulko
