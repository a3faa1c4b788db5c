// What the transform rule checks share with each other and with the structure checks:
// clock-condition recognition and the reporter of trailing comments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rule_context.hpp"
#include "rules/violation.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// The form of a recognised clock condition.
enum class ClockForm : std::uint8_t { None, Event, Edge };

/// What `classify_clock_condition` recognised.
struct ClockCondition {
  ClockForm form = ClockForm::None;
  /// True for '1' and rising_edge, false for '0' and falling_edge.
  bool rising = false;
  /// Index of the clock-name token among the condition's tokens (0, 2 or 4).
  std::uint64_t clock_index = 0;
};

/// The lowered words of a condition and the tokens they come from (a parenthesised
/// condition without its outer parentheses).
struct ConditionWords {
  std::vector<std::string> words;
  std::vector<treelex::SyntaxToken> tokens;
};

/// One branch of an if statement that has a condition.
struct IfBranch {
  /// The `IfStatement` for its first branch, an `IfStatementElsif` for each later one.
  treelex::SyntaxNode branch;
  /// The branch's `SequenceOfStatements`; may be none.
  treelex::SyntaxNode statements;
};

/// The branches with a condition of an `IfStatement`, in order (the else branch excluded).
std::vector<IfBranch> if_branches(const treelex::SyntaxNode& if_statement);
/// The condition node of a branch node, or none.
treelex::SyntaxNode branch_condition(const treelex::SyntaxNode& branch);
/// The words of a condition node.
ConditionWords condition_words(const treelex::SyntaxNode& condition);
/// Recognises the bare event and edge forms of a clock condition.
ClockCondition classify_clock_condition(const std::vector<std::string>& words);

/// Reports each line comment that trails code inside `nodes` (after a node's first token,
/// up to the token after the node) and deletes it with the blanks before it.
void report_comment_removals(const RuleContext& ctx, bool severity_error, Violations& out, std::string_view rule_id,
                             const std::vector<treelex::SyntaxNode>& nodes);

}  // namespace dulko
