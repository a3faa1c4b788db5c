// Path coverage of sequential statements and the lint_600 check of combinational
// processes; also the entry that runs lint_600 to lint_603 over every architecture.
#include "analysis/design/latches.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/drivers.hpp"
#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "navigation/statement_lists.hpp"
#include "syntax/node_accessors.hpp"
#include "rules/node_selectors.hpp"
#include "tokens/token_kind.hpp"
#include "analysis/design/value_ranges.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

// Only these kinds make a step count its target as assigned in VariableReads. A variable takes its
// new value at once, while a signal assignment takes effect only after the process suspends.
constexpr std::array<NodeKind, 3> variable_assignment_kinds{
    NodeKind::SimpleVariableAssignment, NodeKind::ConditionalVariableAssignment, NodeKind::SelectedVariableAssignment};

// A declared index range as lowered compact bound texts, in the order written.
struct DeclaredRange {
  // For (width-1 downto 0), left is "width-1" and right is "0". The bounds stay texts, so ranges
  // that use names can still be compared word for word.
  std::string left;
  std::string right;
  bool descending = true;
};

using RangeMap = std::map<std::string, std::optional<DeclaredRange>, std::less<>>;
// Declared ahead of its definition because RangeTable::find calls it.
RangeMap declared_ranges(const Document& document);

// Ranges by lowered name, read from the file's declarations on the first question; a name
// declared with two different ranges has none.
class RangeTable {
 public:
  // A table without a document answers every question with null, which turns off the checks that
  // need declared ranges.
  RangeTable() = default;
  explicit RangeTable(const Document& document) : document_(&document) {}

  // The pointer refers into the table's own map, which is not changed once filled, so it holds as
  // long as the table lives. Null means no document, an unknown name, or a name left without a
  // single range.
  const DeclaredRange* find(std::string_view name) const {
    if (document_ == nullptr) return nullptr;
    // The walk over the whole tree is put off until a slice or loop really asks for a range, and
    // its result serves the later lookups.
    if (!ranges_) ranges_ = declared_ranges(*document_);
    const auto it = ranges_->find(name);
    return it == ranges_->end() || !it->second ? nullptr : &*it->second;
  }

 private:
  const Document* document_ = nullptr;
  // Mutable because the const find fills it on first use. An empty optional means not yet read,
  // which is different from a map that was read and came out empty.
  mutable std::optional<RangeMap> ranges_;
};

// What the path coverage reads besides the statements.
struct CoverageContext {
  // The assignment kinds that count. Statements of other kinds that are not case, if or loop add
  // nothing to the coverage.
  std::span<const NodeKind> kinds;
  const NameSet& generics;
  const RangeTable& ranges;
};

// Gives the bounds as low and high whatever the direction: "7" and "0" or "0" and "7" both become
// (0, 7). One bound that is not a plain number, such as "width-1", leaves no interval.
std::optional<std::pair<std::int64_t, std::int64_t>> numeric_range(std::string_view left, std::string_view right) {
  const auto l = read_decimal_integer(left);
  const auto r = read_decimal_integer(right);
  if (!l || !r) return std::nullopt;
  return std::make_pair(std::min(*l, *r), std::max(*l, *r));
}

// The interval a single compact index or slice text names, when its bounds are numbers.
std::optional<std::pair<std::int64_t, std::int64_t>> numeric_index(std::string_view text) {
  // A single index is an interval one wide: "3" becomes (3, 3), so elements and slices can be
  // compared the same way.
  if (const auto one = read_decimal_integer(text)) return std::make_pair(*one, *one);
  // "7downto0" splits into "7" and "0". Splitting it at the "to" inside "downto" would leave
  // "7down", which is no number, so the second word cannot produce a false interval.
  for (const std::string_view word : {std::string_view("downto"), std::string_view("to")}) {
    const std::size_t at = text.find(word);
    if (at == std::string_view::npos) continue;
    if (auto range = numeric_range(text.substr(0, at), text.substr(at + word.size()))) return range;
  }
  return std::nullopt;
}

// The one index part of a target `base(part)`, or none for any other shape.
std::optional<std::string> single_index(const TargetPath& path) {
  // Exactly one index selector with one part is accepted. x(3)(1), x(3).f and x(1,2) all give
  // none, so the interval comparisons are never applied to nested or multi-dimensional targets.
  if (path.selectors.size() != 1 || path.selectors[0].kind != TargetSelector::Kind::Index ||
      path.selectors[0].index.size() != 1) {
    return std::nullopt;
  }
  return path.selectors[0].index[0];
}

