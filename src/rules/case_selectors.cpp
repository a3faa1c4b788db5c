// Selectors of the case rules over a rule run's nodes-by-kind index.
#include "rules/case_selectors.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "rules/node_selectors.hpp"
#include "rules/rule_context.hpp"
#include "rules/declared_names.hpp"
#include "tokens/token_kind.hpp"
#include "syntax/children.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace {

// Collects the tokens that the case rules judge. The collectors start from the run's nodes of one
// kind, look below them for names and return the tokens found; a construct without the optional
// name adds nothing. The selected-name collectors share one visitor that refills a single buffer,
// so a callback must copy what it wants to keep. `collect_foreign_type_marks` builds on the
// others: it gathers the type and subtype names the document declares, then returns the type marks
// not among them, passing over subtype indications inside certain scopes.
constexpr std::array<std::string_view, 35> predefined_attributes{
    "active",      "ascending",     "base",      "converse",   "delayed",    "designated_subtype",
    "driving",     "driving_value", "element",   "event",      "high",       "image",
    "index",       "instance_name", "last_active", "last_event", "last_value", "left",
    "leftof",      "length",        "low",       "path_name",  "pos",        "pred",
    "quiet",       "reflect",       "reverse_range", "right",  "rightof",    "simple_name",
    "stable",      "succ",          "transaction", "val",      "value"};

constexpr std::array<std::string_view, 3> file_open_kinds{"read_mode", "write_mode", "append_mode"};

// A linear scan that ignores ASCII case, so `EVENT` matches `event` and the order of the table
// does not matter.
template <std::size_t N>
bool lowered_in(const SyntaxToken& token, const std::array<std::string_view, N>& names) {
  const std::string_view text = token.text();
  for (std::string_view name : names) {
    if (ascii_iequals(text, name)) return true;
  }
  return false;
}

// The parts of one selected name: the tokens of its prefix and selected suffixes.
void append_selected_name_parts(const SyntaxNode& name, std::vector<SyntaxToken>& parts) {
  for (SyntaxElement child : treelex::children(name)) {
    if (!child.is_node()) continue;
    const SyntaxNode part = child.as_node();
    if (part.kind() != NodeKind::NameDesignatorPrefix && part.kind() != NodeKind::SelectedName) continue;
    for (SyntaxElement item : treelex::children(part)) {
      // Any token but the dot is kept, keywords included: `ieee.std_logic_1164.all` gives three
      // parts, the last being `all`. The collectors rely on that count to tell which part is
      // which.
      if (item.is_token() && item.as_token().kind() != TokenKind::Dot) parts.push_back(item.as_token());
    }
  }
}

// The type mark of a node: the last name identifier of its first `Name` child.
SyntaxToken type_mark(const SyntaxNode& node, std::vector<SyntaxToken>& scratch) {
  // The caller lends the buffer to save an allocation per node, so names left from the previous
  // node must go first; otherwise a node without a name would return its predecessor's mark.
  scratch.clear();
  append_name_identifiers(treelex::child_node(node, NodeKind::Name), scratch);
  if (scratch.empty()) return {};
  return scratch.back();
}

// The text ranges of the nodes whose subtype indications type_mark_500 passes over, as
// disjoint sorted spans: tree ranges are nested or disjoint, so their union answers
// "inside one of them" for a node of another kind.
std::vector<std::pair<std::uint64_t, std::uint64_t>> skipped_scopes(const RuleContext& ctx) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
  for (NodeKind kind : {NodeKind::ParameterList, NodeKind::ProtectedTypeBody, NodeKind::ProtectedTypeDeclaration}) {
    // Spans are half-open: the second number is the first offset after the node.
    for (const SyntaxNode& node : ctx.nodes(kind)) spans.emplace_back(node.offset(), node.offset() + node.full_len());
  }
  // The spans were gathered kind by kind, so they are not yet in order of position. The merge
  // below compares each span with the last merged one only, which works just for sorted input.
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<std::uint64_t, std::uint64_t>> merged;
  for (const auto& span : spans) {
    // Spans that merely touch stay apart: [10,20) and [20,30) remain two. A nested span is
    // absorbed, and the `max` keeps the outer end: [10,50) and [20,30) become [10,50), not
    // [10,30).
    if (!merged.empty() && span.first < merged.back().second) {
      merged.back().second = std::max(merged.back().second, span.second);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

// Lowers the token's text into `buffer`, reusing its storage.
const std::string& lowered(const SyntaxToken& token, std::string& buffer) {
  const std::string_view text = token.text();
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // The quick loop below handles only ASCII letters, so other text goes to the general lowering.
  // Either way the result is `buffer` itself, and the next call with the same buffer overwrites
  // it.
  if (!ascii) return buffer = token_text_lower(token);
  buffer.assign(text);
  for (char& c : buffer) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
  return buffer;
}

}  // namespace

std::vector<SyntaxToken> collect_end_names(const RuleContext& ctx, NodeKind construct_kind, NodeKind epilogue_kind) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& node : ctx.nodes(construct_kind)) {
    SyntaxToken name = first_identifier_in_child(node, epilogue_kind);
    // A construct closed without repeating its name has no token to judge here.
    if (!name.is_none()) out.push_back(std::move(name));
  }
  return out;
}

