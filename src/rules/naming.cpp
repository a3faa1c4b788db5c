// The naming rules. Names are compared in ASCII lower case, whole names or affixes only.
#include "rules/naming.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "config/path_text.hpp"
#include "config/rule_settings.hpp"
#include "rules/name_collectors.hpp"
#include "rules/node_selectors.hpp"
#include "rules/option_readers.hpp"
#include "rules/rule_context.hpp"
#include "rules/declared_names.hpp"
#include "tokens/token_kind.hpp"
#include "util/ascii_case.hpp"
#include "syntax/children.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace {

// Puts the separator before each item except the first, so {"i_", "o_"} becomes "i_, o_" and an
// empty span gives an empty string. The items are joined as spelled, which lets messages show the
// configured text.
std::string join(std::span<const std::string_view> items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i != 0) out += ", ";
    out += items[i];
  }
  return out;
}

// Places a finding on exactly one token. The caller chooses the message and rule id, while the
// severity comes from the resolved settings, so configuration decides whether the finding counts
// as an error.
Violation token_violation(std::string message, std::string_view rule_id, const SyntaxToken& token,
                          const ResolvedRuleSettings& settings) {
  Violation v;
  v.message = std::move(message);
  v.rule_id = rule_id;
  v.start = treelex::token_text_start(token);
  // The length is taken from the token's own text and not from the lossy UTF-8 copy used in
  // messages, whose size may differ when the source holds malformed bytes.
  v.end = v.start + token.text().size();
  v.severity_error = settings.severity_error;
  return v;
}

// An exact comparison with no case folding of its own. Both sides must already be lowered: the
// lists come from `affix_list_option`, and callers lower the name first, so passing "RTL" would
// not find "rtl".
bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// An absent option and a present one without strings both give an empty `items`, so
// `option_present` has to tell them apart. This lets a configuration switch defaults off: an empty
// `names` list stays empty in `check_use_clause_001` and does not bring std_logic_arith back.
std::vector<std::string> affix_list_option(const ResolvedRuleSettings& settings, std::string_view key,
                                           std::span<const std::string_view> defaults) {
  std::vector<std::string> out;
  const std::vector<std::string_view> items = rule_option_list(settings.options, key);
  if (!items.empty()) {
    for (const std::string_view item : items) out.push_back(ascii_lower(item));
  } else if (!option_present(settings.options, key)) {
    for (const std::string_view item : defaults) out.push_back(ascii_lower(item));
  }
  return out;
}

// Settings are read once, before the loop, and each collected identifier is then judged alone. A
// name passes if it is an exception or carries at least one of the affixes; otherwise it adds one
// finding to `out`, which is only appended to, so earlier findings stay.
void check_affix(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                 std::string_view rule_id, AffixKind kind, std::span<const std::string_view> defaults,
                 TokenSelector collector) {
  const bool prefix = kind == AffixKind::Prefix;
  const std::string_view word = prefix ? "Prefix" : "Suffix";
  const std::string_view key = prefix ? "prefixes" : "suffixes";
  const std::vector<std::string> affixes = affix_list_option(settings, key, defaults);
  // The option is read a second time because `affixes` holds lowered copies, while the message
  // should show the spelling of the configuration: "Sig_" is compared as "sig_" but displayed as
  // "Sig_".
  const std::vector<std::string_view> configured = rule_option_list(settings.options, key);
  std::string shown;
  // Makes the same choice as `affix_list_option`, so the message lists the affixes that are really
  // tested. The two must change together.
  if (!configured.empty()) {
    shown = join(configured);
  } else if (!option_present(settings.options, key)) {
    shown = join(defaults);
  }
  // With no defaults, an absent option exempts nothing. Exceptions are compared as whole names:
  // "clk" exempts CLK but not clk_en.
  const std::vector<std::string> exceptions = affix_list_option(settings, "exceptions", {});
  for (const SyntaxToken& token : collector(ctx)) {
    // The kind is tested here because the collector's result type does not promise plain
    // identifiers; tokens of other kinds are passed over without a finding.
    if (token.kind() != TokenKind::Identifier) continue;
    const std::string name = utf8_lossy(token.text());
    const std::string lowered = ascii_lower(name);
    if (contains(exceptions, lowered)) continue;
    // With an empty affix list this is false for each name, so a present option without strings
    // makes the rule report every identifier that is not an exception.
    const bool matches = std::any_of(affixes.begin(), affixes.end(), [&](const std::string& affix) {
      // An affix must leave at least one character of the name. For the prefix "s_", the name
      // S_Data lowers to "s_data" (6 characters against 2) and matches, while a signal called just
      // "s_" (2 against 2) is reported.
      if (affix.size() >= lowered.size()) return false;
      return prefix ? lowered.starts_with(affix) : lowered.ends_with(affix);
    });
    if (matches) continue;
    out.push_back(token_violation(std::string(word) + " " + name + " with one of the following: " + shown, rule_id,
                                  token, settings));
  }
}

