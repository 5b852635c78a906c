#!/usr/bin/env bash
# Lints the page's and the npm package's JavaScript and their tests with ESLint (from npm, at the versions of
# package-lock.json), and the Python page test, the Python package
# (python/), its metadata check (tests/python/) and the names check
# (tests/names/) and the bundlers' page reader with flake8.
#   web/test/lint.sh js|py
# Needs (Debian): nodejs and npm for js; python3-flake8 for py.
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "web/test/lint.sh: $*" >&2; exit 1; }
case ${1:-} in
  js)
    command -v npm >/dev/null || fail "needs npm (Debian: npm)"
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
    web/test/node_modules/.bin/eslint --max-warnings 0 -c web/test/eslint.config.mjs \
      web/page.js web/rules.js javascript/*.js javascript/test/*.mjs javascript/test/bundlers/*.js \
      web/test/*.mjs bench/*.mjs
    echo "eslint: no problems" ;;
  py)
    /usr/bin/python3 -c 'import flake8' 2>/dev/null || fail "needs flake8 (Debian: python3-flake8)"
    /usr/bin/python3 -m flake8 --max-line-length 100 --exclude build web/test/*.py tests/python/*.py tests/names/*.py \
      javascript/test/bundlers/*.py bench/*.py python
    echo "flake8: no problems" ;;
  *) fail "usage: web/test/lint.sh js|py" ;;
esac
