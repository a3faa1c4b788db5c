#!/usr/bin/env bash
# Runs two dulko binaries over the same inputs and compares what they produce byte for
# byte: standard output and error, exit codes, every report file, fixed files, backups
# and diffs. The inputs are each directory of test fixtures, the examples and a generated
# tree of a few thousand lines; both binaries run in the same directory, so paths match.
# Usage: tools/compare_binaries.sh OLD NEW   (exit code 0 when nothing differs)
# COMPARE_MODES="lint style_lint" runs only the option sets of those labels (see `modes`).
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 OLD-DULKO NEW-DULKO" >&2
  exit 2
fi
old="$(realpath "$1")"
new="$(realpath "$2")"
cd "$(dirname "$0")/.."
root="$(pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The input sets: one per fixture directory holding VHDL, the examples, a generated tree.
mkdir -p "$work/sets"
sets=()
add_set() {
  local name="$1" source="$2"
  mkdir -p "$work/sets/$name"
  # Only the directory's own files: its subdirectories are sets of their own.
  find "$source" -maxdepth 1 -type f -exec cp {} "$work/sets/$name/" \;
  sets+=("$name")
}
while IFS= read -r dir; do
  add_set "$(echo "${dir#"$root"/}" | tr '/' '_')" "$dir"
done < <(find "$root/tests/fixtures" "$root/examples" -type f \( -name '*.vhd' -o -name '*.vhdl' \) -printf '%h\n' | sort -u)
mkdir -p "$work/sets/large"
for copy in $(seq 0 39); do
  mkdir -p "$work/sets/large/d$((copy / 8))"
  for source in "$root"/examples/*.vhd; do
    cp "$source" "$work/sets/large/d$((copy / 8))/c${copy}_$(basename "$source")"
  done
done
sets+=("large")

# The option sets of each run; REPORTS stands for the report-file options.
modes=(
  "kdr|"
  "syntastic|-of syntastic"
  "summary|-of summary"
  "statistics|--statistics"
  "reports|REPORTS"
  "diff|--fix --diff"
  "fix|--fix --backup"
  "unsafe|--fix --unsafe_fixes"
  "indent_only|--style indent_only"
  "indent_only_fix|--fix --style indent_only"
  "range|--fix --range 2-6"
  "style_lint|--check style,lint --fail_on lint"
  "lint|lint"
  "waivers|--generate_waivers w.yaml"
)
if [ -n "${COMPARE_MODES:-}" ]; then
  chosen=()
  for mode in "${modes[@]}"; do
    for label in $COMPARE_MODES; do
      [ "${mode%%|*}" = "$label" ] && chosen+=("$mode")
    done
  done
  modes=("${chosen[@]}")
fi

# Runs one binary over one set in $work/run and keeps everything it left in $3.
run_one() {
  local binary="$1" set="$2" out="$3" args="$4"
  rm -rf "$work/run"
  cp -r "$work/sets/$set" "$work/run"
  mkdir -p "$out"
  (
    cd "$work/run" || exit 1
    mapfile -t inputs < <(find . -type f \( -name '*.vhd' -o -name '*.vhdl' \) | sort)
    if [ "$args" = "REPORTS" ]; then
      args="--json r.json --junit r.xml --sarif r.sarif --sonarqube r.sq --quality_report r.cq"
    fi
    # shellcheck disable=SC2086
    "$binary" $args -- "${inputs[@]}" > "$out/stdout" 2> "$out/stderr"
    echo $? > "$out/exit"
    if [ "${#inputs[@]}" -gt 0 ]; then
      "$binary" --stdin --stdin_filename "${inputs[0]}" $args < "${inputs[0]}" > "$out/stdin.stdout" 2> "$out/stdin.stderr"
      echo $? > "$out/stdin.exit"
    fi
  )
  # The JUnit report stamps the time of the run.
  [ -f "$work/run/r.xml" ] && sed -i -E 's/timestamp="[^"]*"/timestamp="(time)"/' "$work/run/r.xml"
  cp -r "$work/run" "$out/tree"
}

differences=0
runs=0
for set in "${sets[@]}"; do
  configs=("")
  while IFS= read -r config; do configs+=("$config"); done < <(cd "$work/sets/$set" && find . -maxdepth 1 -name '*.yaml' ! -name 'dulko.yaml' | sort)
  for mode in "${modes[@]}"; do
    label="${mode%%|*}"
    args="${mode#*|}"
    for config in "${configs[@]}"; do
      run_args="$args"
      tag="$label"
      if [ -n "$config" ]; then
        [ "$args" = "REPORTS" ] && continue
        run_args="$args -c $config"
        tag="$label.$(basename "$config" .yaml)"
      fi
      run_one "$old" "$set" "$work/old/$set/$tag" "$run_args"
      run_one "$new" "$set" "$work/new/$set/$tag" "$run_args"
      runs=$((runs + 1))
      if ! diff -r -q "$work/old/$set/$tag" "$work/new/$set/$tag" > "$work/diff.txt"; then
        differences=$((differences + 1))
        echo "DIFFERS: $set $tag ($run_args)"
        head -5 "$work/diff.txt"
      fi
      rm -rf "$work/old/$set/$tag" "$work/new/$set/$tag"
    done
  done
done

# Runs without inputs.
for args in "--list_rules" "--explain port_007" "--explain lint_770" "--help" "--version" "-rc signal_004" \
  "--bogus" "--fix"; do
  for side in old new; do
    binary="$old"
    [ "$side" = new ] && binary="$new"
    # shellcheck disable=SC2086
    (cd "$work" && "$binary" $args > "$work/$side.stdout" 2> "$work/$side.stderr"; echo $? > "$work/$side.exit")
  done
  runs=$((runs + 1))
  for part in stdout stderr exit; do
    if ! cmp -s "$work/old.$part" "$work/new.$part"; then
      differences=$((differences + 1))
      echo "DIFFERS: $args ($part)"
    fi
  done
done

echo "$runs runs over ${#sets[@]} input sets, $differences with differences"
[ "$differences" -eq 0 ]
