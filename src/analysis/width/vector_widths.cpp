// lint_740 and lint_741 per architecture, from the widths its entity and its own
// declarations give.
#include "analysis/width/vector_widths.hpp"

#include <algorithm>

#include "analysis/design/process_routines.hpp"
#include "analysis/design/value_ranges.hpp"
#include "syntax/subtree.hpp"
#include "analysis/token_texts.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

void enter_width(WidthTable& table, const std::string& name, std::optional<std::int64_t> width) {
  auto [it, fresh] = table.try_emplace(name);
  if (fresh) {
    it->second = width ? WidthEntry{*width, true} : WidthEntry{0, false};
    return;
  }
  if (!width || !it->second.known || it->second.width != *width) it->second.known = false;
}

std::vector<std::string> lowered_texts(const SyntaxNode& node) {
  std::vector<std::string> texts;
  visit_subtree_tokens(node, [&](const SyntaxToken& token) {
    texts.push_back(token_text_lower(token));
    return true;
  });
  return texts;
}

bool is_name_keyword(std::string_view t) {
  return t == "," || t == "signal" || t == "shared" || t == "variable" || t == "constant" || t == "file";
}

// The width one declaration gives, from its lowered token texts.
std::optional<std::int64_t> declaration_width(const std::vector<std::string>& texts, std::size_t colon) {
  std::size_t end = texts.size();
  for (std::size_t i = colon + 1; i < texts.size(); ++i) {
    if (texts[i] == ":=") {
      end = i;
      break;
    }
  }
  if (colon + 1 >= end) return std::nullopt;
  std::size_t open = end, close = end;
  for (std::size_t i = colon + 1; i < end; ++i) {
    if (texts[i] == "(" && open == end) open = i;
    if (texts[i] == ")") close = i;
  }
  if (open == end || close == end || close < open) return std::nullopt;
  std::string joined;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (texts[i] == "(" || texts[i] == ",") return std::nullopt;
    joined += texts[i];
  }
  bool descending = true;
  std::size_t cut = joined.find("downto");
  std::size_t word = 6;
  if (cut == std::string::npos) {
    descending = false;
    cut = joined.find("to");
    word = 2;
  }
  if (cut == std::string::npos) return std::nullopt;
  const auto left = read_decimal_integer(trim_ascii_space(std::string_view(joined).substr(0, cut)));
  const auto right = read_decimal_integer(trim_ascii_space(std::string_view(joined).substr(cut + word)));
  if (!left || !right) return std::nullopt;
  const std::int64_t from = descending ? *left : *right;
  const std::int64_t to = descending ? *right : *left;
  // Bounds far apart would overflow: such a width is never known.
  std::int64_t difference = 0;
  std::int64_t width = 0;
  if (__builtin_sub_overflow(from, to, &difference) || __builtin_add_overflow(difference, 1, &width)) {
    return std::nullopt;
  }
  if (width < 0) return std::nullopt;
  return width;
}

void enter_declaration(const SyntaxNode& declaration, WidthTable& table, bool measured) {
  const std::vector<std::string> texts = lowered_texts(declaration);
  const auto colon = std::find(texts.begin(), texts.end(), ":");
  if (colon == texts.end()) return;
  const std::size_t at = static_cast<std::size_t>(colon - texts.begin());
  const std::optional<std::int64_t> width = measured ? declaration_width(texts, at) : std::nullopt;
  for (std::size_t i = 0; i < at; ++i) {
    if (is_name_keyword(texts[i]) || texts[i] == "alias") continue;
    enter_width(table, texts[i], width);
  }
}

bool in_regions(const std::vector<treelex::TextRange>& regions, std::uint64_t offset) {
  return std::any_of(regions.begin(), regions.end(),
                     [&](const treelex::TextRange& r) { return r.start <= offset && offset < r.end; });
}

// Tokens that may stand right before the left operand, or right after the right one, of a
// relation whose operands are single primaries (anything binding tighter, as in
// `a = b & c`, would make the token only part of an operand).
bool opens_relation(std::string_view t) {
  static constexpr std::string_view words[] = {"(",   ",",   "if",   "elsif", "while", "until", "when", "assert",
                                               "and", "or",  "xor",  "nand",  "nor",   "xnor",  "<=",   ":=",
                                               "return", "=>", "else", "??"};
  return std::find(std::begin(words), std::end(words), t) != std::end(words);
}

