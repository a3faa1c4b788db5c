// Diagnostics are matched to inputs by canonical path, so an input named relatively or
// through a link still gets its findings, filed under the path the user gave.
#include "lint/platform_lints.hpp"

#include <algorithm>
#include <future>
#include <map>
#include <set>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "catalogue/lint_catalogue.hpp"
#include "lint/code_rules.hpp"
#include "config/path_text.hpp"
#include "syntax/tree_data.hpp"
#include "util/text_hash.hpp"

namespace dulko {

std::filesystem::path canonical_or_given(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::canonical(path, error);
  return error ? path : canonical;
}

// The root name, whether there is a root directory (however many separators spell it),
// then the elements, each closed by a character no element holds.
std::string path_identity(const std::filesystem::path& path) {
  std::string identity = path.root_name().native();
  identity += '\0';
  if (path.has_root_directory()) identity += '/';
  identity += '\0';
  for (const std::filesystem::path& element : path.relative_path()) {
    identity += element.native();
    identity += '\0';
  }
  return identity;
}

std::map<std::filesystem::path, std::string> input_by_canonical_path(const std::vector<AnalysisInput>& inputs) {
  std::map<std::filesystem::path, std::string> out;
  for (const AnalysisInput& input : inputs) out.insert_or_assign(canonical_or_given(input.path), input.path.string());
  return out;
}

std::string fold_related_items(const semantic::Diagnostic& diagnostic) {
  return fold_related_items(diagnostic, [](const std::filesystem::path& file) { return path_to_text(file); });
}

std::string fold_related_items(const semantic::Diagnostic& diagnostic,
                               const std::function<std::string(const std::filesystem::path&)>& file_text) {
  std::string message = diagnostic.message;
  if (diagnostic.related.empty()) return message;
  message += " (";
  bool first = true;
  for (const semantic::RelatedItem& item : diagnostic.related) {
    if (!first) message += ", ";
    first = false;
    message += item.message;
    message += " at line ";
    message += std::to_string(std::uint64_t{item.range.start.line} + 1);
    // A line number alone would point into the finding's own file.
    if (!item.range.file.empty() && item.range.file != diagnostic.range.file) message += " of " + file_text(item.range.file);
  }
  message += ')';
  return message;
}

namespace {

// `work()` on a thread of its own where other threads run anyway, else when its result is
// asked for: one thread stays one, and its syntax trees' counts stay plain.
template <class Work>
std::future<std::invoke_result_t<Work&>> beside(Work work) {
  if (!treelex::detail::only_this_thread()) {
    try {
      return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
      // No thread to be had: done when asked for.
    }
  }
  return std::async(std::launch::deferred, work);
}

// The project's source for an input: under the name as given, else a source that is the
// same file on disk (a map may name it through another spelling), else the canonical path.
std::filesystem::path held_source_path(const semantic::Project& project, const std::filesystem::path& given) {
  if (project.find_source(given) != nullptr) return given;
  const std::filesystem::path key = canonical_or_given(given);
  for (const std::filesystem::path& source : project.source_paths()) {
    if (canonical_or_given(source) == key) return source;
  }
  return key;
}

}  // namespace

void sort_platform_findings(LintFindings& findings) {
  // Files order as paths, component by component; each distinct file is ranked once
  // rather than parsed as a path in every comparison.
  std::vector<std::string_view> files;
  files.reserve(findings.size());
  for (const LintFinding& f : findings) files.push_back(f.file);
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  std::vector<std::filesystem::path> paths(files.begin(), files.end());
  std::vector<std::size_t> by_path(files.size());
  for (std::size_t i = 0; i < by_path.size(); ++i) by_path[i] = i;
  std::stable_sort(by_path.begin(), by_path.end(),
                   [&](std::size_t a, std::size_t b) { return paths[a].compare(paths[b]) < 0; });
  std::vector<std::size_t> rank_of_sorted(files.size());
  for (std::size_t r = 0; r < by_path.size(); ++r) {
    // Texts that differ but compare equal as paths share a rank, as they did before.
    rank_of_sorted[by_path[r]] = r > 0 && paths[by_path[r]].compare(paths[by_path[r - 1]]) == 0
                                     ? rank_of_sorted[by_path[r - 1]]
                                     : r;
  }
  const auto rank = [&](const LintFinding& f) {
    return rank_of_sorted[static_cast<std::size_t>(std::lower_bound(files.begin(), files.end(), std::string_view(f.file)) - files.begin())];
  };
  std::vector<std::pair<std::size_t, std::size_t>> keys;  // (file rank, original index)
  keys.reserve(findings.size());
  for (std::size_t i = 0; i < findings.size(); ++i) keys.emplace_back(rank(findings[i]), i);
  std::stable_sort(keys.begin(), keys.end(), [&](const auto& x, const auto& y) {
    if (x.first != y.first) return x.first < y.first;
    const LintFinding& a = findings[x.second];
    const LintFinding& b = findings[y.second];
    if (a.line != b.line) return a.line < b.line;
    if (a.column != b.column) return a.column < b.column;
    return a.rule < b.rule;
  });
  LintFindings sorted;
  sorted.reserve(findings.size());
  for (const auto& key : keys) sorted.push_back(std::move(findings[key.second]));
  findings = std::move(sorted);
}

namespace {

// `inputs_by_key` is `input_by_canonical_path(inputs)`, made once for the whole run.
PlatformLints run_platform_lints_keyed(AnalysisProject& project, const std::vector<AnalysisInput>& inputs,
                                       const std::map<std::filesystem::path, std::string>& inputs_by_key,
                                       RelatedItems related) {
  semantic::Project& facility = project.project;
  for (const AnalysisInput& input : inputs) {
    if (!input.text) continue;
    facility.set_buffer_text(held_source_path(facility, input.path), *input.text, "work", input.root, input.parse_errors);
  }
  // The project's sources and their canonical paths, each made once, on first need.
  std::vector<std::filesystem::path> sources;
  std::vector<std::filesystem::path> canonical_sources;
  bool sources_read = false;
  const auto read_sources = [&] {
    if (sources_read) return;
    sources_read = true;
    sources = facility.source_paths();
    canonical_sources.reserve(sources.size());
    for (const std::filesystem::path& source : sources) canonical_sources.push_back(canonical_or_given(source));
  };
  // Only the findings of the inputs are kept, so only what they need is analysed.
  std::vector<std::filesystem::path> wanted;
  wanted.reserve(inputs.size());
  std::unordered_map<std::string, std::size_t> held_by_canonical;  // into `sources`, made on first need
  for (const AnalysisInput& input : inputs) {
    if (facility.find_source(input.path) != nullptr) {
      wanted.push_back(input.path);
      continue;
    }
    if (held_by_canonical.empty()) {
      read_sources();
      for (std::size_t i = 0; i < sources.size(); ++i) held_by_canonical.try_emplace(path_identity(canonical_sources[i]), i);
    }
    const auto held = held_by_canonical.find(path_identity(canonical_or_given(input.path)));
    if (held != held_by_canonical.end()) wanted.push_back(sources[held->second]);
  }

  PlatformLints out;
  out.library_map_used = project.library_map_used;

  // The project's sources by path as held and canonical, so that a source named through
  // another spelling of the same file counts as contained. A canonical path takes a
  // system call, so the inputs the project lacks are found beside the analysis.
  const bool canonical_read = sources_read;
  if (!sources_read) sources = facility.source_paths();
  std::future<std::vector<std::string>> unanalysed = beside([&] {
    if (!canonical_read) {
      canonical_sources.reserve(sources.size());
      for (const std::filesystem::path& source : sources) canonical_sources.push_back(canonical_or_given(source));
    }
    std::unordered_set<std::string> held;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      held.insert(path_identity(sources[i]));
      held.insert(path_identity(canonical_sources[i]));
    }
    std::vector<std::string> lacking;
    for (const auto& [key, given] : inputs_by_key) {
      if (!held.contains(path_identity(key)) && !held.contains(path_identity(std::filesystem::path(given)))) {
        lacking.push_back(given);
      }
    }
    return lacking;
  });

