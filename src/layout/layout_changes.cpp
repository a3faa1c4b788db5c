// Attribution compares the gaps (leading trivia) of equal-index tokens; it never aligns
// token lists of different length, so a changed token count yields no detail at all.
#include "layout/layout_changes.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <charconv>
#include <cstring>

#include "config/construct_kinds.hpp"
#include "config/keyword_case_rules.hpp"
#include "config/path_text.hpp"
#include "format/layout_queries.hpp"
#include "syntax/children.hpp"
#include "syntax/tree_view.hpp"
#include "catalogue/formatter_decision_map.hpp"
#include "tokens/keywords.hpp"
#include "util/ascii_case.hpp"
#include "util/utf8.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

// What the comparison reads of one gap (the trivia before a token), found in one pass:
// gaps are short, and a pass for each fact cost more than the facts.
struct GapShape {
  std::uint64_t line_feeds = 0;
  /// The spaces and tabs after the last line feed (in the whole gap without one).
  std::uint64_t indent = 0;
  /// The spaces and tabs of the whole gap; counted only in a gap without a comment, the
  /// only gaps whose spacing is compared.
  std::uint64_t spaces = 0;
  /// The position of the first "--" or "/*".
  std::optional<std::size_t> comment;
  /// Whether a line ends in a space or tab before its line feed (one CR before the line
  /// feed ignored): whether `trailing_whitespace_lines(gap)` is not empty.
  bool trailing_whitespace = false;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

GapShape gap_shape(std::string_view gap) {
  GapShape shape;
  const char* const text = gap.data();
  const std::size_t size = gap.size();
  const auto line_feed_at = [&](std::size_t i) {
    ++shape.line_feeds;
    std::size_t end = i;
    if (end > 0 && text[end - 1] == '\r') --end;
    if (end > 0 && is_blank(text[end - 1])) shape.trailing_whitespace = true;
  };
  // Gaps are mostly blanks and line feeds, read byte by byte up to the first comment.
  std::uint64_t run = 0;
  std::uint64_t total = 0;
  std::size_t i = 0;
  for (; i < size; ++i) {
    const char c = text[i];
    if (c == ' ') {
      // Indents are runs of spaces: eight at a time.
      std::size_t n = 1;
      while (std::endian::native == std::endian::little && i + n + 8 <= size) {
        std::uint64_t w;
        std::memcpy(&w, text + i + n, 8);
        const std::uint64_t other = w ^ 0x2020'2020'2020'2020u;
        if (other != 0) {
          n += static_cast<std::size_t>(std::countr_zero(other)) / 8;
          break;
        }
        n += 8;
      }
      while (i + n < size && text[i + n] == ' ') ++n;
      run += n;
      total += n;
      i += n - 1;
    } else if (c == '\t') {
      ++run;
      ++total;
    } else if (c == '\n') {
      line_feed_at(i);
      run = 0;
    } else if ((c == '-' || c == '/') && i + 1 < size && text[i + 1] == (c == '-' ? '-' : '*')) {
      shape.comment = i;
      break;
    }
  }
  if (shape.comment) {
    // From the comment on only the line feeds and the blanks after the last of them
    // count: the rest is found by line.
    const char* const end = text + size;
    const char* at = text + i;
    while (const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
      const char* const p = static_cast<const char*>(lf);
      line_feed_at(static_cast<std::size_t>(p - text));
      run = 0;
      at = p + 1;
    }
    run += static_cast<std::uint64_t>(std::count_if(at, end, is_blank));
  }
  shape.indent = run;
  shape.spaces = total;
  return shape;
}

bool comment_trailing(std::string_view gap, std::size_t position) {
  return gap.substr(0, position).find('\n') == std::string_view::npos;
}

// The keyword-case rules that govern a keyword, in rule-table order, each with the node
// kinds of its construct as a set; a rule without construct kinds applies anywhere.
struct KeywordCaseCandidate {
  std::string_view rule_id;
  std::bitset<treelex::node_kind_count> kinds;
  bool has_kinds = false;
};

// A keyword's candidates, with the kinds any of them names, so that a construct none
// names is passed over with one test, and the rule that applies anywhere.
struct KeywordCaseCandidates {
  std::vector<KeywordCaseCandidate> candidates;
  std::bitset<treelex::node_kind_count> any_kinds;
  std::optional<std::string_view> anywhere;
};

using KeywordCaseTable = std::array<KeywordCaseCandidates, treelex::keyword_count>;

// Built once: changed keywords come by the thousand, and searching the rule rows and the
// construct names for each of them cost more than the rest of the attribution.
const KeywordCaseTable& keyword_case_table() {
  static const KeywordCaseTable table = [] {
    KeywordCaseTable out;
    for (const KeywordCaseRule& row : keyword_case_rules()) {
      KeywordCaseCandidate candidate;
      candidate.rule_id = row.rule_id;
      for (const NodeKind kind : construct_kind_by_name(row.rule_id)) {
        candidate.kinds.set(static_cast<std::size_t>(kind));
        candidate.has_kinds = true;
      }
      for (std::size_t k = 0; k < treelex::keyword_count; ++k) {
        const std::string_view spelling = treelex::keyword_spelling(static_cast<treelex::Keyword>(k));
        if (std::find(row.keywords.begin(), row.keywords.end(), spelling) != row.keywords.end()) {
          out[k].candidates.push_back(candidate);
          out[k].any_kinds |= candidate.kinds;
          if (!candidate.has_kinds && !out[k].anywhere) out[k].anywhere = candidate.rule_id;
        }
      }
    }
    return out;
  }();
  return table;
}

std::optional<std::string_view> keyword_case_rule_of(const SyntaxToken& token) {
  const auto keyword = treelex::token_keyword(token.kind());
  // A keyword token is its spelling in some case; the table is keyed by the spelling.
  if (!keyword || !ascii_iequals(token.text(), treelex::keyword_spelling(*keyword))) return std::nullopt;
  const KeywordCaseCandidates& entry = keyword_case_table()[static_cast<std::size_t>(*keyword)];
  if (entry.candidates.empty()) return std::nullopt;
  for (SyntaxNode node = token.parent(); node; node = std::move(node).parent()) {
    const auto k = static_cast<std::size_t>(lookup_kind(node));
    if (!entry.any_kinds.test(k)) continue;
    for (const KeywordCaseCandidate& candidate : entry.candidates) {
      if (candidate.kinds.test(k)) return candidate.rule_id;
    }
  }
  return entry.anywhere;
}

std::optional<std::string_view> mode_rule(const SyntaxToken& token) {
  if (token.parent().kind() != NodeKind::InterfaceObjectDeclaration) return std::nullopt;
  switch (token.kind()) {
    case TokenKind::In: return "port_007";
    case TokenKind::Out: return "port_008";
    case TokenKind::Inout: return "port_009";
    default: return std::nullopt;
  }
}

// `previous` is the token before `o`, null for the first token.
std::optional<std::string_view> spacing_rule_of(const SyntaxToken& o, const SyntaxToken* previous) {
  const SyntaxNode holder = o.parent();
  if (o.kind() == TokenKind::RightArrow && holder && holder.parent() &&
      holder.parent().kind() == NodeKind::AssociationElement) {
    for (SyntaxNode n = holder.parent().parent(); n; n = n.parent()) {
      if (n.kind() == NodeKind::GenericMapAspect || n.kind() == NodeKind::PortMapAspect) return "instantiation_010";
      if (n.kind() == NodeKind::ProcedureCallStatement) return "procedure_call_401";
    }
    return std::nullopt;
  }
  SyntaxNode interface;
  bool colon = false;
  if (o.kind() == TokenKind::Colon && holder.kind() == NodeKind::InterfaceObjectDeclaration) {
    interface = holder;
    colon = true;
  } else if (o.kind() == TokenKind::ColonEq && holder.kind() == NodeKind::InitialValue && holder.parent() &&
             holder.parent().kind() == NodeKind::InterfaceObjectDeclaration) {
    interface = holder.parent();
  }
  if (interface) {
    for (SyntaxNode n = interface.parent(); n; n = n.parent()) {
      switch (n.kind()) {
        case NodeKind::ComponentDeclaration: return colon ? std::optional<std::string_view>("component_017") : std::nullopt;
        case NodeKind::EntityDeclaration: return colon ? "entity_017" : "entity_018";
        case NodeKind::FunctionSpecification: return colon ? std::optional<std::string_view>("procedure_410") : std::nullopt;
        case NodeKind::ProcedureSpecification: return colon ? "procedure_410" : "procedure_411";
        case NodeKind::BlockStatement:
        case NodeKind::PackageDeclaration: return std::nullopt;
        default: break;
      }
    }
    return std::nullopt;
  }
  if (previous == nullptr) return std::nullopt;
  if (auto rule = mode_rule(*previous)) return rule;
  return mode_rule(o);
}

std::string kind_key_name(TokenKind kind) {
  if (const auto kw = treelex::token_keyword(kind)) return std::string(treelex::keyword_spelling(*kw));
  return std::string(treelex::token_kind_name(kind));
}

std::string holder_name(NodeKind kind) { return std::string(treelex::node_kind_name(kind)); }

// What a change's decision key is made of; the key's text is spelled only when asked for.
struct ChangeKey {
  LayoutChangeKind kind = LayoutChangeKind::Indent;
  NodeKind holder = NodeKind{};
  TokenKind token = TokenKind{};
  TokenKind previous = TokenKind{};
  // A spacing change of the first token: "Start" stands where the previous token's name goes.
  bool at_start = false;

