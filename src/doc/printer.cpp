// The printer: pending breaks instead of written ones, two-part indentation (whole levels
// and alignment), groups measured against the rest of the line, fills and wraps. The
// measure walks the printer's remaining work lazily instead of copying it.
#include "doc/printer.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "config/format_settings.hpp"
#include "doc/doc_builders.hpp"

namespace dulko {

// Turns a layout document into text in two stages. The break pass works from children to parents
// and marks the groups and wraps whose content forces a line break; the printer later reads those
// marks and never changes them. The printer pops entries from a stack, each a piece with its
// indentation and mode, and either writes the piece or pushes its children. Where a piece may go
// flat or broken, the measure runs ahead over that piece and, if asked, over the entries still on
// the stack. Line breaks and line suffixes are held back until the next text, so neighbouring
// breaks merge and no blanks are left at line ends.
PrintOptions print_options(const FormatSettings& settings) {
  return PrintOptions{settings.line_length, settings.indent_size, settings.smart_tabs,
                      settings.assignment_align_left};
}

namespace {

// Post-order over the pieces reachable from the root; a result per piece doubles as the
// visited mark, so a piece referenced twice is measured once.
bool propagate_breaks_by_walk(Doc& doc, DocId root) {
  std::vector<std::int8_t> result(doc.nodes.size(), -1);
  struct Frame {
    DocId id;
    bool expanded;
  };
  std::vector<Frame> stack{{root, false}};
  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    // A piece with two parents can be pushed twice before it is settled; the later frame ends
    // here.
    if (result[frame.id] >= 0) continue;
    DocNode& n = doc.nodes[frame.id];
    if (!frame.expanded) {
      switch (n.tag) {
        case DocTag::HardLine:
        case DocTag::EmptyLines:
        case DocTag::BreakParent:
        case DocTag::Deferred: result[frame.id] = 1; continue;
        case DocTag::Text: result[frame.id] = n.line_feed != 0 ? 1 : 0; continue;
        case DocTag::Nil:
        case DocTag::SoftLine:
        case DocTag::Spaces:
        case DocTag::LineSuffix: result[frame.id] = 0; continue;
        default: break;
      }
      // The piece goes back under its children, so it is popped again only when their results are
      // known.
      stack.push_back({frame.id, true});
      if (n.tag == DocTag::Seq || n.tag == DocTag::Fill) {
        for (const DocId item : doc.items(frame.id)) stack.push_back({item, false});
      } else {
        stack.push_back({n.a, false});
        // Both alternatives are visited even though an `IfBreak` passes no break on, because
        // groups and wraps inside them need their flags.
        if (n.tag == DocTag::IfBreak || n.tag == DocTag::FirstThatFits) stack.push_back({n.b, false});
      }
      continue;
    }
    bool r = false;
    switch (n.tag) {
      case DocTag::Seq:
      case DocTag::Fill:
        for (const DocId item : doc.items(frame.id)) r = r || result[item] == 1;
        break;
      case DocTag::Nest:
      case DocTag::Align: r = result[n.a] == 1; break;
      case DocTag::Group:
        // A flag that is already set stays set: the pass can turn a group to broken, but never
        // back to flat.
        r = n.flag != 0 || result[n.a] == 1;
        n.flag = r ? 1 : 0;
        break;
      case DocTag::Wrap:
        n.flag = result[n.a] == 1 ? 1 : 0;
        r = false;
        break;
      case DocTag::IfBreak: r = false; break;
      // One alternative without a forced break is enough to keep the surrounding groups flat:
      // results 1 and 0 give 0.
      case DocTag::FirstThatFits: r = result[n.a] == 1 && result[n.b] == 1; break;
      default: break;
    }
    result[frame.id] = r ? 1 : 0;
  }
  return result[root] == 1;
}

[[noreturn]] void broken_invariant(const char* what) {
  std::fprintf(stderr, "internal invariant broken: %s\n", what);
  std::abort();
}

// Break propagation over the whole arena, of which `root` is the top.
bool propagate_breaks_in_order(Doc& doc, DocId root) {
  // The builders append a piece after its children, so one pass in id order sees every
  // child before its parent. A piece that points forward (an arena put together some
  // other way) sends the whole document to the walk; the flags set so far are the ones
  // the walk sets too.
  std::vector<std::uint8_t> result(doc.nodes.size(), 0);
  // Plain pointers: the byte stores below could alias the vectors' own fields otherwise.
  std::uint8_t* const res = result.data();
  // These pointers hold for the whole loop because the pass writes flags but appends no pieces.
  DocNode* const nodes = doc.nodes.data();
  const DocId* const kids = doc.children.data();
  const std::size_t count = doc.nodes.size();
  for (std::size_t i = 0; i < count; ++i) {
    DocNode& n = nodes[i];
    bool r = false;
    switch (n.tag) {
      case DocTag::HardLine:
      case DocTag::EmptyLines:
      case DocTag::BreakParent:
      case DocTag::Deferred: r = true; break;
      case DocTag::Text: r = n.line_feed != 0; break;
      case DocTag::Nil:
      case DocTag::SoftLine:
      case DocTag::Spaces:
      case DocTag::LineSuffix: break;
      case DocTag::Seq:
      case DocTag::Fill:
        for (const DocId* item = kids + n.a, *end = item + n.b; item != end; ++item) {
          // The test also catches a piece that lists itself. Reading `res` for an id not yet
          // passed would give 0 and lose a break without notice.
          if (*item >= i) return propagate_breaks_by_walk(doc, root);
          r = r || res[*item] != 0;
        }
        break;
      case DocTag::Nest:
      case DocTag::Align:
        if (n.a >= i) return propagate_breaks_by_walk(doc, root);
        r = res[n.a] != 0;
        break;
      case DocTag::Group:
        if (n.a >= i) return propagate_breaks_by_walk(doc, root);
        // As in the walk, a group marked broken beforehand stays broken whatever its child holds.
        r = n.flag != 0 || res[n.a] != 0;
        n.flag = r ? 1 : 0;
        break;
      case DocTag::Wrap:
        if (n.a >= i) return propagate_breaks_by_walk(doc, root);
        // The child's break ends in the wrap's flag; `r` stays false, so groups further out may
        // still be flat.
        n.flag = res[n.a] != 0 ? 1 : 0;
        break;
      case DocTag::IfBreak:
        if (n.a >= i || n.b >= i) return propagate_breaks_by_walk(doc, root);
        break;
      case DocTag::FirstThatFits:
        if (n.a >= i || n.b >= i) return propagate_breaks_by_walk(doc, root);
        r = res[n.a] != 0 && res[n.b] != 0;
        break;
    }
    res[i] = r ? 1 : 0;
  }
  return root < count && res[root] != 0;
}

}  // namespace

