// Types of calconv.js: the calendar library in WebAssembly. Days, months,
// years, day numbers and the calendar selector are numbers that must be
// integers, or arrays of them; they are reduced to the library's 16-bit and
// 32-bit types as C++ converts integers (modulo 2^16 or 2^32). Spelled in
// ECMAScript's own types, so that a project needs neither the DOM's types
// nor node's; where it has them, load() takes their URL, Response and
// WebAssembly.Module.

/** A date: day, month (1 to 12) and astronomical year (0 is 1 BC). */
export interface CalconvDate {
  day: number;
  month: number;
  year: number;
}

/** An instance of the global class `K`, where the project's types declare one (else none). */
type Global<K extends string> =
  typeof globalThis extends Record<K, abstract new (...args: never) => infer I> ? I : never;

/**
 * What the functions take beside numbers: an array of numbers or a typed
 * array, whose elements are reduced as numbers are (BigInt ones exactly,
 * modulo 2^32); the elements of plain arrays and of arrays of floats must
 * be integers.
 */
export type IntegerArray = readonly number[] | Int8Array | Uint8Array | Uint8ClampedArray |
  Int16Array | Uint16Array | Int32Array | Uint32Array | Float32Array | Float64Array |
  Global<"Float16Array"> | BigInt64Array | BigUint64Array;

/** A number, broadcast against arrays, or an array. */
type Integers = number | IntegerArray;

/** The dates of arrays of day numbers: element i of each is element i's. */
export interface CalconvDates {
  day: Int16Array;
  month: Int16Array;
  year: Int32Array;
}

/**
 * P's arguments with an array at one place (given there, even where P's is
 * optional) and numbers or arrays at the others.
 */
type OneArray<P extends readonly unknown[]> = {
  [I in keyof P]: undefined extends P[I]
    ? { [J in keyof P]-?: J extends I ? IntegerArray : Integers }
    : { [J in keyof P]: J extends I ? IntegerArray : Integers };
}[number];

/**
 * A function of the library, of arguments P: on numbers it gives R; with an
 * array among its arguments, A, element by element (the arrays must have
 * one length, else a RangeError).
 */
interface Over<P extends readonly unknown[], R, A> {
  (...args: P): R;
  (...args: OneArray<P>): A;
  (...args: { [K in keyof P]: Integers }): R | A;
}

/**
 * The library's functions and two name tables. Each function throws a
 * TypeError where an argument, or an element of one, is not an integer
 * (naming it: `day`, `jd[3]`), and a RangeError where arrays have
 * different lengths. Arrays give typed arrays: Int32Array day numbers;
 * Int16Array days, months, weekdays and month lengths, Int32Array years;
 * Uint8Array of 1 (true) and 0 (false) for the booleans.
 */
