// Reading, matching and generating waiver files, and their use in a run.

#include "service/waivers.hpp"

#include <algorithm>
#include <map>
#include <sstream>
#include <system_error>
#include <utility>

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include "catalogue/kdr_defaults.hpp"
#include "catalogue/lint_catalogue.hpp"
#include "config/config_value.hpp"
#include "config/path_text.hpp"
#include "config/wildcard.hpp"
#include "service/text_file.hpp"
#include "util/file_access.hpp"
#include "util/jaro.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// The value reader keeps only the first document, so the documents are counted apart.
class DocumentCounter : public YAML::EventHandler {
 public:
  // Only this event is counted; yaml-cpp's handler interface declares the other callbacks pure
  // virtual, so they must exist but do nothing.
  void OnDocumentStart(const YAML::Mark&) override { ++count; }
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
  void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
  void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                const std::string&) override {}
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {}
  void OnSequenceEnd() override {}
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  YAML::EmitterStyle::value) override {}
  void OnMapEnd() override {}
  std::size_t count = 0;
};

std::size_t count_yaml_documents(std::string_view text) {
  std::istringstream in{std::string(text)};
  DocumentCounter counter;
  try {
    YAML::Parser parser(in);
    // The body is empty because the handler does the counting: each call consumes one document and
    // returns false when none is left. Text such as "a: 1", "---", "b: 2" on three lines ends with
    // a count of 2.
    while (parser.HandleNextDocument(counter)) {
    }
  } catch (const std::exception&) {
    // The value reader has accepted the text already; a disagreement counts as many.
    return 2;
  }
  return counter.count;
}

// A failed list carries only its error, with no waivers or warnings, so one bad entry also
// discards the good ones read before it.
WaiverList failed(std::string message) {
  WaiverList list;
  list.error = std::move(message);
  return list;
}

