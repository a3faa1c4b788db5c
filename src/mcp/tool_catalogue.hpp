// The descriptors of the three MCP tools, as "tools/list" shows them to an agent.
#pragma once

#include "mcp/mcp_server.hpp"

namespace dulko {

/// The descriptors of lint, format and explain_rule, in that order, built afresh.
McpJson mcp_tool_list();

}  // namespace dulko
