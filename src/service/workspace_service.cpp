// One document through every layer for the front ends, with the caches they share.
#include "service/workspace_service.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <future>
#include <list>
#include <system_error>

#include "config/discovery.hpp"
#include "config/path_text.hpp"
#include "config/rule_settings.hpp"
#include "config/wildcard.hpp"
#include "lint/analysis_project.hpp"
#include "lint/lint_driver.hpp"
#include "lint/library_map.hpp"
#include "util/file_access.hpp"
#include "util/utf8.hpp"

namespace dulko {
namespace {

std::filesystem::file_time_type modification_time(const std::filesystem::path& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return std::filesystem::file_time_type::clock::from_sys(std::chrono::sys_seconds{});
  return time;
}

std::optional<std::filesystem::path> find_waiver_file(const std::filesystem::path& path, std::string_view name) {
  std::optional<std::filesystem::path> directory = textual_parent(path);
  while (directory) {
    const std::filesystem::path candidate = *directory / std::filesystem::path(std::string(name));
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    directory = textual_parent(*directory);
  }
  return std::nullopt;
}

}  // namespace

// Named, not anonymous: the service's caches, which have linkage, hold them.
namespace workspace_caches {

// The settings made for each path, while its configuration file holds the same text. A
// workspace has few configuration files, but many paths: the list is let go when long.
class SettingsCache {
 public:
  SettingsOutcome get(const std::filesystem::path& path) {
    std::string identity = settings_identity(path);
    const std::string key = path_to_text(path);
    {
      const std::lock_guard lock(mutex_);
      const auto found = entries_.find(key);
      if (found != entries_.end() && found->second.first == identity) return found->second.second;
    }
    auto settings = find_document_settings(path);
    if (auto* failed = std::get_if<SettingsError>(&settings)) return std::move(*failed);
    std::shared_ptr<const Config> made = std::make_shared<const Config>(std::move(std::get<DocumentSettings>(settings)).take());
    const std::lock_guard lock(mutex_);
    if (entries_.size() >= kept) entries_.clear();
    entries_.insert_or_assign(key, std::make_pair(std::move(identity), made));
    return made;
  }

 private:
  static constexpr std::size_t kept = 256;
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, std::shared_ptr<const Config>>> entries_;
};

// The waiver files read, while their times and sizes stay.
class WaiverCache {
 public:
  std::shared_ptr<const WaiverList> get(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    const auto stamp = std::make_pair(modification_time(file), error ? std::uintmax_t{0} : size);
    const std::string key = path_to_text(file);
    {
      const std::lock_guard lock(mutex_);
      const auto found = entries_.find(key);
      if (found != entries_.end() && found->second.first == stamp) return found->second.second;
    }
    WaiverList list = read_waivers(std::span(&file, 1));
    std::shared_ptr<const WaiverList> made;
    if (!list.error && !list.waivers.empty()) made = std::make_shared<const WaiverList>(std::move(list));
    const std::lock_guard lock(mutex_);
    if (entries_.size() >= kept) entries_.clear();
    entries_.insert_or_assign(key, std::make_pair(stamp, made));
    return made;
  }

 private:
  static constexpr std::size_t kept = 64;
  std::mutex mutex_;
  std::map<std::string, std::pair<std::pair<std::filesystem::file_time_type, std::uintmax_t>,
                                  std::shared_ptr<const WaiverList>>>
      entries_;
};

// The latest revisions asked for, newest first: editors ask for code actions of the
// revision they just saw diagnosed.
class RevisionStore {
 public:
  static constexpr std::size_t kept = 16;

  std::shared_ptr<DocumentRevision> get(const std::filesystem::path& path, const std::string& key,
                                        std::string_view text) {
    {
      const std::lock_guard lock(mutex_);
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const DocumentRevision& r = **it;
        if (r.path.compare(path) == 0 && r.key == key && r.document.text == text) {
          entries_.splice(entries_.begin(), entries_, it);
          return entries_.front();
        }
      }
    }
    auto made = std::make_shared<DocumentRevision>(path, key, std::string(text));
    const std::lock_guard lock(mutex_);
    // Only the newest revision of a document is asked for again.
    std::erase_if(entries_, [&](const std::shared_ptr<DocumentRevision>& r) { return r->path.compare(path) == 0; });
    entries_.push_front(made);
    if (entries_.size() > kept) entries_.pop_back();
    return made;
  }

