// lint_740 and lint_741 per architecture, from the widths its entity and its own
// declarations give.
#include "analysis/width/vector_widths.hpp"

#include <algorithm>
#include <unordered_set>

#include "analysis/design/process_routines.hpp"
#include "analysis/design/value_ranges.hpp"
#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

// Names compare as lowered texts; the keys view texts that outlive the table.
using ViewWidthTable = std::unordered_map<std::string_view, WidthEntry>;

// Enters one declaration of a name. A name stays known only while each of its declarations gives
// the same width: 8 and 8 stay known, while 8 and 4, or 8 and none, turn it unknown, and a later 8
// does not bring it back. An unknown name keeps its entry, so that in a nested region it still
// hides a known one further out.
template <class Table, class Key>
void enter_width(Table& table, Key&& name, std::optional<std::int64_t> width) {
  auto [it, fresh] = table.try_emplace(std::forward<Key>(name));
  if (fresh) {
    it->second = width ? WidthEntry{*width, true} : WidthEntry{0, false};
    return;
  }
  if (!width || !it->second.known || it->second.width != *width) it->second.known = false;
}

// The words and commas that may stand before the colon without being a declared name.
bool is_name_keyword(std::string_view t) {
  return t == "," || t == "signal" || t == "shared" || t == "variable" || t == "constant" || t == "file";
}

// The width one declaration gives, from its lowered token texts.
std::optional<std::int64_t> declaration_width(std::span<const std::string_view> texts, std::size_t colon,
                                              std::string& joined) {
  // The default value is cut off first: in `(7 downto 0) := (others => '0')` its closing
  // parenthesis would otherwise be taken for the end of the range.
  std::size_t end = texts.size();
  for (std::size_t i = colon + 1; i < texts.size(); ++i) {
    if (texts[i] == ":=") {
      end = i;
      break;
    }
  }
  if (colon + 1 >= end) return std::nullopt;
  // `end` stands for "not found" in both. `open` keeps the first opening parenthesis and `close`
  // the last closing one, so a type with two constraints, `(0 to 3)(7 downto 0)`, is seen as one
  // span and turned down by the loop below.
  std::size_t open = end, close = end;
  for (std::size_t i = colon + 1; i < end; ++i) {
    if (texts[i] == "(" && open == end) open = i;
    if (texts[i] == ")") close = i;
  }
  // A type without parentheses, such as `std_logic` or `integer range 0 to 7`, gives no width.
  if (open == end || close == end || close < open) return std::nullopt;
  joined.clear();
  for (std::size_t i = open + 1; i < close; ++i) {
    // An inner parenthesis or a comma means a call, a second constraint or a second dimension, and
    // none of these has one plain pair of bounds.
    if (texts[i] == "(" || texts[i] == ",") return std::nullopt;
    joined += texts[i];
  }
  bool descending = true;
  // "downto" has to be looked for first because it contains "to". For `7 downto 0` the joined text
  // is "7downto0": the cut is at 1, the left bound is "7", and skipping 6 characters leaves "0".
  std::size_t cut = joined.find("downto");
  std::size_t word = 6;
  if (cut == std::string::npos) {
    descending = false;
    cut = joined.find("to");
    word = 2;
  }
  if (cut == std::string::npos) return std::nullopt;
  const auto left = read_decimal_integer(trim_ascii_space(std::string_view(joined).substr(0, cut)));
  const auto right = read_decimal_integer(trim_ascii_space(std::string_view(joined).substr(cut + word)));
  // Both bounds must be plain decimal numbers; a generic or an expression, as in `WIDTH-1 downto
  // 0`, leaves the width unknown.
  if (!left || !right) return std::nullopt;
  // `from` is the bound expected to be the higher one: `7 downto 0` gives 7 - 0 + 1 = 8 and `0 to
  // 3` gives 3 - 0 + 1 = 4.
  const std::int64_t from = descending ? *left : *right;
  const std::int64_t to = descending ? *right : *left;
  // Bounds far apart would overflow: such a width is never known.
  std::int64_t difference = 0;
  std::int64_t width = 0;
  if (__builtin_sub_overflow(from, to, &difference) || __builtin_add_overflow(difference, 1, &width)) {
    return std::nullopt;
  }
  // Bounds that run against their direction by exactly one give width 0, which is accepted; `0
  // downto 5` comes to -4 and gives none.
  if (width < 0) return std::nullopt;
  return width;
}

