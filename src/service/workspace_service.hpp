// The workspace service: the one door through which the language server and the MCP
// server reach configuration, parse, rules, formatter, fixes, lints, the analysis and
// waivers. Each server owns one, which keeps what a long-lived front end asks for again:
// the settings of each path until its configuration file changes, the analysis projects by
// library map, the waiver files, and the latest revisions of the documents, each parsed
// once. Front ends only choose what to ask and turn the answers into their own wire
// format. Every function may run on any thread; a `ProjectCache` is touched by one thread
// at a time (its owner's lock).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "config/config.hpp"
#include "document/document.hpp"
#include "lint/analysis_project.hpp"
#include "lint/platform_lints.hpp"
#include "rules/violation.hpp"
#include "service/document_service.hpp"
#include "service/document_settings.hpp"
#include "service/project_files.hpp"
#include "service/waivers.hpp"
#include "util/text_edit.hpp"

namespace dulko {

/// The settings of the document at a path, shared while its configuration file holds the
/// same text; or why that file does not load.
using SettingsOutcome = std::variant<std::shared_ptr<const Config>, SettingsError>;

/// Which configuration file a document's settings came from and what it holds: results
/// computed for one revision hold while this is the same.
std::string settings_identity(const std::filesystem::path& path);

/// The nearest "libmap.toml" above the textual parent of the document at `path`, or none.
std::optional<std::filesystem::path> document_library_map(const std::filesystem::path& path);

/// One analysis project, set up for a library map (or for its absence).
struct CachedProject {
  AnalysisProject project;
  std::optional<std::filesystem::path> library_map;
  std::filesystem::file_time_type modified{};
  /// Which sources are editor buffers.
  ProjectFiles files;
  /// The files the map named when the project was set up, for the requests that release
  /// their texts (no watcher tells them of new files); made at the set-up for such a
  /// request, or by the first of them.
  std::optional<std::string> listing;
  /// The request count when the project was last used.
  std::uint64_t last_use = 0;
};

/// Keys compare as paths, component by component; none (no library map) first.
struct LibraryMapKeyLess {
  bool operator()(const std::optional<std::filesystem::path>& a, const std::optional<std::filesystem::path>& b) const {
    if (!a || !b) return !a && b;
    return a->compare(*b) < 0;
  }
};

/// The analysis projects of a workspace, one per library map, kept between requests.
struct ProjectCache {
  std::map<std::optional<std::filesystem::path>, CachedProject, LibraryMapKeyLess> entries;
  /// How many projects have been set up; tells a reused project from a new one.
  std::uint64_t setups = 0;
  /// How many requests have used a project.
  std::uint64_t uses = 0;
};

/// One revision of a document: the one parse of its text, and what requests read of it.
/// Each part is made once, by the first request that needs it, under `mutex`.
struct DocumentRevision {
  DocumentRevision(std::filesystem::path path, std::string key, std::string text)
      : path(std::move(path)), key(std::move(key)), document(build_document(std::move(text))) {}

  const std::filesystem::path path;
  /// The settings identity the revision was made under.
  const std::string key;
  const Document document;

