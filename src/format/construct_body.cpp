// The general layout of a node's children: which child stays on the line, which starts a
// line of its own at which configured level, which is a declarative or statement part,
// and which may continue on the next line. Alignment of item runs and the finer token
// rules (parenthesised sequences, assignments, break points) build on these entry points.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "syntax/subtree.hpp"
#include "navigation/statement_lists.hpp"
#include "format/formatter_state.hpp"
#include "syntax/tree_view.hpp"
#include "format/layout_queries.hpp"
#include "format/scratch_list.hpp"
#include "rules/declared_names.hpp"
#include "rules/line_comments.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace {

// Decides what precedes a child in format_node_items. Inline adds nothing, SeparatorLine adds a
// hard break at a level chosen from the child's own kind, BodyLine a hard break at the body level.
// ItemList leaves the breaks to format_item_list, and Continuation adds a soft break that needs a
// group around the whole node.
enum class ChildClass : std::uint8_t { Inline, SeparatorLine, BodyLine, ItemList, Continuation };

void fill_children(const SyntaxNode& node, ElementList& out) { append_child_elements(node, out); }


// These kinds are tested first in classify_kinds, so they become item lists under every parent. A
// kind added here has its children laid out by format_item_list, one line per node child, instead
// of by the class table.
constexpr bool is_item_list_kind(NodeKind c) {
  switch (c) {
    case NodeKind::ArchitectureDeclarativePart:
    case NodeKind::ArchitectureStatementPart:
    case NodeKind::BlockDeclarativePart:
    case NodeKind::BlockHeader:
    case NodeKind::BlockStatementPart:
    case NodeKind::ConfigurationDeclarativePart:
    case NodeKind::EntityDeclarativePart:
    case NodeKind::EntityHeader:
    case NodeKind::EntityStatementPart:
    case NodeKind::PackageBodyDeclarativePart:
    case NodeKind::PackageDeclarativePart:
    case NodeKind::PackageHeader:
    case NodeKind::ProcessDeclarativePart:
    case NodeKind::ProcessStatementPart:
    case NodeKind::ProtectedTypeBodyDeclarativePart:
    case NodeKind::ProtectedTypeDeclarativePart:
    case NodeKind::RecordElementDeclarations:
    case NodeKind::SequenceOfStatements:
    case NodeKind::SubprogramDeclarativePart:
    case NodeKind::SubprogramStatementPart: return true;
    default: return false;
  }
}

// Used twice, and both uses must agree: classify_kinds gives these kinds a line of their own, and
// format_node_items then picks the EndKeyword level for them.
constexpr bool is_epilogue_kind(NodeKind c) {
  switch (c) {
    case NodeKind::ArchitectureEpilogue:
    case NodeKind::BlockConfigurationEpilogue:
    case NodeKind::BlockEpilogue:
    case NodeKind::CaseStatementEpilogue:
    case NodeKind::ComponentConfigurationEpilogue:
    case NodeKind::ComponentDeclarationEpilogue:
    case NodeKind::ConfigurationDeclarationEpilogue:
    case NodeKind::ContextDeclarationEpilogue:
    case NodeKind::EntityDeclarationEpilogue:
    case NodeKind::GenerateBodyEpilogue:
    case NodeKind::GenerateEpilogue:
    case NodeKind::IfStatementEpilogue:
    case NodeKind::LoopStatementEpilogue:
    case NodeKind::PackageBodyEpilogue:
    case NodeKind::PackageEpilogue:
    case NodeKind::PhysicalTypeDefinitionEpilogue:
    case NodeKind::ProcessEpilogue:
    case NodeKind::ProtectedTypeBodyEpilogue:
    case NodeKind::ProtectedTypeDeclarationEpilogue:
    case NodeKind::RecordTypeDefinitionEpilogue:
    case NodeKind::SubprogramBodyEpilogue: return true;
    default: return false;
  }
}

// Like the epilogues, these kinds take a separator line whatever the parent is; format_node_items
// indents that line by the BranchKeyword level of the enclosing construct.
constexpr bool is_branch_kind(NodeKind c) {
  return c == NodeKind::IfGenerateElse || c == NodeKind::IfGenerateElsif || c == NodeKind::IfStatementElse ||
         c == NodeKind::IfStatementElsif;
}

// Asked about the parent, not the child. Under these kinds a child without a rule of its own gets
// a body line, while under most other parents it stays inline.
constexpr bool is_configuration_kind(NodeKind k) {
  return k == NodeKind::BlockConfiguration || k == NodeKind::ComponentConfiguration ||
         k == NodeKind::CompoundConfigurationSpecification || k == NodeKind::ConfigurationDeclaration;
}

