// The MCP server of `dulko mcp`: newline-delimited JSON-RPC 2.0 on standard input and
// output, one request at a time on the calling thread. The workspace service keeps its
// settings and analysis projects between requests, but no call's text.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dulko {

class WorkspaceService;

using McpJson = nlohmann::ordered_json;

/// The longest request line read; a longer one is skipped unread.
inline constexpr std::size_t kMcpLineLimit = std::size_t{64} << 20;

/// The deepest nesting of arrays and objects a request may have.
inline constexpr std::size_t kMcpNestingLimit = 127;

/// A copy of `result` (an empty object when it is not an object) with "resultType",
/// "cacheScope" and "ttlMs" set after the keys it has.
McpJson mcp_finish_result(const McpJson& result);

/// What one input line (line feed and one carriage return before it already removed)
/// gives: the answer line without its line feed, or nothing; `note` receives the message
/// for standard error, if any, with its line feed.
std::optional<std::string> mcp_answer_line(WorkspaceService& service, std::string_view line, std::string& note);

/// Byte streams of the loop: `read` fills up to `size` bytes and gives the count, 0 at the
/// end of the input, or -1 on failure; `write` writes and flushes a whole piece, false on
/// failure.
struct McpStreams {
  std::function<std::ptrdiff_t(char* buffer, std::size_t size)> read;
  std::function<bool(std::string_view bytes)> write_out;
  std::function<void(std::string_view bytes)> write_err;
};

/// Serves requests, each through one workspace service, until the input ends, a read or write fails, or a line is not UTF-8.
/// A line longer than `line_limit` bytes, its line end not counted, is skipped unstored.
void serve_mcp(const McpStreams& streams, std::size_t line_limit = kMcpLineLimit);

/// `serve_mcp` over the process's standard input, output and error.
void serve_mcp();

}  // namespace dulko
