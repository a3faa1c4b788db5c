// Turning a style rule's `Violation` (byte offsets) into a `RunFinding` (lines and
// columns), which every report and the worker protocol read.
#include "service/diagnostic.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "document/document.hpp"
#include "util/byte_words.hpp"

namespace dulko {

namespace {

// Rule ids come from constant tables, so the same id is mostly the same bytes; the text is
// compared too, as a local rule's id may live where another one lived before.
SharedText rule_text(std::string_view id) {
  struct Slot {
    const char* data = nullptr;
    SharedText text;
  };
  // A run names a few hundred ids at most; ids of one table lie close together, so their
  // addresses are mixed before they pick a slot.
  constexpr std::size_t slot_bits = 9;
  thread_local std::array<Slot, std::size_t{1} << slot_bits> recent;
  const std::uint64_t mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(id.data())) *
                              0x9E3779B97F4A7C15u;
  Slot& slot = recent[static_cast<std::size_t>(mixed >> (64 - slot_bits))];
  if (slot.data == id.data() && same_bytes(slot.text.view(), id)) return slot.text;
  slot.text = SharedText(id);
  slot.data = id.data();
  return slot.text;
}

// Fills the empty `diagnostic`. `V` is `const Violation&` or `Violation&&`; texts are
// copied from the one and moved out of the other.
template <class V>
void fill_diagnostic(RunFinding& diagnostic, PositionCursor& positions, V&& violation, const SharedText& rule,
                     const SharedText& severity, bool fix_positions, bool with_columns) {
  diagnostic.rule = rule;
  diagnostic.severity = severity;
  diagnostic.message = std::forward<V>(violation).message;
  diagnostic.fixable = violation.fix.has_value() && !violation.unsafe_fix;
  if (!with_columns) {
    diagnostic.line = positions.line_at(violation.start);
    return;
  }
  const std::string_view text = positions.text();
  const LineStartIndex& line_starts = positions.starts();
  const LongLineColumns* columns = positions.columns();
  const bool is_utf8 = positions.is_utf8();
  const auto position = [&](std::uint64_t offset) { return positions.at(offset); };
  // A fix's edits mostly lie on the finding's line, after its start: measured on from
  // the position before, not from the start of the line after a search of all lines.
  const auto position_after = [&](std::uint64_t from, std::pair<std::uint64_t, std::uint64_t> at,
                                  std::uint64_t offset) {
    if (offset == from) return at;
    return offset_to_line_col_after(text, line_starts, columns, is_utf8, from, at.first, at.second, offset);
  };
  const std::pair<std::uint64_t, std::uint64_t> start_position = position(violation.start);
  const auto [line, column] = start_position;
  diagnostic.line = line;
  diagnostic.column = column;
  if (!diagnostic.fixable || !fix_positions) {
    return;
  }

  using Edit = std::conditional_t<std::is_const_v<std::remove_reference_t<V>>, const FixEdit, FixEdit>;
  // Most fixes are one edit: nothing to order or merge, and no lists for it.
  if (violation.fix->size() == 1) {
    Edit& edit = violation.fix->front();
    const std::pair<std::uint64_t, std::uint64_t> edit_start = position_after(violation.start, start_position, edit.start);
    const auto [start_line, start_column] = edit_start;
    const auto [end_line, end_column] = position_after(edit.start, edit_start, edit.end);
    diagnostic.fix.reserve(1);
    if constexpr (std::is_const_v<Edit>) {
      diagnostic.fix.push_back(Replacement{start_line, start_column, end_line, end_column, edit.replacement});
    } else {
      diagnostic.fix.push_back(Replacement{start_line, start_column, end_line, end_column, std::move(edit.replacement)});
    }
    return;
  }
  std::vector<Edit*> edits;
  edits.reserve(violation.fix->size());
  for (auto& edit : *violation.fix) {
    edits.push_back(&edit);
  }
  std::stable_sort(edits.begin(), edits.end(),
                   [](const Edit* a, const Edit* b) { return edit_applies_before(*a, *b); });

  // Edits of the same range become one, their texts in order.
  std::vector<FixEdit> merged;
  merged.reserve(edits.size());
  for (Edit* edit : edits) {
    if (!merged.empty() && merged.back().start == edit->start && merged.back().end == edit->end) {
      merged.back().replacement += edit->replacement;
    } else if constexpr (std::is_const_v<Edit>) {
      merged.push_back(*edit);
    } else {
      merged.push_back(std::move(*edit));
    }
  }

  diagnostic.fix.reserve(merged.size());
  for (auto& edit : merged) {
    const auto [start_line, start_column] = position(edit.start);
    const auto [end_line, end_column] = position(edit.end);
    diagnostic.fix.push_back(Replacement{start_line, start_column, end_line, end_column,
                                         std::move(edit.replacement)});
  }
}

template <class V>
RunFinding make_diagnostic(PositionCursor& positions, V&& violation) {
  RunFinding diagnostic;
  fill_diagnostic(diagnostic, positions, std::forward<V>(violation), rule_text(violation.rule_id),
                  finding_severity(violation.severity_error), true, true);
  return diagnostic;
}

}  // namespace

// Made once and shared: a text made per finding is hashed and looked up each time.
const SharedText& finding_severity(bool error) {
  static const SharedText error_text("error");
  static const SharedText warning_text("warning");
  return error ? error_text : warning_text;
}

RunFinding build_diagnostic(std::string_view text, const LineStartIndex& line_starts, bool is_utf8,
                            const Violation& violation, const LongLineColumns* columns) {
  PositionCursor positions(text, line_starts, columns, is_utf8);
  return make_diagnostic(positions, violation);
}

RunFinding build_diagnostic(std::string_view text, const LineStartIndex& line_starts, bool is_utf8,
                            Violation&& violation, const LongLineColumns* columns) {
  PositionCursor positions(text, line_starts, columns, is_utf8);
  return make_diagnostic(positions, std::move(violation));
}

FindingMaker::FindingMaker(PositionCursor& positions, bool fix_positions, bool columns)
    : positions_(positions),
      fix_positions_(fix_positions),
      columns_(columns),
      error_(finding_severity(true)),
      warning_(finding_severity(false)) {}

const SharedText& FindingMaker::rule(std::string_view id) {
  const std::uint64_t mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(id.data())) *
                              0x9E3779B97F4A7C15u;
  RuleSlot& slot = rules_[static_cast<std::size_t>(mixed >> (64 - rule_bits))];
  if (slot.data != id.data() || slot.size != id.size()) {
    slot.text = rule_text(id);
    slot.data = id.data();
    slot.size = id.size();
  }
  return slot.text;
}

void FindingMaker::append(std::vector<RunFinding>& out, Violation&& violation) {
  const SharedText& id = rule(violation.rule_id);
  fill_diagnostic(out.emplace_back(), positions_, std::move(violation), id,
                  violation.severity_error ? error_ : warning_, fix_positions_, columns_);
}

PositionCursor document_positions(const Document& document) {
  return PositionCursor(document.text, document.line_starts(), &document.long_line_columns(), document.is_utf8);
}

RunFinding build_diagnostic(const Document& document, const Violation& violation) {
  PositionCursor positions = document_positions(document);
  return make_diagnostic(positions, violation);
}

RunFinding build_diagnostic(const Document& document, Violation&& violation) {
  PositionCursor positions = document_positions(document);
  return make_diagnostic(positions, std::move(violation));
}

}  // namespace dulko
