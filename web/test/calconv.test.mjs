// The WebAssembly module against the native library: every answer of a table
// of argument lists (both 32-bit ends, month 13 at the top year, negative and
// wrapping values) and of random day numbers and dates must be the native
// library's. CALCONV_NATIVE names the native helper (native.cpp), and
// shared.mjs says which module is tested; web/test/run.sh builds them and
// runs this, and javascript/test/check.sh runs it on the package installed from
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

// The wrong types of value, and how a message names each.
const WRONG = [
  [1.5, "a number (1.5)"], [NaN, "a number (NaN)"], [Infinity, "a number (Infinity)"],
  ["28", 'a string ("28")'], [28n, "a bigint (28n)"], [undefined, "undefined"], [null, "null"],
  [true, "a boolean (true)"], [{}, "an object (Object)"],
  [new DataView(new ArrayBuffer(4)), "an object (DataView)"],
];
// Each conversion with the names of its arguments, and arguments that it takes.
const CALLS = [
  [lib.date_to_jday, ["day", "month", "year", "julian"], [28, 11, 1929, 0]],
  [lib.jday_to_date, ["jd", "julian"], [2425944, 0]],
  [lib.islamic_to_jday, ["day", "month", "year"], [25, 6, 1348]],
  [lib.jday_to_islamic, ["jd"], [2425944]],
  [lib.weekday, ["jd"], [2425944]],
  [lib.is_leap_year, ["year", "julian"], [2000, 0]],
  [lib.islamic_is_leap_year, ["year"], [1445]],
  [lib.days_in_month, ["month", "year", "julian"], [2, 2000, 1]],
  [lib.islamic_days_in_month, ["month", "year"], [9, 1446]],
  [lib.is_valid_date, ["day", "month", "year", "julian"], [29, 2, 1900, 1]],
  [lib.is_valid_islamic_date, ["day", "month", "year"], [30, 9, 1446]],
  [lib.easter, ["year", "julian"], [1066, 1]],
];

test("what is not an integer is refused with the argument's name and the value's type", () => {
  for (const [f, names, good] of CALLS) {
    names.forEach((name, k) => {
      // An undefined julian is the default, tested below.
      for (const [bad, described] of WRONG.filter(([v]) => v !== undefined || name !== "julian")) {
        const args = [...good];
        args[k] = bad;
        assert.throws(() => f(...args), { name: "TypeError",
          message: `${name} must be an integer, not ${described}` }, `${names}: ${String(args)}`);
      }
    });
  }
});

test("julian is 0 (Gregorian) when omitted or undefined", () => {
  const [gregorian, julian] = native(["d2j 28 11 1929 0", "d2j 28 11 1929 1"]);
  assert.notEqual(gregorian, julian);
  for (const args of [[28, 11, 1929], [28, 11, 1929, undefined]]) {
    assert.equal(String(lib.date_to_jday(...args)), gregorian, String(args));
  }
  const [date] = native(["j2d 2425944 0"]);
  for (const args of [[2425944], [2425944, undefined]]) {
    assert.equal(dateText(lib.jday_to_date(...args)), date, String(args));
  }
});

// The native helper's requests of each conversion, their arguments, and
// how an element of a result reads as the helper's answer.
const ARRAY_CALLS = {
  d2j: [lib.date_to_jday, 4, (r, i) => String(r[i])],
  j2d: [lib.jday_to_date, 2, (r, i) => `${r.day[i]} ${r.month[i]} ${r.year[i]}`],
  i2j: [lib.islamic_to_jday, 3, (r, i) => String(r[i])],
  j2i: [lib.jday_to_islamic, 1, (r, i) => `${r.day[i]} ${r.month[i]} ${r.year[i]}`],
};

// A conversion of arrays and numbers against the native library's answers
// to the same arguments one element at a time (julian 0 when omitted): the
// results are Int32Array day numbers, or Int16Array days and months and
// Int32Array years.
function compareArrays(op, args) {
  const [f, arity, element] = ARRAY_CALLS[op];
  const n = Math.max(...args.map((a) => (typeof a === "number" ? -1 : a.length)));
  const at = (i) => [...args, 0].slice(0, arity).map((a) => (typeof a === "number" ? a : a[i]))
    .map((v) => (typeof v === "bigint" ? BigInt.asIntN(64, v) : v));
  const requests = Array.from({ length: n }, (_, i) => `${op} ${at(i).join(" ")}`);
  const answers = n === 0 ? [] : native(requests);
  const r = f(...args);
  const arrays = op.endsWith("j") ? { r } : r;
  for (const [name, array] of Object.entries(arrays)) {
    assert.equal(array.constructor, name === "day" || name === "month" ? Int16Array : Int32Array);
    assert.equal(array.length, n, `${op}: the length of ${name}`);
  }
  for (let i = 0; i < n; ++i) {
    if (element(r, i) !== answers[i]) {
      assert.equal(element(r, i), answers[i], `${op} element ${i}: ${at(i).join(" ")}`);
    }
  }
}

