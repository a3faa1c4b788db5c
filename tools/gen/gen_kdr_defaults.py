#!/usr/bin/env python3
"""Builds the built-in default configuration (one line of compact JSON) from the data files
in tools/gen/kdr_defaults/ and writes it into src/catalogue/kdr_defaults_text.cpp, and the
table of where each rule's entry lies in that text, with its groups and flags, into
src/catalogue/kdr_defaults_table.cpp.

With --check the output is regenerated in memory and compared byte for byte with the
committed file; the first differing line is printed and the exit status is 1 on a
difference. Without arguments the file is rewritten in place.
"""

import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "tools" / "gen" / "kdr_defaults"
OUTPUT = ROOT / "src" / "catalogue" / "kdr_defaults_text.cpp"
TABLE_OUTPUT = ROOT / "src" / "catalogue" / "kdr_defaults_table.cpp"
SCRIPT = "tools/gen/gen_kdr_defaults.py"

# MSVC refuses string literals longer than 65,535 bytes after concatenation.
PIECE_LIMIT = 60000
LINE_LIMIT = 96


class DataError(Exception):
    pass


def data_lines(name):
    """Logical lines of a data file: comments and blank lines dropped, lines that begin
    with white space joined to the one above."""
    out = []
    for number, raw in enumerate((DATA / name).read_text(encoding="utf-8").splitlines(), 1):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        if raw[0] in " \t":
            if not out:
                raise DataError(f"{name}:{number}: continuation without a line")
            out[-1] = (out[-1][0], out[-1][1] + " " + raw.strip())
        else:
            out.append((number, raw.strip()))
    return [(f"{name}:{n}", text) for n, text in out]


def read_group_sets():
    sets = {}
    for where, line in data_lines("group_sets.txt"):
        code, *groups = line.split()
        sets[code] = [] if groups == ["-"] else groups
    return sets


def read_rule_ids(group_sets):
    """Rule id -> group set code, in file order."""
    rules = {}
    for where, line in data_lines("rule_ids.txt"):
        construct, _, rest = line.partition(":")
        for item in rest.split(","):
            numbers, code = item.split()
            if code not in group_sets:
                raise DataError(f"{where}: unknown group set {code}")
            first, _, last = numbers.partition("-")
            last = last or first
            for n in range(int(first), int(last) + 1):
                rule_id = f"{construct.strip()}_{n:03d}"
                if rule_id in rules:
                    raise DataError(f"{where}: {rule_id} twice")
                rules[rule_id] = code
    return rules


def expand(where, tokens, rules, options):
    """Runs the selectors left to right; gives the selected rule ids in sorted order."""
    selected = set()
    for token in tokens:
        remove = token.startswith("-")
        body = token[1:] if remove else token
        if body.startswith("@"):
            code = body[1:]
            ids = {r for r, c in rules.items() if c == code}
            if not ids:
                raise DataError(f"{where}: no rules in group set {code}")
        elif body.startswith("="):
            name = body[1:]
            if name not in options:
                raise DataError(f"{where}: option {name} not defined yet")
            ids = set(options[name])
        elif ".." in body:
            first, last = body.split("..")
            construct, _, a = first.rpartition("_")
            construct_b, _, b = last.rpartition("_")
            if construct != construct_b:
                raise DataError(f"{where}: range {body} spans constructs")
            ids = set()
            for n in range(int(a), int(b) + 1):
                rule_id = f"{construct}_{n:03d}"
                if rule_id not in rules:
                    raise DataError(f"{where}: {rule_id} is no rule")
                ids.add(rule_id)
        else:
            if body not in rules:
                raise DataError(f"{where}: {body} is no rule")
            ids = {body}
        if remove:
            missing = ids - selected
            if missing:
                raise DataError(f"{where}: removes {sorted(missing)[0]}, which is not selected")
            selected -= ids
        else:
            selected |= ids
    return sorted(selected)


