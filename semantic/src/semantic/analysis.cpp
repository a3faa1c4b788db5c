// The analysis model and its walk. Two passes over every design unit share one walk:
// the first declares (units, declarations, regions, implicit declarations), the second,
// in dependency order, resolves context items, use clauses and names against what the
// first declared. Both passes create regions and declarations in the same order, so the
// second takes them back by position instead of searching for them.
#include "semantic/analysis.hpp"

#include "semantic/text.hpp"
#include "semantic/typing_model.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace semantic::detail {

namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

enum class DeclKind : std::uint8_t {
  Library,
  Entity,
  Architecture,
  Package,
  PackageBody,
  PackageInstance,
  Configuration,
  Context,
  Type,
  Subtype,
  IncompleteType,
  ProtectedType,
  ProtectedBody,
  Constant,
  Signal,
  Variable,
  SharedVariable,
  File,
  Alias,
  Component,
  Attribute,
  Group,
  GroupTemplate,
  Function,
  Procedure,
  EnumLiteral,
  PhysicalUnit,
  Label,
  LoopParameter,
  GenerateParameter,
  Generic,
  Port,
  Parameter,
  GenericType,
  GenericSubprogram,
  GenericPackage,
  RecordElement,
};

std::string_view kind_word(DeclKind kind) {
  switch (kind) {
    case DeclKind::Library: return "library";
    case DeclKind::Entity: return "entity";
    case DeclKind::Architecture: return "architecture";
    case DeclKind::Package: return "package";
    case DeclKind::PackageBody: return "package body";
    case DeclKind::PackageInstance: return "package instance";
    case DeclKind::Configuration: return "configuration";
    case DeclKind::Context: return "context";
    case DeclKind::Type: return "type";
    case DeclKind::Subtype: return "subtype";
    case DeclKind::IncompleteType: return "type";
    case DeclKind::ProtectedType: return "protected type";
    case DeclKind::ProtectedBody: return "protected type body";
    case DeclKind::Constant: return "constant";
    case DeclKind::Signal: return "signal";
    case DeclKind::Variable: return "variable";
    case DeclKind::SharedVariable: return "shared variable";
    case DeclKind::File: return "file";
    case DeclKind::Alias: return "alias";
    case DeclKind::Component: return "component";
    case DeclKind::Attribute: return "attribute";
    case DeclKind::Group: return "group";
    case DeclKind::GroupTemplate: return "group template";
    case DeclKind::Function: return "function";
    case DeclKind::Procedure: return "procedure";
    case DeclKind::EnumLiteral: return "enum literal";
    case DeclKind::PhysicalUnit: return "physical unit";
    case DeclKind::Label: return "label";
    case DeclKind::LoopParameter: return "loop parameter";
    case DeclKind::GenerateParameter: return "generate parameter";
    case DeclKind::Generic: return "generic";
    case DeclKind::Port: return "port";
    case DeclKind::Parameter: return "parameter";
    case DeclKind::GenericType: return "generic type";
    case DeclKind::GenericSubprogram: return "generic subprogram";
    case DeclKind::GenericPackage: return "generic package";
    case DeclKind::RecordElement: return "element";
  }
  return "declaration";
}

bool is_package_like(DeclKind kind) {
  return kind == DeclKind::Package || kind == DeclKind::PackageInstance ||
         kind == DeclKind::GenericPackage;
}

// What a type is made of, which decides its implicit operations.
enum class TypeShape : std::uint8_t { Any, Enumeration, Numeric, Physical, Array, Record, Access, File };

// Calls `add` with the name of every operation a type of `shape` has without declaring it.
template <class F>
void implicit_operations(std::string_view type, TypeShape shape, bool bit_elements, F&& add) {
  static constexpr std::string_view relational[] = {"\"=\"", "\"/=\"", "\"<\"", "\"<=\"",
                                                    "\">\"", "\">=\""};
  static constexpr std::string_view arithmetic[] = {"\"+\"", "\"-\"", "\"*\"", "\"/\"",
                                                    "\"abs\"", "\"mod\"", "\"rem\"", "\"**\""};
  static constexpr std::string_view logical[] = {"\"and\"", "\"or\"", "\"nand\"", "\"nor\"",
                                                 "\"xor\"", "\"xnor\"", "\"not\""};
  static constexpr std::string_view shifts[] = {"\"sll\"", "\"srl\"", "\"sla\"",
                                                "\"sra\"", "\"rol\"", "\"ror\""};
  static constexpr std::string_view matching[] = {"\"?=\"", "\"?/=\"", "\"?<\"",
                                                  "\"?<=\"", "\"?>\"", "\"?>=\""};
  static constexpr std::string_view bit_strings[] = {
      "to_bstring", "to_binary_string", "to_ostring", "to_octal_string", "to_hstring",
      "to_hex_string"};
  static constexpr std::string_view file_operations[] = {"file_open", "file_close", "read",
                                                         "write", "endfile", "flush"};
  if (shape == TypeShape::Access) {
    add("deallocate");
    add(relational[0]);
    add(relational[1]);
    return;
  }
  if (shape == TypeShape::File) {
    for (std::string_view op : file_operations) add(op);
    return;
  }
  for (std::string_view op : relational) add(op);
  if (shape == TypeShape::Record) return;
  add("minimum");
  add("maximum");
  add("to_string");
  add("\"??\"");
  if (shape == TypeShape::Numeric || shape == TypeShape::Physical || shape == TypeShape::Any) {
    for (std::string_view op : arithmetic) add(op);
  }
  if (shape == TypeShape::Enumeration || shape == TypeShape::Any) {
    for (std::string_view op : logical) add(op);
    for (std::string_view op : matching) add(op);
    if (type == "bit" || type == "boolean") {
      add("rising_edge");
      add("falling_edge");
    }
  }
  if (shape == TypeShape::Array || shape == TypeShape::Any) {
    add("\"&\"");
    for (std::string_view op : logical) add(op);
    for (std::string_view op : shifts) add(op);
    for (std::string_view op : matching) add(op);
    if (bit_elements || shape == TypeShape::Any) {
      for (std::string_view name : bit_strings) add(name);
    }
  }
}

struct Decl {
  DeclKind kind = DeclKind::Constant;
  bool overloadable = false;
  bool implicit = false;
  bool is_body = false;           // a subprogram body (completes a declaration)
  bool deferred = false;          // a constant without value
  bool sequential_label = false;  // labels of sequential statements are not checked
  bool has_value = false;         // a constant with value
  bool unit_name = false;         // a design unit, seen inside itself
  bool unnamed = false;           // not found by its name (a nested package body)
  std::uint32_t region = none;    // where it is declared
  std::uint32_t inner = none;     // the region it opens (units, packages, components ...)
  std::uint32_t library = none;   // a library or design unit: its library
  std::uint32_t type_of = none;   // literals and units: their type
  TypeShape shape = TypeShape::Any;  // types: what they are made of
  bool bit_elements = false;      // array types of bit
  std::uint32_t source = none;    // none for implicit declarations
  std::uint64_t start = 0;        // the name token's text range
  std::uint64_t end = 0;
  std::string name;
  std::string signature;  // overloadables: "[a, b return c]"; "?" when unknown
  std::string object_class;  // interface objects: "signal", "constant", "variable", "file"
  std::uint32_t value_type = none;  // objects, subtypes, functions: the base type; types: themselves
  bool uninstantiated = false;      // a subprogram with a generic list of its own
  bool constrained = false;         // subtypes: with index constraints
};

enum class UseKind : std::uint8_t { AllOf, Single, LibraryAll, Opaque };

struct UseItem {
  UseKind kind = UseKind::Opaque;
  std::uint32_t target = none;  // AllOf: region; LibraryAll: library
  std::string name;             // Single: the name made visible
  std::vector<std::uint32_t> decls;
  std::uint32_t source = none;  // the use clause's name, for related items
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

enum class RegionKind : std::uint8_t {
  Context,
  Entity,
  Architecture,
  Package,
  PackageBody,
  Configuration,
  Process,
  Subprogram,
  Block,
  Generate,
  Loop,
  Record,
  ProtectedType,
  ProtectedBody,
  Component,
  Other,
};

struct Region {
  RegionKind kind = RegionKind::Other;
  std::uint32_t parent = none;
  std::uint32_t extends = none;
  bool complete = true;
  std::unordered_map<std::string, std::vector<std::uint32_t>> names;
  std::vector<const std::string*> order;  // the keys of `names` in order of first declaration
  std::vector<UseItem> uses;
};

struct Library {
  std::string name;
  std::unordered_map<std::string, std::uint32_t> primaries;  // name -> unit index
};

struct Unit {
  DeclKind kind = DeclKind::Entity;
  std::string name;
  std::string primary;  // architecture, body, configuration: the primary unit's name
  std::uint32_t library = none;
  std::uint32_t source = none;
  std::uint32_t decl = none;
  std::uint32_t context_region = none;
  std::uint32_t region = none;
  SyntaxNode node;  // the DesignUnit
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool processed = false;
  std::vector<std::uint32_t> regions;  // created in walk order
  std::vector<std::uint32_t> decls;
};

struct SourceInfo {
  const Source* source = nullptr;
  std::uint32_t library = none;
  std::vector<std::uint64_t> line_starts;
  bool has_parse_errors = false;
};

// A name as the analysis found it.
struct Lookup {
  enum class Status : std::uint8_t { Found, NotFound, GiveUp, Conflict } status = Status::NotFound;
  std::vector<std::uint32_t> decls;
  std::vector<const UseItem*> conflicting_uses;
};

struct UnitEdge {
  std::uint32_t from = none;
  std::uint32_t to = none;
  std::uint32_t source = none;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

std::string fold_token(const SyntaxToken& token) {
  const std::string_view text = token.text();
  if (token.kind() == TokenKind::CharacterLiteral) return std::string(text);
  if (token.kind() == TokenKind::Identifier && !text.empty() && text.front() == '\\') {
    return std::string(text);
  }
  return ascii_lower(text);
}

template <class F>
void for_each_node(const SyntaxNode& node, F&& f) {
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (SyntaxNode child = treelex::children_next_node(it); !child.is_none();
       child = treelex::children_next_node(it)) {
    f(child);
  }
}

template <class F>
void for_each_token(const SyntaxNode& node, F&& f) {
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (treelex::SyntaxElement child = treelex::children_with_tokens_next(it); !child.is_none();
       child = treelex::children_with_tokens_next(it)) {
    if (child.is_token()) f(child.as_token());
  }
}

SyntaxNode child_of(const SyntaxNode& node, NodeKind kind) {
  if (node.is_none()) return {};
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (SyntaxNode child = treelex::children_next_node(it); !child.is_none();
       child = treelex::children_next_node(it)) {
    if (child.kind() == kind) return child;
  }
  return {};
}

SyntaxToken token_of(const SyntaxNode& node, TokenKind kind) {
  SyntaxToken found;
  if (node.is_none()) return found;
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (treelex::SyntaxElement child = treelex::children_with_tokens_next(it); !child.is_none();
       child = treelex::children_with_tokens_next(it)) {
    if (child.is_token(kind)) return child.as_token();
  }
  return found;
}

// The designator in a subprogram's header: an identifier or an operator symbol.
SyntaxToken designator_of(const SyntaxNode& spec) {
  SyntaxToken token = token_of(spec, TokenKind::Identifier);
  if (token.is_none()) token = token_of(spec, TokenKind::StringLiteral);
  return token;
}

bool is_expression_kind(NodeKind kind) {
  switch (kind) {
    case NodeKind::LiteralExpression:
    case NodeKind::PhysicalLiteralExpression:
    case NodeKind::UnaryExpression:
    case NodeKind::BinaryExpression:
    case NodeKind::ParenthesizedExpressionOrAggregate:
    case NodeKind::Allocator:
    case NodeKind::NameExpression:
    case NodeKind::QualifiedExpression:
    case NodeKind::Name:
      return true;
    default:
      return false;
  }
}

bool is_concurrent_statement(NodeKind kind) {
  switch (kind) {
    case NodeKind::BlockStatement:
    case NodeKind::ProcessStatement:
    case NodeKind::ConcurrentProcedureCallOrComponentInstantiationStatement:
    case NodeKind::ConcurrentAssertionStatement:
    case NodeKind::ConcurrentSimpleSignalAssignment:
    case NodeKind::ConcurrentConditionalSignalAssignment:
    case NodeKind::ConcurrentSelectedSignalAssignment:
    case NodeKind::ComponentInstantiationStatement:
    case NodeKind::ForGenerateStatement:
    case NodeKind::IfGenerateStatement:
    case NodeKind::CaseGenerateStatement:
      return true;
    default:
      return false;
  }
}

// The type mark of a subtype indication or name as written, folded and without blanks;
// empty when it is more than a (selected) name, so that it never makes two profiles equal.
std::string type_mark_text(const SyntaxNode& name) {
  if (name.is_none() || name.kind() != NodeKind::Name) return {};
  std::string text;
  bool first = true;
  bool plain = true;
  for_each_node(name, [&](const SyntaxNode& part) {
    if (!plain) return;
    if (first) {
      first = false;
      SyntaxToken token = token_of(part, TokenKind::Identifier);
      if (part.kind() != NodeKind::NameDesignatorPrefix || token.is_none()) {
        plain = false;
        return;
      }
      text = fold_token(token);
    } else if (part.kind() == NodeKind::SelectedName) {
      SyntaxToken token = token_of(part, TokenKind::Identifier);
      if (token.is_none()) {
        plain = false;
        return;
      }
      text += '.';
      text += fold_token(token);
    } else if (part.kind() == NodeKind::AttributeName) {
      plain = false;
    }
    // Constraints (index or range) do not change the type mark.
  });
  return plain ? text : std::string();
}

SyntaxNode subtype_mark(const SyntaxNode& indication) {
  return child_of(indication, NodeKind::Name);
}

// The names a phase-one scan takes for dependencies: `lib.unit` of a use clause or context
// reference.
struct DependencyName {
  std::string library;
  std::string unit;
  SyntaxToken at;
};

std::vector<DependencyName> dependency_names(const SyntaxNode& name_list) {
  std::vector<DependencyName> out;
  for_each_node(name_list, [&](const SyntaxNode& name) {
    if (name.kind() != NodeKind::Name) return;
    SyntaxNode prefix;
    SyntaxNode second;
    for_each_node(name, [&](const SyntaxNode& part) {
      if (prefix.is_none()) {
        prefix = part;
      } else if (second.is_none()) {
        second = part;
      }
    });
    if (prefix.is_none() || second.is_none() || second.kind() != NodeKind::SelectedName) return;
    SyntaxToken lib = token_of(prefix, TokenKind::Identifier);
    SyntaxToken unit = token_of(second, TokenKind::Identifier);
    if (lib.is_none() || unit.is_none()) return;
    out.push_back({fold_token(lib), fold_token(unit), unit});
  });
  return out;
}

class Analyser {
 public:
  explicit Analyser(const std::vector<AnalysisSource>& inputs) {
    for (const AnalysisSource& input : inputs) {
      SourceInfo info;
      info.source = input.source;
      info.library = library_index(input.library);
      info.has_parse_errors = !input.source->parse_errors.empty();
      info.line_starts.push_back(0);
      const std::string& text = input.source->text;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') info.line_starts.push_back(i + 1);
      }
      sources_.push_back(std::move(info));
    }
  }

