// Signatures where they may and must stand, and operator symbols as designators.
#include "semantic/resolve/resolver.hpp"

#include <iterator>

namespace semantic::detail {

namespace {

// Checks operator symbols used as designators, signatures on aliases, and signatures and
// designators of attribute names. The checks do not call one another: each returns at once when
// reporting() is false, then either reports at the offending token or node or stays silent. Names
// are looked up from the region the caller passes in, and a lookup that gives up never leads to a
// report here. The tables hold lower-case spellings, so text is folded before it is compared with
// them.
constexpr std::string_view operator_symbols[] = {
    "and", "or",  "nand", "nor", "xor", "xnor", "=",   "/=",  "<",   "<=",  ">",   ">=",
    "?=",  "?/=", "?<",   "?<=", "?>",  "?>=",  "sll", "srl", "sla", "sra", "rol", "ror",
    "+",   "-",   "&",    "*",   "/",   "mod",  "rem", "**",  "abs", "not", "??"};

// Predefined attributes whose prefix may not carry a signature: those of values, types,
// arrays and signals. The names of a named entity ('simple_name, 'path_name,
// 'instance_name) and user-defined attributes take one.
constexpr std::string_view value_attributes[] = {
    "base",   "left",     "right",       "high",        "low",        "ascending",     "image",
    "value",  "pos",      "val",         "succ",        "pred",       "leftof",        "rightof",
    "range",  "reverse_range", "length", "element",     "subtype",    "delayed",       "stable",
    "quiet",  "transaction",   "event",  "active",      "last_event", "last_active",   "last_value",
    "driving", "driving_value", "converse", "index",    "designated_subtype", "reflect"};

// The other predefined attributes, of named entities, and those of VHDL-87.
constexpr std::string_view name_attributes[] = {"simple_name", "instance_name", "path_name", "behavior",
                                                "structure"};

// The simple name a whole `Name` node is, or none.
SyntaxToken simple_name(const SyntaxNode& name) {
  const SyntaxNode prefix = treelex::first_child(name);
  if (prefix.is_none() || prefix.kind() != NodeKind::NameDesignatorPrefix) return {};
  // A longer name runs on past its first prefix, so the two ends differ and the caller gets an
  // empty token; only a name that is one identifier and nothing else passes.
  if (treelex::node_text_range(prefix).end != treelex::node_text_range(name).end) return {};
  return part_token(prefix, TokenKind::Identifier);
}

}  // namespace

void Resolver::check_operator_symbol(const SyntaxToken& designator) {
  if (!reporting() || designator.kind() != TokenKind::StringLiteral) return;
  const std::string text = ascii_lower(designator.text());
  // The token text still has its quotes: "AND" is lowered, then five characters minus two leave
  // and, which is in the table. The size test keeps the subtraction from wrapping below zero;
  // shorter text goes straight to the report, and so does an empty pair of quotes, as no entry is
  // empty.
  if (text.size() >= 2) {
    const std::string_view symbol = std::string_view(text).substr(1, text.size() - 2);
    for (std::string_view known : operator_symbols) {
      if (known == symbol) return;
    }
  }
  report_at(Code::InvalidOperatorSymbol, "Invalid operator symbol", designator);
}

void Resolver::check_alias_signature_use(const SyntaxNode& alias, std::uint32_t region) {
  if (!reporting()) return;
  const SyntaxToken name = simple_name(ast::AliasDeclaration(alias).name().syntax());
  if (name.is_none()) return;
  const Lookup found = lookup(region, fold_token(name));
  if (found.status != Lookup::Status::Found || found.decls.empty()) return;
  const SyntaxNode signature = ast::AliasDeclaration(alias).signature().syntax();
  if (signature.is_none()) {
    for (std::uint32_t id : found.decls) {
      const DeclKind kind = collector_->decls()[id].kind;
      // One declaration of another kind is enough to stay silent, so the report below needs every
      // declaration found to be a function, procedure or enumeration literal.
      if (kind != DeclKind::Function && kind != DeclKind::Procedure && kind != DeclKind::EnumLiteral) return;
    }
    report_at(Code::SignatureRequired, "Signature required for alias of subprogram and enum literals", name);
    return;
  }
  // With a signature present, only a name with exactly one declaration is judged. Kinds missing
  // from the switch stay silent, among them an alias, which may itself stand for a subprogram.
  if (found.decls.size() != 1) return;
  switch (collector_->decls()[found.decls[0]].kind) {
    case DeclKind::Constant:
    case DeclKind::Signal:
    case DeclKind::Variable:
    case DeclKind::SharedVariable:
    case DeclKind::File:
    case DeclKind::Type:
    case DeclKind::Subtype:
    case DeclKind::Port:
    case DeclKind::Generic:
    case DeclKind::Parameter:
    case DeclKind::Component:
      report_node(Code::IllegalSignature,
                  describe(found.decls[0]) + " should only have a signature for subprograms and enum literals",
                  signature);
      return;
    default:
      return;
  }
}

void Resolver::check_attribute_signature(const SyntaxNode& attribute, std::uint32_t region) {
  if (!reporting()) return;
  const SyntaxNode signature = ast::AttributeName(attribute).signature().syntax();
  if (signature.is_none()) return;
  const SyntaxToken designator = part_token(attribute, TokenKind::Identifier);
  if (designator.is_none()) return;
  const std::string text = fold_token(designator);
  // Only the value attributes go on: x'length with a signature may be reported, while x'path_name
  // with one returns here.
  if (std::find(std::begin(value_attributes), std::end(value_attributes), text) == std::end(value_attributes)) {
    return;
  }
  // A user-defined attribute of the same name takes a signature.
  const Lookup found = lookup(region, text);
  for (std::uint32_t id : found.decls) {
    if (collector_->decls()[id].kind == DeclKind::Attribute) return;
  }
  // A lookup that gave up cannot rule out a user-defined attribute of this name, so nothing is
  // reported.
  if (found.status == Lookup::Status::GiveUp) return;
  report_node(Code::UnexpectedSignature, "Did not expect signature for '" + text + " attribute", signature);
}

// `x'name` where name is no predefined attribute and nothing declares an attribute of
// that name.
void Resolver::check_attribute_designator(const SyntaxNode& attribute, std::uint32_t region) {
  if (!reporting()) return;
  const SyntaxToken designator = part_token(attribute, TokenKind::Identifier);
  if (designator.is_none()) return;
  const std::string text = fold_token(designator);
  if (std::find(std::begin(value_attributes), std::end(value_attributes), text) != std::end(value_attributes) ||
      std::find(std::begin(name_attributes), std::end(name_attributes), text) != std::end(name_attributes)) {
    return;
  }
  const Lookup found = lookup(region, text);
  // Three outcomes: a name that is found passes whatever it denotes, a lookup that gave up is only
  // counted, and a name that is not found is reported.
  if (found.status == Lookup::Status::GiveUp) count_give_up();
  if (found.status != Lookup::Status::NotFound) return;
  report_lookup_failure(found, designator, text);
}

}  // namespace semantic::detail