// Consulted for direct children of a GenerateStatementBody that no earlier rule has claimed. A
// kind missing here stays on the current line instead of starting one.
constexpr bool is_generate_body_statement(NodeKind c) {
  switch (c) {
    case NodeKind::BlockStatement:
    case NodeKind::CaseGenerateStatement:
    case NodeKind::ComponentInstantiationStatement:
    case NodeKind::ConcurrentAssertionStatement:
    case NodeKind::ConcurrentConditionalSignalAssignment:
    case NodeKind::ConcurrentProcedureCallOrComponentInstantiationStatement:
    case NodeKind::ConcurrentSelectedSignalAssignment:
    case NodeKind::ConcurrentSimpleSignalAssignment:
    case NodeKind::ForGenerateStatement:
    case NodeKind::IfGenerateStatement:
    case NodeKind::ProcessStatement: return true;
    default: return false;
  }
}

// How a child of kind `c` of a node of kind `k` is laid out.
constexpr ChildClass classify_kinds(NodeKind k, NodeKind c) {
  // The order of the tests is the rule: the child kinds that ignore most of the parent come first,
  // so an epilogue or item list directly under a DesignUnit or a configuration is settled before
  // the broad parent rules further down.
  if (is_item_list_kind(c)) return ChildClass::ItemList;
  // Under PhysicalTypeDefinition the epilogue is a body line, so it takes the level of the Body
  // slot rather than that of the EndKeyword slot.
  if (is_epilogue_kind(c)) return k == NodeKind::PhysicalTypeDefinition ? ChildClass::BodyLine : ChildClass::SeparatorLine;
  if (c == NodeKind::DeclarationStatementSeparator || c == NodeKind::DesignUnit || is_branch_kind(c)) {
    return ChildClass::SeparatorLine;
  }
  // The answer for a pair without a specific rule: a body line under
  // SimpleConfigurationSpecification, inline under everything else.
  const auto fallback = [&] {
    if (k == NodeKind::GenerateStatementBody) return ChildClass::Inline;
    if (k == NodeKind::SimpleConfigurationSpecification) return ChildClass::BodyLine;
    return ChildClass::Inline;
  };
  // Under a ContextDeclaration the clause is an item list, so its own children each get a line at
  // the body level. In a DesignUnit the clause as a whole gets one separator line and is formatted
  // as an ordinary node.
  if (c == NodeKind::ContextClause) {
    if (is_configuration_kind(k)) return ChildClass::BodyLine;
    if (k == NodeKind::ContextDeclaration) return ChildClass::ItemList;
    if (k == NodeKind::DesignUnit) return ChildClass::SeparatorLine;
    return fallback();
  }
  // Remaining children of a design unit, such as the library unit itself, start a line. They match
  // none of the slots in format_node_items, so that line is indented by 0 levels.
  if (k == NodeKind::DesignUnit) return ChildClass::SeparatorLine;
  switch (c) {
    case NodeKind::AfterClause:
    case NodeKind::ConditionClause:
    case NodeKind::FileOpenInformation:
    case NodeKind::SensitivityClause:
    case NodeKind::TimeoutClause: return ChildClass::Continuation;
    case NodeKind::CaseGenerateAlternative:
    case NodeKind::CaseStatementAlternative:
    case NodeKind::PrimaryUnitDeclaration:
    case NodeKind::SecondaryUnitDeclaration:
    case NodeKind::UnitDeclarations: return ChildClass::BodyLine;
    // Inline here does not mean that such a clause shares a line everywhere: inside an item-list
    // node like EntityHeader, format_item_list puts the break before each child node without
    // asking this function.
    case NodeKind::GenericClause:
    case NodeKind::PortClause:
      if (is_configuration_kind(k) || k == NodeKind::ComponentDeclaration) return ChildClass::BodyLine;
      return fallback();
    case NodeKind::GenericMapAspect:
    case NodeKind::PortMapAspect:
      return k == NodeKind::GenericMap || k == NodeKind::PortMap ? ChildClass::Inline : ChildClass::BodyLine;
    case NodeKind::ReportClause:
      if (k == NodeKind::Assertion || is_configuration_kind(k)) return ChildClass::BodyLine;
      return fallback();
    case NodeKind::SeverityClause: return k == NodeKind::Assertion ? ChildClass::BodyLine : ChildClass::Continuation;
    default: break;
  }
  if (k == NodeKind::GenerateStatementBody) {
    return is_generate_body_statement(c) ? ChildClass::BodyLine : ChildClass::Inline;
  }
  // Must precede the configuration test below, which would otherwise push the preamble, the
  // opening text of the construct, onto an indented body line.
  if (c == NodeKind::BlockConfigurationPreamble || c == NodeKind::ComponentConfigurationPreamble ||
      c == NodeKind::ConfigurationDeclarationPreamble) {
    return ChildClass::Inline;
  }
  if (is_configuration_kind(k)) return ChildClass::BodyLine;
  return fallback();
}

// All that `classify_kinds` asks of the parent kind, as one of a few classes: it is
// asked for nearly every child laid out, and a table of the classes answers at once.
enum class ParentClass : std::uint8_t {
  Other,
  PhysicalType,
  GenerateBody,
  SimpleConfigurationSpecification,
  Configuration,
  ContextDeclaration,
  DesignUnit,
  ComponentDeclaration,
  Map,
  Assertion,
};
// Must equal the number of ParentClass enumerators, since it sizes the rows of the table and an
// enumerator's value is used as the row index.
constexpr std::size_t kParentClassCount = 10;

