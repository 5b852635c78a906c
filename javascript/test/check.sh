#!/usr/bin/env bash
# The npm package as its users get it: built (web/build.sh, which also puts
# the same module beside the page, and checks the package's version), packed
# with npm pack (its files, their modes, the project's LICENSE, and the
# fields of package.json that bundlers and node read), installed from the
# tarball into an empty project with no network, and used there: the
# README's app.mjs imports it by its name and prints a conversion, and so
# does its app.ts, built with its tsconfig.json and commands; the module's
# tests (web/test/calconv.test.mjs) run on the installed copy against the
# native library, javascript/test/load.test.mjs loads it from each kind of
# source, and the examples of its own README give their results
# (javascript/test/readme.mjs); tsc --strict --noEmit accepts a TypeScript
# consumer and refuses its misuses (javascript/test/declarations.sh). The
# page's copy must be the packed module. javascript/test/bundlers.sh checks
# the package in bundlers. Last, the benchmark (bench/javascript_bench.mjs)
# prints the installed package's speed against the native library's.
#   javascript/test/check.sh [work folder]
# Needs (Debian): what javascript/build.sh needs; nodejs, npm, g++,
# node-typescript.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-npm}
fail() { echo "javascript/test/check.sh: $*" >&2; exit 1; }
for tool in node:nodejs npm:npm c++:g++ tsc:node-typescript; do
  command -v "${tool%%:*}" >/dev/null || fail "needs ${tool%%:*} (Debian: ${tool#*:})"
done
rm -rf "$work"
mkdir -p "$work/consumer"
echo "node $(node --version), npm $(npm --version)"

CALCONV_WERROR=ON "$root/web/build.sh"
tarball=$work/$(cd "$work" && npm pack --silent "$root/javascript")
listed=$(tar -tzf "$tarball" | sort | tr '\n' ' ')
[ "$listed" = "package/LICENSE package/README.md package/calconv-wasm.js package/calconv.d.ts package/calconv.js package/calconv.wasm package/node.js package/package.json " ] ||
  fail "the tarball holds: $listed"
modes=$(tar -tvzf "$tarball" | awk '$1 != "-rw-r--r--" { print $1, $NF }')
[ -z "$modes" ] || fail "the tarball's files must be of mode 0644: $modes"
tar -xzOf "$tarball" package/LICENSE | cmp - "$root/LICENSE" || fail "the tarball's LICENSE is not the project's"
# What bundlers and node read: no side effects (so that what an app does not
# use is left out), node's entry beside the one that imports nothing of node,
# package.json for tools that read it, and node 18 or later.
tar -xzOf "$tarball" package/package.json >"$work/package.json"
node -e '
  const assert = require("node:assert/strict");
  const p = JSON.parse(require("node:fs").readFileSync(process.argv[1], "utf8"));
  assert.equal(p.sideEffects, false, "sideEffects");
  assert.deepEqual(p.exports["."], { types: "./calconv.d.ts", node: "./node.js", default: "./calconv.js" });
  assert.equal(p.exports["./package.json"], "./package.json");
  assert.equal(p.exports["./calconv.wasm"], "./calconv.wasm");
  assert.equal(p.engines.node, ">=18");
  assert.equal(p.license, "MIT");' "$work/package.json" || fail "the tarball's package.json (above)"
for f in calconv.js calconv-wasm.js; do  # what the page loads: the script, and the module in base64
  tar -xzOf "$tarball" "package/$f" | cmp - "$root/web/$f" || fail "the page's $f is not the package's"
done

echo "--- installed from the tarball, offline, into an empty project"
cd "$work/consumer"
printf '{ "name": "consumer", "private": true, "type": "module" }\n' >package.json
npm install --offline --no-audit --no-fund --loglevel=error "$tarball" >/dev/null
"$root/tests/readme/block.sh" app.mjs >"$work/consumer/app.mjs"
expected=$'2425944: 25 Jumada II 1348\nweekday 4\n30 days\n16 APR 1066'
out=$(node app.mjs)
[ "$out" = "$expected" ] || fail "the README's app.mjs printed: $out"
echo "$out"

echo "--- the README's TypeScript app, with tsc $(tsc --version)"
mkdir "$work/typescript"
cd "$work/typescript"
printf '{ "name": "app", "private": true }\n' >package.json
npm install --offline --no-audit --no-fund --loglevel=error "$tarball" >/dev/null
for f in app.ts tsconfig.json; do "$root/tests/readme/block.sh" "$f" >"$work/typescript/$f"; done
out=$(bash -euc "$("$root/tests/readme/block.sh" tsc)") || fail "the README's tsc command failed: $out"
[ "$out" = "$expected" ] || fail "the README's app.ts printed: $out"
echo "$out"
cd "$work/consumer"

echo "--- the module's tests on the installed package, against the native library"
"$root/web/test/native.sh" "$work/native"
installed=$work/consumer/node_modules/calconv
CALCONV_MODULE=$installed/calconv.js CALCONV_WASM=$installed/calconv.wasm \
  CALCONV_NATIVE=$work/native CALCONV_EXPORTS=$("$root/packaging/facts.sh" exports | grep '^calconv_') \
  node --test "$root/web/test/calconv.test.mjs"
echo "--- what load() takes, in node"
cp "$root/javascript/test/load.test.mjs" .
node --test load.test.mjs
echo "--- the examples of the package's README"
node "$root/javascript/test/readme.mjs" "$installed/README.md"

echo "--- the declarations, with tsc $(tsc --version)"
"$root/javascript/test/declarations.sh" tsc --module node16 --moduleResolution node16

echo "--- the installed package's speed against the native library's (never fails on it)"
node "$root/bench/javascript_bench.mjs" "$work/native" "$installed/calconv.js"
echo "npm package checks passed"
