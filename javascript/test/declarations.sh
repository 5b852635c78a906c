#!/usr/bin/env bash
# The declarations under one tsc and its options, in a project where the
# package is installed (the current folder): tsc --strict --noEmit accepts
# consumer.ts, and refuses wrong.ts with an error on each line marked, and on
# no other.
#   javascript/test/declarations.sh tsc [option...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tsc=("$@" --strict --noEmit --target es2022)
what="$(basename "$1") $("$1" --version | sed "s/^Version //") ${*:2}"
fail() { echo "javascript/test/declarations.sh: $what: $*" >&2; exit 1; }
cp "$here/consumer.ts" "$here/wrong.ts" .
"${tsc[@]}" consumer.ts || fail "refused the consumer"
marked=$(grep -n '// error:' wrong.ts | cut -d: -f1 | tr '\n' ' ')
found=$("${tsc[@]}" wrong.ts 2>&1 | sed -n 's/^wrong\.ts(\([0-9]*\),.*/\1/p' | sort -nu | tr '\n' ' ' || true)
[ "$found" = "$marked" ] || fail "found errors on the lines ${found:-(none)} of wrong.ts, not on ${marked}"
echo "tsc accepts consumer.ts and refuses each misuse of wrong.ts: $what"