std::vector<SyntaxToken> collect_kind_name_tokens(const RuleContext& ctx, NodeKind kind) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& node : ctx.nodes(kind)) append_name_identifiers(treelex::child_node(node, NodeKind::Name), out);
  return out;
}

namespace {

// Calls `visit(parts)` for every `Name` of the first `NameList` of every node of `kind`,
// with one parts buffer reused for all names.
template <class Visit>
void visit_selected_name_parts(const RuleContext& ctx, NodeKind kind, Visit&& visit) {
  std::vector<SyntaxToken> parts;
  for (const SyntaxNode& node : ctx.nodes(kind)) {
    const SyntaxNode list = treelex::child_node(node, NodeKind::NameList);
    if (list.is_none()) continue;
    for (SyntaxElement child : treelex::children(list)) {
      if (!child.is_node()) continue;
      const SyntaxNode name = child.as_node();
      if (name.kind() != NodeKind::Name) continue;
      // Without this the parts of one name would run into the next, and the part counts the
      // callers test would be wrong.
      parts.clear();
      append_selected_name_parts(name, parts);
      visit(parts);
    }
  }
}

}  // namespace

std::vector<std::vector<SyntaxToken>> selected_name_parts(const RuleContext& ctx, NodeKind kind) {
  std::vector<std::vector<SyntaxToken>> out;
  // The copy is needed, because the visitor refills `parts` for the next name.
  visit_selected_name_parts(ctx, kind, [&](const std::vector<SyntaxToken>& parts) { out.push_back(parts); });
  return out;
}

std::vector<SyntaxToken> collect_use_clause_parts(const RuleContext& ctx, UseClausePart part) {
  std::vector<SyntaxToken> out;
  visit_selected_name_parts(ctx, NodeKind::UseClause, [&](const std::vector<SyntaxToken>& parts) {
    switch (part) {
      case UseClausePart::Library:
        if (!parts.empty()) out.push_back(parts.front());
        break;
      case UseClausePart::Package:
        // The middle part is a package only when something is selected from it.
        // `ieee.std_logic_1164.all` gives `std_logic_1164`, while `work.pkg` gives nothing here
        // and has `pkg` reported as the item.
        if (parts.size() >= 3) out.push_back(parts[1]);
        break;
      case UseClausePart::Item:
        // A name of one part is left to the library case, so the same token is not returned as an
        // item too.
        if (parts.size() >= 2) out.push_back(parts.back());
        break;
    }
  });
  return out;
}

std::vector<SyntaxToken> collect_context_ref_parts(const RuleContext& ctx, bool library) {
  std::vector<SyntaxToken> out;
  visit_selected_name_parts(ctx, NodeKind::ContextReference, [&](const std::vector<SyntaxToken>& parts) {
    // Both parts must be present: `lib.ctx` gives `lib` or `ctx`, and a name of one part gives
    // neither.
    if (parts.size() >= 2) out.push_back(library ? parts.front() : parts.back());
  });
  return out;
}

std::vector<SyntaxToken> collect_interface_names(const RuleContext& ctx, NodeKind clause_kind) {
  std::vector<SyntaxToken> out;
  for (InterfaceName& entry : clause_interface_names(ctx, clause_kind)) out.push_back(std::move(entry.name));
  return out;
}

std::vector<SyntaxToken> collect_parameter_names(const RuleContext& ctx, NodeKind spec_kind) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& spec : subprogram_specifications(ctx, spec_kind)) {
    for (SyntaxToken& name : subprogram_parameter_names(spec)) out.push_back(std::move(name));
  }
  return out;
}

std::vector<SyntaxToken> collect_end_designators(const RuleContext& ctx, NodeKind spec_kind) {
  std::vector<SyntaxToken> out;
  // Only bodies are visited, since a subprogram declaration has no closing part that could repeat
  // the name.
  for (const SyntaxNode& body : subprogram_bodies(ctx, spec_kind)) {
    SyntaxToken name = first_identifier_in_child(body, NodeKind::SubprogramBodyEpilogue);
    if (!name.is_none()) out.push_back(std::move(name));
  }
  return out;
}

std::vector<SyntaxToken> collect_entity_instantiation_parts(const RuleContext& ctx, bool library) {
  return next_entity_name_part(ctx.nodes(NodeKind::InstantiatedEntity), library);
}

