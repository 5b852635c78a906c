#!/usr/bin/env bash
# The Debian packages, built and checked as a distribution builds and checks
# them, step by step:
#   build          dpkg-buildpackage -us -uc -b, running the suite
#   clean          debian/rules clean leaves the tree, and so the source
#                  package, as a fresh copy has them
#   lintian        lintian --pedantic, info and experimental tags shown, on
#                  the .changes and the source package: no tag at all
#   reproducible   reprotest, default variations, nocheck (the suite must
#                  not change the packages): the first build's .deb files
#   bump           a new major version, its library package not renamed, stops
#   symbols        a patch release builds (with a pause between the two
#                  builds of debian/rules); one that loses a symbol, lacks
#                  one in its symbols file, or changed its SONAME alone stops
#   cmake-package  libcalconv-dev's CMake package and a consumer's link are
#                  the shared library's, for the patch release (the pause)
#   i386, arm64    the documented cross builds, after the amd64 build in the
#                  same tree, each lintian clean
#   multiarch      the same for the first build, its library and -dev
#                  packages of amd64 and i386 installed together, with
#                  python3-calconv: each supported Python imports it, with
#                  its own extension file, and importlib.metadata finds it
#   testbed        a fresh chroot of this machine's suite, as a tarball
#   autopkgtest    the packages' own tests, in that testbed (-- chroot)
#   previous       the previous release's packages, built from its commit
#   piuparts       install, purge, and the upgrade from the previous release
# Six builds (the first, reprotest's, the patch release's, the two cross
# builds, the previous release's), and the stops' partial ones; what waits
# on the network, or needs nothing of the first build, runs as a job.
#   tests/debian/check.sh [work folder]
# As root, on Debian 12 or 13 (amd64), with the project's git history and
# the debian leg's packages (.ci/legs): it installs packages, adds the i386
# and arm64 architectures, and makes the testbed from apt's archive.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-debian}
fail() { echo "debian check: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "needs root: it installs packages and adds architectures"
[ "$(dpkg --print-architecture)" = amd64 ] || fail "runs on amd64, where i386 is the other architecture"
suite=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
[ -n "$suite" ] || fail "no VERSION_CODENAME in /etc/os-release, for the testbed"

step() { echo "--- debian: $1"; }
block() { "$root/tests/readme/block.sh" "$1" | grep . || fail "doc/packaging.md lacks the block $1"; }
# logged <log> <what failed> <command...>: the output kept, its end shown
# where the command fails.
logged() {
  local log=$1 what=$2; shift 2
  "$@" >"$log" 2>&1 || { tail -40 "$log"; fail "$what"; }
}

# Jobs: <step>_job run in the background, its output shown, with its
# failure, where the check awaits it. Where the check stops early, it waits
# for the jobs still running: piuparts, reprotest and autopkgtest, stopped,
# would leave their chroots and mounts behind.
declare -A job_pid=()
start() {  # start <step>
  ( step "$1"; "$1_job" ) >"$work/$1.out" 2>&1 &
  job_pid[$1]=$!
}
await() {  # await <step>
  wait "${job_pid[$1]}" || { cat "$work/$1.out"; fail "the step $1 failed (above)"; }
  cat "$work/$1.out"
}
testbed=$work/testbed
unmount_testbed() { umount -l "$testbed/proc" "$testbed/dev" 2>/dev/null || true; }
finish() {
  [ -z "$(jobs -pr)" ] || echo "debian check: waiting for the jobs still running ($work/*.out)" >&2
  wait
  unmount_testbed
}
trap finish EXIT

facts=$root/packaging/facts.sh
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
upstream=$("$facts" version)
[[ $version == "$upstream"-[0-9]* ]] ||
  fail "debian/changelog's version $version is not $upstream with a Debian revision"
IFS=. read -r major minor patch <<<"$upstream"
library=$("$facts" library-package)
soname=$("$facts" soname)
packages=$("$facts" packages)

# A copy of the tracked files, as a clean clone has them, with the upstream
# tarball beside it (and then the packages); both are taken at the start.
source_copy() {  # source_copy <folder>
  mkdir -p "$1/calconv"
  tar -xf "$snapshot" -C "$1/calconv"
  ln -s "$tarball" "$1/calconv_$upstream.orig.tar.gz"
}
# The packages of a tree other than the first, without the suite or Python.
nocheck_build() {  # nocheck_build <tree> [dpkg-buildpackage options...]
  env -C "$1" dpkg-buildpackage -us -uc -b -Pnocheck,nopython "${@:2}"
}
stops() {  # stops <tree> <log name> <what it does> <why, in the log>
  local log=$work/$2.log
  if nocheck_build "$1" -nc >"$log" 2>&1; then fail "a release that $3 built"; fi
  grep -q "$4" "$log" || { tail -20 "$log"; fail "the release that $3 stopped otherwise"; }
  echo "a release that $3 stops: $(grep -m1 "$4" "$log")"
}
release() {  # release <folder> <version> <changelog entry>: a copy at that version
  local tree=$1/calconv
  source_copy "$1"
  sed -i "s/^project(calconv VERSION $upstream\$/project(calconv VERSION $2/" "$tree/CMakeLists.txt"
  [ "$("$tree/packaging/facts.sh" version)" = "$2" ] || fail "the version was not raised to $2 in CMakeLists.txt"
  sed -i "s/^calconv $upstream /calconv $2 /" "$tree/NEWS"
  (cd "$tree" && DEBEMAIL="ci@calconv.invalid" DEBFULLNAME="calconv CI" dch -v "$2-1" "$3" >/dev/null 2>&1)
}
plant() {  # plant <file> <sed script>: a fault, which must change the file
  cp "$1" "$work/$(basename "$1").kept"
  sed -i "$2" "$1"
  ! cmp -s "$1" "$work/$(basename "$1").kept" || fail "$2 did not change $1"
}
# lintian as an archive's reviewer runs it: any tag shown fails, unless
# fixed or overridden with its reason in debian/*lintian-overrides. Debian
# 12's lintian knows the policy only up to 4.6.2 (Debian 13's is newer).
lintian_clean() {  # lintian_clean <name> <.changes or .dsc...>
  local name=$1 suppress=(); shift
  [ "$suite" != bookworm ] || suppress=(--suppress-tags newer-standards-version)
  lintian --pedantic --display-info --display-experimental "${suppress[@]}" "$@" 2>&1 |
    sed '/running with root privileges/d' | tee "$work/lintian-$name.txt" ||
    fail "lintian ($name) failed with status ${PIPESTATUS[0]}"
  ! grep -E '^[EWIPXCO]:' "$work/lintian-$name.txt" ||
    fail "lintian ($name) reports tags that are neither fixed nor overridden (above)"
  echo "lintian $(lintian --version | cut -d' ' -f2) on $suite, $name: no tag"
}

testbed_job() {
  # A fresh chroot of this machine's suite (debootstrap, minbase), in which
  # autopkgtest runs, and kept as a tarball, from which piuparts starts.
  logged "$work/debootstrap.log" "debootstrap $suite from $mirror failed" \
    debootstrap --variant=minbase "$suite" "$testbed" "$mirror"
  tar -C "$testbed" -czf "$work/testbed.tar.gz" .
  echo "the testbed: $suite from $mirror, $(du -h "$work/testbed.tar.gz" | cut -f1)"
}

previous_job() {
  # The last commit at debian/changelog's second version, its packages in a
  # repository of their own, without the tree: piuparts walks what it mounts.
  local release_commit at_previous
  at_previous="^project\\(calconv VERSION ${previous_upstream//./\\.}([^0-9.]|\$)"
  # The parent of the commit that moves CMakeLists.txt off that version.
  release_commit=$(git -C "$root" log -1 --format=%P -G"$at_previous" -- CMakeLists.txt) && [ -n "$release_commit" ] ||
    fail "no commit in the history of $root moves CMakeLists.txt off version $previous_upstream: clone it whole"
  git -C "$root" show "$release_commit:CMakeLists.txt" | grep -qE "$at_previous" ||
    fail "commit $release_commit is not at version $previous_upstream"
  mkdir -p "$work/previous/calconv"
  git -C "$root" archive "$release_commit" | tar -xf - -C "$work/previous/calconv"
  logged "$work/previous/build.log" "the previous release $previous did not build" \
    nocheck_build "$work/previous/calconv"
  rm -rf "$work/previous/calconv"
  (cd "$work/previous" && dpkg-scanpackages . >Packages) 2>/dev/null
  echo "the previous release $previous, from commit ${release_commit:0:12}: $(cd "$work/previous" && echo ./*.deb)"
}

bump_job() {
  # A new major version names a new SONAME, so the library package must be
  # renamed with it; until it is, the build stops and says so.
  local new=$((major + 1)).0.0
  release "$work/bump" "$new" "A new major version."
  stops "$work/bump/calconv" bump "is $new without a renamed library package" \
    "the library package is libcalconv$((major + 1)) for this SONAME"
}

# The patch release's number and tree, for the symbols job and the pause.
patch_version=$major.$minor.$((patch + 1))
tree=$work/patch/calconv
symbols_job() {
  # The pause: two seconds between the configures of the two builds. Each
  # stop builds the tree again after one change, as a packager does with
  # dpkg-buildpackage -nc: make redoes what the change touches, and dh the
  # whole build where its stamp is removed, or else the binary packages
  # alone (dh_makeshlibs among them).
  release "$work/patch" "$patch_version" "A patch release."
  plant "$tree/debian/rules" '/^\tdh_auto_configure --builddirectory=build-static/i\	sleep 2'
  logged "$work/patch.log" "the patch release $patch_version did not build" nocheck_build "$tree"
  echo "the patch release $patch_version builds, with a pause between its two configures"
  local symbols=$tree/debian/$library.symbols header=$tree/calendar/include/calconv/calendar.h
  plant "$symbols" '/ calconv_month_abbrevs@Base /d'
  stops "$tree" unlisted-symbol "lacks calconv_month_abbrevs in its symbols file" 'some new symbols appeared'
  cp "$work/$library.symbols.kept" "$symbols"
  plant "$header" 's/^CALCONV_API \(extern const char\* const month_abbrevs\[12\];\)/\1/'
  rm "$tree/debian/debhelper-build-stamp"
  stops "$tree" lost-symbol "lost month_abbrevs" 'some symbols or patterns disappeared'
  cp "$work/calendar.h.kept" "$header"
  plant "$tree/calendar/CMakeLists.txt" "s/^  SOVERSION \${PROJECT_VERSION_MAJOR}\$/  SOVERSION $((major + 1))/"
  rm "$tree/debian/debhelper-build-stamp"
  stops "$tree" soversion "changed its SOVERSION alone" "the library's SONAME is 'libcalconv.so.$((major + 1))'"
}

reproducible_job() {
  # The first build is the control. The host and domain names are varied in
  # a user namespace, which Linux does not make inside a chroot (as in the
  # fresh Debian 13 machine): there that one variation is left out, and the
  # check says so.
  local vary=()
  if ! unshare -r --uts true 2>/dev/null; then
    vary=(--vary=-domain_host)
    echo "no user namespace here (a chroot?): reprotest leaves out the variation domain_host"
  fi
  cd "$work/reprotest/calconv"
  DEB_BUILD_OPTIONS=nocheck logged "$work/reprotest.log" "reprotest failed or found differences" \
    reprotest "${vary[@]}" --control-build="$work/reprotest/control" --store-dir="$work/reprotest/out" . -- null
  grep -E '^Reproduction successful|=+ Reproduction successful' "$work/reprotest.log" ||
    { tail -30 "$work/reprotest.log"; fail "reprotest did not report a reproduction"; }
  grep -iE '^(INFO|WARNING).*vary|varying|^   [a-z_]+:' "$work/reprotest.log" | head -20 || true
}

autopkgtest_job() {
  # As doc/packaging.md gives it, from a copy of the source folder with the
  # packages beside it, in the testbed (-- chroot, as root): only what
  # debian/tests/control names is installed there. finish unmounts it where
  # the job fails.
  source_copy "$work/autopkgtest"
  cp -l "$work/a/"*_"${version}"_amd64.deb "$work/autopkgtest/"
  cp /etc/resolv.conf "$testbed/etc/resolv.conf"
  for m in proc dev; do mount --bind "/$m" "$testbed/$m"; done
  cd "$work/autopkgtest/calconv"
  logged "$work/autopkgtest.log" "autopkgtest failed" \
    autopkgtest -B . ../{calconv,libcalconv*,python3-calconv}_"${version}"_amd64.deb -- chroot "$testbed"
  unmount_testbed
  rm -rf --one-file-system "$testbed"
  grep -E '^(report|consumers|python) +PASS' "$work/autopkgtest.log" | sort -u | tee "$work/autopkgtest.passed"
  [ "$(wc -l <"$work/autopkgtest.passed")" = 3 ] || fail "autopkgtest did not pass its three tests"
}

piuparts_job() {
  logged "$work/piuparts.log" "piuparts failed (log above)" \
    piuparts --distribution "$suite" --mirror "$mirror main" --basetgz "$work/testbed.tar.gz" \
    --bindmount "$work/previous" --extra-repo "deb [trusted=yes] file://$work/previous ./" \
    "$work/a/"{calconv,"$library",libcalconv-dev,python3-calconv}_"${version}"_amd64.deb
  grep -E 'PASS|apt-cache knows' "$work/piuparts.log"
  grep -q 'PASS: Installation, upgrade and purging tests' "$work/piuparts.log" ||
    fail "piuparts did not test the upgrade from $previous"
}

# Whatever an earlier run that stopped left mounted in the testbed.
unmount_testbed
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
start testbed

step build
# The documented build commands (doc/packaging.md), as written, in a copy of the tree.
deps=$(block debian-deps)
build_command=$(block debian-build)
source_copy "$work/a"
logged "$work/a/deps.log" "the README's command failed: $deps" env -C "$work/a/calconv" bash -euc "$deps"
# The other builds need the build dependencies that this installed.
start previous
start bump
start symbols
logged "$work/a/build.log" "the README's command failed: $build_command" \
  env -C "$work/a/calconv" bash -euc "$build_command"
grep -q 'tests passed' "$work/a/build.log" || fail "the suite did not run at build time"
for p in $packages calconv-dbgsym "$library-dbgsym"; do
  deb=$work/a/${p}_${version}_amd64.deb
  echo "$p: $(dpkg-deb -f "$deb" Section Multi-Arch Depends | tr '\n' ' ')"
  dpkg-deb -c "$deb" | awk '$6 !~ /\/$/ { print "  " $6 }'
done
# reprotest's control: the packages of this build, laid out as reprotest
# keeps a build's, taken before the cross builds add theirs.
source_copy "$work/reprotest"
mkdir -p "$work/reprotest/control/source-root"
cp -l "$work/a/"*_"${version}"_amd64.deb "$work/reprotest/control/"
start reproducible

step clean
# After the build, clean; then the tree is a fresh copy's, file for file,
# and its source package is the one made from a fresh copy: the same .dsc,
# which holds the checksums of the package's other files.
logged "$work/clean.log" "debian/rules clean failed" env -C "$work/a/calconv" debian/rules clean
source_copy "$work/source"
diff -r "$work/source/calconv" "$work/a/calconv" >"$work/clean.diff" 2>&1 ||
  { head -20 "$work/clean.diff"; fail "debian/rules clean left the tree other than a fresh copy (above)"; }
logged "$work/source.log" "dpkg-source -b failed on a fresh copy" env -C "$work/source" dpkg-source -b calconv
logged "$work/source-after-clean.log" "dpkg-source -b failed after the build and clean" \
  env -C "$work/a" dpkg-source -b calconv
cmp "$work/source/calconv_$version.dsc" "$work/a/calconv_$version.dsc" ||
  fail "the source package differs between a fresh copy and one built and cleaned"
echo "after the build and clean, the source package is a fresh copy's: $(cd "$work/source" && echo calconv_"$version".*)"

await testbed
start autopkgtest
await previous
start piuparts

step lintian
lintian_clean amd64 "$work/a/calconv_${version}_amd64.changes" "$work/source/calconv_${version}.dsc"

# dpkg, once the lock that apt and dpkg take first is free: other work may
# hold it, and dpkg then fails at once (apt-get waits, but seconds slower).
dpkg_waiting() {
  python3 -c 'import fcntl, os, subprocess, sys
with open("/var/lib/dpkg/lock-frontend", "w") as lock:
    fcntl.lockf(lock, fcntl.LOCK_EX)
    sys.exit(subprocess.call(["dpkg"] + sys.argv[1:], env=dict(os.environ, DPKG_FRONTEND_LOCKED="1")))' "$@"
}
# python3-calconv, installed: each Python that Debian supports imports it
# from dist-packages, with an extension file of its own that links the
# shared library, and importlib.metadata finds the upstream version. Its
# NumPy dependency is the tools', none written by hand in debian/control:
# NumPy's ABI, which dh_numpy3 gives a module that calls NumPy's C API
# (found by the names that it looks for; Debian 12's gives it to every
# module), beside what dh_python3 reads from the module's metadata.
python_check() {  # python_check <.deb>
  local depends python found file dist suffix
  depends=$(dpkg-deb -f "$1" Depends)
  ! sed -n '/^Package: python3-calconv$/,/^$/p' "$root/debian/control" | grep -q 'python3-numpy' ||
    fail "debian/control names python3-numpy for python3-calconv, whose NumPy dependency is dh_numpy3's"
  for python in $(py3versions -s); do
    found=$(cd "$work" && "/usr/bin/$python" -c 'import calconv._calconv as m, importlib.metadata as md, sysconfig
print(m.__file__, md.version("calconv"), sysconfig.get_config_var("EXT_SUFFIX"))') ||
      fail "$python does not import the installed calconv, or importlib.metadata does not find it"
    read -r file dist suffix <<<"$found"
    [ "$file" = "/usr/lib/python3/dist-packages/calconv/_calconv$suffix" ] ||
      fail "$python imports calconv's extension from $file, not its own (_calconv$suffix) in dist-packages"
    [ "$dist" = "$upstream" ] || fail "importlib.metadata gives $python calconv $dist, not $upstream"
    readelf -d "$file" | grep -q "NEEDED.*\\[$soname\\]" || fail "$file does not link $soname"
    ! grep -qaE '_(ARRAY|UFUNC)_API' "$file" || [[ $depends =~ python3-numpy2?-abi[0-9]+ ]] ||
      fail "$file calls NumPy's C API, but python3-calconv has no NumPy ABI (dh_numpy3) in its Depends: $depends"
    echo "$python: $file, linking $soname; importlib.metadata: calconv $dist"
  done
}
# The library and -dev packages of each architecture installed together, on
# a machine with none of the packages (whatever a stopped run left), and
# python3-calconv with them where the folder has it.
dev_check() {  # dev_check <step> <folder> <version> <arch:compiler:triplet:bits...>
  local name=$1 folder=$2 v=$3 a p arch cxx triplet bits installed python debs=() names=(); shift 3
  step "$name"
  installed=$({ dpkg-query -W -f '${db:Status-Abbrev} ${Package}:${Architecture}\n' 'calconv*' \
    'libcalconv*' 'python3-calconv*' 2>/dev/null || true; } | awk '$1 !~ /^un/ { print $NF }')
  # shellcheck disable=SC2086  # one word a package
  [ -z "$installed" ] || dpkg_waiting --purge $installed >/dev/null
  for a; do names+=("$library:${a%%:*}" "libcalconv-dev:${a%%:*}"); done
  python=$folder/python3-calconv_${v}_amd64.deb
  [ ! -f "$python" ] || names+=(python3-calconv:amd64)
  for p in "${names[@]}"; do debs+=("$folder/${p%:*}_${v}_${p#*:}.deb"); done
  dpkg_waiting -i "${debs[@]}" >/dev/null
  [ "$(dpkg-query -W -f '${Status}\n' "${names[@]}" 2>&1 | sort -u)" = "install ok installed" ] ||
    fail "$name: not all of ${names[*]} are installed"
  for a; do
    IFS=: read -r arch cxx triplet bits <<<"$a"
    grep -q 'add_library(calconv::calendar SHARED IMPORTED)' "/usr/lib/$triplet/cmake/calconv/calconvTargets.cmake" ||
      fail "$name: libcalconv-dev:$arch's CMake package does not name the shared library"
    [ -f "/usr/lib/$triplet/libcalconv.a" ] || fail "$name: libcalconv-dev:$arch has no libcalconv.a"
    cmake -S "$root/tests/package" -B "$work/consumer-$name-$arch" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
    cmake --build "$work/consumer-$name-$arch" >/dev/null
    file -L "$work/consumer-$name-$arch/consumer" | grep -q "$bits" || fail "$name: the $arch consumer is not a $bits program"
    readelf -d "$work/consumer-$name-$arch/consumer" | grep -q "NEEDED.*\\[$soname\\]" ||
      fail "$name: the $arch CMake consumer did not link $soname"
    "$work/consumer-$name-$arch/consumer"
    # shellcheck disable=SC2046
    "$cxx" -std=c++11 "$root/tests/package/consumer.cpp" \
      $(PKG_CONFIG_LIBDIR=/usr/lib/$triplet/pkgconfig pkg-config --cflags --libs calconv) \
      -o "$work/pkg-config-consumer-$name-$arch"
    "$work/pkg-config-consumer-$name-$arch"
  done
  [ ! -f "$python" ] || python_check "$python"
  dpkg_waiting --purge "${names[@]}" >/dev/null
  echo "$name: the CMake package names the shared library, and the consumers link $soname"
}
await symbols
dev_check cmake-package "$work/patch" "$patch_version-1" amd64:g++:x86_64-linux-gnu:64-bit
await bump

# The documented cross builds, as written, in the tree of the amd64 build
# above (its clean step must leave nothing of that build behind), each
# lintian clean. The profile nopython leaves the Python module out.
for a in i386:i386-linux-gnu:32-bit arm64:aarch64-linux-gnu:ARM\ aarch64; do
  IFS=: read -r arch triplet bits <<<"$a"
  step "$arch"
  command=$(block "debian-$arch")
  logged "$work/$arch.log" "the documented $arch cross build failed after the amd64 build: $command" \
    env -C "$work/a/calconv" bash -euc "$command"
  ! grep -q 'tests passed' "$work/$arch.log" || fail "the suite ran under nocheck"
  for p in ${packages/python3-calconv/}; do
    deb=$work/a/${p}_${version}_$arch.deb
    [ -f "$deb" ] && [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "no $arch package $p"
    echo "$p:$arch: $(dpkg-deb -f "$deb" Depends)"
  done
  dpkg-deb -x "$work/a/${library}_${version}_$arch.deb" "$work/$arch-library"
  file -L "$work/$arch-library/usr/lib/$triplet/$soname" | grep -q "$bits" ||
    fail "the $arch library is not in /usr/lib/$triplet or not a $bits library"
  lintian_clean "$arch" "$work/a/calconv_${version}_$arch.changes"
done
dev_check multiarch "$work/a" "$version" amd64:g++:x86_64-linux-gnu:64-bit i386:i686-linux-gnu-g++:i386-linux-gnu:32-bit

await reproducible
await autopkgtest
await piuparts

echo "Debian packaging checks passed"