// Each row defines `check_<id>` over its collector and default affixes; for example
// signal_008 passes `signal s_data : bit;` and reports `signal data : bit;`.
#define AFFIX_RULE(id, kind, collector, ...)                                                        \
  void check_##id(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) { \
    static constexpr std::array<std::string_view, std::size({__VA_ARGS__})> defaults{__VA_ARGS__}; \
    check_affix(ctx, settings, out, #id, AffixKind::kind, defaults, collector);                    \
  }

// The id is used twice: it completes the function name and, as text, becomes the rule id in
// findings, so renaming a row changes both. The number of trailing arguments sizes the `defaults`
// array, which is how port_011 gets three alternatives and most rows one. Prefix and suffix rows
// over one collector are independent: s_data passes signal_008 but fails signal_600.
AFFIX_RULE(alias_declaration_600, Prefix, collect_alias_designators, "a_")
AFFIX_RULE(alias_declaration_601, Suffix, collect_alias_designators, "_a")
AFFIX_RULE(block_600, Suffix, collect_block_labels, "_blk")
AFFIX_RULE(block_601, Prefix, collect_block_labels, "blk_")
AFFIX_RULE(constant_015, Prefix, collect_constant_names, "c_")
AFFIX_RULE(constant_600, Suffix, collect_constant_names, "_c")
AFFIX_RULE(function_600, Prefix, collect_function_designators, "f_")
AFFIX_RULE(function_601, Suffix, collect_function_designators, "_f")
AFFIX_RULE(generate_017, Prefix, collect_generate_labels, "gen_")
AFFIX_RULE(generate_600, Suffix, collect_generate_labels, "_gen")
AFFIX_RULE(generate_601, Prefix, collect_generate_parameter_names, "gv_")
AFFIX_RULE(generate_602, Suffix, collect_generate_parameter_names, "_gv")
AFFIX_RULE(generic_020, Prefix, collect_generic_names, "g_")
AFFIX_RULE(generic_600, Suffix, collect_generic_names, "_g")
AFFIX_RULE(generic_map_600, Suffix, collect_generic_map_formals, "_g")
AFFIX_RULE(generic_map_601, Prefix, collect_generic_map_formals, "g_")
AFFIX_RULE(instantiation_600, Suffix, collect_instance_labels, "_inst")
AFFIX_RULE(instantiation_601, Prefix, collect_instance_labels, "inst_")
AFFIX_RULE(interface_incomplete_type_declaration_600, Prefix, collect_generic_type_names, "gt_")
AFFIX_RULE(interface_incomplete_type_declaration_601, Suffix, collect_generic_type_names, "_gt")
AFFIX_RULE(loop_statement_600, Prefix, collect_loop_labels, "loop_")
AFFIX_RULE(loop_statement_601, Suffix, collect_loop_labels, "_loop")
AFFIX_RULE(loop_statement_602, Prefix, collect_loop_parameter_names, "lv_")
AFFIX_RULE(loop_statement_603, Suffix, collect_loop_parameter_names, "_lv")
AFFIX_RULE(package_016, Suffix, collect_package_names, "_pkg")
AFFIX_RULE(package_017, Prefix, collect_package_names, "pkg_")
AFFIX_RULE(package_body_600, Suffix, collect_package_body_names, "_pkg")
AFFIX_RULE(package_body_601, Prefix, collect_package_body_names, "pkg_")
AFFIX_RULE(package_instantiation_600, Suffix, collect_package_instance_names, "_pkg")
AFFIX_RULE(package_instantiation_601, Prefix, collect_package_instance_names, "pkg_")
AFFIX_RULE(port_011, Prefix, collect_port_names, "i_", "o_", "io_")
AFFIX_RULE(port_025, Suffix, collect_port_names, "_i", "_o", "_io")
AFFIX_RULE(port_600, Prefix, collect_in_port_names, "i_")
AFFIX_RULE(port_601, Prefix, collect_out_port_names, "o_")
AFFIX_RULE(port_602, Prefix, collect_inout_port_names, "io_")
AFFIX_RULE(port_603, Prefix, collect_buffer_port_names, "b_")
AFFIX_RULE(port_604, Prefix, collect_linkage_port_names, "l_")
AFFIX_RULE(port_605, Suffix, collect_in_port_names, "_i")
AFFIX_RULE(port_606, Suffix, collect_out_port_names, "_o")
AFFIX_RULE(port_607, Suffix, collect_inout_port_names, "_io")
AFFIX_RULE(port_608, Suffix, collect_buffer_port_names, "_b")
AFFIX_RULE(port_609, Suffix, collect_linkage_port_names, "_l")
AFFIX_RULE(process_036, Prefix, collect_process_labels, "proc_")
AFFIX_RULE(process_600, Suffix, collect_process_labels, "_proc")
AFFIX_RULE(signal_008, Prefix, collect_signal_names, "s_")
AFFIX_RULE(signal_600, Suffix, collect_signal_names, "_s")
AFFIX_RULE(subtype_004, Prefix, collect_subtype_names, "st_")
AFFIX_RULE(subtype_600, Suffix, collect_subtype_names, "_st")
AFFIX_RULE(type_015, Prefix, collect_full_type_names, "t_")
AFFIX_RULE(type_600, Suffix, collect_full_type_names, "_t")
AFFIX_RULE(variable_012, Prefix, collect_variable_names, "v_")
AFFIX_RULE(variable_600, Suffix, collect_variable_names, "_v")

