// The calendar library compiled to WebAssembly (calconv.wasm, made by
// build.sh), offered to JavaScript with the library's meaning: day, month
// and the calendar selector are 16-bit values, year and day number 32-bit
// values. A number is converted as C++ converts an integer to those types:
// modulo 2^16 or 2^32 into the signed range, so that a day of 65564 is day
// 28. What is not an integer is refused with a TypeError, since the C++
// interface takes only integers. Arrays and typed arrays convert element
// by element, numbers beside them standing for every element, into typed
// arrays.
//
//   import { load } from "calconv";          // the npm package, or "./calconv.js"
//   const calconv = await load();            // the module's bytes, from calconv-wasm.js
//   const calconv = await load(url);         // or calconv.wasm by URL, its bytes, a Response
//   calconv.date_to_jday(28, 11, 1929, 0)    // 2425944
//   calconv.jday_to_islamic(2425944)         // {day: 25, month: 6, year: 1348}
//   calconv.jday_to_date([2425944, 0], 1)    // {day: Int16Array [15, 1], month: ..., year: ...}

import wasm from "./calconv-wasm.js";

// The library's calendar facts, by the names of its C interface: their
// arguments, named as calendar.h names them (day, month and julian are
// 16-bit, year and jd 32-bit; julian may be left out, 0), and whether
// their result is a boolean (else a number).
const FACTS = {
  weekday: [["jd"], false],
  is_leap_year: [["year", "julian"], true],
  islamic_is_leap_year: [["year"], true],
  days_in_month: [["month", "year", "julian"], false],
  islamic_days_in_month: [["month", "year"], false],
  is_valid_date: [["day", "month", "year", "julian"], true],
  is_valid_islamic_date: [["day", "month", "year"], true],
  easter: [["year", "julian"], false],
};
const SIXTEEN_BITS = new Set(["day", "month", "julian"]);

// The library's functions and tables, by the names of its C interface.
const NAMES = ["date_to_jday", "jday_to_date", "islamic_to_jday", "jday_to_islamic",
  ...Object.keys(FACTS), "month_abbrevs", "islamic_month_names"];

