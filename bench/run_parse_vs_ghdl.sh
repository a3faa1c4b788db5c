#!/usr/bin/env bash
# Parsing speed against the reference analyser in one run: `ghdl -i --std=08` over every
# `.vhd` file below a directory (in a scratch work directory), and the corpus parse
# benchmark over the same files, taken in turns, three rounds. Both sides are timed in
# processor time (user and system), which a loaded machine disturbs less than wall time;
# the best round of each counts, and the ratio is ghdl's time over ours.
# Usage: bench/run_parse_vs_ghdl.sh [directory of VHDL files, default ../shared/corpus]
#        [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
files_dir="$(realpath "${1:-../shared/corpus}")"
build="$(realpath "${2:-build}")"
bench="$build/bench/corpus_parse_bench"
command -v ghdl >/dev/null || { echo "ghdl is not installed" >&2; exit 2; }
[ -x "$bench" ] || { echo "no $bench; build the benchmarks first" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
find "$files_dir" -name '*.vhd' -type f | sort > "$work/files.txt"
count=$(wc -l < "$work/files.txt")
[ "$count" -gt 0 ] || { echo "no .vhd files below $files_dir" >&2; exit 2; }
bytes=$(xargs -d '\n' cat < "$work/files.txt" | wc -c)
lines=$(xargs -d '\n' cat < "$work/files.txt" | wc -l)

# Processor seconds of one import of all files into a fresh library.
ghdl_seconds() {
  rm -rf "$work/lib" && mkdir "$work/lib"
  TIMEFORMAT='%U %S'
  local t
  t=$( { time (cd "$work/lib" && xargs -d '\n' ghdl -i --std=08 < "$work/files.txt" >/dev/null 2>&1) || true; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%.4f", a[1] + a[2] }'
}

# Processor seconds of one parse of all files, from the benchmark's own measurement.
dulko_seconds() {
  DULKO_PARSE_FILES="$files_dir" "$bench" --benchmark_format=json --benchmark_min_time=1 2>/dev/null |
    python3 -c 'import json, sys; b = json.load(sys.stdin)["benchmarks"][0]; print("%.4f" % (b["cpu_time"] / 1000.0))'
}

echo "$count files, $bytes bytes, $lines lines below $files_dir"
best_ghdl=""
best_dulko=""
for round in 1 2 3; do
  g=$(ghdl_seconds)
  d=$(dulko_seconds)
  printf 'round %d: ghdl -i %8.4f s cpu   dulko parse %8.4f s cpu   ratio %5.2f\n' "$round" "$g" "$d" \
    "$(awk -v g="$g" -v d="$d" 'BEGIN { printf "%.2f", g / d }')"
  best_ghdl=$(awk -v a="$g" -v b="${best_ghdl:-$g}" 'BEGIN { print (a < b ? a : b) }')
  best_dulko=$(awk -v a="$d" -v b="${best_dulko:-$d}" 'BEGIN { print (a < b ? a : b) }')
done
awk -v g="$best_ghdl" -v d="$best_dulko" -v l="$lines" \
  'BEGIN { printf "best: ghdl -i %.4f s (%.0f lines/s), dulko parse %.4f s (%.0f lines/s), dulko is %.2f times as fast\n",
           g, l / g, d, l / d, g / d }'
