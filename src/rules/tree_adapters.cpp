// The tree iteration steps that need more than a template.
#include "rules/tree_adapters.hpp"

#include "analysis/syntax_queries.hpp"
#include "lib/document.hpp"

namespace dulko {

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
