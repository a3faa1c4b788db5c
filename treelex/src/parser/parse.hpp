// The parse pipeline as a whole: text in, lossless tree and parse errors out. This is the
// one call that users of the library need; parsing never fails.
#pragma once

#include "parser/builder.hpp"
#include "syntax/node.hpp"

#include <cstdint>
#include <string_view>

namespace treelex {

/// Tokenises `text` (VHDL-2008), parses it as one design file and builds the tree. The
/// root is a `DesignFile` node whose tokens give back `text` byte for byte. Never fails.
ParseResult parse_source(std::string_view text);

/// How many design files this process has parsed so far, on any thread: the measure of
/// how often one text is parsed again.
std::uint64_t design_file_parse_count();

}  // namespace treelex
