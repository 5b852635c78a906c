#!/usr/bin/env bash
# Runs the README's commands for users without root, its example consumers
# (C++ and C) and its uninstall command, as written (block.sh), as a user
# without root: as root it makes such a user (calconv-readme) and runs them
# in that user's home; otherwise as the calling user, with HOME a folder of
# its own, so that nothing lands in the real home.
#   tests/readme/check.sh [work folder]
# Needs: cmake, make, a C and a C++ compiler, pkg-config, git; runuser and useradd
# (util-linux, passwd) as root; man-db to check the manual is found.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-readme}
user=calconv-readme
fail() { echo "readme check: $*" >&2; exit 1; }
for tool in cmake make c++ pkg-config git; do
  command -v "$tool" >/dev/null || fail "needs $tool"
done

block() { "$root/tests/readme/block.sh" "$1"; }
# The lines of a block as a script that stops at the first command that fails.
as_script() {
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    printf '{ %s\n} || { echo "failed: %q" >&2; exit 1; }\n' "$line" "$line"
  done
}

rm -rf "$work"
mkdir -p "$work"
if [ "$(id -u)" = 0 ]; then
  command -v runuser >/dev/null && command -v useradd >/dev/null ||
    fail "as root, needs runuser and useradd (Debian: util-linux, passwd)"
  id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
  home=$(getent passwd "$user" | cut -d: -f6)
  trap 'userdel --remove "$user" 2>/dev/null || true' EXIT
else
  home=$work/home
fi
rm -rf "$home/calconv" "$home/.local"
mkdir -p "$home/calconv/app" "$home/calconv/app-c"
# The project's own files, as a clone has them.
git -C "$root" ls-files -z | (cd "$root" && tar --null -T - -cf -) | tar -xf - -C "$home/calconv"
block app.cpp >"$home/calconv/app/app.cpp"
block CMakeLists.txt >"$home/calconv/app/CMakeLists.txt"
block app.c >"$home/calconv/app-c/app.c"
block c-CMakeLists.txt >"$home/calconv/app-c/CMakeLists.txt"

# In the user's home, which that user can read wherever the tree lies
# (a clone under /root is not readable by others).
script=$home/readme.sh
# shellcheck disable=SC2016  # what the user's shell expands, written as it stands
{
  echo 'cd "$HOME/calconv"'
  for name in no-root consumers c-consumers; do block "$name" | as_script; done
  # What the README says the user then has.
  echo 'cd / && calconv 28 11 1929 | sed -n 1p'
  if command -v man >/dev/null; then echo 'man -w calconv'; fi
  echo 'cd "$HOME/calconv"'
  block uninstall | as_script
  # No file of calconv's, and no folder of its own, even empty.
  echo 'left=$(find "$HOME/.local" \( ! -type d -o -name calconv \) | sed -n 1p)'
  echo '[ -z "$left" ] || { echo "left after uninstalling: $left" >&2; exit 1; }'
} >"$script"
chmod 755 "$script"

if [ "$(id -u)" = 0 ]; then
  chown -R "$user:" "$home"
  out=$(runuser -l "$user" -c "bash $script" 2>&1) || { echo "$out"; fail "the commands failed"; }
  touched=$(find /usr/local -newer "$script" -print -quit)
  [ -z "$touched" ] || fail "the commands wrote to /usr/local: $touched"
else
  out=$(env HOME="$home" bash "$script" 2>&1) || { echo "$out"; fail "the commands failed"; }
fi

for line in '2425944: 25 Jumada II 1348' 'weekday 4' '30 days' '16 APR 1066'; do
  grep -cx "$line" <<<"$out" | grep -qx 4 ||
    { echo "$out"; fail "the four consumers (C++ and C) did not all print $line"; }
done
grep -qx 'julian day = 2425944' <<<"$out" || { echo "$out"; fail "calconv is not on PATH"; }
if command -v man >/dev/null; then
  grep -qx "$home/.local/share/man/man1/calconv.1.gz" <<<"$out" ||
    { echo "$out"; fail "man does not find the manual"; }
fi
echo "README commands without root passed"
