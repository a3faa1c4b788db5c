// The model the collect pass builds: libraries, units, regions and declarations, each
// region's names in order of declaration. Internal to the library.
#pragma once

#include "semantic/collect/arena.hpp"
#include "syntax/node_accessors.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace semantic::detail {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

inline constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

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

inline std::string_view kind_word(DeclKind kind) {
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

// Declarations that are neither objects nor subprograms, nor anything an alias or a
// generic may stand for.
inline bool is_unit_like(DeclKind kind) {
  switch (kind) {
    case DeclKind::Library:
    case DeclKind::Entity:
    case DeclKind::Architecture:
    case DeclKind::Package:
    case DeclKind::PackageInstance:
    case DeclKind::Configuration:
    case DeclKind::Context:
    case DeclKind::Component:
    case DeclKind::Label:
      return true;
    default:
      return false;
  }
}

// Kinds that declare an object: a name with a value of a type.
inline bool is_object_kind(DeclKind kind) {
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

inline bool is_package_like(DeclKind kind) {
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

// The mode of an interface object; `In` when none is written.
enum class InterfaceMode : std::uint8_t { In, Out, Inout, Buffer, Linkage };

struct Decl {
  DeclKind kind = DeclKind::Constant;
  bool overloadable = false;
  bool implicit = false;
  bool is_body = false;           // a subprogram body (completes a declaration)
  bool deferred = false;          // a constant without value
  bool sequential_label = false;  // labels of sequential statements are not checked
  bool has_value = false;         // a constant with value, an interface object with a default
  bool unit_name = false;         // a design unit, seen inside itself
  bool unnamed = false;           // not found by its name (a nested package body)
  bool uninstantiated = false;    // a subprogram with a generic list
  bool loop_label = false;        // the label of a loop statement
  InterfaceMode mode = InterfaceMode::In;  // interface objects
  bool mode_view = false;         // an interface object whose mode is a mode view
  std::uint32_t region = none;    // where it is declared
  std::uint32_t inner = none;     // the region it opens (units, packages, components ...); see
                                  // `Analyser::inner_region` for instances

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
  std::uint64_t span_start = 0;    // a subprogram body: its whole text range
  std::uint64_t span_end = 0;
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

// A name with its hash, so that a lookup through many regions hashes it once.
struct HashedName {
  std::string_view text;
  std::size_t hash = 0;
  explicit HashedName(std::string_view name) : text(name), hash(std::hash<std::string_view>{}(name)) {}
  friend bool operator==(const HashedName& a, const std::string& b) { return a.text == b; }
};

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  std::size_t operator()(const HashedName& name) const { return name.hash; }
};

struct Region {
  RegionKind kind = RegionKind::Other;
  std::uint32_t parent = none;
  std::uint32_t extends = none;
  bool complete = true;
  std::unordered_map<std::string, std::vector<std::uint32_t>, NameHash, std::equal_to<>> names;
  std::vector<const std::string*> order;  // the keys of `names` in order of first declaration

  // After a copy: `order` points at this region's own keys.
  void own_name_keys() {
    for (const std::string*& key : order) key = &names.find(*key)->first;
  }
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
  std::vector<std::uint32_t> regions;  // created in walk order
  std::vector<std::uint32_t> decls;
  // What the collect pass made, for the resolve pass: the declaration of each name token
  // by its text start, the region each construct opens by `region_key`; both sorted.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> decl_at;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> region_at;
};

// The interface of a subprogram, entity or component, by the region it opens: generics
// of every kind in order, then the ports or parameters. `known` is false when an element
// could not be recorded, so that positions would not match.
struct InterfaceLists {
  std::vector<std::uint32_t> generics;
  std::vector<std::uint32_t> formals;
  bool known = true;
};

// A construct that opens a region, told apart from every other one of its unit.
inline std::uint64_t region_key(const SyntaxNode& node) {
  return (node.offset() << 16) | static_cast<std::uint64_t>(node.kind());
}

}  // namespace semantic::detail
