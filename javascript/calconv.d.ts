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
 * Loads the module: by default calconv.wasm beside calconv.js (fetched in
 * a page, read from the file in node), or from a URL, or from its bytes.
 */
export function load(source?: URL | string | BufferSource): Promise<Calconv>;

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
