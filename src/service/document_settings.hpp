// The settings of a document found from its path: the nearest configuration file above
// its folder (or the defaults), with the file rules that name the path applied. The
// servers find every document's settings here.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

#include "config/config.hpp"
#include "config/per_file.hpp"

namespace dulko {

/// The loaded configuration and its form for one path.
class DocumentSettings {
 public:
  DocumentSettings(std::unique_ptr<Config> loaded, const std::filesystem::path& path);
  const Config& get() const { return file_.get(); }
  /// The settings as a value of their own.
  Config take() &&;

 private:
  std::unique_ptr<Config> loaded_;
  ConfigRef file_;
};

/// A configuration file that does not load: the file found, when the search found one,
/// and the loader's error.
struct SettingsError {
  std::optional<std::filesystem::path> file;
  ConfigError error;
};

/// The settings of the document at `path`, searched from its textual parent upwards (a
/// bare name searches the current directory only).
std::variant<DocumentSettings, SettingsError> find_document_settings(const std::filesystem::path& path);

}  // namespace dulko
