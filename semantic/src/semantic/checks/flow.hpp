// Returns, exits and nexts against the statements around them: the subprogram body or
// process that owns them and the loops that enclose them there. The resolve walk says
// where bodies, processes and loops begin and end. Internal to the library.
#pragma once

#include "semantic/checks/check_host.hpp"

#include <cstdint>
#include <vector>

namespace semantic::detail {

class FlowChecks {
 public:
  enum class Owner : std::uint8_t { Function, Procedure, Process };

  void enter(Owner owner) { frames_.push_back({owner, {}}); }
  void leave() { frames_.pop_back(); }
  // `label`: the loop's label, none for a loop without one.
  void enter_loop(std::uint32_t label) {
    if (!frames_.empty()) frames_.back().loops.push_back(label);
  }
  void leave_loop() {
    if (!frames_.empty() && !frames_.back().loops.empty()) frames_.back().loops.pop_back();
  }
  // A return, exit or next statement against its frame.
  void check_statement(CheckHost& host, const SyntaxNode& statement, std::uint32_t region) const;

 private:
  // The subprogram body or process whose statements are walked, with the labels of the
  // loops around the statement (none for a loop without a label), innermost last.
  struct Frame {
    Owner owner = Owner::Process;
    std::vector<std::uint32_t> loops;
  };
  std::vector<Frame> frames_;
};

}  // namespace semantic::detail
