// The converter page's own rules, apart from the page so that node tests
// them too (web/test/rules.test.mjs). Every date, weekday, month length and
// Easter comes from the calendar library: a rule that needs one takes it
// (`lib`, from calconv.js) as its first argument.
import { jday_max, jday_min } from "./calconv.js";

// English weekday names, in the library's order (1 is Monday, as in ISO 8601).
const WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"];

export function weekdayName(lib, jd) {
  return WEEKDAYS[lib.weekday(jd) - 1];
}

// English month names, for the Gregorian and Julian calendars.
export const WESTERN_MONTHS = ["January", "February", "March", "April", "May", "June", "July",
  "August", "September", "October", "November", "December"];

// Decimal digits of any script (Unicode's Nd: Arabic-Indic ٢٨, Devanagari
// २८, ...) as ASCII digits, so that a field reads what a keyboard of that
// script types. Unicode places each script's ten digits in a row of code
// points from its zero, so a digit's value is its distance, modulo 10, from
// the first digit of the unbroken run of digits that holds it.
function asciiDigits(text) {
  const isDigit = (cp) => /\p{Nd}/u.test(String.fromCodePoint(cp));
  return text.replace(/\p{Nd}/gu, (c) => {
    const cp = c.codePointAt(0);
    let zero = cp;
    while (isDigit(zero - 1)) {
      --zero;
    }
    return String((cp - zero) % 10);
  });
}

// A whole decimal number, optionally signed, wrapped into `bits` bits as the
// library's values are: {value, wrapped}, where `wrapped` says how a number
// beyond the type was read (or is ""); or {error}, the reason it is no
// number, to follow the field's name ("The day number takes ...").
export function readWhole(text, bits = 32) {
  const typed = text.trim();
  const t = asciiDigits(typed);
  if (t === "") {
    return { error: "is empty" };
  }
  if (!/^[+-]?\d+$/.test(t)) {
    // Never read as a prefix ("2,451,545" is not 2): say what stands in the
    // way, before the text typed, which may end in a full stop of its own.
    const odd = /^[+-]?\p{Nd}*(.)/u.exec(typed)?.[1] ?? typed[0];
    return { error: /\d/.test(t)
      ? `takes whole numbers only, in decimal digits: "${odd}" in "${typed}" is not one`
      : `takes whole numbers only: "${typed}" holds no digit` };
  }
  const exact = BigInt(t);
  const value = Number(BigInt.asIntN(bits, exact));
  const wrapped = BigInt(value) !== exact
    ? `${typed} is read as ${value}, modulo 2^${bits} as the library's ${bits}-bit values are.`
    : "";
  return { value, wrapped };
}

// A month: a number (16-bit), or a name of `names` or of `abbrevs` (or
// null), or a beginning of one name alone; a beginning of several names
// names them.
export function readMonth(text, names, abbrevs) {
  const t = text.trim().toUpperCase();
  if (t === "" || /\p{Nd}/u.test(t)) {
    return readWhole(text, 16);
  }
  const starting = names.filter((n) => n.toUpperCase().startsWith(t));
  const index = names.findIndex((name, i) => name.toUpperCase() === t ||
    (starting.length === 1 && starting[0] === name) || (abbrevs !== null && abbrevs[i] === t));
  if (index >= 0) {
    return { value: index + 1, wrapped: "" };
  }
  return { error: starting.length === 0 ? "holds no month number or name"
    : `"${text.trim()}" could be ${starting.slice(0, -1).join(", ")} or ${starting.at(-1)}` };
}

// A Gregorian date as ISO 8601 writes it, with astronomical years: at least
// four digits, a sign before years below 0 and above 9999 (-0044-03-15).
export function isoText(d) {
  const pad = (n, width) => String(Math.abs(n)).padStart(width, "0");
  const sign = d.year < 0 ? "-" : d.year > 9999 ? "+" : "";
  return `${sign}${pad(d.year, 4)}-${pad(d.month, 2)}-${pad(d.day, 2)}`;
}

// An ISO 8601 date: {day, month, year}, each as readWhole gives it, or {error}.
export function readIso(text) {
  const m = /^([+-]?\d{4,})-(\d{2})-(\d{2})$/.exec(asciiDigits(text.trim()));
  if (!m) {
    return { error: `holds no date written YYYY-MM-DD, such as 1929-11-28 or -0044-03-15` };
  }
  return { day: readWhole(m[3], 16), month: readWhole(m[2], 16), year: readWhole(m[1]) };
}

// A Gregorian or Julian astronomical year as AD or BC: year 0 is 1 BC.
export function eraText(year) {
  return year >= 1 ? `AD ${year}` : `${1 - year} BC`;
}

