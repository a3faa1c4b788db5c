#!/usr/bin/env python3
"""Mutation run of `dulko lint` with a library map: damages one file of a varied legal tree
at a time (a token or a line deleted, duplicated or swapped with its neighbour), lints the
whole tree with every lint class on, once with --jobs 1 and once with --jobs 4, and reports
crashes, hangs and runs whose output differs between the two.

Usage: mutate_lint.py DULKO WORKDIR [--mutants N] [--seed S] [--timeout SECONDS] [--workers W]
Prints one line per fault found and a closing line of figures; exits 1 when it found any.
The mutants that showed a fault are kept under WORKDIR/faults/."""

import argparse
import concurrent.futures
import pathlib
import random
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Legal designs of the repository's own fixtures, spread over two libraries, plus a
# generated tree of real-looking code.
SOURCES = [
    ("lib_a", ROOT / "tests/fixtures/semantic/clean"),
    ("lib_b", ROOT / "tests/fixtures/lint/clean"),
]

CONFIG = "rule:\n  group:\n    lint:\n      disable: false\n"

TOKEN = re.compile(r"--[^\n]*|\"(?:[^\"\n]|\"\")*\"|'.'|[A-Za-z_][A-Za-z0-9_]*|\d[\d_.#A-Fa-f]*|<=|:=|=>|/=|>=|\*\*|\S")


def build_tree(tree):
    if tree.exists():
        shutil.rmtree(tree)
    files = []
    for library, folder in SOURCES:
        (tree / library).mkdir(parents=True)
        for path in sorted(folder.glob("*.vhd")):
            target = tree / library / path.name
            shutil.copyfile(path, target)
            files.append(target)
    generated = tree / "lib_c"
    subprocess.run([sys.executable, str(ROOT / "bench/varied_tree.py"), str(generated), "3000"],
                   check=True, stdout=subprocess.DEVNULL)
    files.extend(sorted(generated.rglob("*.vhd")))
    libraries = "\n".join(f'{name}.files = ["{name}/**/*.vhd"]' for name in ("lib_a", "lib_b", "lib_c"))
    (tree / "libmap.toml").write_text("[libraries]\n" + libraries + "\n")
    (tree / "lint.yaml").write_text(CONFIG)
    return files


def mutate(text, rng):
    """One damage to `text`, and its name."""
    how = rng.choice(["delete", "duplicate", "swap"])
    if rng.random() < 0.5:
        lines = text.split("\n")
        if len(lines) < 3:
            return text, "none"
        i = rng.randrange(len(lines) - 1)
        if how == "delete":
            del lines[i]
        elif how == "duplicate":
            lines.insert(i, lines[i])
        else:
            lines[i], lines[i + 1] = lines[i + 1], lines[i]
        return "\n".join(lines), f"line {how} at {i + 1}"
    tokens = list(TOKEN.finditer(text))
    if len(tokens) < 2:
        return text, "none"
    i = rng.randrange(len(tokens) - 1)
    a, b = tokens[i], tokens[i + 1]
    if how == "delete":
        out = text[:a.start()] + text[a.end():]
    elif how == "duplicate":
        out = text[:a.end()] + " " + a.group() + text[a.end():]
    else:
        out = text[:a.start()] + b.group() + text[a.end():b.start()] + a.group() + text[b.end():]
    return out, f"token {how} of {a.group()!r} at offset {a.start()}"


def lint(dulko, tree, jobs, timeout):
    command = [dulko, "lint", "--recursive", "lib_a", "lib_b", "lib_c", "-c", "lint.yaml", "--jobs", str(jobs)]
    try:
        done = subprocess.run(command, cwd=tree, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None
    return done.returncode, done.stdout, done.stderr


def crashed(result):
    code, _, stderr = result
    return (code < 0 or code >= 128 or b"please report" in stderr or b"internal error" in stderr.lower()
            or b"Sanitizer" in stderr or b"runtime error:" in stderr)


def run_worker(args, worker, seeds):
    tree = pathlib.Path(args.workdir) / f"tree{worker}"
    files = build_tree(tree)
    originals = {path: path.read_bytes() for path in files}
    faults = []
    counts = {"mutants": 0, "crashes": 0, "hangs": 0, "mismatches": 0}
    for seed in seeds:
        rng = random.Random(seed)
        path = rng.choice(files)
        text = originals[path].decode("utf-8", errors="surrogateescape")
        mutated, what = mutate(text, rng)
        if what == "none":
            continue
        path.write_bytes(mutated.encode("utf-8", errors="surrogateescape"))
        counts["mutants"] += 1
        one = lint(args.dulko, tree, 1, args.timeout)
        four = lint(args.dulko, tree, 4, args.timeout)
        fault = None
        if one is None or four is None:
            counts["hangs"] += 1
            fault = "hang"
        elif crashed(one) or crashed(four):
            counts["crashes"] += 1
            fault = "crash (exit %d / %d)" % (one[0], four[0])
        elif one != four:
            counts["mismatches"] += 1
            fault = "--jobs 1 and --jobs 4 differ"
        if fault:
            keep = pathlib.Path(args.workdir) / "faults" / f"seed{seed}"
            keep.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(path, keep / path.name)
            for name, result in (("jobs1", one), ("jobs4", four)):
                if result:
                    (keep / f"{name}.out").write_bytes(result[1] + b"\n--- stderr\n" + result[2])
            faults.append(f"seed {seed}: {fault}: {path.relative_to(tree)} {what}")
            print(faults[-1], file=sys.stderr, flush=True)
        path.write_bytes(originals[path])
        if counts["mutants"] % 50 == 0:
            print(f"worker {worker}: {counts}", file=sys.stderr, flush=True)
    return counts, faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dulko")
    parser.add_argument("workdir")
    parser.add_argument("--mutants", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--workers", type=int, default=2)
    args = parser.parse_args()
    args.dulko = str(pathlib.Path(args.dulko).resolve())
    seeds = list(range(args.seed, args.seed + args.mutants))
    totals = {"mutants": 0, "crashes": 0, "hangs": 0, "mismatches": 0}
    with concurrent.futures.ProcessPoolExecutor(args.workers) as pool:
        shares = [pool.submit(run_worker, args, w, seeds[w::args.workers]) for w in range(args.workers)]
        for share in shares:
            counts, faults = share.result()
            for key, value in counts.items():
                totals[key] += value
            for line in faults:
                print(line, flush=True)
    print("mutants %(mutants)d, crashes %(crashes)d, hangs %(hangs)d, jobs mismatches %(mismatches)d" % totals)
    return 1 if totals["crashes"] or totals["hangs"] or totals["mismatches"] else 0


if __name__ == "__main__":
    sys.exit(main())