export interface Calconv {
  /**
   * The day number of a Gregorian (julian 0, the default) or Julian (any
   * other julian) date; days and months outside the month and the year
   * carry into the next ones. Throws a RangeError for a date whose day
   * number lies beyond 32 bits, naming it (and, for arrays, its index).
   */
  date_to_jday: Over<[day: number, month: number, year: number, julian?: number], number,
    Int32Array>;
  /** The Gregorian (julian 0, the default) or Julian date of a day number. */
  jday_to_date: Over<[jd: number, julian?: number], CalconvDate, CalconvDates>;
  /**
   * The day number of a date of the arithmetic Islamic calendar. Throws a
   * RangeError for a date whose day number lies beyond 32 bits, naming it
   * (and, for arrays, its index).
   */
  islamic_to_jday: Over<[day: number, month: number, year: number], number, Int32Array>;
  /** The date of a day number in the arithmetic Islamic calendar. */
  jday_to_islamic: Over<[jd: number], CalconvDate, CalconvDates>;
  /** The day of the week of a day number: 1 (Monday) to 7 (Sunday), as ISO 8601 numbers them. */
  weekday: Over<[jd: number], number, Int16Array>;
  /** Whether a year is a leap year of the Gregorian (julian 0, the default) or Julian calendar. */
  is_leap_year: Over<[year: number, julian?: number], boolean, Uint8Array>;
  /** Whether a year is a leap year (355 days) of the arithmetic Islamic calendar. */
  islamic_is_leap_year: Over<[year: number], boolean, Uint8Array>;
  /**
   * The days of month 1 to 12 of a Gregorian (julian 0, the default) or
   * Julian year, 28 to 31; 0 for any other month (months are not carried).
   */
  days_in_month: Over<[month: number, year: number, julian?: number], number, Int16Array>;
  /** The days of month 1 to 12 of an Islamic year, 29 or 30; 0 for any other month. */
  islamic_days_in_month: Over<[month: number, year: number], number, Int16Array>;
  /**
   * Whether a Gregorian (julian 0, the default) or Julian date exists as it
   * stands: month 1 to 12, day 1 to the month's length, and a 32-bit day
   * number. Nothing is carried.
   */
  is_valid_date: Over<[day: number, month: number, year: number, julian?: number], boolean,
    Uint8Array>;
  /** Whether an Islamic date exists as it stands, with a 32-bit day number. */
  is_valid_islamic_date: Over<[day: number, month: number, year: number], boolean, Uint8Array>;
  /**
   * The day number of Easter Sunday of a year: by the Gregorian computus
   * (julian 0, the default), or by the Julian one (any other julian), whose
   * Easter is a date of the Julian calendar. Throws a RangeError for a year
   * whose Easter lies beyond the 32-bit day numbers (and, for arrays, names
   * its index).
   */
  easter: Over<[year: number, julian?: number], number, Int32Array>;
  /** "JAN" to "DEC"; entry 0 is month 1. */
  readonly month_abbrevs: readonly ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG",
    "SEP", "OCT", "NOV", "DEC"];
  /** "Muharram" to "Zu'lhijah"; entry 0 is month 1. */
  readonly islamic_month_names: readonly ["Muharram", "Safar", "Rabia I", "Rabia II",
    "Jumada I", "Jumada II", "Rajab", "Shaban", "Ramadan", "Shawwal", "Zu'lkadah", "Zu'lhijah"];
}

declare global {
  namespace WebAssembly {
    // Its prototype's Symbol.toStringTag, which sets a compiled module
    // apart from any other object, since the DOM's types give it no member.
    interface Module {
      readonly [Symbol.toStringTag]: "WebAssembly.Module";
    }
  }
}

/**
 * What load() takes the module from: a URL (a string is one too, and in
 * node a path), a Response of fetch, the module's bytes (an ArrayBuffer or
 * a view of one), or the module compiled. URL, Response and
 * WebAssembly.Module are the project's types, the DOM's or node's, where
 * it has them.
 */
export type CalconvSource = string | Global<"URL"> | Global<"Response"> | ArrayBuffer |
  ArrayBufferView | (typeof globalThis extends
    { WebAssembly: { Module: abstract new (...args: never) => infer M } } ? M : never);

/**
 * Loads the module and gives its functions: by default from the bytes that
 * the package holds, else from `source`. Rejects with the fetch's error or
 * status, or the file's (in node), where the module cannot be read, with
 * WebAssembly's CompileError where the bytes are no module, and with an
 * Error that names the function where the module lacks one.
 */
export function load(source?: CalconvSource): Promise<Calconv>;

/**
 * `value` reduced modulo 2^32 into the signed 32-bit range, as C++ converts
 * an integer. Throws a TypeError, naming `what`, unless it is an integer.
 */
export function int32(value: number, what?: string): number;

/**
 * `value` reduced modulo 2^16 into the signed 16-bit range, as C++ converts
 * an integer. Throws a TypeError, naming `what`, unless it is an integer.
 */
export function int16(value: number, what?: string): number;

/** The lowest day number, -2^31 (every 32-bit value is one). */
export const jday_min: -2147483648;
/** The highest day number, 2^31 - 1. */
export const jday_max: 2147483647;
/** The first Gregorian year all of whose days have day numbers. */
export const gregorian_year_min: -5884322;
/** The last Gregorian year all of whose days have day numbers. */
export const gregorian_year_max: 5874897;
/** The first Julian year all of whose days have day numbers. */
export const julian_year_min: -5884201;
/** The last Julian year all of whose days have day numbers. */
export const julian_year_max: 5874776;
/** The first Islamic year all of whose days have day numbers. */
export const islamic_year_min: -6065558;
/** The last Islamic year all of whose days have day numbers. */
export const islamic_year_max: 6054562;
