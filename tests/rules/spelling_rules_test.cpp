// The cross-file spelling table and its merge, the design merge, identifier uses and the
// declaration table, uses checked against another file's declarations, line widths and
// the reasons of the line-length rule, and the readers of the naming and comment rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rule_fixture_runner.hpp"
#include "rules/comments.hpp"
#include "rules/declarations.hpp"
#include "rules/design_merge.hpp"
#include "rules/engine.hpp"
#include "rules/length.hpp"
#include "rules/naming.hpp"
#include "rules/declared_spellings.hpp"
#include "rules/rule_context.hpp"

namespace dulko {
namespace {

// Builds the spelling table of a single file. The parsed document is a temporary that ends with
// the second statement, so the names the table returns must not point into it.
DeclaredSpellings project_of(std::string_view text) {
  DeclaredSpellings project;
  collect_declared_names(project, build_document(std::string(text)));
  return project;
}

// Flattens items to "rule:spelling" in their recorded order, so that one comparison covers the
// rule, the letter case and the order of a package's items.
std::vector<std::string> spellings(const std::vector<PackageItem>& items) {
  std::vector<std::string> out;
  for (const PackageItem& item : items) out.push_back(item.rule_id + ":" + item.spelling);
  return out;
}

// Items are expected in text order, with enumeration literals straight after their type. The
// character literal '0', the operator function "+", the component, the nested package's Hidden and
// the package body's Body_C leave no item.
TEST(ProjectTest, RecordsPackageItemsByRule) {
  const DeclaredSpellings project = project_of(
      "package Util is\n"
      "  constant Max_C, Min_C : natural := 1;\n"
      "  type State_T is (Idle, '0', Busy);\n"
      "  type Node_T;\n"
      "  subtype Byte_T is natural;\n"
      "  signal Sig : bit;\n"
      "  shared variable Var : natural;\n"
      "  alias Al is Sig;\n"
      "  function Twice (x : natural) return natural;\n"
      "  function \"+\" (a, b : bit) return bit;\n"
      "  procedure Poke;\n"
      "  component Comp end component;\n"
      "  package Inner is constant Hidden : natural := 0; end package;\n"
      "end package;\n"
      "package body Util is constant Body_C : natural := 0; end package body;\n");
  // Neither Inner nor the body of Util adds a key of its own. The key is the lowered name "util",
  // while the items below keep their case.
  ASSERT_EQ(project.packages.size(), 1u);
  EXPECT_EQ(spellings(project.packages.at("util")),
            (std::vector<std::string>{"constant_013:Max_C", "constant_013:Min_C", "type_014:State_T", "type_501:Idle",
                                      "type_501:Busy", "type_014:Node_T", "subtype_002:Byte_T", "signal_014:Sig",
                                      "variable_011:Var", "alias_declaration_503:Al", "function_010:Twice",
                                      "procedure_507:Poke"}));
  // The component Comp is not taken for an entity, although it too could declare ports.
  EXPECT_TRUE(project.entities.empty());
}

// Within one file the first entity of a name stays: core and CORE share the key "core", and the
// port Other of the second is dropped. This is the reverse of merging two files, where the later
// entity replaces the earlier one.
TEST(ProjectTest, EntityInterfacesKeepTheFirstDeclarationOfAFile) {
  const DeclaredSpellings project = project_of(
      "entity Core is generic (Width : natural); port (Clk : in bit; Q : out bit); end entity;\n"
      "entity CORE is port (Other : in bit); end entity;\n"
      "entity bare is end entity;\n"
      "architecture rtl of bare is\n"
      "  package Local is constant K : natural := 1; end package;\n"
      "begin end architecture;\n");
  // Three entity declarations give two keys. An entity without ports, such as bare, still gets an
  // entry with empty lists, so it can be told from an entity that is not known.
  ASSERT_EQ(project.entities.size(), 2u);
  EXPECT_EQ(project.entities.at("core").generics, (std::vector<std::string>{"Width"}));
  EXPECT_EQ(project.entities.at("core").ports, (std::vector<std::string>{"Clk", "Q"}));
  EXPECT_TRUE(project.entities.at("bare").ports.empty());
  // A package inside an architecture is recorded like a top-level one.
  EXPECT_EQ(spellings(project.packages.at("local")), (std::vector<std::string>{"constant_013:K"}));
}

// Packages and entities merge differently. P and p meet under the key "p" and their items are
// joined, first file first; E and e meet under "e", and the second file's interface replaces the
// first one whole, so port x is gone and only y remains.
TEST(ProjectTest, MergeAppendsPackagesAndTheLaterEntityWins) {
  const std::string a = "package P is constant A : natural := 1; end package;\nentity E is port (x : in bit); end;\n";
  const std::string b = "package p is constant B : natural := 1; end package;\nentity e is port (y : in bit); end;\n";
  const std::string c = "package q is signal C : bit; end package;\n";
  const DeclaredSpellings merged = merge_project(project_of(a), project_of(b));
  EXPECT_EQ(spellings(merged.packages.at("p")), (std::vector<std::string>{"constant_013:A", "constant_013:B"}));
  EXPECT_EQ(merged.entities.at("e").ports, (std::vector<std::string>{"y"}));

  // The in-order fold does not depend on how the halves are paired.
  std::vector<DeclaredSpellings> records{project_of(a), project_of(b), project_of(c), project_of(a)};
  // The order of the records matters even though their grouping does not: the result has to equal
  // the plain left-to-right fold below, in which each record is merged into everything before it.
  const DeclaredSpellings folded = merge_projects_in_order(records);
  DeclaredSpellings sequential;
  // The accumulator is moved into the call and assigned again from its result, so nothing reads it
  // while it is in the moved-from state.
  for (const DeclaredSpellings& r : records) sequential = merge_project(std::move(sequential), r);
  EXPECT_EQ(folded, sequential);
  // The first record appears again as the fourth, and its constant A is listed twice: joining does
  // not remove duplicates. For the entity the fourth record is the latest, so its port x replaces
  // y again.
  EXPECT_EQ(spellings(folded.packages.at("p")),
            (std::vector<std::string>{"constant_013:A", "constant_013:B", "constant_013:A"}));
  EXPECT_EQ(folded.entities.at("e").ports, (std::vector<std::string>{"x"}));
  // With no records the fold gives an empty table, so a caller needs no special case for an empty
  // list.
  EXPECT_EQ(merge_projects_in_order({}), DeclaredSpellings{});
}

// Names are looked up in the order of the given list, and inside a package the items keep their
// recorded order, not one grouped by rule: the signal S stays between the constants X and Y.
TEST(ProjectTest, ImportedItemsFollowTheListThenTheRecordedOrder) {
  const DeclaredSpellings project = project_of(
      "package a is constant X : natural := 1; signal S : bit; constant Y : natural := 2; end package;\n"
      "package b is constant Z : natural := 1; end package;\n");
  const auto items_of = [&](const std::vector<std::string>& names) {
    std::vector<std::string> got;
    for_each_imported_item(project, names, [&](const PackageItem& item) { got.push_back(item.rule_id + ":" + item.spelling); });
    return got;
  };
  // A name without a recorded package is passed over silently, and the packages around it still
  // give their items.
  EXPECT_EQ(items_of({"a", "b", "missing"}),
            (std::vector<std::string>{"constant_013:X", "signal_014:S", "constant_013:Y", "constant_013:Z"}));
  // The list's order, not the project's, decides which package comes first.
  EXPECT_EQ(items_of({"b", "a"}),
            (std::vector<std::string>{"constant_013:Z", "constant_013:X", "signal_014:S", "constant_013:Y"}));
  EXPECT_TRUE(items_of({"missing"}).empty());
}

// A use in one file checked against declarations of another, through the `DeclaredSpellings`.
TEST(DeclaredSpellingTest, UsesAreCheckedAgainstAnotherFilesDeclarations) {
  // The declarations live only in this table and the uses only in the document below, so a finding
  // can arise only when names cross from one to the other.
  const DeclaredSpellings project = project_of(
      "package util_pkg is constant Max_C : natural := 3; end package;\n"
      "entity core is generic (width : natural); port (clk : in bit; q : out natural); end entity;\n");
  const Document doc = build_document(
      "use work.util_pkg.all;\n"
      "architecture rtl of core is\n"
      "begin\n"
      "  q <= MAX_C + WIDTH;\n"
      "  main : process (CLK) begin end process;\n"
      "end architecture;\n");
  const Config config;
  std::vector<RuleEntry> spelling_rules;
  for (const RuleEntry& entry : rule_registry()) {
    // Restricting the table to one family keeps findings of other rules on the same text out of
    // the exact comparison below.
    if (entry.family == RuleFamily::DeclaredSpelling) spelling_rules.push_back(entry);
  }
  // Formats a violation as rule, message, byte offset and first replacement. The project is passed
  // as a pointer, so that the same document can be checked with and without one.
  const auto run = [&](const DeclaredSpellings* p) {
    RuleContext ctx(doc, config, RuleRunMode::Check, p, no_document_formatter());
    std::vector<std::string> out;
    for (const Violation& v : run_rule_table(ctx, spelling_rules)) {
      out.push_back(std::string(v.rule_id) + " " + v.message + " @" + std::to_string(v.start) +
                    (v.fix ? " -> " + v.fix->front().replacement : ""));
    }
    return out;
  };
  // Offsets count from the start of the document. The first three lines take 23, 28 and 6 bytes
  // with their line ends, 57 together, and "  q <= " adds 7, which puts MAX_C at 64. The port q is
  // used in lower case and gives no finding. The replacement is max_c, not the declared Max_C.
  EXPECT_EQ(run(&project), (std::vector<std::string>{
                               "constant_013 Change MAX_C to max_c @64 -> max_c",
                               "architecture_600 Generic case mismatch:  Change WIDTH to width @72 -> width",
                               "architecture_601 Port case mismatch:  Change CLK to clk @97 -> clk",
                           }));
  // Without a project only the file's own declarations count: nothing to compare.
  EXPECT_TRUE(run(nullptr).empty());
}

// Many imported names of many lengths: each one the file uses in another case is
// reported, however its length and end letters compare with the file's other names;
// one used as declared, or not used at all, is not.
TEST(DeclaredSpellingTest, EveryImportedNameWithAUseIsCompared) {
  // The names run from 1 to 21 characters and include pairs that share parts, such as Long_Name_X
  // and X_Long_Name, so a shortcut that compares only lengths or end letters would mix some of
  // them up. Each has a lower-case letter, which the swap below turns into a capital; otherwise
  // the use could already equal the expected spelling.
  const std::vector<std::string> declared{"a",         "Bq",          "cQz",         "Long_Name_X",  "X_Long_Name",
                                          "Mid_Value", "Zed9",        "q_quick_brown", "Wide_Wide_Wide_Wide_W"};
  std::string package = "package many_pkg is\n";
  for (const std::string& name : declared) package += "  constant " + name + " : natural := 1;\n";
  package += "  constant Unused_Thing : natural := 1;\n  constant Same_Case : natural := 1;\nend package;\n";
  const DeclaredSpellings project = project_of(package);
  std::string text = "use work.many_pkg.all;\nentity e is end entity;\narchitecture rtl of e is\nbegin\n";
  std::vector<std::string> expected;
  for (const std::string& name : declared) {
    // The use swaps the case of each letter, for example Bq becomes bQ. The expected message then
    // asks for the lowered name: "Change bQ to bq".
    std::string use = name;
    for (char& c : use) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      } else if (c >= 'A' && c <= 'Z') {
        c = static_cast<char>(c - 'A' + 'a');
      }
    }
    text += "  x <= " + use + ";\n";
    std::string lowered = name;
    for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Expected messages are added in the same loop that writes the uses, so they follow text
    // order, which is the order the findings must have.
    expected.push_back("Change " + use + " to " + lowered);
  }
  // Neither name here gives a finding: same_case already has the lowered spelling, and
  // unused_thing_not only begins like the declared Unused_Thing, so a match on a prefix would show
  // up as an extra message.
  text += "  x <= same_case + unused_thing_not;\nend architecture;\n";
  const Document doc = build_document(text);
  const Config config;
  std::vector<RuleEntry> rules;
  for (const RuleEntry& entry : rule_registry()) {
    // Only the rule for constants imported from packages is run, because the test compares the
    // complete list of messages.
    if (entry.rule_id == "constant_013") rules.push_back(entry);
  }
  RuleContext ctx(doc, config, RuleRunMode::Check, &project, no_document_formatter());
  std::vector<std::string> got;
  for (const Violation& v : run_rule_table(ctx, rules)) got.push_back(std::string(v.message));
  // constant_004 asks for lower case, so the declared spelling is the lowered name.
  EXPECT_EQ(got, expected);
}

