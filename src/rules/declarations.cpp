// The declared-spelling rules over their shared tables. Names are compared as name keys;
// a fix is offered only when neither the use nor the declared spelling needed U+FFFD, so
// the file's own bytes are never replaced by it.
#include "rules/declarations.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "config/path_text.hpp"
#include "config/rule_settings.hpp"
#include "rules/case.hpp"
#include "rules/case_selectors.hpp"
#include "rules/name_collectors.hpp"
#include "rules/node_selectors.hpp"
#include "rules/option_readers.hpp"
#include "rules/declared_spellings.hpp"
#include "rules/registry.hpp"
#include "rules/rule_context.hpp"
#include "rules/declared_names.hpp"
#include "tokens/token_kind.hpp"
#include "util/ascii_case.hpp"
#include "util/utf8.hpp"
#include "syntax/children.hpp"
#include "syntax/node_accessors.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace {

// Whether the identifier at `at` of `tokens` stands where a use may, its text aside (an
// extended identifier is no use); most are judged by their parent's kind alone, without a
// handle. `tree`, when given, is a view of the tree whose every token `tokens` lists, so
// entry `at` is token id `at` and the parents are read by ids.
bool is_use_place(const treelex::TokenList& tokens, std::size_t at, const treelex::TreeView* tree) {
  const NodeKind parent_kind = tokens.parent_kind(at);
  if (is_declaring_kind(parent_kind)) return false;
  if (parent_kind == NodeKind::AttributeName || parent_kind == NodeKind::SelectedName) return false;
  if (parent_kind != NodeKind::NameDesignatorPrefix) return true;
  if (tree != nullptr) {
    const std::uint32_t name = tree->parent(tree->token_parent(static_cast<std::uint32_t>(at)));
    if (name == treelex::TreeView::none) return true;
    if (tree->kind(name) == NodeKind::Formal) return false;
    const std::uint32_t outer = tree->parent(name);
    return outer == treelex::TreeView::none || tree->kind(outer) != NodeKind::Formal;
  }
  SyntaxNode name = tokens[at].parent().parent();
  if (!name.is_none()) {
    if (name.kind() == NodeKind::Formal) return false;
    const SyntaxNode outer = std::move(name).parent();
    if (!outer.is_none() && outer.kind() == NodeKind::Formal) return false;
  }
  return true;
}

// A view of the tree of `tokens` when they are all its tokens, for `is_use_place`.
std::optional<treelex::TreeView> whole_tree_view(const treelex::TokenList& tokens) {
  if (tokens.empty()) return std::nullopt;
  treelex::TreeView view(tokens[0].parent());
  if (view.is_none() || view.token_count() != tokens.size()) return std::nullopt;
  return view;
}

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// `name_key(text)` into `out`, reusing its storage; whether `text` is well-formed UTF-8.
// Most names are ASCII: they are lowered as copied, eight bytes at a time.
bool name_key_into(std::string& out, std::string_view text) {
  const std::size_t size = text.size();
  out.resize(size);
  char* to = out.data();
  const char* from = text.data();
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, from + i, 8);
    if ((word & high_bits) != 0) break;
    // With every byte below 0x80 no sum carries into the next byte: the high bit of a
    // byte tells whether it is at least 'A', and whether it is beyond 'Z'.
    const std::uint64_t at_least_a = word + ones * (0x80 - 'A');
    const std::uint64_t beyond_z = word + ones * (0x80 - 'Z' - 1);
    word |= ((at_least_a & ~beyond_z) & high_bits) >> 2;
    std::memcpy(to + i, &word, 8);
  }
  for (; i < size; ++i) {
    const auto c = static_cast<unsigned char>(from[i]);
    if (c >= 0x80) {
      if (!is_well_formed_utf8(text)) {
        out = name_key(text);
        return false;
      }
      out.assign(text);
      for (char& d : out) d = ascii_lower(d);
      return true;
    }
    to[i] = static_cast<char>(static_cast<unsigned>(c - 'A') < 26U ? c + ('a' - 'A') : c);
  }
  return true;
}

