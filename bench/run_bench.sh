#!/usr/bin/env bash
# Checks two generated trees of about 100,000 lines of VHDL each with the default
# configuration: copies of the examples, and varied designs (bench/varied_tree.py). Each is
# run once on one thread and once on all threads; the script prints lines per second of
# wall time and of processor time (user and system, worker processes included), since on a
# loaded machine the wall time says little.
# Usage: bench/run_bench.sh [path to dulko] (default build/dulko).
set -euo pipefail
cd "$(dirname "$0")/.."
dulko="$(realpath "${1:-build/dulko}")"
target_lines=100000

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source bench/example_tree.sh

measure() {
  local tree="$1" label="$2"
  shift 2
  local times
  TIMEFORMAT='%R %U %S'
  times=$( { time (cd "$tree" && "$dulko" "$@" -of summary --recursive . >/dev/null 2>&1) || true; } 2>&1 )
  awk -v l="$lines" -v label="$label" -v times="$times" \
    'BEGIN { split(times, t, " "); cpu = t[2] + t[3];
             printf "%-18s %8.3f s wall %12.0f lines/s   %8.3f s cpu %12.0f lines/s\n",
                    label, t[1], l / t[1], cpu, l / cpu }'
}

make_example_tree "$work/examples" "$target_lines"
echo "examples: $files files, $lines lines"
measure "$work/examples" "1 thread" --jobs 1
measure "$work/examples" "all threads ($(nproc))"

make_varied_tree "$work/varied" "$target_lines"
echo "varied: $files files, $lines lines"
measure "$work/varied" "1 thread" --jobs 1
measure "$work/varied" "all threads ($(nproc))"
