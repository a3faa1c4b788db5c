// Path values of configuration files: environment references, a leading "~/", and the
// wildcard patterns of `file_list` turned into files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dulko {

/// `text` with each $NAME or ${NAME} reference (NAME: Unicode word characters) replaced by the
/// variable's value when it is set and valid Unicode; other references stay as written. One
/// pass: values are not expanded again.
std::string expand_env_vars(std::string_view text);

/// `expand_env_vars` of `text`, then a leading "~/" replaced by `HOME` when that is set.
std::filesystem::path expand_config_path(std::string_view text);

/// The files a `file_list` pattern selects: the path itself when it has no '*' or '?' and
/// exists; otherwise the files below the pattern's wildcard-free leading directory that
/// `wildcard_match` accepts, in listing order, a leading "./" removed.
std::vector<std::filesystem::path> expand_file_pattern(std::string_view pattern);

}  // namespace dulko
