// The format pipeline. Only the printed text is verified; the passes after verification
// work on lines of text.
#include "format/format_document.hpp"

#include <algorithm>

#include "align/trailing_comments.hpp"
#include "doc/printer.hpp"
#include "reflow/comment_reflow.hpp"
#include "document/format_toggles.hpp"
#include "format/formatter_state.hpp"
#include "format/nesting_stack.hpp"
#include "verify/verify_tokens.hpp"
#include "document/same_shape_document.hpp"
#include "document/token_positions.hpp"
#include "syntax/children.hpp"
#include "util/heap_pages.hpp"

namespace dulko {

namespace {

std::string to_crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The printed text holds no carriage returns, but directive lines restored from the
    // input may end in one; never double it.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

bool input_uses_crlf(std::string_view text) {
  const std::size_t lf = text.find('\n');
  return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r';
}

bool ends_in_open_block_comment(const Document& document) {
  if (document.tokens.empty()) return false;
  const auto trivia = document.tokens.back().trivia();
  if (trivia.empty() || trivia.back().kind() != treelex::TriviaKind::BlockComment) return false;
  const std::string_view t = trivia.back().text();
  return t.size() < 4 || !t.ends_with("*/");
}

// The gaps before the comments that `edits` resize as the tree's respacings: none when a
// gap is not one run of spaces in the tree.
std::optional<std::vector<treelex::GapRespacing>> gap_respacings(std::string_view text,
                                                                 std::span<const CommentGapEdit> edits) {
  std::vector<treelex::GapRespacing> respacings;
  respacings.reserve(edits.size());
  for (const CommentGapEdit& e : edits) {
    const std::string_view gap = text.substr(e.code_end, e.comment - e.code_end);
    if (gap.empty() || gap.find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    respacings.push_back({e.token, gap.size(), e.spaces});
  }
  return respacings;
}

// The document of `verified`'s text, whose gaps before the comments `respacings` resized
// after its tree was made, from that tree with the gaps resized instead of a new parse:
// none (`verified` keeps its tree, not its token list) when the tree refuses.
// The text is taken over only when the document is made.
std::optional<Document> respaced_document(Document& verified, std::span<const treelex::GapRespacing> respacings,
                                          bool list_tokens) {
  // The token list holds a handle to the tree: the tree's last handle alone may move it.
  verified.tokens.clear();
  treelex::SyntaxNode root = std::move(verified.root);
  if (!treelex::respace_token_gaps(root, respacings)) {
    verified.root = std::move(root);
    return std::nullopt;
  }
  Document out;
  out.root = std::move(root);
  if (list_tokens) fill_token_list(out);
  out.is_utf8 = verified.is_utf8;
  out.revision = verified.revision;
  out.text = std::move(verified.text);
  return out;
}

// From this size on the items of lists are built as they print, not only design units.
constexpr std::size_t kDeferItemsFromBytes = std::size_t{1} << 18;

}  // namespace

void prepare_formatter_state(FormatterState& state, const Document& document, const FormatSettings& settings,
                             const NodeKindIndex* index) {
  state.toggles = formatter_off_regions(document.tokens);
  state.settings = &settings;
  state.document = &document;
  state.possible_break_tree = document.root ? treelex::detail::ChildAccess::tree(document.root).get() : nullptr;
  state.possible_break_answers.clear();
  // The positions serve the blank-line rules only: the layout finds a token's index by
  // its id, so a large file's table goes before the layout starts.
  const TokenPositions positions(document.tokens);
  state.blank_line_policies = collect_token_blank_line_policies(document, settings.blank_lines, positions, index);
  state.count_chars = document.is_utf8;
  state.revision = document.revision;
  state.trivia_emitted.reserve(document.text.size() + 1);
  state.item_starts.reserve(document.text.size() + 1);
}

FormatResult format_document(const Document& document, const FormatSettings& settings) {
  return format_document(document, settings, FormatExtras{});
}

FormatResult format_document(const Document& document, const FormatSettings& settings, const FormatExtras& extras) {
  if (has_syntax_failure(document)) {
    return FormatError(FormatSyntaxErrors{document.parse_messages});
  }
  for (const treelex::SyntaxToken& token : document.tokens) {
    if (token.kind() == treelex::TokenKind::ToolDirective || token.kind() == treelex::TokenKind::Unknown) {
      return FormatError(FormatUnformattable{"tool directives must be on a line of their own", text_start(token)});
    }
  }
  std::string printed;
  {
    // Design units and the items of long lists are built as the printer reaches them and
    // go once printed, so a file's pieces never live at once; the per-token tables go
    // before the printed text is parsed again.
    FormatterState state;
    prepare_formatter_state(state, document, settings, extras.node_index);
    if (extras.index_read) extras.index_read();
    state.defer_units = true;
    // Deferring an item costs a little; a small file's pieces are few anyway.
    state.defer_items = document.text.size() >= kDeferItemsFromBytes;
    // Room for the pieces at once, about two and a half per token; with items deferred
    // only the pieces around one item live at a time, and the arena grows to those.
    const std::size_t pieces = 3 * (state.defer_items ? std::size_t{1} << 12 : document.tokens.size());
    state.doc.nodes.reserve(pieces + 1);
    state.doc.children.reserve(pieces);
    FormatterLayoutSource source(state);
    // Levels are counted only in a tree deep enough for them to matter: a shallower one
    // is laid out here whatever its count.
    const std::size_t levels = tree_depth_at_most(document.root, max_levels_on_caller_stack)
                                   ? std::size_t{0}
                                   : tree_nesting_levels(document.root);
    const bool laid_out = run_with_nesting_stack(levels, [&] {
      state.doc.root = format_node(state, document.root);
      propagate_breaks(state.doc);
      // The printed text is about as long as the input: room for it at once keeps it from
      // being moved while it grows.
      printed = print_doc(state.doc, print_options(settings), state.next_group_id, source,
                          document.text.size() + document.text.size() / 8 + 4096);
    });
    if (!laid_out) {
      return FormatError(FormatUnformattable{"nesting too deep: no thread with a stack for " +
                                                 std::to_string(levels) + " levels could be started",
                                             tree_nesting(document.root).deepest_offset});
    }
  }
  // A final line feed after an unterminated block comment would become part of the
  // comment and change it; such a text keeps its end as it is.
  if (ends_in_open_block_comment(document) && !printed.empty() && printed.back() == '\n') printed.pop_back();

  const bool crlf = settings.line_separator ? *settings.line_separator == LineSeparator::Crlf
                                            : input_uses_crlf(document.text);
  std::optional<VerifiedTokens> verified;
  treelex::TreeShape shape;
  if (extras.disposable == &document) {
    if (extras.before_release) extras.before_release();
    // The input's nodes are kept for the printed text, its token records and trivia go.
    // A kept shape holds the tokens' kinds and texts: verification keeps only the comments.
    shape = release_syntax_keeping_shape(*extras.disposable, [&](const treelex::TokenList& tokens, bool kept) {
      verified.emplace(tokens, !kept);
    });
    if (extras.disposable_text) std::string().swap(extras.disposable->text);
    release_free_heap();
  }
  // The parse takes the printed text over; later passes read it from there, so a large
  // file's text is held once until a pass changes it. Printed from the input's tokens, the
  // text normally holds them all, and the input's tree then gives the nodes.
  // The verified tokens go before the printed text's token list is made.
  // A shape still held after the parse was not used, and gives the input's texts.
  bool from_shape = false;
  Document reparsed = shape ? build_document_like(shape, std::move(printed), false)
                            : build_document_like(document, std::move(printed), &from_shape);
  if (!reparsed.parse_messages.empty() && document.parse_messages.empty()) {
    return FormatError(FormatInternal{"formatted output does not parse: " + reparsed.parse_messages.front().message});
  }
  std::optional<std::string> difference;
  if (!verified) {
    // A tree built from the input's shape holds the input's kinds and texts already.
    difference = compare_tokens(document.tokens, reparsed.tokens, from_shape);
  } else if (reparsed.tokens.empty()) {
    difference = compare_tokens(*verified, shape ? &shape : nullptr, reparsed.root);
  } else {
    difference = compare_tokens(*verified, shape ? &shape : nullptr, reparsed.tokens);
  }
  if (difference) return FormatError(FormatInternal{std::move(*difference)});
  verified.reset();
  if (extras.parsed == nullptr || !extras.unlisted_tokens) fill_token_list(reparsed);

  // Only white space before trailing comments changes, so the verified tokens stay.
  // When no later pass changes the text, the alignment edits the verified text itself,
  // and its edits say where the verified tree moves.
  const bool later_passes = settings.reflow_comments || !document.directive_patches.empty() || crlf;
  std::optional<std::string> changed;
  if (reparsed.parse_messages.empty() && trailing_comment_alignment_enabled(settings)) {
    const std::vector<CommentGapEdit> gap_edits = trailing_comment_gap_edits(reparsed.text, reparsed, settings);
    if (extras.disposable == &document) release_free_heap();
    if (!gap_edits.empty() && later_passes) {
      std::string aligned = with_comment_gap_edits(reparsed.text, gap_edits);
      if (aligned != reparsed.text) changed = std::move(aligned);
    } else if (!gap_edits.empty()) {
      const auto respacings = gap_respacings(reparsed.text, gap_edits);
      // Edits may only restate the spacing that is there already.
      const bool moves = !respacings || std::any_of(respacings->begin(), respacings->end(),
                                                    [](const treelex::GapRespacing& r) { return r.was != r.spaces; });
      if (moves) {
        make_comment_gap_edits(reparsed.text, gap_edits);
        if (extras.parsed == nullptr) return std::move(reparsed.text);
        if (respacings) {
          if (std::optional<Document> moved = respaced_document(reparsed, *respacings, !extras.unlisted_tokens)) {
            extras.parsed->emplace(std::move(*moved));
            return std::string();
          }
        }
        changed = std::move(reparsed.text);
      }
    }
  }
  const auto current = [&]() -> std::string_view { return changed ? std::string_view(*changed) : reparsed.text; };
  if (settings.reflow_comments) changed = reflow_comment_runs(current(), settings);
  if (!document.directive_patches.empty()) changed = restore_tool_directives(current(), document.directive_patches);

  if (crlf) changed = to_crlf(current());
  // A parse handed to the caller holds the text, so it is not copied into the result too.
  if (!changed) {
    if (extras.parsed == nullptr) return std::move(reparsed.text);
    extras.parsed->emplace(std::move(reparsed));
    return std::string();
  }
  if (extras.parsed != nullptr && *changed == reparsed.text) {
    extras.parsed->emplace(std::move(reparsed));
    return std::string();
  }
  // The passes after verification move only white space and comment text, so the
  // changed text takes its nodes from the verified one; restored directives are patched
  // again as a parse patches them, and then match it too.
  if (extras.parsed != nullptr) {
    treelex::TreeShape verified_shape = release_syntax_keeping_shape(reparsed);
    std::string().swap(reparsed.text);
    extras.parsed->emplace(build_document_like(verified_shape, std::move(*changed), !extras.unlisted_tokens));
    return std::string();
  }
  return std::move(*changed);
}

FormattedDocument format_and_parse_spent(Document& document, const Config& config,
                                         std::function<void()> before_release) {
  std::optional<Document> parsed;
  FormatResult result = format_document(document, config.format_settings,
                                        FormatExtras{nullptr, &parsed, &document, std::move(before_release), true});
  if (auto* text = std::get_if<std::string>(&result)) {
    if (parsed) return FormattedDocument(std::in_place_index<0>, std::move(*parsed));
    return FormattedDocument(std::in_place_index<0>, build_document(std::move(*text)));
  }
  return FormattedDocument(std::in_place_index<1>, std::move(std::get<FormatError>(result)));
}

namespace {

class PipelineFormatter final : public DocumentFormatter {
 public:
  FormatResult format_document(const Document& document, const Config& config) const override {
    return dulko::format_document(document, config.format_settings);
  }

