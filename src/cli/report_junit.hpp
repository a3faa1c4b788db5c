// The JUnit XML report file (--junit): one test suite per run, one test case per input,
// a failure block for each input with findings. The text is always well-formed XML 1.0.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "service/diagnostic.hpp"

namespace dulko {

/// The text with "&", "<", ">" and '"' escaped, ill-formed UTF-8 replaced by U+FFFD,
/// and every character that XML 1.0 forbids (controls other than tab, line feed and
/// carriage return; U+FFFE, U+FFFF) dropped.
std::string xml_escape(std::string_view text);

/// The suite's host name from HOSTNAME, else COMPUTERNAME, else the text of the hosts
/// file; the first of them that is present and valid UTF-8 is trimmed of Unicode white
/// space, and an empty result (or none) gives "localhost".
std::string junit_host_name(std::optional<std::string_view> hostname,
                            std::optional<std::string_view> computername,
                            std::optional<std::string_view> hostname_file);

/// The host name of this machine, by `junit_host_name` over the environment and
/// "/etc/hostname".
std::string current_host_name();

/// "YYYY-MM-DDTHH:MM:SS" in UTC, whole seconds; a time before 1970 gives the epoch.
std::string junit_timestamp(std::chrono::system_clock::time_point now);

/// The JUnit report with the given host name and timestamp (both unescaped).
std::string render_junit_report(std::span<const FileResult> files, std::string_view host,
                                std::string_view timestamp);

/// The JUnit report of this machine and the current time.
std::string render_junit_report(std::span<const FileResult> files);

}  // namespace dulko
