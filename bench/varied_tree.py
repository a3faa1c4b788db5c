#!/usr/bin/env python3
"""Writes a tree of varied, real-looking VHDL for the timing scripts: register-map packages
with function bodies, designs with deep processes, structural tops with long port maps,
test benches, and the comments and uneven layout of code written by many hands.

Usage: varied_tree.py DIR LINES  (prints "FILES LINES" of what it wrote)
The same arguments always give the same bytes."""

import pathlib
import random
import sys

WORDS = ["data", "addr", "ctrl", "stat", "fifo", "irq", "dma", "crc", "cfg", "tx", "rx", "req",
         "ack", "cnt", "err", "wr", "rd", "sel", "mode", "phase", "burst", "tag", "mask", "beat"]


class Writer:
    """One file's text, with the indentation and keyword case of its author."""

    def __init__(self, rng):
        self.rng = rng
        self.lines = []
        self.step = rng.choice(["  ", "  ", "   ", "    ", "\t"])
        self.upper = rng.random() < 0.2
        self.loose = rng.random() < 0.3  # spacing around operators left uneven

    def kw(self, text):
        return text.upper() if self.upper else text

    def line(self, depth, text=""):
        self.lines.append((self.step * depth + text) if text else "")

    def op(self, text):
        if self.loose and self.rng.random() < 0.4:
            return text.replace(" <= ", "<=").replace(" := ", ":=").replace(" + ", "+")
        return text

    def comment(self, depth):
        r = self.rng.random()
        if r < 0.15:
            self.line(depth, "-- " + " ".join(self.rng.choice(WORDS) for _ in range(self.rng.randint(3, 12))))
        elif r < 0.2:
            self.line(depth, "--" + "-" * self.rng.randint(20, 70))

    def text(self):
        return "\n".join(self.lines) + "\n"


def name(rng, prefix=""):
    return prefix + "_".join(rng.sample(WORDS, rng.randint(1, 3)))


def header(w, unit):
    w.line(0, "-" * 78)
    w.line(0, f"-- {unit}")
    for _ in range(w.rng.randint(1, 6)):
        w.line(0, "-- " + " ".join(w.rng.choice(WORDS) for _ in range(w.rng.randint(4, 10))))
    w.line(0, "-" * 78)
    w.line(0)
    w.line(0, w.kw("library ieee;"))
    w.line(0, w.kw("use ieee.std_logic_1164.all;"))
    w.line(0, w.kw("use ieee.numeric_std.all;"))
    w.line(0)


def package(rng, unit):
    w = Writer(rng)
    header(w, unit)
    k = w.kw
    w.line(0, f"{k('package')} {unit} {k('is')}")
    regs = [name(rng, "reg_") + f"_{i}" for i in range(rng.randint(20, 120))]
    for i, reg in enumerate(regs):
        w.comment(1)
        w.line(1, w.op(f"{k('constant')} {reg.upper()}_ADDR : {k('natural')} := {i * 4};"))
    w.line(1, f"{k('type')} state_t {k('is')} (" + ", ".join(f"st_{x}" for x in rng.sample(WORDS, 6)) + ");")
    w.line(1, f"{k('type')} regfile_t {k('is')} {k('array')} ({k('natural')} {k('range')} <>) {k('of')} std_logic_vector(31 {k('downto')} 0);")
    for r in range(rng.randint(2, 6)):
        w.line(1, f"{k('type')} rec{r}_t {k('is')} {k('record')}")
        for f in rng.sample(WORDS, rng.randint(3, 9)):
            width = rng.randint(1, 32)
            w.line(2, f"{f} : std_logic_vector({width - 1} {k('downto')} 0);")
        w.line(1, f"{k('end')} {k('record')};")
    funcs = [f"f_{name(rng)}_{i}" for i in range(rng.randint(4, 14))]
    for f in funcs:
        w.line(1, f"{k('function')} {f}(a : std_logic_vector; b : {k('natural')}) {k('return')} std_logic_vector;")
    w.line(0, f"{k('end')} {k('package')} {unit};")
    w.line(0)
    w.line(0, f"{k('package')} {k('body')} {unit} {k('is')}")
    for f in funcs:
        w.comment(1)
        w.line(1, f"{k('function')} {f}(a : std_logic_vector; b : {k('natural')}) {k('return')} std_logic_vector {k('is')}")
        w.line(2, f"{k('variable')} v : std_logic_vector(a'{k('range')}) := a;")
        w.line(2, f"{k('variable')} n : {k('natural')} := 0;")
        w.line(1, k("begin"))
        w.line(2, f"{k('for')} i {k('in')} a'{k('range')} {k('loop')}")
        w.line(3, f"{k('if')} a(i) = '1' {k('and')} n < b {k('then')}")
        w.line(4, w.op("v(i) := " + rng.choice(["'0'", "a(i) xor v(i)", "not a(i)"]) + ";"))
        w.line(4, w.op("n := n + 1;"))
        w.line(3, f"{k('elsif')} a(i) = 'Z' {k('then')}")
        w.line(4, "v(i) := 'X';")
        w.line(3, f"{k('end')} {k('if')};")
        w.line(2, f"{k('end')} {k('loop')};")
        w.line(2, f"{k('return')} v;")
        w.line(1, f"{k('end')} {k('function')} {f};")
        w.line(0)
    w.line(0, f"{k('end')} {k('package')} {k('body')} {unit};")
    return w.text()


