// The style layer on one input text: syntax failure, fix, or check with its layout
// findings, ending in the input's `FileResult`. The check pass runs it per file on
// the pool and the standard-input run once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "config/config.hpp"
#include "config/fix_only.hpp"
#include "fix/fix_loop.hpp"
#include "kdr_cli/args.hpp"
#include "kdr_cli/diagnostic.hpp"
#include "lib/document.hpp"
#include "rules/rule_context.hpp"

namespace dulko {

struct Project;

/// The error text of a file that cannot be formatted or fixed, ending in
/// "; left unchanged" (the PSL message stands alone).
std::string format_failure_text(const Document& document, const FormatError& error);

/// The `FileResult` of one input text; never fails, every problem becomes its error.
FileResult check_file_style(std::string name, std::string text, const Config& config, const Args& args,
                            const FixOptions& fix_options);

/// `check_file_style` over a text parsed already.
FileResult check_document_style(std::string name, Document document, const Config& config, const Args& args,
                                const FixOptions& fix_options);

/// The safe fixes of the findings applied, non-overlapping, and the text checked again,
/// at most `fix_rounds` times.
std::variant<FixOutcome, FormatError> apply_rule_fixes(const Document& document, const Config& config,
                                                       const FixOptions& fix_options);

}  // namespace dulko