// The name keys of the packages the use clauses name, sorted and each once; read by
// every declared-spelling rule, so made once per run.
struct UsedPackageNames {
  std::vector<std::string> names;
};

const std::vector<std::string>& used_package_names(const RuleContext& ctx) {
  return ctx.per_run<UsedPackageNames>([](const RuleContext& c) {
           UsedPackageNames used;
           std::vector<std::string>& names = used.names;
           for (const auto& parts : selected_name_parts(c, NodeKind::UseClause)) {
             if (parts.size() >= 2) names.push_back(name_key(parts[1].text()));
           }
           std::sort(names.begin(), names.end());
           names.erase(std::unique(names.begin(), names.end()), names.end());
           return used;
         }).names;
}

// The name key of the entity an architecture belongs to, if it names one.
std::optional<std::string> architecture_entity_key(const SyntaxNode& architecture) {
  const treelex::ast::Name name = treelex::ast::ArchitectureBody(architecture).architecture_preamble().name();
  if (!name) return std::nullopt;
  const std::vector<SyntaxToken> parts = name_identifiers(name.syntax());
  if (parts.empty()) return std::nullopt;
  return name_key(parts.back().text());
}

std::optional<std::string> entity_key(const SyntaxNode& entity) {
  const SyntaxToken name = treelex::ast::EntityDeclaration(entity).entity_declaration_preamble().identifier_token();
  if (name.is_none()) return std::nullopt;
  return name_key(name.text());
}

}  // namespace

SyntaxToken next_identifier_use(IdentifierUseCursor& cursor) {
  while (cursor.position < cursor.tokens.size()) {
    const std::size_t at = cursor.position++;
    // Most tokens are no identifiers: they are passed over without a handle.
    if (cursor.tokens.kind(at) != TokenKind::Identifier) continue;
    if (is_use_place(cursor.tokens, at, nullptr) && !cursor.tokens.text(at).starts_with('\\')) return cursor.tokens[at];
  }
  return {};
}

std::optional<std::uint32_t> IdentifierUseList::find_key(std::string_view key) const {
  const auto it = key_index.find(key);
  if (it == key_index.end()) return std::nullopt;
  return it->second;
}

void SymbolKeyMap::insert(treelex::Symbol symbol, std::uint32_t position) {
  // At most half full, so a probe run stays short.
  if (2 * (size_ + 1) > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    shift_ = 32 - static_cast<unsigned>(std::countr_zero(slots_.size()));
    size_ = 0;
    for (const Slot& slot : old) {
      if (slot.position_after != 0) insert(slot.symbol, slot.position_after - 1);
    }
  }
  std::size_t at = home(symbol);
  while (slots_[at].position_after != 0) at = (at + 1) & (slots_.size() - 1);
  slots_[at] = Slot{symbol, position + 1};
  ++size_;
}

std::optional<std::uint32_t> IdentifierUseList::key_of(treelex::Symbol symbol, std::string& scratch) const {
  if (const auto known = symbol_keys.find(symbol)) return known;
  name_key_into(scratch, treelex::resolve_symbol(symbol));
  return find_key(scratch);
}

IdentifierUseList collect_identifier_uses(const treelex::TokenList& tokens) {
  IdentifierUseList list;
  std::string key;
  std::vector<std::uint32_t> counts;
  const std::optional<treelex::TreeView> tree = whole_tree_view(tokens);
  const treelex::TreeView* view = tree ? &*tree : nullptr;
  // Equal texts share a symbol, so a text's key is made and hashed once, and only a text
  // not seen yet is read: an extended identifier's symbol is never entered.
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    if (tokens.kind(at) != TokenKind::Identifier || !is_use_place(tokens, at, view)) continue;
    const treelex::Symbol symbol = tokens.symbol(at);
    std::optional<std::uint32_t> known = list.symbol_keys.find(symbol);
    if (!known) {
      const std::string_view text = treelex::resolve_symbol(symbol);
      if (text.starts_with('\\')) continue;
      name_key_into(key, text);
      const auto [it, inserted] = list.key_index.try_emplace(key, static_cast<std::uint32_t>(list.keys.size()));
      if (inserted) {
        list.keys.push_back(key);
        counts.push_back(0);
      }
      known = it->second;
      list.symbol_keys.insert(symbol, *known);
    }
    ++counts[*known];
    list.uses.push_back(IdentifierUse{symbol, tokens.text_start(at), *known});
  }
  list.key_starts.resize(list.keys.size() + 1);
  std::uint32_t total = 0;
  for (std::size_t k = 0; k < counts.size(); ++k) {
    list.key_starts[k] = total;
    total += counts[k];
  }
  list.key_starts.back() = total;
  list.by_key.resize(total);
  std::vector<std::uint32_t> next(list.key_starts.begin(), list.key_starts.end() - 1);
  for (std::uint32_t i = 0; i < list.uses.size(); ++i) list.by_key[next[list.uses[i].key]++] = i;
  return list;
}

