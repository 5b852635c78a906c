#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of
# seconds (default 60), starting from a copy of the seed corpus in the tree.
# Fails on any finding; the input that caused it is left in the work folder.
#   fuzz/run.sh [seconds] [work folder]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
work=${2:-build-fuzz/runs}

fail() { echo "fuzz/run.sh: $*" >&2; exit 1; }
command -v clang++ >/dev/null || fail "needs clang (Debian: clang)"
# libFuzzer and the sanitizers' runtimes come in a package of their own.
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o /dev/null 2>/dev/null ||
  fail "clang cannot link libFuzzer and the sanitizers: they need libclang-rt-dev (Debian; or libclang-rt-N-dev for clang N)"

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCALCONV_BUILD_FUZZ=ON -DCALCONV_WERROR=ON \
  -DCALCONV_BUILD_TESTS=OFF -DCALCONV_BUILD_BENCH=OFF -DCALCONV_PACKAGE=OFF >/dev/null
cmake --build build-fuzz -j

for target in text_to_number report; do
  corpus="$work/$target/corpus"
  mkdir -p "$corpus" "$work/$target/findings"
  cp -n fuzz/corpus/$target/* "$corpus/"
  echo "fuzzing ${target} for ${seconds} s"
  build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/$target/findings/" "$corpus" 2>"$work/$target/log" ||
    { tail -40 "$work/$target/log"; exit 1; }
  grep -E '^(Done|stat::number_of_executed_units)' "$work/$target/log"
done
