# Sourced by the benchmark scripts: make_example_tree DIR LINES fills DIR with copies of
# the example sources, 20 files per subdirectory, until it holds at least LINES lines,
# and sets `lines` and `files` to what it made. One process writes them all: a process
# per copy made the tree slower to build than the runs it times.
make_example_tree() {
  local made
  made=$(python3 - "$1" "$2" <<'PY'
import pathlib, sys
root, target = pathlib.Path(sys.argv[1]), int(sys.argv[2])
sources = [(p.name, p.read_bytes()) for p in sorted(pathlib.Path("examples").glob("*.vhd"))]
per_copy = sum(text.count(b"\n") for _, text in sources)
lines = files = copy = 0
while lines < target:
    folder = root / f"d{copy // 20}"
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in sources:
        (folder / f"c{copy}_{name}").write_bytes(text)
        files += 1
    lines += per_copy
    copy += 1
print(files, lines)
PY
)
  read -r files lines <<< "$made"
}

# make_varied_tree DIR LINES fills DIR with varied designs (bench/varied_tree.py) until it
# holds at least LINES lines, and sets `lines` and `files` like make_example_tree.
make_varied_tree() {
  local made
  made=$(python3 bench/varied_tree.py "$1" "$2")
  read -r files lines <<< "$made"
}
