// The tree iteration steps that need more than a template.
#include "rules/tree_adapters.hpp"

#include "analysis/syntax_queries.hpp"
#include "document/document.hpp"

namespace dulko {

std::optional<std::string> next_assigned_value_text(AssignedValueCursor& cursor) {
  while (cursor.position < cursor.tokens.size()) {
    const treelex::SyntaxToken& token = cursor.tokens[cursor.position++];
    // The position has already moved past this token, so a later call does not look at skipped
    // tokens again.
    if (text_start(token) <= cursor.offset) continue;
    std::string text = token_text_lower(token);
    // Tokens before the first arrow are dropped. Once `started` is set, each call returns the next
    // token as it is, a further arrow included.
    if (!cursor.started) {
      if (text != "<=" && text != ":=") continue;
      cursor.started = true;
    }
    return text;
  }
  return std::nullopt;
}

std::vector<treelex::SyntaxNode> subprogram_statements(const treelex::SyntaxNode& body) {
  std::vector<treelex::SyntaxNode> out;
  auto it = treelex::children_with_tokens(body);
  for (auto child = treelex::children_with_tokens_next(it); !child.is_none();
       child = treelex::children_with_tokens_next(it)) {
    if (!child.is_node(treelex::NodeKind::SubprogramStatementPart)) continue;
    // `child` can be moved from here because the loop step assigns it anew before it is read
    // again.
    auto inner = treelex::children_with_tokens(std::move(child).as_node());
    for (auto s = treelex::children_next_node(inner); !s.is_none(); s = treelex::children_next_node(inner)) {
      out.push_back(std::move(s));
    }
  }
  return out;
}

}  // namespace dulko