// Two kinds may share a class only when classify_kinds answers alike for both with every child
// kind. A new test of the parent there therefore needs a matching class here, unless it treats all
// members of an existing class the same.
constexpr ParentClass parent_class(NodeKind k) {
  if (is_configuration_kind(k)) return ParentClass::Configuration;
  switch (k) {
    case NodeKind::PhysicalTypeDefinition: return ParentClass::PhysicalType;
    case NodeKind::GenerateStatementBody: return ParentClass::GenerateBody;
    case NodeKind::SimpleConfigurationSpecification: return ParentClass::SimpleConfigurationSpecification;
    case NodeKind::ContextDeclaration: return ParentClass::ContextDeclaration;
    case NodeKind::DesignUnit: return ParentClass::DesignUnit;
    case NodeKind::ComponentDeclaration: return ParentClass::ComponentDeclaration;
    case NodeKind::GenericMap:
    case NodeKind::PortMap: return ParentClass::Map;
    case NodeKind::Assertion: return ParentClass::Assertion;
    default: return ParentClass::Other;
  }
}

// Two-step lookup: `parent` maps a node kind to its class, `child` maps that class and the child
// kind to the layout. Ten rows take the place of one row per node kind.
struct ChildClassTable {
  std::array<ParentClass, treelex::node_kind_count> parent{};
  std::array<std::array<ChildClass, treelex::node_kind_count>, kParentClassCount> child{};
};

// Built at compile time. The first kind met of each class fills the whole row and later members
// reuse it: of GenericMap and PortMap, whichever has the lower value does the work. Both loops
// rely on the node kinds being numbered from 0 up to node_kind_count.
constexpr ChildClassTable kChildClasses = [] {
  ChildClassTable t;
  std::array<bool, kParentClassCount> filled{};
  for (std::uint16_t k = 0; k < treelex::node_kind_count; ++k) {
    const ParentClass p = parent_class(NodeKind{k});
    t.parent[k] = p;
    if (filled[static_cast<std::size_t>(p)]) continue;
    filled[static_cast<std::size_t>(p)] = true;
    for (std::uint16_t c = 0; c < treelex::node_kind_count; ++c) {
      t.child[static_cast<std::size_t>(p)][c] = classify_kinds(NodeKind{k}, NodeKind{c});
    }
  }
  return t;
}();

// Every parent kind reads its class's row exactly as `classify_kinds` answers.
constexpr bool child_classes_exact() {
  for (std::uint16_t k = 0; k < treelex::node_kind_count; ++k) {
    for (std::uint16_t c = 0; c < treelex::node_kind_count; ++c) {
      if (kChildClasses.child[static_cast<std::size_t>(kChildClasses.parent[k])][c] !=
          classify_kinds(NodeKind{k}, NodeKind{c})) {
        return false;
      }
    }
  }
  return true;
}
// Turns a wrong grouping into a compile error. If classify_kinds began to tell GenericMap from
// PortMap, for instance, both would still read the single Map row and one of them would fail this
// comparison.
static_assert(child_classes_exact());

// The runtime entry to the layout rules; inline_only_child and format_node_items both ask here, so
// they agree on what counts as inline.
ChildClass classify(NodeKind k, NodeKind c) {
  const auto p = static_cast<std::size_t>(kChildClasses.parent[static_cast<std::uint16_t>(k)]);
  return kChildClasses.child[p][static_cast<std::uint16_t>(c)];
}

// Finds the kind whose indent levels apply. Generate bodies and their declarations have no levels
// of their own here, so the walk goes up to the nearest ancestor that is neither: a body inside a
// ForGenerateStatement uses the levels of that statement. Without such an ancestor the node's own
// kind is returned.
NodeKind context_kind(const SyntaxNode& node) {
  const auto generate_part = [](NodeKind k) {
    return k == NodeKind::GenerateStatementBody || k == NodeKind::GenerateBodyDeclarations;
  };
  if (!generate_part(node.kind())) return node.kind();
  for (SyntaxNode n = node.parent(); !n.is_none(); n = n.parent()) {
    if (!generate_part(n.kind())) return n.kind();
  }
  return node.kind();
}

// A negative level counts as 0. The test has to come before the conversion, because -1 turned into
// an unsigned 64-bit number would be 18446744073709551615 levels.
std::uint64_t levels_of(const FormatterState& state, NodeKind kind, IndentSlot slot) {
  const std::int64_t v = state.settings->indent_table.level(kind, slot);
  return v < 0 ? 0 : static_cast<std::uint64_t>(v);
}

// The parent kind matters because `<=` is also the relational operator of VHDL. Operators under
// parents not named here go through format_node_items as plain tokens, without the choice between
// staying on the line and moving below.
bool is_assignment_operator(NodeKind k, TokenKind t) {
  if (t != TokenKind::ColonEq && t != TokenKind::LTE) return false;
  return k == NodeKind::SimpleForceAssignment || k == NodeKind::SimpleVariableAssignment ||
         k == NodeKind::SimpleWaveformAssignment || k == NodeKind::ConcurrentSimpleSignalAssignment;
}

