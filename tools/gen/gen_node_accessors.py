#!/usr/bin/env python3
"""Generates the typed node accessors of treelex (treelex/src/syntax/node_accessors.hpp)
from the slot labels of tools/gen/node_layouts.txt: one struct per node kind, one method
per slot.

    python3 tools/gen/gen_node_accessors.py          rewrite the generated file in place
    python3 tools/gen/gen_node_accessors.py --check  compare it with what would be written

A slot gives its first child of the kinds it accepts; a repeated slot (and each part of
a separated list) gives a range. Token slots are named with a `_token` (`_tokens`) suffix.
Where two slots of one layout accept the same kinds (`lhs` and `rhs`), they are told apart
by their order, which needs every earlier such slot to be exactly one child.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_layouts  # noqa: E402
import genlib  # noqa: E402

SCRIPT = "gen_node_accessors.py"
OUT = os.path.join(genlib.ROOT, "treelex", "src", "syntax", "node_accessors.hpp")


def snake(name):
    out = ""
    for i, ch in enumerate(name):
        if ch.isupper() and i:
            out += "_"
        out += ch.lower()
    return out


def accepted(slot):
    """The set of kinds a slot accepts, tokens and nodes kept apart."""
    if slot["nodes"]:
        return frozenset(("node", n) for n in slot["nodes"])
    return frozenset(("token", t) for t in slot["tokens"])


class Sets:
    """The kind sets that slots with several kinds refer to, one per distinct content."""

    def __init__(self, model):
        self.model = model
        self.by_content = {}
        self.rows = []
        for name in model.list_order:
            self.name_of(("node", tuple(model.lists[name])), name)

    def name_of(self, content, wanted):
        if content not in self.by_content:
            self.by_content[content] = wanted
            self.rows.append((wanted, content))
        return self.by_content[content]

    def render(self):
        out = []
        for name, (pool, members) in self.rows:
            if pool == "node":
                items = ", ".join(f"NodeKind::{m}" for m in members)
                out.append(f"inline constexpr NodeKindSet {name}{{{items}}};\n")
            else:
                items = ", ".join(f"TokenKind::{gen_layouts.token_enum(self.model, t)}" for t in members)
                out.append(f"inline constexpr TokenKindSet {name}{{{items}}};\n")
        return "".join(out)


def order_skip(kind, slots, i):
    """How many earlier slots of the layout accept the same kinds as slot i."""
    mine = accepted(slots[i])
    skip = 0
    for j, other in enumerate(slots):
        theirs = accepted(other)
        if j == i or not (mine & theirs):
            continue
        if mine != theirs:
            genlib.fail(SCRIPT, f"{kind}: slots {slots[i]['name']} and {other['name']} overlap in part")
        if j < i:
            if other["optional"] or other["repeated"]:
                genlib.fail(SCRIPT, f"{kind}: slot {slots[i]['name']} follows a slot of the same kinds "
                                    "that is not exactly one child")
            skip += 1
        elif slots[i]["repeated"]:
            genlib.fail(SCRIPT, f"{kind}: repeated slot {slots[i]['name']} shares its kinds with a later slot")
    return skip


def method(model, sets, kind, slot, skip, is_list):
    """(declaration, definition body) of the accessor of one slot."""
    name = slot["name"]
    repeated = is_list or slot["repeated"]
    if slot["tokens"]:
        tokens = slot["tokens"]
        if len(tokens) == 1 and slot["accepts"] == "Token":
            arg = f"TokenKind::{gen_layouts.token_enum(model, tokens[0])}"
        else:
            arg = "kinds::" + sets.name_of(("token", tuple(tokens)), f"{snake(kind)}_{name}")
        if repeated:
            rtype, body = "TokenRange" if arg.startswith("TokenKind") else "TokenSetRange", f"token_slots({arg})"
            return f"{rtype} {name}_tokens() const", rtype, body
        return f"SyntaxToken {name}_token() const", "SyntaxToken", f"token_slot({arg})"
    nodes = slot["nodes"]
    single = len(nodes) == 1 and slot["accepts"] == "Node"
    if single and skip == 0:
        typed = nodes[0]
        if repeated:
            return f"NodeRange<{typed}> {name}() const", f"NodeRange<{typed}>", f"node_slots<{typed}>()"
        return f"{typed} {name}() const", typed, f"node_slot<{typed}>()"
    arg = "kinds::" + sets.name_of(("node", tuple(nodes)), f"{snake(kind)}_{name}")
    if repeated:
        return f"NodeSetRange {name}() const", "NodeSetRange", f"node_slots({arg})"
    call = f"node_slot({arg}, {skip})" if skip else f"node_slot({arg})"
    if single:
        return f"{nodes[0]} {name}() const", nodes[0], f"{nodes[0]}({call})"
    return f"SyntaxNode {name}() const", "SyntaxNode", call


def generate():
    model = gen_layouts.Model()
    try:
        gen_layouts.parse_layouts(model)
        gen_layouts.validate(model)
    except gen_layouts.DataError as e:
        genlib.fail(SCRIPT, str(e))
    sets = Sets(model)
    lines = {}
    with open(os.path.join(gen_layouts.GEN_DIR, gen_layouts.LAYOUTS_TXT), encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line and not line.startswith("#") and "=" in line:
                lines[line.split("=", 1)[0].strip()] = line

    structs, definitions = [], []
    for kind, layout, _ in model.kinds:
        slots = layout["slots"]
        is_list = layout["shape"] == "SeparatedList"
        decls = []
        for i, slot in enumerate(slots):
            skip = 0 if is_list else order_skip(kind, slots, i)
            decl, rtype, body = method(model, sets, kind, slot, skip, is_list)
            decls.append(f"  {decl};\n")
            mname = decl.split(" ")[-2]
            definitions.append(f"inline {rtype} {kind}::{mname} const {{ return {body}; }}\n")
        structs.append(f"/// {lines[kind]}\n")
        structs.append(f"struct {kind} : TypedNode<NodeKind::{kind}> {{\n")
        structs.append(f"  using TypedNode::TypedNode;\n")
        structs.extend(decls)
        structs.append("};\n\n")

    out = [f"// Generated by tools/gen/{SCRIPT} from {gen_layouts.LAYOUTS_TXT}. Do not edit.\n"]
    out.append("// Typed accessors over the syntax tree: one struct per node kind, made from a\n")
    out.append("// `SyntaxNode` (none when the kind differs), with one method per slot of its layout.\n")
    out.append("#pragma once\n\n#include \"syntax/typed_node.hpp\"\n\n")
    out.append("namespace treelex::ast {\n\n")
    out.append("/// The kinds accepted by the named lists and by the slots that accept several kinds.\n")
    out.append("namespace kinds {\n")
    # Sets are named while the methods are made, so render them after.
    set_text_at = len(out)
    out.append("}  // namespace kinds\n\n")
    for kind, _, _ in model.kinds:
        out.append(f"struct {kind};\n")
    out.append("\n")
    out.extend(structs)
    out.extend(definitions)
    out.append("\n}  // namespace treelex::ast\n")
    out.insert(set_text_at, sets.render())
    return "".join(out)


if __name__ == "__main__":
    sys.exit(genlib.main([(OUT, generate())], SCRIPT))