// Whether an assignment of `assigned` covers `target`: the same text, a beginning of it
// that ends before a "." or "(", or a slice of the same vector holding its index.
bool covers(const std::string& assigned, const std::string& target) {
  if (assigned == target) return true;
  // The next character must open a selector. Thus "data" covers "data(3)" and "data.valid" but not
  // "data_out", which merely begins with the same letters.
  if (assigned.size() < target.size() && target.starts_with(assigned) &&
      (target[assigned.size()] == '.' || target[assigned.size()] == '(')) {
    return true;
  }
  // Only the interval comparison is left, and it needs an index on both sides. The test also
  // spares parsing the paths of plain names.
  if (assigned.find('(') == std::string::npos || target.find('(') == std::string::npos) return false;
  const TargetPath a = parse_target_path(assigned);
  const TargetPath t = parse_target_path(target);
  if (a.base != t.base) return false;
  const auto a_index = single_index(a);
  const auto t_index = single_index(t);
  if (!a_index || !t_index) return false;
  const auto a_range = numeric_index(*a_index);
  const auto t_range = numeric_index(*t_index);
  // x(7downto0) covers x(3), since 0 <= 3 and 3 <= 7. x(i) has no numeric interval and so covers
  // only its own exact text and longer targets that start with it.
  return a_range && t_range && a_range->first <= t_range->first && t_range->second <= a_range->second;
}

// Asks the question of covers against a whole set without trying every member: first the exact
// text, then each enclosing prefix, then the slices of the same vector.
bool covered_by(const std::string& target, const NameSet& assigned) {
  if (assigned.contains(target)) return true;
  // For r.data(3) this looks up "r" and then "r.data". Either one in the set assigns the target as
  // a whole.
  for (std::size_t i = 1; i < target.size(); ++i) {
    if ((target[i] == '.' || target[i] == '(') && assigned.contains(std::string_view(target).substr(0, i))) {
      return true;
    }
  }
  const std::size_t open = target.find('(');
  // With a "." before the first "(", the index belongs to a record field. single_index gives none
  // for such a path, so scanning for slices could not find anything.
  if (open == std::string::npos || target.find('.') < open) return false;
  // Slices of the same vector sort together, right after its name and "(".
  const std::string_view head = std::string_view(target).substr(0, open + 1);
  // With head "x(" the scan starts at the first text not below it and stops at the first that no
  // longer begins with it, so other names in the set are not visited.
  for (auto it = assigned.lower_bound(head); it != assigned.end() && it->starts_with(head); ++it) {
    if (covers(*it, target)) return true;
  }
  return false;
}

// Adds each vector that the set assigns in slices covering its whole declared range.
void add_whole_vectors(NameSet& set, const RangeTable& ranges) {
  // Runs after every statement list and variable assignment, so sets without any index leave
  // before the maps are built.
  if (std::none_of(set.begin(), set.end(), [](const std::string& text) { return text.find('(') != std::string::npos; })) {
    return;
  }
  std::map<std::string, std::vector<std::pair<std::int64_t, std::int64_t>>, std::less<>> parts;
  std::set<std::string, std::less<>> full;
  for (const std::string& text : set) {
    if (text.find('(') == std::string::npos) continue;
    const TargetPath path = parse_target_path(text);
    const auto index = single_index(path);
    if (!index) continue;
    const DeclaredRange* declared = ranges.find(path.base);
    if (declared == nullptr) continue;
    // A slice written as the declared range itself, bounds as names included.
    const std::string whole = declared->left + (declared->descending ? "downto" : "to") + declared->right;
    if (*index == whole) {
      full.insert(path.base);
      continue;
    }
    // Slices with bounds that are not numbers are dropped here. They stay in the set but cannot
    // help to fill the range.
    if (const auto range = numeric_index(*index)) parts[path.base].push_back(*range);
  }
  for (auto& [base, pieces] : parts) {
    // Not null here: a base enters parts only after its range was found above.
    const DeclaredRange* declared = ranges.find(base);
    const auto range = numeric_range(declared->left, declared->right);
    if (!range) continue;
    std::sort(pieces.begin(), pieces.end());
    // The sorted pieces are swept with next as the lowest index not yet covered. For 7 downto 0
    // with x(3downto0) and x(7downto4), next goes 0, 4, 8, and 8 > 7 means full. With x(7downto5)
    // instead, 5 > 4 is a gap and the sweep stops at 4.
    std::int64_t next = range->first;
    for (const auto& [from, to] : pieces) {
      if (from > next) break;
      // The max keeps next from falling back when a piece lies inside an earlier one, such as (2,
      // 3) after (0, 7).
      next = std::max(next, to + 1);
    }
    if (next > range->second) full.insert(base);
  }
  // Inserted only now, after the loop over the set has ended. The slices stay beside the whole
  // name.
  for (const std::string& base : full) set.insert(base);
}

