// What `Resolver::lookup` found for a name in a region, handed out again while nothing it
// read has changed: a name of a long unit is looked up again and again in the same regions.
// Internal to the library.
#pragma once

#include "semantic/collect/model.hpp"
#include "semantic/resolve/name_table.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace semantic::detail {

class LookupMemo {
 public:
  LookupMemo() = default;
  // A copy works over other regions and use clauses: it starts empty.
  LookupMemo(const LookupMemo&) {}
  LookupMemo& operator=(const LookupMemo&) = delete;

  // The lookup kept for `name` in `region`, or null. `version` tells what was read: a
  // lookup kept under another version is stale and is never handed out.
  const Lookup* find(std::uint32_t region, const HashedName& name, std::uint64_t version) const {
    const auto it = kept_.find(Probe{region, name});
    return it == kept_.end() || it->second.version != version ? nullptr : &it->second.found;
  }
  void keep(std::uint32_t region, const HashedName& name, std::uint64_t version, const Lookup& found) {
    Kept& kept = kept_[Key{region, std::string(name.text)}];
    kept.found = found;
    kept.version = version;
  }
  void clear() { kept_.clear(); }

 private:
  struct Key {
    std::uint32_t region;
    std::string name;
  };
  struct Probe {
    std::uint32_t region;
    const HashedName& name;
  };
  static std::size_t mix(std::uint32_t region, std::size_t hash) {
    return hash ^ (static_cast<std::size_t>(region) * 0x9e3779b97f4a7c15ULL);
  }
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const Key& key) const { return mix(key.region, std::hash<std::string_view>{}(key.name)); }
    std::size_t operator()(const Probe& probe) const { return mix(probe.region, probe.name.hash); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a.region == b.region && a.name == b.name; }
    bool operator()(const Probe& a, const Key& b) const { return a.region == b.region && a.name.text == b.name; }
    bool operator()(const Key& a, const Probe& b) const { return b.region == a.region && b.name.text == a.name; }
  };

  struct Kept {
    Lookup found;
    std::uint64_t version = 0;
  };
  std::unordered_map<Key, Kept, Hash, Equal> kept_;
};

}  // namespace semantic::detail
