// The design index: what all inputs of a run declare (entity and component ports,
// architectures, labelled instances), read from token texts alone. The cross-file lints
// read it to learn about files other than the one they check.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "syntax/node.hpp"

namespace dulko {

class Document;

/// The ports of one entity or component, by direction.
struct Ports {
  /// Ports of mode out, inout or buffer.
  std::set<std::string> driving;
  /// Ports of mode in, inout or linkage, or without a mode.
  std::set<std::string> reading;
  /// Every port name in declaration order; a name declared twice stands twice.
  std::vector<std::string> order;
  bool from_entity = false;
  bool operator==(const Ports&) const = default;
};

/// Label to the instantiated unit; none when the statement names no unit or the label
/// was met with different units.
using InstanceMap = std::map<std::string, std::optional<std::string>>;

/// The index over all inputs; every name is lower case (ASCII letters only).
struct Design {
  /// Entity or component name to its ports; an entity's ports win over a component's.
  std::map<std::string, Ports> entities;
  /// Entity name to the names of its architectures (never an empty set).
  std::map<std::string, std::set<std::string>> architectures;
  /// "entity.architecture" to the instances of that architecture body.
  std::map<std::string, InstanceMap> instances;
  /// Whether the index covers every file the library map names; set by the driver.
  bool complete = false;
  bool operator==(const Design&) const = default;
};

/// The ports of an `EntityDeclaration` or `ComponentDeclaration` node.
Ports declared_ports(const treelex::SyntaxNode& declaration, bool from_entity);

/// Adds what one parsed file declares to `design`, as if that file came after every file
/// added before. A document with syntax errors adds nothing.
void add_to_design_index(Design& design, const Document& document);

/// Adds `part` (the index of later files) to `design`; merging the per-file indexes in
/// input order gives the index of all files at once.
void merge_design_index(Design& design, Design&& part);

/// The index of the files at `paths`, in order, each read from disk; unreadable files, what
/// is not a regular file or is over 2 GB, and files with syntax errors are left out. `complete` is false.
Design build_design_index(std::span<const std::filesystem::path> paths);

}  // namespace dulko
