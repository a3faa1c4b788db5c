// What a family of checks asks of the passes around it: what a name denotes from a
// region, what a declaration is, and the reporting of findings, of names that did not
// resolve and of give-ups. Internal to the library.
#pragma once

#include "semantic/analysis.hpp"
#include "semantic/collect/model.hpp"
#include "semantic/resolve/name_table.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace semantic::detail {

class CheckHost {
 public:
  virtual const Frozen<Decl>& collected_decls() const = 0;
  virtual Lookup lookup(std::uint32_t region, const std::string& name) = 0;
  // A declaration as findings name it: "signal 'clk'".
  virtual std::string describe(std::uint32_t id) const = 0;
  // The library of the source a declaration is in; empty for one of no source.
  virtual std::string_view library_of(std::uint32_t id) const = 0;
  // Whether the source being analysed gives findings.
  virtual bool reporting() const = 0;
  virtual void report_at(Code code, std::string message, const SyntaxToken& token,
                         std::vector<RelatedItem> related) = 0;
  virtual void report_node(Code code, std::string message, const SyntaxNode& node,
                           std::vector<RelatedItem> related) = 0;
  // Where a token of the source being analysed stands, for related items.
  virtual SourceRange range_of(const SyntaxToken& token) const = 0;
  // A name that `lookup` did not find, reported as the resolve pass reports it.
  virtual void report_lookup_failure(const Lookup& found, const SyntaxToken& token, const std::string& name) = 0;
  virtual void count_give_up() = 0;
  virtual void count_resolved_name() = 0;

 protected:
  ~CheckHost() = default;
};

}  // namespace semantic::detail