// The token itself begins the part that may move down: format_node_items takes everything from
// this keyword to the last child as one nested piece, so `is` or `of` leads the next line instead
// of ending the previous one.
bool is_break_point(NodeKind k, TokenKind t) {
  switch (t) {
    case TokenKind::After: return k == NodeKind::DisconnectionSpecification;
    case TokenKind::Is: return k == NodeKind::AliasDeclaration || k == NodeKind::AttributeSpecification;
    case TokenKind::Of: return k == NodeKind::ConstrainedArrayDefinition || k == NodeKind::UnboundedArrayDefinition;
    default: return false;
  }
}

// The two may come in any order and need not touch. A block comment on the same line as the token
// gives false, as does a bare line break without a comment.
bool comment_and_line_break(const SyntaxToken& token) {
  bool comment = false;
  bool line_break = false;
  for (const treelex::Trivia& t : token.trivia()) {
    switch (t.kind()) {
      case treelex::TriviaKind::LineComment:
      case treelex::TriviaKind::BlockComment: comment = true; break;
      case treelex::TriviaKind::VerticalTabs:
      case treelex::TriviaKind::CarriageReturns:
      case treelex::TriviaKind::CrLfs:
      case treelex::TriviaKind::LineFeeds:
      case treelex::TriviaKind::FormFeeds: line_break = true; break;
      default: break;
    }
  }
  return comment && line_break;
}

// Simple means that the item can be packed several to a line: no parenthesis, no `=>` and no
// comment at any depth, and no direct token but a comma. In an aggregate like `(1, 2, 3)` each
// item passes, while an item such as `f(x)` fails and makes the whole list go one item per line
// when it breaks.
bool is_simple_fill_item(std::span<const SyntaxElement> item) {
  for (const SyntaxElement& e : item) {
    if (e.is_token()) {
      if (e.as_token().kind() != TokenKind::Comma) return false;
      continue;
    }
    bool simple = true;
    visit_subtree_tokens(e.as_node(), [&](const SyntaxToken& t) {
      // The assignment does two jobs: it records the answer for the check after the visit and
      // returns false to the visitor.
      if (t.kind() == TokenKind::LeftPar || t.kind() == TokenKind::RightArrow) return simple = false;
      for (const treelex::Trivia& tr : t.trivia()) {
        if (tr.kind() == treelex::TriviaKind::LineComment || tr.kind() == treelex::TriviaKind::BlockComment) {
          return simple = false;
        }
      }
      return true;
    });
    if (!simple) return false;
  }
  return true;
}

// Looks exactly one level down, at the first child of each node in the item. It keeps a lone named
// association out of the aligned layout, which is meant for a plain expression.
bool is_named_item(std::span<const SyntaxElement> item) {
  for (const SyntaxElement& e : item) {
    if (!e.is_node()) continue;
    const SyntaxNode head = treelex::first_child(e.as_node());
    if (!head.is_none() && is_named_association_head(head)) return true;
  }
  return false;
}

// A parenthesised sequence: one group; a lone plain expression lines up after its opening
// parenthesis, anything else is a list one level deeper, packed when its items are simple.
DocId parenthesised_sequence(FormatterState& state, const SyntaxNode& node, const ElementList& children,
                             std::size_t open_index, std::size_t close_index) {
  // Both indices must refer to tokens; format_node_items checks the closing one before calling.
  // The trivia before the opening parenthesis is formatted first and kept outside the group, so a
  // comment there does not count towards whether the group fits.
  const SyntaxToken open = children[open_index].as_token();
  const SyntaxToken close = children[close_index].as_token();
  const DocId lead = format_leading_trivia(state, open);
  const std::uint64_t id = state.take_group_id();
  // Everything strictly between the parentheses. With the opening one at 2 and the closing one at
  // 6 this is the 3 children from index 3 to 5, and adjacent parentheses give an empty span.
  const std::span<const SyntaxElement> inner(children.data() + open_index + 1, close_index - open_index - 1);
  SequenceItems items;
  split_sequence_items(inner, items);
  const NodeKind k = node.kind();
  DocId body;
  if ((k == NodeKind::ParenthesizedCondition || k == NodeKind::ParenthesizedExpressionOrAggregate ||
       k == NodeKind::PathnameElement) &&
      items.size() == 1 && !is_named_item(items[0])) {
    const DocId left = format_token(state, open);
    const DocId elems = align(state.doc, seq_of_elements(state, items[0]));
    body = seq(state.doc, {left, elems, format_token(state, close)});
  } else {
    // Alignment is worked out before any token of the list is formatted, the opening parenthesis
    // included; format_item_list keeps the same order. The group id is taken earlier still because
    // this call and the if_break below both refer to it.
    align_list_tokens(state, items.all(), true, id);
    const DocId left = format_token(state, open);
    ScratchList<DocId> joined_list;
    std::vector<DocId>& joined = *joined_list;
    // Packing needs at least two items, one of these two node kinds, and every item simple, so a
    // single complicated item switches the whole list to the unpacked form.
    bool simple = items.size() >= 2 && (k == NodeKind::Aggregate || k == NodeKind::ParenthesizedExpressionOrAggregate);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i != 0) joined.push_back(softline(state.doc));
      joined.push_back(seq_of_elements(state, items[i]));
      simple = simple && is_simple_fill_item(items[i]);
    }
    // `joined` alternates items and soft breaks, so 3 items give 5 entries. A fill decides at each
    // break on its own, whereas in the plain sequence the breaks belong to the group and turn into
    // new lines together.
    const DocId list = simple ? fill(state.doc, joined) : seq(state.doc, joined);
    DocId trailing = format_leading_trivia(state, close);
    if (leading_comment_on_previous_line(state, close)) {
      // Broken, the parenthesis goes to a line of its own; the comment before it then goes
      // to a line of its own too, or it would trail the last item.
      trailing = seq(state.doc, {if_break(state.doc, id, hardline(state.doc), nil()), trailing});
    }
    // Comments before the closing parenthesis sit inside the nest and line up with the items. The
    // last soft break is outside it, which brings the parenthesis back to the outer level.
    const DocId nested = nest(state.doc, seq(state.doc, {softline(state.doc), list, trailing}));
    body = seq(state.doc, {left, nested, softline(state.doc), format_token(state, close)});
  }
  return seq(state.doc, {lead, group(state.doc, id, body)});
}