// Calls `enter(name, width)` for each name one declaration declares; `measured` for
// signals and interface objects, whose range gives a width, the others give none.
template <class Enter>
void declaration_entries(std::span<const std::string_view> texts, bool measured, std::string& scratch,
                         Enter&& enter) {
  const auto colon = std::find(texts.begin(), texts.end(), ":");
  if (colon == texts.end()) return;
  const std::size_t at = static_cast<std::size_t>(colon - texts.begin());
  // Names of unmeasured declarations are still entered, with no width, so that a variable or
  // constant makes a name unknown instead of leaving another object's width in force.
  const std::optional<std::int64_t> width = measured ? declaration_width(texts, at, scratch) : std::nullopt;
  // One width serves each name before the colon: `signal a, b : std_logic_vector(7 downto 0)`
  // enters both with 8.
  for (std::size_t i = 0; i < at; ++i) {
    if (is_name_keyword(texts[i]) || texts[i] == "alias") continue;
    enter(texts[i], width);
  }
}

// The ranges are half open: an offset equal to `end` lies outside.
bool in_regions(const std::vector<treelex::TextRange>& regions, std::uint64_t offset) {
  return std::any_of(regions.begin(), regions.end(),
                     [&](const treelex::TextRange& r) { return r.start <= offset && offset < r.end; });
}

// Tokens that may stand right before the left operand, or right after the right one, of a
// relation whose operands are single primaries (anything binding tighter, as in
// `a = b & c`, would make the token only part of an operand).
bool opens_relation(std::string_view t) {
  // An operator such as "&" or "+" is absent on purpose: in `x & a = b` the left operand is `x &
  // a`, not `a`, so the comparison has to be skipped.
  static constexpr std::string_view words[] = {"(",   ",",   "if",   "elsif", "while", "until", "when", "assert",
                                               "and", "or",  "xor",  "nand",  "nor",   "xnor",  "<=",   ":=",
                                               "return", "=>", "else", "??"};
  return std::find(std::begin(words), std::end(words), t) != std::end(words);
}

bool closes_relation(std::string_view t) {
  // The counterpart for the right side. "then", "loop" and "generate" close conditions, "report"
  // and "severity" end an assertion's condition.
  static constexpr std::string_view words[] = {")",    ",",   ";",    "then", "and",  "or",       "xor",
                                               "nand", "nor", "xnor", "else", "when", "loop",     "generate",
                                               "report", "severity", "=>"};
  return std::find(std::begin(words), std::end(words), t) != std::end(words);
}

