// The transform rule checks: clock edge style, delays in clock processes, label and
// default-value removal, instantiation forms, the end case label, comment removal,
// context references and split declarations.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "rules/structure_common.hpp"
#include "rules/transform_shared.hpp"
#include "util/ascii_case.hpp"
#include "syntax/children.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace {

bool inside_process(const SyntaxNode& node) {
  for (SyntaxNode up = node.parent(); up; up = std::move(up).parent()) {
    if (up.kind() == NodeKind::ProcessStatement) return true;
  }
  return false;
}

/// Whether any token of `tokens` after the first carries a comment in its leading trivia.
// Over a slice of the document's tokens or a list of handles.
template <class Tokens>
bool comment_after_first(const Tokens& tokens) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (has_comment_trivia(tokens[i])) return true;
  }
  return false;
}

struct ClockedBranch {
  bool is_clock_branch = false;
  SyntaxNode statements;
};

std::vector<ClockedBranch> clocked_if_branches(const RuleContext& ctx) {
  std::vector<ClockedBranch> out;
  for (const SyntaxNode& statement : ctx.nodes(NodeKind::IfStatement)) {
    if (!inside_process(statement)) continue;
    const std::vector<IfBranch> branches = if_branches(statement);
    std::size_t clock = branches.size();
    for (std::size_t i = 0; i < branches.size(); ++i) {
      const SyntaxNode condition = branch_condition(branches[i].branch);
      if (!condition) continue;
      if (classify_clock_condition(condition_words(condition).words).form != ClockForm::None) {
        clock = i;
        break;
      }
    }
    if (clock == branches.size()) continue;
    for (std::size_t i = 0; i <= clock; ++i) {
      if (branches[i].statements) out.push_back(ClockedBranch{i == clock, branches[i].statements});
    }
  }
  return out;
}

/// The repeated label after `end case`, or none.
SyntaxToken case_end_label(const SyntaxNode& statement) {
  const SyntaxNode epilogue = treelex::child_node(statement, NodeKind::CaseStatementEpilogue);
  if (!epilogue) return SyntaxToken();
  return treelex::child_token(epilogue, TokenKind::Identifier);
}

FixEdit end_label_edit(const Document& document, const SyntaxToken& label) { return deletion_edit(document, label); }

/// Deletes `token` and the blanks after it, up to the next token's text.
FixEdit token_and_following_blanks(const Document& document, const SyntaxToken& token) {
  const SyntaxToken next = next_document_token(document, token);
  return FixEdit{"", text_start(token), next ? text_start(next) : text_end(token)};
}

enum class LabelPredicate : std::uint8_t { Always, CallArguments };

bool has_call_arguments(const SyntaxNode& statement) {
  const SyntaxNode name = treelex::child_node(statement, NodeKind::Name);
  return name && treelex::child_node(name, NodeKind::ParenthesizedName);
}

void check_statement_no_label(const RuleContext& ctx, bool severity_error, Violations& out,
                              std::string_view rule_id, std::initializer_list<NodeKind> kinds,
                              LabelPredicate predicate) {
  const Document& doc = ctx.document();
  for (NodeKind kind : kinds) {
    for (const SyntaxNode& statement : ctx.nodes(kind)) {
      SyntaxNode label = treelex::child_node(statement, NodeKind::StmtLabel);
      if (!label) {
        for (treelex::SyntaxElement child : treelex::children(statement)) {
          if (child.is_node() && (child.as_node().kind() == NodeKind::CaseStatementPreamble ||
                                  child.as_node().kind() == NodeKind::LoopStatementPreamble)) {
            label = treelex::child_node(child.as_node(), NodeKind::StmtLabel);
            break;
          }
        }
      }
      if (!label) continue;
      if (predicate == LabelPredicate::CallArguments && !has_call_arguments(statement)) continue;
      const SyntaxToken l = treelex::node_first_token(label);
      const SyntaxToken c = treelex::last_token(label);
      const SyntaxToken after = next_document_token(doc, c);
      std::vector<FixEdit> edits{FixEdit{"", text_start(l), after ? text_start(after) : text_end(c)}};
      const SyntaxToken e = case_end_label(statement);
      if (e) edits.push_back(end_label_edit(doc, e));
      bool unsafe = false;
      const std::string_view name = l.text();
      for (std::size_t t = 0; t < doc.tokens.size(); ++t) {
        if (doc.tokens.kind(t) != TokenKind::Identifier || !ascii_iequals(doc.tokens.text(t), name)) continue;
        if (doc.tokens.offset(t) == l.offset() || (e && doc.tokens.offset(t) == e.offset())) continue;
        unsafe = true;
        break;
      }
      Violation v = token_violation("Remove Label", rule_id, l, severity_error);
      v.fix = std::move(edits);
      v.unsafe_fix = unsafe;
      out.push_back(std::move(v));
    }
  }
}