  std::uint64_t packed() const {
    return (std::uint64_t{static_cast<std::uint8_t>(kind)} << 40) |
           (std::uint64_t{static_cast<std::uint16_t>(holder)} << 24) |
           (std::uint64_t{static_cast<std::uint8_t>(token)} << 16) |
           (std::uint64_t{static_cast<std::uint8_t>(previous)} << 8) | std::uint64_t{at_start};
  }
};

std::string key_text(const ChangeKey& key) {
  switch (key.kind) {
    case LayoutChangeKind::KeywordCase: return "KeywordCase:" + kind_key_name(key.token);
    case LayoutChangeKind::TrailingWhitespace: return "Trailing";
    case LayoutChangeKind::CommentColumn: return "CommentColumn:" + holder_name(key.holder);
    case LayoutChangeKind::Spacing:
      return "Spacing:" + holder_name(key.holder) + ":" +
             (key.at_start ? std::string("Start") : kind_key_name(key.previous)) + ">" + kind_key_name(key.token);
    case LayoutChangeKind::Indent: return "Indent:" + holder_name(key.holder) + ":" + kind_key_name(key.token);
    case LayoutChangeKind::BlankLines: return "BlankLines:" + holder_name(key.holder) + ":" + kind_key_name(key.token);
    case LayoutChangeKind::Join: return "Join:" + holder_name(key.holder) + ":" + kind_key_name(key.token);
    case LayoutChangeKind::LineBreak: return "LineBreak:" + holder_name(key.holder) + ":" + kind_key_name(key.token);
  }
  return {};
}

// The rule of a change the attribution did not decide itself: the decision map's, else the
// fallback of its kind.
std::string_view fallback_rule(LayoutChangeKind kind, std::string_view key) {
  if (const auto rule = decision_rule_for(key)) return *rule;
  if (kind == LayoutChangeKind::TrailingWhitespace) return "whitespace_001";
  return "format";
}

// One change as the walk finds it; the emitters below turn it into what their callers read.
struct FoundChange {
  ChangeKey key;
  std::optional<std::string_view> rule;
  std::uint64_t value = 0;
  std::uint64_t input_value = 0;
  std::uint64_t line = 0;
  treelex::Symbol formatted_symbol = 0;
  treelex::Symbol input_symbol = 0;
};

// Full records with the key's text and texts made valid UTF-8.
struct RecordEmitter {
  const std::function<void(LayoutChange&&)>& sink;

