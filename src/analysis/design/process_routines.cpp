// Process, assignment, instantiation and case-selector routines of the design rules.
#include "analysis/design/process_routines.hpp"

#include <algorithm>
#include <array>

#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "document/document.hpp"
#include "rules/declared_names.hpp"
#include "util/regex.hpp"
#include "syntax/children.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

// Answers questions about processes, assignments, instantiations and case statements by combining
// walks over the syntax tree with tests on lowered text. The tree walks rely on node ids being in
// post-order, so the nodes below a node form one unbroken run of ids just before its own. Targets
// are first read as compact text, which parse_target_path can then split without the tree. No
// state is kept between calls apart from one regular expression compiled on first use. Missing
// parts give an empty optional or an empty list.
bool has_descendant_of_kind(const SyntaxNode& node, NodeKind kind) {
  const treelex::TreeView view(node);
  if (view.is_none()) return false;
  const std::uint32_t self = treelex::TreeView::id(node);
  // The bound excludes the node itself, so its own kind does not count. A node without child nodes
  // gets its own id as the start, and the loop does not run.
  for (std::uint32_t id = first_ending_descendant(view, self); id < self; ++id) {
    if (view.kind(id) == kind) return true;
  }
  return false;
}

std::string_view trim(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::uint32_t first_ending_descendant(const treelex::TreeView& view, std::uint32_t node) {
  for (bool deeper = true; deeper;) {
    deeper = false;
    // Token entries are skipped because only nodes take part in the id run. Each round steps into
    // the first child node, and the walk stops at a node that has none.
    for (const std::uint32_t entry : view.children(node)) {
      if (!treelex::TreeView::is_token_entry(entry)) {
        node = entry;
        deeper = true;
        break;
      }
    }
  }
  return node;
}

bool is_signal_assignment_kind(NodeKind kind) {
  return std::find(signal_assignment_kinds.begin(), signal_assignment_kinds.end(), kind) !=
         signal_assignment_kinds.end();
}

bool is_assignment_kind(NodeKind kind) {
  return std::find(assignment_kinds.begin(), assignment_kinds.end(), kind) != assignment_kinds.end();
}

bool is_clock_condition(const SyntaxNode& node) {
  // The opening parenthesis is part of the pattern, so a signal called rising_edge_seen does not
  // count as a clock test.
  static constexpr std::array<std::string_view, 3> edges = {"rising_edge(", "falling_edge(", "'event"};
  return compact_text_lower_contains(node, edges);
}

bool is_sequential_process(const SyntaxNode& process) {
  if (has_descendant_of_kind(process, NodeKind::WaitStatement)) return true;
  // Either form of list is enough: "process (a, b)" and "process (all)" both go on to the clock
  // test, while a process with neither counts as sequential at once.
  if (!has_descendant_of_kind(process, NodeKind::ParenthesizedProcessSensitivityList) &&
      !has_descendant_of_kind(process, NodeKind::AllSensitivityList)) {
    return true;
  }
  return is_clock_condition(process);
}

std::optional<TextAtOffset> assignment_target(const SyntaxNode& assignment) {
  const SyntaxNode target = treelex::child_node(assignment, NodeKind::NameTarget);
  if (target.is_none()) return std::nullopt;
  const SyntaxToken first = treelex::node_first_token(target);
  if (first.is_none()) return std::nullopt;
  std::string text = compact_text_lower(target);
  if (text.empty()) return std::nullopt;
  // The offset points into the document, not into the compact text, so it can be used directly as
  // a finding's anchor.
  return TextAtOffset{std::move(text), treelex::token_text_start(first)};
}

std::vector<TextAtOffset> assignment_targets(const SyntaxNode& node) {
  std::vector<TextAtOffset> out;
  if (node.is_none()) return out;
  // Only signal assignments are gathered here; variable assignments have kinds outside this list
  // and give no target.
  if (is_signal_assignment_kind(node.kind())) {
    if (auto own = assignment_target(node)) out.push_back(std::move(*own));
  }
  // One walk sorts the assignments below into their kind groups.
  std::array<std::vector<SyntaxNode>, signal_assignment_kinds.size()> groups;
  visit_subtree(node, [&](const treelex::SyntaxElement& child) {
    if (!child.is_node()) return true;
    // The index of a group is the kind's index in signal_assignment_kinds, so reordering that
    // array changes the order of the result.
    for (std::size_t k = 0; k < signal_assignment_kinds.size(); ++k) {
      if (child.is_node(signal_assignment_kinds[k])) {
        groups[k].push_back(child.as_node());
        break;
      }
    }
    return true;
  });
  for (const auto& group : groups) {
    for (const SyntaxNode& assignment : group) {
      if (auto target = assignment_target(assignment)) out.push_back(std::move(*target));
    }
  }
  return out;
}

// For "mem(i).data(3,0)" the base is "mem", followed by an index with "i", a field "data" and an
// index with "3" and "0". The position moves past each delimiter and is at most the text's length,
// where substr still gives an empty piece and the loop ends.
TargetPath parse_target_path(std::string_view text) {
  TargetPath path;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t stop = text.find_first_of("(.", pos);
    const std::string_view piece = text.substr(pos, stop == std::string_view::npos ? std::string_view::npos : stop - pos);
    if (!piece.empty()) {
      // A text that starts with a parenthesis gets its index selector first. A later name then
      // becomes a field, and the base stays empty, which callers must expect.
      if (path.base.empty() && path.selectors.empty()) {
        path.base = std::string(piece);
      } else {
        path.selectors.push_back(TargetSelector::make_field(std::string(piece)));
      }
    }
    if (stop == std::string_view::npos) break;
    if (text[stop] == '.') {
      pos = stop + 1;
      continue;
    }
    // Counting depth finds the matching parenthesis: in "q(f(a))" the first ")" only brings the
    // depth from 2 to 1, and the second closes the index.
    int depth = 0;
    std::size_t close = std::string_view::npos;
    for (std::size_t i = stop; i < text.size(); ++i) {
      if (text[i] == '(') ++depth;
      if (text[i] == ')' && --depth == 0) {
        close = i;
        break;
      }
    }
    // If the parenthesis is not closed, the rest of the text becomes the index and the outer loop
    // stops after it.
    const std::string_view inner =
        text.substr(stop + 1, close == std::string_view::npos ? std::string_view::npos : close - stop - 1);
    std::vector<std::string> parts;
    std::size_t from = 0;
    // This loop runs at least once, so "()" gives an index with one empty part rather than none.
    for (;;) {
      const std::size_t comma = inner.find(',', from);
      parts.emplace_back(trim(inner.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from)));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    path.selectors.push_back(TargetSelector::make_index(std::move(parts)));
    if (close == std::string_view::npos) break;
    pos = close + 1;
  }
  return path;
}

