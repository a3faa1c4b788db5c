// Block and component configurations and binding indications.
#include "parse_helpers.hpp"

#include <gtest/gtest.h>

namespace treelex {
namespace {

using NK = NodeKind;
using testing::GrammarCase;

// A configuration whose block configuration for `rtl` holds `items`; they begin at 32.
std::string config(const std::string& items) {
  // The suffix closes the block for `rtl` and then the configuration, so `items` must bring its
  // own `end for;` for what it opens. Expected error offsets count from the start of the whole
  // text, so a row adds 32 to the place within `items`: the `3` of `for 3 : comp` is at 4 there
  // and is reported at 36..37.
  return "configuration c of e is for rtl " + items + " end for; end;";
}

// Each row pairs a source text with the child lists expected for chosen node kinds, tokens in
// quotes and nodes by bare kind name, then the expected errors. A missing token is reported at one
// offset, the end of the token before it: `generic` ends at 32 + 21 = 53, so `expected 'map'` is
// at 53 and not at the bracket. An unexpected token is reported with its whole range.
TEST(ConfigurationGrammar, ComponentAndBlockConfigurations) {
  // Absent parts show up in different ways. With no binding the `Binding` node is missing, while
  // `comp;` gives a `Binding` that holds just the semicolon, and a lone `use` gives a
  // `BindingUseClause` without an aspect or an error. The word after `use` chooses the node:
  // `vunit` makes a `VerificationUnitBinding`, which follows the `Binding` when both occur.
  const std::vector<GrammarCase> rows = {
      {"entity binding", config("for u1 : comp use entity work.e(rtl); end for;"),
       {{NK::ComponentConfiguration,
         "ComponentConfigurationPreamble Binding ComponentConfigurationEpilogue"},
        {NK::ComponentSpecification, "InstantiationListList ':' Name"},
        {NK::Binding, "BindingIndication ';'"},
        {NK::BindingIndication, "BindingUseClause"},
        {NK::BindingUseClause, "'use' EntityEntityAspect"},
        {NK::EntityEntityAspect, "'entity' Name"}},
       {}},
      {"open binding for all", config("for all : comp use open; end for;"),
       {{NK::ComponentSpecification, "InstantiationListAll ':' Name"},
        {NK::BindingUseClause, "'use' EntityOpenAspect"}},
       {}},
      {"configuration binding for others",
       config("for others : comp use configuration work.cc generic map (1) port map (a); end for;"),
       {{NK::ComponentSpecification, "InstantiationListOthers ':' Name"},
        {NK::BindingIndication, "BindingUseClause GenericMapAspect PortMapAspect"},
        {NK::BindingUseClause, "'use' EntityConfigurationAspect"}},
       {}},
      {"no binding", config("for a, b : comp end for;"),
       {{NK::ComponentConfiguration, "ComponentConfigurationPreamble ComponentConfigurationEpilogue"},
        {NK::InstantiationListList, "'a' ',' 'b'"}},
       {}},
      {"nested block configuration", config("for gen(1) for u2 : c end for; end for;"),
       {{NK::BlockConfiguration,
         "BlockConfigurationPreamble BlockConfigurationItem BlockConfigurationEpilogue"},
        {NK::BlockConfigurationItem, "BlockConfiguration"}},
       {}},
      {"use clauses in a block configuration",
       "configuration c of e is for rtl use work.all; use work.p.all; end for; end;",
       {{NK::BlockConfiguration,
         "BlockConfigurationPreamble UseClause UseClause BlockConfigurationEpilogue"}},
       {}},
      {"vunit binding only", config("for u1 : comp use vunit chk_a; end for;"),
       {{NK::ComponentConfiguration,
         "ComponentConfigurationPreamble VerificationUnitBinding ComponentConfigurationEpilogue"},
        {NK::VerificationUnitBindingIndication, "'use' 'vunit' VerificationUnitList"}},
       {}},
      {"binding, vunits and a nested block",
       config("for u1 : comp port map (a => b); use vunit chk_a, chk_b; for x end for; end for;"),
       {{NK::ComponentConfiguration,
         "ComponentConfigurationPreamble Binding VerificationUnitBinding BlockConfiguration "
         "ComponentConfigurationEpilogue"},
        {NK::BindingIndication, "PortMapAspect"},
        {NK::VerificationUnitList, "Name ',' Name"}},
       {}},
      {"binding of a semicolon only", config("for u1 : comp; end for;"),
       {{NK::Binding, "';'"}}, {}},
      {"use without an aspect", config("for u1 : comp use; end for;"),
       {{NK::BindingUseClause, "'use'"}}, {}},
      {"generic without map in a binding", config("for u1 : comp generic (1); end for;"),
       {{NK::BindingIndication, "GenericMapAspect"}},
       {"expected 'map'@53"}, true},
      {"item that is no configuration", config("for 3 : comp end for;"),
       {{NK::BlockConfiguration, "BlockConfigurationPreamble 'for' '3' ':' BlockConfigurationEpilogue"}},
       {"unexpected AbstractLiteral@36..37", "unexpected ':'@38..39"}, true},
  };
  for (const GrammarCase& row : rows) testing::run_grammar_case(row);
}

}  // namespace
}  // namespace treelex