  void operator()(const FoundChange& found) const {
    LayoutChange c;
    c.key = key_text(found.key);
    c.formatted_text = utf8_lossy(treelex::resolve_symbol(found.formatted_symbol));
    c.input_text = utf8_lossy(treelex::resolve_symbol(found.input_symbol));
    c.line = found.line;
    c.rule = found.rule;
    c.value = found.value;
    c.input_value = found.input_value;
    c.kind = found.key.kind;
    sink(std::move(c));
  }
};

// Views with the rule decided: a key's rule depends on the key alone, so each distinct key
// is spelled and looked up in the decision map once per thread, and a change costs no
// text at all.
class ViewEmitter {
 public:
  explicit ViewEmitter(const std::function<void(const LayoutChangeView&)>& sink) : sink_(sink) {}

  void operator()(const FoundChange& found) {
    LayoutChangeView view;
    view.rule = found.rule ? *found.rule : rule_of(found.key);
    view.formatted_symbol = found.formatted_symbol;
    view.input_symbol = found.input_symbol;
    view.line = found.line;
    view.value = found.value;
    view.input_value = found.input_value;
    view.kind = found.key.kind;
    sink_(view);
  }

 private:
  // No packed key reaches this: its highest byte stays clear.
  static constexpr std::uint64_t empty_key = ~std::uint64_t{0};
  struct Slot {
    std::uint64_t key = empty_key;
    std::string_view rule;
  };
  // Keys are found in a small open table: the files of a run share a few dozen distinct
  // keys over thousands of changes. The rules are constant texts, valid for the process.
  struct KeyRules {
    std::vector<Slot> slots = std::vector<Slot>(64);
    std::size_t used = 0;
  };
  static KeyRules& key_rules() {
    thread_local KeyRules table;
    return table;
  }