def ports(rng, count):
    out = [("clk", "in", "std_logic"), ("rst_n", "in", "std_logic")]
    for i in range(count):
        direction = rng.choice(["in", "in", "out", "out", "inout"]) if i % 7 else "out"
        width = rng.randint(1, 64)
        kind = "std_logic" if width == 1 else f"std_logic_vector({width - 1} downto 0)"
        out.append((f"{name(rng)}_{i}", direction, kind))
    return out


def entity(w, unit, port_list, generics):
    k = w.kw
    w.line(0, f"{k('entity')} {unit} {k('is')}")
    if generics:
        w.line(1, k("generic") + " (")
        for i, (g, v) in enumerate(generics):
            w.line(2, f"{g} : {k('natural')} := {v}" + (";" if i + 1 < len(generics) else ""))
        w.line(1, ");")
    w.line(1, k("port") + " (")
    for i, (p, d, t) in enumerate(port_list):
        w.line(2, f"{p} : {k(d)} {t}" + (";" if i + 1 < len(port_list) else ""))
    w.line(1, ");")
    w.line(0, f"{k('end')} {k('entity')} {unit};")
    w.line(0)


def deep_process(w, depth, targets, sources, budget):
    """A nest of if, case and loop statements below `depth`."""
    rng, k = w.rng, w.kw
    for _ in range(rng.randint(1, 3)):
        if budget[0] <= 0:
            return
        budget[0] -= 1
        target, source = rng.choice(targets), rng.choice(sources)
        choice = rng.random()
        w.comment(depth)
        if depth > 8 or choice < 0.35:
            w.line(depth, w.op(f"{target} <= {source};" if rng.random() < 0.7 else f"{target} <= {k('not')} {source};"))
        elif choice < 0.65:
            w.line(depth, f"{k('if')} {source} = '1' {k('then')}")
            deep_process(w, depth + 1, targets, sources, budget)
            if rng.random() < 0.5:
                w.line(depth, k("else"))
                deep_process(w, depth + 1, targets, sources, budget)
            w.line(depth, f"{k('end')} {k('if')};")
        elif choice < 0.85:
            w.line(depth, f"{k('case')} state {k('is')}")
            for st in rng.sample(w.states, 3):
                w.line(depth + 1, f"{k('when')} {st} =>")
                deep_process(w, depth + 2, targets, sources, budget)
            w.line(depth + 1, f"{k('when')} {k('others')} =>")
            w.line(depth + 2, k("null") + ";")
            w.line(depth, f"{k('end')} {k('case')};")
        else:
            w.line(depth, f"{k('for')} i{depth} {k('in')} 0 {k('to')} {rng.randint(1, 15)} {k('loop')}")
            deep_process(w, depth + 1, targets, sources, budget)
            w.line(depth, f"{k('end')} {k('loop')};")


