#!/usr/bin/env bash
# The library's names in C, C++, Python and JavaScript against the table of
# README.md's "The library", both ways, and the limits' values against C's
# header (tests/names/names.py), read from what is built here: the shared
# library and the Python module by CMake, the WebAssembly module by
# javascript/build.sh (in javascript/, as the npm package's).
#   tests/names/check.sh [work folder]
# Needs (Debian): cmake, make, g++, clang, python3-dev, python3-numpy, what
# javascript/build.sh needs, nodejs, node-typescript.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-names}
fail() { echo "tests/names/check.sh: $*" >&2; exit 1; }
for tool in cmake:cmake c++:g++ clang++:clang node:nodejs tsc:node-typescript; do
  command -v "${tool%%:*}" >/dev/null || fail "needs ${tool%%:*} (Debian: ${tool#*:})"
done
mkdir -p "$work"
# Debian's python3, whose NumPy the module is built on, whatever else is on PATH.
cmake -S "$root" -B "$work/build" -DBUILD_SHARED_LIBS=ON -DCALCONV_BUILD_PYTHON=ON \
  -DCALCONV_WERROR=ON -DPython3_EXECUTABLE=/usr/bin/python3 -DCALCONV_BUILD_PROGRAM=OFF \
  -DCALCONV_BUILD_TESTS=OFF -DCALCONV_BUILD_BENCH=OFF -DCALCONV_PACKAGE=OFF \
  -DCALCONV_INSTALL=OFF >/dev/null
cmake --build "$work/build" -j --target calconv_calendar calconv_python >/dev/null
# In javascript/, beside calconv.js, which imports the calconv-wasm.js made with it.
CALCONV_WERROR=ON "$root/javascript/build.sh"
/usr/bin/python3 "$root/tests/names/names.py" --library "$work/build/calendar/libcalconv.so" \
  --python "$work/build/python" --wasm "$root/javascript/calconv.wasm"
