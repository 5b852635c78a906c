#!/usr/bin/env bash
# The npm package as bundlers take it, with no configuration: an app
# (bundlers/app.js) on the package installed from its tarball, bundled by
# esbuild (Debian's) and by webpack (from npm, at bundlers/package-lock.json's
# versions), each for the browser and for node; node runs the node bundles,
# headless Chromium the browser bundles from a local server, and each must
# show the conversion; in Chromium too, the installed package unbundled
# must load the module from each kind of source (bundlers/sources.js). Then the declarations under tsc --strict, with the
# DOM's types and with node's only (--lib es2022 --types node), for
# moduleResolution node16 (Debian's tsc and TypeScript 5) and bundler
# (TypeScript 5, from the same lock file, as are node's types).
#   javascript/test/bundlers.sh [work folder]
# Needs (Debian): what javascript/build.sh needs; nodejs, npm, esbuild,
# node-typescript, python3, chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/javascript/test
work=${1:-$root/build-bundlers}
fail() { echo "javascript/test/bundlers.sh: $*" >&2; exit 1; }
for tool in node:nodejs npm:npm esbuild:esbuild tsc:node-typescript chromium:chromium; do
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
# A server on a free port of the loopback, in a process group of its own.
setsid /usr/bin/python3 -c '
import functools, http.server, sys
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
    functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1]))
print(server.server_address[1], flush=True)
server.serve_forever()' "$work" >"$work/server.port" 2>"$work/server.log" &
server=$!
trap 'kill -- -"$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$work/server.port" ] && break; sleep 0.1; done
port=$(cat "$work/server.port")
# The page's document once it has run (within ten seconds of virtual time).
shown() {
  chromium --headless --no-sandbox --disable-gpu --virtual-time-budget=10000 \
    --dump-dom "http://127.0.0.1:$port/$1" 2>/dev/null
}
for bundle in esbuild-browser webpack-web; do
  dom=$(shown "$bundle/index.html")
  grep -qF "<body>$expected</body>" <<<"$dom" || fail "Chromium shows for $bundle: $dom"
  echo "Chromium $bundle: $expected"
done
dom=$(shown app/sources.html)
grep -qF "<body>each source loads: " <<<"$dom" || fail "Chromium shows for sources.html: $dom"
echo "Chromium, the package unbundled: $(sed -n 's/.*<body>\(.*\)<\/body>.*/\1/p' <<<"$dom")"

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
echo "bundler checks passed"
