// The VHDL semantic-analysis library: library maps, projects of design libraries over
// source files, and their analysis. It reads VHDL only through treelex's syntax tree and
// knows nothing of the program above it; the lint layer, the language server and the MCP
// server reach it through this one header.
#pragma once

#include "parser/error.hpp"
#include "syntax/node.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace semantic {

/// Receives the side messages of an operation (patterns that match nothing, files that
/// cannot be read). Callers that do not want them pass `discard_messages`.
using MessageSink = std::function<void(std::string_view)>;
void discard_messages(std::string_view message);

/// The VHDL revision a project is analysed with.
enum class VhdlStandard : std::uint8_t { Vhdl1993, Vhdl2008, Vhdl2019 };

/// Severity words of the `lint` table of a library map.
enum class Severity : std::uint8_t { Hint, Info, Warning, Error };

/// One entry of the `lint` table: switched off, the code's own severity, or a given one.
struct CodeSetting {
  std::string code;  // snake case, as written in the map
  bool enabled = true;
  std::optional<Severity> severity;
};

/// A source of a library whose text is in memory, not on disk; the text must outlive every
/// project made from the map.
struct MapSource {
  std::filesystem::path path;
  std::string_view text;
};

/// One design library of a map: its patterns, already expanded (variables replaced) and
/// joined to the map's directory, and the sources given in memory, which come first.
struct MapLibrary {
  std::string name;
  std::vector<std::string> files;
  std::vector<std::string> exclude;
  bool is_third_party = false;
  std::vector<MapSource> sources;
};

/// A parsed library map. A map read from text has its libraries in the byte order of their
/// names; a merged map has the first map's, then the second's new ones.
struct LibraryMap {
  std::optional<VhdlStandard> standard;
  std::vector<MapLibrary> libraries;
  std::vector<CodeSetting> lint;
  std::optional<std::string> preferred_case;
};

/// Either a value or the reason there is none.
template <class T>
struct Outcome {
  std::optional<T> value;
  std::string error;
  explicit operator bool() const { return value.has_value(); }
};

/// Reads the text of a library map; relative patterns are taken relative to `base_dir`.
/// Stops at the first fault with its message.
Outcome<LibraryMap> read_library_map(std::string_view text, const std::filesystem::path& base_dir);

/// The files of one library: what its `files` patterns give less what its `exclude` patterns
/// give, each path once, in pattern order (a wildcard's matches sorted by path). Patterns
/// that match nothing or are malformed are reported to `sink` and give nothing.
std::vector<std::filesystem::path> list_library_files(const MapLibrary& library,
                                                      const MessageSink& sink);

/// `second`'s standard, severities and preferred case with the libraries of both; a library
/// of `second` named exactly like one of `first` replaces it whole.
LibraryMap merge_library_maps(const LibraryMap& first, const LibraryMap& second,
                              const MessageSink& sink);

/// The facility's diagnostic codes, generated from tools/gen/lint_rules.txt; `code_name`
/// gives the names people and maps see.
enum class Code : std::uint8_t {
#define SEMANTIC_CODE(name) name,
#include "semantic/codes.def"
#undef SEMANTIC_CODE
};
std::string_view code_name(Code code);
/// The code whose snake-case form ("missing_in_sensitivity_list") is `snake`, if any.
std::optional<Code> code_from_snake_case(std::string_view snake);

/// A position in a source: zero-based line and character (UTF-8 bytes of the line).
struct Position {
  std::uint32_t line = 0;
  std::uint32_t character = 0;
};

/// Where each line of one text begins: every position the library gives for the text is
/// taken from it. Offsets past the end stand for the end.
class LineIndex {
 public:
  LineIndex() = default;
  explicit LineIndex(std::string_view text);
  Position at(std::string_view text, std::uint64_t offset) const;
  const std::vector<std::uint64_t>& starts() const { return starts_; }

 private:
  std::vector<std::uint64_t> starts_{0};
};

/// A `LineIndex` read for one text by one reader: positions asked for in text order count
/// on from the last one instead of from the start of its line.
class LinePositions {
 public:
  LinePositions(const LineIndex& index, std::string_view text) : index_(&index), text_(text) {}
  Position at(std::uint64_t offset);

 private:
  const LineIndex* index_;
  std::string_view text_;
  Position last_;
  std::uint64_t last_end_ = 0;
};

struct SourceRange {
  std::filesystem::path file;
  Position start;
  Position end;
};

struct RelatedItem {
  SourceRange range;
  std::string message;
};

struct Diagnostic {
  std::string message;
  SourceRange range;
  std::vector<RelatedItem> related;
  Code code = Code::Internal;
};

enum class UnitKind : std::uint8_t {
  Entity,
  Architecture,
  Package,
  PackageBody,
  PackageInstance,
  Configuration,
  Context,
};