test("arrays give the native library's answer for each element, across blocks", () => {
  const seed = Number(process.env.CALCONV_SEED ?? 20261222) + 1;
  const next = generator(seed);
  const n = 40009;  // several of the module's blocks, and part of one
  const i32 = Int32Array.from({ length: n }, () => next() | 0);
  const i16 = () => Int16Array.from({ length: n }, () => next());
  // Years near the middle of the range, where most dates are, in half of them.
  const years = i32.map((y, i) => (i % 2 ? y : y % 4000));
  const julians = Int16Array.from({ length: n }, () => [0, 1, -1, next()][next() % 4]);
  compareArrays("j2d", [i32, julians]);
  compareArrays("j2d", [i32]);
  compareArrays("j2d", [i32, 1]);
  compareArrays("j2i", [i32]);
  compareArrays("d2j", [i16(), i16(), years, julians]);
  compareArrays("d2j", [i16(), i16(), years, 1]);
  compareArrays("i2j", [i16(), i16(), years]);
  console.log(`# arrays of ${n} elements, seed ${seed}`);
});

test("every kind of array is reduced as the scalars are, beside numbers", () => {
  const values = [-(2 ** 31) - 1, -32769, -129, -1, 0, 1, 28, 127, 200, 255, 32767, 40000, 65535,
    65564, 2 ** 31 - 1, 2 ** 31, 2 ** 32 - 1, 4294969225, 2 ** 53];
  const big = [...values.slice(0, -1).map(BigInt), 2n ** 63n - 1n, -(2n ** 63n), 2n ** 64n - 1n];
  const kinds = [Array, Int8Array, Uint8Array, Uint8ClampedArray, Int16Array, Uint16Array,
    Int32Array, Uint32Array, Float32Array, Float64Array, BigInt64Array, BigUint64Array];
  for (const Kind of kinds) {
    const pool = Kind === BigInt64Array || Kind === BigUint64Array ? big : values;
    const a = Kind.from(pool.filter((v) => Kind.of(v)[0] === v));
    assert.ok(a.length >= 3, Kind.name);
    compareArrays("d2j", [a, a, a, a]);
    compareArrays("d2j", [a, 11, 1929, 0]);
    compareArrays("d2j", [28, 11, a, 1]);
    compareArrays("j2d", [a, a]);
    compareArrays("j2d", [2425944, a]);
    compareArrays("i2j", [a, a, a]);
    compareArrays("i2j", [25, a, 1348]);
    compareArrays("j2i", [a]);
  }
  compareArrays("d2j", [[], 1, 1]);
  compareArrays("j2i", [new Int32Array(0)]);
});

test("a wrong element or length is refused, naming the argument", () => {
  const long = new Float64Array(40009).fill(2425944);
  long[40008] = 0.5;
  const table = [
    [() => lib.date_to_jday([1, 2, 1.5], 11, 1929), TypeError,
      "day[2] must be an integer, not a number (1.5)"],
    [() => lib.date_to_jday(1, ["1"], 1929), TypeError,
      'month[0] must be an integer, not a string ("1")'],
    [() => lib.jday_to_date(long), TypeError, "jd[40008] must be an integer, not a number (0.5)"],
    [() => lib.jday_to_date([0, 1], [0, 28n]), TypeError,
      "julian[1] must be an integer, not a bigint (28n)"],
    [() => lib.islamic_to_jday(1, 1, new Float32Array([1, NaN])), TypeError,
      "year[1] must be an integer, not a number (NaN)"],
    // eslint-disable-next-line no-sparse-arrays
    [() => lib.jday_to_islamic([0, , 2]), TypeError, "jd[1] must be an integer, not undefined"],
    // A number beside arrays is refused as a scalar call refuses it.
    [() => lib.date_to_jday([1], 1.5, 2000), TypeError,
      "month must be an integer, not a number (1.5)"],
    [() => lib.date_to_jday([1, 2, 3], 1, [2000, 2001]), RangeError,
      "day and year are arrays of different lengths, 3 and 2"],
    [() => lib.jday_to_date(new Int32Array(4), [0]), RangeError,
      "jd and julian are arrays of different lengths, 4 and 1"],
    [() => lib.islamic_to_jday([1], [1, 2], 1348), RangeError,
      "day and month are arrays of different lengths, 1 and 2"],
  ];
  for (const [call, type, message] of table) {
    assert.throws(call, { name: type.name, message }, message);
  }
});