def design(rng, unit):
    w = Writer(rng)
    header(w, unit)
    k = w.kw
    w.states = [f"st_{x}" for x in rng.sample(WORDS, 6)]
    port_list = ports(rng, rng.randint(6, 30))
    entity(w, unit, port_list, [("WIDTH", 8), ("DEPTH", 16)])
    singles = [p for p, d, t in port_list if t == "std_logic" and d == "in"]
    w.line(0, f"{k('architecture')} rtl {k('of')} {unit} {k('is')}")
    w.line(1, f"{k('type')} state_t {k('is')} (" + ", ".join(w.states) + ");")
    w.line(1, f"{k('signal')} state : state_t;")
    locals_ = [f"s_{name(rng)}_{i}" for i in range(rng.randint(6, 24))]
    for s in locals_:
        w.line(1, w.op(f"{k('signal')} {s} : std_logic := '0';"))
    w.line(0, k("begin"))
    signals = singles + locals_
    for p in range(rng.randint(2, 6)):
        w.line(0)
        w.comment(1)
        w.line(1, f"p_{name(rng)}_{p} : {k('process')} (clk, rst_n)")
        w.line(1, k("begin"))
        w.line(2, f"{k('if')} rst_n = '0' {k('then')}")
        for s in rng.sample(locals_, 3):
            w.line(3, w.op(f"{s} <= '0';"))
        w.line(3, f"state <= {w.states[0]};")
        w.line(2, f"{k('elsif')} {k('rising_edge')}(clk) {k('then')}")
        deep_process(w, 3, locals_, locals_ + singles, [rng.randint(20, 80)])
        w.line(2, f"{k('end')} {k('if')};")
        w.line(1, f"{k('end')} {k('process')};")
    w.line(0)
    for s in rng.sample(locals_, min(4, len(locals_))):
        a, b = rng.sample(signals, 2)
        w.line(1, w.op(f"{s} <= {a} {k('when')} {b} = '1' {k('else')} '0';"))
    w.line(0, f"{k('end')} {k('architecture')} rtl;")
    return w.text(), port_list


def top(rng, unit, blocks):
    w = Writer(rng)
    header(w, unit)
    k = w.kw
    entity(w, unit, [("clk", "in", "std_logic"), ("rst_n", "in", "std_logic")], [])
    w.line(0, f"{k('architecture')} structural {k('of')} {unit} {k('is')}")
    for block, port_list in blocks:
        w.line(1, f"{k('component')} {block} {k('is')}")
        w.line(2, f"{k('generic')} (WIDTH : {k('natural')} := 8; DEPTH : {k('natural')} := 16);")
        w.line(2, k("port") + " (")
        for i, (p, d, t) in enumerate(port_list):
            w.line(3, f"{p} : {k(d)} {t}" + (";" if i + 1 < len(port_list) else ""))
        w.line(2, ");")
        w.line(1, f"{k('end')} {k('component')};")
        for p, d, t in port_list[2:]:
            w.line(1, f"{k('signal')} {block}_{p} : {t};")
    w.line(0, k("begin"))
    for n, (block, port_list) in enumerate(blocks):
        w.line(0)
        w.comment(1)
        w.line(1, f"u_{block}_{n} : {block}")
        w.line(2, f"{k('generic')} {k('map')} (WIDTH => {8 * (n + 1)}, DEPTH => 16)")
        w.line(2, f"{k('port')} {k('map')} (")
        for i, (p, d, t) in enumerate(port_list):
            actual = p if p in ("clk", "rst_n") else f"{block}_{p}"
            w.line(3, w.op(f"{p} => {actual}") + ("," if i + 1 < len(port_list) else ""))
        w.line(2, ");")
    w.line(0, f"{k('end')} {k('architecture')} structural;")
    return w.text()