enum class PartMode : std::uint8_t { Plain, Declarations, Statements };

// Indices into `FormatSettings::alignment`.
constexpr std::size_t kNameColumn = 0;       // architecture_029
constexpr std::size_t kColonColumn = 1;      // architecture_026
constexpr std::size_t kValueColumn = 2;      // declarative_part_400
constexpr std::size_t kConcurrentAssign = 3; // concurrent_006
constexpr std::size_t kSequentialAssign = 4; // process_400

// For Plain, `rule` is left as it was and the caller returns before using it. For declarations the
// colon policy alone decides, through align_item_runs, where runs are cut, even though align_run
// also aligns names and initial values within the same runs.
PartMode part_mode(NodeKind k, std::size_t& rule) {
  if (is_declarative_part(k)) {
    rule = kColonColumn;
    return PartMode::Declarations;
  }
  switch (k) {
    case NodeKind::ArchitectureStatementPart:
    case NodeKind::BlockStatementPart: rule = kConcurrentAssign; return PartMode::Statements;
    case NodeKind::ProcessStatementPart:
    case NodeKind::SequenceOfStatements:
    case NodeKind::SubprogramStatementPart: rule = kSequentialAssign; return PartMode::Statements;
    default: return PartMode::Plain;
  }
}

// A declaration of another kind, such as a component or a subprogram, ends the run, so the signals
// before and after it are aligned separately.
bool is_alignable_declaration(NodeKind k) {
  switch (k) {
    case NodeKind::AliasDeclaration:
    case NodeKind::AttributeDeclaration:
    case NodeKind::ConstantDeclaration:
    case NodeKind::FileDeclaration:
    case NodeKind::FullTypeDeclaration:
    case NodeKind::IncompleteTypeDeclaration:
    case NodeKind::SignalDeclaration:
    case NodeKind::SubtypeDeclaration:
    case NodeKind::VariableDeclaration: return true;
    default: return false;
  }
}

void align_run(FormatterState& state, PartMode mode, std::size_t rule, std::span<const SyntaxNode> run) {
  const auto& policies = state.settings->alignment;
  ScratchList<AlignItem> pair_list;
  std::vector<AlignItem>& pairs = *pair_list;
  // Statements have a single column, the assignment operator. align_item_runs admits only items
  // that have one, so no anchor is none here.
  if (mode == PartMode::Statements) {
    if (!policies[rule].enabled) return;
    for (const SyntaxNode& item : run) pairs.push_back({item, assignment_operator(item), 0, 0});
    align_items(state, pairs, policies[rule].compact_alignment);
    return;
  }
  // The columns each item gained from the alignments before, by position in the run.
  ScratchList<std::uint64_t> extra_list;
  std::vector<std::uint64_t>& extra = *extra_list;
  extra.assign(run.size(), 0);
  ScratchList<std::size_t> position_list;
  std::vector<std::size_t>& positions = *position_list;
  // Left to right, because padding one column shifts the columns after it. If an item gains 2
  // columns at its name and 3 at its colon, the value pass starts from an extra of 5; another
  // order would measure positions that a later pass still moves.
  for (const std::size_t column : {kNameColumn, kColonColumn, kValueColumn}) {
    if (!policies[column].enabled) continue;
    pairs.clear();
    positions.clear();
    for (std::size_t i = 0; i < run.size(); ++i) {
      const SyntaxNode& item = run[i];
      const SyntaxToken anchor = column == kNameColumn    ? declaration_name_token(item)
                                 : column == kColonColumn ? colon_token(item)
                                                          : initial_value_token(item);
      // An item without this anchor, such as a signal without an initial value, sits out this
      // column but stays in the run. `positions` leads back from pair to item: if the second of
      // three has no value, it holds 0 and 2, and the second pair adds to extra[2].
      if (anchor.is_none()) continue;
      pairs.push_back({item, anchor, extra[i], 0});
      positions.push_back(i);
    }
    align_items(state, pairs, policies[column].compact_alignment);
    for (std::size_t k = 0; k < pairs.size(); ++k) extra[positions[k]] += pairs[k].added;
  }
}

