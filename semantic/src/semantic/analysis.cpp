// The analysis's driver. Two passes go over every design unit: collect declares (units,
// declarations, regions, implicit declarations) and links the units; resolve, in
// dependency order, resolves context items, use clauses and names against what collect
// declared and types what it finds. Resolve finds what collect made by the tokens and
// nodes that made it. The checks that need every unit resolved run last, on their own.
#include "semantic/analyser.hpp"

#include "semantic/analysis.hpp"
#include "semantic/checks/declarations.hpp"

namespace semantic::detail {

namespace {

// What tells a finding apart from another; the message is borrowed from the finding.
struct FindingKey {
  // The number of the path, not the index of the source: sources that share a path share this
  // value.
  std::uint32_t file = 0;
  std::uint32_t line = 0;
  std::uint32_t character = 0;
  Code code = Code::Internal;
  std::string_view message;
  bool operator==(const FindingKey&) const = default;
};

struct FindingKeyHash {
  std::size_t operator()(const FindingKey& key) const {
    std::size_t hash = std::hash<std::string_view>{}(key.message);
    for (const std::uint64_t part : {std::uint64_t{key.file}, (std::uint64_t{key.line} << 32) | key.character,
                                     static_cast<std::uint64_t>(key.code)}) {
      hash ^= std::hash<std::uint64_t>{}(part) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    }
    return hash;
  }
};

}  // namespace

// The resolver gets references to the collector and the findings, which are declared before it and
// so already exist. The sources are only added here; nothing is analysed until a later call.
Analyser::Analyser(const std::vector<AnalysisSource>& inputs) : resolver_(collector_, findings_) {
  add_sources(inputs);
}

// The copied resolver is bound to this object's own collector and findings, not to those of
// `other`. Leaving those two arguments out would tie the copy to the original's model.
Analyser::Analyser(const Analyser& other)
    : collector_(other.collector_), findings_(other.findings_), resolver_(other.resolver_, collector_, findings_) {}

void Analyser::own_name_keys() { collector_.own_name_keys(); }

// Called for its effect of making the library known; the index it returns is not needed.
void Analyser::declare_libraries(const std::vector<std::string>& names) {
  for (const std::string& name : names) collector_.library_index(name);
}

// A default `Start` stands for the very beginning, so this covers all the sources in one step.
AnalysisResult Analyser::run() {
  declare_and_resolve(Start{});
  return finish();
}

// Collecting has to finish for the whole step before resolving begins, because a name may refer to
// a unit in a source that comes later. `*this` is handed over as the host, so findings made while
// collecting arrive in `report`.
void Analyser::declare_and_resolve(const Start& from) {
  // Collect: every unit of every source declares what it holds.
  collector_.collect(*this, from);
  // Tells the resolver where this step's declarations begin. Like the order below, which starts at
  // `from.unit`, it keeps the step to what was added after `from`.
  resolver_.begin_step(from.decl);
  // Resolve, in dependency order.
  resolver_.resolve_units(collector_.unit_order(*this, from.unit));
}

// Call it once: it moves the diagnostics out of `findings_`, and `collect_walks` takes the names
// out of the arena.
AnalysisResult Analyser::finish() {
  // Comes first because these checks add findings of their own, which the statistics and the
  // diagnostics below must include.
  DeclarationChecks(collector_, resolver_, findings_).run();
  AnalysisResult result;
  result.statistics = findings_.statistics;
  // These sizes cover the whole model, so after a kept prefix they count the prefix's units,
  // declarations and regions too.
  result.statistics.design_units = collector_.units().size();
  result.statistics.declarations = collector_.decls().size();
  result.statistics.regions = collector_.regions().size();
  std::vector<std::pair<std::uint32_t, Diagnostic>> keyed = std::move(findings_.diagnostics);
  // The order is sorted, not the diagnostics, which are costly to move.
  std::vector<std::uint32_t> order(keyed.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Orders by source index, then line, then character. Findings at the same place keep the order
  // they were reported in, because the sort is stable.
  std::stable_sort(order.begin(), order.end(), [&keyed](std::uint32_t x, std::uint32_t y) {
    const auto& a = keyed[x];
    const auto& b = keyed[y];
    if (a.first != b.first) return a.first < b.first;
    const Position& pa = a.second.range.start;
    const Position& pb = b.second.range.start;
    if (pa.line != pb.line) return pa.line < pb.line;
    return pa.character < pb.character;
  });
  // A source in two libraries is analysed twice; its findings are reported once. Such
  // sources share a path, so a finding is known by its path's number, place, code and message.
  std::vector<std::uint32_t> file_of(collector_.sources().size());
  {
    std::unordered_map<std::string_view, std::uint32_t> by_path;
    for (std::uint32_t s = 0; s < file_of.size(); ++s) {
      // A new path gets the number of paths seen before it, and a known path keeps its number: a,
      // b, a gives 0, 1, 0.
      const auto next = static_cast<std::uint32_t>(by_path.size());
      file_of[s] = by_path.try_emplace(collector_.sources()[s].source->path.native(), next).first->second;
    }
  }
  std::vector<std::uint32_t> first_seen;
  {
    // The keys borrow the messages held in `keyed`, so the diagnostics may be moved out only after
    // this block has ended.
    std::unordered_set<FindingKey, FindingKeyHash> seen;
    seen.reserve(order.size());
    for (const std::uint32_t i : order) {
      const Diagnostic& diagnostic = keyed[i].second;
      // The end of the range is not part of the key: findings with the same start, code and
      // message count as one even if they end at different places.
      const FindingKey key{file_of[keyed[i].first], diagnostic.range.start.line, diagnostic.range.start.character,
                           diagnostic.code, diagnostic.message};
      // The insertion fails for a repeat, so the first in sorted order is kept, the one from the
      // source with the lowest index.
      if (seen.insert(key).second) first_seen.push_back(i);
    }
  }
  result.diagnostics.reserve(first_seen.size());
  for (const std::uint32_t i : first_seen) result.diagnostics.push_back(std::move(keyed[i].second));
  collect_walks(result);
  return result;
}

// Gives each unit a list of its own declarations followed by its resolved references, then sorts
// the two together by position.
void Analyser::collect_walks(AnalysisResult& result) {
  result.units.reserve(collector_.units().size());
  for (std::uint32_t u = 0; u < collector_.units().size(); ++u) {
    const Unit& unit = collector_.units()[u];
    const NameTable& names = resolver_.names();
    // A half-open range into the table's references: the ones that belong to unit `u`.
    const NameTable::UnitSpan& span = names.span(u);
    WalkedUnit walked;
    walked.source = collector_.sources()[unit.source].source;
    walked.library = collector_.libraries()[unit.library].name;
    switch (unit.kind) {
      case DeclKind::Architecture: walked.kind = UnitKind::Architecture; break;
      case DeclKind::Package: walked.kind = UnitKind::Package; break;
      case DeclKind::PackageBody: walked.kind = UnitKind::PackageBody; break;
      case DeclKind::PackageInstance: walked.kind = UnitKind::PackageInstance; break;
      case DeclKind::Configuration: walked.kind = UnitKind::Configuration; break;
      case DeclKind::Context: walked.kind = UnitKind::Context; break;
      // Kinds without a case of their own are handed out as entities, so a new unit kind needs a
      // case above.
      default: walked.kind = UnitKind::Entity; break;
    }
    walked.name = unit.name;
    walked.name_start = unit.start;
    // An upper bound, since the loop below skips some declarations.
    walked.items.reserve(unit.decls.size() + span.end - span.begin);
    for (std::uint32_t id : unit.decls) {
      const Decl& decl = collector_.decls()[id];
      // Implicit declarations are not written in the text, and offsets from another source would
      // mean nothing when sorted among this one's.
      if (decl.source != unit.source || decl.implicit) continue;
      WalkItem item;
      item.id = id;
      // References carry this id rather than `id`, so a visitor compares it to match a name with
      // its declaration.
      item.resolved = resolver_.resolved_id(id);
      item.start = decl.start;
      item.end = decl.end;
      item.subprogram_body = decl.is_body;
      // Only a body has a span wider than its name; for other declarations the span repeats the
      // name's range.
      item.span_start = decl.is_body ? decl.span_start : decl.start;
      item.span_end = decl.is_body ? decl.span_end : decl.end;
      walked.items.push_back(item);
    }
    for (std::size_t i = span.begin; i < span.end; ++i) {
      const Reference& reference = names.references()[i];
      // Both ids are the declaration the name resolved to. The span fields stay 0, as they have no
      // meaning for a reference.
      WalkItem item;
      item.reference = true;
      item.id = reference.decl;
      item.resolved = reference.decl;
      item.start = reference.start;
      item.end = reference.end;
      walked.items.push_back(item);
    }
    // Stable, so where a declaration and a reference start at the same offset, the declaration
    // stays first, as it was added first.
    std::stable_sort(walked.items.begin(), walked.items.end(),
                     [](const WalkItem& a, const WalkItem& b) { return a.start < b.start; });
    result.units.push_back(std::move(walked));
  }
  // Must follow the loop, which still reads the model.
  collector_.hand_out_names(result.decl_names, result.decl_kinds);
}

// The collect pass reports through this. It gives text offsets, which the collector turns into a
// range of lines and characters for that source.
void Analyser::report(Code code, std::string message, std::uint32_t source, std::uint64_t start,
                      std::uint64_t end, std::vector<RelatedItem> related) {
  findings_.add(code, std::move(message), source, collector_.range(source, start, end), std::move(related));
}

AnalysisResult analyse_sources(const std::vector<AnalysisSource>& sources) {
  auto analyser = std::make_unique<Analyser>(sources);
  AnalysisResult result = analyser->run();
  // The shared pointer to void remembers how to destroy an `Analyser`, so the caller can free the
  // model without knowing its type.
  result.analyser = std::move(analyser);
  return result;
}

// Starts without sources because the constructor adds its inputs at once, which would make their
// libraries known before the ones in `libraries`.
AnalysisResult analyse_sources(const std::vector<AnalysisSource>& sources, const std::vector<std::string>& libraries) {
  auto analyser = std::make_unique<Analyser>(std::vector<AnalysisSource>{});
  analyser->declare_libraries(libraries);
  analyser->add_sources(sources);
  AnalysisResult result = analyser->run();
  result.analyser = std::move(analyser);
  return result;
}

// Wraps an `Analyser` on which the passes have run but not `finish`, so more sources can still
// follow.
class AnalysisPrefix {
 public:
  explicit AnalysisPrefix(const std::vector<AnalysisSource>& sources) : analyser(sources) {}
  explicit AnalysisPrefix(const Analyser& kept) : analyser(kept) {}
  Analyser analyser;
};

// Defined here because the header only declares `AnalysisPrefix`, and deleting needs the complete
// type.
void AnalysisPrefixDeleter::operator()(AnalysisPrefix* prefix) const { delete prefix; }

// `finish` is left out, since the checks over all declarations have to wait for the sources that
// follow. On null the work done so far is freed.
KeptPrefix analyse_prefix(const std::vector<AnalysisSource>& sources) {
  KeptPrefix prefix(new AnalysisPrefix(sources));
  prefix->analyser.declare_and_resolve(Analyser::Start{});
  if (!prefix->analyser.self_contained()) return nullptr;
  return prefix;
}

// Works on a copy, so `prefix` is unchanged and can be extended again in another way.
KeptPrefix extend_prefix(const AnalysisPrefix& prefix, const std::vector<AnalysisSource>& more,
                         const std::vector<std::string>& libraries) {
  KeptPrefix extended(new AnalysisPrefix(prefix.analyser));
  Analyser& analyser = extended->analyser;
  analyser.own_name_keys();
  // Taken before the new sources are added: it marks where the old model ends, and taken later it
  // would make the passes skip them.
  const Analyser::Start from = analyser.start_here();
  analyser.declare_libraries(libraries);
  analyser.add_sources(more);
  analyser.declare_and_resolve(from);
  return extended;
}

AnalysisResult analyse_after(const AnalysisPrefix& prefix, const std::vector<AnalysisSource>& rest) {
  return analyse_after(prefix, rest, {});
}

// The same steps as `extend_prefix`, but ending in `finish`. That uses up the copy and not the
// prefix, so one prefix can serve many calls with a different `rest`.
AnalysisResult analyse_after(const AnalysisPrefix& prefix, const std::vector<AnalysisSource>& rest,
                             const std::vector<std::string>& libraries) {
  auto analyser = std::make_unique<Analyser>(prefix.analyser);
  analyser->own_name_keys();
  const Analyser::Start from = analyser->start_here();
  analyser->declare_libraries(libraries);
  analyser->add_sources(rest);
  analyser->declare_and_resolve(from);
  AnalysisResult result = analyser->finish();
  result.analyser = std::move(analyser);
  return result;
}

}  // namespace semantic::detail