std::vector<std::string_view> DeclarationTable::ids(std::uint32_t key) const {
  std::vector<std::string_view> out;
  if (key >= kinds.size()) return out;
  for (std::size_t k = 0; k < declaration_kind_ids.size(); ++k) {
    if ((kinds[key] >> k) & 1U) out.push_back(declaration_kind_ids[k]);
  }
  return out;
}

void add_declared_names(DeclarationTable& table, const IdentifierUseList& list, std::size_t kind,
                        std::span<const SyntaxToken> tokens) {
  table.kinds.resize(list.keys.size());
  std::string scratch;
  for (const SyntaxToken& token : tokens) {
    if (const auto key = list.key_of(token.symbol(), scratch)) table.kinds[*key] |= static_cast<std::uint16_t>(1U << kind);
  }
}

namespace {

// The names each kind of declaration declares, found once per run: the declaration table
// and the rule of that kind both read them.
enum class DeclaredKind { Signal, Constant, Variable, Type, Subtype, Alias, Literal, Function, Procedure };

template <DeclaredKind K>
struct DeclaredNameList {
  std::vector<SyntaxToken> names;
};

template <DeclaredKind K>
std::vector<SyntaxToken> find_declared_names(const RuleContext& ctx) {
  switch (K) {
    case DeclaredKind::Signal: return declared_object_names(ctx, NodeKind::SignalDeclaration);
    case DeclaredKind::Constant: return declared_object_names(ctx, NodeKind::ConstantDeclaration);
    case DeclaredKind::Variable: return declared_object_names(ctx, NodeKind::VariableDeclaration);
    case DeclaredKind::Type: return collect_type_names(ctx);
    case DeclaredKind::Subtype: return identifiers_of_nodes(ctx.nodes(NodeKind::SubtypeDeclaration));
    case DeclaredKind::Alias: return identifiers_of_nodes(ctx.nodes(NodeKind::AliasDeclaration));
    case DeclaredKind::Literal: return collect_enumeration_literals(ctx);
    case DeclaredKind::Function:
      return identifiers_of_nodes(subprogram_specifications(ctx, NodeKind::FunctionSpecification));
    case DeclaredKind::Procedure:
      return identifiers_of_nodes(subprogram_specifications(ctx, NodeKind::ProcedureSpecification));
  }
  return {};
}

template <DeclaredKind K>
const std::vector<SyntaxToken>& declared_names_of(const RuleContext& ctx) {
  return ctx.per_run<DeclaredNameList<K>>([](const RuleContext& c) { return DeclaredNameList<K>{find_declared_names<K>(c)}; })
      .names;
}

}  // namespace

