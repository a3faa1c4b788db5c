// Carrying out a list of text edits against the text they were made for.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "util/text_edit.hpp"

namespace dulko {

/// `text` with every edit's range replaced. The edits are ordered by `start` and do not
/// overlap; an edit out of order or past the end stops the program.
std::string apply_edits(std::string_view text, std::span<const TextEdit> edits);

}  // namespace dulko
