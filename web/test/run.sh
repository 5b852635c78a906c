#!/usr/bin/env bash
# The web page's checks: builds the WebAssembly module (web/build.sh), the
# native helper and the calconv program, then runs the module and the page's
# own rules against the native library and JavaScript's Date in node (the
# rules also at UTC+14 and UTC-11, one of which has a date other than UTC's
# at any hour), and the page in headless Chromium against the native
# program, with axe-core (from npm at package-lock.json's version), in
# whichever of the two zones has a date other than UTC's now; a failure in
# node does not stop the page's tests. Screenshots and axe's reports go to
# the work folder's screenshots/. With --node, only the tests in node run.
#   web/test/run.sh [--node] [work folder]
# Needs (Debian): what web/build.sh needs; cmake, make, g++; nodejs; for
# the page also npm, python3, python3-selenium, chromium, chromium-driver.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
browser=$([ "${1:-}" = --node ] || echo 1)  # none with --node: only the tests in node
[ -n "$browser" ] || shift
work=${1:-$root/build-web}
fail() { echo "web/test/run.sh: $*" >&2; exit 1; }
for tool in node:nodejs ${browser:+npm:npm chromium:chromium chromedriver:chromium-driver}; do
  command -v "${tool%%:*}" >/dev/null || fail "needs ${tool%%:*} (Debian: ${tool#*:})"
done
[ -z "$browser" ] || /usr/bin/python3 -c 'import selenium' 2>/dev/null || fail "needs python3-selenium"
mkdir -p "$work"
rm -rf "$work/screenshots"

CALCONV_WERROR=ON "$root/web/build.sh"
"$root/web/test/native.sh" "$work/native"

export CALCONV_WASM=$root/javascript/calconv.wasm
zones=(Pacific/Kiritimati Pacific/Pago_Pago)
echo "--- the module against the native library, and the page's rules, in node $(node --version)"
CALCONV_NATIVE=$work/native CALCONV_EXPORTS=$("$root/packaging/facts.sh" exports | grep "^calconv_") \
  node --test "$root/web/test/calconv.test.mjs" "$root/web/test/rules.test.mjs" || node_failed=1
for zone in "${zones[@]}"; do
  echo "--- the page's rules in $zone, at $(TZ=$zone date '+%F %R UTC%:z')"
  TZ=$zone node --test "$root/web/test/rules.test.mjs" || node_failed=1
done
[ -n "$browser" ] || exit "${node_failed:-0}"

cmake -S "$root" -B "$work/build" -DCALCONV_BUILD_TESTS=OFF -DCALCONV_BUILD_BENCH=OFF \
  -DCALCONV_PACKAGE=OFF >/dev/null
cmake --build "$work/build" -j --target calconv_program >/dev/null
(cd "$root/web/test" && npm ci --no-audit --no-fund --loglevel=error)
zone=${zones[0]}
[ "$(TZ="$zone" date +%F)" != "$(date -u +%F)" ] || zone=${zones[1]}
echo "--- the page in Chromium against the native program, in $zone"
TZ=$zone /usr/bin/python3 "$root/web/test/page_test.py" --calconv "$work/build/calconv" \
  --native "$work/native" --web "$root/web" --out "$work/screenshots" \
  --axe "$root/web/test/node_modules/axe-core/axe.min.js"
[ -z "${node_failed:-}" ] || fail "the tests in node failed (above)"
