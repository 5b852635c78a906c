#!/usr/bin/env bash
# Guards the ABI of the shared library, on each architecture that CI builds
# Debian packages for (amd64 and i386, whose type sizes differ): builds it
# with debug information and compares it, with abidiff, to the description
# stored beside this script for that architecture. Fails on an incompatible
# change (a symbol removed, a type or a table size changed); reports a
# compatible one (a symbol added) and passes.
#   packaging/abi/check.sh [--arch amd64|i386] [--update]
#     --update  stores the description anew, for an intended change
#               (doc/packaging.md)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
arch=amd64
update=""
while [ $# -gt 0 ]; do
  case $1 in
    --arch) arch=$2; shift 2 ;;
    --update) update=1; shift ;;
    *) echo "usage: $0 [--arch amd64|i386] [--update]" >&2; exit 2 ;;
  esac
done
case $arch in
  amd64) compiler=(-DCMAKE_CXX_COMPILER="${CXX:-c++}") ;;
  i386) compiler=(-DCMAKE_CXX_COMPILER=i686-linux-gnu-g++)
    command -v i686-linux-gnu-g++ >/dev/null ||
      { echo "abi check for i386 needs i686-linux-gnu-g++ (Debian: crossbuild-essential-i386)" >&2; exit 2; } ;;
  *) echo "abi check: no stored ABI for the architecture $arch" >&2; exit 2 ;;
esac
for tool in abidw abidiff; do
  command -v $tool >/dev/null || { echo "abi check needs $tool (Debian: abigail-tools)" >&2; exit 2; }
done
soname=$("$root/packaging/facts.sh" soname)
stored=$root/packaging/abi/$soname.$arch.abi
build=${ABI_BUILD:-$root/build-abi}-$arch

cmake -S "$root" -B "$build" "${compiler[@]}" -DBUILD_SHARED_LIBS=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALCONV_BUILD_PROGRAM=OFF -DCALCONV_BUILD_TESTS=OFF \
  -DCALCONV_BUILD_BENCH=OFF -DCALCONV_PACKAGE=OFF >/dev/null
cmake --build "$build" --target calconv_calendar >/dev/null
library=$build/calendar/$soname
current=$build/$soname.$arch.abi
abidw --no-corpus-path --no-show-locs --no-comp-dir-path --headers-dir "$root/calendar/include" \
  "$library" | sed "s|path='$root/|path='|" >"$current"

if [ -n "$update" ]; then
  cp "$current" "$stored"
  echo "stored the ABI of $soname on $arch in ${stored#"$root"/}"
  exit 0
fi
[ -f "$stored" ] || { echo "no stored ABI ${stored#"$root"/}: store it with --arch $arch --update" >&2; exit 1; }
headers=(--headers-dir1 "$root/calendar/include" --headers-dir2 "$root/calendar/include")
# abidiff's status is a bit set: 1 error, 2 usage, 4 a change, 8 a
# removed symbol. Without the added symbols, any change is incompatible:
# a symbol removed, or one whose type, or table size, changed.
status=0
abidiff --no-added-syms "${headers[@]}" "$stored" "$current" || status=$?
if (( status & 3 )); then
  echo "abidiff failed (status $status)" >&2
  exit 1
fi
if (( status != 0 )); then
  echo "incompatible change of the ABI of $soname on $arch (above): keep the ABI, or raise" \
    "the major version (the SONAME) and store the new ABI with --update" >&2
  exit 1
fi
if ! abidiff "${headers[@]}" "$stored" "$current" >"$build/abi-added.txt"; then
  cat "$build/abi-added.txt"
  echo "symbols added to $soname on $arch (above), a compatible change: store it with --update"
fi
echo "ABI of $soname on $arch: compatible with ${stored#"$root"/}"