bool propagate_breaks(Doc& doc) { return propagate_breaks_in_order(doc, doc.root); }

FirstTextSpacing first_text_spacing(const Doc& doc, DocId id) {
  std::vector<DocId> scratch;
  return first_text_spacing(doc, id, scratch);
}

// Searches depth first, left to right, for the first text or line break. Pieces such as `Spaces`,
// `LineSuffix` and `IfBreak` are passed over without a look inside, and of a `FirstThatFits` only
// the first alternative counts. The caller lends the stack so that repeated searches reuse its
// memory.
FirstTextSpacing first_text_spacing(const Doc& doc, DocId id, std::vector<DocId>& stack) {
  stack.clear();
  stack.push_back(id);
  while (!stack.empty()) {
    const DocId cur = stack.back();
    stack.pop_back();
    const DocNode& n = doc.node(cur);
    switch (n.tag) {
      case DocTag::Text: return n.flag != 0 ? FirstTextSpacing::SpaceBefore : FirstTextSpacing::NoSpace;
      case DocTag::SoftLine:
      case DocTag::HardLine:
      case DocTag::EmptyLines:
      case DocTag::Deferred: return FirstTextSpacing::NoSpace;
      case DocTag::Seq:
      case DocTag::Fill: {
        const auto items = doc.items(cur);
        // Pushed from last to first, so that the first item is on top and is looked at next.
        for (std::size_t i = items.size(); i-- > 0;) stack.push_back(items[i]);
        break;
      }
      case DocTag::Nest:
      case DocTag::Align:
      case DocTag::FirstThatFits:
      case DocTag::Wrap:
      case DocTag::Group: stack.push_back(n.a); break;
      default: break;
    }
  }
  return FirstTextSpacing::NoTextFirst;
}