  // One lookup as a path per file text, and one system call per file: diagnostics and
  // their related items name few files, each many times.
  std::map<std::filesystem::path, std::filesystem::path> canonical_of;
  TextMap<decltype(inputs_by_key.end())> input_by_text;
  const auto input_of = [&](const std::filesystem::path& file) {
    const auto known = input_by_text.find(file.native());
    if (known != input_by_text.end()) return known->second;
    auto canonical = canonical_of.find(file);
    if (canonical == canonical_of.end()) canonical = canonical_of.emplace(file, canonical_or_given(file)).first;
    const auto input = inputs_by_key.find(canonical->second);
    input_by_text.emplace(file.native(), input);
    return input;
  };
  for (const semantic::Diagnostic& diagnostic : facility.analyse_for(wanted)) {
    const LintCatalogueRow* row = lint_rule_of_code(diagnostic.code);
    if (row == nullptr) continue;
    const auto input = input_of(diagnostic.range.file);
    if (input == inputs_by_key.end()) continue;
    LintFinding finding;
    finding.file = input->second;
    if (related == RelatedItems::InMessage) {
      finding.message = fold_related_items(diagnostic, [&](const std::filesystem::path& file) {
        const auto in_input = input_of(file);
        return in_input != inputs_by_key.end() ? in_input->second : path_to_text(file);
      });
    } else {
      finding.message = diagnostic.message;
      for (const semantic::RelatedItem& item : diagnostic.related) {
        // An item in an input is filed under the input's path, as the finding is.
        const auto in_input = input_of(item.range.file);
        std::string file = in_input != inputs_by_key.end() ? in_input->second : path_to_text(item.range.file);
        finding.related.push_back(LintRelated{std::move(file), item.message,
                                              std::uint64_t{item.range.start.line} + 1,
                                              std::uint64_t{item.range.start.character} + 1});
      }
    }
    finding.rule = row->id;
    finding.line = std::uint64_t{diagnostic.range.start.line} + 1;
    finding.column = std::uint64_t{diagnostic.range.start.character} + 1;
    out.findings.push_back(std::move(finding));
  }
  sort_platform_findings(out.findings);
  out.unanalysed_inputs = unanalysed.get();
  return out;
}

}  // namespace

