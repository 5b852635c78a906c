#!/usr/bin/env bash
# Installs calconv into a staging prefix, static and shared, and builds
# consumers against it with find_package, with pkg-config and with
# add_subdirectory; lints the manual page; builds and inspects the DEB and
# TGZ packages. In CI, as root, it also installs the DEB and runs calconv.
#   tests/package/check.sh [work folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-package}
rm -rf "$work"
mkdir -p "$work"
here=$root/tests/package

fail() { echo "check.sh: $*" >&2; exit 1; }
expect_file() { [ -e "$1" ] || fail "missing $1"; }

for shared in OFF ON; do
  echo "--- BUILD_SHARED_LIBS=$shared"
  build=$work/build-$shared
  stage=$work/stage-$shared
  cmake -S "$root" -B "$build" -DBUILD_SHARED_LIBS=$shared -DCALCONV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j >/dev/null
  cmake --install "$build" --prefix "$stage" >/dev/null

  libdir=$(ls -d "$stage"/lib*/ | sed -n 1p)
  expect_file "$stage/bin/calconv"
  expect_file "$stage/include/calendar/calendar.h"
  expect_file "$stage/share/man/man1/calconv.1"
  expect_file "$libdir/pkgconfig/calconv.pc"
  for f in calconvConfig calconvConfigVersion calconvTargets; do
    expect_file "$libdir/cmake/calconv/$f.cmake"
  done
  if [ $shared = ON ]; then
    expect_file "$libdir/libcalendar.so.1.0.0"
    dynamic=$(readelf -d "$libdir/libcalendar.so.1.0.0")
    grep -q 'SONAME.*\[libcalendar\.so\.1\]' <<<"$dynamic" ||
      fail "no SONAME libcalendar.so.1"
    # Only what the header declares is exported.
    exported=$(nm -D --defined-only "$libdir/libcalendar.so" | awk '{print $3}' | c++filt | sort)
    expected=$(printf '%s\n' 'calendar::date_to_jday(short, short, int, short)' \
      'calendar::islamic_month_names' 'calendar::islamic_to_jday(short, short, int)' \
      'calendar::jday_to_date(int, short*, short*, int*, short)' \
      'calendar::jday_to_islamic(int, short*, short*, int*)' 'calendar::month_abbrevs' | sort)
    [ "$exported" = "$expected" ] || fail "exported symbols:"$'\n'"$exported"
    export LD_LIBRARY_PATH=$libdir
  else
    expect_file "$libdir/libcalendar.a"
  fi
  [ "$("$stage/bin/calconv" 28 11 1929 | sed -n 1p)" = "julian day = 2425944" ] ||
    fail "installed calconv"

  cmake -S "$here" -B "$work/find-package-$shared" -DCMAKE_PREFIX_PATH="$stage" >/dev/null
  cmake --build "$work/find-package-$shared" >/dev/null
  "$work/find-package-$shared/consumer"

  flags=$(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs calconv)
  # shellcheck disable=SC2086
  c++ -std=c++11 "$here/consumer.cpp" $flags -o "$work/pkg-config-$shared"
  "$work/pkg-config-$shared"
  unset LD_LIBRARY_PATH
done

echo "--- add_subdirectory"
cmake -S "$here" -B "$work/subdirectory" -DCALCONV_SOURCE_DIR="$root" >/dev/null
cmake --build "$work/subdirectory" -j >/dev/null
"$work/subdirectory/consumer"

echo "--- manual page"
warnings=$(groff -man -ww -z "$root/doc/calconv.1" 2>&1)
[ -z "$warnings" ] || fail "groff: $warnings"
manual=$(MANPAGER=cat man -l "$root/doc/calconv.1" 2>/dev/null)
grep -q '^NAME' <<<"$manual" || fail "man -l shows no NAME"

echo "--- packages"
(cd "$work/build-OFF" && cpack -G DEB >/dev/null && cpack -G TGZ >/dev/null)
deb=$(ls "$work"/build-OFF/calconv_1.0.0_*.deb)
tgz=$(ls "$work"/build-OFF/calconv-1.0.0-*.tar.gz)
info=$(dpkg-deb --info "$deb")
for field in 'Package: calconv' 'Version: 1.0.0' 'Maintainer: ' 'Description: '; do
  grep -q "$field" <<<"$info" || fail "DEB has no '$field'"
done
contents=$(dpkg-deb --contents "$deb")
for f in usr/bin/calconv usr/include/calendar/calendar.h usr/share/man/man1/calconv.1 \
  usr/lib/cmake/calconv/calconvConfig.cmake usr/lib/pkgconfig/calconv.pc \
  usr/share/doc/calconv/copyright; do
  grep -q "\./$f\$" <<<"$contents" || fail "DEB lacks $f"
done
# Listings are captured before grep reads them: under pipefail, a grep -q
# that stops early would fail the pipeline by the writer's SIGPIPE.
listing=$(tar -tzf "$tgz")
grep -q '/bin/calconv$' <<<"$listing" || fail "TGZ lacks bin/calconv"
dpkg-deb -x "$deb" "$work/deb-root"
grep -q '^MIT License' "$work/deb-root/usr/share/doc/calconv/copyright" || fail "DEB license"
[ "$("$work/deb-root/usr/bin/calconv" 28 11 1929 | sed -n 1p)" = "julian day = 2425944" ] ||
  fail "calconv from the DEB's files"
if [ "${CI:-}" = true ] && [ "$(id -u)" = 0 ]; then
  dpkg -i "$deb" >/dev/null
  [ "$(calconv 28 11 1929 | sed -n 1p)" = "julian day = 2425944" ] || fail "calconv from the DEB"
  man -w calconv >/dev/null || fail "man calconv"
  dpkg -r calconv >/dev/null
fi
echo "packaging checks passed"
