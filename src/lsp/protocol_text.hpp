// The language server's conversions between the program's byte offsets and file paths
// and the protocol's positions (UTF-16 code units) and document URIs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/text_edit.hpp"

namespace dulko::lsp {

using Json = nlohmann::ordered_json;

/// Zero-based line and UTF-16 character, each capped at 2^32 - 1. Lines end at a line
/// feed, a carriage return and line feed, or a lone carriage return; a carriage return
/// before a line feed is a character of its line.
struct ProtocolPosition {
  std::uint32_t line = 0;
  std::uint32_t character = 0;
  friend auto operator<=>(const ProtocolPosition&, const ProtocolPosition&) = default;
};

/// The position of byte `offset` of `text`; an offset past the end is the end.
ProtocolPosition offset_to_position(std::string_view text, std::uint64_t offset);

/// `offset_to_position` for many offsets of one text: the line starts are found once.
class PositionMap {
 public:
  explicit PositionMap(std::string_view text);
  ProtocolPosition operator()(std::uint64_t offset) const;
  std::string_view text() const { return text_; }
  /// The byte range of line `line` (from 0) without its line end (a carriage return before
  /// a line feed stays in), or none past the end.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> line_span(std::uint64_t line) const;
  /// The position of a line and column both from 1 as the analysis counts them: lines at
  /// line feeds alone, columns in code points; a column past the line's end is its end.
  ProtocolPosition from_code_points(std::uint64_t line, std::uint64_t column) const;

 private:
  std::string_view text_;
  /// Lines end at a line feed, a carriage return and line feed, or a lone carriage return.
  std::vector<std::uint64_t> line_starts_;
  /// The starts of lines counted at line feeds alone, when they differ from the above.
  std::vector<std::uint64_t> feed_starts_;
};

/// {"line": .., "character": ..}
Json position_json(ProtocolPosition position);
/// {"start": .., "end": ..}
Json range_json(ProtocolPosition start, ProtocolPosition end);

/// The path component of `uri` (undecoded), or none when the text has no scheme.
std::optional<std::string_view> uri_path_component(std::string_view uri);

/// The file path a document URI names: its path component percent-decoded, a leading "/"
/// dropped before a drive letter, invalid UTF-8 replaced by U+FFFD. A URI whose scheme is
/// not "file" names no path and gives the empty text.
std::string uri_to_path(std::string_view uri);

/// The path a document is checked under: a "file:" URI's path; for any other scheme the
/// last segment of the URI's path (or "untitled") in the server's working directory.
std::filesystem::path document_path(std::string_view uri);

/// The "file:" URI of an absolute path text (after "\" became "/"), percent-encoding every
/// byte but unreserved characters, "/" and the drive colon.
std::string file_uri_from_text(std::string_view path_text);

/// The "file:" URI of `path`: a relative path is made canonical first (it must exist);
/// none when that fails.
std::optional<std::string> path_to_file_uri(const std::filesystem::path& path);

/// The byte range of lines `first` to `last` (from 0) of `text`, line feed included.
std::pair<std::uint64_t, std::uint64_t> line_range_offsets(std::string_view text, std::uint32_t first,
                                                           std::uint32_t last);

/// The protocol text edits of `edits` over `text`, in input order; an edit whose
/// replacement is not valid UTF-8 is left out.
Json edits_to_text_edits(std::string_view text, std::span<const TextEdit> edits);

/// The last selected line of a protocol range: the end line, less one when the range ends
/// at the start of a later line.
std::uint32_t last_selected_line(ProtocolPosition start, ProtocolPosition end);

}  // namespace dulko::lsp