// The texts every branch assigns, a narrower text where one branch covers another's, added
// to `result`.
void add_intersection(NameSet& result, const std::vector<NameSet>& branches) {
  // No branches means nothing is known, so result stays as it is. A branch that assigns nothing is
  // different: it is an empty set and empties the intersection.
  if (branches.empty()) return;
  NameSet common = branches.front();
  for (std::size_t i = 1; i < branches.size() && !common.empty(); ++i) {
    NameSet next;
    for (const std::string& text : common) {
      // Both directions are needed. With branches {x} and {x(0), x(1)}, x is not covered by the
      // second, but x(0) and x(1) are covered by the first, so the intersection is {x(0), x(1)}.
      // This first loop alone would find nothing.
      if (covered_by(text, branches[i])) next.insert(text);
    }
    for (const std::string& text : branches[i]) {
      if (covered_by(text, common)) next.insert(text);
    }
    common = std::move(next);
  }
  // Added to result, not put in its place, so what was assigned before the branching statement is
  // kept.
  result.insert(common.begin(), common.end());
}

// Whether the condition of an `if` without `else` names a generic before its `then`.
bool condition_names_generic(const SyntaxNode& statement, const NameSet& generics) {
  bool generic = false;
  visit_subtree_tokens(statement, [&](const SyntaxToken& token) {
    const std::string text = token_text_lower(token);
    // The first "then" closes the condition of the if itself, so names in its statements or in a
    // later elsif do not count.
    if (text == "then") return false;
    if (generics.find(text) != generics.end()) {
      generic = true;
      return false;
    }
    return true;
  });
  return generic;
}

// paths_of and add_statement call each other: a list asks about each of its statements, and a
// compound statement asks about the lists of its branches.
NameSet paths_of(std::span<const SyntaxNode> statements, const CoverageContext& context);

// A for loop's parameter and the range it runs over: its bounds as compact texts, or the
// name whose 'range (or 'reverse_range) it takes.
struct LoopRange {
  std::string parameter;
  std::string left, right;
  // Non-empty only for the 'range and 'reverse_range forms, and then left and right are empty.
  // runs_over_whole uses this to tell the two forms apart.
  std::string range_of;
};

std::optional<LoopRange> for_loop_range(const SyntaxNode& scheme) {
  std::vector<SyntaxToken> tokens;
  subtree_tokens(scheme, tokens);
  std::vector<std::string> words;
  for (const SyntaxToken& t : tokens) words.push_back(token_text_lower(t));
  // The scheme must read "for", parameter, "in", range. Anything else gives no range, and callers
  // then draw no conclusion about whole vectors.
  if (words.size() < 4 || words[0] != "for" || words[2] != "in") return std::nullopt;
  LoopRange out;
  out.parameter = words[1];
  const std::size_t from = 3;
  // "for i in x'range" is six words, so exactly three follow "in": the name, the tick and the
  // attribute. A longer prefix such as r.x'range does not fit and finds no "to" or "downto" below
  // either.
  if (words.size() == from + 3 && words[from + 1] == "'" &&
      (words[from + 2] == "range" || words[from + 2] == "reverse_range")) {
    out.range_of = words[from];
    return out;
  }
  std::size_t cut = words.size();
  int depth = 0;
  // Looks for the one direction word outside parentheses. "for i in 7 downto 0" cuts at "downto"
  // into "7" and "0", while a "to" inside a call's arguments is passed over because depth is above
  // 0.
  for (std::size_t i = from; i < words.size(); ++i) {
    if (words[i] == "(") ++depth;
    if (words[i] == ")") --depth;
    if (depth == 0 && (words[i] == "to" || words[i] == "downto")) {
      if (cut != words.size()) return std::nullopt;
      cut = i;
    }
  }
  // The cut must exist and have at least one word on each side.
  if (cut == words.size() || cut == from || cut + 1 == words.size()) return std::nullopt;
  for (std::size_t i = from; i < cut; ++i) out.left += words[i];
  for (std::size_t i = cut + 1; i < words.size(); ++i) out.right += words[i];
  return out;
}

// Whether a loop over `loop` visits every index of the declared range of `base`.
bool runs_over_whole(const LoopRange& loop, std::string_view base, const RangeTable& ranges) {
  // The attribute form is decided by name alone, so it works for vectors whose declared range is
  // unknown.
  if (!loop.range_of.empty()) return loop.range_of == base;
  const DeclaredRange* declared = ranges.find(base);
  if (declared == nullptr) return false;
  // The order of visiting does not matter for coverage, so 0 to width-1 matches a declaration of
  // width-1 downto 0.
  if ((loop.left == declared->left && loop.right == declared->right) ||
      (loop.left == declared->right && loop.right == declared->left)) {
    return true;
  }
  const auto a = numeric_range(loop.left, loop.right);
  const auto b = numeric_range(declared->left, declared->right);
  // The loop may go beyond the declared range but must not fall short: 0 to 7 covers 7 downto 0,
  // while 0 to 6 misses index 7.
  return a && b && a->first <= b->first && b->second <= a->second;
}