  void forget(const std::filesystem::path& path) {
    const std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const std::shared_ptr<DocumentRevision>& r) { return r->path.compare(path) == 0; });
  }

  std::size_t size() {
    const std::lock_guard lock(mutex_);
    return entries_.size();
  }

 private:
  std::mutex mutex_;
  std::list<std::shared_ptr<DocumentRevision>> entries_;
};

}  // namespace workspace_caches

namespace {

const FixOptions workspace_fix_options{};

// How many projects the requests that release their texts keep at most.
constexpr std::size_t kept_released_projects = 8;

bool is_design_file_name(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return extension == ".vhd" || extension == ".vhdl";
}

struct AnalysisOutcome {
  LintFindings findings;
  std::optional<std::string> setup_error;
};

// The library map of a request: the one it names, else the nearest above the document.
std::optional<std::filesystem::path> request_library_map(const std::filesystem::path& path,
                                                         const ReportRequest& request) {
  if (request.library_map) return *request.library_map;
  return document_library_map(path);
}

// Whether the map still names the files it named when `entry` was set up (or first asked).
// Asked for the requests that release their texts: nothing tells them of a file added to
// the map's folders, which a fresh project would hold.
bool map_listing_holds(CachedProject& entry) {
  if (!entry.library_map) return true;
  std::optional<std::string> listing = library_map_listing(*entry.library_map);
  if (!entry.listing) {
    entry.listing = std::move(listing);
    return true;
  }
  return listing == entry.listing;
}

// The analysis findings of the document that `config` keeps, in the project of its library
// map, set up when the cache has none fresh. `root` is the revision's tree when a plain
// parse gives it.
AnalysisOutcome cached_analysis(const std::filesystem::path& path, std::string_view text, treelex::SyntaxNode root,
                                const Config& config, ProjectCache& cache, const ReportRequest& request) {
  const std::optional<std::filesystem::path> key = request_library_map(path, request);
  const std::filesystem::file_time_type modified = key ? modification_time(*key) : std::filesystem::file_time_type{};
  auto entry = cache.entries.find(key);
  if (entry != cache.entries.end() && key &&
      (entry->second.modified != modified || (request.release_text && !map_listing_holds(entry->second)))) {
    cache.entries.erase(entry);
    entry = cache.entries.end();
  }
  std::vector<AnalysisInput> sources;
  AnalysisInput& source = sources.emplace_back(path, std::string(text));
  source.root = root;
  if (entry == cache.entries.end()) {
    // Listed before the set-up reads the files, so that a file added meanwhile is new to
    // the next request.
    std::optional<std::string> listing;
    if (key && request.release_text) listing = library_map_listing(*key);
    AnalysisProjectOutcome setup = setup_analysis_project(sources, key);
    if (!setup.project) return AnalysisOutcome{{}, std::move(setup.error)};
    // The requests that release their texts leave no buffer behind, so the projects least
    // used lately may go: a session naming many maps keeps only a few of them.
    if (request.release_text) {
      while (cache.entries.size() >= kept_released_projects) {
        cache.entries.erase(std::min_element(cache.entries.begin(), cache.entries.end(), [](const auto& a, const auto& b) {
          return a.second.last_use < b.second.last_use;
        }));
      }
    }
    ++cache.setups;
    entry = cache.entries.emplace(key, CachedProject{std::move(*setup.project), key, modified, {}, std::move(listing)})
                .first;
  } else {
    entry->second.files.refresh(entry->second.project.project);
    // The document joins the project as it would join one set up for it.
    if (request.release_text && !key) add_unmapped_input(entry->second.project, source);
  }
  if (request.abandoned && request.abandoned()) return {};
  CachedProject& project = entry->second;
  project.last_use = ++cache.uses;
  project.files.note_buffer(project.project.project, path, key.has_value());
  AnalysisOutcome found{
      buffer_platform_lints(project.project, path, std::string(text), request.related, config, std::move(root)), {}};
  if (request.release_text) project.files.release_buffer(project.project.project, path);
  return found;
}

}  // namespace

