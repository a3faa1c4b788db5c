"""Plumbing every table generator shares: where the repository lies, how a data error ends
the run, and the closing step that rewrites the outputs or compares them byte for byte.
Kept out of the gen_*.py name so the build does not run it as a generator."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def fail(script, msg):
    """Reports a data error on stderr and ends the run with status 1."""
    sys.stderr.write(f"{script}: {msg}\n")
    sys.exit(1)


def data_lines(path):
    """The (line number, text) of each line of a data file that is neither blank nor a
    comment, without its line feed."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                yield number, line


def write_or_check(outputs, check, script):
    """Writes each (path, text) of outputs, or with check compares them with the committed
    bytes, printing the first differing line and how to regenerate. Returns the exit status."""
    status = 0
    for path, text in outputs:
        path = os.fspath(path)
        rel = os.path.relpath(path, ROOT)
        if not check:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
            continue
        try:
            with open(path, encoding="utf-8", newline="") as f:
                current = f.read()
        except FileNotFoundError:
            print(f"{rel}: missing; regenerate with: python3 tools/gen/{script}")
            status = 1
            continue
        if current != text:
            a, b = current.split("\n"), text.split("\n")
            line = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
            print(f"{rel}:{line + 1}: differs from the generated text")
            print(f"  committed: {a[line] if line < len(a) else '<end of file>'}")
            print(f"  generated: {b[line] if line < len(b) else '<end of file>'}")
            print(f"regenerate with: python3 tools/gen/{script}")
            status = 1
    return status


def main(outputs, script, argv=None):
    """The whole main of a generator: `--check` among argv compares, otherwise rewrites."""
    argv = sys.argv if argv is None else argv
    return write_or_check(outputs, "--check" in argv[1:], script)
