// Returns, exits and nexts against the statements around them: the subprogram body or
// process that owns them and the loops that enclose them there.
#include "semantic/analyser.hpp"

namespace semantic::detail {

void Analyser::enter_flow(FlowOwner owner) { flow_.push_back({owner, {}}); }

void Analyser::leave_flow() { flow_.pop_back(); }

void Analyser::enter_loop(std::uint32_t label) {
  if (!flow_.empty()) flow_.back().loops.push_back(label);
}

void Analyser::leave_loop() {
  if (!flow_.empty() && !flow_.back().loops.empty()) flow_.back().loops.pop_back();
}

void Analyser::check_flow_statement(const SyntaxNode& statement, std::uint32_t region) {
  // Outside a body or process the parser has already reported the statement.
  if (flow_.empty() || !reporting()) return;
  const FlowFrame& frame = flow_.back();
  if (statement.kind() == NodeKind::ReturnStatement) {
    SyntaxToken keyword = ast::ReturnStatement(statement).return_token();
    bool has_value = false;
    for_each_node(statement, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::StmtLabel) has_value = true;
    });
    if (frame.owner == FlowOwner::Process) {
      report_at(Code::IllegalReturn, "Cannot return from a process", keyword);
    } else if (frame.owner == FlowOwner::Function && !has_value) {
      report_at(Code::VoidReturn, "Functions cannot return without a value", keyword);
    } else if (frame.owner == FlowOwner::Procedure && has_value) {
      report_at(Code::NonVoidReturn, "Procedures cannot return a value", keyword);
    }
    return;
  }
  const bool is_exit = statement.kind() == NodeKind::ExitStatement;
  const SyntaxToken keyword =
      is_exit ? ast::ExitStatement(statement).exit_token() : ast::NextStatement(statement).next_token();
  const SyntaxToken label =
      is_exit ? ast::ExitStatement(statement).label_token() : ast::NextStatement(statement).label_token();
  std::uint32_t named = none;
  std::string not_a_loop;  // what the label names instead of a loop
  if (!label.is_none()) {
    const std::string name = fold_token(label);
    const Lookup found = lookup(region, name);
    if (found.status == Lookup::Status::Found) {
      ++stats_.resolved_names;
      if (found.decls.size() == 1 && decls_[found.decls[0]].loop_label) {
        named = found.decls[0];
      } else if (found.complete && found.decls.size() == 1 && decls_[found.decls[0]].kind != DeclKind::Alias) {
        not_a_loop = "Expected loop label, got " + describe(found.decls[0]);
      } else if (found.complete && !found.decls.empty() &&
                 std::all_of(found.decls.begin(), found.decls.end(),
                             [&](std::uint32_t id) { return decls_[id].overloadable; })) {
        not_a_loop = "Expected loop label, got overloaded name " + quoted(name);
      }
    } else {
      if (found.status == Lookup::Status::GiveUp) count_give_up();
      report_lookup_failure(found, label, name);
    }
  }
  if (frame.loops.empty()) {
    report_at(is_exit ? Code::ExitOutsideLoop : Code::NextOutsideLoop,
              is_exit ? "Exit can only be used inside a loop" : "Next can only be used inside a loop",
              keyword);
    return;
  }
  if (!not_a_loop.empty()) {
    report_at(Code::MismatchedKinds, std::move(not_a_loop), label);
    return;
  }
  if (named == none) return;
  if (std::find(frame.loops.begin(), frame.loops.end(), named) != frame.loops.end()) return;
  report_at(Code::InvalidLoopLabel, "Cannot be used outside of loop " + quoted(decls_[named].name), label);
}

}  // namespace semantic::detail