/// A design unit as the project lists it; names are lower-cased unless extended.
struct DesignUnit {
  UnitKind kind = UnitKind::Entity;
  std::string name;
  /// The entity of an architecture or configuration, the package of a body.
  std::string primary;
  std::filesystem::path file;
  Position position;
};

/// One source of a project: its text, the libraries it belongs to and its parse.
struct Source {
  std::filesystem::path path;
  std::string text;
  std::vector<std::string> libraries;
  treelex::SyntaxNode root;
  std::vector<treelex::ParseError> parse_errors;
  LineIndex lines;  // of `text`, renewed with it
};

/// A declaration as a unit's walk offers it. `id` is the declaration's own; `resolved` is
/// the id that references to it carry (a subprogram body's is the declaration it
/// completes, every other declaration's is `id`).
struct WalkedDeclaration {
  std::uint32_t id = 0;
  std::uint32_t resolved = 0;
  std::string_view name;
  std::string_view kind;  // "signal", "function", ... as in messages
  bool subprogram_body = false;
  SourceRange name_range;
  SourceRange span;  // a subprogram body: from its first to its last token; else the name
};

/// A name that the last analysis resolved to exactly one declaration.
struct WalkedReference {
  SourceRange range;
  std::uint32_t declaration = 0;
};

enum class WalkStep : std::uint8_t { Continue, Stop };

/// Receives a unit's declarations and resolved references; what it does not override goes on.
class UnitVisitor {
 public:
  virtual ~UnitVisitor() = default;
  virtual WalkStep visit_declaration(const WalkedDeclaration&) { return WalkStep::Continue; }
  virtual WalkStep visit_reference(const WalkedReference&) { return WalkStep::Continue; }
};

/// Counts of the last analysis. `give_ups` are the names the analysis could not resolve for
/// a reason it does not model (and so did not report): the measure of what is left to model.
struct AnalysisStatistics {
  std::size_t design_units = 0;
  std::size_t declarations = 0;
  std::size_t regions = 0;
  std::size_t resolved_names = 0;
  std::size_t give_ups = 0;
};

/// A text its caller has parsed already: `root` is treelex's parse of exactly `text`, and
/// `errors` the errors of that parse. A project takes the tree in place of parsing the same
/// text again; text and errors need only live as long as the call they are given to.
struct ParsedText {
  std::string_view text;
  treelex::SyntaxNode root;
  std::span<const treelex::ParseError> errors;
};

/// Libraries parsed and analysed once, then shared read-only by every project made over
/// them (the standard libraries of a process): safe to use from many threads at once.
class Prelude;
class Project;

/// The prelude of `map`'s libraries, its in-memory sources and the files of its patterns,
/// parsed and analysed now. Files that cannot be read are reported to `sink` as
/// `create_project` reports them.
std::shared_ptr<const Prelude> make_prelude(const LibraryMap& map, const MessageSink& sink);

/// The prelude of `project`'s sources and libraries, in its order, analysed now.
std::shared_ptr<const Prelude> make_prelude(Project project);

/// How many preludes this process has made so far.
std::size_t prelude_count();

/// How many times this process has kept the analysis of the sources that edited ones
/// depend on (see `Project::analyse_for`).
std::size_t kept_dependency_count();

