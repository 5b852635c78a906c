#!/usr/bin/env bash
# Installs calconv, static and shared, and checks what a user and a
# packager get: the installed tree, the program run from it (also after it
# moved), consumers of the library with find_package and with pkg-config,
# the manual page, the tarball, and the Debian packages, which lintian must
# pass. As root in CI (CI=true), it also installs each set of Debian
# packages with dpkg, uses them, purges them and checks that nothing is
# left.
#   tests/package/check.sh [work folder]
# Needs: cmake, a C++ compiler, pkg-config, groff and man-db; for the
# packages dpkg-dev, file and lintian.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-package}
rm -rf "$work"
mkdir -p "$work"
here=$root/tests/package
maintainer="calconv CI <ci@calconv.invalid>"  # a placeholder, in a reserved domain

fail() { echo "check.sh: $*" >&2; exit 1; }
expect_file() { [ -e "$1" ] || fail "missing $1"; }
first_line_is() {  # first_line_is <text> <command...>
  local want=$1; shift
  local got
  got=$("$@" | sed -n 1p)
  [ "$got" = "$want" ] || fail "$* printed '$got', not '$want'"
}
report_line="julian day = 2425944"

# Consumers: find_package, and pkg-config, against a prefix.
consumers() {  # consumers <name> <prefix> <pkg-config folder>
  cmake -S "$here" -B "$work/find-package-$1" -DCMAKE_PREFIX_PATH="$2" >/dev/null
  cmake --build "$work/find-package-$1" >/dev/null
  "$work/find-package-$1/consumer" >/dev/null
  local flags
  flags=$(PKG_CONFIG_PATH=$3 pkg-config --cflags --libs calconv)
  # shellcheck disable=SC2086
  c++ -std=c++11 "$here/consumer.cpp" $flags -o "$work/pkg-config-$1"
  # A consumer linked by hand finds a shared library outside the system's
  # folders as it would any other: here, by LD_LIBRARY_PATH.
  LD_LIBRARY_PATH=$(PKG_CONFIG_PATH=$3 pkg-config --variable=libdir calconv) "$work/pkg-config-$1" >/dev/null
}

for kind in static shared; do
  echo "--- install, $kind"
  shared=$([ $kind = shared ] && echo ON || echo OFF)
  build=$work/build-$kind
  stage=$work/stage-$kind
  cmake -S "$root" -B "$build" -DBUILD_SHARED_LIBS=$shared -DCALCONV_BUILD_TESTS=OFF \
    -DCALCONV_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j >/dev/null
  cmake --install "$build" --prefix "$stage" >/dev/null

  libdir=$(cd "$stage" && ls -d lib*/ | sed -n 1p)
  libdir=${libdir%/}
  for f in bin/calconv include/calendar/calendar.h share/man/man1/calconv.1.gz \
    share/doc/calconv/copyright "$libdir/pkgconfig/calconv.pc"; do
    expect_file "$stage/$f"
  done
  for f in calconvConfig calconvConfigVersion calconvTargets; do
    expect_file "$stage/$libdir/cmake/calconv/$f.cmake"
  done
  [ "$(ls "$stage/include")" = calendar ] && [ "$(ls "$stage/include/calendar")" = calendar.h ] ||
    fail "include/ holds more than calendar/calendar.h"
  if [ $kind = shared ]; then
    library=$stage/$libdir/libcalconv.so.1.0.0
    expect_file "$library"
    grep -q 'SONAME.*\[libcalconv\.so\.1\]' <<<"$(readelf -d "$library")" ||
      fail "no SONAME libcalconv.so.1"
    # Only what the header declares is exported.
    exported=$(nm -D --defined-only "$library" | awk '{print $3}' | c++filt | sort)
    expected=$(printf '%s\n' 'calendar::date_to_jday(short, short, int, short)' \
      'calendar::islamic_month_names' 'calendar::islamic_to_jday(short, short, int)' \
      'calendar::jday_to_date(int, short*, short*, int*, short)' \
      'calendar::jday_to_islamic(int, short*, short*, int*)' 'calendar::month_abbrevs' | sort)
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
[ "$(echo $flags)" = "-lcalconv" ] || fail "pkg-config flags under /usr: $flags"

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
grep -q 'calconv 1\.0\.0' <<<"$shown" || fail "the manual does not name its version"
grep -q 'calconv: write error:' <<<"$shown" || fail "the manual lacks the write-error text"

if ! command -v dpkg-deb >/dev/null; then
  echo "no dpkg-deb: the Debian packages are not checked"
  echo "packaging checks passed"
  exit 0
fi
command -v lintian >/dev/null || fail "lintian is needed for the Debian packages"

