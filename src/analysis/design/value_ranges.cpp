// lint_780 to lint_782: tables of literal ranges from the file's declarations, then the
// literal indexes, divisors and assigned values checked against them.
#include "analysis/design/value_ranges.hpp"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>

#include "analysis/design/parse_errors.hpp"
#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "syntax/children.hpp"
#include "interning/interner.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;

namespace {

// Removes parentheses at each end without pairing them: `((3))` becomes `3`, but `f(3)` becomes
// `f(3`. Leftovers of that kind are harmless to the callers, which pass the result to an integer
// reader that refuses anything but digits and a sign.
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
  // Once set, this stays set, so the outcome doesn't depend on the order in which declarations are
  // entered.
  bool conflicting = false;
};

// Keys view texts that outlive the table: the index's declaration texts, interned token
// texts, or `OwnedNames`.
using RangeTable = std::unordered_map<std::string_view, RangeEntry>;
using OwnedNames = std::deque<std::string>;

// Lookups go by name without regard to scope, so a name is usable only if all its declarations
// agree. Entering 0 to 7 twice keeps the range; 0 to 7 and then 0 to 3 marks the name as
// conflicting.
void enter_range(RangeTable& table, std::string_view name, const std::optional<DeclaredRange>& range) {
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

// Must run after the last `enter_range` on the table. If a conflicting name were dropped earlier,
// its next declaration would be taken as the first one and its range trusted.
void drop_conflicting(RangeTable& table) {
  std::erase_if(table, [](const auto& item) { return item.second.conflicting; });
}

// The names of a declaration from its compact text.
std::vector<std::string_view>& declaration_names(std::string_view compact, std::vector<std::string_view>& names) {
  // The buffer is the caller's and is refilled on each call, so the result holds until the next
  // call. The names are views into the compact text and need that text to stay alive. A text
  // without a colon gives no names.
  names.clear();
  const std::size_t colon = compact.find(':');
  if (colon == std::string_view::npos) return names;
  std::string_view list = compact.substr(0, colon);
  for (std::string_view keyword : {"signal", "variable", "constant"}) {
    if (list.starts_with(keyword)) {
      list.remove_prefix(keyword.size());
      // At most one keyword is removed. If a signal is called `variable_x` and the text has no
      // blank after `signal`, going on to the next keyword would cut the name to `_x`.
      break;
    }
  }
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = list.find(',', from);
    const std::string_view piece = trim_ascii_space(list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (!piece.empty()) names.push_back(piece);
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return names;
}

// The names that other declarations bring in (files, aliases), which never give a range.
template <class Enter>
void other_declaration_names(const DeclarationTexts& texts, Enter&& enter) {
  // Names end at the first colon or `is`: `file f, g : text` enters `f` and `g`, and `alias a is
  // b` enters `a` but not `b`, which is a use and not a declaration.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string_view text = texts.text(i);
    if (text == ":" || text == "is") return;
    if (text != "," && text != "file" && text != "alias") enter(text);
  }
}

// Tells whether the whole text is a decimal number equal to zero. `0`, `0.00`, `-0` and `0e5` are;
// `10` and `0.5` are not. Forms it can't read, such as based literals or digits with underscores,
// count as not zero, so they are never reported.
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
  // The exponent is checked for form only and its digits don't touch `nonzero`, since scaling a
  // zero leaves it zero. An `e` without digits after it makes the text no number.
  if (i < lower.size() && lower[i] == 'e') {
    ++i;
    if (i < lower.size() && (lower[i] == '+' || lower[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < lower.size() && lower[i] >= '0' && lower[i] <= '9') ++i;
    if (i == start) return false;
  }
  // All characters must have been used up, so `0` followed by letters or other signs is refused.
  return i == lower.size() && !nonzero;
}

// Whether an offset lies in one of the regions (if and case generate statements: what
// they hold is elaborated only under a condition on generics, so nothing there is definite).
bool in_regions(const std::vector<treelex::TextRange>& regions, std::uint64_t offset) {
  // The end is exclusive: an offset equal to `r.end` belongs to what follows the statement.
  for (const auto& r : regions) {
    if (r.start <= offset && offset < r.end) return true;
  }
  return false;
}

}  // namespace

// Reads a text only if all of it is an optional sign and digits. Names, expressions, underscores,
// exponents and values beyond 64 bits give none, and callers take that as "not known" and report
// nothing. For `-12` the value goes from 0 to -1 to -12.
std::optional<std::int64_t> read_decimal_integer(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string_view digits = text;
  bool negative = false;
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  // Accumulated towards the sign, so that the most negative value reads too.
  std::int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    if (__builtin_mul_overflow(value, 10, &value)) return std::nullopt;
    if (negative ? __builtin_sub_overflow(value, digit, &value) : __builtin_add_overflow(value, digit, &value)) {
      return std::nullopt;
    }
  }
  return value;
}

