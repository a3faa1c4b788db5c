// The six test-bench tests, from the user's own settings to the file's name; the first
// that fires decides, and the costly ones run only when the cheap ones found nothing.
#include "lint/testbench.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "syntax/subtree.hpp"
#include "syntax/tree_view.hpp"
#include "navigation/token_texts.hpp"
#include "config/path_text.hpp"
#include "config/wildcard.hpp"
#include "document/document.hpp"
#include "util/ascii_case.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

// Decides whether a file is a test bench and answers with the fixed text of the reason.
// classify_testbench turns the path into text with forward slashes once, then asks helpers that
// each answer yes or no from the settings, the start of the raw text, the parse tree or the path.
// The helpers keep nothing between calls, so only the order in classify_testbench settles which
// reason is given. The two helpers that read the tree rely on its check that the root is not none.
bool listed_by_pattern(std::span<const std::string> patterns, std::string_view relative) {
  const std::size_t slash = relative.rfind('/');
  const std::string_view file_name = slash == std::string_view::npos ? relative : relative.substr(slash + 1);
  for (const std::string& pattern : patterns) {
    // A pattern without a slash is held against the file name alone, so `*_tb.vhd` fits
    // `src/uart/rx_tb.vhd` at whatever depth the file lies.
    if (pattern.find('/') == std::string::npos) {
      if (wildcard_match(pattern, file_name)) return true;
      continue;
    }
    if (wildcard_match(pattern, relative)) return true;
    std::string anywhere = "**/";
    anywhere += strip_leading_dot_slash(pattern);
    if (wildcard_match(anywhere, relative)) return true;
  }
  return false;
}

bool listed_by_library(const std::filesystem::path& path, const TestbenchSettings& settings) {
  if (settings.libraries == nullptr || settings.libraries->empty()) return false;
  std::error_code error;
  // The error-code overload reports a path that cannot be resolved, such as one of a missing file,
  // instead of throwing. The path as given is then the key for the lookup.
  std::filesystem::path canonical = std::filesystem::canonical(path, error);
  if (error) canonical = path;
  const auto found = settings.libraries->find(canonical);
  if (found == settings.libraries->end()) return false;
  // A file may belong to several libraries, and one match is enough. The names are compared as
  // they stand, with no change of case here.
  for (const std::string& library : found->second) {
    for (const std::string& wanted : settings.testbench_libraries) {
      if (library == wanted) return true;
    }
  }
  return false;
}

// In bytes. The mark has to lie wholly within this many bytes from the start of the file; a
// shorter file is searched to its end.
constexpr std::size_t mark_window = 2000;

bool marked_in_text(const Document& document) {
  const std::string_view head = std::string_view(document.text).substr(0, mark_window);
  // The cut may fall inside a multi-byte character, so the piece goes through utf8_lossy before it
  // is lowered. Lowering lets `Dulko: TestBench` count as well.
  return ascii_lower(utf8_lossy(head)).find("dulko: testbench") != std::string::npos;
}

bool uses_verification_library(const Document& document) {
  static constexpr std::array<std::string_view, 5> names = {"vunit_lib", "osvvm", "uvvm_util", "runner_cfg",
                                                            "bitvis"};
  // The tokens' lowered texts joined, read by id in document order.
  const treelex::TreeView view(document.root);
  const std::uint32_t root = treelex::TreeView::id(document.root);
  std::string tokens;
  tokens.reserve(document.text.size());
  // The range includes its last token, hence the `<=`.
  for (std::uint32_t token = view.first_token(root), last = view.last_token(root); token <= last; ++token) {
    append_text_lower(view.token_text(token), tokens);
  }
  for (const std::string_view name : names) {
    // A plain substring search, so a longer identifier such as `osvvm_common` counts too.
    if (tokens.find(name) != std::string::npos) return true;
  }
  return false;
}

bool declares_portless_entity(const Document& document) {
  // Every entity declaration that holds a port clause is marked from the clause upwards;
  // one left unmarked has none.
  const treelex::TreeView view(document.root);
  const std::uint32_t root = treelex::TreeView::id(document.root);
  std::vector<std::uint32_t> entities;
  std::vector<char> has_ports(view.node_count(), 0);
  // The loop below runs over all node ids of the view, so an entity counts only if its chain of
  // parents reaches the document's root.
  const auto in_root = [&](std::uint32_t node) {
    for (; node != treelex::TreeView::none; node = view.parent(node)) {
      if (node == root) return true;
    }
    return false;
  };
  for (std::uint32_t node = 0; node < view.node_count(); ++node) {
    const NodeKind kind = view.kind(node);
    if (kind == NodeKind::EntityDeclaration) {
      entities.push_back(node);
    } else if (kind == NodeKind::PortClause) {
      // The climb goes on past the first entity declaration it meets, up to the top, and marks
      // every one on the way.
      for (std::uint32_t up = view.parent(node); up != treelex::TreeView::none; up = view.parent(up)) {
        if (view.kind(up) == NodeKind::EntityDeclaration) has_ports[up] = 1;
      }
    }
  }
  // One entity without ports is enough, even beside others that have them; a file with no entity
  // gives false. The walk up to the root comes last, so it is made only for unmarked entities.
  return std::any_of(entities.begin(), entities.end(),
                     [&](std::uint32_t entity) { return has_ports[entity] == 0 && entity != root && in_root(entity); });
}

bool named_like_testbench(std::string_view lower) {
  const std::size_t slash = lower.rfind('/');
  const std::string_view file_name = slash == std::string_view::npos ? lower : lower.substr(slash + 1);
  // The stem ends at the first dot, so `uart_tb.sim.vhd` has the stem `uart_tb` and counts.
  const std::string_view stem = file_name.substr(0, file_name.find('.'));
  if (stem.size() >= 3 && (stem.starts_with("tb_") || stem.ends_with("_tb"))) return true;
  static constexpr std::array<std::string_view, 8> pieces = {"tb",    "sim",       "test",        "tests",
                                                             "bench", "testbench", "testbenches", "verification"};
  std::string_view rest = lower;
  while (true) {
    const std::size_t next = rest.find('/');
    // Pieces are compared whole, the last one with its extension: `proj/sim/top.vhd` counts
    // through `sim`, but `tb.vhd` is not equal to `tb`. The last piece is tested before the loop
    // ends.
    const std::string_view piece = rest.substr(0, next);
    for (const std::string_view name : pieces) {
      if (piece == name) return true;
    }
    if (next == std::string_view::npos) return false;
    rest.remove_prefix(next + 1);
  }
}

}  // namespace

std::optional<std::string_view> classify_testbench(const Document& document, const std::filesystem::path& path,
                                                   const TestbenchSettings& settings) {
  const std::string text = slashes_to_forward(path_to_text(path));
  if (!settings.testbench_files.empty() && listed_by_pattern(settings.testbench_files, strip_leading_dot_slash(text))) {
    return testbench_listed_by_pattern;
  }
  if (!settings.testbench_libraries.empty() && listed_by_library(path, settings)) return testbench_listed_by_library;
  if (marked_in_text(document)) return testbench_marked;
  // Without a tree the two syntax tests are skipped, but the name test below still runs.
  if (!document.root.is_none()) {
    if (uses_verification_library(document)) return testbench_verification_library;
    if (declares_portless_entity(document)) return testbench_portless_entity;
  }
  if (named_like_testbench(ascii_lower(text))) return testbench_named;
  return std::nullopt;
}

}  // namespace dulko