// Adds what one statement assigns whichever way control goes through it. Branches are intersected,
// a for loop's body is taken as run, and nothing is ever removed from result.
void add_statement(NameSet& result, const SyntaxNode& statement, const CoverageContext& context) {
  switch (statement.kind()) {
    case NodeKind::CaseStatement: {
      // A case statement covers every value of its expression, with `when others` or by
      // naming them all: the language demands it.
      const auto alternatives = treelex::ast::CaseStatement(statement).case_statement_alternatives();
      std::vector<NameSet> branches;
      for (const auto& alternative : alternatives) {
        branches.push_back(paths_of(branch_statements(alternative.syntax()), context));
      }
      add_intersection(result, branches);
      return;
    }
    case NodeKind::IfStatement: {
      const treelex::ast::IfStatement if_statement(statement);
      // Only with an else is one of the branches sure to run, so only then can their intersection
      // be added.
      if (const auto otherwise = if_statement.if_statement_else()) {
        std::vector<NameSet> branches;
        branches.push_back(paths_of(branch_statements(statement), context));
        for (const auto& elsif : if_statement.if_statement_elsifs()) {
          branches.push_back(paths_of(branch_statements(elsif.syntax()), context));
        }
        branches.push_back(paths_of(branch_statements(otherwise.syntax()), context));
        add_intersection(result, branches);
        return;
      }
      // A generic keeps one value for the whole life of the elaborated design, so a condition on
      // it does not change from run to run of the process. The then branch is therefore counted as
      // assigned even without an else.
      if (context.generics.empty() || !condition_names_generic(statement, context.generics)) return;
      const NameSet then_branch = paths_of(branch_statements(statement), context);
      result.insert(then_branch.begin(), then_branch.end());
      return;
    }
    case NodeKind::LoopStatement: {
      const auto preamble = treelex::ast::LoopStatement(statement).loop_statement_preamble();
      const SyntaxNode scheme = treelex::child_node(preamble.syntax(), NodeKind::ForScheme);
      // A while loop or a plain loop adds nothing, whatever its body assigns.
      if (scheme.is_none()) return;
      const NameSet body = paths_of(branch_statements(statement), context);
      result.insert(body.begin(), body.end());
      // Every element of a vector, assigned by its index in a loop over its whole range.
      if (const auto loop = for_loop_range(scheme)) {
        for (const std::string& text : body) {
          const TargetPath path = parse_target_path(text);
          const auto index = single_index(path);
          // For "for i in 0 to 7" with x(i) assigned and x declared 7 downto 0, this adds x
          // itself. An index such as i+1 is not the parameter's text and adds nothing.
          if (index && *index == loop->parameter && runs_over_whole(*loop, path.base, context.ranges)) {
            result.insert(path.base);
          }
        }
      }
      return;
    }
    default:
      if (std::find(context.kinds.begin(), context.kinds.end(), statement.kind()) == context.kinds.end()) return;
      // Without a target text the statement is passed over.
      if (std::optional<TextAtOffset> target = assignment_target(statement)) result.insert(std::move(target->text));
      return;
  }
}

NameSet paths_of(std::span<const SyntaxNode> statements, const CoverageContext& context) {
  NameSet result;
  for (const SyntaxNode& statement : statements) add_statement(result, statement, context);
  // Done once the whole list is gathered, since slices that complete a vector may stand in
  // different statements.
  add_whole_vectors(result, context.ranges);
  return result;
}

// Whether it is sure that `other`, a target of the same base, covers `target` or not:
// otherwise (x(i) beside x(j), a record beside its fields) nothing can be said of `target`.
bool relation_known(const std::string& other, const std::string& target, const RangeTable& ranges) {
  if (covers(other, target)) return true;
  const TargetPath o = parse_target_path(other);
  const TargetPath t = parse_target_path(target);
  if (!o.selectors.empty() && !t.selectors.empty() && o.selectors[0].kind == TargetSelector::Kind::Field &&
      t.selectors[0].kind == TargetSelector::Kind::Field) {
    // Different fields, such as r.a and r.b, surely do not overlap. The same field with further
    // selectors, such as r.a(i) beside r.a(j), cannot be told.
    return o.selectors[0].field != t.selectors[0].field;
  }
  const auto o_index = single_index(o);
  if (!o_index || !numeric_index(*o_index)) return false;
  // The target is the whole vector and the other one a numbered part of it. Whether such parts add
  // up to the whole can be worked out only when the declared bounds are numbers too, as
  // add_whole_vectors needs.
  if (t.selectors.empty()) {
    const DeclaredRange* declared = ranges.find(t.base);
    return declared != nullptr && numeric_range(declared->left, declared->right).has_value();
  }
  const auto t_index = single_index(t);
  return t_index && numeric_index(*t_index);
}

