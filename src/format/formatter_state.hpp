// The state of one run of the token-level formatter and the entry points of the node walk,
// token layout and comment placement that every construct layout builds on.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/format_settings.hpp"
#include "doc/doc.hpp"
#include "doc/doc_builders.hpp"
#include "doc/printer.hpp"
#include "document/format_toggles.hpp"
#include "document/leading_comments.hpp"
#include "document/token_text_starts.hpp"
#include "format/offset_set.hpp"
#include "format/slot_map.hpp"
#include "document/document.hpp"
#include "rules/blank_line_pass.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// Extra spaces written around one token by the list alignments.
struct TokenPadding {
  /// The spaces count only when group `group` breaks.
  bool when_broken = false;
  std::uint64_t group = 0;
  std::uint64_t before = 0;
  std::uint64_t after = 0;
};

/// The token's leading comments without the trailing ones and the blank lines before each
/// comment and before the token.
struct LeadingCommentPlan {
  std::vector<CommentPiece> comments;
  std::vector<std::uint64_t> blank_lines;
  std::uint64_t breaks_after_last = 0;
};

/// Everything one formatting run carries; offsets are token text starts.
struct FormatterState {
  std::vector<FormatToggle> toggles;
  const FormatSettings* settings = nullptr;
  const Document* document = nullptr;
  OffsetSet trivia_emitted;
  OffsetSet item_starts;
  /// The paddings written so far; an entry never moves once made.
  std::deque<TokenPadding> token_padding;
  /// For the tokens that have one, by index, 1 + the position of its entry in
  /// `token_padding` (most tokens have none).
  SlotMap padding_slots;
  /// The blank-line policy above each token by index (`collect_token_blank_line_policies`).
  std::vector<std::optional<BlankLinePolicy>> blank_line_policies;
  /// The last tokens of the clause items being laid out, by text start: their trailing
  /// comments are placed by the item.
  FewOffsets deferred_trailing;
  /// What the pragma patterns say of the leading comments of a token, two bits a comment:
  /// an item's comments are planned once to cut its run and once to be placed, and the
  /// patterns are the costly part. By token index, 1 + the position in `pragma_edges`.
  SlotMap pragma_edge_slots;
  std::vector<std::uint64_t> pragma_edges;
  /// Whether a node's layout may begin with a line break, by node id of the document's
  /// tree (`possible_break_tree`), made for all its nodes at the first question: 1 no, 2 yes.
  std::vector<std::uint8_t> possible_break_answers;
  const void* possible_break_tree = nullptr;
  /// Where the text of each token of that tree starts, by token id, made with those
  /// answers (`make_tree_tables`): the layout asks for nearly every token and node.
  TokenTextStarts text_starts;
  /// Whether `text_starts` serves indices of `document->tokens` too (a list of that whole tree).
  bool text_starts_by_index = false;
  std::uint64_t next_group_id = 0;
  bool count_chars = true;
  treelex::VhdlRevision revision = treelex::VhdlRevision::Vhdl2008;
  /// The arena every piece of this run goes into.
  Doc doc;
  /// The plan that placing a token's comments fills, kept so that its lists are made once
  /// per run rather than per commented token.
  LeadingCommentPlan comment_plan;
  /// The pieces that the layouts of the nodes being laid out have gathered so far, each
  /// node's above those of the nodes around it (`PieceRun`).
  std::vector<DocId> piece_stack;
  /// Whether design units, and the items of item lists, are laid out as `Deferred`
  /// pieces, built only when the printer reaches them (`FormatterLayoutSource`), so that a
  /// file's pieces never live at once. Off, the whole layout is built before it prints.
  bool defer_units = false;
  bool defer_items = false;
  /// Where the token stands in the document's token list (a token of another tree: where
  /// the document's token with its text start does).
  std::optional<std::size_t> index_of(const treelex::SyntaxToken& token) const {
    if (const auto index = document->tokens.index_of(token)) return index;
    return index_in_other_tree(token);
  }
  std::optional<std::size_t> index_in_other_tree(const treelex::SyntaxToken& token) const;
  /// The token before `token` in the document, or none.
  treelex::SyntaxToken previous_of(const treelex::SyntaxToken& token) const;

  std::uint64_t take_group_id() { return next_group_id++; }
  /// The padding of `document->tokens[index]`, or null.
  const TokenPadding* find_padding_at(std::size_t index) const {
    const std::uint32_t slot = padding_slots.find(static_cast<std::uint32_t>(index));
    return slot == 0 ? nullptr : &token_padding[slot - 1];
  }
  /// A text piece measured with this document's width rule.
  DocId text_piece(std::string_view text, bool space_before);
};

