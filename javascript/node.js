// calconv.js for node ("exports" in package.json sends node here): the same
// module, whose load() also reads the module from a file, by path or by
// file: URL (a string or a URL), since node's fetch reads no files. Pages
// and bundles for them get calconv.js, which imports nothing of node.
import { readFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { load as loadFrom } from "./calconv.js";

export * from "./calconv.js";

// A URL of a scheme other than file: (a path such as C:\x is none, its
// "scheme" being one letter) goes to calconv.js, which fetches it.
function fileOf(source) {
  if (source instanceof URL) {
    return source.protocol === "file:" ? fileURLToPath(source) : undefined;
  }
  if (typeof source !== "string") {
    return undefined;
  }
  const scheme = /^([a-z][a-z0-9+.-]+):/i.exec(source);
  if (scheme === null) {
    return source;
  }
  return scheme[1].toLowerCase() === "file" ? fileURLToPath(source) : undefined;
}

export async function load(source) {
  const file = fileOf(source);
  return loadFrom(file === undefined ? source : await readFile(file));
}