def split_value(where, text):
    """Splits 'JSON-value rest' into the decoded value and the rest of the line."""
    decoder = json.JSONDecoder()
    try:
        value, end = decoder.raw_decode(text)
    except json.JSONDecodeError as e:
        raise DataError(f"{where}: bad JSON value: {e}") from e
    return value, text[end:].split()


def read_options(rules):
    options = {}  # option -> {rule id: value}
    for where, line in data_lines("options.txt"):
        name, _, rest = line.partition(" ")
        value, tokens = split_value(where, rest)
        count = None
        selectors = []
        for token in tokens:
            if token.startswith("count="):
                count = int(token[len("count="):])
            else:
                selectors.append(token)
        ids = expand(where, selectors, rules, options)
        if count is not None and len(ids) != count:
            raise DataError(f"{where}: {name} selects {len(ids)} rules, expected {count}")
        slot = options.setdefault(name, {})
        for rule_id in ids:
            slot[rule_id] = value
    return options


def read_sections(name):
    sections = {}
    current = None
    for where, line in data_lines(name):
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1]
            sections[current] = []
        elif current is None:
            raise DataError(f"{where}: line outside a section")
        else:
            sections[current].append((where, line))
    return sections


def build_rules(group_sets, rules, options):
    flags = read_sections("flags.txt")

    def select(section):
        ids = []
        for where, line in flags.get(section, []):
            ids += expand(where, line.split(), rules, options)
        return set(ids)

    disabled = select("disabled")
    not_fixable = select("not_fixable")
    warning = select("warning")
    severity_only = select("severity_only")
    phase_by_code = {}
    for where, line in flags["phase"]:
        code, phase = line.split()
        phase_by_code[code] = int(phase)
    phase_of = {}
    for where, line in flags["phase_exceptions"]:
        phase, *tokens = line.split()
        for rule_id in expand(where, tokens, rules, options):
            phase_of[rule_id] = int(phase)

    rule_obj = {}
    groups_obj = {}
    for rule_id in sorted(rules):
        code = rules[rule_id]
        groups_obj[rule_id] = list(group_sets[code])
        if rule_id in severity_only:
            rule_obj[rule_id] = {"severity": "Error"}
            continue
        phase = phase_of.get(rule_id, phase_by_code.get(code))
        if phase is None:
            raise DataError(f"flags.txt: no phase for {rule_id}")
        entry = {
            "disable": rule_id in disabled,
            "fixable": rule_id not in not_fixable,
            "indent_size": 2,
            "indent_style": "spaces",
            "phase": phase,
            "severity": "Warning" if rule_id in warning else "Error",
            "user_error_message": "",
        }
        for name, values in options.items():
            if rule_id in values:
                if name in entry:
                    raise DataError(f"options.txt: option {name} clashes with a common key")
                entry[name] = values[rule_id]
        rule_obj[rule_id] = entry
    for name, values in options.items():
        for rule_id in values:
            if rule_id in severity_only:
                raise DataError(f"options.txt: {rule_id} holds only a severity")

    expect = {}
    for where, line in flags.get("expect", []):
        *key, number = line.split()
        expect[" ".join(key)] = int(number)
    counts = {
        "rules": len(rule_obj),
        "disabled": len(disabled),
        "not_fixable": len(not_fixable),
    }
    for p in range(1, 8):
        counts[f"phase {p}"] = sum(1 for e in rule_obj.values() if e.get("phase") == p)
    for code in group_sets:
        counts[f"groups {code}"] = sum(1 for c in rules.values() if c == code)
    for key, number in expect.items():
        if key in counts and counts[key] != number:
            raise DataError(f"flags.txt: {key} is {counts[key]}, expected {number}")
    return rule_obj, groups_obj, expect.get("bytes")


