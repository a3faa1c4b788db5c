// The walk that both passes schedule their steps on: a step that meets nested constructs
// schedules them instead of recursing.
#include "semantic/analyser.hpp"

namespace semantic::detail {

void Analyser::walk_children(const SyntaxNode& node, std::uint32_t region) {
  for_each_node(node, [&](const SyntaxNode& child) { walk_later(child, region); });
}

void Analyser::walk_later(const SyntaxNode& node, std::uint32_t region) {
  if (!node.is_none()) walk_batch_.push_back({node, region, none});
}

void Analyser::then_later(std::function<void()> action) {
  walk_actions_.push_back(std::move(action));
  walk_batch_.push_back({{}, 0, static_cast<std::uint32_t>(walk_actions_.size() - 1)});
}

void Analyser::drain_walk(std::size_t mark) {
  // What a step schedules lands in the batch after `mark` (the batch below it belongs to a
  // step further out that started this walk) and goes on the stack in reverse, so the
  // next pending step is the first it scheduled.
  const std::size_t base = walk_steps_.size();
  const auto stack_batch = [&] {
    for (std::size_t i = walk_batch_.size(); i > mark; --i) walk_steps_.push_back(std::move(walk_batch_[i - 1]));
    walk_batch_.resize(mark);
  };
  stack_batch();
  while (walk_steps_.size() > base) {
    WalkStep step = std::move(walk_steps_.back());
    walk_steps_.pop_back();
    if (step.action != none) {
      // Taken out first: what it schedules may move the others.
      const std::function<void()> action = std::move(walk_actions_[step.action]);
      action();
    } else {
      walk_step(step.node, step.region);
    }
    stack_batch();
  }
  if (walk_steps_.empty() && walk_batch_.empty()) walk_actions_.clear();
}

void Analyser::run_walk(const std::function<void()>& start) {
  const std::size_t mark = walk_batch_.size();
  start();
  if (walk_batch_.size() != mark) drain_walk(mark);
}

void Analyser::walk(const SyntaxNode& node, std::uint32_t region) {
  if (node.is_none()) return;
  // A walk started inside a step (for a part that does not nest) runs to its end first.
  const std::size_t mark = walk_batch_.size();
  walk_step(node, region);
  if (walk_batch_.size() != mark) drain_walk(mark);
}

}  // namespace semantic::detail
