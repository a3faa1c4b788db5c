#!/usr/bin/env python3
"""Writes large generated VHDL files of the kinds users run on: a netlist of instances,
a register map, a memory initialisation table and a big ordinary package, or all four
kinds in one file. The text depends only on the kind and the size, so runs compare.

Usage: bench/make_large_inputs.py DIR SIZE_MB [KIND...]
KIND is netlist, regmap, meminit, package or mixed (default: all five), or corpus: the
`.vhd` files below DULKO_CORPUS (default ../shared/corpus beside the source tree) in
sorted order, concatenated again and again, which is real code rather than generated.
Each file is DIR/<kind>_<SIZE_MB>mb.vhd and ends after the first design unit (for corpus,
the first file) that reaches the size.
"""
import os
import pathlib
import sys

HEADER = "library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\n\n"


def netlist(unit):
    """A flat netlist: many signals, then one instance per cell with a full port map."""
    cells = 400
    out = [HEADER, f"entity netlist_{unit} is\n  port (\n    clk : in std_logic;\n"
           f"    rst : in std_logic;\n    din : in std_logic_vector(31 downto 0);\n"
           f"    dout : out std_logic_vector(31 downto 0)\n  );\nend entity netlist_{unit};\n\n"
           f"architecture structural of netlist_{unit} is\n\n"
           "  component cell_lut4 is\n    generic (INIT : std_logic_vector(15 downto 0));\n"
           "    port (i0, i1, i2, i3 : in std_logic; o : out std_logic);\n  end component;\n\n"]
    for n in range(cells):
        out.append(f"  signal n{unit}_{n} : std_logic;\n")
    out.append("\nbegin\n\n")
    for n in range(cells):
        a, b, c, d = (n * 7) % cells, (n * 13 + 1) % cells, (n * 17 + 2) % cells, (n * 3 + 5) % cells
        out.append(
            f"  u{unit}_{n} : cell_lut4\n    generic map (\n      INIT => x\"{(n * 2654435761) & 0xffff:04X}\"\n"
            f"    )\n    port map (\n      i0 => n{unit}_{a},\n      i1 => n{unit}_{b},\n"
            f"      i2 => n{unit}_{c},\n      i3 => n{unit}_{d},\n      o  => n{unit}_{n}\n    );\n\n")
    out.append(f"  dout <= din xor (31 downto 1 => '0') & n{unit}_0;\n\n"
               f"end architecture structural;\n\n")
    return "".join(out)


def regmap(unit):
    """A register map: address constants and a decoder process with one branch each."""
    regs = 300
    out = [HEADER, f"package regmap_{unit}_pkg is\n\n"]
    for r in range(regs):
        out.append(f"  constant ADDR_R{unit}_{r} : natural := 16#{r * 4:04X}#;  -- register {r}\n")
    out.append(f"\nend package regmap_{unit}_pkg;\n\n")
    out.append(HEADER)
    out.append(f"entity regfile_{unit} is\n  port (\n    clk   : in std_logic;\n"
               "    wr_en : in std_logic;\n    addr  : in unsigned(15 downto 0);\n"
               "    wdata : in std_logic_vector(31 downto 0);\n"
               "    rdata : out std_logic_vector(31 downto 0)\n  );\n"
               f"end entity regfile_{unit};\n\narchitecture rtl of regfile_{unit} is\n\n"
               "  type reg_array_t is array (natural range <>) of std_logic_vector(31 downto 0);\n"
               f"  signal regs : reg_array_t(0 to {regs - 1}) := (others => (others => '0'));\n\n"
               "begin\n\n  decode : process (clk)\n  begin\n    if rising_edge(clk) then\n"
               "      case to_integer(addr) is\n")
    for r in range(regs):
        out.append(f"        when {r * 4} =>\n          rdata <= regs({r});\n"
                   f"          if wr_en = '1' then\n            regs({r}) <= wdata;\n          end if;\n")
    out.append("        when others =>\n          rdata <= (others => '0');\n"
               "      end case;\n    end if;\n  end process decode;\n\n"
               "end architecture rtl;\n\n")
    return "".join(out)


