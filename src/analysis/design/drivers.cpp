// The concurrent drivers of one architecture, their regions and the groups of drivers that
// may touch the same part of a signal.
#include "analysis/design/drivers.hpp"

#include <algorithm>
#include <charconv>
#include <deque>
#include <limits>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "tokens/token_kind.hpp"
#include "util/ascii_case.hpp"
#include "syntax/children.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

struct SignalDriver {
  std::string text;
  std::uint64_t offset = 0;
  std::uint64_t scope = 0;
};

std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
  text = trim(text);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

using IndexRange = std::pair<std::int64_t, std::int64_t>;

// A target split into its path, with the integer range of every index text read once.
struct ReadTarget {
  TargetPath path;
  std::vector<std::vector<std::optional<IndexRange>>> ranges;  // per selector, per index text
};

ReadTarget read_target(std::string_view text) {
  ReadTarget target{parse_target_path(text), {}};
  target.ranges.reserve(target.path.selectors.size());
  for (const TargetSelector& selector : target.path.selectors) {
    std::vector<std::optional<IndexRange>>& ranges = target.ranges.emplace_back();
    for (const std::string& index : selector.index) ranges.push_back(parse_index_range(index));
  }
  return target;
}

bool ranges_meet(const std::optional<IndexRange>& a, const std::optional<IndexRange>& b) {
  return a && b && !(a->first > b->second || b->first > a->second);
}

// Whether selector `s` of both targets may touch the same part.
bool selectors_agree(const ReadTarget& a, const ReadTarget& b, std::size_t s) {
  const TargetSelector& x = a.path.selectors[s];
  const TargetSelector& y = b.path.selectors[s];
  if (x.kind != y.kind) return false;
  if (x.kind == TargetSelector::Kind::Field) return x.field == y.field;
  if (x.index.size() != y.index.size()) return false;
  for (std::size_t j = 0; j < x.index.size(); ++j) {
    if (x.index[j] != y.index[j] && !ranges_meet(a.ranges[s][j], b.ranges[s][j])) return false;
  }
  return true;
}

bool targets_overlap(const ReadTarget& a, const ReadTarget& b) {
  if (a.path.base != b.path.base) return false;
  const std::size_t n = std::min(a.path.selectors.size(), b.path.selectors.size());
  for (std::size_t s = 0; s < n; ++s) {
    if (!selectors_agree(a, b, s)) return false;
  }
  return true;
}

// The single integer range of a target that is one index of one dimension, as x(3) or
// x(7downto0).
std::optional<IndexRange> single_range(const ReadTarget& target) {
  if (target.ranges.size() != 1 || target.ranges.front().size() != 1) return std::nullopt;
  return target.ranges.front().front();
}

// The targets one statement keeps, by base name. Kept targets never overlap one another,
// so the single ranges of one base are disjoint and found by bisection; the other kept
// targets of the base are compared one by one.
class KeptTargets {
 public:
  void clear() { bases_.clear(); }

  // Keeps `target` unless it overlaps a kept one; true when kept.
  bool keep(const ReadTarget& target) {
    Base& base = bases_[target.path.base];
    const std::optional<IndexRange> range = single_range(target);
    if (range) {
      // The kept single range with the highest low bound not above this high bound is
      // the only one that can meet it.
      auto after = base.ranges.upper_bound(range->second);
      if (after != base.ranges.begin() && std::prev(after)->second.first >= range->first) return false;
    } else {
      for (const auto& [low, kept] : base.ranges) {
        if (targets_overlap(target, *kept.second)) return false;
      }
    }
    for (const ReadTarget* kept : base.others) {
      if (targets_overlap(target, *kept)) return false;
    }
    if (range) {
      base.ranges.emplace(range->first, std::pair{range->second, &target});
    } else {
      base.others.push_back(&target);
    }
    return true;
  }

 private:
  struct Base {
    std::map<std::int64_t, std::pair<std::int64_t, const ReadTarget*>> ranges;  // low -> high, target
    std::vector<const ReadTarget*> others;
  };
  std::map<std::string, Base, std::less<>> bases_;
};

// Start of the node's text: the anchor of its first token, 0 without tokens.
std::uint64_t region_start(const SyntaxNode& node) {
  const SyntaxToken first = treelex::node_first_token(node);
  return first.is_none() ? 0 : treelex::token_text_start(first);
}

// The names that the signal declarations below a block's declarative parts (nested
// blocks' included) declare, per block start, read once per block.
using DeclaredNames = std::map<std::uint64_t, std::set<std::string, std::less<>>>;

