// Tree queries of the design lints that the style rules share.
#include "analysis/syntax_queries.hpp"

#include "config/path_text.hpp"

namespace dulko {

namespace {

constexpr char lower_byte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
constexpr char upper_byte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }


}  // namespace

void descendants_of_kind(const treelex::SyntaxNode& node, treelex::NodeKind kind,
                         std::vector<treelex::SyntaxNode>& out) {
  if (node.is_none()) return;
  // An explicit stack keeps deep trees (long operator chains) off the thread's stack.
  std::vector<treelex::ChildrenWithTokens> stack;
  stack.push_back(treelex::children_with_tokens(node));
  while (!stack.empty()) {
    treelex::SyntaxElement child = treelex::children_with_tokens_next(stack.back());
    if (child.is_none()) {
      stack.pop_back();
      continue;
    }
    if (!child.is_node()) continue;
    treelex::SyntaxNode n = child.as_node();
    if (n.kind() == kind) out.push_back(n);
    stack.push_back(treelex::children_with_tokens(n));
  }
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower_byte(c);
  return out;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_byte(c);
  return out;
}

bool ascii_iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_byte(a[i]) != lower_byte(b[i])) return false;
  }
  return true;
}

std::string token_text_lower(const treelex::SyntaxToken& token) {
  std::string text = utf8_lossy(token.text());
  for (char& c : text) c = lower_byte(c);
  return text;
}

}  // namespace dulko