// Runs of consecutive alignable items, each cut by blank lines, comment lines, formatter-off
// regions and items that cannot be aligned.
void align_item_runs(FormatterState& state, const SyntaxNode& node, const ElementList& children) {
  std::size_t rule = 0;
  const PartMode mode = part_mode(node.kind(), rule);
  if (mode == PartMode::Plain) return;
  const AlignmentPolicy& ends = state.settings->alignment[rule];
  // The runs one after the other, each ended by a none handle.
  ScratchList<SyntaxNode> run_list;
  std::vector<SyntaxNode>& runs = *run_list;
  for (const SyntaxElement& e : children) {
    if (!e.is_node()) continue;
    const SyntaxNode c = e.as_node();
    const SyntaxToken t = treelex::node_first_token(c);
    // Facts about what stands before the item decide whether it is cut off from its predecessor.
    // Token children were skipped above, so they do not end a run by themselves.
    const LeadingPlanFacts plan = leading_plan_facts(state, t);
    const bool off = !formatting_enabled_at(state, treelex::token_text_start(t));
    // The mark goes in before the item, which may then open the next run itself. A blank line
    // before the third of three items gives a, b, none, c and a closing none.
    if ((ends.blank_line_ends_group && plan.blank_line) || (ends.comment_line_ends_group && plan.comments) || off) {
      runs.emplace_back();
    }
    const bool alignable =
        mode == PartMode::Declarations ? is_alignable_declaration(c.kind()) : !assignment_operator(c).is_none();
    if (!alignable || off) {
      runs.emplace_back();
      continue;
    }
    runs.push_back(c);
  }
  // The loop below aligns a run when it meets the none after it, so without this last mark the
  // final run would be dropped.
  runs.emplace_back();
  std::size_t begin = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (!runs[i].is_none()) continue;
    // A single item has nothing to line up with, and marks in a row leave empty stretches; both
    // are skipped here. `begin` is at most one past a mark already seen, so the unsigned
    // difference cannot wrap.
    if (i - begin >= 2) align_run(state, mode, rule, std::span<const SyntaxNode>(runs.data() + begin, i - begin));
    begin = i + 1;
  }
}

}  // namespace

// Gives the child's id when it is the sole child, a node, and inline. The table's answer suffices
// because the adjustments format_node_items makes for labels and wait statements depend on an
// earlier sibling. A node's entry doubles as its id, hence its direct use as an index.
std::optional<std::uint32_t> inline_only_child(const treelex::detail::TreeData& tree, std::uint32_t node) {
  if (tree.child_count(node) != 1) return std::nullopt;
  const std::uint32_t entry = tree.children[tree.nodes[node].first_child];
  if (treelex::TreeView::is_token_entry(entry)) return std::nullopt;
  if (classify(tree.node_kind(node), tree.node_kind(entry)) != ChildClass::Inline) return std::nullopt;
  return entry;
}

// With several names, as in `signal a, b : bit`, the first one is the anchor.
SyntaxToken declaration_name_token(const SyntaxNode& node) {
  if (const SyntaxNode list = treelex::child_node(node, NodeKind::IdentifierList)) return treelex::node_first_token(list);
  return treelex::child_token(node, TokenKind::Identifier);
}

// A none token tells align_run to leave the declaration out of the value column.
SyntaxToken initial_value_token(const SyntaxNode& node) {
  if (const SyntaxNode value = treelex::child_node(node, NodeKind::InitialValue)) return treelex::node_first_token(value);
  return {};
}

// A node that merely wraps one inline child is formatted through that child, without the piece
// loop and its bookkeeping. All others go to format_node_items.
DocId format_node_body(FormatterState& state, const SyntaxNode& node) {
  const treelex::detail::TreeRef& tree_ref = treelex::detail::ChildAccess::tree(node);
  if (const auto only = inline_only_child(*tree_ref.get(), treelex::detail::ChildAccess::id(node))) {
    return as_only_child_body(state, format_only_child(state, SyntaxNode(tree_ref, *only)));
  }
  return format_node_items(state, node);
}

