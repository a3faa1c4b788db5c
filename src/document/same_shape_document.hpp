// A document for a text that holds the tokens of one parsed already (a formatted text).
#pragma once

#include <functional>
#include <string>

#include "document/document.hpp"
#include "syntax/same_shape_tree.hpp"

namespace dulko {

/// `build_document(text)` for a text that may hold the tokens of `shape` with other white
/// space, comments placed elsewhere or keywords in another case: then the nodes come from
/// `shape`'s tree, which is what parsing gives, and no parse runs. `from_shape`, when
/// given, tells whether the nodes came from `shape`: the text then holds its tokens.
Document build_document_like(const Document& shape, std::string text, bool* from_shape = nullptr);

/// Lets go of `document`'s tree and tokens as `release_syntax` does, keeping the shape of
/// its tree when a clean parse made it and nothing else holds it. Before they go, `read`
/// (when given) sees the document's tokens and whether the shape is kept.
treelex::TreeShape release_syntax_keeping_shape(
    Document& document, const std::function<void(const treelex::TokenList& tokens, bool kept)>& read = {});

/// `build_document_like` with a shape taken from the document it came from, which the
/// tree made uses up; a text whose tokens differ is parsed and leaves the shape as it was.
/// Unless `list_tokens`, a document built from the shape has an empty token list until
/// `fill_token_list`, so that what its tokens are compared with can go first.
Document build_document_like(treelex::TreeShape& shape, std::string text, bool list_tokens = true);

/// Lists the tokens of a document's tree when its token list is empty.
void fill_token_list(Document& document);

}  // namespace dulko
