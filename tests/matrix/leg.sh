#!/usr/bin/env bash
# One leg of the build matrix: calconv built as users on other compilers,
# systems and in parent projects build it, and its whole default suite run
# there (through qemu-user or Wine where the build is for another system).
# The suite's program test runs calconv on every argument list of
# tests/reports.txt, as a process of the system built for.
#   tests/matrix/leg.sh <leg>      (without a leg: the legs)
# Every build, suite and comparison has a time limit. .ci/legs names what
# each leg needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/matrix
work=${MATRIX_WORK:-$root/build-matrix}
leg=${1:-}
mkdir -p "$work"
fail() { echo "matrix $leg: $*" >&2; exit 1; }
need() {  # need <command> <Debian package>
  command -v "$1" >/dev/null || fail "needs $1 (Debian: $2)"
}
jobs=$(nproc 2>/dev/null || echo 2)
build_limit=900 suite_limit=900 test_limit=120 run_limit=60

configure_and_build() {  # configure_and_build <source> <build folder> <cmake options...>
  local source=$1 build=$2; shift 2
  rm -rf "$build"
  cmake -S "$source" -B "$build" "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log" >&2; fail "configure $build"; }
  ! grep 'calconv: no tests' "$build.log" >&2 || fail "no tests"
  timeout "$build_limit" cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 ||
    { tail -30 "$build.log" >&2; fail "build $build (failed, or not done in $build_limit s)"; }
}

# GoogleTest from Debian's source, built for one leg's compiler and flags.
gtest() {  # gtest <name> <cmake options...>: prints the install prefix
  local name=$1 prefix=$work/gtest-$1; shift
  [ -d /usr/src/googletest ] || fail "needs GoogleTest's source (Debian: googletest)"
  if [ ! -f "$prefix/.done" ]; then
    configure_and_build /usr/src/googletest "$work/gtest-build-$name" -DBUILD_GMOCK=OFF \
      -DCMAKE_BUILD_TYPE=Release "$@"
    rm -rf "$prefix"
    cmake --install "$work/gtest-build-$name" --prefix "$prefix" >/dev/null
    touch "$prefix/.done"
  fi
  echo "$prefix"
}

# The DLLs that a Windows program or DLL imports, on one line.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p' | sort -u | tr '\n' ' '; }

# Runs a build's whole suite, each test within its limit, and prints its
# line of tests passed.
run_suite() {  # run_suite <build folder>
  local out
  out=$(timeout "$suite_limit" ctest --test-dir "$1" -j "$jobs" --timeout "$test_limit" \
    --output-on-failure --no-tests=error 2>&1) ||
    { echo "$out" | tail -40 >&2; fail "the suite failed (or a test passed its limit of $test_limit s)"; }
  grep -E 'tests passed' <<<"$out"
}

# Configures, builds and runs the suite: the usual leg.
suite() {  # suite <build folder> <cmake options...>
  local build=$1; shift
  configure_and_build "$root" "$build" -DCALCONV_BUILD_BENCH=OFF -DCALCONV_PACKAGE=OFF "$@"
  run_suite "$build"
}

# Optimised across files (-O3 -flto), which neither the README's build nor
# the developers' preset does.
leg_gcc() {
  suite "$work/gcc" -DCMAKE_CXX_COMPILER=g++ -DCALCONV_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON
}

# Not optimised (-O0), with clang's warnings.
leg_clang() {
  suite "$work/clang" -DCMAKE_CXX_COMPILER=clang++ -DCALCONV_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
}

leg_libcxx() {
  need clang++ "clang, libc++-dev, libc++abi-dev"
  local clang=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++) prefix
  prefix=$(gtest libcxx "${clang[@]}")
  suite "$work/libcxx" "${clang[@]}" -DCMAKE_PREFIX_PATH="$prefix" -DCALCONV_WERROR=ON
}

cross_leg() {  # cross_leg <triplet> <package>
  local triplet=$1 package=$2
  need "$triplet-g++" "$package"
  local cross=(-DCMAKE_TOOLCHAIN_FILE="$here/toolchains/linux-gnu.cmake" -DCALCONV_TRIPLET="$triplet") prefix
  prefix=$(gtest "$triplet" "${cross[@]}")
  suite "$work/$triplet" "${cross[@]}" -DCMAKE_PREFIX_PATH="$prefix" -DCALCONV_WERROR=ON
}

