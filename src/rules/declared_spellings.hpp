// The cross-file table of declared name spellings: per package the items it declares (with
// the declared-spelling rule that checks their uses), per entity its generics and ports.
// Built per file in the index pass, merged in input order, then shared read-only.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/document.hpp"

namespace dulko {

/// One package item: the id of the rule that checks its uses, and its spelling as written.
struct PackageItem {
  std::string rule_id;
  std::string spelling;
  friend bool operator==(const PackageItem&, const PackageItem&) = default;
};

/// The interface of one entity declaration: generic and port names as written, in order.
struct EntityInterface {
  std::vector<std::string> generics;
  std::vector<std::string> ports;
  friend bool operator==(const EntityInterface&, const EntityInterface&) = default;
};

/// Declared spellings of all input files, keyed by name key (ASCII letters lowered).
struct DeclaredSpellings {
  /// Every recorded item of every package declaration of that name, in the order recorded.
  std::unordered_map<std::string, std::vector<PackageItem>> packages;
  /// The interface of the entity declaration of that name.
  std::unordered_map<std::string, EntityInterface> entities;
  friend bool operator==(const DeclaredSpellings&, const DeclaredSpellings&) = default;
};

/// Adds the package items and entity interfaces that `document` declares. Of two entities
/// of one name in one document the first is kept; a package declared twice keeps the items
/// of both. Packages and entities nested in other packages or entities are not recorded.
void collect_declared_names(DeclaredSpellings& project, const Document& document);

/// `receiving` with `merged` moved into it: package lists appended per name, entities of
/// `merged` replacing those of the same name.
DeclaredSpellings merge_project(DeclaredSpellings receiving, DeclaredSpellings merged);

/// The fold of per-file records in list order (the order of the inputs), so the result
/// does not depend on which file finished first: the last entity of a name wins, and
/// package lists hold the items of every file in input order.
DeclaredSpellings merge_projects_in_order(std::vector<DeclaredSpellings> records);

/// Calls `visit` with every item the project records for the packages `package_names`
/// (name keys), package by package in list order and item by item in recorded order.
/// Names the project does not hold give nothing.
template <class Visit>
void for_each_imported_item(const DeclaredSpellings& project, std::span<const std::string> package_names, Visit&& visit) {
  for (const std::string& name : package_names) {
    const auto found = project.packages.find(name);
    if (found == project.packages.end()) continue;
    for (const PackageItem& item : found->second) visit(item);
  }
}

/// The name key of a text: decoded as UTF-8 (invalid sequences replaced by U+FFFD), then
/// ASCII letters lowered and nothing else changed.
std::string name_key(std::string_view text);

}  // namespace dulko