// When file and project both declare an entity, the file's own interface is taken alone and not
// mixed with the project's. The project says Clk and the file clk, so the spelling shows which one
// was used.
TEST(DeclaredSpellingTest, TheFilesOwnEntityWinsOverTheProject) {
  const DeclaredSpellings project = project_of("entity core is port (Clk : in bit); end entity;\n");
  const Document doc = build_document(
      "entity core is port (clk : in bit); end entity;\n"
      "architecture rtl of core is begin main : process (CLK) begin end process; end architecture;\n");
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Check, &project, no_document_formatter());
  // The last argument selects where uses are looked for: false gives groups scoped to
  // architectures, true groups scoped to the entity declaration, as the last check of this test
  // confirms.
  const auto groups = declared_interface_names(ctx, treelex::NodeKind::PortClause, false);
  ASSERT_EQ(groups.size(), 1u);
  // Names from the file arrive as tokens in `declared`, names from the project as strings in
  // `imported`; here the second list must be empty.
  EXPECT_TRUE(groups[0].imported.empty());
  ASSERT_EQ(groups[0].declared.size(), 1u);
  EXPECT_EQ(groups[0].declared[0].text(), "clk");
  // Uses inside the entity are entity_600's, inside architectures architecture_600's.
  EXPECT_TRUE(declared_interface_names(ctx, treelex::NodeKind::GenericClause, true).empty());
  EXPECT_EQ(declared_interface_names(ctx, treelex::NodeKind::PortClause, true).front().scope.kind(),
            treelex::NodeKind::EntityDeclaration);
}