leg_i386() {
  [ -e /lib/ld-linux.so.2 ] ||
    fail "needs the i386 runtime (Debian: dpkg --add-architecture i386, libc6:i386 libstdc++6:i386)"
  cross_leg i686-linux-gnu "crossbuild-essential-i386"
}

leg_aarch64() {
  need qemu-aarch64 qemu-user
  cross_leg aarch64-linux-gnu g++-aarch64-linux-gnu
}

leg_s390x() {
  need qemu-s390x qemu-user
  # Compiled locales are in the byte order of the machine that made them: a
  # big-endian C library cannot read the host's. The program test's German
  # locale is made big-endian here, and found through LOCPATH.
  local locales=$work/s390x-locales
  mkdir -p "$locales"
  localedef --big-endian -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" ||
    fail "localedef could not make a big-endian de_DE.UTF-8"
  LOCPATH=$locales cross_leg s390x-linux-gnu g++-s390x-linux-gnu
}

# Windows, built as doc/reference.md says: the toolchain file and GoogleTest's
# prefix, nothing more. The programs carry MinGW's runtime themselves.
mingw_leg() {  # mingw_leg <static|shared>
  local kind=$1
  need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
  need wine wine
  export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/.ready" ]; then
    timeout 300 wineboot --init >/dev/null 2>&1 || true
    timeout 60 wineserver -w 2>/dev/null || true
    touch "$WINEPREFIX/.ready"
  fi
  local toolchain=$here/toolchains/x86_64-w64-mingw32.cmake
  local prefix build=$work/mingw-$kind system="KERNEL32.dll msvcrt.dll "
  prefix=$(gtest mingw -DCMAKE_TOOLCHAIN_FILE="$toolchain" -Dgtest_disable_pthreads=OFF)
  suite "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS="$([ "$kind" = shared ] && echo ON || echo OFF)" -DCALCONV_WERROR=ON
  # calconv.exe imports nothing beyond the system's DLLs (and calconv's
  # own, in a shared build), so the suite, which runs it with nothing on
  # WINEPATH, proves that it starts.
  local want=$system got
  [ "$kind" = static ] || want="KERNEL32.dll libcalconv.dll msvcrt.dll "
  got=$(imports "$build/calconv.exe")
  [ "$got" = "$want" ] || fail "calconv.exe imports $got"
  if [ "$kind" = shared ]; then
    # The DLL exports the names of the symbols file and imports only the
    # system's; the CMake package tells consumers to import (the consumer
    # below links the installed import library).
    local exported
    exported=$(x86_64-w64-mingw32-objdump -p "$build/libcalconv.dll" |
      sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/\]/ { print $NF }' | grep -v Table | sort)
    [ "$exported" = "$("$root/packaging/facts.sh" exports | sort)" ] ||
      fail "the DLL exports: $exported"
    [ "$(imports "$build/libcalconv.dll")" = "$system" ] ||
      fail "libcalconv.dll imports more than the system's DLLs"
    # A consumer of the installed package, with nothing on WINEPATH: it
    # copies the DLL beside itself, as doc/reference.md says.
    cmake --install "$build" --prefix "$work/mingw-install" >/dev/null
    grep -q 'CALCONV_CALENDAR_SHARED' "$work/mingw-install/lib/cmake/calconv/calconvTargets.cmake" ||
      fail "the CMake package does not tell consumers to import"
    configure_and_build "$root/tests/package" "$work/mingw-consumer" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_PREFIX_PATH="$work/mingw-install"
    WINEPATH="" timeout "$run_limit" wine "$work/mingw-consumer/consumer.exe" | tr -d '\r'
    WINEPATH="" timeout "$run_limit" wine "$work/mingw-install/bin/calconv.exe" 28 11 1929 | tr -d '\r' | sed -n 1p
  fi
}

leg_mingw-static() { mingw_leg static; }
leg_mingw-shared() { mingw_leg shared; }

# Sanitizers given the usual way, in the flags: the static-link probe must
# choose a dynamic link, and the suite runs sanitized. With g++, -static
# does not link with AddressSanitizer; with clang++, it links with
# UndefinedBehaviorSanitizer alone, and the static program crashes at start.
leg_sanitizer-flags() {
  suite "$work/sanitizer-flags" -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  grep -q 'linked dynamically' "$work/sanitizer-flags.log" || fail "g++: the probe chose -static"
  suite "$work/sanitizer-flags-clang" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=undefined -fno-sanitize-recover=all"
  grep -q 'linked dynamically' "$work/sanitizer-flags-clang.log" || fail "clang++: the probe chose -static"
}

