#!/usr/bin/env bash
# The Python module as its users get it: the README's install command, as
# written (a virtual environment over Debian's packages, pip with no index),
# and its example, and python/README.md's lines on pandas, xarray and dask;
# its sdist command, as written, in a clean copy of the tree (the sdist
# built, then installed offline into a second virtual environment), and
# that install's metadata (tests/python/metadata.py); the README's test
# command, as written, in that copy, on the README's install; the module's
# tests as a user runs them, python -m pytest tests, from python/ and from
# the unpacked sdist (python/tests, file for file), on the sdist's install
# (against datetime, ERFA, convertdate, dateutil, pandas, xarray and dask, with no
# reference library; the README's install is the same build of the same
# setup.py, from the tree); CMake's build of the module on the shared
# library (CALCONV_BUILD_PYTHON), with its tests, which compare with that
# library too; then the benchmarks against convertdate and ERFA and of dask
# on worker processes, printed for the record.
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

# readme_install <block> <folder>: runs the README's block in that folder, into
# a new copy of the virtual environment it names, and prints that.
readme_install() {
  local install venv
  install=$("$root/tests/readme/block.sh" "$1")
  venv=$(grep -o '/[^ ]*-venv' <<<"$install" | sed -n 1p)
  [ -n "$venv" ] || fail "the README's $1 names no virtual environment"
  rm -rf "$venv"
  (cd "$2" && bash -euc "$install") >"$work/$1.log" 2>&1 ||
    { tail -30 "$work/$1.log" >&2; fail "the README's $1 failed: $install"; }
  echo "$venv"
}

echo "--- the README's install and example"
venv=$(readme_install python-install "$root")
"$root/tests/readme/block.sh" app.py >"$work/app.py"
out=$(cd "$work" && "$venv/bin/python" app.py)
[ "$out" = $'2425944: 25 Jumada II 1348\n[15, 16, 17, 18, 19, 20, 21]\nweekday 4\n30 days\n16 APR 1066' ] ||
  fail "the README's app.py printed: $out"
echo "$out"
rm -rf "$root/python/build" "$root"/python/src/*.egg-info  # what pip's build leaves in the tree

echo "--- the README's sdist, from a clean copy of the tree, installed"
apt-get install -y -o DPkg::Lock::Timeout=600 --no-install-recommends cmake make g++ git python3-pytest python3-hypothesis \
  python3-convertdate python3-dateutil python3-erfa mypy python3-pandas python3-xarray python3-dask python3-distributed \
  python3-cloudpickle >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log"; fail "could not install the test tools"; }
echo "--- python/README.md's lines on pandas, xarray and dask, on the README's install"
(cd "$work" && "$venv/bin/python" -m doctest "$root/python/README.md") ||
  fail "python/README.md's examples fail"
mkdir "$work/tree" "$work/sdist"
git -C "$root" ls-files -z | (cd "$root" && tar --null -T - -cf -) | tar -xf - -C "$work/tree"
sdist_venv=$(readme_install python-sdist "$work/tree")
tarball=$(ls "$work"/tree/python/dist/calconv-*.tar.gz)
echo "${tarball##*/}"
tar -xzf "$tarball" -C "$work/sdist"
unpacked=$(ls -d "$work"/sdist/calconv-*)
(cd "$work" && "$sdist_venv/bin/python" "$root/tests/python/metadata.py" "$root" \
  "$("$root/packaging/facts.sh" version)") || fail "the sdist's install has the wrong metadata"
(cd "$work" && "$sdist_venv/bin/python" -m doctest "$unpacked/DESCRIPTION.md") ||
  fail "the example of the sdist's description fails"

echo "--- the README's test command, as written, in the clean copy, on the README's install"
test_command=$("$root/tests/readme/block.sh" python-test)
grep -qF "$venv/bin/python " <<<"$test_command" || fail "the README's tests do not run on its install in $venv"
out=$(cd "$work/tree" && bash -euc "$test_command" 2>&1) ||
  { tail -40 <<<"$out"; fail "the README's test command failed: $test_command"; }
grep -E '^=+ .*[0-9]+ passed' <<<"$out" || { tail -20 <<<"$out"; fail "the README's test command passed no test"; }

echo "--- the tests as a user runs them, from python/ and from the unpacked sdist, on the sdist's install"
diff -r -x __pycache__ "$root/python/tests" "$unpacked/tests" >/dev/null ||
  fail "the sdist's tests are not python/tests"
for folder in "$work/tree/python" "$unpacked"; do
  echo "python -m pytest tests, in ${folder#"$work"/}"
  out=$(cd "$folder" && PYTHONDONTWRITEBYTECODE=1 "$sdist_venv/bin/python" -m pytest -q -rs \
    -p no:cacheprovider tests 2>&1) || { tail -40 <<<"$out"; fail "the tests failed in $folder"; }
  grep -E '^=+ .*[0-9]+ passed|^[0-9]+ passed' <<<"$out"
  # ERFA, convertdate, dateutil, mypy, pandas, xarray and dask are installed
  # above: their tests must have run.
  ! grep -E 'SKIPPED.*Debian: (python3-|mypy)' <<<"$out" || fail "tests were skipped in $folder"
  module=$(cd "$folder" && "$sdist_venv/bin/python" -c 'import calconv; print(calconv.__file__)')
  [[ $module == "$sdist_venv"/* ]] || fail "python -m pytest in $folder imports calconv from $module"
done

echo "--- CMake's build of the module on the shared library"
cmake -S "$root" -B "$work/cmake" -DBUILD_SHARED_LIBS=ON -DCALCONV_BUILD_PYTHON=ON \
  -DCALCONV_WERROR=ON -DPython3_EXECUTABLE=/usr/bin/python3 -DCALCONV_BUILD_BENCH=OFF >/dev/null
cmake --build "$work/cmake" -j --target calconv_python >/dev/null
ctest --test-dir "$work/cmake" -R '^Python' --output-on-failure --no-tests=error
# Read whole: the loader writes ldd's lines one by one, and would be killed
# by a grep -q gone after the first, failing the pipe.
libraries=$(ldd "$work"/cmake/python/calconv/_calconv*.so)
grep -q 'libcalconv\.so' <<<"$libraries" || fail "CMake's module does not link the shared library"

echo "--- the benchmark"
(cd "$work" && "$venv/bin/python" "$root/bench/python_bench.py" && "$venv/bin/python" "$root/bench/dask_bench.py")
echo "Python checks passed"
