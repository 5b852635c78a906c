#!/usr/bin/env bash
# Prints the Debian archive that apt uses (not its security archive), for
# the checks that make chroots from it: from the deb822 files
# (/etc/apt/sources.list.d/*.sources) or the one-line lists (sources.list,
# sources.list.d/*.list), whichever the machine has. Fails, and says so,
# when apt names none.
#   tests/debian_mirror.sh
set -euo pipefail
etc=${APT_ETC:-/etc/apt}
mirror=$(
  {
    for f in "$etc"/sources.list.d/*.sources; do
      [ -f "$f" ] && awk 'tolower($1) == "uris:" { for (i = 2; i <= NF; i++) print $i }' "$f"
    done
    for f in "$etc"/sources.list "$etc"/sources.list.d/*.list; do
      # The options, "[a=b c=d]", may hold spaces.
      [ -f "$f" ] && awk '$1 == "deb" {
        options = 0
        for (i = 2; i <= NF; i++) {
          if ($i ~ /^\[/) options = 1
          if (!options) { print $i; break }
          if ($i ~ /\]$/) options = 0
        }
      }' "$f"
    done
  } | grep -v -e '-security' -e '^cdrom:' | sed -n 1p
) || true
[ -n "$mirror" ] || { echo "no Debian archive in apt's sources ($etc)" >&2; exit 1; }
echo "${mirror%/}"