std::string settings_identity(const std::filesystem::path& path) {
  const auto parent = textual_parent(path);
  if (!parent) return {};
  const auto found = find_config_file(*parent);
  if (!found) return {};
  std::string held;
  if (read_file_bytes(*found, held)) held.clear();
  return path_to_text(*found) + '\n' + held;
}

std::optional<std::filesystem::path> document_library_map(const std::filesystem::path& path) {
  if (const auto parent = textual_parent(path)) return find_library_map(*parent);
  return std::nullopt;
}

class WorkspaceService::Caches {
 public:
  workspace_caches::SettingsCache settings;
  workspace_caches::WaiverCache waivers;
  workspace_caches::RevisionStore revisions;
};

WorkspaceService::WorkspaceService() : caches_(std::make_unique<Caches>()) {}

WorkspaceService::~WorkspaceService() = default;

SettingsOutcome WorkspaceService::settings(const std::filesystem::path& path) { return caches_->settings.get(path); }

std::shared_ptr<DocumentRevision> WorkspaceService::revision(const std::filesystem::path& path,
                                                             std::string_view text) {
  return caches_->revisions.get(path, settings_identity(path), text);
}

std::size_t WorkspaceService::kept_revision_count() { return caches_->revisions.size(); }

std::uint64_t WorkspaceService::project_setups() {
  const std::lock_guard lock(projects_mutex_);
  return projects_.setups;
}

const Violations& revision_violations(DocumentRevision& revision, const Config& config) {
  const std::lock_guard lock(revision.mutex);
  if (!revision.violations) {
    const treelex::TreeBorrow borrow(revision.document.root);
    revision.violations = document_rule_findings(revision.document, config);
  }
  return *revision.violations;
}

std::optional<std::string> revision_fixed_text(DocumentRevision& revision, const Config& config) {
  const std::lock_guard lock(revision.mutex);
  if (!revision.fixed) {
    const treelex::TreeBorrow borrow(revision.document.root);
    auto fixed = fix_document(revision.document, config, workspace_fix_options);
    auto* outcome = std::get_if<FixOutcome>(&fixed);
    revision.fixed.emplace();
    if (outcome && text_is_utf8(outcome->text) && outcome->text != revision.document.text) {
      revision.fixed->emplace(std::move(outcome->text));
    }
  }
  return *revision.fixed;
}

std::optional<std::vector<TextEdit>> revision_range_edits(DocumentRevision& revision, const Config& config,
                                                          std::uint64_t start, std::uint64_t end) {
  const std::lock_guard lock(revision.mutex);
  const auto [slot, fresh] = revision.range_edits.try_emplace({start, end});
  if (fresh) {
    const treelex::TreeBorrow borrow(revision.document.root);
    auto edits = fix_range_edits(revision.document, config, workspace_fix_options, start, end);
    if (auto* list = std::get_if<std::vector<TextEdit>>(&edits)) slot->second = std::move(*list);
  }
  return slot->second;
}

