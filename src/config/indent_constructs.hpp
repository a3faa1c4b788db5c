// The constructs whose indentation levels the formatter takes from `indent.tokens`, with the
// token pairs each one reads; the rows are generated from tools/gen/indent_constructs.txt.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "parser/node_kind.hpp"

namespace dulko {

/// How a construct's levels follow from its tokens.
enum class IndentShape : std::uint8_t {
    /// Body after the opening token, optional middle keyword ("begin"), end keyword.
    Block,
    /// Only the body after the opening token.
    Single,
    /// If-like: branch keywords between body and end.
    Branch,
    /// Case-like: the body holds alternatives that carry the branch keyword.
    CaseBranch,
    /// A parenthesised clause: body after the keyword, closing parenthesis.
    Clause,
};

/// A construct.token pair of `indent.tokens`; both empty when the row has none.
struct IndentPair {
    std::string_view construct;
    std::string_view token;
};

/// One construct of the indentation table, in compile order.
struct IndentConstruct {
    IndentShape shape;
    treelex::NodeKind kind;
    std::string_view construct;
    IndentPair opening;
    /// The middle keyword of a block, or the branch keyword of a branch shape.
    IndentPair middle;
    /// Design units may give levels as absolute integers.
    bool absolute_allowed;
    std::uint8_t branch_kind_count;
    std::array<treelex::NodeKind, 2> branch_kinds;
};

/// The rows in the order they are compiled.
std::span<const IndentConstruct> indent_constructs();

}  // namespace dulko
