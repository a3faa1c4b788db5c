// What the resolve pass found names to denote, kept beside what the collect pass declared:
// the references of every unit in walk order, the declaration each name token resolved
// to, how often each declaration is named, and the declaration each subprogram body
// completes. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace semantic::detail {

// A name that resolved to exactly one declaration.
struct Reference {
  static constexpr std::uint32_t no_decl = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t source = no_decl;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::uint32_t decl = no_decl;  // the declaration a body completes stands for the body
};

enum class UseKind : std::uint8_t { AllOf, Single, LibraryAll, Opaque };

// What one name of a use clause makes visible.
struct UseItem {
  static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
  UseKind kind = UseKind::Opaque;
  std::uint32_t target = none;  // AllOf: region; LibraryAll: library
  std::string name;             // Single: the name made visible
  std::vector<std::uint32_t> decls;
  std::uint32_t source = none;  // the use clause's name, for related items
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

// A name as the analysis found it.
struct Lookup {
  enum class Status : std::uint8_t { Found, NotFound, GiveUp, Conflict } status = Status::NotFound;
  std::vector<std::uint32_t> decls;
  std::vector<const UseItem*> conflicting_uses;
  // Found: every region and use clause searched is known in full, so no declaration of
  // the name can be missing from `decls`.
  bool complete = true;
};

class NameTable {
 public:
  static constexpr std::uint32_t no_decl = Reference::no_decl;

  // A unit's references: a span of `references()`, known once the unit is resolved.
  struct UnitSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool resolved = false;
  };

  void begin_unit(std::uint32_t unit) { span_mut(unit).begin = references_.size(); }
  void end_unit(std::uint32_t unit) {
    UnitSpan& span = span_mut(unit);
    span.end = references_.size();
    span.resolved = true;
  }
  const UnitSpan& span(std::uint32_t unit) const {
    static const UnitSpan empty;
    return unit < spans_.size() ? spans_[unit] : empty;
  }
  const std::vector<Reference>& references() const { return references_; }

  // `reference` names `reference.decl`; `type`, when not none, is named with it (the type
  // of a literal or a unit).
  void add(const Reference& reference, std::uint32_t type) {
    references_.push_back(reference);
    at_[key(reference.source, reference.start)] = reference.decl;
    count_up(reference.decl);
    if (type != no_decl) count_up(type);
  }
  // The declaration the name at `offset` of `source` resolved to, or none.
  std::uint32_t at(std::uint32_t source, std::uint64_t offset) const {
    const auto it = at_.find(key(source, offset));
    return it == at_.end() ? no_decl : it->second;
  }
  std::uint32_t count(std::uint32_t decl) const { return decl < counts_.size() ? counts_[decl] : 0; }

  // What the use clauses of a region make visible, in their order.
  const std::vector<UseItem>& uses(std::uint32_t region) const {
    static const std::vector<UseItem> empty;
    return region < uses_.size() ? uses_[region] : empty;
  }
  // Room for the use clauses of `count` regions, so that adding to one leaves the others
  // where they are.
  void size_regions(std::size_t count) {
    if (uses_.size() < count) uses_.resize(count);
  }
  std::vector<UseItem>& uses_mut(std::uint32_t region) {
    if (region >= uses_.size()) uses_.resize(static_cast<std::size_t>(region) + 1);
    return uses_[region];
  }

  // The declaration a subprogram body completes, or none.
  std::uint32_t completes(std::uint32_t body) const {
    return body < completes_.size() ? completes_[body] : no_decl;
  }
  void set_completes(std::uint32_t body, std::uint32_t decl) {
    if (body >= completes_.size()) completes_.resize(static_cast<std::size_t>(body) + 1, no_decl);
    completes_[body] = decl;
  }

  // The region of the package a package instance or generic package stands for, or none.
  std::uint32_t instance_region(std::uint32_t decl) const {
    const auto it = instance_regions_.find(decl);
    return it == instance_regions_.end() ? no_decl : it->second;
  }
  void set_instance_region(std::uint32_t decl, std::uint32_t region) { instance_regions_[decl] = region; }

 private:
  static std::uint64_t key(std::uint32_t source, std::uint64_t offset) {
    return (static_cast<std::uint64_t>(source) << 40) | offset;
  }
  void count_up(std::uint32_t decl) {
    if (decl >= counts_.size()) counts_.resize(static_cast<std::size_t>(decl) + 1, 0);
    ++counts_[decl];
  }
  UnitSpan& span_mut(std::uint32_t unit) {
    if (unit >= spans_.size()) spans_.resize(static_cast<std::size_t>(unit) + 1);
    return spans_[unit];
  }

  std::vector<Reference> references_;
  std::unordered_map<std::uint64_t, std::uint32_t> at_;  // source and offset -> decl
  std::vector<std::uint32_t> counts_;                    // per declaration
  std::vector<std::uint32_t> completes_;                 // per subprogram body
  std::vector<UnitSpan> spans_;                          // per unit
  std::vector<std::vector<UseItem>> uses_;               // per region
  std::unordered_map<std::uint32_t, std::uint32_t> instance_regions_;  // by declaration
};

}  // namespace semantic::detail