void collect_read_names(const SyntaxNode& node, std::vector<TextAtOffset>& names) {
  if (node.is_none()) return;
  const treelex::TreeView view(node);
  // An explicit stack keeps long expressions off the thread's stack; a frame emits its
  // own entry after everything below it (post-order). The frames' children lie in one
  // buffer, each frame's after those of the frames below it.
  struct Frame {
    std::uint32_t id;
    std::size_t begin;
    std::size_t next;
    std::size_t end;
  };
  std::vector<std::uint32_t> pending;
  std::vector<Frame> stack;
  const auto push_frame = [&](std::uint32_t id) {
    const std::size_t begin = pending.size();
    const bool assignment = is_assignment_kind(view.kind(id));
    for (const std::uint32_t entry : view.children(id)) {
      if (treelex::TreeView::is_token_entry(entry)) continue;
      // The target node gets no frame of its own. Its Name child is dropped with everything below
      // it, so "q(i) <= d" yields d but neither q nor i; other children of the target are still
      // walked.
      if (assignment && view.kind(entry) == NodeKind::NameTarget) {
        for (const std::uint32_t part : view.children(entry)) {
          if (!treelex::TreeView::is_token_entry(part) && view.kind(part) != NodeKind::Name) pending.push_back(part);
        }
      } else {
        pending.push_back(entry);
      }
    }
    // The frame is pushed after its children are in the buffer, so begin and end bound exactly its
    // own entries.
    stack.push_back(Frame{id, begin, begin, pending.size()});
  };
  push_frame(treelex::TreeView::id(node));
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.end) {
      // The index is advanced before push_frame runs, because pushing may reallocate the stack and
      // leave the reference to the top frame dangling. The continue fetches it again.
      push_frame(pending[top.next++]);
      continue;
    }
    const NodeKind kind = view.kind(top.id);
    // A name node without entries has no first token to read, so it is skipped. Otherwise just the
    // first token is reported, which turns "rec.field" into "rec".
    if ((kind == NodeKind::Name || kind == NodeKind::NameDesignatorPrefix) && !view.children(top.id).empty()) {
      const std::uint32_t first = view.first_token(top.id);
      std::string text;
      append_text_lower(view.token_text(first), text);
      names.push_back(TextAtOffset{std::move(text), view.token_text_start(first)});
    }
    // All the frame's children are done by now, so its part of the buffer is released and the
    // parent's entries are last again.
    pending.resize(top.begin);
    stack.pop_back();
  }
}

