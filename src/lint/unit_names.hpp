// Token-text readers shared by the design index and the cross-file lints: the words of
// a header or preamble, and the name a unit declaration gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/node.hpp"

namespace dulko::lint_names {

/// The lower-cased texts of the tokens below `node`, in document order.
std::vector<std::string> lower_token_texts(const treelex::SyntaxNode& node);

/// The first lower-cased token text below `node` other than `keyword`, or none.
std::optional<std::string> first_word_other_than(const treelex::SyntaxNode& node, std::string_view keyword);

}  // namespace dulko::lint_names
