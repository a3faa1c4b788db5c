// Steps over the ports of a component and the inputs of a lint run that the cross-file
// lints share. Each `next_*` step answers the next item or nothing at the end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace dulko {

/// A position in the component's port order, for comparing modes with the entity's.
template <class Ports>
struct PortModeCursor {
  const Ports& component;
  const Ports& entity;
  std::size_t position = 0;
};

/// The next port of the component's order that the entity also declares and whose
/// driving or reading membership differs between the two.
template <class Ports>
std::optional<std::string> next_port_mode_mismatch(PortModeCursor<Ports>& cursor) {
  const auto& order = cursor.component.order;
  while (cursor.position < order.size()) {
    const auto& name = order[cursor.position++];
    const auto& entity_order = cursor.entity.order;
    if (std::find(entity_order.begin(), entity_order.end(), name) == entity_order.end()) continue;
    const bool entity_drives = cursor.entity.driving.count(name) != 0;
    const bool component_drives = cursor.component.driving.count(name) != 0;
    if (entity_drives != component_drives) return std::string(name);
    const bool entity_reads = cursor.entity.reading.count(name) != 0;
    const bool component_reads = cursor.component.reading.count(name) != 0;
    if (entity_reads != component_reads) return std::string(name);
  }
  return std::nullopt;
}

/// A position in the inputs (canonical path to path as listed) of a lint run.
template <class HasSource>
struct InputsCursor {
  const std::map<std::string, std::string>& inputs;
  HasSource has_source;  // bool(std::string_view path): the analysis project holds that file
  std::map<std::string, std::string>::const_iterator position;
  InputsCursor(const std::map<std::string, std::string>& in, HasSource has)
      : inputs(in), has_source(std::move(has)), position(in.begin()) {}
};

/// The next input that the analysis project holds neither under its canonical path nor
/// under the path as listed.
template <class HasSource>
std::optional<std::string> next_input_outside_project(InputsCursor<HasSource>& cursor) {
  while (cursor.position != cursor.inputs.end()) {
    const auto& [canonical, listed] = *cursor.position++;
    if (cursor.has_source(canonical)) continue;
    if (cursor.has_source(listed)) continue;
    return listed;
  }
  return std::nullopt;
}

}  // namespace dulko
