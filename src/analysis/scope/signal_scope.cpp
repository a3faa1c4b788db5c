// The scope walk over one architecture body, the decision for each declared signal name and
// the edits that move its declaration into the deepest region holding all its uses.
#include "analysis/scope/signal_scope.hpp"

#include <algorithm>
#include <array>

#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "config/config_value.hpp"
#include "rules/declared_names.hpp"
#include "parser/node_kind.hpp"
#include "tokens/token_kind.hpp"
#include "syntax/children.hpp"
#include "syntax/node_accessors.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

// Which node kinds make the identifiers directly below them declarations.
const std::array<bool, treelex::node_kind_count>& declaring_kinds() {
  // Built at the first call and kept, so the name comparison runs once per kind and the walk only
  // indexes an array.
  static const std::array<bool, treelex::node_kind_count> table = [] {
    std::array<bool, treelex::node_kind_count> out{};
    for (std::uint16_t k = 0; k < treelex::node_kind_count; ++k) {
      const auto kind = static_cast<NodeKind>(k);
      // Kinds are matched by the end of their name, so a newly added kind called `...Declaration`
      // becomes a declaring kind without a change here.
      out[k] = kind == NodeKind::IdentifierList || kind == NodeKind::ParameterSpecification ||
               kind == NodeKind::StmtLabel || treelex::node_kind_name(kind).ends_with("Declaration");
    }
    return out;
  }();
  return table;
}

bool is_declaring_kind(NodeKind kind) { return declaring_kinds()[static_cast<std::uint16_t>(kind)]; }

// One node whose children the walk is visiting.
struct WalkFrame {
  // Holds the position among the children: each `children_with_tokens_next` call moves it on, so
  // the walk resumes here once a child's subtree is done.
  treelex::ChildrenWithTokens children;
  std::size_t region;
  // Handed down to nested nodes, unlike `declaring`, which holds only for identifiers directly
  // below this node.
  bool in_declarative_part;
  bool declaring;
  // For a block statement: the block's own region (its label, preamble and header stay
  // in `region`).
  std::optional<std::size_t> block_region;
};

void push_frame(std::vector<WalkFrame>& stack, ScopeIndex& index, const SyntaxNode& node, std::size_t region,
                bool in_declarative_part, std::optional<std::size_t> block_region) {
  // The region stored is the one the declaration stands in, which `evaluate_signal_scope` later
  // compares with the region of the uses.
  if (node.kind() == NodeKind::SignalDeclaration) index.declarations.push_back({node, region});
  stack.push_back({treelex::children_with_tokens(node), region, in_declarative_part, is_declaring_kind(node.kind()),
                   block_region});
}

