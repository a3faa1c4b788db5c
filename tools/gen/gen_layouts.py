#!/usr/bin/env python3
"""Generates the node-kind enumeration, the node layouts and the error-recovery token
sets of treelex from tools/gen/node_layouts.txt and tools/gen/recovery_sets.txt.

    python3 tools/gen/gen_layouts.py          rewrite the generated files in place
    python3 tools/gen/gen_layouts.py --check  compare them with what would be written
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GEN_DIR = os.path.join(ROOT, "tools", "gen")
OUT_DIR = os.path.join(ROOT, "treelex", "src", "parser")
LAYOUTS_TXT = "node_layouts.txt"
RECOVERY_TXT = "recovery_sets.txt"
SCRIPT = "tools/gen/gen_layouts.py"

NAME_RE = re.compile(r"[A-Za-z][A-Za-z0-9]*$")
SLOT_RE = re.compile(r"([a-z_]+):(.+?)([?*+]?)$")


class DataError(Exception):
    pass


def read_lines(name):
    path = os.path.join(GEN_DIR, name)
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if line and not line.startswith("#"):
                yield number, line


def split_alternatives(text):
    """'(A | B)' -> ['A', 'B']; 'A' -> ['A']."""
    if text.startswith("("):
        if not text.endswith(")"):
            raise DataError("unbalanced parenthesis in " + text)
        return [part.strip() for part in text[1:-1].split("|")]
    return [text]


def tokenize_slots(body):
    """Splits a layout body at spaces that are not inside parentheses."""
    items, depth, current = [], 0, ""
    for ch in body:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == " " and depth == 0:
            if current:
                items.append(current)
            current = ""
        else:
            current += ch
    if current:
        items.append(current)
    return items


class Model:
    def __init__(self):
        self.keywords = []
        self.tokens = []
        self.token_value = {}
        self.lists = {}  # name -> [node kind names], in file order
        self.list_order = []
        self.kinds = []  # [(name, layout)]
        self.recovery = []  # [([node kind names], [token values])]

    def token_of(self, text, where):
        if text.startswith("'"):
            spelling = text.strip("'")
            if spelling not in self.keywords:
                raise DataError(f"{where}: unknown keyword {text}")
            return self.keywords.index(spelling)
        if text in self.token_value:
            return self.token_value[text]
        return None


def parse_layouts(model):
    for number, line in read_lines(LAYOUTS_TXT):
        where = f"{LAYOUTS_TXT}:{number}"
        if "=" not in line:
            raise DataError(f"{where}: expected '='")
        head, body = (part.strip() for part in line.split("=", 1))
        if head == "keywords":
            model.keywords = body.split()
        elif head == "tokens":
            model.tokens = body.split()
            base = len(model.keywords)
            model.token_value = {n: base + i for i, n in enumerate(model.tokens)}
        elif head.startswith("<"):
            name = head.strip("<>")
            model.lists[name] = [p.strip() for p in body.split("|")]
            model.list_order.append(name)
        else:
            if not NAME_RE.match(head):
                raise DataError(f"{where}: bad kind name {head}")
            model.kinds.append((head, parse_body(model, body, where), where))
    if len(model.keywords) + len(model.tokens) > 256:
        raise DataError("more than 256 token kinds")


def parse_slot(model, text, where):
    m = SLOT_RE.match(text)
    if not m:
        raise DataError(f"{where}: bad slot {text}")
    name, accepts, mult = m.groups()
    optional = mult in ("?", "*")
    repeated = mult in ("*", "+")
    if accepts.startswith("<"):
        list_name = accepts.strip("<>")
        if list_name not in model.lists:
            raise DataError(f"{where}: unknown list {accepts}")
        return dict(name=name, accepts="NodeList", nodes=model.lists[list_name],
                    tokens=[], optional=optional, repeated=repeated)
    items = split_alternatives(accepts)
    tokens = [model.token_of(i, where) for i in items]
    if all(t is not None for t in tokens):
        kind = "Token" if len(items) == 1 and not accepts.startswith("(") else "TokenList"
        return dict(name=name, accepts=kind, nodes=[], tokens=tokens,
                    optional=optional, repeated=repeated)
    if any(t is not None for t in tokens):
        raise DataError(f"{where}: slot {name} mixes token and node kinds")
    kind = "Node" if len(items) == 1 and not accepts.startswith("(") else "NodeList"
    return dict(name=name, accepts=kind, nodes=items, tokens=[],
                optional=optional, repeated=repeated)


def parse_body(model, body, where):
    if " % " in body:
        element, separator = (part.strip() for part in body.split(" % "))
        slots = [parse_slot(model, element, where), parse_slot(model, separator, where)]
        for slot in slots:
            # The flags of list slots carry no meaning; they are stored set.
            slot["optional"] = slot["repeated"] = True
        return dict(shape="SeparatedList", slots=slots)
    return dict(shape="Sequence", slots=[parse_slot(model, s, where) for s in tokenize_slots(body)])


def parse_recovery(model):
    names = {name for name, _, _ in model.kinds}
    seen = {}
    for number, line in read_lines(RECOVERY_TXT):
        where = f"{RECOVERY_TXT}:{number}"
        if "=>" not in line:
            raise DataError(f"{where}: expected '=>'")
        left, right = line.split("=>", 1)
        kinds = left.split()
        tokens = []
        for text in right.split():
            value = model.token_of(text, where)
            if value is None:
                raise DataError(f"{where}: unknown token kind {text}")
            tokens.append(value)
        for k in kinds:
            if k not in names:
                raise DataError(f"{where}: unknown node kind {k}")
            if k in seen:
                raise DataError(f"{where}: {k} already has the set of line {seen[k]}")
            seen[k] = number
        model.recovery.append((kinds, sorted(set(tokens))))
    missing = sorted(names - set(seen))
    if missing:
        raise DataError(f"{RECOVERY_TXT}: no set for " + ", ".join(missing))


def validate(model):
    names = [name for name, _, _ in model.kinds]
    if names != sorted(names, key=lambda n: n.encode()):
        raise DataError(f"{LAYOUTS_TXT}: node kinds are not in byte-wise order")
    if len(set(names)) != len(names):
        raise DataError(f"{LAYOUTS_TXT}: a node kind is listed twice")
    known = set(names)
    for name, members in model.lists.items():
        for m in members:
            if m not in known:
                raise DataError(f"{LAYOUTS_TXT}: list <{name}> names unknown kind {m}")
    for name, layout, where in model.kinds:
        for slot in layout["slots"]:
            for n in slot["nodes"]:
                if n not in known:
                    raise DataError(f"{where}: unknown node kind {n}")
    if len(names) >= 0xFFFF:
        raise DataError("too many node kinds")


def camel(name):
    return "".join(part.capitalize() for part in name.split("_"))


def token_name(model, value):
    if value < len(model.keywords):
        return "'" + model.keywords[value] + "'"
    return model.tokens[value - len(model.keywords)]


def token_enum(model, value):
    if value < len(model.keywords):
        return model.keywords[value].capitalize()
    return model.tokens[value - len(model.keywords)]


def header(data_file):
    return f"// Generated by {SCRIPT} from {data_file}. Do not edit.\n"


def gen_node_kind_hpp(model):
    out = [header(LAYOUTS_TXT)]
    out.append("// The syntax node kinds, numbered in the byte-wise order of their names.\n")
    out.append("#pragma once\n\n#include <cstdint>\n#include <string>\n#include <string_view>\n\n")
    out.append("namespace treelex {\n\n")
    out.append("/// Kind of a syntax node; the values follow the byte-wise order of the names.\n")
    out.append("enum class NodeKind : std::uint16_t {\n")
    for value, (name, _, _) in enumerate(model.kinds):
        out.append(f"  {name} = {value},\n")
    out.append("};\n\n")
    out.append(f"/// Number of node kinds; every value below it names a kind.\n")
    out.append(f"inline constexpr std::uint16_t node_kind_count = {len(model.kinds)};\n\n")
    out.append("/// Marks a node whose kind is not known yet; never the kind of a tree node.\n")
    out.append("inline constexpr NodeKind unset_node_kind = static_cast<NodeKind>(0xFFFF);\n\n")
    out.append("/// The name of a kind (\"AbsolutePathname\" .. \"WhileScheme\"), or \"<unset>\" for\n")
    out.append("/// a value that names no kind.\n")
    out.append("std::string_view node_kind_name(NodeKind kind);\n\n")
    out.append("/// Appends the name of a kind to a text sink.\n")
    out.append("void node_kind_name(NodeKind kind, std::string& sink);\n\n")
    out.append("}  // namespace treelex\n")
    return "".join(out)


def gen_node_kind_cpp(model):
    out = [header(LAYOUTS_TXT)]
    out.append('#include "parser/node_kind.hpp"\n\n#include <array>\n\n')
    out.append("namespace treelex {\n\nnamespace {\n\n")
    out.append(f"constexpr std::array<std::string_view, {len(model.kinds)}> node_kind_names = {{\n")
    for name, _, _ in model.kinds:
        out.append(f'    "{name}",\n')
    out.append("};\n\n}  // namespace\n\n")
    out.append("std::string_view node_kind_name(NodeKind kind) {\n")
    out.append("  const auto value = static_cast<std::uint16_t>(kind);\n")
    out.append('  return value < node_kind_names.size() ? node_kind_names[value] : "<unset>";\n')
    out.append("}\n\n")
    out.append("void node_kind_name(NodeKind kind, std::string& sink) {\n")
    out.append("  sink += node_kind_name(kind);\n")
    out.append("}\n\n}  // namespace treelex\n")
    return "".join(out)


def gen_layout_lists_hpp(model):
    out = [header(LAYOUTS_TXT)]
    out.append("// Names of the shared node-kind lists, each also a choice layout.\n")
    out.append("#pragma once\n\n#include <cstdint>\n\nnamespace treelex {\n\n")
    out.append("/// The named node-kind lists of the layouts; `choice_layout` gives each as a choice.\n")
    out.append("enum class ChoiceList : std::uint8_t {\n")
    for i, name in enumerate(model.list_order):
        out.append(f"  {camel(name)} = {i},\n")
    out.append("};\n\n")
    out.append(f"/// Number of `ChoiceList` values.\n")
    out.append(f"inline constexpr std::uint8_t choice_list_count = {len(model.list_order)};\n\n")
    out.append("}  // namespace treelex\n")
    return "".join(out)


def gen_node_layouts_cpp(model):
    index = {name: i for i, (name, _, _) in enumerate(model.kinds)}
    node_pool, token_pool, slots = [], [], []
    pool_cache = {}

    def node_span(names):
        key = ("n",) + tuple(names)
        if key not in pool_cache:
            pool_cache[key] = len(node_pool)
            node_pool.extend(names)
        return pool_cache[key], len(names)

    def token_span(values):
        key = ("t",) + tuple(values)
        if key not in pool_cache:
            pool_cache[key] = len(token_pool)
            token_pool.extend(values)
        return pool_cache[key], len(values)

    for name in model.list_order:
        node_span(model.lists[name])
    layout_rows = []
    for name, layout, _ in model.kinds:
        first = len(slots)
        for slot in layout["slots"]:
            if slot["nodes"]:
                start, count = node_span(slot["nodes"])
                pool = "node"
            else:
                start, count = token_span(slot["tokens"])
                pool = "token"
            slots.append((slot, pool, start, count))
        layout_rows.append((name, layout["shape"], first, len(layout["slots"])))

    out = [header(LAYOUTS_TXT)]
    out.append('#include "parser/node_layout.hpp"\n\n#include "syntax/invariant.hpp"\n\n#include <array>\n\n')
    out.append("namespace treelex {\n\nnamespace {\n\n")
    out.append("using enum NodeKind;\n\n")
    out.append(f"constexpr std::array<NodeKind, {len(node_pool)}> node_pool = {{\n")
    for i, n in enumerate(node_pool):
        out.append(f"    {n},  // {i}\n")
    out.append("};\n\n")
    out.append(f"constexpr std::array<TokenKind, {len(token_pool)}> token_pool = {{\n")
    for i, t in enumerate(token_pool):
        out.append(f"    TokenKind::{token_enum(model, t)},  // {i}\n")
    out.append("};\n\n")
    out.append("constexpr std::span<const NodeKind> nodes(std::size_t start, std::size_t count) {\n")
    out.append("  return std::span<const NodeKind>(node_pool).subspan(start, count);\n}\n\n")
    out.append("constexpr std::span<const TokenKind> tokens(std::size_t start, std::size_t count) {\n")
    out.append("  return std::span<const TokenKind>(token_pool).subspan(start, count);\n}\n\n")
    out.append(f"constexpr std::array<LayoutSlot, {len(slots)}> slots = {{{{\n")
    for i, (slot, pool, start, count) in enumerate(slots):
        opt = "true" if slot["optional"] else "false"
        rep = "true" if slot["repeated"] else "false"
        if pool == "node":
            kinds = f"nodes({start}, {count}), {{}}"
        else:
            kinds = f"{{}}, tokens({start}, {count})"
        out.append(f'    {{"{slot["name"]}", SlotAccepts::{slot["accepts"]}, {opt}, {rep}, {kinds}}},  // {i}\n')
    out.append("}};\n\n")
    out.append("constexpr std::span<const LayoutSlot> slot_span(std::size_t start, std::size_t count) {\n")
    out.append("  return std::span<const LayoutSlot>(slots).subspan(start, count);\n}\n\n")
    out.append(f"constexpr std::array<NodeLayout, {len(layout_rows)}> layouts = {{{{\n")
    for name, shape, first, count in layout_rows:
        out.append(f"    {{{name}, LayoutShape::{shape}, slot_span({first}, {count}), {{}}}},\n")
    out.append("}};\n\n")
    out.append(f"constexpr std::array<NodeLayout, {len(model.list_order)}> choices = {{{{\n")
    for name in model.list_order:
        start, count = node_span(model.lists[name])
        out.append(f"    {{unset_node_kind, LayoutShape::Choice, {{}}, nodes({start}, {count})}},  // {name}\n")
    out.append("}};\n\n}  // namespace\n\n")
    out.append("const NodeLayout& layout_of(NodeKind kind) {\n")
    out.append("  const auto value = static_cast<std::uint16_t>(kind);\n")
    out.append("  if (value >= layouts.size()) {\n")
    out.append('    fail_invariant("index out of range: no layout for this node kind");\n  }\n')
    out.append("  return layouts[value];\n}\n\n")
    out.append("const NodeLayout& choice_layout(ChoiceList list) {\n")
    out.append("  return choices[static_cast<std::uint8_t>(list)];\n}\n\n")
    out.append("}  // namespace treelex\n")
    return "".join(out)


def gen_recovery_sets_cpp(model):
    index = {name: i for i, (name, _, _) in enumerate(model.kinds)}
    set_of = [None] * len(model.kinds)
    for number, (kinds, _) in enumerate(model.recovery):
        for k in kinds:
            set_of[index[k]] = number
    words = (len(model.keywords) + len(model.tokens) + 63) // 64
    out = [header(RECOVERY_TXT)]
    out.append('#include "parser/error_recovery.hpp"\n\n#include <array>\n\n')
    out.append("namespace treelex {\n\nnamespace {\n\n")
    out.append(f"constexpr std::array<TokenSet, {len(model.recovery)}> sets = {{{{\n")
    for number, (kinds, tokens) in enumerate(model.recovery):
        bits = [0] * words
        for t in tokens:
            bits[t // 64] |= 1 << (t % 64)
        names = " ".join(token_name(model, t) for t in tokens) or "(empty)"
        out.append(f"    // {number + 1}: {names}\n")
        out.append("    TokenSet{{" + ", ".join(f"0x{b:016x}u" for b in bits) + "}},\n")
    out.append("}};\n\n")
    out.append(f"constexpr std::array<std::uint8_t, {len(model.kinds)}> set_of_kind = {{\n")
    for value, (name, _, _) in enumerate(model.kinds):
        out.append(f"    {set_of[value]},  // {name}\n")
    out.append("};\n\n")
    out.append("constexpr TokenSet empty_set{};\n\n}  // namespace\n\n")
    out.append("const TokenSet& recovery_set(NodeKind kind) {\n")
    out.append("  const auto value = static_cast<std::uint16_t>(kind);\n")
    out.append("  return value < set_of_kind.size() ? sets[set_of_kind[value]] : empty_set;\n}\n\n")
    out.append("}  // namespace treelex\n")
    return "".join(out)


def generate():
    model = Model()
    parse_layouts(model)
    validate(model)
    parse_recovery(model)
    return {
        "node_kind.hpp": gen_node_kind_hpp(model),
        "node_kind.cpp": gen_node_kind_cpp(model),
        "layout_lists.hpp": gen_layout_lists_hpp(model),
        "node_layouts.cpp": gen_node_layouts_cpp(model),
        "recovery_sets.cpp": gen_recovery_sets_cpp(model),
    }


def main(argv):
    check = "--check" in argv[1:]
    try:
        outputs = generate()
    except DataError as e:
        print(f"gen_layouts.py: {e}", file=sys.stderr)
        return 1
    stale = False
    for name, text in outputs.items():
        path = os.path.join(OUT_DIR, name)
        rel = os.path.relpath(path, ROOT)
        if check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    current = f.read()
            except FileNotFoundError:
                print(f"{rel}: missing; run: python3 {SCRIPT}")
                stale = True
                continue
            if current != text:
                old, new = current.split("\n"), text.split("\n")
                line = next((i for i, (a, b) in enumerate(zip(old, new)) if a != b),
                            min(len(old), len(new)))
                print(f"{rel}:{line + 1}: differs from the generated text")
                print(f"  committed: {old[line] if line < len(old) else '<end of file>'}")
                print(f"  generated: {new[line] if line < len(new) else '<end of file>'}")
                print(f"  run: python3 {SCRIPT}")
                stale = True
        else:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