// The trimmed text of a string value that is not blank.
std::optional<std::string> non_blank_string(const ConfigValue* value) {
  // Null is accepted so that the result of a `find` can be passed straight in. An absent key, a
  // value of another kind and a blank string all come out as none, and callers can't tell them
  // apart.
  if (value == nullptr) return std::nullopt;
  const std::string* text = value->untagged().as_string();
  if (text == nullptr) return std::nullopt;
  std::string_view trimmed = trim_unicode_space(*text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// `index` counts from 0 and is printed from 1: index 0 of w.yml with rule r reads "w.yml: waiver 1
// (rule `r`)".
std::string entry_name(std::string_view path, std::size_t index, std::string_view rule) {
  std::string name(path);
  name += ": waiver ";
  name += std::to_string(index + 1);
  name += " (rule `";
  name += rule;
  name += "`)";
  return name;
}

// Components of a path for the prefix test: a leading "/" is the root component, empty
// components and "." after the first are dropped.
class ComponentCursor {
 public:
  // The cursor and the components it yields are views into `text`, which must outlive them.
  explicit ComponentCursor(std::string_view text) : text_(text) {}

  std::optional<std::string_view> next() {
    // The root is yielded as a component of its own: "/a/b" gives "/", "a", "b" while "a/b" gives
    // "a", "b", so an absolute path never has a relative one as its prefix.
    if (first_ && !text_.empty() && text_[0] == '/') {
      first_ = false;
      pos_ = 1;
      return text_.substr(0, 1);
    }
    while (pos_ < text_.size()) {
      std::size_t end = text_.find('/', pos_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view part = text_.substr(pos_, end - pos_);
      // This steps past the slash. After the last component it is one beyond the end of the text,
      // which the loop condition and the next call both take as finished.
      pos_ = end + 1;
      // Remembered before `first_` is cleared, since only a "." at the very start counts as a
      // component: "a/./b//c" gives "a", "b", "c", but "./a" gives ".", "a".
      bool leading = first_;
      first_ = false;
      if (part.empty() || (part == "." && !leading)) continue;
      return part;
    }
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  bool first_ = true;
};

// Compares whole components, not characters: "src/ip" covers "src/ip/a.vhd" and "src/ip" itself
// but not "src/ipx/a.vhd". A prefix without components, such as an empty text, covers every path.
bool has_component_prefix(std::string_view path, std::string_view prefix) {
  ComponentCursor want(prefix);
  ComponentCursor have(path);
  while (auto part = want.next()) {
    auto got = have.next();
    if (!got || *got != *part) return false;
  }
  return true;
}

// `files` may be a wildcard pattern, a file or a folder; either test is enough.
bool matches_files(std::string_view files, std::string_view path) {
  return wildcard_match(files, path) || has_component_prefix(path, files);
}

// A finding's file as the waivers see it: the name as typed, normalised, and its path
// relative to each waiver file's folder, made once per folder.
class FileSpellings {
 public:
  // Only a view of the name is kept, for making the absolute path later, so the caller's string
  // must outlive this object.
  explicit FileSpellings(std::string_view name) : name_(name), normalized_(normalize_waiver_path(name)) {}

  const std::string& normalized() const { return normalized_; }

  // The path relative to `folder`, normalised; empty when it cannot be made.
  const std::string& relative_to(const fs::path& folder) {
    // Waivers read from one file share a folder, so the list gets one entry per distinct folder
    // and a plain scan finds it.
    for (const auto& [seen, text] : relative_) {
      if (seen == folder) return text;
    }
    // `absolute_` has three states: unset means not tried yet, an empty path means the attempt
    // failed, and anything else is the normalised absolute path. A failure is thus remembered and
    // not retried for each folder.
    if (!absolute_) {
      std::error_code ec;
      fs::path absolute = fs::absolute(fs::path(std::string(name_)), ec);
      absolute_ = ec ? fs::path() : absolute.lexically_normal();
    }
    std::string text;
    if (!absolute_->empty()) {
      // This works on the text of the paths alone, without touching the disk or resolving links,
      // so both sides must be normalised; `read_waivers` does that for the folder. With folder
      // /w/cfg, the file /w/src/a.vhd becomes "../src/a.vhd".
      const fs::path relative = absolute_->lexically_relative(folder);
      if (!relative.empty()) text = normalize_waiver_path(relative.generic_string());
    }
    // The reference points into a vector that may reallocate, so it holds only until the next call
    // with a new folder. A failed conversion is stored too, as an empty text.
    return relative_.emplace_back(folder, std::move(text)).second;
  }

 private:
  std::string_view name_;
  std::string normalized_;
  std::optional<fs::path> absolute_;
  std::vector<std::pair<fs::path, std::string>> relative_;
};

// Tries the name as typed first and makes the relative path only when that fails. A waiver without
// `files` covers every file; one without a folder, as `parse_waiver_text` returns it, is matched
// against the typed name only.
bool covers_file(const Waiver& waiver, FileSpellings& file) {
  if (!waiver.files) return true;
  if (matches_files(*waiver.files, file.normalized())) return true;
  if (waiver.folder.empty()) return false;
  const std::string& relative = file.relative_to(waiver.folder);
  // An equal spelling was already tried above, so matching it again could not change the answer.
  return !relative.empty() && relative != file.normalized() && matches_files(*waiver.files, relative);
}

// A file name (or odd rule id) as a YAML scalar: single-quoted, or double-quoted with escapes when it holds
// control characters that a single-quoted scalar would fold away.
void append_quoted_text(std::string& out, std::string_view name) {
  // A tab may stay in single quotes, but a line break or another control byte may not. Bytes from
  // 0x80 up pass unchanged in both forms, so UTF-8 names are kept as they are.
  bool plain_quotes = std::none_of(name.begin(), name.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t') || u == 0x7f;
  });
  if (plain_quotes) {
    out += '\'';
    for (char c : name) {
      // Inside single quotes YAML escapes a quote by doubling it: it's.vhd is written as
      // 'it''s.vhd'.
      if (c == '\'') out += '\'';
      out += c;
    }
    out += '\'';
    return;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7f) {
      // The \x escape takes exactly two hex digits, so both halves of the byte are written: a line
      // feed (10) gives 0 and A, hence \x0A.
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

// The first waiver that fits wins, so the order of the files and of their entries decides whose
// reason is reported. The result points into `waivers` and is null when nothing fits. The rule is
// compared first, which spares the costlier path matching for most unrelated entries.
const Waiver* find_for_file(std::span<const Waiver> waivers, FileSpellings& file, std::string_view rule,
                            std::uint64_t line) {
  for (const Waiver& waiver : waivers) {
    if (waiver.rule != "*" && waiver.rule != rule) continue;
    if (!covers_file(waiver, file)) continue;
    // An empty `lines` means every line of the file.
    if (!waiver.lines.empty() &&
        std::find(waiver.lines.begin(), waiver.lines.end(), line) == waiver.lines.end()) {
      continue;
    }
    return &waiver;
  }
  return nullptr;
}

std::string waiver_note(std::string_view name, const RunFinding& finding, const Waiver& waiver) {
  std::string note(name);
  note += '(';
  note += std::to_string(finding.line);
  note += ')';
  note += finding.rule;
  if (!waiver.reason.empty()) {
    note += " -- ";
    note += waiver.reason;
  }
  return note;
}

// Rule ids go unquoted; an id that YAML would read as something other than that text (a
// number, a boolean, null, or one with other characters) is single-quoted so it reads back.
void append_rule_id(std::string& out, std::string_view rule) {
  static constexpr std::string_view kKeywords[] = {"true", "True", "TRUE", "false", "False",
                                                   "FALSE", "null", "Null", "NULL"};
  auto is_word = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  // The leading-digit test keeps out ids that could read as numbers, such as 1e3. An empty id must
  // be quoted to stay a string, and so must "*", which would start an alias in YAML.
  bool plain = !rule.empty() && !(rule[0] >= '0' && rule[0] <= '9') &&
               std::all_of(rule.begin(), rule.end(), is_word) &&
               std::find(std::begin(kKeywords), std::end(kKeywords), rule) == std::end(kKeywords);
  if (plain) {
    out += rule;
    return;
  }
  append_quoted_text(out, rule);
}

// Rule ids a finding of this program can carry: the rules of the defaults, the lint
// rules and the pseudo rule of layout differences.
bool finding_rule_exists(std::string_view rule) {
  if (rule == "*" || rule == "format") return true;
  // An id with this prefix is looked up among the lint rules only and does not fall back to the
  // defaults.
  if (rule.starts_with("lint_")) return find_lint_rule(rule).has_value();
  const nlohmann::ordered_json* entry = builtin_default_rule(rule);
  // An entry that is present but null does not count as a rule.
  return entry != nullptr && !entry->is_null();
}

std::optional<std::string> unknown_rule_warning(std::string_view path, std::size_t index, std::string_view rule) {
  if (finding_rule_exists(rule)) return std::nullopt;
  // Built once, at the first unknown rule. It holds views, so the ids of both catalogues must stay
  // alive until the program ends.
  static const std::vector<std::string_view> known = [] {
    std::vector<std::string_view> ids(builtin_default_rule_ids().begin(), builtin_default_rule_ids().end());
    for (const LintCatalogueRow& row : lint_rules()) ids.push_back(row.id);
    ids.push_back("format");
    return ids;
  }();
  std::string text = entry_name(path, index, rule) + " names no rule of dulko, so it waives nothing";
  if (const auto near = closest_candidate(rule, known)) text += " (did you mean `" + std::string(*near) + "`?)";
  return text;
}

}  // namespace

// Applied to `files` texts and to finding names alike, so that both compare equal. Only leading
// "./" pairs go: "././src/a.vhd" becomes "src/a.vhd", while "../a.vhd" and an inner "/./" stay.
std::string normalize_waiver_path(std::string_view path) {
  std::string text = slashes_to_forward(std::string(path));
  // `start` moves only over characters that matched, so it never passes the end of the text, where
  // `compare` would throw.
  std::size_t start = 0;
  while (text.compare(start, 2, "./") == 0) start += 2;
  text.erase(0, start);
  return text;
}

// Accepts the whole text or none of it: the first problem returns a list with only an error. It
// leaves `folder` unset and does not check that the rules exist; `read_waivers` does both.
WaiverList parse_waiver_text(std::string_view path, std::string_view text) {
  const std::string prefix = std::string(path) + ": ";
  if (!is_valid_utf8(text)) return failed(prefix + "stream did not contain valid UTF-8");
  ConfigParseResult parsed = parse_yaml_config(text);
  if (!parsed.ok()) return failed(prefix + parsed.error);
  std::size_t documents = count_yaml_documents(text);
  if (documents == 0) return failed(prefix + "the file holds no YAML document");
  if (documents > 1) return failed(prefix + "the file holds more than one YAML document");

  const ConfigValue& root = parsed.value.untagged();
  const ConfigValue* list = root.as_mapping() != nullptr ? root.find("waivers") : nullptr;
  const ConfigSequence* items = list != nullptr ? list->untagged().as_sequence() : nullptr;
  // A root that is no mapping, a missing key and a value that is no list all end here. An empty
  // list is accepted and yields no waivers.
  if (items == nullptr) return failed(prefix + "expected a `waivers` list");

  WaiverList result;
  result.waivers.reserve(items->size());
  for (std::size_t index = 0; index < items->size(); ++index) {
    const ConfigValue& item = (*items)[index].untagged();
    if (item.as_mapping() == nullptr) return failed(prefix + "each waiver must be a mapping");
    Waiver waiver;
    std::optional<std::string> rule = non_blank_string(item.find("rule"));
    if (!rule) return failed(prefix + "a waiver needs a `rule`");
    waiver.rule = std::move(*rule);

    // A `lines` or `files` of the wrong kind would silently widen the waiver to every line
    // or every file, so it is refused instead.
    if (const ConfigValue* lines = item.find("lines")) {
      const ConfigSequence* numbers = lines->untagged().as_sequence();
      if (numbers == nullptr) {
        return failed(entry_name(path, index, waiver.rule) +
                      ": `lines` must be a list of line numbers");
      }
      for (const ConfigValue& element : *numbers) {
        const ConfigNumber* number = element.untagged().as_number();
        std::optional<std::uint64_t> line =
            number != nullptr && number->is_integer() ? number->as_uint() : std::nullopt;
        if (!line) {
          return failed(entry_name(path, index, waiver.rule) +
                        ": `lines` must hold only line numbers (whole numbers of zero or more)");
        }
        // Numbers keep their order and duplicates, since the lookup scans them. An empty list
        // leaves `lines` empty, which the lookup takes as every line.
        waiver.lines.push_back(*line);
      }
    }
    if (const ConfigValue* files = item.find("files")) {
      const ConfigValue& value = files->untagged();
      const std::string* text_value = value.as_string();
      if (text_value == nullptr) {
        return failed(entry_name(path, index, waiver.rule) +
                      ": `files` must be one path or pattern in quotes or plain text");
      }
      std::string_view trimmed = trim_unicode_space(*text_value);
      // A blank text leaves `files` unset, so the waiver covers every file.
      if (!trimmed.empty()) waiver.files = normalize_waiver_path(trimmed);
    }
    // The reason is optional: a missing, blank or non-string one becomes empty, and the note then
    // leaves out the " -- " part.
    waiver.reason = non_blank_string(item.find("reason")).value_or(std::string());
    result.waivers.push_back(std::move(waiver));
  }
  return result;
}

// Joins the files in the order given, which is also the order of precedence in the lookup. The
// first file that fails makes the whole result a failure, dropping the waivers and warnings
// gathered so far.
WaiverList read_waivers(std::span<const std::filesystem::path> paths) {
  WaiverList all;
  for (const fs::path& path : paths) {
    std::string text;
    if (auto error = read_stream_file(path, text, kLargestSettingsBytes)) return failed(path_to_text(path) + ": " + *error);
    WaiverList one = parse_waiver_text(path_to_text(path), text);
    if (one.error) return one;
    const std::string name = path_to_text(path);
    for (std::size_t i = 0; i < one.waivers.size(); ++i) {
      // An unknown rule is only a warning, and its waiver stays in the list. This runs before the
      // waivers are moved out of `one` below.
      if (auto warning = unknown_rule_warning(name, i, one.waivers[i].rule)) all.warnings.push_back(std::move(*warning));
    }
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (!ec) {
      // `FileSpellings` compares this folder textually, so "cfg/../w.yml" must be reduced first.
      // If no absolute path can be made, the folder stays empty and `files` is matched against
      // names as typed only.
      const fs::path folder = absolute.lexically_normal().parent_path();
      for (Waiver& waiver : one.waivers) waiver.folder = folder;
    }
    all.waivers.insert(all.waivers.end(), std::make_move_iterator(one.waivers.begin()),
                       std::make_move_iterator(one.waivers.end()));
  }
  return all;
}

// Makes the file's spellings anew on each call; `apply_waivers` shares them across a result's
// findings instead. The pointer returned is valid only as long as `waivers` is.
const Waiver* find_waiver(std::span<const Waiver> waivers, std::string_view path,
                          std::string_view rule, std::uint64_t line) {
  FileSpellings file(path);
  return find_for_file(waivers, file, rule, line);
}

std::string write_generated_waivers(std::span<const WaiverFinding> findings) {
  // The keys are views into `findings`. The map sorts by file and then rule, so the output does
  // not depend on the order in which the findings arrive.
  std::map<std::pair<std::string_view, std::string_view>, std::vector<std::uint64_t>> groups;
  for (const WaiverFinding& finding : findings) {
    groups[{finding.file, finding.rule}].push_back(finding.line);
  }
  std::string out =
      "# Written by `dulko --generate_waivers`. Each entry accepts the violations that exist\n"
      "# today; delete `lines:` to waive the rule in the whole file, and replace the reason\n"
      "# with why the code is allowed to stay this way.\n"
      "waivers:\n";
  for (auto& [key, lines] : groups) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    out += "  - rule: ";
    append_rule_id(out, key.second);
    out += "\n    files: ";
    append_quoted_text(out, normalize_waiver_path(key.first));
    out += "\n    lines: [";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) out += ", ";
      out += std::to_string(lines[i]);
    }
    out += "]\n    reason: TODO\n";
  }
  return out;
}

// Returns true when the finding is to be kept; otherwise it adds a note and the caller is to drop
// the finding.
bool keep_unwaived(std::span<const Waiver> waivers, std::string_view name,
                   std::vector<std::string>& notes, const RunFinding& finding) {
  const Waiver* waiver = find_waiver(waivers, name, finding.rule, finding.line);
  if (waiver == nullptr) return true;
  notes.push_back(waiver_note(name, finding, *waiver));
  return false;
}

std::vector<std::string> apply_waivers(std::span<const Waiver> waivers,
                                       std::vector<FileResult>& results) {
  std::vector<std::string> notes;
  if (waivers.empty()) return notes;
  // Same outcome as `keep_unwaived` per finding, with the spellings made once per result.
  for (FileResult& result : results) {
    FileSpellings file(result.name);
    // The predicate runs once per finding, in order, so each removed finding leaves exactly one
    // note and the notes follow the order of the results.
    std::erase_if(result.violations, [&](const RunFinding& finding) {
      const Waiver* waiver = find_for_file(waivers, file, finding.rule, finding.line);
      if (waiver == nullptr) return false;
      notes.push_back(waiver_note(result.name, finding, *waiver));
      return true;
    });
  }
  return notes;
}

// The total is the number of notes, so it relies on one note per waived finding. It is printed
// even when the single notes are not shown; with no notes the text is empty.
std::string waived_report_text(std::span<const std::string> notes, bool show_waived) {
  std::string out;
  if (notes.empty()) return out;
  if (show_waived) {
    for (const std::string& note : notes) {
      out += "WAIVED: ";
      out += note;
      out += '\n';
    }
  }
  out += std::to_string(notes.size());
  out += " violation(s) waived\n";
  return out;
}

GeneratedWaiverFile generate_waiver_file(const std::filesystem::path& path,
                                         std::span<const FileResult> results) {
  std::vector<WaiverFinding> findings;
  for (const FileResult& result : results) {
    for (const RunFinding& finding : result.violations) {
      findings.push_back({result.name, finding.rule.str(), finding.line});
    }
  }
  std::string text = write_generated_waivers(findings);
  // Entries are counted in the finished text, by lines that begin with the nine characters of "  -
  // rule:". Line breaks in names are escaped when quoted, so a file name cannot start such a line.
  std::size_t entries = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (text.compare(pos, 9, "  - rule:") == 0) ++entries;
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) break;
    pos = end + 1;
  }

  GeneratedWaiverFile outcome;
  auto fail = [&](std::string message) {
    outcome.exit_code = 1;
    outcome.err = "ERROR: " + message + "\n";
    return outcome;
  };

  std::error_code ec;
  bool existed = fs::exists(path, ec);
  if (existed) {
    fs::path backup = path;
    // The suffix is added to the full name, not put in place of the extension: w.yml is kept as
    // w.yml.bak.
    backup += ".bak";
    std::string old_text;
    // The old content is saved before the file is replaced, and a failure in either backup step
    // returns with the waiver file still untouched.
    if (auto error = read_file_bytes(path, old_text)) return fail(path_to_text(backup) + ": " + *error);
    if (auto error = replace_file(follow_links(backup), old_text)) return fail(path_to_text(backup) + ": " + *error);
    outcome.err = "NOTE: kept the previous waiver file as " + path_to_text(backup) + "\n";
  }
  // A waiver file that is a link into shared settings stays a link.
  if (auto error = replace_file(follow_links(path), text)) return fail(path_to_text(path) + ": " + *error);
  outcome.out = "Wrote " + std::to_string(entries) + " waiver(s) covering " +
                std::to_string(findings.size()) + " violation(s) to " + path_to_text(path) + "\n";
  return outcome;
}

}  // namespace dulko
