// Waiver files: the findings a project accepts, read from YAML, matched against each
// finding of a run, and generated from a run. Apart from the run itself because the
// language server filters its diagnostics with the same reading and matching.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "service/diagnostic.hpp"

namespace dulko {

/// One entry of a waiver file.
struct Waiver {
  /// A rule id compared exactly, or "*" for every rule; never empty.
  std::string rule;
  /// A wildcard pattern or a path prefix, already normalised; absent covers every file.
  std::optional<std::string> files;
  /// Lines counted from 1, as written (duplicates kept); empty covers every line.
  std::vector<std::uint64_t> lines;
  /// Trimmed; empty when the entry gives none.
  std::string reason;
  /// The folder of the waiver file, absolute; `files` also matches a path relative to
  /// it, however the path was typed. Empty when the entry came from no file.
  std::filesystem::path folder;
  bool operator==(const Waiver&) const = default;
};

/// The entries of all waiver files read, or why reading stopped.
struct WaiverList {
  std::vector<Waiver> waivers;
  /// Present when a file could not be used; `waivers` is then empty.
  std::optional<std::string> error;
  /// Entries that can never match, such as a rule id that no rule has; the file is used.
  std::vector<std::string> warnings;
};

/// Reads the waiver files in order into one list; the first failing file ends the read
/// and discards what was read before it. A waiver whose rule id no rule has is warned
/// about, with the nearest known id.
WaiverList read_waivers(std::span<const std::filesystem::path> paths);

/// The entries of one waiver text; `path` names the file in error texts.
WaiverList parse_waiver_text(std::string_view path, std::string_view text);

/// Backslashes become "/" and every leading "./" goes; nothing else changes.
std::string normalize_waiver_path(std::string_view path);

/// The first entry that covers a finding of `rule` on `line` of `path`, or null.
const Waiver* find_waiver(std::span<const Waiver> waivers, std::string_view path,
                          std::string_view rule, std::uint64_t line);

/// One finding to generate a waiver for.
struct WaiverFinding {
  std::string file;
  std::string rule;
  std::uint64_t line = 0;
};

/// The text of a waiver file accepting every finding: one entry per (file, rule), ordered
/// by file name and rule id, with its lines ascending and unique.
std::string write_generated_waivers(std::span<const WaiverFinding> findings);

/// Whether a finding of the result named `name` stays: a covered finding is dropped and
/// its note ("{name}({line}){rule}" and " -- {reason}" when the waiver gives one) appended.
bool keep_unwaived(std::span<const Waiver> waivers, std::string_view name,
                   std::vector<std::string>& notes, const RunFinding& finding);

/// Removes every covered finding from the results (the rest keep their order); returns the
/// notes of the removed ones, result by result.
std::vector<std::string> apply_waivers(std::span<const Waiver> waivers,
                                       std::vector<FileResult>& results);

/// The report lines of the waived findings: each note as "WAIVED: {}" with `show_waived`,
/// then "{} violation(s) waived"; nothing when there are no notes.
std::string waived_report_text(std::span<const std::string> notes, bool show_waived);

/// What writing a generated waiver file gives to print.
struct GeneratedWaiverFile {
  /// 0 written, 1 failed.
  std::uint8_t exit_code = 0;
  std::string out;
  std::string err;
};

/// Generates the waivers of every finding of the results and writes them to `path`: through
/// a temporary file in the same directory that then replaces the target, an existing target
/// kept first as "{path}.bak" (said in a "NOTE: " line), so its reasons are never lost.
GeneratedWaiverFile generate_waiver_file(const std::filesystem::path& path,
                                         std::span<const FileResult> results);

}  // namespace dulko
