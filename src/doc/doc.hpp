// The layout document: pieces that say which texts follow each other, where lines may or
// must break and how deep continuation lines go. Pieces live in one arena per document,
// so building a file's layout allocates per file, not per token; the pieces of a
// `Deferred` piece join the arena when the printer reaches it and leave once printed.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dulko {

/// Index of a piece in its `Doc` arena.
using DocId = std::uint32_t;

/// The kind of a piece, in fixed tag order.
enum class DocTag : std::uint8_t {
  Nil = 0,
  Text = 1,
  SoftLine = 2,
  Spaces = 3,
  HardLine = 4,
  EmptyLines = 5,
  BreakParent = 6,
  LineSuffix = 7,
  Seq = 8,
  Nest = 9,
  Align = 10,
  Group = 11,
  IfBreak = 12,
  FirstThatFits = 13,
  Wrap = 14,
  Fill = 15,
  Deferred = 16,
};

/// One piece. Field use by tag:
/// - `Text`: `flag` space_before, `value` width, `text()`, `line_feed` 1 when the text holds a
///   line feed, `a` 0, or 1 + the length of the indentation that the text begins with and
///   that replaces the layout's indentation at the start of a line (elsewhere it is not
///   written);
/// - `Spaces`: `value` count; `EmptyLines`: `flag` count; `LineSuffix`: `text()`;
/// - `Seq`, `Fill`: items are `Doc::children[a .. a + b)`;
/// - `Nest`, `Align`: child `a`; `Group`: child `a`, `flag` broken, `value` id;
/// - `IfBreak`: `a` broken alternative, `b` flat alternative, `value` group id;
/// - `FirstThatFits`: `a` first, `b` second; `Wrap`: child `a`, `flag` has_break;
/// - `Deferred`: `a` a key from which the printer's `DeferredSource` builds the pieces when
///   the printer comes to them. Those pieces must begin with a hard line as the printer
///   descends to them: until they are built, the piece acts as that line.
/// `breaks` is 1 when the piece holds a forced break that reaches the groups around it (as
/// `propagate_breaks` finds it); the builders set it, and the flags of `Group` and `Wrap`,
/// from the children they are given.
/// `value` holds 32 bits (larger widths and counts are cut to the largest). A text keeps its
/// length in `b` (no piece text comes near 4 GiB), which keeps a piece at 24 bytes: the
/// printer's and the break pass's walks are bound by memory, and a large file's layout
/// holds millions of pieces.
struct DocNode {
  DocTag tag = DocTag::Nil;
  std::uint8_t flag = 0;
  std::uint8_t line_feed = 0;
  std::uint8_t breaks = 0;
  DocId a = 0;
  DocId b = 0;
  std::uint32_t value = 0;
  const char* text_data = nullptr;

  /// The text of a `Text` or `LineSuffix` piece.
  std::string_view text() const { return {text_data, b}; }
  void set_text(std::string_view t) {
    text_data = t.data();
    b = static_cast<std::uint32_t>(t.size());
  }
};

static_assert(sizeof(DocNode) == 24);

/// An arena of pieces with one root. A piece may be referenced from two places (the two
/// alternatives of a `FirstThatFits`); that reads exactly as a copy of the piece would,
/// texts and group ids included.
struct Doc {
  std::vector<DocNode> nodes;
  /// Item lists of `Seq` and `Fill` pieces, each a contiguous span.
  std::vector<DocId> children;
  /// Texts made while building (keyword spellings, joined comments). A deque never moves
  /// its elements, so views into them stay valid.
  std::deque<std::string> owned_texts;
  DocId root = 0;

  Doc();
  /// Back to the state of a new arena, keeping the room of its lists for the next use.
  void clear();
  const DocNode& node(DocId id) const { return nodes[id]; }
  DocNode& node(DocId id) { return nodes[id]; }
  /// The items of a `Seq` or `Fill`.
  std::span<const DocId> items(DocId id) const {
    const DocNode& n = nodes[id];
    return {children.data() + n.a, n.b};
  }
};

/// The display width of `text`: a tab advances to the next multiple of 4, a line feed
/// resets to 0, every other byte counts 1, except UTF-8 continuation bytes when
/// `count_chars` is set. For a text with line feeds this is the width of its last line.
std::uint64_t text_width(std::string_view text, bool count_chars);

/// A readable dump of the piece tree under `id` in builder notation, for test failures:
/// `seq(text("a"), group#0(nest(softline)))`.
std::string to_debug_string(const Doc& doc, DocId id);
/// The dump of the whole document from its root.
std::string to_debug_string(const Doc& doc);

}  // namespace dulko