// Several entities and architectures in one file, in any order: each architecture gets the
// ports of its own entity (the first of a name), and the groups follow the entities, then
// the architectures of each, in document order.
TEST(DeclaredSpellingTest, EachArchitectureIsPairedWithItsOwnEntity) {
  // The entity remote exists only in the project, so its architecture can get its port only as an
  // imported name.
  const DeclaredSpellings project = project_of("entity remote is port (Far : in bit); end entity;\n");
  const Document doc = build_document(
      "architecture early of b is begin end architecture;\n"
      "entity a is port (pa : in bit); end entity;\n"
      "entity b is port (pb1, pb2 : in bit); end entity;\n"
      "architecture one of a is begin end architecture;\n"
      "architecture x of remote is begin end architecture;\n"
      "entity A is port (other : in bit); end entity;\n"
      "architecture two of A is begin end architecture;\n"
      "entity lonely is port (pl : in bit); end entity;\n"
      "architecture late of b is begin end architecture;\n");
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Check, &project, no_document_formatter());
  std::vector<std::string> got;
  // Each group becomes one line with its names and the start of its scope, so a wrong pairing, a
  // wrong order and a missing group all show in one comparison.
  for (const DeclarationGroup& group : declared_interface_names(ctx, treelex::NodeKind::PortClause, false)) {
    std::string line;
    for (const auto& name : group.declared) line += std::string(name.text()) + " ";
    for (const auto& name : group.imported) line += "imported " + name + " ";
    line += "in " + std::to_string(treelex::node_text_range(group.scope).start);
    got.push_back(line);
  }
  // Takes the offset of an architecture from the text itself, so the expectations hold when the
  // sample is edited. Each searched text must occur only once, since find returns the first match.
  const auto at = [&](const char* text) { return std::to_string(doc.text.find(text)); };
  // The imported group comes before those of the file's own entities. Architecture two is written
  // "of A" but gets pa, the port of the first entity a, and not the port other. The entity lonely
  // has no architecture and therefore no group.
  EXPECT_EQ(got, (std::vector<std::string>{
                     "imported Far in " + at("architecture x"),
                     "pa in " + at("architecture one"),
                     "pa in " + at("architecture two"),
                     "pb1 pb2 in " + at("architecture early"),
                     "pb1 pb2 in " + at("architecture late"),
                 }));
}

