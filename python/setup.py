"""Builds calconv's extension module with the calendar library's own sources
compiled into it, so that it needs no installed calconv: from the tree
(../calendar) or from the sdist, which carries them. (CMake builds the same
module on the shared library instead: the option CALCONV_BUILD_PYTHON.) With
CALCONV_LIBRARY_DIR set to a folder that holds libcalconv.so, the module
links that library instead of compiling its sources in: Debian's build links
libcalconv2 so, since its policy forbids copies of a library inside other
packages."""
import os
import re
from pathlib import Path

import numpy
from setuptools import Extension, setup
from setuptools.command.sdist import sdist

here = Path(__file__).resolve().parent
# Where the project's CMakeLists.txt (the version) and calendar/ are: above this
# folder in the tree, in it in the unpacked sdist (Sdist puts them there).
top = here if (here / "calendar").is_dir() else here.parent
version = re.search(r"^project\(calconv VERSION ([0-9.]+)",
                    (top / "CMakeLists.txt").read_text(), re.M).group(1)
library = os.path.relpath(top / "calendar", here)  # setuptools wants relative paths
kernel = os.path.relpath(top / "kernel", here)
# The library's sources, standard and warnings, as every build of it reads them.
settings = dict(re.findall(r"^([a-z]+) *= *(.*)$", (top / "calendar" / "library.txt").read_text(),
                           re.M))
linked = os.environ.get("CALCONV_LIBRARY_DIR")


class Sdist(sdist):
    """The sdist with the project's files that the build reads outside this folder, laid
    out in it as `top` finds them."""

    def make_release_tree(self, base_dir, files):
        # setuptools would copy the paths that leave this folder beside the sdist's own.
        super().make_release_tree(base_dir, [f for f in files if not f.startswith("..")])
        calendar = top / "calendar"
        outside = [top / "CMakeLists.txt", calendar / "library.txt",
                   *(calendar / s for s in settings["sources"].split()),
                   *sorted(calendar.rglob("*.h")), *sorted((top / "kernel").rglob("*.h"))]
        for path in outside:
            target = Path(base_dir, path.relative_to(top))
            self.mkpath(str(target.parent))
            self.copy_file(str(path), str(target))


setup(
    version=version,
    cmdclass={"sdist": Sdist},
    ext_modules=[Extension(
        "calconv._calconv",
        # The module includes the array kernel, on the library's rules in its
        # folder, and is C++ as the library's sources are, with their warnings;
        # it exports only its init function. -O3, as CMake's Release builds.
        sources=["src/_calconv.cpp",
                 *([] if linked else (f"{library}/{s}" for s in settings["sources"].split()))],
        include_dirs=[f"{library}/include", library, kernel, numpy.get_include()],
        library_dirs=[linked] if linked else [],
        libraries=["calconv"] if linked else [],
        define_macros=[("CALCONV_VERSION", f'"{version}"')],
        extra_compile_args=[f"-std=c++{settings['standard']}", *settings["warnings"].split(),
                            f"-fvisibility={settings['visibility']}", "-O3"],
    )],
)
