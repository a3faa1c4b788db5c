// lint_780 to lint_782: tables of literal ranges from the file's declarations, then the
// literal indexes, divisors and assigned values checked against them.
#include "analysis/design/value_ranges.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "analysis/design/parse_errors.hpp"
#include "syntax/subtree.hpp"
#include "analysis/token_texts.hpp"
#include "syntax/children.hpp"
#include "interning/interner.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;

namespace {

std::string_view strip_parentheses(std::string_view text) {
  while (!text.empty() && text.front() == '(') text.remove_prefix(1);
  while (!text.empty() && text.back() == ')') text.remove_suffix(1);
  return text;
}

std::string_view strip_semicolons(std::string_view text) {
  while (!text.empty() && text.back() == ';') text.remove_suffix(1);
  return text;
}

// A range entry while a table fills: a range, or conflicting (dropped at the end).
struct RangeEntry {
  DeclaredRange range;
  bool conflicting = false;
};

using RangeTable = std::unordered_map<std::string, RangeEntry>;

void enter_range(RangeTable& table, const std::string& name, const std::optional<DeclaredRange>& range) {
  auto [it, fresh] = table.try_emplace(name);
  if (fresh) {
    // A declaration without a readable range still declares the name: it may be what a
    // use means, so the name is never examined.
    if (range) it->second.range = *range;
    it->second.conflicting = !range;
    return;
  }
  if (!range || it->second.range != *range) it->second.conflicting = true;
}

void drop_conflicting(RangeTable& table) {
  std::erase_if(table, [](const auto& item) { return item.second.conflicting; });
}

// The names of a declaration from its compact text.
std::vector<std::string> declaration_names(std::string_view compact) {
  std::vector<std::string> names;
  const std::size_t colon = compact.find(':');
  if (colon == std::string_view::npos) return names;
  std::string_view list = compact.substr(0, colon);
  for (std::string_view keyword : {"signal", "variable", "constant"}) {
    if (list.starts_with(keyword)) {
      list.remove_prefix(keyword.size());
      break;
    }
  }
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = list.find(',', from);
    const std::string_view piece = trim_ascii_space(list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (!piece.empty()) names.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return names;
}

// The names that other declarations bring in (files, aliases), which never give a range.
std::vector<std::string> other_declaration_names(const SyntaxNode& node) {
  std::vector<std::string> names;
  std::vector<std::string> texts;
  visit_subtree_tokens(node, [&](const treelex::SyntaxToken& token) {
    std::string text = token_text_lower(token);
    if (text == ":" || text == "is") return false;
    if (text != "," && text != "file" && text != "alias") names.push_back(std::move(text));
    return true;
  });
  return names;
}

bool is_zero_number(std::string_view text) {
  if (text.empty()) return false;
  std::string_view body = text;
  if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);
  std::string lower(body);
  for (char& c : lower) c = ascii_lower(c);
  if (lower == "inf" || lower == "infinity" || lower == "nan") return false;
  // Ordinary decimal notation: digits, an optional fraction, an optional exponent.
  std::size_t i = 0;
  bool digits = false;
  bool nonzero = false;
  while (i < lower.size() && lower[i] >= '0' && lower[i] <= '9') nonzero |= lower[i++] != '0', digits = true;
  if (i < lower.size() && lower[i] == '.') {
    ++i;
    while (i < lower.size() && lower[i] >= '0' && lower[i] <= '9') nonzero |= lower[i++] != '0', digits = true;
  }
  if (!digits) return false;
  if (i < lower.size() && lower[i] == 'e') {
    ++i;
    if (i < lower.size() && (lower[i] == '+' || lower[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < lower.size() && lower[i] >= '0' && lower[i] <= '9') ++i;
    if (i == start) return false;
  }
  return i == lower.size() && !nonzero;
}

// Whether an offset lies in one of the regions (if and case generate statements: what
// they hold is elaborated only under a condition on generics, so nothing there is definite).
bool in_regions(const std::vector<treelex::TextRange>& regions, std::uint64_t offset) {
  for (const auto& r : regions) {
    if (r.start <= offset && offset < r.end) return true;
  }
  return false;
}

}  // namespace

std::optional<std::int64_t> read_decimal_integer(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string_view digits = text;
  bool negative = false;
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Parsed with the sign so that the most negative value reads too.
  std::string signed_text = negative ? "-" + std::string(digits) : std::string(digits);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(signed_text.data(), signed_text.data() + signed_text.size(), value);
  if (ec != std::errc() || end != signed_text.data() + signed_text.size()) return std::nullopt;
  return value;
}

std::optional<DeclaredRange> declared_range_bounds(std::string_view text) {
  std::string lower(strip_parentheses(trim_ascii_space(text)));
  for (char& c : lower) c = ascii_lower(c);
  std::size_t cut = lower.find("downto");
  std::size_t word = 6;
  if (cut == std::string::npos) {
    cut = lower.find("to");
    word = 2;
  }
  if (cut == std::string::npos) return std::nullopt;
  const auto left = read_decimal_integer(trim_ascii_space(std::string_view(lower).substr(0, cut)));
  const auto right = read_decimal_integer(trim_ascii_space(std::string_view(lower).substr(cut + word)));
  if (!left || !right) return std::nullopt;
  return DeclaredRange{std::min(*left, *right), std::max(*left, *right)};
}

LintFindings check_lint_780_782(const Document& document, std::string_view path) {
  LintFindings findings;
  const SyntaxNode& root = document.root;
  std::vector<treelex::TextRange> conditional;
  // With syntax errors the declarations may be incomplete; only the divisor test, which
  // reads two neighbouring tokens, stays sound.
  const bool tables_sound = document.parse_messages.empty();

  // One walk collects every node kind the passes read.
  std::vector<SyntaxNode> signals, variables, constants, interfaces, files, aliases, names, subtypes, types;
  std::vector<SyntaxNode> variable_assignments, waveform_assignments, concurrent_assignments;
  visit_subtree(root, [&](const treelex::SyntaxElement& child) {
    if (!child.is_node()) return true;
    switch (child.as_node().kind()) {
      case NodeKind::SignalDeclaration: signals.push_back(child.as_node()); break;
      case NodeKind::VariableDeclaration: variables.push_back(child.as_node()); break;
      case NodeKind::ConstantDeclaration: constants.push_back(child.as_node()); break;
      case NodeKind::InterfaceObjectDeclaration: interfaces.push_back(child.as_node()); break;
      case NodeKind::FileDeclaration: files.push_back(child.as_node()); break;
      case NodeKind::AliasDeclaration: aliases.push_back(child.as_node()); break;
      case NodeKind::Name: names.push_back(child.as_node()); break;
      case NodeKind::SubtypeDeclaration: subtypes.push_back(child.as_node()); break;
      case NodeKind::FullTypeDeclaration: types.push_back(child.as_node()); break;
      case NodeKind::SimpleVariableAssignment: variable_assignments.push_back(child.as_node()); break;
      case NodeKind::SimpleWaveformAssignment: waveform_assignments.push_back(child.as_node()); break;
      case NodeKind::ConcurrentSimpleSignalAssignment: concurrent_assignments.push_back(child.as_node()); break;
      case NodeKind::IfGenerateStatement:
      case NodeKind::CaseGenerateStatement: conditional.push_back(treelex::node_text_range(child.as_node())); break;
      default: break;
    }
    return true;
  });

  // Declarations are read in passes 1 and 5; their compact texts are made once.
  auto compact_all = [](const std::vector<SyntaxNode>& group) {
    std::vector<std::string> texts;
    texts.reserve(group.size());
    for (const SyntaxNode& node : group) texts.push_back(compact_text_lower(node));
    return texts;
  };
  const std::vector<std::string> signal_texts = tables_sound ? compact_all(signals) : std::vector<std::string>();
  const std::vector<std::string> variable_texts = tables_sound ? compact_all(variables) : std::vector<std::string>();
  const std::vector<std::string> constant_texts = tables_sound ? compact_all(constants) : std::vector<std::string>();
  const std::vector<std::string> interface_texts = tables_sound ? compact_all(interfaces) : std::vector<std::string>();

  // Pass 1: index ranges.
  RangeTable index_table;
  if (tables_sound) {
    for (const auto* group : {&signal_texts, &variable_texts, &constant_texts, &interface_texts}) {
      for (const std::string& compact : *group) {
        const std::size_t colon = compact.find(':');
        if (colon == std::string::npos) continue;
        std::optional<DeclaredRange> range;
        const std::size_t open = compact.find('(', colon + 1);
        if (open != std::string::npos) {
          const std::size_t close = compact.find(')', open + 1);
          if (close != std::string::npos) range = declared_range_bounds(std::string_view(compact).substr(open + 1, close - open - 1));
        }
        for (const std::string& name : declaration_names(compact)) enter_range(index_table, name, range);
      }
    }
    for (const auto* group : {&files, &aliases}) {
      for (const SyntaxNode& declaration : *group) {
        for (const std::string& name : other_declaration_names(declaration)) enter_range(index_table, name, std::nullopt);
      }
    }
    drop_conflicting(index_table);
  }

  // Pass 2: lint_780.
  if (!index_table.empty()) {
    std::string key_text;
    for (const SyntaxNode& name : names) {
      const auto parts = treelex::child_nodes(name);
      const SyntaxNode prefix = parts.nth(0);
      const SyntaxNode suffix = parts.nth(1);
      if (prefix.is_none() || suffix.is_none() || !parts.nth(2).is_none() ||
          prefix.kind() != NodeKind::NameDesignatorPrefix || suffix.kind() != NodeKind::ParenthesizedName) {
        continue;
      }
      key_text.clear();
      visit_subtree_tokens(prefix, [&](const treelex::SyntaxToken& token) {
        append_token_text_lower(token, key_text);
        return true;
      });
      const std::string key(trim_ascii_space(key_text));
      const auto it = index_table.find(key);
      if (it == index_table.end()) continue;
      const std::string inner = compact_text_lower(suffix);
      const auto index = read_decimal_integer(trim_ascii_space(strip_parentheses(trim_ascii_space(inner))));
      if (!index) continue;
      const DeclaredRange& range = it->second.range;
      if (range.low <= *index && *index <= range.high) continue;
      const auto anchor = node_anchor(name);
      if (!anchor || in_regions(conditional, *anchor)) continue;
      findings.push_back(make_lint_finding(document, path, "lint_780", *anchor,
                                           "Index " + std::to_string(*index) + " is outside the range " +
                                               std::to_string(range.low) + " to " + std::to_string(range.high) +
                                               " of '" + key +
                                               "'. Evaluating this raises an error: an index has to be within "
                                               "the array's range."));
    }
  }

  // Pass 3: lint_781 over neighbouring tokens.
  {
    treelex::SyntaxToken previous;
    bool previous_divides = false;
    std::string previous_word;
    visit_subtree_tokens(root, [&](const treelex::SyntaxToken& token) {
      if (previous_divides) {
        std::string divisor;
        treelex::format_latin1_text(token.text(), divisor);
        if (is_zero_number(divisor)) {
          const std::uint64_t anchor = token_anchor(token);
          if (!in_regions(conditional, anchor)) {
            const std::string what = previous_word == "/" ? "Division" : "`" + previous_word + "`";
            findings.push_back(make_lint_finding(
                document, path, "lint_781", anchor,
                what + " by zero. Evaluating this raises an error: the right operand of `/`, `mod` and `rem` may "
                       "not be zero."));
          }
        }
      }
      const std::string_view text = token.text();
      previous_divides = false;
      if (text.size() <= 3) {
        std::string lower(text);
        for (char& c : lower) c = ascii_lower(c);
        if (lower == "/" || lower == "mod" || lower == "rem") {
          previous_divides = true;
          previous_word = std::move(lower);
        }
      }
      return true;
    });
  }

  // Pass 4: subtype ranges; a subtype declared with two ranges, or also as a type, is
  // left out rather than taking one of them everywhere.
  RangeTable subtype_table;
  if (tables_sound) {
    for (const SyntaxNode& declaration : subtypes) {
      const std::string compact = compact_text_lower(declaration);
      std::string declared;
      int position = 0;
      visit_subtree_tokens(declaration, [&](const treelex::SyntaxToken& token) {
        if (++position == 2) declared = token_text_lower(token);
        return position < 2;
      });
      const std::size_t at = compact.find("range");
      std::optional<DeclaredRange> range;
      std::string name = declared;
      if (at != std::string::npos) {
        std::string_view head = std::string_view(compact).substr(0, at);
        while (head.starts_with("subtype")) head.remove_prefix(7);
        const std::size_t is = head.find("is");
        name = std::string(trim_ascii_space(head.substr(0, is)));
        range = declared_range_bounds(strip_semicolons(std::string_view(compact).substr(at + 5)));
      }
      // The textual name must be the declared one (a name holding "is" is cut short).
      if (name != declared) range.reset();
      enter_range(subtype_table, declared, range);
    }
    for (const SyntaxNode& declaration : types) {
      int position = 0;
      visit_subtree_tokens(declaration, [&](const treelex::SyntaxToken& token) {
        if (++position == 2) enter_range(subtype_table, token_text_lower(token), std::nullopt);
        return position < 2;
      });
    }
    drop_conflicting(subtype_table);
  }

  // Pass 5: value ranges.
  RangeTable value_table;
  if (tables_sound) {
    for (const auto* group : {&signal_texts, &variable_texts, &constant_texts}) {
      for (const std::string& compact : *group) {
        const std::size_t colon = compact.find(':');
        if (colon == std::string::npos) continue;
        const std::string_view type_part = std::string_view(compact).substr(colon + 1);
        std::string_view type_name = type_part.substr(0, type_part.find(":="));
        type_name = trim_ascii_space(strip_semicolons(trim_ascii_space(type_name)));
        std::optional<DeclaredRange> range;
        if (const std::size_t at = type_part.find("range"); at != std::string_view::npos) {
          std::string_view rest = type_part.substr(at + 5);
          rest = rest.substr(0, rest.find(":="));
          range = declared_range_bounds(strip_semicolons(rest));
        }
        if (!range) {
          const auto it = subtype_table.find(std::string(type_name));
          if (it != subtype_table.end()) range = it->second.range;
        }
        for (const std::string& name : declaration_names(compact)) enter_range(value_table, name, range);
      }
    }
    for (const std::string& compact : interface_texts) {
      for (const std::string& name : declaration_names(compact)) {
        enter_range(value_table, name, std::nullopt);
      }
    }
    for (const auto* group : {&files, &aliases}) {
      for (const SyntaxNode& declaration : *group) {
        for (const std::string& name : other_declaration_names(declaration)) enter_range(value_table, name, std::nullopt);
      }
    }
    drop_conflicting(value_table);
  }

  // Pass 6: lint_782.
  if (!value_table.empty()) {
    for (const auto* group : {&variable_assignments, &waveform_assignments, &concurrent_assignments}) {
      std::string first_text;
      for (const SyntaxNode& statement : *group) {
        // The target is a whole key, so its first token is one: most statements stop here.
        const treelex::SyntaxToken first = treelex::node_first_token(statement);
        if (first.is_none()) continue;
        first_text.clear();
        append_token_text_lower(first, first_text);
        if (!value_table.contains(first_text)) continue;
        const std::string compact = compact_text_lower(statement);
        std::size_t op = compact.find(":=");
        if (op == std::string::npos) op = compact.find("<=");
        if (op == std::string::npos) continue;
        const std::string target(trim_ascii_space(std::string_view(compact).substr(0, op)));
        const auto it = value_table.find(target);
        if (it == value_table.end()) continue;
        const auto value = read_decimal_integer(trim_ascii_space(strip_semicolons(trim_ascii_space(std::string_view(compact).substr(op + 2)))));
        if (!value) continue;
        const DeclaredRange& range = it->second.range;
        if (range.low <= *value && *value <= range.high) continue;
        const auto anchor = node_anchor(statement);
        if (!anchor || in_regions(conditional, *anchor)) continue;
        findings.push_back(make_lint_finding(document, path, "lint_782", *anchor,
                                             std::to_string(*value) + " is outside the range " +
                                                 std::to_string(range.low) + " to " + std::to_string(range.high) +
                                                 " of '" + target +
                                                 "'. Making this assignment raises an error: the value has to "
                                                 "belong to the subtype."));
      }
    }
  }

  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
