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
import vm from "node:vm";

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
// An answer as the native helper writes it: "beyond" for a day number
// beyond 32 bits, which the module refuses with a RangeError; booleans as
// 1 and 0.
function text(call) {
  try {
    const r = call();
    return typeof r === "object" ? dateText(r) : String(typeof r === "boolean" ? Number(r) : r);
  } catch (e) {
    if (e instanceof RangeError && /lies beyond 32 bits$/.test(e.message)) {
      return "beyond";
    }
    throw e;
  }
}
// The helper's requests: the conversions by short names, the calendar
// facts by their own.
const FUNCTION_OF = { d2j: "date_to_jday", j2d: "jday_to_date", i2j: "islamic_to_jday",
  j2i: "jday_to_islamic" };
const wasm = (op, args) => text(() => lib[FUNCTION_OF[op] ?? op](...args));

// The native helper's request for the module's answer: the day number of
// a date, or that it lies beyond 32 bits (d2j and i2j give it wrapped).
const request = (op, args) => `${{ d2j: "date_to_jday", i2j: "islamic_to_jday" }[op] ?? op} ` +
  args.join(" ");

// Compares the module with the native library on [op, args] pairs.
function compare(cases) {
  const answers = native(cases.map(([op, args]) => request(op, args)));
  assert.equal(answers.length, cases.length);
  cases.forEach(([op, args], i) => {
    assert.equal(wasm(op, args), answers[i], `${op} ${args.join(" ")}`);
  });
  return answers;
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

// The calendar facts' arguments, by name, across their types: both ends,
// the years at the ends of each calendar's and one beyond, values that
// wrap, and the common ones.
const POOLS = {
  jd: [0, -1, -7, -8, 2425944, MIN, MIN + 1, MAX, MAX - 1, 2 ** 31, 2 ** 32 + 5, -(2 ** 31) - 7],
  year: [0, -1, -4, -100, -400, 1582, 1900, 2000, 1445, 1446, MIN, MAX, 2 ** 32 + 2000,
    ...[calconv.gregorian_year_min, calconv.julian_year_min, calconv.islamic_year_min]
      .flatMap((y) => [y, y - 1]),
    ...[calconv.gregorian_year_max, calconv.julian_year_max, calconv.islamic_year_max]
      .flatMap((y) => [y, y + 1, y + 2])],
  month: [0, 1, 2, 3, 6, 9, 10, 12, 13, -1, 32767, -32768, 65538],
  day: [0, 1, 3, 4, 15, 16, 28, 29, 30, 31, 32, -1, 32767, -32768, 65565],
  julian: [0, 1, -1, 65536],
};
const FACTS = {
  weekday: ["jd"], is_leap_year: ["year", "julian"], islamic_is_leap_year: ["year"],
  days_in_month: ["month", "year", "julian"], islamic_days_in_month: ["month", "year"],
  is_valid_date: ["day", "month", "year", "julian"],
  is_valid_islamic_date: ["day", "month", "year"], easter: ["year", "julian"],
};

test("the calendar facts give the native library's answers across their types", () => {
  const cases = [];
  for (const [name, names] of Object.entries(FACTS)) {
    const all = names.reduce((lists, argument) =>
      lists.flatMap((list) => POOLS[argument].map((v) => [...list, v])), [[]]);
    cases.push(...all.map((args) => [name, args]));
  }
  // The last day of the 32-bit day numbers in each calendar, and the next.
  for (const [date, julian] of [["3 6 5874898", 0], ["17 10 5874777", 1],
    ["15 5 -5884323", 0], ["16 3 -5884202", 1]]) {
    const [day, month, year] = date.split(" ").map(Number);
    const step = year > 0 ? 1 : -1;
    cases.push(["is_valid_date", [day, month, year, julian]],
      ["is_valid_date", [day + step, month, year, julian]],
      ["d2j", [day, month, year, julian]], ["d2j", [day + step, month, year, julian]]);
  }
  cases.push(["is_valid_islamic_date", [18, 9, 6054563]], ["is_valid_islamic_date", [19, 9, 6054563]],
    ["is_valid_islamic_date", [15, 7, -6065559]], ["is_valid_islamic_date", [14, 7, -6065559]],
    ["i2j", [18, 9, 6054563]], ["i2j", [19, 9, 6054563]]);
  // The pools reach both booleans, day numbers beyond 32 bits, and each end.
  const answers = new Set(compare(cases));
  for (const seen of ["0", "1", "beyond", "7", "31", "29", String(MAX), String(MIN)]) {
    assert.ok(answers.has(seen), seen);
  }
  console.log(`# ${cases.length} calls of the calendar facts`);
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
    cases.push(["weekday", [i32()]], ["is_leap_year", [i32(), i16()]],
      ["islamic_is_leap_year", [i32()]], ["days_in_month", [i16() % 14, i32(), i16()]],
      ["islamic_days_in_month", [i16() % 14, i32()]],
      ["is_valid_date", [i16() % 33, i16() % 14, i32(), i16()]],
      ["is_valid_islamic_date", [i16() % 33, i16() % 14, i32()]], ["easter", [i32(), i16()]]);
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

// Each function's arguments; the typed array of its results over arrays
// (a date's are Int16Array days and months, Int32Array years).
const ARGUMENTS = { d2j: ["day", "month", "year", "julian"], j2d: ["jd", "julian"],
  i2j: ["day", "month", "year"], j2i: ["jd"], ...FACTS };
const RESULT = { d2j: Int32Array, i2j: Int32Array, easter: Int32Array, weekday: Int16Array,
  days_in_month: Int16Array, islamic_days_in_month: Int16Array, is_leap_year: Uint8Array,
  islamic_is_leap_year: Uint8Array, is_valid_date: Uint8Array, is_valid_islamic_date: Uint8Array };

// A value as the library's type of the argument `name` holds it.
const reduced = (name, v) => (["day", "month", "julian"].includes(name) ? calconv.int16
  : calconv.int32)(typeof v === "bigint" ? Number(BigInt.asIntN(32, v)) : v);

// A function of arrays and numbers against the native library's answers
// to the same arguments one element at a time (julian 0 when omitted): its
// arrays of results, or, where an element's day number lies beyond 32
// bits, the RangeError that names the first such element.
function compareArrays(op, args) {
  const names = ARGUMENTS[op];
  const arity = names.length;
  const n = Math.max(...args.map((a) => (typeof a === "number" ? -1 : a.length)));
  const at = (i) => [...args, 0].slice(0, arity).map((a) => (typeof a === "number" ? a : a[i]))
    .map((v) => (typeof v === "bigint" ? BigInt.asIntN(64, v) : v));
  const requests = Array.from({ length: n }, (_, i) => request(op, at(i)));
  const answers = n === 0 ? [] : native(requests);
  const name = FUNCTION_OF[op] ?? op;
  const f = lib[name];
  const beyond = answers.indexOf("beyond");
  if (beyond >= 0) {
    assert.throws(() => f(...args), { name: "RangeError",
      message: `${name}: the day number of element ${beyond} (${names.map((argument, k) =>
        `${argument} ${reduced(argument, at(beyond)[k])}`).join(", ")}) lies beyond 32 bits` },
    `${op}: element ${beyond}`);
    return;
  }
  const r = f(...args);
  const arrays = RESULT[op] ? { r } : r;
  for (const [name, array] of Object.entries(arrays)) {
    const type = RESULT[op] ?? (name === "day" || name === "month" ? Int16Array : Int32Array);
    assert.equal(array.constructor, type, `${op}: the type of ${name}`);
    assert.equal(array.length, n, `${op}: the length of ${name}`);
  }
  const element = RESULT[op] ? (i) => String(r[i]) : (i) => `${r.day[i]} ${r.month[i]} ${r.year[i]}`;
  for (let i = 0; i < n; ++i) {
    if (element(i) !== answers[i]) {
      assert.equal(element(i), answers[i], `${op} element ${i}: ${at(i).join(" ")}`);
    }
  }
}

test("arrays give the native library's answer for each element, across blocks", () => {
  const seed = Number(process.env.CALCONV_SEED ?? 20261222) + 1;
  const next = generator(seed);
  const n = 40009;  // several of the module's blocks, and part of one
  const i32 = Int32Array.from({ length: n }, () => next() | 0);
  const i16 = () => Int16Array.from({ length: n }, () => next());
  // Years of the whole range, whose dates have 32-bit day numbers, and in
  // half of them years near the middle, where most dates are.
  const years = i32.map((y, i) => (i % 2 ? y % 5800000 : y % 4000));
  const julians = Int16Array.from({ length: n }, () => [0, 1, -1, next()][next() % 4]);
  compareArrays("j2d", [i32, julians]);
  compareArrays("j2d", [i32]);
  compareArrays("j2d", [i32, 1]);
  compareArrays("j2i", [i32]);
  compareArrays("d2j", [i16(), i16(), years, julians]);
  compareArrays("d2j", [i16(), i16(), years, 1]);
  compareArrays("i2j", [i16(), i16(), years]);
  compareArrays("weekday", [i32]);
  compareArrays("is_leap_year", [i32, julians]);
  compareArrays("islamic_is_leap_year", [i32]);
  compareArrays("days_in_month", [i16().map((m) => m % 14), i32, julians]);
  compareArrays("islamic_days_in_month", [i16().map((m) => m % 14), years]);
  compareArrays("is_valid_date", [i16().map((d) => d % 33), i16().map((m) => m % 14), years, 0]);
  compareArrays("is_valid_islamic_date", [i16().map((d) => d % 33), 9, i32]);
  compareArrays("easter", [years, julians]);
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
    compareArrays("d2j", [a, a, 1929, a]);
    compareArrays("d2j", [a, 11, 1929, 0]);
    compareArrays("d2j", [28, 11, a, 1]);
    compareArrays("j2d", [a, a]);
    compareArrays("j2d", [2425944, a]);
    compareArrays("i2j", [a, a, a]);
    compareArrays("i2j", [a, a, 1348]);
    compareArrays("i2j", [25, a, 1348]);
    compareArrays("j2i", [a]);
    compareArrays("weekday", [a]);
    compareArrays("is_valid_date", [a, a, a, a]);
    compareArrays("is_valid_islamic_date", [a, a, a]);
    compareArrays("days_in_month", [a, 2000, a]);
    compareArrays("easter", [a, a]);
  }
  compareArrays("d2j", [[], 1, 1]);
  compareArrays("j2i", [new Int32Array(0)]);
  compareArrays("is_leap_year", [[]]);
});

// A typed array of floats that is neither a Float32Array nor a Float64Array
// (as Float16Array is, where the engine lacks it): a Float32Array whose
// prototype chain is a typed array's of another name.
const Float16 = globalThis.Float16Array ?? (() => {
  function Float16Array() {}
  Object.setPrototypeOf(Float16Array.prototype, Object.getPrototypeOf(Int8Array.prototype));
  return { from: (values) => Object.setPrototypeOf(Float32Array.from(values), Float16Array.prototype) };
})();
// Arrays of another realm, as an iframe's or a worker's.
const foreign = (source) => vm.runInNewContext(source);

test("a typed array of another realm is an array, of floats checked as floats", () => {
  const jds = [2425944, 0, -1];
  const expected = lib.jday_to_date(Int32Array.from(jds), 1);
  for (const array of ["Int32Array", "Float64Array", "Float32Array", "Array", "BigInt64Array"]) {
    const values = array === "BigInt64Array" ? jds.map((v) => `${v}n`) : jds;
    const other = foreign(`${array}.from([${values}])`);
    assert.equal(other instanceof Int32Array || other instanceof Float64Array ||
      other instanceof Float32Array || other instanceof BigInt64Array, false, array);
    assert.deepEqual(lib.jday_to_date(other, 1), expected, array);
    assert.deepEqual(lib.weekday(other), lib.weekday(Int32Array.from(jds)), array);
  }
});

test("a wrong element or length is refused, naming the argument", () => {
  const long = new Float64Array(40009).fill(2425944);
  long[40008] = 0.5;
  const years = new Int32Array(40009).fill(2000);
  years[40008] = 5874898;
  const table = [
    // Floats of every kind, also of another realm, as the scalar 1.5 is.
    // (Values that a Float16Array holds exactly, where the engine has one.)
    [() => lib.jday_to_date(Float16.from([28, 1.5, NaN, 2048.5])), TypeError,
      "jd[1] must be an integer, not a number (1.5)"],
    [() => lib.date_to_jday(1, 1, Float16.from([2000, 0.25])), TypeError,
      "year[1] must be an integer, not a number (0.25)"],
    [() => lib.weekday(foreign("new Float64Array([0, 1.5])")), TypeError,
      "jd[1] must be an integer, not a number (1.5)"],
    [() => lib.easter(foreign("new Float32Array([2000, NaN])")), TypeError,
      "year[1] must be an integer, not a number (NaN)"],
    [() => lib.is_leap_year(foreign("new DataView(new ArrayBuffer(4))")), TypeError,
      "year must be an integer, not an object (DataView)"],
    // A day number beyond 32 bits, of a scalar date and of an element.
    [() => lib.date_to_jday(31, 12, 5874898), RangeError, "date_to_jday: the day number of " +
      "day 31, month 12, year 5874898, julian 0 lies beyond 32 bits"],
    [() => lib.date_to_jday(1, 1, -5884323, 1), RangeError, "date_to_jday: the day number of " +
      "day 1, month 1, year -5884323, julian 1 lies beyond 32 bits"],
    [() => lib.date_to_jday(1, 1, 2 ** 31 - 1), RangeError, "date_to_jday: the day number of " +
      "day 1, month 1, year 2147483647, julian 0 lies beyond 32 bits"],
    [() => lib.islamic_to_jday(19, 9, 6054563), RangeError, "islamic_to_jday: the day number " +
      "of day 19, month 9, year 6054563 lies beyond 32 bits"],
    [() => lib.easter(5874899), RangeError,
      "easter: the day number of year 5874899, julian 0 lies beyond 32 bits"],
    [() => lib.easter(-5884203, 1), RangeError,
      "easter: the day number of year -5884203, julian 1 lies beyond 32 bits"],
    [() => lib.date_to_jday(31, 12, years), RangeError, "date_to_jday: the day number of " +
      "element 40008 (day 31, month 12, year 5874898, julian 0) lies beyond 32 bits"],
    [() => lib.islamic_to_jday([1, 1], 1, [0, 7000000]), RangeError, "islamic_to_jday: the " +
      "day number of element 1 (day 1, month 1, year 7000000) lies beyond 32 bits"],
    [() => lib.easter(years, 1), RangeError, "easter: the day number of " +
      "element 40008 (year 5874898, julian 1) lies beyond 32 bits"],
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
  // Beside them, an array loop of javascript/loops.cpp for each function.
  const functions = WebAssembly.Module.exports(module)
    .filter((e) => e.kind === "function" && !e.name.startsWith("calconv_js_"));
  const loops = functions.map((e) => e.name.replace(/^calconv_/, "calconv_js_"));
  assert.deepEqual(WebAssembly.Module.exports(module).map((e) => e.name).sort(),
    [...exported, ...loops, "__heap_base", "memory"].sort());
  // and calconv.js gives each of them, by its name.
  assert.deepEqual(functions.map((e) => e.name.replace(/^calconv_/, "")).sort(),
    Object.keys(lib).filter((k) => typeof lib[k] === "function").sort());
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

test("weekdays are Date's over its whole range, negative day numbers among them", () => {
  // Date's days from 1970, up to 10^8 either way; day number 2440588 is 1 January 1970.
  const epoch = lib.date_to_jday(1, 1, 1970);
  const jds = Int32Array.from({ length: 20001 }, (_, i) => epoch + (i - 10000) * 9999 + i % 7);
  const near = Int32Array.from({ length: 4001 }, (_, i) => i - 2000);
  for (const array of [jds, near]) {
    const expected = array.map((jd) => isoWeekday(new Date((jd - epoch) * 86400000)));
    assert.deepEqual(lib.weekday(array), Int16Array.from(expected));
    array.forEach((jd, i) => {
      if (lib.weekday(jd) !== expected[i]) {
        assert.equal(lib.weekday(jd), expected[i], `weekday(${jd})`);
      }
    });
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

test("the declarations' limits and name tables are the module's values", () => {
  // calconv.d.ts, beside the calconv.js under test.
  const dts = readFileSync(process.env.CALCONV_MODULE?.replace(/\.js$/, ".d.ts") ??
    new URL("../../javascript/calconv.d.ts", import.meta.url), "utf8");
  const limits = [...dts.matchAll(/^export const (\w+): (-?\d+);$/gm)];
  assert.deepEqual(limits.map(([, name]) => name).sort(),
    Object.keys(calconv).filter((k) => typeof calconv[k] === "number").sort());
  for (const [, name, value] of limits) {
    assert.equal(calconv[name], Number(value), name);
  }
  for (const table of ["month_abbrevs", "islamic_month_names"]) {
    const declared = new RegExp(`readonly ${table}: readonly \\[([^\\]]*)\\];`).exec(dts);
    assert.deepEqual(JSON.parse(`[${declared[1]}]`), [...lib[table]], table);
  }
});