// Walks a child node by its kind's rule.
void enter_child(std::vector<WalkFrame>& stack, ScopeIndex& index, const SyntaxNode& child, std::size_t region,
                 bool in_declarative_part) {
  switch (child.kind()) {
    case NodeKind::ArchitectureDeclarativePart:
    case NodeKind::BlockDeclarativePart:
    case NodeKind::GenerateBodyDeclarations: push_frame(stack, index, child, region, true, std::nullopt); return;
    case NodeKind::BlockStatement: {
      // The region has to be appended before the frame is pushed, because the frame takes its
      // index as `size() - 1`. The frame itself stays in the outer `region`; `collect_scope_uses`
      // chooses between the two for each child of the block.
      index.regions.push_back({child, region});
      push_frame(stack, index, child, region, in_declarative_part, index.regions.size() - 1);
      return;
    }
    case NodeKind::GenerateStatementBody: {
      index.regions.push_back({child, region});
      // Everything below a generate body belongs to the new region. The flag starts again at
      // false, since an outer declarative part says nothing about this body, and turns true at the
      // body's own declarations.
      push_frame(stack, index, child, index.regions.size() - 1, false, std::nullopt);
      return;
    }
    // Not entered: the port and generic names of a component are local to it and would otherwise
    // count as declarations or uses of signals with the same name.
    case NodeKind::ComponentDeclaration: return;
    default: push_frame(stack, index, child, region, in_declarative_part, std::nullopt); return;
  }
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Empty after its leading white space, or a comment.
bool blank_or_comment(std::string_view piece) {
  std::size_t i = 0;
  while (i < piece.size() && is_blank(piece[i])) ++i;
  // Only the leading blanks are dropped, so code in front of a comment still makes the result
  // false.
  piece.remove_prefix(i);
  return piece.empty() || piece.starts_with("--");
}

bool only_spaces(std::string_view piece) {
  return std::all_of(piece.begin(), piece.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::uint64_t line_start_of(std::string_view text, std::uint64_t offset) {
  offset = std::min<std::uint64_t>(offset, text.size());
  // The search starts at `offset - 1`, so an offset on a line break belongs to the line it ends.
  // In "ab\ncd", offset 2 gives 0 and offset 4 gives 3. Offset 0 has no character before it and is
  // handled apart.
  const std::size_t nl = text.rfind('\n', offset == 0 ? std::string_view::npos : offset - 1);
  if (offset == 0 || nl == std::string_view::npos) return 0;
  return nl + 1;
}

// The index of the "\n" that ends the line holding `offset`, or the text length.
std::uint64_t line_end_of(std::string_view text, std::uint64_t offset) {
  const std::size_t nl = text.find('\n', std::min<std::uint64_t>(offset, text.size()));
  return nl == std::string_view::npos ? text.size() : nl;
}

// Where a line's content ends: before its "\n", and before a "\r" just ahead of it.
std::uint64_t line_content_end(std::string_view text, std::uint64_t line_end) {
  // At the end of the text there is no "\n", so a "\r" there is content and stays part of the
  // line.
  if (line_end < text.size() && line_end > 0 && text[line_end - 1] == '\r') return line_end - 1;
  return line_end;
}

// The file's own line break: that of its first line, "\n" when it has none.
std::string_view line_break_of(std::string_view text) {
  const std::size_t nl = text.find('\n');
  if (nl != std::string_view::npos && nl > 0 && text[nl - 1] == '\r') return "\r\n";
  return "\n";
}

// A name or span as shown to a person: the bytes themselves when they are UTF-8, each byte
// as its Latin-1 character otherwise (the encoding VHDL itself assumes).
std::string as_written(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  // A Latin-1 byte takes at most two bytes in UTF-8, so this reservation is never exceeded.
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else {
      // Two-byte UTF-8 form: the top two bits go into the first byte and the lower six into the
      // second. Byte 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::string_view span_text(std::string_view text, std::uint64_t start, std::uint64_t end) {
  start = std::min<std::uint64_t>(start, text.size());
  // Clamped against the already limited `start`, so reversed or too large offsets give a shorter
  // or empty piece and the subtraction cannot wrap.
  end = std::clamp<std::uint64_t>(end, start, text.size());
  return text.substr(start, end - start);
}

std::string_view trim_trailing_blanks(std::string_view piece) {
  while (!piece.empty() && is_blank(piece.back())) piece.remove_suffix(1);
  return piece;
}

SyntaxNode ancestor_of_kind(SyntaxNode node, NodeKind kind) {
  while (!node.is_none() && node.kind() != kind) node = std::move(node).parent();
  return node;
}

std::string region_description(const Document& document, const SyntaxNode& region, bool& per_iteration) {
  // Set on every path, so the caller never reads a value left by an earlier region.
  per_iteration = false;
  if (region.kind() == NodeKind::BlockStatement) return "block " + statement_label_text(region);
  const SyntaxNode parent = region.parent();
  if (parent.is_none()) return {};
  // The wording depends on what the generate body belongs to, because the label sits on the
  // generate statement and not on the body.
  switch (parent.kind()) {
    case NodeKind::CaseGenerateAlternative: {
      std::string choices;
      const SyntaxNode list = treelex::ast::CaseGenerateAlternative(parent).choices().syntax();
      if (!list.is_none()) {
        // The choices are quoted from the source, so `when 1 | 2` reads in the message as it does
        // in the file.
        const treelex::TextRange range = treelex::node_text_range(list);
        choices = as_written(span_text(document.text, range.start, range.end));
      }
      return "the `when " + choices + "` branch of generate " +
             statement_label_text(ancestor_of_kind(parent, NodeKind::CaseGenerateStatement));
    }
    case NodeKind::ForGenerateStatement: per_iteration = true; return "generate " + statement_label_text(parent);
    case NodeKind::IfGenerateElse:
      return "the else branch of generate " +
             statement_label_text(ancestor_of_kind(parent, NodeKind::IfGenerateStatement));
    case NodeKind::IfGenerateElsif:
      return "an elsif branch of generate " +
             statement_label_text(ancestor_of_kind(parent, NodeKind::IfGenerateStatement));
    // Here the parent is taken as one branch of the statement, so the label is looked up one level
    // higher. A missing grandparent gives an empty label.
    default: return "generate " + statement_label_text(parent.parent());
  }
}

// The removal of one name from its declaration and the declaration text that moves.
struct Cut {
  // Offsets refer to the unchanged document text; `moved` carries no line break at its end, and
  // the insertion adds its own.
  TextEdit removal;
  std::string moved;
};

Cut cut_declaration(const Document& document, const std::vector<SyntaxToken>& tokens, const SyntaxToken& name,
                    const std::vector<SyntaxToken>& names) {
  const std::string_view text = document.text;
  const std::uint64_t d_start = treelex::token_text_start(tokens.front());
  const std::uint64_t d_end = treelex::token_text_range(tokens.back()).end;
  Cut cut;
  // The only name in its list takes the whole declaration along; otherwise the declaration stays
  // behind with the remaining names.
  if (names.size() <= 1) {
    const std::uint64_t line_start = line_start_of(text, d_start);
    const std::uint64_t line_end = line_end_of(text, d_end);
    // When only blanks or a comment share the lines, they go completely, so no empty line stays
    // behind and a trailing comment moves along: `  signal a : bit; -- x` leaves nothing and moves
    // `signal a : bit; -- x`.
    if (blank_or_comment(span_text(text, line_start, d_start)) && blank_or_comment(span_text(text, d_end, line_end))) {
      // The line break is removed too. The limit covers a declaration on the last line, which has
      // no "\n" to take.
      cut.removal = {"", line_start, std::min<std::uint64_t>(line_end + 1, text.size())};
      cut.moved = std::string(trim_trailing_blanks(span_text(text, d_start, line_end)));
    } else {
      // Other code shares a line, so just the declaration's own span is cut and its neighbours
      // keep their places.
      cut.removal = {"", d_start, d_end};
      cut.moved = std::string(span_text(text, d_start, d_end));
    }
    return cut;
  }
  // `name` has to be an element of `names`, because `at + 1` is formed from the result without a
  // further test.
  const auto at = std::find(names.begin(), names.end(), name);
  const treelex::TextRange name_range = treelex::token_text_range(name);
  if (at + 1 != names.end()) {
    // Removing up to the next name takes the comma after this one: cutting `a` from `signal a, b,
    // c : bit;` leaves `signal b, c : bit;`.
    cut.removal = {"", name_range.start, treelex::token_text_start(*(at + 1))};
  } else {
    // The last name has no comma after it, so the one before goes instead: cutting `c` from
    // `signal a, b, c : bit;` leaves `signal a, b : bit;`.
    const SyntaxToken before = treelex::prev_token(name);
    const std::uint64_t from = before.is_none() ? name_range.start : treelex::token_text_start(before);
    cut.removal = {"", from, name_range.end};
  }
  // The text from the colon on holds the type and any initial value, which the moved name must
  // keep. Cutting `b` from `signal a, b : bit := '0';` moves `signal b : bit := '0';`.
  std::uint64_t colon = d_end;
  for (const SyntaxToken& token : tokens) {
    if (token.kind() == treelex::TokenKind::Colon) {
      colon = treelex::token_text_start(token);
      break;
    }
  }
  cut.moved = "signal ";
  cut.moved += span_text(text, name_range.start, name_range.end);
  cut.moved += ' ';
  cut.moved += span_text(text, colon, d_end);
  return cut;
}

// Puts `moved` on a line of its own in front of the token that starts at `at`, when other
// code shares that token's line; the line break replaces the blanks before the token.
TextEdit insert_before_token(std::string_view text, const SyntaxToken& token, std::string_view indentation,
                             std::string_view moved, std::string_view eol) {
  const std::uint64_t at = treelex::token_text_start(token);
  const std::string own_indentation(line_indentation(text, at));
  std::uint64_t from = at;
  const SyntaxToken before = treelex::prev_token(token);
  if (!before.is_none()) {
    const std::uint64_t end = treelex::token_text_range(before).end;
    // Blanks back to the previous token are replaced so that its line does not end in spaces. If a
    // comment or line break lies between, `from` stays at the token and nothing is replaced.
    if (end <= at && only_spaces(span_text(text, end, at))) from = end;
  }
  std::string inserted(eol);
  inserted += indentation;
  inserted += moved;
  inserted += eol;
  // The token pushed to the new line gets the indentation of the line it stood on. For `b : block
  // begin` the result is `b : block`, the moved declaration and `begin`, each on its own line.
  inserted += own_indentation;
  return {std::move(inserted), from, at};
}

std::optional<TextEdit> build_insertion(const Document& document, const SyntaxNode& target, std::string_view moved,
                                        bool placement) {
  const std::string_view text = document.text;
  const std::string_view eol = line_break_of(text);
  SyntaxNode holder;
  // A block has its `begin` separator as a direct child, while a generate body keeps it below
  // `GenerateBodyDeclarations`.
  if (target.kind() == NodeKind::BlockStatement) {
    holder = target;
  } else {
    holder = treelex::child_node(target, NodeKind::GenerateBodyDeclarations);
  }
  const SyntaxNode separator =
      holder.is_none() ? SyntaxNode() : treelex::child_node(holder, NodeKind::DeclarationStatementSeparator);
  if (!separator.is_none()) {
    const SyntaxToken begin = treelex::node_first_token(separator);
    const std::uint64_t begin_start = treelex::token_text_start(begin);
    const SyntaxNode declarations = treelex::child_node(holder, NodeKind::BlockDeclarativePart);
    // By default the signal goes right before `begin`, after the existing declarations.
    SyntaxToken anchor = begin;
    std::string indentation;
    if (declarations.is_none()) {
      indentation = std::string(line_indentation(text, begin_start)) + "  ";
    } else {
      const SyntaxToken first = treelex::node_first_token(declarations);
      indentation = line_indentation(text, treelex::token_text_start(first));
      // A declaration of the target region already uses the signal, and VHDL needs a name declared
      // before its use, so the signal goes ahead of the first declaration.
      if (placement) anchor = first;
    }
    const std::uint64_t at = treelex::token_text_start(anchor);
    const std::uint64_t line_start = line_start_of(text, at);
    // Inserting at the line start would put the signal before whatever else stands on this line,
    // possibly outside the region.
    if (!only_spaces(span_text(text, line_start, at))) {
      // Another construct (the block header, say) shares the line: start a new line.
      if (anchor == begin && declarations.is_none()) {
        return insert_before_token(text, anchor, indentation, moved, eol);
      }
      return insert_before_token(text, anchor, std::string(line_indentation(text, at)) + "  ", moved, eol);
    }
    // The anchor's line is left untouched: the new line goes in at its start with an empty
    // replaced range.
    std::string inserted = indentation;
    inserted += moved;
    inserted += eol;
    return TextEdit{std::move(inserted), line_start, line_start};
  }
  if (target.kind() == NodeKind::BlockStatement) return std::nullopt;  // only in a broken tree
  // The generate body has no `begin` yet. The signal goes behind the token just ahead of the body,
  // such as `generate`, and a `begin` is added, which VHDL requires between declarations and
  // statements.
  const SyntaxToken first = treelex::node_first_token(target);
  if (first.is_none()) return std::nullopt;
  const SyntaxToken anchor = treelex::prev_token(first);
  if (anchor.is_none()) return std::nullopt;
  const SyntaxNode parent = target.parent();
  SyntaxNode statement = parent;
  // The first branch of an if-generate is a node of its own, so the indentation is taken from the
  // whole statement; for other parents the parent itself serves.
  if (!parent.is_none() && parent.kind() == NodeKind::IfGenerateIf) statement = parent.parent();
  const std::string indentation(
      statement.is_none() ? std::string_view()
                          : line_indentation(text, treelex::token_text_start(treelex::node_first_token(statement))));
  std::string inserted(eol);
  inserted += indentation;
  inserted += "  ";
  inserted += moved;
  inserted += eol;
  inserted += indentation;
  inserted += "begin";
  const std::uint64_t anchor_end = treelex::token_text_range(anchor).end;
  const std::uint64_t line_end = line_end_of(text, anchor_end);
  std::uint64_t at = anchor_end;
  // A comment behind the anchor stays on its line, with the new text placed after it but before
  // the line break. If code follows on the same line, the text goes directly behind the anchor and
  // that code ends up after `begin`.
  if (blank_or_comment(span_text(text, anchor_end, line_end))) {
    at = std::max(anchor_end, line_content_end(text, line_end));
  }
  return TextEdit{std::move(inserted), at, at};
}

// Whether the use is indexed or sliced by an expression that names something: an index
// that may be a generate parameter, so that iterations share the signal.
bool indexed_by_name(const treelex::SyntaxToken& use) {
  SyntaxNode name = use.parent();
  while (!name.is_none() && name.kind() != NodeKind::Name) name = std::move(name).parent();
  if (name.is_none()) return false;
  std::vector<SyntaxToken> tokens;
  subtree_tokens(name, tokens);
  // The use is found again among the tokens of the name by its text start, which no two non-empty
  // tokens share.
  const std::uint64_t at = treelex::token_text_start(use);
  std::size_t i = 0;
  while (i < tokens.size() && treelex::token_text_start(tokens[i]) != at) ++i;
  if (i + 1 >= tokens.size() || tokens[i + 1].kind() != treelex::TokenKind::LeftPar) return false;
  // Looks for an identifier inside the parentheses that follow the use. `msgs(i)` is true at `i`,
  // `msgs(3)` is false at its closing parenthesis, and `msgs(3)(i)` goes on into the second pair
  // and is true there.
  int depth = 0;
  for (std::size_t j = i + 1; j < tokens.size(); ++j) {
    const treelex::TokenKind kind = tokens[j].kind();
    if (kind == treelex::TokenKind::LeftPar) ++depth;
    if (kind == treelex::TokenKind::RightPar && --depth == 0) {
      // A further index, as in msgs(j)(i), counts as well.
      if (j + 1 < tokens.size() && tokens[j + 1].kind() == treelex::TokenKind::LeftPar) continue;
      return false;
    }
    if (kind == treelex::TokenKind::Identifier) return true;
  }
  return false;
}

// Whether one of the regions from `target` up to, not including, `declaration` is the
// body of a for-generate: moved there, the signal would be one per iteration.
bool crosses_for_generate(const std::vector<ScopeRegion>& regions, const std::vector<std::size_t>& chain,
                          std::size_t declaration) {
  for (const std::size_t r : chain) {
    // `chain` must run from the inside out, as `region_chain` builds it. Stopping here leaves out
    // loops around the declaration itself, where the signal is per iteration already.
    if (r == declaration) return false;
    const SyntaxNode& node = regions[r].node;
    if (node.kind() != NodeKind::GenerateStatementBody) continue;
    const SyntaxNode parent = node.parent();
    if (!parent.is_none() && parent.kind() == NodeKind::ForGenerateStatement) return true;
  }
  return false;
}

}  // namespace

void collect_scope_uses(ScopeIndex& index, const SyntaxNode& node, std::size_t region, bool in_declarative_part) {
  std::vector<WalkFrame> stack;
  push_frame(stack, index, node, region, in_declarative_part, std::nullopt);
  while (!stack.empty()) {
    // The reference is only good until `enter_child` pushes a frame, which may reallocate the
    // stack. The values needed for that call are therefore copied out first.
    WalkFrame& frame = stack.back();
    SyntaxElement child = treelex::children_with_tokens_next(frame.children);
    if (child.is_none()) {
      stack.pop_back();
      continue;
    }
    if (child.is_token()) {
      if (!child.is_token(treelex::TokenKind::Identifier)) continue;
      SyntaxToken token = std::move(child).as_token();
      // The key is taken before the token is moved into the occurrence.
      const std::string key = token_text_lower(token);
      index.occurrences.push_back({frame.region, std::move(token), frame.declaring, frame.in_declarative_part});
      auto it = index.names.find(key);
      if (it == index.names.end()) it = index.names.emplace(key, std::vector<std::size_t>{}).first;
      // Indices are stored, not pointers, because `occurrences` keeps growing during the walk.
      // They stand in the order the walk met the identifiers.
      it->second.push_back(index.occurrences.size() - 1);
      continue;
    }
    SyntaxNode sub = std::move(child).as_node();
    const std::size_t frame_region = frame.region;
    const bool frame_in_declarative_part = frame.in_declarative_part;
    if (const std::optional<std::size_t> block = frame.block_region) {
      const NodeKind kind = sub.kind();
      // These parts come before the block's own declarations, so a signal used in them, in a port
      // map of the header say, must stay visible outside the block. Counting them to the outer
      // region keeps it from being moved in.
      if (kind == NodeKind::StmtLabel || kind == NodeKind::BlockPreamble || kind == NodeKind::BlockHeader) {
        enter_child(stack, index, sub, frame_region, frame_in_declarative_part);
      } else {
        enter_child(stack, index, sub, *block, kind == NodeKind::BlockDeclarativePart);
      }
      continue;
    }
    enter_child(stack, index, sub, frame_region, frame_in_declarative_part);
  }
}

std::vector<std::size_t> region_chain(const std::vector<ScopeRegion>& regions, std::size_t region) {
  std::vector<std::size_t> chain;
  std::optional<std::size_t> at = region;
  // Besides the root, which has no parent, the length test ends the loop, so even parents that
  // formed a cycle could not make it run on.
  while (at && *at < regions.size() && chain.size() <= regions.size()) {
    // The chain starts at the region itself and ends at the root: with region 2 inside 1 inside 0,
    // the chain of 2 is 2, 1, 0. Callers rely on this order.
    chain.push_back(*at);
    at = regions[*at].parent;
  }
  return chain;
}

std::string statement_label_text(const SyntaxNode& node) {
  if (node.is_none()) return {};
  const SyntaxNode label = treelex::child_node(node, NodeKind::StmtLabel);
  // A missing node, label or token gives an empty string, so a message can be built without
  // checking first.
  if (label.is_none()) return {};
  const SyntaxToken token = treelex::ast::StmtLabel(label).label_token();
  if (token.is_none()) return {};
  return "'" + as_written(token.text()) + "'";
}

std::string_view line_indentation(std::string_view text, std::uint64_t offset) {
  const std::uint64_t start = line_start_of(text, offset);
  std::uint64_t end = start;
  while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
  return text.substr(start, end - start);
}

std::optional<NarrowScopeSignal> evaluate_signal_scope(const Document& document, const ScopeIndex& index,
                                                       const SyntaxNode& declaration, std::size_t declaration_region,
                                                       const SyntaxToken& name, const std::vector<SyntaxToken>& names) {
  // The map is keyed by lowered text, so `Clk` and `clk` count as one name, as in VHDL.
  const auto found = index.names.find(token_text_lower(name));
  if (found == index.names.end()) return std::nullopt;
  std::size_t declaring = 0;
  std::vector<std::size_t> uses;
  for (const std::size_t i : found->second) {
    const ScopeOccurrence& occurrence = index.occurrences[i];
    if (occurrence.declaring) {
      // Declarations are counted over the whole architecture, including labels and parameters, not
      // just signals.
      ++declaring;
      continue;
    }
    // An identifier directly below a selected name counts neither as a use nor as a declaration.
    if (occurrence.token.parent().kind() == NodeKind::SelectedName) continue;
    uses.push_back(i);
  }
  // With a second declaration of the name, a use could belong to either, and without uses there is
  // no region to choose. Both cases give no result.
  if (declaring != 1 || uses.empty()) return std::nullopt;

  // Starts with all regions around the first use and keeps those that also surround every other
  // use. Uses in regions 2 and 3, both inside 1, give 2, 1, 0 and 3, 1, 0, which leaves 1, 0.
  std::vector<std::size_t> common = region_chain(index.regions, index.occurrences[uses.front()].region);
  for (std::size_t u = 1; u < uses.size() && !common.empty(); ++u) {
    const std::vector<std::size_t> chain = region_chain(index.regions, index.occurrences[uses[u]].region);
    std::erase_if(common, [&](std::size_t r) { return std::find(chain.begin(), chain.end(), r) == chain.end(); });
  }
  if (common.empty()) return std::nullopt;
  // Erasing keeps the inner-to-outer order, so the first entry left is the deepest region that
  // holds all uses.
  const std::size_t target = common.front();
  if (target == declaration_region) return std::nullopt;
  const std::vector<std::size_t> target_chain = region_chain(index.regions, target);
  // The move may only go inwards: the declaration's region must surround the target, otherwise the
  // name is left alone.
  if (std::find(target_chain.begin(), target_chain.end(), declaration_region) == target_chain.end()) {
    return std::nullopt;
  }
  // An array that the iterations index, each its own element or the others', is shared
  // by them and cannot move into the loop.
  if (crosses_for_generate(index.regions, target_chain, declaration_region) &&
      std::any_of(uses.begin(), uses.end(), [&](std::size_t i) { return indexed_by_name(index.occurrences[i].token); })) {
    return std::nullopt;
  }
  // Only uses in the target's own declarative part matter for the position; those in nested
  // regions come after it anyway.
  const bool placement = std::any_of(uses.begin(), uses.end(), [&](std::size_t i) {
    const ScopeOccurrence& occurrence = index.occurrences[i];
    return occurrence.region == target && occurrence.in_declarative_part;
  });

  std::vector<SyntaxToken> tokens;
  subtree_tokens(declaration, tokens);
  if (tokens.empty()) return std::nullopt;
  const SyntaxNode& target_node = index.regions[target].node;
  Cut cut = cut_declaration(document, tokens, name, names);
  std::optional<TextEdit> insertion = build_insertion(document, target_node, cut.moved, placement);
  // Without a place to insert, the removal alone would delete the signal, so the whole record is
  // dropped.
  if (!insertion) return std::nullopt;

  NarrowScopeSignal record;
  record.name = as_written(name.text());
  record.region = region_description(document, target_node, record.per_iteration);
  record.edits.push_back(std::move(cut.removal));
  record.edits.push_back(std::move(*insertion));
  // The edits are put in ascending text order, whichever of the two comes first. Both hold offsets
  // into the unchanged text.
  std::stable_sort(record.edits.begin(), record.edits.end(), [](const TextEdit& a, const TextEdit& b) {
    return a.start != b.start ? a.start < b.start : a.end < b.end;
  });
  const treelex::TextRange range = treelex::token_text_range(name);
  // The reported range covers just this name, not the declaration, so several names of one list
  // get separate positions.
  record.start = range.start;
  record.end = range.end;
  return record;
}

std::vector<NarrowScopeSignal> find_narrow_scope_signals(const Document& document) {
  std::vector<NarrowScopeSignal> out;
  std::vector<SyntaxNode> architectures;
  descendants_of_kind(document.root, NodeKind::ArchitectureBody, architectures);
  for (const SyntaxNode& architecture : architectures) {
    // A new index per architecture keeps equal names in different architectures from being counted
    // together.
    ScopeIndex index;
    // The architecture must be region 0 before the walk starts, because the walk is given that
    // number and nested regions refer to it as their parent.
    index.regions.push_back({architecture, std::nullopt});
    collect_scope_uses(index, architecture, 0, false);
    for (const ScopeDeclaration& declaration : index.declarations) {
      const SyntaxNode list = treelex::child_node(declaration.node, NodeKind::IdentifierList);
      if (list.is_none()) continue;
      const std::vector<SyntaxToken> names = treelex::ast::IdentifierList(list).identifier_tokens().to_vector();
      for (const SyntaxToken& name : names) {
        // Each name is judged by itself, with the full list at hand so that the cut knows its
        // neighbours. The edits of every record are worked out against the original text, not
        // against the result of another record's edits.
        if (auto record = evaluate_signal_scope(document, index, declaration.node, declaration.region, name, names)) {
          out.push_back(std::move(*record));
        }
      }
    }
  }
  return out;
}

LintFindings check_lint_790(const Document& document, std::string_view path) {
  LintFindings findings;
  // The finding takes the name, region and position of the record; its edits are not used here.
  for (NarrowScopeSignal& record : find_narrow_scope_signals(document)) {
    std::string message = "Signal '" + record.name + "' is only used inside " + record.region;
    // In a for-generate the move changes the meaning from one shared signal to one per iteration,
    // so the message says so and does not simply suggest it.
    message += record.per_iteration
                   ? ": declared there, each iteration has one of its own instead of all of them sharing it"
                   : ", and can be declared there";
    findings.push_back(make_lint_finding(document, path, "lint_790", record.start, std::move(message)));
  }
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
