// Which subprograms a call with typed arguments may denote, and what it returns: the
// declared ones by their recorded profiles, the predefined operators by their operand types.
#include "semantic/types/overloads.hpp"

#include <algorithm>

namespace semantic::detail {

namespace {

using Kind = Typed::Kind;

}  // namespace

// The types that `decls`, called with `args`, may return. Unknown when a candidate is one
// typing does not follow; a set when several fit.
Typed Overloads::resolve_call(const std::vector<std::uint32_t>& decls,
                             const std::vector<std::pair<std::string, Typed>>& args,
                             const std::string& name) const {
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
    const std::vector<std::uint32_t>* profile = typing_.parameters(id);
    if (profile == nullptr || typing_.value_type(id) == none || decl.uninstantiated) {
      return Typed::unknown();
    }
    // `f(3)` may index what a parameterless `f` returns.
    if (profile->empty() && !args.empty()) return Typed::unknown();
    if (call_fits(id, args)) add(typing_.value_type(id));
  }
  if (implicit) {
    if (name.empty() || name.front() != '"') return Typed::unknown();
    bool unknown = false;
    std::vector<std::uint32_t> predefined = predefined_results(name, args, unknown);
    if (unknown) return Typed::unknown();
    for (std::uint32_t t : predefined) add(t);
  }
  if (results.empty()) return Typed::unknown();
  if (results.size() == 1) {
    if (results[0] == TypeContext::universal_integer) return Typed::universal(Kind::UniversalInteger);
    if (results[0] == TypeContext::universal_real) return Typed::universal(Kind::UniversalReal);
    return Typed::of(results[0]);
  }
  Typed set;
  set.kind = Kind::Set;
  for (std::uint32_t t : results) {
    // A universal result among others: the set is what context decides; leave it unknown.
    if (t == TypeContext::universal_integer || t == TypeContext::universal_real) return Typed::unknown();
  }
  set.set = std::move(results);
  return set;
}

// Whether the subprogram `id`, whose parameters are recorded, takes `args`: each names
// or takes the place of one parameter whose type it fits, and the others have defaults.
bool Overloads::call_fits(std::uint32_t id,
                         const std::vector<std::pair<std::string, Typed>>& args) const {
  const std::vector<std::uint32_t>* profile = typing_.parameters(id);
  if (profile == nullptr) return true;
  const std::vector<std::uint32_t>& params = (*profile);
  // Which parameters are given: on the stack for the profiles of real code.
  constexpr std::size_t inline_params = 64;
  bool given_inline[inline_params] = {};
  std::vector<bool> given_heap(params.size() > inline_params ? params.size() : 0, false);
  auto given = [&](std::size_t k) -> bool { return k < inline_params ? given_inline[k] : given_heap[k]; };
  auto give = [&](std::size_t k) {
    if (k < inline_params) {
      given_inline[k] = true;
    } else {
      given_heap[k] = true;
    }
  };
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
    if (p >= params.size() || given(p)) return false;
    give(p);
    if (!typing_.fits(value, typing_.value_type(params[p]))) return false;
  }
  for (std::size_t k = 0; k < params.size(); ++k) {
    if (!given(k) && !decls_[params[k]].has_value) return false;
  }
  return true;
}

// An argument whose type typing knows for certain, or a literal whose possible types it
// knows: what it fits is exactly what the language lets it fit.
bool Overloads::definite_argument(const Typed& value) const {
  switch (value.kind) {
    case Kind::Type:
      return typing_.type_class(value.type) != TypeClass::Unknown;
    case Kind::UniversalInteger:
    case Kind::UniversalReal:
    case Kind::Character:
    case Kind::String:
    case Kind::BitString:
    case Kind::Null:
      return true;
    case Kind::Set:
      if (!value.literal) return false;
      for (std::uint32_t t : value.set) {
        if (typing_.type_class(t) == TypeClass::Unknown) return false;
      }
      return true;
    default:
      return false;
  }
}

// The subprograms of `kind` among `decls` that a call with `args` may denote (of result
// type `result` when it is not none), a declaration and its body counted once. `definite`
// is false when a candidate or an argument is one typing does not follow in full, or when
// two of them are homographs (one hides the other, which this layer does not decide).
std::vector<std::uint32_t> Overloads::fitting_subprograms(
    const std::vector<std::uint32_t>& decls,
    const std::vector<std::pair<std::string, Typed>>& args, DeclKind kind, std::uint32_t result,
    bool& definite) const {
  definite = true;
  std::vector<std::uint32_t> out;
  for (const auto& arg : args) {
    if (!definite_argument(arg.second)) definite = false;
  }
  if (!definite) return out;
  for (std::uint32_t id : decls) {
    const Decl& decl = decls_[id];
    if (decl.kind != kind || decl.implicit || decl.uninstantiated) {
      definite = false;
      return out;
    }
    if (decl.is_body && names_.completes(id) != none &&
        std::find(decls.begin(), decls.end(), names_.completes(id)) != decls.end()) {
      continue;
    }
    const std::vector<std::uint32_t>* profile = typing_.parameters(id);
    if (profile == nullptr) {
      definite = false;
      return out;
    }
    for (std::uint32_t parameter : (*profile)) {
      if (typing_.type_class(typing_.value_type(parameter)) == TypeClass::Unknown) {
        definite = false;
        return out;
      }
    }
    if (kind == DeclKind::Function && typing_.type_class(typing_.value_type(id)) == TypeClass::Unknown) {
      definite = false;
      return out;
    }
    if (result != none && typing_.value_type(id) != result) continue;
    if (call_fits(id, args)) out.push_back(id);
  }
  for (std::size_t a = 0; a < out.size(); ++a) {
    for (std::size_t b = a + 1; b < out.size(); ++b) {
      const std::vector<std::uint32_t>& pa = *typing_.parameters(out[a]);
      const std::vector<std::uint32_t>& pb = *typing_.parameters(out[b]);
      bool same = pa.size() == pb.size() && typing_.value_type(out[a]) == typing_.value_type(out[b]);
      for (std::size_t k = 0; same && k < pa.size(); ++k) {
        same = typing_.value_type(pa[k]) == typing_.value_type(pb[k]);
      }
      if (same) definite = false;
    }
  }
  return out;
}