// Separates names from commas and other punctuation in a declaration's words. Keywords pass as
// well, so callers exclude those themselves.
bool starts_like_name(std::string_view text) {
  if (text.empty()) return false;
  const char c = text.front();
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Variables of the process declared without an initial value.
NameSet candidate_variables(const SyntaxNode& process) {
  NameSet out;
  std::vector<SyntaxNode> declarations;
  descendants_of_kind(process, NodeKind::VariableDeclaration, declarations);
  for (const SyntaxNode& declaration : declarations) {
    // An initial value applies to every name in the declaration, so the whole declaration is
    // skipped.
    if (compact_text_lower(declaration).find(":=") != std::string::npos) continue;
    visit_subtree_tokens(declaration, [&](const SyntaxToken& token) {
      if (token.kind() == treelex::TokenKind::Colon) return false;
      std::string text = token_text_lower(token);
      if (starts_like_name(text) && text != "shared" && text != "variable") out.insert(std::move(text));
      return true;
    });
  }
  return out;
}

// The reads of a variable that no earlier statement has assigned on every path, walked in
// execution order: a branch sees what was assigned before it and in it.
class VariableReads {
 public:
  // Both arguments are kept as references and must outlive this object.
  VariableReads(const NameSet& candidates, const RangeTable& ranges) : candidates_(candidates), ranges_(ranges) {}

  // Walks `statements` from `assigned`, which it leaves holding what they assign on every
  // path as well.
  void walk(std::span<const SyntaxNode> statements, NameSet& assigned) {
    for (const SyntaxNode& statement : statements) step(statement, assigned);
  }

  // One entry per variable, with the offset of the first such read the walk meets, so each
  // variable is reported at most once.
  std::map<std::string, std::uint64_t, std::less<>> first_reads;

 private:
  void read(const SyntaxNode& node, const NameSet& assigned) {
    reads_.clear();
    collect_read_names(node, reads_);
    for (TextAtOffset& r : reads_) {
      if (!candidates_.contains(r.text) || first_reads.contains(r.text)) continue;
      // A part assigned, and a read of the whole or of a part: which part is read is
      // not known here, so nothing is said.
      const bool part = std::any_of(assigned.begin(), assigned.end(), [&](const std::string& a) {
        // With v(3) assigned, a read of v is passed over, while the set entry "v2" is no part of v
        // because the character after the name must be "(" or ".".
        return a.size() > r.text.size() && a.starts_with(r.text) && (a[r.text.size()] == '(' || a[r.text.size()] == '.');
      });
      if (part || covered_by(r.text, assigned)) continue;
      first_reads.emplace(std::move(r.text), r.offset);
    }
  }

  // The reads of a compound statement's own parts (conditions, ranges, the selector),
  // not those of its branches.
  void read_heads(const SyntaxNode& statement, const NameSet& assigned) {
    for (const SyntaxNode& child : treelex::child_nodes(statement)) {
      switch (child.kind()) {
        case NodeKind::SequenceOfStatements:
        case NodeKind::IfStatementElsif:
        case NodeKind::IfStatementElse:
        case NodeKind::CaseStatementAlternative: break;
        default: read(child, assigned);
      }
    }
  }

  // For elsif, else and case alternatives. Each starts from its own copy of what held before the
  // statement, so an assignment in one branch is not seen by a read in its sibling.
  void branch(const SyntaxNode& node, const NameSet& before, std::vector<NameSet>& out) {
    read_heads(node, before);
    NameSet set = before;
    walk(branch_statements(node), set);
    out.push_back(std::move(set));
  }

  void step(const SyntaxNode& statement, NameSet& assigned) {
    switch (statement.kind()) {
      case NodeKind::IfStatement: {
        // The condition is evaluated before any branch runs, so its reads are checked first.
        // read_heads leaves elsif and else to branch().
        read_heads(statement, assigned);
        std::vector<NameSet> branches;
        NameSet then_set = assigned;
        walk(branch_statements(statement), then_set);
        branches.push_back(std::move(then_set));
        const treelex::ast::IfStatement if_statement(statement);
        for (const auto& elsif : if_statement.if_statement_elsifs()) branch(elsif.syntax(), assigned, branches);
        const auto otherwise = if_statement.if_statement_else();
        if (otherwise) branch(otherwise.syntax(), assigned, branches);
        // Conditions on a loop parameter (if i = 0 ... if i = 1) pick branches by
        // iteration; which iterations run them all is not worked out, so each counts.
        if (tests_loop_parameter(statement)) {
          for (const NameSet& set : branches) assigned.insert(set.begin(), set.end());
        } else if (otherwise) {
          add_intersection(assigned, branches);
        }
        return;
      }
      case NodeKind::CaseStatement: {
        read_heads(statement, assigned);
        std::vector<NameSet> branches;
        for (const auto& alternative : treelex::ast::CaseStatement(statement).case_statement_alternatives()) {
          branch(alternative.syntax(), assigned, branches);
        }
        add_intersection(assigned, branches);
        return;
      }
      case NodeKind::LoopStatement: {
        read_heads(statement, assigned);
        const auto preamble = treelex::ast::LoopStatement(statement).loop_statement_preamble();
        const SyntaxNode scheme = treelex::child_node(preamble.syntax(), NodeKind::ForScheme);
        std::optional<LoopRange> range;
        if (!scheme.is_none()) range = for_loop_range(scheme);
        // Pushed only while the body is walked, so that nested loops form a stack and a parameter
        // is unknown again after its loop.
        if (range) loop_parameters_.push_back(range->parameter);
        NameSet body = assigned;
        walk(branch_statements(statement), body);
        if (range) loop_parameters_.pop_back();
        // Every loop's body is searched for reads, but only a for loop's assignments outlive it.
        // The body of another loop may run no times at all.
        if (!scheme.is_none()) assigned = std::move(body);
        return;
      }
      case NodeKind::ProcedureCallStatement: {
        // A variable handed to a procedure may be its out parameter: taken as assigned.
        reads_.clear();
        collect_read_names(statement, reads_);
        for (TextAtOffset& r : reads_) {
          if (candidates_.contains(r.text)) assigned.insert(std::move(r.text));
        }
        return;
      }
      default: {
        // Reads go before the target is added, since the right side is evaluated first: v := v + 1
        // with v unassigned must report v.
        read(statement, assigned);
        if (std::find(variable_assignment_kinds.begin(), variable_assignment_kinds.end(), statement.kind()) ==
            variable_assignment_kinds.end()) {
          return;
        }
        if (std::optional<TextAtOffset> target = assignment_target(statement)) {
          assigned.insert(std::move(target->text));
          // After v(3 downto 0) and v(7 downto 4) of an eight-bit v, this adds v itself, so later
          // intersections see the whole vector as assigned.
          add_whole_vectors(assigned, ranges_);
        }
        return;
      }
    }
  }

  // Whether a condition of the if statement reads the parameter of an enclosing loop.
  bool tests_loop_parameter(const SyntaxNode& statement) {
    if (loop_parameters_.empty()) return false;
    std::vector<TextAtOffset> names;
    const auto mentions = [&](const SyntaxNode& head) {
      names.clear();
      collect_read_names(head, names);
      return std::any_of(names.begin(), names.end(), [&](const TextAtOffset& n) {
        return std::find(loop_parameters_.begin(), loop_parameters_.end(), n.text) != loop_parameters_.end();
      });
    };
    for (const SyntaxNode& child : treelex::child_nodes(statement)) {
      if (child.kind() == NodeKind::SequenceOfStatements || child.kind() == NodeKind::IfStatementElse) continue;
      if (child.kind() == NodeKind::IfStatementElsif) {
        for (const SyntaxNode& part : treelex::child_nodes(child)) {
          if (part.kind() != NodeKind::SequenceOfStatements && mentions(part)) return true;
        }
        continue;
      }
      if (mentions(child)) return true;
    }
    return false;
  }

  const NameSet& candidates_;
  const RangeTable& ranges_;
  std::vector<TextAtOffset> reads_;
  // The parameters of the for loops around the current statement, innermost last.
  std::vector<std::string> loop_parameters_;
};

// The lowered words of a declaration's subtype (after its first ":", up to ":=").
std::optional<DeclaredRange> range_in_words(const std::vector<std::string>& words, std::size_t from) {
  std::size_t open = words.size();
  for (std::size_t i = from; i < words.size(); ++i) {
    // Parentheses after ":=" belong to the initial value, not to the subtype.
    if (words[i] == ":=") break;
    if (words[i] == "(") {
      open = i;
      break;
    }
  }
  if (open == words.size()) return std::nullopt;
  int depth = 0;
  // Zero can stand for "not found" in both, since the real positions lie after open.
  std::size_t cut = 0, close = 0;
  for (std::size_t i = open; i < words.size(); ++i) {
    if (words[i] == "(") ++depth;
    if (words[i] == ")" && --depth == 0) {
      close = i;
      break;
    }
    // A comma at this depth means more than one dimension, which a single left and right cannot
    // describe. Commas in a function call inside a bound are deeper and do no harm.
    if (depth == 1 && words[i] == ",") return std::nullopt;
    if (depth == 1 && (words[i] == "to" || words[i] == "downto")) {
      if (cut != 0) return std::nullopt;
      cut = i;
    }
  }
  // Rejects a group without a direction word, without its closing parenthesis, or with an empty
  // bound.
  if (cut == 0 || close == 0 || cut == open + 1 || cut + 1 == close) return std::nullopt;
  DeclaredRange out;
  out.descending = words[cut] == "downto";
  for (std::size_t i = open + 1; i < cut; ++i) out.left += words[i];
  for (std::size_t i = cut + 1; i < close; ++i) out.right += words[i];
  return out;
}

std::vector<std::string> lowered_words(const SyntaxNode& node) {
  std::vector<std::string> words;
  visit_subtree_tokens(node, [&](const SyntaxToken& token) {
    words.push_back(token_text_lower(token));
    return true;
  });
  return words;
}

// The index ranges of the vectors the file declares: from the declaration's own index
// constraint, or from an array type or subtype of the file it names.
RangeMap declared_ranges(const Document& document) {
  RangeMap table;
  std::map<std::string, std::optional<DeclaredRange>, std::less<>> types;
  // Types are gathered before subtypes so that a subtype can take over the range of a type it
  // names.
  for (const NodeKind kind : {NodeKind::FullTypeDeclaration, NodeKind::SubtypeDeclaration}) {
    for (const SyntaxNode& declaration : treelex::descendants_of_kind(document.root, kind)) {
      const std::vector<std::string> words = lowered_words(declaration);
      if (words.size() < 4 || words[2] != "is") continue;
      auto range = range_in_words(words, 3);
      // Exactly five words is "subtype a is b ;", a plain renaming. It takes b's range if b is
      // already in the map.
      if (!range && words.size() == 5 && words[4] == ";") {
        if (const auto named = types.find(words[3]); named != types.end()) range = named->second;
      }
      const auto [it, fresh] = types.emplace(words[1], range);
      // A second declaration of a type name leaves it without a range even when both agree,
      // because names are not told apart by scope.
      if (!fresh) it->second.reset();
    }
  }
  for (const NodeKind kind : {NodeKind::SignalDeclaration, NodeKind::InterfaceObjectDeclaration,
                              NodeKind::VariableDeclaration, NodeKind::ConstantDeclaration}) {
    for (const SyntaxNode& declaration : treelex::descendants_of_kind(document.root, kind)) {
      const std::vector<std::string> words = lowered_words(declaration);
      const auto colon = std::find(words.begin(), words.end(), ":");
      if (colon == words.end()) continue;
      std::size_t at = static_cast<std::size_t>(colon - words.begin()) + 1;
      // Skips a port or parameter mode, so that in "d : in word" the type looked up is "word" and
      // not "in".
      while (at < words.size() && (words[at] == "in" || words[at] == "out" || words[at] == "inout" ||
                                   words[at] == "buffer" || words[at] == "linkage")) {
        ++at;
      }
      std::optional<DeclaredRange> range = range_in_words(words, at);
      // The declaration's own index constraint goes first, and the named type is asked only when
      // there is none.
      if (!range && at < words.size()) {
        if (const auto named = types.find(words[at]); named != types.end()) range = named->second;
      }
      for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(colon - words.begin()) + 1; ++i) {
        const std::string& name = words[i];
        if (!starts_like_name(name) || name == "signal" || name == "variable" || name == "shared" ||
            name == "constant") {
          continue;
        }
        const auto [it, fresh] = table.emplace(name, range);
        if (fresh) continue;
        // The same name with the same bound texts, such as a port repeated in a component, keeps
        // its range. Once cleared an entry stays cleared, because an empty one never counts as the
        // same.
        const bool same = it->second && range && it->second->left == range->left && it->second->right == range->right;
        if (!same) it->second.reset();
      }
    }
  }
  return table;
}

