#!/usr/bin/env bash
# The README's commands on fresh machines with nothing preinstalled: a
# Debian 12 (bookworm) and a Debian 13 (trixie), each made with debootstrap
# --variant=minbase from the archive that apt uses. In each, as root, the
# README's two commands run as written (read from README.md), each in a
# fresh clone; then tests/readme/check.sh runs the README's commands for
# people without root as a user without root, once the tools that those
# commands expect on the machine are there.
#   tests/fresh/check.sh [suite...]     bookworm and trixie by default
# CALCONV_SKIP="fresh-bookworm ..." skips a suite by name. As root; needs
# debootstrap, git and the archive (a suite that cannot be reached fails and
# says so).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${FRESH_WORK:-$root/build-fresh}
fail() { echo "fresh machines: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "needs root, for debootstrap and chroot"
for tool in debootstrap git mount chroot; do
  command -v "$tool" >/dev/null || fail "needs $tool (Debian: debootstrap, git, util-linux, coreutils)"
done
mirror=$(sed -n 's/^URIs: //p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | sed -n 1p)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || fail "no Debian archive in apt's sources"

# The README's two commands, as they stand at the top of it.
first=$(grep -m1 -F 'build/calconv 28 11 1929' "$root/README.md" | sed 's/^    //')
second=$(grep -m1 -F 'ctest ' "$root/README.md" | sed 's/^    //')
[ -n "$first" ] && [ -n "$second" ] || fail "README.md lacks its two commands"

mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done
}
trap cleanup EXIT

in_chroot() {  # in_chroot <chroot> <command>
  chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive /bin/bash -c "$2"
}

suites=("$@")
[ ${#suites[@]} -gt 0 ] || suites=(bookworm trixie)
for suite in "${suites[@]}"; do
  if [[ " ${CALCONV_SKIP:-} " == *" fresh-$suite "* ]]; then
    echo "=== fresh $suite: skipped (CALCONV_SKIP)"
    continue
  fi
  echo "=== fresh $suite"
  start=$SECONDS
  python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=20)' \
    "$mirror/dists/$suite/Release" 2>/dev/null ||
    fail "the archive $mirror cannot be reached for $suite: a fresh machine needs it"
  machine=$work/$suite
  # Never remove through a mount of the host's /dev or /proc left by a run
  # that was killed.
  for m in proc dev; do
    if mountpoint -q "$machine/$m" 2>/dev/null; then umount -l "$machine/$m"; fi
  done
  rm -rf --one-file-system "$machine"
  mkdir -p "$machine"
  echo "debootstrap --variant=minbase $suite from $mirror"
  debootstrap --variant=minbase "$suite" "$machine" "$mirror" >"$work/$suite-debootstrap.log" 2>&1 ||
    { tail -20 "$work/$suite-debootstrap.log"; fail "debootstrap of $suite failed"; }
  cp /etc/resolv.conf "$machine/etc/resolv.conf"
  for m in proc dev; do
    mount --bind "/$m" "$machine/$m"
    mounted=("$machine/$m" "${mounted[@]}")
  done
  for n in 1 2; do
    git clone -q "$root" "$machine/root/calconv-$n"
  done

  echo "the first command: $first"
  out=$(in_chroot "$machine" "cd /root/calconv-1 && $first" 2>&1) ||
    { tail -30 <<<"$out"; fail "$suite: the README's first command failed"; }
  grep -qx 'julian day = 2425944' <<<"$out" || { tail -10 <<<"$out"; fail "$suite: no report"; }
  echo "the second command: $second"
  out=$(in_chroot "$machine" "cd /root/calconv-2 && $second" 2>&1) ||
    { tail -40 <<<"$out"; fail "$suite: the README's second command failed"; }
  grep -E 'tests passed' <<<"$out"

  echo "the commands for people without root, as a user without root"
  out=$(in_chroot "$machine" "apt-get install -y -q --no-install-recommends pkg-config git >/dev/null &&
    cd /root/calconv-1 && tests/readme/check.sh /tmp/readme-check" 2>&1) ||
    { tail -30 <<<"$out"; fail "$suite: the README's commands without root failed"; }
  tail -1 <<<"$out"
  cleanup
  mounted=()
  echo "--- fresh $suite took $((SECONDS - start)) s"
done
echo "fresh machines passed: ${suites[*]}"
