// A document for a text that holds the tokens of one parsed already (a formatted text).
#pragma once

#include <string>

#include "document/document.hpp"

namespace dulko {

/// `build_document(text)` for a text that may hold the tokens of `shape` with other white
/// space, comments placed elsewhere or keywords in another case: then the nodes come from
/// `shape`'s tree, which is what parsing gives, and no parse runs.
Document build_document_like(const Document& shape, std::string text);

}  // namespace dulko