// The table must treat 0 as an ordinary symbol, since the first round enters it, and must keep
// each position through growth and collisions.
TEST(SymbolKeyMapTest, FindsEveryEnteredSymbolThroughGrowthAndCollisions) {
  // Symbols a multiple of a large power of two apart share their home slot while the table
  // is small; enough of them make it grow several times.
  SymbolKeyMap map;
  std::map<treelex::Symbol, std::uint32_t> entered;
  for (std::uint32_t i = 0; i < 300; ++i) {
    // A third of the symbols have their low 24 bits zero, which forces collisions; the rest are
    // spread out by the factor 7919. From 256 on the shift drops high bits, as with 258, which
    // gives 0x02000000.
    const treelex::Symbol symbol = i % 3 == 0 ? i << 24 : i * 7919u + 1;
    // A symbol may be entered only once here, because the next line expects it to be absent before
    // its insertion.
    if (entered.contains(symbol)) continue;
    EXPECT_FALSE(map.find(symbol).has_value()) << symbol;
    // Positions start at 1000 so that they differ from the loop counter, and a lookup that
    // returned an entry's running number would fail.
    map.insert(symbol, 1000 + i);
    entered.emplace(symbol, 1000 + i);
  }
  // All symbols are looked up again only after the last insertion, so an entry lost or given a
  // wrong position while the table grew is noticed.
  for (const auto& [symbol, position] : entered) EXPECT_EQ(map.find(symbol), std::optional<std::uint32_t>(position)) << symbol;
  // These symbols lie close to entered ones: 0x0E000001 is one above the symbol of round 270, and
  // 7919 * 400 + 1 continues the series past its end at 299. The search must stop without taking a
  // neighbour for a match.
  for (const treelex::Symbol absent : {5u, 0x0E000001u, 7919u * 400 + 1, 0xFFFFFFFFu}) {
    EXPECT_FALSE(map.find(absent).has_value()) << absent;
  }
  // In an empty table even 0 must be absent, so a free slot may not be mistaken for an entry with
  // the symbol 0.
  EXPECT_FALSE(SymbolKeyMap().find(0).has_value());
}

// The names are chosen to overlap: a is both a port and a signal, b is declared in two spellings,
// and bit is used but not declared in the file.
TEST(DeclaredSpellingTest, UsesAndDeclarationTable) {
  const Document doc = build_document(
      "entity e is port (a : in bit); end entity;\n"
      "architecture rtl of e is\n"
      "  signal a : bit; signal b, B : bit;\n"
      "begin\n"
      "  b <= a'delayed; u : entity work.x port map (p => r.f, \\ext\\ => a);\n"
      "end architecture;\n");
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, no_document_formatter());
  std::vector<std::string> uses;
  // The list stores each distinct lowered name once in `keys`, and each use refers to it by index.
  const IdentifierUseList list = collect_identifier_uses(doc.tokens);
  for (const IdentifierUse& use : list.uses) uses.push_back(list.keys[use.key]);
  // The entity name of the architecture and the prefixes work and r are uses; the formal
  // p, the attribute delayed, the suffixes x and f and the extended name are not.
  EXPECT_EQ(uses, (std::vector<std::string>{"bit", "e", "bit", "bit", "b", "a", "work", "r", "a"}));
  // Each key lists its own uses in text order; a name that is never used has no key.
  const auto positions_of = [&](std::string_view key) {
    const std::optional<std::uint32_t> found = list.find_key(key);
    if (!found) return std::vector<std::uint32_t>{};
    const auto span = list.uses_of(*found);
    return std::vector<std::uint32_t>(span.begin(), span.end());
  };
  // Positions are indexes into the list of uses, not text offsets: bit is use 0 in the port and
  // uses 2 and 3 in the signal declarations, with the entity name e between them as use 1.
  EXPECT_EQ(positions_of("bit"), (std::vector<std::uint32_t>{0, 2, 3}));
  EXPECT_EQ(positions_of("a"), (std::vector<std::uint32_t>{5, 8}));
  EXPECT_EQ(positions_of("work"), (std::vector<std::uint32_t>{6}));
  EXPECT_FALSE(list.find_key("p").has_value());
  // The lookup does not lower its argument. The text contains B only as a declaration, and its key
  // would be "b", so a caller has to pass a name that is already lowered.
  EXPECT_FALSE(list.find_key("B").has_value());
  const DeclarationTable table = declaration_case_table(ctx);
  // One name can have several kinds of declaration, and the signal is listed before the interface
  // although the port comes first in the text. The double declaration b, B gives its rule only
  // once, and bit, with no declaration here, gives an empty list.
  EXPECT_EQ(table.ids(*list.find_key("a")), (std::vector<std::string_view>{"signal_014", "interface"}));
  EXPECT_EQ(table.ids(*list.find_key("b")), (std::vector<std::string_view>{"signal_014"}));
  EXPECT_EQ(table.ids(*list.find_key("bit")), (std::vector<std::string_view>{}));
}

