// The nine shared workers and the selector of every blank-line rule. The workers hold no
// decisions beyond the filters named in each rule; whether a token begins a line is for
// the formatter to see.
#include "rules/blank_line_selectors.hpp"
#include "syntax/children.hpp"

#include <algorithm>
#include <array>

namespace dulko {

using treelex::ElementTag;
using treelex::NodeKind;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;
using Tokens = std::vector<SyntaxToken>;

namespace {

// Calls `f` with every direct child node of `node`, in order.
template <class F>
void for_each_child_node(const SyntaxNode& node, F&& f) {
  for (SyntaxNode child : treelex::child_nodes(node)) {
    if (!f(std::move(child))) return;
  }
}


// After the last token of the document `next` tests false, so nothing is added.
void push_following(const BlankLineContext& ctx, const SyntaxToken& token, Tokens& out) {
  if (SyntaxToken next = following_token(ctx.document, ctx.positions, token)) out.push_back(std::move(next));
}

void push_after_node(const BlankLineContext& ctx, const SyntaxNode& node, Tokens& out) {
  push_following(ctx, treelex::last_token(node), out);
}

// The token after the node unless it is one of `stops`.
template <std::size_t N>
void push_after_node_unless(const BlankLineContext& ctx, const SyntaxNode& node, const std::array<TokenKind, N>& stops,
                            Tokens& out) {
  // The filter looks only at the token directly after the node. A stop kind drops the pick
  // altogether; the search does not go on to a later token.
  SyntaxToken next = following_token(ctx.document, ctx.positions, treelex::last_token(node));
  if (!next) return;
  if (std::find(stops.begin(), stops.end(), next.kind()) != stops.end()) return;
  out.push_back(std::move(next));
}

}  // namespace

// Picks are appended and `out` is never cleared here, so one selector may call several workers on
// the same list; the pass empties it between rules.
void first_tokens_of_kind(const BlankLineContext& ctx, NodeKind kind, Tokens& out) {
  for (const SyntaxNode& node : ctx.node_index.nodes(kind)) out.push_back(treelex::node_first_token(node));
}

// Unlike in tokens_after_declaration_runs, every node counts, so three adjacent declarations give
// three picks: the starts of the second and the third, and whatever follows the third.
void tokens_after_kind(const BlankLineContext& ctx, NodeKind kind, Tokens& out) {
  for (const SyntaxNode& node : ctx.node_index.nodes(kind)) push_after_node(ctx, node, out);
}

// Keeps only the last node of each run: a node whose next sibling has the same kind is skipped.
// For constant, constant, signal, constant, the second and fourth nodes get through, giving the
// token `signal` and the token after the last constant.
void tokens_after_declaration_runs(const BlankLineContext& ctx, NodeKind kind, Tokens& out) {
  for (const SyntaxNode& node : ctx.node_index.nodes(kind)) {
    const SyntaxNode next = treelex::next_sibling(node);
    if (!next.is_none() && next.kind() == kind) continue;
    push_after_node(ctx, node, out);
  }
}

// Every matching direct child gives a pick and deeper descendants are not searched;
// first_token_of_first_child_kind takes at most one per node.
void first_tokens_of_child_kind(const BlankLineContext& ctx, NodeKind kind, NodeKind child, Tokens& out) {
  for (const SyntaxNode& node : ctx.node_index.nodes(kind)) {
    for_each_child_node(node, [&](const SyntaxNode& c) {
      if (c.kind() == child) out.push_back(treelex::node_first_token(c));
      return true;
    });
  }
}

void first_token_of_first_child_kind(const BlankLineContext& ctx, NodeKind kind, NodeKind child, Tokens& out) {
  for (const SyntaxNode& node : ctx.node_index.nodes(kind)) {
    const SyntaxNode c = treelex::child_node(node, child);
    if (!c.is_none()) out.push_back(treelex::node_first_token(c));
  }
}

// Scans direct children only, so the same keyword inside a nested statement is not mistaken for
// the node's own.
void tokens_after_child_token(const BlankLineContext& ctx, NodeKind kind, TokenKind token, Tokens& out) {
  for (const SyntaxNode& node : ctx.node_index.nodes(kind)) {
    for (SyntaxElement child : treelex::children(node)) {
      if (child.is_token(token)) {
        push_following(ctx, child.as_token(), out);
        break;
      }
    }
  }
}

// The DeclarationStatementSeparator node holds the `begin`, and its last token is the anchor. The
// pick is the first token after `begin`, which is `end` when the body is empty.
void tokens_after_begin(const BlankLineContext& ctx, NodeKind kind, Tokens& out) {
  for (const SyntaxNode& node : ctx.node_index.nodes(kind)) {
    for_each_child_node(node, [&](const SyntaxNode& c) {
      if (c.kind() == NodeKind::DeclarationStatementSeparator) push_after_node(ctx, c, out);
      return true;
    });
  }
}

// Functions and procedures share the same body and declaration nodes, so the sort of subprogram is
// read from the specification: body, then preamble, then its first child. The token pushed is the
// body's own first token.
void first_tokens_of_subprograms(const BlankLineContext& ctx, NodeKind spec, Tokens& out) {
  for (const SyntaxNode& body : ctx.node_index.nodes(NodeKind::SubprogramBody)) {
    const SyntaxNode preamble = treelex::first_child(body);
    if (preamble.is_none() || preamble.kind() != NodeKind::SubprogramBodyPreamble) continue;
    const SyntaxNode s = treelex::first_child(preamble);
    if (!s.is_none() && s.kind() == spec) out.push_back(treelex::node_first_token(body));
  }
  // Plain declarations carry the specification one level higher than bodies do. They are added
  // after all bodies, so `out` is not in document order; the pass looks up each token's index and
  // does not depend on the order.
  for (const SyntaxNode& decl : ctx.node_index.nodes(NodeKind::SubprogramDeclaration)) {
    const SyntaxNode s = treelex::first_child(decl);
    if (!s.is_none() && s.kind() == spec) out.push_back(treelex::node_first_token(decl));
  }
}

// Works on one node instead of a whole kind, so that a selector can filter its nodes first, as
// block_202, process_021, process_027 and subprogram_body_202 do.
void begin_separator_token(const SyntaxNode& node, Tokens& out) {
  for_each_child_node(node, [&](const SyntaxNode& c) {
    if (c.kind() == NodeKind::DeclarationStatementSeparator) out.push_back(treelex::node_first_token(c));
    return true;
  });
}

namespace {

using K = NodeKind;
using T = TokenKind;
using Ctx = BlankLineContext;

// Rows stay in byte-wise id order, where digits sort before letters: `package_012` comes before
// `package_body_200`. A new row goes at its sorted place and the array size grows with it. The
// pass finds a selector without a search when the rule table has the same id at the same index.
constexpr std::array<BlankLineSelectorRow, 83> selector_rows{{
    {"architecture_003", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::ArchitectureBody, o); }},
    {"architecture_015", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::ArchitecturePreamble, o); }},
    {"architecture_016",
     [](const Ctx& c, Tokens& o) {
       // Picks the `begin` itself; architecture_017 picks the token after it, so the two rules act
       // on either side of the same keyword.
       first_tokens_of_child_kind(c, K::ArchitectureBody, K::DeclarationStatementSeparator, o);
     }},
    {"architecture_017", [](const Ctx& c, Tokens& o) { tokens_after_begin(c, K::ArchitectureBody, o); }},
    {"architecture_018", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::ArchitectureEpilogue, o); }},
    {"architecture_200", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::ArchitectureBody, o); }},
    {"block_200", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::BlockStatement, o); }},
    {"block_201",
     [](const Ctx& c, Tokens& o) {
       // A `begin` directly after the preamble is skipped, so a block without declarations gives
       // no pick here. block_202 leaves out that same `begin`, so neither of the two rules sets a
       // policy on it.
       for (const SyntaxNode& n : c.node_index.nodes(K::BlockPreamble)) {
         push_after_node_unless(c, n, std::array{T::Begin}, o);
       }
     }},
    {"block_202",
     [](const Ctx& c, Tokens& o) {
       // The begin counts only when something stands between the preamble and it.
       for (const SyntaxNode& block : c.node_index.nodes(K::BlockStatement)) {
         const SyntaxNode preamble = treelex::child_node(block, K::BlockPreamble);
         const SyntaxToken preamble_end = preamble.is_none() ? SyntaxToken() : treelex::last_token(preamble);
         Tokens begins;
         begin_separator_token(block, begins);
         for (SyntaxToken& b : begins) {
           const SyntaxToken before = previous_token(c.document, c.positions, b);
           // Equal text starts mean the same token. When the preamble ends in `is`, a `begin`
           // right after that `is` is dropped, while one after the `;` of a declaration is kept.
           // Without a preamble every `begin` is kept.
           if (before && !preamble_end.is_none() && text_start(before) == text_start(preamble_end)) {
             continue;
           }
           o.push_back(std::move(b));
         }
       }
     }},
    {"block_203", [](const Ctx& c, Tokens& o) { tokens_after_begin(c, K::BlockStatement, o); }},
    {"block_204", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::BlockEpilogue, o); }},
    {"block_205", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::BlockStatement, o); }},
    {"case_007", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::CaseStatement, o); }},
    {"case_009", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::CaseStatementEpilogue, o); }},
    {"case_010", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::CaseStatement, o); }},
    {"case_200", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::CaseStatementAlternativePreamble, o); }},
    {"case_201", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::CaseStatementAlternative, o); }},
    {"component_003", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::ComponentDeclaration, o); }},
    {"component_016", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::ComponentDeclarationEpilogue, o); }},
    {"component_018", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::ComponentDeclaration, o); }},
    {"constant_200", [](const Ctx& c, Tokens& o) { tokens_after_declaration_runs(c, K::ConstantDeclaration, o); }},
    {"context_003", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::ContextDeclaration, o); }},
    {"context_023", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::ContextDeclarationPreamble, o); }},
    {"context_024", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::ContextDeclarationEpilogue, o); }},
    {"context_025", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::ContextDeclaration, o); }},
    {"entity_003", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::EntityDeclaration, o); }},
    {"entity_016", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::EntityDeclarationEpilogue, o); }},
    {"entity_200", [](const Ctx& c, Tokens& o) { first_tokens_of_child_kind(c, K::EntityHeader, K::GenericClause, o); }},
    {"entity_201", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::EntityDeclarationPreamble, o); }},
    {"entity_202", [](const Ctx& c, Tokens& o) { first_tokens_of_child_kind(c, K::EntityHeader, K::PortClause, o); }},
    {"entity_203", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::EntityDeclaration, o); }},
    {"function_006", [](const Ctx& c, Tokens& o) { first_tokens_of_subprograms(c, K::FunctionSpecification, o); }},
    {"generate_003",
     [](const Ctx& c, Tokens& o) {
       tokens_after_kind(c, K::ForGenerateStatement, o);
       tokens_after_kind(c, K::IfGenerateStatement, o);
       tokens_after_kind(c, K::CaseGenerateStatement, o);
     }},
    {"generate_004",
     [](const Ctx& c, Tokens& o) {
       // The same three kinds as in generate_003, which acts below a generate while this rule acts
       // above it. Where two generates are adjacent, both rules pick the first token of the
       // second, and the pass keeps the higher policy.
       first_tokens_of_kind(c, K::ForGenerateStatement, o);
       first_tokens_of_kind(c, K::IfGenerateStatement, o);
       first_tokens_of_kind(c, K::CaseGenerateStatement, o);
     }},
    {"if_006",
     [](const Ctx& c, Tokens& o) {
       tokens_after_kind(c, K::IfStatementPreamble, o);
       tokens_after_child_token(c, K::IfStatementElsif, T::Then, o);
     }},
    {"if_007", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::IfStatementElsif, o); }},
    {"if_008", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::IfStatementEpilogue, o); }},
    {"if_010", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::IfStatementElse, o); }},
    {"if_011", [](const Ctx& c, Tokens& o) { tokens_after_child_token(c, K::IfStatementElse, T::Else, o); }},
    {"if_030",
     [](const Ctx& c, Tokens& o) {
       // An `if` that ends its surroundings gives no pick: the outer `end`, `else` or `elsif`, or
       // the next `when` of a case, stops it here. With another statement after it, that
       // statement's first token is picked.
       for (const SyntaxNode& n : c.node_index.nodes(K::IfStatement)) {
         push_after_node_unless(c, n, std::array{T::Else, T::Elsif, T::End, T::When}, o);
       }
     }},
    {"if_031",
     [](const Ctx& c, Tokens& o) {
       for (const SyntaxNode& n : c.node_index.nodes(K::IfStatement)) {
         SyntaxToken first = treelex::node_first_token(n);
         const SyntaxToken before = previous_token(c.document, c.positions, first);
         // An `if` that opens a branch, directly after `then` or `else`, is left out. One after
         // `begin` or `;` is kept, as is one with no token before it.
         if (before && (before.kind() == T::Then || before.kind() == T::Else)) continue;
         o.push_back(std::move(first));
       }
     }},
    {"instantiation_004",
     [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::ComponentInstantiationStatement, o); }},
    {"instantiation_019", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::ComponentInstantiationStatement, o); }},
    {"library_003",
     [](const Ctx& c, Tokens& o) {
       for (const SyntaxNode& n : c.node_index.nodes(K::LibraryClause)) {
         SyntaxToken first = treelex::node_first_token(n);
         // A library clause that opens the document has no token before it and is left out. The
         // exemption for consecutive library clauses is not made here but in
         // collect_token_blank_line_policies, under `allow_library_clause`.
         if (previous_token(c.document, c.positions, first)) o.push_back(std::move(first));
       }
     }},
    {"library_007", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::UseClauseContextItem, o); }},
    {"loop_statement_200", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::LoopStatement, o); }},
    {"loop_statement_201", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::LoopStatementPreamble, o); }},
    {"loop_statement_202", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::LoopStatementEpilogue, o); }},
    {"loop_statement_203", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::LoopStatement, o); }},
    {"package_003", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::PackageDeclaration, o); }},
    {"package_011", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::PackagePreamble, o); }},
    {"package_012", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::PackageEpilogue, o); }},
    {"package_body_200", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::PackageBody, o); }},
    {"package_body_201", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::PackageBodyPreamble, o); }},
    {"package_body_202", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::PackageBodyEpilogue, o); }},
    {"package_body_203", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::PackageBody, o); }},
    {"package_instantiation_200",
     [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::PackageInstantiationDeclaration, o); }},
    {"package_instantiation_201",
     [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::PackageInstantiationDeclaration, o); }},
    {"port_001", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::PortClause, o); }},
    {"port_022",
     [](const Ctx& c, Tokens& o) { first_token_of_first_child_kind(c, K::PortClause, K::InterfaceList, o); }},
    {"port_map_200",
     [](const Ctx& c, Tokens& o) { first_token_of_first_child_kind(c, K::PortMapAspect, K::AssociationList, o); }},
    {"procedure_200", [](const Ctx& c, Tokens& o) { first_tokens_of_subprograms(c, K::ProcedureSpecification, o); }},
    {"process_011", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::ProcessStatement, o); }},
    {"process_015", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::ProcessStatement, o); }},
    {"process_021",
     [](const Ctx& c, Tokens& o) {
       for (const SyntaxNode& n : c.node_index.nodes(K::ProcessStatement)) {
         // Takes only processes without a declarative part. process_027 uses the opposite test, so
         // a process's `begin` falls under exactly one of the two rules and each can have its own
         // policy. Change both conditions together.
         if (!treelex::has_child_node(n, K::ProcessDeclarativePart)) begin_separator_token(n, o);
       }
     }},
    {"process_022", [](const Ctx& c, Tokens& o) { tokens_after_begin(c, K::ProcessStatement, o); }},
    {"process_023", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::ProcessEpilogue, o); }},
    {"process_026", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::ProcessDeclarativePart, o); }},
    {"process_027",
     [](const Ctx& c, Tokens& o) {
       for (const SyntaxNode& n : c.node_index.nodes(K::ProcessStatement)) {
         if (treelex::has_child_node(n, K::ProcessDeclarativePart)) begin_separator_token(n, o);
       }
     }},
    {"record_type_definition_200",
     [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::RecordTypeDefinitionPreamble, o); }},
    {"record_type_definition_201",
     [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::RecordTypeDefinitionEpilogue, o); }},
    {"signal_200", [](const Ctx& c, Tokens& o) { tokens_after_declaration_runs(c, K::SignalDeclaration, o); }},
    {"subprogram_body_201",
     [](const Ctx& c, Tokens& o) {
       // For a body with no declarations the token after the preamble is `begin`, which is
       // skipped; otherwise the start of the first declaration is picked.
       for (const SyntaxNode& n : c.node_index.nodes(K::SubprogramBodyPreamble)) {
         push_after_node_unless(c, n, std::array{T::Begin}, o);
       }
     }},
    {"subprogram_body_202",
     [](const Ctx& c, Tokens& o) {
       for (const SyntaxNode& n : c.node_index.nodes(K::SubprogramBody)) {
         // Bodies without a declarative part give no pick, and unlike for processes no other row
         // takes their `begin`.
         if (treelex::has_child_node(n, K::SubprogramDeclarativePart)) begin_separator_token(n, o);
       }
     }},
    {"subprogram_body_203", [](const Ctx& c, Tokens& o) { tokens_after_begin(c, K::SubprogramBody, o); }},
    {"subprogram_body_204", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::SubprogramBodyEpilogue, o); }},
    {"subprogram_body_205", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::SubprogramBody, o); }},
    {"subtype_200", [](const Ctx& c, Tokens& o) { tokens_after_declaration_runs(c, K::SubtypeDeclaration, o); }},
    {"subtype_201", [](const Ctx& c, Tokens& o) { first_tokens_of_kind(c, K::SubtypeDeclaration, o); }},
    {"subtype_202", [](const Ctx& c, Tokens& o) { tokens_after_kind(c, K::SubtypeDeclaration, o); }},
    {"type_010",
     [](const Ctx& c, Tokens& o) {
       first_tokens_of_kind(c, K::FullTypeDeclaration, o);
       first_tokens_of_kind(c, K::IncompleteTypeDeclaration, o);
     }},
    {"type_011",
     [](const Ctx& c, Tokens& o) {
       // type_200 looks at full declarations only, so an incomplete declaration between two full
       // ones ends a run there, while here each of the three gives a pick.
       tokens_after_kind(c, K::FullTypeDeclaration, o);
       tokens_after_kind(c, K::IncompleteTypeDeclaration, o);
     }},
    {"type_200", [](const Ctx& c, Tokens& o) { tokens_after_declaration_runs(c, K::FullTypeDeclaration, o); }},
}};