void check_no_default_value(const RuleContext& ctx, bool severity_error, Violations& out, std::string_view rule_id,
                            NodeKind kind) {
  for (const SyntaxNode& decl : ctx.nodes(kind)) {
    const SyntaxNode value = treelex::child_node(decl, NodeKind::InitialValue);
    if (!value) continue;
    Violation v =
        token_violation("Remove default assignment.", rule_id, treelex::node_first_token(value), severity_error);
    v.fix = std::vector<FixEdit>{removal_edit(ctx.document(), value)};
    v.unsafe_fix = true;
    out.push_back(std::move(v));
  }
}

void check_comments_in_assignment(const RuleContext& ctx, bool severity_error, Violations& out,
                                  std::string_view rule_id, std::initializer_list<NodeKind> kinds) {
  const std::string message = std::string("Remove comments inside ") +
                              (rule_id == "sequential_006" ? "sequential" : "variable") + " assignment";
  // A node's tokens are the run of ids from its first to its last (the document's list
  // names them in the same order); only a token with a comment gets a handle.
  if (ctx.document().tokens.empty()) return;
  const treelex::TreeView view(ctx.document().root);
  for (NodeKind kind : kinds) {
    for (const SyntaxNode& node : ctx.nodes(kind)) {
      const std::uint32_t id = treelex::TreeView::id(node);
      const std::uint32_t last = view.last_token(id);
      for (std::uint32_t t = view.first_token(id) + 1; t <= last; ++t) {
        const auto trivia = view.token_trivia(t);
        if (std::none_of(trivia.begin(), trivia.end(), [](const treelex::Trivia& item) {
              return item.kind() == treelex::TriviaKind::LineComment || item.kind() == treelex::TriviaKind::BlockComment;
            })) {
          continue;
        }
        out.push_back(token_violation(message, rule_id, view.token(t), severity_error));
        break;
      }
    }
  }
}

