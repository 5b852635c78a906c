#!/usr/bin/env bash
# Makes the release's source tarball, calconv-X.Y.Z.tar.gz, from the files
# that git tracks, as they are in the tree, without debian/ (a
# distribution's packaging, which Debian's source package carries on its
# own): the same bytes from any clone of the same tree, made at any time by
# anyone. The files' time is the release date in NEWS; the owner is root;
# the order is by name; gzip stores no name or time.
#   packaging/source-tarball.sh [folder]    writes into folder (default .)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:-.}" && pwd)
version=$("$root/packaging/facts.sh" version)
date=$(sed -n "s/^calconv $version (\\([0-9-]*\\))\$/\\1/p" "$root/NEWS")
[ -n "$date" ] || { echo "source tarball: NEWS has no entry 'calconv $version (YYYY-MM-DD)'" >&2; exit 1; }
git -C "$root" rev-parse --git-dir >/dev/null 2>&1 ||
  { echo "source tarball: $root is not a git clone, whose tracked files it holds" >&2; exit 1; }
tarball=$out/calconv-$version.tar.gz
git -C "$root" ls-files -z -- . ':!:debian' |
  tar -C "$root" --null -T - --sort=name --mtime="$date 00:00:00Z" --owner=0 --group=0 --numeric-owner \
    --mode=u+rw,go=rX,a-s --format=gnu --transform="s|^|calconv-$version/|S" -cf - |
  gzip -9 -n >"$tarball"
echo "$tarball"