  AnalysisResult run() {
    // Phase one: every unit of every source declares what it holds. About one declaration
    // (implicit ones included) comes with every 20 bytes of text.
    std::size_t bytes = 0;
    for (const SourceInfo& info : sources_) bytes += info.source->text.size();
    decls_.reserve(bytes / 20);
    for (std::uint32_t s = 0; s < sources_.size(); ++s) declare_units(s);
    link_units();
    find_standard_types();
    std::vector<std::uint32_t> order = unit_order();
    standard_first(order);
    // Phase two: resolve, in dependency order.
    phase_two_ = true;
    for (std::uint32_t u : order) resolve_unit(u);
    check_declarations();
    AnalysisResult result;
    result.statistics = stats_;
    result.statistics.design_units = units_.size();
    result.statistics.declarations = decls_.size();
    result.statistics.regions = regions_.size();
    std::vector<std::pair<std::uint32_t, Diagnostic>> keyed = std::move(diagnostics_);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first < b.first;
      const Position& pa = a.second.range.start;
      const Position& pb = b.second.range.start;
      if (pa.line != pb.line) return pa.line < pb.line;
      return pa.character < pb.character;
    });
    std::unordered_set<std::string> seen;
    for (auto& entry : keyed) {
      Diagnostic& diagnostic = entry.second;
      // A source in two libraries is analysed twice; its findings are reported once.
      std::string key = diagnostic.range.file.string() + ':' +
                        std::to_string(diagnostic.range.start.line) +
                        ':' + std::to_string(diagnostic.range.start.character) + ':' +
                        std::string(code_name(diagnostic.code)) + ':' + diagnostic.message;
      if (!seen.insert(std::move(key)).second) continue;
      result.diagnostics.push_back(std::move(diagnostic));
    }
    std::vector<std::uint32_t> calling(self_calling_.begin(), self_calling_.end());
    std::sort(calling.begin(), calling.end());
    std::unordered_set<std::string> reported;
    for (std::uint32_t id : calling) {
      const Decl& decl = decls_[id];
      SelfCallingSubprogram found{decl.name, range(decl.source, decl.start, decl.end)};
      // A source in two libraries is walked twice.
      const std::string key = found.name_range.file.string() + ':' + std::to_string(decl.start);
      if (reported.insert(key).second) result.self_calling.push_back(std::move(found));
    }
    return result;
  }

 private:
  // ---- Arena -------------------------------------------------------------------------

  std::uint32_t library_index(std::string_view name) {
    for (std::uint32_t i = 0; i < libraries_.size(); ++i) {
      if (libraries_[i].name == name) return i;
    }
    libraries_.push_back({std::string(name), {}});
    return static_cast<std::uint32_t>(libraries_.size() - 1);
  }

  std::uint32_t find_library(std::string_view name) const {
    for (std::uint32_t i = 0; i < libraries_.size(); ++i) {
      if (libraries_[i].name == name) return i;
    }
    return none;
  }

  // Phase one creates the region; phase two takes it back in the same order.
  std::uint32_t open_region(RegionKind kind, std::uint32_t parent) {
    Unit& unit = units_[current_unit_];
    if (phase_two_) {
      const std::uint32_t id = unit.regions[region_cursor_++];
      return id;
    }
    Region region;
    region.kind = kind;
    region.parent = parent;
    // What a broken source declares is not known in full.
    region.complete = !sources_[current_source_].has_parse_errors;
    regions_.push_back(std::move(region));
    const auto id = static_cast<std::uint32_t>(regions_.size() - 1);
    unit.regions.push_back(id);
    return id;
  }

  std::uint32_t add_decl(Decl&& decl) {
    if (phase_two_) return next_decl();
    const std::uint32_t id = register_decl(std::move(decl));
    units_[current_unit_].decls.push_back(id);
    return id;
  }

  // Enters a declaration into the arena and its region, outside the walk order.
  std::uint32_t register_decl(Decl&& decl) {
    const std::uint32_t region = decl.region;
    // Literals, units and implicit operations follow their type's declaration directly.
    const auto id = static_cast<std::uint32_t>(decls_.size());
    if (decl.kind == DeclKind::Type || decl.kind == DeclKind::GenericType) {
      last_type_ = id;
    } else if (decl.kind == DeclKind::EnumLiteral || decl.kind == DeclKind::PhysicalUnit) {
      decl.type_of = last_type_;
    }
    if (region != none && !decl.unnamed) {
      auto [it, inserted] = regions_[region].names.try_emplace(decl.name);
      if (inserted) regions_[region].order.push_back(&it->first);
      it->second.push_back(id);
    }
    decls_.push_back(std::move(decl));
    return id;
  }

  // The declaration phase two takes back in walk order.
  std::uint32_t next_decl() { return units_[current_unit_].decls[decl_cursor_++]; }

  std::uint32_t declare(DeclKind kind, const SyntaxToken& token, std::uint32_t region,
                        bool overloadable = false) {
    if (phase_two_) return next_decl();
    Decl decl;
    decl.kind = kind;
    decl.overloadable = overloadable;
    decl.region = region;
    decl.source = current_source_;
    decl.name = fold_token(token);
    const treelex::TextRange range = treelex::token_text_range(token);
    decl.start = range.start;
    decl.end = range.end;
    return add_decl(std::move(decl));
  }

  void declare_implicit(std::string_view name, std::uint32_t region) {
    Region& target = regions_[region];
    auto it = target.names.find(std::string(name));
    if (it != target.names.end()) {
      for (std::uint32_t id : it->second) {
        if (decls_[id].implicit && decls_[id].kind == DeclKind::Function) return;
      }
    }
    Decl decl;
    decl.kind = DeclKind::Function;
    decl.overloadable = true;
    decl.implicit = true;
    decl.region = region;
    decl.name = name;
    decl.signature = "?";
    register_decl(std::move(decl));
  }

  // ---- Positions and diagnostics --------------------------------------------------------

  Position position(std::uint32_t source, std::uint64_t offset) const {
    const SourceInfo& info = sources_[source];
    const auto it = std::upper_bound(info.line_starts.begin(), info.line_starts.end(), offset);
    const std::size_t line = static_cast<std::size_t>(it - info.line_starts.begin()) - 1;
    const std::string& text = info.source->text;
    std::uint32_t character = 0;
    const std::size_t end = std::min<std::size_t>(offset, text.size());
    for (std::size_t i = info.line_starts[line]; i < end; ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++character;
    }
    return {static_cast<std::uint32_t>(line), character};
  }

  SourceRange range(std::uint32_t source, std::uint64_t start, std::uint64_t end) const {
    return {sources_[source].source->path, position(source, start), position(source, end)};
  }

  void report(Code code, std::string message, std::uint32_t source, std::uint64_t start,
              std::uint64_t end, std::vector<RelatedItem> related = {}) {
    Diagnostic diagnostic;
    diagnostic.code = code;
    diagnostic.message = std::move(message);
    diagnostic.range = range(source, start, end);
    diagnostic.related = std::move(related);
    diagnostics_.emplace_back(source, std::move(diagnostic));
  }

  void report_at(Code code, std::string message, const SyntaxToken& token,
                 std::vector<RelatedItem> related = {}) {
    const treelex::TextRange r = treelex::token_text_range(token);
    report(code, std::move(message), current_source_, r.start, r.end, std::move(related));
  }

  void report_node(Code code, std::string message, const SyntaxNode& node) {
    const treelex::TextRange r = treelex::node_text_range(node);
    report(code, std::move(message), current_source_, r.start, r.end);
  }

  RelatedItem related_at_decl(std::uint32_t id, std::string message) const {
    const Decl& decl = decls_[id];
    return {range(decl.source, decl.start, decl.end), std::move(message)};
  }

  bool reporting() const { return !sources_[current_source_].has_parse_errors; }

  static std::string quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

  std::string describe(std::uint32_t id) const {
    const Decl& decl = decls_[id];
    return std::string(kind_word(decl.kind)) + " '" + decl.name + "'";
  }

  // ---- Phase one: units ---------------------------------------------------------------

  void declare_units(std::uint32_t s) {
    const SourceInfo& info = sources_[s];
    if (info.source->root.is_none()) return;
    for_each_node(info.source->root, [&](const SyntaxNode& unit_node) {
      if (unit_node.kind() != NodeKind::DesignUnit) return;
      SyntaxNode library_unit;
      SyntaxNode context;
      for_each_node(unit_node, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::ContextClause) {
          context = part;
        } else {
          library_unit = part;
        }
      });
      if (library_unit.is_none()) {
        report_unassociated(s, context);
        return;
      }
      Unit unit;
      unit.source = s;
      unit.library = info.library;
      unit.node = unit_node;
      if (!unit_header(library_unit, unit)) return;
      units_.push_back(std::move(unit));
      current_unit_ = static_cast<std::uint32_t>(units_.size() - 1);
      current_source_ = s;
      walk_unit(current_unit_);
    });
  }

  void report_unassociated(std::uint32_t s, const SyntaxNode& context) {
    if (context.is_none()) return;
    for_each_node(context, [&](const SyntaxNode& item) {
      std::string_view what;
      switch (item.kind()) {
        case NodeKind::LibraryClause: what = "Library clause"; break;
        case NodeKind::UseClauseContextItem: what = "Use clause"; break;
        case NodeKind::ContextReference: what = "Context reference"; break;
        default: return;
      }
      const treelex::TextRange r = treelex::node_text_range(item);
      report(Code::UnassociatedContext,
             std::string(what) + " not associated with any design unit", s, r.start, r.end);
    });
  }

  // Fills the unit's kind, names and name position; false for a unit without a name.
  bool unit_header(const SyntaxNode& library_unit, Unit& unit) {
    SyntaxNode preamble;
    SyntaxNode primary_name;
    switch (library_unit.kind()) {
      case NodeKind::EntityDeclaration:
        unit.kind = DeclKind::Entity;
        preamble = child_of(library_unit, NodeKind::EntityDeclarationPreamble);
        break;
      case NodeKind::ArchitectureBody:
        unit.kind = DeclKind::Architecture;
        preamble = child_of(library_unit, NodeKind::ArchitecturePreamble);
        primary_name = child_of(preamble, NodeKind::Name);
        break;
      case NodeKind::ConfigurationDeclaration:
        unit.kind = DeclKind::Configuration;
        preamble = child_of(library_unit, NodeKind::ConfigurationDeclarationPreamble);
        primary_name = child_of(preamble, NodeKind::Name);
        break;
      case NodeKind::ContextDeclaration:
        unit.kind = DeclKind::Context;
        preamble = child_of(library_unit, NodeKind::ContextDeclarationPreamble);
        break;
      case NodeKind::PrimaryUnitPackageDeclaration:
        unit.kind = DeclKind::Package;
        preamble = child_of(treelex::first_child(library_unit), NodeKind::PackagePreamble);
        break;
      case NodeKind::PackageInstantiationDeclarationPrimaryUnit:
        unit.kind = DeclKind::PackageInstance;
        preamble = child_of(treelex::first_child(library_unit),
                            NodeKind::PackageInstantiationPreamble);
        break;
      case NodeKind::SecondaryUnitPackageBody:
        unit.kind = DeclKind::PackageBody;
        preamble = child_of(treelex::first_child(library_unit), NodeKind::PackageBodyPreamble);
        break;
      default:
        return false;
    }
    SyntaxToken name = token_of(preamble, TokenKind::Identifier);
    if (name.is_none()) return false;
    unit.name = fold_token(name);
    const treelex::TextRange r = treelex::token_text_range(name);
    unit.start = r.start;
    unit.end = r.end;
    if (unit.kind == DeclKind::PackageBody) unit.primary = unit.name;
    if (!primary_name.is_none()) {
      // `architecture a of work.e` is not legal; the entity is the last simple name.
      std::string text = type_mark_text(primary_name);
      const std::size_t dot = text.rfind('.');
      unit.primary = dot == std::string::npos ? text : text.substr(dot + 1);
    }
    return true;
  }

  // ---- The walk shared by both phases -----------------------------------------------------

  void walk_unit(std::uint32_t u) {
    current_unit_ = u;
    region_cursor_ = 0;
    decl_cursor_ = 0;
    Unit& unit0 = units_[u];
    current_source_ = unit0.source;
    const SyntaxNode unit_node = unit0.node;
    SyntaxNode library_unit;
    SyntaxNode context;
    for_each_node(unit_node, [&](const SyntaxNode& part) {
      if (part.kind() == NodeKind::ContextClause) {
        context = part;
      } else {
        library_unit = part;
      }
    });
    const std::uint32_t context_region = open_region(RegionKind::Context, none);
    units_[u].context_region = context_region;
    implicit_context(u, context_region);
    if (!context.is_none()) walk_context_clause(context, context_region);

    const DeclKind kind = units_[u].kind;
    RegionKind region_kind = RegionKind::Other;
    switch (kind) {
      case DeclKind::Entity: region_kind = RegionKind::Entity; break;
      case DeclKind::Architecture: region_kind = RegionKind::Architecture; break;
      case DeclKind::Package: region_kind = RegionKind::Package; break;
      case DeclKind::PackageBody: region_kind = RegionKind::PackageBody; break;
      case DeclKind::Configuration: region_kind = RegionKind::Configuration; break;
      default: region_kind = RegionKind::Other; break;
    }
    const std::uint32_t region = open_region(region_kind, context_region);
    units_[u].region = region;
    if (!phase_two_) {
      Decl decl;
      decl.kind = kind;
      decl.unit_name = true;
      // An instance's declarations are its generic package's, known once it is resolved.
      decl.inner = kind == DeclKind::PackageInstance ? none : region;
      decl.library = units_[u].library;
      decl.source = units_[u].source;
      decl.start = units_[u].start;
      decl.end = units_[u].end;
      decl.name = units_[u].name;
      decls_.push_back(std::move(decl));
      units_[u].decl = static_cast<std::uint32_t>(decls_.size() - 1);
      // A unit's name is visible inside it (and, through the extension, in its secondaries).
      auto [it, inserted] = regions_[context_region].names.try_emplace(units_[u].name);
      if (inserted) regions_[context_region].order.push_back(&it->first);
      it->second.push_back(units_[u].decl);
    }
    switch (library_unit.kind()) {
      case NodeKind::EntityDeclaration:
        walk_children(library_unit, region);
        break;
      case NodeKind::ArchitectureBody:
        for_each_node(library_unit, [&](const SyntaxNode& part) {
          if (part.kind() == NodeKind::ArchitecturePreamble) {
            if (phase_two_) check_primary_name(u, child_of(part, NodeKind::Name));
          } else {
            walk(part, region);
          }
        });
        break;
      case NodeKind::ConfigurationDeclaration:
        walk_configuration(library_unit, region);
        break;
      case NodeKind::ContextDeclaration: {
        SyntaxNode clause = child_of(library_unit, NodeKind::ContextClause);
        if (!clause.is_none()) walk_context_clause(clause, context_region);
        break;
      }
      case NodeKind::PrimaryUnitPackageDeclaration:
        walk_package(treelex::first_child(library_unit), region);
        break;
      case NodeKind::PackageInstantiationDeclarationPrimaryUnit:
        if (phase_two_) {
          instantiate(units_[u].decl, treelex::first_child(library_unit), context_region);
        }
        break;
      case NodeKind::SecondaryUnitPackageBody: {
        SyntaxNode body = treelex::first_child(library_unit);
        if (phase_two_) check_body_has_package(u, body);
        for_each_node(body, [&](const SyntaxNode& part) {
          if (part.kind() == NodeKind::PackageBodyDeclarativePart) walk_children(part, region);
        });
        break;
      }
      default:
        break;
    }
  }

  // `library std, work; use std.standard.all;` in front of every unit.
  void implicit_context(std::uint32_t u, std::uint32_t region) {
    const std::uint32_t std_library = find_library("std");
    Decl std_decl;
    std_decl.kind = DeclKind::Library;
    std_decl.implicit = true;
    std_decl.region = region;
    std_decl.name = "std";
    std_decl.library = std_library;
    add_decl(std::move(std_decl));
    Decl work;
    work.kind = DeclKind::Library;
    work.implicit = true;
    work.region = region;
    work.name = "work";
    work.library = units_[u].library;
    add_decl(std::move(work));
    if (!phase_two_) return;
    const bool is_standard = std_library != none && units_[u].library == std_library &&
                             units_[u].name == "standard";
    if (is_standard) return;
    UseItem item;
    if (std_library != none) {
      auto it = libraries_[std_library].primaries.find("standard");
      if (it != libraries_[std_library].primaries.end()) {
        item.kind = UseKind::AllOf;
        item.target = units_[it->second].region;
      }
    }
    regions_[region].uses.push_back(std::move(item));
  }

  void walk_context_clause(const SyntaxNode& clause, std::uint32_t region) {
    for_each_node(clause, [&](const SyntaxNode& item) {
      switch (item.kind()) {
        case NodeKind::LibraryClause:
          walk_library_clause(item, region);
          break;
        case NodeKind::UseClauseContextItem:
          walk_use_clause(treelex::first_child(item), region);
          break;
        case NodeKind::ContextReference:
          walk_context_reference(item, region);
          break;
        default:
          break;
      }
    });
  }

  void walk_library_clause(const SyntaxNode& clause, std::uint32_t region) {
    SyntaxNode names = child_of(clause, NodeKind::LogicalNameList);
    for_each_token(names, [&](const SyntaxToken& token) {
      if (token.kind() != TokenKind::Identifier) return;
      const std::uint32_t id = declare(DeclKind::Library, token, region);
      const std::string name = fold_token(token);
      if (!phase_two_) {
        decls_[id].library = name == "work" ? units_[current_unit_].library : find_library(name);
        return;
      }
      if (!reporting()) return;
      if (name == "work") {
        report_at(Code::UnnecessaryWorkLibrary,
                  "Library clause not necessary for current working library", token);
      } else if (decls_[id].library == none) {
        report_at(Code::Unresolved, "No such library " + quoted(name), token);
      }
    });
  }

  void walk_use_clause(const SyntaxNode& clause, std::uint32_t region) {
    if (clause.is_none()) return;
    SyntaxNode names = child_of(clause, NodeKind::NameList);
    if (!phase_two_) {
      record_dependencies(names);
      return;
    }
    for_each_node(names, [&](const SyntaxNode& name) {
      if (name.kind() != NodeKind::Name) return;
      UseItem item = resolve_use(name, region);
      std::vector<UseItem>& uses = regions_[region].uses;
      if (item.kind == UseKind::Single) add_type_companions(item, uses);
      uses.push_back(std::move(item));
    });
  }

  void walk_context_reference(const SyntaxNode& reference, std::uint32_t region) {
    SyntaxNode names = child_of(reference, NodeKind::NameList);
    if (!phase_two_) {
      record_dependencies(names);
      return;
    }
    for_each_node(names, [&](const SyntaxNode& name) {
      if (name.kind() != NodeKind::Name) return;
      std::uint32_t unit_decl = none;
      const Chain chain = resolve_chain(name, region);
      if (chain.status == Lookup::Status::Found && chain.decls.size() == 1 &&
          decls_[chain.decls[0]].kind == DeclKind::Context) {
        unit_decl = chain.decls[0];
      }
      if (unit_decl == none) {
        // Unknown context: everything it might have made visible is unknown.
        regions_[region].uses.push_back(UseItem{});
        return;
      }
      const Unit* context_unit = unit_of_decl(unit_decl);
      if (context_unit == nullptr || !context_unit->processed) {
        regions_[region].uses.push_back(UseItem{});
        return;
      }
      // A context reference stands for its items: its libraries and its use clauses.
      const Region& source = regions_[context_unit->context_region];
      for (const std::string* n : source.order) {
        for (std::uint32_t id : source.names.at(*n)) {
          if (decls_[id].kind != DeclKind::Library || decls_[id].implicit) continue;
          auto [it, inserted] = regions_[region].names.try_emplace(*n);
          if (inserted) regions_[region].order.push_back(&it->first);
          if (std::find(it->second.begin(), it->second.end(), id) == it->second.end()) {
            it->second.push_back(id);
          }
        }
      }
      for (const UseItem& use : source.uses) regions_[region].uses.push_back(use);
    });
  }

  void record_dependencies(const SyntaxNode& names) {
    for (DependencyName& dep : dependency_names(names)) {
      pending_edges_.push_back({current_unit_, std::move(dep.library), std::move(dep.unit),
                                treelex::token_text_range(dep.at)});
    }
  }

  void walk_children(const SyntaxNode& node, std::uint32_t region) {
    for_each_node(node, [&](const SyntaxNode& child) { walk(child, region); });
  }

  // Interface lists say what their objects are.
  enum class InterfaceContext : std::uint8_t { Generic, Port, Parameter };

  void walk_interface_list(const SyntaxNode& list, std::uint32_t region, InterfaceContext context,
                           std::vector<std::string>* profile) {
    for_each_node(list, [&](const SyntaxNode& element) {
      switch (element.kind()) {
        case NodeKind::InterfaceObjectDeclaration: {
          DeclKind kind = context == InterfaceContext::Generic ? DeclKind::Generic
                          : context == InterfaceContext::Port  ? DeclKind::Port
                                                               : DeclKind::Parameter;
          std::string object_class = context == InterfaceContext::Port ? "signal" : "constant";
          for_each_token(element, [&](const SyntaxToken& token) {
            if (token.kind() == TokenKind::Signal) object_class = "signal";
            if (token.kind() == TokenKind::Variable) object_class = "variable";
            if (token.kind() == TokenKind::Constant) object_class = "constant";
          });
          SyntaxNode indication = child_of(element, NodeKind::SubtypeIndication);
          const std::string mark = type_mark_text(subtype_mark(indication));
          const bool defaulted = !child_of(element, NodeKind::InitialValue).is_none();
          const std::uint32_t type = phase_two_ ? type_of_indication(indication, region) : none;
          for_each_token(child_of(element, NodeKind::IdentifierList), [&](const SyntaxToken& t) {
            if (t.kind() != TokenKind::Identifier) return;
            const std::uint32_t id = declare(kind, t, region);
            if (!phase_two_) decls_[id].object_class = object_class;
            if (profile != nullptr) profile->push_back(mark);
            if (phase_two_) {
              decls_[id].value_type = type;
              decls_[id].has_value = defaulted;
              if (parameter_sink_ != nullptr) parameter_sink_->push_back(id);
            }
          });
          for_each_node(element, [&](const SyntaxNode& part) {
            if (part.kind() != NodeKind::IdentifierList) walk(part, region);
          });
          break;
        }
        case NodeKind::InterfaceFileDeclaration: {
          SyntaxNode indication = child_of(element, NodeKind::SubtypeIndication);
          const std::string mark = type_mark_text(subtype_mark(indication));
          const std::uint32_t type = phase_two_ ? type_of_indication(indication, region) : none;
          for_each_token(child_of(element, NodeKind::IdentifierList), [&](const SyntaxToken& t) {
            if (t.kind() != TokenKind::Identifier) return;
            const std::uint32_t id = declare(DeclKind::Parameter, t, region);
            if (!phase_two_) decls_[id].object_class = "file";
            if (profile != nullptr) profile->push_back(mark);
            if (phase_two_) {
              decls_[id].value_type = type;
              if (parameter_sink_ != nullptr) parameter_sink_->push_back(id);
            }
          });
          walk(indication, region);
          break;
        }
        case NodeKind::InterfaceIncompleteTypeDeclaration: {
          SyntaxToken name = token_of(element, TokenKind::Identifier);
          if (!name.is_none()) {
            const std::uint32_t type = declare(DeclKind::GenericType, name, region);
            declare_type_operations(type, region, TypeShape::Any, "");
          }
          break;
        }
        case NodeKind::InterfaceSubprogramDeclaration: {
          SyntaxNode spec = treelex::first_child(element);
          SyntaxToken designator = designator_of(spec);
          if (!designator.is_none()) {
            const std::uint32_t id = declare(DeclKind::GenericSubprogram, designator, region, true);
            if (!phase_two_) decls_[id].signature = "?";
          }
          const std::uint32_t inner = open_region(RegionKind::Subprogram, region);
          std::vector<std::uint32_t>* const outer_sink = parameter_sink_;
          parameter_sink_ = nullptr;
          for_each_node(spec, [&](const SyntaxNode& part) {
            if (part.kind() == NodeKind::ParameterList) {
              walk_interface_list(
                  child_of(child_of(part, NodeKind::ParenthesizedInterfaceList),
                           NodeKind::InterfaceList),
                  inner, InterfaceContext::Parameter, nullptr);
            } else {
              walk(part, inner);
            }
          });
          parameter_sink_ = outer_sink;
          SyntaxNode fallback = child_of(element, NodeKind::SubprogramDefault);
          SyntaxNode fallback_name =
              child_of(child_of(fallback, NodeKind::InterfaceSubprogramDefaultName), NodeKind::Name);
          // The default names a subprogram of the instantiating side.
          if (!fallback_name.is_none() && phase_two_) count_give_up();
          break;
        }
        case NodeKind::InterfacePackageDeclaration: {
          SyntaxToken name = token_of(child_of(element, NodeKind::InterfacePackageDeclarationPreamble),
                                      TokenKind::Identifier);
          std::uint32_t id = none;
          if (!name.is_none()) id = declare(DeclKind::GenericPackage, name, region);
          if (phase_two_ && id != none) {
            SyntaxNode uninstantiated = child_of(element, NodeKind::Name);
            decls_[id].inner = package_region_of(uninstantiated, region);
          }
          break;
        }
        default:
          walk(element, region);
          break;
      }
    });
  }

  // The operations every type of a shape has without declaring them.
  // A type's implicit operations, each name once per region: they are told apart by
  // profile, which this layer does not compare for them.
  void declare_type_operations(std::uint32_t type, std::uint32_t region, TypeShape shape,
                               const std::string& element) {
    if (phase_two_) return;
    Decl& decl = decls_[type];
    decl.shape = shape;
    decl.bit_elements = element == "bit" || element == "std.standard.bit";
    implicit_operations(decl.name, shape, decl.bit_elements,
                        [&](std::string_view name) { declare_implicit(name, region); });
  }

  void walk_type_declaration(const SyntaxNode& node, std::uint32_t region) {
    SyntaxToken name = token_of(node, TokenKind::Identifier);
    if (name.is_none()) return;
    const std::string type = fold_token(name);
    SyntaxNode definition;
    for_each_node(node, [&](const SyntaxNode& part) { definition = part; });
    if (definition.is_none()) return;
    std::uint32_t type_id = none;
    std::uint32_t record_inner = none;
    switch (definition.kind()) {
      case NodeKind::EnumerationTypeDefinition: {
        type_id = declare(DeclKind::Type, name, region);
        const std::string signature = "[return " + type + "]";
        for_each_token(child_of(definition, NodeKind::EnumerationList), [&](const SyntaxToken& t) {
          if (t.kind() != TokenKind::Identifier && t.kind() != TokenKind::CharacterLiteral) return;
          const std::uint32_t id = declare(DeclKind::EnumLiteral, t, region, true);
          if (!phase_two_) decls_[id].signature = signature;
        });
        declare_type_operations(type_id, region, TypeShape::Enumeration, "");
        break;
      }
      case NodeKind::NumericTypeDefinition:
        type_id = declare(DeclKind::Type, name, region);
        declare_type_operations(type_id, region, TypeShape::Numeric, "");
        walk(definition, region);
        break;
      case NodeKind::PhysicalTypeDefinition: {
        type_id = declare(DeclKind::Type, name, region);
        walk(child_of(definition, NodeKind::RangeConstraint), region);
        SyntaxNode units = child_of(definition, NodeKind::UnitDeclarations);
        for_each_node(units, [&](const SyntaxNode& unit) {
          SyntaxToken unit_name = token_of(unit, TokenKind::Identifier);
          if (!unit_name.is_none()) declare(DeclKind::PhysicalUnit, unit_name, region);
          SyntaxNode literal = child_of(unit, NodeKind::PhysicalLiteral);
          if (!literal.is_none()) walk(literal, region);
        });
        declare_type_operations(type_id, region, TypeShape::Physical, "");
        break;
      }
      case NodeKind::UnboundedArrayDefinition:
      case NodeKind::ConstrainedArrayDefinition: {
        type_id = declare(DeclKind::Type, name, region);
        const std::string element =
            type_mark_text(subtype_mark(child_of(definition, NodeKind::SubtypeIndication)));
        declare_type_operations(type_id, region, TypeShape::Array, element);
        walk_children(definition, region);
        break;
      }
      case NodeKind::RecordTypeDefinition: {
        type_id = declare(DeclKind::Type, name, region);
        declare_type_operations(type_id, region, TypeShape::Record, "");
        const std::uint32_t inner = open_region(RegionKind::Record, region);
        record_inner = inner;
        for_each_node(child_of(definition, NodeKind::RecordElementDeclarations),
                      [&](const SyntaxNode& element) {
                        for_each_token(child_of(element, NodeKind::IdentifierList),
                                       [&](const SyntaxToken& t) {
                                         if (t.kind() == TokenKind::Identifier) {
                                           declare(DeclKind::RecordElement, t, inner);
                                         }
                                       });
                        walk(child_of(element, NodeKind::SubtypeIndication), region);
                      });
        break;
      }
      case NodeKind::AccessTypeDefinition:
        type_id = declare(DeclKind::Type, name, region);
        declare_type_operations(type_id, region, TypeShape::Access, "");
        walk_children(definition, region);
        break;
      case NodeKind::FileTypeDefinition:
        type_id = declare(DeclKind::Type, name, region);
        declare_type_operations(type_id, region, TypeShape::File, "");
        walk_children(definition, region);
        break;
      case NodeKind::ProtectedTypeDeclaration: {
        const std::uint32_t id = declare(DeclKind::ProtectedType, name, region);
        type_id = id;
        const std::uint32_t inner = open_region(RegionKind::ProtectedType, region);
        if (!phase_two_) decls_[id].inner = inner;
        walk_children(definition, inner);
        break;
      }
      case NodeKind::ProtectedTypeBody: {
        const std::uint32_t id = declare(DeclKind::ProtectedBody, name, region);
        const std::uint32_t inner = open_region(RegionKind::ProtectedBody, region);
        if (!phase_two_) {
          decls_[id].inner = inner;
          protected_bodies_.push_back(id);
        }
        walk_children(definition, inner);
        break;
      }
      default:
        if (!phase_two_) regions_[region].complete = false;
        break;
    }
    if (phase_two_) {
      note_type(type_id, definition, region);
      if (record_inner != none) note_record(type_id, definition, record_inner, region);
    }
  }

  void walk_subprogram(const SyntaxNode& node, std::uint32_t region, bool is_body) {
    SyntaxNode spec;
    if (is_body) {
      spec = treelex::first_child(child_of(node, NodeKind::SubprogramBodyPreamble));
    } else {
      spec = treelex::first_child(node);
    }
    if (spec.is_none()) return;
    SyntaxToken designator = designator_of(spec);
    const bool is_function = spec.kind() == NodeKind::FunctionSpecification;
    std::uint32_t id = none;
    if (!designator.is_none()) {
      id = declare(is_function ? DeclKind::Function : DeclKind::Procedure, designator, region,
                   true);
    }
    const std::uint32_t inner = open_region(RegionKind::Subprogram, region);
    std::vector<std::string> profile;
    std::vector<std::uint32_t> parameters;
    bool generic = false;
    for_each_node(spec, [&](const SyntaxNode& part) {
      if (part.kind() == NodeKind::ParameterList) {
        std::vector<std::uint32_t>* const outer_sink = parameter_sink_;
        parameter_sink_ = phase_two_ ? &parameters : nullptr;
        walk_interface_list(
            child_of(child_of(part, NodeKind::ParenthesizedInterfaceList), NodeKind::InterfaceList),
            inner, InterfaceContext::Parameter, &profile);
        parameter_sink_ = outer_sink;
      } else if (part.kind() == NodeKind::SubprogramHeader) {
        generic = true;
        SyntaxNode clause = child_of(part, NodeKind::SubprogramHeaderGenericClause);
        walk_interface_list(child_of(clause, NodeKind::InterfaceList), inner,
                            InterfaceContext::Generic, nullptr);
        walk(child_of(part, NodeKind::GenericMapAspect), inner);
      } else {
        walk(part, inner);
      }
    });
    if (!phase_two_ && id != none) {
      std::string signature = "[";
      bool known = !generic;
      for (std::size_t i = 0; i < profile.size(); ++i) {
        if (profile[i].empty()) known = false;
        if (i != 0) signature += ", ";
        signature += profile[i];
      }
      if (is_function) {
        const std::string result = type_mark_text(child_of(spec, NodeKind::Name));
        if (result.empty()) known = false;
        signature += profile.empty() ? "return " : " return ";
        signature += result;
      }
      signature += "]";
      decls_[id].signature = known ? signature : "?";
      decls_[id].is_body = is_body;
      decls_[id].uninstantiated = generic;
    }
    if (phase_two_ && id != none) {
      params_[id] = std::move(parameters);
      if (is_function) decls_[id].value_type = base_of_mark(child_of(spec, NodeKind::Name), inner);
    }
    if (is_body) {
      if (phase_two_) bodies_.push_back(id);
      for_each_node(node, [&](const SyntaxNode& part) {
        if (part.kind() != NodeKind::SubprogramBodyPreamble) walk(part, inner);
      });
      if (phase_two_) bodies_.pop_back();
    }
  }

  // A name in the innermost subprogram body that can only denote that subprogram: every
  // candidate is the body or a declaration of the same signature. Another overload leaves
  // the call undecided, and so unreported.
  void note_self_call(const std::string& text, const Lookup& found) {
    const std::uint32_t body_id = bodies_.back();
    if (body_id == none || found.status != Lookup::Status::Found || found.decls.empty()) return;
    const Decl& body = decls_[body_id];
    if (body.name != text || body.signature == "?") return;
    for (std::uint32_t id : found.decls) {
      const Decl& candidate = decls_[id];
      if (id != body_id && (candidate.kind != body.kind || candidate.signature != body.signature)) return;
    }
    self_calling_.insert(body_id);
  }

  void walk_package(const SyntaxNode& package, std::uint32_t region) {
    for_each_node(package, [&](const SyntaxNode& part) {
      if (part.kind() == NodeKind::PackageHeader) {
        walk_interface_list(child_of(child_of(part, NodeKind::GenericClause), NodeKind::InterfaceList),
                            region, InterfaceContext::Generic, nullptr);
        walk(child_of(part, NodeKind::GenericMap), region);
      } else if (part.kind() == NodeKind::PackageDeclarativePart) {
        walk_children(part, region);
      }
    });
  }

  void walk_object_declaration(const SyntaxNode& node, std::uint32_t region, DeclKind kind) {
    const RegionKind where = regions_[region].kind;
    const bool has_value = !child_of(node, NodeKind::InitialValue).is_none();
    if (kind == DeclKind::Variable && !token_of(node, TokenKind::Shared).is_none()) {
      kind = DeclKind::SharedVariable;
    }
    if (phase_two_ && reporting()) {
      const bool sequential = where == RegionKind::Process || where == RegionKind::Subprogram ||
                              where == RegionKind::ProtectedBody;
      SyntaxToken keyword = treelex::node_first_token(node);
      if (kind == DeclKind::Variable && !sequential) {
        report_at(Code::DeclarationNotAllowed, "Variable declaration not allowed here", keyword);
      } else if (kind == DeclKind::SharedVariable && sequential) {
        report_at(Code::DeclarationNotAllowed, "Shared variable declaration not allowed here",
                  keyword);
      } else if (kind == DeclKind::Constant && !has_value && where != RegionKind::Package) {
        report_at(Code::DeclarationNotAllowed, "Deferred constant declaration not allowed here",
                  keyword);
      }
    }
    const std::uint32_t type =
        phase_two_ ? type_of_indication(child_of(node, NodeKind::SubtypeIndication), region) : none;
    for_each_token(child_of(node, NodeKind::IdentifierList), [&](const SyntaxToken& t) {
      if (t.kind() != TokenKind::Identifier) return;
      const std::uint32_t id = declare(kind, t, region);
      if (!phase_two_ && kind == DeclKind::Constant) {
        decls_[id].deferred = !has_value;
        decls_[id].has_value = has_value;
      }
      if (phase_two_) decls_[id].value_type = type;
    });
    for_each_node(node, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::IdentifierList) walk(part, region);
    });
    if (phase_two_ && has_value) {
      check_value(treelex::first_child(child_of(node, NodeKind::InitialValue)), type, region);
    }
  }

  void walk_label(const SyntaxNode& statement, std::uint32_t region) {
    SyntaxNode label = child_of(statement, NodeKind::StmtLabel);
    if (label.is_none()) return;
    SyntaxToken name = token_of(label, TokenKind::Identifier);
    if (name.is_none()) return;
    const std::uint32_t id = declare(DeclKind::Label, name, region);
    if (!phase_two_) decls_[id].sequential_label = !is_concurrent_statement(statement.kind());
  }

  void walk_generate_body(const SyntaxNode& body, std::uint32_t region) {
    if (body.is_none()) return;
    const std::uint32_t inner = open_region(RegionKind::Generate, region);
    walk_children(body, inner);
  }

  void walk(const SyntaxNode& node, std::uint32_t region) {
    if (node.is_none()) return;
    const NodeKind kind = node.kind();
    if (is_expression_kind(kind) || kind == NodeKind::ElementChoices) {
      if (phase_two_) walk_expression(node, region);
      return;
    }
    if (kind == NodeKind::SubtypeIndication) {
      if (phase_two_) walk_subtype_indication(node, region);
      return;
    }
    if (phase_two_ && reporting()) check_statement_types(node, region);
    switch (kind) {
      case NodeKind::GenericClause:
        walk_interface_list(child_of(node, NodeKind::InterfaceList), region,
                            InterfaceContext::Generic, nullptr);
        return;
      case NodeKind::PortClause:
        walk_interface_list(child_of(node, NodeKind::InterfaceList), region, InterfaceContext::Port,
                            nullptr);
        return;
      case NodeKind::UseClauseDeclaration:
        walk_use_clause(treelex::first_child(node), region);
        return;
      case NodeKind::FullTypeDeclaration:
        walk_type_declaration(node, region);
        return;
      case NodeKind::IncompleteTypeDeclaration: {
        SyntaxToken name = token_of(node, TokenKind::Identifier);
        if (!name.is_none()) declare(DeclKind::IncompleteType, name, region);
        return;
      }
      case NodeKind::SubtypeDeclaration: {
        SyntaxToken name = token_of(node, TokenKind::Identifier);
        std::uint32_t id = none;
        if (!name.is_none()) id = declare(DeclKind::Subtype, name, region);
        SyntaxNode indication = child_of(node, NodeKind::SubtypeIndication);
        if (phase_two_ && id != none) note_subtype(id, indication, region);
        walk(indication, region);
        return;
      }
      case NodeKind::ConstantDeclaration:
        walk_object_declaration(node, region, DeclKind::Constant);
        return;
      case NodeKind::SignalDeclaration:
        walk_object_declaration(node, region, DeclKind::Signal);
        return;
      case NodeKind::VariableDeclaration:
        walk_object_declaration(node, region, DeclKind::Variable);
        return;
      case NodeKind::FileDeclaration:
        walk_object_declaration(node, region, DeclKind::File);
        return;
      case NodeKind::AliasDeclaration: {
        SyntaxToken designator;
        for_each_token(node, [&](const SyntaxToken& t) {
          if (designator.is_none() &&
              (t.kind() == TokenKind::Identifier || t.kind() == TokenKind::CharacterLiteral ||
               t.kind() == TokenKind::StringLiteral)) {
            designator = t;
          }
        });
        const bool overloadable = !child_of(node, NodeKind::Signature).is_none() ||
                                  (!designator.is_none() && designator.kind() != TokenKind::Identifier);
        if (!designator.is_none()) {
          const std::uint32_t id = declare(DeclKind::Alias, designator, region, overloadable);
          if (!phase_two_) decls_[id].signature = "?";
        }
        walk_children(node, region);
        return;
      }
      case NodeKind::ComponentDeclaration: {
        SyntaxToken name =
            token_of(child_of(node, NodeKind::ComponentDeclarationPreamble), TokenKind::Identifier);
        std::uint32_t id = none;
        if (!name.is_none()) id = declare(DeclKind::Component, name, region);
        const std::uint32_t inner = open_region(RegionKind::Component, region);
        if (!phase_two_ && id != none) decls_[id].inner = inner;
        walk_children(node, inner);
        return;
      }
      case NodeKind::AttributeDeclaration: {
        SyntaxToken name = token_of(node, TokenKind::Identifier);
        if (!name.is_none()) declare(DeclKind::Attribute, name, region);
        walk(child_of(node, NodeKind::Name), region);
        return;
      }
      case NodeKind::AttributeSpecification:
        if (phase_two_) check_attribute_placement(node, region);
        return;
      case NodeKind::GroupTemplateDeclaration:
      case NodeKind::GroupDeclaration: {
        SyntaxToken name = token_of(node, TokenKind::Identifier);
        if (!name.is_none()) {
          declare(kind == NodeKind::GroupDeclaration ? DeclKind::Group : DeclKind::GroupTemplate,
                  name, region);
        }
        if (phase_two_) count_give_up();
        return;
      }
      case NodeKind::SubprogramDeclaration:
        walk_subprogram(node, region, false);
        return;
      case NodeKind::SubprogramBody:
        walk_subprogram(node, region, true);
        return;
      case NodeKind::SubprogramInstantiationDeclaration: {
        SyntaxNode preamble = child_of(node, NodeKind::SubprogramInstantiationDeclarationPreamble);
        SyntaxToken name = token_of(preamble, TokenKind::Identifier);
        if (!name.is_none()) {
          const bool is_function = !token_of(preamble, TokenKind::Function).is_none();
          const std::uint32_t id =
              declare(is_function ? DeclKind::Function : DeclKind::Procedure, name, region, true);
          if (!phase_two_) decls_[id].signature = "?";
        }
        walk_children(preamble, region);
        walk(child_of(node, NodeKind::GenericMapAspect), region);
        return;
      }
      case NodeKind::PackageDeclarationItem: {
        SyntaxNode package = treelex::first_child(node);
        SyntaxToken name =
            token_of(child_of(package, NodeKind::PackagePreamble), TokenKind::Identifier);
        std::uint32_t id = none;
        if (!name.is_none()) id = declare(DeclKind::Package, name, region);
        const std::uint32_t inner = open_region(RegionKind::Package, region);
        if (!phase_two_ && id != none) decls_[id].inner = inner;
        walk_package(package, inner);
        return;
      }
      case NodeKind::PackageBodyDeclaration: {
        SyntaxNode body = treelex::first_child(node);
        SyntaxToken name =
            token_of(child_of(body, NodeKind::PackageBodyPreamble), TokenKind::Identifier);
        std::uint32_t id = none;
        if (!name.is_none()) {
          Decl decl;
          decl.kind = DeclKind::PackageBody;
          decl.unnamed = true;
          decl.region = region;
          decl.source = current_source_;
          decl.name = fold_token(name);
          id = add_decl(std::move(decl));
        }
        const std::uint32_t inner = open_region(RegionKind::PackageBody, region);
        if (!phase_two_ && id != none) {
          decls_[id].inner = inner;
          nested_bodies_.push_back(id);
        }
        walk_children(child_of(body, NodeKind::PackageBodyDeclarativePart), inner);
        return;
      }
      case NodeKind::PackageInstantiationDeclarationItem: {
        SyntaxNode declaration = treelex::first_child(node);
        SyntaxToken name = token_of(child_of(declaration, NodeKind::PackageInstantiationPreamble),
                                    TokenKind::Identifier);
        if (name.is_none()) return;
        const std::uint32_t id = declare(DeclKind::PackageInstance, name, region);
        if (phase_two_) instantiate(id, declaration, region);
        return;
      }
      case NodeKind::ProcessStatement:
      case NodeKind::BlockStatement: {
        walk_label(node, region);
        const std::uint32_t inner = open_region(
            kind == NodeKind::ProcessStatement ? RegionKind::Process : RegionKind::Block, region);
        if (kind == NodeKind::BlockStatement) {
          SyntaxNode preamble = child_of(node, NodeKind::BlockPreamble);
          if (!child_of(preamble, NodeKind::ParenthesizedCondition).is_none()) {
            // A guarded block declares its guard signal.
            Decl guard;
            guard.kind = DeclKind::Signal;
            guard.implicit = true;
            guard.region = inner;
            guard.name = "guard";
            add_decl(std::move(guard));
          }
        }
        if (kind == NodeKind::ProcessStatement && phase_two_ && reporting()) {
          check_sensitivity_names(node, region, inner);
        }
        for_each_node(node, [&](const SyntaxNode& part) {
          if (part.kind() == NodeKind::StmtLabel) return;
          if (part.kind() == NodeKind::BlockHeader) {
            for_each_node(part, [&](const SyntaxNode& header_part) {
              walk_children(header_part, inner);
            });
            return;
          }
          walk(part, inner);
        });
        return;
      }
      case NodeKind::ForGenerateStatement: {
        walk_label(node, region);
        const std::uint32_t inner = open_region(RegionKind::Generate, region);
        SyntaxNode preamble = child_of(node, NodeKind::ForGeneratePreamble);
        SyntaxNode parameter = child_of(preamble, NodeKind::ParameterSpecification);
        SyntaxToken name = token_of(parameter, TokenKind::Identifier);
        for_each_node(parameter, [&](const SyntaxNode& part) { walk(part, region); });
        if (!name.is_none()) declare(DeclKind::GenerateParameter, name, inner);
        SyntaxNode body = child_of(node, NodeKind::GenerateStatementBody);
        walk_children(body, inner);
        return;
      }
      case NodeKind::IfGenerateStatement:
      case NodeKind::CaseGenerateStatement: {
        walk_label(node, region);
        for_each_node(node, [&](const SyntaxNode& part) {
          switch (part.kind()) {
            case NodeKind::IfGenerateIf:
            case NodeKind::IfGenerateElsif:
            case NodeKind::IfGenerateElse:
            case NodeKind::CaseGenerateAlternative:
              for_each_node(part, [&](const SyntaxNode& piece) {
                if (piece.kind() == NodeKind::GenerateStatementBody) {
                  walk_generate_body(piece, region);
                } else if (piece.kind() != NodeKind::StmtLabel) {
                  walk(piece, region);
                }
              });
              return;
            case NodeKind::StmtLabel:
              return;
            default:
              walk(part, region);
              return;
          }
        });
        return;
      }
      case NodeKind::LoopStatement: {
        SyntaxNode preamble = child_of(node, NodeKind::LoopStatementPreamble);
        walk_label(preamble, region);
        const std::uint32_t inner = open_region(RegionKind::Loop, region);
        SyntaxNode scheme = child_of(preamble, NodeKind::ForScheme);
        if (!scheme.is_none()) {
          SyntaxNode parameter = child_of(scheme, NodeKind::ParameterSpecification);
          for_each_node(parameter, [&](const SyntaxNode& part) { walk(part, region); });
          SyntaxToken name = token_of(parameter, TokenKind::Identifier);
          if (!name.is_none()) declare(DeclKind::LoopParameter, name, inner);
        }
        walk(child_of(preamble, NodeKind::WhileScheme), inner);
        walk(child_of(node, NodeKind::SequenceOfStatements), inner);
        return;
      }
      case NodeKind::StmtLabel:
        // Statements declare their labels themselves.
        return;
      case NodeKind::ComponentInstantiationStatement:
        walk_label(node, region);
        for_each_node(node, [&](const SyntaxNode& part) {
          if (part.kind() == NodeKind::InstantiatedEntity) {
            if (phase_two_) resolve_entity_aspect(child_of(part, NodeKind::Name), region);
          } else if (part.kind() != NodeKind::StmtLabel) {
            walk(part, region);
          }
        });
        return;
      case NodeKind::EntityEntityAspect:
        if (phase_two_) resolve_entity_aspect(child_of(node, NodeKind::Name), region);
        return;
      case NodeKind::Formal:
      case NodeKind::ExternalConstantName:
      case NodeKind::ExternalSignalName:
      case NodeKind::ExternalVariableName:
      case NodeKind::VerificationUnitBinding:
        return;
      default:
        break;
    }
    if (is_concurrent_statement(kind) || !child_of(node, NodeKind::StmtLabel).is_none()) {
      walk_label(node, region);
      for_each_node(node, [&](const SyntaxNode& part) {
        if (part.kind() != NodeKind::StmtLabel) walk(part, region);
      });
      return;
    }
    walk_children(node, region);
  }

  // A simple name of a sensitivity list that denotes one declaration that is not a signal.
  // Aliases and subprogram parameters may stand for signals, so they are left alone.
  void check_sensitivity_names(const SyntaxNode& process, std::uint32_t region, std::uint32_t inner) {
    std::vector<std::pair<std::string, SyntaxNode>> listed_signals;
    std::unordered_set<std::string> listed_names;
    bool all_simple = true;
    SyntaxNode list;
    for_each_node(process, [&](const SyntaxNode& part) {
      if (!list.is_none()) return;
      if (part.kind() == NodeKind::ParenthesizedProcessSensitivityList) {
        list = child_of(part, NodeKind::SensitivityList);
      } else if (part.kind() == NodeKind::ProcessPreamble) {
        list = child_of(child_of(part, NodeKind::ParenthesizedProcessSensitivityList), NodeKind::SensitivityList);
      }
    });
    if (list.is_none()) return;
    for_each_node(list, [&](const SyntaxNode& item) {
      SyntaxNode name = item.kind() == NodeKind::Name ? item : child_of(item, NodeKind::Name);
      if (name.is_none()) {
        all_simple = false;
        return;
      }
      std::size_t parts = 0;
      for_each_node(name, [&](const SyntaxNode&) { ++parts; });
      SyntaxNode prefix = treelex::first_child(name);
      SyntaxToken token = parts == 1 && prefix.kind() == NodeKind::NameDesignatorPrefix
                              ? token_of(prefix, TokenKind::Identifier)
                              : SyntaxToken();
      if (token.is_none()) {
        all_simple = false;
        return;
      }
      listed_names.insert(fold_token(token));
      const Lookup found = lookup(region, fold_token(token));
      if (found.status != Lookup::Status::Found || found.decls.size() != 1) return;
      const Decl& decl = decls_[found.decls.front()];
      std::string described = describe(found.decls.front());
      described.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(described.front())));
      switch (decl.kind) {
        case DeclKind::Constant:
        case DeclKind::Variable:
        case DeclKind::SharedVariable:
        case DeclKind::File:
        case DeclKind::Generic:
        case DeclKind::LoopParameter:
        case DeclKind::GenerateParameter:
          report_node(Code::DisallowedInSensitivityList,
                      described + " is not a signal and cannot be in a sensitivity list", name);
          break;
        case DeclKind::Type:
        case DeclKind::Subtype:
        case DeclKind::Component:
        case DeclKind::Label:
        case DeclKind::Entity:
        case DeclKind::Package:
          report_node(Code::DisallowedInSensitivityList, described + " cannot be in a sensitivity list", name);
          break;
        case DeclKind::Signal:
        case DeclKind::Port:
          listed_signals.emplace_back(fold_token(token), name);
          break;
        default:
          break;
      }
    });
    check_listed_signals(process, inner, listed_signals, all_simple ? &listed_names : nullptr, list);
  }

  // Whether a declaration may read signals that its caller does not name: an alias, or a
  // subprogram outside the standard libraries.
  bool may_read_hidden_signals(std::uint32_t id) const {
    const Decl& decl = decls_[id];
    if (decl.kind == DeclKind::Alias) return true;
    const bool subprogram = decl.kind == DeclKind::Function || decl.kind == DeclKind::Procedure ||
                            decl.kind == DeclKind::GenericSubprogram;
    if (!subprogram || decl.source == none) return false;
    const std::string& library = libraries_[sources_[decl.source].library].name;
    return library != "std" && library != "ieee";
  }

  // A listed signal whose name the process does not mention at all. A process that names
  // something unresolved, an alias or a subprogram of the design might read a signal
  // through it, so it gives no finding.
  //
  // A signal the process reads but does not list is missing, when the process is
  // combinational (no attribute, no clock edge) and every read is plain to see: no
  // procedure call, no aggregate target, no subprogram of its own, and a list of simple names.
  void check_listed_signals(const SyntaxNode& process, std::uint32_t inner,
                            const std::vector<std::pair<std::string, SyntaxNode>>& listed,
                            const std::unordered_set<std::string>* listed_names, const SyntaxNode& list_node) {
    std::unordered_set<std::string> mentioned;
    std::unordered_map<std::string, bool> risky_names;  // name -> may read through it
    TokenKind previous = TokenKind::Eof;
    bool risky = false;
    bool reads_hidden = listed_names == nullptr;  // the missing check cannot be sure
    std::uint64_t written = std::numeric_limits<std::uint64_t>::max();  // a target's own name
    std::unordered_set<std::string> shadowed;  // loop parameters
    std::vector<std::pair<std::string, SyntaxToken>> reads;
    std::unordered_set<std::string> read_names;
    // Tokens in source order, so that an attribute designator is known by the tick before it.
    auto visit = [&](auto&& self, const SyntaxNode& node) -> void {
      treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
      for (treelex::SyntaxElement child = treelex::children_with_tokens_next(it); !child.is_none() && !risky;
           child = treelex::children_with_tokens_next(it)) {
        if (!child.is_token()) {
          const SyntaxNode inner_node = child.as_node();
          switch (inner_node.kind()) {
            case NodeKind::ProcedureCallStatement:
            case NodeKind::AggregateTarget:
            case NodeKind::SubprogramBody:
            case NodeKind::SubprogramDeclaration:
            case NodeKind::SubprogramInstantiationDeclaration:
              reads_hidden = true;
              break;
            case NodeKind::NameTarget: {
              SyntaxNode target = child_of(inner_node, NodeKind::Name);
              SyntaxToken own = token_of(treelex::first_child(target), TokenKind::Identifier);
              if (!own.is_none()) written = treelex::token_text_start(own);
              break;
            }
            case NodeKind::ParameterSpecification: {
              SyntaxToken parameter = token_of(inner_node, TokenKind::Identifier);
              if (!parameter.is_none()) shadowed.insert(fold_token(parameter));
              break;
            }
            default:
              break;
          }
          self(self, inner_node);
          continue;
        }
        const SyntaxToken token = child.as_token();
        const TokenKind kind = token.kind();
        if (kind == TokenKind::Tick) reads_hidden = true;  // 'event, 'stable: a clocked process
        if (kind == TokenKind::Identifier && previous != TokenKind::Tick) {
          std::string text = fold_token(token);
          auto known = risky_names.find(text);
          if (known == risky_names.end()) {
            const Lookup found = lookup(inner, text);
            bool unsafe = found.status != Lookup::Status::Found;
            for (std::uint32_t id : found.decls) unsafe = unsafe || may_read_hidden_signals(id);
            known = risky_names.emplace(text, unsafe).first;
          }
          risky = known->second;
          if (text == "rising_edge" || text == "falling_edge") reads_hidden = true;
          if (!risky && !reads_hidden && treelex::token_text_start(token) != written && !shadowed.contains(text) &&
              !listed_names->contains(text) && !read_names.contains(text)) {
            const Lookup found = lookup(inner, text);
            if (found.decls.size() == 1 && (decls_[found.decls.front()].kind == DeclKind::Signal ||
                                            decls_[found.decls.front()].kind == DeclKind::Port)) {
              read_names.insert(text);
              reads.emplace_back(text, token);
            }
          }
          mentioned.insert(std::move(text));
        }
        previous = kind;
      }
    };
    for_each_node(process, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::ProcessPreamble && part.kind() != NodeKind::ParenthesizedProcessSensitivityList &&
          part.kind() != NodeKind::StmtLabel) {
        visit(visit, part);
      }
    });
    if (risky) return;
    if (!reads_hidden && !reads.empty() && !list_node.is_none()) {
      std::string names;
      std::vector<RelatedItem> related;
      for (const auto& [name, token] : reads) {
        if (!names.empty()) names += ", ";
        names += quoted(name);
        const treelex::TextRange r = treelex::token_text_range(token);
        related.push_back({range(current_source_, r.start, r.end), "signal " + quoted(name) + " first read here"});
      }
      const bool one = reads.size() == 1;
      const treelex::TextRange r = treelex::node_text_range(list_node);
      report(Code::MissingInSensitivityList,
             std::string(one ? "The signal " : "Signals ") + names + (one ? " is" : " are") +
                 " not read in the sensitivity list",
             current_source_, r.start, r.end, std::move(related));
    }
    for (const auto& [name, node] : listed) {
      if (!mentioned.contains(name)) {
        report_node(Code::SuperfluousInSensitivityList, "Signal is never read in the process", node);
      }
    }
  }

  void walk_configuration(const SyntaxNode& configuration, std::uint32_t region) {
    for_each_node(configuration, [&](const SyntaxNode& part) {
      switch (part.kind()) {
        case NodeKind::ConfigurationDeclarationPreamble:
          if (phase_two_) check_configuration_entity(child_of(part, NodeKind::Name), region);
          break;
        case NodeKind::ConfigurationDeclarativePart:
          walk_children(part, region);
          break;
        case NodeKind::BlockConfiguration:
          walk_block_configuration(part, region);
          break;
        default:
          break;
      }
    });
  }

  // Block and component configurations name labels and architectures of the configured
  // entity, which this layer does not model; only their bindings are resolved.
  void walk_block_configuration(const SyntaxNode& node, std::uint32_t region) {
    if (!phase_two_) return;
    std::vector<SyntaxNode> stack{node};
    while (!stack.empty()) {
      SyntaxNode current = std::move(stack.back());
      stack.pop_back();
      if (current.kind() == NodeKind::EntityEntityAspect) {
        resolve_entity_aspect(child_of(current, NodeKind::Name), region);
        continue;
      }
      if (current.kind() == NodeKind::Name) {
        count_give_up();
        continue;
      }
      for_each_node(current, [&](const SyntaxNode& child) { stack.push_back(child); });
    }
  }

  // ---- Linking after phase one ----------------------------------------------------------

  struct PendingEdge {
    std::uint32_t unit;
    std::string library;
    std::string name;
    treelex::TextRange at;
  };

  const Unit* unit_of_decl(std::uint32_t id) const {
    auto it = unit_by_decl_.find(id);
    return it == unit_by_decl_.end() ? nullptr : &units_[it->second];
  }

  std::uint32_t primary_unit(std::uint32_t library, const std::string& name) const {
    if (library == none) return none;
    auto it = libraries_[library].primaries.find(name);
    return it == libraries_[library].primaries.end() ? none : it->second;
  }

  static bool is_primary(DeclKind kind) {
    return kind == DeclKind::Entity || kind == DeclKind::Package ||
           kind == DeclKind::PackageInstance || kind == DeclKind::Configuration ||
           kind == DeclKind::Context;
  }

  void link_units() {
    for (std::uint32_t u = 0; u < units_.size(); ++u) {
      Unit& unit = units_[u];
      unit_by_decl_.emplace(unit.decl, u);
      if (!is_primary(unit.kind)) continue;
      auto [it, inserted] = libraries_[unit.library].primaries.try_emplace(unit.name, u);
      if (inserted) continue;
      const Unit& first = units_[it->second];
      current_source_ = unit.source;
      if (!sources_[unit.source].has_parse_errors) {
        report(Code::Duplicate,
               "A primary unit has already been declared with name " + quoted(unit.name) +
                   " in library " + quoted(libraries_[unit.library].name),
               unit.source, unit.start, unit.end,
               {{range(first.source, first.start, first.end), "Previously defined here"}});
      }
    }
    std::unordered_map<std::string, std::uint32_t> secondaries;
    for (std::uint32_t u = 0; u < units_.size(); ++u) {
      Unit& unit = units_[u];
      if (unit.kind != DeclKind::Architecture && unit.kind != DeclKind::PackageBody) continue;
      const std::uint32_t primary = primary_unit(unit.library, unit.primary);
      const bool reporting_unit = !sources_[unit.source].has_parse_errors;
      std::string key = std::to_string(unit.library) + '\x01' + unit.primary + '\x01' +
                        (unit.kind == DeclKind::Architecture ? unit.name : std::string());
      auto [it, inserted] = secondaries.try_emplace(std::move(key), u);
      if (!inserted && reporting_unit) {
        const Unit& first = units_[it->second];
        std::string message =
            unit.kind == DeclKind::Architecture
                ? "Duplicate architecture " + quoted(unit.name) + " of entity " + quoted(unit.primary)
                : "Duplicate package body of package " + quoted(unit.primary);
        report(Code::Duplicate, std::move(message), unit.source, unit.start, unit.end,
               {{range(first.source, first.start, first.end), "Previously defined here"}});
      }
      if (primary == none) continue;
      const Unit& target = units_[primary];
      const DeclKind wanted =
          unit.kind == DeclKind::Architecture ? DeclKind::Entity : DeclKind::Package;
      if (target.kind != wanted) continue;
      if (inserted) regions_[unit.region].extends = target.region;
      if (unit.kind == DeclKind::Architecture) architectures_[primary].push_back(unit.name);
      if (target.source == unit.source && target.start > unit.start && reporting_unit) {
        report(Code::DeclaredBefore,
               std::string(kind_word(unit.kind)) + " " + quoted(unit.name) + " declared before " +
                   std::string(kind_word(target.kind)) + " " + quoted(target.name),
               unit.source, unit.start, unit.end);
      }
    }
    // Nested package bodies and protected type bodies extend their declarations.
    for (std::uint32_t id : nested_bodies_) {
      const std::uint32_t declaration = find_in_region(decls_[id].region, decls_[id].name,
                                                       DeclKind::Package);
      if (declaration != none) regions_[decls_[id].inner].extends = decls_[declaration].inner;
    }
    for (std::uint32_t id : protected_bodies_) {
      const std::uint32_t declaration = find_in_region(decls_[id].region, decls_[id].name,
                                                       DeclKind::ProtectedType);
      if (declaration != none) regions_[decls_[id].inner].extends = decls_[declaration].inner;
    }
  }

  // A declaration of `kind` named `name` in `region` or in what it extends.
  std::uint32_t find_in_region(std::uint32_t region, const std::string& name, DeclKind kind) const {
    for (std::uint32_t r = region; r != none; r = regions_[r].extends) {
      auto it = regions_[r].names.find(name);
      if (it == regions_[r].names.end()) continue;
      for (std::uint32_t id : it->second) {
        if (decls_[id].kind == kind) return id;
      }
    }
    return none;
  }

  // Units in dependency order; every cycle is reported where its units name each other.
  std::vector<std::uint32_t> unit_order() {
    const std::size_t n = units_.size();
    std::vector<std::vector<UnitEdge>> edges(n);
    auto add_edge = [&](std::uint32_t from, std::uint32_t to, std::uint64_t start,
                        std::uint64_t end) {
      if (to == none) return;
      edges[from].push_back({from, to, units_[from].source, start, end});
    };
    for (std::uint32_t u = 0; u < n; ++u) {
      const Unit& unit = units_[u];
      if (unit.kind == DeclKind::Architecture || unit.kind == DeclKind::PackageBody ||
          unit.kind == DeclKind::Configuration) {
        add_edge(u, primary_unit(unit.library, unit.primary), unit.start, unit.end);
      }
    }
    for (const PendingEdge& edge : pending_edges_) {
      const Unit& unit = units_[edge.unit];
      std::uint32_t library = none;
      if (edge.library == "work") {
        library = unit.library;
      } else {
        library = find_library(edge.library);
      }
      const std::uint32_t target = primary_unit(library, edge.name);
      add_edge(edge.unit, target, edge.at.start, edge.at.end);
    }
    // Tarjan's strongly connected components, iteratively.
    std::vector<std::uint32_t> index(n, none), low(n, 0), component(n, none);
    std::vector<bool> on_stack(n, false);
    std::vector<std::uint32_t> stack;
    std::vector<std::vector<std::uint32_t>> components;
    std::uint32_t counter = 0;
    for (std::uint32_t root = 0; root < n; ++root) {
      if (index[root] != none) continue;
      std::vector<std::pair<std::uint32_t, std::size_t>> work{{root, 0}};
      index[root] = low[root] = counter++;
      stack.push_back(root);
      on_stack[root] = true;
      while (!work.empty()) {
        auto& [v, next] = work.back();
        if (next < edges[v].size()) {
          const std::uint32_t w = edges[v][next++].to;
          if (index[w] == none) {
            index[w] = low[w] = counter++;
            stack.push_back(w);
            on_stack[w] = true;
            work.emplace_back(w, 0);
          } else if (on_stack[w]) {
            low[v] = std::min(low[v], index[w]);
          }
          continue;
        }
        const std::uint32_t done = v;
        work.pop_back();
        if (!work.empty()) low[work.back().first] = std::min(low[work.back().first], low[done]);
        if (low[done] == index[done]) {
          std::vector<std::uint32_t> members;
          std::uint32_t w = none;
          do {
            w = stack.back();
            stack.pop_back();
            on_stack[w] = false;
            component[w] = static_cast<std::uint32_t>(components.size());
            members.push_back(w);
          } while (w != done);
          components.push_back(std::move(members));
        }
      }
    }
    // Tarjan emits components dependencies first.
    std::vector<std::uint32_t> order;
    order.reserve(n);
    for (const auto& members : components) {
      for (std::uint32_t u : members) order.push_back(u);
    }
    for (std::uint32_t u = 0; u < n; ++u) {
      if (sources_[units_[u].source].has_parse_errors) continue;
      for (const UnitEdge& edge : edges[u]) {
        const bool cyclic = edge.to == u || (component[edge.to] == component[u] &&
                                             components[component[u]].size() > 1);
        if (!cyclic) continue;
        if (units_[u].kind == DeclKind::Architecture || units_[u].kind == DeclKind::PackageBody ||
            units_[u].kind == DeclKind::Configuration) {
          if (edge.start == units_[u].start) continue;
        }
        report(Code::CircularDependency, "Found circular dependency", edge.source, edge.start,
               edge.end);
      }
    }
    return order;
  }

  // ---- Phase two ------------------------------------------------------------------------

  void resolve_unit(std::uint32_t u) {
    walk_unit(u);
    units_[u].processed = true;
  }

  void count_give_up() { ++stats_.give_ups; }

  // The regions searched for a name from `region`, innermost first: each region, what it
  // extends, then its parent.
  const std::vector<std::uint32_t>& chain(std::uint32_t region) {
    auto it = chains_.find(region);
    if (it != chains_.end()) return it->second;
    std::vector<std::uint32_t> out;
    std::unordered_set<std::uint32_t> seen;
    // Depth-first: region, its extension chain (with their parents), then its parent.
    std::function<void(std::uint32_t)> visit = [&](std::uint32_t r) {
      while (r != none) {
        if (!seen.insert(r).second) return;
        out.push_back(r);
        if (regions_[r].extends != none) visit(regions_[r].extends);
        r = regions_[r].parent;
      }
    };
    visit(region);
    return chains_.emplace(region, std::move(out)).first->second;
  }

  Lookup lookup(std::uint32_t region, const std::string& name) {
    Lookup result;
    const std::vector<std::uint32_t>& regions = chain(region);
    bool incomplete = false;
    for (std::uint32_t r : regions) {
      const Region& current = regions_[r];
      if (!current.complete) incomplete = true;
      auto it = current.names.find(name);
      if (it == current.names.end()) continue;
      bool hides = false;
      for (std::uint32_t id : it->second) {
        result.decls.push_back(id);
        if (!decls_[id].overloadable) hides = true;
      }
      if (hides) {
        result.status = Lookup::Status::Found;
        return result;
      }
    }
    // Use-visible declarations.
    std::vector<std::uint32_t> visible;
    std::vector<const UseItem*> sources;
    for (std::uint32_t r : regions) {
      for (const UseItem& use : regions_[r].uses) {
        switch (use.kind) {
          case UseKind::Opaque:
            incomplete = true;
            break;
          case UseKind::AllOf: {
            const Region& target = regions_[use.target];
            if (!target.complete) incomplete = true;
            auto it = target.names.find(name);
            if (it == target.names.end()) break;
            for (std::uint32_t id : it->second) {
              if (std::find(visible.begin(), visible.end(), id) == visible.end()) {
                visible.push_back(id);
                sources.push_back(&use);
              }
            }
            break;
          }
          case UseKind::Single:
            if (use.name != name) break;
            for (std::uint32_t id : use.decls) {
              if (std::find(visible.begin(), visible.end(), id) == visible.end()) {
                visible.push_back(id);
                sources.push_back(&use);
              }
            }
            break;
          case UseKind::LibraryAll: {
            const std::uint32_t unit = primary_unit(use.target, name);
            if (unit != none) {
              const std::uint32_t id = units_[unit].decl;
              if (std::find(visible.begin(), visible.end(), id) == visible.end()) {
                visible.push_back(id);
                sources.push_back(&use);
              }
            }
            break;
          }
        }
      }
    }
    if (!visible.empty()) {
      std::size_t non_overloadable = 0;
      bool alias = false;
      for (std::uint32_t id : visible) {
        if (!decls_[id].overloadable) ++non_overloadable;
        if (decls_[id].kind == DeclKind::Alias) alias = true;
      }
      if (non_overloadable == 0 || visible.size() == 1) {
        for (std::uint32_t id : visible) result.decls.push_back(id);
        result.status = Lookup::Status::Found;
        return result;
      }
      if (!result.decls.empty()) {
        // Directly visible overloads hide use-visible homographs.
        result.status = Lookup::Status::Found;
        return result;
      }
      if (alias) {
        // An alias and what it denotes are not a conflict; this layer does not follow aliases.
        result.status = Lookup::Status::GiveUp;
        return result;
      }
      result.status = Lookup::Status::Conflict;
      result.decls = std::move(visible);
      result.conflicting_uses = std::move(sources);
      return result;
    }
    if (!result.decls.empty()) {
      result.status = Lookup::Status::Found;
      return result;
    }
    result.status = incomplete ? Lookup::Status::GiveUp : Lookup::Status::NotFound;
    return result;
  }

  // A selected prefix as far as this layer follows it.
  struct Chain {
    Lookup::Status status = Lookup::Status::GiveUp;
    std::vector<std::uint32_t> decls;
    bool all = false;         // ended in `.all`
    std::string last_name;    // the last designator
    SyntaxToken last_token;
    std::uint32_t scope_decl = none;  // the library or package the last name was found in
  };

  void report_lookup_failure(const Lookup& found, const SyntaxToken& token, const std::string& name) {
    if (!reporting()) return;
    if (found.status == Lookup::Status::NotFound) {
      report_at(Code::Unresolved, "No declaration of " + quoted(name), token);
    } else if (found.status == Lookup::Status::Conflict) {
      std::vector<RelatedItem> related;
      for (std::size_t i = 0; i < found.decls.size(); ++i) {
        const UseItem* use = found.conflicting_uses[i];
        if (use != nullptr && use->source != none) {
          related.push_back({range(use->source, use->start, use->end),
                             "Conflicting name " + quoted(name) + " made visible here"});
        }
        const Decl& decl = decls_[found.decls[i]];
        if (decl.source != none) {
          related.push_back(related_at_decl(found.decls[i],
                                            "Conflicting name " + quoted(name) + " declared here"));
        }
      }
      report_at(Code::ConflictingUseClause,
                "Name " + quoted(name) + " is hidden by conflicting use clause", token,
                std::move(related));
    }
  }

  // Resolves the prefix and selected suffixes of `name`; tails after the first suffix this
  // layer cannot follow are left alone. Unresolved pieces are reported.
  Chain resolve_chain(const SyntaxNode& name, std::uint32_t region) {
    Chain chain;
    bool first = true;
    bool stopped = false;
    for_each_node(name, [&](const SyntaxNode& part) {
      if (stopped) return;
      if (first) {
        first = false;
        if (part.kind() != NodeKind::NameDesignatorPrefix) {
          stopped = true;
          count_give_up();
          return;
        }
        SyntaxToken token = token_of(part, TokenKind::Identifier);
        if (token.is_none()) {
          // Operator symbols and character literals as names need overload resolution.
          stopped = true;
          count_give_up();
          return;
        }
        const std::string text = fold_token(token);
        Lookup found = lookup(region, text);
        if (!bodies_.empty()) note_self_call(text, found);
        chain.last_name = text;
        chain.last_token = token;
        chain.status = found.status;
        if (found.status != Lookup::Status::Found) {
          if (found.status == Lookup::Status::GiveUp) count_give_up();
          report_lookup_failure(found, token, text);
          stopped = true;
          return;
        }
        ++stats_.resolved_names;
        chain.decls = std::move(found.decls);
        return;
      }
      if (part.kind() != NodeKind::SelectedName) {
        stopped = true;
        return;
      }
      // Only libraries and packages are followed through a selection.
      if (chain.decls.size() != 1) {
        stopped = true;
        return;
      }
      const Decl& prefix = decls_[chain.decls[0]];
      if (!token_of(part, TokenKind::All).is_none()) {
        chain.all = true;
        stopped = true;
        return;
      }
      SyntaxToken suffix = token_of(part, TokenKind::Identifier);
      const bool symbol = suffix.is_none();
      if (symbol) suffix = token_of(part, TokenKind::StringLiteral);
      if (symbol && suffix.is_none()) suffix = token_of(part, TokenKind::CharacterLiteral);
      if (suffix.is_none()) {
        stopped = true;
        return;
      }
      const std::string text = fold_token(suffix);
      if (prefix.kind == DeclKind::Library) {
        if (prefix.library == none) {
          stopped = true;
          chain.status = Lookup::Status::GiveUp;
          count_give_up();
          return;
        }
        const std::uint32_t unit = primary_unit(prefix.library, text);
        chain.scope_decl = chain.decls[0];
        chain.last_name = text;
        chain.last_token = suffix;
        if (unit == none) {
          if (reporting()) {
            report_at(Code::Unresolved,
                      "No primary unit " + quoted(text) + " within library " +
                          quoted(libraries_[prefix.library].name),
                      suffix);
          }
          chain.status = Lookup::Status::NotFound;
          stopped = true;
          return;
        }
        ++stats_.resolved_names;
        chain.decls = {units_[unit].decl};
        return;
      }
      if (is_package_like(prefix.kind)) {
        const std::uint32_t scope = chain.decls[0];
        const std::uint32_t inner = prefix.inner;
        chain.scope_decl = scope;
        chain.last_name = text;
        chain.last_token = suffix;
        if (inner == none) {
          stopped = true;
          chain.status = Lookup::Status::GiveUp;
          count_give_up();
          return;
        }
        const Region& target = regions_[inner];
        auto it = target.names.find(text);
        if (it == target.names.end()) {
          stopped = true;
          if (!target.complete || symbol) {
            chain.status = Lookup::Status::GiveUp;
            count_give_up();
            return;
          }
          chain.status = Lookup::Status::NotFound;
          if (reporting()) {
            report_at(Code::Unresolved,
                      "No declaration of " + quoted(text) + " within " + describe(scope), suffix);
          }
          return;
        }
        ++stats_.resolved_names;
        chain.decls = it->second;
        return;
      }
      // Records, protected objects, design units as prefixes: not followed.
      stopped = true;
    });
    return chain;
  }

  // A subtype indication: its resolution, its type mark and its constraints. A constraint
  // `(lo(3 downto 0), hi(7 downto 0))` of a record type names elements, which are not
  // looked up; their own constraints are.
  void walk_subtype_indication(const SyntaxNode& indication, std::uint32_t region) {
    check_constraints(indication, region);
    for_each_node(indication, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::Name) {
        walk_expression(part, region);
        return;
      }
      if (!reporting()) {
        count_give_up();
        return;
      }
      resolve_chain(part, region);
      bool first = true;
      for_each_node(part, [&](const SyntaxNode& tail) {
        if (first) {
          first = false;
          return;
        }
        if (tail.kind() == NodeKind::SelectedName) return;
        if (tail.kind() != NodeKind::ParenthesizedName) {
          walk_expression(tail, region);
          return;
        }
        for_each_node(child_of(tail, NodeKind::AssociationList), [&](const SyntaxNode& element) {
          SyntaxNode name = element_constraint_name(element);
          if (name.is_none()) {
            walk_expression(element, region);
            return;
          }
          count_give_up();
          walk_expression(child_of(name, NodeKind::ParenthesizedName), region);
        });
      });
    });
  }

  // The name of an association `element(constraint)`, or none.
  static SyntaxNode element_constraint_name(const SyntaxNode& association) {
    SyntaxNode actual = child_of(association, NodeKind::ActualPart);
    SyntaxNode expression = child_of(actual, NodeKind::ActualPartExpression);
    SyntaxNode name_expression = child_of(expression, NodeKind::NameExpression);
    SyntaxNode name = child_of(name_expression, NodeKind::Name);
    if (name.is_none()) return {};
    std::vector<NodeKind> parts;
    for_each_node(name, [&](const SyntaxNode& part) { parts.push_back(part.kind()); });
    if (parts.size() != 2 || parts[0] != NodeKind::NameDesignatorPrefix ||
        parts[1] != NodeKind::ParenthesizedName) {
      return {};
    }
    return name;
  }

  // Expressions and names, walked with a stack of their own: an expression such as a long
  // concatenation nests as deep as it has operands. Nothing in them declares.
  void walk_expression(const SyntaxNode& root, std::uint32_t region) {
    std::vector<SyntaxNode> stack{root};
    std::vector<SyntaxNode> children;
    auto push_children = [&](const SyntaxNode& node, bool skip_first) {
      children.clear();
      for_each_node(node, [&](const SyntaxNode& child) { children.push_back(child); });
      const std::size_t begin = skip_first ? 1 : 0;
      for (std::size_t i = children.size(); i > begin; --i) stack.push_back(std::move(children[i - 1]));
    };
    while (!stack.empty()) {
      SyntaxNode node = std::move(stack.back());
      stack.pop_back();
      if (node.kind() == NodeKind::LiteralExpression ||
          node.kind() == NodeKind::PhysicalLiteralExpression) {
        check_literal(node, region);
      }
      switch (node.kind()) {
        case NodeKind::Name:
          if (!reporting()) {
            count_give_up();
            break;
          }
          resolve_chain(node, region);
          // The tails' own names (indices, arguments, signatures) are resolved where they
          // stand; selected suffixes were followed by the chain.
          children.clear();
          for_each_node(node, [&](const SyntaxNode& child) { children.push_back(child); });
          for (std::size_t i = children.size(); i > 1; --i) {
            if (children[i - 1].kind() != NodeKind::SelectedName) {
              stack.push_back(std::move(children[i - 1]));
            }
          }
          break;
        case NodeKind::Formal:
        case NodeKind::ExternalConstantName:
        case NodeKind::ExternalSignalName:
        case NodeKind::ExternalVariableName:
          break;
        case NodeKind::SubtypeIndication:
          walk_subtype_indication(node, region);
          break;
        case NodeKind::ElementChoices:
          // A simple name as a choice may be a record element; it is not looked up.
          for_each_node(child_of(node, NodeKind::Choices), [&](const SyntaxNode& choice) {
            SyntaxNode expression = treelex::first_child(choice);
            if (!expression.is_none() && expression.kind() == NodeKind::NameExpression) {
              SyntaxNode name = treelex::first_child(expression);
              std::size_t parts = 0;
              for_each_node(name, [&](const SyntaxNode&) { ++parts; });
              if (parts == 1) return;
            }
            stack.push_back(choice);
          });
          break;
        default:
          push_children(node, false);
          break;
      }
    }
  }

  UseItem resolve_use(const SyntaxNode& name, std::uint32_t region) {
    UseItem item;
    const treelex::TextRange r = treelex::node_text_range(name);
    item.source = current_source_;
    item.start = r.start;
    item.end = r.end;
    if (!reporting()) return item;
    Chain chain = resolve_chain(name, region);
    if (chain.status != Lookup::Status::Found) return item;
    if (chain.all) {
      if (chain.decls.size() != 1) return item;
      const Decl& target = decls_[chain.decls[0]];
      if (target.kind == DeclKind::Library) {
        if (target.library == none) return item;
        item.kind = UseKind::LibraryAll;
        item.target = target.library;
      } else if (is_package_like(target.kind) && target.inner != none) {
        item.kind = UseKind::AllOf;
        item.target = target.inner;
      }
      return item;
    }
    if (chain.scope_decl == none) {
      // `use x;` with a simple name is no selected name; nothing is made visible.
      item.kind = UseKind::Single;
      return item;
    }
    item.kind = UseKind::Single;
    item.name = chain.last_name;
    item.decls = std::move(chain.decls);
    return item;
  }

  // A use clause that names a type also makes its literals, units and implicit operations
  // visible.
  void add_type_companions(const UseItem& item, std::vector<UseItem>& uses) const {
    for (std::uint32_t type : item.decls) {
      const Decl& decl = decls_[type];
      if (decl.kind != DeclKind::Type || decl.region == none) continue;
      for (std::uint32_t id = type + 1; id < decls_.size() && decls_[id].type_of == type; ++id) {
        UseItem companion = item;
        companion.name = decls_[id].name;
        companion.decls = {id};
        uses.push_back(std::move(companion));
      }
      const Region& region = regions_[decl.region];
      implicit_operations(decl.name, decl.shape, decl.bit_elements, [&](std::string_view name) {
        auto it = region.names.find(std::string(name));
        if (it == region.names.end()) return;
        for (std::uint32_t id : it->second) {
          if (!decls_[id].implicit || decls_[id].kind != DeclKind::Function) continue;
          UseItem companion = item;
          companion.name = std::string(name);
          companion.decls = {id};
          uses.push_back(std::move(companion));
          return;
        }
      });
    }
  }

  // The region of the uninstantiated package that `name` denotes; none when unknown.
  std::uint32_t package_region_of(const SyntaxNode& name, std::uint32_t region) {
    if (name.is_none()) return none;
    Chain chain = resolve_chain(name, region);
    if (chain.status != Lookup::Status::Found || chain.decls.size() != 1) return none;
    const Decl& target = decls_[chain.decls[0]];
    if (target.kind != DeclKind::Package) return none;
    return target.inner;
  }

  void instantiate(std::uint32_t id, const SyntaxNode& declaration, std::uint32_t region) {
    if (declaration.is_none() || id == none) return;
    SyntaxNode preamble = child_of(declaration, NodeKind::PackageInstantiationPreamble);
    decls_[id].inner = package_region_of(child_of(preamble, NodeKind::Name), region);
    walk(child_of(declaration, NodeKind::GenericMapAspect), region);
  }

  void resolve_entity_aspect(const SyntaxNode& name, std::uint32_t region) {
    if (name.is_none()) return;
    if (!reporting()) {
      count_give_up();
      return;
    }
    Chain chain = resolve_chain(name, region);
    if (chain.status != Lookup::Status::Found || chain.decls.size() != 1) return;
    const Decl& entity = decls_[chain.decls[0]];
    if (entity.kind != DeclKind::Entity) return;
    SyntaxNode paren = child_of(name, NodeKind::ParenthesizedName);
    if (paren.is_none()) return;
    // `(rtl)`: the architecture is the single simple name in the parentheses.
    SyntaxToken arch;
    std::size_t count = 0;
    std::vector<SyntaxNode> stack{paren};
    while (!stack.empty()) {
      SyntaxNode current = std::move(stack.back());
      stack.pop_back();
      for_each_token(current, [&](const SyntaxToken& t) {
        if (t.kind() == TokenKind::Identifier) {
          arch = t;
          ++count;
        }
      });
      for_each_node(current, [&](const SyntaxNode& child) { stack.push_back(child); });
    }
    if (count != 1) return;
    const Unit* unit = unit_of_decl(chain.decls[0]);
    if (unit == nullptr) return;
    const std::string arch_name = fold_token(arch);
    auto it = architectures_.find(unit_by_decl_.at(chain.decls[0]));
    if (it != architectures_.end() &&
        std::find(it->second.begin(), it->second.end(), arch_name) != it->second.end()) {
      ++stats_.resolved_names;
      return;
    }
    report_at(Code::Unresolved,
              "No architecture " + quoted(arch_name) + " for entity '" +
                  libraries_[unit->library].name + "." + unit->name + "'",
              arch);
  }

  void check_primary_name(std::uint32_t u, const SyntaxNode& name) {
    if (name.is_none() || !reporting()) return;
    const Unit& unit = units_[u];
    const std::uint32_t primary = primary_unit(unit.library, unit.primary);
    SyntaxToken token = treelex::last_token(name);
    if (primary == none) {
      report_at(Code::Unresolved,
                "No primary unit " + quoted(unit.primary) + " within library " +
                    quoted(libraries_[unit.library].name),
                token);
      return;
    }
    ++stats_.resolved_names;
  }

  void check_body_has_package(std::uint32_t u, const SyntaxNode& body) {
    if (!reporting()) return;
    const Unit& unit = units_[u];
    if (primary_unit(unit.library, unit.primary) != none) return;
    SyntaxToken token =
        token_of(child_of(body, NodeKind::PackageBodyPreamble), TokenKind::Identifier);
    if (token.is_none()) return;
    report_at(Code::Unresolved,
              "No primary unit " + quoted(unit.primary) + " within library " +
                  quoted(libraries_[unit.library].name),
              token);
  }

  void check_configuration_entity(const SyntaxNode& name, std::uint32_t region) {
    if (name.is_none() || !reporting()) return;
    Unit& unit = units_[current_unit_];
    const std::string text = type_mark_text(name);
    std::uint32_t entity_decl = none;
    if (!text.empty() && text.find('.') == std::string::npos) {
      // The entity is named by a simple name: its own library's, or one made visible.
      const std::uint32_t primary = primary_unit(unit.library, text);
      if (primary != none) {
        entity_decl = units_[primary].decl;
      } else {
        Lookup found = lookup(region, text);
        if (found.status == Lookup::Status::Found && found.decls.size() == 1) {
          entity_decl = found.decls[0];
        } else if (found.status == Lookup::Status::GiveUp) {
          count_give_up();
          return;
        } else {
          report_at(Code::Unresolved,
                    "No primary unit " + quoted(text) + " within library " +
                        quoted(libraries_[unit.library].name),
                    treelex::last_token(name));
          return;
        }
      }
    } else {
      Chain chain = resolve_chain(name, region);
      if (chain.status != Lookup::Status::Found || chain.decls.size() != 1) return;
      entity_decl = chain.decls[0];
    }
    const Decl& entity = decls_[entity_decl];
    if (entity.kind != DeclKind::Entity) return;
    ++stats_.resolved_names;
    if (entity.library != unit.library) {
      report_node(Code::ConfigNotInSameLibrary,
                  "Configuration must be within the same library " +
                      quoted(libraries_[entity.library].name) + " as the corresponding entity",
                  name);
      return;
    }
    regions_[unit.region].extends = entity.inner;
  }

  static std::string_view class_of(const Decl& decl) {
    switch (decl.kind) {
      case DeclKind::Signal: return "signal";
      case DeclKind::Port: return "signal";
      case DeclKind::Constant: return "constant";
      case DeclKind::Generic: return "constant";
      case DeclKind::Parameter: return decl.object_class;
      case DeclKind::Variable:
      case DeclKind::SharedVariable: return "variable";
      case DeclKind::File: return "file";
      case DeclKind::Type:
      case DeclKind::IncompleteType:
      case DeclKind::ProtectedType:
      case DeclKind::GenericType: return "type";
      case DeclKind::Subtype: return "subtype";
      case DeclKind::Function: return "function";
      case DeclKind::Procedure: return "procedure";
      case DeclKind::Component: return "component";
      case DeclKind::Label: return "label";
      case DeclKind::EnumLiteral: return "literal";
      case DeclKind::PhysicalUnit: return "units";
      case DeclKind::Group: return "group";
      case DeclKind::Entity: return "entity";
      case DeclKind::Architecture: return "architecture";
      case DeclKind::Package: return "package";
      case DeclKind::Configuration: return "configuration";
      default: return "";
    }
  }

  void check_attribute_placement(const SyntaxNode& node, std::uint32_t region) {
    if (!reporting()) return;
    SyntaxToken attribute = token_of(node, TokenKind::Identifier);
    if (!attribute.is_none()) {
      const std::string text = fold_token(attribute);
      Lookup found = lookup(region, text);
      if (found.status == Lookup::Status::Found) {
        ++stats_.resolved_names;
      } else {
        if (found.status == Lookup::Status::GiveUp) count_give_up();
        report_lookup_failure(found, attribute, text);
      }
    }
    SyntaxNode named = child_of(node, NodeKind::EntitySpecification);
    SyntaxNode list = child_of(named, NodeKind::EntityDesignatorList);
    std::string entity_class;
    for_each_token(named, [&](const SyntaxToken& t) {
      if (treelex::token_keyword(t.kind()).has_value()) entity_class = ascii_lower(t.text());
    });
    for_each_node(list, [&](const SyntaxNode& designator) {
      SyntaxToken tag;
      for_each_token(designator, [&](const SyntaxToken& t) {
        if (tag.is_none()) tag = t;
      });
      if (tag.is_none() || tag.kind() != TokenKind::Identifier) {
        count_give_up();
        return;
      }
      check_entity_designator(tag, entity_class, region);
    });
    for_each_node(node, [&](const SyntaxNode& part) {
      if (part.kind() != NodeKind::EntitySpecification) walk(part, region);
    });
  }

  void check_entity_designator(const SyntaxToken& tag, const std::string& entity_class,
                               std::uint32_t region) {
    const std::string name = fold_token(tag);
    if (entity_class == "entity" || entity_class == "architecture" || entity_class == "package" ||
        entity_class == "configuration" || entity_class == "property" ||
        entity_class == "sequence") {
      // Design units name themselves here.
      count_give_up();
      return;
    }
    // The immediate declarative part, with what it extends (an architecture's entity).
    std::vector<std::uint32_t> immediate;
    for (std::uint32_t r = region; r != none; r = regions_[r].extends) immediate.push_back(r);
    std::vector<std::uint32_t> found;
    for (std::uint32_t r : immediate) {
      auto it = regions_[r].names.find(name);
      if (it == regions_[r].names.end()) continue;
      for (std::uint32_t id : it->second) {
        if (!decls_[id].implicit) found.push_back(id);
      }
    }
    if (found.empty()) {
      Lookup outer = lookup(region, name);
      if (outer.status == Lookup::Status::Found) {
        report_at(Code::MisplacedAttributeSpec,
                  "Attribute specification must be in the immediate declarative part", tag);
      } else {
        if (outer.status == Lookup::Status::GiveUp) count_give_up();
        report_lookup_failure(outer, tag, name);
      }
      return;
    }
    ++stats_.resolved_names;
    for (std::uint32_t id : found) {
      if (class_of(decls_[id]) == entity_class) return;
    }
    if (class_of(decls_[found[0]]).empty()) {
      count_give_up();
      return;
    }
    report_at(Code::MismatchedEntityClass,
              describe(found[0]) + " is not of class " + entity_class, tag);
  }

  // ---- Checks over all declarations ------------------------------------------------------

  // Whether `later` may stand beside `earlier` with the same name in one declarative region
  // (or in a region and its extension).
  bool compatible(const Decl& earlier, const Decl& later) const {
    if (earlier.implicit || later.implicit) return true;
    if (earlier.unit_name || later.unit_name) return true;
    if (earlier.sequential_label || later.sequential_label) return true;
    if (earlier.kind == DeclKind::Library || later.kind == DeclKind::Library) {
      return earlier.kind == later.kind;
    }
    if (earlier.overloadable && later.overloadable) {
      if (earlier.signature == "?" || later.signature == "?") return true;
      if (earlier.signature != later.signature) return true;
      // A body completes its declaration.
      return !earlier.is_body && later.is_body;
    }
    if (earlier.kind == DeclKind::IncompleteType && later.kind != DeclKind::IncompleteType) {
      return true;
    }
    if (earlier.kind == DeclKind::ProtectedType && later.kind == DeclKind::ProtectedBody) return true;
    if (earlier.kind == DeclKind::Constant && earlier.deferred && later.kind == DeclKind::Constant) {
      return true;
    }
    return false;
  }

  void check_duplicates(std::uint32_t r) {
    const Region& region = regions_[r];
    for (const std::string* key : region.order) {
      const std::string& name = *key;
      const std::vector<std::uint32_t>& ids = region.names.at(name);
      std::vector<std::uint32_t> outer;
      if (region.extends != none) {
        for (std::uint32_t e = region.extends; e != none; e = regions_[e].extends) {
          auto it = regions_[e].names.find(name);
          if (it != regions_[e].names.end()) outer.insert(outer.end(), it->second.begin(), it->second.end());
        }
      }
      for (std::size_t i = 0; i < ids.size(); ++i) {
        const Decl& later = decls_[ids[i]];
        if (later.implicit || later.source == none || sources_[later.source].has_parse_errors) continue;
        std::uint32_t previous = none;
        for (std::uint32_t e : outer) {
          if (!compatible(decls_[e], later)) {
            previous = e;
            break;
          }
        }
        for (std::size_t j = 0; j < i && previous == none; ++j) {
          if (!compatible(decls_[ids[j]], later)) previous = ids[j];
        }
        if (previous == none) continue;
        std::string message = "Duplicate declaration of " + quoted(name);
        if (later.overloadable && decls_[previous].overloadable) message += " with signature " + later.signature;
        report(Code::Duplicate, std::move(message), later.source, later.start, later.end,
               {related_at_decl(previous, "Previously defined here")});
      }
    }
  }

  bool region_has(std::uint32_t r, const std::string& name, DeclKind kind,
                  const std::function<bool(const Decl&)>& accept) const {
    auto it = regions_[r].names.find(name);
    if (it == regions_[r].names.end()) return false;
    for (std::uint32_t id : it->second) {
      if (decls_[id].kind == kind && accept(decls_[id])) return true;
    }
    return false;
  }

  // Regions that extend `r` (a package body of a package, a protected body).
  std::vector<std::uint32_t> extensions_of(std::uint32_t r) const {
    auto it = extended_by_.find(r);
    return it == extended_by_.end() ? std::vector<std::uint32_t>{} : it->second;
  }

  void check_completions(std::uint32_t r) {
    const Region& region = regions_[r];
    for (const std::string* key : region.order) {
      const std::string& name = *key;
      for (std::uint32_t id : region.names.at(name)) {
        const Decl& decl = decls_[id];
        if (decl.implicit || decl.source == none || sources_[decl.source].has_parse_errors) continue;
        if (decl.kind == DeclKind::IncompleteType) {
          if (!region_has(r, name, DeclKind::Type, [](const Decl&) { return true; }) &&
              !region_has(r, name, DeclKind::ProtectedType, [](const Decl&) { return true; })) {
            report(Code::MissingFullTypeDeclaration,
                   "Missing full type declaration of incomplete type " + quoted(name), decl.source,
                   decl.start, decl.end,
                   {{range(decl.source, decl.start, decl.end),
                     "The full type declaration shall occur immediately within the same "
                     "declarative part"}});
          }
        } else if (decl.kind == DeclKind::Constant && region.kind == RegionKind::Package) {
          if (decl.deferred) {
            const std::vector<std::uint32_t> bodies = extensions_of(r);
            if (bodies.empty()) continue;
            // A full declaration in the package itself is reported as such.
            bool full = region_has(r, name, DeclKind::Constant,
                                   [](const Decl& d) { return d.has_value; });
            for (std::uint32_t b : bodies) {
              full = full || region_has(b, name, DeclKind::Constant,
                                        [](const Decl& d) { return d.has_value; });
            }
            if (!full) {
              report(Code::MissingDeferredDeclaration,
                     "Deferred constant " + quoted(name) +
                         " lacks corresponding full constant declaration in package body",
                     decl.source, decl.start, decl.end);
            }
          } else if (decl.has_value) {
            const auto& same = region.names.at(name);
            const bool deferred_before =
                std::any_of(same.begin(), same.end(), [&](std::uint32_t other) {
                  return other < id && decls_[other].kind == DeclKind::Constant &&
                         decls_[other].deferred;
                });
            if (deferred_before) {
              report(Code::IllegalDeferredConstant,
                     "Full declaration of deferred constant is only allowed in a package body",
                     decl.source, decl.start, decl.end);
            }
          }
        } else if (decl.kind == DeclKind::ProtectedType) {
          if (region_has(r, name, DeclKind::ProtectedBody, [](const Decl&) { return true; })) {
            continue;
          }
          const std::vector<std::uint32_t> bodies = extensions_of(r);
          bool found = false;
          for (std::uint32_t b : bodies) {
            found = found || region_has(b, name, DeclKind::ProtectedBody,
                                        [](const Decl&) { return true; });
          }
          // A package's protected type is completed in its body, which may be elsewhere.
          if (found || (region.kind == RegionKind::Package && bodies.empty())) continue;
          report(Code::MissingProtectedBodyType, "Missing body for protected type " + quoted(name),
                 decl.source, decl.start, decl.end);
        }
      }
    }
  }

  void check_declarations() {
    for (std::uint32_t r = 0; r < regions_.size(); ++r) {
      if (regions_[r].extends != none) extended_by_[regions_[r].extends].push_back(r);
    }
    for (std::uint32_t r = 0; r < regions_.size(); ++r) {
      check_duplicates(r);
      check_completions(r);
    }
  }

  // ---- Types of expressions (typing.cpp) -------------------------------------------------

  // Markers among result types for the universal types of literals.
  static constexpr std::uint32_t universal_integer_ = none - 1;
  static constexpr std::uint32_t universal_real_ = none - 2;

  void find_standard_types();
  void standard_first(std::vector<std::uint32_t>& order) const;
  const TypeInfo* type_info(std::uint32_t type) const;
  TypeClass type_class(std::uint32_t type) const;
  static bool is_scalar_class(TypeClass c);
  std::vector<std::uint32_t> quiet_prefix(const std::vector<SyntaxNode>& parts,
                                          std::uint32_t region, std::size_t& next);
  std::uint32_t mark_decl(const SyntaxNode& name, std::uint32_t region);
  std::uint32_t base_of_decl(std::uint32_t id) const;
  std::uint32_t base_of_mark(const SyntaxNode& name, std::uint32_t region);
  std::uint32_t type_of_indication(const SyntaxNode& indication, std::uint32_t region);
  bool region_uncertain(std::uint32_t region);
  void note_type(std::uint32_t id, const SyntaxNode& definition, std::uint32_t region);
  void note_subtype(std::uint32_t id, const SyntaxNode& indication, std::uint32_t region);
  void note_record(std::uint32_t id, const SyntaxNode& definition, std::uint32_t inner,
                   std::uint32_t region);
  bool enum_has_character(std::uint32_t type, std::string_view character) const;
  bool fits(const Typed& value, std::uint32_t type) const;
  Typed type_literal(const SyntaxNode& node);
  Typed resolve_call(const std::vector<std::uint32_t>& decls,
                     const std::vector<std::pair<std::string, Typed>>& args,
                     const std::string& name, std::uint32_t region);
  std::vector<std::uint32_t> predefined_results(
      const std::string& name, const std::vector<std::pair<std::string, Typed>>& args,
      bool& unknown) const;
  Typed type_operator(const std::string& name,
                      const std::vector<std::pair<std::string, Typed>>& args, std::uint32_t region);
  bool type_arguments(const SyntaxNode& paren, std::uint32_t region, int depth,
                      std::vector<std::pair<std::string, Typed>>& args);
  Typed type_attribute(const std::string& attribute, bool type_mark, std::uint32_t type,
                       const SyntaxNode& argument, bool& takes_argument);
  void check_dimension(std::uint32_t type, const SyntaxNode& argument);
  Typed type_name(const SyntaxNode& name, std::uint32_t region, int depth);
  Typed type_expression(const SyntaxNode& root, std::uint32_t region, int depth);
  std::string describe_value(const Typed& value) const;
  void check_against(const SyntaxNode& expression, std::uint32_t type, std::uint32_t region);
  void check_string_characters(const SyntaxNode& expression, std::uint32_t type);
  void check_value(const SyntaxNode& expression, std::uint32_t type, std::uint32_t region);
  void check_condition(const SyntaxNode& expression, std::uint32_t region);
  std::uint32_t target_type(const SyntaxNode& target, std::uint32_t region);
  void check_waveforms(const SyntaxNode& waveforms, std::uint32_t type, std::uint32_t region);
  void check_statement_types(const SyntaxNode& node, std::uint32_t region);
  void check_procedure_call(const SyntaxNode& name, std::uint32_t region);
  void check_constraints(const SyntaxNode& indication, std::uint32_t region);
  void check_literal(const SyntaxNode& node, std::uint32_t region);
  void check_bit_string(const SyntaxToken& token);

  // Typing.
  std::unordered_map<std::uint32_t, TypeInfo> types_;  // base type -> what it is
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> params_;  // subprogram -> parameters
  std::vector<std::uint32_t>* parameter_sink_ = nullptr;  // the profile being walked
  std::unordered_map<std::string, Lookup> operator_cache_;
  std::uint32_t operator_cache_region_ = none;
  std::uint32_t boolean_type_ = none;
  std::uint32_t bit_type_ = none;
  std::uint32_t string_type_ = none;
  std::vector<SourceInfo> sources_;
  std::vector<Library> libraries_;
  std::vector<Unit> units_;
  std::vector<Decl> decls_;
  std::vector<Region> regions_;
  std::vector<PendingEdge> pending_edges_;
  std::vector<std::uint32_t> nested_bodies_;
  std::vector<std::uint32_t> protected_bodies_;
  std::unordered_map<std::uint32_t, std::uint32_t> unit_by_decl_;
  std::unordered_map<std::uint32_t, std::vector<std::string>> architectures_;  // entity unit
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> chains_;
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> extended_by_;
  std::vector<std::pair<std::uint32_t, Diagnostic>> diagnostics_;
  AnalysisStatistics stats_;
  bool phase_two_ = false;
  std::vector<std::uint32_t> bodies_;            // the subprogram bodies being walked, innermost last
  std::unordered_set<std::uint32_t> self_calling_;  // bodies that call themselves
  std::uint32_t last_type_ = none;
  std::uint32_t current_unit_ = 0;
  std::uint32_t current_source_ = 0;
  std::size_t region_cursor_ = 0;
  std::size_t decl_cursor_ = 0;
};