// Reads ranges with two literal bounds and returns them in ascending order: `7 downto 0` gives low
// 0 and high 7. If one side is anything else, as in `width-1 downto 0`, there is no range.
std::optional<DeclaredRange> declared_range_bounds(std::string_view text) {
  std::string lower(strip_parentheses(trim_ascii_space(text)));
  for (char& c : lower) c = ascii_lower(c);
  // `downto` has to be tried first because it contains `to`. Looking for `to` in `7 downto 0`
  // would split it into `7 down` and `0`, and the left side would not read as a number.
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
  return check_lint_780_782_indexed(FileSyntaxIndex(document), path);
}

// The passes run in a fixed order: a table must be complete and cleared of conflicts before it is
// used, and the subtype table must be ready before the value table that draws on it. Findings are
// collected across all passes and sorted once at the end.
LintFindings check_lint_780_782_indexed(const FileSyntaxIndex& index, std::string_view path) {
  LintFindings findings;
  const Document& document = index.document();
  const treelex::TreeView& view = index.view();
  std::vector<treelex::TextRange> conditional;
  for (const NodeKind kind : {NodeKind::IfGenerateStatement, NodeKind::CaseGenerateStatement}) {
    for (const IndexedNode& node : index.nodes(kind)) conditional.push_back(view.node_text_range(node.id));
  }
  // With syntax errors the declarations may be incomplete; only the divisor test, which
  // reads two neighbouring tokens, stays sound.
  const bool tables_sound = document.parse_messages.empty();
  // Both buffers are reused by the passes below. Views into `scratch` are overwritten by the next
  // call that fills it, so anything kept longer has to be copied.
  std::vector<std::string_view> names;
  std::string scratch;

  // Calls `each(compact text)` for every declaration of `kind`.
  auto for_each_compact = [&](NodeKind kind, auto&& each) {
    const std::size_t count = index.nodes(kind).size();
    for (std::size_t i = 0; i < count; ++i) each(index.declaration(kind, i).compact);
  };
  // Files and aliases are entered without a range, which marks their names as conflicting. An
  // array that shares its name with an alias is thus left out, because a use of the name might
  // mean either.
  auto for_each_other_name = [&](RangeTable& table) {
    for (const NodeKind kind : {NodeKind::FileDeclaration, NodeKind::AliasDeclaration}) {
      const std::size_t count = index.nodes(kind).size();
      for (std::size_t i = 0; i < count; ++i) {
        other_declaration_names(index.declaration(kind, i),
                                [&](std::string_view name) { enter_range(table, name, std::nullopt); });
      }
    }
  };

  // Pass 1: index ranges.
  RangeTable index_table;
  if (tables_sound) {
    for (const NodeKind kind : {NodeKind::SignalDeclaration, NodeKind::VariableDeclaration,
                                NodeKind::ConstantDeclaration, NodeKind::InterfaceObjectDeclaration}) {
      for_each_compact(kind, [&](std::string_view compact) {
        const std::size_t colon = compact.find(':');
        if (colon == std::string_view::npos) return;
        std::optional<DeclaredRange> range;
        // Takes the first parenthesis after the colon, so `signal v : bit_vector(7 downto 0)`
        // gives 0 to 7. With two dimensions, `(0 to 3, 0 to 7)`, the right side `3, 0 to 7` is no
        // integer and the name gets no range.
        const std::size_t open = compact.find('(', colon + 1);
        if (open != std::string_view::npos) {
          const std::size_t close = compact.find(')', open + 1);
          if (close != std::string_view::npos) range = declared_range_bounds(compact.substr(open + 1, close - open - 1));
        }
        for (const std::string_view name : declaration_names(compact, names)) enter_range(index_table, name, range);
      });
    }
    for_each_other_name(index_table);
    drop_conflicting(index_table);
  }

  // Pass 2: lint_780.
  if (!index_table.empty()) {
    std::string key_text;
    for (const IndexedNode& name : index.nodes(NodeKind::Name)) {
      // The index holds only simple names with one parenthesised suffix.
      const auto children = view.children(name.id);
      // The first child node is the prefix and the second is the suffix with its parentheses;
      // tokens that are direct children are passed over.
      std::uint32_t parts[2] = {0, 0};
      int count = 0;
      for (const std::uint32_t entry : children) {
        if (!treelex::TreeView::is_token_entry(entry) && count < 2) parts[count++] = entry;
      }
      key_text.clear();
      for (std::uint32_t t = view.first_token(parts[0]), last = view.last_token(parts[0]); t <= last; ++t) {
        append_text_lower(view.token_text(t), key_text);
      }
      const auto it = index_table.find(trim_ascii_space(key_text));
      if (it == index_table.end()) continue;
      const std::string key(it->first);
      std::string inner;
      for (std::uint32_t t = view.first_token(parts[1]), last = view.last_token(parts[1]); t <= last; ++t) {
        append_text_lower(view.token_text(t), inner);
      }
      // An inner text of `(9)` reads as 9. A variable, a slice or several indexes don't read as
      // one integer, so the name is passed over instead of guessed at.
      const auto value = read_decimal_integer(trim_ascii_space(strip_parentheses(trim_ascii_space(inner))));
      if (!value) continue;
      const DeclaredRange& range = it->second.range;
      // Both bounds belong to the range: with 0 to 7, index 7 passes and 8 is reported.
      if (range.low <= *value && *value <= range.high) continue;
      const std::uint64_t anchor = view.token_text_start(name.first_token);
      if (in_regions(conditional, anchor)) continue;
      findings.push_back(make_lint_finding(document, path, "lint_780", anchor,
                                           "Index " + std::to_string(*value) + " is outside the range " +
                                               std::to_string(range.low) + " to " + std::to_string(range.high) +
                                               " of '" + key +
                                               "'. Evaluating this raises an error: an index has to be within "
                                               "the array's range."));
    }
  }

  // Pass 3: lint_781 over neighbouring tokens.
  {
    const std::size_t count = view.token_count();
    // Written as `t + 1 < count` so that the token after the operator always exists, and so that
    // an empty file doesn't wrap around as `count - 1` would.
    for (std::uint32_t t = 0; t + 1 < count; ++t) {
      const treelex::TokenKind kind = view.token_kind(t);
      if (kind != treelex::TokenKind::Div && kind != treelex::TokenKind::Mod && kind != treelex::TokenKind::Rem) {
        continue;
      }
      const std::string_view text = view.token_text(t);
      std::string lower(text);
      for (char& c : lower) c = ascii_lower(c);
      if (lower != "/" && lower != "mod" && lower != "rem") continue;
      // Only the token right after the operator is looked at. `a / 0` is found, while in `a / (0)`
      // the next token is the parenthesis and nothing is reported.
      std::string divisor;
      treelex::format_latin1_text(view.token_text(t + 1), divisor);
      if (!is_zero_number(divisor)) continue;
      // The finding is placed at the divisor, not at the operator.
      const std::uint64_t anchor = view.token_text_start(t + 1);
      if (in_regions(conditional, anchor)) continue;
      std::string what = "Division";
      if (lower != "/") {
        what.assign(1, '`');
        what += lower;
        what += '`';
      }
      findings.push_back(make_lint_finding(
          document, path, "lint_781", anchor,
          what + " by zero. Evaluating this raises an error: the right operand of `/`, `mod` and `rem` may "
                 "not be zero."));
    }
  }

  // Pass 4: subtype ranges; a subtype declared with two ranges, or also as a type, is
  // left out rather than taking one of them everywhere.
  RangeTable subtype_table;
  OwnedNames owned;
  if (tables_sound) {
    const std::size_t count = index.nodes(NodeKind::SubtypeDeclaration).size();
    for (std::size_t i = 0; i < count; ++i) {
      const DeclarationTexts texts = index.declaration(NodeKind::SubtypeDeclaration, i);
      const std::string_view compact = texts.compact;
      // The second token, after `subtype`, is the declared name. It serves as the reference for
      // the name cut from the text below.
      const std::string_view declared = texts.size() >= 2 ? texts.text(1) : std::string_view();
      const std::size_t at = compact.find("range");
      std::optional<DeclaredRange> range;
      std::string_view name = declared;
      if (at != std::string_view::npos) {
        std::string_view head = compact.substr(0, at);
        while (head.starts_with("subtype")) head.remove_prefix(7);
        // For `subtype small is integer range 0 to 15;` the part before `is` gives `small`, and
        // the text after `range` gives 0 to 15. In `subtype dist_t is ...` the first `is` lies
        // inside the name and leaves `d`, so the comparison below discards the range.
        const std::size_t is = head.find("is");
        name = trim_ascii_space(head.substr(0, is));
        range = declared_range_bounds(strip_semicolons(compact.substr(at + 5)));
      }
      // The textual name must be the declared one (a name holding "is" is cut short).
      if (name != declared) range.reset();
      enter_range(subtype_table, declared, range);
    }
    for (const IndexedNode& declaration : index.nodes(NodeKind::FullTypeDeclaration)) {
      if (declaration.first_token >= declaration.last_token) continue;
      std::string_view name = index.lowered(declaration.first_token + 1, scratch);
      // The lowered name may be a view into `scratch`, which the next call overwrites, so such a
      // name is copied before it becomes a key. A deque never moves its elements when it grows at
      // the end, so keys that view earlier copies stay valid; in a vector of strings they could
      // dangle.
      if (name.data() == scratch.data()) name = owned.emplace_back(scratch);
      enter_range(subtype_table, name, std::nullopt);
    }
    drop_conflicting(subtype_table);
  }

  // Pass 5: value ranges.
  RangeTable value_table;
  if (tables_sound) {
    for (const NodeKind kind : {NodeKind::SignalDeclaration, NodeKind::VariableDeclaration,
                                NodeKind::ConstantDeclaration}) {
      for_each_compact(kind, [&](std::string_view compact) {
        const std::size_t colon = compact.find(':');
        if (colon == std::string_view::npos) return;
        const std::string_view type_part = compact.substr(colon + 1);
        // The default value is cut off first, so `small := 3` is looked up as `small`.
        std::string_view type_name = type_part.substr(0, type_part.find(":="));
        type_name = trim_ascii_space(strip_semicolons(trim_ascii_space(type_name)));
        std::optional<DeclaredRange> range;
        // A range written in the declaration comes before that of the subtype. `integer range 0 to
        // 9 := 5` gives 0 to 9, the default being cut off because `9 := 5` would not read as a
        // bound.
        if (const std::size_t at = type_part.find("range"); at != std::string_view::npos) {
          std::string_view rest = type_part.substr(at + 5);
          rest = rest.substr(0, rest.find(":="));
          range = declared_range_bounds(strip_semicolons(rest));
        }
        // Reached also when a written range has bounds that can't be read. The type text then
        // still holds the word `range` and its bounds, so it doesn't match a plain subtype name
        // and the object stays without a range.
        if (!range) {
          const auto it = subtype_table.find(type_name);
          if (it != subtype_table.end()) range = it->second.range;
        }
        for (const std::string_view name : declaration_names(compact, names)) enter_range(value_table, name, range);
      });
    }
    // Ports, generics and parameters are entered without a range even where one is written. A
    // signal or variable of the same name is therefore not checked, since an assignment might mean
    // the parameter.
    for_each_compact(NodeKind::InterfaceObjectDeclaration, [&](std::string_view compact) {
      for (const std::string_view name : declaration_names(compact, names)) enter_range(value_table, name, std::nullopt);
    });
    for_each_other_name(value_table);
    drop_conflicting(value_table);
  }

  // Pass 6: lint_782.
  if (!value_table.empty()) {
    std::string compact;
    for (const NodeKind kind : {NodeKind::SimpleVariableAssignment, NodeKind::SimpleWaveformAssignment,
                                NodeKind::ConcurrentSimpleSignalAssignment}) {
      for (const IndexedNode& statement : index.nodes(kind)) {
        // The target is a whole key, so its first token is one: most statements stop here.
        if (!value_table.contains(index.lowered(statement.first_token, scratch))) continue;
        compact.clear();
        for (std::uint32_t t = statement.first_token; t <= statement.last_token; ++t) {
          append_text_lower(view.token_text(t), compact);
        }
        // `:=` is sought first because `<=` is also the comparison "less than or equal": in `ok :=
        // a <= b` the other order would take `ok := a` as the target.
        std::size_t op = compact.find(":=");
        if (op == std::string::npos) op = compact.find("<=");
        if (op == std::string::npos) continue;
        // The keys are plain names, so the whole left side has to be one. A target such as `v(3)`
        // or `r.f` is not found, and its value is not held against the range of `v` or `r`.
        const std::string target(trim_ascii_space(std::string_view(compact).substr(0, op)));
        const auto it = value_table.find(target);
        if (it == value_table.end()) continue;
        // With a range of 0 to 15, `n <= 20;` reads as 20 and is reported. `n <= m + 1;` or a
        // value with a delay after it is no plain integer, so the statement is skipped.
        const auto value = read_decimal_integer(trim_ascii_space(strip_semicolons(trim_ascii_space(std::string_view(compact).substr(op + 2)))));
        if (!value) continue;
        const DeclaredRange& range = it->second.range;
        if (range.low <= *value && *value <= range.high) continue;
        const std::uint64_t anchor = view.token_text_start(statement.first_token);
        if (in_regions(conditional, anchor)) continue;
        findings.push_back(make_lint_finding(document, path, "lint_782", anchor,
                                             std::to_string(*value) + " is outside the range " +
                                                 std::to_string(range.low) + " to " + std::to_string(range.high) +
                                                 " of '" + target +
                                                 "'. Making this assignment raises an error: the value has to "
                                                 "belong to the subtype."));
      }
    }
  }

  // The passes append their findings one rule after another, so the list is not in document order
  // until this point.
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
