// Overload resolution over the type context: which subprograms a call with typed
// arguments may denote, and what it may return. It reads the collected declarations, the
// name table and the type context, and changes none of them. Internal to the library.
#pragma once

#include "semantic/collect/model.hpp"
#include "semantic/resolve/name_table.hpp"
#include "semantic/types/type_context.hpp"
#include "semantic/types/typing_model.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace semantic::detail {

// The arguments of a call as typing found them: the formal each names (empty when given
// by position) and its type.
using TypedArguments = std::vector<std::pair<std::string, Typed>>;

class Overloads {
 public:
  Overloads(const Frozen<Decl>& decls, const NameTable& names, const TypeContext& typing)
      : decls_(decls), names_(names), typing_(typing) {}

  // The types that `decls`, called with `args`, may return. Unknown when a candidate is
  // one typing does not follow; a set when several fit. `name` is the designator called.
  Typed resolve_call(const std::vector<std::uint32_t>& decls, const TypedArguments& args,
                     const std::string& name) const;
  // Whether the subprogram `id`, whose parameters are recorded, takes `args`: each names
  // or takes the place of one parameter whose type it fits, and the others have defaults.
  bool call_fits(std::uint32_t id, const TypedArguments& args) const;
  // An argument whose type typing knows for certain, or a literal whose possible types it
  // knows: what it fits is exactly what the language lets it fit.
  bool definite_argument(const Typed& value) const;
  // The subprograms of `kind` among `decls` that a call with `args` may denote (of result
  // type `result` when it is not none), a declaration and its body counted once.
  // `definite` is false when a candidate or an argument is one typing does not follow in
  // full, or when two of them are homographs (one hides the other, which this layer does
  // not decide).
  std::vector<std::uint32_t> fitting_subprograms(const std::vector<std::uint32_t>& decls,
                                                 const TypedArguments& args, DeclKind kind,
                                                 std::uint32_t result, bool& definite) const;
  // The result types of the predefined operator `name` for `args`; `unknown` when they
  // depend on what typing does not know.
  std::vector<std::uint32_t> predefined_results(const std::string& name, const TypedArguments& args,
                                                bool& unknown) const;

 private:
  const Frozen<Decl>& decls_;
  const NameTable& names_;
  const TypeContext& typing_;
};

}  // namespace semantic::detail
