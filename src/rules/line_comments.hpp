// The line comments in the leading trivia of a token list, as the comment rules and the
// formatter's comment layout read them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "syntax/node.hpp"
#include "syntax/token_list.hpp"

namespace dulko {

/// One line comment found in leading trivia.
struct LineComment {
  /// From the two dashes to the end of the line, as UTF-8 (invalid sequences replaced by
  /// U+FFFD), trailing white space removed.
  std::string text;
  /// Where the comment begins in the document text.
  std::uint64_t offset = 0;
  /// Index, in the searched token list, of the token whose leading trivia holds it.
  std::uint64_t token_index = 0;
  /// A token precedes the comment on its line.
  bool after_code = false;
};

/// Every line comment in the leading trivia of `tokens`, in order.
std::vector<LineComment> collect_line_comments(const treelex::TokenList& tokens);

}  // namespace dulko