  std::mutex mutex;
  std::optional<Violations> violations;
  /// The whole fixed text when it differs from the document's and is UTF-8.
  std::optional<std::optional<std::string>> fixed;
  /// The range fixes asked for, by byte range.
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::optional<std::vector<TextEdit>>> range_edits;
};

/// The style findings of a revision under `config`, computed once.
const Violations& revision_violations(DocumentRevision& revision, const Config& config);

/// The whole fixed text of a revision (safe fixes, then the formatter) when it differs
/// from the document's and is UTF-8; computed once.
std::optional<std::string> revision_fixed_text(DocumentRevision& revision, const Config& config);

/// The edits that fix and format the lines the byte range [start, end) of a revision
/// touches, or none when they cannot be made; computed once per range.
std::optional<std::vector<TextEdit>> revision_range_edits(DocumentRevision& revision, const Config& config,
                                                          std::uint64_t start, std::uint64_t end);

/// What a front end asks of one document's report.
struct ReportRequest {
  /// The formatter runs beside the rules and its layout findings are reported; otherwise
  /// only the rules' findings.
  bool layout = true;
  /// Where the related items of analysis findings go.
  RelatedItems related = RelatedItems::Apart;
  /// The name of the waiver file looked for above the document; empty: none applied.
  std::string_view waiver_file;
  /// The library map to use in place of the one found above the document (none in it:
  /// no map).
  std::optional<std::optional<std::filesystem::path>> library_map;
  /// The document's text leaves the analysis project once the report is made, so that
  /// the next request sees the project as a fresh one over the same files would be.
  bool release_text = false;
  /// A document the settings exclude is not checked.
  bool honour_exclusion = true;
  /// The revision is kept for later requests (and taken when kept already); otherwise it
  /// is parsed for this request alone.
  bool keep_revision = true;
  /// Asked where the work can stop; once it answers true the report is left incomplete.
  std::function<bool()> abandoned;
};

/// The report of one document. With `settings_error`, or `excluded`, nothing else ran;
/// with syntax errors, nothing after them. Findings of rules the settings disable are
/// left out.
struct DocumentReport {
  std::optional<SettingsError> settings_error;
  bool excluded = false;
  /// The settings the document was checked under.
  std::shared_ptr<const Config> config;
  /// The revision checked: its text, tree and line index.
  std::shared_ptr<DocumentRevision> revision;
  /// The syntax errors worth showing of a document the layers refuse.
  std::vector<const ParseMessage*> syntax_errors;
  /// The formatter's layout findings; the rules' findings are the revision's.
  StyleFindings style;
  /// The rules' findings, with their fixes, kept in the revision for its code actions.
  const Violations* violations = nullptr;
  /// The program's own per-file lints: lines and columns as the document counts them.
  LintFindings file_lints;
  /// The analysis findings: lines from 1 at line feeds, columns in code points.
  LintFindings analysis_lints;
  /// Why the analysis project could not be set up.
  std::optional<std::string> analysis_setup_error;
  /// The waivers of the nearest waiver file above the document, when it reads.
  std::shared_ptr<const WaiverList> waivers;
  /// Whether the request was abandoned before the report was complete.
  bool abandoned = false;
};

/// A related place of a finding: a byte offset when it lies in the document, otherwise a
/// line and column of its file as the finding gives them.
struct RelatedPlace {
  /// The file as the finding names it.
  std::string_view file;
  std::string_view message;
  std::optional<std::uint64_t> offset;
  /// Of a place in another file, both from 1.
  std::uint64_t line = 0;
  std::uint64_t column = 0;
};

/// One finding of a report, placed in the document's text.
struct PlacedFinding {
  enum class Kind : std::uint8_t { Layout, Rule, Lint };
  Kind kind = Kind::Rule;
  std::string_view rule;
  std::string_view message;
  /// Byte offsets of the document; a lint finding is one point.
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  /// A layout finding covers a whole line: this one, from 1 (0 for none).
  std::uint64_t line = 0;
  /// A rule finding that is a warning (a rule of warning severity, or an unsafe fix).
  bool warning = false;
  std::vector<RelatedPlace> related;
};

/// The findings of a complete `report` of the document at `path`, in the order every
/// front end lists them (layout, rules, own lints, analysis lints), less those its
/// waivers cover. A waiver line is the line of a finding's start, counted as the line
/// index counts lines (a lone carriage return ends one too). The texts are the report's.
std::vector<PlacedFinding> placed_findings(const DocumentReport& report, const std::filesystem::path& path);

/// Appends `findings` of the document at `path` placed in its text: own lints (`per_file`)
/// by the document's lines and columns, analysis findings by lines at line feeds alone and
/// columns in code points. The texts are the findings'.
void place_lint_findings(std::vector<PlacedFinding>& out, const LintFindings& findings, bool per_file,
                         const Document& document, const std::filesystem::path& path);

/// The workspace service of one front end: it owns what later requests ask for again (the
/// settings by folder, the waiver files, the analysis projects by library map, the latest
/// revisions of the documents) and answers for one document at a time. Every member may
/// be called from any thread; the projects are used by one request at a time.
class WorkspaceService {
 public:
  WorkspaceService();
  ~WorkspaceService();
  WorkspaceService(const WorkspaceService&) = delete;
  WorkspaceService& operator=(const WorkspaceService&) = delete;

  /// The settings of the document at `path` (nearest configuration file above its textual
  /// parent, or the defaults, with the file rules that name the path applied).
  SettingsOutcome settings(const std::filesystem::path& path);

  /// The kept revision of `path` with `text` under the current settings, made (and parsed)
  /// when none is kept; only the newest revision of each document is kept.
  std::shared_ptr<DocumentRevision> revision(const std::filesystem::path& path, std::string_view text);

  /// How many document revisions are kept, over all documents.
  std::size_t kept_revision_count();

  /// The report of the document at `path` with `text`, its analysis in the project of its
  /// library map (see `ReportRequest::library_map`).
  DocumentReport report(const std::filesystem::path& path, std::string_view text, const ReportRequest& request);

  /// The document at `path` was closed: its buffers leave the projects (a file of a
  /// library map takes its disk text again) and its kept revision goes. Returns whether a
  /// project held a buffer for it, so that the documents sharing that project are checked
  /// again.
  bool close_document(const std::filesystem::path& path);

  /// The file at `path` changed on disk (`created`: it is new): the projects read it
  /// again; a new design file may match a library map's pattern, so the projects of maps
  /// are set up again.
  void file_changed(const std::filesystem::path& path, bool created);

  /// How many analysis projects have been set up; tells a reused project from a new one.
  std::uint64_t project_setups();

  /// Runs `visit` on the projects while no request uses them.
  template <class Visit>
  decltype(auto) with_projects(Visit&& visit) {
    const std::lock_guard lock(projects_mutex_);
    return std::forward<Visit>(visit)(projects_);
  }

 private:
  class Caches;
  const std::unique_ptr<Caches> caches_;
  std::mutex projects_mutex_;
  ProjectCache projects_;
};

}  // namespace dulko
