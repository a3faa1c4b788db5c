#!/usr/bin/env bash
# Wall time of one run over a generated tree of at least 200,000 lines of VHDL, spread
# over worker processes (one per processor) against one process with --jobs 1, for the
# style layer, the lint layer and both; checks that both runs print the same report.
# Usage: bench/run_workers_bench.sh [path to dulko] (default build/dulko).
set -euo pipefail
cd "$(dirname "$0")/.."
dulko="$(realpath "${1:-build/dulko}")"
target_lines=200000

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source bench/example_tree.sh
make_example_tree "$work/tree" "$target_lines"
echo "tree: $files files, $lines lines, $(nproc) processors"

# Seconds of the best of three runs; the report goes to $work/$2.
measure() {
  local out="$1"
  shift
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    (cd "$work/tree" && "$dulko" "$@" --recursive . >"$work/$out" 2>&1) || true
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}

printf '%-14s %12s %12s %9s\n' "layers" "one process" "workers" "speed-up"
for layers in style lint style,lint; do
  one=$(measure one.txt --check "$layers" --jobs 1)
  many=$(measure many.txt --check "$layers")
  cmp -s "$work/one.txt" "$work/many.txt" || { echo "reports differ for --check $layers" >&2; exit 1; }
  awk -v l="$layers" -v a="$one" -v b="$many" 'BEGIN { printf "%-14s %10.3f s %10.3f s %8.2fx\n", l, a, b, a / b }'
done