DocId format_node_items(FormatterState& state, const SyntaxNode& node) {
  // The children are read from the arena by entry; handles to all of them are made only
  // for the layouts that take a run of children (a right-hand side, a parenthesised
  // sequence), and a handle to one child only where it is laid out.
  const treelex::detail::TreeRef& tree_ref = treelex::detail::ChildAccess::tree(node);
  const treelex::detail::TreeData& tree = *tree_ref.get();
  const std::uint32_t node_id = treelex::detail::ChildAccess::id(node);
  // Positions in `entries` and in children() match, which is why the loop can switch between them
  // with the same index.
  const std::span<const std::uint32_t> entries(tree.children.data() + tree.nodes[node_id].first_child,
                                               tree.child_count(node_id));
  const NodeKind k = tree.node_kind(node_id);
  const std::size_t count = entries.size();
  // Filled at the first call of children() and reused afterwards, so a node without a right-hand
  // side, break point or parenthesis pays nothing for it.
  std::optional<ScratchList<SyntaxElement>> handles;
  const auto children = [&]() -> const ElementList& {
    if (!handles) fill_children(node, *handles.emplace());
    return **handles;
  };
  // Children are classified by the node's own kind `k`, while indent levels are looked up under
  // `ctx`. The two differ for the parts of a generate statement.
  const NodeKind ctx = context_kind(node);
  // The slot for body lines. A generate body starts out as if its middle keyword had passed; other
  // nodes switch to that slot when a DeclarationStatementSeparator is met.
  IndentSlot part_slot = k == NodeKind::GenerateStatementBody ? IndentSlot::AfterMidKeyword : IndentSlot::Body;
  std::uint64_t part_levels = 1;
  bool grouped = false;
  std::optional<ChildClass> prev_class;
  bool prev_label = false;
  PieceRun pieces(state);
  for (std::size_t index = 0; index < count; ++index) {
    const std::uint32_t entry = entries[index];
    if (treelex::TreeView::is_token_entry(entry)) {
      const std::uint32_t token_id = treelex::TreeView::entry_id(entry);
      const TokenKind token_kind = tree.token_kind(token_id);
      // `prev_class` and `prev_label` describe the directly preceding child when it was a node; a
      // token in between clears both.
      prev_class.reset();
      prev_label = false;
      if (is_assignment_operator(k, token_kind) && index + 1 < count) {
        // The right-hand side stays behind the operator when its first line fits, else it
        // moves to the next line one level deeper. Both branches share one piece.
        pieces.push_back(format_token(state, SyntaxToken(tree_ref, token_id)));
        // Takes all children between the operator and the last one, normally the semicolon. For
        // the four children target, `<=`, value and `;` the operator is at 1, so this is one
        // element from index 2. The check that the operator is not last keeps the unsigned count
        // from wrapping.
        const std::span<const SyntaxElement> rhs(children().data() + index + 1, count - index - 2);
        const DocId r = seq_of_elements(state, rhs);
        const DocId below = nest(state.doc, seq(state.doc, {softline(state.doc), r}));
        // A comment with a line break before the right-hand side (trailing the operator or
        // on a line of its own) never lets it start behind the operator; measuring the first
        // choice would then only see the operator's line and keep the rest one level too
        // shallow, and a second run would read the moved comment differently.
        const bool broken_before = !rhs.empty() && comment_and_line_break(treelex::first_token(rhs.front()));
        pieces.push_back(broken_before ? below : first_that_fits(state.doc, r, below));
        // The loop's increment then lands on the last child, which is laid out in the usual way
        // right after the right-hand side.
        index = count - 2;
        continue;
      }
      if (is_break_point(k, token_kind)) {
        // Takes all remaining children, keyword included, so the loop ends here. Marking the node
        // as grouped lets the soft break stay flat when everything fits.
        const std::span<const SyntaxElement> rest(children().data() + index, count - index);
        const DocId list = seq_of_elements(state, rest);
        pieces.push_back(nest(state.doc, seq(state.doc, {softline(state.doc), list})));
        grouped = true;
        break;
      }
      if (token_kind == TokenKind::LeftPar) {
        const ElementList& all = children();
        // Without a matching parenthesis among the children, control falls through and the token
        // is printed as it stands.
        if (const auto close = find_matching_paren(all, index)) {
          if (!all[*close].is_token()) {
            std::fprintf(stderr, "internal invariant broken: parenthesized sequences start and end with tokens\n");
            std::abort();
          }
          pieces.push_back(parenthesised_sequence(state, node, all, index, *close));
          index = *close;
          continue;
        }
      }
      pieces.push_back(format_token(state, SyntaxToken(tree_ref, token_id)));
      continue;
    }
    const SyntaxNode child(tree_ref, entry);
    const NodeKind c = tree.node_kind(entry);
    ChildClass cls = classify(k, c);
    // What follows a statement label directly stays on the label's line instead of starting its
    // own.
    if (cls == ChildClass::SeparatorLine && prev_label) cls = ChildClass::Inline;
    // An empty `prev_class` with pieces present means that a token came just before. In `wait
    // until a for 5 ns` the condition clause therefore stays beside `wait`, while the timeout
    // clause follows a node and remains a continuation.
    if (k == NodeKind::WaitStatement && !prev_class && !pieces.empty() && !prev_label) cls = ChildClass::Inline;
    switch (cls) {
      case ChildClass::Inline: pieces.push_back(format_node(state, child)); break;
      case ChildClass::SeparatorLine: {
        const SyntaxToken first = treelex::node_first_token(child);
        // Recorded before the child is formatted, since blank lines are kept only before known
        // item starts.
        state.item_starts.insert(treelex::token_text_start(first));
        // Comments ahead of a closing `end` belong with the body, so they are laid out at the body
        // level, apart from the `end` line. `part_levels` is already set at this point, because a
        // body line or item list came just before.
        if ((prev_class == ChildClass::BodyLine || prev_class == ChildClass::ItemList) && first.kind() == TokenKind::End) {
          DocId comments = format_leading_trivia(state, first);
          // A comment on the line of the last item would trail that item once the `end`
          // line starts below it; it gets a line of its own.
          if (leading_comment_on_previous_line(state, first)) comments = seq(state.doc, {hardline(state.doc), comments});
          pieces.push_back(indent_levels(state.doc, comments, part_levels));
        }
        std::optional<IndentSlot> slot;
        if (is_epilogue_kind(c)) {
          slot = IndentSlot::EndKeyword;
        } else if (is_branch_kind(c)) {
          slot = IndentSlot::BranchKeyword;
        } else if (c == NodeKind::DeclarationStatementSeparator) {
          slot = IndentSlot::MidKeyword;
          // Changes the level of the parts that follow; the separator line itself uses MidKeyword.
          part_slot = IndentSlot::AfterMidKeyword;
        }
        const std::uint64_t levels = slot ? levels_of(state, ctx, *slot) : 0;
        const DocId line = seq(state.doc, {hardline(state.doc), format_node(state, child)});
        pieces.push_back(indent_levels(state.doc, line, levels));
        break;
      }
      case ChildClass::BodyLine:
      case ChildClass::ItemList:
        // Looked up anew for each part, since a separator may have changed the slot since the last
        // one.
        part_levels = levels_of(state, ctx, part_slot);
        if (cls == ChildClass::ItemList) {
          // No hard break here: the list puts one before each of its items, so an empty list
          // leaves no empty line.
          pieces.push_back(format_item_list(state, child, part_levels));
        } else {
          state.item_starts.insert(treelex::token_text_start(treelex::node_first_token(child)));
          const DocId line = seq(state.doc, {hardline(state.doc), format_node(state, child)});
          pieces.push_back(indent_levels(state.doc, line, part_levels));
        }
        break;
      case ChildClass::Continuation:
        // The soft break takes effect only if the group made at the end does not fit on the line,
        // and the clause then goes one level deeper.
        pieces.push_back(nest(state.doc, seq(state.doc, {softline(state.doc), format_node(state, child)})));
        grouped = true;
        break;
    }
    // Stores the class after the adjustments above, so a child pulled up behind a label counts as
    // inline for its successor.
    prev_class = cls;
    prev_label = c == NodeKind::StmtLabel;
  }
  const DocId body = seq(state.doc, pieces.items());
  // One group covers the whole node, so its continuation clauses move to new lines together rather
  // than one by one.
  if (grouped) return group(state.doc, state.take_group_id(), body);
  return body;
}