#undef AFFIX_RULE

namespace {

// The array sizes in these lists must equal the number of words. A size that is too large would
// leave empty views at the end, and `reserved_words` calls `front()` on each entry. Words must be
// lower case, because they are compared with lowered names and indexed by their first letter.
constexpr std::array<std::string_view, 97> reserved_1993{
    "abs",       "access",    "after",      "alias",    "all",       "and",       "architecture", "array",
    "assert",    "attribute", "begin",      "block",    "body",      "buffer",    "bus",          "case",
    "component", "configuration", "constant", "disconnect", "downto", "else",   "elsif",        "end",
    "entity",    "exit",      "file",       "for",      "function",  "generate",  "generic",      "group",
    "guarded",   "if",        "impure",     "in",       "inertial",  "inout",     "is",           "label",
    "library",   "linkage",   "literal",    "loop",     "map",       "mod",       "nand",         "new",
    "next",      "nor",       "not",        "null",     "of",        "on",        "open",         "or",
    "others",    "out",       "package",    "port",     "postponed", "procedure", "process",      "pure",
    "range",     "record",    "register",   "reject",   "rem",       "report",    "return",       "rol",
    "ror",       "select",    "severity",   "signal",   "shared",    "sla",       "sll",          "sra",
    "srl",       "subtype",   "then",       "to",       "transport", "type",      "unaffected",   "units",
    "until",     "use",       "variable",   "wait",     "when",      "while",     "with",         "xnor",
    "xor"};
constexpr std::array<std::string_view, 18> reserved_2008{
    "assume",   "assume_guarantee", "context",  "cover",    "default",  "fairness",
    "force",    "parameter",        "property", "protected", "release", "restrict",
    "restrict_guarantee", "sequence", "strong",  "vmode",    "vprop",    "vunit"};
constexpr std::array<std::string_view, 2> reserved_2019{"private", "view"};
constexpr std::array<std::string_view, 13> reserved_ams{"across",    "break",     "limit",    "nature",  "noise",
                                                        "procedural", "quantity", "reference", "spectrum",
                                                        "subnature", "terminal",  "through",  "tolerance"};

// Each reserved word with the lists it is on: 1 VHDL-93, 2 the 2008 additions, 4 the
// rest. No word is on two lists.
struct ReservedWord {
  // A view is enough here, since the words are string literals that live as long as the program.
  std::string_view word;
  int list = 0;
};

// The reserved words by first letter (all begin with a lower-case letter): a name is
// compared with the few words that begin as it does.
const std::array<std::vector<ReservedWord>, 26>& reserved_words() {
  // The table is built on the first call and kept; initialization of a function-local static runs
  // once even if several threads arrive together.
  static const std::array<std::vector<ReservedWord>, 26> by_letter = [] {
    std::array<std::vector<ReservedWord>, 26> all;
    const auto add = [&](std::span<const std::string_view> words, int list) {
      // The first letter gives the slot: "signal" goes to 's' - 'a' = 18. A word beginning with
      // anything outside a to z would index past the array.
      for (std::string_view w : words) all[static_cast<std::size_t>(w.front() - 'a')].push_back({w, list});
    };
    add(reserved_1993, 1);
    add(reserved_2008, 2);
    // Both remaining lists share the number 4, so their words are reported only when no narrower
    // standard is selected.
    add(reserved_2019, 4);
    add(reserved_ams, 4);
    return all;
  }();
  return by_letter;
}

// Worked out at compile time because it sizes the buffer in `check_reserved_001`. The result is
// 18, from "restrict_guarantee". A new list must be added here too, or its longer words would be
// skipped before the lookup.
constexpr std::size_t longest_reserved_word = [] {
  std::size_t longest = 0;
  for (std::string_view w : reserved_1993) longest = std::max(longest, w.size());
  for (std::string_view w : reserved_2008) longest = std::max(longest, w.size());
  for (std::string_view w : reserved_2019) longest = std::max(longest, w.size());
  for (std::string_view w : reserved_ams) longest = std::max(longest, w.size());
  return longest;
}();

// Whether `word` (lower case) is reserved on one of the first `lists` lists.
bool is_reserved(std::string_view word, int lists) {
  // Must come before the table access: it keeps `front()` off an empty view and the index within 0
  // to 25. Names beginning with another character, such as a non-ASCII byte, are answered here.
  if (word.empty() || word.front() < 'a' || word.front() > 'z') return false;
  for (const ReservedWord& w : reserved_words()[static_cast<std::size_t>(word.front() - 'a')]) {
    // The first equal word settles the answer, since no word is on two lists. "context" is on list
    // 2, so it is reserved for `lists` 2 or 4 but not for 1, where 2 <= 1 is false.
    if (w.word.size() == word.size() && w.word == word) return w.list <= lists;
  }
  return false;
}

}  // namespace