namespace typing_helpers {

using Kind = Typed::Kind;

// Deeper calls than this (arguments of arguments) are not typed: the expression is unknown.
constexpr int max_call_depth = 48;

bool is_object(DeclKind kind) {
  switch (kind) {
    case DeclKind::Constant:
    case DeclKind::Signal:
    case DeclKind::Variable:
    case DeclKind::SharedVariable:
    case DeclKind::File:
    case DeclKind::Generic:
    case DeclKind::Port:
    case DeclKind::Parameter:
    case DeclKind::LoopParameter:
    case DeclKind::GenerateParameter:
      return true;
    default:
      return false;
  }
}

std::vector<SyntaxNode> children(const SyntaxNode& node) {
  std::vector<SyntaxNode> out;
  for_each_node(node, [&](const SyntaxNode& child) { out.push_back(child); });
  return out;
}

// The designator of a name part: an identifier, or an operator symbol or character.
SyntaxToken part_designator(const SyntaxNode& part) {
  SyntaxToken token = token_of(part, TokenKind::Identifier);
  if (token.is_none()) token = token_of(part, TokenKind::StringLiteral);
  if (token.is_none()) token = token_of(part, TokenKind::CharacterLiteral);
  return token;
}

// The expression of an association element, or none (for `open` and the like).
SyntaxNode actual_expression(const SyntaxNode& element) {
  SyntaxNode actual = child_of(element, NodeKind::ActualPart);
  SyntaxNode expression = child_of(actual, NodeKind::ActualPartExpression);
  return treelex::first_child(expression);
}

// The simple name of an association's formal, or empty.
std::string formal_name(const SyntaxNode& element) {
  SyntaxNode formal = child_of(element, NodeKind::Formal);
  if (formal.is_none()) return {};
  SyntaxNode name = child_of(formal, NodeKind::Name);
  const std::vector<SyntaxNode> parts = children(name);
  if (parts.size() != 1 || parts[0].kind() != NodeKind::NameDesignatorPrefix) return "?";
  SyntaxToken token = token_of(parts[0], TokenKind::Identifier);
  return token.is_none() ? std::string("?") : fold_token(token);
}

bool is_range_expression(const SyntaxNode& node) {
  if (node.is_none()) return false;
  if (node.kind() == NodeKind::BinaryExpression) {
    return !token_of(node, TokenKind::To).is_none() || !token_of(node, TokenKind::Downto).is_none();
  }
  return false;
}

std::string plural(std::uint32_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace typing_helpers
using namespace typing_helpers;

// ---- The standard types and the classes of types ----------------------------------------

void Analyser::find_standard_types() {
  const std::uint32_t std_library = find_library("std");
  const std::uint32_t unit = primary_unit(std_library, "standard");
  if (unit == none) return;
  const Region& region = regions_[units_[unit].region];
  auto type_named = [&](const std::string& name) {
    auto it = region.names.find(name);
    if (it == region.names.end()) return none;
    for (std::uint32_t id : it->second) {
      if (decls_[id].kind == DeclKind::Type) return id;
    }
    return none;
  };
  boolean_type_ = type_named("boolean");
  bit_type_ = type_named("bit");
  string_type_ = type_named("string");
}

// Every unit sees std.standard without naming it, so its types are typed before any other.
void Analyser::standard_first(std::vector<std::uint32_t>& order) const {
  const std::uint32_t unit = primary_unit(find_library("std"), "standard");
  auto it = std::find(order.begin(), order.end(), unit);
  if (it != order.end()) std::rotate(order.begin(), it, it + 1);
}

const TypeInfo* Analyser::type_info(std::uint32_t type) const {
  if (type == none) return nullptr;
  auto it = types_.find(type);
  return it == types_.end() ? nullptr : &it->second;
}

TypeClass Analyser::type_class(std::uint32_t type) const {
  const TypeInfo* info = type_info(type);
  return info == nullptr ? TypeClass::Unknown : info->type_class;
}

bool Analyser::is_scalar_class(TypeClass c) {
  return c == TypeClass::Enumeration || c == TypeClass::Integer || c == TypeClass::Real ||
         c == TypeClass::Physical;
}

// Follows a name through libraries and packages without reporting: the declarations its
// selected prefix denotes and the index of the first part it did not take.
std::vector<std::uint32_t> Analyser::quiet_prefix(const std::vector<SyntaxNode>& parts,
                                                  std::uint32_t region, std::size_t& next) {
  next = parts.size();
  if (parts.empty() || parts[0].kind() != NodeKind::NameDesignatorPrefix) return {};
  SyntaxToken token = part_designator(parts[0]);
  if (token.is_none()) return {};
  Lookup found = lookup(region, fold_token(token));
  if (found.status != Lookup::Status::Found || found.decls.empty()) return {};
  std::vector<std::uint32_t> decls = std::move(found.decls);
  std::size_t i = 1;
  for (; i < parts.size(); ++i) {
    if (parts[i].kind() != NodeKind::SelectedName || decls.size() != 1) break;
    const Decl& prefix = decls_[decls[0]];
    SyntaxToken suffix = part_designator(parts[i]);
    if (suffix.is_none()) return {};
    const std::string text = fold_token(suffix);
    if (prefix.kind == DeclKind::Library) {
      const std::uint32_t unit = primary_unit(prefix.library, text);
      if (unit == none) return {};
      decls = {units_[unit].decl};
    } else if (is_package_like(prefix.kind)) {
      if (prefix.inner == none || !regions_[prefix.inner].complete) return {};
      auto it = regions_[prefix.inner].names.find(text);
      if (it == regions_[prefix.inner].names.end()) return {};
      decls = it->second;
    } else {
      break;
    }
  }
  next = i;
  return decls;
}

std::uint32_t Analyser::mark_decl(const SyntaxNode& name, std::uint32_t region) {
  if (name.is_none() || name.kind() != NodeKind::Name) return none;
  const std::vector<SyntaxNode> parts = children(name);
  std::size_t next = 0;
  const std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
  if (decls.size() != 1) return none;
  for (std::size_t i = next; i < parts.size(); ++i) {
    // `t'base`, `x'subtype`, `r.element`: not a plain type mark.
    if (parts[i].kind() != NodeKind::ParenthesizedName &&
        parts[i].kind() != NodeKind::RangeConstraint) {
      return none;
    }
  }
  return decls[0];
}

std::uint32_t Analyser::base_of_decl(std::uint32_t id) const {
  if (id == none) return none;
  const Decl& decl = decls_[id];
  switch (decl.kind) {
    case DeclKind::Type:
    case DeclKind::ProtectedType:
      return id;
    case DeclKind::Subtype:
      return decl.value_type;
    case DeclKind::IncompleteType:
      return find_in_region(decl.region, decl.name, DeclKind::Type);
    default:
      return none;
  }
}

std::uint32_t Analyser::base_of_mark(const SyntaxNode& name, std::uint32_t region) {
  return base_of_decl(mark_decl(name, region));
}

std::uint32_t Analyser::type_of_indication(const SyntaxNode& indication, std::uint32_t region) {
  return base_of_mark(subtype_mark(indication), region);
}

// Whether a name looked up from `region` may have declarations typing does not see: a
// use clause or a region this layer could not follow.
bool Analyser::region_uncertain(std::uint32_t region) {
  for (std::uint32_t r : chain(region)) {
    const Region& current = regions_[r];
    if (!current.complete) return true;
    for (const UseItem& use : current.uses) {
      if (use.kind == UseKind::Opaque) return true;
      if (use.kind == UseKind::AllOf && !regions_[use.target].complete) return true;
    }
  }
  return false;
}

void Analyser::note_type(std::uint32_t id, const SyntaxNode& definition, std::uint32_t region) {
  if (id == none) return;
  decls_[id].value_type = id;
  TypeInfo info;
  switch (definition.kind()) {
    case NodeKind::EnumerationTypeDefinition:
      info.type_class = TypeClass::Enumeration;
      for_each_token(child_of(definition, NodeKind::EnumerationList), [&](const SyntaxToken& t) {
        if (t.kind() == TokenKind::CharacterLiteral) info.characters.emplace_back(t.text());
      });
      break;
    case NodeKind::NumericTypeDefinition: {
      bool integer = false;
      bool real = false;
      std::vector<SyntaxNode> stack{definition};
      while (!stack.empty()) {
        SyntaxNode node = std::move(stack.back());
        stack.pop_back();
        for_each_token(node, [&](const SyntaxToken& t) {
          if (t.kind() != TokenKind::AbstractLiteral) return;
          (t.text().find('.') == std::string_view::npos ? integer : real) = true;
        });
        for_each_node(node, [&](const SyntaxNode& child) { stack.push_back(child); });
      }
      if (integer != real) info.type_class = integer ? TypeClass::Integer : TypeClass::Real;
      break;
    }
    case NodeKind::PhysicalTypeDefinition:
      info.type_class = TypeClass::Physical;
      break;
    case NodeKind::UnboundedArrayDefinition:
    case NodeKind::ConstrainedArrayDefinition: {
      info.type_class = TypeClass::Array;
      info.unbounded = definition.kind() == NodeKind::UnboundedArrayDefinition;
      SyntaxNode list = info.unbounded
                            ? child_of(definition, NodeKind::IndexSubtypeDefinitionList)
                            : child_of(child_of(definition, NodeKind::IndexConstraint),
                                       NodeKind::ExpressionList);
      for_each_node(list, [&](const SyntaxNode&) { ++info.dims; });
      info.element = type_of_indication(child_of(definition, NodeKind::SubtypeIndication), region);
      if (info.dims == 0) info.type_class = TypeClass::Unknown;
      break;
    }
    case NodeKind::RecordTypeDefinition:
      info.type_class = TypeClass::Record;
      break;
    case NodeKind::AccessTypeDefinition:
      info.type_class = TypeClass::Access;
      break;
    case NodeKind::FileTypeDefinition:
      info.type_class = TypeClass::File;
      break;
    case NodeKind::ProtectedTypeDeclaration:
      info.type_class = TypeClass::Protected;
      break;
    default:
      return;
  }
  types_[id] = std::move(info);
}

void Analyser::note_subtype(std::uint32_t id, const SyntaxNode& indication,
                            std::uint32_t region) {
  SyntaxNode mark = subtype_mark(indication);
  decls_[id].value_type = base_of_mark(mark, region);
  bool constrained = false;
  for_each_node(mark, [&](const SyntaxNode& part) {
    if (part.kind() == NodeKind::ParenthesizedName) constrained = true;
  });
  const std::uint32_t named = mark_decl(mark, region);
  if (named != none && decls_[named].kind == DeclKind::Subtype && decls_[named].constrained) {
    constrained = true;
  }
  decls_[id].constrained = constrained;
}

void Analyser::note_record(std::uint32_t id, const SyntaxNode& definition, std::uint32_t inner,
                           std::uint32_t region) {
  if (id == none) return;
  types_[id].record_region = inner;
  for_each_node(child_of(definition, NodeKind::RecordElementDeclarations),
                [&](const SyntaxNode& element) {
                  const std::uint32_t type =
                      type_of_indication(child_of(element, NodeKind::SubtypeIndication), region);
                  for_each_token(child_of(element, NodeKind::IdentifierList),
                                 [&](const SyntaxToken& t) {
                                   if (t.kind() != TokenKind::Identifier) return;
                                   auto it = regions_[inner].names.find(fold_token(t));
                                   if (it == regions_[inner].names.end()) return;
                                   for (std::uint32_t e : it->second) decls_[e].value_type = type;
                                 });
                });
}

// ---- Fitting a typed expression to a type -------------------------------------------------

bool Analyser::enum_has_character(std::uint32_t type, std::string_view character) const {
  const TypeInfo* info = type_info(type);
  if (info == nullptr || info->type_class != TypeClass::Enumeration) return false;
  return std::find(info->characters.begin(), info->characters.end(), character) !=
         info->characters.end();
}

// Whether `value` may have type `type`; what typing does not know fits.
bool Analyser::fits(const Typed& value, std::uint32_t type) const {
  const TypeClass c = type_class(type);
  if (c == TypeClass::Unknown) return true;
  switch (value.kind) {
    case Kind::Unknown:
      return true;
    case Kind::Type:
      return value.type == type || type_class(value.type) == TypeClass::Unknown;
    case Kind::Set:
      for (std::uint32_t t : value.set) {
        if (t == type || type_class(t) == TypeClass::Unknown) return true;
      }
      return false;
    case Kind::UniversalInteger:
      return c == TypeClass::Integer;
    case Kind::UniversalReal:
      return c == TypeClass::Real;
    case Kind::Character:
      return c == TypeClass::Enumeration && enum_has_character(type, value.token.text());
    case Kind::String:
    case Kind::BitString: {
      if (c != TypeClass::Array) return false;
      const TypeInfo* info = type_info(type);
      if (info->dims != 1) return false;
      const TypeClass e = type_class(info->element);
      return e == TypeClass::Enumeration || e == TypeClass::Unknown;
    }
    case Kind::Null:
      return c == TypeClass::Access;
    case Kind::Aggregate:
      return c == TypeClass::Array || c == TypeClass::Record;
  }
  return true;
}

// ---- Types of expressions --------------------------------------------------------------------

Typed Analyser::type_literal(const SyntaxNode& node) {
  Typed t;
  SyntaxToken token = treelex::node_first_token(node);
  if (token.is_none()) return t;
  t.literal = true;
  t.token = token;
  switch (token.kind()) {
    case TokenKind::AbstractLiteral:
      t.kind = token.text().find('.') == std::string_view::npos ? Kind::UniversalInteger
                                                                : Kind::UniversalReal;
      break;
    case TokenKind::CharacterLiteral:
      t.kind = Kind::Character;
      break;
    case TokenKind::StringLiteral:
      t.kind = Kind::String;
      break;
    case TokenKind::BitStringLiteral:
      t.kind = Kind::BitString;
      break;
    case TokenKind::Null:
      t.kind = Kind::Null;
      break;
    default:
      return Typed::unknown();
  }
  return t;
}

// The types that `decls`, called with `args`, may return. Unknown when a candidate is one
// typing does not follow; a set when several fit.
Typed Analyser::resolve_call(const std::vector<std::uint32_t>& decls,
                             const std::vector<std::pair<std::string, Typed>>& args,
                             const std::string& name, std::uint32_t region) {
  std::vector<std::uint32_t> results;
  bool implicit = false;
  auto add = [&](std::uint32_t type) {
    if (std::find(results.begin(), results.end(), type) == results.end()) results.push_back(type);
  };
  for (std::uint32_t id : decls) {
    const Decl& decl = decls_[id];
    if (decl.kind == DeclKind::EnumLiteral) {
      if (args.empty() && decl.type_of != none) add(decl.type_of);
      continue;
    }
    if (decl.kind == DeclKind::Procedure) continue;
    if (decl.kind != DeclKind::Function) return Typed::unknown();
    if (decl.implicit) {
      implicit = true;
      continue;
    }
    auto profile = params_.find(id);
    if (profile == params_.end() || decl.value_type == none || decl.uninstantiated) {
      return Typed::unknown();
    }
    const std::vector<std::uint32_t>& params = profile->second;
    // `f(3)` may index what a parameterless `f` returns.
    if (params.empty() && !args.empty()) return Typed::unknown();
    std::vector<bool> given(params.size(), false);
    bool ok = true;
    std::size_t position = 0;
    for (const auto& [formal, value] : args) {
      std::size_t p = params.size();
      if (formal.empty()) {
        p = position++;
      } else {
        for (std::size_t k = 0; k < params.size(); ++k) {
          if (decls_[params[k]].name == formal) p = k;
        }
      }
      if (p >= params.size() || given[p]) {
        ok = false;
        break;
      }
      given[p] = true;
      if (!fits(value, decls_[params[p]].value_type)) {
        ok = false;
        break;
      }
    }
    for (std::size_t k = 0; ok && k < params.size(); ++k) {
      if (!given[k] && !decls_[params[k]].has_value) ok = false;
    }
    if (ok) add(decl.value_type);
  }
  if (implicit) {
    if (name.empty() || name.front() != '"') return Typed::unknown();
    bool unknown = false;
    std::vector<std::uint32_t> predefined = predefined_results(name, args, unknown);
    if (unknown) return Typed::unknown();
    for (std::uint32_t t : predefined) add(t);
  }
  (void)region;
  if (results.empty()) return Typed::unknown();
  if (results.size() == 1) {
    if (results[0] == universal_integer_) return Typed::universal(Kind::UniversalInteger);
    if (results[0] == universal_real_) return Typed::universal(Kind::UniversalReal);
    return Typed::of(results[0]);
  }
  Typed set;
  set.kind = Kind::Set;
  for (std::uint32_t t : results) {
    // A universal result among others: the set is what context decides; leave it unknown.
    if (t == universal_integer_ || t == universal_real_) return Typed::unknown();
  }
  set.set = std::move(results);
  return set;
}

// The result types of the predefined operator `name` for `args`; `unknown` when they
// depend on what typing does not know.
std::vector<std::uint32_t> Analyser::predefined_results(
    const std::string& name, const std::vector<std::pair<std::string, Typed>>& args,
    bool& unknown) const {
  std::vector<std::uint32_t> out;
  for (const auto& [formal, value] : args) {
    if (!formal.empty()) {
      unknown = true;
      return out;
    }
  }
  auto is_logical = [&](std::uint32_t t) { return t == boolean_type_ || t == bit_type_; };
  auto logical_array = [&](std::uint32_t t) {
    const TypeInfo* info = type_info(t);
    return info != nullptr && info->type_class == TypeClass::Array && info->dims == 1 &&
           is_logical(info->element);
  };
  auto numeric = [&](std::uint32_t t) {
    const TypeClass c = type_class(t);
    return c == TypeClass::Integer || c == TypeClass::Real || c == TypeClass::Physical;
  };
  const std::size_t n = args.size();
  const Typed& a = args.empty() ? Typed() : args[0].second;
  const Typed b = n > 1 ? args[1].second : Typed();
  // Any operand typing cannot place leaves the predefined result open, except where every
  // predefined form gives the same type.
  const bool relational = name == "\"=\"" || name == "\"/=\"" || name == "\"<\"" ||
                          name == "\"<=\"" || name == "\">\"" || name == "\">=\"";
  if (relational) {
    if (n != 2) return out;
    if (a.kind == Kind::Type && !fits(b, a.type)) return out;
    if (b.kind == Kind::Type && !fits(a, b.type)) return out;
    if (boolean_type_ == none) unknown = true;
    out.push_back(boolean_type_);
    return out;
  }
  const bool operands_known = a.kind != Kind::Unknown && a.kind != Kind::Set &&
                              (n < 2 || (b.kind != Kind::Unknown && b.kind != Kind::Set));
  if (!operands_known) {
    unknown = true;
    return out;
  }
  const bool logical = name == "\"and\"" || name == "\"or\"" || name == "\"nand\"" ||
                       name == "\"nor\"" || name == "\"xor\"" || name == "\"xnor\"";
  if (logical || name == "\"not\"") {
    if (n == 1) {
      if (a.kind != Kind::Type) {
        unknown = true;
      } else if (name == "\"not\"" ? is_logical(a.type) || logical_array(a.type)
                                   : logical_array(a.type)) {
        out.push_back(name == "\"not\"" ? a.type : type_info(a.type)->element);
      } else if (type_class(a.type) == TypeClass::Unknown) {
        unknown = true;
      }
      return out;
    }
    if (a.kind == Kind::Type && (is_logical(a.type) || logical_array(a.type)) && fits(b, a.type)) {
      out.push_back(a.type);
    } else if (a.kind == Kind::Type && logical_array(a.type) &&
               fits(b, type_info(a.type)->element)) {
      out.push_back(a.type);
    } else if (b.kind == Kind::Type && logical_array(b.type) &&
               fits(a, type_info(b.type)->element)) {
      out.push_back(b.type);
    } else if ((a.kind == Kind::Type && type_class(a.type) == TypeClass::Unknown) ||
               (b.kind == Kind::Type && type_class(b.type) == TypeClass::Unknown) ||
               a.kind != Kind::Type || b.kind != Kind::Type) {
      unknown = true;
    }
    return out;
  }
  const bool additive = name == "\"+\"" || name == "\"-\"";
  const bool multiplying = name == "\"*\"" || name == "\"/\"" || name == "\"mod\"" ||
                           name == "\"rem\"";
  if (additive || name == "\"abs\"" || multiplying || name == "\"**\"") {
    auto universal = [](const Typed& t) {
      return t.kind == Kind::UniversalInteger || t.kind == Kind::UniversalReal;
    };
    if (n == 1) {
      if (universal(a)) {
        out.push_back(a.kind == Kind::UniversalInteger ? universal_integer_ : universal_real_);
      } else if (a.kind == Kind::Type && numeric(a.type)) {
        out.push_back(a.type);
      } else if (a.kind != Kind::Type || type_class(a.type) == TypeClass::Unknown) {
        unknown = true;
      }
      return out;
    }
    if (a.kind == Kind::Type && type_class(a.type) == TypeClass::Unknown) unknown = true;
    if (b.kind == Kind::Type && type_class(b.type) == TypeClass::Unknown) unknown = true;
    if (unknown) return out;
    // Physical and mixed universal forms of `*` and `/`, and `**`, are left to context.
    const bool physical = (a.kind == Kind::Type && type_class(a.type) == TypeClass::Physical) ||
                          (b.kind == Kind::Type && type_class(b.type) == TypeClass::Physical);
    if (name == "\"**\"" || (multiplying && physical)) {
      unknown = true;
      return out;
    }
    if (universal(a) && universal(b)) {
      if (a.kind != b.kind) {
        unknown = true;
      } else {
        out.push_back(a.kind == Kind::UniversalInteger ? universal_integer_ : universal_real_);
      }
      return out;
    }
    const std::uint32_t t = a.kind == Kind::Type ? a.type : b.type;
    if (a.kind == Kind::Type || b.kind == Kind::Type) {
      if (numeric(t) && fits(a, t) && fits(b, t)) {
        if ((name == "\"mod\"" || name == "\"rem\"") && type_class(t) == TypeClass::Real) return out;
        out.push_back(t);
      }
      return out;
    }
    unknown = true;
    return out;
  }
  if (name == "\"&\"") {
    if (n != 2) return out;
    auto array = [&](const Typed& t) {
      const TypeInfo* info = t.kind == Kind::Type ? type_info(t.type) : nullptr;
      return info != nullptr && info->type_class == TypeClass::Array && info->dims == 1;
    };
    for (const Typed* side : {&a, &b}) {
      if (side->kind == Kind::Type && type_class(side->type) == TypeClass::Unknown) {
        unknown = true;
        return out;
      }
    }
    if (array(a) && (fits(b, a.type) || fits(b, type_info(a.type)->element))) {
      out.push_back(a.type);
    }
    if (array(b) && (fits(a, b.type) || fits(a, type_info(b.type)->element)) &&
        (out.empty() || out[0] != b.type)) {
      out.push_back(b.type);
    }
    // Two elements, or literals alone: the array type comes from context.
    if (!array(a) && !array(b)) unknown = true;
    return out;
  }
  if (name == "\"??\"") {
    if (n == 1 && a.kind == Kind::Type && a.type == bit_type_) {
      out.push_back(boolean_type_);
    } else if (n == 1 && a.kind == Kind::Type && type_class(a.type) != TypeClass::Unknown) {
      return out;
    } else {
      unknown = true;
    }
    return out;
  }
  unknown = true;
  return out;
}

Typed Analyser::type_operator(const std::string& name,
                              const std::vector<std::pair<std::string, Typed>>& args,
                              std::uint32_t region) {
  if (region_uncertain(region)) return Typed::unknown();
  // Long expressions repeat their operators; each is looked up once per region.
  if (operator_cache_region_ != region) {
    operator_cache_.clear();
    operator_cache_region_ = region;
  }
  auto it = operator_cache_.find(name);
  if (it == operator_cache_.end()) it = operator_cache_.emplace(name, lookup(region, name)).first;
  const Lookup& found = it->second;
  if (found.status != Lookup::Status::Found || found.decls.empty()) return Typed::unknown();
  return resolve_call(found.decls, args, name, region);
}

// The arguments of a call or the indices of a name, typed; false when one cannot be.
bool Analyser::type_arguments(const SyntaxNode& paren, std::uint32_t region, int depth,
                              std::vector<std::pair<std::string, Typed>>& args) {
  bool ok = true;
  for_each_node(child_of(paren, NodeKind::AssociationList), [&](const SyntaxNode& element) {
    if (!ok) return;
    if (element.kind() != NodeKind::AssociationElement) return;
    std::string formal = formal_name(element);
    if (formal == "?") {
      ok = false;
      return;
    }
    SyntaxNode expression = actual_expression(element);
    if (expression.is_none()) {
      ok = false;
      return;
    }
    args.emplace_back(std::move(formal), type_expression(expression, region, depth + 1));
  });
  return ok;
}

// The type of an attribute of a value or type mark; `argument` is the parenthesis that
// follows it, if any, which the attribute takes.
Typed Analyser::type_attribute(const std::string& attribute, bool type_mark, std::uint32_t type,
                               const SyntaxNode& argument, bool& takes_argument) {
  takes_argument = false;
  static const std::unordered_set<std::string> boolean_results = {
      "event", "active", "stable", "quiet", "ascending", "driving"};
  if (boolean_results.contains(attribute)) {
    takes_argument = attribute == "stable" || attribute == "quiet" || attribute == "ascending";
    return Typed::of(boolean_type_);
  }
  if (attribute == "length") {
    takes_argument = true;
    check_dimension(type, argument);
    return Typed::universal(Kind::UniversalInteger);
  }
  if (attribute == "image" || attribute == "instance_name" || attribute == "path_name" ||
      attribute == "simple_name") {
    takes_argument = attribute == "image";
    return Typed::of(string_type_);
  }
  if (attribute == "pos") {
    takes_argument = true;
    return Typed::universal(Kind::UniversalInteger);
  }
  const bool array_like = attribute == "left" || attribute == "right" || attribute == "high" ||
                          attribute == "low" || attribute == "range" ||
                          attribute == "reverse_range";
  if (array_like) {
    takes_argument = true;
    check_dimension(type, argument);
  }
  static const std::unordered_set<std::string> scalar_results = {
      "left", "right", "high", "low", "val", "succ", "pred", "leftof", "rightof", "value"};
  if (type_mark && scalar_results.contains(attribute) && is_scalar_class(type_class(type))) {
    takes_argument = true;
    return Typed::of(type);
  }
  takes_argument = true;
  return Typed::unknown();
}

// `a'length(N)` and the like name a dimension of an array.
void Analyser::check_dimension(std::uint32_t type, const SyntaxNode& argument) {
  if (argument.is_none() || !reporting()) return;
  const TypeInfo* info = type_info(type);
  if (info == nullptr || info->type_class != TypeClass::Array) return;
  SyntaxNode list = child_of(argument, NodeKind::AssociationList);
  std::vector<SyntaxNode> elements = children(list);
  if (elements.size() != 1) return;
  SyntaxNode expression = actual_expression(elements[0]);
  if (expression.is_none() || expression.kind() != NodeKind::LiteralExpression) return;
  SyntaxToken token = treelex::node_first_token(expression);
  if (token.kind() != TokenKind::AbstractLiteral) return;
  const std::string_view text = token.text();
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return;
  }
  const std::uint32_t index = static_cast<std::uint32_t>(std::stoul(std::string(text)));
  if (index >= 1 && index <= info->dims) return;
  report_node(Code::DimensionMismatch,
              "Index " + std::to_string(index) + " out of range for array with " +
                  plural(info->dims, "dimension") + ", expected 1 to " + std::to_string(info->dims),
              expression);
}

Typed Analyser::type_name(const SyntaxNode& name, std::uint32_t region, int depth) {
  if (depth > max_call_depth) return Typed::unknown();
  const std::vector<SyntaxNode> parts = children(name);
  std::size_t i = 0;
  std::vector<std::uint32_t> decls = quiet_prefix(parts, region, i);
  if (decls.empty()) return Typed::unknown();
  // What the name denotes so far: a value, a type mark or a set of overloads.
  Typed value;
  std::uint32_t mark = none;
  std::string designator;
  bool overloads = false;
  if (decls.size() == 1 && !decls_[decls[0]].overloadable) {
    const Decl& decl = decls_[decls[0]];
    if (is_object(decl.kind)) {
      value = Typed::of(decl.value_type);
      value.object = decls[0];
    } else if (decl.kind == DeclKind::Type || decl.kind == DeclKind::Subtype) {
      mark = base_of_decl(decls[0]);
      if (mark == none) return Typed::unknown();
    } else {
      return Typed::unknown();
    }
  } else {
    for (std::uint32_t id : decls) {
      if (!decls_[id].overloadable) return Typed::unknown();
    }
    if (region_uncertain(region)) return Typed::unknown();
    overloads = true;
    designator = decls_[decls[0]].name;
  }
  for (; i < parts.size(); ++i) {
    const SyntaxNode& part = parts[i];
    if (overloads) {
      overloads = false;
      std::vector<std::pair<std::string, Typed>> args;
      if (part.kind() == NodeKind::ParenthesizedName) {
        if (!type_arguments(part, region, depth, args)) return Typed::unknown();
        value = resolve_call(decls, args, designator, region);
        continue;
      }
      value = resolve_call(decls, args, designator, region);
    }
    if (mark != none) {
      if (part.kind() == NodeKind::ParenthesizedName) {
        // A type conversion.
        std::vector<SyntaxNode> elements = children(child_of(part, NodeKind::AssociationList));
        if (elements.size() != 1) return Typed::unknown();
        value = Typed::of(mark);
        mark = none;
        continue;
      }
      if (part.kind() == NodeKind::AttributeName) {
        SyntaxToken attribute = part_designator(part);
        if (attribute.is_none() || !child_of(part, NodeKind::Signature).is_none()) {
          return Typed::unknown();
        }
        SyntaxNode argument = i + 1 < parts.size() && parts[i + 1].kind() == NodeKind::ParenthesizedName
                                  ? parts[i + 1]
                                  : SyntaxNode();
        bool takes = false;
        value = type_attribute(fold_token(attribute), true, mark, argument, takes);
        if (takes && !argument.is_none()) ++i;
        mark = none;
        continue;
      }
      return Typed::unknown();
    }
    if (value.kind != Kind::Type) return Typed::unknown();
    const TypeInfo* info = type_info(value.type);
    switch (part.kind()) {
      case NodeKind::SelectedName: {
        if (info == nullptr || info->type_class != TypeClass::Record) return Typed::unknown();
        SyntaxToken suffix = token_of(part, TokenKind::Identifier);
        if (suffix.is_none()) return Typed::unknown();
        auto it = regions_[info->record_region].names.find(fold_token(suffix));
        if (it == regions_[info->record_region].names.end() || it->second.size() != 1) {
          return Typed::unknown();
        }
        value = Typed::of(decls_[it->second[0]].value_type);
        break;
      }
      case NodeKind::ParenthesizedName: {
        if (info == nullptr || info->type_class != TypeClass::Array) return Typed::unknown();
        std::vector<SyntaxNode> elements = children(child_of(part, NodeKind::AssociationList));
        if (elements.size() == 1) {
          SyntaxNode index = actual_expression(elements[0]);
          if (index.is_none() || !formal_name(elements[0]).empty()) return Typed::unknown();
          if (is_range_expression(index)) {
            value = Typed::of(value.type);  // a slice
            break;
          }
          // A name may denote a subtype or a range: a slice, which this layer leaves open.
          if (index.kind() == NodeKind::NameExpression) return Typed::unknown();
        }
        if (elements.size() != info->dims) return Typed::unknown();
        value = Typed::of(info->element);
        break;
      }
      case NodeKind::AttributeName: {
        SyntaxToken attribute = part_designator(part);
        if (attribute.is_none() || !child_of(part, NodeKind::Signature).is_none()) {
          return Typed::unknown();
        }
        SyntaxNode argument = i + 1 < parts.size() && parts[i + 1].kind() == NodeKind::ParenthesizedName
                                  ? parts[i + 1]
                                  : SyntaxNode();
        bool takes = false;
        value = type_attribute(fold_token(attribute), false, value.type, argument, takes);
        if (takes && !argument.is_none()) ++i;
        break;
      }
      default:
        return Typed::unknown();
    }
    if (value.kind == Kind::Unknown) return value;
  }
  if (overloads) {
    value = resolve_call(decls, {}, designator, region);
  }
  if (mark != none) return Typed::unknown();
  return value;
}

// An expression's type, evaluated with a stack of its own: operands nest as deep as an
// expression is long.
Typed Analyser::type_expression(const SyntaxNode& root, std::uint32_t region, int depth) {
  struct Frame {
    SyntaxNode node;
    bool expanded = false;
  };
  std::vector<Frame> stack{{root, false}};
  std::vector<Typed> values;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const SyntaxNode node = frame.node;
    const NodeKind kind = node.kind();
    const bool composite = kind == NodeKind::BinaryExpression || kind == NodeKind::UnaryExpression;
    if (composite && !frame.expanded) {
      frame.expanded = true;
      // Children are pushed so that the first operand is typed first.
      std::vector<SyntaxNode> operands = children(node);
      if (operands.size() != (kind == NodeKind::BinaryExpression ? 2u : 1u)) {
        stack.pop_back();
        values.push_back(Typed::unknown());
        continue;
      }
      for (std::size_t k = operands.size(); k > 0; --k) stack.push_back({operands[k - 1], false});
      continue;
    }
    stack.pop_back();
    switch (kind) {
      case NodeKind::BinaryExpression: {
        Typed rhs = std::move(values.back());
        values.pop_back();
        Typed lhs = std::move(values.back());
        values.pop_back();
        SyntaxToken op;
        for_each_token(node, [&](const SyntaxToken& t) {
          if (op.is_none()) op = t;
        });
        if (op.is_none() || op.kind() == TokenKind::To || op.kind() == TokenKind::Downto) {
          values.push_back(Typed::unknown());
          break;
        }
        std::vector<std::pair<std::string, Typed>> args;
        args.emplace_back(std::string(), std::move(lhs));
        args.emplace_back(std::string(), std::move(rhs));
        values.push_back(type_operator("\"" + ascii_lower(op.text()) + "\"", args, region));
        break;
      }
      case NodeKind::UnaryExpression: {
        Typed operand = std::move(values.back());
        values.pop_back();
        SyntaxToken op;
        for_each_token(node, [&](const SyntaxToken& t) {
          if (op.is_none()) op = t;
        });
        if (op.is_none()) {
          values.push_back(Typed::unknown());
          break;
        }
        std::vector<std::pair<std::string, Typed>> args;
        args.emplace_back(std::string(), std::move(operand));
        values.push_back(type_operator("\"" + ascii_lower(op.text()) + "\"", args, region));
        break;
      }
      case NodeKind::LiteralExpression:
        values.push_back(type_literal(node));
        break;
      case NodeKind::PhysicalLiteralExpression: {
        SyntaxNode unit = child_of(child_of(node, NodeKind::PhysicalLiteral), NodeKind::Name);
        std::vector<SyntaxNode> parts = children(unit);
        std::size_t next = 0;
        std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
        if (decls.size() == 1 && next == parts.size() &&
            decls_[decls[0]].kind == DeclKind::PhysicalUnit) {
          values.push_back(Typed::of(base_of_decl(decls_[decls[0]].type_of)));
        } else {
          values.push_back(Typed::unknown());
        }
        break;
      }
      case NodeKind::NameExpression:
        values.push_back(type_name(child_of(node, NodeKind::Name), region, depth));
        break;
      case NodeKind::Name:
        values.push_back(type_name(node, region, depth));
        break;
      case NodeKind::QualifiedExpression:
        values.push_back(Typed::of(base_of_mark(child_of(node, NodeKind::Name), region)));
        break;
      case NodeKind::ParenthesizedExpressionOrAggregate: {
        SyntaxNode list = child_of(node, NodeKind::ElementAssociationList);
        std::vector<SyntaxNode> elements = children(list);
        if (elements.size() == 1 && child_of(elements[0], NodeKind::ElementChoices).is_none()) {
          // A parenthesized expression: typed as what it holds.
          SyntaxNode inner = treelex::first_child(elements[0]);
          if (!inner.is_none()) {
            stack.push_back({inner, false});
            break;
          }
        }
        Typed aggregate;
        aggregate.kind = Kind::Aggregate;
        values.push_back(aggregate);
        break;
      }
      default:
        values.push_back(Typed::unknown());
        break;
    }
  }
  if (values.size() != 1) return Typed::unknown();
  return std::move(values.back());
}

