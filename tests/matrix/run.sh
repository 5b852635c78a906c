#!/usr/bin/env bash
# The build matrix: calconv built as users on other compilers, systems and
# in parent projects build it. Every leg builds, runs the whole default
# suite (through qemu-user or Wine where the build is for another system),
# and runs its calconv on every argument list of tests/matrix/arguments,
# which must print what the native build prints (line ends aside on
# Windows). Each leg prints its time, the tests passed and the table result.
#   tests/matrix/run.sh [leg...]      the legs named, or all of them
# Legs: gcc clang libcxx i386 aarch64 s390x mingw-static mingw-shared
#       sanitizer-flags no-static-runtime subdirectory fetchcontent
# CALCONV_SKIP="leg ..." skips legs by name. A leg whose tools are missing
# fails and names the Debian packages it needs (.ci/run installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/matrix
work=${MATRIX_WORK:-$root/build-matrix}
mkdir -p "$work"
fail() { echo "matrix: $*" >&2; exit 1; }
need() {  # need <command> <Debian package>
  command -v "$1" >/dev/null || fail "leg $leg needs $1 (Debian: $2)"
}
quiet=(-DCALCONV_BUILD_BENCH=OFF -DCALCONV_PACKAGE=OFF)
jobs=$(nproc 2>/dev/null || echo 2)

# GoogleTest from Debian's source, built for one leg's compiler and flags.
gtest() {  # gtest <name> <cmake options...>: prints the install prefix
  local name=$1; shift
  local prefix=$work/gtest-$name
  [ -d /usr/src/googletest ] || fail "leg $leg needs GoogleTest's source (Debian: googletest)"
  if [ ! -f "$prefix/.done" ]; then
    rm -rf "$prefix" "$work/gtest-build-$name"
    cmake -S /usr/src/googletest -B "$work/gtest-build-$name" -DBUILD_GMOCK=OFF \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/gtest-$name.log" 2>&1 ||
      { tail -20 "$work/gtest-$name.log"; fail "GoogleTest for $name: configure"; }
    cmake --build "$work/gtest-build-$name" -j "$jobs" >>"$work/gtest-$name.log" 2>&1 ||
      { tail -20 "$work/gtest-$name.log"; fail "GoogleTest for $name: build"; }
    cmake --install "$work/gtest-build-$name" >>"$work/gtest-$name.log" 2>&1
    touch "$prefix/.done"
  fi
  echo "$prefix"
}

# The native build, whose calconv prints the reference.
reference() {
  local build=$work/native
  if [ ! -x "$build/calconv" ]; then
    cmake -S "$root" -B "$build" -DCALCONV_BUILD_TESTS=OFF "${quiet[@]}" >/dev/null
    cmake --build "$build" -j "$jobs" --target calconv_program >/dev/null
  fi
  echo "$build/calconv"
}

