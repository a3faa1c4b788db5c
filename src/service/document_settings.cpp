/*
 * Turns a path into settings by search, load and per-path resolution, stopping with the found
 * file's path when loading fails.
 */
#include "service/document_settings.hpp"

#include <utility>
#include <vector>

#include "config/discovery.hpp"
#include "config/path_text.hpp"

namespace dulko {

// The heap allocation keeps the configuration's address fixed when this object moves, since file_
// may refer to it.
DocumentSettings::DocumentSettings(std::unique_ptr<Config> loaded, const std::filesystem::path& path)
    : loaded_(std::move(loaded)), file_(config_for_file(*loaded_, path)) {}

Config DocumentSettings::take() && {
  // Without an owned per-path form, file_ stands for *loaded_ itself, which can be moved out
  // instead of cloned.
  if (!file_.owned()) return std::move(*loaded_);
  return clone_config(*file_);
}

std::variant<DocumentSettings, SettingsError> find_document_settings(const std::filesystem::path& path) {
  std::optional<std::filesystem::path> found;
  if (const auto parent = textual_parent(path)) found = find_config_file(*parent);
  std::vector<std::filesystem::path> files;
  if (found) files.push_back(*found);
  ConfigResult loaded = load_config_files(files);
  if (auto* error = std::get_if<ConfigError>(&loaded)) return SettingsError{std::move(found), std::move(*error)};
  return DocumentSettings(std::make_unique<Config>(std::move(std::get<Config>(loaded))), path);
}

}  // namespace dulko