// ---- Checks against the context -------------------------------------------------------------

std::string Analyser::describe_value(const Typed& value) const {
  if (value.object != none) {
    return describe(value.object) + " of " + describe(value.type);
  }
  return describe(value.type);
}

void Analyser::check_against(const SyntaxNode& expression, std::uint32_t type,
                             std::uint32_t region) {
  if (expression.is_none() || type == none || !reporting()) return;
  if (type_class(type) == TypeClass::Unknown) return;
  const Typed value = type_expression(expression, region, 0);
  if (fits(value, type)) return;
  const std::string target = describe(type);
  switch (value.kind) {
    case Kind::Type:
      report_node(Code::TypeMismatch, describe_value(value) + " does not match " + target,
                  expression);
      return;
    case Kind::UniversalInteger:
      if (value.literal) {
        report_node(Code::TypeMismatch, "integer literal does not match " + target, expression);
      }
      return;
    case Kind::UniversalReal:
      if (value.literal) {
        report_node(Code::TypeMismatch, "real literal does not match " + target, expression);
      }
      return;
    case Kind::Character:
      report_node(Code::TypeMismatch, "character literal does not match " + target, expression);
      return;
    case Kind::String:
    case Kind::BitString:
      report_node(Code::TypeMismatch, "string literal does not match " + target, expression);
      return;
    case Kind::Null:
      report_node(Code::TypeMismatch, "null literal does not match " + target, expression);
      return;
    case Kind::Aggregate:
      report_node(Code::TypeMismatch, "composite does not match " + target, expression);
      return;
    default:
      return;
  }
}

