// The calendar library compiled to WebAssembly (calconv.wasm, made by
// build.sh), offered to JavaScript with the library's meaning: day, month
// and the calendar selector are 16-bit values, year and day number 32-bit
// values. A number is converted as C++ converts an integer to those types:
// modulo 2^16 or 2^32 into the signed range, so that a day of 65564 is day
// 28. What is not an integer is refused with a TypeError, since the C++
// interface takes only integers. A date whose day number lies beyond 32
// bits, which the C++ functions give wrapped, is refused with a
// RangeError. Arrays and typed arrays (also another realm's) go element by
// element, numbers beside them standing for every element, into typed
// arrays.
//
//   import { load } from "calconv";          // the npm package, or "./calconv.js"
//   const calconv = await load();            // the module's bytes, from calconv-wasm.js
//   const calconv = await load(url);         // or calconv.wasm by URL, its bytes, a Response
//   calconv.date_to_jday(28, 11, 1929, 0)    // 2425944
//   calconv.jday_to_islamic(2425944)         // {day: 25, month: 6, year: 1348}
//   calconv.jday_to_date([2425944, 0], 1)    // {day: Int16Array [15, 1], month: ..., year: ...}
//   calconv.weekday(2425944)                 // 4 (Thursday; 1 is Monday, 7 Sunday)

import wasm from "./calconv-wasm.js";

// The library's functions, by the names of its C interface: the names of
// their arguments, as calendar.h names them, which give their types (day,
// month and julian 16-bit, year and jd 32-bit; a julian left out is 0,
// Gregorian), and the typed arrays that their results come in over arrays
// (a date's three, or one; Uint8Array, of 0 and 1, for a boolean).
const DATE = [Int16Array, Int16Array, Int32Array];
const FUNCTIONS = {
  date_to_jday: [["day", "month", "year", "julian"], [Int32Array]],
  jday_to_date: [["jd", "julian"], DATE],
  islamic_to_jday: [["day", "month", "year"], [Int32Array]],
  jday_to_islamic: [["jd"], DATE],
  weekday: [["jd"], [Int16Array]],
  is_leap_year: [["year", "julian"], [Uint8Array]],
  islamic_is_leap_year: [["year"], [Uint8Array]],
  days_in_month: [["month", "year", "julian"], [Int16Array]],
  islamic_days_in_month: [["month", "year"], [Int16Array]],
  is_valid_date: [["day", "month", "year", "julian"], [Uint8Array]],
  is_valid_islamic_date: [["day", "month", "year"], [Uint8Array]],
  easter: [["year", "julian"], [Int32Array]],
};
const SIXTEEN_BITS = new Set(["day", "month", "julian"]);
// The calendar facts, those beside the four conversions.
const FACTS = Object.keys(FUNCTIONS).slice(4);

// The library's functions and tables from the module's exports, or the
// error that names the one missing.
function library(exports) {
  const found = {};
  for (const name of [...Object.keys(FUNCTIONS), "month_abbrevs", "islamic_month_names"]) {
    found[name] = exports[`calconv_${name}`];
    if (found[name] === undefined) {
      throw new Error(`calconv.wasm does not export calconv_${name}`);
    }
  }
  return found;
}

// What a refused value is, by its type, since "28" and 28n print alike.
function described(value) {
  switch (typeof value) {
    case "undefined":
      return "undefined";
    case "string": {
      const text = JSON.stringify(value.length > 40 ? `${value.slice(0, 40)}...` : value);
      return `a string (${text})`;
    }
    case "bigint":
      return `a bigint (${value}n)`;
    case "function":
      return "a function";
    case "object":
      return value === null ? "null"
        : `an object (${Object.prototype.toString.call(value).slice(8, -1)})`;
    default: // number, boolean, symbol
      return `a ${typeof value} (${String(value)})`;
  }
}

function integer(value, what) {
  if (!Number.isInteger(value)) {
    throw new TypeError(`${what} must be an integer, not ${described(value)}`);
  }
  return value;
}

// ToInt32 reduces any integral number modulo 2^32 exactly.
export function int32(value, what = "value") {
  return integer(value, what) | 0;
}

export function int16(value, what = "value") {
  return (integer(value, what) << 16) >> 16;
}

