// Token-text name readers of the design index and the cross-file lints.
#include "lint/unit_names.hpp"

#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"

namespace dulko::lint_names {

// Reads words from a syntax node by its lowered token texts alone, whatever the grammar around
// them. Both readers use a visitor that returns true to go on and false to stop.
std::vector<std::string> lower_token_texts(const treelex::SyntaxNode& node) {
  std::vector<std::string> out;
  visit_subtree_tokens(node, [&](const treelex::SyntaxToken& token) {
    out.push_back(token_text_lower(token));
    return true;
  });
  return out;
}

std::optional<std::string> first_word_other_than(const treelex::SyntaxNode& node, std::string_view keyword) {
  std::optional<std::string> found;
  visit_subtree_tokens(node, [&](const treelex::SyntaxToken& token) {
    std::string text = token_text_lower(token);
    // The keyword has to be given in lower case to match. For `entity Fifo is` and `entity` the
    // result is `fifo`.
    if (text == keyword) return true;
    found = std::move(text);
    return false;
  });
  return found;
}

}  // namespace dulko::lint_names
