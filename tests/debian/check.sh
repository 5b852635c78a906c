#!/usr/bin/env bash
# The Debian packages, built and checked as a distribution builds and checks
# them, step by step:
#   build          dpkg-buildpackage -us -uc -b, running the suite
#   clean          debian/rules clean leaves the tree as it was: the source
#                  package made from it is the one made from a fresh copy
#   lintian        lintian --pedantic, info and experimental tags shown, on
#                  the .changes and the source package: no tag at all
#   reproducible   reprotest with its default variations: a build in a
#                  varied environment, without the suite (nocheck), gives
#                  the .deb files of the first build
#   cmake-package  libcalconv-dev's CMake package is the shared library's,
#                  and so is a consumer's link, with and without a pause
#                  between the two builds of debian/rules
#   bump           a new major version without a renamed library package
#                  stops the build (at its configure)
#   symbols        a patch release builds (with the pause above); one that
#                  loses a symbol, one whose symbols file lacks one, and one
#                  whose SONAME changed on its own stop: each is the patch
#                  release's tree changed and built again without its clean
#                  (-nc), so that only what the change touches is redone
#   i386, arm64    the documented cross builds, after the amd64 build in the
#                  same tree, each lintian clean
#   multiarch      the library and -dev packages of amd64 and i386 installed
#                  together, and consumers of each built, run and purged
#   testbed        a fresh chroot of this machine's suite, as a tarball
#   autopkgtest    the packages' own tests, in that testbed (-- chroot)
#   previous       the previous release's packages, built from its commit
#   piuparts       install and purge, and an upgrade from the previous
#                  release, in that testbed
# Six builds in all (the first, reprotest's, the patch release's, the two
# cross builds, the previous release's); the three stops build the patch
# release's tree again (-nc: the packages alone for the symbols file; what
# the change touches for the lost symbol and the SOVERSION). What waits on the
# network, or needs nothing of the first build, runs as a job beside the
# steps that do (testbed, bump, symbols, previous; then reproducible,
# autopkgtest and piuparts); each job's output, and its failure, is shown
# where the check awaits it.
#   tests/debian/check.sh [work folder]
# As root, on Debian 12 or 13 (amd64): it installs packages, adds the i386
# and arm64 architectures, and makes the testbed from the archive that apt
# uses. Needs: devscripts' and dpkg-dev's tools, debhelper, lintian,
# reprotest, faketime, disorderfs, autopkgtest, piuparts, debootstrap,
# crossbuild-essential-i386 and -arm64, git (with the project's history),
# and the build dependencies (apt-get build-dep ./).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-debian}
fail() { echo "debian check: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "needs root: it installs packages and adds architectures"
for tool in dpkg-buildpackage:dpkg-dev dch:devscripts dh:debhelper lintian:lintian autopkgtest:autopkgtest \
  reprotest:reprotest faketime:faketime disorderfs:disorderfs piuparts:piuparts debootstrap:debootstrap \
  i686-linux-gnu-g++:crossbuild-essential-i386 aarch64-linux-gnu-g++:crossbuild-essential-arm64 \
  pkg-config:pkg-config git:git readelf:binutils; do
  command -v "${tool%%:*}" >/dev/null || fail "needs ${tool%%:*} (Debian: ${tool#*:})"
done
[ "$(dpkg --print-architecture)" = amd64 ] || fail "runs on amd64, where i386 is the other architecture"
suite=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
[ -n "$suite" ] || fail "no VERSION_CODENAME in /etc/os-release, for the testbed"

step() { echo "--- debian: $1"; }

# Jobs: a function run in the background, its output kept in a file and
# shown, with its failure, by await. Where the check stops early, it waits
# for the jobs still running: each ends on its own, and piuparts, reprotest
# and autopkgtest, stopped, would leave their chroots and mounts behind.
declare -A job_pid=()
start() {  # start <name> <function>
  ( "$2" ) >"$work/$1.out" 2>&1 &
  job_pid[$1]=$!
}
await() {  # await <name>
  local status=0
  wait "${job_pid[$1]}" || status=$?
  unset "job_pid[$1]"
  [ "$status" = 0 ] || { cat "$work/$1.out" >&2; exit 1; }
  cat "$work/$1.out"
}
testbed=$work/testbed
unmount_testbed() {
  local m
  for m in proc dev; do
    if mountpoint -q "$testbed/$m" 2>/dev/null; then umount -l "$testbed/$m"; fi
  done
}
finish() {
  [ "${#job_pid[@]}" = 0 ] || {
    echo "debian check: waiting for the jobs still running (${!job_pid[*]}); their output is in $work/*.out" >&2
    wait "${job_pid[@]}" || true
  }
  unmount_testbed
}
trap finish EXIT

facts=$root/packaging/facts.sh
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
upstream=$("$facts" version)
[ "$version" = "$upstream-1" ] || [[ $version == "$upstream"-[0-9]* ]] ||
  fail "debian/changelog's version $version is not $upstream with a Debian revision"
library=$("$facts" library-package)
soname=$("$facts" soname)
arch_of() { dpkg-deb -f "$1" Architecture; }

# A copy of the project's tracked files, as a clean clone has them, in a
# folder of its own, with the upstream tarball beside it; dpkg-buildpackage
# leaves the packages there too. Both are taken once, at the start.
tarball='' snapshot=''
source_copy() {  # source_copy <folder>
  rm -rf "$1"
  mkdir -p "$1/calconv"
  tar -xf "$snapshot" -C "$1/calconv"
  ln -s "$tarball" "$1/calconv_$upstream.orig.tar.gz"
}
packages=$("$facts" packages)
# lintian as an archive's reviewer runs it: every tag it has shown, and the
# run fails on any that is neither fixed nor overridden with its reason in
# debian/*lintian-overrides. Debian 12's lintian knows the policy up to
# 4.6.2 and warns that the package follows a newer one (Debian 13's, which
# Debian 13's lintian checks).
lintian_clean() {  # lintian_clean <name> <.changes or .dsc...>
  local name=$1 status=0 suppress=(); shift
  [ "$suite" != bookworm ] || suppress=(--suppress-tags newer-standards-version)
  lintian --pedantic --display-info --display-experimental "${suppress[@]}" "$@" \
    >"$work/lintian-$name.raw" 2>&1 || status=$?
  { grep -v 'running with root privileges' "$work/lintian-$name.raw" || true; } | tee "$work/lintian-$name.txt"
  [ "$status" = 0 ] || fail "lintian ($name) failed with status $status"
  grep -v '^N:' "$work/lintian-$name.txt" | grep -E '^[EWIPXCO]:' &&
    fail "lintian ($name) reports tags that are neither fixed nor overridden (above)" || true
  echo "lintian $(lintian --version | cut -d' ' -f2) on $suite, $name: no tag"
}

testbed_job() {
  step testbed
  # A fresh chroot of this machine's suite (debootstrap, minbase), kept as a
  # tarball: each autopkgtest and piuparts run starts from it anew.
  python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=20)' \
    "$mirror/dists/$suite/Release" 2>/dev/null ||
    fail "the archive $mirror cannot be reached: the testbed needs it for a $suite chroot"
  rm -rf --one-file-system "$testbed"
  debootstrap --variant=minbase "$suite" "$testbed" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; fail "debootstrap $suite from $mirror failed"; }
  tar -C "$testbed" -czf "$work/testbed.tar.gz" .
  rm -rf --one-file-system "$testbed"
  echo "the testbed: $suite from $mirror, $(du -h "$work/testbed.tar.gz" | cut -f1)"
}

