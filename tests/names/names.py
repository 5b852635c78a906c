"""The library's names as each language exposes them, read from what was
built, against the table of README.md's "The library", both ways (a name
missing and a public name beyond the table both fail), and the limits'
values against those of C's header.

  C           the shared library's exported symbols (nm -D), and the macros
              that calconv.h defines (cc -dM -E), their values compiled
  C++         what namespace calconv of calendar.h declares (clang's AST),
              and the C++ symbols the library exports for it
  Python      the built module's __all__, and its dir() without _ names
  JavaScript  the ES module's exports and the keys of what load() gives,
              and the declarations' (calconv.d.ts, through tsc's checker)

  names.py --library libcalconv.so --python <folder of the package calconv>
           --wasm calconv.wasm
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INCLUDE = os.path.join(ROOT, "calendar", "include")

# What a language has beyond the table, as it spells it, and why; any other
# name fails.
OWN = {
    "C": {
        "CALCONV_API": "the export attribute of the declarations",
        "CALCONV_NOEXCEPT": "noexcept for the C++ programs that include calconv.h",
        "CALCONV_CALCONV_H": "the include guard",
    },
    "C++": {
        "jday": "the day-number type, calconv_jday in C (not a symbol); Python and JavaScript "
                "take plain numbers",
    },
    "JavaScript": {
        "load": "loads the WebAssembly module and gives the functions and tables, which the "
                "other languages' loaders and linkers do",
        "int16": "reduces a number to the library's 16-bit type as C++ converts it; the other "
                 "languages' integers have their types",
        "int32": "the same for the 32-bit type",
    },
    "Python": {
        "ufunc": "the module of the NumPy ufuncs behind the functions, by name, as pickle and "
                 "dask find them",
    },
}


def run(*command, **kwargs):
    r = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if r.returncode:
        sys.exit(f"names: {' '.join(command[:4])} ... failed:\n{r.stderr}")
    return r.stdout


def table():
    """The names of the README's table, in its order."""
    lines = open(os.path.join(ROOT, "README.md"), encoding="utf-8").read().splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith("<!-- tests/names reads")),
                 None)
    if start is None:
        sys.exit("names: README.md has no line <!-- tests/names reads ... before its table")
    names = []
    for line in lines[start + 3:]:  # past the marker, the header and the rule
        if not line.startswith("|"):
            break
        names += re.findall(r"`([A-Za-z_]\w*)", line.split("|")[1])
    return names


def compiled_values(compiler, language, source, expressions):
    """The integer values of C or C++ expressions, by a program that prints them."""
    with tempfile.TemporaryDirectory() as work:
        program = os.path.join(work, "values")
        text = source + "int main(void) {\n" + "".join(
            f'  printf("%lld\\n", (long long)({e}));\n' for e in expressions) + "  return 0;\n}\n"
        run(*compiler, f"-I{INCLUDE}", "-x", language, "-", "-o", program, input=text)
        return dict(zip(expressions, map(int, run(program).split())))


def c_names(library):
    """C's names as the table spells them (calconv_ and CALCONV_ taken off),
    with the limits' values; and the C++ names whose symbols the library
    exports."""
    names, cxx = {}, set()
    for line in run("nm", "-D", "--defined-only", "-C", library).splitlines():
        symbol = line.split(None, 2)[2]
        if symbol.startswith("calconv::"):
            cxx.add(re.match(r"calconv::(\w+)", symbol).group(1))
        else:
            names[symbol.removeprefix("calconv_")] = "symbol"
    # The macros calconv.h adds to those of stdint.h and stdbool.h, which it
    # includes.
    macros = [set(re.findall(r"^#define (\w+)", run(
        "cc", "-std=c99", "-dM", "-E", f"-I{INCLUDE}", "-x", "c", "-", input=text),
        re.M)) for text in ("#include <stdint.h>\n#include <stdbool.h>\n",
                            "#include <calconv/calconv.h>\n")]
    limits = sorted(macros[1] - macros[0] - set(OWN["C"]))
    values = compiled_values(["cc", "-std=c99"], "c",
                             "#include <calconv/calconv.h>\n#include <stdio.h>\n", limits)
    names.update({m.removeprefix("CALCONV_").lower() if m.startswith("CALCONV_") else m: v
                  for m, v in values.items()})
    return names, cxx


def cxx_names():
    """What namespace calconv of calendar.h declares, with the constants' values."""
    header = os.path.join(INCLUDE, "calconv", "calendar.h")
    ast = json.loads(run("clang++", "-std=c++11", "-fsyntax-only", "-Xclang", "-ast-dump=json",
                         f"-I{INCLUDE}", "-x", "c++", header))
    decls = [d for n in ast["inner"] if n.get("kind") == "NamespaceDecl"
             and n.get("name") == "calconv" for d in n.get("inner", []) if "name" in d]
    constants = [d["name"] for d in decls if d["kind"] == "VarDecl" and d.get("constexpr")]
    values = compiled_values(["c++", "-std=c++11"], "c++",
                             "#include <calconv/calendar.h>\n#include <cstdio>\n",
                             [f"calconv::{c}" for c in constants])
    names = {d["name"]: d["kind"] for d in decls}
    names.update({c: values[f"calconv::{c}"] for c in constants})
    # The functions and tables, which the library must export.
    return names, {n for n, kind in names.items() if kind in ("FunctionDecl", "VarDecl")}


