#!/usr/bin/env bash
# The README's two set-up commands, as they stand in its first lines, each
# in a fresh copy of the tree as a clone has it: the first must print the
# whole report of calconv 28 11 1929 that tests/reports.txt gives, the
# second must run the suite and pass. As root (the commands install with
# apt-get).
#   tests/readme/top.sh                    in copies under build-readme-top/
#   tests/readme/top.sh <first> <second>   in these two fresh clones
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "readme top: $*" >&2; exit 1; }
first=$(grep -m1 -F 'build/calconv 28 11 1929' "$root/README.md" | sed 's/^    //')
second=$(grep -m1 -F 'ctest ' "$root/README.md" | sed 's/^    //')
[ -n "$first" ] && [ -n "$second" ] || fail "README.md lacks its two commands"
# The report that the table gives for these arguments: the lines after
# its command line, up to the blank line that ends the record.
want=$(awk '$0 == "$ calconv 28 11 1929  # reads 28 11 1929" { on = 1; next } on && $0 == "" { exit } on' \
  "$root/tests/reports.txt")
[ -n "$want" ] || fail "tests/reports.txt has no record of calconv 28 11 1929"

copy() {  # copy <folder>: the tracked files, as a clone has them
  rm -rf "$1"
  mkdir -p "$1"
  git -C "$root" ls-files -z | (cd "$root" && tar --null -T - -cf -) | tar -xf - -C "$1"
}

if [ $# = 2 ]; then
  first_tree=$1 second_tree=$2
else
  first_tree=$root/build-readme-top/first second_tree=$root/build-readme-top/second
  copy "$first_tree"
  copy "$second_tree"
fi

echo "the first command: $first"
out=$(cd "$first_tree" && bash -c "$first" 2>&1) || { tail -30 <<<"$out"; fail "the first command failed"; }
got=$(tail -6 <<<"$out")
[ "$got" = "$want" ] || { diff <(echo "$want") <(echo "$got") || true; fail "the first command's report differs"; }
echo "$got"

echo "the second command: $second"
out=$(cd "$second_tree" && bash -c "$second" 2>&1) || { tail -40 <<<"$out"; fail "the second command failed"; }
grep -E 'tests passed' <<<"$out"
