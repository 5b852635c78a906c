// Types of calconv.js: the calendar library in WebAssembly. Days, months,
// years, day numbers and the calendar selector are numbers that must be
// integers, or arrays of them; they are reduced to the library's 16-bit and
// 32-bit types as C++ converts integers (modulo 2^16 or 2^32).

/** A date: day, month (1 to 12) and astronomical year (0 is 1 BC). */
export interface CalconvDate {
  day: number;
  month: number;
  year: number;
}

/**
 * What the conversions take beside numbers: an array of numbers or a typed
 * array, whose elements are reduced as numbers are (BigInt ones exactly,
 * modulo 2^32); the elements of plain and float arrays must be integers.
 */
export type IntegerArray = readonly number[] | Int8Array | Uint8Array | Uint8ClampedArray |
  Int16Array | Uint16Array | Int32Array | Uint32Array | Float32Array | Float64Array |
  BigInt64Array | BigUint64Array;

/** A number, broadcast against arrays, or an array. */
type Integers = number | IntegerArray;

/** The dates of arrays of day numbers: element i of each is element i's. */
export interface CalconvDates {
  day: Int16Array;
  month: Int16Array;
  year: Int32Array;
}

/**
 * The library's four conversions, its calendar facts and two name tables. A conversion of
 * numbers gives a number or a date; one with an array among its arguments
 * gives arrays, element by element (the arrays must have one length).
 */
export interface Calconv {
  /** The day number of a Gregorian (julian 0, the default) or Julian (any other julian) date. */
  date_to_jday(day: number, month: number, year: number, julian?: number): number;
  date_to_jday(...date: [day: IntegerArray, month: Integers, year: Integers, julian?: Integers] |
    [day: Integers, month: IntegerArray, year: Integers, julian?: Integers] |
    [day: Integers, month: Integers, year: IntegerArray, julian?: Integers] |
    [day: Integers, month: Integers, year: Integers, julian: IntegerArray]): Int32Array;
  date_to_jday(day: Integers, month: Integers, year: Integers, julian?: Integers):
    number | Int32Array;
  /** The Gregorian (julian 0, the default) or Julian date of a day number. */
  jday_to_date(jd: number, julian?: number): CalconvDate;
  jday_to_date(...jd: [jd: IntegerArray, julian?: Integers] | [jd: Integers, julian: IntegerArray]):
    CalconvDates;
  jday_to_date(jd: Integers, julian?: Integers): CalconvDate | CalconvDates;
  /** The day number of a date of the arithmetic Islamic calendar. */
  islamic_to_jday(day: number, month: number, year: number): number;
  islamic_to_jday(...date: [day: IntegerArray, month: Integers, year: Integers] |
    [day: Integers, month: IntegerArray, year: Integers] |
    [day: Integers, month: Integers, year: IntegerArray]): Int32Array;
  islamic_to_jday(day: Integers, month: Integers, year: Integers): number | Int32Array;
  /** The Islamic date of a day number. */
  jday_to_islamic(jd: number): CalconvDate;
  jday_to_islamic(jd: IntegerArray): CalconvDates;
  jday_to_islamic(jd: Integers): CalconvDate | CalconvDates;
  /** The day of the week of a day number: 1 (Monday) to 7 (Sunday), as ISO 8601 numbers them. */
  weekday(jd: number): number;
  /** Whether a year is a leap year of the Gregorian (julian 0, the default) or Julian calendar. */
  is_leap_year(year: number, julian?: number): boolean;
  /** Whether a year is a leap year (355 days) of the arithmetic Islamic calendar. */
  islamic_is_leap_year(year: number): boolean;
  /** The days of month 1 to 12 of a Gregorian (julian 0) or Julian year, 28 to 31; else 0. */
  days_in_month(month: number, year: number, julian?: number): number;
  /** The days of Islamic month 1 to 12 of a year: 29 or 30; 0 for any other month. */
  islamic_days_in_month(month: number, year: number): number;
  /** Whether a Gregorian (julian 0) or Julian date exists as it stands, in 32-bit day numbers. */
  is_valid_date(day: number, month: number, year: number, julian?: number): boolean;
  /** Whether an Islamic date exists as it stands, with a 32-bit day number. */
  is_valid_islamic_date(day: number, month: number, year: number): boolean;
  /** The day number of Easter Sunday: Gregorian computus (julian 0), or Julian (a Julian date). */
  easter(year: number, julian?: number): number;
  /** "JAN" to "DEC"; entry 0 is month 1. */
  readonly month_abbrevs: readonly string[];
  /** "Muharram" to "Zu'lhijah"; entry 0 is month 1. */
  readonly islamic_month_names: readonly string[];
}

/**
 * What load() takes the module from: a URL (a string is one too, and in
 * node a path), a Response of fetch, the module's bytes, or the module
 * compiled. Spelled in ECMAScript's own types, so that a project needs
 * neither the DOM's types nor node's: a WebAssembly.Module is an object to
 * TypeScript, since the DOM gives its type no members.
 */
export type CalconvSource =
  | string
  | { readonly href: string }
  | { readonly ok: boolean; arrayBuffer(): Promise<ArrayBuffer> }
  | ArrayBuffer
  | ArrayBufferView
  | object;

/** Loads the module: by default the bytes that the package holds. */
export function load(source?: CalconvSource): Promise<Calconv>;

/** value reduced modulo 2^32 into the signed 32-bit range; TypeError unless an integer. */
export function int32(value: number, what?: string): number;

/** value reduced modulo 2^16 into the signed 16-bit range; TypeError unless an integer. */
export function int16(value: number, what?: string): number;

/** The lowest day number, -2^31 (every 32-bit value is one). */
export const jday_min: number;
/** The highest day number, 2^31 - 1. */
export const jday_max: number;
// The whole years of each calendar, all of whose days lie from jday_min to
// jday_max.
export const gregorian_year_min: number;
export const gregorian_year_max: number;
export const julian_year_min: number;
export const julian_year_max: number;
export const islamic_year_min: number;
export const islamic_year_max: number;
