// The arena builders of layout pieces and the debug dump.
#include "doc/doc_builders.hpp"
#include "util/debug_text.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace dulko {

Doc::Doc() {
  nodes.reserve(64);
  nodes.push_back(DocNode{});  // the shared Nil at id 0
}

void Doc::clear() {
  nodes.resize(1);
  children.clear();
  owned_texts.clear();
  root = 0;
}

namespace {

std::uint32_t saturated(std::uint64_t v) {
  return v > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                        : static_cast<std::uint32_t>(v);
}

DocNode tagged(DocTag tag) {
  DocNode n;
  n.tag = tag;
  return n;
}

// A piece that forces a break by itself.
DocNode breaking(DocTag tag) {
  DocNode n = tagged(tag);
  n.breaks = 1;
  return n;
}

DocId push(Doc& doc, DocNode node) {
  doc.nodes.push_back(node);
  return static_cast<DocId>(doc.nodes.size() - 1);
}

DocId push_list(Doc& doc, DocTag tag, std::span<const DocId> items) {
  DocNode n;
  n.tag = tag;
  n.a = static_cast<DocId>(doc.children.size());
  n.b = static_cast<DocId>(items.size());
  const DocNode* const nodes = doc.nodes.data();
  std::uint8_t breaks = 0;
  for (const DocId item : items) breaks |= nodes[item].breaks;
  n.breaks = breaks;
  doc.children.insert(doc.children.end(), items.begin(), items.end());
  return push(doc, n);
}

}  // namespace

namespace {

// Whether every byte of `word` is printable ASCII (0x20 .. 0x7F). A byte below 0x20
// borrows into its top bit when 0x20 is taken from it, a byte from 0x80 has that bit
// already; without such a byte nothing borrows, so the test is exact.
template <class Word>
bool all_plain(Word word) {
  constexpr Word ones = static_cast<Word>(~Word{0}) / 0xFF;
  constexpr Word tops = ones * 0x80;
  return ((word | static_cast<Word>(word - ones * 0x20)) & tops) == 0;
}

template <class Word>
Word load(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The length of the run of printable ASCII that `text` begins with. Nearly every text of
// a layout is such a run: it is tested a word at a time, the last word overlapping the
// one before it, and byte by byte only from the word where the run ends. Inlined: it
// runs for nearly every token, and the call cost about as much as the test.
[[gnu::always_inline]] inline std::size_t plain_prefix(std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t plain = 0;
  if (size >= 8) {
    while (plain + 8 <= size && all_plain(load<std::uint64_t>(data + plain))) plain += 8;
    if (plain + 8 > size && all_plain(load<std::uint64_t>(data + size - 8))) return size;
  } else if (size >= 4) {
    if (all_plain(load<std::uint32_t>(data)) && all_plain(load<std::uint32_t>(data + size - 4))) return size;
  }
  while (plain < size && static_cast<unsigned char>(data[plain] - 0x20) < 0x60) ++plain;
  return plain;
}

// `text_width` of a text whose first `plain` bytes are printable ASCII.
std::uint64_t width_after(std::string_view text, std::size_t plain, bool count_chars) {
  std::uint64_t w = plain;
  for (const char c : text.substr(plain)) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\t') {
      w = (w & ~std::uint64_t{3}) + 4;
    } else if (b == '\n') {
      w = 0;
    } else if (!(count_chars && b >= 0x80 && b <= 0xBF)) {
      ++w;
    }
  }
  return w;
}

}  // namespace

std::uint64_t text_width(std::string_view text, bool count_chars) {
  // Printable ASCII, nearly every token, is one column a byte: one test each.
  const std::size_t plain = plain_prefix(text);
  if (plain == text.size()) return plain;
  return width_after(text, plain, count_chars);
}

DocId text(Doc& doc, std::string_view t, bool space_before, std::uint64_t width) {
  DocNode n;
  n.tag = DocTag::Text;
  n.flag = space_before ? 1 : 0;
  n.value = saturated(width);
  n.set_text(t);
  // Measured once here: the printer asks on every fits test that reaches the text.
  n.line_feed = t.find('\n') != std::string_view::npos ? 1 : 0;
  n.breaks = n.line_feed;
  return push(doc, n);
}