def meminit(unit):
    """A memory initialisation table: a constant array of hexadecimal words."""
    words = 16384
    out = [HEADER, f"package meminit_{unit}_pkg is\n\n"
           "  type mem_t is array (natural range <>) of std_logic_vector(31 downto 0);\n\n"
           f"  constant MEM_INIT_{unit} : mem_t(0 to {words - 1}) := (\n"]
    value = unit * 7919 + 1
    for w in range(words):
        value = (value * 1103515245 + 12345) & 0xFFFFFFFF
        sep = "," if w < words - 1 else ""
        if w % 8 == 0:
            out.append("    ")
        out.append(f"x\"{value:08X}\"{sep}")
        out.append("\n" if w % 8 == 7 or w == words - 1 else " ")
    out.append(f"  );\n\nend package meminit_{unit}_pkg;\n\n")
    return "".join(out)


def package(unit):
    """An ordinary package: types, constants, functions and procedures with bodies."""
    subprograms = 60
    out = [HEADER, f"-- Utilities, part {unit}.\npackage util_{unit}_pkg is\n\n"
           f"  type mode_{unit}_t is (IDLE, LOAD, SHIFT, DONE);\n\n"
           f"  type pair_{unit}_t is record\n    left  : integer;\n    right : integer;\n"
           "  end record;\n\n"]
    for s in range(subprograms):
        out.append(f"  constant WIDTH_{unit}_{s} : positive := {8 + s % 24};\n")
        out.append(f"  function parity_{s} (v : std_logic_vector) return std_logic;\n")
        out.append(f"  procedure clear_{s} (signal v : out std_logic_vector);\n")
    out.append(f"\nend package util_{unit}_pkg;\n\npackage body util_{unit}_pkg is\n\n")
    for s in range(subprograms):
        out.append(
            f"  -- Even parity over every bit of v.\n"
            f"  function parity_{s} (v : std_logic_vector) return std_logic is\n"
            "    variable p : std_logic := '0';\n  begin\n"
            "    for i in v'range loop\n      if v(i) = '1' then\n        p := not p;\n"
            "      end if;\n    end loop;\n    return p;\n"
            f"  end function parity_{s};\n\n"
            f"  procedure clear_{s} (signal v : out std_logic_vector) is\n  begin\n"
            f"    v <= (v'range => '0');\n  end procedure clear_{s};\n\n")
    out.append(f"end package body util_{unit}_pkg;\n\n")
    return "".join(out)


def corpus_files():
    root = pathlib.Path(os.environ.get("DULKO_CORPUS") or
                        pathlib.Path(__file__).resolve().parent.parent.parent / "shared" / "corpus")
    files = sorted(p for p in root.rglob("*.vhd") if p.is_file())
    if not files:
        sys.exit(f"no .vhd files below {root}; set DULKO_CORPUS")
    return [p.read_bytes() for p in files]


def write_corpus(path, size):
    texts = corpus_files()
    with open(path, "wb") as out:
        written = n = 0
        while written < size:
            text = texts[n % len(texts)]
            out.write(text)
            written += len(text)
            n += 1


KINDS = {"netlist": [netlist], "regmap": [regmap], "meminit": [meminit],
         "package": [package], "mixed": [netlist, regmap, meminit, package]}


def write(path, makers, size):
    with open(path, "w", encoding="ascii", newline="\n") as out:
        written = unit = 0
        while written < size:
            text = makers[unit % len(makers)](unit)
            out.write(text)
            written += len(text)
            unit += 1


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root, megabytes = pathlib.Path(sys.argv[1]), int(sys.argv[2])
    kinds = sys.argv[3:] or list(KINDS)
    root.mkdir(parents=True, exist_ok=True)
    for kind in kinds:
        if kind not in KINDS and kind != "corpus":
            sys.exit(f"unknown kind {kind}; one of {', '.join(KINDS)}, corpus")
        path = root / f"{kind}_{megabytes}mb.vhd"
        if kind == "corpus":
            write_corpus(path, megabytes * 1024 * 1024)
        else:
            write(path, KINDS[kind], megabytes * 1024 * 1024)
        print(path)


if __name__ == "__main__":
    main()