test("the module exports the library's functions and tables, and imports nothing", () => {
  const module = new WebAssembly.Module(readFileSync(process.env.CALCONV_WASM));
  assert.deepEqual(WebAssembly.Module.imports(module), []);
  // The library's C names, those of the shared library's symbols file
  // (packaging/facts.sh exports) that begin with calconv_, which run.sh and
  // javascript/test/check.sh pass on.
  const exported = process.env.CALCONV_EXPORTS.trim().split(/\s+/);
  // Beside them, the array loops of javascript/loops.cpp.
  const loops = Object.keys(ARRAY_CALLS).map((op) => `calconv_js_${ARRAY_CALLS[op][0].name}`);
  assert.deepEqual(WebAssembly.Module.exports(module).map((e) => e.name).sort(),
    [...exported, ...loops, "__heap_base", "memory"].sort());
});

// The last day of month m (1 to 12) of a Gregorian year, and the weekday
// of a date, by JavaScript's Date, whose calendar is the proleptic
// Gregorian one (setUTCFullYear, since Date.UTC reads years 0 to 99 as
// 1900 to 1999); ISO 8601 counts Sunday 7 where getUTCDay counts it 0.
function utc(day, month, year) {
  const d = new Date(0);
  d.setUTCFullYear(year, month - 1, day);
  return d;
}
const isoWeekday = (d) => d.getUTCDay() || 7;

test("month lengths, leap years, valid dates and weekdays are Date's, years 1 to 9999", () => {
  for (let year = 1; year <= 9999; ++year) {
    const leap = utc(29, 2, year).getUTCMonth() === 1;
    if (lib.is_leap_year(year) !== leap || lib.is_leap_year(year, 0) !== leap) {
      assert.fail(`is_leap_year(${year}) is not ${leap}`);
    }
    for (let month = 1; month <= 12; ++month) {
      const length = utc(0, month + 1, year).getUTCDate();
      const at = `${month} ${year}`;
      if (lib.days_in_month(month, year) !== length) {
        assert.equal(lib.days_in_month(month, year), length, `days_in_month(${at})`);
      }
      const valid = [0, 1, length, length + 1].map((day) => lib.is_valid_date(day, month, year));
      if (String(valid) !== "false,true,true,false") {
        assert.deepEqual(valid, [false, true, true, false], `is_valid_date(0, 1, ${length}, ` +
          `${length + 1} of ${at})`);
      }
      for (const day of [1, length]) {
        const weekday = isoWeekday(utc(day, month, year));
        if (lib.weekday(lib.date_to_jday(day, month, year)) !== weekday) {
          assert.equal(lib.weekday(lib.date_to_jday(day, month, year)), weekday,
            `weekday of ${day} ${at}`);
        }
      }
    }
  }
});

test("known Easters, weekdays, month lengths and leap days", () => {
  const date = (jd, julian = 0) => dateText(lib.jday_to_date(jd, julian));
  const table = [
    // Gregorian Easter: the earliest (22 March), the latest (25 April), the first.
    [date(lib.easter(1818)), "22 3 1818"], [date(lib.easter(2285, 0)), "22 3 2285"],
    [date(lib.easter(1886)), "25 4 1886"], [date(lib.easter(1943)), "25 4 1943"],
    [date(lib.easter(2038)), "25 4 2038"], [date(lib.easter(1583)), "10 4 1583"],
    // By the Julian computus, a date of the Julian calendar.
    [date(lib.easter(1066, 1), 1), "16 4 1066"], [date(lib.easter(2025, 1)), "20 4 2025"],
    [lib.weekday(lib.date_to_jday(4, 10, 1582, 1)), 4],
    [lib.weekday(lib.date_to_jday(15, 10, 1582)), 5],
    [lib.weekday(0), 1], [lib.weekday(-1), 7],
    [lib.islamic_days_in_month(9, 1446), 30], [lib.islamic_days_in_month(12, 1445), 30],
    [lib.islamic_days_in_month(12, 1446), 29], [lib.islamic_is_leap_year(1445), true],
    [lib.islamic_is_leap_year(-1), true], [lib.is_valid_islamic_date(30, 12, 1446), false],
    [lib.is_valid_date(29, 2, 1900), false], [lib.is_valid_date(29, 2, 1900, 1), true],
    [lib.is_valid_date(29, 2, 2000), true], [lib.is_valid_date(29, 2, 2000, 1), true],
    [lib.days_in_month(2, 1900, 1), 29], [lib.days_in_month(13, 2000), 0],
    [lib.is_leap_year(0), true], [lib.is_leap_year(-100), false],
    [lib.is_leap_year(-100, 1), true],
  ];
  table.forEach(([got, want], i) => assert.equal(got, want, `row ${i}`));
});