namespace {

const IdentifierUseList& identifier_uses(const RuleContext& ctx) {
  return ctx.per_run<IdentifierUseList>([](const RuleContext& c) { return collect_identifier_uses(c.document().tokens); });
}

// The position of a rule id in `declaration_kind_ids`.
constexpr std::size_t kind_of(std::string_view id) {
  for (std::size_t k = 0; k < declaration_kind_ids.size(); ++k) {
    if (declaration_kind_ids[k] == id) return k;
  }
  return declaration_kind_ids.size();
}

// Per declaration kind, the spellings the `DeclaredSpellings` records for the packages
// the use clauses name, in the order of the packages' names and then as recorded. Made
// once for all the rules; a spelling whose key no use has can match nothing, so it is left out.
struct ImportedSpellings {
  std::array<std::vector<std::string>, declaration_kind_ids.size()> by_kind;
};

// A sketch of a set of name keys, a bit per length and end bytes: a text of valid UTF-8
// whose bit is clear has its key in no entry, so its key need not be made to tell.
class KeySketch {
 public:
  explicit KeySketch(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      const std::size_t at = slot(key);
      bits_[at / 64] |= std::uint64_t{1} << (at % 64);
    }
  }
  bool may_hold(std::string_view text) const {
    const std::size_t at = slot(text);
    return (bits_[at / 64] >> (at % 64)) & 1U;
  }

 private:
  static constexpr unsigned slot_bits = 14;
  // A key keeps the text's length and lowers only ASCII letters, so text and key share a slot.
  static std::size_t slot(std::string_view text) {
    std::uint64_t h = text.size();
    if (!text.empty()) {
      h = h * 257 + static_cast<unsigned char>(ascii_lower(text.front()));
      h = h * 257 + static_cast<unsigned char>(ascii_lower(text.back()));
    }
    return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ULL) >> (64 - slot_bits));
  }
  std::array<std::uint64_t, (std::size_t{1} << slot_bits) / 64> bits_{};
};

const ImportedSpellings& imported_spellings(const RuleContext& ctx) {
  return ctx.per_run<ImportedSpellings>([](const RuleContext& c) {
    ImportedSpellings imported;
    const DeclaredSpellings* project = c.project();
    if (project == nullptr) return imported;
    const IdentifierUseList& list = identifier_uses(c);
    const KeySketch sketch(list.keys);
    std::string key;
    // One pass over the items, each to the list of its kind: within a kind the order is
    // still that of the packages' names, then as recorded.
    for_each_imported_item(*project, used_package_names(c), [&](const PackageItem& item) {
      const std::size_t kind = kind_of(item.rule_id);
      if (kind >= declaration_kind_ids.size()) return;
      const std::string& spelling = item.spelling;
      if (!sketch.may_hold(spelling)) {
        if (is_well_formed_name(spelling)) return;
      } else if (name_key_into(key, spelling) && !list.find_key(key)) {
        return;
      }
      imported.by_kind[kind].push_back(spelling);
    });
    return imported;
  });
}

}  // namespace

DeclarationTable declaration_case_table(const RuleContext& ctx) {
  DeclarationTable table;
  const IdentifierUseList& list = identifier_uses(ctx);
  add_declared_names(table, list, kind_of("signal_014"), declared_names_of<DeclaredKind::Signal>(ctx));
  add_declared_names(table, list, kind_of("constant_013"), declared_names_of<DeclaredKind::Constant>(ctx));
  add_declared_names(table, list, kind_of("variable_011"), declared_names_of<DeclaredKind::Variable>(ctx));
  add_declared_names(table, list, kind_of("type_014"), declared_names_of<DeclaredKind::Type>(ctx));
  add_declared_names(table, list, kind_of("subtype_002"), declared_names_of<DeclaredKind::Subtype>(ctx));
  add_declared_names(table, list, kind_of("alias_declaration_503"), declared_names_of<DeclaredKind::Alias>(ctx));
  add_declared_names(table, list, kind_of("type_501"), declared_names_of<DeclaredKind::Literal>(ctx));
  add_declared_names(table, list, kind_of("function_010"), declared_names_of<DeclaredKind::Function>(ctx));
  add_declared_names(table, list, kind_of("procedure_507"), declared_names_of<DeclaredKind::Procedure>(ctx));
  add_declared_names(table, list, kind_of("interface"),
                     next_interface_list_names(ctx.nodes(NodeKind::InterfaceList),
                                               identifiers_of_nodes(ctx.nodes(NodeKind::ParameterSpecification))));
  return table;
}