# A system without a static C++ runtime, as Fedora is: a folder first on
# the linker's path whose libstdc++.a is not an archive, and whose
# libstdc++.so is the system's.
leg_no-static-runtime() {
  local fake=$work/no-static-runtime-lib
  mkdir -p "$fake"
  echo "not an archive" >"$fake/libstdc++.a"
  ln -sf "$(g++ -print-file-name=libstdc++.so)" "$fake/libstdc++.so"
  suite "$work/no-static-runtime" -DCMAKE_EXE_LINKER_FLAGS="-L$fake"
  grep -q 'linked dynamically: -static does not link' "$work/no-static-runtime.log" ||
    fail "the probe did not choose a dynamic link"
}

# A parent project with its own target named calendar and its own
# install(EXPORT), building calconv's library, program and tests: once
# with BUILD_SHARED_LIBS=ON, once as C++11 with pedantic errors, so that
# anything newer in the public header stops the parent's build. The
# parent's settings are left alone: no compile commands or build type
# forced on it, no -Werror.
parent_leg() {  # parent_leg <how calconv comes in: subdirectory|fetchcontent>
  local how=$1 source_option program_dir
  if [ "$how" = fetchcontent ]; then
    need git git
    rm -rf "$work/clone"
    git clone -q "file://$root" "$work/clone" || fail "git clone of $root"
    source_option=(-DCALCONV_GIT_URL="file://$work/clone"
      -DCALCONV_GIT_TAG="$(git -C "$work/clone" rev-parse HEAD)")
    program_dir=_deps/calconv-build
  else
    source_option=(-DCALCONV_SOURCE_DIR="$root")
    program_dir=calconv
  fi
  local variant build
  for variant in shared cxx11; do
    build=$work/$how-$variant
    local options=(-DBUILD_SHARED_LIBS=ON)
    [ "$variant" = shared ] || options=(-DCMAKE_CXX_STANDARD=11 -DCMAKE_CXX_FLAGS=-pedantic-errors)
    configure_and_build "$root/tests/package" "$build" "${source_option[@]}" "${options[@]}" \
      -DCALCONV_BUILD_PROGRAM=ON -DCALCONV_BUILD_TESTS=ON
    grep -qE -- '-std=(c|gnu)\+\+11' "$build/CMakeFiles/consumer.dir/flags.make" || [ "$variant" = shared ] ||
      fail "the parent's consumer is not built as C++11"
    timeout "$run_limit" "$build/consumer" >/dev/null
    # Its export set, which needs calconv's library in one, installs.
    cmake --install "$build" --prefix "$build-install" >/dev/null
    [ ! -e "$build/compile_commands.json" ] || fail "compile commands forced on the parent"
    [ -z "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")" ] ||
      fail "a build type forced on the parent"
    ! grep -rq -- '-Werror' "$build/$program_dir/calendar/CMakeFiles/calconv_calendar.dir/flags.make" ||
      fail "-Werror in a subproject"
    ! grep -q -- '-W' "$build/CMakeFiles/consumer.dir/flags.make" || fail "calconv's warnings on the parent's program"
    # Not echo "$(run_suite ...)": a failure inside the substitution would
    # end only the subshell, and the leg would pass.
    local passed
    passed=$(run_suite "$build")
    echo "$variant: $passed"
  done
}

# And a MinGW parent (only built, not run): its program that links
# calconv::calendar imports what the same program without calconv imports.
# calconv's own programs carry MinGW's runtime inside (-static), but that
# link option is theirs, not the parent's.
leg_subdirectory() {
  parent_leg subdirectory
  need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
  local build=$work/subdirectory-mingw with without
  configure_and_build "$root/tests/package" "$build" -DCALCONV_SOURCE_DIR="$root" \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchains/x86_64-w64-mingw32.cmake"
  with=$(imports "$build/parent_program.exe") without=$(imports "$build/parent_program_alone.exe")
  [ "$with" = "$without" ] ||
    fail "a MinGW parent's program imports ${with}with calconv and ${without}without"
  echo "mingw parent: its programs import ${with}with calconv and without"
}
leg_fetchcontent() { parent_leg fetchcontent; }

declare -F "leg_$leg" >/dev/null ||
  { echo "usage: tests/matrix/leg.sh <leg>; legs: $(compgen -A function leg_ | sed 's/^leg_//' | tr '\n' ' ')" >&2
    exit 2; }
"leg_$leg"