// The check itself hands over a group's findings in text order, however the uses of its
// names interleave; the declarations and the extended identifiers are no uses.
TEST(DeclaredSpellingTest, AGroupsFindingsComeInTextOrder) {
  // The uses of Aa and Bb alternate, so collecting findings name by name without ordering them
  // afterwards would give all of one name first.
  const Document doc = build_document(
      "architecture rtl of e is\n"
      "  signal Bb, Aa : bit;\n"
      "begin\n"
      "  AA <= BB; bb <= aA; BB <= AA; aa <= \\Aa\\ or \\Aa\\;\n"
      "end architecture;\n");
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, no_document_formatter());
  const ResolvedRuleSettings* settings = find_style_rule_settings(config, "signal_014");
  // The pointer is dereferenced below, so a missing entry has to end the test here; the same holds
  // for the iterator that follows.
  ASSERT_NE(settings, nullptr);
  const auto entry = std::find_if(rule_registry().begin(), rule_registry().end(),
                                  [](const RuleEntry& e) { return e.rule_id == "signal_014"; });
  ASSERT_NE(entry, rule_registry().end());
  Violations out;
  // The check is called directly and not through run_rule_table, so the order seen here is its own
  // and not the work of a later sort.
  entry->check(ctx, *settings, out);
  std::vector<std::string> found;
  for (const Violation& v : out) {
    // Cutting the text at start and end shows that the range covers exactly the identifier to be
    // replaced.
    found.push_back(std::string(doc.text.substr(v.start, v.end - v.start)) + "@" + std::to_string(v.start) + " " +
                    v.message + (v.fix ? " -> " + v.fix->front().replacement : ""));
  }
  // The first two lines and "begin" take 54 bytes, so AA after two blanks starts at 56. The uses
  // bb at 66 and aa at 88 are missing because they already have the wanted spelling.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "AA@56 Change AA to aa -> aa",
                       "BB@62 Change BB to bb -> bb",
                       "aA@72 Change aA to aa -> aa",
                       "BB@76 Change BB to bb -> bb",
                       "AA@82 Change AA to aa -> aa",
                   }));
  // An extended identifier, however often it stands where a use may, is none.
  const IdentifierUseList list = collect_identifier_uses(doc.tokens);
  for (const std::string& key : list.keys) EXPECT_FALSE(key.starts_with('\\')) << key;
  // The declarations Bb and Aa add no keys; the keys stand in the order of first use, so aa
  // precedes bb although Bb is declared first.
  EXPECT_EQ(list.keys, (std::vector<std::string>{"e", "bit", "aa", "bb"}));
}

// Keys are lowered a word at a time: names shorter than, equal to and longer than one or
// two words, and letters next to the word edges.
TEST(DeclaredSpellingTest, UseKeysLowerEveryAsciiLetter) {
  // Lengths of 7, 8 and 9 and of 15, 16 and 17 characters lie on both sides of eight and sixteen
  // bytes. Digits and underscores must come through unchanged: setting the lower-case bit 0x20 on
  // every byte would turn an underscore, 0x5F, into 0x7F.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Abc", "abc"},
      {"ABCDEFG", "abcdefg"},
      {"AbCdEfGh", "abcdefgh"},
      {"ZYXWVUTSR", "zyxwvutsr"},
      {"A_Z_a_z_09_AZaz", "a_z_a_z_09_azaz"},
      {"Q0123456Z", "q0123456z"},
      {"AZAZAZAZAZAZAZAZ", "azazazazazazazaz"},
      {"Zz9_Zz9_Zz9_Zz9_Z", "zz9_zz9_zz9_zz9_z"},
  };
  std::string text = "architecture rtl of e is\nbegin\n";
  for (const auto& [name, key] : cases) text += "  x <= " + name + ";\n";
  text += "end architecture;\n";
  const Document doc = build_document(text);
  const IdentifierUseList list = collect_identifier_uses(doc.tokens);
  std::vector<std::string> keys;
  for (const IdentifierUse& use : list.uses) keys.push_back(list.keys[use.key]);
  // The first use is the entity name in the architecture header. After it each statement gives
  // two, its target x and then the name under test.
  std::vector<std::string> expected{"e"};
  for (const auto& [name, key] : cases) {
    expected.push_back("x");
    expected.push_back(key);
  }
  EXPECT_EQ(keys, expected);
}