/// A set of design libraries over parsed sources. Built by `create_project`; sources can
/// be looked up and replaced by in-memory texts; `analyse` checks the whole project.
/// A project over a prelude holds the prelude's libraries and sources first, as if they
/// had been added before its own, and analyses only its own sources on top of the
/// prelude's kept analysis. Replacing a source of the prelude, or adding one to a
/// library of it, gives the project copies of the prelude's sources to change.
class Project {
 public:
  Project();
  explicit Project(std::shared_ptr<const Prelude> prelude);
  ~Project();
  Project(Project&&) noexcept;
  Project& operator=(Project&&) noexcept;
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  VhdlStandard standard() const;
  /// Library names in the order of the map, each once.
  std::vector<std::string> libraries() const;
  /// The source at exactly `path`, or null.
  const Source* find_source(const std::filesystem::path& path) const;
  /// Replaces the text of the source at `path`, or adds it to `library` when the project
  /// has no such source.
  void replace_source(const std::filesystem::path& path, std::string text,
                      std::string_view library);
  /// The same with `root`, a parse of `text` as `ParsedText` holds one (none: parsed here).
  void replace_source(const std::filesystem::path& path, std::string text, std::string_view library,
                      treelex::SyntaxNode root);
  /// An editor's text for the source at `path`: it stands in place of the file's text (or
  /// is added to `library` when the project has no such source) until it is restored.
  void set_buffer_text(const std::filesystem::path& path, std::string text, std::string_view library);
  /// The same with `root`, a parse of `text` as `ParsedText` holds one with `errors` (none:
  /// parsed here).
  void set_buffer_text(const std::filesystem::path& path, std::string text, std::string_view library,
                       treelex::SyntaxNode root, std::span<const treelex::ParseError> errors = {});
  /// The source at `path` takes its file's text again when it came from a file of the map
  /// (read now), or the text it was made with when it came from memory, and leaves the
  /// project when it came from neither (an editor's own document).
  void restore_source(const std::filesystem::path& path);
  /// Takes the source at `path` out of the project.
  void drop_source(const std::filesystem::path& path);
  /// The file at `path` changed on disk: its source, when the map named it and no editor's
  /// text stands in its place, reads it again. False when nothing changed in the project.
  bool file_changed(const std::filesystem::path& path);
  /// `file_changed` for every file of the map whose modification time is not the one its
  /// text was read at; the paths of the sources that read their file again.
  std::vector<std::filesystem::path> refresh_changed_files();
  /// The sources whose `analyse_for` takes one of the sources at `paths`: what must be
  /// analysed again after those changed, in source order.
  std::vector<std::filesystem::path> dependents_of(const std::vector<std::filesystem::path>& paths);
  /// Every source, in the order they were added.
  std::vector<const Source*> sources() const;
  /// The path of every source, in the same order; parses nothing that is not parsed yet.
  std::vector<std::filesystem::path> source_paths() const;
  /// The design units of `library` in source order.
  std::vector<DesignUnit> design_units(std::string_view library) const;
  /// The same for the sources held at `files` alone; parses no other source.
  std::vector<DesignUnit> design_units(std::string_view library, const std::vector<std::filesystem::path>& files) const;
  /// Analyses every source and returns the diagnostics found, ordered by source, then
  /// position. Holds the project exclusively; the other members may be called from many
  /// threads at once, and wait while an analysis or a replacement runs.
  std::vector<Diagnostic> analyse();
  /// Analyses what the sources at `paths` need and returns what `analyse` would for them:
  /// the sources at `paths`; the sources that declare a primary unit that one of them names,
  /// or that the context items or library-selected names of a source taken so names (and
  /// so on); the architectures named beside their entity; and for the units of `paths`
  /// themselves the sources of units of the same name and of their architectures, bodies
  /// and configurations. When `paths` are half the project or more, the whole project is
  /// analysed, with the sources of a shared prelude that it needs (std.standard and the
  /// units its sources name through a library of the prelude, and so on), unless the
  /// prelude's analysis is already kept. The sources left out give no diagnostic, and `walk_unit` knows only the
  /// units analysed. A path the project does not hold adds nothing.
  /// When the same sources are needed twice in a row, the analysis of those of them that
  /// name no unit of `paths` (nor of a source that does) is kept, and later calls analyse
  /// only the others on top of it, until one of the kept sources changes. Declaration ids
  /// of walks may then differ from those of a first analysis.
  std::vector<Diagnostic> analyse_for(const std::vector<std::filesystem::path>& paths);
  /// The counts of the last analysis (all zero before the first).
  AnalysisStatistics statistics() const;
  /// Offers `visitor` every declaration of `unit` (nested ones too) and every name in it that
  /// the last analysis resolved, in text order, holding the project shared meanwhile. False
  /// when the last analysis did not analyse `unit` in `library`.
  bool walk_unit(std::string_view library, const DesignUnit& unit, UnitVisitor& visitor) const;

 private:
  friend Project create_project(const LibraryMap& map, const MessageSink& sink,
                                std::shared_ptr<const Prelude> prelude, std::span<const ParsedText> parsed);
  friend std::shared_ptr<const Prelude> make_prelude(Project project);
  friend std::shared_ptr<const Prelude> make_prelude(const LibraryMap& map, const MessageSink& sink);
  struct State;
  std::unique_ptr<State> state_;
};

/// A project holding every library of `map` with its in-memory sources and the files of its
/// patterns, read from disk and parsed. Files that cannot be read are reported to `sink`
/// ("cannot read {path}: {reason}") and left out.
Project create_project(const LibraryMap& map, const MessageSink& sink);
/// The same over `prelude` (none: as above); a library of `map` named like one of the
/// prelude is added to it.
Project create_project(const LibraryMap& map, const MessageSink& sink,
                       std::shared_ptr<const Prelude> prelude);
/// The same, a source whose text is exactly that of one of `parsed` taking its tree rather
/// than being parsed (each tree by one source at most).
Project create_project(const LibraryMap& map, const MessageSink& sink,
                       std::shared_ptr<const Prelude> prelude, std::span<const ParsedText> parsed);

}  // namespace semantic