bool closes_relation(std::string_view t) {
  static constexpr std::string_view words[] = {")",    ",",   ";",    "then", "and",  "or",       "xor",
                                               "nand", "nor", "xnor", "else", "when", "loop",     "generate",
                                               "report", "severity", "=>"};
  return std::find(std::begin(words), std::end(words), t) != std::end(words);
}

std::string lower_copy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

}  // namespace

namespace {

// What one walk of an architecture or entity collects.
struct UnitParts {
  std::vector<SyntaxNode> signals, interfaces, others, concurrent, sequential;
  std::vector<SyntaxToken> tokens;
  std::vector<treelex::TextRange> conditional;
};

UnitParts collect_unit_parts(const SyntaxNode& node, bool statements) {
  UnitParts parts;
  visit_subtree(node, [&](const treelex::SyntaxElement& child) {
    if (child.is_token()) {
      if (statements) parts.tokens.push_back(child.as_token());
      return true;
    }
    switch (child.as_node().kind()) {
      case NodeKind::SignalDeclaration: parts.signals.push_back(child.as_node()); break;
      case NodeKind::InterfaceObjectDeclaration: parts.interfaces.push_back(child.as_node()); break;
      case NodeKind::VariableDeclaration:
      case NodeKind::ConstantDeclaration:
      case NodeKind::FileDeclaration:
      case NodeKind::AliasDeclaration: parts.others.push_back(child.as_node()); break;
      case NodeKind::ConcurrentSimpleSignalAssignment:
        if (statements) parts.concurrent.push_back(child.as_node());
        break;
      case NodeKind::SimpleWaveformAssignment:
        if (statements) parts.sequential.push_back(child.as_node());
        break;
      case NodeKind::IfGenerateStatement:
      case NodeKind::CaseGenerateStatement:
        if (statements) parts.conditional.push_back(treelex::node_text_range(child.as_node()));
        break;
      default: break;
    }
    return true;
  });
  return parts;
}

void enter_parts(const UnitParts& parts, WidthTable& table) {
  for (const SyntaxNode& d : parts.signals) enter_declaration(d, table, true);
  for (const SyntaxNode& d : parts.interfaces) enter_declaration(d, table, true);
  for (const SyntaxNode& d : parts.others) enter_declaration(d, table, false);
}

// Whether the node has exactly three tokens other than ";".
bool has_three_tokens(const SyntaxNode& node) {
  int count = 0;
  visit_subtree_tokens(node, [&](const SyntaxToken& token) {
    if (token.text() != ";") ++count;
    return count <= 3;
  });
  return count == 3;
}

}  // namespace

void declared_widths(const SyntaxNode& node, WidthTable& table) { enter_parts(collect_unit_parts(node, false), table); }

std::optional<std::int64_t> operand_width(const WidthTable& table, std::span<const std::string> texts,
                                          std::size_t index) {
  const std::string& text = texts[index];
  if (const auto it = table.find(text); it != table.end()) {
    if (!it->second.known) return std::nullopt;
    return it->second.width;
  }
  const std::size_t quote = text.find('"');
  if (quote == std::string::npos || quote + 1 >= text.size() || text.back() != '"') return std::nullopt;
  const std::string_view prefix = std::string_view(text).substr(0, quote);
  std::string digits;
  for (char c : std::string_view(text).substr(quote + 1, text.size() - quote - 2)) {
    if (c != '_') digits += c;
  }
  if (prefix.empty()) {
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
      if (std::string_view("01uxzwlh-").find(c) == std::string_view::npos) return std::nullopt;
    }
    return static_cast<std::int64_t>(digits.size());
  }
  const std::int64_t count = static_cast<std::int64_t>(digits.size());
  if (prefix == "b") return count;
  if (prefix == "o") return count * 3;
  if (prefix == "x") return count * 4;
  return std::nullopt;
}