void check_split_declarations(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                              std::string_view rule_id, NodeKind kind, std::uint64_t default_limit) {
  std::uint64_t limit = default_limit;
  if (const auto n = option_uint(settings, "consecutive")) limit = std::max<std::uint64_t>(*n, 1);
  std::vector<SyntaxNode> declarations;
  if (kind == NodeKind::InterfaceObjectDeclaration) {
    for (const SyntaxNode& clause : ctx.nodes(NodeKind::PortClause)) {
      const SyntaxNode list = treelex::child_node(clause, NodeKind::InterfaceList);
      if (!list) continue;
      for (SyntaxNode d : treelex::child_nodes(list, kind)) declarations.push_back(std::move(d));
    }
  } else {
    const auto nodes = ctx.nodes(kind);
    declarations.assign(nodes.begin(), nodes.end());
  }
  const std::string_view text = ctx.document().text;
  for (const SyntaxNode& decl : declarations) {
    const SyntaxNode list = treelex::child_node(decl, NodeKind::IdentifierList);
    if (!list) continue;
    std::vector<SyntaxToken> names;
    {
      for (treelex::SyntaxElement child : treelex::children(list)) {
        if (child.is_token(TokenKind::Identifier)) names.push_back(std::move(child).as_token());
      }
    }
    if (names.size() <= limit) continue;
    std::string message;
    if (rule_id == "signal_015") {
      message = "Split signal declaration into individual declarations";
    } else if (rule_id == "port_026") {
      std::string joined;
      for (const SyntaxToken& n : names) {
        if (!joined.empty()) joined.append(", ");
        joined.append(lossy_text(n.text()));
      }
      message = "Split identifiers " + joined + " to individual lines.";
    } else {
      message = "Split variable declaration into individual declarations";
    }
    Violation v = token_violation(std::move(message), rule_id, names[1], settings.severity_error);
    const auto tokens = node_tokens(ctx.document(), decl);
    if (tokens.empty() || comment_after_first(tokens)) {
      out.push_back(std::move(v));
      continue;
    }
    const treelex::TextRange range = treelex::node_text_range(decl);
    const bool ends_with_semicolon = tokens.back().kind() == TokenKind::SemiColon;
    const std::uint64_t suffix_end = ends_with_semicolon ? text_start(tokens.back()) : range.end;
    const std::uint64_t list_end = text_end(treelex::last_token(list));
    const std::string_view prefix = text.substr(range.start, text_start(names.front()) - range.start);
    std::string suffix(text.substr(list_end, suffix_end - list_end));
    if (rule_id == "port_026" && rule_settings_if_fixable(ctx, "port_023") && !has_mode_token(decl)) {
      const auto colon = suffix.find(':');
      if (colon != std::string::npos) suffix.replace(colon, 1, ": in");
    }
    std::string replacement;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i != 0) replacement.append("; ");
      replacement.append(prefix);
      replacement.append(names[i].text());
      replacement.append(suffix);
    }
    if (ends_with_semicolon) replacement.push_back(';');
    v.fix = std::vector<FixEdit>{FixEdit{std::move(replacement), range.start, range.end}};
    out.push_back(std::move(v));
  }
}

}  // namespace

std::vector<IfBranch> if_branches(const SyntaxNode& if_statement) {
  std::vector<IfBranch> out;
  out.push_back(IfBranch{if_statement, treelex::child_node(if_statement, NodeKind::SequenceOfStatements)});
  for (const SyntaxNode& elsif : treelex::child_nodes(if_statement, NodeKind::IfStatementElsif)) {
    out.push_back(IfBranch{elsif, treelex::child_node(elsif, NodeKind::SequenceOfStatements)});
  }
  return out;
}

SyntaxNode branch_condition(const SyntaxNode& branch) {
  SyntaxNode holder = branch;
  if (branch.kind() == NodeKind::IfStatement) {
    holder = treelex::child_node(branch, NodeKind::IfStatementPreamble);
    if (!holder) return SyntaxNode();
  }
  for (treelex::SyntaxElement child : treelex::children(holder)) {
    if (!child.is_node()) continue;
    const NodeKind k = child.as_node().kind();
    if (k != NodeKind::StmtLabel && k != NodeKind::SequenceOfStatements) return child.as_node();
  }
  return SyntaxNode();
}

ConditionWords condition_words(const SyntaxNode& condition) {
  ConditionWords out;
  out.tokens = tokens_of(condition);
  if (condition.kind() == NodeKind::ParenthesizedExpressionOrAggregate && out.tokens.size() >= 2) {
    out.tokens.pop_back();
    out.tokens.erase(out.tokens.begin());
  }
  out.words.reserve(out.tokens.size());
  for (const SyntaxToken& t : out.tokens) out.words.push_back(ascii_lower(t.text()));
  return out;
}

