// The WebAssembly module against the native library: every answer of a table
// of argument lists (both 32-bit ends, month 13 at the top year, negative and
// wrapping values) and of random day numbers and dates must be the native
// library's. CALCONV_NATIVE names the native helper (native.cpp), and
// shared.mjs says which module is tested; web/test/run.sh builds them and
// runs this, and javascript/check.sh runs it on the package installed from
// npm's tarball.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import { calconv, generator, lib } from "./shared.mjs";

const { jday_max, jday_min } = calconv;

// Asks the native helper all requests at once; one answer a line.
function native(requests) {
  const r = spawnSync(process.env.CALCONV_NATIVE, [], {
    input: requests.join("\n") + "\n", maxBuffer: 1 << 28, encoding: "utf8" });
  assert.equal(r.status, 0, r.stderr);
  return r.stdout.trimEnd().split("\n");
}

const dateText = (d) => `${d.day} ${d.month} ${d.year}`;
const wasm = {
  d2j: (a) => String(lib.date_to_jday(...a)),
  j2d: (a) => dateText(lib.jday_to_date(...a)),
  i2j: (a) => String(lib.islamic_to_jday(...a)),
  j2i: (a) => dateText(lib.jday_to_islamic(...a)),
};

// Compares the module with the native library on [op, args] pairs.
function compare(cases) {
  const answers = native(cases.map(([op, args]) => `${op} ${args.join(" ")}`));
  assert.equal(answers.length, cases.length);
  cases.forEach(([op, args], i) => {
    assert.equal(wasm[op](args), answers[i], `${op} ${args.join(" ")}`);
  });
}

// The native library's ends of the day numbers, which the module's must be.
const [MIN, MAX] = native(["limits"])[0].split(" ").map(Number);

test("jday_min and jday_max are the native library's", () => {
  assert.deepEqual([jday_min, jday_max], [MIN, MAX]);
});

test("a table of argument lists gives the native library's answers", () => {
  const table = [
    ["d2j", [28, 11, 1929, 0]], ["d2j", [28, 11, 1929, 1]], ["d2j", [1, 1, 2000, 0]],
    ["d2j", [15, 10, 1582, 0]], ["d2j", [4, 10, 1582, 1]], ["d2j", [1, 1, 1, 0]],
    ["d2j", [1, 1, 1, 1]], ["d2j", [1, 1, 0, 0]], ["d2j", [31, 12, -1, 0]],
    ["d2j", [1, 1, -4712, 1]], ["d2j", [1, 1, -4712, 7]], ["d2j", [28, 11, 1929, -1]],
    ["d2j", [28, 11, 1929, -32768]], ["d2j", [29, 2, 1900, 0]], ["d2j", [0, 3, 2000, 0]],
    ["d2j", [-1, 1, 2000, 0]], ["d2j", [40, 1, 2001, 0]], ["d2j", [1, 13, 1999, 0]],
    // Month 13 of the top year, and carried months across the 32-bit ends.
    ["d2j", [1, 13, MAX, 0]], ["d2j", [1, 13, MAX, 1]], ["d2j", [1, 25, MAX - 1, 0]],
    ["d2j", [1, -11, MIN + 1, 0]], ["d2j", [32767, 12, 2000, 0]], ["d2j", [-32768, 1, 2000, 0]],
    ["d2j", [31, 12, 5874897, 0]], ["d2j", [1, 1, -5884322, 0]], ["d2j", [1, 1, 6000000, 0]],
    ["d2j", [28, 11, MIN, 0]], ["d2j", [28, 11, MIN, 1]], ["d2j", [1, 1, MAX, 0]],
    ["d2j", [1, 1, MAX, 1]], ["d2j", [1, 0, 2001, 0]], ["d2j", [1, -32768, 2000, 0]],
    ["d2j", [1, 32767, 2000, 0]],
    // Values beyond the types wrap as C++ converts them.
    ["d2j", [65564, 11, 1929, 0]], ["d2j", [40000, 1, 2000, 0]], ["d2j", [28, 65547, 1929, 0]],
    ["d2j", [28, 11, 4294969225, 0]], ["d2j", [28, 11, 2147483648, 0]],
    ["d2j", [28, 11, -2147483649, 1]], ["d2j", [1, 1, 1, 65536]], ["d2j", [1, 1, 1, 65537]],
    ["d2j", [-5, 3, 2001, 1]], ["d2j", [-99999, -99999, -9999999999, -99999]],
    ["j2d", [2425944, 0]], ["j2d", [2425944, 1]], ["j2d", [0, 0]], ["j2d", [0, 1]],
    ["j2d", [-1, 0]], ["j2d", [-1, 1]], ["j2d", [MAX, 0]], ["j2d", [MAX, 1]],
    ["j2d", [MIN, 0]], ["j2d", [MIN, 1]], ["j2d", [2147483648, 0]], ["j2d", [4294967295, 1]],
    ["j2d", [-2145762588, 0]], ["j2d", [-2145762589, 0]], ["j2d", [2146060290, 0]],
    ["j2d", [2146016125, 1]], ["j2d", [1721060, 0]], ["j2d", [2299160, 1]],
    ["j2d", [2425944, -1]], ["j2d", [2425944, 65536]],
    ["i2j", [25, 6, 1348]], ["i2j", [1, 1, 0]], ["i2j", [1, 1, 1]], ["i2j", [30, 12, 1]],
    ["i2j", [1, 1, -1]], ["i2j", [30, 12, -1]], ["i2j", [1, 13, 1348]], ["i2j", [1, 0, 1348]],
    ["i2j", [1, -1, 1348]], ["i2j", [0, 1, 1348]], ["i2j", [30, 2, 1348]],
    ["i2j", [32767, 12, 1348]], ["i2j", [1, -32768, 1348]], ["i2j", [18, 9, 6054563]],
    ["i2j", [15, 7, -6065559]], ["i2j", [18, 9, 6054593]], ["i2j", [1, 1, MIN]],
    ["i2j", [1, 1, MAX]], ["i2j", [1, 13, MAX]], ["i2j", [65561, 6, 1348]],
    ["j2i", [2425944]], ["j2i", [1948086]], ["j2i", [1948085]], ["j2i", [1721426]],
    ["j2i", [MAX]], ["j2i", [MIN]], ["j2i", [-2145535563]], ["j2i", [0]],
    ["j2i", [4294967301]],
  ];
  compare(table);
});

