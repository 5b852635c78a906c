#!/usr/bin/env bash
# The npm package as bundlers take it, with no configuration: an app
# (bundlers/app.js) on the package installed from its tarball, bundled by
# esbuild (Debian's) and by webpack (from npm, at bundlers/package-lock.json's
# versions), each for the browser and for node; node runs the node bundles,
# headless Chromium the browser bundles from a local server (bundlers/shown.py,
# with selenium), and each must show the conversion; in Chromium too, the
# installed package unbundled must load the module from each kind of source
# and refuse a Float16Array's 1.5 (bundlers/sources.js), and under a
# Content-Security-Policy of script-src 'self' it must load with
# 'wasm-unsafe-eval' and fail without, as the package's README says
# (bundlers/csp.js). Then the declarations under tsc --strict, with the
# DOM's types and with node's only (--lib es2022 --types node), for
# moduleResolution node16 (Debian's tsc and TypeScript 5) and bundler
# (TypeScript 5, from the same lock file, as are node's types). Last, the
# README's app.ts for node alone, in a new project: its install of node's
# types (from npm), its tsconfig.json for that and its tsc command, with
# Debian's tsc.
#   javascript/test/bundlers.sh [work folder]
# Needs (Debian): what javascript/build.sh needs; nodejs, npm, esbuild,
# node-typescript, python3, python3-selenium, chromium, chromium-driver.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/javascript/test
work=${1:-$root/build-bundlers}
fail() { echo "javascript/test/bundlers.sh: $*" >&2; exit 1; }
for tool in node:nodejs npm:npm esbuild:esbuild tsc:node-typescript chromium:chromium \
  chromedriver:chromium-driver; do
  command -v "${tool%%:*}" >/dev/null || fail "needs ${tool%%:*} (Debian: ${tool#*:})"
done
expected="2425944: 25 Jumada II 1348"
rm -rf "$work"
mkdir -p "$work/app"

CALCONV_WERROR=ON "$root/javascript/build.sh" >/dev/null
tarball=$work/$(cd "$work" && npm pack --silent "$root/javascript")
(cd "$here/bundlers" && npm ci --no-audit --no-fund --loglevel=error)
tools=$here/bundlers/node_modules
cd "$work/app"
printf '{ "name": "app", "private": true, "type": "module" }\n' >package.json
npm install --offline --no-audit --no-fund --loglevel=error "$tarball" >/dev/null
cp "$here/bundlers/app.js" .

echo "--- bundled by esbuild $(esbuild --version) and webpack $(node -p "require('$tools/webpack/package.json').version")"
for platform in browser node; do
  esbuild app.js --bundle --log-level=warning --format=esm "--platform=$platform" \
    "--outfile=$work/esbuild-$platform/app.js"
done
# From the folder of the lock file, so that webpack-cli, which prefers the
# webpack-cli and webpack that the current folder reaches, takes those of
# the lock file rather than Debian's (in /usr/share/nodejs, beside its npm).
for target in web node; do
  (cd "$here/bundlers" && "$tools/.bin/webpack" --mode production --entry "$work/app/app.js" \
    "--target=$target" --stats=errors-warnings --output-path "$work/webpack-$target" --output-filename app.js)
done
# webpack makes CommonJS for node, esbuild an ES module.
mv "$work/webpack-node/app.js" "$work/webpack-node/app.cjs"
mv "$work/esbuild-node/app.js" "$work/esbuild-node/app.mjs"
for bundle in esbuild-node/app.mjs webpack-node/app.cjs; do
  out=$(cd / && node "$work/$bundle")
  [ "$out" = "$expected" ] || fail "node $bundle printed: $out"
  echo "node $bundle: $out"
done

for bundle in esbuild-browser webpack-web; do
  cp "$here/bundlers/index.html" "$work/$bundle/"
done
cp "$here/bundlers/sources.js" "$work/app/"
sed 's/app\.js/sources.js/' "$here/bundlers/index.html" >"$work/app/sources.html"
cp "$here/bundlers/csp.js" "$work/app/"
for policy in "self:script-src 'self'" "wasm:script-src 'self' 'wasm-unsafe-eval'"; do
  sed -e "s|<meta charset=\"utf-8\">|&<meta http-equiv=\"Content-Security-Policy\" content=\"${policy#*:}\">|" \
    -e 's/app\.js/csp.js/' "$here/bundlers/index.html" >"$work/app/csp-${policy%%:*}.html"
done
shown=$(cd "$work" && /usr/bin/python3 "$here/bundlers/shown.py" "$work" \
  esbuild-browser/index.html webpack-web/index.html app/sources.html app/csp-self.html \
  app/csp-wasm.html)
for bundle in esbuild-browser webpack-web; do
  grep -qFx "$bundle/index.html: $expected" <<<"$shown" || fail "Chromium shows: $shown"
done
grep -q "^app/sources.html: each source loads: .*; a Float16Array's 1.5 refused$" <<<"$shown" ||
  fail "Chromium shows: $shown"
grep -qFx "app/csp-wasm.html: 2425944" <<<"$shown" || fail "Chromium shows: $shown"
grep -q "^app/csp-self.html: CompileError: " <<<"$shown" || fail "Chromium shows: $shown"
echo "Chromium shows:"
echo "$shown"

echo "--- the declarations"
cd "$work/app"
ln -s "$tools/@types" node_modules/@types
for tsc in tsc "$tools/.bin/tsc"; do
  resolutions=(node16)
  [[ $("$tsc" --version) == "Version 4."* ]] || resolutions+=(bundler)
  for resolution in "${resolutions[@]}"; do
    module=$([ "$resolution" = node16 ] && echo node16 || echo esnext)
    for types in "" "--lib es2022 --types node"; do
      # shellcheck disable=SC2086  # $types is options or none
      "$here/declarations.sh" "$tsc" --module "$module" --moduleResolution "$resolution" $types
    done
  done
done
echo "--- the README's TypeScript app for node alone, with node's types, in a new project"
mkdir "$work/typescript-node"
cd "$work/typescript-node"
printf '{ "name": "app", "private": true }\n' >package.json
npm install --offline --no-audit --no-fund --loglevel=error "$tarball" >/dev/null
"$root/tests/readme/block.sh" app.ts >"$work/typescript-node/app.ts"
"$root/tests/readme/block.sh" tsconfig-node.json >"$work/typescript-node/tsconfig.json"
install=$("$root/tests/readme/block.sh" types-node)
bash -euc "$install" >install.log 2>&1 || fail "the README's $install failed: $(cat install.log)"
out=$(bash -euc "$("$root/tests/readme/block.sh" tsc)" 2>&1) ||
  fail "the README's tsc command, with node's types, failed: $out"
[ "$out" = "$expected"$'\nweekday 4\n30 days\n16 APR 1066' ] ||
  fail "the README's app.ts, with node's types, printed: $out"
echo "tsc $(tsc --version), @types/node $(node -p 'require("./node_modules/@types/node/package.json").version'): $out"
echo "bundler checks passed"