std::vector<DeclarationGroup> declared_names_for_rule(const RuleContext& ctx, std::string_view rule_id,
                                                      std::vector<SyntaxToken> declared) {
  DeclarationGroup group;
  group.declared = std::move(declared);
  group.scope = ctx.document().root;
  const std::size_t kind = kind_of(rule_id);
  if (ctx.project() != nullptr && kind < declaration_kind_ids.size()) {
    group.imported = imported_spellings(ctx).by_kind[kind];
  }
  std::vector<DeclarationGroup> groups;
  groups.push_back(std::move(group));
  return groups;
}

std::vector<DeclarationGroup> declared_interface_names(const RuleContext& ctx, NodeKind clause_kind, bool in_entity) {
  std::vector<DeclarationGroup> groups;
  const auto entities = ctx.nodes(NodeKind::EntityDeclaration);
  const auto architectures = ctx.nodes(NodeKind::ArchitectureBody);
  // The architectures of each entity name, in document order, read once for all entities.
  std::unordered_map<std::string, std::vector<SyntaxNode>> architectures_of;
  if (!in_entity) {
    for (const SyntaxNode& architecture : architectures) {
      if (auto key = architecture_entity_key(architecture)) architectures_of[std::move(*key)].push_back(architecture);
    }
  }
  if (!in_entity && ctx.project() != nullptr) {
    std::unordered_set<std::string> own;
    for (const SyntaxNode& entity : entities) {
      if (auto key = entity_key(entity)) own.insert(std::move(*key));
    }
    for (const SyntaxNode& architecture : architectures) {
      const auto key = architecture_entity_key(architecture);
      if (!key || own.contains(*key)) continue;
      const auto found = ctx.project()->entities.find(*key);
      if (found == ctx.project()->entities.end()) continue;
      DeclarationGroup group;
      group.imported = clause_kind == NodeKind::GenericClause ? found->second.generics : found->second.ports;
      group.scope = architecture;
      groups.push_back(std::move(group));
    }
  }
  std::unordered_set<std::string> served;
  for (const SyntaxNode& entity : entities) {
    const SyntaxNode header = treelex::ast::EntityDeclaration(entity).entity_header().syntax();
    if (header.is_none()) continue;
    const SyntaxNode clause = treelex::child_node(header, clause_kind);
    if (clause.is_none()) continue;
    const SyntaxNode list = clause_interface_list(clause);
    if (list.is_none()) continue;
    std::vector<SyntaxToken> names;
    append_interface_list_names(list, names);
    if (names.empty()) continue;
    if (in_entity) {
      groups.push_back(DeclarationGroup{std::move(names), {}, entity});
      continue;
    }
    const auto key = entity_key(entity);
    if (!key) continue;
    // Of two entities of one name in one file the first is the one kept, as in the `DeclaredSpellings`.
    if (!served.insert(*key).second) continue;
    const auto found = architectures_of.find(*key);
    if (found == architectures_of.end()) continue;
    for (const SyntaxNode& architecture : found->second) groups.push_back(DeclarationGroup{names, {}, architecture});
  }
  return groups;
}

std::vector<DeclarationGroup> declared_parameter_names(const RuleContext& ctx, NodeKind spec_kind) {
  std::vector<DeclarationGroup> groups;
  const std::vector<SyntaxNode> bodies = subprogram_bodies(ctx, spec_kind);
  for (auto& [names, body] : next_body_parameter_names(bodies)) {
    groups.push_back(DeclarationGroup{std::move(names), {}, std::move(body)});
  }
  return groups;
}

namespace {

// The case convention of an enabled registered rule, resolved once for many names.
const CaseConvention* rule_case_convention(const RuleContext& ctx, std::string_view rule_id,
                                           std::optional<CaseConvention>& own) {
  const ResolvedRuleSettings* settings = find_style_rule_settings(ctx.config(), rule_id);
  if (settings == nullptr || !settings->enabled) return nullptr;
  return &case_convention(ctx.config(), *settings, own);
}

std::string spelling_by_convention(const CaseConvention* convention, std::string name) {
  if (!convention) return name;
  CaseVerdict verdict = convention->judge(name);
  if (verdict.kind == CaseVerdict::Kind::Respell) return std::move(verdict.spelling);
  return name;
}

}  // namespace