// A plain port record for the design merge, which is a template and reaches these members by name,
// so renaming one here breaks the build. The comparison is defaulted and covers every member.
struct TestPorts {
  std::set<std::string> driving;
  std::set<std::string> reading;
  std::vector<std::string> order;
  bool from_entity = false;
  friend bool operator==(const TestPorts&, const TestPorts&) = default;
};

// Instances are filed under "entity.architecture" and then by label; an empty optional stands for
// a label whose unit is not settled.
struct TestDesign {
  std::map<std::string, TestPorts> entities;
  std::map<std::string, std::set<std::string>> architectures;
  std::map<std::string, std::map<std::string, std::optional<std::string>>> instances;
  bool complete = true;
  friend bool operator==(const TestDesign&, const TestDesign&) = default;
};

// A component only repeats an entity's interface, so a record marked from_entity wins from either
// side of the merge.
TEST(DesignMergeTest, EntityDeclarationsWinOverComponentsWhateverTheOrder) {
  TestDesign from_component;
  from_component.entities["fifo"] = TestPorts{{"q"}, {"d"}, {"d", "q"}, false};
  TestDesign from_entity;
  from_entity.entities["fifo"] = TestPorts{{"q"}, {"d", "clk"}, {"clk", "d", "q"}, true};
  EXPECT_TRUE(merge_design(from_component, from_entity).entities.at("fifo").from_entity);
  EXPECT_TRUE(merge_design(from_entity, from_component).entities.at("fifo").from_entity);
  TestDesign other_entity;
  other_entity.entities["fifo"] = TestPorts{{}, {"x"}, {"x"}, true};
  // Between two real entities the first argument is kept, unlike in merge_project, where the later
  // one wins. The port x of the second record must therefore not appear.
  EXPECT_EQ(merge_design(from_entity, other_entity).entities.at("fifo").order,
            (std::vector<std::string>{"clk", "d", "q"}));
}

// The labels go through the possible pairs: equal units stay (u0), different ones become empty
// (u1), an empty one on either side stays empty (u2, u3), and a label known to one side only is
// taken over (u4).
TEST(DesignMergeTest, ArchitecturesUniteAndInstanceUnitsStayOnlyWhenEqual) {
  TestDesign a;
  a.architectures["fifo"] = {"rtl"};
  a.instances["fifo.rtl"] = {{"u0", "ram"}, {"u1", "ram"}, {"u2", std::nullopt}, {"u3", "reg"}};
  TestDesign b;
  b.architectures["fifo"] = {"sim"};
  b.instances["fifo.rtl"] = {{"u0", "ram"}, {"u1", "rom"}, {"u2", "ram"}, {"u3", std::nullopt}, {"u4", "x"}};
  const TestDesign m = merge_design(a, b);
  EXPECT_EQ(m.architectures.at("fifo"), (std::set<std::string>{"rtl", "sim"}));
  const auto& labels = m.instances.at("fifo.rtl");
  EXPECT_EQ(labels.at("u0"), std::optional<std::string>("ram"));
  EXPECT_EQ(labels.at("u1"), std::nullopt);
  EXPECT_EQ(labels.at("u2"), std::nullopt);
  EXPECT_EQ(labels.at("u3"), std::nullopt);
  EXPECT_EQ(labels.at("u4"), std::optional<std::string>("x"));
  // Both inputs are complete by default, yet the merged design is not; the merge of a design with
  // itself below shows that this does not come from the conflicting labels.
  EXPECT_FALSE(m.complete);

  const TestDesign self = merge_design(a, a);
  EXPECT_EQ(self.architectures, a.architectures);
  EXPECT_EQ(self.instances, a.instances);
  EXPECT_FALSE(self.complete);

  // Folding keeps list order even when a record is missing.
  const auto folded = merge_designs_in_order<TestDesign>({std::nullopt, a, std::nullopt, b});
  // Missing records are skipped, which leaves the merge of the two present ones in list order. If
  // all are missing the result is empty and not an empty design, so a caller can tell the two
  // apart.
  ASSERT_TRUE(folded.has_value());
  EXPECT_EQ(*folded, m);
  EXPECT_FALSE(merge_designs_in_order<TestDesign>({std::nullopt}).has_value());
}

