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

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

bool has_descendant_of_kind(const SyntaxNode& node, NodeKind kind) {
  bool found = false;
  visit_subtree(node, [&](const treelex::SyntaxElement& child) {
    found = child.is_node(kind);
    return !found;
  });
  return found;
}

std::string_view trim(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool is_signal_assignment_kind(NodeKind kind) {
  return std::find(signal_assignment_kinds.begin(), signal_assignment_kinds.end(), kind) !=
         signal_assignment_kinds.end();
}

bool is_assignment_kind(NodeKind kind) {
  return std::find(assignment_kinds.begin(), assignment_kinds.end(), kind) != assignment_kinds.end();
}

bool is_clock_condition(const SyntaxNode& node) {
  static constexpr std::array<std::string_view, 3> edges = {"rising_edge(", "falling_edge(", "'event"};
  return compact_text_lower_contains(node, edges);
}

bool is_sequential_process(const SyntaxNode& process) {
  if (has_descendant_of_kind(process, NodeKind::WaitStatement)) return true;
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
  return TextAtOffset{std::move(text), treelex::token_text_start(first)};
}

std::vector<TextAtOffset> assignment_targets(const SyntaxNode& node) {
  std::vector<TextAtOffset> out;
  if (node.is_none()) return out;
  if (is_signal_assignment_kind(node.kind())) {
    if (auto own = assignment_target(node)) out.push_back(std::move(*own));
  }
  // One walk sorts the assignments below into their kind groups.
  std::array<std::vector<SyntaxNode>, signal_assignment_kinds.size()> groups;
  visit_subtree(node, [&](const treelex::SyntaxElement& child) {
    if (!child.is_node()) return true;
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

TargetPath parse_target_path(std::string_view text) {
  TargetPath path;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t stop = text.find_first_of("(.", pos);
    const std::string_view piece = text.substr(pos, stop == std::string_view::npos ? std::string_view::npos : stop - pos);
    if (!piece.empty()) {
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
    int depth = 0;
    std::size_t close = std::string_view::npos;
    for (std::size_t i = stop; i < text.size(); ++i) {
      if (text[i] == '(') ++depth;
      if (text[i] == ')' && --depth == 0) {
        close = i;
        break;
      }
    }
    const std::string_view inner =
        text.substr(stop + 1, close == std::string_view::npos ? std::string_view::npos : close - stop - 1);
    std::vector<std::string> parts;
    std::size_t from = 0;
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
  // An explicit stack keeps long expressions off the thread's stack; a frame emits its
  // own entry after everything below it (post-order).
  struct Frame {
    SyntaxNode node;
    std::vector<SyntaxNode> children;
    std::size_t next = 0;
  };
  auto make_frame = [](SyntaxNode n) {
    Frame frame{std::move(n), {}, 0};
    const bool assignment = is_assignment_kind(frame.node.kind());
    for (SyntaxNode child : child_nodes(frame.node)) {
      if (assignment && child.kind() == NodeKind::NameTarget) {
        for (SyntaxNode part : child_nodes(child)) {
          if (part.kind() != NodeKind::Name) frame.children.push_back(std::move(part));
        }
      } else {
        frame.children.push_back(std::move(child));
      }
    }
    return frame;
  };
  std::vector<Frame> stack;
  stack.push_back(make_frame(node));
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.children.size()) {
      SyntaxNode child = std::move(top.children[top.next++]);
      stack.push_back(make_frame(std::move(child)));
      continue;
    }
    const NodeKind kind = top.node.kind();
    if (kind == NodeKind::Name || kind == NodeKind::NameDesignatorPrefix) {
      const SyntaxToken first = treelex::node_first_token(top.node);
      if (!first.is_none()) names.push_back(TextAtOffset{token_text_lower(first), treelex::token_text_start(first)});
    }
    stack.pop_back();
  }
}

namespace {

bool is_unit_name_piece(std::string_view piece) {
  bool ascii = true;
  for (char c : piece) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      ascii = false;
      continue;
    }
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  if (ascii) return true;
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
    if (++count == 1) only = std::move(text);
    return count < 2;
  });
  if (count != 1) return std::nullopt;
  return only;
}

}  // namespace dulko