// The day numbers, every 32-bit value: calconv.h's CALCONV_JDAY_MIN and
// CALCONV_JDAY_MAX, as the 32-bit reduction makes them.
export const jday_min = int32(2 ** 31);
export const jday_max = int32(jday_min - 1);
// The whole years each calendar covers: calconv.h's CALCONV_*_YEAR_MIN and
// _MAX (tests/names compares them with the header's).
export const gregorian_year_min = -5884322;
export const gregorian_year_max = 5874897;
export const julian_year_min = -5884201;
export const julian_year_max = 5874776;
export const islamic_year_min = -6065558;
export const islamic_year_max = 6054562;

// The NUL-terminated texts that a table of `count` pointers points to.
function texts(view, table, count) {
  const bytes = new Uint8Array(view.buffer);
  return Object.freeze(Array.from({ length: count }, (_, i) => {
    const start = view.getUint32(table + 4 * i, true);
    return new TextDecoder().decode(bytes.subarray(start, bytes.indexOf(0, start)));
  }));
}

// Where no 16-bit day and month carried into the year can take a date
// beyond the 32-bit day numbers: years more than 3000 inside each
// calendar's (a month carries less than 2800 years, a day less than 100;
// the Julian years lie inside the Gregorian ones), where a scalar call
// needs no check of its result.
const CARRY = 3000;
const WESTERN = [julian_year_min + CARRY, julian_year_max - CARRY];
const ISLAMIC = [islamic_year_min + CARRY, islamic_year_max - CARRY];
const SURE = { date_to_jday: WESTERN, islamic_to_jday: ISLAMIC, easter: WESTERN };
const inside = (year, [low, high]) => (year | 0) > low && (year | 0) < high;
const [WESTERN_LOW, WESTERN_HIGH] = WESTERN;

// The arrays' elements go to the module's memory a block at a time, past
// its own data, where the array loops (loops.cpp) take them in one call
// per block: blocks large enough that the calls and copies of a block cost
// little beside its work, and small enough for the processor's cache.
// Memory grows once here; nothing grows it after, so that views on it stay
// valid.
const BLOCK = 16384;

// Each function's loop over n elements of its blocks, which returns the
// index of the first element whose day number leaves 32 bits, or n: a
// block for each argument, by its name, and three for the results (of 4
// bytes an element, for any result's type).
function loops(e) {
  let end = (e.__heap_base.value + 7) & ~7;
  const need = end + BLOCK * (3 * 2 + 2 * 4 + 3 * 4) - e.memory.buffer.byteLength;
  if (need > 0) {
    e.memory.grow(Math.ceil(need / 65536));
  }
  const take = (bytes) => {
    end += bytes * BLOCK;
    return end - bytes * BLOCK;
  };
  const blocks = Object.fromEntries(["day", "month", "julian", "year", "jd"].map((name) => {
    const Type = SIXTEEN_BITS.has(name) ? Int16Array : Int32Array;
    return [name, new Type(e.memory.buffer, take(Type.BYTES_PER_ELEMENT), BLOCK)];
  }));
  const results = [take(4), take(4), take(4)];
  return Object.fromEntries(Object.entries(FUNCTIONS).map(([name, [names, types]]) => {
    const f = e[`calconv_js_${name}`];
    if (f === undefined) {
      throw new Error(`calconv.wasm does not export calconv_js_${name}`);
    }
    const inputs = names.map((argument) => blocks[argument]);
    const outputs = types.map((Type, k) => new Type(e.memory.buffer, results[k], BLOCK));
    const at = [...inputs, ...outputs].map((block) => block.byteOffset);
    return [name, { name, names, inputs, outputs, types, loop: (n) => f(n, ...at) }];
  }));
}

// What kind of array an argument is, by what it holds rather than by its
// constructor, so that the typed arrays of another realm (an iframe's, or
// node's vm's) are arrays too: "checked" for plain arrays and typed arrays
// of floats (of any width, Float16Array too), whose elements must be
// integers; "bigint" for BigInt ones, reduced exactly; "integer" for those
// of integers, which a typed array's set() reduces itself; undefined for
// anything else (a DataView is no array).
const INTEGER_ARRAYS = new Set(["Int8Array", "Uint8Array", "Uint8ClampedArray", "Int16Array",
  "Uint16Array", "Int32Array", "Uint32Array"]);

