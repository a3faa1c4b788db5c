#!/usr/bin/env bash
# Checks a generated tree of about 100,000 lines of VHDL with the default configuration,
# once on one thread and once on all threads, and prints lines per second for each.
# Usage: bench/run_bench.sh [path to dulko] (default build/dulko).
set -euo pipefail
cd "$(dirname "$0")/.."
dulko="$(realpath "${1:-build/dulko}")"
target_lines=100000

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Copies of the example sources, spread over subdirectories, until the tree is large enough.
lines=0
copy=0
while [ "$lines" -lt "$target_lines" ]; do
  dir="$work/tree/d$((copy / 20))"
  mkdir -p "$dir"
  for source in examples/*.vhd; do
    cp "$source" "$dir/c${copy}_$(basename "$source")"
    lines=$((lines + $(wc -l < "$source")))
  done
  copy=$((copy + 1))
done
files=$(find "$work/tree" -name '*.vhd' | wc -l)
echo "tree: $files files, $lines lines"

measure() {
  local label="$1"
  shift
  local start end
  start=$(date +%s.%N)
  (cd "$work/tree" && "$dulko" "$@" -of summary --recursive . >/dev/null 2>&1) || true
  end=$(date +%s.%N)
  awk -v l="$lines" -v s="$start" -v e="$end" -v label="$label" \
    'BEGIN { t = e - s; printf "%-12s %8.3f s  %12.0f lines/s\n", label, t, l / t }'
}

measure "1 thread" --jobs 1
measure "all threads ($(nproc))"
