#include "run/index_pass.hpp"

#include <string>
#include <system_error>
#include <utility>

#include "util/file_access.hpp"

namespace dulko {

std::optional<Document> index_input(const std::filesystem::path& path, DeclaredSpellings* project, Design* design) {
  std::error_code ec;
  // A pipe or a device could block the read, and is no design file to index.
  if (!std::filesystem::is_regular_file(path, ec) || ec) return std::nullopt;
  std::string text;
  if (read_file_bytes(path, text)) return std::nullopt;
  std::optional<Document> document(build_document(std::move(text)));
  if (project != nullptr) collect_declared_names(*project, *document);
  if (design != nullptr) add_to_design_index(*design, *document);
  return document;
}

}  // namespace dulko
