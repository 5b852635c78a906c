"""The installed calconv's metadata, as pip and the package index show it: the
project's version, the LICENSE in its .dist-info and its License field, the
types installed, the
classifiers that say so, the Python running among them and the oldest one
that Requires-Python names, and python/DESCRIPTION.md as its description.
Prints what is wrong and fails.
    python metadata.py <top of the tree> <the project's version>"""
import importlib.metadata
import pathlib
import sys

root, version = pathlib.Path(sys.argv[1]), sys.argv[2]
dist = importlib.metadata.distribution("calconv")
meta, files = dist.metadata, {str(f): f for f in dist.files}
wrong = []
installed = importlib.metadata.version("calconv")
if installed != version:
    wrong.append(f"version {installed}, not the project's {version}")
licence = (root / "LICENSE").read_text()
if not any(f.parts[0].endswith(".dist-info") and f.name == "LICENSE" and f.read_text() == licence
           for f in files.values()):
    wrong.append("no LICENSE in its .dist-info")
wrong += [f"no {name} installed" for name in ("calconv/py.typed", "calconv/__init__.pyi")
          if name not in files]

# What pip show gives as its License.
if meta["License"] != licence.splitlines()[0].replace(" License", ""):
    wrong.append(f"its License is {meta['License']}, not the LICENSE's")

classifiers = meta.get_all("Classifier") or []
python = f"Programming Language :: Python :: {sys.version_info.major}.{sys.version_info.minor}"
wrong += [f"no classifier {c}" for c in
          ("Typing :: Typed", python, f"License :: OSI Approved :: {licence.splitlines()[0]}")
          if c not in classifiers]
versions = [c.rsplit(" ", 1)[1] for c in classifiers
            if c.startswith("Programming Language :: Python :: 3.")]
oldest = min(versions, key=lambda v: tuple(map(int, v.split("."))), default="none")
if meta["Requires-Python"] != f">={oldest}":
    wrong.append(f"Requires-Python {meta['Requires-Python']}, but the oldest version classified "
                 f"is {oldest}")

description = dist.read_text("METADATA").partition("\n\n")[2]
if description.strip() != (root / "python" / "DESCRIPTION.md").read_text().strip():
    wrong.append("its description is not python/DESCRIPTION.md")
if meta["Description-Content-Type"] != "text/markdown":
    wrong.append(f"its description is {meta['Description-Content-Type']}, not text/markdown")
sys.exit("\n".join(f"calconv's metadata: {w}" for w in wrong) or None)
