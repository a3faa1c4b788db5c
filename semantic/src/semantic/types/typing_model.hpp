// What the analyser knows of types: the class of every type it declared, and the type an
// expression has as far as it can tell. Internal to the library.
#pragma once

#include "syntax/node.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace semantic::detail {

// The class of a type as its definition gives it; `Unknown` for what typing does not follow
// (generic types, incomplete definitions), which then matches everything.
enum class TypeClass : std::uint8_t {
  Unknown,
  Enumeration,
  Integer,
  Real,
  Physical,
  Array,
  Record,
  Access,
  File,
  Protected,
};

struct TypeInfo {
  TypeClass type_class = TypeClass::Unknown;
  std::uint32_t element = 0xFFFFFFFFu;  // arrays: the element's base type
  std::uint32_t dims = 0;               // arrays: index positions
  std::uint32_t record_region = 0xFFFFFFFFu;  // records: the region of their elements
  std::vector<std::uint32_t> indices;  // arrays: each index position's base type, or none
  bool unbounded = false;               // arrays declared with `range <>`
  std::vector<std::string> characters;  // enumerations: their character literals, as written
};

// The type of an expression. A literal, an aggregate or an overloaded name may fit several
// types; the context picks one.
struct Typed {
  enum class Kind : std::uint8_t {
    Unknown,
    Type,
    UniversalInteger,
    UniversalReal,
    Character,
    String,
    BitString,
    Null,
    Aggregate,
    Set,
  };
  Kind kind = Kind::Unknown;
  std::uint32_t type = 0xFFFFFFFFu;    // Type: the base type
  std::uint32_t object = 0xFFFFFFFFu;  // the object a name denotes, for messages
  bool literal = false;                // written as a literal, not computed
  treelex::SyntaxToken token;          // Character, String: the literal
  std::vector<std::uint32_t> set;      // Set: the types it may have

  static Typed unknown() { return {}; }
  static Typed of(std::uint32_t type) {
    Typed t;
    t.kind = type == 0xFFFFFFFFu ? Kind::Unknown : Kind::Type;
    t.type = type;
    return t;
  }
  static Typed universal(Kind kind) {
    Typed t;
    t.kind = kind;
    return t;
  }
  bool known() const { return kind != Kind::Unknown; }
};

}  // namespace semantic::detail
