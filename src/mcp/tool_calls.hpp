// The answers of "tools/call": the choice of tool, the text and file name a call works
// on, and the tools lint, format and explain_rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "document/document.hpp"
#include "mcp/mcp_server.hpp"
#include "service/workspace_service.hpp"

namespace dulko {

/// The text a tool works on and the file name it goes by.
struct ToolSource {
  std::string text;
  std::string name;
};

/// The tool result of a call: the answer as JSON text, or the error text with "isError".
McpJson mcp_call_tool(WorkspaceService& service, std::string_view name, const McpJson& arguments);

/// The "source" argument (named by "path", else "buffer.vhd"), or the file at "path"; or
/// the error text.
std::variant<ToolSource, std::string> mcp_source_argument(const McpJson& arguments);

/// The lint answer for `source`, with the "libmap_toml" argument when given; or the error
/// text. The call's text leaves the service's analysis project when the answer is made.
std::variant<McpJson, std::string> mcp_lint_tool(WorkspaceService& service, const ToolSource& source,
                                                 const std::optional<std::string>& map);

/// {"line", "column"}, both from 1, of a byte offset of `document`.
McpJson mcp_position(const Document& document, std::uint64_t offset);

}  // namespace dulko
