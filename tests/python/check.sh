#!/usr/bin/env bash
# The Python module as its users get it: the README's install command, as
# written (a virtual environment over Debian's packages, pip with no index),
# and its example; the module's tests on that install, against a shared
# build of the library; CMake's build of the module on that library
# (CALCONV_BUILD_PYTHON), with its tests; then, where convertdate and ERFA
# are there, the benchmark against them, printed for the record.
#   tests/python/check.sh [work folder]
# As root, on Debian 12 or 13: it installs Debian packages. Debian's own
# python3 is used, first on PATH, whatever else the machine has.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:-$root/build-python}
fail() { echo "python check: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "needs root: the README's command installs packages"
export PATH=/usr/bin:/bin:$PATH
rm -rf "$work"
mkdir -p "$work"

echo "--- the README's install and example"
install=$("$root/tests/readme/block.sh" python-install)
venv=$(grep -o '/[^ ]*-venv' <<<"$install" | sed -n 1p)
[ -n "$venv" ] || fail "the README's install names no virtual environment"
rm -rf "$venv"
(cd "$root" && bash -euc "$install") >"$work/install.log" 2>&1 ||
  { tail -30 "$work/install.log"; fail "the README's command failed: $install"; }
"$root/tests/readme/block.sh" app.py >"$work/app.py"
out=$(cd "$work" && "$venv/bin/python" app.py)
[ "$out" = $'2425944: 25 Jumada II 1348\n[15, 16, 17, 18, 19, 20, 21]' ] ||
  fail "the README's app.py printed: $out"
echo "$out"
rm -rf "$root/python/build" "$root"/python/*.egg-info  # what pip's build leaves in the tree

echo "--- the tests on that install"
apt-get install -y -o DPkg::Lock::Timeout=600 --no-install-recommends cmake make g++ python3-pytest python3-hypothesis \
  >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log"; fail "could not install the test tools"; }
# CMake's build of the module on the shared library; that library is the
# tests' reference for the pip install too. Only the module and the
# library are built: the Python tests need nothing else.
cmake -S "$root" -B "$work/cmake" -DBUILD_SHARED_LIBS=ON -DCALCONV_BUILD_PYTHON=ON \
  -DCALCONV_WERROR=ON -DPython3_EXECUTABLE=/usr/bin/python3 -DCALCONV_BUILD_BENCH=OFF >/dev/null
cmake --build "$work/cmake" -j --target calconv_python >/dev/null
library=$(ls "$work"/cmake/calendar/libcalconv.so.*.*)
(cd "$work" && CALCONV_REFERENCE_LIBRARY=$library PYTHONDONTWRITEBYTECODE=1 \
  "$venv/bin/python" -m pytest -q -p no:cacheprovider "$root/python/tests") ||
  fail "the module's tests failed on the pip install"
module=$(cd "$work" && "$venv/bin/python" -c 'import calconv; print(calconv.__file__)')
case $module in "$venv"/*) ;; *) fail "the tests imported calconv from $module, not the install" ;; esac

echo "--- CMake's build of the module on the shared library"
ctest --test-dir "$work/cmake" -R '^Python' --output-on-failure --no-tests=error
ldd "$work"/cmake/python/calconv/_calconv*.so | grep -q 'libcalconv\.so' ||
  fail "CMake's module does not link the shared library"

if /usr/bin/python3 -c 'import convertdate, erfa' 2>/dev/null; then
  echo "--- the benchmark"
  (cd "$work" && "$venv/bin/python" "$root/bench/python_bench.py")
fi
echo "Python checks passed"