DocumentReport WorkspaceService::report(const std::filesystem::path& path, std::string_view text,
                                        const ReportRequest& request) {
  DocumentReport report;
  const auto stop = [&] {
    if (request.abandoned && request.abandoned()) report.abandoned = true;
    return report.abandoned;
  };
  SettingsOutcome found_settings = settings(path);
  if (auto* error = std::get_if<SettingsError>(&found_settings)) {
    report.settings_error = std::move(*error);
    return report;
  }
  report.config = std::get<std::shared_ptr<const Config>>(std::move(found_settings));
  const Config& config = *report.config;
  if (request.honour_exclusion && is_excluded(config, path)) {
    report.excluded = true;
    return report;
  }
  if (stop()) return report;
  report.revision = request.keep_revision ? revision(path, text)
                                          : std::make_shared<DocumentRevision>(path, std::string(), std::string(text));
  const Document& document = report.revision->document;
  if (has_syntax_failure(document)) {
    report.syntax_errors = reportable_parse_errors(document);
    return report;
  }
  if (stop()) return report;

  // The analysis, the formatter and the per-file lints run beside the rules, all on the
  // revision's one tree. Those that only read it while they run borrow it, so their
  // threads share no count; the analysis keeps the tree, counted, in its project. The
  // analysis, the longest of them, starts first.
  auto analysis = std::async(std::launch::async, [&, root = plain_parse_tree(document)]() mutable {
    const std::lock_guard lock(projects_mutex_);
    return cached_analysis(path, document.text, std::move(root), config, projects_, request);
  });
  std::future<FormattedDocument> formatted;
  if (request.layout) {
    formatted = std::async(std::launch::async, [&] {
      const treelex::TreeBorrow borrow(document.root);
      return format_and_parse_document(document, config);
    });
  }
  auto file_lints = std::async(std::launch::async, [&] {
    const treelex::TreeBorrow borrow(document.root);
    return run_file_lints(document, path_to_text(path), config);
  });
  {
    const treelex::TreeBorrow borrow(document.root);
    if (request.layout) {
      const std::function<FormattedDocument()> take_formatted = [&] { return formatted.get(); };
      report.style = check_document_findings(document, config, take_formatted);
    } else {
      report.style.violations = document_rule_findings(document, config);
    }
  }
  {
    // Code actions of this revision read these findings and their fixes; once kept, the
    // list is never changed again.
    const std::lock_guard lock(report.revision->mutex);
    if (!report.revision->violations) report.revision->violations = std::move(report.style.violations);
    report.style.violations.clear();
    report.violations = &*report.revision->violations;
  }
  AnalysisOutcome found = analysis.get();
  report.analysis_setup_error = std::move(found.setup_error);
  report.analysis_lints = std::move(found.findings);
  // Both lists come without the findings of the rules the settings disable.
  report.file_lints = file_lints.get();
  if (stop()) return report;
  if (!request.waiver_file.empty()) {
    if (const auto file = find_waiver_file(path, request.waiver_file)) report.waivers = caches_->waivers.get(*file);
  }
  return report;
}

