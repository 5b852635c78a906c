#!/usr/bin/env bash
# The configurations of calconv's build that users meet on other setups,
# each checked for what it must say or do, as each step's line names it.
# (Other compilers, systems and parent projects are the build matrix's
# legs, tests/matrix/leg.sh.)
#   tests/portability/check.sh [work folder]
# Needs: cmake, g++ (and gcc), clang, GoogleTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-portability}
rm -rf "$work"
mkdir -p "$work"

fail() { echo "portability: $*" >&2; exit 1; }
configure() {  # configure <folder> <options...>: prints what the configure said
  local folder=$1; shift
  cmake -S "$root" -B "$work/$folder" -DCALCONV_BUILD_BENCH=OFF -DCALCONV_PACKAGE=OFF "$@" 2>&1
}

echo "--- the C++ header from C, C++98, and C++11 and C++14 with clang; the C header from C99 and C++98"
printf '#include <calconv/calendar.h>\nint main(void) { return 0; }\n' >"$work/use.c"
printf '#include <calconv/calconv.h>\nint main(void) { return calconv_date_to_jday(1, 1, 2000, 0) == CALCONV_JDAY_MIN; }\n' \
  >"$work/use-c.c"
include=$root/calendar/include
expect_error() {  # expect_error <message> <compiler command...>
  local message=$1 out; shift
  if out=$("$@" 2>&1); then
    fail "$* compiled"
  fi
  grep -q "$message" <<<"$out" || fail "$*: $out"
  [ "$(grep -c 'error' <<<"$out")" -le 2 ] || fail "$*: more than the one #error: $out"
}
expect_error 'is the C++ interface (C++11 or later); C includes <calconv/calconv.h>' \
  gcc -fsyntax-only -I"$include" "$work/use.c"
expect_error 'needs C++11 or later; C and older C++ include <calconv/calconv.h>' \
  g++ -std=c++98 -fsyntax-only -I"$include" -x c++ "$work/use.c"
g++ -std=c++11 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$include" -x c++ "$work/use.c"
gcc -std=c99 -Wall -Wextra -pedantic -Werror -fsyntax-only -I"$include" "$work/use-c.c"
# g++ takes attributes of later standards (C++17's [[nodiscard]]) at
# -std=c++11 -pedantic-errors; clang rejects them.
for std in c++11 c++14; do
  clang++ -std=$std -pedantic-errors -Wall -Wextra -Werror -fsyntax-only -I"$include" -x c++ "$work/use.c" ||
    fail "the C++ header is not $std for clang++"
done
clang -std=c99 -pedantic-errors -Wall -Wextra -Werror -fsyntax-only -I"$include" "$work/use-c.c" ||
  fail "the C header is not C99 for clang"
g++ -std=c++98 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$include" -x c++ "$work/use-c.c"

echo "--- the static link, probed; an empty build type is the user's"
notests=-DCALCONV_BUILD_TESTS=OFF
said=$(configure static-default "$notests")
grep -q 'calconv: the program is linked statically' <<<"$said" || fail "default: $said"
if said=$(configure sanitized-static "$notests" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address \
  -DCALCONV_STATIC_PROGRAM=ON); then
  fail "CALCONV_STATIC_PROGRAM=ON configured where -static cannot link"
fi
grep -q 'CALCONV_STATIC_PROGRAM=ON, but the program cannot be linked statically' <<<"$said" ||
  fail "ON where it cannot link: $said"
said=$(configure cross-unrun "$notests" -DCMAKE_SYSTEM_NAME=Linux)
grep -q 'linked dynamically: a cross build without CMAKE_CROSSCOMPILING_EMULATOR' <<<"$said" ||
  fail "a cross build without an emulator: $said"
said=$(configure dynamic "$notests" -DCALCONV_STATIC_PROGRAM=OFF -DCMAKE_BUILD_TYPE=)
grep -q 'linked dynamically (CALCONV_STATIC_PROGRAM=OFF)' <<<"$said" || fail "OFF: $said"
grep -qx 'CMAKE_BUILD_TYPE:STRING=' "$work/dynamic/CMakeCache.txt" || fail "an empty CMAKE_BUILD_TYPE was replaced"
cmake --build "$work/dynamic" -j --target calconv_program >/dev/null
headers=$(readelf -l "$work/dynamic/calconv")
grep -q 'Requesting program interpreter' <<<"$headers" || fail "CALCONV_STATIC_PROGRAM=OFF linked statically"

echo "--- without GoogleTest the test command fails and says what to install"
configure no-gtest -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
if out=$(ctest --test-dir "$work/no-gtest" --output-on-failure --no-tests=error 2>&1); then
  fail "the tests passed without GoogleTest"
fi
tail -3 <<<"$out" | grep -q 'libgtest-dev' || fail "the test command's last lines: $(tail -3 <<<"$out")"

echo "--- a GoogleTest that does not link with the build's flags: no tests, and the program"
# Debian's GoogleTest is built with the C++11 string ABI; without it, as
# with clang's libc++, it does not link.
said=$(configure gtest-mismatch -DCMAKE_CXX_FLAGS=-D_GLIBCXX_USE_CXX11_ABI=0)
grep -q 'calconv: no tests: the GoogleTest found .* does not link with this compiler' <<<"$said" ||
  fail "a GoogleTest that does not link: $said"
cmake --build "$work/gtest-mismatch" -j >/dev/null
[ "$("$work/gtest-mismatch/calconv" 28 11 1929 | sed -n 1p)" = "julian day = 2425944" ] ||
  fail "the program, with a GoogleTest that does not link"

echo "--- a C library without open_memstream, fopencookie and fork: the rest of the suite"
said=$(configure no-glibc -DCALCONV_HAVE_OPEN_MEMSTREAM=0 -DCALCONV_HAVE_FOPENCOOKIE=0 -DCALCONV_HAVE_FORK=0)
grep -q "not built on this system: write_error_test's scripted streams (need fopencookie), program_test" <<<"$said" ||
  fail "without glibc's extras: $said"
cmake --build "$work/no-glibc" -j >/dev/null
ctest --test-dir "$work/no-glibc" --no-tests=error >/dev/null || fail "the suite without glibc's extras"

echo "--- the program tests through a cross build's emulator"
emulator=$work/emulator.sh
printf '#!/bin/sh\necho "$*" >>"%s"\nexec "$@"\n' "$work/emulated" >"$emulator"
chmod +x "$emulator"
configure emulated-build -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" >/dev/null
cmake --build "$work/emulated-build" -j --target calconv_program_test >/dev/null
"$work/emulated-build/tests/program_test" --gtest_brief=1 >/dev/null
grep -q 'calconv 28 11 1929' "$work/emulated" || fail "the emulator did not run calconv"

echo "portability checks passed"