test("random day numbers and dates give the native library's answers", () => {
  const seed = Number(process.env.CALCONV_SEED ?? 20261222);
  const next = generator(seed);
  const i32 = () => next() | 0;
  const i16 = () => (next() << 16) >> 16;
  const cases = [];
  for (let i = 0; i < 3000; ++i) {
    const jd = i32();
    cases.push(["j2d", [jd, 0]], ["j2d", [jd, 1]], ["j2i", [jd]]);
  }
  for (let i = 0; i < 2000; ++i) {
    cases.push(["d2j", [i16(), i16(), i32(), i16()]], ["i2j", [i16(), i16(), i32()]]);
    // Dates near the middle of the range too, where most real dates are.
    cases.push(["d2j", [next() % 40 - 5, next() % 16 - 1, next() % 8000 - 4000, next() % 2]]);
  }
  compare(cases);
  console.log(`# ${cases.length} random requests, seed ${seed}`);
});

test("the name tables are the native library's", () => {
  const names = native(["names"]);
  assert.deepEqual([...lib.month_abbrevs, ...lib.islamic_month_names], names);
});

test("what is not an integer is refused", () => {
  for (const bad of [1.5, NaN, Infinity, "28", undefined]) {
    assert.throws(() => lib.date_to_jday(bad, 11, 1929, 0), TypeError, String(bad));
    assert.throws(() => lib.jday_to_islamic(bad), TypeError, String(bad));
  }
});

test("the module exports the library's functions and tables, and imports nothing", () => {
  const module = new WebAssembly.Module(readFileSync(process.env.CALCONV_WASM));
  assert.deepEqual(WebAssembly.Module.imports(module), []);
  // The library's exported names are those of the shared library's symbols
  // file (packaging/facts.sh exports, which run.sh passes on).
  const exported = process.env.CALCONV_EXPORTS.trim().split(/\s+/);
  assert.deepEqual(WebAssembly.Module.exports(module).map((e) => e.name).sort(),
    [...exported, "__heap_base", "memory"].sort());
});