function arrayKind(value) {
  if (Array.isArray(value)) {
    return "checked";
  }
  if (!ArrayBuffer.isView(value)) {
    return undefined;
  }
  const type = Object.prototype.toString.call(value).slice(8, -1);
  if (type === "DataView") {
    return undefined;
  }
  if (type === "BigInt64Array" || type === "BigUint64Array") {
    return "bigint";
  }
  const floats = /^Float/.test(value.constructor?.name);
  return INTEGER_ARRAYS.has(type) && !floats ? "integer" : "checked";
}

// Elements start to start + size of `from` into the block `into`, reduced
// as int16 and int32 reduce a number; a BigInt element is reduced exactly,
// modulo 2^32 first.
function copy(into, from, kind, start, size, name) {
  if (kind === "bigint") {
    for (let i = 0; i < size; ++i) {
      into[i] = Number(BigInt.asIntN(32, from[start + i]));
    }
  } else if (kind === "checked") {
    for (let i = 0; i < size; ++i) {
      into[i] = integer(from[start + i], `${name}[${start + i}]`);
    }
  } else {
    into.set(from.subarray(start, start + size));
  }
}

// A function of the library (`of`, from loops()) over arguments `args`,
// element by element: numbers are broadcast against the arrays, which must
// all have one length, and the results are new arrays of the function's
// types. Where no argument is an array, one element's numbers instead. A
// day number beyond 32 bits is refused, naming the element and its date.
function arrays(of, args) {
  const { name, names, inputs, outputs, types, loop } = of;
  const kinds = args.map(arrayKind);
  const listed = names.flatMap((_, k) => (kinds[k] === undefined ? [] : [k]));
  const [first] = listed;
  const n = first === undefined ? 1 : args[first].length;
  for (const k of listed) {
    if (args[k].length !== n) {
      throw new RangeError(`${names[first]} and ${names[k]} are arrays of different lengths,` +
        ` ${n} and ${args[k].length}`);
    }
  }
  // A number's block is filled once for all the blocks of elements, since
  // the loops write only their outputs' blocks.
  names.forEach((argument, k) => {
    if (kinds[k] === undefined) {
      inputs[k].fill(integer(args[k], argument), 0, Math.min(n, BLOCK));
    }
  });
  const results = types.map((Type) => new Type(n));
  for (let start = 0; start < n; start += BLOCK) {
    const size = Math.min(BLOCK, n - start);
    for (const k of listed) {
      copy(inputs[k], args[k], kinds[k], start, size, names[k]);
    }
    const beyond = loop(size);
    if (beyond < size) {
      const date = names.map((argument, k) => `${argument} ${inputs[k][beyond]}`).join(", ");
      throw new RangeError(`${name}: the day number of ` +
        `${first === undefined ? date : `element ${start + beyond} (${date})`} lies beyond 32 bits`);
    }
    outputs.forEach((block, k) => results[k].set(block.subarray(0, size), start));
  }
  const values = first === undefined ? results.map((r) => r[0]) : results;
  if (types === DATE) {
    return { day: values[0], month: values[1], year: values[2] };
  }
  return first === undefined && types[0] === Uint8Array ? values[0] !== 0 : values[0];
}

// A calendar fact of the library, `f`, of up to four arguments: on
// numbers, each reduced to its type (julian, always the last, 0 when left
// out), the library's call; anything else, and Easter near the ends of the
// years, through its loop.
function fact(f, of) {
  const { names, types } = of;
  const n = names.length;
  const [w0, w1, w2, w3] = names.map((name) => (SIXTEEN_BITS.has(name) ? 16 : 0));
  const julian = names.indexOf("julian");
  const sure = SURE[of.name];
  const boolean = types[0] === Uint8Array;
  return (a, b = julian === 1 ? 0 : undefined, c = julian === 2 ? 0 : undefined,
    d = julian === 3 ? 0 : undefined) => {
    if (Number.isInteger(a) && (n < 2 || Number.isInteger(b)) && (n < 3 || Number.isInteger(c)) &&
        (n < 4 || Number.isInteger(d)) && (sure === undefined || inside(a, sure))) {
      const r = f((a << w0) >> w0, (b << w1) >> w1, (c << w2) >> w2, (d << w3) >> w3);
      return boolean ? r !== 0 : r;
    }
    return arrays(of, [a, b, c, d].slice(0, n));
  };
}