// Lays out each child node on its own line at `levels`. Marking item starts and aligning runs both
// come before any item is formatted.
DocId format_item_list(FormatterState& state, const SyntaxNode& node, std::uint64_t levels) {
  ScratchList<SyntaxElement> children_list;
  ElementList& children = *children_list;
  fill_children(node, children);
  // Item starts come first: the blank-line plan keeps blank lines only before them.
  for (const SyntaxElement& e : children) {
    if (e.is_node()) state.item_starts.insert(treelex::token_text_start(treelex::first_token(e)));
  }
  if (node.kind() == NodeKind::RecordElementDeclarations) align_list_tokens(state, children, false, 0);
  align_item_runs(state, node, children);
  ScratchList<DocId> piece_list;
  std::vector<DocId>& pieces = *piece_list;
  // Room for a hard break and a document per item.
  pieces.reserve(2 * children.size());
  // Items are built as the printer reaches them, in the order they would be built here,
  // when nothing but items follows (a token would be laid out before the items before it)
  // and no trailing comment is held back for a later token.
  if (state.defer_items && state.deferred_trailing.empty() &&
      std::all_of(children.begin(), children.end(), [](const SyntaxElement& e) { return e.is_node(); })) {
    // Stores just the node's id for each item; an empty list also comes this way and yields an
    // empty sequence. The levels wrap the whole sequence, so they apply to items built later too.
    for (const SyntaxElement& e : children) pieces.push_back(deferred(state.doc, treelex::TreeView::id(e.as_node())));
    return indent_levels(state.doc, seq(state.doc, pieces), levels);
  }
  for (const SyntaxElement& e : children) {
    if (e.is_node()) {
      pieces.push_back(hardline(state.doc));
      pieces.push_back(format_node(state, e.as_node()));
    } else {
      // A token gets no break before it and continues the line of the item it follows.
      pieces.push_back(format_token(state, e.as_token()));
    }
  }
  return indent_levels(state.doc, seq(state.doc, pieces), levels);
}

}  // namespace dulko
