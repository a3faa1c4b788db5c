// Reading a library map ("libmap.toml") and merging two maps. The checks run in a fixed
// order and stop at the first fault, so a user sees one stable message for a broken map.
#include "semantic/facility.hpp"
#include "semantic/path_patterns.hpp"
#include "semantic/text.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <sstream>

namespace semantic {

// Turns the text of a library map into a LibraryMap and joins two such maps into one.
// read_library_map parses the TOML, then checks the standard, the libraries, the lint table and
// the preferred case in that order, handing tables and pattern arrays to helpers. Every helper
// fills its part of the map and, on a fault, writes the shared error string and returns false. The
// result's value is set only after the last check, so a faulty map yields a message and no
// half-read map. merge_library_maps works on finished maps and reports each replaced library to
// the sink.
void discard_messages(std::string_view) {}

namespace {

// visit hands the lambda the node's concrete type, which prints itself as TOML: an entry 5 among
// the patterns gives "not a string 5".
std::string node_as_toml(const toml::node& node) {
  std::ostringstream out;
  node.visit([&](const auto& value) { out << value; });
  return out.str();
}

std::string syntax_error_text(const toml::parse_error& error) {
  std::ostringstream out;
  // toml++ counts lines and columns from 1, so the numbers go out unchanged.
  out << "TOML parse error at line " << error.source().begin.line << ", column "
      << error.source().begin.column << ": " << error.description();
  return out.str();
}

// The match is exact, so "93" and "1993" are taken but "87" gives none, which read_library_map
// reports as an unsupported standard.
std::optional<VhdlStandard> standard_from_text(std::string_view text) {
  if (text == "93" || text == "1993") return VhdlStandard::Vhdl1993;
  if (text == "08" || text == "2008") return VhdlStandard::Vhdl2008;
  if (text == "19" || text == "2019") return VhdlStandard::Vhdl2019;
  return std::nullopt;
}

// Only these lower-case words count; "Warning" gives none and becomes a fault in read_lint_table.
std::optional<Severity> severity_from_text(std::string_view text) {
  if (text == "hint") return Severity::Hint;
  if (text == "info") return Severity::Info;
  if (text == "warning") return Severity::Warning;
  if (text == "error") return Severity::Error;
  return std::nullopt;
}

// The spelling must match exactly, because the caller stores the text itself as preferred_case and
// folds nothing.
bool is_known_case(std::string_view text) {
  static constexpr std::string_view cases[] = {"lower", "snake", "upper", "upper_snake", "pascal",
                                               "upper_camel"};
  return std::find(std::begin(cases), std::end(cases), text) != std::end(cases);
}

// Reads one array of patterns; `what` names the array in the not-an-array message.
bool read_patterns(const toml::node& node, const std::filesystem::path& base_dir,
                   std::string_view not_array_message, std::vector<std::string>& out,
                   std::string& error) {
  const toml::array* array = node.as_array();
  if (array == nullptr) {
    error = std::string(not_array_message);
    return false;
  }
  for (const toml::node& entry : *array) {
    const auto* text = entry.as_string();
    if (text == nullptr) {
      error = "not a string " + node_as_toml(entry);
      return false;
    }
    // Only variables and the base directory are resolved here; wildcards stay in the stored
    // pattern until list_library_files expands them. expand_pattern has already written the error
    // when it gives none.
    std::optional<std::string> expanded = expand_pattern(text->get(), base_dir, error);
    if (!expanded) return false;
    out.push_back(std::move(*expanded));
  }
  return true;
}

bool read_library(const std::string& name, const toml::node& node,
                  const std::filesystem::path& base_dir, MapLibrary& library,
                  std::string& error) {
  // Folding first refuses "Work" and "WORK" too, since VHDL names ignore case and "work" always
  // means the current library. The message keeps the spelling of the map.
  if (ascii_lower(name) == "work") {
    error = "The '" + name +
            "' library is not a valid library.\nHint: To use a library that contains all files, "
            "use a common name for all libraries, i.e., 'defaultlib'";
    return false;
  }
  const toml::table* table = node.as_table();
  // A library that is not a table ends in the same "missing field" fault. Past that check `table`
  // cannot be null, which the lookups of the optional keys below rely on.
  const toml::node* files = table ? table->get("files") : nullptr;
  if (files == nullptr) {
    error = "missing field files for library " + name;
    return false;
  }
  library.name = name;
  if (!read_patterns(*files, base_dir, "files for library " + name + " is not array",
                     library.files, error)) {
    return false;
  }
  // Both "exclude" and "is_third_party" may be missing; the library then keeps the defaults of
  // MapLibrary.
  if (const toml::node* exclude = table->get("exclude")) {
    if (!read_patterns(*exclude, base_dir, "excludes for library " + name + " is not array",
                       library.exclude, error)) {
      return false;
    }
  }
  if (const toml::node* third_party = table->get("is_third_party")) {
    const auto* flag = third_party->as_boolean();
    if (flag == nullptr) {
      error = "Expected is_third_party to be boolean for library " + name;
      return false;
    }
    library.is_third_party = flag->get();
  }
  return true;
}

// Each key is an error code in snake case. A boolean value sets `enabled` and a string sets
// `severity`; the field not named keeps its default, so readers must look at both.
bool read_lint_table(const toml::node& node, std::vector<CodeSetting>& out, std::string& error) {
  const toml::table* table = node.as_table();
  if (table == nullptr) {
    error = "lint must be a table";
    return false;
  }
  for (const auto& [key, value] : *table) {
    const std::string code(key.str());
    // The code is only checked here, by comparing it with the snake-case form of every known name
    // ("syntax_error" for SyntaxError); the setting stores it as text.
    if (!code_from_snake_case(code)) {
      error = "'" + code + "' is not a valid error code";
      return false;
    }
    CodeSetting setting;
    setting.code = code;
    if (const auto* flag = value.as_boolean()) {
      setting.enabled = flag->get();
    } else if (const auto* word = value.as_string()) {
      setting.severity = severity_from_text(word->get());
      // An unknown word must stop here, or the setting would look like one that gives no severity
      // at all.
      if (!setting.severity) {
        error = "'" + word->get() + "' is not a valid severity level";
        return false;
      }
    } else {
      error = "severity must be a string or boolean";
      return false;
    }
    out.push_back(std::move(setting));
  }
  return true;
}

}  // namespace

Outcome<LibraryMap> read_library_map(std::string_view text, const std::filesystem::path& base_dir) {
  Outcome<LibraryMap> outcome;
  // Every node pointer below points into this table, so it is declared outside the try block and
  // must live until the checks end.
  toml::table document;
  try {
    document = toml::parse(text);
  } catch (const toml::parse_error& error) {
    outcome.error = syntax_error_text(error);
    return outcome;
  }
  LibraryMap map;
  // An alias of the result's message: whatever a helper writes here is already in place when
  // `outcome` is returned.
  std::string& error = outcome.error;
  // A missing standard is no fault. It stays unset in the map, and create_project then falls back
  // to VHDL 2008.
  if (const toml::node* standard = document.get("standard")) {
    const auto* word = standard->as_string();
    if (word == nullptr) {
      error = "standard must be a string";
      return outcome;
    }
    map.standard = standard_from_text(word->get());
    if (!map.standard) {
      error = "Unsupported standard '" + word->get() + "'";
      return outcome;
    }
  }
  // This is the one required key. An empty table passes and gives a map without libraries.
  const toml::node* libraries = document.get("libraries");
  if (libraries == nullptr) {
    error = "missing field libraries";
    return outcome;
  }
  const toml::table* library_table = libraries->as_table();
  if (library_table == nullptr) {
    error = "libraries must be a table";
    return outcome;
  }
  // toml++ keeps keys ordered by their bytes, which is the order faults are reported in.
  for (const auto& [key, value] : *library_table) {
    MapLibrary library;
    if (!read_library(std::string(key.str()), value, base_dir, library, error)) return outcome;
    map.libraries.push_back(std::move(library));
  }
  if (const toml::node* lint = document.get("lint")) {
    if (!read_lint_table(*lint, map.lint, error)) return outcome;
  }
  if (const toml::node* preferred = document.get("preferred_case")) {
    const auto* word = preferred->as_string();
    if (word == nullptr) {
      error = "preferred_case must be a string";
      return outcome;
    }
    if (!is_known_case(word->get())) {
      error = "Case '" + word->get() + "' not valid";
      return outcome;
    }
    map.preferred_case = word->get();
  }
  outcome.value = std::move(map);
  return outcome;
}

// The standard, lint settings and preferred case come whole from `second`, even where it leaves
// them unset. Libraries are joined by name: {a, b} with {b, c} gives a, the b of `second`, then c.
LibraryMap merge_library_maps(const LibraryMap& first, const LibraryMap& second,
                              const MessageSink& sink) {
  LibraryMap merged;
  merged.standard = second.standard;
  merged.lint = second.lint;
  merged.preferred_case = second.preferred_case;
  merged.libraries = first.libraries;
  for (const MapLibrary& library : second.libraries) {
    // The search covers the merged list and a replacement is made in place, so a library keeps the
    // position it had in `first`. Names are compared with their case.
    auto same = std::find_if(merged.libraries.begin(), merged.libraries.end(),
                             [&](const MapLibrary& other) { return other.name == library.name; });
    if (same != merged.libraries.end()) {
      sink("library " + library.name + " replaces the library of the same name");
      *same = library;
    } else {
      merged.libraries.push_back(library);
    }
  }
  return merged;
}

}  // namespace semantic
