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

source bench/example_tree.sh
make_example_tree "$work/tree" "$target_lines"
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