ClockCondition classify_clock_condition(const std::vector<std::string>& w) {
  ClockCondition result;
  if (w.size() == 7) {
    const std::string* literal = nullptr;
    std::uint64_t index = 0;
    if (w[1] == "=" && w[3] == "and" && w[5] == "'" && w[6] == "event" && w[4] == w[0] && w[2].size() == 3) {
      literal = &w[2];
      index = 4;
    } else if (w[1] == "'" && w[2] == "event" && w[3] == "and" && w[5] == "=" && w[4] == w[0] && w[6].size() == 3) {
      literal = &w[6];
      index = 0;
    }
    if (literal != nullptr && (*literal == "'1'" || *literal == "'0'")) {
      result.form = ClockForm::Event;
      result.rising = *literal == "'1'";
      result.clock_index = index;
    }
  } else if (w.size() == 4 && w[1] == "(" && w[3] == ")" && (w[0] == "rising_edge" || w[0] == "falling_edge")) {
    result.form = ClockForm::Edge;
    result.rising = w[0] == "rising_edge";
    result.clock_index = 2;
  }
  return result;
}

void report_comment_removals(const RuleContext& ctx, bool severity_error, Violations& out, std::string_view rule_id,
                             const std::vector<SyntaxNode>& nodes) {
  const Document& doc = ctx.document();
  const std::string_view text = doc.text;
  for (const SyntaxNode& node : nodes) {
    const auto own = node_tokens(doc, node);
    if (own.empty()) continue;
    const SyntaxToken next = next_document_token(doc, own.back());
    // The node's tokens after its first, then the token that follows the node.
    const std::size_t count = own.size() - 1 + (next ? 1 : 0);
    for (std::size_t k = 0; k < count; ++k) {
      const SyntaxToken token = k + 1 < own.size() ? own[k + 1] : next;
      std::uint64_t position = token.offset();
      for (const auto& item : token.trivia()) {
        const auto kind = item.kind();
        if (kind == treelex::TriviaKind::VerticalTabs || kind == treelex::TriviaKind::CarriageReturns ||
            kind == treelex::TriviaKind::CrLfs || kind == treelex::TriviaKind::LineFeeds ||
            kind == treelex::TriviaKind::FormFeeds) {
          break;
        }
        const std::uint64_t length = item.byte_length();
        if (kind == treelex::TriviaKind::LineComment) {
          std::uint64_t s = position;
          while (s > 0 && (text[s - 1] == ' ' || text[s - 1] == '\t')) --s;
          if (s == 0) s = position;
          Violation v;
          v.message = "Remove comment.";
          v.rule_id = rule_id;
          v.start = position;
          v.end = position + length;
          v.severity_error = severity_error;
          v.fix = std::vector<FixEdit>{FixEdit{"", s, position + length}};
          out.push_back(std::move(v));
        }
        position += length;
      }
    }
  }
}

// Simple signal assignments of a clock branch without an `after` delay.
//   before: q <= d;
//   after:  q <= d after 1 ns;
void check_after_001(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  const std::uint64_t magnitude = option_uint(s, "magnitude").value_or(1);
  const std::string* units_option = option_text(s, "units");
  const std::string units = units_option != nullptr ? *units_option : std::string("ns");
  const std::string delay = std::to_string(magnitude) + " " + units;
  for (const ClockedBranch& branch : clocked_if_branches(ctx)) {
    if (!branch.is_clock_branch) continue;
    for (const SyntaxNode& assignment :
         sorted_descendants_of_kind(branch.statements, NodeKind::SimpleWaveformAssignment)) {
      const SyntaxNode waveform = treelex::child_node(assignment, NodeKind::WaveformElements);
      if (!waveform) continue;
      const std::vector<SyntaxNode> elements = treelex::child_nodes(waveform, NodeKind::WaveformElement).to_vector();
      if (elements.size() != 1 || treelex::child_node(elements.front(), NodeKind::AfterClause)) continue;
      Violation v = token_violation("Add after " + delay + " to signal in clock process", "after_001",
                                    treelex::node_first_token(assignment), s.severity_error);
      const std::uint64_t at = text_end(treelex::last_token(elements.front()));
      v.fix = std::vector<FixEdit>{FixEdit{" after " + delay, at, at}};
      out.push_back(std::move(v));
    }
  }
}

