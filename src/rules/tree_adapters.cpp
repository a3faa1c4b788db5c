// The tree iteration steps that need more than a template.
#include "rules/tree_adapters.hpp"

#include "lib/document.hpp"

namespace dulko {

std::string token_text_lowered(const treelex::SyntaxToken& token) {
  const std::string_view s = token.text();
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out += static_cast<char>(b0 >= 'A' && b0 <= 'Z' ? b0 + 32 : b0);
      ++i;
      continue;
    }
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      len = 3;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      len = 4;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    }
    std::size_t k = 1;
    if (len != 0) {
      for (; k < len && i + k < s.size(); ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) break;
      }
    }
    if (len != 0 && k == len) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      i += std::max<std::size_t>(k, 1);
    }
  }
  return out;
}

std::optional<std::string> next_assigned_value_text(AssignedValueCursor& cursor) {
  while (cursor.position < cursor.tokens.size()) {
    const treelex::SyntaxToken& token = cursor.tokens[cursor.position++];
    if (text_start(token) <= cursor.offset) continue;
    std::string text = token_text_lowered(token);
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
    if (!child.is_node() || child.as_node().kind() != treelex::NodeKind::SubprogramStatementPart) continue;
    auto inner = treelex::children_with_tokens(child.as_node());
    for (auto s = treelex::children_with_tokens_next(inner); !s.is_none(); s = treelex::children_with_tokens_next(inner)) {
      if (s.is_node()) out.push_back(s.as_node());
    }
  }
  return out;
}

}  // namespace dulko
