// The structure rule checks: the keywords and names after `end`, the optional `is`,
// required labels, port defaults and modes, if conditions in parentheses, named
// association and the clauses whose trailing comments are removed.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "rules/declarations.hpp"
#include "rules/structure_common.hpp"
#include "rules/transform_shared.hpp"
#include "syntax/children.hpp"
#include "syntax/node_accessors.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace {

EndMode end_mode(const ResolvedRuleSettings& settings) {
  return action_is_remove(settings) ? EndMode::Remove : EndMode::Add;
}

void check_end_has_keywords(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                            std::string_view rule_id, NodeKind kind, std::initializer_list<TokenKind> keywords) {
  std::string text;
  for (TokenKind k : keywords) {
    if (!text.empty()) text.push_back(' ');
    text.append(keyword_text(k));
  }
  const EndMode mode = end_mode(settings);
  for (const SyntaxNode& construct : ctx.nodes(kind)) {
    const SyntaxNode epilogue = epilogue_of(construct);
    if (!epilogue) continue;
    const auto tokens = node_tokens(ctx.document(), epilogue);
    if (tokens.empty() || tokens.front().kind() != TokenKind::End) continue;
    std::vector<SyntaxToken> found;
    for (const SyntaxToken& t : tokens) {
      for (TokenKind k : keywords) {
        if (t.kind() == k) {
          found.push_back(t);
          break;
        }
      }
    }
    if (mode == EndMode::Add && found.empty()) {
      Violation v = token_violation(end_rule_message(rule_id, mode, text), rule_id, tokens.front(),
                                    settings.severity_error);
      const std::uint64_t at = text_end(tokens.front());
      v.fix = std::vector<FixEdit>{FixEdit{" " + text, at, at}};
      out.push_back(std::move(v));
    } else if (mode == EndMode::Remove && !found.empty()) {
      Violation v =
          token_violation(end_rule_message(rule_id, mode, text), rule_id, found.front(), settings.severity_error);
      std::vector<FixEdit> edits;
      for (const SyntaxToken& t : found) edits.push_back(deletion_edit(ctx.document(), t));
      v.fix = std::move(edits);
      out.push_back(std::move(v));
    }
  }
}

/// The header of a subprogram body when it has `spec_kind`, else none.
SyntaxNode body_specification(const SyntaxNode& body, NodeKind spec_kind) {
  const SyntaxNode preamble = treelex::ast::SubprogramBody(body).subprogram_body_preamble().syntax();
  if (!preamble) return SyntaxNode();
  const SyntaxNode spec = treelex::first_child(preamble);
  if (!spec || spec.kind() != spec_kind) return SyntaxNode();
  return spec;
}

void check_end_subprogram_keyword(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                                  std::string_view rule_id, NodeKind spec_kind, TokenKind keyword) {
  const std::string text(keyword_text(keyword));
  const EndMode mode = end_mode(settings);
  for (const SyntaxNode& body : ctx.nodes(NodeKind::SubprogramBody)) {
    if (!body_specification(body, spec_kind)) continue;
    const SyntaxNode epilogue = treelex::ast::SubprogramBody(body).subprogram_body_epilogue().syntax();
    if (!epilogue) continue;
    const auto tokens = node_tokens(ctx.document(), epilogue);
    if (tokens.empty()) continue;
    SyntaxToken hit;
    for (const SyntaxToken& t : tokens) {
      if (t.kind() == keyword) {
        hit = t;
        break;
      }
    }
    if (hit && mode == EndMode::Remove) {
      Violation v = token_violation(end_rule_message(rule_id, mode, text), rule_id, hit, settings.severity_error);
      v.fix = std::vector<FixEdit>{deletion_edit(ctx.document(), hit)};
      out.push_back(std::move(v));
    } else if (!hit && mode == EndMode::Add) {
      Violation v = token_violation(end_rule_message(rule_id, mode, text), rule_id, tokens.front(),
                                    settings.severity_error);
      const std::uint64_t at = text_end(tokens.front());
      v.fix = std::vector<FixEdit>{FixEdit{" " + text, at, at}};
      out.push_back(std::move(v));
    }
  }
}

