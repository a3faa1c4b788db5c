// The parse pipeline: token table, parser, grammar entry point, tree builder.
#include "parser/parse.hpp"

#include "parser/parser.hpp"
#include "parser/productions/design.hpp"
#include "tokens/token_stream.hpp"

#include <utility>

namespace treelex {

ParseResult parse_source(std::string_view text) {
  Parser p(token_table_from_text(text), VhdlRevision::Vhdl2008);
  parse_design_file(p);
  return build_tree(std::move(p));
}

}  // namespace treelex