DocId measured_text(Doc& doc, std::string_view t, bool space_before, bool count_chars) {
  const std::size_t plain = plain_prefix(t);
  DocNode n;
  n.tag = DocTag::Text;
  n.flag = space_before ? 1 : 0;
  // A line feed is not printable: a text of printable ASCII alone holds none.
  if (plain == t.size()) {
    n.value = saturated(plain);
  } else {
    n.value = saturated(width_after(t, plain, count_chars));
    n.line_feed = t.find('\n', plain) != std::string_view::npos ? 1 : 0;
    n.breaks = n.line_feed;
  }
  n.set_text(t);
  return push(doc, n);
}

DocId owned_text(Doc& doc, std::string t, bool space_before, std::uint64_t width) {
  doc.owned_texts.push_back(std::move(t));
  return text(doc, doc.owned_texts.back(), space_before, width);
}

DocId with_own_indentation(Doc& doc, DocId id, std::string_view indentation) {
  DocNode n = doc.node(id);
  std::string joined(indentation);
  joined += n.text();
  doc.owned_texts.push_back(std::move(joined));
  n.set_text(doc.owned_texts.back());
  n.a = static_cast<DocId>(indentation.size() + 1);
  return push(doc, n);
}

DocId softline(Doc& doc) { return push(doc, tagged(DocTag::SoftLine)); }

DocId spaces(Doc& doc, std::uint64_t count) {
  DocNode n = tagged(DocTag::Spaces);
  n.value = saturated(count);
  return push(doc, n);
}

DocId hardline(Doc& doc) { return push(doc, breaking(DocTag::HardLine)); }

DocId empty_lines(Doc& doc, std::uint8_t count) {
  DocNode n = breaking(DocTag::EmptyLines);
  n.flag = count;
  return push(doc, n);
}

DocId break_parent(Doc& doc) { return push(doc, breaking(DocTag::BreakParent)); }

DocId line_suffix(Doc& doc, std::string_view t) {
  DocNode n = tagged(DocTag::LineSuffix);
  n.set_text(t);
  return push(doc, n);
}

DocId owned_line_suffix(Doc& doc, std::string t) {
  doc.owned_texts.push_back(std::move(t));
  return line_suffix(doc, doc.owned_texts.back());
}

namespace {

// Both `seq` forms, in line in each.
[[gnu::always_inline]] inline DocId seq_of(Doc& doc, std::span<const DocId> items) {
  // Most sequences wrap one piece between nils (absent comments and paddings). Such a
  // sequence prints, measures and breaks as the piece itself, so no node is made. An empty
  // sequence is passed over where a line break is looked for first, unlike one holding
  // it, so it is never returned in place of its wrapper.
  DocId only = 0;
  std::size_t printing = 0;
  for (const DocId id : items) {
    if (doc.nodes[id].tag == DocTag::Nil) continue;
    only = id;
    if (++printing > 1) break;
  }
  if (printing == 1) {
    const DocNode& n = doc.nodes[only];
    if (!(n.tag == DocTag::Seq && n.b == 0)) return only;
  }
  return push_list(doc, DocTag::Seq, items);
}

}  // namespace

DocId seq(Doc& doc, std::span<const DocId> items) { return seq_of(doc, items); }

DocId seq(Doc& doc, std::initializer_list<DocId> items) {
  return seq_of(doc, std::span<const DocId>(items.begin(), items.size()));
}

DocId nest(Doc& doc, DocId child) {
  DocNode n = tagged(DocTag::Nest);
  n.a = child;
  n.breaks = doc.nodes[child].breaks;
  return push(doc, n);
}

DocId align(Doc& doc, DocId child) {
  DocNode n = tagged(DocTag::Align);
  n.a = child;
  n.breaks = doc.nodes[child].breaks;
  return push(doc, n);
}

DocId group(Doc& doc, std::uint64_t id, DocId child) {
  DocNode n = tagged(DocTag::Group);
  n.a = child;
  n.value = saturated(id);
  n.breaks = doc.nodes[child].breaks;
  n.flag = n.breaks;
  return push(doc, n);
}

DocId if_break(Doc& doc, std::uint64_t group_id, DocId broken, DocId flat) {
  DocNode n = tagged(DocTag::IfBreak);
  n.a = broken;
  n.b = flat;
  n.value = saturated(group_id);
  return push(doc, n);
}

