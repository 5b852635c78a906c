#!/usr/bin/env bash
# The README's two commands for the web page, as written: the first builds
# the module (as root it installs the packages first), the second serves
# the page, which must then give the page, its scripts and the module.
#   web/test/readme.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "web/test/readme.sh: $*" >&2; exit 1; }
build=$("$root/tests/readme/block.sh" web-build)
serve=$("$root/tests/readme/block.sh" web-serve)

(cd "$root" && bash -euc "$build") || fail "the build command failed: $build"
log=$(mktemp)
# In a process group of its own, so that the server goes with its shell.
(cd "$root" && exec setsid bash -c "$serve") >"$log" 2>&1 &
server=$!
trap 'kill -- -"$server" 2>/dev/null || true; rm -f "$log"' EXIT
for path in / /page.js /calconv.js /calconv-wasm.js /style.css; do
  for _ in $(seq 50); do
    /usr/bin/python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=2)' \
      "http://127.0.0.1:8000$path" 2>/dev/null && continue 2
    sleep 0.1
  done
  cat "$log"
  fail "the server of '$serve' does not give $path"
done
echo "the README's web commands work"
