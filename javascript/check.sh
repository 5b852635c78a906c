#!/usr/bin/env bash
# The npm package as its users get it: built (web/build.sh, which also puts
# the same module beside the page, and checks the package's version), packed
# with npm pack, installed from the tarball into an empty project with no
# network, and used there: the README's app.mjs imports it by its name and
# prints a conversion; the module's tests (web/test/calconv.test.mjs) run on
# the installed copy against the native library; tsc --strict --noEmit
# accepts a TypeScript consumer and refuses its misuses. The page's copy must
# be the packed module. Last, the benchmark (bench/javascript_bench.mjs) prints
# the installed package's speed against the native library's.
#   javascript/check.sh [work folder]
# Needs (Debian): what javascript/build.sh needs; nodejs, npm, g++,
# node-typescript.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build-npm}
fail() { echo "javascript/check.sh: $*" >&2; exit 1; }
for tool in node:nodejs npm:npm c++:g++ tsc:node-typescript; do
  command -v "${tool%%:*}" >/dev/null || fail "needs ${tool%%:*} (Debian: ${tool#*:})"
done
rm -rf "$work"
mkdir -p "$work/consumer"
echo "node $(node --version), npm $(npm --version)"

CALCONV_WERROR=ON "$root/web/build.sh"
tarball=$work/$(cd "$work" && npm pack --silent "$root/javascript")
listed=$(tar -tzf "$tarball" | sort | tr '\n' ' ')
[ "$listed" = "package/README.md package/calconv.d.ts package/calconv.js package/calconv.wasm package/package.json " ] ||
  fail "the tarball holds: $listed"
for f in calconv.js calconv.wasm; do
  tar -xzOf "$tarball" "package/$f" | cmp - "$root/web/$f" || fail "the page's $f is not the package's"
done

echo "--- installed from the tarball, offline, into an empty project"
cd "$work/consumer"
printf '{ "name": "consumer", "private": true, "type": "module" }\n' >package.json
npm install --offline --no-audit --no-fund --loglevel=error "$tarball" >/dev/null
"$root/tests/readme/block.sh" app.mjs >"$work/consumer/app.mjs"
out=$(node app.mjs)
[ "$out" = "2425944: 25 Jumada II 1348" ] || fail "the README's app.mjs printed: $out"
echo "$out"

echo "--- the module's tests on the installed package, against the native library"
"$root/web/test/native.sh" "$work/native"
installed=$work/consumer/node_modules/calconv
CALCONV_MODULE=$installed/calconv.js CALCONV_WASM=$installed/calconv.wasm \
  CALCONV_NATIVE=$work/native CALCONV_EXPORTS=$("$root/packaging/facts.sh" exports) \
  node --test "$root/web/test/calconv.test.mjs"

echo "--- the declarations, with tsc $(tsc --version)"
cp "$root/javascript/test/consumer.ts" "$root/javascript/test/wrong.ts" .
tsc=(tsc --strict --noEmit --target es2022 --module node16 --moduleResolution node16)
"${tsc[@]}" consumer.ts || fail "tsc --strict --noEmit refused the consumer"
errors=$("${tsc[@]}" wrong.ts 2>&1 | grep -c 'error TS' || true)
[ "$errors" = 4 ] || fail "tsc found $errors errors in wrong.ts, not its 4 misuses"
echo "tsc accepts consumer.ts and finds the 4 misuses of wrong.ts"

echo "--- the installed package's speed against the native library's (never fails on it)"
node "$root/bench/javascript_bench.mjs" "$work/native" "$installed/calconv.js"
echo "npm package checks passed"
