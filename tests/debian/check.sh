#!/usr/bin/env bash
# The Debian packages, built and checked as a distribution builds and checks
# them, step by step (each needs the build of the first):
#   build          dpkg-buildpackage -us -uc -b, running the suite
#   lintian        lintian --pedantic on the .changes: no error or warning
#   reproducible   a second build in another folder, by debuild: the same
#                  .deb files
#   bump           a new major version without a renamed library package
#                  stops the build
#   symbols        a patch release builds; one that loses a symbol stops
#   i386           the documented cross build for i386, after the amd64 build
#                  in the same tree
#   multiarch      the library and -dev packages of amd64 and i386 installed
#                  together, and consumers of each built, run and purged
#   autopkgtest    the packages' own tests, on this machine (-- null)
#   piuparts       install and purge in a fresh chroot of this machine's suite
#   tests/debian/check.sh [work folder]
# As root, on Debian 12 (amd64): it installs packages, adds the i386
# architecture, and piuparts fetches a chroot from the archive that apt uses.
# Needs: devscripts' and dpkg-dev's tools, debhelper, lintian, autopkgtest,
# piuparts, debootstrap, crossbuild-essential-i386, and the build
# dependencies (apt-get build-dep ./).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-debian}
fail() { echo "debian check: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "needs root: it installs packages and adds the i386 architecture"
for tool in dpkg-buildpackage:dpkg-dev debuild:devscripts dh:debhelper lintian:lintian autopkgtest:autopkgtest \
  piuparts:piuparts debootstrap:debootstrap i686-linux-gnu-g++:crossbuild-essential-i386 \
  pkg-config:pkg-config; do
  command -v "${tool%%:*}" >/dev/null || fail "needs ${tool%%:*} (Debian: ${tool#*:})"
done
[ "$(dpkg --print-architecture)" = amd64 ] || fail "runs on amd64, where i386 is the other architecture"

step() { echo "--- debian: $1"; }

facts=$root/packaging/facts.sh
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
library=$("$facts" library-package)
arch_of() { dpkg-deb -f "$1" Architecture; }

# A copy of the project's tracked files, as a clean clone has them, in a
# folder of its own; dpkg-buildpackage leaves the packages beside it.
source_copy() {  # source_copy <folder>
  rm -rf "$1"
  mkdir -p "$1/calconv"
  git -C "$root" ls-files -z | (cd "$root" && tar --null -T - -cf -) | tar -xf - -C "$1/calconv"
}
build() {  # build <folder> <dpkg-buildpackage options...>
  local folder=$1; shift
  source_copy "$folder"
  (cd "$folder/calconv" && dpkg-buildpackage -us -uc -b "$@") >"$folder/build.log" 2>&1 ||
    { tail -40 "$folder/build.log"; fail "dpkg-buildpackage $* failed in $folder (log above)"; }
}
packages=$("$facts" packages)

step build
rm -rf "$work"
mkdir -p "$work"
# The documented build commands (doc/packaging.md), as written, in a copy of the tree.
deps=$("$root/tests/readme/block.sh" debian-deps)
build_command=$("$root/tests/readme/block.sh" debian-build)
[ -n "$deps" ] && [ -n "$build_command" ] || fail "doc/packaging.md lacks the blocks debian-deps and debian-build"
source_copy "$work/a"
(cd "$work/a/calconv" && bash -euc "$deps") >"$work/a/deps.log" 2>&1 ||
  { tail -20 "$work/a/deps.log"; fail "the README's command failed: $deps"; }
(cd "$work/a/calconv" && bash -euc "$build_command") >"$work/a/build.log" 2>&1 ||
  { tail -40 "$work/a/build.log"; fail "the README's command failed: $build_command"; }
grep -q 'tests passed' "$work/a/build.log" || fail "the suite did not run at build time"
changes=$work/a/calconv_${version}_amd64.changes
[ -f "$changes" ] || fail "no $changes"
for p in $packages calconv-dbgsym "$library-dbgsym"; do
  deb=$work/a/${p}_${version}_amd64.deb
  [ -f "$deb" ] || fail "no package $p"
  echo "$p: $(dpkg-deb -f "$deb" Section Multi-Arch Depends | tr '\n' ' ')"
  dpkg-deb -c "$deb" | awk '{print "  " $6}' | grep -v '/$' || true
done

step lintian
# The binary packages, from the .changes, and the source package, made from
# a clean copy of the tree.
source_copy "$work/source"
(cd "$work/source" && dpkg-source -b calconv >/dev/null)
status=0
# Debian 12's lintian knows the policy up to 4.6.2 and warns of the newer
# one that the package follows (Debian 13's); it finds nothing else.
lintian --fail-on error,warning --display-info --pedantic --info --suppress-tags newer-standards-version "$changes" \
  "$work/source/calconv_${version}.dsc" >"$work/lintian.raw" 2>&1 || status=$?
{ grep -v 'running with root privileges' "$work/lintian.raw" || true; } | tee "$work/lintian.txt"
[ "$status" = 0 ] || fail "lintian found errors or warnings (status $status)"
# Every tag left is overridden with its reason in debian/*.lintian-overrides.
grep -v '^N:' "$work/lintian.txt" | grep -E '^[EWIPX]:' &&
  fail "lintian reports tags that are neither fixed nor overridden (above)" || true

step reproducible
# The second build by debuild, the packager's wrapper (lintian ran above).
source_copy "$work/b-somewhere-else"
(cd "$work/b-somewhere-else/calconv" && debuild --no-lintian -us -uc -b) \
  >"$work/b-somewhere-else/build.log" 2>&1 ||
  { tail -40 "$work/b-somewhere-else/build.log"; fail "debuild failed in $work/b-somewhere-else (log above)"; }
for deb in "$work"/a/*.deb; do
  cmp "$deb" "$work/b-somewhere-else/$(basename "$deb")" ||
    fail "$(basename "$deb") differs between two builds of the same tree"
done
echo "the same .deb files from $work/a and $work/b-somewhere-else"

step bump
# A new major version names a new SONAME, so the library package must be
# renamed with it; until it is, the build stops and says so.
source_copy "$work/bump"
next_major=$(( $("$facts" major) + 1 ))
sed -i "s/^project(calconv VERSION [0-9]*\\./project(calconv VERSION $next_major./" "$work/bump/calconv/CMakeLists.txt"
new=$("$work/bump/calconv/packaging/facts.sh" version)
sed -i "s/^calconv $version /calconv $new /" "$work/bump/calconv/NEWS"
(cd "$work/bump/calconv" && DEBEMAIL="ci@calconv.invalid" DEBFULLNAME="calconv CI" \
  dch -v "$new" "A new major version." >/dev/null 2>&1)
if (cd "$work/bump/calconv" && dpkg-buildpackage -us -uc -b -Pnocheck) >"$work/bump.log" 2>&1; then
  fail "a major version $new built with the package $library"
fi
grep -q "the library package is libcalconv${new%%.*} for this SONAME" "$work/bump.log" ||
  { tail "$work/bump.log"; fail "the bump stopped otherwise"; }
echo "version $new without its library package stops the build: $(grep "the library package is" "$work/bump.log")"

step symbols
# A patch release builds as it is; if it loses a symbol of the earlier
# release (here month_abbrevs, hidden), the symbols file stops the build.
source_copy "$work/patch"
tree=$work/patch/calconv
IFS=. read -r major minor patch <<<"$version"
patch_version=$major.$minor.$((patch + 1))
sed -i "s/^project(calconv VERSION $version\$/project(calconv VERSION $patch_version/" "$tree/CMakeLists.txt"
grep -qx "project(calconv VERSION $patch_version" "$tree/CMakeLists.txt" ||
  fail "the patch version was not raised in CMakeLists.txt"
sed -i "s/^calconv $version /calconv $patch_version /" "$tree/NEWS"
(cd "$tree" && DEBEMAIL="ci@calconv.invalid" DEBFULLNAME="calconv CI" \
  dch -v "$patch_version" "A patch release." >/dev/null 2>&1)
(cd "$tree" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -Pnocheck) >"$work/patch.log" 2>&1 ||
  { tail -20 "$work/patch.log"; fail "the patch release $patch_version did not build"; }
echo "the patch release $patch_version builds"
sed -i 's/^CALCONV_API extern const char\* const month_abbrevs\[12\];/extern const char* const month_abbrevs[12];/' \
  "$tree/calendar/include/calconv/calendar.h"
if (cd "$tree" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -Pnocheck) \
  >"$work/lost-symbol.log" 2>&1; then
  fail "a release that lost month_abbrevs built"
fi
grep -q 'some symbols or patterns disappeared' "$work/lost-symbol.log" ||
  { tail -20 "$work/lost-symbol.log"; fail "the lost symbol stopped the build otherwise"; }
echo "losing a symbol stops the build: $(grep -m1 'disappeared' "$work/lost-symbol.log")"

step i386
# The documented cross build, as written, in the tree of the amd64 build
# above: its clean step must leave nothing of that build behind.
i386_command=$("$root/tests/readme/block.sh" debian-i386)
[ -n "$i386_command" ] || fail "doc/packaging.md lacks the block debian-i386"
(cd "$work/a/calconv" && bash -euc "$i386_command") >"$work/i386.log" 2>&1 ||
  { tail -40 "$work/i386.log"; fail "the documented i386 cross build failed after the amd64 build: $i386_command"; }
! grep -q 'tests passed' "$work/i386.log" || fail "the suite ran under nocheck"
# The profile nopython leaves the Python module out of the cross build.
cross_packages=$(tr ' ' '\n' <<<"$packages" | grep -v '^python3-' | tr '\n' ' ')
for p in $cross_packages; do
  deb=$work/a/${p}_${version}_i386.deb
  [ -f "$deb" ] && [ "$(arch_of "$deb")" = i386 ] || fail "no i386 package $p"
done
grep -q "usr/lib/i386-linux-gnu/$("$facts" soname)" <<<"$(dpkg-deb -c "$work/a/${library}_${version}_i386.deb")" ||
  fail "the i386 library is not in /usr/lib/i386-linux-gnu"
for p in $cross_packages; do
  echo "$p:i386: $(dpkg-deb -f "$work/a/${p}_${version}_i386.deb" Depends)"
done

step multiarch
# From a machine with none of the packages installed, whatever an earlier
# run that stopped left.
installed=$({ dpkg-query -W -f '${db:Status-Abbrev} ${Package}:${Architecture}\n' 'calconv*' \
  'libcalconv*' 'python3-calconv*' 2>/dev/null || true; } | awk '$1 !~ /^un/ { print $NF }')
# shellcheck disable=SC2086  # one word a package
[ -z "$installed" ] || dpkg --purge $installed >/dev/null
dpkg -i "$work/a/${library}_${version}_amd64.deb" "$work/a/${library}_${version}_i386.deb" \
  "$work/a/libcalconv-dev_${version}_amd64.deb" "$work/a/libcalconv-dev_${version}_i386.deb" >/dev/null
for p in "$library:amd64" "$library:i386" libcalconv-dev:amd64 libcalconv-dev:i386; do
  grep -qx 'Status: install ok installed' <<<"$(dpkg -s "$p" 2>/dev/null)" || fail "$p is not installed"
done
consumer=$root/tests/package
for a in amd64:g++:x86_64-linux-gnu i386:i686-linux-gnu-g++:i386-linux-gnu; do
  IFS=: read -r name cxx triplet <<<"$a"
  cmake -S "$consumer" -B "$work/consumer-$name" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
  cmake --build "$work/consumer-$name" >/dev/null
  grep -q "$([ "$name" = i386 ] && echo 32-bit || echo 64-bit)" <<<"$(file -L "$work/consumer-$name/consumer")" ||
    fail "the $name consumer is not a $name program"
  "$work/consumer-$name/consumer"
  # shellcheck disable=SC2046
  "$cxx" -std=c++11 "$consumer/consumer.cpp" \
    $(PKG_CONFIG_LIBDIR=/usr/lib/$triplet/pkgconfig pkg-config --cflags --libs calconv) \
    -o "$work/pkg-config-consumer-$name"
  "$work/pkg-config-consumer-$name"
done
dpkg --purge libcalconv-dev:amd64 libcalconv-dev:i386 "$library:amd64" "$library:i386" >/dev/null

step autopkgtest
# As doc/packaging.md gives it, from the source folder.
(cd "$work/a/calconv" && autopkgtest -B . ../calconv_*_amd64.deb ../libcalconv*_amd64.deb \
  ../python3-calconv_*_amd64.deb -- null) \
  >"$work/autopkgtest.log" 2>&1 || { cat "$work/autopkgtest.log"; fail "autopkgtest failed"; }
passed=$(grep -E '^(report|consumers|python) +PASS' "$work/autopkgtest.log" | sort -u)
echo "$passed"
[ "$(wc -l <<<"$passed")" = 3 ] || { cat "$work/autopkgtest.log"; fail "autopkgtest did not pass its three tests"; }
# shellcheck disable=SC2086  # one word a package
dpkg --purge calconv-dbgsym "$library-dbgsym" $packages >/dev/null 2>&1 || true

step piuparts
mirror=$("$root/tests/debian_mirror.sh") || fail "no Debian archive in apt's sources for piuparts' chroot"
suite=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
[ -n "$suite" ] || fail "no VERSION_CODENAME in /etc/os-release, for piuparts' chroot"
python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=20)' \
  "$mirror/dists/$suite/Release" 2>/dev/null ||
  fail "the archive $mirror cannot be reached: piuparts needs it for a $suite chroot"
piuparts --distribution "$suite" --mirror "$mirror main" --no-upgrade-test \
  --log-file "$work/piuparts.log" "$work/a/calconv_${version}_amd64.deb" \
  "$work/a/${library}_${version}_amd64.deb" "$work/a/libcalconv-dev_${version}_amd64.deb" \
  "$work/a/python3-calconv_${version}_amd64.deb" >/dev/null 2>&1 || { tail -40 "$work/piuparts.log"; fail "piuparts failed (log above)"; }
grep -E 'PASS' "$work/piuparts.log" | tail -1

echo "Debian packaging checks passed"