std::vector<SyntaxToken> collect_type_names(const RuleContext& ctx) {
  std::vector<SyntaxToken> out = identifiers_of_nodes(ctx.nodes(NodeKind::FullTypeDeclaration));
  std::vector<SyntaxToken> incomplete = identifiers_of_nodes(ctx.nodes(NodeKind::IncompleteTypeDeclaration));
  out.insert(out.end(), incomplete.begin(), incomplete.end());
  // Joining the two lists puts the incomplete types last; sorting by start restores source order.
  // Full types at 10 and 90 and an incomplete one at 40 arrive as 10, 90, 40 and leave as 10, 40,
  // 90. A type declared both ways stays in twice, as each spelling is judged separately.
  std::stable_sort(out.begin(), out.end(), [](const SyntaxToken& a, const SyntaxToken& b) {
    return treelex::token_text_start(a) < treelex::token_text_start(b);
  });
  return out;
}

std::vector<SyntaxToken> collect_predefined_attributes(const RuleContext& ctx) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& node : ctx.nodes(NodeKind::AttributeName)) {
    bool after_tick = false;
    for (SyntaxElement child : treelex::children(node)) {
      if (!child.is_token()) continue;
      const SyntaxToken token = child.as_token();
      if (!after_tick) {
        // The tick itself is consumed here, so the next direct child token is the attribute's
        // name.
        after_tick = token.kind() == TokenKind::Tick;
        continue;
      }
      if (lowered_in(token, predefined_attributes)) out.push_back(token);
      // Only the first token after the tick is tested, whether or not it matches: `clk'event`
      // gives `event`, and a user-defined attribute gives nothing.
      break;
    }
  }
  return out;
}

std::vector<SyntaxToken> collect_file_open_kinds(const RuleContext& ctx) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& node : ctx.nodes(NodeKind::FileOpenKind)) {
    visit_subtree_tokens(node, [&](const SyntaxToken& token) {
      // The subtree may hold an arbitrary expression, so the table filters out tokens that are not
      // one of the predefined modes, such as the name of a constant.
      if (lowered_in(token, file_open_kinds)) out.push_back(token);
      return true;
    });
  }
  return out;
}

std::vector<SyntaxToken> collect_library_clause_names(const RuleContext& ctx) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& node : ctx.nodes(NodeKind::LogicalNameList)) {
    for (SyntaxElement child : treelex::children(node)) {
      // Testing the kind drops the commas: `library ieee, work;` gives `ieee` and `work`.
      if (child.is_token(TokenKind::Identifier)) out.push_back(std::move(child).as_token());
    }
  }
  return out;
}

std::vector<SyntaxToken> collect_call_formals(const RuleContext& ctx) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& call : ctx.nodes(NodeKind::ProcedureCallStatement)) {
    // The argument list sits inside the call's name, not beside it, hence the two lookups. A call
    // without arguments has no such node and is skipped.
    const SyntaxNode arguments = treelex::child_node(treelex::child_node(call, NodeKind::Name), NodeKind::ParenthesizedName);
    if (!arguments.is_none()) append_association_formal_names(arguments, out);
  }
  return out;
}

std::vector<SyntaxToken> collect_foreign_type_marks(const RuleContext& ctx) {
  std::string buffer;
  std::unordered_set<std::string> declared;
  // VHDL basic identifiers ignore case, so names are stored lowered: a declared `State_T` also
  // covers the mark `STATE_T`. The set owns its copies, which allows the buffer to be reused, and
  // it is complete before the first mark is looked up.
  for (const SyntaxToken& name : collect_type_names(ctx)) declared.insert(lowered(name, buffer));
  for (const SyntaxToken& name : identifiers_of_nodes(ctx.nodes(NodeKind::SubtypeDeclaration))) {
    declared.insert(lowered(name, buffer));
  }
  std::vector<SyntaxToken> out;
  std::vector<SyntaxToken> scratch;
  auto take = [&](const SyntaxNode& node) {
    SyntaxToken mark = type_mark(node, scratch);
    if (!mark.is_none() && !declared.contains(lowered(mark, buffer))) out.push_back(std::move(mark));
  };
  // Subtype indications come in document order, so one cursor walks the skipped spans.
  const auto scopes = skipped_scopes(ctx);
  // The cursor never moves back, which is right only while both lists are sorted by start. With
  // scopes [10,50) and [80,90), an indication at 60 moves it past the first and is kept, as 60
  // lies before 80; one at 82 of length 5 lies inside the second and is skipped.
  std::size_t scope = 0;
  for (const SyntaxNode& indication : ctx.nodes(NodeKind::SubtypeIndication)) {
    const std::uint64_t start = indication.offset();
    while (scope < scopes.size() && scopes[scope].second <= start) ++scope;
    const bool skipped = scope < scopes.size() && scopes[scope].first <= start &&
                         start + indication.full_len() <= scopes[scope].second;
    if (!skipped) take(indication);
  }
  // Here the mark comes from a `Name` directly under the specification, and the skipped scopes are
  // not consulted. These marks follow those of the subtype indications, so the result as a whole
  // is not in source order.
  for (const SyntaxNode& spec : subprogram_specifications(ctx, NodeKind::FunctionSpecification)) take(spec);
  return out;
}

}  // namespace dulko