// The text with its ASCII letters lowered, in `out`; the words above are all ASCII.
std::string_view ascii_lowered(std::string_view text, std::string& out) {
  out.assign(text);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

// The width of a lowered operand text: a name `find` knows, or a string or bit-string
// literal.
template <class Find>
std::optional<std::int64_t> width_of_operand(std::string_view text, Find&& find) {
  // A declared name is settled here, even when its width is unknown; only a text that `find` does
  // not know is tried as a literal.
  if (const WidthEntry* entry = find(text)) {
    if (!entry->known) return std::nullopt;
    return entry->width;
  }
  const std::size_t quote = text.find('"');
  // The size test must stay: a text of a single quote character also ends in a quote, and the
  // length of `digits` below, size - quote - 2, would wrap around.
  if (quote == std::string_view::npos || quote + 1 >= text.size() || text.back() != '"') return std::nullopt;
  const std::string_view prefix = text.substr(0, quote);
  std::int64_t count = 0;
  const std::string_view digits = text.substr(quote + 1, text.size() - quote - 2);
  for (const char c : digits) {
    // Underscores only separate digits and add no bits: x"0_F" has two digits and so 8 bits.
    if (c == '_') continue;
    // Without a prefix, a string holding another character is ordinary text, not a vector value.
    // The set is in lower case because the operand has been lowered.
    if (prefix.empty() && std::string_view("01uxzwlh-").find(c) == std::string_view::npos) return std::nullopt;
    ++count;
  }
  if (prefix.empty()) {
    if (count == 0) return std::nullopt;
    return count;
  }
  // Each digit stands for 1, 3 or 4 bits, so o"17" is 6 bits wide. Other prefixes give no width.
  if (prefix == "b") return count;
  if (prefix == "o") return count * 3;
  if (prefix == "x") return count * 4;
  return std::nullopt;
}

// The declaration kinds that name objects, and whether their range gives a width.
struct DeclarationKind {
  NodeKind kind;
  bool measured;
};
// The last four kinds are listed although they give no width: their names must still hide, or make
// unknown, a signal of the same name.
constexpr DeclarationKind unit_declaration_kinds[] = {
    {NodeKind::SignalDeclaration, true},    {NodeKind::InterfaceObjectDeclaration, true},
    {NodeKind::VariableDeclaration, false}, {NodeKind::ConstantDeclaration, false},
    {NodeKind::FileDeclaration, false},     {NodeKind::AliasDeclaration, false},
};

// The positions in `nodes` (document order, none nested) of the nodes inside `unit`.
std::pair<std::size_t, std::size_t> nodes_inside(std::span<const IndexedNode> nodes, const IndexedNode& unit) {
  // The nodes are in order of their first token, so those inside the unit form one run: a binary
  // search finds its start, and the scan stops at the first node that ends after the unit.
  const auto from = std::lower_bound(nodes.begin(), nodes.end(), unit.first_token,
                                     [](const IndexedNode& n, std::uint32_t t) { return n.first_token < t; });
  auto to = from;
  while (to != nodes.end() && to->last_token <= unit.last_token) ++to;
  // Half open: with no node inside the unit both positions are equal and the callers' loops do not
  // run.
  return {static_cast<std::size_t>(from - nodes.begin()), static_cast<std::size_t>(to - nodes.begin())};
}

// Calls `enter(name, width, first token of the declaration)` for every name the
// declarations inside `unit` declare.
template <class Enter>
void unit_entries(const FileSyntaxIndex& index, const IndexedNode& unit, std::vector<std::string_view>& texts,
                  std::string& scratch, Enter&& enter) {
  for (const DeclarationKind& kind : unit_declaration_kinds) {
    const auto nodes = index.nodes(kind.kind);
    const auto [from, to] = nodes_inside(nodes, unit);
    for (std::size_t i = from; i < to; ++i) {
      const DeclarationTexts declaration = index.declaration(kind.kind, i);
      texts.clear();
      for (std::size_t t = 0; t < declaration.size(); ++t) texts.push_back(declaration.text(t));
      declaration_entries(texts, kind.measured, scratch, [&](std::string_view name, std::optional<std::int64_t> width) {
        // The declaration's first token goes along so that the caller can tell which region the
        // name belongs to.
        enter(name, width, nodes[i].first_token);
      });
    }
  }
}

// The declarative regions of one architecture below the architecture itself: its
// processes and subprogram bodies, each knowing the region around it.
class RegionMap {
 public:
  // Gives each token of the architecture the number of its innermost region, 0 being the
  // architecture itself. With the architecture at tokens 100 to 199, a process at 120 to 160 and a
  // function inside it at 130 to 140, token 170 is in region 0, token 150 in region 1 and token
  // 135 in region 2, whose parent is 1.
  RegionMap(const FileSyntaxIndex& index, const IndexedNode& architecture)
      : base_(architecture.first_token), region_of_(architecture.last_token - architecture.first_token + 1, 0) {
    // Region 0 is its own parent, so a walk outwards must stop at 0 by itself, as `find_at` does.
    parent_.push_back(0);
    std::vector<IndexedNode> inner;
    for (const NodeKind kind : {NodeKind::ProcessStatement, NodeKind::SubprogramBody}) {
      const auto nodes = index.nodes(kind);
      const auto [from, to] = nodes_inside(nodes, architecture);
      inner.insert(inner.end(), nodes.begin() + static_cast<std::ptrdiff_t>(from),
                   nodes.begin() + static_cast<std::ptrdiff_t>(to));
    }
    // Outer regions first, so that an inner one paints over its part of them.
    std::sort(inner.begin(), inner.end(),
              [](const IndexedNode& a, const IndexedNode& b) { return a.first_token < b.first_token; });
    for (const IndexedNode& node : inner) {
      const auto region = static_cast<std::uint32_t>(parent_.size());
      // Has to be read before the fill below: at this moment the node's first token still carries
      // the number of the region around it.
      parent_.push_back(region_of_[node.first_token - base_]);
      std::fill(region_of_.begin() + (node.first_token - base_), region_of_.begin() + (node.last_token - base_ + 1),
                region);
    }
  }

  std::size_t size() const { return parent_.size(); }
  // The token must lie inside the architecture; the index is not checked.
  std::uint32_t region_of(std::uint32_t token) const { return region_of_[token - base_]; }
  std::uint32_t parent(std::uint32_t region) const { return parent_[region]; }

 private:
  // The architecture's first token, which is slot 0 of `region_of_`.
  std::uint32_t base_;
  std::vector<std::uint32_t> region_of_;
  std::vector<std::uint32_t> parent_;
};

}  // namespace