const std::set<std::string, std::less<>>& block_signal_names(const SyntaxNode& block, DeclaredNames& cache) {
  const std::uint64_t key = region_start(block);
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  std::set<std::string, std::less<>>& names = cache[key];
  std::vector<SyntaxNode> parts;
  descendants_of_kind(block, NodeKind::BlockDeclarativePart, parts);
  std::vector<SyntaxNode> declarations;
  for (const SyntaxNode& part : parts) descendants_of_kind(part, NodeKind::SignalDeclaration, declarations);
  for (const SyntaxNode& declaration : declarations) {
    visit_subtree_tokens(declaration, [&](const SyntaxToken& token) {
      if (token.kind() == treelex::TokenKind::Colon) return false;
      names.insert(token_text_lower(token));
      return true;
    });
  }
  return names;
}

// The region of a target: the nearest enclosing block (the statement itself first) that
// declares its signal, else the region the statement was taken in.
std::uint64_t target_scope(const SyntaxNode& statement, std::string_view base, std::uint64_t key,
                           DeclaredNames& cache) {
  for (SyntaxNode at = statement; !at.is_none(); at = at.parent()) {
    if (at.kind() != NodeKind::BlockStatement) continue;
    const auto& names = block_signal_names(at, cache);
    if (names.find(base) != names.end()) return region_start(at);
  }
  return key;
}

bool is_generate_statement(NodeKind kind) {
  return kind == NodeKind::ForGenerateStatement || kind == NodeKind::IfGenerateStatement ||
         kind == NodeKind::CaseGenerateStatement;
}

void push_children(std::vector<std::pair<SyntaxNode, std::uint64_t>>& worklist, const SyntaxNode& node,
                   std::uint64_t key) {
  for (SyntaxNode child : treelex::child_nodes(node)) {
    worklist.emplace_back(std::move(child), key);
  }
}

// Whether a statement drives a weak or high-impedance value: one of the drivers of a bus
// that means to have several (open drain, pull-ups, tri-state).
bool drives_bus_value(const SyntaxNode& statement) {
  bool bus = false;
  visit_subtree_tokens(statement, [&](const SyntaxToken& token) {
    if (token.kind() != treelex::TokenKind::CharacterLiteral) return true;
    const std::string text = token_text_lower(token);
    bus = text == "'z'" || text == "'h'" || text == "'l'" || text == "'w'";
    return !bus;
  });
  return bus;
}