// A string literal for an array of characters names each of its characters.
void Analyser::check_string_characters(const SyntaxNode& expression, std::uint32_t type) {
  if (expression.is_none() || expression.kind() != NodeKind::LiteralExpression) return;
  SyntaxToken token = treelex::node_first_token(expression);
  if (token.kind() != TokenKind::StringLiteral) return;
  const TypeInfo* info = type_info(type);
  if (info == nullptr || info->type_class != TypeClass::Array || info->dims != 1) return;
  const TypeInfo* element = type_info(info->element);
  if (element == nullptr || element->type_class != TypeClass::Enumeration) return;
  const std::string_view text = token.text();
  if (text.size() < 2) return;
  for (std::size_t k = 1; k + 1 < text.size(); ++k) {
    // Characters beyond ASCII are written in an encoding this check does not decode.
    if (static_cast<unsigned char>(text[k]) >= 0x80) return;
    std::string character = "'" + std::string(1, text[k]) + "'";
    if (text[k] == '"') ++k;  // a doubled quote stands for one
    if (enum_has_character(info->element, character)) continue;
    report_node(Code::InvalidLiteral,
                describe(info->element) + " does not define character " + character, expression);
    return;
  }
}

void Analyser::check_value(const SyntaxNode& expression, std::uint32_t type, std::uint32_t region) {
  if (expression.is_none() || type == none || !reporting()) return;
  operator_cache_region_ = none;
  const std::size_t before = diagnostics_.size();
  check_against(expression, type, region);
  if (diagnostics_.size() == before) check_string_characters(expression, type);
}