  static std::string_view rule_of(const ChangeKey& key) {
    KeyRules& table = key_rules();
    const std::uint64_t packed = key.packed();
    std::size_t at = hashed(packed, table.slots.size());
    while (table.slots[at].key != empty_key) {
      if (table.slots[at].key == packed) return table.slots[at].rule;
      at = (at + 1) & (table.slots.size() - 1);
    }
    const std::string_view rule = fallback_rule(key.kind, key_text(key));
    table.slots[at] = Slot{packed, rule};
    if (++table.used * 2 > table.slots.size()) grow(table);
    return rule;
  }

  static std::size_t hashed(std::uint64_t packed, std::size_t size) {
    return static_cast<std::size_t>((packed * 0x9E3779B97F4A7C15u) >> 40) & (size - 1);
  }

  static void grow(KeyRules& table) {
    std::vector<Slot> old(table.slots.size() * 2);
    old.swap(table.slots);
    for (const Slot& s : old) {
      if (s.key == empty_key) continue;
      std::size_t at = hashed(s.key, table.slots.size());
      while (table.slots[at].key != empty_key) at = (at + 1) & (table.slots.size() - 1);
      table.slots[at] = s;
    }
  }

  const std::function<void(const LayoutChangeView&)>& sink_;
};

// The token records of a document's whole tree, read directly, when its token list is
// all of them and every offset lies in a record's low word (a text below 4 GiB); else
// null. A token's text then ends where the next token's record starts.
const treelex::detail::TokenRecord* whole_records(const Document& doc) {
  if (!doc.root) return nullptr;
  const treelex::detail::TreeData* tree = treelex::detail::ChildAccess::tree(doc.root).get();
  if (tree->text_end >= (std::uint64_t{1} << 32) || doc.tokens.size() != tree->tokens.size() ||
      doc.tokens.within(doc.root).size() != doc.tokens.size()) {
    return nullptr;
  }
  return tree->tokens.data();
}

// The input read from its tree, asking for the rules of a change only when one is found.
struct TreeInput {
  const Document& doc;
  const treelex::detail::TokenRecord* records() const { return whole_records(doc); }
  const Document& document() const { return doc; }
  std::size_t size() const { return doc.tokens.size(); }
  TokenKind kind(std::size_t i) const { return doc.tokens.kind(i); }
  treelex::Symbol symbol(std::size_t i, treelex::Symbol) const { return doc.tokens.symbol(i); }
  std::uint64_t offset(std::size_t i) const { return doc.tokens.offset(i); }
  /// Where the trivia of the token after one that starts at `start` begin: where that
  /// one's text of `length` bytes ends.
  static std::uint64_t offset_after(std::uint64_t start, std::uint64_t length, std::uint64_t) {
    return start + length;
  }
  /// Where the text of token `i`, `length` bytes long, starts.
  std::uint64_t text_start(std::size_t i, std::uint64_t length) const { return doc.tokens.text_end(i) - length; }
  /// Where the text of token `i` ends; `formatted_symbol` is the formatted token's.
  std::uint64_t text_end(std::size_t i, treelex::Symbol) const { return doc.tokens.text_end(i); }
  NodeKind holder(std::size_t i) const { return doc.tokens.parent_kind(i); }
  std::optional<std::string_view> keyword_case_rule(std::size_t i) const { return keyword_case_rule_of(doc.tokens[i]); }
  std::optional<std::string_view> spacing_rule(std::size_t i) const {
    if (i == 0) return spacing_rule_of(doc.tokens[i], nullptr);
    const SyntaxToken previous = doc.tokens[i - 1];
    return spacing_rule_of(doc.tokens[i], &previous);
  }
};

struct TreeFormatted {
  const Document& doc;
  const treelex::detail::TokenRecord* records() const { return whole_records(doc); }
  const std::string& text() const { return doc.text; }
  std::size_t size() const { return doc.tokens.size(); }
  treelex::Symbol symbol(std::size_t i) const { return doc.tokens.symbol(i); }
  std::uint64_t offset(std::size_t i) const { return doc.tokens.offset(i); }
  std::uint64_t text_end(std::size_t i) const { return doc.tokens.text_end(i); }
};

// The tokens of a formatted document by index: from its token list, or from its tree
// when it has none.
class IndexedTokens {
 public:
  explicit IndexedTokens(const Document& doc)
      : text_(doc.text), tokens_(doc.tokens.empty() ? treelex::TokenList::whole_tree(doc.root) : doc.tokens) {}