/// The case rule that decides the letter case of a name inserted by an end-name rule.
std::string_view end_name_case_rule(std::string_view rule_id) {
  struct Row {
    std::string_view end_rule;
    std::string_view case_rule;
  };
  static constexpr Row rows[] = {
      {"entity_019", "entity_012"},         {"architecture_024", "architecture_011"},
      {"package_014", "package_008"},       {"package_body_003", "package_body_507"},
      {"component_022", "component_012"},   {"context_022", "context_016"},
      {"process_018", "process_019"},       {"block_007", "block_506"},
      {"generate_011", "generate_012"},     {"loop_statement_007", "loop_statement_504"},
      {"function_020", "function_506"},     {"procedure_014", "procedure_506"},
  };
  for (const Row& row : rows) {
    if (row.end_rule == rule_id) return row.case_rule;
  }
  return "type_004";
}

void check_end_name(const RuleContext& ctx, const SyntaxNode& epilogue, const SyntaxToken& name,
                    const ResolvedRuleSettings& settings, Violations& out, std::string_view rule_id) {
  const auto tokens = node_tokens(ctx.document(), epilogue);
  if (tokens.empty()) return;
  SyntaxToken end_name;
  for (const SyntaxToken& t : tokens) {
    if (t.kind() == TokenKind::Identifier || t.kind() == TokenKind::StringLiteral) {
      end_name = t;
      break;
    }
  }
  const EndMode mode = end_mode(settings);
  if (end_name) {
    if (mode == EndMode::Add) return;
    Violation v = token_violation(end_rule_message(rule_id, mode, lossy_text(end_name.text())), rule_id, end_name,
                                  settings.severity_error);
    v.fix = std::vector<FixEdit>{deletion_edit(ctx.document(), end_name)};
    out.push_back(std::move(v));
    return;
  }
  if (mode == EndMode::Remove) return;
  const SyntaxToken last = tokens.back();
  const std::uint64_t at = last.kind() == TokenKind::SemiColon ? text_start(last) : text_end(last);
  if (!name) {
    out.push_back(token_violation(end_rule_message(rule_id, mode, ""), rule_id, last, settings.severity_error));
    return;
  }
  // The name is inserted in the case its case rule asks for, with the source's own bytes.
  const std::string spelled = spelling_by_rule_case(ctx, end_name_case_rule(rule_id), std::string(name.text()));
  Violation v =
      token_violation(end_rule_message(rule_id, mode, lossy_text(spelled)), rule_id, last, settings.severity_error);
  v.fix = std::vector<FixEdit>{FixEdit{" " + spelled, at, at, EditOrder::EndName}};
  out.push_back(std::move(v));
}

enum class NameSource : std::uint8_t { Preamble, Label, RecordType };

SyntaxToken construct_name(const SyntaxNode& construct, NameSource source) {
  switch (source) {
    case NameSource::Preamble: {
      const SyntaxNode preamble = preamble_of(construct);
      return preamble ? treelex::child_token(preamble, TokenKind::Identifier) : SyntaxToken();
    }
    case NameSource::Label:
      return statement_label(construct);
    case NameSource::RecordType: {
      const SyntaxNode parent = construct.parent();
      if (!parent || parent.kind() != NodeKind::FullTypeDeclaration) return SyntaxToken();
      return treelex::child_token(parent, TokenKind::Identifier);
    }
  }
  return SyntaxToken();
}

void check_end_repeats_name(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                            std::string_view rule_id, NodeKind kind, NameSource source) {
  for (const SyntaxNode& construct : ctx.nodes(kind)) {
    const SyntaxNode epilogue = epilogue_of(construct);
    if (!epilogue) continue;
    check_end_name(ctx, epilogue, construct_name(construct, source), settings, out, rule_id);
  }
}