namespace {

enum class Mode : std::uint8_t { Flat, Break };

// The stack holds one entry per piece waiting to print: 32 bytes, not 40, with the
// fill position in 32 bits (a fill has fewer items than a piece id counts).
struct Entry {
  Entry(DocId id_, std::uint64_t indent_, std::uint64_t level_, std::uint32_t position_, Mode mode_)
      : indent(indent_), level(level_), id(id_), position(position_), mode_of(mode_) {}
  Mode mode() const { return mode_of; }

  // The column at which a line broken inside this piece starts. `level` is the part of it made of
  // whole indentation levels, the rest being alignment: indent 10 with level 8 means two levels of
  // 4 and two columns of alignment.
  std::uint64_t indent;
  std::uint64_t level;
  DocId id;
  /// The next item of a `Fill`.
  std::uint32_t position;
  Mode mode_of;
};

static_assert(sizeof(Entry) == 32);

// The stack entry below a deferred piece's built pieces: reached, they are printed and go.
constexpr DocId kReleaseMark = ~DocId{0};

// Serves a single run, since `run` moves the finished text out. Without a source, `building_`
// stays null and a `Deferred` piece aborts in `expand`.
class Printer {
 public:
  Printer(const Doc& doc, const PrintOptions& options, std::uint64_t group_count)
      : doc_(&doc), opt_(options), modes_(group_count, 0) {}
  Printer(Doc& doc, const PrintOptions& options, std::uint64_t group_count, DeferredSource& source)
      : doc_(&doc), building_(&doc), source_(&source), opt_(options), modes_(group_count, 0) {}

  /// Lays the document out; `expected_size` is room for the text made at once.
  std::string run(std::size_t expected_size = 4096);

 private:
  bool fits(std::uint64_t column, bool at_line_start, const Entry& entry, bool with_rest) const;
  /// The fits test from the printer's current position.
  bool fits_here(const Entry& entry, bool with_rest) const {
    // With a break pending, the next text starts a new line, so the measure begins at that line's
    // indentation and not at the current column.
    if (pending_count_ > 0) return fits(pending_indent_, true, entry, with_rest);
    return fits(column_, at_start_, entry, with_rest);
  }
  void write_indent(std::uint64_t indent, std::uint64_t level);
  void make_break(std::uint8_t count, std::uint64_t indent, std::uint64_t level) {
    // Breaks before the first output are dropped, so the text never begins with an empty line.
    if (out_.empty()) return;
    if (pending_count_ == 0) {
      pending_indent_ = indent;
      pending_level_ = level;
    } else {
      pending_indent_ = indent;
      pending_level_ = level;
    }
    // Pending breaks merge by maximum, not by sum: a hard line (1) next to `empty_lines(1)` (2)
    // gives 2 line feeds, which is one empty line. The indentation is that of the latest break.
    pending_count_ = std::max(pending_count_, count);
  }
  void write_pending() {
    // The line feeds come first and the indentation once after them, so the empty lines in between
    // hold no blanks.
    out_.append(pending_count_, '\n');
    pending_count_ = 0;
    write_indent(pending_indent_, pending_level_);
  }
  // A text that carries its own indentation: at the start of a line it replaces the
  // layout's; elsewhere the text goes without it, as any other text.
  void write_own_indented(const DocNode& n, const Entry& e) {
    // `a` is the length plus 1, so that 0 can mean a text without its own indentation.
    const std::size_t own = n.a - 1;
    const bool line_start = !suffix_.empty() || pending_count_ > 0 || at_start_;
    if (!suffix_.empty()) {
      out_ += suffix_;
      suffix_.clear();
      // The suffix ends its line, so at least one line feed must follow even if no break was asked
      // for.
      if (pending_count_ == 0) pending_count_ = 1;
    }
    std::string_view text = n.text();
    if (line_start) {
      out_.append(pending_count_, '\n');
      pending_count_ = 0;
      // `value` does not include the own indentation, so its width is counted here, tabs included.
      // Two blanks before a text of width 1 give column 2 here and 3 at the end.
      column_ = text_width(text.substr(0, own), false);
      line_indent_ = e.indent;
      line_level_ = e.level;
    } else {
      text.remove_prefix(own);
      if (n.flag) {
        out_ += ' ';
        column_ += 1;
      }
    }
    at_start_ = false;
    out_ += text;
    column_ = n.line_feed != 0 ? n.value : column_ + n.value;
  }
  void check_group(std::uint64_t id) const {
    if (id >= modes_.size()) {
      std::fputs("internal invariant broken: layout group id out of range\n", stderr);
      std::abort();
    }
  }
  // One level deeper. `level` moves along only while there is no alignment part: with size 4,
  // indent 4 and level 4 become 8 and 8, but 10 and 4 become 14 and 4, so the added columns are
  // written as spaces.
  void deeper(std::uint64_t i, std::uint64_t l, std::uint64_t& di, std::uint64_t& dl) const {
    di = i + opt_.indent_size;
    dl = l == i ? l + opt_.indent_size : l;
  }