PlatformLints run_platform_lints(AnalysisProject& project, const std::vector<AnalysisInput>& inputs,
                                 RelatedItems related) {
  return run_platform_lints_keyed(project, inputs, input_by_canonical_path(inputs), related);
}

std::size_t drop_unmapped_findings(LintFindings& findings, bool library_map_used) {
  if (library_map_used) return 0;
  // Each rule is looked up once: the findings are many, their rules few.
  std::unordered_map<std::string_view, bool> needs_map;
  return std::erase_if(findings, [&](const LintFinding& finding) {
    const auto [known, added] = needs_map.try_emplace(finding.rule, false);
    if (added) known->second = needs_library_map(finding.rule);
    return known->second;
  });
}

LintFindings keep_platform_lints(PlatformLints lints) {
  drop_unmapped_findings(lints.findings, lints.library_map_used);
  return std::move(lints.findings);
}

namespace {

struct SubprogramBodyInfo {
  std::string name;
  semantic::SourceRange name_pos;
  semantic::SourceRange span;
};

struct SubprogramReference {
  semantic::Position start;
  semantic::Position end;
  std::size_t file = 0;  // into the collector's files
  std::uint32_t declaration = 0;
};

bool before(const semantic::Position& a, const semantic::Position& b) {
  return a.line != b.line ? a.line < b.line : a.character < b.character;
}

// Records the subprogram bodies and resolved references of the units it is walked over.
class SubprogramCallCollector final : public semantic::UnitVisitor {
 public:
  semantic::WalkStep visit_declaration(const semantic::WalkedDeclaration& declaration) override {
    if (!declaration.subprogram_body) return semantic::WalkStep::Continue;
    SubprogramBodyInfo info{std::string(declaration.name), declaration.name_range, declaration.span};
    const std::size_t file = file_id(declaration.span.file);
    const auto [it, inserted] = index_.try_emplace(declaration.resolved, bodies_.size());
    if (inserted) {
      bodies_.push_back(Body{declaration.resolved, file, std::move(info)});
    } else {
      bodies_[it->second].file = file;
      bodies_[it->second].info = std::move(info);
    }
    return semantic::WalkStep::Continue;
  }

  semantic::WalkStep visit_reference(const semantic::WalkedReference& reference) override {
    references_.push_back({reference.range.start, reference.range.end, file_id(reference.range.file), reference.declaration});
    return semantic::WalkStep::Continue;
  }

  // The ids whose innermost enclosing body is their own. Bodies of equal length are told
  // apart by the first met, which is the walk's order, never a map's.
  std::set<std::uint32_t> recursive() const {
    // A reference is tested only against the bodies of its own file, in walk order.
    std::vector<std::vector<const Body*>> by_file(files_.size());
    for (const Body& body : bodies_) by_file[body.file].push_back(&body);
    std::set<std::uint32_t> out;
    for (const SubprogramReference& reference : references_) {
      const Body* kept = nullptr;
      for (const Body* body : by_file[reference.file]) {
        const semantic::SourceRange& span = body->info.span;
        if (before(reference.start, span.start) || before(span.end, reference.end)) continue;
        const std::uint32_t lines = span.end.line - span.start.line;
        if (kept == nullptr || lines < kept->info.span.end.line - kept->info.span.start.line) kept = body;
      }
      if (kept != nullptr && kept->id == reference.declaration) out.insert(reference.declaration);
    }
    return out;
  }

