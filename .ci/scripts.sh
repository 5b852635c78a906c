#!/usr/bin/env bash
# The project's shell scripts, by their first line: what shellcheck reads.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z | while IFS= read -r -d '' f; do
  if [ -f "$f" ] && head -n1 "$f" | grep -qE '^#!.*\b(ba)?sh\b'; then
    echo "$f"
  fi
done
