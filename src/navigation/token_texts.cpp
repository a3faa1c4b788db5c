// Lowered token texts and the names and values read from them.
#include "navigation/token_texts.hpp"

#include <algorithm>

#include "config/path_text.hpp"
#include "document/document.hpp"
#include "syntax/subtree.hpp"
#include "syntax/tree_view.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

void append_token_text_lower(const treelex::SyntaxToken& token, std::string& out) {
  append_text_lower(token.text(), out);
}

void append_text_lower(std::string_view text, std::string& out) {
  const std::size_t from = out.size();
  out.append(text);
  // Nearly every token is ASCII; only the others need the lossy decoding.
  for (std::size_t i = from; i < out.size(); ++i) {
    const char c = out[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      out.resize(from);
      out += utf8_lossy(text);
      for (std::size_t j = from; j < out.size(); ++j) out[j] = ascii_lower(out[j]);
      return;
    }
    out[i] = ascii_lower(c);
  }
}

std::string token_text_lower(const treelex::SyntaxToken& token) {
  std::string text;
  append_token_text_lower(token, text);
  return text;
}

namespace {

// The ids of the tokens below a node, which are one run in document order; an empty run
// for no node and for an empty node.
std::pair<std::uint32_t, std::uint32_t> token_run(const treelex::TreeView& view, const treelex::SyntaxNode& node) {
  if (view.is_none()) return {1, 0};
  const std::uint32_t id = treelex::TreeView::id(node);
  if (view.children(id).empty()) return {1, 0};
  return {view.first_token(id), view.last_token(id) + 1};
}

}  // namespace

std::string compact_text_lower(const treelex::SyntaxNode& node) {
  std::string out;
  const treelex::TreeView view(node);
  const auto [first, end] = token_run(view, node);
  for (std::uint32_t t = first; t < end; ++t) append_text_lower(view.token_text(t), out);
  return out;
}

bool compact_text_lower_contains(const treelex::SyntaxNode& node, std::span<const std::string_view> needles) {
  std::size_t longest = 0;
  for (const std::string_view needle : needles) {
    if (needle.empty()) return true;
    longest = std::max(longest, needle.size());
  }
  if (longest == 0) return false;
  // The window ends with the text read so far and keeps at least the last `longest - 1`
  // bytes of it, so a match that ends in the token just added begins inside it.
  std::string window;
  const treelex::TreeView view(node);
  const auto [first, end] = token_run(view, node);
  for (std::uint32_t t = first; t < end; ++t) {
    if (window.size() > 4 * longest + 64) window.erase(0, window.size() - (longest - 1));
    const std::size_t before = window.size();
    append_text_lower(view.token_text(t), window);
    const std::string_view added = std::string_view(window).substr(before);
    for (const std::string_view needle : needles) {
      // Every earlier match ended in an earlier token and was looked for then.
      if (added.find(needle.back()) == std::string_view::npos) continue;
      const std::size_t from = before >= needle.size() - 1 ? before - (needle.size() - 1) : 0;
      if (window.find(needle, from) != std::string::npos) return true;
    }
  }
  return false;
}

std::string_view trim_ascii_space(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> interface_object_names(std::span<const treelex::SyntaxNode> nodes) {
  std::vector<std::string> out;
  for (const treelex::SyntaxNode& node : nodes) {
    std::vector<treelex::SyntaxNode> declarations;
    if (node.kind() == treelex::NodeKind::InterfaceObjectDeclaration) declarations.push_back(node);
    treelex::descendants_of_kind(node, treelex::NodeKind::InterfaceObjectDeclaration, declarations);
    for (const treelex::SyntaxNode& declaration : declarations) {
      visit_subtree_tokens(declaration, [&](const treelex::SyntaxToken& token) {
        std::string text = token_text_lower(token);
        if (text == ":") return false;
        if (text != "constant" && text != ",") out.push_back(std::move(text));
        return true;
      });
    }
  }
  return out;
}

std::optional<std::string> next_assigned_value_text(AssignedValueCursor& cursor) {
  while (cursor.position < cursor.tokens.size()) {
    const treelex::SyntaxToken& token = cursor.tokens[cursor.position++];
    if (text_start(token) <= cursor.offset) continue;
    std::string text = token_text_lower(token);
    if (!cursor.started) {
      if (text != "<=" && text != ":=") continue;
      cursor.started = true;
    }
    return text;
  }
  return std::nullopt;
}

}  // namespace dulko