DocId first_that_fits(Doc& doc, DocId first, DocId second) {
  DocNode n = tagged(DocTag::FirstThatFits);
  n.a = first;
  n.b = second;
  n.breaks = doc.nodes[first].breaks & doc.nodes[second].breaks;
  return push(doc, n);
}

DocId wrap(Doc& doc, DocId child) {
  DocNode n = tagged(DocTag::Wrap);
  n.a = child;
  // A wrap hides its child's breaks from the groups around it.
  n.flag = doc.nodes[child].breaks;
  return push(doc, n);
}

DocId fill(Doc& doc, std::span<const DocId> items) { return push_list(doc, DocTag::Fill, items); }

DocId deferred(Doc& doc, std::uint32_t key) {
  DocNode n = breaking(DocTag::Deferred);
  n.a = key;
  return push(doc, n);
}

DocId indent_levels(Doc& doc, DocId child, std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) child = nest(doc, child);
  return child;
}


std::string to_debug_string(const Doc& doc, DocId root) {
  // Work items: a piece to open, or a literal to write (closing brackets, separators).
  struct Item {
    DocId id;
    const char* literal;
  };
  std::string out;
  std::vector<Item> stack{{root, nullptr}};
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    if (item.literal != nullptr) {
      out += item.literal;
      continue;
    }
    const DocNode& n = doc.node(item.id);
    const auto push_children = [&](std::span<const DocId> kids) {
      stack.push_back({0, ")"});
      for (std::size_t i = kids.size(); i-- > 0;) {
        stack.push_back({kids[i], nullptr});
        if (i > 0) stack.push_back({0, ", "});
      }
    };
    switch (n.tag) {
      case DocTag::Nil: out += "nil"; break;
      case DocTag::Text:
        out += n.flag ? "text_sp(" : "text(";
        append_debug_quoted(out, n.text());
        out += ")";
        break;
      case DocTag::SoftLine: out += "softline"; break;
      case DocTag::Spaces: out += "spaces(" + std::to_string(n.value) + ")"; break;
      case DocTag::HardLine: out += "hardline"; break;
      case DocTag::EmptyLines: out += "empty_lines(" + std::to_string(n.flag) + ")"; break;
      case DocTag::BreakParent: out += "break_parent"; break;
      case DocTag::LineSuffix:
        out += "line_suffix(";
        append_debug_quoted(out, n.text());
        out += ")";
        break;
      case DocTag::Seq: out += "seq("; push_children(doc.items(item.id)); break;
      case DocTag::Fill: out += "fill("; push_children(doc.items(item.id)); break;
      case DocTag::Nest: out += "nest("; push_children({&n.a, 1}); break;
      case DocTag::Align: out += "align("; push_children({&n.a, 1}); break;
      case DocTag::Group:
        out += "group#" + std::to_string(n.value) + (n.flag ? "!(" : "(");
        push_children({&n.a, 1});
        break;
      case DocTag::IfBreak: {
        out += "if_break#" + std::to_string(n.value) + "(";
        const DocId kids[2] = {n.a, n.b};
        push_children(kids);
        break;
      }
      case DocTag::FirstThatFits: {
        out += "first_that_fits(";
        const DocId kids[2] = {n.a, n.b};
        push_children(kids);
        break;
      }
      case DocTag::Wrap:
        out += n.flag ? "wrap!(" : "wrap(";
        push_children({&n.a, 1});
        break;
      case DocTag::Deferred: out += "deferred(" + std::to_string(n.a) + ")"; break;
    }
  }
  return out;
}

std::string to_debug_string(const Doc& doc) { return to_debug_string(doc, doc.root); }

bool starts_with_line_break(const Doc& doc, DocId id) {
  for (;;) {
    const DocNode& n = doc.node(id);
    switch (n.tag) {
      case DocTag::HardLine:
      case DocTag::EmptyLines:
      case DocTag::Deferred: return true;
      case DocTag::Nest:
      case DocTag::Align:
      case DocTag::Group: id = n.a; continue;
      case DocTag::Seq:
      case DocTag::Fill: {
        const auto items = doc.items(id);
        const auto it = std::find_if(items.begin(), items.end(), [&](DocId item) {
          const DocNode& c = doc.node(item);
          return c.tag != DocTag::Nil && !(c.tag == DocTag::Seq && doc.items(item).empty());
        });
        if (it == items.end()) return false;
        id = *it;
        continue;
      }
      default: return false;
    }
  }
}

}  // namespace dulko
