// Returns, exits and nexts against the statements around them; see flow.hpp.
#include "semantic/checks/flow.hpp"

#include "semantic/text.hpp"
#include "semantic/tree_reading.hpp"

#include <algorithm>
#include <string>

namespace semantic::detail {

// Judges one statement against the innermost frame only, so `enter` and `enter_loop` must already
// have run for what surrounds it. The owner alone settles a return; exit and next resolve their
// label first, then seek it among the frame's loops.
void FlowChecks::check_statement(CheckHost& host, const SyntaxNode& statement, std::uint32_t region) const {
  // Outside a body or process the parser has already reported the statement.
  if (frames_.empty() || !host.reporting()) return;
  const Frame& frame = frames_.back();
  const Frozen<Decl>& decls = host.collected_decls();
  if (statement.kind() == NodeKind::ReturnStatement) {
    SyntaxToken keyword = ast::ReturnStatement(statement).return_token();
    bool has_value = false;
    // A statement label is a child node too and must not pass for a value: `done: return;` has
    // none, `return x;` has one.
    for_each_node(statement, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::StmtLabel) has_value = true;
    });
    if (frame.owner == Owner::Process) {
      host.report_at(Code::IllegalReturn, "Cannot return from a process", keyword, {});
    } else if (frame.owner == Owner::Function && !has_value) {
      host.report_at(Code::VoidReturn, "Functions cannot return without a value", keyword, {});
    } else if (frame.owner == Owner::Procedure && has_value) {
      host.report_at(Code::NonVoidReturn, "Procedures cannot return a value", keyword, {});
    }
    return;
  }
  // Whatever is neither return nor exit is read as a next, so callers may pass just these three
  // kinds.
  const bool is_exit = statement.kind() == NodeKind::ExitStatement;
  const SyntaxToken keyword =
      is_exit ? ast::ExitStatement(statement).exit_token() : ast::NextStatement(statement).next_token();
  const SyntaxToken label =
      is_exit ? ast::ExitStatement(statement).label_token() : ast::NextStatement(statement).label_token();
  std::uint32_t named = none;
  std::string not_a_loop;  // what the label names instead of a loop
  if (!label.is_none()) {
    const std::string name = fold_token(label);
    // Resolved before the loop test below, so a bad label is still reported when the statement
    // stands outside a loop.
    const Lookup found = host.lookup(region, name);
    if (found.status == Lookup::Status::Found) {
      host.count_resolved_name();
      // A single loop label is accepted even from an incomplete lookup; the mismatch messages
      // below require a complete one.
      if (found.decls.size() == 1 && decls[found.decls[0]].loop_label) {
        named = found.decls[0];
      } else if (found.complete && found.decls.size() == 1 && decls[found.decls[0]].kind != DeclKind::Alias) {
        not_a_loop = "Expected loop label, got " + host.describe(found.decls[0]);
      } else if (found.complete && !found.decls.empty() &&
                 std::all_of(found.decls.begin(), found.decls.end(),
                             [&](std::uint32_t id) { return decls[id].overloadable; })) {
        not_a_loop = "Expected loop label, got overloaded name " + single_quoted(name);
      }
    } else {
      if (found.status == Lookup::Status::GiveUp) host.count_give_up();
      host.report_lookup_failure(found, label, name);
    }
  }
  if (frame.loops.empty()) {
    host.report_at(is_exit ? Code::ExitOutsideLoop : Code::NextOutsideLoop,
              is_exit ? "Exit can only be used inside a loop" : "Next can only be used inside a loop",
              keyword, {});
    return;
  }
  if (!not_a_loop.empty()) {
    host.report_at(Code::MismatchedKinds, std::move(not_a_loop), label, {});
    return;
  }
  // Unlabelled loops are stored as `none` as well, and `none` is no index into `decls`, so this
  // must precede the search.
  if (named == none) return;
  // With loops {4, none, 9}, naming 4 passes and naming 7 is reported. Loops around an enclosing
  // body sit in another frame and do not count.
  if (std::find(frame.loops.begin(), frame.loops.end(), named) != frame.loops.end()) return;
  host.report_at(Code::InvalidLoopLabel, "Cannot be used outside of loop " + single_quoted(decls[named].name), label,
                 {});
}

}  // namespace semantic::detail