std::string spelling_by_rule_case(const RuleContext& ctx, std::string_view rule_id, std::string name) {
  std::optional<CaseConvention> own;
  return spelling_by_convention(rule_case_convention(ctx, rule_id, own), std::move(name));
}

void check_declared_spelling(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                             std::string_view rule_id, std::string_view declaration_rule, DeclarationSelector selector) {
  const std::string* mode = option_string(settings.options, "spelling");
  const bool as_written = mode != nullptr && *mode == "declaration";
  const bool interface_rule = rule_id == "entity_600" || rule_id == "function_508" || rule_id == "procedure_509" ||
                              rule_id == "architecture_600" || rule_id == "architecture_601";
  const std::string_view table_key = interface_rule ? std::string_view("interface") : rule_id;
  std::string_view prefix;
  if (rule_id == "architecture_600") prefix = "Generic case mismatch:  ";
  if (rule_id == "architecture_601") prefix = "Port case mismatch:  ";
  if (rule_id == "function_508" || rule_id == "procedure_509") prefix = "Parameter case mismatch:  ";

  const IdentifierUseList& list = identifier_uses(ctx);
  const std::vector<IdentifierUse>& uses = list.uses;
  std::optional<CaseConvention> own_convention;
  const CaseConvention* convention = as_written ? nullptr : rule_case_convention(ctx, declaration_rule, own_convention);
  // Made on the first use that needs it.
  const DeclarationTable* table = nullptr;
  const std::uint16_t own_kind = static_cast<std::uint16_t>(1U << kind_of(table_key));
  const auto declared_as = [&](std::string written) { return spelling_by_convention(convention, std::move(written)); };
  std::string key;

  // Per name key, the declared spelling of the group, or none once two differ. On valid
  // UTF-8 the convention changes only the case of ASCII letters, which the key ignores,
  // so a name is looked up before it is respelled and most, having no use here, never are.
  struct Spelling {
    std::uint32_t key;
    bool ambiguous;
    std::string text;
  };
  std::vector<Spelling> spellings;
  // Where a group's declared names themselves stand; a use there is the declaration.
  std::vector<std::uint64_t> declared_at;
  // By key, one more than the position of its entry in `spellings`; reset after each group.
  std::vector<std::uint32_t> entry_of(list.keys.size(), 0);
  // Entries before `first` are not replaced: the file's own declarations win over imported ones.
  const auto enter = [&](std::uint32_t used, std::string declared, std::size_t first) {
    std::uint32_t& entry = entry_of[used];
    if (entry == 0) {
      spellings.push_back(Spelling{used, false, std::move(declared)});
      entry = static_cast<std::uint32_t>(spellings.size());
      return;
    }
    if (entry <= first) return;
    Spelling& known = spellings[entry - 1];
    if (!known.ambiguous && known.text != declared) known.ambiguous = true;
  };
  const auto enter_text = [&](std::optional<std::uint32_t> used, std::string written, std::size_t first) {
    if (!used) {
      // A text that is not UTF-8 is keyed as respelled.
      if (is_well_formed_name(written)) return;
      std::string declared = declared_as(std::move(written));
      name_key_into(key, declared);
      if (const auto found = list.find_key(key)) enter(*found, std::move(declared), first);
      return;
    }
    enter(*used, declared_as(std::move(written)), first);
  };

  // How the uses of one text are reported against one declared spelling.
  struct Wording {
    treelex::Symbol symbol;
    /// The text is the declared spelling: its uses are no findings.
    bool matches;
    std::uint32_t length;
    SharedText message;
    /// The replacement of the fix; none when the use or the spelling needed U+FFFD, as
    /// such a text has no faithful spelling to write back.
    const std::string* declared;
  };
  const auto make_wording = [&](treelex::Symbol symbol, const std::string& declared) {
    const std::string_view raw = treelex::resolve_symbol(symbol);
    const bool valid = is_well_formed_name(raw);
    std::string lossy;
    if (!valid) lossy = utf8_lossy(raw);
    const std::string_view written = valid ? raw : std::string_view(lossy);
    Wording wording{symbol, written == declared, static_cast<std::uint32_t>(raw.size()), {}, nullptr};
    if (wording.matches) return wording;
    thread_local std::string message;
    message.clear();
    message.append(prefix).append("Change ").append(written).append(" to ").append(declared);
    wording.message = SharedText(message);
    if (valid && declared.find(replacement_character) == std::string::npos) wording.declared = &declared;
    return wording;
  };
  std::vector<Wording> wordings;
  // Per finding, its use's position in `uses` above its wording's position in `wordings`.
  std::vector<std::uint64_t> pending;

  for (const DeclarationGroup& group : selector(ctx)) {
    spellings.clear();
    for (const SyntaxToken& token : group.declared) {
      const std::string_view raw = token.text();
      if (raw.starts_with('\\')) continue;
      const std::optional<std::uint32_t> used = list.key_of(token.symbol(), key);
      if (!used && is_well_formed_name(raw)) continue;
      enter_text(used, utf8_lossy(raw), 0);
    }
    const std::size_t own_count = spellings.size();
    for (const std::string& text : group.imported) {
      std::optional<std::uint32_t> used;
      if (name_key_into(key, text)) {
        used = list.find_key(key);
        if (!used) continue;
      }
      enter_text(used, text, own_count);
    }
    for (const Spelling& entry : spellings) entry_of[entry.key] = 0;
    if (spellings.empty()) continue;

    const treelex::TextRange scope = treelex::node_text_range(group.scope);
    declared_at.clear();
    for (const SyntaxToken& token : group.declared) declared_at.push_back(treelex::token_text_start(token));
    std::sort(declared_at.begin(), declared_at.end());
    // A finding waits as its use's position beside its wording; sorted, the positions put
    // the group's findings in text order, and no finding is made before it is placed.
    wordings.clear();
    pending.clear();
    for (const Spelling& entry : spellings) {
      if (entry.ambiguous) continue;
      const std::uint32_t used = entry.key;
      const std::span<const std::uint32_t> positions = list.uses_of(used);
      auto at = std::lower_bound(positions.begin(), positions.end(), scope.start,
                                 [&](std::uint32_t position, std::uint64_t start) { return uses[position].start < start; });
      if (at == positions.end() || uses[*at].start >= scope.end) continue;
      if (table == nullptr) table = &ctx.per_run<DeclarationTable>(declaration_case_table);
      if ((table->kinds[used] & ~own_kind) != 0) continue;
      // The uses of a name repeat a few texts: each text's wording is made once.
      const std::size_t entry_first = wordings.size();
      for (; at != positions.end() && uses[*at].start < scope.end; ++at) {
        const IdentifierUse& use = uses[*at];
        std::size_t w = entry_first;
        while (w < wordings.size() && wordings[w].symbol != use.symbol) ++w;
        if (w == wordings.size()) wordings.push_back(make_wording(use.symbol, entry.text));
        if (wordings[w].matches) continue;
        if (std::binary_search(declared_at.begin(), declared_at.end(), use.start)) continue;
        pending.push_back(std::uint64_t{*at} << 32 | w);
      }
    }
    std::sort(pending.begin(), pending.end());
    for (const std::uint64_t waiting : pending) {
      const IdentifierUse& use = uses[waiting >> 32];
      const Wording& wording = wordings[waiting & 0xFFFF'FFFFU];
      Violation v;
      v.message = wording.message;
      v.rule_id = rule_id;
      v.start = use.start;
      v.end = use.start + wording.length;
      v.severity_error = settings.severity_error;
      if (wording.declared != nullptr) v.fix.emplace().push_back(FixEdit{*wording.declared, v.start, v.end});
      out.push_back(std::move(v));
    }
  }
}

namespace {

std::vector<DeclarationGroup> declarations_alias_declaration_503(const RuleContext& ctx) {
  return declared_names_for_rule(ctx, "alias_declaration_503", declared_names_of<DeclaredKind::Alias>(ctx));
}
std::vector<DeclarationGroup> declarations_constant_013(const RuleContext& ctx) {
  return declared_names_for_rule(ctx, "constant_013", declared_names_of<DeclaredKind::Constant>(ctx));
}
std::vector<DeclarationGroup> declarations_function_010(const RuleContext& ctx) {
  return declared_names_for_rule(ctx, "function_010", declared_names_of<DeclaredKind::Function>(ctx));
}
std::vector<DeclarationGroup> declarations_procedure_507(const RuleContext& ctx) {
  return declared_names_for_rule(ctx, "procedure_507", declared_names_of<DeclaredKind::Procedure>(ctx));
}
std::vector<DeclarationGroup> declarations_signal_014(const RuleContext& ctx) {
  return declared_names_for_rule(ctx, "signal_014", declared_names_of<DeclaredKind::Signal>(ctx));
}
std::vector<DeclarationGroup> declarations_subtype_002(const RuleContext& ctx) {
  return declared_names_for_rule(ctx, "subtype_002", declared_names_of<DeclaredKind::Subtype>(ctx));
}
std::vector<DeclarationGroup> declarations_type_014(const RuleContext& ctx) {
  return declared_names_for_rule(ctx, "type_014", declared_names_of<DeclaredKind::Type>(ctx));
}
std::vector<DeclarationGroup> declarations_type_501(const RuleContext& ctx) {
  return declared_names_for_rule(ctx, "type_501", declared_names_of<DeclaredKind::Literal>(ctx));
}
std::vector<DeclarationGroup> declarations_variable_011(const RuleContext& ctx) {
  return declared_names_for_rule(ctx, "variable_011", declared_names_of<DeclaredKind::Variable>(ctx));
}
std::vector<DeclarationGroup> declarations_entity_600(const RuleContext& ctx) {
  return declared_interface_names(ctx, NodeKind::GenericClause, true);
}
std::vector<DeclarationGroup> declarations_architecture_600(const RuleContext& ctx) {
  return declared_interface_names(ctx, NodeKind::GenericClause, false);
}
std::vector<DeclarationGroup> declarations_architecture_601(const RuleContext& ctx) {
  return declared_interface_names(ctx, NodeKind::PortClause, false);
}
std::vector<DeclarationGroup> declarations_function_508(const RuleContext& ctx) {
  return declared_parameter_names(ctx, NodeKind::FunctionSpecification);
}
std::vector<DeclarationGroup> declarations_procedure_509(const RuleContext& ctx) {
  return declared_parameter_names(ctx, NodeKind::ProcedureSpecification);
}

}  // namespace

// Each row defines `check_<id>` over its declaration rule (whose case settings give the
// declared spelling) and its declaration selector.
#define DECLARED_SPELLING_RULE(id, declaration_rule)                                                \
  void check_##id(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) { \
    check_declared_spelling(ctx, settings, out, #id, #declaration_rule, declarations_##id);        \
  }

DECLARED_SPELLING_RULE(alias_declaration_503, alias_declaration_502)
DECLARED_SPELLING_RULE(architecture_600, generic_007)
DECLARED_SPELLING_RULE(architecture_601, port_010)
DECLARED_SPELLING_RULE(constant_013, constant_004)
DECLARED_SPELLING_RULE(entity_600, generic_007)
DECLARED_SPELLING_RULE(function_010, function_017)
DECLARED_SPELLING_RULE(function_508, function_507)
DECLARED_SPELLING_RULE(procedure_507, procedure_501)
DECLARED_SPELLING_RULE(procedure_509, procedure_508)
DECLARED_SPELLING_RULE(signal_014, signal_004)
DECLARED_SPELLING_RULE(subtype_002, subtype_501)
DECLARED_SPELLING_RULE(type_014, type_004)
DECLARED_SPELLING_RULE(type_501, type_500)
DECLARED_SPELLING_RULE(variable_011, variable_004)

#undef DECLARED_SPELLING_RULE

}  // namespace dulko