  const std::string& text() const { return text_; }
  std::size_t size() const { return tokens_.size(); }
  TokenKind kind(std::size_t i) const { return tokens_.kind(i); }
  treelex::Symbol symbol(std::size_t i) const { return tokens_.symbol(i); }
  std::uint64_t offset(std::size_t i) const { return tokens_.offset(i); }
  std::uint64_t text_end(std::size_t i) const { return tokens_.text_end(i); }
  NodeKind holder(std::size_t i) const { return tokens_.parent_kind(i); }
  SyntaxToken token(std::size_t i) const { return tokens_[i]; }

 private:
  const std::string& text_;
  treelex::TokenList tokens_;
};

// The input as taken ahead, beside the formatted document that holds its tokens: every
// token's kind, holder and rules are the formatted one's, and its text differs at most in
// a keyword's case, so of the input only the places of the texts are kept.
struct FactsInput {
  const InputLayoutFacts& facts;
  const IndexedTokens& formatted;
  const Document& document() const { return facts.document(); }
  std::size_t size() const { return facts.size(); }
  TokenKind kind(std::size_t i) const { return formatted.kind(i); }
  treelex::Symbol symbol(std::size_t i, treelex::Symbol formatted_symbol) const {
    if (!treelex::is_keyword(formatted.kind(i))) return formatted_symbol;
    const std::string_view out = treelex::resolve_symbol(formatted_symbol);
    const std::string_view in = std::string_view(document().text).substr(facts.text_start(i), out.size());
    // Interned once per process already: the input's token had this text.
    return in == out ? formatted_symbol : treelex::intern(in);
  }
  std::uint64_t offset(std::size_t i) const {
    // A token's trivia begin where the one before it ends; its text is as long as the
    // formatted token's.
    if (i == 0) return facts.first_offset();
    return offset_after(facts.text_start(i - 1), 0, treelex::resolve_symbol(formatted.symbol(i - 1)).size());
  }
  static std::uint64_t offset_after(std::uint64_t start, std::uint64_t, std::uint64_t formatted_length) {
    return start + formatted_length;
  }
  std::uint64_t text_start(std::size_t i, std::uint64_t) const { return facts.text_start(i); }
  std::uint64_t text_end(std::size_t i, treelex::Symbol formatted_symbol) const {
    return facts.text_start(i) + treelex::resolve_symbol(formatted_symbol).size();
  }
  NodeKind holder(std::size_t i) const { return formatted.holder(i); }
  std::optional<std::string_view> keyword_case_rule(std::size_t i) const {
    return keyword_case_rule_of(formatted.token(i));
  }
  std::optional<std::string_view> spacing_rule(std::size_t i) const {
    if (i == 0) return spacing_rule_of(formatted.token(i), nullptr);
    const SyntaxToken previous = formatted.token(i - 1);
    return spacing_rule_of(formatted.token(i), &previous);
  }
};

// How many bytes from `a` and `b` agree, up to `size`: eight at a time, since most of a
// formatted text is as it was.
std::size_t agreeing_bytes(const char* a, const char* b, std::size_t size) {
  std::size_t i = 0;
  while (std::endian::native == std::endian::little && i + 8 <= size) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return i + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
    i += 8;
  }
  while (i < size && a[i] == b[i]) ++i;
  return i;
}