// Enters everything below `node` in one flat table without regions, so a process variable named
// like a signal makes that name unknown. `check_lint_740_741_indexed` keeps a table for each
// region instead.
void declared_widths(const SyntaxNode& node, WidthTable& table) {
  std::vector<SyntaxNode> measured, others;
  visit_subtree(node, [&](const treelex::SyntaxElement& child) {
    if (child.is_node(NodeKind::SignalDeclaration) || child.is_node(NodeKind::InterfaceObjectDeclaration)) {
      measured.push_back(child.as_node());
    } else if (child.is_node(NodeKind::VariableDeclaration) || child.is_node(NodeKind::ConstantDeclaration) ||
               child.is_node(NodeKind::FileDeclaration) || child.is_node(NodeKind::AliasDeclaration)) {
      others.push_back(child.as_node());
    }
    return true;
  });
  std::string scratch;
  auto enter = [&](const std::vector<SyntaxNode>& group, bool measure) {
    for (const SyntaxNode& declaration : group) {
      std::vector<std::string> lowered;
      visit_subtree_tokens(declaration, [&](const SyntaxToken& token) {
        lowered.push_back(token_text_lower(token));
        return true;
      });
      // Built only once `lowered` is complete, since its growth could move the strings these views
      // point to.
      const std::vector<std::string_view> texts(lowered.begin(), lowered.end());
      declaration_entries(texts, measure, scratch, [&](std::string_view name, std::optional<std::int64_t> width) {
        // The key is a copy because `lowered` dies with this declaration while the table lives on.
        enter_width(table, std::string(name), width);
      });
    }
  };
  enter(measured, true);
  enter(others, false);
}

std::optional<std::int64_t> operand_width(const WidthTable& table, std::span<const std::string> texts,
                                          std::size_t index) {
  // A name missing from the table yields a null entry, which makes `width_of_operand` try the text
  // as a literal. `index` must be a valid position in `texts`.
  return width_of_operand(texts[index], [&](std::string_view text) -> const WidthEntry* {
    const auto it = table.find(std::string(text));
    return it == table.end() ? nullptr : &it->second;
  });
}

LintFindings check_lint_740_741(const Document& document, std::string_view path) {
  return check_lint_740_741_indexed(FileSyntaxIndex(document), path);
}