/// The pieces one layout gathers, on top of the run's `piece_stack`. A layout it calls
/// gathers above them and is gone again before it returns, so they stay one run; they go
/// when this does. Read them only through `items()`, which the stack's growth moves.
class PieceRun {
 public:
  explicit PieceRun(FormatterState& state) : stack_(state.piece_stack), base_(state.piece_stack.size()) {}
  ~PieceRun() { stack_.resize(base_); }
  PieceRun(const PieceRun&) = delete;
  PieceRun& operator=(const PieceRun&) = delete;

  void push_back(DocId piece) { stack_.push_back(piece); }
  bool empty() const { return stack_.size() == base_; }
  std::span<const DocId> items() const { return {stack_.data() + base_, stack_.size() - base_}; }

 private:
  std::vector<DocId>& stack_;
  std::size_t base_;
};

/// Builds the deferred pieces of a formatting run while it prints.
class FormatterLayoutSource final : public DeferredSource {
 public:
  explicit FormatterLayoutSource(FormatterState& state) : state_(state) {}
  DocId expand(Doc& doc, std::uint32_t key) override;
  std::uint64_t group_count() const override { return state_.next_group_id; }

 private:
  FormatterState& state_;
};

// Node walk.

/// Makes `possible_break_answers` and `text_starts` of the document's tree.
void fill_tree_tables(FormatterState& state);
/// `fill_tree_tables` when they are not made yet for the current document. In line: it
/// is asked for every token laid out.
inline void make_tree_tables(FormatterState& state) {
  if (state.possible_break_answers.empty() && state.possible_break_tree != nullptr) fill_tree_tables(state);
}

/// The layout of one node, its leading comments included.
DocId format_node(FormatterState& state, const treelex::SyntaxNode& node);
/// The pieces that the `Deferred` piece of `key` stands for (see `defer_units`): a line
/// break, then the layout of the design unit or item `key` names (an entry of its
/// parent's children in the tree), whose item start is recorded already.
DocId expand_deferred(FormatterState& state, std::uint32_t key);
/// Whether `seq` of `piece` and nils gives `piece` itself: it prints something.
inline bool stands_alone(const Doc& doc, DocId piece) {
  const DocNode& n = doc.nodes[piece];
  return n.tag != DocTag::Nil && !(n.tag == DocTag::Seq && n.b == 0);
}
/// `format_node` of the only child of a node being laid out.
DocId format_only_child(FormatterState& state, const treelex::SyntaxNode& child);
/// The layout of a node whose first token's leading trivia is already placed.
DocId format_children(FormatterState& state, const treelex::SyntaxNode& node);
/// The general layout of a node's children for the kinds `format_children` leaves alone.
DocId format_node_body(FormatterState& state, const treelex::SyntaxNode& node);
/// The one child of node `node` of `tree` as which `format_node_body` lays the node out
/// (a wrapper of one inline node, such as a name in an expression), or none.
std::optional<std::uint32_t> inline_only_child(const treelex::detail::TreeData& tree, std::uint32_t node);
/// `format_node_body` of a node that is no such wrapper.
DocId format_node_items(FormatterState& state, const treelex::SyntaxNode& node);
/// `format_node_body` of such a wrapper, from the `format_only_child` of its child.
inline DocId as_only_child_body(FormatterState& state, DocId only_child) {
  return stands_alone(state.doc, only_child) ? only_child : seq(state.doc, {only_child});
}
/// A declarative or statement part: each child node on a line of its own, `levels`
/// levels deeper.
DocId format_item_list(FormatterState& state, const treelex::SyntaxNode& node, std::uint64_t levels);
/// Anchors of declaration items: the first declared name and the `:=` of the initial
/// value (the colon is `colon_token` of the rule layer); none when the item lacks it.
treelex::SyntaxToken declaration_name_token(const treelex::SyntaxNode& node);
treelex::SyntaxToken initial_value_token(const treelex::SyntaxNode& node);
/// One piece per element: `format_token` for tokens, `format_node` for nodes.
std::vector<DocId> format_elements(FormatterState& state, std::span<const treelex::SyntaxElement> elements);
/// `seq` of those pieces, gathered on the run's piece stack.
DocId seq_of_elements(FormatterState& state, std::span<const treelex::SyntaxElement> elements);
/// Wrap(doc) with `use_wrap`, else Group(Nest(Seq[SoftLine, doc])).
DocId continuation_doc(FormatterState& state, DocId doc, bool use_wrap);

bool is_object_declaration(const treelex::SyntaxNode& node);
bool is_named_association_head(const treelex::SyntaxNode& node);
bool is_aggregate_like(const treelex::SyntaxNode& node);