// The instance of the module that `source` gives: the bytes that build.sh
// put in calconv-wasm.js when there is none, so that a bundler has no asset
// to find; else fetched from a URL (a string is one too), read from a
// Response, compiled from bytes, or instantiated from a WebAssembly.Module.
async function instantiate(source) {
  if (source === undefined) {
    source = Uint8Array.from(atob(wasm), (c) => c.charCodeAt(0));
  } else if (source instanceof URL || typeof source === "string") {
    source = await fetch(source);
  }
  if (typeof source.arrayBuffer === "function" && "ok" in source) {
    if (!source.ok) {
      throw new Error(`${source.url}: ${source.status} ${source.statusText}`);
    }
    source = await source.arrayBuffer();
  }
  if (source instanceof WebAssembly.Module) {
    return WebAssembly.instantiate(source, {});
  }
  return (await WebAssembly.instantiate(source, {})).instance;
}

export async function load(source) {
  const e = (await instantiate(source)).exports;
  const lib = library(e);
  const of = loops(e);
  const view = new DataView(e.memory.buffer);
  const [jds, julians] = of.jday_to_date.inputs;
  const [days, months, years] = of.jday_to_date.outputs;
  const toDate = e.calconv_js_jday_to_date;
  const [jdAt, julianAt, dateDayAt, dateMonthAt, dateYearAt] =
    [...of.jday_to_date.inputs, ...of.jday_to_date.outputs].map((block) => block.byteOffset);
  const [islamicDay, islamicMonth, islamicYear] = of.jday_to_islamic.outputs;
  const [dayAt, monthAt, yearAt] = of.jday_to_islamic.outputs.map((block) => block.byteOffset);

  // The scalar calls test their arguments inline, which keeps them as fast
  // as the library's call; anything else goes to arrays(), which refuses
  // what is neither a number nor an array, and a date beyond the day
  // numbers. A date comes back through element 0 of the blocks.
  return Object.freeze({
    date_to_jday(day, month, year, julian = 0) {
      if (Number.isInteger(day) && Number.isInteger(month) && Number.isInteger(year) &&
          Number.isInteger(julian) && (year | 0) > WESTERN_LOW && (year | 0) < WESTERN_HIGH) {
        return lib.date_to_jday((day << 16) >> 16, (month << 16) >> 16, year,
          (julian << 16) >> 16);
      }
      return arrays(of.date_to_jday, [day, month, year, julian]);
    },
    jday_to_date(jd, julian = 0) {
      // The kernel's closed form, one element: the library's date, at one
      // cost for every day number, where the library's search slows down
      // far from year 0.
      if (Number.isInteger(jd) && Number.isInteger(julian)) {
        jds[0] = jd;
        julians[0] = julian;
        toDate(1, jdAt, julianAt, dateDayAt, dateMonthAt, dateYearAt);
        return { day: days[0], month: months[0], year: years[0] };
      }
      return arrays(of.jday_to_date, [jd, julian]);
    },
    islamic_to_jday(day, month, year) {
      if (Number.isInteger(day) && Number.isInteger(month) && Number.isInteger(year) &&
          inside(year, ISLAMIC)) {
        return lib.islamic_to_jday((day << 16) >> 16, (month << 16) >> 16, year);
      }
      return arrays(of.islamic_to_jday, [day, month, year]);
    },
    jday_to_islamic(jd) {
      if (Number.isInteger(jd)) {
        lib.jday_to_islamic(jd, dayAt, monthAt, yearAt);
        return { day: islamicDay[0], month: islamicMonth[0], year: islamicYear[0] };
      }
      return arrays(of.jday_to_islamic, [jd]);
    },
    ...Object.fromEntries(FACTS.map((name) => [name, fact(lib[name], of[name])])),
    month_abbrevs: texts(view, lib.month_abbrevs.value, 12),
    islamic_month_names: texts(view, lib.islamic_month_names.value, 12),
  });
}
