#!/usr/bin/env bash
# Installs calconv, static and shared, and checks what a user gets: the
# installed tree, the program run from it (also after it moved), consumers
# of the library with find_package and with pkg-config, the README's
# uninstall (which leaves no file and no folder of calconv's, and the shared
# folders), the manual page, and the tarball. (The Debian packages have
# their own checks, in tests/debian/.)
#   tests/package/check.sh [work folder]
# Needs: cmake, a C++ compiler, pkg-config, groff and man-db; mandoc if
# there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-package}
rm -rf "$work"
mkdir -p "$work"

fail() { echo "check.sh: $*" >&2; exit 1; }
expect_file() { [ -e "$1" ] || fail "missing $1"; }
first_line_is() {  # first_line_is <text> <command...>
  local want=$1; shift
  local got
  got=$("$@" | sed -n 1p)
  [ "$got" = "$want" ] || fail "$* printed '$got', not '$want'"
}
report_line="julian day = 2425944"
version=$("$root/packaging/facts.sh" version)
soname=$("$root/packaging/facts.sh" soname)

# The README's consumers of a prefix, built by the README's commands: the
# C++ one with find_package and with pkg-config, the C ones (a C-only CMake
# project, and cc with pkg-config). A shared library outside the system's
# folders is found by the run path that CMake or the pkg-config file gives,
# with nothing in LD_LIBRARY_PATH.
consumers() {  # consumers <name> <prefix> <pkg-config folder>
  local block=$root/tests/readme/block.sh
  mkdir -p "$work/readme-$1/app" "$work/readme-$1/app-c"
  "$block" app.cpp >"$work/readme-$1/app/app.cpp"
  "$block" CMakeLists.txt >"$work/readme-$1/app/CMakeLists.txt"
  "$block" app.c >"$work/readme-$1/app-c/app.c"
  "$block" c-CMakeLists.txt >"$work/readme-$1/app-c/CMakeLists.txt"
  (cd "$work/readme-$1" && env -u LD_LIBRARY_PATH PKG_CONFIG_PATH="$3" CMAKE_PREFIX_PATH="$2" \
    bash -euc "$("$block" consumers)"$'\n'"$("$block" c-consumers)") >"$work/readme-$1.out" 2>&1 ||
    fail "the README's consumers, $1: $(cat "$work/readme-$1.out")"
  [ "$(grep -c '^2425944: 25 Jumada II 1348$' "$work/readme-$1.out")" = 4 ] ||
    fail "the README's four consumers, $1, printed: $(cat "$work/readme-$1.out")"
  ! grep -q 'CMAKE_CXX_COMPILER' "$work/readme-$1/app-c/build/CMakeCache.txt" ||
    fail "the README's C project, $1, configured a C++ compiler"
}

