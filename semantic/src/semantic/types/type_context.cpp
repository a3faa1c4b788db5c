// The questions about types that need nothing but what typing recorded.
#include "semantic/types/type_context.hpp"

#include <algorithm>

namespace semantic::detail {

using Kind = Typed::Kind;

// An undefined type gives false here, not the benefit of the doubt, so `fits` lets unknown types
// through before it asks.
bool TypeContext::enum_has_character(std::uint32_t type, std::string_view character) const {
  const TypeInfo* found = info(type);
  if (found == nullptr || found->type_class != TypeClass::Enumeration) return false;
  return std::find(found->characters.begin(), found->characters.end(), character) != found->characters.end();
}

bool TypeContext::fits(const Typed& value, std::uint32_t type) const {
  const TypeClass c = type_class(type);
  // Past this point `type` has an entry, so the `info(type)` below can be dereferenced without a
  // null check.
  if (c == TypeClass::Unknown) return true;
  switch (value.kind) {
    case Kind::Unknown:
      return true;
    case Kind::Type:
      return value.type == type || type_class(value.type) == TypeClass::Unknown;
    case Kind::Set:
      for (std::uint32_t t : value.set) {
        // One matching or unknown member is enough; an empty set fits no known type.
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
      const TypeInfo* array = info(type);
      if (array->dims != 1) return false;
      // Only the element's class counts: the characters of the literal are not looked up in the
      // enumeration, so a string may fit here whose characters the element type lacks.
      const TypeClass e = type_class(array->element);
      return e == TypeClass::Enumeration || e == TypeClass::Unknown;
    }
    case Kind::Null:
      return c == TypeClass::Access;
    case Kind::Aggregate:
      return c == TypeClass::Array || c == TypeClass::Record;
  }
  return true;
}

bool TypeContext::closely_related(std::uint32_t from, std::uint32_t to) const {
  // Physical types are left out, so one is related only to itself or to an unknown type.
  auto numeric = [](TypeClass c) { return c == TypeClass::Integer || c == TypeClass::Real; };
  // A broken declaration may name itself as its element: deeper nestings are left open.
  for (int depth = 0; from != to; ++depth) {
    if (depth > max_depth) return true;
    const TypeClass a = type_class(from);
    const TypeClass b = type_class(to);
    if (a == TypeClass::Unknown || b == TypeClass::Unknown) return true;
    if (numeric(a) && numeric(b)) return true;
    if (a != TypeClass::Array || b != TypeClass::Array) return false;
    const TypeInfo* left = info(from);
    const TypeInfo* right = info(to);
    if (left->dims != right->dims) return false;
    // Index types are not compared; the elements decide. For one-dimensional arrays of an integer
    // and of a real type, the first pass steps to the elements and the second returns true as both
    // are numeric.
    from = left->element;
    to = right->element;
  }
  return true;
}

}  // namespace semantic::detail
