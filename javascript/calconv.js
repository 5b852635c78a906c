// The calendar library compiled to WebAssembly (calconv.wasm, made by
// build.sh), offered to JavaScript with the library's meaning: day, month
// and the calendar selector are 16-bit values, year and day number 32-bit
// values. A number is converted as C++ converts an integer to those types:
// modulo 2^16 or 2^32 into the signed range, so that a day of 65564 is day
// 28. What is not an integer is refused with a TypeError, since the C++
// interface takes only integers.
//
//   import { load } from "calconv";          // the npm package, or "./calconv.js"
//   const calconv = await load();            // the module's bytes, from calconv-wasm.js
//   const calconv = await load(url);         // or calconv.wasm by URL, its bytes, a Response
//   calconv.date_to_jday(28, 11, 1929, 0)    // 2425944
//   calconv.jday_to_islamic(2425944)         // {day: 25, month: 6, year: 1348}

import wasm from "./calconv-wasm.js";

// The library's functions and tables, by the names of its C interface.
const NAMES = ["date_to_jday", "jday_to_date", "islamic_to_jday", "jday_to_islamic",
  "month_abbrevs", "islamic_month_names"];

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

function integer(value, what) {
  if (!Number.isInteger(value)) {
    throw new TypeError(`${what} must be an integer, not ${String(value)}`);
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
  // One view serves: the library never grows its memory, and nothing but
  // this module reaches it.
  const view = new DataView(e.memory.buffer);
  // Twelve bytes past the module's own data, which nothing else uses, take
  // the date that a conversion to a date writes.
  const scratch = (e.__heap_base.value + 3) & ~3;
  const dateAt = () => ({
    day: view.getInt16(scratch, true),
    month: view.getInt16(scratch + 2, true),
    year: view.getInt32(scratch + 4, true),
  });

  return Object.freeze({
    date_to_jday(day, month, year, julian) {
      return lib.date_to_jday(
        int16(day, "day"), int16(month, "month"), int32(year, "year"), int16(julian, "julian"));
    },
    jday_to_date(jd, julian) {
      lib.jday_to_date(
        int32(jd, "jd"), scratch, scratch + 2, scratch + 4, int16(julian, "julian"));
      return dateAt();
    },
    islamic_to_jday(day, month, year) {
      return lib.islamic_to_jday(int16(day, "day"), int16(month, "month"), int32(year, "year"));
    },
    jday_to_islamic(jd) {
      lib.jday_to_islamic(int32(jd, "jd"), scratch, scratch + 2, scratch + 4);
      return dateAt();
    },
    month_abbrevs: texts(view, lib.month_abbrevs.value, 12),
    islamic_month_names: texts(view, lib.islamic_month_names.value, 12),
  });
}
