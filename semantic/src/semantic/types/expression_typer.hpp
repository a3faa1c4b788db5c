// The types of expressions and names: literals, names with their selections, indices,
// calls and attributes, and operators with their overloads. It reads the collected
// declarations and the type context, and asks the passes around it, through `TypingHost`,
// for what names denote and to report what it finds wrong. Internal to the library.
#pragma once

#include "semantic/analysis.hpp"
#include "semantic/collect/model.hpp"
#include "semantic/resolve/name_table.hpp"
#include "semantic/types/overloads.hpp"
#include "semantic/types/type_context.hpp"
#include "semantic/types/typing_model.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace semantic::detail {

// What expression typing needs from the passes around it.
class TypingHost {
 public:
  virtual const Frozen<Decl>& collected_decls() const = 0;
  virtual const Regions<Region>& collected_regions() const = 0;
  virtual const TypeContext& type_context() const = 0;
  virtual Overloads overloads() const = 0;
  // The declarations the leading parts of a name denote, without reporting; `next` is the
  // first part they did not take.
  virtual std::vector<std::uint32_t> quiet_prefix(std::span<const SyntaxNode> parts, std::uint32_t region,
                                                  std::size_t& next) = 0;
  virtual Lookup lookup(std::uint32_t region, const std::string& name) = 0;
  // Whether a name looked up from `region` may have declarations typing does not see.
  virtual bool region_uncertain(std::uint32_t region) = 0;
  virtual std::uint32_t base_of_decl(std::uint32_t id) const = 0;
  virtual std::uint32_t base_of_mark(const SyntaxNode& name, std::uint32_t region) = 0;
  // Reports an operator that no visible function takes `args` for.
  virtual void check_operator_match(const SyntaxToken& op, const std::string& name, const TypedArguments& args,
                                    std::uint32_t region) = 0;
  // Whether the source being analysed gives findings, and a finding at `node`.
  virtual bool reporting() const = 0;
  virtual void report_node(Code code, std::string message, const SyntaxNode& node) = 0;

 protected:
  ~TypingHost() = default;
};

class ExpressionTyper {
 public:
  Typed type_expression(TypingHost& host, const SyntaxNode& root, std::uint32_t region, int depth);
  Typed type_name(TypingHost& host, const SyntaxNode& name, std::uint32_t region, int depth);
  // The arguments of a call or the indices of a name, typed; false when one cannot be.
  bool type_arguments(TypingHost& host, const SyntaxNode& paren, std::uint32_t region, int depth,
                      TypedArguments& args);
  // What the operator designator `name` denotes from `region`, looked up once per region
  // while the operators of one expression are typed.
  const Lookup& operator_lookup(TypingHost& host, std::uint32_t region, const std::string& name);
  // Operators are looked up again from here on: a new expression, whose region's
  // declarations may have grown since the last, or a new step of the analysis.
  void forget_operators() {
    operator_cache_.clear();
    operator_cache_region_ = none;
  }

 private:
  Typed type_literal(const SyntaxNode& node) const;
  Typed type_operator(TypingHost& host, const std::string& name, const TypedArguments& args, std::uint32_t region);
  // `type_operator` for the operator token `op`, which reports what no function takes.
  Typed type_operator_checked(TypingHost& host, const SyntaxToken& op, const TypedArguments& args,
                              std::uint32_t region);
  Typed type_attribute(TypingHost& host, const std::string& attribute, bool type_mark, std::uint32_t type,
                       const SyntaxNode& argument, bool& takes_argument);
  void check_dimension(TypingHost& host, std::uint32_t type, const SyntaxNode& argument);

  std::unordered_map<std::string, Lookup> operator_cache_;
  std::uint32_t operator_cache_region_ = none;
};

}  // namespace semantic::detail
