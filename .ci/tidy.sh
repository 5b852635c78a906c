#!/usr/bin/env bash
# clang-tidy on the project's sources, a file per job on every core, with
# the compile commands of a build folder: .ci/tidy.sh <build folder> dev|fuzz
#   dev   the library, the program, the tests and the benchmark (build-dev,
#         configured with the dev preset first when it has none)
#   fuzz  the fuzz targets (build-fuzz, which fuzz/run.sh configures)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
case $2 in
  dev) [ -f "$build/compile_commands.json" ] || cmake --preset dev >/dev/null
    files=$(git ls-files 'calendar/*.cpp' 'driver/*.cpp' 'tests/*.cpp' 'bench/*.cpp' ':!tests/package/*') ;;
  fuzz) files=$(git ls-files 'fuzz/*.cpp') ;;
  *) echo "usage: .ci/tidy.sh <build folder> dev|fuzz" >&2; exit 2 ;;
esac
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json" >&2; exit 1; }
# The generated source of the report table must exist before it is read.
cmake --build "$build" --target calconv_test_support >/dev/null 2>&1 || true
echo "clang-tidy $(clang-tidy --version | sed -n 's/.*LLVM version //p'), $(wc -w <<<"$files") files"
# shellcheck disable=SC2086  # one word a file
# Without its count of the warnings in system headers, which it never shows.
printf '%s\n' $files | xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet \
  2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
