#include "format/nesting_stack.hpp"

#include "parser/error.hpp"
#include "parser/parser.hpp"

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
  struct Entry {
    treelex::SyntaxNode node;
    std::size_t levels;
  };
  std::vector<Entry> stack;
  stack.push_back({root, 1});
  result = {1, root.offset()};
  while (!stack.empty()) {
    Entry entry = std::move(stack.back());
    stack.pop_back();
    const std::uint64_t start = entry.node.offset();
    treelex::ChildrenWithTokens children = treelex::children_with_tokens(entry.node);
    for (treelex::SyntaxNode child = treelex::children_next_node(children); child;
         child = treelex::children_next_node(children)) {
      const std::size_t levels = entry.levels + (child.offset() > start ? 1 : 0);
      if (levels > result.levels) result = {levels, child.offset()};
      stack.push_back({std::move(child), levels});
    }
  }
  return result;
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