// `after` delays in the branches in front of the clock branch (the reset).
//   before: q <= '0' after 1 ns;
//   after:  q <= '0';
void check_after_003(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  for (const ClockedBranch& branch : clocked_if_branches(ctx)) {
    if (branch.is_clock_branch) continue;
    for (const SyntaxNode& clause : sorted_descendants_of_kind(branch.statements, NodeKind::AfterClause)) {
      Violation v = token_violation("Remove *after* from signals in reset portion of a clock process", "after_003",
                                    treelex::node_first_token(clause), s.severity_error);
      v.fix = std::vector<FixEdit>{removal_edit(ctx.document(), clause)};
      out.push_back(std::move(v));
    }
  }
}

// Labels of case statements, with the label repeated after `end case`. Unsafe when the name is used elsewhere.
//   before: l : case s is ... end case l;
//   after:  case s is ... end case;
void check_case_019(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_statement_no_label(ctx, s.severity_error, out, "case_019", {NodeKind::CaseStatement}, LabelPredicate::Always);
}

// The label after `end case`.
//   before: end case l;
//   after:  end case;
void check_case_020(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  for (const SyntaxNode& statement : ctx.nodes(NodeKind::CaseStatement)) {
    const SyntaxToken e = case_end_label(statement);
    if (!e) continue;
    Violation v = token_violation("Remove Label", "case_020", e, s.severity_error);
    v.fix = std::vector<FixEdit>{end_label_edit(ctx.document(), e)};
    out.push_back(std::move(v));
  }
}

// Labels of concurrent signal assignments. Unsafe when the name is used elsewhere.
//   before: l : a <= b;
//   after:  a <= b;
void check_concurrent_005(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_statement_no_label(ctx, s.severity_error, out, "concurrent_005",
                           {NodeKind::ConcurrentSimpleSignalAssignment, NodeKind::ConcurrentConditionalSignalAssignment,
                            NodeKind::ConcurrentSelectedSignalAssignment},
                           LabelPredicate::Always);
}

// Context references that name several contexts; no fix over comments inside.
//   before: context l.a, l.b;
//   after:  context l.a; context l.b;
void check_context_ref_009(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  const std::string_view text = ctx.document().text;
  for (const SyntaxNode& reference : ctx.nodes(NodeKind::ContextReference)) {
    const SyntaxNode list = treelex::child_node(reference, NodeKind::NameList);
    if (!list) continue;
    const std::vector<SyntaxNode> names = treelex::child_nodes(list, NodeKind::Name).to_vector();
    if (names.size() < 2) continue;
    Violation v = token_violation("Split context references into individual references", "context_ref_009",
                                  treelex::node_first_token(names[1]), s.severity_error);
    if (!comment_after_first(node_tokens(ctx.document(), reference))) {
      std::string replacement;
      for (const SyntaxNode& name : names) {
        const treelex::TextRange r = treelex::node_text_range(name);
        if (!replacement.empty()) replacement.push_back(' ');
        replacement.append("context ");
        replacement.append(lossy_text(text.substr(r.start, r.end - r.start)));
        replacement.push_back(';');
      }
      const treelex::TextRange whole = treelex::node_text_range(reference);
      v.fix = std::vector<FixEdit>{FixEdit{std::move(replacement), whole.start, whole.end}};
    }
    out.push_back(std::move(v));
  }
}

// Component instantiations without `component` (remove mode: with it).
//   before: u : c port map (x);
//   after:  u : component c port map (x);
void check_instantiation_033(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  const bool remove = action_is_remove(s);
  for (const SyntaxNode& node : ctx.nodes(NodeKind::InstantiatedComponent)) {
    const SyntaxToken keyword = treelex::child_token(node, TokenKind::Component);
    if (remove && keyword) {
      Violation v = token_violation("Remove *component* keyword", "instantiation_033", keyword, s.severity_error);
      v.fix = std::vector<FixEdit>{token_and_following_blanks(ctx.document(), keyword)};
      out.push_back(std::move(v));
    } else if (!remove && !keyword) {
      const SyntaxToken first = treelex::node_first_token(node);
      Violation v = token_violation("Add *component* keyword", "instantiation_033", first, s.severity_error);
      v.fix = std::vector<FixEdit>{FixEdit{"component ", text_start(first), text_start(first)}};
      out.push_back(std::move(v));
    }
  }
}