// The calendars that the fields and the addresses name.
export const CALENDARS = ["gregorian", "julian", "islamic"];

// The address of a date typed in `calendar` ({day, month, year}), or of a
// day number (calendar "jd", date a number).
export function addressOf(calendar, date) {
  return calendar === "jd" ? `jd=${date}` : `${calendar}=${date.year}-${date.month}-${date.day}`;
}

// What an address (location.hash, with or without its "#") names:
// {calendar: "jd", jd} or {calendar, day, month, year}, each part as
// readWhole gives it; null if it names no date. It reads what the fields
// read: signs, the digits of any script, and spaces (%20) around the numbers.
export function readAddress(hash) {
  let text = hash.replace(/^#/, "");
  try {
    text = decodeURIComponent(text);
  } catch {
    return null;
  }
  const number = String.raw`\s*([+-]?\p{Nd}+)\s*`;
  let m = new RegExp(String.raw`^\s*jd\s*=${number}$`, "u").exec(text);
  if (m) {
    return { calendar: "jd", jd: readWhole(m[1]) };
  }
  m = new RegExp(String.raw`^\s*(${CALENDARS.join("|")})\s*=${number}-${number}-${number}$`,
    "u").exec(text);
  if (m) {
    return { calendar: m[1], year: readWhole(m[2]), month: readWhole(m[3], 16),
      day: readWhole(m[4], 16) };
  }
  return null;
}

// The day number of the date that the time `now` (a Date) has where the
// reader is: in the local time zone, which may be a day before or after UTC.
export function today(lib, now) {
  return lib.date_to_jday(now.getDate(), now.getMonth() + 1, now.getFullYear(), 0);
}

// The day number `by` days, months or years (`unit`) from day `jd`, whose
// Gregorian date is `g`; stepping by months or years, a day past the end of
// the new month becomes its last day. null if that day lies beyond the
// 32-bit range.
export function stepped(lib, jd, g, unit, by) {
  if (unit === "day") {
    const n = jd + by;
    return n < jday_min || n > jday_max ? null : n;
  }
  const months = g.month - 1 + (unit === "month" ? by : 12 * by);
  const year = g.year + Math.floor(months / 12);
  const month = ((months % 12) + 12) % 12 + 1;
  if ((year | 0) !== year) {
    return null;  // beyond the library's 32-bit years
  }
  const day = Math.min(g.day, lib.days_in_month(month, year, 0));
  return inRange(() => lib.date_to_jday(day, month, year, 0));
}

// What `f()`, a call of the library, gives, or null where it refuses a date
// whose day number lies beyond the 32-bit range (a RangeError).
export function inRange(f) {
  try {
    return f();
  } catch (error) {
    if (error instanceof RangeError) {
      return null;
    }
    throw error;
  }
}

// The weeks, Monday first, of the Gregorian month that holds day `jd`, of
// Gregorian date `g`: each week seven entries, a day number or null where
// the month has no day or the day lies beyond the 32-bit range.
export function monthWeeks(lib, jd, g) {
  // The month's first and last days within the range.
  const first = Math.max(jd - (g.day - 1), jday_min);
  const last = Math.min(jd - g.day + lib.days_in_month(g.month, g.year, 0), jday_max);
  const days = Array(lib.weekday(first) - 1).fill(null);
  for (let n = first; n <= last; ++n) {
    days.push(n);
  }
  const weeks = [];
  for (let i = 0; i < days.length; i += 7) {
    weeks.push(Array.from({ length: 7 }, (_, k) => days[i + k] ?? null));
  }
  return weeks;
}

// What day `jd` is to Easter Sunday by the Gregorian computus, of
// Gregorian year `gregorianYear`, and by the Julian (Orthodox) one, of
// Julian year `julianYear`: that it is the day, or that the day is up to a
// week away; "" if neither. A year whose Easter lies beyond the 32-bit
// range (the Gregorian year of the range's first day) has none.
export function easterNote(lib, jd, gregorianYear, julianYear) {
  let near = [["Gregorian", inRange(() => lib.easter(gregorianYear, 0))],
    ["Julian (Orthodox)", inRange(() => lib.easter(julianYear, 1))]]
    .filter(([, easter]) => easter !== null && easter >= jd && easter <= jd + 7)
    .map(([by, easter]) => [by, easter - jd]);
  if (near.length === 2 && near[0][1] === near[1][1]) {
    near = [["Gregorian and the Julian (Orthodox)", near[0][1]]];
  }
  return near.map(([by, d]) => `Easter Sunday by the ${by} computus` +
    (d === 0 ? "" : ` is in ${d} day${d === 1 ? "" : "s"}`)).join("; ") + (near.length ? "." : "");
}
