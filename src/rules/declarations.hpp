// The declared-spelling rules: uses of a name repeat the spelling of its declaration, in
// the file or (through the `DeclaredSpellings`) in a used package or another file's entity. Holds
// the per-run identifier uses and declaration table, the declaration groups each rule
// compares against, and the one shared check of the fourteen rules.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parser/node_kind.hpp"
#include "rules/violation.hpp"
#include "syntax/node.hpp"
#include "syntax/token_list.hpp"

namespace dulko {

class RuleContext;
struct ResolvedRuleSettings;

/// An identifier token that may be a use of a declared name.
struct IdentifierUse {
  /// The token's text.
  treelex::Symbol symbol{};
  /// Where the token's text begins.
  std::uint64_t start = 0;
  /// The position of the token's name key in its list's `keys`.
  std::uint32_t key = 0;
};

/// Symbols to key positions. A document's uses repeat a few thousand texts many times, so
/// the map is one open-addressed table of power-of-two size, without a node per entry.
class SymbolKeyMap {
 public:
  /// The position entered for `symbol`, if any.
  std::optional<std::uint32_t> find(treelex::Symbol symbol) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t at = home(symbol);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      if (slot.position_after == 0) return std::nullopt;
      if (slot.symbol == symbol) return slot.position_after - 1;
    }
  }
  /// Enters `position` for `symbol`, which must not be entered yet.
  void insert(treelex::Symbol symbol, std::uint32_t position);

 private:
  struct Slot {
    treelex::Symbol symbol = 0;
    /// One more than the position; 0 for a free slot.
    std::uint32_t position_after = 0;
  };
  std::size_t home(treelex::Symbol symbol) const {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(symbol * 0x9E3779B1u) >> shift_);
  }
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  /// 32 less the bits of the table size: the hash's top bits pick the home slot.
  unsigned shift_ = 32;
};

/// The identifier uses of one document, sorted by `start`, with their name keys.
struct IdentifierUseList {
  std::vector<IdentifierUse> uses;
  /// Each name key of the uses once, in the order of its first use.
  std::vector<std::string> keys;
  /// Per key, the positions in `uses` of its uses in document order: those of key `k`
  /// are `by_key[key_starts[k]]` up to `by_key[key_starts[k + 1]]`.
  std::vector<std::uint32_t> key_starts;
  std::vector<std::uint32_t> by_key;

  /// The position of `key` in `keys`, or none when no use has that key.
  std::optional<std::uint32_t> find_key(std::string_view key) const;
  /// The positions in `uses` of the uses of key `key`.
  std::span<const std::uint32_t> uses_of(std::uint32_t key) const {
    return std::span<const std::uint32_t>(by_key).subspan(key_starts[key], key_starts[key + 1] - key_starts[key]);
  }

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::uint32_t, KeyHash, std::equal_to<>> key_index;
  /// The key of each text the uses have, by its symbol.
  SymbolKeyMap symbol_keys;

  /// The position in `keys` of the name key of `symbol`'s text, or none when no use has
  /// that key; `scratch` holds the key when the text itself is no use's.
  std::optional<std::uint32_t> key_of(treelex::Symbol symbol, std::string& scratch) const;
};

/// A position in a document's token list, for the identifier uses among them.
struct IdentifierUseCursor {
  const treelex::TokenList& tokens;
  std::size_t position = 0;
};

/// The next token that is a use: an identifier, not extended, not the name a construct
/// declares, not an attribute designator or selected suffix, not a formal of an association.
/// None at the end.
treelex::SyntaxToken next_identifier_use(IdentifierUseCursor& cursor);

/// Every identifier use of `tokens`, in document order.
IdentifierUseList collect_identifier_uses(const treelex::TokenList& tokens);

/// The declaration kinds of the declaration table, by their rule ids.
inline constexpr std::array<std::string_view, 10> declaration_kind_ids = {
    "signal_014", "constant_013", "variable_011", "type_014",      "subtype_002",
    "alias_declaration_503", "type_501", "function_010", "procedure_507", "interface"};

/// Per name key of the document's uses, the declaration kinds under which the file
/// declares that name; a name no use has can be looked up by none, so it is left out.
struct DeclarationTable {
  /// By key position in the `IdentifierUseList`, a bit per entry of `declaration_kind_ids`.
  std::vector<std::uint16_t> kinds;
  /// The ids of the kinds of key `key`, in the order of `declaration_kind_ids`.
  std::vector<std::string_view> ids(std::uint32_t key) const;
};

/// Enters kind `kind` (a position in `declaration_kind_ids`) under the key of every token.
void add_declared_names(DeclarationTable& table, const IdentifierUseList& list, std::size_t kind,
                        std::span<const treelex::SyntaxToken> tokens);

/// The declaration table of the context's document.
DeclarationTable declaration_case_table(const RuleContext& ctx);

/// The declarations one rule compares the uses inside `scope` against.
struct DeclarationGroup {
  /// Declaring name tokens of this file.
  std::vector<treelex::SyntaxToken> declared;
  /// The spellings of the `DeclaredSpellings`, as written.
  std::vector<std::string> imported;
  treelex::SyntaxNode scope;
};

/// A rule's declaration selector.
using DeclarationSelector = std::vector<DeclarationGroup> (*)(const RuleContext& ctx);

/// One group over the whole file: `declared`, and the spellings the `DeclaredSpellings` records
/// under `rule_id` for the packages the file's use clauses name (those some use may match).
std::vector<DeclarationGroup> declared_names_for_rule(const RuleContext& ctx, std::string_view rule_id,
                                                      std::vector<treelex::SyntaxToken> declared);

/// Groups of generic (`GenericClause`) or port (`PortClause`) names: per entity when
/// `in_entity`, otherwise per architecture, from the file's entities or the `DeclaredSpellings`.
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
