#!/usr/bin/env bash
# Parsing speed against the reference analyser, both sides over the same list of files
# (every `.vhd` file below a directory, sorted), in one run.
#
# The figure that counts is instructions per line under callgrind, which a loaded machine
# does not disturb:
# - ghdl: the whole process of `ghdl -i --std=08` over all files in a fresh library, minus
#   the same process over one empty file (its start-up). The real backend binary is run,
#   not the `ghdl` shell wrapper, whose own instructions would count otherwise. Part of an
#   import is hashing each file (SHA-1) for the library; its share is shown apart, and a
#   second ratio leaves it out, for the parse alone.
# - dulko: the corpus parse benchmark parsing each file once (BM_ParseCorpusOnce),
#   counting only inside `treelex::parse_source`: tokens, parse and tree, with the files
#   already in memory. A fresh process, so the interner starts empty as ghdl's does.
# The ratio is ghdl's instructions over dulko's: above 1 means dulko is that many times
# as fast.
#
# Then, as a second opinion, processor time (user and system) in three rounds taken in
# turns, best of each: ghdl's includes its start-up and file reads, dulko's is the
# benchmark's own measure of the parse from memory.
# Usage: bench/run_parse_vs_ghdl.sh [directory of VHDL files, default ../shared/corpus]
#        [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
files_dir="$(realpath "${1:-../shared/corpus}")"
build="$(realpath "${2:-build}")"
bench="$build/bench/corpus_parse_bench"
command -v ghdl >/dev/null || { echo "ghdl is not installed" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 2; }
[ -x "$bench" ] || { echo "no $bench; build the benchmarks first" >&2; exit 2; }
ghdl_bin=""
for backend in ${GHDL_BACKEND:-} mcode gcc llvm; do
  candidate="$(dirname "$(command -v ghdl)")/ghdl-$backend"
  if [ -x "$candidate" ]; then ghdl_bin="$candidate"; break; fi
done
[ -n "$ghdl_bin" ] || ghdl_bin="$(command -v ghdl)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
find "$files_dir" -name '*.vhd' -type f | sort > "$work/files.txt"
count=$(wc -l < "$work/files.txt")
[ "$count" -gt 0 ] || { echo "no .vhd files below $files_dir" >&2; exit 2; }
bytes=$(xargs -d '\n' cat < "$work/files.txt" | wc -c)
lines=$(xargs -d '\n' cat < "$work/files.txt" | wc -l)
echo "$count files, $bytes bytes, $lines lines below $files_dir"

# Instructions of one callgrind run, from its output file.
total_of() { awk '/^(summary|totals):/ { print $2 }' "$1" | tail -n 1; }

rm -rf "$work/lib" && mkdir "$work/lib"
(cd "$work/lib" && xargs -d '\n' valgrind --tool=callgrind --callgrind-out-file="$work/cg.ghdl" \
  "$ghdl_bin" -i --std=08 < "$work/files.txt" >/dev/null 2>&1) || true
: > "$work/empty.vhd"
rm -rf "$work/lib" && mkdir "$work/lib"
(cd "$work/lib" && valgrind --tool=callgrind --callgrind-out-file="$work/cg.start" \
  "$ghdl_bin" -i --std=08 "$work/empty.vhd" >/dev/null 2>&1) || true
DULKO_PARSE_LIST="$work/files.txt" valgrind --tool=callgrind --callgrind-out-file="$work/cg.dulko" \
  --toggle-collect='treelex::parse_source*' "$bench" --benchmark_filter=BM_ParseCorpusOnce >/dev/null 2>&1
ghdl_all=$(total_of "$work/cg.ghdl")
ghdl_start=$(total_of "$work/cg.start")
ghdl_hash=$(callgrind_annotate "$work/cg.ghdl" 2>/dev/null |
  awk '/sha1/ { gsub(",", "", $1); s += $1 } END { print s + 0 }')
dulko_all=$(total_of "$work/cg.dulko")
awk -v ga="$ghdl_all" -v gs="$ghdl_start" -v gh="$ghdl_hash" -v d="$dulko_all" -v l="$lines" 'BEGIN {
  g = ga - gs; p = g - gh;
  printf "instructions per line: ghdl -i %.0f (of which file hashing %.0f, start-up not counted), dulko parse %.0f\n",
         g / l, gh / l, d / l;
  printf "dulko parses %.2f times as fast as ghdl -i (%.2f times as fast as ghdl -i without its file hashing)\n",
         g / d, p / d }'

# Processor seconds of one import of all files into a fresh library.
ghdl_seconds() {
  rm -rf "$work/lib" && mkdir "$work/lib"
  TIMEFORMAT='%U %S'
  local t
  t=$( { time (cd "$work/lib" && xargs -d '\n' "$ghdl_bin" -i --std=08 < "$work/files.txt" >/dev/null 2>&1) || true; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%.4f", a[1] + a[2] }'
}

# Processor seconds of one parse of all files, from the benchmark's own measurement.
dulko_seconds() {
  DULKO_PARSE_LIST="$work/files.txt" "$bench" --benchmark_filter=BM_ParseCorpusFiles --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys; b = json.load(sys.stdin)["benchmarks"][0]; print("%.4f" % (b["cpu_time"] / 1000.0))'
}

best_ghdl=""
best_dulko=""
for round in 1 2 3; do
  g=$(ghdl_seconds)
  d=$(dulko_seconds)
  printf 'round %d: ghdl -i %8.4f s cpu   dulko parse %8.4f s cpu   ghdl/dulko %5.2f\n' "$round" "$g" "$d" \
    "$(awk -v g="$g" -v d="$d" 'BEGIN { printf "%.2f", g / d }')"
  best_ghdl=$(awk -v a="$g" -v b="${best_ghdl:-$g}" 'BEGIN { print (a < b ? a : b) }')
  best_dulko=$(awk -v a="$d" -v b="${best_dulko:-$d}" 'BEGIN { print (a < b ? a : b) }')
done
awk -v g="$best_ghdl" -v d="$best_dulko" -v l="$lines" \
  'BEGIN { printf "processor time, best round: ghdl -i %.4f s (%.0f lines/s), dulko parse %.4f s (%.0f lines/s): dulko %.2f times as fast\n",
           g, l / g, d, l / d, g / d }'