// The result types of the predefined operator `name` for `args`; `unknown` when they
// depend on what typing does not know.
std::vector<std::uint32_t> Overloads::predefined_results(
    const std::string& name, const std::vector<std::pair<std::string, Typed>>& args,
    bool& unknown) const {
  std::vector<std::uint32_t> out;
  for (const auto& [formal, value] : args) {
    if (!formal.empty()) {
      unknown = true;
      return out;
    }
  }
  auto is_logical = [&](std::uint32_t t) { return t == typing_.boolean_type || t == typing_.bit_type; };
  auto logical_array = [&](std::uint32_t t) {
    const TypeInfo* info = typing_.info(t);
    return info != nullptr && info->type_class == TypeClass::Array && info->dims == 1 &&
           is_logical(info->element);
  };
  auto numeric = [&](std::uint32_t t) {
    const TypeClass c = typing_.type_class(t);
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
    if (a.kind == Kind::Type && !typing_.fits(b, a.type)) return out;
    if (b.kind == Kind::Type && !typing_.fits(a, b.type)) return out;
    if (typing_.boolean_type == none) unknown = true;
    out.push_back(typing_.boolean_type);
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
        out.push_back(name == "\"not\"" ? a.type : typing_.info(a.type)->element);
      } else if (typing_.type_class(a.type) == TypeClass::Unknown) {
        unknown = true;
      }
      return out;
    }
    if (a.kind == Kind::Type && (is_logical(a.type) || logical_array(a.type)) && typing_.fits(b, a.type)) {
      out.push_back(a.type);
    } else if (a.kind == Kind::Type && logical_array(a.type) &&
               typing_.fits(b, typing_.info(a.type)->element)) {
      out.push_back(a.type);
    } else if (b.kind == Kind::Type && logical_array(b.type) &&
               typing_.fits(a, typing_.info(b.type)->element)) {
      out.push_back(b.type);
    } else if ((a.kind == Kind::Type && typing_.type_class(a.type) == TypeClass::Unknown) ||
               (b.kind == Kind::Type && typing_.type_class(b.type) == TypeClass::Unknown) ||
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
        out.push_back(a.kind == Kind::UniversalInteger ? TypeContext::universal_integer : TypeContext::universal_real);
      } else if (a.kind == Kind::Type && numeric(a.type)) {
        out.push_back(a.type);
      } else if (a.kind != Kind::Type || typing_.type_class(a.type) == TypeClass::Unknown) {
        unknown = true;
      }
      return out;
    }
    if (a.kind == Kind::Type && typing_.type_class(a.type) == TypeClass::Unknown) unknown = true;
    if (b.kind == Kind::Type && typing_.type_class(b.type) == TypeClass::Unknown) unknown = true;
    if (unknown) return out;
    // Physical and mixed universal forms of `*` and `/`, and `**`, are left to context.
    const bool physical = (a.kind == Kind::Type && typing_.type_class(a.type) == TypeClass::Physical) ||
                          (b.kind == Kind::Type && typing_.type_class(b.type) == TypeClass::Physical);
    if (name == "\"**\"" || (multiplying && physical)) {
      unknown = true;
      return out;
    }
    if (universal(a) && universal(b)) {
      if (a.kind != b.kind) {
        unknown = true;
      } else {
        out.push_back(a.kind == Kind::UniversalInteger ? TypeContext::universal_integer : TypeContext::universal_real);
      }
      return out;
    }
    const std::uint32_t t = a.kind == Kind::Type ? a.type : b.type;
    if (a.kind == Kind::Type || b.kind == Kind::Type) {
      if (numeric(t) && typing_.fits(a, t) && typing_.fits(b, t)) {
        if ((name == "\"mod\"" || name == "\"rem\"") && typing_.type_class(t) == TypeClass::Real) return out;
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
      const TypeInfo* info = t.kind == Kind::Type ? typing_.info(t.type) : nullptr;
      return info != nullptr && info->type_class == TypeClass::Array && info->dims == 1;
    };
    for (const Typed* side : {&a, &b}) {
      if (side->kind == Kind::Type && typing_.type_class(side->type) == TypeClass::Unknown) {
        unknown = true;
        return out;
      }
    }
    if (array(a) && (typing_.fits(b, a.type) || typing_.fits(b, typing_.info(a.type)->element))) {
      out.push_back(a.type);
    }
    if (array(b) && (typing_.fits(a, b.type) || typing_.fits(a, typing_.info(b.type)->element)) &&
        (out.empty() || out[0] != b.type)) {
      out.push_back(b.type);
    }
    // Two elements, or literals alone: the array type comes from context.
    if (!array(a) && !array(b)) unknown = true;
    return out;
  }
  if (name == "\"??\"") {
    if (n == 1 && a.kind == Kind::Type && a.type == typing_.bit_type) {
      out.push_back(typing_.boolean_type);
    } else if (n == 1 && a.kind == Kind::Type && typing_.type_class(a.type) != TypeClass::Unknown) {
      return out;
    } else {
      unknown = true;
    }
    return out;
  }
  unknown = true;
  return out;
}

}  // namespace semantic::detail