// Starts at 1 so that each row is compared with the one before it. The strict `<` refuses equal
// ids as well as wrong order.
consteval bool selector_ids_sorted() {
  for (std::size_t i = 1; i < selector_rows.size(); ++i) {
    if (!(selector_rows[i - 1].rule_id < selector_rows[i].rule_id)) return false;
  }
  return true;
}
// The binary search in blank_line_selector_for needs this order. A misplaced row stops the build
// instead of making a rule go missing at run time.
static_assert(selector_ids_sorted(), "blank-line selector ids must be sorted and unique");

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run.
std::span<const BlankLineSelectorRow> blank_line_selectors() { return selector_rows; }

BlankLineSelector blank_line_selector_for(std::string_view rule_id) {
  const auto it = std::lower_bound(selector_rows.begin(), selector_rows.end(), rule_id,
                                   [](const BlankLineSelectorRow& r, std::string_view id) { return r.rule_id < id; });
  // The search gives the first row not less than `rule_id`, which may be another rule: `case_008`
  // lands on `case_009`, the ids differ and the answer is null. An id after `type_200` reaches the
  // end, which must be tested before `it` is read. The pass skips a rule whose selector is null.
  if (it == selector_rows.end() || it->rule_id != rule_id) return nullptr;
  return it->selector;
}

}  // namespace dulko
