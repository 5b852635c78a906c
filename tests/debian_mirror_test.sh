#!/usr/bin/env bash
# tests/debian_mirror.sh on the forms of apt's sources that machines have:
# Debian 12's and 13's deb822 file, a debootstrapped machine's one-line
# sources.list, a .list file with options, and none (or only the security
# archive), where it must fail with one line that says so.
set -euo pipefail
mirror=$(cd "$(dirname "$0")" && pwd)/debian_mirror.sh
etc=$(mktemp -d)
trap 'rm -rf "$etc"' EXIT
failed=0
expect() {  # expect <case> <printed archive, or "fails"> <file=content...>
  local name=$1 want=$2 got status=0 f; shift 2
  rm -rf "${etc:?}"/*
  mkdir -p "$etc/sources.list.d"
  for f in "$@"; do printf '%b\n' "${f#*=}" >"$etc/${f%%=*}"; done
  got=$(APT_ETC=$etc "$mirror" 2>"$etc.err") || status=$?
  if [ "$want" = fails ]; then
    if [ "$status" = 0 ] || [ "$(wc -l <"$etc.err")" != 1 ]; then
      echo "FAIL $name: status $status, printed '$got', said '$(cat "$etc.err")'"; failed=1
    fi
  elif [ "$status" != 0 ] || [ "$got" != "$want" ]; then
    echo "FAIL $name: status $status, printed '$got', wanted '$want'"; failed=1
  fi
  rm -f "$etc.err"
}
expect deb822 http://deb.debian.org/debian \
  "sources.list.d/debian.sources=Types: deb\nURIs: http://deb.debian.org/debian/\nSuites: trixie trixie-updates\n\nTypes: deb\nURIs: http://security.debian.org/debian-security\nSuites: trixie-security"
expect debootstrap http://mirror.example.org/debian \
  "sources.list=deb http://mirror.example.org/debian bookworm main"
expect list-with-options http://mirror.example.org/debian \
  "sources.list.d/local.list=# a comment\ndeb [arch=amd64 signed-by=/k.gpg] http://mirror.example.org/debian/ bookworm main"
expect security-first http://deb.debian.org/debian \
  "sources.list=deb http://security.debian.org/debian-security bookworm-security main\ndeb http://deb.debian.org/debian bookworm main"
expect none fails
expect security-only fails "sources.list=deb http://security.debian.org/debian-security bookworm-security main"
[ "$failed" = 0 ] && echo "debian_mirror.sh: every form of apt's sources read"
exit "$failed"