# Runs calconv (with the runner words before it) on every argument list and
# compares with the reference; prints "N/N argument lists as native".
compare() {  # compare <calconv> [runner words...]
  local program=$1; shift
  local native
  native=$(reference)
  local total=0 same=0 line
  while IFS= read -r line; do
    [[ -z $line || $line == \#* ]] && continue
    eval "set -- $line"
    local want got
    want=$("$native" "$@"; echo "status $?")
    got=$("${runner[@]}" "$program" "$@" 2>/dev/null | tr -d '\r'; echo "status ${PIPESTATUS[0]}")
    total=$((total + 1))
    if [ "$want" = "$got" ]; then
      same=$((same + 1))
    else
      echo "differs for: $line" >&2
      diff <(echo "$want") <(echo "$got") >&2 || true
    fi
  done <"$here/arguments"
  echo "$same/$total argument lists as native"
  [ "$same" = "$total" ] || fail "leg $leg: calconv differs from the native build"
}

# Configures, builds, runs the suite and compares: the usual leg.
suite() {  # suite <build folder> <cmake options...>
  local build=$1; shift
  cmake -S "$root" -B "$build" "${quiet[@]}" "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log"; fail "leg $leg: configure"; }
  if grep -q 'calconv: no tests' "$build.log"; then
    grep 'calconv: no tests' "$build.log"
    fail "leg $leg: no tests"
  fi
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log"; fail "leg $leg: build"; }
  run_suite "$build"
}

# Runs a build's whole suite and prints its line of tests passed.
run_suite() {  # run_suite <build folder>
  local out
  out=$(ctest --test-dir "$1" -j "$jobs" --output-on-failure --no-tests=error 2>&1) ||
    { echo "$out" | tail -40 >&2; fail "leg $leg: the suite failed"; }
  grep -E 'tests passed' <<<"$out"
}

runner=()
wine_ready() {
  need wine wine
  export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/.ready" ]; then
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w 2>/dev/null || true
    touch "$WINEPREFIX/.ready"
  fi
}

leg_gcc() {
  need g++ g++
  suite "$work/gcc" -DCMAKE_CXX_COMPILER=g++ -DCALCONV_WERROR=ON
  compare "$work/gcc/calconv"
}

leg_clang() {
  need clang++ clang
  suite "$work/clang" -DCMAKE_CXX_COMPILER=clang++ -DCALCONV_WERROR=ON
  compare "$work/clang/calconv"
}

leg_libcxx() {
  need clang++ "clang, libc++-dev, libc++abi-dev"
  local flags="-stdlib=libc++"
  local prefix
  prefix=$(gtest libcxx -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags")
  suite "$work/libcxx" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCALCONV_WERROR=ON
  compare "$work/libcxx/calconv"
}

cross_leg() {  # cross_leg <triplet> <package> [emulator words...]
  local triplet=$1 package=$2; shift 2
  need "$triplet-g++" "$package"
  local toolchain=$here/toolchains/$triplet.cmake
  local prefix
  prefix=$(gtest "$triplet" -DCMAKE_TOOLCHAIN_FILE="$toolchain")
  suite "$work/$triplet" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCALCONV_WERROR=ON
  runner=("$@")
  compare "$work/$triplet/calconv"
  runner=()
}

leg_i386() {
  [ -e /lib/ld-linux.so.2 ] ||
    fail "leg i386 needs the i386 runtime (Debian: dpkg --add-architecture i386, libc6:i386 libstdc++6:i386)"
  cross_leg i686-linux-gnu "g++-i686-linux-gnu"
}

leg_aarch64() {
  need qemu-aarch64 qemu-user
  cross_leg aarch64-linux-gnu g++-aarch64-linux-gnu qemu-aarch64 -L /usr/aarch64-linux-gnu
}

leg_s390x() {
  need qemu-s390x qemu-user
  # Compiled locales are in the byte order of the machine that made them: a
  # big-endian C library cannot read the host's. The program test's German
  # locale is made big-endian here, and found through LOCPATH.
  need localedef libc-bin
  local locales=$work/s390x-locales
  mkdir -p "$locales"
  localedef --big-endian -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" ||
    fail "leg s390x: localedef could not make a big-endian de_DE.UTF-8"
  LOCPATH=$locales cross_leg s390x-linux-gnu g++-s390x-linux-gnu qemu-s390x -L /usr/s390x-linux-gnu
}

mingw_leg() {  # mingw_leg <static|shared>
  local kind=$1
  need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
  wine_ready
  local toolchain=$here/toolchains/x86_64-w64-mingw32.cmake
  local prefix shared
  shared=$([ "$kind" = shared ] && echo ON || echo OFF)
  # The tests carry MinGW's runtime, so that Wine needs no DLL of it.
  prefix=$(gtest mingw -DCMAKE_TOOLCHAIN_FILE="$toolchain" -Dgtest_disable_pthreads=OFF \
    -DCMAKE_EXE_LINKER_FLAGS=-static)
  suite "$work/mingw-$kind" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS="$shared" -DCALCONV_WERROR=ON -DCMAKE_EXE_LINKER_FLAGS=-static
  runner=(wine)
  compare "$work/mingw-$kind/calconv.exe"
  runner=()
  if [ "$kind" = shared ]; then
    # A consumer of the installed package, with nothing on WINEPATH: it
    # copies the DLL beside itself, as the README says.
    cmake --install "$work/mingw-$kind" --prefix "$work/mingw-install" >/dev/null
    cmake -S "$root/tests/package" -B "$work/mingw-consumer" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_PREFIX_PATH="$work/mingw-install" -DCMAKE_EXE_LINKER_FLAGS=-static >/dev/null
    cmake --build "$work/mingw-consumer" >/dev/null
    WINEPATH="" wine "$work/mingw-consumer/consumer.exe" | tr -d '\r'
    # The installed calconv.exe starts from its folder, with no MinGW DLL.
    WINEPATH="" wine "$work/mingw-install/bin/calconv.exe" 28 11 1929 | tr -d '\r' | sed -n 1p
  fi
}

leg_mingw-static() { mingw_leg static; }
leg_mingw-shared() { mingw_leg shared; }

leg_sanitizer-flags() {
  need g++ g++
  suite "$work/sanitizer-flags" -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  grep -q 'linked dynamically' "$work/sanitizer-flags.log" || fail "leg $leg: the program was not linked dynamically"
  compare "$work/sanitizer-flags/calconv"
}

# A system without a static C++ runtime, as Fedora is: a folder first on
# the linker's path whose libstdc++.a is not an archive, and whose
# libstdc++.so is the system's.
leg_no-static-runtime() {
  need g++ g++
  local fake=$work/no-static-runtime-lib
  mkdir -p "$fake"
  echo "not an archive" >"$fake/libstdc++.a"
  ln -sf "$(g++ -print-file-name=libstdc++.so)" "$fake/libstdc++.so"
  suite "$work/no-static-runtime" -DCMAKE_EXE_LINKER_FLAGS="-L$fake"
  grep -q 'linked dynamically: -static does not link' "$work/no-static-runtime.log" ||
    fail "leg $leg: the probe did not choose a dynamic link"
  compare "$work/no-static-runtime/calconv"
}

# A parent project with its own target named calendar and its own
# install(EXPORT), building calconv's library, program and tests: once
# with BUILD_SHARED_LIBS=ON, once with CMAKE_CXX_STANDARD 11.
parent_leg() {  # parent_leg <name> <how calconv comes in: subdirectory|fetchcontent>
  local name=$1 how=$2
  need git git
  local source_option program_dir
  if [ "$how" = fetchcontent ]; then
    rm -rf "$work/clone"
    git clone -q "file://$root" "$work/clone" || fail "leg $leg: git clone of $root"
    source_option=(-DCALCONV_GIT_URL="file://$work/clone"
      -DCALCONV_GIT_TAG="$(git -C "$work/clone" rev-parse HEAD)")
    program_dir=_deps/calconv-build
  else
    source_option=(-DCALCONV_SOURCE_DIR="$root")
    program_dir=calconv
  fi
  for variant in shared:-DBUILD_SHARED_LIBS=ON cxx11:-DCMAKE_CXX_STANDARD=11; do
    local build=$work/$name-${variant%%:*}
    cmake -S "$root/tests/package" -B "$build" "${source_option[@]}" "${variant#*:}" \
      -DCALCONV_BUILD_PROGRAM=ON -DCALCONV_BUILD_TESTS=ON >"$build.log" 2>&1 ||
      { tail -30 "$build.log"; fail "leg $leg (${variant%%:*}): configure"; }
    cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log"; fail "leg $leg: build"; }
    "$build/consumer" >/dev/null
    cmake --install "$build" --prefix "$build-install" >/dev/null
    [ -f "$build-install/lib/cmake/consumer/consumerTargets.cmake" ] ||
      fail "leg $leg: the parent's export set was not installed"
    local passed_line
    passed_line=$(run_suite "$build")
    echo "${variant%%:*}: $passed_line"
    compare "$build/$program_dir/calconv"
  done
}

leg_subdirectory() { parent_leg subdirectory subdirectory; }
leg_fetchcontent() { parent_leg fetchcontent fetchcontent; }

all_legs=(gcc clang libcxx i386 aarch64 s390x mingw-static mingw-shared sanitizer-flags
  no-static-runtime subdirectory fetchcontent)
legs=("$@")
[ ${#legs[@]} -gt 0 ] || legs=("${all_legs[@]}")
passed=() skipped=()
for leg in "${legs[@]}"; do
  declare -F "leg_$leg" >/dev/null || fail "no leg named $leg (legs: ${all_legs[*]})"
  if [[ " ${CALCONV_SKIP:-} " == *" $leg "* ]]; then
    echo "=== matrix: $leg: skipped (CALCONV_SKIP)"
    skipped+=("$leg")
    continue
  fi
  echo "=== matrix: $leg"
  start=$SECONDS
  "leg_$leg"
  echo "--- $leg took $((SECONDS - start)) s"
  passed+=("$leg")
done
echo "matrix passed: ${passed[*]:-none}${skipped[*]:+; skipped: ${skipped[*]}}"