// Offsets are bytes while widths are columns, so the two differ as soon as a line has tabs or
// characters of several bytes. A line is reported only when it is wider than the limit, not when
// it equals it.
TEST(LengthTest, OverlongLinesMeasureColumns) {
  struct Row {
    const char* name;
    std::string text;
    bool utf8;
    std::uint64_t limit;
    std::vector<std::uint64_t> expected;  // start, end, width per line
  };
  // In "ab\tc" the tab moves from column 2 to 4 and c makes the width 5, though the line has only
  // 4 bytes. In the CRLF row the first line ends at 5, before its CR, and the next starts at 7.
  // The line "\t\tx" has 3 bytes but 9 columns, so a byte count below the limit does not prove
  // that a line fits.
  const std::vector<Row> rows = {
      {"exactly the limit passes", "abcdefghij\nabcdefghijk\n", true, 10, {11, 22, 11}},
      {"tab to the next multiple of four", "ab\tc\n\tx\n", true, 4, {0, 4, 5, 5, 7, 5}},
      {"characters in UTF-8", "caf\xc3\xa9\n", true, 3, {0, 5, 4}},
      {"bytes otherwise", "caf\xc3\xa9\n", false, 4, {0, 5, 5}},
      {"CRLF and a final CR", "abcde\r\nabcdef\r", true, 4, {0, 5, 5, 7, 13, 6}},
      {"a lone CR inside a line counts", "ab\rcd\n", true, 4, {0, 5, 5}},
      {"empty lines are skipped", "\n\r\n", true, 0, {}},
      {"tabs widen a line shorter than the limit in bytes", "ab\n\t\tx\nabc\n", true, 8, {3, 6, 9}},
      {"a line longer in bytes than in characters", "\xc3\xa9\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\n", true, 3,
       {7, 15, 4}},
  };
  for (const Row& row : rows) {
    // Names the row in a failure message; as the comparison is not fatal, the remaining rows still
    // run.
    SCOPED_TRACE(row.name);
    std::vector<std::uint64_t> got;
    for (const LongLine& line : overlong_lines(row.text, row.utf8, row.limit)) {
      got.insert(got.end(), {line.start, line.end, line.width});
    }
    EXPECT_EQ(got, row.expected);
  }
}

// Answers a fixed text and counts how often it was asked.
class FixedFormatter final : public DocumentFormatter {
 public:
  explicit FixedFormatter(std::string text) : text_(std::move(text)) {}
  FormatResult format_document(const Document&, const Config&) const override {
    ++calls;
    // The same text is returned for any document and configuration, so a test decides alone what
    // the formatted form looks like.
    return text_;
  }
  // Has to be mutable because format_document is const and counts its calls here.
  mutable int calls = 0;

 private:
  std::string text_;
};

// Runs only the length check and appends " E" or " W" to each message, so a caller can read the
// severity from the last character.
std::vector<std::string> length_messages(const Document& doc, const Config& config, const DocumentFormatter& fmt,
                                         RuleRunMode mode, const ResolvedRuleSettings& settings) {
  RuleContext ctx(doc, config, mode, nullptr, fmt);
  Violations out;
  check_length_001(ctx, settings, out);
  std::vector<std::string> messages;
  for (const Violation& v : out) messages.push_back(v.message + (v.severity_error ? " E" : " W"));
  return messages;
}

// The first line is 43 columns wide and the comment 29, both over the limit of 25. Cut after the
// first semicolon, the first line gives parts of 24 and 18 columns, which fit.
TEST(LengthTest, ReasonComesFromTheFormattedText) {
  const Document doc = build_document("signal aaaa, bbbb : bit; signal cccc : bit;\n-- a comment that is too long\n");
  const Config config;
  ResolvedRuleSettings settings;
  // With warnings as the base severity, an error later in the test can come only from
  // error_length.
  settings.severity_error = false;
  settings.options["length"] = ConfigValue::from_uint(25);
  // The formatter folds the first line; both halves fit.
  const FixedFormatter folds("signal aaaa, bbbb : bit;\nsignal cccc : bit;\n-- a comment that is too long\n");
  EXPECT_EQ(length_messages(doc, config, folds, RuleRunMode::Check, settings),
            (std::vector<std::string>{"Reduce line to less than 25 characters (43; `dulko --fix` folds it) W",
                                      "Reduce line to less than 25 characters (29; only a comment is too long; "
                                      "comments are not wrapped) W"}));
  // One of the line's tokens stays on an overlong line of the formatted text.
  const FixedFormatter keeps("signal aaaa, bbbb : bit; signal\ncccc : bit;\n-- a comment that is too long\n");
  // Here the break comes after the second "signal", which leaves a line of 31 columns. It is still
  // over 25 and holds tokens of the original line, so folding is reported as impossible.
  EXPECT_EQ(length_messages(doc, config, keeps, RuleRunMode::Check, settings).front(),
            "Reduce line to less than 25 characters (43; it cannot be folded automatically (unbreakable tokens or "
            "comments)) W");
  // In fix mode the document itself stands for the formatted text.
  const FixedFormatter unused("");
  EXPECT_EQ(length_messages(doc, config, unused, RuleRunMode::Fix, settings).front(),
            "Reduce line to less than 25 characters (43; it cannot be folded automatically (unbreakable tokens or "
            "comments)) W");
  // The formatter must not be asked in fix mode. Its empty text would otherwise stand in for the
  // formatted document.
  EXPECT_EQ(unused.calls, 0);
  // error_length makes wider lines errors; a negative or text `length` falls back to 120.
  settings.options["error_length"] = ConfigValue::from_uint(40);
  // With error_length at 40 the line of 43 columns becomes an error, while the comment of 29 stays
  // a warning.
  EXPECT_EQ(length_messages(doc, config, folds, RuleRunMode::Check, settings).front().back(), 'E');
  EXPECT_EQ(length_messages(doc, config, folds, RuleRunMode::Check, settings).back().back(), 'W');
  settings.options["length"] = ConfigValue::from_int(-1);
  // Both lines fit in 120 columns, so nothing is reported, although error_length is still 40: it
  // only grades lines that are already over `length` and does not report any by itself.
  EXPECT_TRUE(length_messages(doc, config, folds, RuleRunMode::Check, settings).empty());
  settings.options["length"] = ConfigValue::from_string("20");
  EXPECT_TRUE(length_messages(doc, config, folds, RuleRunMode::Check, settings).empty());
}

