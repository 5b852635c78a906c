// What the tests in node share: the module under test, loaded (CALCONV_MODULE
// names calconv.js, by default the package's in javascript/; CALCONV_WASM
// the WebAssembly module), and a small seeded generator, so that a failure
// can be repeated.
import { readFileSync } from "node:fs";

export const calconv = await import(process.env.CALCONV_MODULE ?? "../../javascript/calconv.js");
export const lib = await calconv.load(readFileSync(process.env.CALCONV_WASM));

// 32-bit unsigned numbers from `seed` (mulberry32).
export function generator(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0);
  };
}