namespace {

// Lines and positions stop at the largest count an editor's position holds.
constexpr std::uint64_t line_cap = std::numeric_limits<std::uint32_t>::max();

// The line from 1 of a byte offset, an offset past the end at the end.
std::uint64_t line_of_offset(const LineStartIndex& starts, std::uint64_t text_size, std::uint64_t offset) {
  offset = std::min(offset, text_size);
  const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
  return std::min<std::uint64_t>(static_cast<std::uint64_t>(after - starts.begin()) - 1, line_cap) + 1;
}

// The byte offset of a line and column from 1 as the analysis counts them: lines at line
// feeds alone, columns in code points, a column past its line's end at that end, a line
// past the text at its end. `feed_starts` are the line starts at line feeds alone.
std::uint64_t analysis_offset(std::string_view text, const LineStartIndex& feed_starts, std::uint64_t line,
                              std::uint64_t column) {
  const std::uint64_t index = line == 0 ? 0 : line - 1;
  if (index >= feed_starts.size()) return text.size();
  const std::uint64_t line_end = index + 1 < feed_starts.size() ? feed_starts[index + 1] - 1 : text.size();
  std::uint64_t offset = feed_starts[index];
  for (std::uint64_t skip = column == 0 ? 0 : column - 1; skip > 0 && offset < line_end; --skip) {
    ++offset;
    while (offset < line_end && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
  }
  return offset;
}

// The line starts at line feeds alone, when a lone carriage return makes them differ from
// the line index's.
std::optional<LineStartIndex> line_feed_starts(std::string_view text) {
  bool lone_return = false;
  for (std::size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1)) {
    if (at + 1 == text.size() || text[at + 1] != '\n') {
      lone_return = true;
      break;
    }
  }
  if (!lone_return) return std::nullopt;
  LineStartIndex starts{0};
  for (std::uint64_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

}  // namespace

void place_lint_findings(std::vector<PlacedFinding>& out, const LintFindings& findings, bool per_file,
                         const Document& document, const std::filesystem::path& path) {
  const std::string_view text = document.text;
  std::optional<LineStartIndex> feed_starts;
  if (!per_file) feed_starts = line_feed_starts(text);
  const LineStartIndex& analysis_starts = feed_starts ? *feed_starts : document.line_starts();
  const auto offset_of = [&](std::uint64_t line, std::uint64_t column) {
    return per_file ? line_col_to_offset(document, line, column) : analysis_offset(text, analysis_starts, line, column);
  };
  for (const LintFinding& finding : findings) {
    PlacedFinding& placed = out.emplace_back();
    placed.kind = PlacedFinding::Kind::Lint;
    placed.rule = finding.rule;
    placed.message = finding.message;
    placed.start = placed.end = offset_of(finding.line, finding.column);
    for (const LintRelated& item : finding.related) {
      RelatedPlace& place = placed.related.emplace_back();
      place.file = item.file;
      place.message = item.message;
      if (std::filesystem::path(item.file).compare(path) == 0) {
        place.offset = offset_of(item.line, item.column);
      } else {
        place.line = item.line;
        place.column = item.column;
      }
    }
  }
}

std::vector<PlacedFinding> placed_findings(const DocumentReport& report, const std::filesystem::path& path) {
  std::vector<PlacedFinding> out;
  if (!report.revision || report.violations == nullptr) return out;
  const Document& document = report.revision->document;
  const std::string_view text = document.text;
  const LineStartIndex& starts = document.line_starts();

  for (const RunFinding& finding : report.style.layout) {
    PlacedFinding& placed = out.emplace_back();
    placed.kind = PlacedFinding::Kind::Layout;
    placed.rule = finding.rule.view();
    placed.message = finding.message.view();
    placed.line = finding.line;
  }
  for (const Violation& v : *report.violations) {
    PlacedFinding& placed = out.emplace_back();
    placed.rule = v.rule_id;
    placed.message = v.message.view();
    placed.start = v.start;
    placed.end = v.end;
    placed.warning = v.severity_error == 0 || (v.fix && v.unsafe_fix != 0);
  }
  place_lint_findings(out, report.file_lints, true, document, path);
  place_lint_findings(out, report.analysis_lints, false, document, path);

  if (report.waivers) {
    const std::string path_text = path_to_text(path);
    std::erase_if(out, [&](const PlacedFinding& placed) {
      // A whole-line finding without a line counts as the first.
      const std::uint64_t line = placed.kind == PlacedFinding::Kind::Layout
                                     ? (placed.line == 0 || placed.line - 1 > line_cap ? 1 : placed.line)
                                     : line_of_offset(starts, text.size(), placed.start);
      return find_waiver(report.waivers->waivers, path_text, placed.rule, line) != nullptr;
    });
  }
  return out;
}

bool WorkspaceService::close_document(const std::filesystem::path& path) {
  caches_->revisions.forget(path);
  const std::lock_guard lock(projects_mutex_);
  bool released = false;
  for (auto& [key, entry] : projects_.entries) released |= entry.files.release_buffer(entry.project.project, path);
  return released;
}

void WorkspaceService::file_changed(const std::filesystem::path& path, bool created) {
  const std::lock_guard lock(projects_mutex_);
  if (created && is_design_file_name(path)) {
    std::erase_if(projects_.entries, [](const auto& entry) { return entry.first.has_value(); });
  }
  for (auto& [key, entry] : projects_.entries) entry.files.mark_changed(entry.project.project, path);
}

}  // namespace dulko
