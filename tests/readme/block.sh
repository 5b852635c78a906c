#!/usr/bin/env bash
# Prints the fenced blocks of README.md, CONTRIBUTING.md and doc/*.md that
# follow a line `<!-- readme-check: NAME -->`, one after another, so that
# checks run the documents' commands as they stand; fails if there is none.
#   tests/readme/block.sh NAME
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
awk -v name="$1" '
  index($0, "<!-- readme-check: " name " -->") == 1 { armed = 1; next }
  armed && /^```/ { if (inside) { inside = 0; armed = 0 } else { inside = 1 }; next }
  inside { print; found = 1 }
  END { exit !found }' "$root/README.md" "$root/CONTRIBUTING.md" "$root"/doc/*.md ||
  { echo "block.sh: the documents have no block marked readme-check: $1" >&2; exit 1; }
