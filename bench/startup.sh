#!/usr/bin/env bash
# Whole-process cost of calconv, in one run against two baselines: a static
# C program that prints the same six lines (the floor for a process) and the
# system's `date +%j`: the ratios of the median wall times, and the peak
# resident memory of each. Not part of CI. Needs (Debian): hyperfine, time,
# python3, gcc, file.
#   bench/startup.sh [build folder] [more cmake options]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-startup}
shift || true
runs=${RUNS:-3000}
for tool in hyperfine /usr/bin/time python3 cc file; do
  command -v "$tool" >/dev/null || { echo "startup.sh needs $tool" >&2; exit 2; }
done

cmake -S . -B "$build" -DCALCONV_BUILD_TESTS=OFF -DCALCONV_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j --target calconv_program >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -static bench/startup_floor.c -o "$work/floor"
cmp <("$build/calconv" 28 11 1929) <("$work/floor") || { echo "the floor prints another report" >&2; exit 1; }

# One core, so that the three commands meet the same conditions, where
# taskset (util-linux) is there to pin them.
pin=()
if command -v taskset >/dev/null; then
  pin=(taskset -c 0)
else
  echo "no taskset: the commands run on any core" >&2
fi
"${pin[@]}" hyperfine -N --style basic --warmup 300 --runs "$runs" \
  --export-json "$work/times.json" \
  "$work/floor" "$build/calconv 28 11 1929" "date +%j" >/dev/null
for command in "$work/floor" "$build/calconv 28 11 1929" "date +%j"; do
  for _ in 1 2 3 4 5 6 7 8 9; do
    # shellcheck disable=SC2086  # the command's words
    /usr/bin/time -f %M $command 2>&1 >/dev/null | tail -1
  done | sort -n | sed -n 5p >>"$work/memory"
done

python3 - "$work/times.json" "$work/memory" <<'PY'
import json, sys
times = [r["median"] for r in json.load(open(sys.argv[1]))["results"]]
memory = [int(x) for x in open(sys.argv[2]).read().split()]
floor, calconv, date = times
print("calconv / static C floor, median wall time: %.3f   (goal <= 1.10)" % (calconv / floor))
print("calconv / date +%%j, median wall time:       %.3f   (goal < 1)" % (calconv / date))
print("peak memory, KiB: calconv %d, date %d, floor %d   (goal: calconv <= date)"
      % (memory[1], memory[2], memory[0]))
PY
file "$build/calconv" | sed 's/^.*: //; s/, BuildID[^,]*//'
