// The node kinds of the constructs that the whitespace token-pair rules are about; the
// formatter asks it while it lays out tokens.
#pragma once

#include <bitset>

#include "parser/node_kind.hpp"

namespace dulko {

/// A set of node kinds, tested by membership.
class RuleSyntaxKindSet {
 public:
  bool contains(treelex::NodeKind kind) const {
    const auto k = static_cast<std::size_t>(kind);
    return k < bits_.size() && bits_.test(k);
  }
  void insert(treelex::NodeKind kind) {
    const auto k = static_cast<std::size_t>(kind);
    if (k < bits_.size()) bits_.set(k);
  }
  std::size_t size() const { return bits_.count(); }

 private:
  // Kinds are dense 16-bit values below `node_kind_count`.
  std::bitset<treelex::node_kind_count> bits_;
};

/// The kinds of every construct named by a rule id of the token-pair table.
RuleSyntaxKindSet build_rule_kind_set();

/// The process-wide set, built on first use.
const RuleSyntaxKindSet& rule_syntax_kind_set();

}  // namespace dulko