// A compact target text as written, with one space where the source has white space or a
// comment between its tokens: wb_rd_data(ii*8+7 downto ii*8).
std::string spaced_text(std::string_view source, std::uint64_t offset, const std::string& compact) {
  std::string out;
  std::size_t i = offset;
  std::size_t matched = 0;
  bool gap = false;
  while (matched < compact.size() && i < source.size()) {
    const char c = source[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      // A gap is only noted and written before the next matched character, so a run of blanks and
      // comments gives one space, and none stands at the start or end.
      gap = true;
      ++i;
      continue;
    }
    if (c == '-' && i + 1 < source.size() && source[i + 1] == '-') {
      while (i < source.size() && source[i] != '\n') ++i;
      gap = true;
      continue;
    }
    if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
      const std::size_t end = source.find("*/", i + 2);
      // A block comment without an end runs to the end of the source. The match then stays
      // incomplete and the compact text is returned.
      i = end == std::string_view::npos ? source.size() : end + 2;
      gap = true;
      continue;
    }
    // If the source does not spell the target at this offset, the message falls back to the
    // compact text.
    if (ascii_lower(c) != compact[matched]) return compact;
    if (gap && !out.empty()) out += ' ';
    gap = false;
    out += compact[matched];
    ++matched;
    ++i;
  }
  return matched == compact.size() ? out : compact;
}