template <class Input, class Formatted, class Emit>
void visit_changes(const Input& input, const Formatted& formatted, Emit& emit) {
  if (input.size() != formatted.size()) return;
  FoundChange c;
  std::uint64_t pending_input_blank = 0;
  const auto push = [&](ChangeKey key, std::optional<std::string_view> rule, std::uint64_t value,
                        std::uint64_t line) {
    c.key = key;
    c.rule = rule;
    c.value = value;
    c.line = line;
    c.input_value = pending_input_blank;
    pending_input_blank = 0;
    emit(c);
  };
  const std::string_view input_text = input.document().text;
  const std::string_view formatted_text = formatted.text();
  // Tokens come in text order, so the line of each is found by moving forward over the
  // line starts rather than searching them again.
  const LineStartIndex& starts = input.document().line_starts();
  const std::uint64_t text_size = input_text.size();
  std::size_t line_index = 0;
  // A token's trivia begin where the token before it ends: the offsets are carried on
  // from the first ones.
  std::uint64_t out_offset = formatted.size() == 0 ? 0 : formatted.offset(0);
  std::uint64_t in_offset = input.size() == 0 ? 0 : input.offset(0);
  // How many bytes from `in_offset` and `out_offset` are known to agree: a token of the
  // same text whose gap and text lie in them, at the same places, changed nothing, and
  // is passed over without reading its gaps.
  std::uint64_t agreeing = 0;
  // With both token records at hand, the tokens that changed nothing are passed over in a
  // tight loop over them: most tokens of a formatted text are where they were. The last
  // token, whose text ends where the text does, is left to the general test.
  const treelex::detail::TokenRecord* in_records = nullptr;
  const treelex::detail::TokenRecord* out_records = nullptr;
  if constexpr (requires { input.records(); formatted.records(); }) {
    in_records = input.records();
    out_records = in_records == nullptr ? nullptr : formatted.records();
  }
  const std::size_t count = input.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (out_records != nullptr) {
      while (i + 1 < count && in_records[i].symbol == out_records[i].symbol) {
        const std::uint64_t out_end = out_records[i + 1].offset_low;
        const std::uint64_t in_end = in_records[i + 1].offset_low;
        const std::uint64_t span = out_end - out_offset;
        if (in_end - in_offset != span) break;
        if (span > agreeing) {
          agreeing = agreeing_bytes(input_text.data() + in_offset, formatted_text.data() + out_offset,
                                    std::min(input_text.size() - in_offset, formatted_text.size() - out_offset));
          if (span > agreeing) break;
        }
        agreeing -= span;
        in_offset = in_end;
        out_offset = out_end;
        ++i;
      }
    }
    const treelex::Symbol out_symbol = formatted.symbol(i);
    const treelex::Symbol in_symbol = input.symbol(i, out_symbol);
    if (in_symbol == out_symbol) {
      const std::uint64_t out_end = formatted.text_end(i);
      const std::uint64_t in_end = input.text_end(i, out_symbol);
      const std::uint64_t span = out_end - out_offset;
      if (in_end - in_offset == span) {
        if (span > agreeing) {
          agreeing = agreeing_bytes(input_text.data() + in_offset, formatted_text.data() + out_offset,
                                    std::min(input_text.size() - in_offset, formatted_text.size() - out_offset));
        }
        if (span <= agreeing) {
          agreeing -= span;
          in_offset = in_end;
          out_offset = out_end;
          continue;
        }
      }
    }
    agreeing = 0;
    const TokenKind kind = input.kind(i);
    c.input_symbol = in_symbol;
    c.formatted_symbol = out_symbol;
    const std::uint64_t out_length = treelex::resolve_symbol(out_symbol).size();
    const std::uint64_t in_length = in_symbol == out_symbol ? out_length : treelex::resolve_symbol(in_symbol).size();
    const std::uint64_t out_start = formatted.text_end(i) - out_length;
    const std::uint64_t in_start = input.text_start(i, in_length);
    // The line only for a change: it moves on to the line of `in_start` wherever it stands.
    const auto line_now = [&] {
      const std::uint64_t at_offset = std::min<std::uint64_t>(in_start, text_size);
      if (starts[line_index] > at_offset) line_index = 0;
      while (line_index + 1 < starts.size() && starts[line_index + 1] <= at_offset) ++line_index;
      return static_cast<std::uint64_t>(line_index + 1);
    };
    // Texts are interned once per process, so equal symbols mean equal texts.
    if (in_symbol != out_symbol && treelex::is_keyword(kind)) {
      push(ChangeKey{LayoutChangeKind::KeywordCase, NodeKind{}, kind}, input.keyword_case_rule(i), 0, line_now());
    }
    // The tokens lie within their texts: the gaps are cut without a bounds check.
    const std::string_view in_gap(input_text.data() + in_offset, in_start - in_offset);
    const std::string_view out_gap(formatted_text.data() + out_offset, out_start - out_offset);
    in_offset = input.offset_after(in_start, in_length, out_length);
    out_offset = out_start + out_length;
    if (in_gap == out_gap) continue;
    const std::uint64_t line = line_now();
    const auto keyed = [&](LayoutChangeKind change) { return ChangeKey{change, input.holder(i), kind}; };
    const GapShape in_shape = gap_shape(in_gap);
    const GapShape out_shape = gap_shape(out_gap);
    const std::uint64_t m = in_shape.line_feeds;
    const std::uint64_t n = out_shape.line_feeds;
    const std::uint64_t base_line = line > m ? line - m : 0;
    if (!out_shape.trailing_whitespace && in_shape.trailing_whitespace) {
      for (const std::uint64_t j : trailing_whitespace_lines(in_gap)) {
        const std::uint64_t at = base_line + j;
        push(ChangeKey{LayoutChangeKind::TrailingWhitespace}, std::nullopt, 0, at == 0 ? 1 : at);
      }
    }
    const auto in_comment = in_shape.comment;
    const auto out_comment = out_shape.comment;
    if (in_comment || out_comment) {
      if (in_comment && out_comment && comment_trailing(in_gap, *in_comment) &&
          comment_trailing(out_gap, *out_comment) && i != 0 && *in_comment != *out_comment) {
        push(ChangeKey{LayoutChangeKind::CommentColumn, input.holder(i - 1)}, std::nullopt, *out_comment, base_line);
      }
      if (m > 0 && n > 0) {
        const std::uint64_t indent = out_shape.indent;
        if (in_shape.indent != indent) push(keyed(LayoutChangeKind::Indent), std::nullopt, indent, line);
      }
      continue;
    }
    if (m > 0 && n > 0) {
      if (m != n) {
        pending_input_blank = m - 1;
        push(keyed(LayoutChangeKind::BlankLines), std::nullopt, n - 1, line);
      }
      const std::uint64_t indent = out_shape.indent;
      if (in_shape.indent != indent) push(keyed(LayoutChangeKind::Indent), std::nullopt, indent, line);
    } else if (m > 0) {
      push(keyed(LayoutChangeKind::Join), std::nullopt, 0, line);
    } else if (n > 0) {
      push(keyed(LayoutChangeKind::LineBreak), std::nullopt, out_shape.indent, line);
    } else {
      ChangeKey key = keyed(LayoutChangeKind::Spacing);
      key.at_start = i == 0;
      if (i != 0) key.previous = input.kind(i - 1);
      push(key, input.spacing_rule(i), out_shape.spaces, line);
    }
  }
}

