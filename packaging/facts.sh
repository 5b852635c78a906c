#!/bin/sh
# The project's facts, each read from the one place it is written, for the
# scripts, the checks and debian/rules (doc/packaging.md, Releases).
#   packaging/facts.sh <fact>
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(calconv VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "facts: no project(calconv VERSION ...) in CMakeLists.txt" >&2; exit 1; }
major=${version%%.*}
library=libcalconv$major
symbols=$root/debian/$library.symbols
setting() {
  value=$(sed -n "s/^$1 *= *//p" "$root/calendar/library.txt")
  [ -n "$value" ] || { echo "facts: no \"$1 = ...\" in calendar/library.txt" >&2; exit 1; }
  echo "$value"
}
case ${1:-} in
  version) echo "$version" ;;
  soname) echo "libcalconv.so.$major" ;;
  library-package) echo "$library" ;;
  packages) echo "calconv $library libcalconv-dev python3-calconv" ;;
  exports)
    [ -f "$symbols" ] || { echo "facts: no $symbols" >&2; exit 1; }
    sed -n 's/^ \([^ ]*\)@Base .*/\1/p' "$symbols" ;;
  library-sources)
    sources=$(setting sources)
    for source in $sources; do echo "$root/calendar/$source"; done ;;
  library-standard) setting standard ;;
  library-warnings) setting warnings ;;
  library-visibility) setting visibility ;;
  *) echo "usage: packaging/facts.sh version|soname|library-package|packages|exports|library-sources|library-standard|library-warnings|library-visibility" >&2
     exit 2 ;;
esac
