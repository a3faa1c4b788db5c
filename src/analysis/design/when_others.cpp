// The `when others` analysis: per architecture body, a table of its enumeration types and
// of the objects declared with them, then each case statement over such an object.
#include "analysis/design/when_others.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "parser/node_kind.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

using EnumTable = std::map<std::string, std::vector<std::string>, std::less<>>;
// An object's type mark, or none when it was declared with two different enumerations.
using ObjectTable = std::map<std::string, std::optional<std::string>, std::less<>>;

// Strips blanks from both ends by narrowing the view, so nothing is copied and the result is valid
// only as long as the text passed in. An all-blank text comes back empty.
std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Cuts at each separator and keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty piece. The result therefore has at least one element, and callers must deal with
// empty pieces themselves. The pieces are views into `text`.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t next = text.find(at, from);
    parts.push_back(text.substr(from, next == std::string_view::npos ? std::string_view::npos : next - from));
    if (next == std::string_view::npos) return parts;
    from = next + 1;
  }
}

// Accepts a letter followed by letters, digits or underscores. Character literals such as '0' fail
// on the first character. The empty check has to come first because `front()` needs a character.
bool is_plain_literal(std::string_view literal) {
  if (literal.empty()) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(literal.front())) return false;
  return std::all_of(literal.begin(), literal.end(),
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

// Fills the table with lower-cased type names and their literals in declaration order. A type with
// even one literal that is not plain is left out whole, so case statements over it get no finding.
void read_enumerations(const SyntaxNode& architecture, EnumTable& table) {
  std::vector<SyntaxNode> declarations;
  descendants_of_kind(architecture, NodeKind::FullTypeDeclaration, declarations);
  std::vector<SyntaxNode> definitions;
  std::vector<SyntaxToken> tokens;
  for (const SyntaxNode& declaration : declarations) {
    definitions.clear();
    descendants_of_kind(declaration, NodeKind::EnumerationTypeDefinition, definitions);
    if (definitions.empty()) continue;
    tokens.clear();
    subtree_tokens(declaration, tokens);
    std::string name;
    // The type's name is the first token other than the keyword `type`.
    for (const SyntaxToken& token : tokens) {
      std::string lowered = token_text_lower(token);
      if (lowered != "type") {
        name = std::move(lowered);
        break;
      }
    }
    if (name.empty()) continue;
    // `body` and the pieces cut from it are views into this string, so it must outlive the loop
    // below; the literals are copied out when stored.
    const std::string compact = compact_text_lower(definitions.front());
    std::string_view body = trim(compact);
    while (!body.empty() && body.front() == '(') body.remove_prefix(1);
    while (!body.empty() && body.back() == ')') body.remove_suffix(1);
    std::vector<std::string> literals;
    bool valid = true;
    // With "(idle,run)" the parentheses are already gone and the pieces are "idle" and "run". An
    // empty body yields one empty piece, which fails the literal check and drops the type.
    for (const std::string_view piece : split(body, ',')) {
      const std::string_view literal = trim(piece);
      if (!is_plain_literal(literal)) {
        valid = false;
        break;
      }
      literals.emplace_back(literal);
    }
    // If a name is declared more than once, the later declaration read here replaces the earlier
    // one.
    if (valid) table.insert_or_assign(std::move(name), std::move(literals));
  }
}

// Needs the finished enumeration table, since objects of other types are skipped. Objects are
// keyed by name for the whole architecture, so equal names declared in different places inside it
// share one entry.
void read_objects(const SyntaxNode& architecture, const EnumTable& enums, ObjectTable& objects) {
  static constexpr std::array<NodeKind, 3> kinds{NodeKind::SignalDeclaration, NodeKind::VariableDeclaration,
                                                 NodeKind::ConstantDeclaration};
  std::vector<SyntaxNode> declarations;
  for (const NodeKind kind : kinds) {
    declarations.clear();
    descendants_of_kind(architecture, kind, declarations);
    for (const SyntaxNode& declaration : declarations) {
      const std::string compact = compact_text_lower(declaration);
      const std::size_t colon = compact.find(':');
      if (colon == std::string::npos) continue;
      std::string_view names = std::string_view(compact).substr(0, colon);
      std::string_view rest = std::string_view(compact).substr(colon + 1);
      while (!rest.empty() && rest.back() == ';') rest.remove_suffix(1);
      // Drops a default value or a constraint: "state_t:=idle" becomes "state_t".
      rest = trim(rest.substr(0, rest.find_first_of(":(")));
      if (enums.find(rest) == enums.end()) continue;
      for (const std::string_view keyword : {"signal", "variable", "constant"}) {
        if (names.starts_with(keyword)) {
          names.remove_prefix(keyword.size());
          break;
        }
      }
      for (const std::string_view piece : split(names, ',')) {
        const std::string_view name = trim(piece);
        if (name.empty()) continue;
        const auto found = objects.find(name);
        if (found == objects.end()) {
          objects.emplace(std::string(name), std::string(rest));
        } else if (found->second && *found->second != rest) {
          // Two declarations with different enumerations make the name ambiguous. The emptied
          // entry stays in the map, so a third declaration cannot give it a type again.
          found->second.reset();
        }
      }
    }
  }
}

// Compares the choices named by the alternatives with the full list of the selector's type and
// adds at most one finding. Anything it cannot match exactly ends the check with no finding.
void check_case(const Document& document, std::string_view path, const SyntaxNode& statement,
                const EnumTable& enums, const ObjectTable& objects, LintFindings& out) {
  const std::optional<std::string> selector = case_selector_text(statement);
  if (!selector) return;
  // The selector's whole text must equal a recorded object name; other expressions find no entry
  // and are passed over.
  const auto object = objects.find(*selector);
  if (object == objects.end() || !object->second) return;
  const auto type = enums.find(*object->second);
  if (type == enums.end()) return;
  const std::vector<std::string>& values = type->second;

  std::vector<SyntaxNode> alternatives;
  descendants_of_kind(statement, NodeKind::CaseStatementAlternative, alternatives);
  std::set<std::string, std::less<>> named;
  std::optional<std::uint64_t> others;
  std::vector<SyntaxNode> preambles;
  std::vector<SyntaxToken> tokens;
  for (const SyntaxNode& alternative : alternatives) {
    preambles.clear();
    descendants_of_kind(alternative, NodeKind::CaseStatementAlternativePreamble, preambles);
    if (preambles.empty()) continue;
    tokens.clear();
    subtree_tokens(preambles.front(), tokens);
    std::vector<std::string> words;
    for (const SyntaxToken& token : tokens) {
      std::string word = token_text_lower(token);
      if (word != "when" && word != "|" && word != "=>") words.push_back(std::move(word));
    }
    if (words.empty()) return;
    if (std::find(words.begin(), words.end(), "others") != words.end()) {
      // The finding is anchored at the first token of this alternative, not at the word `others`
      // itself.
      others = treelex::token_text_start(tokens.front());
      continue;
    }
    for (const std::string& word : words) {
      // A choice that is not a literal of the type, such as a range, whose `to` matches no value,
      // abandons the whole statement, because the covered values would no longer be known.
      if (std::find(values.begin(), values.end(), word) == values.end()) return;
    }
    named.insert(words.begin(), words.end());
  }
  if (!others) return;
  std::vector<std::string> missing;
  // Walks the type's own list, so missing values are reported in declaration order. With values
  // idle, run, done and choices idle and run, `missing` holds only done and lint_713 reports 1
  // value; if done were named too, it would be empty and lint_712 applies.
  for (const std::string& value : values) {
    if (named.find(value) == named.end()) missing.push_back(value);
  }
  if (missing.empty()) {
    out.push_back(make_lint_finding(
        document, path, "lint_712", *others,
        "'when others' can never be taken: the other alternatives already name all " + std::to_string(values.size()) +
            " values of '" + *selector +
            "'. Removing it makes adding a value a compile error instead of a silent fall-through."));
    return;
  }
  std::string list;
  for (const std::string& value : missing) {
    if (!list.empty()) list += ", ";
    list += value;
  }
  out.push_back(make_lint_finding(document, path, "lint_713", *others,
                                  "'when others' covers " + std::to_string(missing.size()) + " of the values of '" +
                                      *selector + "' (" + list +
                                      "). Naming each one makes adding a value a compile error rather than a "
                                      "silent fall-through."));
}

}  // namespace

LintFindings check_lint_712_713(const Document& document, std::string_view path) {
  LintFindings findings;
  std::vector<SyntaxNode> architectures;
  descendants_of_kind(document.root, NodeKind::ArchitectureBody, architectures);
  std::vector<SyntaxNode> statements;
  for (const SyntaxNode& architecture : architectures) {
    // Both tables are rebuilt for each architecture, so equal names in two architectures do not
    // mix. Enumerations must be read before objects, and both before the case statements.
    EnumTable enums;
    ObjectTable objects;
    read_enumerations(architecture, enums);
    read_objects(architecture, enums, objects);
    if (enums.empty() || objects.empty()) continue;
    statements.clear();
    descendants_of_kind(architecture, NodeKind::CaseStatement, statements);
    for (const SyntaxNode& statement : statements) check_case(document, path, statement, enums, objects, findings);
  }
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
