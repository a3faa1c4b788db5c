// Positions count UTF-16 code units, the protocol's default; URIs are read with their
// escapes decoded before the drive-letter test, since editors escape the drive colon.
#include "lsp/protocol_text.hpp"

#include <algorithm>
#include <limits>
#include <system_error>

#include "config/path_text.hpp"
#include "document/line_index.hpp"
#include "util/ascii_case.hpp"

namespace dulko::lsp {
namespace {

// Kept at 64 bits so that a larger count can be compared with it before it is narrowed.
constexpr std::uint64_t position_cap = std::numeric_limits<std::uint32_t>::max();

// The minimum is taken before the cast: a value of 2^32 becomes 2^32 - 1, where the cast alone
// would wrap it to 0.
std::uint32_t capped(std::uint64_t value) { return static_cast<std::uint32_t>(std::min(value, position_cap)); }

// UTF-16 units of [begin, end): a four-byte lead counts 2, every other lead byte 1, and
// continuation bytes nothing. A stray continuation byte is part of the character before.
std::uint64_t utf16_units(std::string_view text, std::uint64_t begin, std::uint64_t end) {
  // The bounds are not checked here, so `end` must not exceed the text's size. Bytes 61 F0 9F 98
  // 80 give 1 + 2 = 3 units, since a character of four bytes takes a surrogate pair in UTF-16.
  std::uint64_t units = 0;
  for (std::uint64_t i = begin; i < end; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_unreserved(char c) {
  return is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
}

// Decodes into raw bytes that need not be valid UTF-8, so callers pass the result through
// `utf8_lossy`. A "%" without two hex digits after it is kept as it stands: "100%" and "%zz" come
// out unchanged, while "%3A" becomes ":".
std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        // Together with the loop's own step this passes all three characters, so a decoded "%" is
        // not taken for the start of another escape: "%2541" gives "%41".
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// "/c:" or "/c:/..." (any letter case).
bool has_slash_drive(std::string_view path) {
  return path.size() >= 3 && path[0] == '/' && is_ascii_letter(path[1]) && path[2] == ':' &&
         (path.size() == 3 || path[3] == '/');
}

}  // namespace

// Keeps a view of `text`, not a copy, so the text must outlive the map.
PositionMap::PositionMap(std::string_view text) : text_(text), line_starts_(compute_line_starts(text)) {
  // The analysis counts lines at line feeds alone; only a lone carriage return makes its
  // lines differ from the protocol's.
  bool lone_return = false;
  for (std::size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1)) {
    // A carriage return that is the last byte counts as lone too; testing for that first keeps the
    // next read within the text.
    if (at + 1 == text.size() || text[at + 1] != '\n') {
      lone_return = true;
      break;
    }
  }
  // `feed_starts_` stays empty when both ways of counting agree, and `from_code_points` then falls
  // back to `line_starts_`.
  if (!lone_return) return;
  feed_starts_.push_back(0);
  for (std::uint64_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') feed_starts_.push_back(i + 1);
  }
}

// Finds the line by binary search, then counts units from that line's start. The subtraction of 1
// relies on the first line start being 0, which makes `after` at least the second entry.
ProtocolPosition PositionMap::operator()(std::uint64_t offset) const {
  offset = std::min<std::uint64_t>(offset, text_.size());
  // The line is the number of line ends before the offset.
  const auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
  const std::uint64_t line = static_cast<std::uint64_t>(after - line_starts_.begin()) - 1;
  return ProtocolPosition{capped(line), capped(utf16_units(text_, line_starts_[line], offset))};
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> PositionMap::line_span(std::uint64_t line) const {
  if (line >= line_starts_.size()) return std::nullopt;
  const std::uint64_t start = line_starts_[line];
  const std::uint64_t end = line + 1 < line_starts_.size() ? line_starts_[line + 1] - 1 : text_.size();
  return std::pair{start, end};
}

ProtocolPosition PositionMap::from_code_points(std::uint64_t line, std::uint64_t column) const {
  const std::vector<std::uint64_t>& starts = feed_starts_.empty() ? line_starts_ : feed_starts_;
  const std::uint64_t index = line == 0 ? 0 : line - 1;
  if (index >= starts.size()) return (*this)(text_.size());
  const std::uint64_t line_end = index + 1 < starts.size() ? starts[index + 1] - 1 : text_.size();
  std::uint64_t offset = starts[index];
  for (std::uint64_t skip = column == 0 ? 0 : column - 1; skip > 0 && offset < line_end; --skip) {
    // One step passes a lead byte and then its continuation bytes, so the offset rests on a
    // character's start or on the line's end.
    ++offset;
    while (offset < line_end && (static_cast<unsigned char>(text_[offset]) & 0xC0) == 0x80) ++offset;
  }
  return (*this)(offset);
}

ProtocolPosition offset_to_position(std::string_view text, std::uint64_t offset) {
  offset = std::min<std::uint64_t>(offset, text.size());
  const LineStartIndex starts = compute_line_starts(text.substr(0, offset));
  // A carriage return that ends the prefix is a line end only when no line feed follows.
  std::size_t line = starts.size() - 1;
  if (line > 0 && starts[line] == offset && text[offset - 1] == '\r' && offset < text.size() && text[offset] == '\n') {
    --line;
  }
  return ProtocolPosition{capped(line), capped(utf16_units(text, starts[line], offset))};
}

Json position_json(ProtocolPosition position) {
  Json json = Json::object();
  json["line"] = position.line;
  json["character"] = position.character;
  return json;
}

Json range_json(ProtocolPosition start, ProtocolPosition end) {
  Json json = Json::object();
  json["start"] = position_json(start);
  json["end"] = position_json(end);
  return json;
}

std::optional<std::string_view> uri_path_component(std::string_view uri) {
  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  std::size_t colon = 0;
  while (colon < uri.size() && uri[colon] != ':') {
    const char c = uri[colon];
    const bool ok = is_ascii_letter(c) || (colon > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return std::nullopt;
    ++colon;
  }
  if (colon == 0 || colon == uri.size()) return std::nullopt;
  std::string_view rest = uri.substr(colon + 1);
  if (rest.starts_with("//")) {
    const std::size_t path_start = rest.find_first_of("/?#", 2);
    rest = path_start == std::string_view::npos ? std::string_view{} : rest.substr(path_start);
  }
  const std::size_t end = rest.find_first_of("?#");
  return end == std::string_view::npos ? rest : rest.substr(0, end);
}

std::string uri_to_path(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  if (colon == std::string_view::npos) return {};
  std::string scheme(uri.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (scheme != "file") return {};
  const auto component = uri_path_component(uri);
  if (!component) return {};
  std::string path = percent_decode(*component);
  if (has_slash_drive(path)) path.erase(0, 1);
  return utf8_lossy(path);
}

std::filesystem::path document_path(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  if (colon != std::string_view::npos && ascii_iequals(uri.substr(0, colon), "file")) return uri_to_path(uri);
  // A buffer that is no file (an editor's "untitled:" document) is taken to lie in the
  // working directory, so that its configuration, library map and waivers are found from
  // there, as for a file there.
  std::string name;
  if (const auto component = uri_path_component(uri)) {
    const std::string decoded = utf8_lossy(percent_decode(*component));
    // The split follows the decoding, so an escaped separator cannot remain in the name and lead
    // out of the working directory.
    const std::size_t slash = decoded.find_last_of("/\\");
    name = slash == std::string::npos ? decoded : decoded.substr(slash + 1);
  }
  // An empty name, "." or ".." would denote a directory instead of a document in it.
  if (name.empty() || name == "." || name == "..") name = "untitled";
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::filesystem::path(name) : here / name;
}

std::string file_uri_from_text(std::string_view path_text) {
  std::string text = slashes_to_forward(std::string(path_text));
  if (text.size() >= 2 && text[1] == ':' && text[0] >= 'a' && text[0] <= 'z') {
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  }
  const bool drive = text.size() >= 2 && text[1] == ':' && is_ascii_letter(text[0]);
  std::string uri = drive ? "file:///" : "file://";
  if (!drive && !text.starts_with('/')) uri += '/';
  static constexpr char digits[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Just the drive's colon, at index 1, is left bare; a colon elsewhere becomes "%3A".
    if (is_unreserved(c) || c == '/' || (drive && i == 1)) {
      uri.push_back(c);
    } else {
      // Where char is signed, a byte such as 0xC3 would be negative and index outside `digits`; as
      // unsigned it gives "%C3".
      const auto byte = static_cast<unsigned char>(c);
      uri.push_back('%');
      uri.push_back(digits[byte >> 4]);
      uri.push_back(digits[byte & 0xF]);
    }
  }
  return uri;
}

std::optional<std::string> path_to_file_uri(const std::filesystem::path& path) {
  std::filesystem::path absolute = path;
  // An absolute path is used without touching the disk, so it need not exist and its symbolic
  // links stay unresolved.
  if (!path.is_absolute()) {
    std::error_code error;
    absolute = std::filesystem::canonical(path, error);
    if (error) return std::nullopt;
  }
  return file_uri_from_text(path_to_text(absolute));
}

std::pair<std::uint64_t, std::uint64_t> line_range_offsets(std::string_view text, std::uint32_t first,
                                                           std::uint32_t last) {
  const LineStartIndex starts = compute_line_starts(text);
  // A line past the last maps to the end of the text, so a range that lies beyond it comes out
  // empty.
  const auto start_of = [&](std::uint64_t line) { return line < starts.size() ? starts[line] : text.size(); };
  const std::uint64_t start = start_of(first);
  const std::uint64_t end = std::max(start, start_of(static_cast<std::uint64_t>(last) + 1));
  return {start, end};
}

Json edits_to_text_edits(std::string_view text, std::span<const TextEdit> edits) {
  const PositionMap positions(text);
  Json out = Json::array();
  for (const TextEdit& edit : edits) {
    // The JSON library throws by default when it serialises invalid UTF-8, so one such replacement
    // would cost the whole reply.
    if (!text_is_utf8(edit.replacement)) continue;
    Json item = Json::object();
    item["range"] = range_json(positions(edit.start), positions(edit.end));
    item["newText"] = edit.replacement;
    out.push_back(std::move(item));
  }
  return out;
}

std::uint32_t last_selected_line(ProtocolPosition start, ProtocolPosition end) {
  if (end.character == 0 && end.line > start.line) return end.line - 1;
  return end.line;
}

}  // namespace dulko::lsp