def reading(value):
    return value if type(value) is int else type(value).__name__


def python_names(folder):
    sys.path.insert(0, folder)
    import calconv
    if not calconv.__file__.startswith(os.path.join(os.path.abspath(folder), "")):
        sys.exit(f"names: imported calconv from {calconv.__file__}, not from {folder}")
    public = {n: reading(getattr(calconv, n)) for n in dir(calconv) if not n.startswith("_")}
    listed = {n: reading(getattr(calconv, n, None)) for n in calconv.__all__}
    return public, listed


# Prints the ES module's exports, the keys of what load() gives, and the
# value names that calconv.d.ts declares for each, as tsc's checker sees them.
JAVASCRIPT = r"""
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
const [js, wasm, typescript] = process.argv.slice(1);
const m = await import(pathToFileURL(js));
const lib = await m.load(readFileSync(wasm));
const reading = (o) => Object.fromEntries(
  Object.keys(o).map((k) => [k, typeof o[k] === "number" ? o[k] : typeof o[k]]));

const ts = createRequire(import.meta.url)(typescript);
const dts = js.replace(/\.js$/, ".d.ts");
const program = ts.createProgram([dts], { strict: true, noEmit: true });
const checker = program.getTypeChecker();
const source = program.getSourceFile(dts);
const values = checker.getExportsOfModule(checker.getSymbolAtLocation(source))
  .filter((s) => s.flags & ts.SymbolFlags.Value);
const load = values.find((s) => s.name === "load");
const loaded = load ? checker.getAwaitedType(checker.getTypeOfSymbolAtLocation(load, source)
  .getCallSignatures()[0].getReturnType()).getProperties() : [];
const declared = (symbols) => Object.fromEntries(symbols.map((s) => [s.name, "declared"]));
console.log(JSON.stringify({ module: reading(m), loaded: reading(lib),
  declaredModule: declared(values), declaredLoaded: declared(loaded) }));
"""


def javascript_names(wasm):
    # tsc's own package: Debian's node-typescript, or npm's.
    typescript = os.path.dirname(os.path.dirname(os.path.realpath(shutil.which("tsc"))))
    r = json.loads(run("node", "--input-type=module", "-e", JAVASCRIPT,
                       os.path.join(ROOT, "javascript", "calconv.js"), wasm, typescript))
    return {**r["module"], **r["loaded"]}, {**r["declaredModule"], **r["declaredLoaded"]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--library", required=True)
    parser.add_argument("--python", required=True)
    parser.add_argument("--wasm", required=True)
    args = parser.parse_args()

    names = table()
    faults = [f"README.md's table names {n} twice" for n in sorted(set(names))
              if names.count(n) > 1]
    c, cxx_exported = c_names(args.library)
    cxx, cxx_declared = cxx_names()
    python_public, python_all = python_names(args.python)
    javascript, declared = javascript_names(args.wasm)
    # Each reading: its language, what was read, its names as the table
    # spells them (to a value or a kind), and the language's own names.
    readings = [
        ("C", "the library's symbols and calconv.h's macros", c, {}),
        ("C++", "namespace calconv of calendar.h", cxx, OWN["C++"]),
        ("Python", "dir(calconv)", python_public, OWN["Python"]),
        ("Python", "calconv.__all__", python_all, {}),
        ("JavaScript", "the module's exports and load()'s keys", javascript, OWN["JavaScript"]),
        ("JavaScript", "calconv.d.ts", declared, OWN["JavaScript"]),
    ]
    for language, what, found, own in readings:
        faults += [f"{language} ({what}) lacks {n}" for n in names if n not in found]
        faults += [f"{language} ({what}) has {n}, which README.md's table does not name"
                   for n in sorted(set(found) - set(names) - set(own))]
        faults += [f"{language} ({what}) lacks its own {n} ({why})"
                   for n, why in own.items() if n not in found]
    faults += [f"the library exports calconv::{n}, which calendar.h does not declare"
               for n in sorted(cxx_exported - cxx_declared)]
    faults += [f"the library does not export calconv::{n}, which calendar.h declares"
               for n in sorted(cxx_declared - cxx_exported)]
    limits = {n: v for n, v in c.items() if type(v) is int}
    faults += [f"{language}'s {n} is {found[n]}, C's CALCONV_{n.upper()} {v}"
               for language, what, found, own in readings[1:] for n, v in limits.items()
               if n in found and found[n] != "declared" and found[n] != v]
    for fault in dict.fromkeys(faults):  # once, where two readings agree
        print(f"names: {fault}", file=sys.stderr)
    if faults:
        sys.exit(1)
    print(f"C, C++, Python and JavaScript have the {len(names)} names of README.md's table "
          f"and their own, and C's values of the {len(limits)} limits")


if __name__ == "__main__":
    main()