void Analyser::check_condition(const SyntaxNode& expression, std::uint32_t region) {
  if (expression.is_none() || !reporting() || boolean_type_ == none) return;
  operator_cache_region_ = none;
  const Typed value = type_expression(expression, region, 0);
  if (value.kind != Kind::Type) return;
  const std::uint32_t type = value.type;
  if (type == boolean_type_ || type == bit_type_) return;
  if (type_class(type) == TypeClass::Unknown) return;
  if (region_uncertain(region)) return;
  Lookup found = lookup(region, "\"??\"");
  if (found.status == Lookup::Status::GiveUp || found.status == Lookup::Status::Conflict) return;
  for (std::uint32_t id : found.decls) {
    const Decl& decl = decls_[id];
    if (decl.kind != DeclKind::Function) return;  // an alias, a generic: not known
    if (decl.implicit) continue;                  // predefined for bit alone
    auto profile = params_.find(id);
    if (profile == params_.end() || profile->second.size() != 1) {
      if (profile == params_.end()) return;
      continue;
    }
    const std::uint32_t parameter = decls_[profile->second[0]].value_type;
    if (parameter == type || type_class(parameter) == TypeClass::Unknown) return;
  }
  report_node(Code::NoImplicitConversion,
              describe_value(value) + " cannot be implicitly converted to " +
                  describe(boolean_type_) + ". Operator ?? is not defined for this type.",
              expression);
}