void append_number(std::string& out, std::uint64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// The message of a change from its parts, appended to `out`; the texts are valid UTF-8.
// A large file words hundreds of thousands of them, so callers word them all into one
// reused buffer.
void describe_parts_into(std::string& out, LayoutChangeKind kind, std::uint64_t value, std::uint64_t input_value,
                         std::string_view text, std::string_view input_text, std::uint64_t indent_size) {
  switch (kind) {
    case LayoutChangeKind::Indent:
      out += "Indent level ";
      append_number(out, value / (indent_size == 0 ? 1 : indent_size));
      return;
    case LayoutChangeKind::Spacing:
      if (value == 0) {
        out += "Remove the space before ";
        out += text;
        return;
      }
      out += "Change the number of spaces before ";
      out += text;
      out += " to ";
      append_number(out, value);
      return;
    case LayoutChangeKind::LineBreak:
    case LayoutChangeKind::Join:
      out += "Move ";
      out += text;
      out += kind == LayoutChangeKind::Join ? " to the previous line" : " to the next line";
      return;
    case LayoutChangeKind::BlankLines:
      if (value == 0) {
        out += "Remove blank lines above";
      } else if (value < input_value) {
        out += "Reduce to ";
        append_number(out, value);
        out += value == 1 ? " blank line above" : " blank lines above";
      } else {
        out += "Add blank line above";
      }
      return;
    case LayoutChangeKind::TrailingWhitespace: out += "Remove trailing whitespace"; return;
    case LayoutChangeKind::KeywordCase:
      out += "Change \"";
      out += input_text;
      out += "\" to \"";
      out += text;
      out += '"';
      return;
    case LayoutChangeKind::CommentColumn: break;
  }
  out += "Align the comment";
}

}  // namespace

std::string token_key_name(const SyntaxToken& token) { return kind_key_name(token.kind()); }

std::vector<std::uint64_t> trailing_whitespace_lines(std::string_view gap) {
  std::vector<std::uint64_t> out;
  std::size_t start = 0;
  std::uint64_t index = 0;
  for (std::size_t lf = gap.find('\n'); lf != std::string_view::npos; lf = gap.find('\n', start)) {
    std::string_view piece = gap.substr(start, lf - start);
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    if (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) out.push_back(index);
    ++index;
    start = lf + 1;
  }
  return out;
}

std::vector<LayoutChange> attribute_format_changes(const Document& input, const Document& formatted) {
  std::vector<LayoutChange> out;
  visit_format_changes(input, formatted, [&out](LayoutChange&& change) { out.push_back(std::move(change)); });
  return out;
}

void visit_format_changes(const Document& input, const Document& formatted,
                          const std::function<void(LayoutChange&&)>& sink) {
  RecordEmitter emit{sink};
  visit_changes(TreeInput{input}, TreeFormatted{formatted}, emit);
}