def testbench(rng, unit, dut, port_list):
    w = Writer(rng)
    header(w, unit)
    k = w.kw
    w.line(0, f"{k('entity')} {unit} {k('is')}")
    w.line(0, f"{k('end')} {k('entity')} {unit};")
    w.line(0)
    w.line(0, f"{k('architecture')} sim {k('of')} {unit} {k('is')}")
    w.line(1, f"{k('constant')} CLK_PERIOD : {k('time')} := 10 ns;")
    for p, d, t in port_list:
        init = " := '0'" if t == "std_logic" else ""
        w.line(1, f"{k('signal')} {p} : {t}{init};")
    w.line(1, f"{k('signal')} done : {k('boolean')} := false;")
    w.line(0)
    w.line(1, f"{k('procedure')} pulse({k('signal')} s : {k('out')} std_logic; {k('constant')} n : {k('in')} {k('natural')}) {k('is')}")
    w.line(1, k("begin"))
    w.line(2, "s <= '1';")
    w.line(2, f"{k('for')} i {k('in')} 1 {k('to')} n {k('loop')}")
    w.line(3, f"{k('wait')} {k('for')} CLK_PERIOD;")
    w.line(2, f"{k('end')} {k('loop')};")
    w.line(2, "s <= '0';")
    w.line(1, f"{k('end')} {k('procedure')};")
    w.line(0, k("begin"))
    w.line(1, f"clk <= {k('not')} clk {k('after')} CLK_PERIOD / 2 {k('when')} {k('not')} done;")
    w.line(0)
    w.line(1, f"dut : {k('entity')} work.{dut}")
    w.line(2, f"{k('port')} {k('map')} (")
    for i, (p, d, t) in enumerate(port_list):
        w.line(3, f"{p} => {p}" + ("," if i + 1 < len(port_list) else ""))
    w.line(2, ");")
    w.line(0)
    w.line(1, f"stimulus : {k('process')}")
    w.line(1, k("begin"))
    w.line(2, "rst_n <= '0';")
    w.line(2, f"{k('wait')} {k('for')} 5 * CLK_PERIOD;")
    w.line(2, "rst_n <= '1';")
    drivable = [p for p, d, t in port_list if d == "in" and t == "std_logic" and p not in ("clk", "rst_n")]
    for step in range(rng.randint(10, 60)):
        w.comment(2)
        if drivable and rng.random() < 0.5:
            w.line(2, f"pulse({rng.choice(drivable)}, {rng.randint(1, 8)});")
        else:
            w.line(2, f"{k('wait')} {k('until')} {k('rising_edge')}(clk);")
        if rng.random() < 0.3:
            w.line(2, f"{k('assert')} rst_n = '1' {k('report')} \"step {step}: reset still low\" {k('severity')} {k('error')};")
    w.line(2, f"{k('report')} \"done\" {k('severity')} {k('note')};")
    w.line(2, "done <= true;")
    w.line(2, k("wait") + ";")
    w.line(1, f"{k('end')} {k('process')};")
    w.line(0, f"{k('end')} {k('architecture')} sim;")
    return w.text()


def main():
    root, target = pathlib.Path(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(37)
    lines = files = group = 0
    while lines < target:
        folder = root / f"g{group // 4}"
        folder.mkdir(parents=True, exist_ok=True)
        texts = {f"pkg_{group}.vhd": package(rng, f"pkg_{group}")}
        blocks = []
        for b in range(rng.randint(2, 5)):
            unit = f"blk_{group}_{b}"
            text, port_list = design(rng, unit)
            texts[f"{unit}.vhd"] = text
            blocks.append((unit, port_list))
        texts[f"top_{group}.vhd"] = top(rng, f"top_{group}", blocks)
        dut, port_list = blocks[0]
        texts[f"tb_{dut}.vhd"] = testbench(rng, f"tb_{dut}", dut, port_list)
        for file_name, text in texts.items():
            (folder / file_name).write_text(text)
            lines += text.count("\n")
            files += 1
        group += 1
    print(files, lines)


if __name__ == "__main__":
    main()