// The type of what a target names, when it is one object or a part of one.
std::uint32_t Analyser::target_type(const SyntaxNode& target, std::uint32_t region) {
  if (target.is_none() || target.kind() != NodeKind::NameTarget) return none;
  operator_cache_region_ = none;
  const Typed value = type_name(child_of(target, NodeKind::Name), region, 0);
  return value.kind == Kind::Type ? value.type : none;
}

void Analyser::check_waveforms(const SyntaxNode& waveforms, std::uint32_t type,
                               std::uint32_t region) {
  for_each_node(waveforms, [&](const SyntaxNode& element) {
    if (element.kind() != NodeKind::WaveformElement) return;
    SyntaxNode value = treelex::first_child(element);
    if (value.is_none() || value.kind() == NodeKind::AfterClause) return;
    check_value(value, type, region);
  });
}

void Analyser::check_statement_types(const SyntaxNode& node, std::uint32_t region) {
  switch (node.kind()) {
    case NodeKind::SimpleVariableAssignment: {
      const std::uint32_t type = target_type(treelex::first_child(node), region);
      SyntaxNode value;
      bool after = false;
      for_each_node(node, [&](const SyntaxNode& part) {
        if (part.kind() == NodeKind::NameTarget || part.kind() == NodeKind::AggregateTarget ||
            part.kind() == NodeKind::StmtLabel) {
          after = true;
          return;
        }
        if (after && value.is_none()) value = part;
      });
      if (type != none) check_value(value, type, region);
      return;
    }
    case NodeKind::SimpleWaveformAssignment:
    case NodeKind::ConcurrentSimpleSignalAssignment: {
      SyntaxNode target = child_of(node, NodeKind::NameTarget);
      const std::uint32_t type = target_type(target, region);
      if (type != none) check_waveforms(child_of(node, NodeKind::WaveformElements), type, region);
      return;
    }
    case NodeKind::ConditionalWaveformAssignment:
    case NodeKind::ConcurrentConditionalSignalAssignment: {
      SyntaxNode target = child_of(node, NodeKind::NameTarget);
      const std::uint32_t type = target_type(target, region);
      for_each_node(child_of(node, NodeKind::ConditionalWaveforms), [&](const SyntaxNode& branch) {
        SyntaxNode waveforms = child_of(branch, NodeKind::WaveformElements);
        if (type != none) check_waveforms(waveforms, type, region);
        // The condition follows `when`.
        bool seen_when = false;
        treelex::ChildrenWithTokens it = treelex::children_with_tokens(branch);
        for (treelex::SyntaxElement child = treelex::children_with_tokens_next(it); !child.is_none();
             child = treelex::children_with_tokens_next(it)) {
          if (child.is_token(TokenKind::When)) {
            seen_when = true;
          } else if (seen_when && !child.is_token()) {
            check_condition(child.as_node(), region);
            break;
          }
        }
      });
      return;
    }
    case NodeKind::IfStatementPreamble:
    case NodeKind::IfStatementElsif:
    case NodeKind::WhileScheme:
    case NodeKind::WhenClause:
    case NodeKind::ConditionClause: {
      for_each_node(node, [&](const SyntaxNode& part) {
        if (is_expression_kind(part.kind())) check_condition(part, region);
      });
      return;
    }
    case NodeKind::Assertion: {
      SyntaxNode condition;
      for_each_node(node, [&](const SyntaxNode& part) {
        if (condition.is_none() && is_expression_kind(part.kind())) condition = part;
      });
      check_condition(condition, region);
      return;
    }
    case NodeKind::ReturnStatement: {
      if (bodies_.empty() || bodies_.back() == none) return;
      const Decl& function = decls_[bodies_.back()];
      if (function.kind != DeclKind::Function || function.value_type == none) return;
      SyntaxNode value;
      for_each_node(node, [&](const SyntaxNode& part) {
        if (value.is_none() && is_expression_kind(part.kind())) value = part;
      });
      check_value(value, function.value_type, region);
      return;
    }
    case NodeKind::ProcedureCallStatement:
      check_procedure_call(child_of(node, NodeKind::Name), region);
      return;
    default:
      return;
  }
}

