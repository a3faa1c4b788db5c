// Routines that give VHDL meaning to parts of the tree for the design rules: clocked or
// combinational processes, assignment targets and their parts, names read, instantiated
// units and case selectors. All texts they give are lowered, so names compare without case.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parser/node_kind.hpp"
#include "syntax/node.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

/// A lowered text and the byte offset where its first token's text starts.
struct TextAtOffset {
  std::string text;
  std::uint64_t offset = 0;
  friend bool operator==(const TextAtOffset&, const TextAtOffset&) = default;
};

/// One selector after the base of a target: a record element after "." (`Field`, in
/// `field`) or the comma-separated parts inside one pair of parentheses (`Index`, in
/// `index`, each trimmed, empty parts kept).
struct TargetSelector {
  enum class Kind : std::uint8_t { Field, Index };
  Kind kind = Kind::Field;
  std::string field;
  std::vector<std::string> index;

  static TargetSelector make_field(std::string text) { return {Kind::Field, std::move(text), {}}; }
  static TargetSelector make_index(std::vector<std::string> parts) { return {Kind::Index, {}, std::move(parts)}; }
  friend bool operator==(const TargetSelector&, const TargetSelector&) = default;
};

/// An assignment target split into its base name and selectors.
struct TargetPath {
  std::string base;
  std::vector<TargetSelector> selectors;
  friend bool operator==(const TargetPath&, const TargetPath&) = default;
};

/// The 8 signal-assignment kinds, in their fixed order.
inline constexpr std::array<treelex::NodeKind, 8> signal_assignment_kinds{
    treelex::NodeKind::ConcurrentSimpleSignalAssignment, treelex::NodeKind::ConcurrentConditionalSignalAssignment,
    treelex::NodeKind::ConcurrentSelectedSignalAssignment, treelex::NodeKind::SimpleWaveformAssignment,
    treelex::NodeKind::ConditionalWaveformAssignment,     treelex::NodeKind::SelectedWaveformAssignment,
    treelex::NodeKind::SimpleForceAssignment,             treelex::NodeKind::ConditionalForceAssignment,
};

/// The 11 assignment kinds: the signal assignments, then the three variable assignments.
inline constexpr std::array<treelex::NodeKind, 11> assignment_kinds{
    treelex::NodeKind::ConcurrentSimpleSignalAssignment, treelex::NodeKind::ConcurrentConditionalSignalAssignment,
    treelex::NodeKind::ConcurrentSelectedSignalAssignment, treelex::NodeKind::SimpleWaveformAssignment,
    treelex::NodeKind::ConditionalWaveformAssignment,     treelex::NodeKind::SelectedWaveformAssignment,
    treelex::NodeKind::SimpleForceAssignment,             treelex::NodeKind::ConditionalForceAssignment,
    treelex::NodeKind::SimpleVariableAssignment,          treelex::NodeKind::ConditionalVariableAssignment,
    treelex::NodeKind::SelectedVariableAssignment,
};

/// The first node below `node` to end, which is its lowest id: the nodes below a node are
/// the ids from this one up to its own (`node` itself when it has no child node).
std::uint32_t first_ending_descendant(const treelex::TreeView& view, std::uint32_t node);

bool is_signal_assignment_kind(treelex::NodeKind kind);
bool is_assignment_kind(treelex::NodeKind kind);

/// Whether the node's compact text holds "rising_edge(", "falling_edge(" or "'event".
bool is_clock_condition(const treelex::SyntaxNode& node);

/// Whether a process is not combinational: it waits, has no sensitivity list, or tests a
/// clock edge somewhere.
bool is_sequential_process(const treelex::SyntaxNode& process);

/// The compact text of an assignment's first `NameTarget` child at its first token's text
/// start; none for other targets (an aggregate) and empty targets.
std::optional<TextAtOffset> assignment_target(const treelex::SyntaxNode& assignment);

/// The signal-assignment targets at and below `node`: the node's own first, then grouped by
/// kind in the order of `signal_assignment_kinds`, each kind in document order.
std::vector<TextAtOffset> assignment_targets(const treelex::SyntaxNode& node);

/// Splits a (compact) target text into base and selectors; accepts any text.
TargetPath parse_target_path(std::string_view text);

/// Appends the names `node` reads, in post-order; the target name of an assignment is not
/// a read, nor any index inside it. Not de-duplicated.
void collect_read_names(const treelex::SyntaxNode& node, std::vector<TextAtOffset>& names);

/// The name of the unit an instantiation statement instantiates, lowered, without the
/// keyword, the library or an architecture; none when it has no instantiated unit.
std::optional<std::string> instantiated_unit_name(const treelex::SyntaxNode& statement);

/// The selector of a case statement when it is a single token (and the statement has no
/// label and is no matching case).
std::optional<std::string> case_selector_text(const treelex::SyntaxNode& case_statement);

}  // namespace dulko