LintFindings check_lint_740_741(const Document& document, std::string_view path) {
  LintFindings findings;
  // With syntax errors a declaration may be missing; nothing here would be definite.
  if (!document.parse_messages.empty()) {
    return findings;
  }
  std::vector<SyntaxNode> entities, architectures;
  visit_subtree(document.root, [&](const treelex::SyntaxElement& child) {
    if (child.is_node(NodeKind::EntityDeclaration)) entities.push_back(child.as_node());
    if (child.is_node(NodeKind::ArchitectureBody)) architectures.push_back(child.as_node());
    return true;
  });
  WidthTable entity_table;
  std::unordered_map<std::string, WidthTable> own_tables;
  for (const SyntaxNode& entity : entities) {
    declared_widths(entity, entity_table);
    std::string name;
    int position = 0;
    visit_subtree_tokens(entity, [&](const SyntaxToken& token) {
      if (++position == 2) name = token_text_lower(token);
      return position < 2;
    });
    declared_widths(entity, own_tables[name]);
  }

  for (const SyntaxNode& architecture : architectures) {
    // architecture <name> of <entity> is: only that entity's declarations are visible.
    std::string entity_name;
    int position = 0;
    visit_subtree_tokens(architecture, [&](const SyntaxToken& token) {
      if (++position == 4) entity_name = token_text_lower(token);
      return position < 4;
    });
    WidthTable table;
    if (const auto own = own_tables.find(entity_name); own != own_tables.end()) {
      for (const auto& [name, entry] : own->second) table.emplace(name, entity_table.at(name));
    }
    UnitParts parts = collect_unit_parts(architecture, true);
    enter_parts(parts, table);
    if (std::none_of(table.begin(), table.end(), [](const auto& item) { return item.second.known; })) continue;
    const std::vector<treelex::TextRange>& conditional = parts.conditional;

    // lint_741: equality tests between single-token operands.
    const std::vector<SyntaxToken>& tokens = parts.tokens;
    std::vector<std::string> texts(tokens.size());
    auto text_at = [&](std::size_t i) -> const std::string& {
      if (texts[i].empty()) texts[i] = token_text_lower(tokens[i]);
      return texts[i];
    };
    for (std::size_t i = 2; i + 1 < tokens.size(); ++i) {
      const std::string_view op = tokens[i].text();
      if (op != "=" && op != "/=") continue;
      if (i + 2 < tokens.size() && tokens[i + 2].text() == "(") continue;
      if (tokens[i - 1].text() == ")") continue;
      if (!opens_relation(lower_copy(tokens[i - 2].text()))) continue;
      if (i + 2 < tokens.size() && !closes_relation(lower_copy(tokens[i + 2].text()))) continue;
      text_at(i - 1);
      text_at(i + 1);
      const auto left = operand_width(table, texts, i - 1);
      if (!left) continue;
      const auto right = operand_width(table, texts, i + 1);
      if (!right || *left == *right) continue;
      const std::uint64_t anchor = token_anchor(tokens[i - 1]);
      if (in_regions(conditional, anchor)) continue;
      findings.push_back(make_lint_finding(document, path, "lint_741", anchor,
                                           "'" + texts[i - 1] + "' is " + std::to_string(*left) +
                                               " bits and is compared with '" + texts[i + 1] + "', which is " +
                                               std::to_string(*right) + ", so the comparison is always " +
                                               (op == "=" ? "false" : "true")));
    }

    // lint_740: `target <= source;` between names of known widths.
    for (const auto* group : {&parts.concurrent, &parts.sequential}) {
      for (const SyntaxNode& assignment : *group) {
        if (!has_three_tokens(assignment)) continue;
        std::vector<std::string> words = lowered_texts(assignment);
        std::erase(words, ";");
        if (words.size() != 3 || words[1] != "<=") continue;
        const auto targets = assignment_targets(assignment);
        if (targets.size() != 1) continue;
        const auto target = table.find(parse_target_path(targets[0].text).base);
        if (target == table.end() || !target->second.known) continue;
        std::vector<TextAtOffset> read;
        collect_read_names(assignment, read);
        read.erase(std::unique(read.begin(), read.end()), read.end());
        if (read.size() != 1) continue;
        const auto source = table.find(read[0].text);
        if (source == table.end() || !source->second.known) continue;
        if (source->second.width == target->second.width) continue;
        if (in_regions(conditional, read[0].offset)) continue;
        findings.push_back(make_lint_finding(document, path, "lint_740", read[0].offset,
                                             "'" + read[0].text + "' is " + std::to_string(source->second.width) +
                                                 " bits wide and is assigned to '" + targets[0].text +
                                                 "', which is " + std::to_string(target->second.width)));
      }
    }
  }
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