// Instantiations of the kind that `method` does not ask for; no fix.
//   before: u : entity work.c
//   after:  u : component c
void check_instantiation_034(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  const std::string* method = option_text(s, "method");
  const bool entity = method != nullptr && *method == "entity";
  const NodeKind kind = entity ? NodeKind::InstantiatedComponent : NodeKind::InstantiatedEntity;
  const char* message = entity ? "Change to entity instantiation" : "Change to component instantiation";
  for (const SyntaxNode& node : ctx.nodes(kind)) {
    out.push_back(token_violation(message, "instantiation_034", treelex::node_first_token(node), s.severity_error));
  }
}

// Entity instantiations without an architecture; remove mode removes it, unsafe: another architecture may then be bound.
//   before: u : entity work.c
//   after:  u : entity work.c(rtl)
void check_instantiation_036(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  const bool remove = action_is_remove(s);
  for (const SyntaxNode& node : ctx.nodes(NodeKind::InstantiatedEntity)) {
    const SyntaxNode name = treelex::child_node(node, NodeKind::Name);
    if (!name) continue;
    const SyntaxNode architecture = treelex::child_node(name, NodeKind::ParenthesizedName);
    if (remove && architecture) {
      Violation v = token_violation("Remove architecture identifier", "instantiation_036",
                                    treelex::node_first_token(architecture), s.severity_error);
      v.fix = std::vector<FixEdit>{removal_edit(ctx.document(), architecture)};
      v.unsafe_fix = true;
      out.push_back(std::move(v));
    } else if (!remove && !architecture) {
      out.push_back(token_violation("Add architecture identifier", "instantiation_036", treelex::last_token(name),
                                    s.severity_error));
    }
  }
}

// Port declarations of several names; no fix over comments inside.
//   before: a, b : in bit
//   after:  a : in bit; b : in bit
void check_port_026(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_split_declarations(ctx, s, out, "port_026", NodeKind::InterfaceObjectDeclaration, 1);
}

// Labels of sequential procedure calls. Unsafe when the name is used elsewhere.
//   before: l : p(a);
//   after:  p(a);
void check_procedure_call_001(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_statement_no_label(ctx, s.severity_error, out, "procedure_call_001", {NodeKind::ProcedureCallStatement},
                           LabelPredicate::Always);
}

// Labels of concurrent procedure calls with arguments. Unsafe when the name is used elsewhere.
//   before: l : p(a);
//   after:  p(a);
void check_procedure_call_002(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_statement_no_label(ctx, s.severity_error, out, "procedure_call_002",
                           {NodeKind::ConcurrentProcedureCallOrComponentInstantiationStatement},
                           LabelPredicate::CallArguments);
}