void visit_format_changes(const InputLayoutFacts& input, const Document& formatted,
                          const std::function<void(LayoutChange&&)>& sink) {
  RecordEmitter emit{sink};
  const IndexedTokens tokens(formatted);
  visit_changes(FactsInput{input, tokens}, tokens, emit);
}

void visit_format_findings(const Document& input, const Document& formatted,
                           const std::function<void(const LayoutChangeView&)>& sink) {
  ViewEmitter emit(sink);
  visit_changes(TreeInput{input}, TreeFormatted{formatted}, emit);
}

void visit_format_findings(const InputLayoutFacts& input, const Document& formatted,
                           const std::function<void(const LayoutChangeView&)>& sink) {
  ViewEmitter emit(sink);
  const IndexedTokens tokens(formatted);
  visit_changes(FactsInput{input, tokens}, tokens, emit);
}

InputLayoutFacts::InputLayoutFacts(const Document& input) : document_(&input) {
  const std::size_t count = input.tokens.size();
  text_starts_.reserve(count, input.text.size());
  if (count != 0) first_offset_ = input.tokens.front().offset();
  for (std::size_t t = 0; t < count; ++t) text_starts_.push_back(input.tokens.text_start(t));
  count_ = count;
}

std::string_view format_change_rule(const LayoutChange& change) {
  if (change.rule) return *change.rule;
  return fallback_rule(change.kind, change.key);
}

std::string describe_format_change(const LayoutChange& change, std::uint64_t indent_size) {
  std::string out;
  describe_parts_into(out, change.kind, change.value, change.input_value, change.formatted_text, change.input_text,
                      indent_size);
  return out;
}

FormatMessageKey format_message_key(LayoutChangeKind kind, std::uint64_t value, std::uint64_t input_value,
                                    treelex::Symbol formatted_symbol, treelex::Symbol input_symbol) {
  // What `describe_parts_into` reads of each kind.
  FormatMessageKey key;
  key.kind = kind;
  switch (kind) {
    case LayoutChangeKind::Indent: key.value = value; break;
    case LayoutChangeKind::Spacing:
      key.value = value;
      key.formatted_symbol = formatted_symbol;
      break;
    case LayoutChangeKind::LineBreak:
    case LayoutChangeKind::Join: key.formatted_symbol = formatted_symbol; break;
    case LayoutChangeKind::BlankLines:
      key.value = value;
      key.input_value = input_value;
      break;
    case LayoutChangeKind::KeywordCase:
      key.formatted_symbol = formatted_symbol;
      key.input_symbol = input_symbol;
      break;
    case LayoutChangeKind::TrailingWhitespace:
    case LayoutChangeKind::CommentColumn: break;
  }
  return key;
}

void describe_format_change_into(std::string& out, LayoutChangeKind kind, std::uint64_t value,
                                 std::uint64_t input_value, treelex::Symbol formatted_symbol,
                                 treelex::Symbol input_symbol, std::uint64_t indent_size) {
  // Token texts are nearly always valid; only a broken one is copied to be mended.
  std::string mended_text;
  std::string mended_input;
  std::string_view text;
  std::string_view input_text;
  // Only these kinds name a token's text.
  if (kind == LayoutChangeKind::Spacing || kind == LayoutChangeKind::LineBreak || kind == LayoutChangeKind::Join ||
      kind == LayoutChangeKind::KeywordCase) {
    text = treelex::resolve_symbol(formatted_symbol);
    if (!is_well_formed_utf8(text)) text = mended_text = utf8_lossy(text);
  }
  if (kind == LayoutChangeKind::KeywordCase) {
    input_text = treelex::resolve_symbol(input_symbol);
    if (!is_well_formed_utf8(input_text)) input_text = mended_input = utf8_lossy(input_text);
  }
  describe_parts_into(out, kind, value, input_value, text, input_text, indent_size);
}

std::string describe_format_change(LayoutChangeKind kind, std::uint64_t value, std::uint64_t input_value,
                                   treelex::Symbol formatted_symbol, treelex::Symbol input_symbol,
                                   std::uint64_t indent_size) {
  std::string out;
  describe_format_change_into(out, kind, value, input_value, formatted_symbol, input_symbol, indent_size);
  return out;
}

std::string describe_format_change(const LayoutChangeView& change, std::uint64_t indent_size) {
  return describe_format_change(change.kind, change.value, change.input_value, change.formatted_symbol,
                                change.input_symbol, indent_size);
}

}  // namespace dulko
