#include "run/index_pass.hpp"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <atomic>
#include <string>
#include <system_error>
#include <utility>

#include "util/file_access.hpp"

namespace dulko {
namespace {

// The parsed inputs of the index pass, kept for the check pass up to this many bytes of
// source text so each file is read and parsed once; a parsed file takes about ten times
// the bytes of its text, so the cap bounds the memory kept alive between the passes. A run
// of the lint layer keeps them all: its analysis holds every tree at once anyway.
constexpr std::size_t kept_document_budget = std::size_t{32} << 20;

}  // namespace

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

IndexTables index_inputs(const RunState& run, std::span<const std::optional<std::filesystem::path>> sources) {
  IndexTables out;
  const bool style = run.layers.style_selected;
  const bool lint = run.layers.lint_selected;
  if (!style && !lint) return out;
  std::vector<DeclaredSpellings> records(style ? run.inputs.size() : 0);
  std::vector<Design> designs(lint ? run.inputs.size() : 0);
  out.documents.resize(run.inputs.size());
  std::atomic<std::size_t> kept_bytes{0};
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, run.inputs.size(), 1),
                    [&](const tbb::blocked_range<std::size_t>& range) {
                      for (std::size_t i = range.begin(); i != range.end(); ++i) {
                        std::optional<Document> document =
                            index_input(run.inputs[i], style ? &records[i] : nullptr, lint ? &designs[i] : nullptr);
                        if (!document) continue;
                        const std::size_t size = document->text.size();
                        // A local-rule fix replaced this input's source, so its check
                        // reads another text.
                        if (i < sources.size() && sources[i]) continue;
                        if (!lint &&
                            kept_bytes.fetch_add(size, std::memory_order_relaxed) + size > kept_document_budget) {
                          kept_bytes.fetch_sub(size, std::memory_order_relaxed);
                          continue;
                        }
                        out.documents[i] = std::move(document);
                      }
                    });
  if (style) out.project = std::make_shared<const DeclaredSpellings>(merge_projects_in_order(std::move(records)));
  if (lint) {
    Design design;
    for (Design& part : designs) merge_design_index(design, std::move(part));
    out.design = std::move(design);
  }
  return out;
}

}  // namespace dulko
