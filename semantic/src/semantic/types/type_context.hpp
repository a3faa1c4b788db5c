// What typing knows apart from the tree: the class of every base type, the parameters of
// every subprogram, the type of every declaration and the standard types. Typing fills it
// while the resolve pass walks; the checks only read it. Internal to the library.
#pragma once

#include "semantic/types/typing_model.hpp"

#include <cstdint>
#include <deque>
#include <limits>
#include <string_view>
#include <vector>

namespace semantic::detail {

class TypeContext {
 public:
  static constexpr std::uint32_t no_type = std::numeric_limits<std::uint32_t>::max();
  // Markers among result types for the universal types of literals.
  static constexpr std::uint32_t universal_integer = no_type - 1;
  static constexpr std::uint32_t universal_real = no_type - 2;
  // Deeper nestings than this (arguments of arguments, elements of elements) are not
  // followed: what they give is unknown.
  static constexpr int max_depth = 48;

  // What a declaration's type is, as typing found it.
  struct DeclType {
    std::uint32_t value_type = no_type;  // objects, subtypes, functions: the base type; types: themselves
    bool constrained = false;            // subtypes: with index constraints
    bool indices_fixed = false;          // subtypes: every index constrained, none left open
  };

  const TypeInfo* info(std::uint32_t type) const {
    const std::uint32_t slot = slot_of(type_slots_, type);
    return slot == no_type ? nullptr : &types_[slot];
  }
  TypeClass type_class(std::uint32_t type) const {
    const TypeInfo* found = info(type);
    return found == nullptr ? TypeClass::Unknown : found->type_class;
  }
  static bool is_scalar_class(TypeClass c) {
    return c == TypeClass::Enumeration || c == TypeClass::Integer || c == TypeClass::Real ||
           c == TypeClass::Physical;
  }
  void define(std::uint32_t type, TypeInfo&& definition) { entry(type) = std::move(definition); }
  // The entry of `type`, made empty when typing has none yet.
  TypeInfo& entry(std::uint32_t type) {
    std::uint32_t& slot = slot_for(type_slots_, type);
    if (slot == no_type) {
      slot = static_cast<std::uint32_t>(types_.size());
      types_.emplace_back();
    }
    return types_[slot];
  }

  bool enum_has_character(std::uint32_t type, std::string_view character) const;
  // Whether `value` may have type `type`; what typing does not know fits.
  bool fits(const Typed& value, std::uint32_t type) const;
  // Whether a conversion between the two types may be legal.
  bool closely_related(std::uint32_t from, std::uint32_t to) const;

  // The parameters of a subprogram, or null when its profile is not known.
  const std::vector<std::uint32_t>* parameters(std::uint32_t subprogram) const {
    const std::uint32_t slot = slot_of(param_slots_, subprogram);
    return slot == no_type ? nullptr : &params_[slot];
  }
  void set_parameters(std::uint32_t subprogram, std::vector<std::uint32_t>&& parameters) {
    std::uint32_t& slot = slot_for(param_slots_, subprogram);
    if (slot == no_type) {
      slot = static_cast<std::uint32_t>(params_.size());
      params_.emplace_back();
    }
    params_[slot] = std::move(parameters);
  }

  const DeclType& of(std::uint32_t decl) const {
    static const DeclType unknown;
    return decl < decls_.size() ? decls_[decl] : unknown;
  }
  std::uint32_t value_type(std::uint32_t decl) const { return of(decl).value_type; }
  DeclType& of_mut(std::uint32_t decl) {
    if (decl >= decls_.size()) decls_.resize(static_cast<std::size_t>(decl) + 1);
    return decls_[decl];
  }
  void set_value_type(std::uint32_t decl, std::uint32_t type) { of_mut(decl).value_type = type; }

  std::uint32_t boolean_type = no_type;
  std::uint32_t bit_type = no_type;
  std::uint32_t string_type = no_type;
  std::uint32_t integer_type = no_type;

 private:
  // Declarations index the slots; few of them are types or subprograms, so what is known
  // of those is kept densely, in deques so that what `info` and `parameters` give stays
  // where it is while more is added.
  static std::uint32_t slot_of(const std::vector<std::uint32_t>& slots, std::uint32_t decl) {
    return decl < slots.size() ? slots[decl] : no_type;
  }
  static std::uint32_t& slot_for(std::vector<std::uint32_t>& slots, std::uint32_t decl) {
    if (decl >= slots.size()) slots.resize(static_cast<std::size_t>(decl) + 1, no_type);
    return slots[decl];
  }

  std::vector<std::uint32_t> type_slots_;               // base type -> index into types_
  std::deque<TypeInfo> types_;                          // what each base type is
  std::vector<std::uint32_t> param_slots_;              // subprogram -> index into params_
  std::deque<std::vector<std::uint32_t>> params_;       // the parameters of each subprogram
  std::vector<DeclType> decls_;                         // by declaration
};

}  // namespace semantic::detail