void check_end_designator(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                          std::string_view rule_id, NodeKind spec_kind) {
  for (const SyntaxNode& body : ctx.nodes(NodeKind::SubprogramBody)) {
    const SyntaxNode spec = body_specification(body, spec_kind);
    if (!spec) continue;
    SyntaxToken designator = treelex::child_token(spec, TokenKind::Identifier);
    const SyntaxToken literal = treelex::child_token(spec, TokenKind::StringLiteral);
    if (!designator || (literal && literal.offset() < designator.offset())) designator = literal;
    const SyntaxNode epilogue = treelex::ast::SubprogramBody(body).subprogram_body_epilogue().syntax();
    if (!designator || !epilogue) continue;
    check_end_name(ctx, epilogue, designator, settings, out, rule_id);
  }
}

void check_optional_is(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                       std::string_view rule_id, NodeKind kind) {
  const bool remove = action_is_remove(settings);
  for (const SyntaxNode& construct : ctx.nodes(kind)) {
    const SyntaxNode preamble = preamble_of(construct);
    if (!preamble) continue;
    const SyntaxToken is = treelex::child_token(preamble, TokenKind::Is);
    if (is && remove) {
      Violation v = token_violation("Remove *is* keyword", rule_id, is, settings.severity_error);
      v.fix = std::vector<FixEdit>{deletion_edit(ctx.document(), is)};
      out.push_back(std::move(v));
    } else if (!is && !remove) {
      const SyntaxToken last = treelex::last_token(preamble);
      Violation v = token_violation(rule_id == "component_021" ? "Add *is* keyword." : "Add *is* keyword", rule_id,
                                    last, settings.severity_error);
      const std::uint64_t at = text_end(last);
      v.fix = std::vector<FixEdit>{FixEdit{" is", at, at, EditOrder::OptionalIs}};
      out.push_back(std::move(v));
    }
  }
}

void check_statement_has_label(const RuleContext& ctx, bool severity_error, Violations& out,
                               std::string_view rule_id, NodeKind kind, std::string_view word) {
  for (const SyntaxNode& statement : ctx.nodes(kind)) {
    if (statement_label(statement)) continue;
    out.push_back(token_violation("Add label for " + std::string(word) + " statement", rule_id,
                                  treelex::node_first_token(statement), severity_error));
  }
}

/// The condition of an if or elsif branch node (an `IfStatementPreamble` or `IfStatementElsif`).
SyntaxNode branch_condition_in(const SyntaxNode& branch) {
  for (treelex::SyntaxElement child : treelex::children(branch)) {
    if (!child.is_node()) continue;
    const NodeKind k = child.as_node().kind();
    if (k != NodeKind::StmtLabel && k != NodeKind::SequenceOfStatements) return child.as_node();
  }
  return SyntaxNode();
}

bool is_plain_parenthesized(const SyntaxNode& node) {
  const SyntaxNode list = treelex::first_child(node);
  if (!list) return false;
  SyntaxNode single;
  std::size_t count = 0;
  for (treelex::SyntaxElement child : treelex::children(list)) {
    if (!child.is_node()) continue;
    if (++count > 1) return false;
    single = child.as_node();
  }
  if (count == 0) return false;
  const SyntaxNode first = treelex::first_child(single);
  return !first || first.kind() != NodeKind::ElementChoices;
}

bool is_parenthesized_name_call(const SyntaxNode& node) {
  if (node.kind() != NodeKind::NameExpression) return false;
  const SyntaxNode name = treelex::first_child(node);
  return name && name.kind() == NodeKind::Name && treelex::child_node(name, NodeKind::ParenthesizedName);
}

void check_named_association(const RuleContext& ctx, bool severity_error, Violations& out,
                             std::string_view rule_id, NodeKind aspect_kind) {
  for (const SyntaxNode& aspect : ctx.nodes(aspect_kind)) {
    const treelex::ast::AssociationList list(treelex::child_node(aspect, NodeKind::AssociationList));
    if (!list) continue;
    for (const treelex::ast::AssociationElement& element : list.association_elements()) {
      if (element.formal()) continue;
      out.push_back(token_violation("Add formal_part to positional assignment.", rule_id,
                                    treelex::node_first_token(element.syntax()), severity_error));
    }
  }
}

std::vector<SyntaxNode> collect_child_clauses(const RuleContext& ctx, NodeKind construct_kind, NodeKind a,
                                              NodeKind b) {
  std::vector<SyntaxNode> clauses;
  for (const SyntaxNode& construct : ctx.nodes(construct_kind)) {
    for (treelex::SyntaxElement child : treelex::children(construct)) {
      if (child.is_node(a) || child.is_node(b)) {
        clauses.push_back(std::move(child).as_node());
      }
    }
  }
  return clauses;
}

}  // namespace