previous_job() {
  step previous
  # The previous release: the packages of the last commit at the version
  # before this one (debian/changelog's second entry), built from the history.
  local bump_commit release_commit at_previous
  at_previous="^project\\(calconv VERSION ${previous_upstream//./\\.}([^0-9.]|\$)"
  bump_commit=$(git -C "$root" log -1 --format=%H -G"$at_previous" -- CMakeLists.txt) ||
    fail "no history in $root: clone it whole, for the previous release"
  [ -n "$bump_commit" ] || fail "no commit in the history moves CMakeLists.txt off version $previous_upstream"
  release_commit=$(git -C "$root" rev-parse "$bump_commit^")
  git -C "$root" show "$release_commit:CMakeLists.txt" | grep -qE "$at_previous" ||
    fail "commit $release_commit is not at version $previous_upstream"
  rm -rf "$work/previous" "$work/previous-repo"
  mkdir -p "$work/previous/calconv" "$work/previous-repo"
  git -C "$root" archive "$release_commit" | tar -xf - -C "$work/previous/calconv"
  (cd "$work/previous/calconv" && dpkg-buildpackage -us -uc -b -Pnocheck) >"$work/previous/build.log" 2>&1 ||
    { tail -30 "$work/previous/build.log"; fail "the previous release $previous did not build"; }
  cp "$work"/previous/*.deb "$work/previous-repo/"
  (cd "$work/previous-repo" && dpkg-scanpackages . >Packages) 2>/dev/null
  echo "the previous release $previous, from commit ${release_commit:0:12}: $(cd "$work/previous-repo" && echo ./*.deb)"
}

bump_job() {
  step bump
  # A new major version names a new SONAME, so the library package must be
  # renamed with it; until it is, the build stops and says so.
  local next_major new
  source_copy "$work/bump"
  next_major=$(( $("$facts" major) + 1 ))
  sed -i "s/^project(calconv VERSION [0-9]*\\./project(calconv VERSION $next_major./" "$work/bump/calconv/CMakeLists.txt"
  new=$("$work/bump/calconv/packaging/facts.sh" version)
  sed -i "s/^calconv $upstream /calconv $new /" "$work/bump/calconv/NEWS"
  (cd "$work/bump/calconv" && DEBEMAIL="ci@calconv.invalid" DEBFULLNAME="calconv CI" \
    dch -v "$new-1" "A new major version." >/dev/null 2>&1)
  if (cd "$work/bump/calconv" && dpkg-buildpackage -us -uc -b -Pnocheck,nopython) >"$work/bump.log" 2>&1; then
    fail "a major version $new built with the package $library"
  fi
  grep -q "the library package is libcalconv${new%%.*} for this SONAME" "$work/bump.log" ||
    { tail "$work/bump.log"; fail "the bump stopped otherwise"; }
  echo "version $new without its library package stops the build: $(grep "the library package is" "$work/bump.log")"
}

# The patch release's number and tree, for the symbols job and the pause.
IFS=. read -r major minor patch <<<"$upstream"
patch_version=$major.$minor.$((patch + 1))
tree=$work/patch/calconv
symbols_job() {
  step symbols
  # A patch release builds as it is. Each of these stops it, and says why: its
  # symbols file lacks one that the library exports; it loses a symbol of the
  # earlier release (month_abbrevs, hidden); its SOVERSION changed without
  # the version.
  source_copy "$work/patch"
  sed -i "s/^project(calconv VERSION $upstream\$/project(calconv VERSION $patch_version/" "$tree/CMakeLists.txt"
  grep -qx "project(calconv VERSION $patch_version" "$tree/CMakeLists.txt" ||
    fail "the patch version was not raised in CMakeLists.txt"
  sed -i "s/^calconv $upstream /calconv $patch_version /" "$tree/NEWS"
  (cd "$tree" && DEBEMAIL="ci@calconv.invalid" DEBFULLNAME="calconv CI" \
    dch -v "$patch_version-1" "A patch release." >/dev/null 2>&1)
  # The pause of cmake-package: two seconds between the configures of the
  # two builds.
  sed -i '/^\tdh_auto_configure --builddirectory=build-static/i\	sleep 2' "$tree/debian/rules"
  grep -B1 'builddirectory=build-static' "$tree/debian/rules" | grep -q 'sleep 2' ||
    fail "the pause was not put between the two configures"
  patch_build() {  # patch_build <log name> [dpkg-buildpackage options...]
    local log=$1; shift
    (cd "$tree" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -Pnocheck,nopython "$@") >"$work/$log.log" 2>&1
  }
  patch_build patch || { tail -20 "$work/patch.log"; fail "the patch release $patch_version did not build"; }
  echo "the patch release $patch_version builds, with a pause between its two configures"
  # Each stop builds that tree again after one change, as a packager does
  # with dpkg-buildpackage -nc: make redoes what the change touches, and dh
  # redoes the whole build where its stamp is removed, or else the binary
  # packages alone (dh_makeshlibs among them).
  stops() {  # stops <name> <what> <pattern in the log>
    if patch_build "$1" -nc; then fail "a release that $2 built"; fi
    grep -q "$3" "$work/$1.log" || { tail -20 "$work/$1.log"; fail "the release that $2 stopped otherwise"; }
    echo "a release that $2 stops: $(grep -m1 "$3" "$work/$1.log")"
  }
  local header=$tree/calendar/include/calconv/calendar.h symbols_file=$tree/debian/$library.symbols
  cp "$symbols_file" "$work/symbols.kept"
  sed -i '/ calconv_month_abbrevs@Base /d' "$symbols_file"
  cmp -s "$symbols_file" "$work/symbols.kept" && fail "calconv_month_abbrevs was not dropped from the symbols file"
  stops unlisted-symbol "lacks calconv_month_abbrevs in its symbols file" 'some new symbols appeared'
  cp "$work/symbols.kept" "$symbols_file"
  cp "$header" "$work/calendar.h.kept"
  sed -i 's/^CALCONV_API extern const char\* const month_abbrevs\[12\];/extern const char* const month_abbrevs[12];/' "$header"
  cmp -s "$header" "$work/calendar.h.kept" && fail "month_abbrevs was not hidden"
  rm "$tree/debian/debhelper-build-stamp"
  stops lost-symbol "lost month_abbrevs" 'some symbols or patterns disappeared'
  cp "$work/calendar.h.kept" "$header"
  sed -i "s/^  SOVERSION \${PROJECT_VERSION_MAJOR}\$/  SOVERSION $((major + 1))/" "$tree/calendar/CMakeLists.txt"
  grep -q "^  SOVERSION $((major + 1))\$" "$tree/calendar/CMakeLists.txt" || fail "the SOVERSION was not changed"
  rm "$tree/debian/debhelper-build-stamp"
  stops soversion "changed its SOVERSION alone" "the library's SONAME is 'libcalconv.so.$((major + 1))'"
}

reproducible_job() {
  step reproducible
  # reprotest, Debian's, with its default variations (the time with faketime,
  # the build path, the file order with disorderfs, the user, the locale, the
  # time zone, the number of CPUs, the kernel, ...): a build in a varied
  # environment must give the .deb files of the first build, its control
  # (--control-build). It skips the suite, which must not change the
  # packages.
  # The host and domain names are varied in a user namespace, which Linux
  # does not make inside a chroot (as in the fresh Debian 13 machine): there
  # that one variation is left out, and the check says so.
  local vary=()
  if ! unshare -r --uts true 2>/dev/null; then
    vary=(--vary=-domain_host)
    echo "no user namespace here (a chroot?): reprotest leaves out the variation domain_host"
  fi
  (cd "$work/reprotest/calconv" && DEB_BUILD_OPTIONS=nocheck reprotest "${vary[@]}" \
    --control-build="$work/reprotest/control" --store-dir="$work/reprotest/out" . -- null) \
    >"$work/reprotest.log" 2>&1 || { tail -60 "$work/reprotest.log"; fail "reprotest failed or found differences"; }
  grep -E '^Reproduction successful|=+ Reproduction successful' "$work/reprotest.log" ||
    { tail -30 "$work/reprotest.log"; fail "reprotest did not report a reproduction"; }
  grep -iE '^(INFO|WARNING).*vary|varying|^   [a-z_]+:' "$work/reprotest.log" | head -20 || true
}

autopkgtest_job() {
  step autopkgtest
  # As doc/packaging.md gives it, from a copy of the source folder with the
  # packages beside it, in the testbed unpacked anew (-- chroot, as root):
  # only what debian/tests/control names is installed there.
  local passed
  source_copy "$work/autopkgtest"
  cp -l "$work/a/"*_"${version}"_amd64.deb "$work/autopkgtest/"
  trap unmount_testbed EXIT
  mkdir -p "$testbed"
  tar -C "$testbed" -xzf "$work/testbed.tar.gz"
  cp /etc/resolv.conf "$testbed/etc/resolv.conf"
  for m in proc dev; do mount --bind "/$m" "$testbed/$m"; done
  (cd "$work/autopkgtest/calconv" && autopkgtest -B . ../calconv_"${version}"_amd64.deb ../libcalconv*_"${version}"_amd64.deb \
    ../python3-calconv_"${version}"_amd64.deb -- chroot "$testbed") \
    >"$work/autopkgtest.log" 2>&1 || { tail -60 "$work/autopkgtest.log"; fail "autopkgtest failed"; }
  unmount_testbed
  rm -rf --one-file-system "$testbed"
  passed=$(grep -E '^(report|consumers|python) +PASS' "$work/autopkgtest.log" | sort -u)
  echo "$passed"
  [ "$(wc -l <<<"$passed")" = 3 ] || { tail -60 "$work/autopkgtest.log"; fail "autopkgtest did not pass its three tests"; }
}

piuparts_job() {
  step piuparts
  # Install and purge this release; then install the previous one from its
  # repository, upgrade to this one, and purge.
  piuparts --distribution "$suite" --mirror "$mirror main" --basetgz "$work/testbed.tar.gz" \
    --bindmount "$work/previous-repo" --extra-repo "deb [trusted=yes] file://$work/previous-repo ./" \
    --log-file "$work/piuparts.log" "$work/a/calconv_${version}_amd64.deb" \
    "$work/a/${library}_${version}_amd64.deb" "$work/a/libcalconv-dev_${version}_amd64.deb" \
    "$work/a/python3-calconv_${version}_amd64.deb" >/dev/null 2>&1 || { tail -40 "$work/piuparts.log"; fail "piuparts failed (log above)"; }
  grep -E 'PASS|apt-cache knows' "$work/piuparts.log"
  grep -q 'PASS: Installation, upgrade and purging tests' "$work/piuparts.log" ||
    fail "piuparts did not test the upgrade from $previous"
}

rm -rf "$work"
mkdir -p "$work"
snapshot=$work/tree.tar
git -C "$root" ls-files -z | (cd "$root" && tar --null -T - -cf "$snapshot")
tarball=$("$root/packaging/source-tarball.sh" "$work")
"$root/tests/debian_mirror_test.sh" || fail "tests/debian_mirror.sh misreads apt's sources"
mirror=$("$root/tests/debian_mirror.sh") || fail "no Debian archive in apt's sources for the testbed"
previous=$(dpkg-parsechangelog -l "$root/debian/changelog" -o 1 -c 1 -S Version)
[ -n "$previous" ] || fail "debian/changelog names no previous release"
previous_upstream=${previous%-*}
# Whatever an earlier run that stopped left mounted in the testbed.
unmount_testbed
start testbed testbed_job

step build
# The documented build commands (doc/packaging.md), as written, in a copy of the tree.
deps=$("$root/tests/readme/block.sh" debian-deps)
build_command=$("$root/tests/readme/block.sh" debian-build)
[ -n "$deps" ] && [ -n "$build_command" ] || fail "doc/packaging.md lacks the blocks debian-deps and debian-build"
source_copy "$work/a"
(cd "$work/a/calconv" && bash -euc "$deps") >"$work/a/deps.log" 2>&1 ||
  { tail -20 "$work/a/deps.log"; fail "the README's command failed: $deps"; }
# The other builds need the build dependencies that this installed.
start previous previous_job
start bump bump_job
start symbols symbols_job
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
# reprotest's control: the packages of this build, laid out as reprotest
# keeps a build's, taken before the cross builds add theirs.
source_copy "$work/reprotest"
mkdir -p "$work/reprotest/control/source-root"
cp -l "$work/a/"*_"${version}"_amd64.deb "$work/reprotest/control/"
start reproducible reproducible_job

step clean
# After the build, clean; then the tree is a fresh copy's, file for file,
# and its source package is the one made from a fresh copy.
(cd "$work/a/calconv" && debian/rules clean) >"$work/clean.log" 2>&1 ||
  { tail -20 "$work/clean.log"; fail "debian/rules clean failed"; }
source_copy "$work/source"
diff -r "$work/source/calconv" "$work/a/calconv" >"$work/clean.diff" 2>&1 ||
  { head -20 "$work/clean.diff"; fail "debian/rules clean left the tree other than a fresh copy (above)"; }
(cd "$work/source" && dpkg-source -b calconv) >"$work/source.log" 2>&1 ||
  { cat "$work/source.log"; fail "dpkg-source -b failed on a fresh copy"; }
mkdir -p "$work/after-clean"
(cd "$work/a" && dpkg-source -b calconv && mv "calconv_$version".* "$work/after-clean/") \
  >"$work/source-after-clean.log" 2>&1 ||
  { cat "$work/source-after-clean.log"; fail "dpkg-source -b failed after the build and clean"; }
for f in "$work/source/calconv_$version".*; do
  cmp "$f" "$work/after-clean/$(basename "$f")" ||
    fail "$(basename "$f") differs between a fresh copy and one built and cleaned"
done
grep -qx '3.0 (quilt)' "$work/a/calconv/debian/source/format" || fail "the source format is not 3.0 (quilt)"
echo "after the build and clean, the source package is a fresh copy's: $(cd "$work/source" && echo calconv_"$version".*)"

await testbed
start autopkgtest autopkgtest_job
await previous
start piuparts piuparts_job

step lintian
lintian_clean amd64 "$changes" "$work/source/calconv_${version}.dsc"

step cmake-package
# dpkg, once the lock that apt and dpkg take first is free: other work on the
# machine may hold it for a while, and dpkg alone then fails at once (apt-get
# waits, but takes seconds more for each call).
dpkg_waiting() {
  python3 -c 'import fcntl, os, subprocess, sys
with open("/var/lib/dpkg/lock-frontend", "w") as lock:
    fcntl.lockf(lock, fcntl.LOCK_EX)
    sys.exit(subprocess.call(["dpkg"] + sys.argv[1:], env=dict(os.environ, DPKG_FRONTEND_LOCKED="1")))' "$@"
}
# libcalconv-dev, installed, must offer the shared library through its
# CMake package whatever the two builds' timing: built as above, and built
# with a pause of two seconds between the configures of the two builds (the
# patch release's build, of the symbols job).
dev_check() {  # dev_check <folder with the packages> <their version> <name>
  local folder=$1 v=$2 name=$3 targets
  dpkg_waiting -i "$folder/${library}_${v}_amd64.deb" "$folder/libcalconv-dev_${v}_amd64.deb" >/dev/null
  targets=$(cat /usr/lib/x86_64-linux-gnu/cmake/calconv/calconvTargets.cmake)
  grep -q 'add_library(calconv::calendar SHARED IMPORTED)' <<<"$targets" ||
    fail "$name: libcalconv-dev's CMake package does not name the shared library: $(grep add_library <<<"$targets")"
  rm -rf "$work/cmake-consumer-$name"
  cmake -S "$root/tests/package" -B "$work/cmake-consumer-$name" >/dev/null
  cmake --build "$work/cmake-consumer-$name" >/dev/null
  "$work/cmake-consumer-$name/consumer" >/dev/null
  readelf -d "$work/cmake-consumer-$name/consumer" | grep -q "NEEDED.*\\[$soname\\]" ||
    fail "$name: the CMake consumer did not link $soname"
  [ -f /usr/lib/x86_64-linux-gnu/libcalconv.a ] || fail "$name: libcalconv-dev has no libcalconv.a"
  dpkg_waiting --purge libcalconv-dev "$library" >/dev/null
  echo "$name: the CMake package names the shared library, and a consumer links $soname"
}
dev_check "$work/a" "$version" "as built"
await symbols
dev_check "$work/patch" "$patch_version-1" "with a pause"
await bump

# The documented cross builds, as written, in the tree of the amd64 build
# above (its clean step must leave nothing of that build behind), each
# lintian clean. The profile nopython leaves the Python module out.
cross_packages=$(tr ' ' '\n' <<<"$packages" | grep -v '^python3-' | tr '\n' ' ')
for a in i386:i386-linux-gnu:32-bit arm64:aarch64-linux-gnu:ARM\ aarch64; do
  IFS=: read -r arch triplet bits <<<"$a"
  step "$arch"
  command=$("$root/tests/readme/block.sh" "debian-$arch")
  [ -n "$command" ] || fail "doc/packaging.md lacks the block debian-$arch"
  (cd "$work/a/calconv" && bash -euc "$command") >"$work/$arch.log" 2>&1 ||
    { tail -40 "$work/$arch.log"; fail "the documented $arch cross build failed after the amd64 build: $command"; }
  ! grep -q 'tests passed' "$work/$arch.log" || fail "the suite ran under nocheck"
  for p in $cross_packages; do
    deb=$work/a/${p}_${version}_$arch.deb
    [ -f "$deb" ] && [ "$(arch_of "$deb")" = "$arch" ] || fail "no $arch package $p"
  done
  dpkg-deb -x "$work/a/${library}_${version}_$arch.deb" "$work/$arch-library"
  file -L "$work/$arch-library/usr/lib/$triplet/$soname" | grep -q "$bits" ||
    fail "the $arch library is not in /usr/lib/$triplet or not a $bits library"
  for p in $cross_packages; do
    echo "$p:$arch: $(dpkg-deb -f "$work/a/${p}_${version}_$arch.deb" Depends)"
  done
  lintian_clean "$arch" "$work/a/calconv_${version}_$arch.changes"
done

step multiarch
# From a machine with none of the packages installed, whatever an earlier
# run that stopped left.
installed=$({ dpkg-query -W -f '${db:Status-Abbrev} ${Package}:${Architecture}\n' 'calconv*' \
  'libcalconv*' 'python3-calconv*' 2>/dev/null || true; } | awk '$1 !~ /^un/ { print $NF }')
# shellcheck disable=SC2086  # one word a package
[ -z "$installed" ] || dpkg_waiting --purge $installed >/dev/null
dpkg_waiting -i "$work/a/${library}_${version}_amd64.deb" "$work/a/${library}_${version}_i386.deb" \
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
dpkg_waiting --purge libcalconv-dev:amd64 libcalconv-dev:i386 "$library:amd64" "$library:i386" >/dev/null

await reproducible
await autopkgtest
await piuparts

echo "Debian packaging checks passed"
