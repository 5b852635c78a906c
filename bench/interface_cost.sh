#!/usr/bin/env bash
# The C interface's cost against the C++ functions it names: callgrind
# counts the instructions of the same loop of conversions through each
# (interface_calls.cpp, built with the shared library, as a C program
# calls it), and prints their ratio against the goal, 1.05.
#   bench/interface_cost.sh [build folder]
# Needs (Debian): valgrind, cmake, g++.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-interface-cost}
command -v valgrind >/dev/null || { echo "needs valgrind (Debian: valgrind)" >&2; exit 2; }
cmake -S "$root" -B "$build/library" -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release \
  -DCALCONV_BUILD_PROGRAM=OFF -DCALCONV_BUILD_TESTS=OFF -DCALCONV_BUILD_BENCH=OFF \
  -DCALCONV_PACKAGE=OFF >/dev/null
cmake --build "$build/library" -j >/dev/null
library=$(ls "$build"/library/calendar/libcalconv.so.*.*)
c++ -std=c++17 -O2 -I"$root/calendar/include" "$root/bench/interface_calls.cpp" "$library" \
  -Wl,-rpath,"$(dirname "$library")" -o "$build/interface_calls"
count() {  # count <loop function> <argument>: instructions inside the loop's calls
  valgrind --tool=callgrind --callgrind-out-file="$build/callgrind.$2" \
    --toggle-collect="*$1*" "$build/interface_calls" "$2" 2>&1 >/dev/null |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
cxx=$(count cxx_calls cxx)
c=$(count c_calls c)
awk -v c="$c" -v cxx="$cxx" 'BEGIN {
  ratio = c / cxx
  printf "C interface: %d instructions, C++ functions: %d (4096 days, four conversions each): %.4f times (goal at most 1.05)%s\n",
    c, cxx, ratio, ratio <= 1.05 ? "" : "  MISSED"
  exit ratio <= 1.05 ? 0 : 1 }'
