#include "format/nesting_stack.hpp"

#include "parser/error.hpp"
#include "parser/parser.hpp"
#include "syntax/tree_view.hpp"

#include <pthread.h>

#include <string>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace dulko {

Nesting tree_nesting(const treelex::SyntaxNode& root) {
  Nesting result;
  if (!root) return result;
  // By node ids: a handle per node would cost a count change each.
  const treelex::TreeView view(root);
  struct Entry {
    std::uint32_t node;
    std::size_t levels;
    std::uint64_t offset;
  };
  std::vector<Entry> stack;
  stack.push_back({treelex::TreeView::id(root), 1, root.offset()});
  result = {1, root.offset()};
  while (!stack.empty()) {
    const Entry entry = stack.back();
    stack.pop_back();
    const std::span<const std::uint32_t> children = view.children(entry.node);
    const std::uint64_t start = entry.offset;
    for (std::size_t i = 0; i < children.size(); ++i) {
      const std::uint32_t child = children[i];
      if (treelex::TreeView::is_token_entry(child)) continue;
      // A first child starts where its parent does.
      const std::uint64_t offset = i == 0 ? start : view.token_offset(view.first_token(child));
      const std::size_t levels = entry.levels + (offset > start ? 1 : 0);
      if (levels > result.levels) result = {levels, offset};
      stack.push_back({child, levels, offset});
    }
  }
  return result;
}

std::size_t tree_nesting_levels(const treelex::SyntaxNode& root) {
  if (!root) return 0;
  // Nodes are numbered as they end, so the ids below a node's, down from it, hold its
  // subtree with every parent before its children: the path from the root to the node at
  // hand is all that is kept.
  const treelex::TreeView view(root);
  struct Level {
    std::uint32_t node;
    std::size_t levels;
    std::uint64_t offset;
  };
  std::vector<Level> path;
  const std::uint32_t root_id = treelex::TreeView::id(root);
  path.push_back({root_id, 1, view.token_offset(view.first_token(root_id))});
  std::size_t deepest = 1;
  for (std::uint32_t id = root_id; id-- > 0;) {
    const std::uint32_t parent = view.parent(id);
    while (!path.empty() && path.back().node != parent) path.pop_back();
    // Past the subtree: the node belongs to one before it.
    if (path.empty()) break;
    const std::uint64_t offset = view.token_offset(view.first_token(id));
    const std::size_t levels = path.back().levels + (offset > path.back().offset ? 1 : 0);
    deepest = std::max(deepest, levels);
    path.push_back({id, levels, offset});
  }
  return deepest;
}

bool tree_depth_at_most(const treelex::SyntaxNode& root, std::size_t limit) {
  if (!root) return true;
  const treelex::TreeView view(root);
  const std::uint32_t root_id = treelex::TreeView::id(root);
  // Down from the root every parent comes before its children; the subtree's ids are the
  // run just below the root's, and the first node past it has a parent above the root.
  if (limit < 1) return false;
  std::vector<std::uint8_t> depth(std::size_t{root_id} + 1, 0);
  depth[root_id] = 1;
  for (std::uint32_t id = root_id; id-- > 0;) {
    const std::uint32_t parent = view.parent(id);
    if (parent > root_id) break;
    const std::size_t d = std::size_t{depth[parent]} + 1;
    if (d > limit) return false;
    depth[id] = static_cast<std::uint8_t>(d);
  }
  return true;
}

std::size_t layout_stack_bytes(std::size_t levels) {
  // Measured: a level takes about 2 KB of frames in an optimised build; sanitizer frames
  // are many times larger (32 KB a level proved too little). The room is reserved, not
  // touched, so a generous figure costs nothing.
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::size_t per_level = std::size_t{96} << 10;
#else
  constexpr std::size_t per_level = std::size_t{6} << 10;
#endif
  constexpr std::size_t base = std::size_t{1} << 20;
  return base + levels * per_level;
}

bool run_with_nesting_stack(std::size_t levels, const std::function<void()>& body) {
  if (levels <= max_levels_on_caller_stack) {
    body();
    return true;
  }
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool started = pthread_attr_setstacksize(&attr, layout_stack_bytes(levels)) == 0;
  struct Call {
    const std::function<void()>* body;
    std::exception_ptr failure;
  } call{&body, nullptr};
  pthread_t thread{};
  if (started) {
    auto trampoline = [](void* arg) -> void* {
      auto* c = static_cast<Call*>(arg);
      try {
        (*c->body)();
      } catch (...) {
        c->failure = std::current_exception();
      }
      return nullptr;
    };
    started = pthread_create(&thread, &attr, trampoline, &call) == 0;
  }
  pthread_attr_destroy(&attr);
  if (!started) return false;
  pthread_join(thread, nullptr);
  // Whatever the body threw reaches the caller as if it had run here.
  if (call.failure) std::rethrow_exception(call.failure);
  return true;
}

bool parse_stopped_too_deep(const Document& document) {
  static const std::string too_deep = treelex::format_parse_error(treelex::ParseErrorKind::nesting_too_deep());
  return std::any_of(document.parse_messages.begin(), document.parse_messages.end(),
                     [](const ParseMessage& m) { return m.message == too_deep; });
}

FormatError fixes_nest_too_deep(const Document& before) {
  return FormatError(FormatUnformattable{"nesting too deep: the fixes would nest the code deeper than " +
                                             std::to_string(treelex::Parser::max_nesting_depth) + " levels",
                                         tree_nesting(before.root).deepest_offset});
}

}  // namespace dulko
