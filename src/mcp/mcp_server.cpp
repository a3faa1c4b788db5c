// The request loop of `dulko mcp`: line reading with a size limit, the JSON checks that
// decide whether a line is answered at all, the fixed answers and the method dispatch.
#include "mcp/mcp_server.hpp"


#include <cerrno>
#include <cstring>

#include "mcp/tool_calls.hpp"
#include "mcp/tool_catalogue.hpp"
#include "service/workspace_service.hpp"
#include "util/os.hpp"
#include "util/utf8.hpp"
#include "util/version.hpp"

namespace dulko {
namespace {

// Turns a byte stream into JSON-RPC answers, at most one line out for each line in. serve_mcp cuts
// the stream into lines across reads, serve_line strips the ending and checks size and UTF-8, and
// mcp_answer_line parses and dispatches, with one WorkspaceService shared by the whole session. A
// line that cannot be used gets a note on the error stream or silence, and the loop goes on; the
// end of input, a read error, ill-formed UTF-8 or a failed write of an answer ends it. The UTF-8
// check must come before the white-space test, which decodes without validating.
constexpr std::string_view protocol_version = "2026-07-28";
constexpr std::string_view not_json_note = "dulko mcp: ignoring a line that is not JSON\n";
constexpr std::string_view overlong_note = "dulko mcp: ignoring a line longer than 64 MiB\n";
constexpr std::string_view instructions =
    "Ask `lint` what is wrong with a VHDL buffer, `format` for what dulko would write, and `explain_rule` what a "
    "rule id means.";

// The code point at `i` of valid UTF-8 text, advancing `i` past it.
char32_t next_code_point(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // The bytes C2 A0 give 0x02 first, then (0x02 << 6) | 0x20 = 0xA0.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length && i + k < text.size(); ++k) value = (value << 6) | (byte(i + k) & 0x3F);
  i += length;
  return value;
}

// The characters with the Unicode White_Space property.
bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// True for an empty line too, so blank lines between requests are passed over silently.
bool only_white_space(std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    if (!is_unicode_space(next_code_point(line, i))) return false;
  }
  return true;
}

// The reader keeps no depth limit of its own, so nesting is measured before parsing.
bool nested_too_deep(std::string_view line) {
  // Brackets inside strings do not count, so {"a":"[["} reaches depth 1; the escape flag keeps \"
  // from ending a string early.
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : line) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // A depth equal to the limit still passes; one more level is refused.
      if (++depth > kMcpNestingLimit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A surplus closing bracket leaves the unsigned depth at zero instead of wrapping it; the
      // parser rejects such a line later.
      --depth;
    }
  }
  return false;
}

McpJson server_info() { return McpJson{{"name", "dulko"}, {"version", std::string(program_version)}}; }

McpJson tool_capabilities() { return McpJson{{"tools", McpJson::object()}}; }

McpJson initialize_result(const McpJson& params) {
  McpJson result = McpJson::object();
  const auto version = params.find("protocolVersion");
  // Any version string the client sends is echoed unchanged; the constant is used when it is
  // missing or not a string.
  result["protocolVersion"] = version != params.end() && version->is_string() ? *version : McpJson(protocol_version);
  result["capabilities"] = tool_capabilities();
  result["serverInfo"] = server_info();
  return result;
}

McpJson discover_result() {
  McpJson result = McpJson::object();
  result["supportedVersions"] = McpJson::array({protocol_version});
  result["capabilities"] = tool_capabilities();
  result["_meta"] = McpJson{{"io.modelcontextprotocol/serverInfo", server_info()}};
  result["instructions"] = instructions;
  return mcp_finish_result(result);
}

McpJson call_result(WorkspaceService& service, const McpJson& params) {
  // A missing or non-string name stays empty and missing arguments stay null; both go on to
  // mcp_call_tool as they are.
  std::string name;
  McpJson arguments;
  if (params.is_object()) {
    const auto found = params.find("name");
    if (found != params.end() && found->is_string()) name = found->get<std::string>();
    const auto given = params.find("arguments");
    if (given != params.end()) arguments = *given;
  }
  return mcp_call_tool(service, name, arguments);
}

bool write_all(int fd, std::string_view bytes) { return os::write_all(fd, bytes) == 0; }

// One whole input line, its line feed included when it had one. False ends the loop.
bool serve_line(WorkspaceService& service, const McpStreams& streams, std::string& line, std::size_t line_limit) {
  std::string_view text = line;
  if (text.ends_with('\n')) {
    text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
  }
  // The loop stores up to one byte over the limit in case it is a carriage return. Now that the
  // ending is gone, a line whose extra byte was content is refused here.
  if (text.size() > line_limit) {
    streams.write_err(overlong_note);
    return true;
  }
  // Unlike a line that is not JSON, ill-formed UTF-8 ends the session.
  if (!is_well_formed_utf8(text)) return false;
  std::string note;
  std::optional<std::string> answer = mcp_answer_line(service, text, note);
  if (!note.empty()) streams.write_err(note);
  if (!answer) return true;
  answer->push_back('\n');
  return streams.write_out(*answer);
}

}  // namespace

