#!/usr/bin/env bash
# Lint with analysis against the reference analyser in one run: `ghdl -a --std=08` over the
# files of a project in one process (in an order where every unit follows what it uses,
# found once beforehand and not timed), and `dulko lint` over the same files with the
# project's library map, taken in turns, three rounds. Both sides are timed in processor
# time (user and system); the best round of each counts, and the ratio is ours over ghdl's.
# Usage: bench/run_lint_vs_ghdl.sh [project folder with libmap.toml, default
#        ../shared/corpus/neorv32] [folders below it, default rtl] [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
project="$(realpath "${1:-../shared/corpus/neorv32}")"
folders="${2:-rtl}"
build="$(realpath "${3:-build}")"
dulko="$build/dulko"
library="${DULKO_BENCH_LIBRARY:-$(basename "$project")}"
command -v ghdl >/dev/null || { echo "ghdl is not installed" >&2; exit 2; }
[ -x "$dulko" ] || { echo "no $dulko; build first" >&2; exit 2; }
[ -f "$project/libmap.toml" ] || { echo "no libmap.toml in $project" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for folder in $folders; do find "$project/$folder" -name '*.vhd' -type f; done | sort > "$work/files.txt"
count=$(wc -l < "$work/files.txt")
[ "$count" -gt 0 ] || { echo "no .vhd files below $project ($folders)" >&2; exit 2; }
lines=$(xargs -d '\n' cat < "$work/files.txt" | wc -l)

# The analysis order: files whose units are all available go first, round after round.
mkdir "$work/order"
cp "$work/files.txt" "$work/left.txt"
: > "$work/ordered.txt"
while [ -s "$work/left.txt" ]; do
  : > "$work/next.txt"
  progress=0
  while IFS= read -r file; do
    if (cd "$work/order" && ghdl -a --std=08 --work="$library" "$file" >/dev/null 2>&1); then
      echo "$file" >> "$work/ordered.txt"
      progress=1
    else
      echo "$file" >> "$work/next.txt"
    fi
  done < "$work/left.txt"
  mv "$work/next.txt" "$work/left.txt"
  if [ "$progress" = 0 ]; then
    echo "ghdl cannot analyse $(wc -l < "$work/left.txt") files; they are left out of its side" >&2
    break
  fi
done

seconds() {
  TIMEFORMAT='%U %S'
  local t
  t=$( { time ("$@" >/dev/null 2>&1) || true; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%.4f", a[1] + a[2] }'
}
ghdl_run() {
  rm -rf "$work/lib" && mkdir "$work/lib"
  cd "$work/lib" && xargs -d '\n' ghdl -a --std=08 --work="$library" < "$work/ordered.txt"
}
dulko_run() {
  cd "$project" && xargs -d '\n' "$dulko" lint < "$work/files.txt"
}

echo "$count files, $lines lines below $project ($folders)"
best_ghdl=""
best_dulko=""
for round in 1 2 3; do
  g=$(seconds ghdl_run)
  d=$(seconds dulko_run)
  printf 'round %d: ghdl -a %8.4f s cpu   dulko lint %8.4f s cpu   ratio %5.2f\n' "$round" "$g" "$d" \
    "$(awk -v g="$g" -v d="$d" 'BEGIN { printf "%.2f", d / g }')"
  best_ghdl=$(awk -v a="$g" -v b="${best_ghdl:-$g}" 'BEGIN { print (a < b ? a : b) }')
  best_dulko=$(awk -v a="$d" -v b="${best_dulko:-$d}" 'BEGIN { print (a < b ? a : b) }')
done
awk -v g="$best_ghdl" -v d="$best_dulko" -v l="$lines" \
  'BEGIN { printf "best: ghdl -a %.4f s (%.0f lines/s), dulko lint %.4f s (%.0f lines/s), dulko takes %.2f times as long\n",
           g, l / g, d, l / d, d / g }'
