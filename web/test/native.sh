#!/usr/bin/env bash
# usage: web/test/native.sh <program>: builds the tests' native helper
# (native.cpp) with the library's sources, standard and warnings as
# calendar/library.txt gives them, warnings as errors, and the array kernel;
# at -O3, as the WebAssembly module and CMake's Release builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
facts=$root/packaging/facts.sh
mapfile -t sources < <("$facts" library-sources)
read -ra warnings < <("$facts" library-warnings)
c++ "-std=c++$("$facts" library-standard)" -O3 "${warnings[@]}" -Werror \
  -I"$root/calendar/include" -I"$root/calendar" -I"$root/kernel" "$root/web/test/native.cpp" \
  "${sources[@]}" -o "$1"
