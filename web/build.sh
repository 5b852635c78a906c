#!/usr/bin/env bash
# Builds the page's module: the npm package's calconv.wasm
# (javascript/build.sh), then copies it, calconv.js and calconv-wasm.js (the
# same bytes, which load() takes by default) beside the page, so that the
# page loads the same module that the package holds.
#   web/build.sh
# Needs (Debian): clang, lld, wasi-libc, libc++-dev-wasm32.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/javascript/build.sh"
cp "$root/javascript/"{calconv.js,calconv-wasm.js,calconv.wasm} "$root/web/"
