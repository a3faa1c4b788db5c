// Marker comments are read once per run; regions are applied to the finished finding list.
#include "rules/off_on_markers.hpp"

#include <algorithm>
#include <numeric>

#include "document/directive_comments.hpp"
#include "document/document.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

namespace {

// Whether `text` holds "kdr_o" in any ASCII case: every marker's first word lowers to
// "kdr_on" or "kdr_off", and neither lowering nor repairing bytes makes those letters.
bool may_be_marker(std::string_view text) {
  constexpr std::string_view word = "kdr_o";
  // One test a byte: a search for either of two bytes would search the pair at each byte.
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    if ((text[at] | 0x20) == 'k' && ascii_iequals(text.substr(at, word.size()), word)) return true;
  }
  return false;
}

}  // namespace

std::vector<OffOnMarker> collect_off_on_markers(const Document& document) {
  std::vector<OffOnMarker> markers;
  // The document's trivia are read as one array; a marker's token is looked up only when
  // one is found.
  const treelex::TokenList& tokens = document.tokens;
  const std::span<const treelex::Trivia> items = tokens.all_trivia();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const treelex::Trivia& item = items[i];
    if (item.kind() != treelex::TriviaKind::LineComment || !may_be_marker(item.text())) continue;
    auto words = read_rule_switch_comment(item.text());
    if (!words) continue;
    markers.push_back(OffOnMarker{std::move(words->rule_ids), tokens.text_start(tokens.trivia_owner(i)), words->is_on});
  }
  return markers;
}

void filter_off_regions(Violations& violations, const std::vector<OffOnMarker>& markers, std::size_t from) {
  if (markers.empty() || from >= violations.size()) return;
  const auto begin = violations.begin() + static_cast<std::ptrdiff_t>(from);
  violations.erase(std::remove_if(begin, violations.end(), [&](const Violation& v) {
    const OffOnMarker* decider = nullptr;
    for (const auto& m : markers) {
      if (m.position > v.start) break;
      if (m.rule_ids.empty() || std::find(m.rule_ids.begin(), m.rule_ids.end(), v.rule_id) != m.rule_ids.end()) {
        decider = &m;
      }
    }
    return decider != nullptr && !decider->is_on;
  }), violations.end());
}

void sort_violations(Violations& violations) {
  // Places are sorted, then each finding is moved once: moving the findings themselves
  // while sorting moved every message many times over. A place is all that is held per
  // finding, which matters as the findings of a large file are sorted while both of its
  // documents are held. The place as the last key keeps equal findings in their order,
  // as a stable sort would.
  const auto before = [&violations](std::uint32_t a, std::uint32_t b) {
    const Violation& x = violations[a];
    const Violation& y = violations[b];
    if (x.start != y.start) return x.start < y.start;
    if (x.rule_id != y.rule_id) return x.rule_id < y.rule_id;
    if (x.end != y.end) return x.end < y.end;
    return a < b;
  };
  bool sorted = true;
  for (std::size_t i = 1; i < violations.size() && sorted; ++i) {
    sorted = !before(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i - 1));
  }
  if (sorted) return;
  std::vector<std::uint32_t> order(violations.size());
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  std::sort(order.begin(), order.end(), before);
  // Each finding moves to its place along the cycles of the order, so that the findings
  // are never held twice; a place done takes its own index.
  for (std::size_t first = 0; first < order.size(); ++first) {
    if (order[first] == first) continue;
    Violation held = std::move(violations[first]);
    std::size_t at = first;
    while (true) {
      const std::size_t from = order[at];
      order[at] = static_cast<std::uint32_t>(at);
      if (from == first) {
        violations[at] = std::move(held);
        break;
      }
      violations[at] = std::move(violations[from]);
      at = from;
    }
  }
}

}  // namespace dulko