  const SubprogramBodyInfo* body(std::uint32_t id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &bodies_[it->second].info;
  }

 private:
  struct Body {
    std::uint32_t id = 0;
    std::size_t file = 0;
    SubprogramBodyInfo info;
  };

  // Files compare as paths; a walk names one file many times in a row.
  std::size_t file_id(const std::filesystem::path& file) {
    if (!files_.empty() && file.native() == last_file_->native()) return last_id_;
    const auto [it, inserted] = files_.try_emplace(file, files_.size());
    last_file_ = &it->first;
    last_id_ = it->second;
    return last_id_;
  }

  std::vector<Body> bodies_;  // in walk order
  std::unordered_map<std::uint32_t, std::size_t> index_;
  std::vector<SubprogramReference> references_;
  std::map<std::filesystem::path, std::size_t> files_;
  const std::filesystem::path* last_file_ = nullptr;
  std::size_t last_id_ = 0;
};

LintFindings check_lint_760(const std::set<std::uint32_t>& recursive, const SubprogramCallCollector& collector,
                            const std::map<std::filesystem::path, std::string>& inputs_by_key) {
  LintFindings findings;
  std::set<std::tuple<std::string, std::uint64_t, std::uint64_t>> seen;
  for (std::uint32_t id : recursive) {
    const SubprogramBodyInfo* info = collector.body(id);
    if (info == nullptr) continue;
    const auto input = inputs_by_key.find(canonical_or_given(info->name_pos.file));
    if (input == inputs_by_key.end()) continue;
    LintFinding finding;
    finding.file = input->second;
    finding.message = "Subprogram '" + info->name +
                      "' calls itself. Recursion is legal VHDL and simulates, but no synthesis tool accepts it: the "
                      "hardware for a call is inlined, and a call that reaches itself has no bottom to inline from.";
    finding.rule = "lint_760";
    finding.line = std::uint64_t{info->name_pos.start.line} + 1;
    finding.column = std::uint64_t{info->name_pos.start.character} + 1;
    // A source in two libraries is walked once for each.
    if (!seen.emplace(finding.file, finding.line, finding.column).second) continue;
    findings.push_back(std::move(finding));
  }
  return findings;
}

LintFindings scan_platform_recursion_keyed(const AnalysisProject& project,
                                           const std::map<std::filesystem::path, std::string>& inputs_by_key) {
  // A self-call lies in its body's file, so the sources outside the inputs cannot give
  // one, and are not parsed for their units.
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& source : project.project.source_paths()) {
    if (inputs_by_key.contains(canonical_or_given(source))) files.push_back(source);
  }
  SubprogramCallCollector collector;
  for (const std::string& library : project.project.libraries()) {
    for (const semantic::DesignUnit& unit : project.project.design_units(library, files)) {
      project.project.walk_unit(library, unit, collector);
    }
  }
  LintFindings findings = check_lint_760(collector.recursive(), collector, inputs_by_key);
  sort_platform_findings(findings);
  return findings;
}

}  // namespace

LintFindings scan_platform_recursion(const AnalysisProject& project, const std::vector<AnalysisInput>& inputs) {
  return scan_platform_recursion_keyed(project, input_by_canonical_path(inputs));
}

std::variant<PlatformLints, std::string> run_project_platform_lints(const std::vector<AnalysisInput>& inputs,
                                                                    bool scan_recursion) {
  // Each input's canonical path takes a system call, so they are made once for both, and
  // beside the project's setup.
  std::future<std::map<std::filesystem::path, std::string>> keyed = beside([&] { return input_by_canonical_path(inputs); });
  AnalysisProjectOutcome setup = setup_analysis_project_here(inputs);
  const auto inputs_by_key = keyed.get();
  if (!setup.project) return std::move(setup.error);
  PlatformLints lints = run_platform_lints_keyed(*setup.project, inputs, inputs_by_key, RelatedItems::InMessage);
  if (scan_recursion) {
    LintFindings recursive = scan_platform_recursion_keyed(*setup.project, inputs_by_key);
    if (!recursive.empty()) {
      lints.findings.insert(lints.findings.end(), std::make_move_iterator(recursive.begin()),
                            std::make_move_iterator(recursive.end()));
      sort_platform_findings(lints.findings);
    }
  }
  lints.warnings = std::move(setup.warnings);
  return lints;
}

}  // namespace dulko