// Collects the generics of all generic clauses in the file into one set, without regard to which
// entity declares them.
NameSet generic_names(const Document& document) {
  std::vector<SyntaxNode> clauses;
  descendants_of_kind(document.root, NodeKind::GenericClause, clauses);
  NameSet out;
  for (std::string& name : next_interface_object_name(clauses)) out.insert(std::move(name));
  return out;
}

}  // namespace

NameSet assigned_on_all_paths(std::span<const SyntaxNode> statements, std::span<const NodeKind> kinds,
                              const NameSet& generics) {
  // This entry has no document, so coverage by declared ranges is off. Prefixes, numeric slices
  // and loops over 'range still count. The static lives on while the context refers to it.
  static const RangeTable no_ranges;
  return paths_of(statements, CoverageContext{kinds, generics, no_ranges});
}

void check_latches(const Document& document, std::string_view path, const SyntaxNode& architecture,
                   const NameSet& generics, const AssignmentTargetTable& assigned_targets, LintFindings& out) {
  std::vector<SyntaxNode> processes;
  descendants_of_kind(architecture, NodeKind::ProcessStatement, processes);
  // One table serves all processes of the architecture, and the file is read for it only if some
  // process needs a range.
  const RangeTable table(document);
  const RangeTable* ranges = &table;
  std::vector<SyntaxNode> parts;
  for (const SyntaxNode& process : processes) {
    // Clocked processes are left out, since keeping a value there means a register and not a
    // latch.
    if (is_sequential_process(process)) continue;
    parts.clear();
    descendants_of_kind(process, NodeKind::ProcessStatementPart, parts);
    std::vector<SyntaxNode> statements;
    for (const SyntaxNode& part : parts) {
      // The statements are gathered into one list so that the signal check and the variable walk
      // see the same sequence.
      std::vector<SyntaxNode> more = branch_statements(part);
      statements.insert(statements.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    const NameSet assigned = paths_of(statements, CoverageContext{signal_assignment_kinds, generics, *ranges});
    const TargetList targets = assigned_targets.targets(process);
    std::map<std::string, std::uint64_t, std::less<>> unassigned;
    for (const TextAtOffset& target : targets) {
      // The first offset of each target text is kept, so a target assigned in several places is
      // reported once.
      if (covered_by(target.text, assigned) || unassigned.contains(target.text)) continue;
      // Beside x(i) and x(j), or a record and its fields, whether this one is covered
      // cannot be told: nothing is said.
      const std::string base = parse_target_path(target.text).base;
      const bool unsure = std::any_of(targets.begin(), targets.end(), [&](const TextAtOffset& other) {
        // Every other target of the same base must stand in a known relation to this one. With
        // x(i) and x(j) both assigned, neither is reported.
        return other.text != target.text && parse_target_path(other.text).base == base &&
               !relation_known(other.text, target.text, *ranges);
      });
      if (unsure) continue;
      unassigned.emplace(target.text, target.offset);
    }
    for (const auto& [text, offset] : unassigned) {
      out.push_back(make_lint_finding(document, path, "lint_600", offset,
                                      "Signal '" + spaced_text(document.text, offset, text) +
                                          "' is not assigned on every path of this combinational process, which "
                                          "infers a latch"));
    }
    const NameSet candidates = candidate_variables(process);
    if (candidates.empty()) continue;
    VariableReads reads(candidates, *ranges);
    NameSet assigned_variables;
    reads.walk(statements, assigned_variables);
    for (const auto& [name, offset] : reads.first_reads) {
      // A name already reported as an unassigned target does not get a second finding.
      if (unassigned.contains(name)) continue;
      out.push_back(make_lint_finding(document, path, "lint_600", offset,
                                      "Variable '" + name +
                                          "' is read before it is assigned on every path of this combinational "
                                          "process, which infers a latch"));
    }
  }
}

LintFindings check_lint_600_603(const Document& document, std::string_view path, const RegisterAffixes& affixes) {
  // Builds a target table just for this call. A caller that already has one for the same document
  // can pass it to the other overload.
  return check_lint_600_603(document, path, affixes, AssignmentTargetTable(document.root));
}

LintFindings check_lint_600_603(const Document& document, std::string_view path, const RegisterAffixes& affixes,
                                const AssignmentTargetTable& targets) {
  // Gathered once for the file, since the generics may be declared in an entity outside the
  // architecture being checked.
  const NameSet generics = generic_names(document);
  LintFindings findings;
  std::vector<SyntaxNode> architectures;
  descendants_of_kind(document.root, NodeKind::ArchitectureBody, architectures);
  for (const SyntaxNode& architecture : architectures) {
    check_concurrent_drivers(document, path, architecture, targets, findings);
    check_register_names(document, path, architecture, affixes, targets, findings);
    check_latches(document, path, architecture, generics, targets, findings);
  }
  // The three checks append one after another for each architecture, and check_latches in order of
  // name, so the findings are in source order only after this.
  sort_findings_by_position_and_rule(findings);
  return findings;
}

}  // namespace dulko
