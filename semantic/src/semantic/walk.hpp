// The walk that the collect and resolve passes schedule their steps on: a step that meets
// nested constructs schedules them instead of recursing, so nesting of any depth takes no
// room on the call stack. The pass that walks gives it its step, which it calls directly.
// Internal to the library.
#pragma once

#include "semantic/collect/model.hpp"
#include "semantic/tree_reading.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace semantic::detail {

class WalkSchedule {
 public:
  // Schedules the walk of a node or an action, after what the current step scheduled so
  // far. Nothing a step does after scheduling may run at once.
  void later(const SyntaxNode& node, std::uint32_t region) {
    if (!node.is_none()) batch_.push_back({node, region, none});
  }
  void then_later(std::function<void()> action) {
    actions_.push_back(std::move(action));
    batch_.push_back({{}, 0, static_cast<std::uint32_t>(actions_.size() - 1)});
  }
  // Schedules the walk of every child node. Each child is moved into the batch, since a
  // copy would take one more reference on the tree.
  void children(const SyntaxNode& node, std::uint32_t region) {
    treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
    for (SyntaxNode child = treelex::children_next_node(it); !child.is_none(); child = treelex::children_next_node(it)) {
      batch_.push_back({std::move(child), region, none});
    }
  }

  // Walks `node` with `step` and everything it schedules before returning.
  template <class Step>
  void walk(const SyntaxNode& node, std::uint32_t region, const Step& step) {
    if (node.is_none()) return;
    // A walk started inside a step (for a part that does not nest) runs to its end first.
    const std::size_t mark = batch_.size();
    step(node, region);
    if (batch_.size() != mark) drain(mark, step);
  }

  // Runs `start` as the first step of a walk and returns once all it scheduled is done.
  template <class First, class Step>
  void run(First&& start, const Step& step) {
    const std::size_t mark = batch_.size();
    start();
    if (batch_.size() != mark) drain(mark, step);
  }

 private:
  // Runs the steps scheduled after `mark` in the batch, and all they schedule.
  template <class Step>
  void drain(std::size_t mark, const Step& step) {
    // What a step schedules lands in the batch after `mark` (the batch below it belongs to
    // a step further out that started this walk) and goes on the stack in reverse, so the
    // next pending step is the first it scheduled.
    const std::size_t base = steps_.size();
    const auto stack_batch = [&] {
      for (std::size_t i = batch_.size(); i > mark; --i) steps_.push_back(std::move(batch_[i - 1]));
      batch_.resize(mark);
    };
    stack_batch();
    while (steps_.size() > base) {
      Pending pending = std::move(steps_.back());
      steps_.pop_back();
      if (pending.action != none) {
        // Taken out first: what it schedules may move the others.
        const std::function<void()> action = std::move(actions_[pending.action]);
        action();
      } else if (!pending.node.is_none()) {
        step(pending.node, pending.region);
      }
      stack_batch();
    }
    if (steps_.empty() && batch_.empty()) actions_.clear();
  }

  // Steps are moved between the batch and the stack, so an action step names its action
  // in `actions_` instead of holding it.
  struct Pending {
    SyntaxNode node;
    std::uint32_t region = 0;
    std::uint32_t action = none;  // an action step: its index in `actions_`
  };
  std::vector<Pending> steps_;  // pending, the next one last
  std::vector<Pending> batch_;  // scheduled by the running step, in order
  std::vector<std::function<void()>> actions_;  // of the walk under way
};

// The walking side of a pass: its schedule, with the pass's `walk_step` called directly.
template <class Pass>
class WalkingPass {
 protected:
  void walk(const SyntaxNode& node, std::uint32_t region) { schedule_.walk(node, region, Step{self()}); }
  void walk_later(const SyntaxNode& node, std::uint32_t region) { schedule_.later(node, region); }
  void walk_children(const SyntaxNode& node, std::uint32_t region) { schedule_.children(node, region); }
  template <class F>
  void then_later(F&& action) {
    schedule_.then_later(std::forward<F>(action));
  }
  // Runs `start` as the first step of a walk and returns once all it scheduled is done.
  template <class First>
  void run_walk(First&& start) {
    schedule_.run(std::forward<First>(start), Step{self()});
  }

 private:
  struct Step {
    Pass* pass;
    void operator()(const SyntaxNode& node, std::uint32_t region) const { pass->walk_step(node, region); }
  };
  Pass* self() { return static_cast<Pass*>(this); }
  WalkSchedule schedule_;
};

}  // namespace semantic::detail
