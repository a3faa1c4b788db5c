// The checks over all declarations, once every unit is resolved: duplicates in a region
// and what it extends, declarations that a region leaves without their completion, and
// names used before their declaration in the same unit. They read the collected model and
// what the resolve pass found, and add to the driver's findings. Internal to the library.
#pragma once

#include "semantic/analysis.hpp"
#include "semantic/collect/collector.hpp"
#include "semantic/collect/model.hpp"
#include "semantic/resolve/name_table.hpp"
#include "semantic/resolve/resolver.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace semantic::detail {

class DeclarationChecks {
 public:
  DeclarationChecks(const Collector& collected, Resolver& resolver, Findings& findings);
  void run();

 private:
  void report(Code code, std::string message, std::uint32_t source, std::uint64_t start, std::uint64_t end,
              std::vector<RelatedItem> related = {});
  SourceRange range_of(std::uint32_t id) const;

  // Whether `later` may stand beside `earlier` with the same name in one declarative region
  // (or in a region and its extension).
  bool compatible(const Decl& earlier, const Decl& later) const;
  void check_duplicates(std::uint32_t r);
  bool region_has(std::uint32_t r, const std::string& name, DeclKind kind,
                  const std::function<bool(const Decl&)>& accept) const;
  // Regions that extend `r` (a package body of a package, a protected body).
  std::vector<std::uint32_t> extensions_of(std::uint32_t r) const;
  void check_completions(std::uint32_t r);
  // Names used before their declaration in the same unit.
  void check_use_before_declaration();
  bool visible_elsewhere(std::uint32_t region, const std::string& name);

  const Collector& collected_;
  Resolver& resolver_;  // the regions a name is looked up in, from its cache
  const NameTable& names_;
  Findings& findings_;
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> extended_by_;
};

}  // namespace semantic::detail