namespace {

bool is_unit_name_piece(std::string_view piece) {
  bool ascii = true;
  for (char c : piece) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      // The scan goes on after a non-ASCII byte, so that a forbidden ASCII character later in the
      // piece still rejects it without running the regular expression.
      ascii = false;
      continue;
    }
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  if (ascii) return true;
  // Compiled once and reused. If compilation fails, pieces with non-ASCII bytes are rejected. An
  // empty piece would pass the ASCII test, so the caller filters those out first.
  static const std::optional<Regex> word = Regex::compile(R"([\p{L}\p{N}_]+)");
  return word && word->full_match(piece);
}

}  // namespace

std::optional<std::string> instantiated_unit_name(const SyntaxNode& statement) {
  SyntaxNode unit;
  for (const SyntaxNode& child : child_nodes(statement)) {
    const NodeKind k = child.kind();
    if (k == NodeKind::InstantiatedComponent || k == NodeKind::InstantiatedConfiguration ||
        k == NodeKind::InstantiatedEntity) {
      unit = child;
      break;
    }
  }
  if (unit.is_none()) return std::nullopt;
  std::string words;
  bool first = true;
  // Tokens are joined with single spaces, so "entity work.fifo(rtl)" becomes "entity work . fifo (
  // rtl )". Cutting at the parenthesis then removes the architecture.
  visit_subtree_tokens(unit, [&](const SyntaxToken& token) {
    if (!first) words += ' ';
    first = false;
    append_token_text_lower(token, words);
    return true;
  });
  std::string_view head(words);
  if (const std::size_t paren = head.find('('); paren != std::string_view::npos) head = head.substr(0, paren);
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  for (;;) {
    const std::size_t cut = head.find_first_of(". ", from);
    pieces.push_back(head.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
    if (cut == std::string_view::npos) break;
    from = cut + 1;
  }
  // Searching from the end finds the unit before its library: the pieces of "entity work . fifo "
  // end in "fifo" and an empty one, which is skipped. If only keywords and empty pieces are found,
  // there is no name.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    const std::string_view piece = trim(*it);
    if (piece.empty() || piece == "configuration" || piece == "component" || piece == "entity") continue;
    if (!is_unit_name_piece(piece)) continue;
    return std::string(piece);
  }
  return std::nullopt;
}

std::optional<std::string> case_selector_text(const SyntaxNode& case_statement) {
  std::vector<SyntaxNode> preambles;
  descendants_of_kind(case_statement, NodeKind::CaseStatementPreamble, preambles);
  if (preambles.empty()) return std::nullopt;
  std::optional<std::string> only;
  std::size_t count = 0;
  visit_subtree_tokens(preambles.front(), [&](const SyntaxToken& token) {
    std::string text = token_text_lower(token);
    if (text == "case" || text == "is") return true;
    // "case state is" leaves one token and gives "state". For "case st(1) is" the count reaches 2,
    // the walk stops early and the result is none.
    if (++count == 1) only = std::move(text);
    return count < 2;
  });
  if (count != 1) return std::nullopt;
  return only;
}

}  // namespace dulko