void Analyser::check_procedure_call(const SyntaxNode& name, std::uint32_t region) {
  if (name.is_none() || !reporting()) return;
  const std::vector<SyntaxNode> parts = children(name);
  std::size_t next = 0;
  const std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
  if (decls.empty() || next < parts.size() - (parts.back().kind() == NodeKind::ParenthesizedName)) {
    return;
  }
  if (next != parts.size() && parts[next].kind() != NodeKind::ParenthesizedName) return;
  if (region_uncertain(region)) return;
  bool functions = true;
  bool uninstantiated = true;
  for (std::uint32_t id : decls) {
    const Decl& decl = decls_[id];
    // Implicit operations are modelled as functions whatever they are.
    if (decl.implicit) return;
    if (decl.kind != DeclKind::Function) functions = false;
    if ((decl.kind != DeclKind::Function && decl.kind != DeclKind::Procedure) ||
        !decl.uninstantiated) {
      uninstantiated = false;
    }
  }
  if (uninstantiated) {
    report_node(Code::InvalidCall,
                "uninstantiated subprogram " + describe(decls[0]) + " cannot be called", name);
  } else if (functions) {
    report_node(Code::InvalidCall, "Invalid procedure call", name);
  }
}

// ---- Constraints of subtype indications -------------------------------------------------------

void Analyser::check_constraints(const SyntaxNode& indication, std::uint32_t region) {
  if (!reporting()) return;
  SyntaxNode name = subtype_mark(indication);
  const std::vector<SyntaxNode> parts = children(name);
  std::size_t next = 0;
  const std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
  if (decls.size() != 1 || next >= parts.size()) return;
  const std::uint32_t mark = decls[0];
  const Decl& mark_decl_ref = decls_[mark];
  if (mark_decl_ref.kind != DeclKind::Type && mark_decl_ref.kind != DeclKind::Subtype) return;
  const std::uint32_t base = base_of_decl(mark);
  const TypeInfo* info = type_info(base);
  if (info == nullptr || info->type_class == TypeClass::Unknown) return;
  const SyntaxNode& constraint = parts[next];
  const std::string what = describe(mark);
  if (constraint.kind() == NodeKind::RangeConstraint) {
    if (!is_scalar_class(info->type_class)) {
      report_node(Code::IllegalConstraint, "Scalar constraint cannot be used for " + what,
                  constraint);
    }
    return;
  }
  if (constraint.kind() != NodeKind::ParenthesizedName) return;
  const std::vector<SyntaxNode> elements = children(child_of(constraint, NodeKind::AssociationList));
  if (elements.empty()) return;
  bool record_form = true;
  for (const SyntaxNode& element : elements) {
    if (element_constraint_name(element).is_none()) record_form = false;
  }
  if (is_scalar_class(info->type_class) || info->type_class == TypeClass::Access ||
      info->type_class == TypeClass::File || info->type_class == TypeClass::Protected) {
    if (info->type_class == TypeClass::Access) return;  // constrains what it designates
    report_node(Code::IllegalConstraint,
                std::string(record_form ? "Record" : "Array") + " constraint cannot be used for " +
                    what,
                constraint);
    return;
  }
  if (info->type_class == TypeClass::Record) {
    if (!record_form) {
      report_node(Code::IllegalConstraint, "Array constraint cannot be used for " + what,
                  constraint);
    }
    return;
  }
  // An array: the first parenthesis constrains its indices when the mark leaves them open.
  const bool open_indices = (mark_decl_ref.kind == DeclKind::Type && info->unbounded) ||
                            (mark_decl_ref.kind == DeclKind::Subtype && !mark_decl_ref.constrained &&
                             info->unbounded);
  if (!open_indices) return;
  if (record_form) {
    report_node(Code::IllegalConstraint, "Record constraint cannot be used for " + what, constraint);
    return;
  }
  const auto count = static_cast<std::uint32_t>(elements.size());
  if (count > info->dims) {
    report_node(Code::TooManyConstraints, "Got extra index constraint for " + what, constraint);
    return;
  }
  if (count < info->dims) {
    report_node(Code::TooFewConstraints,
                "Too few index constraints for " + what + ". Got " + std::to_string(count) +
                    " but expected " + std::to_string(info->dims),
                constraint);
    return;
  }
  // A further parenthesis constrains the element, which must be a composite.
  if (next + 1 < parts.size() && parts[next + 1].kind() == NodeKind::ParenthesizedName &&
      is_scalar_class(type_class(info->element))) {
    report_node(Code::TooManyConstraints, "Got extra index constraint for " + what,
                parts[next + 1]);
  }
}

// ---- Literals ---------------------------------------------------------------------------------

void Analyser::check_literal(const SyntaxNode& node, std::uint32_t region) {
  if (!reporting()) return;
  if (node.kind() == NodeKind::PhysicalLiteralExpression) {
    SyntaxNode unit = child_of(child_of(node, NodeKind::PhysicalLiteral), NodeKind::Name);
    std::vector<SyntaxNode> parts = children(unit);
    std::size_t next = 0;
    std::vector<std::uint32_t> decls = quiet_prefix(parts, region, next);
    if (decls.size() != 1 || next != parts.size()) return;
    const DeclKind kind = decls_[decls[0]].kind;
    if (kind == DeclKind::PhysicalUnit || kind == DeclKind::Alias) return;
    report_node(Code::InvalidLiteral, describe(decls[0]) + " is not a physical unit", unit);
    return;
  }
  SyntaxToken token = treelex::node_first_token(node);
  if (token.kind() != TokenKind::BitStringLiteral) return;
  check_bit_string(token);
}

// A bit string literal: `[length] base "digits"`, expanded and fitted to its length.
void Analyser::check_bit_string(const SyntaxToken& token) {
  const std::string_view text = token.text();
  const std::size_t quote = text.find('"');
  if (quote == std::string_view::npos || text.size() < quote + 2 || text.back() != '"') return;
  std::size_t k = 0;
  std::string digits_of_length;
  while (k < quote && text[k] >= '0' && text[k] <= '9') digits_of_length += text[k++];
  std::string base = ascii_lower(text.substr(k, quote - k));
  std::string digits;
  for (char c : text.substr(quote + 1, text.size() - quote - 2)) {
    if (c != '_') digits += c;
  }
  bool is_signed = false;
  if (base.size() == 2 && (base[0] == 's' || base[0] == 'u')) {
    is_signed = base[0] == 's';
    base = base.substr(1);
  }
  if (base == "d") {
    for (char c : digits) {
      if (c < '0' || c > '9') {
        report_at(Code::InvalidLiteral, "Illegal digit '" + std::string(1, c) + "' for base 10",
                  token);
        return;
      }
    }
    return;
  }
  const int bits = base == "b" ? 1 : base == "o" ? 3 : base == "x" ? 4 : 0;
  if (bits == 0) return;
  if (digits_of_length.empty() || digits_of_length.size() > 6) return;
  const std::size_t length = std::stoul(digits_of_length);
  if (digits.empty()) {
    if (is_signed) report_at(Code::InvalidLiteral, "Cannot expand an empty signed bit string", token);
    return;
  }
  // Expand every digit to its bits; other characters stand for themselves, repeated.
  std::string expanded;
  for (char c : digits) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (value >= (1 << bits)) return;  // a digit the base has not: the parser's concern
    for (int b = bits - 1; b >= 0; --b) {
      expanded += value < 0 ? c : static_cast<char>('0' + ((value >> b) & 1));
    }
  }
  if (expanded.size() <= length) return;
  const std::size_t cut = expanded.size() - length;
  const char keep = is_signed ? expanded[cut] : '0';
  for (std::size_t i = 0; i < cut; ++i) {
    if (expanded[i] != keep) {
      report_at(Code::InvalidLiteral,
                "Truncating vector to length " + std::to_string(length) + " would lose information",
                token);
      return;
    }
  }
}

}  // namespace

AnalysisResult analyse_sources(const std::vector<AnalysisSource>& sources) {
  Analyser analyser(sources);
  return analyser.run();
}

}  // namespace semantic::detail
