#!/usr/bin/env bash
# Builds the npm package's module (javascript/build.sh) and copies what the
# page loads of it (calconv.js, and calconv-wasm.js, the module's bytes that
# load() takes by default) beside the page.
#   web/build.sh
# Needs (Debian): clang, lld, wasi-libc, libc++-dev-wasm32.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/javascript/build.sh"
cp "$root/javascript/"{calconv.js,calconv-wasm.js} "$root/web/"