// The lint_601 findings of one group of drivers (one region, one base name): each driver
// that comes first in the text among itself and the drivers it overlaps, with the sorted
// offsets of them all, in driver order.
//
// The drivers are split level by level on their selectors: drivers whose selectors end at
// a level overlap every driver that shares the selectors so far, drivers with equal
// selectors at a level go on together, and only drivers whose selectors differ but may
// still meet (integer ranges that intersect, several index dimensions) are compared in
// pairs. Element-wise drivers of one vector are thus never compared with one another.
std::vector<std::pair<std::size_t, std::vector<std::uint64_t>>> group_reports(
    const std::vector<SignalDriver>& drivers, const std::deque<ReadTarget>& targets,
    const std::vector<std::size_t>& members) {
  constexpr std::size_t no_node = static_cast<std::size_t>(-1);
  constexpr std::uint64_t no_offset = std::numeric_limits<std::uint64_t>::max();
  const auto offset_of = [&](std::size_t local) { return drivers[members[local]].offset; };
  const auto target_of = [&](std::size_t local) -> const ReadTarget& { return targets[members[local]]; };

  // Drivers whose selectors end at one level, chained to those of the levels above.
  struct Prefix {
    std::vector<std::size_t> locals;
    std::size_t parent;
  };
  // The drivers that share a driver's selectors up to its last one, with their two least offsets.
  struct Shared {
    std::vector<std::size_t> locals;
    std::uint64_t least = no_offset;
    std::uint64_t second = no_offset;
  };
  struct Terminal {
    std::size_t shared = 0;
    std::size_t chain = no_node;
    std::uint64_t chain_least = no_offset;
  };
  struct Task {
    std::vector<std::size_t> locals;
    std::size_t level = 0;
    std::size_t chain = no_node;
    std::uint64_t chain_least = no_offset;
  };
  std::vector<Prefix> prefixes;
  std::vector<Shared> shared;
  std::vector<Terminal> terminal(members.size());
  std::vector<std::vector<std::size_t>> crossing(members.size());

  std::vector<Task> tasks;
  Task all;
  for (std::size_t local = 0; local < members.size(); ++local) all.locals.push_back(local);
  tasks.push_back(std::move(all));
  while (!tasks.empty()) {
    Task task = std::move(tasks.back());
    tasks.pop_back();
    std::vector<std::size_t> ending;
    std::map<std::string_view, std::vector<std::size_t>> fields;
    std::map<std::string, std::vector<std::size_t>> indices;  // by dimension count and texts
    for (const std::size_t local : task.locals) {
      const std::vector<TargetSelector>& selectors = target_of(local).path.selectors;
      if (selectors.size() == task.level) {
        ending.push_back(local);
        continue;
      }
      const TargetSelector& selector = selectors[task.level];
      if (selector.kind == TargetSelector::Kind::Field) {
        fields[selector.field].push_back(local);
        continue;
      }
      std::string key = std::to_string(selector.index.size());
      for (const std::string& text : selector.index) {
        key += '\0';
        key += text;
      }
      indices[std::move(key)].push_back(local);
    }
    std::size_t chain = task.chain;
    std::uint64_t chain_least = task.chain_least;
    if (!ending.empty()) {
      Shared all_here;
      for (const std::size_t local : task.locals) {
        const std::uint64_t offset = offset_of(local);
        if (offset < all_here.least) {
          all_here.second = all_here.least;
          all_here.least = offset;
        } else if (offset < all_here.second) {
          all_here.second = offset;
        }
      }
      all_here.locals = task.locals;
      shared.push_back(std::move(all_here));
      std::uint64_t ending_least = no_offset;
      for (const std::size_t local : ending) {
        terminal[local] = {shared.size() - 1, task.chain, task.chain_least};
        ending_least = std::min(ending_least, offset_of(local));
      }
      prefixes.push_back({std::move(ending), task.chain});
      chain = prefixes.size() - 1;
      chain_least = std::min(chain_least, ending_least);
    }
    // Groups of different index texts that may still meet.
    const auto compare_groups = [&](const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) {
      for (const std::size_t x : a) {
        for (const std::size_t y : b) {
          if (!targets_overlap(target_of(x), target_of(y))) continue;
          crossing[x].push_back(y);
          crossing[y].push_back(x);
        }
      }
    };
    std::vector<std::tuple<std::int64_t, std::int64_t, const std::vector<std::size_t>*>> ranged;
    std::map<std::size_t, std::vector<const std::vector<std::size_t>*>> dimensions;  // several dimensions
    for (const auto& [key, locals] : indices) {
      const ReadTarget& first = target_of(locals.front());
      const auto& ranges = first.ranges[task.level];
      if (ranges.size() == 1) {
        if (ranges.front()) ranged.emplace_back(ranges.front()->first, ranges.front()->second, &locals);
      } else {
        dimensions[ranges.size()].push_back(&locals);
      }
    }
    std::sort(ranged.begin(), ranged.end(),
              [](const auto& a, const auto& b) { return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b)); });
    for (std::size_t i = 0; i < ranged.size(); ++i) {
      for (std::size_t j = i + 1; j < ranged.size() && std::get<0>(ranged[j]) <= std::get<1>(ranged[i]); ++j) {
        compare_groups(*std::get<2>(ranged[i]), *std::get<2>(ranged[j]));
      }
    }
    for (const auto& [count, groups] : dimensions) {
      for (std::size_t i = 0; i < groups.size(); ++i) {
        for (std::size_t j = i + 1; j < groups.size(); ++j) compare_groups(*groups[i], *groups[j]);
      }
    }
    for (auto& [name, locals] : fields) tasks.push_back({std::move(locals), task.level + 1, chain, chain_least});
    for (auto& [key, locals] : indices) tasks.push_back({std::move(locals), task.level + 1, chain, chain_least});
  }

  std::vector<std::pair<std::size_t, std::vector<std::uint64_t>>> reports;
  for (std::size_t local = 0; local < members.size(); ++local) {
    const std::uint64_t own = offset_of(local);
    const Terminal& at = terminal[local];
    const Shared& here = shared[at.shared];
    std::uint64_t least = std::min(at.chain_least, here.least == own ? here.second : here.least);
    for (const std::size_t other : crossing[local]) least = std::min(least, offset_of(other));
    if (least == no_offset || own >= least) continue;
    std::vector<std::uint64_t> offsets{own};
    for (std::size_t node = at.chain; node != no_node; node = prefixes[node].parent) {
      for (const std::size_t other : prefixes[node].locals) offsets.push_back(offset_of(other));
    }
    for (const std::size_t other : here.locals) {
      if (other != local) offsets.push_back(offset_of(other));
    }
    for (const std::size_t other : crossing[local]) offsets.push_back(offset_of(other));
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    if (offsets.size() < 2) continue;
    reports.emplace_back(members[local], std::move(offsets));
  }
  return reports;
}

}  // namespace

