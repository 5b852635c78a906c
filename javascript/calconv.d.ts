// Types of calconv.js: the calendar library in WebAssembly. Days, months,
// years, day numbers and the calendar selector are numbers that must be
// integers; they are reduced to the library's 16-bit and 32-bit types as
// C++ converts integers (modulo 2^16 or 2^32).

/** A date: day, month (1 to 12) and astronomical year (0 is 1 BC). */
export interface CalconvDate {
  day: number;
  month: number;
  year: number;
}

/** The library's four conversions and two name tables. */
export interface Calconv {
  /** The day number of a Gregorian (julian 0) or Julian (any other julian) date. */
  date_to_jday(day: number, month: number, year: number, julian: number): number;
  /** The Gregorian (julian 0) or Julian date of a day number. */
  jday_to_date(jd: number, julian: number): CalconvDate;
  /** The day number of a date of the arithmetic Islamic calendar. */
  islamic_to_jday(day: number, month: number, year: number): number;
  /** The Islamic date of a day number. */
  jday_to_islamic(jd: number): CalconvDate;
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
