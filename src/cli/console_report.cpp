// Fixed-width console text; every line ends in a single line feed.
#include "cli/console_report.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>

#include "config/rule_settings.hpp"
#include "run/args.hpp"
#include "cli/report_common.hpp"
#include "catalogue/kdr_defaults.hpp"
#include "catalogue/rule_class.hpp"

namespace dulko {
namespace {

// The match is exact and case-sensitive: "Warning" or an empty severity counts as an error in
// every report here.
bool is_warning(std::string_view severity) { return severity == "warning"; }

// A value wider than the column is written whole and shifts what follows; "7" in width 4 becomes
// three spaces and the digit.
void pad_left(std::string& out, std::string_view value, std::size_t width) {
  if (value.size() < width) out.append(width - value.size(), ' ');
  out += value;
}

void pad_right(std::string& out, std::string_view value, std::size_t width) {
  out += value;
  if (value.size() < width) out.append(width - value.size(), ' ');
}

// The cheap answers come first, and their order matters: lint ids are never fixable, formatter
// rules are whatever the configuration says, and an id without a built-in default is not. Only the
// remaining ids have their settings resolved, where a failed resolution also gives "no".
std::string_view fix_word(std::string_view rule_id, const Config& config) {
  if (rule_id.starts_with("lint_")) return "no";
  if (is_formatter_rule(rule_id)) return "yes";
  if (builtin_default_rule(rule_id) == nullptr) return "no";
  const auto settings = resolve_rule_settings(config, rule_id);
  return settings && settings->fixable ? "yes" : "no";
}

// The size from which a report being made is handed on.
constexpr std::size_t spill_bytes = std::size_t{1} << 16;
// The size of the runs of rows that the text report writes at once.
constexpr std::size_t run_bytes = 1024;

// The callback empties the string, so no offset or pointer into it may be kept across this call.
// The size is tested only between pieces, so the text can pass the limit by the last piece added.
void maybe_spill(std::string& out, const ReportSpill* spill) {
  if (spill != nullptr && out.size() >= spill_bytes) (*spill)(out);
}

// The two digits of every value below 100: numbers are written two digits a step.
constexpr std::array<char, 200> digit_pairs = [] {
  // The pair for a value starts at twice that value: 47 has its '4' at index 94 and its '7' at 95.
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

std::size_t decimal_digits(std::uint64_t value) {
  // Starting at one gives zero its single digit; 1234 is divided three times and yields 4.
  std::size_t digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

}  // namespace

std::size_t count_failing(std::span<const RunFinding> findings) {
  return static_cast<std::size_t>(
      std::count_if(findings.begin(), findings.end(), [](const RunFinding& d) { return !is_warning(d.severity); }));
}

// An empty layer list gives 0, as no layer can match it.
std::size_t count_failing_in_layers(std::span<const RunFinding> findings, std::span<const std::string> layers) {
  std::size_t count = 0;
  for (const RunFinding& d : findings) {
    if (is_warning(d.severity)) continue;
    const std::string_view layer = rule_layer(d.rule);
    if (std::find(layers.begin(), layers.end(), layer) != layers.end()) ++count;
  }
  return count;
}

void render_text_report(std::string& out, const FileResult& file, std::size_t rule_count, const ReportSpill* spill) {
  const std::string rule_line(80, '=');
  // One pass gives the counts and the width of the rule column.
  std::size_t errors = 0;
  // Four is the length of the heading "Rule", which must fit even when every id is shorter.
  std::size_t longest = 4;
  for (const RunFinding& d : file.violations) {
    errors += is_warning(d.severity) ? 0 : 1;
    longest = std::max(longest, d.rule.size());
  }
  const std::size_t warnings = file.violations.size() - errors;
  out += rule_line;
  out += "\nFile:  ";
  out += file.name;
  out += '\n';
  out += rule_line;
  out += "\nPhase 1 of 1... Reporting\nTotal Rules Checked: ";
  out += std::to_string(rule_count);
  out += "\nTotal Violations: ";
  pad_left(out, std::to_string(file.violations.size()), 4);
  out += "\n  Error   : ";
  pad_left(out, std::to_string(errors), 5);
  out += "\n  Warning : ";
  pad_left(out, std::to_string(warnings), 5);
  out += '\n';
  // Without findings the report ends after the counts and a blank line, with no table and no
  // closing note.
  if (file.violations.empty()) {
    out += '\n';
    return;
  }
  // One column more than the longest id keeps a space before the bar. A longest id of 8 gives w =
  // 9 and 11 leading dashes, two of them for the indent.
  const std::size_t w = longest + 1;
  std::string separator(w + 2, '-');
  separator += "+------------+------------+";
  separator.append(38, '-');
  separator += '\n';
  out += separator;
  out += "  ";
  pad_right(out, "Rule", w);
  out += "|  severity  |  line(s)   | Solution\n";
  out += separator;
  // The rows point into the file's findings, which must stay unchanged until the table is written.
  const std::vector<const RunFinding*> rows = sort_findings_by_line(file.violations);
  // Rows are written in short runs: each run is sized and filled with spaces at once and
  // its rows written in place, since a report has a row per finding and appending piece by
  // piece costs several times the row's bytes. A run stays under the size from which the C
  // library fills with a string instruction, a step per byte.
  // Line numbers take 11 columns unless they are longer.
  const auto line_column = [](std::uint64_t line) {
    return line < 100'000'000'000u ? std::size_t{11} : decimal_digits(line);
  };
  const auto row_bytes = [&](const RunFinding& d) {
    std::size_t bytes = 2 + std::max(d.rule.size(), w) + 2 + 11 + 1 + line_column(d.line) + 3 + d.message.size() + 1;
    // A related row leaves the rule and severity columns blank and indents its message by two
    // more, hence 5 in place of 3.
    for (const Related& r : d.related) bytes += 2 + w + 2 + 11 + 1 + line_column(r.line) + 5 + r.message.size() + 1;
    return bytes;
  };
  // Writes `value` right-aligned in its column, whose bytes already hold spaces; returns its end.
  const auto right_aligned = [&](char* p, std::uint64_t value) {
    char* const end = p + line_column(value);
    // Digits are filled in from the right: 12345 writes "45", then "23", and the remaining 1 goes
    // in alone.
    char* digit = end;
    for (; value >= 100; value /= 100) {
      digit -= 2;
      std::memcpy(digit, digit_pairs.data() + 2 * (value % 100), 2);
    }
    if (value >= 10) {
      std::memcpy(digit - 2, digit_pairs.data() + 2 * value, 2);
    } else {
      digit[-1] = static_cast<char>('0' + value);
    }
    return end;
  };
  // The inner loop advances the index. A run takes at least one row, however long, so the loop
  // always moves on; rows of 100 bytes close a run at 11 rows, the first total to reach 1024.
  for (std::size_t next = 0; next < rows.size();) {
    std::size_t run_end = next;
    std::size_t bytes = 0;
    while (run_end < rows.size() && (run_end == next || bytes < run_bytes)) bytes += row_bytes(*rows[run_end++]);
    // Read anew for each run because a spill may have emptied the string, and kept as an offset
    // because the resize may move its buffer.
    std::size_t at = out.size();
    // The fill supplies all padding, so the code below writes only the visible bytes and steps
    // over the rest.
    out.resize(at + bytes, ' ');
    for (; next < run_end; ++next) {
      const RunFinding* d = rows[next];
      const std::string_view severity = is_warning(d->severity) ? "Warning" : "Error";
      char* p = out.data() + at + 2;
      std::memcpy(p, d->rule.data(), d->rule.size());
      p += std::max(d->rule.size(), w);
      *p++ = '|';
      p += 1;
      std::memcpy(p, severity.data(), severity.size());
      p += 11;
      *p++ = '|';
      p = right_aligned(p, d->line);
      // The bytes on both sides of the bar keep their fill, which makes " | ".
      p[1] = '|';
      p += 3;
      std::memcpy(p, d->message.data(), d->message.size());
      p += d->message.size();
      *p++ = '\n';
      for (const Related& r : d->related) {
        p += 2 + w;
        *p++ = '|';
        p += 1 + 11;
        *p++ = '|';
        p = right_aligned(p, r.line);
        p[1] = '|';
        p += 5;
        std::memcpy(p, r.message.data(), r.message.size());
        p += r.message.size();
        *p++ = '\n';
      }
      // The next row starts right after this one's line feed, so an error in one row's steps would
      // shift all later rows of the run.
      at = static_cast<std::size_t>(p - out.data());
    }
    // Spilling waits until the run is complete, since it would invalidate the write position. What
    // is left after the last spill stays in the string for the caller.
    maybe_spill(out, spill);
  }
  out += separator;
  out += "NOTE: Refer to online documentation at ";
  out += kdr_documentation_base;
  out += "/en/latest/index.html for more information.\n";
}

void summary_line(std::string& out, const FileResult& file, std::size_t rules_checked) {
  const std::size_t errors = count_failing(file.violations);
  const std::size_t warnings = file.violations.size() - errors;
  out += "File: ";
  out += file.name;
  // Warnings alone still read as OK.
  out += errors > 0 ? " ERROR (" : " OK (";
  out += std::to_string(rules_checked);
  out += " rules checked) [Error: ";
  out += std::to_string(errors);
  out += "] [Warning: ";
  out += std::to_string(warnings);
  out += "]\n";
}

void syntastic_lines(std::string& out, const FileResult& file, const ReportSpill* spill) {
  // Related locations are not written in this layout.
  for (const RunFinding* d : sort_findings_by_line(file.violations)) {
    out += is_warning(d->severity) ? "WARNING: " : "ERROR: ";
    out += file.name;
    out += '(';
    out += std::to_string(d->line);
    out += ')';
    out += d->rule;
    out += " -- ";
    out += d->message;
    out += '\n';
    maybe_spill(out, spill);
  }
}

std::string render_statistics(std::span<const FileResult> results, const Config& config) {
  struct Row {
    std::uint64_t violations = 0;
    // A set of names, so a file with three findings of one rule counts once for it. The views
    // borrow from the results, which outlive this function's tables.
    std::set<std::string_view> files;
  };
  std::map<std::string_view, Row> rows;
  std::size_t files_with_findings = 0;
  std::uint64_t total = 0;
  for (const FileResult& file : results) {
    if (!file.violations.empty()) ++files_with_findings;
    for (const RunFinding& d : file.violations) {
      Row& row = rows[d.rule];
      ++row.violations;
      row.files.insert(file.name);
      ++total;
    }
  }
  // Pointers to map values stay valid because nothing is inserted into the map after this point.
  std::vector<std::pair<std::string_view, const Row*>> sorted;
  sorted.reserve(rows.size());
  std::size_t w = 4;
  for (const auto& [rule, row] : rows) {
    sorted.emplace_back(rule, &row);
    w = std::max(w, rule.size());
  }
  // The map already orders ids by bytes; the stable sort keeps that among equal counts.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second->violations > b.second->violations; });
  std::string out;
  pad_right(out, "rule", w);
  out += "  ";
  pad_left(out, "violations", 10);
  out += "  ";
  pad_left(out, "files", 5);
  out += "  ";
  pad_right(out, "layer", 6);
  out += "  --fix\n";
  // Shares its index with the names below, which also fixes the order of the layers in the total
  // line.
  std::uint64_t per_layer[3] = {0, 0, 0};
  static constexpr std::string_view layer_names[3] = {"style", "layout", "lint"};
  for (const auto& [rule, row] : sorted) {
    const std::string_view layer = rule_layer(rule);
    for (int i = 0; i < 3; ++i) {
      if (layer == layer_names[i]) per_layer[i] += row->violations;
    }
    pad_right(out, rule, w);
    out += "  ";
    pad_left(out, std::to_string(row->violations), 10);
    out += "  ";
    pad_left(out, std::to_string(row->files.size()), 5);
    out += "  ";
    pad_right(out, layer, 6);
    out += "  ";
    out += fix_word(rule, config);
    out += '\n';
  }
  out += '\n';
  out += std::to_string(total);
  out += " violation(s) of ";
  out += std::to_string(rows.size());
  out += " rule(s) in ";
  out += std::to_string(files_with_findings);
  out += " file(s)";
  std::string layers;
  for (int i = 0; i < 3; ++i) {
    // Layers without findings are left out: counts of 3, 0 and 2 give "3 style, 2 lint".
    if (per_layer[i] == 0) continue;
    if (!layers.empty()) layers += ", ";
    layers += std::to_string(per_layer[i]);
    layers += ' ';
    layers += layer_names[i];
  }
  // Without any findings the brackets go too, and the line reads "0 violation(s) of 0 rule(s) in 0
  // file(s)".
  if (!layers.empty()) out += " (" + layers + ")";
  out += '\n';
  return out;
}

}  // namespace dulko