// A closing `end` of an architecture without `architecture` (remove mode: with it).
//   before: end rtl;
//   after:  end architecture rtl;
void check_architecture_010(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_has_keywords(ctx, s, out, "architecture_010", NodeKind::ArchitectureBody, {TokenKind::Architecture});
}
// An architecture's `end` without its name (remove mode: with one).
//   before: end architecture;
//   after:  end architecture rtl;
void check_architecture_024(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_repeats_name(ctx, s, out, "architecture_024", NodeKind::ArchitectureBody, NameSource::Preamble);
}
// A block without the optional `is` (remove mode: with it).
//   before: b : block begin
//   after:  b : block is begin
void check_block_002(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_optional_is(ctx, s, out, "block_002", NodeKind::BlockStatement);
}
// `end block` without the block label (remove mode: with one).
//   before: end block;
//   after:  end block b;
void check_block_007(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_repeats_name(ctx, s, out, "block_007", NodeKind::BlockStatement, NameSource::Label);
}
// Line comments trailing code in the generic and port clauses of a component.
//   before: a : in bit; -- data
//   after:  a : in bit;
void check_component_019(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  report_comment_removals(ctx, s.severity_error, out, "component_019",
                          collect_child_clauses(ctx, NodeKind::ComponentDeclaration, NodeKind::GenericClause,
                                                NodeKind::PortClause));
}
// A component declaration without the optional `is` (remove mode: with it).
//   before: component c
//   after:  component c is
void check_component_021(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_optional_is(ctx, s, out, "component_021", NodeKind::ComponentDeclaration);
}
// `end component` without the component name (remove mode: with one).
//   before: end component;
//   after:  end component c;
void check_component_022(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_repeats_name(ctx, s, out, "component_022", NodeKind::ComponentDeclaration, NameSource::Preamble);
}
// A context's `end` without `context` (remove mode: with it).
//   before: end c;
//   after:  end context c;
void check_context_021(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_has_keywords(ctx, s, out, "context_021", NodeKind::ContextDeclaration, {TokenKind::Context});
}
// A context's `end` without its name (remove mode: with one).
//   before: end context;
//   after:  end context c;
void check_context_022(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_repeats_name(ctx, s, out, "context_022", NodeKind::ContextDeclaration, NameSource::Preamble);
}
// An entity's `end` without `entity` (remove mode: with it).
//   before: end;
//   after:  end entity;
void check_entity_015(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_has_keywords(ctx, s, out, "entity_015", NodeKind::EntityDeclaration, {TokenKind::Entity});
}
// An entity's `end` without its name (remove mode: with one).
//   before: end entity;
//   after:  end entity e;
void check_entity_019(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_repeats_name(ctx, s, out, "entity_019", NodeKind::EntityDeclaration, NameSource::Preamble);
}
// A function body's `end` without `function` (remove mode: with it).
//   before: end f;
//   after:  end function f;
void check_function_018(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_subprogram_keyword(ctx, s, out, "function_018", NodeKind::FunctionSpecification, TokenKind::Function);
}
// A function body's `end` without its designator (remove mode: with one).
//   before: end function;
//   after:  end function f;
void check_function_020(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_designator(ctx, s, out, "function_020", NodeKind::FunctionSpecification);
}
// `end generate` without the generate label (remove mode: with one).
//   before: end generate;
//   after:  end generate g;
void check_generate_011(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  for (NodeKind k : {NodeKind::ForGenerateStatement, NodeKind::IfGenerateStatement, NodeKind::CaseGenerateStatement}) {
    check_end_repeats_name(ctx, s, out, "generate_011", k, NameSource::Label);
  }
}
// Positional associations in generic maps; no fix, the formal is unknown here.
//   before: generic map (4)
//   after:  generic map (w => 4)
void check_generic_map_008(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_named_association(ctx, s.severity_error, out, "generic_map_008", NodeKind::GenericMapAspect);
}