def build_indent():
    options = {}
    codes = {}
    tokens = {}
    for where, line in data_lines("indent.txt"):
        word, _, rest = line.partition(" ")
        if word == "option":
            construct, key, value = rest.split()
            options.setdefault(construct, {})[key] = json.loads(value)
        elif word == "code":
            code, *pairs = rest.split()
            entry = {}
            for pair in pairs:
                key, _, value = pair.partition("=")
                entry[key] = json.loads(value)
            codes[code] = entry
        else:
            construct, _, items = line.partition(":")
            construct = construct.strip()
            if construct in tokens:
                raise DataError(f"{where}: {construct} twice")
            slot = tokens[construct] = {}
            for item in items.split(","):
                token, code = item.split()
                if code not in codes:
                    raise DataError(f"{where}: unknown entry code {code}")
                slot[token] = dict(codes[code])
    return {"options": options, "tokens": tokens}


def build_pragma():
    lists = {}
    for where, line in data_lines("pragma.txt"):
        name, _, pattern = line.partition(" ")
        lists.setdefault(name, []).append(pattern)
    return {"patterns": lists}


def compact(value):
    return json.dumps(value, separators=(",", ":"), sort_keys=True, ensure_ascii=False)


def build_text():
    """The text, and the table rows: per rule id its entry's byte offset and size in the
    text, its group set and its entry; with the byte spans of the indent and pragma values
    and the group sets in file order."""
    group_sets = read_group_sets()
    rules = read_rule_ids(group_sets)
    options = read_options(rules)
    rule_obj, groups_obj, expected_bytes = build_rules(group_sets, rules, options)
    indent_text = compact(build_indent())
    pragma_text = compact(build_pragma())
    # The top level keeps this order; every object inside has its keys sorted.
    head = '{"indent":' + indent_text + ',"pragma":'
    text = head + pragma_text + ',"rule":{'
    rows = []
    for n, rule_id in enumerate(sorted(rule_obj)):
        if n:
            text += ","
        text += compact(rule_id) + ":"
        entry = compact(rule_obj[rule_id])
        rows.append((rule_id, len(text.encode("utf-8")), len(entry.encode("utf-8")), rules[rule_id],
                     rule_obj[rule_id]))
        text += entry
    text += "}"
    if text[len(head) + len(pragma_text) + len(',"rule":'):] != compact(rule_obj):
        raise DataError("the rule entries do not join into the rule object")
    text += ',"groups":' + compact(groups_obj) + "}\r\n"
    size = len(text.encode("utf-8"))
    if expected_bytes is not None and size != expected_bytes:
        raise DataError(f"the text has {size} bytes, expected {expected_bytes}")
    spans = {
        "indent": (len('{"indent":'.encode("utf-8")), len(indent_text.encode("utf-8"))),
        "pragma": (len(head.encode("utf-8")), len(pragma_text.encode("utf-8"))),
    }
    return text, rows, spans, group_sets


def c_literal(segment):
    out = []
    for ch in segment:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\r":
            out.append("\\r")
        elif ch == "\n":
            out.append("\\n")
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def split_lines(text):
    """Source lines: a break after each entry (a '},' or '],' before a key), then wrapped
    so that no line grows long. Breaks never fall inside an escape."""
    parts = re.split(r'(?<=[}\]],)(?=")', text)
    lines = []
    for part in parts:
        while len(part) > LINE_LIMIT:
            cut = LINE_LIMIT
            lines.append(part[:cut])
            part = part[cut:]
        if part:
            lines.append(part)
    return lines


def render(text):
    pieces = [[]]
    size = 0
    for line in split_lines(text):
        if size + len(line) > PIECE_LIMIT and pieces[-1]:
            pieces.append([])
            size = 0
        pieces[-1].append(line)
        size += len(line)
    out = file_head(
        "// The built-in default configuration: one line of compact JSON, kept in pieces so that",
        "// no string literal outgrows what compilers accept.",
    )
    for i, lines in enumerate(pieces):
        out.append(f"constexpr std::string_view kPiece{i} =")
        for j, line in enumerate(lines):
            end = ";" if j == len(lines) - 1 else ""
            out.append("    " + c_literal(line) + end)
        out.append("")
    names = ", ".join(f"kPiece{i}" for i in range(len(pieces)))
    out += [
        f"constexpr std::string_view kPieces[] = {{{names}}};",
        "",
        "}  // namespace",
        "",
        "std::span<const std::string_view> builtin_defaults_text_pieces() { return kPieces; }",
        "",
        f"std::size_t builtin_defaults_text_size() {{ return {len(text.encode('utf-8'))}; }}",
        "",
        "}  // namespace dulko",
        "",
    ]
    return "\n".join(out)


