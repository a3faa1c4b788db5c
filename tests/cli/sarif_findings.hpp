// The findings of a SARIF log as sortable tuples, for the command-line tests that
// compare what a run reports.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "cli_runner.hpp"

namespace dulko::testing {

// (file, line, column, rule, message)
using Finding = std::tuple<std::string, std::uint64_t, std::uint64_t, std::string, std::string>;

inline std::vector<Finding> sarif_findings(const std::filesystem::path& report) {
  std::vector<Finding> out;
  const auto sarif = nlohmann::json::parse(read_whole(report));
  for (const auto& result : sarif["runs"][0]["results"]) {
    const auto& location = result["locations"][0]["physicalLocation"];
    out.emplace_back(location["artifactLocation"]["uri"].get<std::string>(),
                     location["region"]["startLine"].get<std::uint64_t>(),
                     location["region"]["startColumn"].get<std::uint64_t>(), result["ruleId"].get<std::string>(),
                     result["message"]["text"].get<std::string>());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace dulko::testing