// Clock conditions not in the configured `clock` form; no fix over comments inside.
//   before: if clk'event and clk = '1' then
//   after:  if rising_edge(clk) then
void check_process_029(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  const std::string* clock_option = option_text(s, "clock");
  const bool edge_style = clock_option != nullptr && *clock_option == "edge";
  const ClockForm wanted = edge_style ? ClockForm::Edge : ClockForm::Event;
  std::optional<bool> parenthesize;
  for (const SyntaxNode& statement : ctx.nodes(NodeKind::IfStatement)) {
    if (!inside_process(statement)) continue;
    for (const IfBranch& branch : if_branches(statement)) {
      const SyntaxNode condition = branch_condition(branch.branch);
      if (!condition) continue;
      const ConditionWords words = condition_words(condition);
      const ClockCondition clock = classify_clock_condition(words.words);
      if (clock.form == ClockForm::None || clock.form == wanted) continue;
      const std::string_view name = words.tokens[clock.clock_index].text();
      std::string replacement;
      std::string message;
      if (edge_style) {
        replacement = std::string(clock.rising ? "rising_edge" : "falling_edge") + "(" + std::string(name) + ")";
        message = "Change event to rising_edge format.";
      } else {
        replacement = std::string(name) + "'event and " + std::string(name) + " = " + (clock.rising ? "'1'" : "'0'");
        if (!parenthesize) {
          const ResolvedRuleSettings* if_002 = rule_settings_if_fixable(ctx, "if_002");
          parenthesize = if_002 != nullptr && !option_is_remove(*if_002, "parenthesis");
        }
        if (condition.kind() != NodeKind::ParenthesizedExpressionOrAggregate && *parenthesize) {
          replacement = "(" + replacement + ")";
        }
        message = clock.rising ? "Change rising_edge to event format." : "Change falling_edge to event format.";
      }
      const SyntaxToken& first = words.tokens.front();
      Violation v = token_violation(std::move(message), "process_029", first, s.severity_error);
      // Rewriting the condition would drop a comment written inside it: no fix then.
      if (!comment_after_first(words.tokens)) {
        v.fix = std::vector<FixEdit>{FixEdit{std::move(replacement), text_start(first), text_end(words.tokens.back())}};
      }
      out.push_back(std::move(v));
    }
  }
}

// Labels of report statements. Unsafe when the name is used elsewhere.
//   before: l : report "x";
//   after:  report "x";
void check_report_statement_001(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_statement_no_label(ctx, s.severity_error, out, "report_statement_001", {NodeKind::ReportStatement},
                           LabelPredicate::Always);
}

// Sequential signal assignments with a comment inside; no fix.
//   before: a <= b or -- c
//   after:  a <= b or c;
void check_sequential_006(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_comments_in_assignment(
      ctx, s.severity_error, out, "sequential_006",
      {NodeKind::SimpleWaveformAssignment, NodeKind::ConditionalWaveformAssignment, NodeKind::SelectedWaveformAssignment,
       NodeKind::SimpleForceAssignment, NodeKind::ConditionalForceAssignment, NodeKind::SelectedForceAssignment,
       NodeKind::SimpleReleaseAssignment});
}

// Default values of signals. Unsafe: the signal then starts at its type's leftmost value.
//   before: signal s : bit := '0';
//   after:  signal s : bit;
void check_signal_007(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_no_default_value(ctx, s.severity_error, out, "signal_007", NodeKind::SignalDeclaration);
}

// Signal declarations of more names than `consecutive`; no fix over comments inside.
//   before: signal a, b, c : bit;
//   after:  signal a : bit; signal b : bit; signal c : bit;
void check_signal_015(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_split_declarations(ctx, s, out, "signal_015", NodeKind::SignalDeclaration, 2);
}

// Default values of variables. Unsafe: the variable then starts at the type's left value.
//   before: variable v : integer := 0;
//   after:  variable v : integer;
void check_variable_007(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_no_default_value(ctx, s.severity_error, out, "variable_007", NodeKind::VariableDeclaration);
}

// Variable declarations of more names than `consecutive`; no fix over comments inside.
//   before: variable a, b, c : integer;
//   after:  variable a : integer; variable b : integer; variable c : integer;
void check_variable_015(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_split_declarations(ctx, s, out, "variable_015", NodeKind::VariableDeclaration, 2);
}

// Variable assignments with a comment inside; no fix.
//   before: v := a or -- b
//   after:  v := a or b;
void check_variable_assignment_006(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  GuardScope guard{ctx.document(), out};
  check_comments_in_assignment(
      ctx, s.severity_error, out, "variable_assignment_006",
      {NodeKind::SimpleVariableAssignment, NodeKind::ConditionalVariableAssignment, NodeKind::SelectedVariableAssignment});
}

}  // namespace dulko
