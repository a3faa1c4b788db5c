// Formatter-off regions: the comments that switch the formatter off and on, and the
// restoring of tool-directive lines that the parser read as comments.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.hpp"
#include "syntax/token_list.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

/// An off or on marker taking effect at the text start of the token carrying it.
struct FormatToggle {
  std::uint64_t position = 0;
  bool enabled = true;
  friend bool operator==(const FormatToggle&, const FormatToggle&) = default;
};

/// The marker comments of the tokens' leading trivia, in document order.
std::vector<FormatToggle> formatter_off_regions(const treelex::TokenList& tokens);
/// The same for the tokens of a tree, read by id.
std::vector<FormatToggle> formatter_off_regions(const treelex::TreeView& view);

/// Whether `offset` lies in an off region of `toggles`.
bool offset_in_off_region(std::span<const FormatToggle> toggles, std::uint64_t offset);

/// Writes each patch's bytes back over the "--" of its comment in `text` and moves a
/// directive that stands alone on its line to column 1.
std::string restore_tool_directives(std::string_view text, std::span<const DirectivePatch> patches);

}  // namespace dulko
