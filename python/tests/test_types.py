"""calconv's types (calconv/__init__.pyi) against its uses (typed_uses.py,
with mypy --strict) and against the module itself (mypy's stubtest): the
types of the calconv that the tests import. Skipped without mypy (Debian:
mypy)."""
import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import calconv

pytest.importorskip("mypy", reason="the types are checked with mypy (Debian: mypy)")


@pytest.fixture(scope="module")
def stubs(tmp_path_factory):
    """The types of the imported calconv alone, where mypy reads them first
    (a site-packages folder may not stand in MYPYPATH)."""
    folder = tmp_path_factory.mktemp("stubs")
    package = Path(calconv.__file__).parent
    (folder / "calconv").mkdir()
    for path in [*package.glob("*.pyi"), package / "py.typed"]:
        shutil.copy(path, folder / "calconv" / path.name)
    # The ignores of the overlapping overloads are mypy's misc, which newer
    # mypy calls too wide: unused ignores are looked for in the uses only.
    (folder / "mypy.ini").write_text("[mypy]\n[mypy-calconv]\nwarn_unused_ignores = False\n")
    return folder


def _mypy(stubs, *args):
    env = dict(os.environ, MYPYPATH=str(stubs), MYPY_CACHE_DIR=str(stubs / "cache"))
    # Run in the stubs' folder, where stubtest (which ignores MYPY_CACHE_DIR)
    # leaves its cache: not where the tests run, which may be a build tree.
    run = subprocess.run([sys.executable, "-m", *args], env=env, capture_output=True, text=True,
                         cwd=stubs)
    return run.returncode, run.stdout + run.stderr


def test_right_uses_pass_and_wrong_ones_are_found(stubs):
    uses = Path(__file__).with_name("typed_uses.py")
    code, out = _mypy(stubs, "mypy", "--strict", "--warn-unused-ignores",
                      "--config-file", str(stubs / "mypy.ini"), str(uses))
    assert code == 0, out


def test_the_types_match_the_module(stubs):
    code, out = _mypy(stubs, "mypy.stubtest", "--concise", "calconv")
    assert code == 0, out
