// The records a run exchanges with its worker processes, and their wire forms: one
// compact JSON request on a worker's standard input, one reply on its standard output,
// in JSON except for check replies, which are in a byte form. Every JSON reader takes a
// record in its object or its array form and gives nothing at the first fault; every
// JSON writer writes the object form, except for findings and their parts, which are
// written in the shorter array form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "service/diagnostic.hpp"
#include "run/lint_run.hpp"
#include "lint/design_index.hpp"
#include "lint/file_libraries.hpp"
#include "rules/declared_spellings.hpp"
#include "workers/wire_binary.hpp"

namespace dulko::workers {

/// The lint part of a request.
struct LintRequest {
  std::vector<std::uint64_t> indices;
  Design design;
  /// Empty, or the configuration files the worker loads in place of its own.
  std::vector<std::filesystem::path> configuration;
  FileLibraries libraries;
};

/// One request as a worker reads it; absent parts are none.
struct Request {
  std::optional<std::vector<std::uint64_t>> index;
  std::optional<std::vector<std::uint64_t>> check;
  std::optional<LintRequest> lint;
  std::optional<DeclaredSpellings> project;
  /// Per input, the file to read in its place; missing entries read the input itself.
  std::vector<std::optional<std::filesystem::path>> sources;
};

/// The reply of an index worker.
struct Index {
  std::optional<DeclaredSpellings> project;
  std::optional<Design> design;
};

std::optional<Request> read_request(std::string_view text);

/// The request texts the parent writes. The parts every worker of a phase shares are
/// written once: `project_to_json` (none of a project is "null"), `sources_to_json` and
/// `lint_request_tail`; those give none when a path has no UTF-8 text.
std::string write_index_request(std::span<const std::size_t> indices);
std::string project_to_json(const DeclaredSpellings* project);
std::optional<std::string> sources_to_json(std::span<const std::optional<std::filesystem::path>> sources);
std::string write_check_request(std::span<const std::size_t> indices, std::string_view project_json,
                                std::string_view sources_json);
std::optional<std::string> lint_request_tail(const Design& design, std::span<const std::filesystem::path> configuration,
                                             const FileLibraries& libraries);
std::string write_lint_request(std::span<const std::size_t> indices, std::string_view tail);

/// The replies a worker writes; none when a path in them has no UTF-8 text.
std::string write_index_reply(const Index& index);
std::optional<std::string> write_check_reply(std::span<const FileResult> results);

/// The same reply built one result at a time, so a worker need not keep the results of
/// all its files until it writes. The text is kept as consecutive pieces of about a MiB,
/// each allocated once at its size: one growing text would copy itself at every doubling
/// and touch twice the memory it ends with.
///
/// A check reply is in the byte form of wire_binary.hpp: per result, its length and its
/// record (name; the findings, each with line, column, rule id, severity and message, a
/// byte of flags for fixable and for the further places and the edits that follow;
/// the error and the fixed text, each after a byte that says whether it is there), and a
/// length of 0 at the end. Only a reply with one writer and one reader in order reads
/// back, as the texts of a reply refer to those sent before in it.
class CheckReplyWriter {
 public:
  CheckReplyWriter();
  ~CheckReplyWriter();
  /// False when the result cannot be written (a related path without UTF-8 text); the
  /// reply is then unusable.
  bool add(const FileResult& result);
  /// The whole reply as one text.
  std::string take();
  /// The whole reply as pieces that, written one after another, give `take()`'s text.
  std::vector<std::string> take_pieces();
  /// The text added since the last call, for a reply written as it is made; the rest of
  /// the reply, its end included, follows from `take_pieces`.
  std::string take_written();
  /// The bytes added since the last `take_written`.
  std::size_t written_size() const;

 private:
  std::vector<std::string> pieces_;
  std::string scratch_;  // one result's record, its room kept from result to result
  std::unique_ptr<TextTableWriter> texts_;
};
std::optional<std::string> write_lint_reply(std::span<const PerFile> results);

/// A check request in two steps, for a check worker that also indexes its own files, so
/// each file is parsed once. The parent writes `write_index_first_start` at once; the
/// worker answers with `write_index_first_header` (one `Index` per check index, in that
/// order) as the start of its reply; once every worker has, the parent writes
/// `write_index_first_rest` and closes the input. The two request parts make one check
/// request (the extra key is skipped), and the check reply follows the header.
std::string write_index_first_start(std::span<const std::size_t> indices);
std::string write_index_first_rest(std::string_view project_json, std::string_view sources_json);
std::optional<std::string> write_index_first_header(std::span<const Index> files);

/// How far the start of a request shows the two-step form: not that form (read the rest
/// as one request), not yet known, or known with its check indices and the length of the
/// start.
struct IndexFirstStart {
  enum class State { Other, Partial, Ready } state = State::Other;
  std::vector<std::uint64_t> indices;
  std::size_t length = 0;
};
IndexFirstStart read_index_first_start(std::string_view text);

/// The header at the start of a two-step reply: nothing yet while it is incomplete,
/// failed when it is malformed, else the records and the header's length.
struct IndexFirstHeader {
  enum class State { Partial, Failed, Ready } state = State::Partial;
  std::vector<Index> files;
  std::size_t length = 0;
};
IndexFirstHeader read_index_first_header(std::string_view text);

/// A check reply read as it arrives: each call takes the whole records at the start of
/// the text not yet read, so the text read can be let go.
class CheckReplyStream {
 public:
  CheckReplyStream();
  ~CheckReplyStream();
  enum class Step { More, Failed, Done };
  /// `ended` says that no more text follows; `consumed` receives the bytes taken from
  /// the start of `text`, and the records read go to `out`.
  Step read(std::string_view text, bool ended, std::size_t& consumed, std::vector<FileResult>& out);

 private:
  std::unique_ptr<TextTableReader> texts_;
  bool closed_ = false;
};

/// The replies as the parent reads them: the worker's whole standard output.
std::optional<Index> read_index_reply(std::string_view text);
std::optional<std::vector<FileResult>> read_check_reply(std::string_view text);
std::optional<std::vector<PerFile>> read_lint_reply(std::string_view text);

}  // namespace dulko::workers
