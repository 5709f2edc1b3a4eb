#!/usr/bin/env bash
# Runs, on one 10 MB text, the engine members that have a GNU coreutils counterpart and the
# counterpart itself, and prints both times and their ratio (engine / coreutils: below 1 is
# faster). The engine's time is the member call alone on a text already in memory (best of 3,
# the file already read and its LF line ends turned into CR LF); the tool's time is the whole
# command (best of 3), reading the file and writing to /dev/null, in the C locale (LC_ALL=C:
# byte comparisons, as the engine's code order is). "UpperCaseCommand" is the main window's
# plain upper case, what users run, beside the engine's own "UpperCase".
#
#   bench/engine/compare.sh [FILE]      (default: a generated 10 MB mixed text)
#   MURVANE_BENCH_BUILD=DIR picks the build folder (default build-bench).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${MURVANE_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMURVANE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_engine >/dev/null
bench="$build/bin/bench_engine"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="${1:-}"
if [ -z "$file" ]; then
  file="$work/mixed-10M.txt"
  "$bench" --write="mixed:10M:$file"
fi
echo "File: $file ($(wc -c <"$file") bytes, $(wc -l <"$file") lines)"
echo "engine_ms: one call on the text already in memory; tool_ms: the whole command, reading the file, LC_ALL=C"

# Best of three wall-clock runs of a command, in milliseconds.
best_ms() {
  local best="" t0 t1 ms
  for _ in 1 2 3; do
    t0=$(date +%s%N)
    LC_ALL=C "$@" >/dev/null
    t1=$(date +%s%N)
    ms=$(( (t1 - t0) / 1000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.3f", us / 1000 }'
}

printf '%-14s %-26s %12s %12s %8s\n' member coreutils engine_ms tool_ms ratio
compare() {
  local member="$1"; shift
  local label="$1"; shift
  local engine tool
  engine=$("$bench" --time="$member" --file="$file")
  tool=$(best_ms "$@")
  printf '%-14s %-26s %12s %12s %8s\n' "$member" "$label" "$engine" "$tool" \
    "$(awk -v a="$engine" -v b="$tool" 'BEGIN { printf "%.2f", a / b }')"
}

compare Sort        "sort -f"                 sort -f "$file"
compare Numsort     "sort -n"                 sort -n "$file"
compare SortReverse "tac"                     tac "$file"
compare LineNumber  "nl"                      nl "$file"
compare Tab2space   "expand"                  expand "$file"
compare Spaces2tab  "unexpand -a"             unexpand -a "$file"
compare WordWrap    "fmt"                     fmt "$file"
compare UpperCase   "tr a-z A-Z"              sh -c 'tr a-z A-Z < "$1"' sh "$file"
compare UpperCaseCommand "tr a-z A-Z"         sh -c 'tr a-z A-Z < "$1"' sh "$file"
compare TrimTrail   "sed 's/[ \\t]*\$//'"     sed 's/[ \t]*$//' "$file"
