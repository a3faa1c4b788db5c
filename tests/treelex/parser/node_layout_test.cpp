// Node kinds, layouts, recovery sets, first sets, follow sets and nullability.
#include "parser/error_recovery.hpp"
#include "parser/node_kind.hpp"
#include "parser/node_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace treelex {
namespace {

using NK = NodeKind;
using TK = TokenKind;

// Checks the fixed grammar tables that the parser relies on, and the helper functions that answer
// questions from them. The first tests pin the numbering and names of the node kinds, then the
// slots, separators and choices recorded in their layouts. Later tests build on that data:
// nullability and first sets are worked out from slots, recovery sets are looked up by kind, and
// follow checks combine the innermost open layout with first sets. The tests share no mutable
// state, so they can run in any order.
TEST(NodeKind, NamesAreSortedByteWiseAndCoverAllValues) {
  // Kinds run from 0 to 320, so the cast of 320 below names the last one. The ordinals in this
  // test are fixed numbers, and adding a kind shifts those sorted after it.
  ASSERT_EQ(node_kind_count, 321);
  EXPECT_EQ(node_kind_name(NK::AbsolutePathname), "AbsolutePathname");
  EXPECT_EQ(node_kind_name(static_cast<NK>(320)), "WhileScheme");
  EXPECT_EQ(node_kind_name(NK::DesignFile), "DesignFile");
  EXPECT_EQ(static_cast<int>(NK::DesignFile), 80);
  EXPECT_EQ(static_cast<int>(NK::Name), 182);
  // Starts at 1 because each step looks back at v - 1. Strict order between neighbours proves the
  // whole table sorted and also rules out two kinds with the same name.
  for (std::uint16_t v = 1; v < node_kind_count; ++v) {
    EXPECT_LT(node_kind_name(static_cast<NK>(v - 1)), node_kind_name(static_cast<NK>(v))) << v;
  }
  std::string sink = "x:";
  // This overload appends to the string and keeps what was there, so the "x:" prefix must survive.
  node_kind_name(NK::WhileScheme, sink);
  EXPECT_EQ(sink, "x:WhileScheme");
}

// Looks up each kind by number and checks that the entry found carries that same number, so a
// layout table that slipped by one place fails here. Choice layouts are reached through
// choice_layout, which is why none may turn up in this walk.
TEST(NodeLayout, EveryLayoutRecordsItsOwnKind) {
  for (std::uint16_t v = 0; v < node_kind_count; ++v) {
    const NodeLayout& layout = layout_of(static_cast<NK>(v));
    EXPECT_EQ(layout.kind, static_cast<NK>(v));
    EXPECT_FALSE(layout.is_choice());
    EXPECT_FALSE(layout.slots.empty()) << node_kind_name(layout.kind);
  }
}

TEST(NodeLayout, DesignFileHasRepeatedUnitsThenEof) {
  const NodeLayout& l = layout_of(NK::DesignFile);
  ASSERT_TRUE(l.is_sequence());
  // Stops the test on a wrong size, since the lines below index both slots.
  ASSERT_EQ(l.slots.size(), 2u);
  EXPECT_EQ(l.slots[0].name, "design_units");
  EXPECT_EQ(l.slots[0].accepts, SlotAccepts::Node);
  EXPECT_TRUE(l.slots[0].repeated);
  // Repeated but not optional means one or more. This is also why Eof is missing from the first
  // set of DesignFile in the first set test further down.
  EXPECT_FALSE(l.slots[0].optional);
  ASSERT_EQ(l.slots[0].node_kinds.size(), 1u);
  EXPECT_EQ(l.slots[0].node_kinds[0], NK::DesignUnit);
  EXPECT_EQ(l.slots[1].name, "eof");
  EXPECT_EQ(l.slots[1].accepts, SlotAccepts::Token);
  ASSERT_EQ(l.slots[1].token_kinds.size(), 1u);
  EXPECT_EQ(l.slots[1].token_kinds[0], TK::Eof);
}

TEST(NodeLayout, SlotsCarryKindsAndMultiplicities) {
  // AliasDeclaration: alias, designator list, optional subtype, is, name, optional
  // signature, semicolon.
  const NodeLayout& l = layout_of(NK::AliasDeclaration);
  ASSERT_EQ(l.slots.size(), 7u);
  EXPECT_EQ(l.slots[0].token_kinds[0], TK::Alias);
  EXPECT_EQ(l.slots[1].accepts, SlotAccepts::TokenList);
  // Copied into a vector so that the comparison covers order and length as well as membership.
  EXPECT_EQ(std::vector<TK>(l.slots[1].token_kinds.begin(), l.slots[1].token_kinds.end()),
            (std::vector<TK>{TK::Identifier, TK::CharacterLiteral, TK::StringLiteral}));
  // Optional without repeated means zero or one.
  EXPECT_TRUE(l.slots[2].optional);
  EXPECT_FALSE(l.slots[2].repeated);
  EXPECT_EQ(l.slots[6].name, "semi_colon");

  const NodeLayout& block = layout_of(NK::ArchitectureDeclarativePart);
  ASSERT_EQ(block.slots.size(), 1u);
  EXPECT_EQ(block.slots[0].accepts, SlotAccepts::NodeList);
  EXPECT_EQ(block.slots[0].node_kinds.size(), 23u);
  // Both flags together mean zero or more, unlike the design units above, which need at least one.
  EXPECT_TRUE(block.slots[0].optional && block.slots[0].repeated);

  const NodeLayout& expr = layout_of(NK::BinaryExpression);
  EXPECT_EQ(expr.slots[0].node_kinds.size(), 8u);
  EXPECT_EQ(expr.slots[1].token_kinds.size(), 34u);
  // Checking the count together with the last entry catches an operator appended to the list as
  // well as one dropped from it.
  EXPECT_EQ(expr.slots[1].token_kinds.back(), TK::Downto);

  const NodeLayout& ccs = layout_of(NK::CaseGenerateStatement);
  EXPECT_TRUE(ccs.slots[2].repeated);
  EXPECT_FALSE(ccs.slots[2].optional);
}

TEST(NodeLayout, SeparatedListsHaveElementAndSeparator) {
  const NK lists[] = {
      NK::AssociationList, NK::Choices, NK::ElementAssociationList, NK::EntityClassEntryList,
      NK::EntityDesignatorList, NK::EnumerationList, NK::ExpressionList, NK::IdentifierList,
      NK::IndexSubtypeDefinitionList, NK::InstantiationListList, NK::InterfaceList,
      NK::LogicalNameList, NK::NameList, NK::PackagePath, NK::PartialPathname,
      NK::RecordResolution, NK::SelectedExpressions, NK::SelectedWaveforms, NK::SensitivityList,
      NK::SignalListList, NK::TypeMarkList, NK::VerificationUnitList, NK::WaveformElements};
  // Counting over all kinds closes the gap left by the list above: the loop below proves that
  // these 23 are separated lists, and the count proves that no other kind is.
  int separated = 0;
  for (std::uint16_t v = 0; v < node_kind_count; ++v) {
    separated += layout_of(static_cast<NK>(v)).is_separated_list();
  }
  EXPECT_EQ(separated, 23);
  for (NK k : lists) {
    SCOPED_TRACE(std::string(node_kind_name(k)));
    const NodeLayout& l = layout_of(k);
    ASSERT_TRUE(l.is_separated_list());
    // A separated list needs at least one element, so an empty one does not count as a match.
    EXPECT_FALSE(layout_is_nullable(k));
  }
  // The separator belongs to each list's own layout and is not always a comma: interface lists use
  // a semicolon, package paths a dot and choices a bar.
  EXPECT_EQ(layout_of(NK::InterfaceList).separator().token_kinds[0], TK::SemiColon);
  EXPECT_EQ(layout_of(NK::PackagePath).separator().token_kinds[0], TK::Dot);
  EXPECT_EQ(layout_of(NK::Choices).element().name, "choices");
  EXPECT_EQ(layout_of(NK::Choices).separator().name, "bar");
  EXPECT_EQ(layout_of(NK::EntityClassEntryList).element().name, "entity_class_entrys");
}

// A sequence can match nothing only if it has no required slot. DesignFile fails through its
// required units, ReturnStatement through its `return` token, and IdentifierList because it is a
// separated list.
TEST(NodeLayout, NullableIsAllSlotsOptional) {
  struct Row {
    NK kind;
    bool nullable;
  } rows[] = {
      {NK::BindingIndication, true},       {NK::EntityHeader, true},
      {NK::ContextClause, true},           {NK::ArchitectureStatementPart, true},
      {NK::GenerateStatementBody, true},   {NK::DesignUnit, false},
      {NK::DesignFile, false},             {NK::ConstantDeclaration, false},
      {NK::ReturnStatement, false},        {NK::IdentifierList, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(layout_is_nullable(r.kind), r.nullable) << node_kind_name(r.kind);
  }
}

TEST(NodeLayout, ChoiceLayoutsListTheAllowedKindsInOrder) {
  const NodeLayout& conc = choice_layout(ChoiceList::ConcurrentStatements);
  // Asserted first, together with the size, because front() and back() need a list that is not
  // empty.
  ASSERT_TRUE(conc.is_choice());
  ASSERT_EQ(conc.choices.size(), 11u);
  EXPECT_EQ(conc.choices.front(), NK::BlockStatement);
  EXPECT_EQ(conc.choices.back(), NK::CaseGenerateStatement);
  const NodeLayout& ent = choice_layout(ChoiceList::EntityStatements);
  ASSERT_EQ(ent.choices.size(), 3u);
  EXPECT_EQ(ent.choices[0], NK::ConcurrentAssertionStatement);
  EXPECT_EQ(choice_layout(ChoiceList::SequentialStatements).choices.size(), 21u);
  // The same size as the slot of ArchitectureDeclarativePart checked earlier; a kind added to one
  // list but not the other breaks one of the two tests.
  EXPECT_EQ(choice_layout(ChoiceList::BlockDeclarativeItems).choices.size(), 23u);
  EXPECT_EQ(choice_layout(ChoiceList::EntityDeclarativeItems).choices.size(), 20u);
  EXPECT_EQ(choice_layout(ChoiceList::PackageDeclarativeItems).choices.size(), 19u);
  EXPECT_EQ(choice_layout(ChoiceList::BodyDeclarativeItems).choices.size(), 18u);
  EXPECT_EQ(choice_layout(ChoiceList::ExpressionKinds).choices.size(), 8u);
  // The statement slot of the architecture's statement part holds the same kinds.
  const auto slot = layout_of(NK::ArchitectureStatementPart).slots[0].node_kinds;
  // The form of std::equal with four iterators also compares lengths, so a slot that holds just
  // the beginning of the choice list does not pass.
  EXPECT_TRUE(std::equal(slot.begin(), slot.end(), conc.choices.begin(), conc.choices.end()));
}

// Rows that expect false matter as much as those that expect true. A constant declaration stops at
// `end` and `begin` but not at its own semicolon, and Dot is in the set of NameDesignatorPrefix
// but not in that of Name, so sets are not shared between related kinds.
TEST(RecoverySets, TableMembership) {
  struct Row {
    NK kind;
    TK token;
    bool member;
  } rows[] = {
      {NK::ConstantDeclaration, TK::End, true},   {NK::ConstantDeclaration, TK::Begin, true},
      {NK::ConstantDeclaration, TK::SemiColon, false},
      {NK::AccessTypeDefinition, TK::SemiColon, true},
      {NK::ActualPart, TK::RightPar, true},       {NK::ActualPart, TK::Comma, true},
      {NK::Name, TK::Tick, true},                 {NK::Name, TK::Dot, false},
      {NK::NameDesignatorPrefix, TK::Dot, true},  {NK::DesignUnit, TK::Eof, true},
      {NK::DesignUnit, TK::Architecture, true},   {NK::StmtLabel, TK::Process, true},
      {NK::WaveformElement, TK::When, true},      {NK::Signature, TK::Tick, true},
      {NK::EntitySpecification, TK::Is, true},    {NK::EntitySpecification, TK::Colon, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(recovery_set(r.kind).contains(r.token), r.member)
        << node_kind_name(r.kind) << " " << token_kind_name(r.token);
  }
  EXPECT_TRUE(recovery_set(NK::DesignFile).empty());
  EXPECT_TRUE(recovery_set(NK::ReportClause).empty());
  // One past the last valid kind. The lookup must answer with an empty set for it, and for the
  // unset kind below, instead of reading beyond the table.
  EXPECT_TRUE(recovery_set(static_cast<NK>(321)).empty());
  EXPECT_TRUE(recovery_set(unset_node_kind).empty());
}

// The answer is a plain yes or no, so one open node whose set holds the token is enough, however
// far out it stands.
TEST(RecoverySets, StackIsSearchedOutermostToInnermost) {
  const NK stack[] = {NK::DesignFile, NK::DesignUnit, NK::EntityDeclaration, NK::PortClause};
  EXPECT_TRUE(recovery_tokens(stack, TK::Eof));  // DesignUnit
  EXPECT_TRUE(recovery_tokens(stack, TK::Begin));  // PortClause
  EXPECT_FALSE(recovery_tokens(stack, TK::Comma));
  // With no open node there is no recovery set to consult, so nothing is a stop point.
  EXPECT_FALSE(recovery_tokens({}, TK::Eof));
}

TEST(FirstSets, FollowLayoutsUpToTheFirstRequiredSlot) {
  const TokenSet& df = node_first_set(NK::DesignFile);
  for (TK t : {TK::Library, TK::Use, TK::Context, TK::Entity, TK::Architecture, TK::Package,
               TK::Configuration}) {
    EXPECT_TRUE(df.contains(t)) << token_kind_name(t);
  }
  EXPECT_FALSE(df.contains(TK::Eof));  // design_units is required
  const TokenSet& name = node_first_set(NK::Name);
  for (TK t : {TK::Identifier, TK::StringLiteral, TK::CharacterLiteral, TK::LtLt}) {
    EXPECT_TRUE(name.contains(t)) << token_kind_name(t);
  }
  // A dot can continue a name but cannot begin one.
  EXPECT_FALSE(name.contains(TK::Dot));
  // Optional slots contribute and the walk goes on: `formal` then `actual_part`.
  const TokenSet& assoc = node_first_set(NK::AssociationElement);
  EXPECT_TRUE(assoc.contains(TK::Open));
  EXPECT_TRUE(assoc.contains(TK::Inertial));
  EXPECT_TRUE(assoc.contains(TK::Minus));
  // A left-recursive kind terminates and includes its operand's starts.
  const TokenSet& bin = node_first_set(NK::BinaryExpression);
  EXPECT_TRUE(bin.contains(TK::AbstractLiteral));
  EXPECT_TRUE(bin.contains(TK::New));
  // `*` stands between operands, so it lies beyond the required left operand where the walk ends.
  EXPECT_FALSE(bin.contains(TK::Times));
  // ReturnStatement: optional label, then `return`.
  const TokenSet& ret = node_first_set(NK::ReturnStatement);
  EXPECT_TRUE(ret.contains(TK::Identifier));
  EXPECT_TRUE(ret.contains(TK::Return));
  // The semicolon comes after the required `return`, and the walk does not go past that.
  EXPECT_FALSE(ret.contains(TK::SemiColon));

  const LayoutSlot& eof = layout_of(NK::DesignFile).slots[1];
  const TK e[] = {TK::Eof};
  const TK s[] = {TK::SemiColon, TK::Comma};
  // One match among the given tokens is enough; the pair tried next has none.
  EXPECT_TRUE(slot_starts_with_any(eof, e));
  EXPECT_FALSE(slot_starts_with_any(eof, s));
  // Compares whole sets, so a slot that takes a name must start with exactly what a name starts
  // with, no more and no less.
  EXPECT_EQ(slot_first_set(layout_of(NK::SubtypeIndication).slots[1]), node_first_set(NK::Name));
}

// The check finds the slot of the innermost layout that starts with an expected kind, then asks
// whether the token can start what comes after it. In the InterfaceObjectDeclaration rows, the
// walk after `colon` passes the optional mode, so both `in` and an identifier fit, but it ends at
// the required subtype, so `bus` does not.
TEST(FollowSets, RecoverOrReportLooksAtTheInnermostLayout) {
  struct Row {
    const char* name;
    std::vector<NK> stack;
    std::vector<TK> expected;
    TK token;
    bool stop;
  } rows[] = {
      // After `colon` comes the subtype indication, which starts with a name.
      {"sequence follow", {NK::DesignFile, NK::ConstantDeclaration}, {TK::Colon}, TK::Identifier, true},
      {"sequence not follow", {NK::ConstantDeclaration}, {TK::Colon}, TK::Is, false},
      // Optional slots are passed through up to the first required one.
      {"next required slot", {NK::ConstantDeclaration}, {TK::Identifier}, TK::Colon, true},
      {"not beyond required", {NK::ConstantDeclaration}, {TK::Identifier}, TK::SemiColon, false},
      {"optional slot", {NK::InterfaceObjectDeclaration}, {TK::Colon}, TK::In, true},
      {"through optional", {NK::InterfaceObjectDeclaration}, {TK::Colon}, TK::Identifier, true},
      {"stops after required", {NK::InterfaceObjectDeclaration}, {TK::Colon}, TK::Bus, false},
      {"no slot starts", {NK::ConstantDeclaration}, {TK::Begin}, TK::SemiColon, false},
      {"list element then separator", {NK::IdentifierList}, {TK::Identifier}, TK::Comma, true},
      {"list separator then element", {NK::IdentifierList}, {TK::Comma}, TK::Identifier, true},
      {"list neither", {NK::IdentifierList}, {TK::SemiColon}, TK::Identifier, false},
      {"only innermost", {NK::IdentifierList, NK::ConstantDeclaration}, {TK::Identifier}, TK::Comma, false},
      {"empty stack", {}, {TK::Colon}, TK::Identifier, false},
      {"last slot", {NK::ConstantDeclaration}, {TK::SemiColon}, TK::Identifier, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // True tells the parser to leave the token in place and report the expected kind as missing;
    // false lets it skip the token.
    EXPECT_EQ(recover_or_report(r.stack, r.expected, r.token), r.stop);
  }
}

}  // namespace
}  // namespace treelex