// List alignment.

/// Whether the flat measure reached the stop token, and the width before it.
struct FlatWidth {
  bool reached = false;
  std::uint64_t width = 0;
};

/// One item of an aligned run and the token whose column is aligned.
struct AlignItem {
  treelex::SyntaxNode node;
  treelex::SyntaxToken anchor;
  /// Columns that earlier alignments of the item added before the anchor.
  std::uint64_t extra = 0;
  /// Set by `align_items`: the spaces it added before the anchor.
  std::uint64_t added = 0;
};

/// The one-line width of `node` from its first token up to `stop`.
FlatWidth flat_width_until(FormatterState& state, const treelex::SyntaxNode& node, const treelex::SyntaxToken& stop);
/// Colons, arrows, modes and default values of one list's items, as `token_padding`.
void align_list_tokens(FormatterState& state, std::span<const treelex::SyntaxElement> elements, bool when_broken,
                       std::uint64_t group);
/// Aligns each item's anchor to one column, setting the `added` of each item.
void align_items(FormatterState& state, std::span<AlignItem> items, bool compact);

// Token layout.

/// Leading trivia, padding before, text, padding after, trailing trivia.
DocId format_token(FormatterState& state, const treelex::SyntaxToken& token);
/// Whether one space separates the token from the one before it.
bool needs_space_before(const FormatterState& state, const treelex::SyntaxToken& token);
/// The same with the token before `token` already found (`prev`, null for none).
bool needs_space_between(const FormatterState& state, const treelex::SyntaxToken* prev,
                         const treelex::SyntaxToken& token);
/// The same with the token before being `document->tokens[before]`, read without a handle.
bool needs_space_after_entry(const FormatterState& state, std::size_t before, const treelex::SyntaxToken& token);
/// The token's output spelling: keywords in their configured case, everything else as
/// written. Points into the interner or into `owned`.
std::string_view token_output_text(const FormatSettings& settings, const treelex::SyntaxToken& token,
                                   std::string& owned);
/// `count` spaces, only when group `group` breaks if `when_broken` is set.
DocId padding_doc(FormatterState& state, std::uint64_t count, bool when_broken, std::uint64_t group);
/// Whether a token-pair rule's token name `name` matches `token`.
bool token_text_equals(std::string_view name, const treelex::SyntaxToken& token);

// Comments.

/// Fills `plan` (its lists emptied first, their room kept) with the plan of `token`.
void plan_leading_comments(FormatterState& state, const treelex::SyntaxToken& token, LeadingCommentPlan& plan);
/// What item runs read of that plan: whether it has a blank line, and a comment.
struct LeadingPlanFacts {
  bool blank_line = false;
  bool comments = false;
};
LeadingPlanFacts leading_plan_facts(FormatterState& state, const treelex::SyntaxToken& token);
/// What a comment does to pragma regions; open patterns are tried first.
enum class PragmaRegionEdge : std::uint8_t { Opens, Closes, Neither };

/// Whether an open pattern or a close pattern matches the comment.
PragmaRegionEdge pragma_region_state(const std::optional<PragmaRegionPatterns>& patterns, std::string_view text);

/// Whether the first comment that `token` keeps as leading stands on the line of the token
/// before it (a block comment that `token` follows on that line). A line break written
/// between such a comment and `token` would make it trail the token before instead.
bool leading_comment_on_previous_line(FormatterState& state, const treelex::SyntaxToken& token);

DocId format_leading_trivia(FormatterState& state, const treelex::SyntaxToken& token);
/// The same for a token whose text start the caller already has.
DocId format_leading_trivia(FormatterState& state, const treelex::SyntaxToken& token, std::uint64_t start);
/// `leading`, the placed leading trivia of `token`, as it goes before `body`, the layout that
/// starts with `token`: when `body` begins with a line break and the first comment stands on
/// the previous token's line, the comments start a line of their own.
DocId leading_trivia_before(FormatterState& state, const treelex::SyntaxToken& token, DocId leading, DocId body);
DocId format_trailing_trivia(FormatterState& state, const treelex::SyntaxToken& token);
DocId trailing_comment_doc(FormatterState& state, const treelex::SyntaxToken& token);
/// The same two with the token's index in the document's token list already found.
DocId format_trailing_trivia(FormatterState& state, const treelex::SyntaxToken& token,
                             std::optional<std::size_t> index);
DocId trailing_comment_doc(FormatterState& state, const treelex::SyntaxToken& token, std::optional<std::size_t> index);

/// Whether formatting is on at `offset`.
bool formatting_enabled_at(const FormatterState& state, std::uint64_t offset);

}  // namespace dulko