  /// Work of one fits test; kept between tests so measuring allocates only while it grows.
  struct FitsItem {
    DocId id;
    Mode mode;
    std::uint64_t indent;
  };

  // Builds a deferred piece's pieces in place of its entry, below a release mark.
  void expand(const Entry& e);
  // Drops the pieces of the deferred piece whose printing has just ended.
  void release();

  // Arena sizes from just before a deferred piece was built. They are kept as a stack because
  // built pieces may hold deferred pieces themselves.
  struct Watermark {
    std::size_t nodes;
    std::size_t children;
    std::size_t owned_texts;
  };

  const Doc* doc_ = nullptr;
  Doc* building_ = nullptr;
  DeferredSource* source_ = nullptr;
  std::vector<Watermark> watermarks_;
  PrintOptions opt_;
  // Mutable because `fits` is const but reuses this list.
  mutable std::vector<FitsItem> fits_items_;
  std::vector<DocId> spacing_scratch_;
  // By group id, 1 once the group was printed broken; 0 means flat or not yet reached.
  std::vector<std::uint8_t> modes_;
  std::vector<Entry> stack_;
  std::string out_;
  std::string suffix_;
  std::uint64_t column_ = 0;
  // The number of line feeds owed before the next text, not the number of breaks met.
  std::uint8_t pending_count_ = 0;
  std::uint64_t pending_indent_ = 0;
  std::uint64_t pending_level_ = 0;
  // Indentation of the line being written, which `Align` falls back to when its own column lies
  // too far right.
  std::uint64_t line_indent_ = 0;
  std::uint64_t line_level_ = 0;
  bool at_start_ = true;
};

void Printer::write_indent(std::uint64_t indent, std::uint64_t level) {
  // With smart tabs and size 4, indent 10 and level 8 give two tabs and two spaces. The size is
  // tested first because it divides `level`.
  if (opt_.smart_tabs && opt_.indent_size != 0) {
    const std::uint64_t tabs = level / opt_.indent_size;
    out_.append(tabs, '\t');
    out_.append(indent >= level ? indent - level : 0, ' ');
  } else {
    out_.append(indent, ' ');
  }
  column_ = indent;
  line_indent_ = indent;
  line_level_ = level;
}

// True when the text up to the next break taken stays within the line length. The walk follows
// print order and stops at that break, so its cost depends on the rest of the line and not of the
// document.
bool Printer::fits(std::uint64_t column, bool at_line_start, const Entry& entry, bool with_rest) const {
  std::vector<FitsItem>& local = fits_items_;
  local.clear();
  local.push_back({entry.id, entry.mode(), entry.indent});
  // Counts down through the stack from the top without popping, so the printer's work is left as
  // it was.
  std::size_t rest = with_rest ? stack_.size() : 0;
  const std::uint64_t width = opt_.line_length;
  for (;;) {
    if (local.empty()) {
      // The last piece of the document may itself pass the line length.
      if (rest == 0) return column <= width;
      const Entry& e = stack_[--rest];
      // The mark is not an index into the arena and must be skipped before the node is looked up.
      if (e.id == kReleaseMark) continue;
      const DocNode& n = doc_->node(e.id);
      if (n.tag == DocTag::Fill) {
        // A fill waiting on the stack still has its items from `position` on.
        const auto items = doc_->items(e.id);
        for (std::size_t i = items.size(); i-- > e.position;) local.push_back({items[i], e.mode(), e.indent});
      } else {
        local.push_back({e.id, e.mode(), e.indent});
      }
      continue;
    }
    const FitsItem it = local.back();
    local.pop_back();
    // Tested before the piece is examined, so a text that has just passed the limit fails even if
    // a line break comes next. With length 80, ending at column 80 fits and 81 does not.
    if (column > width) return false;
    const DocNode& n = doc_->node(it.id);
    switch (n.tag) {
      case DocTag::Text:
        if (n.line_feed != 0) return false;
        if (at_line_start) {
          column = std::max(column, it.indent);
        } else if (n.flag) {
          column += 1;
        }
        column += n.value;
        at_line_start = false;
        break;
      case DocTag::Spaces:
        if (!at_line_start) column += n.value;
        break;
      case DocTag::SoftLine:
        // A soft line in `Break` mode ends the line, so what follows it needs no room here.
        if (it.mode == Mode::Break) return true;
        break;
      case DocTag::HardLine:
      case DocTag::EmptyLines:
      // What it stands for begins with a hard line.
      case DocTag::Deferred: return true;
      case DocTag::Nil:
      case DocTag::BreakParent:
      case DocTag::LineSuffix: break;
      case DocTag::Seq:
      case DocTag::Fill: {
        const auto items = doc_->items(it.id);
        for (std::size_t i = items.size(); i-- > 0;) local.push_back({items[i], it.mode, it.indent});
        break;
      }
      case DocTag::Nest:
      // The deeper indentation is left out because the measure stops at the first break, before a
      // continuation line begins.
      case DocTag::Align: local.push_back({n.a, it.mode, it.indent}); break;
      case DocTag::Group:
        // A group with a forced break cannot be flat. In `Break` mode its content is measured in
        // that mode too, so its first soft line ends the measure.
        if (it.mode == Mode::Flat && n.flag) return false;
        local.push_back({n.a, it.mode, it.indent});
        break;
      case DocTag::IfBreak:
        check_group(n.value);
        local.push_back({modes_[n.value] ? n.a : n.b, it.mode, it.indent});
        break;
      case DocTag::FirstThatFits:
        local.push_back({it.mode == Mode::Flat ? n.a : n.b, it.mode, it.indent});
        break;
      case DocTag::Wrap:
        // A wrap in `Break` mode can move its content to a new line, so the current line may end
        // in front of it.
        if (it.mode == Mode::Break) return true;
        local.push_back({n.a, Mode::Flat, it.indent});
        break;
    }
  }
}

void Printer::expand(const Entry& e) {
  if (source_ == nullptr) broken_invariant("a deferred piece without a source to build it");
  Doc& doc = *building_;
  // The key is read before the source runs, since building appends to the arena and may move its
  // nodes.
  const std::uint32_t key = doc.nodes[e.id].a;
  // Must be taken before the source appends anything, or `release` would leave some of the new
  // pieces behind.
  watermarks_.push_back({doc.nodes.size(), doc.children.size(), doc.owned_texts.size()});
  // The builders marked the groups and wraps of the new pieces as they made them.
  const DocId root = source_->expand(doc, key);
  const std::uint64_t groups = source_->group_count();
  // New pieces may bring new group ids. The list only grows, so modes already recorded stay
  // readable.
  if (groups > modes_.size()) modes_.resize(groups, 0);
  // The mark goes in below the root, so it surfaces only when the root and all that it pushed have
  // been printed.
  stack_.push_back({kReleaseMark, 0, 0, 0, Mode::Break});
  stack_.push_back({root, e.indent, e.level, 0, e.mode()});
}

void Printer::release() {
  const Watermark w = watermarks_.back();
  watermarks_.pop_back();
  Doc& doc = *building_;
  // No entry left on the stack names the removed pieces, as these were all pushed above the mark.
  // Their texts can go as well, because `out_` and `suffix_` hold copies.
  doc.nodes.resize(w.nodes);
  doc.children.resize(w.children);
  doc.owned_texts.resize(w.owned_texts);
}

std::string Printer::run(std::size_t expected_size) {
  out_.reserve(expected_size);
  stack_.push_back({doc_->root, 0, 0, 0, Mode::Break});
  while (!stack_.empty()) {
    // Copied, not referenced, because the pushes below may move the stack's storage.
    const Entry e = stack_.back();
    stack_.pop_back();
    if (e.id == kReleaseMark) {
      release();
      continue;
    }
    const DocNode& n = doc_->node(e.id);
    switch (n.tag) {
      // Building appends to the arena, so `n` is not read past this point.
      case DocTag::Deferred: expand(e); break;
      case DocTag::Text:
        if (n.a != 0) {
          write_own_indented(n, e);
          break;
        }
        if (!suffix_.empty()) {
          out_ += suffix_;
          suffix_.clear();
          // A break that is already pending keeps its own indentation; only a line ended by the
          // suffix alone takes this text's.
          if (pending_count_ == 0) {
            pending_count_ = 1;
            pending_indent_ = e.indent;
            pending_level_ = e.level;
          }
          write_pending();
        } else if (pending_count_ > 0) {
          write_pending();
        } else if (at_start_) {
          write_indent(e.indent, e.level);
        } else if (n.flag) {
          out_ += ' ';
          column_ += 1;
        }
        at_start_ = false;
        out_ += n.text();
        if (n.line_feed != 0) {
          column_ = n.value;
        } else {
          column_ += n.value;
        }
        break;
      case DocTag::SoftLine:
        if (e.mode() == Mode::Flat) break;
        [[fallthrough]];
      case DocTag::HardLine: make_break(1, e.indent, e.level); break;
      case DocTag::EmptyLines:
        // One empty line takes two line feeds, hence the 1 added; 255 is kept as it is because
        // adding 1 would wrap to 0 in 8 bits.
        make_break(n.flag == 255 ? 255 : static_cast<std::uint8_t>(n.flag + 1), e.indent, e.level);
        break;
      case DocTag::Spaces:
        if (pending_count_ == 0 && !at_start_ && suffix_.empty()) {
          out_.append(n.value, ' ');
          column_ += n.value;
        }
        break;
      // The column does not move and the measure skips suffixes too, so a trailing comment never
      // makes a group break.
      case DocTag::LineSuffix: suffix_ += n.text(); break;
      case DocTag::Nil:
      case DocTag::BreakParent: break;
      case DocTag::Seq: {
        const auto items = doc_->items(e.id);
        for (std::size_t i = items.size(); i-- > 0;) stack_.push_back({items[i], e.indent, e.level, 0, e.mode()});
        break;
      }
      case DocTag::Nest:
      nest:
        stack_.push_back({n.a, e.indent + opt_.indent_size,
                          e.level == e.indent ? e.level + opt_.indent_size : e.level, 0, e.mode()});
        break;
      case DocTag::Align: {
        if (opt_.align_left) goto nest;
        std::uint64_t base_indent, base_level, target;
        if (pending_count_ > 0 || at_start_ || !suffix_.empty()) {
          base_indent = e.indent;
          base_level = e.level;
          target = e.indent;
        } else {
          const FirstTextSpacing sp = first_text_spacing(*doc_, n.a, spacing_scratch_);
          // Lines up with the first visible character: at column 2, a first text with a space
          // before it gives target 3.
          target = column_ + (sp == FirstTextSpacing::SpaceBefore ? 1 : 0);
          base_indent = line_indent_;
          base_level = line_level_;
        }
        // The 40% limit in whole numbers: for length 80, target 32 passes (160 <= 160) and 33 does
        // not (165).
        if (5 * target <= 2 * opt_.line_length) {
          // `level` stays that of the line, so with smart tabs the aligned columns are written as
          // spaces.
          stack_.push_back({n.a, target, base_level, 0, e.mode()});
        } else {
          // Counted from the current line and not from `e.indent`: a line at 4 with size 4
          // continues at 12.
          const std::uint64_t indent = base_indent + 2 * opt_.indent_size;
          const bool whole = base_level == base_indent || base_level == base_indent + opt_.indent_size;
          stack_.push_back({n.a, indent, whole ? indent : base_level, 0, e.mode()});
        }
        break;
      }
      case DocTag::Group: {
        check_group(n.value);
        Mode mode = Mode::Flat;
        if (e.mode() == Mode::Break) {
          if (n.flag) {
            mode = Mode::Break;
          } else {
            mode = fits_here({n.a, e.indent, e.level, 0, Mode::Flat}, true) ? Mode::Flat : Mode::Break;
          }
        }
        // Recorded before the content is printed, so an `IfBreak` inside the group already sees
        // the choice.
        modes_[n.value] = mode == Mode::Break ? 1 : 0;
        stack_.push_back({n.a, e.indent, e.level, 0, mode});
        break;
      }
      case DocTag::IfBreak:
        check_group(n.value);
        stack_.push_back({modes_[n.value] ? n.a : n.b, e.indent, e.level, 0, e.mode()});
        break;
      case DocTag::FirstThatFits:
        if (e.mode() == Mode::Flat) {
          stack_.push_back({n.a, e.indent, e.level, 0, e.mode()});
        } else {
          // Measured in `Break` mode, so the first alternative needs room only up to its first
          // possible break.
          const bool first = fits_here({n.a, e.indent, e.level, 0, Mode::Break}, true);
          stack_.push_back({first ? n.a : n.b, e.indent, e.level, 0, e.mode()});
        }
        break;
      case DocTag::Wrap: {
        if (e.mode() == Mode::Flat) {
          stack_.push_back({n.a, e.indent, e.level, 0, Mode::Flat});
          break;
        }
        std::uint64_t di, dl;
        deeper(e.indent, e.level, di, dl);
        // The flat attempts, in place and then on a new line, make sense only without a forced
        // break. With length 10, column 8, new indent 2 and content of width 6, in place needs 14,
        // but the new line ends at 8.
        if (!n.flag) {
          if (fits_here({n.a, e.indent, e.level, 0, Mode::Flat}, true)) {
            stack_.push_back({n.a, e.indent, e.level, 0, Mode::Flat});
            break;
          }
          if (fits(di, true, {n.a, di, dl, 0, Mode::Flat}, true)) {
            make_break(1, di, dl);
            stack_.push_back({n.a, di, dl, 0, Mode::Flat});
            break;
          }
        }
        // Content that begins with a line break would pass the measure at once, so it is sent on
        // to take the deeper indentation. If it does, its own break merges with the one made
        // below.
        if (!starts_with_line_break(*doc_, n.a) && fits_here({n.a, e.indent, e.level, 0, Mode::Break}, true)) {
          stack_.push_back({n.a, e.indent, e.level, 0, Mode::Break});
          break;
        }
        make_break(1, di, dl);
        stack_.push_back({n.a, di, dl, 0, Mode::Break});
        break;
      }
      case DocTag::Fill: {
        const auto items = doc_->items(e.id);
        // Even positions hold content and odd ones separators; a separator with nothing after it
        // stays flat.
        const std::uint64_t k = e.position;
        if (k >= items.size()) break;
        // The fill returns under its item with the next position, so it resumes once that item is
        // printed.
        stack_.push_back({e.id, e.indent, e.level, static_cast<std::uint32_t>(k + 1), e.mode()});
        Mode mode = Mode::Flat;
        if (e.mode() == Mode::Break) {
          if (k % 2 == 0) {
            const bool last = k + 1 == items.size();
            // The fill's own entry is on the stack above the rest: skip it when measuring.
            stack_.pop_back();
            mode = fits_here({items[k], e.indent, e.level, 0, Mode::Flat}, last) ? Mode::Flat : Mode::Break;
            stack_.push_back({e.id, e.indent, e.level, static_cast<std::uint32_t>(k + 1), e.mode()});
          } else if (k + 1 < items.size()) {
            const bool last = k + 2 == items.size();
            stack_.pop_back();
            // The separator is decided by the content after it. At width 5 with column 2, a
            // two-letter item with a space before it ends at 5 and stays; the next would end at 8,
            // so its separator breaks.
            mode = fits_here({items[k + 1], e.indent, e.level, 0, Mode::Flat}, last) ? Mode::Flat : Mode::Break;
            stack_.push_back({e.id, e.indent, e.level, static_cast<std::uint32_t>(k + 1), e.mode()});
          }
        }
        stack_.push_back({items[k], e.indent, e.level, 0, mode});
        break;
      }
    }
  }
  // A suffix with no text after it is still waiting here and would be lost otherwise.
  out_ += suffix_;
  suffix_.clear();
  // Breaks left at the end are dropped, so the text gets just the one line feed below, and an
  // empty document gives an empty string.
  pending_count_ = 0;
  if (!out_.empty()) out_ += '\n';
  return std::move(out_);
}

}  // namespace

// Group ids in the document must be below `group_count`; a larger one aborts the program.
std::string print_doc(const Doc& doc, const PrintOptions& options, std::uint64_t group_count) {
  Printer printer(doc, options, group_count);
  return printer.run();
}

// The arena grows and shrinks during the run and is back at its starting sizes on return.
// `group_count` covers the groups known at the start; the source reports later ones.
std::string print_doc(Doc& doc, const PrintOptions& options, std::uint64_t group_count, DeferredSource& source,
                      std::size_t expected_size) {
  Printer printer(doc, options, group_count, source);
  return printer.run(expected_size);
}

std::string print_doc(const Doc& doc, const FormatSettings& settings, std::uint64_t group_count) {
  return print_doc(doc, print_options(settings), group_count);
}

}  // namespace dulko
