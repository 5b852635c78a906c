#!/usr/bin/env bash
# The README's commands on a fresh Debian with nothing preinstalled
# (debootstrap --variant=minbase, from the archive that apt uses), as root in
# a chroot, each in a fresh clone: its two set-up commands (tests/readme/top.sh),
# those for people without root as such a user (tests/readme/check.sh, with
# the package that it names for man calconv) and its
# Python install (tests/python/check.sh). Then the legs given with --early, as
# a contributor there runs them (.ci/run installing what each lists), before
# the README's npm and web commands install node and npm, so that a leg that
# does not list them fails; then those commands and the page's tests in node
# (the page in a browser is the web leg's); the other legs last.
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
work=${FRESH_WORK:-$root/build-fresh}
fail() { echo "fresh $suite: $*" >&2; exit 1; }
[ -n "$suite" ] || { echo "usage: tests/fresh/check.sh <Debian suite>" >&2; exit 2; }
[ "$(id -u)" = 0 ] || fail "needs root, for debootstrap and chroot"
for tool in debootstrap:debootstrap git:git mount:mount chroot:coreutils; do
  command -v "${tool%%:*}" >/dev/null || fail "needs ${tool%%:*} (Debian: ${tool#*:})"
done
mirror=$("$root/tests/debian_mirror.sh") || fail "no Debian archive in apt's sources"

machine=$work/$suite
# The host's /proc and /dev are bound in the machine; they are unmounted
# before it is removed too, so that nothing is removed through the mounts of
# a run that was killed.
unmount() {
  local m
  for m in proc dev; do umount -l "$machine/$m" 2>/dev/null || true; done
}
trap unmount EXIT

unmount
rm -rf --one-file-system "$machine"
mkdir -p "$machine"
echo "debootstrap --variant=minbase $suite from $mirror"
debootstrap --variant=minbase "$suite" "$machine" "$mirror" >"$work/$suite-debootstrap.log" 2>&1 ||
  { tail -20 "$work/$suite-debootstrap.log"; fail "debootstrap failed"; }
# It reaches the network as this machine does: through its resolver, and
# trusting the certificate authorities added here (a proxy's, say), which
# its ca-certificates takes in when installed.
cp /etc/resolv.conf "$machine/etc/resolv.conf"
# minbase writes no /etc/hosts, without which localhost (chromedriver's
# address) does not resolve.
printf '127.0.0.1 localhost\n::1 localhost ip6-localhost\n' >"$machine/etc/hosts"
[ ! -d /usr/local/share/ca-certificates ] ||
  cp -rT /usr/local/share/ca-certificates "$machine/usr/local/share/ca-certificates"
for m in proc dev; do mount --bind "/$m" "$machine/$m"; done
for n in 1 2; do
  git clone -q "$root" "$machine/root/calconv-$n"
done
# check <what> <lines to show, a grep -E pattern> <command>: the command in
# the machine, with a clean environment; on failure its last lines but
# apt's, else the lines that show it.
check() {
  local quiet='^(Get|Hit|Selecting|Preparing|Unpacking|Setting up|Processing)'
  echo "$1"
  out=$(chroot "$machine" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive /bin/bash -c "$3" 2>&1) ||
    { grep -Ev "$quiet" <<<"$out" | tail -150; fail "failed: $1"; }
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

check "the README's two set-up commands" '^(the |julian day|converted|[0-9]|100%|calconv: )' \
  "/root/calconv-1/tests/readme/top.sh /root/calconv-1 /root/calconv-2"
# With the package that the README names for man calconv, which must give
# man, so that the check finds the manual with what a reader installs.
# shellcheck disable=SC2016  # the README's backquotes, not commands
man_package=$(tr '\n' ' ' <"$machine/root/calconv-1/README.md" | grep -o '`man calconv` (Debian: `[^`]*`' |
  sed 's/.*`\([^`]*\)`$/\1/' | sort -u || true)
[ -n "$man_package" ] && [ "$(wc -l <<<"$man_package")" = 1 ] ||
  fail "README.md names no one package for man calconv: ${man_package:-none}"
check "the commands for people without root, as a user without root" 'README commands' \
  "apt-get install -y -q --no-install-recommends pkg-config git $man_package >/dev/null &&
  { command -v man >/dev/null || { echo 'the README names $man_package for man calconv: it gives no man'; exit 1; }; } &&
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
run_legs "$@"
