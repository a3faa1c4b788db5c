#!/usr/bin/env bash
# Peak resident memory of a style run on one large generated file: `dulko FILE` and
# `dulko --fix FILE`, for each size and kind, with the peak as a multiple of the file's
# size. The files are made in a temporary directory and removed afterwards.
# Usage: bench/run_memory.sh [path to dulko] [sizes in MB, default "1 20 100"] [kinds,
# default "mixed"; see bench/make_large_inputs.py; "corpus" concatenates the real code
# of ../shared/corpus, or of DULKO_CORPUS]
set -euo pipefail
cd "$(dirname "$0")/.."
dulko="$(realpath "${1:-build/dulko}")"
sizes="${2:-1 20 100}"
kinds="${3:-mixed}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Prints "seconds peak-KB" of one run; the run's own output is dropped.
peak() {
  local report="$work/time.txt"
  /usr/bin/time -f '%e %M' -o "$report" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$report"
}

printf '%-8s %6s %-6s %10s %10s %8s\n' kind MB mode seconds "peak MB" "x file"
for size in $sizes; do
  for kind in $kinds; do
    # shellcheck disable=SC2086
    file="$(python3 bench/make_large_inputs.py "$work" "$size" $kind)"
    bytes=$(stat -c %s "$file")
    for mode in check fix; do
      if [ "$mode" = fix ]; then
        cp "$file" "$work/fixed.vhd"
        read -r seconds kb <<< "$(peak "$dulko" --fix "$work/fixed.vhd")"
        rm -f "$work/fixed.vhd"
      else
        read -r seconds kb <<< "$(peak "$dulko" "$file")"
      fi
      awk -v k="$kind" -v s="$size" -v m="$mode" -v t="$seconds" -v kb="$kb" -v b="$bytes" \
        'BEGIN { printf "%-8s %6d %-6s %10.2f %10.1f %8.1f\n", k, s, m, t, kb / 1024, kb * 1024 / b }'
    done
    rm -f "$file"
  done
done