void check_reserved_001(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  // 1: VHDL-93 only; 2: with the 2008 additions; 4: every list.
  int lists = 4;
  // An absent option and an unrecognized value both leave `lists` at 4, the widest check. The text
  // is compared exactly, so "2008" selects 2 but "vhdl2008" does not.
  if (const std::string* standard = option_string(settings.options, "standard")) {
    if (*standard == "93" || *standard == "1993") lists = 1;
    if (*standard == "08" || *standard == "2008") lists = 2;
  }
  // Tokens are read by position; a handle is made only for a finding.
  const treelex::TokenList& tokens = ctx.document().tokens;
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    // The cheap tests come first: token kind, then parent kind, and only then the text. The parent
    // test limits the rule to names being declared, so a mere use of such a name adds no second
    // finding.
    if (tokens.kind(at) != TokenKind::Identifier) continue;
    // Every reserved word is short ASCII: a longer name is none, and a byte that is not
    // ASCII never lowers into one.
    if (!is_declaring_kind(tokens.parent_kind(at))) continue;
    const std::string_view text = tokens.text(at);
    // This guards the buffer below as well as saving time: `transform` writes one character per
    // input byte, so a text longer than 18 would run past the end.
    if (text.size() > longest_reserved_word) continue;
    std::array<char, longest_reserved_word> buffer{};
    std::transform(text.begin(), text.end(), buffer.begin(), [](char c) { return ascii_lower(c); });
    // The view takes the length of the text, not of the buffer, whose remaining characters are
    // zeros and would make each shorter word compare unequal.
    const std::string_view lowered(buffer.data(), text.size());
    if (!is_reserved(lowered, lists)) continue;
    out.push_back(token_violation("Invalid use of reserved word " + utf8_lossy(text), "reserved_001", tokens[at],
                                  settings));
  }
}

