#!/usr/bin/env bash
# The README's two set-up commands, as they stand in its first lines, each
# in a fresh clone of the tree: the first must print the whole report of
# calconv 28 11 1929 that tests/reports.txt gives, the second must run the
# suite and pass, and say why it skips each test that it skips. As root, on
# a machine made for it (tests/fresh/check.sh): the commands install with
# apt-get.
#   tests/readme/top.sh <first clone> <second clone>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "readme top: $*" >&2; exit 1; }
[ $# = 2 ] || { echo "usage: tests/readme/top.sh <first clone> <second clone>" >&2; exit 2; }
first=$(grep -m1 -F 'build/calconv 28 11 1929' "$root/README.md" | sed 's/^    //')
second=$(grep -m1 -F 'ctest ' "$root/README.md" | sed 's/^    //')
[ -n "$first" ] && [ -n "$second" ] || fail "README.md lacks its two commands"
# The report that the table gives for these arguments: the lines after
# its command line, up to the blank line that ends the record.
want=$(awk '$0 == "$ calconv 28 11 1929  # reads 28 11 1929" { on = 1; next } on && $0 == "" { exit } on' \
  "$root/tests/reports.txt")
[ -n "$want" ] || fail "tests/reports.txt has no record of calconv 28 11 1929"

echo "the first command: $first"
out=$(cd "$1" && bash -c "$first" 2>&1) || { tail -30 <<<"$out"; fail "the first command failed"; }
got=$(tail -6 <<<"$out")
[ "$got" = "$want" ] || { diff <(echo "$want") <(echo "$got") || true; fail "the first command's report differs"; }
echo "$got"

echo "the second command: $second"
out=$(cd "$2" && bash -c "$second" 2>&1) || { tail -40 <<<"$out"; fail "the second command failed"; }
# ctest names the tests it skipped, not why: the output must say that too
# (tests/say_skipped.cmake), as where a locale is missing.
while read -r name; do
  grep -qF "calconv: $name is skipped: " <<<"$out" ||
    { tail -40 <<<"$out"; fail "the second command skipped $name and did not say why"; }
done < <(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (Skipped)$/\1/p' <<<"$out")
grep -E 'tests passed|^calconv: .* is skipped: ' <<<"$out"
