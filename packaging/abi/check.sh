#!/usr/bin/env bash
# Guards the ABI of the shared library, libcalconv.so.1: builds it with
# debug information and compares it, with abidiff (Debian: abigail-tools),
# to the description stored beside this script. Fails on an incompatible
# change (a symbol removed, a type or a table size changed); reports a
# compatible one (a symbol added) and passes.
#   packaging/abi/check.sh            compare
#   packaging/abi/check.sh --update   store the description anew, for an
#                                     intended change (see the README)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/packaging/abi
stored=$here/libcalconv.so.1.abi
build=${ABI_BUILD:-$root/build-abi}
for tool in abidw abidiff; do
  command -v $tool >/dev/null || { echo "abi check needs $tool (Debian: abigail-tools)" >&2; exit 2; }
done

cmake -S "$root" -B "$build" -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCALCONV_BUILD_PROGRAM=OFF -DCALCONV_BUILD_TESTS=OFF -DCALCONV_BUILD_BENCH=OFF \
  -DCALCONV_PACKAGE=OFF >/dev/null
cmake --build "$build" --target calconv_calendar >/dev/null
library=$build/calendar/libcalconv.so.1
soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libcalconv.so.1 ] || { echo "SONAME is '$soname', not libcalconv.so.1" >&2; exit 1; }
current=$build/libcalconv.so.1.abi
abidw --no-corpus-path --no-show-locs --no-comp-dir-path --headers-dir "$root/calendar" \
  "$library" | sed "s|path='$root/|path='|" >"$current"

if [ "${1:-}" = --update ]; then
  cp "$current" "$stored"
  echo "stored the ABI of $soname in ${stored#"$root"/}"
  exit 0
fi
headers=(--headers-dir1 "$root/calendar" --headers-dir2 "$root/calendar")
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
  echo "incompatible change of the ABI of $soname (above): keep the ABI, or raise the" \
    "major version (the SONAME) and store the new ABI with --update" >&2
  exit 1
fi
if ! abidiff "${headers[@]}" "$stored" "$current" >"$build/abi-added.txt"; then
  cat "$build/abi-added.txt"
  echo "symbols added to $soname (above), a compatible change: store it with --update"
fi
echo "ABI of $soname: compatible with ${stored#"$root"/}"
