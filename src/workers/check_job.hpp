// The style layer's work on one input of a run, shared by the in-process check pass
// and the check worker so both give the same `FileResult`.
#pragma once

#include <filesystem>
#include <optional>

#include "config/config.hpp"
#include "fix/fix_loop.hpp"
#include "kdr_cli/args.hpp"
#include "kdr_cli/diagnostic.hpp"
#include "lib/document.hpp"

namespace dulko {

/// The result of `input`: a directory gets one "Is a directory" finding; otherwise the
/// text of `source` (when given) or of the input is checked under the input's name and
/// configuration. `parsed`, when it holds the input's document already, is taken over.
FileResult check_one_input(const std::filesystem::path& input, const std::optional<std::filesystem::path>& source,
                           std::optional<Document>& parsed, const Config& config, const Args& args,
                           const FixOptions& fix_options);

}  // namespace dulko
