#!/usr/bin/env bash
# Compiles the calendar library's sources, unchanged, to WebAssembly, as
# calendar/library.txt gives them: javascript/calconv.wasm, the npm package's
# module. clang's wasm32-wasi target is enough, since the library calls
# nothing of a C library: only the standard headers come from wasi-libc and
# libc++. The module exports the library's four conversions and two name
# tables under their C names (those that calconv.js uses), calconv.js's
# array loops (loops.cpp), its memory, and the end of its data
# (__heap_base), past which calconv.js keeps the dates that the conversions
# write and the arrays' blocks. Beside it, calconv-wasm.js holds the same
# bytes as an ES module, load()'s default, so that no bundler has to find
# the .wasm as an asset; and LICENSE, the project's, for the tarball.
#   javascript/build.sh [output file]
# CALCONV_WERROR=ON makes warnings errors, as for developers and CI (not for
# users). Needs (Debian): clang, lld, wasi-libc, libc++-dev-wasm32.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/javascript/calconv.wasm}
fail() { echo "javascript/build.sh: $*" >&2; exit 1; }
version=$("$root/packaging/facts.sh" version)
grep -qxF "  \"version\": \"$version\"," "$root/javascript/package.json" ||
  fail "javascript/package.json must give the project's version, $version"
first_of() { for c in "$@"; do command -v "$c" >/dev/null && { echo "$c"; return; }; done; }
cxx=$(first_of clang++ clang++-16 clang++-15 clang++-14)
[ -n "$cxx" ] || fail "needs clang (Debian: clang)"
major=$("$cxx" --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | sed -n 1p)
ld=$(first_of wasm-ld "wasm-ld-$major" wasm-ld-16 wasm-ld-15 wasm-ld-14)
[ -n "$ld" ] || fail "needs wasm-ld (Debian: lld or lld-$major)"
sysroot=/usr/include/wasm32-wasi
[ -f "$sysroot/stdint.h" ] || fail "needs the WASI C headers in $sysroot (Debian: wasi-libc)"
[ -f "$sysroot/c++/v1/cstdint" ] ||
  fail "needs libc++'s headers for wasm32 in $sysroot/c++/v1 (Debian: libc++-$major-dev-wasm32)"

mapfile -t sources < <("$root/packaging/facts.sh" library-sources)
[ "${#sources[@]}" -gt 0 ] || fail "calendar/library.txt names no sources"
# Beside them, the array loops of calconv.js, which export themselves; they
# include the array kernel (kernel/) on the library's rules (calendar/).
sources+=("$root/javascript/loops.cpp")
read -ra warnings < <("$root/packaging/facts.sh" library-warnings)
standard=$("$root/packaging/facts.sh" library-standard)
visibility=$("$root/packaging/facts.sh" library-visibility)
[ "${CALCONV_WERROR:-OFF}" != ON ] || warnings+=(-Werror)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
objects=()
# -O3, as CMake's Release builds, with WebAssembly's 128-bit SIMD, which
# every engine of the last years runs (node 16.4, Chrome 91, Firefox 89,
# Safari 16.4) and in which the array loops vectorize as they do natively.
for source in "${sources[@]}"; do
  objects+=("$work/$(basename "$source" .cpp).o")
  "$cxx" --target=wasm32-wasi "-std=c++$standard" -O3 -msimd128 "${warnings[@]}" \
    "-fvisibility=$visibility" -nostdinc++ -isystem "$sysroot/c++/v1" -isystem "$sysroot" \
    -I"$root/calendar/include" -I"$root/calendar" -I"$root/kernel" -c "$source" -o "${objects[-1]}"
done
exports=()
for name in $("$root/packaging/facts.sh" exports); do
  [[ $name != calconv_* ]] || exports+=("--export=$name")
done
[ "${#exports[@]}" -gt 0 ] || fail "the library exports no C names"
mkdir -p "$(dirname "$out")"
"$ld" --no-entry "${exports[@]}" --export=__heap_base --strip-all "${objects[@]}" -o "$out"
chmod 0644 "$out"
{
  echo "// calconv.wasm's bytes, in base64: made by build.sh, not kept in git."
  echo "export default \"$(base64 -w0 "$out")\";"
} >"$(dirname "$out")/calconv-wasm.js"
# (unless the module is made in the top folder, whose LICENSE it is)
[ "$(dirname "$out")" -ef "$root" ] || cp "$root/LICENSE" "$(dirname "$out")/LICENSE"
echo "$out: $(wc -c <"$out") bytes"