// Each of them from the module's exports, or the error that names the one missing.
function library(exports) {
  const found = {};
  for (const name of NAMES) {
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

// The arrays' elements go to the module's memory a block at a time, past
// its own data, where the array loops (loops.cpp) convert them in one call
// per block: blocks large enough that the calls and copies of a block cost
// little beside its conversions, and small enough for the processor's
// cache. Memory grows once here; nothing grows it after, so that views on
// it stay valid.
const BLOCK = 16384;

function arrayBlocks(e) {
  let end = (e.__heap_base.value + 7) & ~7;
  // Three blocks of 16-bit elements and two of 32-bit ones.
  const need = end + BLOCK * (3 * 2 + 2 * 4) - e.memory.buffer.byteLength;
  if (need > 0) {
    e.memory.grow(Math.ceil(need / 65536));
  }
  const take = (Type) => {
    const view = new Type(e.memory.buffer, end, BLOCK);
    end += view.byteLength;
    return view;
  };
  const b = { days: take(Int16Array), months: take(Int16Array), julians: take(Int16Array),
    years: take(Int32Array), jds: take(Int32Array) };
  // A loop of loops.cpp on these blocks, for n elements.
  const loop = (name, ...blocks) => {
    const f = e[`calconv_js_${name}`];
    if (f === undefined) {
      throw new Error(`calconv.wasm does not export calconv_js_${name}`);
    }
    const at = blocks.map((block) => block.byteOffset);
    return (n) => f(...at, n);
  };
  b.date_to_jday = loop("date_to_jday", b.days, b.months, b.years, b.julians, b.jds);
  b.jday_to_date = loop("jday_to_date", b.jds, b.julians, b.days, b.months, b.years);
  b.islamic_to_jday = loop("islamic_to_jday", b.days, b.months, b.years, b.jds);
  b.jday_to_islamic = loop("jday_to_islamic", b.jds, b.days, b.months, b.years);
  return b;
}

const TypedArray = Object.getPrototypeOf(Int8Array);
const isArray = (value) => Array.isArray(value) || value instanceof TypedArray;

// Elements start to start + size of `from` into the block `into`, reduced
// as int16 and int32 reduce a number (an integer typed array's set does
// that itself); a BigInt element is reduced exactly, modulo 2^32 first.
function copy(into, from, start, size, name) {
  if (from instanceof BigInt64Array || from instanceof BigUint64Array) {
    for (let i = 0; i < size; ++i) {
      into[i] = Number(BigInt.asIntN(32, from[start + i]));
    }
  } else if (Array.isArray(from) || from instanceof Float64Array || from instanceof Float32Array) {
    for (let i = 0; i < size; ++i) {
      into[i] = integer(from[start + i], `${name}[${start + i}]`);
    }
  } else {
    into.set(from.subarray(start, start + size));
  }
}

// A conversion of arrays, element by element: `inputs` are [argument,
// name, block], a number broadcast against the arrays, which must all have
// one length; the results are new arrays of the output blocks' types.
function arrays(loop, inputs, outputs) {
  const lengths = inputs.filter(([value]) => isArray(value));
  if (lengths.length === 0) {
    for (const [value, name] of inputs) {
      integer(value, name);
    }
  }
  const [[first, firstName]] = lengths;
  for (const [value, name] of lengths) {
    if (value.length !== first.length) {
      throw new RangeError(`${firstName} and ${name} are arrays of different lengths,` +
        ` ${first.length} and ${value.length}`);
    }
  }
  // A number's block is filled once for all the blocks of elements, since
  // the loops write only their outputs' blocks.
  for (const [value, name, block] of inputs) {
    if (!isArray(value)) {
      block.fill(integer(value, name));
    }
  }
  const n = first.length;
  const results = outputs.map((block) => new block.constructor(n));
  for (let start = 0; start < n; start += BLOCK) {
    const size = Math.min(BLOCK, n - start);
    for (const [value, name, block] of lengths) {
      copy(block, value, start, size, name);
    }
    loop(size);
    outputs.forEach((block, k) => results[k].set(block.subarray(0, size), start));
  }
  return results;
}

const dates = ([day, month, year]) => ({ day, month, year });

// A calendar fact of the library, `f`, on numbers: each argument reduced
// to its type, julian 0 when left out.
function fact(f, [names, boolean]) {
  const widths = names.map((name) => (SIXTEEN_BITS.has(name) ? 16 : 0));
  const defaulted = names.at(-1) === "julian";
  return (...given) => {
    const args = names.map((name, k) => {
      const value = given[k] === undefined && defaulted && k === names.length - 1 ? 0 : given[k];
      return (integer(value, name) << widths[k]) >> widths[k];
    });
    const r = f(...args);
    return boolean ? r !== 0 : r;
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
  const blocks = arrayBlocks(e);
  const view = new DataView(e.memory.buffer);
  const { days, months, years, julians, jds } = blocks;
  const [dayAt, monthAt, yearAt, jdAt, julianAt] = [days, months, years, jds, julians]
    .map((block) => block.byteOffset);

  // The scalar calls test their arguments inline, which keeps them as fast
  // as the library's call; anything else goes to arrays() or is refused.
  // A date comes back through element 0 of the blocks.
  return Object.freeze({
    date_to_jday(day, month, year, julian = 0) {
      if (Number.isInteger(day) && Number.isInteger(month) && Number.isInteger(year) &&
          Number.isInteger(julian)) {
        return lib.date_to_jday((day << 16) >> 16, (month << 16) >> 16, year,
          (julian << 16) >> 16);
      }
      return arrays(blocks.date_to_jday, [[day, "day", days], [month, "month", months],
        [year, "year", years], [julian, "julian", julians]], [jds])[0];
    },
    jday_to_date(jd, julian = 0) {
      // The kernel's closed form, one element: the library's date, at one
      // cost for every day number, where the library's search slows down
      // far from year 0.
      if (Number.isInteger(jd) && Number.isInteger(julian)) {
        jds[0] = jd;
        julians[0] = julian;
        e.calconv_js_jday_to_date(jdAt, julianAt, dayAt, monthAt, yearAt, 1);
        return { day: days[0], month: months[0], year: years[0] };
      }
      return dates(arrays(blocks.jday_to_date, [[jd, "jd", jds], [julian, "julian", julians]],
        [days, months, years]));
    },
    islamic_to_jday(day, month, year) {
      if (Number.isInteger(day) && Number.isInteger(month) && Number.isInteger(year)) {
        return lib.islamic_to_jday((day << 16) >> 16, (month << 16) >> 16, year);
      }
      return arrays(blocks.islamic_to_jday, [[day, "day", days], [month, "month", months],
        [year, "year", years]], [jds])[0];
    },
    jday_to_islamic(jd) {
      if (Number.isInteger(jd)) {
        lib.jday_to_islamic(jd, dayAt, monthAt, yearAt);
        return { day: days[0], month: months[0], year: years[0] };
      }
      return dates(arrays(blocks.jday_to_islamic, [[jd, "jd", jds]], [days, months, years]));
    },
    ...Object.fromEntries(Object.entries(FACTS).map(([name, how]) => [name, fact(lib[name], how)])),
    month_abbrevs: texts(view, lib.month_abbrevs.value, 12),
    islamic_month_names: texts(view, lib.islamic_month_names.value, 12),
  });
}
