// The tool descriptors are fixed literals: nothing in them depends on configuration.
#include "mcp/tool_catalogue.hpp"

namespace dulko {
namespace {

// Builds the JSON descriptors that tell an agent which tools exist, what they do and which
// arguments they take. mcp_tool_list fills a property object for each tool and passes it to
// descriptor, which wraps it in an input schema with one closing constraint. The tool names and
// property keys must match the strings that mcp_call_tool and its helpers look up, because an
// argument under another key is ignored there.
constexpr const char* lint_description =
    "Check VHDL and return what dulko reports about it: syntax errors, style violations and lint findings, each "
    "with a rule id, a position and a message. The same answer `dulko --check style,lint` gives for the same bytes. "
    "Pass `path` alone to check a file, or `source` to check a buffer before it is written.";
constexpr const char* format_description =
    "Format VHDL as dulko would write it: the project's layout, with every safe rule fix applied, which is exactly "
    "what `dulko --fix` writes. Pass `source` to get the formatted text back, or `path` with `write` to fix a file "
    "in place without moving it through this conversation. Source that does not parse comes back unchanged, with "
    "the reason, and is never written.";
constexpr const char* explain_description =
    "What a rule id means: its description, how sure it is, and whether a default run uses it.";

McpJson property(const char* type, const char* description) {
  return McpJson{{"type", type}, {"description", description}};
}

// The value of "anyOf": two small schemas, each requiring one key. Arguments with `path`, with
// `source` or with both satisfy it, while an empty object does not, which matches the case where
// mcp_source_argument answers with an error.
McpJson path_or_source() {
  return McpJson::array({McpJson{{"required", McpJson::array({"path"})}},
                         McpJson{{"required", McpJson::array({"source"})}}});
}

// The last key and value carry the part in which the tools differ: "anyOf" for lint and format,
// "required" for explain_rule. McpJson is an ordered type, so the keys appear in the order they
// are set here.
McpJson descriptor(const char* name, const char* description, McpJson properties, const char* last_key,
                   McpJson last_value) {
  McpJson schema = McpJson::object();
  schema["type"] = "object";
  schema["properties"] = std::move(properties);
  schema[last_key] = std::move(last_value);
  McpJson tool = McpJson::object();
  tool["name"] = name;
  tool["description"] = description;
  tool["inputSchema"] = std::move(schema);
  return tool;
}

}  // namespace

McpJson mcp_tool_list() {
  McpJson lint = McpJson::object();
  lint["path"] = property("string",
                          "The file to check. With `source`, it is what that source is called rather than what is "
                          "read.");
  lint["source"] =
      property("string", "VHDL to check in place of the file, for source that is not written yet or is being edited.");
  lint["libmap_toml"] = property(
      "string",
      "The project's `libmap.toml` library map. Always pass it: the rules that resolve names across files need it, "
      "and without it dulko falls back to the nearest `libmap.toml` above `path`, which may belong to another "
      "project. The answer's `library_map` says which map was used.");

  McpJson format = McpJson::object();
  format["path"] = property("string",
                            "The file to format. With `source`, it is what that source is called rather than what is "
                            "read.");
  format["source"] = property("string",
                              "VHDL to format in place of the file, for source that is not written yet or is being "
                              "edited.");
  McpJson write = property("boolean",
                           "Write the result to `path` instead of returning it. Defaults to false; nothing is written "
                           "unless asked. A file already formatted is left untouched.");
  // Added after the property is built, because property covers just type and description. It
  // mirrors mcp_call_tool, where `write` starts as false.
  write["default"] = false;
  format["write"] = std::move(write);

  McpJson explain = McpJson::object();
  explain["rule"] = property("string", "A rule id, such as `lint_740` or `entity_019`.");

  return McpJson::array({descriptor("lint", lint_description, std::move(lint), "anyOf", path_or_source()),
                         descriptor("format", format_description, std::move(format), "anyOf", path_or_source()),
                         descriptor("explain_rule", explain_description, std::move(explain), "required",
                                    McpJson::array({"rule"}))});
}

}  // namespace dulko