std::optional<std::pair<std::int64_t, std::int64_t>> parse_index_range(std::string_view text) {
  if (const auto value = parse_integer(text)) return std::pair{*value, *value};
  std::string lowered(text);
  for (char& c : lowered) c = ascii_lower(c);
  std::size_t at = lowered.find("downto");
  std::size_t length = 6;
  if (at == std::string::npos) {
    at = lowered.find("to");
    length = 2;
  }
  if (at == std::string::npos) return std::nullopt;
  const auto left = parse_integer(std::string_view(lowered).substr(0, at));
  const auto right = parse_integer(std::string_view(lowered).substr(at + length));
  if (!left || !right) return std::nullopt;
  return std::pair{std::min(*left, *right), std::max(*left, *right)};
}

bool slices_overlap(std::string_view a, std::string_view b) {
  return targets_overlap(read_target(a), read_target(b));
}

bool declares_name(std::string_view name, std::span<const SyntaxNode> declarations) {
  for (const SyntaxNode& declaration : declarations) {
    bool found = false;
    visit_subtree_tokens(declaration, [&](const SyntaxToken& token) {
      if (token.kind() == treelex::TokenKind::Colon) return false;
      if (token_text_lower(token) == name) {
        found = true;
        return false;
      }
      return true;
    });
    if (found) return true;
  }
  return false;
}

void check_concurrent_drivers(const Document& document, std::string_view path, const SyntaxNode& architecture,
                              const AssignmentTargetTable& table, LintFindings& out) {
  std::vector<std::pair<SyntaxNode, std::uint64_t>> worklist;
  std::vector<SyntaxNode> parts;
  descendants_of_kind(architecture, NodeKind::ArchitectureStatementPart, parts);
  for (const SyntaxNode& part : parts) push_children(worklist, part, 0);

  std::vector<SignalDriver> drivers;
  std::vector<SyntaxNode> statements;  // of each driver
  std::deque<ReadTarget> targets;  // by driver; kept targets point into it
  KeptTargets kept;
  DeclaredNames declared;
  while (!worklist.empty()) {
    auto [statement, key] = std::move(worklist.back());
    worklist.pop_back();
    if (is_generate_statement(statement.kind())) {
      for (SyntaxNode child : treelex::child_nodes(statement)) {
        if (child.kind() == NodeKind::GenerateStatementBody) {
          push_children(worklist, child, region_start(child));
          continue;
        }
        for (SyntaxNode body : treelex::child_nodes(child)) {
          if (body.kind() == NodeKind::GenerateStatementBody) push_children(worklist, body, region_start(body));
        }
      }
      continue;
    }
    kept.clear();
    for (const TextAtOffset& target : table.targets(statement)) {
      targets.push_back(read_target(target.text));
      if (!kept.keep(targets.back())) {
        targets.pop_back();
        continue;
      }
      const std::uint64_t scope = target_scope(statement, targets.back().path.base, key, declared);
      drivers.push_back({target.text, target.offset, scope});
      statements.push_back(statement);
    }
  }

  // Only drivers of one region and one base name can overlap: compare within such groups.
  std::map<std::tuple<std::uint64_t, std::string_view>, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < drivers.size(); ++i) groups[{drivers[i].scope, targets[i].path.base}].push_back(i);
  for (auto& [group_key, members] : groups) {
    if (members.size() < 2) continue;
    std::optional<bool> bus;  // asked only once drivers overlap
    for (const auto& [d, offsets] : group_reports(drivers, targets, members)) {
      if (!bus) {
        bus = std::any_of(members.begin(), members.end(), [&](std::size_t m) { return drives_bus_value(statements[m]); });
      }
      if (*bus) break;
      const std::string& text = drivers[d].text;
      LintFinding finding =
          make_lint_finding(document, path, "lint_601", drivers[d].offset,
                            "Signal '" + text + "' is assigned by " + std::to_string(offsets.size()) +
                                " concurrent statements");
      for (const std::uint64_t offset : offsets) {
        finding.related.push_back(make_lint_related(document, path, offset, "'" + text + "' is driven here"));
      }
      out.push_back(std::move(finding));
    }
  }
}

}  // namespace dulko
