// The declared-spelling rules: uses of a name repeat the spelling of its declaration, in
// the file or (through the `Project`) in a used package or another file's entity. Holds
// the per-run identifier uses and declaration table, the declaration groups each rule
// compares against, and the one shared check of the fourteen rules.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parser/node_kind.hpp"
#include "rules/violation.hpp"
#include "syntax/node.hpp"

namespace dulko {

class RuleContext;
struct ResolvedRuleSettings;

/// An identifier token that may be a use of a declared name.
struct IdentifierUse {
  treelex::SyntaxToken token;
  /// Where the token's text begins.
  std::uint64_t start = 0;
  /// The token's name key.
  std::string text;
};

/// The identifier uses of one document, sorted by `start`.
struct IdentifierUseList {
  std::vector<IdentifierUse> uses;
};

/// A position in a document's token list, for the identifier uses among them.
struct IdentifierUseCursor {
  std::span<const treelex::SyntaxToken> tokens;
  std::size_t position = 0;
};

/// The next token that is a use: an identifier, not extended, not the name a construct
/// declares, not an attribute designator or selected suffix, not a formal of an association.
std::optional<IdentifierUse> next_identifier_use(IdentifierUseCursor& cursor);

/// Every identifier use of `tokens`, in document order.
IdentifierUseList collect_identifier_uses(std::span<const treelex::SyntaxToken> tokens);

/// Per name key, the ids of the declaration kinds under which the file declares it
/// ("signal_014", ..., "interface"), each once, in the order added.
struct DeclarationTable {
  std::unordered_map<std::string, std::vector<std::string_view>> ids;
};

/// Enters `id` under the name key of every token.
void add_declared_names(DeclarationTable& table, std::string_view id, std::span<const treelex::SyntaxToken> tokens);

/// The declaration table of the context's document.
DeclarationTable declaration_case_table(const RuleContext& ctx);

/// The declarations one rule compares the uses inside `scope` against.
struct DeclarationGroup {
  /// Declaring name tokens of this file.
  std::vector<treelex::SyntaxToken> declared;
  /// Declared spellings from the `Project`, as written.
  std::vector<std::string> imported;
  treelex::SyntaxNode scope;
};

/// A rule's declaration selector.
using DeclarationSelector = std::vector<DeclarationGroup> (*)(const RuleContext& ctx);

/// One group over the whole file: `declared`, and the spellings the `Project` records
/// under `rule_id` for the packages the file's use clauses name.
std::vector<DeclarationGroup> declared_names_for_rule(const RuleContext& ctx, std::string_view rule_id,
                                                      std::vector<treelex::SyntaxToken> declared);

/// Groups of generic (`GenericClause`) or port (`PortClause`) names: per entity when
/// `in_entity`, otherwise per architecture, from the file's entities or the `Project`.
/// Of two entities of one name in the file, the first serves the architectures.
std::vector<DeclarationGroup> declared_interface_names(const RuleContext& ctx, treelex::NodeKind clause_kind,
                                                       bool in_entity);

/// One group per subprogram body of `spec_kind`: its parameter names over the body.
std::vector<DeclarationGroup> declared_parameter_names(const RuleContext& ctx, treelex::NodeKind spec_kind);

/// The spelling `name` should have under the case settings of rule `rule_id`; the name
/// itself when that rule is unknown, disabled, or finds nothing to change.
std::string spelling_by_rule_case(const RuleContext& ctx, std::string_view rule_id, std::string name);

/// The shared check: every use of a name whose spelling differs from the declared one
/// ("by case": the declaration rule's proposal; `spelling: declaration`: as written) is
/// reported and respelled.
///   signal Clk : bit; ... a <= CLK;      becomes      ... a <= clk;
void check_declared_spelling(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                             std::string_view rule_id, std::string_view declaration_rule, DeclarationSelector selector);

}  // namespace dulko
