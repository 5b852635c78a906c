#!/usr/bin/env bash
# Builds the npm package's module (javascript/build.sh) and copies its three
# files (calconv.wasm, calconv.js and calconv-wasm.js) beside the page, so
# that the page loads the module that the package holds.
#   web/build.sh
# Needs (Debian): clang, lld, wasi-libc, libc++-dev-wasm32.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/javascript/build.sh"
cp "$root/javascript/"{calconv.js,calconv-wasm.js,calconv.wasm} "$root/web/"