def file_head(*purpose):
    """The opening lines of a generated source: who made it, what it holds, and its namespaces."""
    return [
        "// Generated by tools/gen/gen_kdr_defaults.py from kdr_defaults/*.txt. Do not edit.",
        *purpose,
        "",
        '#include "catalogue/kdr_defaults.hpp"',
        "",
        "namespace dulko {",
        "namespace {",
        "",
    ]


def cpp_bool(flag):
    return "true" if flag else "false"


def render_table(rows, spans, group_sets):
    codes = list(group_sets)
    first = {}
    names = []
    for code in codes:
        first[code] = len(names)
        names.extend(group_sets[code])
    out = file_head(
        "// Where each rule's entry lies in the built-in defaults text, with its groups and the",
        "// flags its settings start from, so a run reads them without parsing the text.",
    )
    out.append("constexpr std::string_view kGroupNames[] = {")
    out += [f"    {c_literal(name)}," for name in names]
    out += ["};", "", "constexpr std::string_view kRuleIds[] = {"]
    out += [f"    {c_literal(rule_id)}," for rule_id, *_ in rows]
    out += ["};", "", "// offset, size, first group, group count, disabled, warning, not fixable, phase",
            "constexpr BuiltinRuleRow kRuleRows[] = {"]
    for rule_id, offset, size, code, entry in rows:
        flags = [
            entry.get("disable") is True,
            entry.get("severity") == "Warning",
            entry.get("fixable") is False,
            "phase" in entry,
        ]
        out.append(f"    {{{offset}, {size}, {first[code]}, {len(group_sets[code])}, "
                   + ", ".join(cpp_bool(f) for f in flags) + "},")
    out += [
        "};",
        "",
        "}  // namespace",
        "",
        "std::span<const std::string_view> builtin_default_rule_ids() { return kRuleIds; }",
        "",
        "std::span<const BuiltinRuleRow> builtin_rule_rows() { return kRuleRows; }",
        "",
        "std::span<const std::string_view> builtin_group_names() { return kGroupNames; }",
        "",
        "std::string_view builtin_defaults_indent_text() {",
        f"  return std::string_view(builtin_defaults_text()).substr({spans['indent'][0]}, {spans['indent'][1]});",
        "}",
        "",
        "std::string_view builtin_defaults_pragma_text() {",
        f"  return std::string_view(builtin_defaults_text()).substr({spans['pragma'][0]}, {spans['pragma'][1]});",
        "}",
        "",
        "}  // namespace dulko",
        "",
    ]
    return "\n".join(out)


def check_output(path, generated):
    current = path.read_text(encoding="utf-8") if path.exists() else ""
    if current == generated:
        return 0
    old, new = current.splitlines(), generated.splitlines()
    for n in range(max(len(old), len(new))):
        a = old[n] if n < len(old) else "<end of file>"
        b = new[n] if n < len(new) else "<end of file>"
        if a != b:
            print(f"{path.relative_to(ROOT)}:{n + 1} differs:")
            print(f"  committed: {a[:200]}")
            print(f"  generated: {b[:200]}")
            break
    print(f"regenerate with: python3 {SCRIPT}")
    return 1


def main(argv):
    try:
        text, rows, spans, group_sets = build_text()
        outputs = [(OUTPUT, render(text)), (TABLE_OUTPUT, render_table(rows, spans, group_sets))]
    except DataError as e:
        print(f"{SCRIPT}: {e}", file=sys.stderr)
        return 1
    if "--check" in argv[1:]:
        status = 0
        for path, generated in outputs:
            status |= check_output(path, generated)
        return status
    for path, generated in outputs:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(generated, encoding="utf-8", newline="\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
