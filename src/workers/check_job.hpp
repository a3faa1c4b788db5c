// The style layer's work on one input of a run, shared by the in-process check pass
// and the check worker so both give the same `FileResult`.
#pragma once

#include <filesystem>
#include <optional>

#include "run/args.hpp"
#include "config/config.hpp"
#include "document/document.hpp"
#include "service/diagnostic.hpp"
#include "service/document_service.hpp"

namespace dulko {

/// What the options ask of the style layer for every input of the run.
StyleRequest style_request(const Args& args, FixOptions fix_options);

/// The result of `input`: a directory gets one "Is a directory" finding; otherwise the
/// text of `source` (when given) or of the input is checked under the input's name and
/// configuration. `parsed`, when it holds the input's document already, is taken over;
/// with `keep` (a run that does not fix, whose lint pass reads the input next) the
/// document checked stays in `parsed` instead, parsed here when none was given.
FileResult check_one_input(const std::filesystem::path& input, const std::optional<std::filesystem::path>& source,
                           std::optional<Document>& parsed, const Config& config, const StyleRequest& request,
                           bool keep = false);

/// The same for a text read from standard input, shown as `name`; `config` is the
/// configuration of that name already.
FileResult check_input_text(std::string name, std::string text, std::optional<Document>& parsed,
                            const Config& config, const StyleRequest& request, bool keep);

}  // namespace dulko
