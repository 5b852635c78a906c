#!/usr/bin/env bash
# The README's commands on a fresh machine with nothing preinstalled: a
# Debian suite made with debootstrap --variant=minbase from the archive
# that apt uses. In it, as root, the README's two commands run as written,
# each in a fresh clone (tests/readme/top.sh: the whole report of the first
# is the table's, the second runs the suite, whose program test runs every
# argument list of tests/reports.txt); then tests/readme/check.sh runs the
# README's commands for people without root as such a user, once the tools
# that those commands expect on the machine are there, and
# tests/python/check.sh the README's Python install. Legs of .ci/legs then
# run there as a contributor on that Debian runs them, .ci/run installing
# what each lists: with --early, before the README's npm and web commands
# have installed node and npm, so that a leg that does not list them fails.
# Then the README's command packs the npm package, and web/test/readme.sh
# and web/test/run.sh --node run the converter page's commands and its
# tests in node (the page in a browser is the web leg's); the other legs
# named run last.
#   tests/fresh/check.sh bookworm|trixie [--early "leg..."] [leg...]
# As root; needs debootstrap, git and the archive.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
suite=${1:-}
shift || true
early=()
if [ "${1:-}" = --early ]; then
  read -ra early <<<"${2:-}"
  shift 2 || true
fi
legs=("$@")
work=${FRESH_WORK:-$root/build-fresh}
fail() { echo "fresh $suite: $*" >&2; exit 1; }
[ -n "$suite" ] || { echo "usage: tests/fresh/check.sh <Debian suite>" >&2; exit 2; }
[ "$(id -u)" = 0 ] || fail "needs root, for debootstrap and chroot"
for tool in debootstrap:debootstrap git:git mount:mount chroot:coreutils; do
  command -v "${tool%%:*}" >/dev/null || fail "needs ${tool%%:*} (Debian: ${tool#*:})"
done
mirror=$("$root/tests/debian_mirror.sh") || fail "no Debian archive in apt's sources"
python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=20)' \
  "$mirror/dists/$suite/Release" 2>/dev/null ||
  fail "the archive $mirror cannot be reached for $suite: a fresh machine needs it"

machine=$work/$suite
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done
}
trap cleanup EXIT
in_chroot() {  # in_chroot <command>
  chroot "$machine" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive /bin/bash -c "$1"
}

# Never remove through a mount of the host's /dev or /proc left by a run
# that was killed.
for m in proc dev; do
  if mountpoint -q "$machine/$m" 2>/dev/null; then umount -l "$machine/$m"; fi
done
rm -rf --one-file-system "$machine"
mkdir -p "$machine"
echo "debootstrap --variant=minbase $suite from $mirror"
debootstrap --variant=minbase "$suite" "$machine" "$mirror" >"$work/$suite-debootstrap.log" 2>&1 ||
  { tail -20 "$work/$suite-debootstrap.log"; fail "debootstrap failed"; }
# It reaches the network as this machine does: through its resolver, and
# trusting the certificate authorities added here (a proxy's, say), which
# its ca-certificates takes in when installed.
cp /etc/resolv.conf "$machine/etc/resolv.conf"
mkdir -p "$machine/usr/local/share/ca-certificates"
for ca in /usr/local/share/ca-certificates/*.crt; do
  [ ! -f "$ca" ] || cp "$ca" "$machine/usr/local/share/ca-certificates/"
done
for m in proc dev; do
  mount --bind "/$m" "$machine/$m"
  mounted=("$machine/$m" "${mounted[@]}")
done
for n in 1 2; do
  git clone -q "$root" "$machine/root/calconv-$n"
done
# check <what> <lines to show, a grep -E pattern> <command>: the command in
# the machine; on failure its last lines but apt's, else the lines that
# show it.
check() {
  local quiet='^(Get|Hit|Selecting|Preparing|Unpacking|Setting up|Processing)'
  echo "$1"
  out=$(in_chroot "$3" 2>&1) || { grep -Ev "$quiet" <<<"$out" | tail -150; fail "failed: $1"; }
  grep -Ev "$quiet" <<<"$out" | grep -E "$2" || true
}
# .ci/run in a fresh clone of its own, as a contributor runs it.
run_legs() {  # run_legs <leg...>
  [ $# -gt 0 ] || return 0
  rm -rf "$machine/root/calconv-legs"
  git clone -q "$root" "$machine/root/calconv-legs"
  check "the legs $*, on $suite, as its contributors run them" \
    '^(node v|2425944|tsc accepts|eslint:|lintian .* no tag|clang-(format|tidy) |[a-z0-9-]+ +passed|CI passed)' \
    "cd /root/calconv-legs && CI=true bash .ci/run $*"
}

check "the README's two set-up commands" '^(the |julian day|converted|[0-9]|100%)' \
  "/root/calconv-1/tests/readme/top.sh /root/calconv-1 /root/calconv-2"
check "the commands for people without root, as a user without root" 'README commands' \
  "apt-get install -y -q --no-install-recommends pkg-config git >/dev/null &&
  cd /root/calconv-1 && tests/readme/check.sh"
check "the Python module, as the README installs it" '^(2425944|\[15|[0-9]+ passed|Python checks)' \
  "cd /root/calconv-1 && tests/python/check.sh"
run_legs "${early[@]}"
# shellcheck disable=SC2016  # expanded in the chroot
check "the npm package, as the README builds and packs it, with Debian's node" '^(calconv-.*\.tgz|v[0-9])' \
  'cd /root/calconv-1 && bash -euc "$(tests/readme/block.sh npm-pack)" && ls calconv-*.tgz && node --version'
check "the converter page, as the README builds and serves it, and its tests in Debian's node" \
  "^(the README's web|--- the module|# (pass|fail))" \
  'cd /root/calconv-1 && web/test/readme.sh && web/test/run.sh --node'
run_legs "${legs[@]}"