// An allow list, unlike the two rules below: a name is reported when it is not found. With `names`
// set to "RTL" and "Sim", architecture rtl passes and behav is reported with "RTL, Sim" in the
// message.
void check_architecture_025(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  const std::vector<std::string> names = affix_list_option(settings, "names", {});
  // Without configured names the rule does nothing; going on would report each architecture, since
  // no name can be found in an empty list.
  if (names.empty()) return;
  const std::string shown = join(rule_option_list(settings.options, "names"));
  for (const SyntaxToken& token : identifiers_of_nodes(ctx.nodes(NodeKind::ArchitecturePreamble))) {
    if (contains(names, ascii_lower(utf8_lossy(token.text())))) continue;
    out.push_back(token_violation("Architecture identifier must match a name from this list: " + shown,
                                  "architecture_025", token, settings));
  }
}

// A deny list: a name is reported when it is found. One clause can name several packages, and each
// restricted one gets its own finding on the package part.
void check_use_clause_001(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  static constexpr std::array<std::string_view, 1> defaults{"std_logic_arith"};
  const std::vector<std::string> names = affix_list_option(settings, "names", defaults);
  if (names.empty()) return;
  for (const SyntaxNode& clause : ctx.nodes(NodeKind::UseClause)) {
    const SyntaxNode list = treelex::child_node(clause, NodeKind::NameList);
    if (list.is_none()) continue;
    for (SyntaxElement child : treelex::children(list)) {
      if (!child.is_node(NodeKind::Name)) continue;
      const std::vector<SyntaxToken> parts = name_identifiers(child.as_node());
      // The package is taken to be the second identifier, so `use ieee.std_logic_arith.all` is
      // judged by "std_logic_arith". A name with a single part has nothing to compare. The first
      // part is ignored, so the restriction holds whatever the library is called.
      if (parts.size() < 2) continue;
      const std::string package = utf8_lossy(parts[1].text());
      if (!contains(names, ascii_lower(package))) continue;
      out.push_back(token_violation("Package name is on list of restricted names: " + package, "use_clause_001",
                                    parts[1], settings));
    }
  }
}

// Has no default list, so it stays silent until `names` is configured. Each library in a clause is
// judged alone: with "work" restricted, `library ieee, work;` gives one finding, on work.
void check_library_012(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  const std::vector<std::string> names = affix_list_option(settings, "names", {});
  if (names.empty()) return;
  for (const SyntaxNode& list : ctx.nodes(NodeKind::LogicalNameList)) {
    for (SyntaxElement child : treelex::children(list)) {
      // The list also holds its separators as children; only identifier tokens are names.
      if (!child.is_token(TokenKind::Identifier)) continue;
      const SyntaxToken token = child.as_token();
      const std::string name = utf8_lossy(token.text());
      if (!contains(names, ascii_lower(name))) continue;
      out.push_back(token_violation("Library name is on list of restricted names: " + name, "library_012", token,
                                    settings));
    }
  }
}

}  // namespace dulko