// If and elsif conditions without parentheses (`parenthesis: remove`: with them).
//   before: if a = b then
//   after:  if (a = b) then
void check_if_002(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  const bool remove = option_is_remove(s, "parenthesis");
  for (NodeKind kind : {NodeKind::IfStatementPreamble, NodeKind::IfStatementElsif}) {
    for (const SyntaxNode& branch : ctx.nodes(kind)) {
      const SyntaxNode condition = branch_condition_in(branch);
      if (!condition) continue;
      const bool plain =
          condition.kind() == NodeKind::ParenthesizedExpressionOrAggregate && is_plain_parenthesized(condition);
      const SyntaxToken first = treelex::node_first_token(condition);
      const SyntaxToken last = treelex::last_token(condition);
      if (remove) {
        if (!plain) continue;
        Violation v = token_violation("Remove ()'s from condition.", "if_002", first, s.severity_error);
        std::vector<FixEdit> edits{FixEdit{"", text_start(first), text_end(first)},
                                   FixEdit{"", text_start(last), text_end(last)}};
        // Deleting a parenthesis must not join the words around it (`if(a)then`).
        const SyntaxToken before = previous_token(ctx.document(), first);
        const SyntaxToken inner = next_document_token(ctx.document(), first);
        if (before && text_end(before) == text_start(first) && inner && text_start(inner) == text_end(first)) {
          edits[0].replacement = " ";
        }
        const SyntaxToken after = next_document_token(ctx.document(), last);
        const SyntaxToken inner_last = previous_token(ctx.document(), last);
        if (after && text_start(after) == text_end(last) && inner_last && text_end(inner_last) == text_start(last)) {
          edits[1].replacement = " ";
        }
        v.fix = std::move(edits);
        out.push_back(std::move(v));
      } else {
        if (plain || is_parenthesized_name_call(condition)) continue;
        Violation v = token_violation("Enclose condition in ()'s.", "if_002", first, s.severity_error);
        v.fix = std::vector<FixEdit>{FixEdit{"(", text_start(first), text_start(first)},
                                     FixEdit{")", text_end(last), text_end(last)}};
        out.push_back(std::move(v));
      }
    }
  }
}

// Loop statements without a label; no fix, a name has to be chosen.
//   before: for i in r loop
//   after:  l : for i in r loop
void check_loop_statement_006(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_statement_has_label(ctx, s.severity_error, out, "loop_statement_006", NodeKind::LoopStatement, "loop");
}
// `end loop` without the loop label (remove mode: with one).
//   before: end loop;
//   after:  end loop l;
void check_loop_statement_007(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_repeats_name(ctx, s, out, "loop_statement_007", NodeKind::LoopStatement, NameSource::Label);
}
// A package's `end` without `package` (remove mode: with it).
//   before: end p;
//   after:  end package p;
void check_package_007(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_has_keywords(ctx, s, out, "package_007", NodeKind::PackageDeclaration, {TokenKind::Package});
}
// A package's `end` without its name (remove mode: with one).
//   before: end package;
//   after:  end package p;
void check_package_014(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_repeats_name(ctx, s, out, "package_014", NodeKind::PackageDeclaration, NameSource::Preamble);
}
// A package body's `end` without `package body` (remove mode: with them).
//   before: end p;
//   after:  end package body p;
void check_package_body_002(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_has_keywords(ctx, s, out, "package_body_002", NodeKind::PackageBody,
                         {TokenKind::Package, TokenKind::Body});
}
// A package body's `end` without the package name (remove mode: with one).
//   before: end package body;
//   after:  end package body p;
void check_package_body_003(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_repeats_name(ctx, s, out, "package_body_003", NodeKind::PackageBody, NameSource::Preamble);
}

