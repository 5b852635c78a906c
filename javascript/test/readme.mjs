// The examples of the package's README, run as written where the package
// is installed (javascript/test/check.sh runs this in such a project): its
// js blocks, one after another, are one module, in which each call
// `calconv.<...>;` followed by `// result` (on its line, or alone on the
// next) must give that result: the text before any " (", which explains
// it, as node's inspect() shows the value, a string as JSON, and a thrown
// error as "RangeError: message".
//   node readme.mjs README.md
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

const [readme] = process.argv.slice(2);
const lines = [];
let inside = false;
readFileSync(readme, "utf8").split("\n").forEach((line, i) => {
  if (/^```/.test(line)) {
    inside = !inside && line === "```js";
  } else if (inside) {
    lines.push([line, i + 1]);
  }
});

const call = /^(calconv\..*);(?:\s+\/\/ (.*))?$/;
const result = (text) => text.split(" (")[0];
const module = [
  'import { inspect as __inspect } from "node:util";',
  "globalThis.__checked = [];",
  `const __shown = (f) => { try { const v = f();
    return typeof v === "string" ? JSON.stringify(v) : __inspect(v, { breakLength: Infinity });
  } catch (e) { return \`\${e.name}: \${e.message}\`; } };`,
  "const __check = (f, expected, line) => __checked.push([__shown(f), expected, line]);",
];
for (let k = 0; k < lines.length; ++k) {
  const [line, at] = lines[k];
  const m = call.exec(line);
  const next = /^\/\/ (.*)$/.exec(lines[k + 1]?.[0] ?? "");
  const expected = m?.[2] ?? (m && next ? next[1] : undefined);
  module.push(expected === undefined ? line
    : `__check(() => (${m[1]}), ${JSON.stringify(result(expected))}, ${at});`);
}
const file = `${process.cwd()}/readme-examples.mjs`;
writeFileSync(file, module.join("\n") + "\n");
try {
  await import(pathToFileURL(file));
} finally {
  rmSync(file);
}
const wrong = globalThis.__checked.filter(([got, expected]) => got !== expected);
for (const [got, expected, line] of wrong) {
  console.error(`${readme}:${line}: gives ${got}, not ${expected}`);
}
if (wrong.length > 0 || globalThis.__checked.length === 0) {
  console.error(`readme.mjs: ${wrong.length > 0 ? "the examples above fail" : "no example found"}`);
  process.exit(1);
}
console.log(`each example of ${readme} gives its result`);
