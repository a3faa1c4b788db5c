// Marker comments are read once per run; regions are applied to the finished finding list.
#include "rules/off_on_markers.hpp"

#include <algorithm>
#include <numeric>

#include "document/directive_comments.hpp"
#include "document/document.hpp"
#include "util/utf8.hpp"

namespace dulko {

namespace {

// Whether `text` may be a marker: its first word, after the leading dashes and white
// space, starts with "k" in either case. Repairing bytes makes no letter and no white
// space, so the raw bytes tell this as the repaired text would.
bool may_be_marker(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == '-') ++at;
  while (at < text.size()) {
    const std::size_t space = unicode_space_prefix(text.substr(at));
    if (space == 0) break;
    at += space;
  }
  return at < text.size() && (text[at] | 0x20) == 'k';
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
  // while sorting moved every message many times over. A finding's start and rule id (as its
  // rank among the file's ids) are copied beside its place, so that comparing two is
  // mostly a few integer tests. The place as the last key keeps equal findings in their order, as
  // a stable sort would.
  struct Keyed {
    std::uint64_t start;
    std::uint32_t rule;
    std::uint32_t place;
  };
  const auto before = [&violations](const Keyed& x, const Keyed& y) {
    if (x.start != y.start) return x.start < y.start;
    if (x.rule != y.rule) return x.rule < y.rule;
    const std::uint64_t x_end = violations[x.place].end;
    const std::uint64_t y_end = violations[y.place].end;
    if (x_end != y_end) return x_end < y_end;
    return x.place < y.place;
  };
  // The distinct rule ids, then their ranks; the findings of one rule mostly come together.
  std::vector<std::string_view> ids;
  std::vector<Keyed> keyed(violations.size());
  std::size_t last = 0;
  for (std::size_t i = 0; i < violations.size(); ++i) {
    const std::string_view id = violations[i].rule_id;
    if (ids.empty() || ids[last] != id) {
      last = static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
      if (last == ids.size()) ids.push_back(id);
    }
    keyed[i] = Keyed{violations[i].start, static_cast<std::uint32_t>(last), static_cast<std::uint32_t>(i)};
  }
  std::vector<std::uint32_t> by_text(ids.size());
  std::iota(by_text.begin(), by_text.end(), std::uint32_t{0});
  std::sort(by_text.begin(), by_text.end(), [&ids](std::uint32_t a, std::uint32_t b) { return ids[a] < ids[b]; });
  std::vector<std::uint32_t> rank(ids.size());
  for (std::uint32_t r = 0; r < by_text.size(); ++r) rank[by_text[r]] = r;
  for (Keyed& k : keyed) k.rule = rank[k.rule];
  if (std::is_sorted(keyed.begin(), keyed.end(), before)) return;
  std::sort(keyed.begin(), keyed.end(), before);
  std::vector<std::uint32_t> order(violations.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].place;
  keyed = {};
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