for kind in static shared; do
  echo "--- install, $kind"
  build=$work/build-$kind
  stage=$work/stage-$kind
  cmake -S "$root" -B "$build" -DBUILD_SHARED_LIBS="$([ $kind = shared ] && echo ON || echo OFF)" \
    -DCALCONV_BUILD_TESTS=OFF -DCALCONV_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j >/dev/null
  cmake --install "$build" --prefix "$stage" >/dev/null

  libdir=$(cd "$stage" && find . -maxdepth 1 -name 'lib*' -type d | sed -n 's|^\./||p' | sort | sed -n 1p)
  for f in bin/calconv share/man/man1/calconv.1.gz share/doc/calconv/copyright \
    "$libdir"/pkgconfig/calconv.pc "$libdir"/cmake/calconv/calconv{Config,ConfigVersion,Targets}.cmake; do
    expect_file "$stage/$f"
  done
  [ "$(cd "$stage/include" && echo * calconv/*)" = "calconv calconv/calconv.h calconv/calendar.h" ] ||
    fail "include/ holds more than calconv/calendar.h and calconv/calconv.h"
  if [ $kind = shared ]; then
    library=$stage/$libdir/libcalconv.so.$version
    expect_file "$library"
    grep -q "(SONAME) .*Library soname: \[$soname\]" <<<"$(readelf -d "$library")" ||
      fail "no SONAME $soname"
    # Only what the header declares is exported: the names of the symbols file.
    exported=$(nm -D --defined-only "$library" | awk '{print $3}' | sort)
    expected=$("$root/packaging/facts.sh" exports | sort)
    [ "$exported" = "$expected" ] || fail "exported symbols:"$'\n'"$exported"
  else
    expect_file "$stage/$libdir/libcalconv.a"
  fi
  # No LD_LIBRARY_PATH: a shared build's program finds its library itself.
  first_line_is "$report_line" "$stage/bin/calconv" 28 11 1929
  consumers $kind "$stage" "$stage/$libdir/pkgconfig"

  echo "--- the installed tree, moved"
  mv "$stage" "$stage-moved"
  first_line_is "$report_line" "$stage-moved/bin/calconv" 28 11 1929
  prefix=$(PKG_CONFIG_PATH=$stage-moved/$libdir/pkgconfig pkg-config --variable=prefix calconv)
  [ "$(cd "$prefix" && pwd -P)" = "$(cd "$stage-moved" && pwd -P)" ] ||
    fail "pkg-config's prefix $prefix is not the moved tree"
  consumers $kind-moved "$stage-moved" "$stage-moved/$libdir/pkgconfig"

  echo "--- installed again, then uninstalled by the README's command"
  cmake --install "$build" --prefix "$stage" >/dev/null
  (cd "$work" && ln -sfn "build-$kind" build && bash -euc "$("$root/tests/readme/block.sh" uninstall)") \
    >"$work/uninstall-$kind.log" 2>&1 || fail "the README's uninstall, $kind: $(cat "$work/uninstall-$kind.log")"
  rm "$work/build"
  left=$(cd "$stage" && find . \( ! -type d -o -name calconv \) | sort | tr '\n' ' ')
  [ -z "$left" ] || fail "left after uninstalling, $kind: $left"
  # The folders that calconv shares with other software stay.
  for d in bin include "$libdir" "$libdir/cmake" "$libdir/pkgconfig" share/man/man1 share/doc; do
    [ -d "$stage/$d" ] || fail "the uninstall removed the shared folder $d"
  done
done

echo "--- pkg-config under /usr: system folders are left out"
cmake -S "$root" -B "$work/build-usr" -DCMAKE_INSTALL_PREFIX=/usr -DCALCONV_BUILD_TESTS=OFF \
  -DCALCONV_BUILD_BENCH=OFF >/dev/null
cmake --build "$work/build-usr" -j >/dev/null
DESTDIR=$work/destdir cmake --install "$work/build-usr" --component libcalconv-dev >/dev/null
pc=$(find "$work/destdir/usr/lib" -name calconv.pc | sed -n 1p)
grep -qx 'prefix=/usr' "$pc" || fail "calconv.pc for /usr: $(cat "$pc")"
multiarch=$(basename "$(dirname "$(dirname "$pc")")")
flags=$(PKG_CONFIG_SYSTEM_INCLUDE_PATH=/usr/include PKG_CONFIG_SYSTEM_LIBRARY_PATH=/usr/lib/$multiarch:/usr/lib \
  pkg-config --cflags --libs "$pc")
[ "$(tr -s ' ' <<<"$flags" | sed 's/^ //; s/ $//')" = "-lcalconv" ] || fail "pkg-config flags under /usr: $flags"

echo "--- manual page"
manual=$work/build-static/doc/calconv.1
warnings=$(groff -man -ww -z "$manual" 2>&1)
[ -z "$warnings" ] || fail "groff: $warnings"
if command -v mandoc >/dev/null; then
  lint=$(mandoc -Tlint -W warning "$manual" 2>&1 || true)
  [ -z "$lint" ] || fail "mandoc: $lint"
fi
shown=$(MANPAGER=cat MANWIDTH=80 man -l "$manual" 2>/dev/null)
grep -q '^NAME' <<<"$shown" || fail "man -l shows no NAME"
grep -qF "calconv $version" <<<"$shown" || fail "the manual does not name its version"
grep -q 'calconv: write error:' <<<"$shown" || fail "the manual lacks the write-error text"

for kind in static shared; do
  echo "--- the tarball, $kind"
  build=$work/build-$kind
  (cd "$build" && cpack -G TGZ >/dev/null)
  mkdir -p "$work/tgz-$kind"
  tar -xzf "$build"/calconv-*.tar.gz -C "$work/tgz-$kind"
  program=$(ls "$work/tgz-$kind"/calconv-*/bin/calconv)
  first_line_is "$report_line" "$program" 28 11 1929
  if [ $kind = static ]; then
    # The tarball's program runs anywhere: it needs no shared library.
    ! readelf -d "$program" | grep -q NEEDED || fail "the static tarball's program needs libraries"
  fi
done
echo "packaging checks passed"
