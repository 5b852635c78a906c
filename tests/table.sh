#!/usr/bin/env bash
# Runs a calconv program, built or installed, on every argument list of
# tests/reports.txt and compares what it prints with the table; prints
# "N/N argument lists as tests/reports.txt says" and fails on a difference.
#   tests/table.sh [calconv]      calconv on PATH by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-calconv}
table=$root/tests/reports.txt
total=0 same=0
while IFS= read -r line; do
  # The record's lines; $(...) drops the blank ones that end it.
  want=$(command=$line awk '$0 == ENVIRON["command"] { on = 1; next }
    on && (/^\$ calconv/ || /^#/) { exit } on' "$table")
  eval "set -- ${line#'$ calconv'}"
  status=0
  got=$(timeout 30 "$program" "$@" 2>&1) || status=$?
  total=$((total + 1))
  if [ "$status" = 0 ] && [ "$want" = "$got" ]; then
    same=$((same + 1))
  else
    echo "differs for: $line (status $status)" >&2
    diff <(echo "$want") <(echo "$got") >&2 || true
  fi
done < <(grep '^\$ calconv' "$table")
echo "$same/$total argument lists as tests/reports.txt says"
[ "$same" = "$total" ]
