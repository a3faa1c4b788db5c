// Printer cases: a layout built with the builders, a line length, and the exact text.
#include "doc/printer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/doc_builders.hpp"

namespace dulko {
namespace {

// Shorthand for a text piece whose width is measured in characters; sp asks for a space before the
// text, which the printer drops at the start of a line.
DocId t(Doc& d, const char* s, bool sp = false) { return text(d, s, sp, text_width(s, true)); }

// One layout with the line length to print it at and the text it must give.
struct Case {
  const char* name;
  // Builders draw group ids from the shared counter, whose final value tells the printer how many
  // groups there are.
  std::function<DocId(Doc&, std::uint64_t& groups)> build;
  // Replaces the line length in options, so a row that sets options need not keep the two in step.
  std::uint64_t width;
  // A null pointer marks the row whose text is computed in the test instead of written out.
  const char* expected;
  PrintOptions options = {};
};

std::vector<Case> cases() {
  return {
      {"nil prints nothing", [](Doc&, std::uint64_t&) { return nil(); }, 80, ""},
      {"only breaks print nothing",
       [](Doc& d, std::uint64_t&) { return seq(d, {hardline(d), empty_lines(d, 2)}); }, 80, ""},
      {"leading and trailing breaks vanish",
       [](Doc& d, std::uint64_t&) { return seq(d, {hardline(d), t(d, "a"), empty_lines(d, 3)}); }, 80, "a\n"},
      {"hard line then one empty line gives one empty line",
       [](Doc& d, std::uint64_t&) { return seq(d, {t(d, "a"), hardline(d), empty_lines(d, 1), t(d, "b")}); }, 80,
       "a\n\nb\n"},
      {"spaces before a hard line stay",
       [](Doc& d, std::uint64_t&) { return seq(d, {t(d, "a"), spaces(d, 3), hardline(d), t(d, "b")}); }, 80,
       "a   \nb\n"},
      {"spaces after a hard line are dropped",
       [](Doc& d, std::uint64_t&) { return seq(d, {t(d, "a"), hardline(d), spaces(d, 3), t(d, "b")}); }, 80,
       "a\nb\n"},
      {"space_before at line start is dropped",
       [](Doc& d, std::uint64_t&) { return seq(d, {t(d, "a"), hardline(d), t(d, "b", true), t(d, "c", true)}); }, 80,
       "a\nb c\n"},
      {"line suffix ends the line and the next text starts a new one",
       [](Doc& d, std::uint64_t&) {
         // The suffix closes the line, so "y" starts a new one with the two columns of the nest,
         // and the space it asks for is dropped.
         return seq(d, {t(d, "x;"), line_suffix(d, " -- c"), nest(d, t(d, "y", true))});
       },
       80, "x; -- c\n  y\n"},
      {"group with a line feed text always breaks",
       [](Doc& d, std::uint64_t& g) {
         // The width is passed by hand as 1 and the line length is 80, so it is the line feed
         // inside the text that breaks the group, not a lack of room.
         return group(d, g++, seq(d, {t(d, "a"), softline(d), text(d, "b\nc", false, 1)}));
       },
       80, "a\nb\nc\n"},
      {"group reaching the line length exactly fits",
       [](Doc& d, std::uint64_t& g) { return group(d, g++, seq(d, {t(d, "abcde"), softline(d), t(d, "fghij", true)})); },
       11, "abcde fghij\n"},
      {"group one column over breaks",
       [](Doc& d, std::uint64_t& g) { return group(d, g++, seq(d, {t(d, "abcde"), softline(d), t(d, "fghij", true)})); },
       10, "abcde\nfghij\n"},
      {"nest indents the broken line",
       [](Doc& d, std::uint64_t& g) {
         // Flat, "abbbb" takes 5 columns and the limit is 3. The soft line lies inside the nest,
         // so the line it opens is indented by two.
         return group(d, g++, seq(d, {t(d, "a"), nest(d, seq(d, {softline(d), t(d, "bbbb")}))}));
       },
       3, "a\n  bbbb\n"},
      {"align lines up under the start column",
       [](Doc& d, std::uint64_t& g) {
         // The alignment starts at column 2, after "f(". Flat, the text would take 10 columns
         // against a limit of 6, so "bbb" moves under "aaa".
         return seq(d, {t(d, "f("),
                        group(d, g++, align(d, seq(d, {t(d, "aaa"), softline(d), t(d, "bbb", true)}))),
                        t(d, ")")});
       },
       6, "f(aaa\n  bbb)\n"},
      {"align beyond 40 percent falls back to a double indent",
       [](Doc& d, std::uint64_t& g) {
         std::string pad(49, 'x');
         // The padding is made at run time, so the document owns it and the piece is built from
         // that copy, as the local string ends with this lambda.
         d.owned_texts.push_back(pad);
         // Forty percent of 120 is 48, and the alignment would start at column 49, so the broken
         // line gets four spaces instead. The forced break is needed because the text would
         // otherwise fit on one line.
         return seq(d, {text(d, d.owned_texts.back(), false, 49),
                        group(d, g++, align(d, seq(d, {t(d, "a"), softline(d), t(d, "b"), break_parent(d)})))});
       },
       120, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxa\n    b\n"},
      {"align at 48 columns is used",
       [](Doc& d, std::uint64_t& g) {
         // Column 48 is exactly the limit and still counts as allowed, so "b" stands under "a".
         std::string pad(48, 'x');
         d.owned_texts.push_back(pad);
         return seq(d, {text(d, d.owned_texts.back(), false, 48),
                        group(d, g++, align(d, seq(d, {t(d, "a"), softline(d), t(d, "b"), break_parent(d)})))});
       },
       120,
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxa\n                                                b\n"},
      {"smart tabs write levels as tabs and alignment as spaces",
       [](Doc& d, std::uint64_t&) {
         // The outer nest becomes one tab. The alignment adds five spaces for "abcde", and the
         // nest inside the alignment adds two more spaces, not a second tab, so "z" stands behind
         // a tab and seven spaces.
         return nest(d, seq(d, {t(d, "abcde"),
                                align(d, seq(d, {t(d, "x"), hardline(d), t(d, "y"),
                                                 nest(d, seq(d, {hardline(d), t(d, "z")}))}))}));
       },
       80, "\tabcdex\n\t     y\n\t       z\n", PrintOptions{80, 2, true, false}},
      {"fill wraps only before the item that would pass",
       [](Doc& d, std::uint64_t&) {
         // A fill decides at each soft line by itself: "aa bb" takes exactly 5 columns and stays,
         // while adding " cc" would reach 8, so that break alone is taken.
         std::vector<DocId> items{t(d, "aa"), softline(d), t(d, "bb", true), softline(d), t(d, "cc", true)};
         return fill(d, items);
       },
       5, "aa bb\ncc\n"},
      {"if_break of an unprinted group is flat",
       [](Doc& d, std::uint64_t& g) {
         // The id is drawn first because both pieces name it. The choice is printed before its
         // group has a mode, and then counts as flat although the group breaks later.
         const std::uint64_t later = g++;
         return seq(d, {if_break(d, later, t(d, "B"), t(d, "F")),
                        group(d, later, seq(d, {t(d, "x"), hardline(d), t(d, "y")}))});
       },
       80, "Fx\ny\n"},
      {"if_break after a broken group picks the broken alternative",
       [](Doc& d, std::uint64_t& g) {
         // Here the group is printed first, and its broken mode is remembered for the choice that
         // follows it.
         const std::uint64_t id = g++;
         return seq(d, {group(d, id, seq(d, {t(d, "x"), hardline(d), t(d, "y")})),
                        if_break(d, id, t(d, "B"), t(d, "F"))});
       },
       80, "x\nyB\n"},
      {"first_that_fits keeps the first when it fits",
       [](Doc& d, std::uint64_t&) {
         // One piece is used in both alternatives, as a piece is named by its id. The line takes 4
         // + 6 + 1 = 11 columns; the semicolon after the choice counts towards the fit.
         const DocId rhs = t(d, "value", true);
         return seq(d, {t(d, "a <="), first_that_fits(d, rhs, nest(d, seq(d, {softline(d), rhs}))), t(d, ";")});
       },
       11, "a <= value;\n"},
      {"first_that_fits takes the second when the first does not fit",
       [](Doc& d, std::uint64_t&) {
         // The same layout with one column less: "a <= value" alone would take 10, but the
         // semicolon no longer fits, so the second alternative is used.
         const DocId rhs = t(d, "value", true);
         return seq(d, {t(d, "a <="), first_that_fits(d, rhs, nest(d, seq(d, {softline(d), rhs}))), t(d, ";")});
       },
       10, "a <=\n  value;\n"},
      {"wrap moves its child to the next line one level deeper",
       [](Doc& d, std::uint64_t&) { return seq(d, {t(d, "signal_x :="), wrap(d, t(d, "abcdef", true))}); }, 15,
       "signal_x :=\n  abcdef\n"},
      {"wrap keeps its child when it fits",
       [](Doc& d, std::uint64_t&) { return seq(d, {t(d, "x :="), wrap(d, t(d, "abcdef", true))}); }, 15,
       "x := abcdef\n"},
      {"empty lines count 255 stays 255",
       [](Doc& d, std::uint64_t&) { return seq(d, {t(d, "a"), empty_lines(d, 255), t(d, "b")}); }, 80,
       nullptr},
  };
}

// Builds each case into a fresh document, marks the forced breaks and prints it. A failure also
// shows the layout in its debug form.
TEST(PrinterTest, Table) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Doc d;
    std::uint64_t groups = 0;
    d.root = c.build(d, groups);
    propagate_breaks(d);
    PrintOptions options = c.options;
    options.line_length = c.width;
    // The group counter is passed after the build, when it covers each id the case has drawn.
    const std::string out = print_doc(d, options, groups);
    if (c.expected == nullptr) {
      // Exactly 255 line feeds are expected, not one more than the count.
      EXPECT_EQ(out, "a" + std::string(255, '\n') + "b\n") << to_debug_string(d);
    } else {
      EXPECT_EQ(out, c.expected) << to_debug_string(d);
    }
  }
}

// The flags that `propagate_breaks` sets, and the root's answer, for a layout as built.
struct BreakMarks {
  // One flag per node, in the order of the arena.
  std::vector<std::uint8_t> flags;
  // Whether a forced break reaches the root.
  bool root_breaks = false;
};

// Copies the marks as they stand now, so the same function serves before and after the propagation
// pass.
BreakMarks marks_as_built(const Doc& d) {
  BreakMarks m;
  for (const DocNode& n : d.nodes) m.flags.push_back(n.flag);
  m.root_breaks = d.node(d.root).breaks != 0;
  return m;
}

TEST(PrinterTest, BuildersMarkBreaksAsPropagationDoes) {
  // The printer reads the marks of built pieces without a propagation pass; every printer
  // case and a few that put each kind of piece around a forced break must agree with it.
  std::vector<Case> all = cases();
  const auto add = [&](const char* name, std::function<DocId(Doc&, std::uint64_t&)> build) {
    // These cases are not printed, so the line length and the expected text are fillers.
    all.push_back({name, std::move(build), 80, ""});
  };
  add("text with a line feed breaks its group",
      [](Doc& d, std::uint64_t& g) { return group(d, g++, seq(d, {t(d, "a"), t(d, "b\nc")})); });
  // The break marks the wrap itself but goes no further, so the group around it stays unmarked.
  add("a wrap hides its break from the group around it",
      [](Doc& d, std::uint64_t& g) { return group(d, g++, wrap(d, seq(d, {t(d, "a"), hardline(d)}))); });
  // In the first group one alternative can still be flat, so nothing is forced. In the second both
  // break, and the group is marked.
  add("first that fits breaks only when both do", [](Doc& d, std::uint64_t& g) {
    return seq(d, {group(d, g++, first_that_fits(d, hardline(d), t(d, "x"))),
                   group(d, g++, first_that_fits(d, empty_lines(d, 1), break_parent(d)))});
  });
  add("if break hides both alternatives",
      [](Doc& d, std::uint64_t& g) { return group(d, g++, if_break(d, 0, hardline(d), hardline(d))); });
  // A deferred piece counts as a forced break before it is expanded. The break has to travel
  // through the fill, the alignment and the nest to the inner group, and from there to the outer
  // one.
  add("nest, align, fill and deferred pass a break up", [](Doc& d, std::uint64_t& g) {
    const DocId inner = group(d, g++, nest(d, align(d, fill(d, std::vector<DocId>{t(d, "a"), softline(d), deferred(d, 0)}))));
    return group(d, g++, seq(d, {inner, line_suffix(d, " -- c"), spaces(d, 2)}));
  });
  add("a line suffix and a soft line force nothing",
      [](Doc& d, std::uint64_t& g) { return group(d, g++, seq(d, {softline(d), line_suffix(d, " -- c"), t(d, "a")})); });
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    Doc d;
    std::uint64_t groups = 0;
    d.root = c.build(d, groups);
    // Has to be copied before the next line, which writes the marks into the same nodes.
    const BreakMarks built = marks_as_built(d);
    // Running the pass over pieces that already carry marks must change nothing.
    const bool root_breaks = propagate_breaks(d);
    EXPECT_EQ(built.flags, marks_as_built(d).flags) << to_debug_string(d);
    EXPECT_EQ(built.root_breaks, root_breaks) << to_debug_string(d);
  }
}

// The hard line marks the inner group and through it the outer one; the wrap is marked by its own
// child. The last group has no break and stays unmarked, and the choice beside it adds none to the
// root.
TEST(PrinterTest, PropagateBreaksMarksGroupsAndWraps) {
  Doc d;
  const DocId inner = group(d, 1, seq(d, {t(d, "a"), hardline(d)}));
  const DocId w = wrap(d, seq(d, {break_parent(d)}));
  const DocId outer = group(d, 0, seq(d, {inner, w}));
  const DocId flat = group(d, 2, t(d, "b"));
  d.root = seq(d, {outer, flat, if_break(d, 0, hardline(d), nil())});
  EXPECT_TRUE(propagate_breaks(d));
  EXPECT_EQ(d.node(inner).flag, 1);
  EXPECT_EQ(d.node(outer).flag, 1);
  EXPECT_EQ(d.node(w).flag, 1);
  EXPECT_EQ(d.node(flat).flag, 0);
}

TEST(PrinterTest, PropagateBreaksReachesChildrenStoredAfterTheirParent) {
  // An arena not built child-first: the group and the nest point at pieces with larger ids.
  Doc d;
  // Both start with an empty child and get their real one below, so the marks set by the builders
  // do not know of the hard line. The pass has to find it through the links, whatever the order of
  // the ids.
  const DocId g = group(d, 0, nil());
  const DocId n = nest(d, nil());
  const DocId hard = hardline(d);
  const DocId body = seq(d, {t(d, "a"), hard});
  // The links are set after the pieces are built, without holding a reference to a node while the
  // arena may grow.
  d.node(n).a = body;
  d.node(g).a = n;
  const DocId w = wrap(d, t(d, "b"));
  d.root = seq(d, {g, w});
  EXPECT_TRUE(propagate_breaks(d));
  EXPECT_EQ(d.node(g).flag, 1);
  // The unrelated wrap must not pick up the break of its neighbour.
  EXPECT_EQ(d.node(w).flag, 0);
  Doc e;
  // The same layout built child first; both arenas must print the same text.
  e.root = seq(e, {group(e, 0, nest(e, seq(e, {t(e, "a"), hardline(e)}))), wrap(e, t(e, "b"))});
  propagate_breaks(e);
  EXPECT_EQ(print_doc(d, PrintOptions{}, 1), print_doc(e, PrintOptions{}, 1));
}

// A single flat alternative is enough to leave the root without a forced break.
TEST(PrinterTest, FirstThatFitsBreaksOnlyWhenBothDo) {
  Doc d;
  d.root = first_that_fits(d, hardline(d), t(d, "x"));
  EXPECT_FALSE(propagate_breaks(d));
  Doc e;
  e.root = first_that_fits(e, hardline(e), hardline(e));
  EXPECT_TRUE(propagate_breaks(e));
}

// The search passes over empty pieces and looks inside a nest. Spaces or a hard line in front
// settle the answer as no space, even if the text after them asks for one, and a line suffix is
// not taken for a text.
TEST(PrinterTest, FirstTextSpacing) {
  Doc d;
  EXPECT_EQ(first_text_spacing(d, seq(d, {nil(), nest(d, t(d, "a", true))})), FirstTextSpacing::SpaceBefore);
  EXPECT_EQ(first_text_spacing(d, seq(d, {spaces(d, 2), t(d, "a")})), FirstTextSpacing::NoSpace);
  EXPECT_EQ(first_text_spacing(d, seq(d, {hardline(d), t(d, "a", true)})), FirstTextSpacing::NoSpace);
  EXPECT_EQ(first_text_spacing(d, seq(d, {nil(), line_suffix(d, "x")})), FirstTextSpacing::NoTextFirst);
}

// A walk that called itself per level would need hundreds of thousands of stack frames here, so
// building, marking and printing must all get by without recursion.
TEST(PrinterTest, DeepNestingNeedsNoRecursion) {
  Doc d;
  std::uint64_t groups = 0;
  DocId cur = t(d, "x");
  for (int i = 0; i < 200000; ++i) cur = group(d, groups++, seq(d, {t(d, "("), cur, t(d, ")")}));
  d.root = cur;
  propagate_breaks(d);
  const std::string out = print_doc(d, PrintOptions{}, groups);
  // 200000 opening and 200000 closing parentheses, the "x" and the final line feed make 400002
  // characters.
  EXPECT_EQ(out.size(), 400002u);
}

// A sequence that would hold one printing piece returns the id of that piece and adds no node, so
// callers must not take the result for a new node of their own.
TEST(PrinterTest, SeqOfOnePrintingPieceIsThatPiece) {
  Doc d;
  const DocId x = t(d, "x");
  const DocId y = t(d, "y");
  EXPECT_EQ(seq(d, {nil(), x, nil()}), x);
  EXPECT_EQ(seq(d, {x}), x);
  const DocId pair = seq(d, {x, y});
  EXPECT_NE(pair, x);
  EXPECT_EQ(d.items(pair).size(), 2u);
  // Nils alone and a lone empty sequence keep a node of their own: a search for a leading
  // line break passes over nils and empty sequences, but stops at such a node.
  const DocId nils = seq(d, {nil(), nil()});
  EXPECT_EQ(d.node(nils).tag, DocTag::Seq);
  EXPECT_EQ(d.items(nils).size(), 2u);
  const DocId empty = seq(d, std::span<const DocId>{});
  // One item is left besides the nil, but it is an empty sequence, so the shortcut does not apply
  // and both items are kept.
  const DocId around_empty = seq(d, {nil(), empty});
  EXPECT_NE(around_empty, empty);
  EXPECT_EQ(d.items(around_empty).size(), 2u);
}

TEST(PrinterTest, ValuesBeyondThirtyTwoBitsAreCutToTheLargest) {
  Doc d;
  // Plain narrowing to 32 bits would turn this value into 0, a width that fits anywhere; the
  // builders limit it to the largest value instead.
  constexpr std::uint64_t huge = std::uint64_t{1} << 40;
  EXPECT_EQ(d.node(spaces(d, huge)).value, 0xFFFF'FFFFu);
  EXPECT_EQ(d.node(text(d, "x", false, huge)).value, 0xFFFF'FFFFu);
  EXPECT_EQ(d.node(spaces(d, 7)).value, 7u);
}

// The debug form shows a group's id after the number sign, names a text that asks for a space
// differently, and escapes quotes.
TEST(PrinterTest, DebugString) {
  Doc d;
  d.root = seq(d, {t(d, "a"), group(d, 0, nest(d, softline(d))), text(d, "b\"", true, 2)});
  EXPECT_EQ(to_debug_string(d), "seq(text(\"a\"), group#0(nest(softline)), text_sp(\"b\\\"\"))");
}

// Deferred pieces: each case builds its document through `part(k)`, which is either a
// `Deferred` piece of key k or part k's pieces built in place; both must print alike.
struct Parts {
  // Part k's pieces; each begins with a hard line.
  std::vector<std::function<DocId(Doc&, Parts&)>> builders;
  // The next free group id, shared by the root and the parts.
  std::uint64_t groups = 0;
  // Has to be set before the root is built, because part reads it during the build.
  bool lazy = false;
  // With lazy set, the part's builder does not run here; it runs when the printer asks PartsSource
  // for the key.
  DocId part(Doc& d, std::uint32_t k) { return lazy ? deferred(d, k) : builders[k](d, *this); }
};

// Runs the builders on request and records how large the arena grew. It keeps a reference, so the
// Parts must outlive it.
class PartsSource final : public DeferredSource {
 public:
  explicit PartsSource(Parts& parts) : parts_(parts) {}
  DocId expand(Doc& d, std::uint32_t key) override {
    const DocId root = parts_.builders[key](d, parts_);
    // Measured right after the build, while the part's pieces are still in the arena. Parts nested
    // inside stay deferred and are measured in their own call.
    largest_arena = std::max(largest_arena, d.nodes.size());
    return root;
  }
  // Expanding a part can draw new group ids during printing, so this returns the current count and
  // not the one at the start.
  std::uint64_t group_count() const override { return parts_.groups; }
  std::size_t largest_arena = 0;

 private:
  Parts& parts_;
};

// The root and its parts are kept apart so that the same builders can run both ways.
struct DeferredCase {
  const char* name;
  std::function<DocId(Doc&, Parts&)> root;
  std::vector<std::function<DocId(Doc&, Parts&)>> parts;
  std::uint64_t width;
};

// The expected text comes from printing the same builders without deferral, so the cases compare
// two ways of printing and hold no text of their own.
TEST(PrinterTest, DeferredPiecesPrintAsIfBuiltInPlace) {
  const std::vector<DeferredCase> cases = {
      {"a group before a part measures up to the part's line break",
       [](Doc& d, Parts& p) {
         // "abc def" takes exactly the 7 columns allowed. The fit must stop at the hard line that
         // begins the part and not count the long text behind it.
         return seq(d, {group(d, p.groups++, seq(d, {t(d, "abc"), softline(d), t(d, "def", true)})), p.part(d, 0)});
       },
       {[](Doc& d, Parts&) { return seq(d, {hardline(d), t(d, "a_much_longer_line")}); }},
       7},
      {"a group around a part breaks",
       [](Doc& d, Parts& p) {
         // The group has plenty of room and breaks only because of the hard line in the part,
         // which must be known before the part is expanded.
         return group(d, p.groups++, seq(d, {t(d, "a"), softline(d), t(d, "b"), nest(d, p.part(d, 0))}));
       },
       {[](Doc& d, Parts&) { return seq(d, {hardline(d), t(d, "c")}); }},
       80},
      {"an alignment that starts with a part",
       [](Doc& d, Parts& p) { return seq(d, {t(d, "f("), align(d, seq(d, {p.part(d, 0), t(d, ")")}))}); },
       {[](Doc& d, Parts&) { return seq(d, {hardline(d), t(d, "x", true)}); }},
       80},
      {"parts inside parts",
       [](Doc& d, Parts& p) { return seq(d, {t(d, "top"), nest(d, seq(d, {p.part(d, 0), p.part(d, 1)}))}); },
       {[](Doc& d, Parts& p) { return seq(d, {hardline(d), t(d, "a"), nest(d, p.part(d, 2))}); },
        [](Doc& d, Parts&) { return seq(d, {hardline(d), t(d, "b")}); },
        [](Doc& d, Parts& p) {
          // This group gets its id while printing, when the outer part has already been expanded.
          return seq(d, {hardline(d), group(d, p.groups++, seq(d, {t(d, "c"), softline(d), t(d, "d", true)}))});
        }},
       80},
      {"a later part reads the mode of an earlier part's group",
       [](Doc& d, Parts& p) { return seq(d, {p.part(d, 0), p.part(d, 1)}); },
       {[](Doc& d, Parts& p) {
          // The root draws no id, so this group gets id 0, the one the next part asks about. Flat
          // it would take 20 columns against 12, so it breaks, and that mode must outlive the
          // pieces of this part.
          return seq(d, {hardline(d),
                         group(d, p.groups++, seq(d, {t(d, "long_name"), softline(d), t(d, "other_name", true)}))});
        },
        [](Doc& d, Parts&) { return seq(d, {hardline(d), t(d, "x"), if_break(d, 0, t(d, "broken"), t(d, "flat"))}); }},
       12},
      {"a line suffix held over a part's start",
       [](Doc& d, Parts& p) { return seq(d, {t(d, "a;"), line_suffix(d, " -- c"), p.part(d, 0)}); },
       {[](Doc& d, Parts&) { return seq(d, {hardline(d), t(d, "b")}); }},
       80},
      {"a wrap whose child holds a part",
       [](Doc& d, Parts& p) { return seq(d, {t(d, "x :="), wrap(d, seq(d, {t(d, "y", true), nest(d, p.part(d, 0))}))}); },
       {[](Doc& d, Parts&) { return seq(d, {hardline(d), t(d, "z")}); }},
       10},
      {"a fill item that is a part",
       [](Doc& d, Parts& p) {
         // The part is the last item of the fill, so its leading hard line has to be seen when the
         // soft line before it is decided.
         return fill(d, std::vector<DocId>{t(d, "aa"), softline(d), t(d, "bb"), softline(d), p.part(d, 0)});
       },
       {[](Doc& d, Parts&) { return seq(d, {hardline(d), t(d, "cc")}); }},
       5},
  };
  for (const DeferredCase& c : cases) {
    SCOPED_TRACE(c.name);
    PrintOptions options;
    options.line_length = c.width;
    // Each run gets its own copy of the builders and counts its groups from zero, so both runs
    // give out the same ids.
    Parts eager{c.parts};
    Doc whole;
    whole.root = c.root(whole, eager);
    propagate_breaks(whole);
    const std::string expected = print_doc(whole, options, eager.groups);

    Parts lazy{c.parts};
    lazy.lazy = true;
    Doc d;
    d.root = c.root(d, lazy);
    propagate_breaks(d);
    // The size with the root's pieces alone, the mark to which the arena must return.
    const std::size_t before = d.nodes.size();
    PartsSource source(lazy);
    // The count passed here covers the root's groups; those of the parts are reported by the
    // source.
    EXPECT_EQ(print_doc(d, options, lazy.groups, source, 0), expected) << to_debug_string(whole);
    // Every built piece goes again once printed.
    EXPECT_EQ(d.nodes.size(), before);
    // Shows that parts really were expanded during printing, so the size check above is not met by
    // doing nothing.
    EXPECT_GT(source.largest_arena, before);
  }
}

TEST(PrinterTest, DeferredPartsAreDroppedOnceEachIsPrinted) {
  // A thousand parts of ten pieces each: the arena never holds two of them at once.
  Parts parts;
  parts.lazy = true;
  for (int i = 0; i < 1000; ++i) {
    parts.builders.push_back([](Doc& d, Parts& p) {
      // A group with its own id, a text and a line suffix, so dropping a part must not lose the
      // suffix still waiting for the end of its line.
      return seq(d, {hardline(d), group(d, p.groups++, seq(d, {t(d, "a"), softline(d), t(d, "b", true)})), t(d, ";"),
                     line_suffix(d, " -- c")});
    });
  }
  Doc d;
  std::vector<DocId> items;
  for (std::uint32_t k = 0; k < 1000; ++k) items.push_back(parts.part(d, k));
  d.root = seq(d, items);
  propagate_breaks(d);
  const std::size_t before = d.nodes.size();
  PartsSource source(parts);
  // The group count is 0 because the root has no groups; the thousand ids are drawn during
  // printing.
  const std::string out = print_doc(d, PrintOptions{}, 0, source, 0);
  std::string expected;
  // The text starts without an empty line, since the hard line of the first part comes before any
  // text and vanishes.
  for (int i = 0; i < 1000; ++i) expected += "a b; -- c\n";
  EXPECT_EQ(out, expected);
  // Two parts held together would pass this limit.
  EXPECT_LE(source.largest_arena, before + 10);
  // The deferred piece itself belongs to the root and is still there, unexpanded, after printing.
  EXPECT_EQ(to_debug_string(d, items[0]), "deferred(0)");
}

// A tab moves to the next multiple of four and a line feed starts again at 0, so the result is the
// width of the last line. "ab", a tab and "c" give 2, 4, 5; "abcde", a tab and "f" give 5, 8, 9.
// The flag chooses between counting characters and bytes.
TEST(PrinterTest, TextWidth) {
  EXPECT_EQ(text_width("ab\tc", true), 5u);
  EXPECT_EQ(text_width("abc\nde", true), 2u);
  EXPECT_EQ(text_width("\xc3\xa9t\xc3\xa9", true), 3u);
  EXPECT_EQ(text_width("\xc3\xa9t\xc3\xa9", false), 5u);
  // After a run of plain characters the tab stop still counts from the line start.
  EXPECT_EQ(text_width("abcde\tf", true), 9u);
  EXPECT_EQ(text_width("abcd\xc3\xa9", true), 5u);
  EXPECT_EQ(text_width("ab\x7f\x01" "c", true), 5u);
  EXPECT_EQ(text_width("ab\ncdefg\th", true), 9u);
  EXPECT_EQ(text_width("", true), 0u);
}

TEST(PrinterTest, TextWidthSeesAByteAtAnyPosition) {
  // Plain runs are read several bytes at a time: a tab, a line feed, a control byte, a
  // continuation byte or a lead byte counts as itself wherever it stands, also in the last
  // bytes of a text and in a text shorter than a word.
  const auto reference = [](std::string_view text, bool count_chars) {
    // A plain loop over single bytes that the faster function must agree with.
    std::uint64_t w = 0;
    for (const char c : text) {
      const auto b = static_cast<unsigned char>(c);
      if (b == '\t') {
        // Clearing the two low bits and adding 4 gives the next tab stop: 5 becomes 8, and 4 also
        // becomes 8, so a tab takes at least one column.
        w = (w & ~std::uint64_t{3}) + 4;
      } else if (b == '\n') {
        w = 0;
      } else if (!(count_chars && b >= 0x80 && b <= 0xBF)) {
        ++w;
      }
    }
    return w;
  };
  for (const char odd : {'\t', '\n', '\x01', '\x1f', '\x7f', '\x80', '\xbf', '\xc3', '\xff', ' ', '~'}) {
    // Sizes up to 20 cover texts shorter than an eight-byte word, whole words, and words with a
    // rest behind them.
    for (std::size_t size = 1; size <= 20; ++size) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string text(size, 'a');
        text[at] = odd;
        for (const bool count_chars : {true, false}) {
          SCOPED_TRACE(::testing::Message() << "byte " << static_cast<int>(static_cast<unsigned char>(odd)) << " at "
                                          << at << " of " << size);
          EXPECT_EQ(text_width(text, count_chars), reference(text, count_chars));
          // A new document for each text, so that one measurement cannot affect another.
          Doc d;
          // The one-pass builder is held to the same reference, and its line feed mark must be set
          // exactly when the odd byte is a line feed.
          const DocNode measured = d.node(measured_text(d, text, false, count_chars));
          EXPECT_EQ(measured.value, reference(text, count_chars));
          EXPECT_EQ(measured.line_feed, odd == '\n' ? 1 : 0);
        }
      }
    }
  }
}

TEST(PrinterTest, MeasuredTextIsTheTextMeasuredApart) {
  // Width and line feed found in one pass give the piece that `text` makes from them.
  const char* const texts[] = {"abc", "", "ab\tc", "abc\nde", "\xc3\xa9t\xc3\xa9", "ab\x7f\x01" "c", "x\r\ny", "\n"};
  // The loop variable hides the helper t, so the pieces are built with text directly.
  for (const char* t : texts) {
    for (const bool count_chars : {true, false}) {
      SCOPED_TRACE(t);
      Doc d;
      const DocNode measured = d.node(measured_text(d, t, true, count_chars));
      // The same piece made in two steps: the width is measured first and then handed over.
      const DocNode apart = d.node(text(d, t, true, text_width(t, count_chars)));
      EXPECT_EQ(measured.value, apart.value);
      EXPECT_EQ(measured.line_feed, apart.line_feed);
      EXPECT_EQ(measured.flag, apart.flag);
      EXPECT_EQ(measured.text(), apart.text());
      EXPECT_EQ(measured.a, apart.a);
    }
  }
}

}  // namespace
}  // namespace dulko