// The formatted text only serves to explain a finding, so a document without overlong lines must
// not pay for formatting.
TEST(LengthTest, NoOverlongLineNeverFormats) {
  const Document doc = build_document("entity e is end;\n");
  const Config config;
  const FixedFormatter fmt("entity e is end;\n");
  EXPECT_TRUE(length_messages(doc, config, fmt, RuleRunMode::Check, ResolvedRuleSettings{}).empty());
  EXPECT_EQ(fmt.calls, 0);
}

// Without options the banner is 120 dashes. The later cases build on each other, since the
// settings object keeps the options set before.
TEST(CommentBannerTest, ExpectedBannerByAlignment) {
  ResolvedRuleSettings settings;
  EXPECT_EQ(expected_comment_banner(settings, "header"), std::string(120, '-'));
  settings.options["header_string"] = ConfigValue::from_string(" T ");
  settings.options["max_header_column"] = ConfigValue::from_uint(10);
  // The string takes 3 of the 10 columns and the opening "--" takes 2, which leaves 5 to fill: 2
  // go to the left and the odd one to the right, giving 4 and 3 dashes. Aligned left, all 5 follow
  // the string; aligned right, all 5 precede it.
  EXPECT_EQ(expected_comment_banner(settings, "header"), "---- T ---");
  settings.options["header_alignment"] = ConfigValue::from_string("left");
  EXPECT_EQ(expected_comment_banner(settings, "header"), "-- T -----");
  settings.options["header_alignment"] = ConfigValue::from_string("right");
  EXPECT_EQ(expected_comment_banner(settings, "header"), "------- T ");
  // A letter outside the string fails, a blank between dashes passes.
  EXPECT_TRUE(check_comment_banner_line(settings, "header", "--x- T -"));
  // The check answers true when there is something to report. This line is 8 columns wide, so
  // being narrower than the banner is no finding, while the next one has 12 columns and is
  // reported for exceeding 10.
  EXPECT_FALSE(check_comment_banner_line(settings, "header", "-- - T -"));
  EXPECT_TRUE(check_comment_banner_line(settings, "header", "--- T ------"));  // wider than 10
}

// The first argument is the least number of lines: the same two lines fail with 3 and pass with 2.
TEST(CommentBannerTest, BlockCommentNeedsHeightAndABannerStart) {
  const auto block = [](std::vector<std::string> texts) {
    std::vector<LineComment> lines;
    // The texts are the lambda's own copies, so they can be moved into the comments; the other
    // fields get neutral values.
    for (auto& t : texts) lines.push_back(LineComment{std::move(t), 0, 0, false});
    return lines;
  };
  EXPECT_FALSE(is_block_comment(3, block({"-----", "-- a"})));
  EXPECT_TRUE(is_block_comment(2, block({"-----", "-- a"})));
  // Only the start of the first line decides: "--==x" passes in spite of its letter, while text
  // right after the dashes or after a blank does not. Three dashes alone are too short a start.
  EXPECT_TRUE(is_block_comment(3, block({"--==x", "-- a", "--"})));
  EXPECT_FALSE(is_block_comment(3, block({"-- Title", "-- a", "--"})));
  EXPECT_FALSE(is_block_comment(3, block({"--Title", "-- a", "--"})));
  EXPECT_FALSE(is_block_comment(3, block({"---", "-- a", "--"})));
}

// Results are lowered whether they come from the defaults or from the configuration, so "S_" gives
// "s_" and "X_" gives "x_". A single text counts as a list of one.
TEST(AffixListOptionTest, DefaultsOnlyWhenAbsent) {
  constexpr std::string_view defaults[] = {"S_"};
  ResolvedRuleSettings settings;
  EXPECT_EQ(affix_list_option(settings, "prefixes", defaults), (std::vector<std::string>{"s_"}));
  settings.options["prefixes"] = ConfigValue::from_string("X_");
  EXPECT_EQ(affix_list_option(settings, "prefixes", defaults), (std::vector<std::string>{"x_"}));
  settings.options["prefixes"] = ConfigValue::from_uint(3);
  // An option that is present with an unusable type gives an empty list and does not bring the
  // defaults back.
  EXPECT_TRUE(affix_list_option(settings, "prefixes", defaults).empty());
}

}  // namespace
}  // namespace dulko