for kind in static shared; do
  echo "--- Debian packages and tarball, $kind"
  shared=$([ $kind = shared ] && echo ON || echo OFF)
  build=$work/deb-$kind
  cmake -S "$root" -B "$build" -DBUILD_SHARED_LIBS=$shared -DCALCONV_BUILD_TESTS=OFF \
    -DCALCONV_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
  cmake --build "$build" -j >/dev/null
  # Without a maintainer, no package, and a message that says why.
  if out=$(cd "$build" && cpack -G DEB 2>&1); then
    fail "cpack -G DEB made packages without a maintainer"
  fi
  grep -q 'CALCONV_MAINTAINER="Name <address>"' <<<"$out" || fail "cpack said: $out"
  cmake "$build" -DCALCONV_MAINTAINER="$maintainer" >/dev/null
  (cd "$build" && cpack -G DEB >/dev/null && cpack -G TGZ >/dev/null)

  suffix=$([ $kind = static ] && echo -static || echo)
  debs=()
  packages=(calconv libcalconv-dev)
  [ $kind = shared ] && packages+=(libcalconv1)
  for p in "${packages[@]}"; do
    deb=$(ls "$build"/${p}_1.0.0_*"$suffix".deb)
    debs+=("$deb")
    [ "$(dpkg-deb -f "$deb" Package)" = "$p" ] || fail "$deb is not package $p"
    [ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "$deb: maintainer"
  done
  depends=$(dpkg-deb -f "$build/calconv_1.0.0_"*"$suffix.deb" Depends)
  if [ $kind = shared ]; then
    grep -q 'libcalconv1 (= 1.0.0)' <<<"$depends" || fail "calconv depends on: $depends"
    [ -n "$(dpkg-deb --ctrl-tarfile "${debs[2]}" | tar -xO ./shlibs)" ] || fail "no shlibs"
    triggers=$(dpkg-deb --ctrl-tarfile "${debs[2]}" | tar -xO ./triggers)
    grep -q 'activate-noawait ldconfig' <<<"$triggers" || fail "no ldconfig trigger"
  else
    [ -z "$depends" ] || fail "the static calconv depends on: $depends"
  fi
  lintian --fail-on error,warning --suppress-tags-from-file "$root/packaging/lintian-suppressions" \
    "${debs[@]}"

  tgz=$(ls "$build"/calconv-1.0.0-*.tar.gz)
  mkdir -p "$work/tgz-$kind"
  tar -xzf "$tgz" -C "$work/tgz-$kind"
  first_line_is "$report_line" "$work/tgz-$kind"/calconv-1.0.0-*/bin/calconv 28 11 1929

  if [ "${CI:-}" = true ] && [ "$(id -u)" = 0 ]; then
    echo "--- dpkg -i, use, purge: $kind"
    dpkg -i "${debs[@]}" >/dev/null
    first_line_is "$report_line" calconv 28 11 1929
    shown=$(MANPAGER=cat man calconv 2>/dev/null)
    grep -q 'calconv: write error:' <<<"$shown" || fail "man calconv"
    [ "$(pkg-config --cflags --libs calconv | xargs)" = "-lcalconv" ] ||
      fail "pkg-config of the installed package: $(pkg-config --cflags --libs calconv)"
    consumers "deb-$kind" /usr ""
    files=$(dpkg -L "${packages[@]}" | sort -u)
    dpkg --purge "${packages[@]}" >/dev/null
    left=""
    # Every file is gone, and every folder of calconv's own (shared ones
    # such as /usr/lib stay).
    while read -r f; do
      if [ -e "$f" ] && { [ ! -d "$f" ] || [[ $f =~ calconv|/calendar$ ]]; }; then left+="$f "; fi
    done <<<"$files"
    [ -z "$left" ] || fail "left after purge: $left"
    [ ! -e /usr/include/calendar ] || fail "left after purge: /usr/include/calendar"
    ! dpkg -s "${packages[@]}" >/dev/null 2>&1 || fail "packages still known to dpkg"
  fi
done

if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null; then
  echo "--- dpkg-shlibdeps only with file(1)"
  # cpack where file(1) is not executable: in a mount namespace of its own,
  # an empty file without execute permission hides it.
  : >"$work/not-file"
  chmod 644 "$work/not-file"
  out=$(cd "$work/deb-shared" && unshare -m sh -c \
    "mount --bind '$work/not-file' \"\$(command -v file)\" && cpack -G DEB" 2>&1) ||
    fail "cpack without file: $out"
  grep -q 'dpkg-shlibdeps or file(1) was not found' <<<"$out" || fail "cpack without file said: $out"
  depends=$(dpkg-deb -f "$work/deb-shared"/calconv_1.0.0_*.deb Depends)
  grep -q 'libcalconv1 (= 1.0.0)' <<<"$depends" || fail "calconv without file depends on: $depends"
fi
echo "packaging checks passed"