// A result that is not an object is replaced by an empty one, and these three keys overwrite any
// of the same name.
McpJson mcp_finish_result(const McpJson& result) {
  McpJson finished = result.is_object() ? result : McpJson::object();
  finished["resultType"] = "complete";
  finished["cacheScope"] = "private";
  finished["ttlMs"] = 0;
  return finished;
}

std::optional<std::string> mcp_answer_line(WorkspaceService& service, std::string_view line, std::string& note) {
  if (only_white_space(line)) return std::nullopt;
  // The reader would skip a byte-order mark, which is not JSON white space.
  if (line.starts_with("\xEF\xBB\xBF") || nested_too_deep(line)) {
    note = not_json_note;
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error yields a discarded value, tested next.
  const McpJson request = McpJson::parse(line, nullptr, false);
  if (request.is_discarded()) {
    note = not_json_note;
    return std::nullopt;
  }
  if (!request.is_object()) return std::nullopt;
  const auto id = request.find("id");
  // A request without an id is a notification: it is dropped before dispatch, so even a tools/call
  // has no effect. An id of null counts as present and is answered.
  if (id == request.end()) return std::nullopt;

  std::string method;
  if (const auto found = request.find("method"); found != request.end() && found->is_string()) {
    method = found->get<std::string>();
  }
  McpJson params = McpJson::object();
  // Lets tools/call pass null when params is absent or not an object, and so tell that from an
  // empty object; initialize gets an object either way.
  bool have_params = false;
  if (const auto found = request.find("params"); found != request.end() && found->is_object()) {
    params = *found;
    have_params = true;
  }

  McpJson answer = McpJson::object();
  answer["jsonrpc"] = "2.0";
  answer["id"] = *id;
  if (method == "initialize") {
    answer["result"] = initialize_result(params);
  } else if (method == "ping") {
    answer["result"] = mcp_finish_result(McpJson::object());
  } else if (method == "tools/list") {
    answer["result"] = mcp_finish_result(McpJson{{"tools", mcp_tool_list()}});
  } else if (method == "tools/call") {
    answer["result"] = call_result(service, have_params ? params : McpJson());
  } else if (method == "server/discover") {
    answer["result"] = discover_result();
  } else {
    // -32601 is the JSON-RPC code for an unknown method. A missing or non-string method arrives
    // here as an empty name.
    answer["error"] = McpJson{{"code", -32601}, {"message", "no method called '" + method + "'"}};
  }
  // An indent of -1 keeps the answer on one line, as the framing needs. Invalid UTF-8 in a string
  // becomes U+FFFD instead of throwing.
  return answer.dump(-1, ' ', false, McpJson::error_handler_t::replace);
}

void serve_mcp(const McpStreams& streams, std::size_t line_limit) {
  WorkspaceService service;
  std::string line;
  bool overlong = false;
  // Tells an unfinished line from input that ended right after a line feed, which must not be
  // served as an extra empty line.
  bool have_bytes = false;
  std::string buffer(std::size_t{1} << 16, '\0');
  std::size_t position = 0;
  std::size_t length = 0;
  for (;;) {
    if (position == length) {
      const std::ptrdiff_t got = streams.read(buffer.data(), buffer.size());
      // A read error ends the session at once, dropping any partial line.
      if (got < 0) return;
      if (got == 0) {
        // A last line without a line feed is still a line.
        if (have_bytes && !overlong) serve_line(service, streams, line, line_limit);
        if (have_bytes && overlong) streams.write_err(overlong_note);
        return;
      }
      position = 0;
      length = static_cast<std::size_t>(got);
    }
    const char* start = buffer.data() + position;
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', length - position));
    // Takes up to and including the line feed, or all that is left. With "ab\ncd" in the buffer,
    // the first pass takes 3 bytes and serves them; the second takes 2 and waits for the next
    // read.
    const std::size_t take = feed != nullptr ? static_cast<std::size_t>(feed - start) + 1 : length - position;
    have_bytes = true;
    if (!overlong) {
      // A carriage return may still turn out to end the line, so one byte more is kept.
      const std::size_t content = line.size() + take - (feed != nullptr ? 1 : 0);
      // With a limit of 10, 11 bytes before the line feed are kept and 12 are refused.
      if (content > line_limit + 1) {
        // Refused as it arrives: the rest of the line is skipped, never stored.
        overlong = true;
        // Swapping with an empty string gives the storage back, which clear() would normally keep.
        std::string().swap(line);
      } else {
        line.append(start, take);
      }
    }
    position += take;
    if (feed == nullptr) continue;
    if (overlong) {
      streams.write_err(overlong_note);
    } else if (!serve_line(service, streams, line, line_limit)) {
      return;
    }
    line.clear();
    overlong = false;
    have_bytes = false;
  }
}

void serve_mcp() {
  McpStreams streams;
  streams.read = [](char* data, std::size_t size) -> std::ptrdiff_t {
    return os::read_some(os::kStandardInput, data, size);
  };
  streams.write_out = [](std::string_view bytes) { return write_all(os::kStandardOutput, bytes); };
  // A failed note is ignored, whereas a failed answer ends the loop through the result of
  // write_out.
  streams.write_err = [](std::string_view bytes) { (void)write_all(os::kStandardError, bytes); };
  serve_mcp(streams);
}

}  // namespace dulko
