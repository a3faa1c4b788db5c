// Builders of layout pieces: one free function per piece kind, each appending to the arena
// and returning the new piece's id. The comments show the output flat and broken, with
// "|" marking the line length where it matters.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "doc/doc.hpp"

namespace dulko {

/// Prints nothing. Id 0 of every arena is the shared `Nil`.
inline DocId nil() { return 0; }

/// `text("end", true, w)` after "x": flat and broken "x end"; `space_before` is dropped at
/// the start of a line. `width` is the display width (of the last line when the text holds
/// line feeds). The text must outlive the arena (interned and tree texts do).
DocId text(Doc& doc, std::string_view text, bool space_before, std::uint64_t width);
/// The same measured here: `text_width(text, count_chars)`, in the pass that also looks for
/// a line feed.
DocId measured_text(Doc& doc, std::string_view text, bool space_before, bool count_chars);
/// A text owned by the arena (`text` is moved in), otherwise as `text`.
DocId owned_text(Doc& doc, std::string text, bool space_before, std::uint64_t width);
/// Gives the `Text` piece `id` its own `indentation` (blanks of the source): at the start
/// of a line it is written after them instead of after the layout's indentation.
DocId with_own_indentation(Doc& doc, DocId id, std::string_view indentation);

/// seq(a, softline, b): flat "ab", broken "a" / "b".
DocId softline(Doc& doc);
/// seq(a, spaces(3), b): "a   b"; dropped when a break or a line suffix is pending or
/// nothing was written yet.
DocId spaces(Doc& doc, std::uint64_t count);
/// seq(a, hardline, b): always "a" / "b".
DocId hardline(Doc& doc);
/// seq(a, empty_lines(1), b): always "a" / "" / "b"; merges with neighbouring breaks.
DocId empty_lines(Doc& doc, std::uint8_t count);
/// Prints nothing; every group around it breaks.
DocId break_parent(Doc& doc);
/// seq(a, line_suffix(" -- c"), b): "a -- c" / "b": held to the end of the current line.
DocId line_suffix(Doc& doc, std::string_view text);
/// `line_suffix` of a text owned by the arena.
DocId owned_line_suffix(Doc& doc, std::string text);

/// The items in order; ids of `nil()` are kept (they print nothing). Items that are one
/// piece (not an empty `seq`) and nils give that piece itself, which prints the same.
DocId seq(Doc& doc, std::span<const DocId> items);
DocId seq(Doc& doc, std::initializer_list<DocId> items);
/// nest(seq(softline, b)) after "a" at indent 0, size 2: flat "ab", broken "a" / "  b".
DocId nest(Doc& doc, DocId child);
/// "f(" align(seq(a, softline, b)): broken "f(a" / "  b" (lined up under a); beyond 40%
/// of the line length the continuation is two indent units deeper than the line instead.
DocId align(Doc& doc, DocId child);
/// group(id, seq(a, softline, b)): "ab" when it fits in the rest of the line, else
/// "a" / "b". `id` names the mode for `if_break`.
DocId group(Doc& doc, std::uint64_t id, DocId child);
/// if_break(g, ",", nil): "," when group g was printed broken, nothing when flat or not
/// yet printed.
DocId if_break(Doc& doc, std::uint64_t group_id, DocId broken, DocId flat);
/// first_that_fits(x, nest(seq(softline, x))) after "a <=": "a <= x" when x's first line
/// fits there, else "a <=" / "  x".
DocId first_that_fits(Doc& doc, DocId first, DocId second);
/// "s <=" wrap(x): "s <= x" when x fits flat; else "s <=" / "  x" when it fits there;
/// else x broken in place.
DocId wrap(Doc& doc, DocId child);
/// fill(a, softline, b, softline, c) at width 5 with 2-letter items:
/// "aa bb" / "cc": a separator breaks only when the content after it does not fit.
/// Cases: content k fits flat -> flat (measured with the rest of the document only when
/// it is the last item); separator k breaks when content k+1 does not fit flat.
DocId fill(Doc& doc, std::span<const DocId> items);

/// A piece built only when the printer reaches it (see `DeferredSource`): its pieces go
/// again once they are printed, so a long document's pieces never live at once. What it
/// stands for begins with a hard line.
DocId deferred(Doc& doc, std::uint32_t key);

/// `child` inside `n` nested `nest` pieces (`child` itself for 0).
DocId indent_levels(Doc& doc, DocId child, std::uint64_t n);

/// Whether the first thing `id` prints is a line break, as the printer descends to it.
bool starts_with_line_break(const Doc& doc, DocId id);

}  // namespace dulko