  FormattedDocument format_and_parse(const Document& document, const Config& config,
                                     const NodeKindIndex* index) const override {
    std::optional<Document> parsed;
    FormatResult result = dulko::format_document(document, config.format_settings, FormatExtras{index, &parsed});
    if (auto* text = std::get_if<std::string>(&result)) {
      if (parsed) return FormattedDocument(std::in_place_index<0>, std::move(*parsed));
      return FormattedDocument(std::in_place_index<0>, build_document_like(document, std::move(*text)));
    }
    return FormattedDocument(std::in_place_index<1>, std::move(std::get<FormatError>(result)));
  }

  FormattedDocument format_and_parse_spent(Document& document, const Config& config, NodeKindIndex* index,
                                           const std::function<void()>& before_release) const override {
    std::optional<Document> parsed;
    FormatExtras extras{index, &parsed, &document, before_release, true};
    // The index goes with the document; on a large file it would wait through the layout.
    if (index != nullptr) extras.index_read = [index] { *index = NodeKindIndex(); };
    FormatResult result = dulko::format_document(document, config.format_settings, extras);
    if (auto* text = std::get_if<std::string>(&result)) {
      if (parsed) return FormattedDocument(std::in_place_index<0>, std::move(*parsed));
      return FormattedDocument(std::in_place_index<0>, build_document(std::move(*text)));
    }
    return FormattedDocument(std::in_place_index<1>, std::move(std::get<FormatError>(result)));
  }
};

}  // namespace

const DocumentFormatter& pipeline_formatter() {
  static const PipelineFormatter formatter;
  return formatter;
}


}  // namespace dulko
