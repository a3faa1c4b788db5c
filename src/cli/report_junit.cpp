// The JUnit report with its host name and timestamp. The escaping works on whole UTF-8
// characters so that no forbidden character, nor a broken sequence, reaches the file.
#include "cli/report_junit.hpp"

#include <cstdio>
#include <cstdlib>

#include "config/path_text.hpp"
#include "cli/report_common.hpp"
#include "service/text_file.hpp"

namespace dulko {
namespace {

// The length of the well-formed UTF-8 character at `text[at]` (1 to 4) and its value.
std::size_t decode_at(std::string_view text, std::size_t at, char32_t& value) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte alone decides the length and nothing is checked, so the text must already be
  // well-formed and `at` must stand on the first byte of a character. E2 82 AC gives length 3 and
  // goes 0x2, 0x82, 0x20AC.
  std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  value = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  for (std::size_t i = 1; i < length; ++i) {
    value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  return length;
}

// Keeps an unset variable (nullopt) apart from one set to empty text. The view points into the
// process environment, so it must be used before that variable is changed.
std::optional<std::string_view> environment_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) {
    return std::nullopt;
  }
  return std::string_view(value);
}

}  // namespace

std::string xml_escape(std::string_view text) {
  // The conversion has to come first, since `decode_at` reads continuation bytes without a bounds
  // check.
  const std::string valid = utf8_lossy(text);
  std::string out;
  out.reserve(valid.size());
  char32_t c = 0;
  for (std::size_t at = 0; at < valid.size();) {
    const std::size_t length = decode_at(valid, at, c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters other than tab, line feed and carriage return, and U+FFFE and U+FFFF,
        // cannot stand in XML 1.0 even when escaped, so they are dropped: this `break` leaves the
        // switch and `at` still moves past them.
        if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF) {
          break;
        }
        out.append(valid, at, length);
    }
    at += length;
  }
  return out;
}

std::string junit_host_name(std::optional<std::string_view> hostname,
                            std::optional<std::string_view> computername,
                            std::optional<std::string_view> hostname_file) {
  std::optional<std::string_view> found;
  // The first candidate that is set and well-formed wins, and later ones are not tried even if it
  // turns out blank: a HOSTNAME of two spaces gives "localhost" whatever COMPUTERNAME holds.
  for (const auto& candidate : {hostname, computername, hostname_file}) {
    if (candidate && is_well_formed_utf8(*candidate)) {
      found = candidate;
      break;
    }
  }
  if (!found) {
    return "localhost";
  }
  const std::string_view trimmed = trim_unicode_space(*found);
  return trimmed.empty() ? std::string("localhost") : std::string(trimmed);
}

std::string current_host_name() {
  const auto hostname = environment_value("HOSTNAME");
  const auto computername = environment_value("COMPUTERNAME");
  std::optional<std::string> file_text;
  // The same test as in `junit_host_name`, so the file is read only when neither variable can win
  // there. A failed read leaves the candidate unset.
  if ((!hostname || !is_well_formed_utf8(*hostname)) && (!computername || !is_well_formed_utf8(*computername))) {
    FileText file = read_text_file("/etc/hostname");
    if (!file.error) {
      file_text = std::move(file.text);
    }
  }
  // This view points into `file_text`, which therefore has to live until the call below has
  // returned its own string.
  std::optional<std::string_view> file_view;
  if (file_text) {
    file_view = *file_text;
  }
  return junit_host_name(hostname, computername, file_view);
}

std::string junit_timestamp(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  auto seconds = floor<std::chrono::seconds>(now);
  // Times before 1970 are raised to the epoch, giving 1970-01-01T00:00:00.
  if (seconds.time_since_epoch().count() < 0) {
    seconds = sys_seconds{};
  }
  // Splits the UTC time into a date and the rest of the day: 90061 seconds is day 1 plus 3661
  // seconds, written 1970-01-02T01:01:01.
  const auto day = floor<days>(seconds);
  const year_month_day date{day};
  const hh_mm_ss<std::chrono::seconds> time{seconds - day};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buffer;
}

std::string render_junit_report(std::span<const FileResult> files, std::string_view host,
                                std::string_view timestamp) {
  // One scratch list per file, because the spans collected below may point into it until the test
  // cases are written; a shared list would be overwritten by the next failed file.
  std::vector<std::vector<RunFinding>> scratch(files.size());
  std::vector<std::span<const RunFinding>> findings;
  findings.reserve(files.size());
  std::size_t failures = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    findings.push_back(reported_findings(files[i], scratch[i]));
    // Counts files with findings, not the findings: three files with 0, 2 and 5 findings give
    // failures="2" and tests="3". The root element carries this number, so it is needed before the
    // first test case is written.
    failures += findings.back().empty() ? 0 : 1;
  }

  std::string out = "<?xml version=\"1.0\" ?>\n";
  out += "<testsuite errors=\"0\" hostname=\"" + xml_escape(host) + "\" failures=\"" +
         std::to_string(failures) + "\" timestamp=\"" + xml_escape(timestamp) + "\" tests=\"" +
         std::to_string(files.size()) + "\" time=\"0\" name=\"kedron-rulebook\">\n";
  out += "  <properties>\n  </properties>\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out += "  <testcase name=\"" + xml_escape(report_path(files[i].name)) + "\" time=\"0\">\n";
    if (!findings[i].empty()) {
      out += "    <failure type=\"Failure\">\n";
      for (const RunFinding* finding : sort_findings_by_rule(findings[i])) {
        // Rule ids of local rules are not ours, so they are escaped like any text.
        out += "      " + xml_escape(finding->rule) + ": " + std::to_string(finding->line) + " : " +
               xml_escape(finding->message) + "\n";
      }
      out += "    </failure>\n";
    }
    out += "  </testcase>\n";
  }
  out += "  <system-out>\n  </system-out>\n  <system-err>\n  </system-err>\n</testsuite>\n";
  return out;
}

// Takes the host name and the time from the machine; the other overload depends on its arguments
// alone, so the same input gives the same text.
std::string render_junit_report(std::span<const FileResult> files) {
  return render_junit_report(files, current_host_name(), junit_timestamp(std::chrono::system_clock::now()));
}

}  // namespace dulko