// Default values of ports. Unsafe: an input left open loses the value it had.
//   before: a : in bit := '0';
//   after:  a : in bit;
void check_port_012(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  std::vector<std::uint32_t> stack;
  std::vector<std::uint32_t> found;
  for (const SyntaxNode& clause : ctx.nodes(NodeKind::PortClause)) {
    // The outermost initial values below the clause, by node ids: a handle and a list per
    // node visited cost more than the whole search.
    const treelex::TreeView view(clause);
    stack.assign(1, treelex::TreeView::id(clause));
    found.clear();
    while (!stack.empty()) {
      const std::uint32_t node = stack.back();
      stack.pop_back();
      for (const std::uint32_t entry : view.children(node)) {
        if (treelex::TreeView::is_token_entry(entry)) continue;
        (view.kind(entry) == NodeKind::InitialValue ? found : stack).push_back(entry);
      }
    }
    // Nodes begin at their first tokens, and none of these holds another: token order.
    std::sort(found.begin(), found.end(),
              [&](std::uint32_t a, std::uint32_t b) { return view.first_token(a) < view.first_token(b); });
    for (const std::uint32_t id : found) {
      const SyntaxNode value = view.node(id);
      Violation v =
          token_violation("Remove assignment", "port_012", treelex::node_first_token(value), s.severity_error);
      v.fix = std::vector<FixEdit>{removal_edit(ctx.document(), value)};
      v.unsafe_fix = true;
      out.push_back(std::move(v));
    }
  }
}

// Port declarations without a mode; `in` is what VHDL assumes.
//   before: a : bit;
//   after:  a : in bit;
void check_port_023(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  for (const SyntaxNode& clause : ctx.nodes(NodeKind::PortClause)) {
    const SyntaxNode list = treelex::ast::PortClause(clause).port_list().syntax();
    if (!list) continue;
    for (const SyntaxNode& decl : treelex::child_nodes(list, NodeKind::InterfaceObjectDeclaration)) {
      const SyntaxToken colon = treelex::child_token(decl, TokenKind::Colon);
      if (!colon || has_mode_token(decl)) continue;
      Violation v = token_violation("Add mode or view", "port_023", colon, s.severity_error);
      const std::uint64_t at = text_end(colon);
      v.fix = std::vector<FixEdit>{FixEdit{" in", at, at}};
      out.push_back(std::move(v));
    }
  }
}

// Positional associations in port maps; no fix, the formal is unknown here.
//   before: port map (x)
//   after:  port map (a => x)
void check_port_map_008(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_named_association(ctx, s.severity_error, out, "port_map_008", NodeKind::PortMapAspect);
}
// Line comments trailing code in the generic and port maps of an instantiation.
//   before: a => x, -- data
//   after:  a => x,
void check_port_map_010(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  report_comment_removals(ctx, s.severity_error, out, "port_map_010",
                          collect_child_clauses(ctx, NodeKind::ComponentInstantiationStatement,
                                                NodeKind::GenericMapAspect, NodeKind::PortMapAspect));
}
// A procedure body's `end` without `procedure` (remove mode: with it).
//   before: end p;
//   after:  end procedure p;
void check_procedure_012(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_subprogram_keyword(ctx, s, out, "procedure_012", NodeKind::ProcedureSpecification,
                               TokenKind::Procedure);
}
// A procedure body's `end` without its designator (remove mode: with one).
//   before: end procedure;
//   after:  end procedure p;
void check_procedure_014(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_designator(ctx, s, out, "procedure_014", NodeKind::ProcedureSpecification);
}
// A process without the optional `is` (remove mode: with it).
//   before: process (clk) begin
//   after:  process (clk) is begin
void check_process_012(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_optional_is(ctx, s, out, "process_012", NodeKind::ProcessStatement);
}
// Process statements without a label; no fix, a name has to be chosen.
//   before: process (clk)
//   after:  p : process (clk)
void check_process_016(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_statement_has_label(ctx, s.severity_error, out, "process_016", NodeKind::ProcessStatement, "process");
}
// `end process` without the process label (remove mode: with one).
//   before: end process;
//   after:  end process p;
void check_process_018(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_repeats_name(ctx, s, out, "process_018", NodeKind::ProcessStatement, NameSource::Label);
}
// `end record` without the record type name (remove mode: with one).
//   before: end record;
//   after:  end record r;
void check_record_type_definition_005(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_end_repeats_name(ctx, s, out, "record_type_definition_005", NodeKind::RecordTypeDefinition,
                         NameSource::RecordType);
}

}  // namespace dulko