LintFindings check_lint_740_741_indexed(const FileSyntaxIndex& index, std::string_view path) {
  LintFindings findings;
  const Document& document = index.document();
  // With syntax errors a declaration may be missing; nothing here would be definite.
  if (!document.parse_messages.empty()) return findings;
  const treelex::TreeView& view = index.view();
  std::vector<std::string_view> texts;
  std::string scratch, left_text, right_text, word;

  // Every entity's declarations into one table; by entity name, the names each declares.
  ViewWidthTable entity_table;
  // The keys are owned strings, since an entity's lowered name may lie in `scratch`, which the
  // next lookup overwrites.
  std::unordered_map<std::string, std::unordered_set<std::string_view>> own_names;
  for (const IndexedNode& entity : index.nodes(NodeKind::EntityDeclaration)) {
    const std::string name = entity.first_token < entity.last_token
                                 ? std::string(index.lowered(entity.first_token + 1, scratch))
                                 : std::string();
    std::unordered_set<std::string_view>& own = own_names[name];
    unit_entries(index, entity, texts, scratch, [&](std::string_view declared, std::optional<std::int64_t> width,
                                                    std::uint32_t) {
      // Entities share this table, so a port name that two of them declare with different widths
      // is unknown for both; `own` limits which names an architecture gets to see.
      enter_width(entity_table, declared, width);
      own.insert(declared);
    });
  }

  auto lowered_text = [&](std::uint32_t token, std::string& out) -> std::string_view {
    const std::string_view text = index.lowered(token, scratch);
    // Copied out of `scratch` because the callers hold two lowered texts at once, and the second
    // call would overwrite the first.
    out.assign(text);
    return out;
  };

  const auto concurrent = index.nodes(NodeKind::ConcurrentSimpleSignalAssignment);
  const auto sequential = index.nodes(NodeKind::SimpleWaveformAssignment);
  const auto if_generates = index.nodes(NodeKind::IfGenerateStatement);
  const auto case_generates = index.nodes(NodeKind::CaseGenerateStatement);
  std::vector<treelex::TextRange> conditional;
  for (const IndexedNode& architecture : index.nodes(NodeKind::ArchitectureBody)) {
    // architecture <name> of <entity> is: only that entity's declarations are visible.
    const std::string entity_name = architecture.first_token + 3 <= architecture.last_token
                                        ? std::string(index.lowered(architecture.first_token + 3, scratch))
                                        : std::string();
    // A process or subprogram declaring a name again has it in its own table: inside, the
    // name is that declaration; outside, the architecture's.
    const RegionMap regions(index, architecture);
    std::vector<ViewWidthTable> tables(regions.size());
    if (const auto own = own_names.find(entity_name); own != own_names.end()) {
      // `at` cannot miss: each name in `own` was entered into `entity_table` in the same step.
      for (const std::string_view name : own->second) tables[0].emplace(name, entity_table.at(name));
    }
    unit_entries(index, architecture, texts, scratch,
                 [&](std::string_view declared, std::optional<std::int64_t> width, std::uint32_t token) {
                   // The architecture's own signals join the entity's ports in table 0, while
                   // parameters and variables go to the table of their process or subprogram.
                   enter_width(tables[regions.region_of(token)], declared, width);
                 });
    // An architecture without a single known width is passed over whole, for both lints.
    if (std::none_of(tables.begin(), tables.end(), [](const ViewWidthTable& table) {
          return std::any_of(table.begin(), table.end(), [](const auto& item) { return item.second.known; });
        })) {
      continue;
    }
    // The width of a name as seen at a token.
    auto find_at = [&](std::string_view text, std::uint32_t token) -> const WidthEntry* {
      std::uint32_t region = regions.region_of(token);
      while (true) {
        const auto it = tables[region].find(text);
        // The innermost declaration wins even when its width is unknown; going on outwards would
        // give the width of a different object.
        if (it != tables[region].end()) return &it->second;
        if (region == 0) return nullptr;
        region = regions.parent(region);
      }
    };
    conditional.clear();
    for (const auto generates : {if_generates, case_generates}) {
      const auto [from, to] = nodes_inside(generates, architecture);
      // Whether such a branch is elaborated depends on its condition or choice, so a width
      // mismatch inside one may never take effect; both lints drop findings in these ranges.
      for (std::size_t i = from; i < to; ++i) conditional.push_back(view.node_text_range(generates[i].id));
    }

    // lint_741: equality tests between single-token operands.
    const std::uint32_t first = architecture.first_token;
    const std::uint32_t last = architecture.last_token;
    // Starting at `first + 2` and ending before `last` keeps `t - 2` and `t + 1` inside the
    // architecture; `t + 2` may pass its end and is tested where it is used.
    for (std::uint32_t t = first + 2; t < last; ++t) {
      const treelex::TokenKind kind = view.token_kind(t);
      if (kind != treelex::TokenKind::EQ && kind != treelex::TokenKind::NE) continue;
      const std::string_view op = view.token_text(t);
      if (op != "=" && op != "/=") continue;
      // A parenthesis after the right operand makes it a call, an index or a slice, so the name's
      // full width does not apply; the next line does the same for a left operand such as `a(3)`.
      if (t + 2 <= last && view.token_text(t + 2) == "(") continue;
      if (view.token_text(t - 1) == ")") continue;
      if (!opens_relation(ascii_lowered(view.token_text(t - 2), word))) continue;
      if (t + 2 <= last && !closes_relation(ascii_lowered(view.token_text(t + 2), word))) continue;
      const std::string_view left_operand = lowered_text(t - 1, left_text);
      // Each operand is looked up at its own token, so a local declaration hides an outer one of
      // the same name.
      const auto left = width_of_operand(left_operand, [&](std::string_view text) { return find_at(text, t - 1); });
      if (!left) continue;
      const std::string_view right_operand = lowered_text(t + 1, right_text);
      const auto right = width_of_operand(right_operand, [&](std::string_view text) { return find_at(text, t + 1); });
      if (!right || *left == *right) continue;
      const std::uint64_t anchor = view.token_text_start(t - 1);
      if (in_regions(conditional, anchor)) continue;
      findings.push_back(make_lint_finding(document, path, "lint_741", anchor,
                                           "'" + left_text + "' is " + std::to_string(*left) +
                                               " bits and is compared with '" + right_text + "', which is " +
                                               std::to_string(*right) + ", so the comparison is always " +
                                               (op == "=" ? "false" : "true")));
    }

    // lint_740: `target <= source;` between names of known widths.
    for (const auto group : {concurrent, sequential}) {
      const auto [from, to] = nodes_inside(group, architecture);
      for (std::size_t g = from; g < to; ++g) {
        const IndexedNode& node = group[g];
        std::uint32_t words[3];
        int count = 0;
        // Counts the words apart from the semicolon and stops at the fourth, which is enough to
        // reject anything longer than `target <= source`. Only the first three are stored.
        for (std::uint32_t t = node.first_token; t <= node.last_token && count <= 3; ++t) {
          if (view.token_kind(t) == treelex::TokenKind::SemiColon) continue;
          if (count < 3) words[count] = t;
          ++count;
        }
        if (count != 3 || view.token_kind(words[1]) != treelex::TokenKind::LTE) continue;
        // The target is the first word and the name read one of the two words: only
        // two known names of different widths can make a finding.
        const WidthEntry* target_entry = find_at(parse_target_path(lowered_text(words[0], left_text)).base, words[0]);
        if (!target_entry || !target_entry->known) continue;
        const WidthEntry* source_entry = find_at(lowered_text(words[2], right_text), words[2]);
        const WidthEntry* other_entry = find_at(left_text, words[0]);
        // A cheap test on tokens: most of the work below needs the syntax tree, so it is done only
        // when one of the two words can differ in width from the target.
        const auto differs = [&](const WidthEntry* e) { return e && e->known && e->width != target_entry->width; };
        if (!differs(source_entry) && !differs(other_entry)) continue;

        const SyntaxNode assignment = view.node(node.id);
        const auto targets = assignment_targets(assignment);
        // From here the tree decides what is written and what is read; an assignment with several
        // targets is left alone.
        if (targets.size() != 1) continue;
        const WidthEntry* target = find_at(parse_target_path(targets[0].text).base, words[0]);
        if (target == nullptr || !target->known) continue;
        std::vector<TextAtOffset> read;
        collect_read_names(assignment, read);
        // Only neighbouring equal entries are merged here, and the statement is skipped unless
        // exactly one is left.
        read.erase(std::unique(read.begin(), read.end()), read.end());
        if (read.size() != 1) continue;
        const WidthEntry* source = find_at(read[0].text, words[2]);
        if (source == nullptr || !source->known) continue;
        if (source->width == target->width) continue;
        if (in_regions(conditional, read[0].offset)) continue;
        findings.push_back(make_lint_finding(document, path, "lint_740", read[0].offset,
                                             "'" + read[0].text + "' is " + std::to_string(source->width) +
                                                 " bits wide and is assigned to '" + targets[0].text +
                                                 "', which is " + std::to_string(target->width)));
      }
    }
  }
  // Findings arise by architecture, and within one the comparisons come before the assignments, so
  // position order has to be made here.
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko
