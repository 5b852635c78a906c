// The page's own rules (web/rules.js) against independent ones: the
// weekdays that it names, its months and steps against JavaScript's Date
// and Intl (proleptic Gregorian, in UTC, for the 271,821 years either side
// of 1970 that they hold), Today against Intl's date in the zone of TZ,
// Easter against known dates, and what the page writes (addresses, ISO 8601
// dates) read back to the same date. web/test/run.sh runs this, also at
// UTC+14 and UTC-11.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  WESTERN_MONTHS, addressOf, easterNote, eraText, isoText, monthWeeks, readAddress, readIso,
  readMonth, readWhole, stepped, today, weekdayName,
} from "../rules.js";
import { calconv, generator, lib } from "./shared.mjs";

const { int16, int32, jday_max, jday_min } = calconv;

const DAY_MS = 86400000;
const UNIX_EPOCH = 2440588;  // the day number of 1 January 1970
// The day numbers that Date holds: 10^8 days either side of 1970.
const DATE_MIN = UNIX_EPOCH - 1e8;
const DATE_MAX = UNIX_EPOCH + 1e8;

const utc = (jd) => new Date((jd - UNIX_EPOCH) * DAY_MS);
// Date's day number of a Gregorian date (any year: Date.UTC reads 0 to 99 as 1900s).
function dayNumber(year, month, day) {
  const d = new Date(0);
  d.setUTCFullYear(year, month - 1, day);
  return UNIX_EPOCH + d / DAY_MS;
}

const next = generator(Number(process.env.CALCONV_SEED ?? 20261224));
const within = (lo, hi) => lo + (next() % (hi - lo + 1));

const weekdayOf = new Intl.DateTimeFormat("en-US", { timeZone: "UTC", weekday: "long" });

test("the weekday named and the Gregorian date are Intl's and Date's, in UTC", () => {
  const days = [UNIX_EPOCH, 2425944, 2451545, 1721426, 1721425, 0, -1, DATE_MIN, DATE_MAX];
  for (let i = 0; i < 20000; ++i) {
    days.push(within(DATE_MIN, DATE_MAX));
  }
  for (const jd of days) {
    const date = utc(jd);
    assert.equal(weekdayName(lib, jd), weekdayOf.format(date), `weekday of ${jd}`);
    const g = lib.jday_to_date(jd, 0);
    assert.deepEqual([g.year, g.month, g.day],
      [date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate()], `date of ${jd}`);
  }
});

// Date's length of Gregorian month `month` (1 to 12) of `year`.
function monthLength(year, month) {
  const d = new Date(0);
  d.setUTCFullYear(year, month, 0);  // day 0 of the next month
  return d.getUTCDate();
}

test("a step by months or years is Date's month, clamped to its last day", () => {
  for (let i = 0; i < 20000; ++i) {
    const year = within(-270000, 270000);
    const month = within(1, 12);
    const day = within(1, monthLength(year, month));
    const jd = lib.date_to_jday(day, month, year, 0);
    const unit = i % 2 === 0 ? "month" : "year";
    const by = (within(0, 1) === 0 ? -1 : 1) * within(1, unit === "month" ? 40 : 5);
    const months = month - 1 + (unit === "month" ? by : 12 * by);
    const y = year + Math.floor(months / 12);
    const m = ((months % 12) + 12) % 12 + 1;
    const d = Math.min(day, monthLength(y, m));
    const want = lib.date_to_jday(d, m, y, 0);
    const from = `${day} ${month} ${year}, ${by} ${unit}`;
    assert.equal(stepped(lib, jd, { day, month, year }, unit, by), want, from);
    // The days between, as Date counts them.
    const to = new Date(0);
    to.setUTCFullYear(y, m - 1, d);
    assert.equal(want - jd, Math.round((to - utc(jd)) / DAY_MS), from);
  }
});

test("a step across the year's end lands on Date's day", () => {
  const table = [
    // [from, unit, by, to], dates [year, month, day]
    [[1999, 12, 31], "day", 1, [2000, 1, 1]], [[2000, 1, 1], "day", -1, [1999, 12, 31]],
    [[1999, 11, 30], "month", 1, [1999, 12, 30]], [[1999, 12, 31], "month", 1, [2000, 1, 31]],
    [[2000, 1, 31], "month", -1, [1999, 12, 31]], [[2000, 12, 31], "month", 2, [2001, 2, 28]],
    [[2001, 2, 28], "month", -14, [1999, 12, 28]], [[2000, 2, 29], "year", 1, [2001, 2, 28]],
    [[1999, 12, 31], "year", -1, [1998, 12, 31]], [[-1, 12, 31], "day", 1, [0, 1, 1]],
  ];
  for (const [from, unit, by, to] of table) {
    const jd = dayNumber(...from);
    assert.equal(stepped(lib, jd, lib.jday_to_date(jd, 0), unit, by), dayNumber(...to),
      `${from} by ${by} ${unit}`);
  }
});

test("a step never leaves the 32-bit range, and reaches both of its ends", () => {
  const g = (jd) => lib.jday_to_date(jd, 0);
  const cases = [
    // [from, unit, by, want]: null where the day lies beyond the range
    [jday_max, "day", 1, null], [jday_max, "day", -1, jday_max - 1], [jday_max, "month", 1, null],
    [jday_max, "year", 1, null], [jday_min, "day", -1, null], [jday_min, "day", 1, jday_min + 1],
    [jday_min, "month", -1, null], [jday_min, "year", -1, null],
    [jday_max - 6, "day", 7, null], [jday_max - 7, "day", 7, jday_max],
    // 2 May 5874898 to 2 June, within the range; 31 May to 30 June, beyond it
    [jday_max - 32, "month", 1, jday_max - 1], [jday_max - 3, "month", 1, null],
    // 15 June -5884323 to 15 May, the first day; 16 June -5884323 to 16 May
    [jday_min + 31, "month", -1, jday_min], [jday_min + 32, "month", -1, jday_min + 1],
    [jday_min + 30, "month", -1, null],
    [jday_max - 365, "year", 1, jday_max], [jday_min + 365, "year", -1, jday_min],
  ];
  for (const [from, unit, by, want] of cases) {
    assert.equal(stepped(lib, from, g(from), unit, by), want, `${from} by ${by} ${unit}`);
  }
});

test("the month's weeks hold each of its days in the range once, in its weekday's column", () => {
  // The months of both 32-bit ends, November 1929, February 2000, the last
  // day of 1999 and the first of 2000, the first of the Julian day count.
  for (const jd of [jday_min, jday_min + 16, jday_max, jday_max - 2, 2425944, 2451604, 2451544,
    2451545, 0]) {
    const g = lib.jday_to_date(jd, 0);
    const weeks = monthWeeks(lib, jd, g);
    const days = [];
    for (const week of weeks) {
      assert.equal(week.length, 7);
      assert.ok(week.some((n) => n !== null), `a week with no day, month of ${jd}`);
      week.forEach((n, column) => {
        if (n !== null) {
          assert.ok(n >= jday_min && n <= jday_max, `${n} is a 32-bit day number`);
          assert.equal(column, lib.weekday(n) - 1);
          days.push(n);
        }
      });
    }
    const first = days[0];
    const last = days[days.length - 1];
    assert.deepEqual(days, Array.from({ length: last - first + 1 }, (_, i) => first + i));
    for (const n of days) {
      assert.equal(lib.jday_to_date(n, 0).month, g.month);
    }
    assert.ok(first === jday_min || lib.jday_to_date(first, 0).day === 1, `first of ${jd}`);
    assert.ok(last === jday_max || lib.jday_to_date(last + 1, 0).day === 1, `last of ${jd}`);
    assert.ok(days.includes(jd));
    if (jd >= DATE_MIN && jd <= DATE_MAX) {
      const date = utc(jd);
      const [year, month] = [date.getUTCFullYear(), date.getUTCMonth() + 1];
      assert.deepEqual([first, days.length], [dayNumber(year, month, 1), monthLength(year, month)],
        `first day and length of the month of ${jd}`);
    }
  }
});

// The zone of the test's process: TZ's, else the machine's. Intl reads the
// date there apart from Date's local getters, which Today uses.
const ZONE = process.env.TZ || undefined;
const zoneDate = new Intl.DateTimeFormat("en-US",
  { timeZone: ZONE, year: "numeric", month: "numeric", day: "numeric" });

test("Today is the date of the local time zone, a day before or after UTC's far from it", () => {
  // Each hour of 31 December 2026 in UTC: already 2027 at UTC+14 from 10:00,
  // still 30 December at UTC-11 until 11:00; and now.
  const times = Array.from({ length: 24 }, (_, hour) => Date.UTC(2026, 11, 31, hour, 30));
  times.push(Date.now());
  for (const time of times) {
    const parts = Object.fromEntries(zoneDate.formatToParts(time).map((p) => [p.type, p.value]));
    assert.equal(today(lib, new Date(time)), dayNumber(+parts.year, +parts.month, +parts.day),
      `${new Date(time).toISOString()} in ${zoneDate.resolvedOptions().timeZone}`);
  }
});

test("a field is read whole, or not at all", () => {
  // [text, bits, value, wrapped]; beyond 2^53 only exact integers keep the last digits.
  const table = [
    ["2451545", 32, 2451545, false], [" +12 ", 32, 12, false], ["-0", 32, 0, false],
    ["-2147483648", 32, -2147483648, false], ["2147483648", 32, -2147483648, true],
    ["4294967296", 32, 0, true], ["4294967297", 32, 1, true],
    ["-9007199254740993", 32, -1, true], ["18446744073709551617", 32, 1, true],
    ["000000000000000000000012", 32, 12, false],
    ["65564", 16, 28, true], ["-32769", 16, 32767, true], ["-32768", 16, -32768, false],
    ["9007199254740993", 16, 1, true], ["-18446744073709551617", 16, -1, true],
  ];
  for (const [text, bits, value, wrapped] of table) {
    const r = readWhole(text, bits);
    assert.deepEqual([r.value, r.wrapped !== ""], [value, wrapped], `${text} in ${bits} bits`);
  }
  const refused = [["2,451,545", '"," in "2,451,545" is not one'], ["1e6", '"e" in "1e6" is not one'],
    ["0x10", '"x" in "0x10" is not one'], ["2451545.5", '"." in "2451545.5" is not one'],
    ["x5", '"x" in "x5" is not one'], ["-", '"-" holds no digit'], ["", "is empty"]];
  for (const [text, reason] of refused) {
    const r = readWhole(text);
    assert.equal(r.value, undefined, text);
    assert.ok(r.error.endsWith(reason), `${text}: ${r.error}`);
    if (text !== "") {
      assert.match(r.error, /whole numbers only/);
    }
  }
  const names = lib.islamic_month_names;
  assert.equal(readMonth("Ramadan", names, null).value, 9);
  assert.equal(readMonth("ram", names, null).value, 9);
  assert.equal(readMonth("NOV", WESTERN_MONTHS, lib.month_abbrevs).value, 11);
  assert.equal(readMonth("nov", WESTERN_MONTHS, lib.month_abbrevs).value, 11);
  assert.ok(readMonth("1.5", names, null).error.includes("whole numbers only"));
  assert.ok(readMonth("Jumada", names, null).error);  // two months begin so
});

test("every address the page writes is read back to the same date", () => {
  const dates = [];
  for (let i = 0; i < 5000; ++i) {
    dates.push({ day: int16(next()), month: int16(next()), year: int32(next()) });
  }
  dates.push({ day: 7, month: -1, year: 2001 }, { day: -5, month: -32768, year: -2147483648 },
    { day: 0, month: 13, year: 2147483647 });
  for (const [i, date] of dates.entries()) {
    const calendar = ["gregorian", "julian", "islamic"][i % 3];
    const read = readAddress(`#${addressOf(calendar, date)}`);
    assert.deepEqual([read.calendar, read.day.value, read.month.value, read.year.value],
      [calendar, date.day, date.month, date.year], addressOf(calendar, date));
    const jd = next() | 0;
    assert.equal(readAddress(addressOf("jd", jd)).jd.value, jd);
  }
  const forms = [
    ["#gregorian=+1929-11-28", [1929, 11, 28]], ["#gregorian=%201929%20-%2011%20-%2028", [1929, 11, 28]],
    ["#gregorian=2001--1-7", [2001, -1, 7]], ["#julian=-44-3-15", [-44, 3, 15]],
    ["#islamic=1348-+6-25", [1348, 6, 25]], ["#julian=١٩٢٩-١١-١٥", [1929, 11, 15]],
    [`#gregorian=${encodeURIComponent("१९२९-११-२८")}`, [1929, 11, 28]],
  ];
  for (const [hash, [year, month, day]] of forms) {
    const r = readAddress(hash);
    assert.deepEqual([r.year.value, r.month.value, r.day.value], [year, month, day], hash);
  }
  assert.equal(readAddress("#jd=%202425944").jd.value, 2425944);
  assert.equal(readAddress("jd=+2425944").jd.value, 2425944);
  // The digits of other scripts, as the fields read them, typed or percent-encoded.
  for (const [digits, value] of [["٢٤٢٥٩٤٤", 2425944], ["-१२", -12], ["\u{1d7d0}\u{1d7d2}", 24]]) {
    for (const hash of [`#jd=${digits}`, `#jd=${encodeURIComponent(digits)}`]) {
      assert.equal(readAddress(hash).jd.value, value, hash);
    }
  }
  for (const hash of ["#foo=bar", "#gregorian=1929-11", "#jd=1e6", "#jd=2,451,545", "#jd=%E0%A4%A",
    "#roman=1929-11-28", "#jd="]) {
    assert.equal(readAddress(hash), null, hash);
  }
});

test("ISO 8601 dates are written with astronomical years and read back", () => {
  const table = [[{ day: 15, month: 3, year: -44 }, "-0044-03-15"],
    [{ day: 1, month: 1, year: 0 }, "0000-01-01"], [{ day: 28, month: 11, year: 1929 }, "1929-11-28"],
    [{ day: 1, month: 1, year: 12345 }, "+12345-01-01"],
    [lib.jday_to_date(jday_min, 0), "-5884323-05-15"], [lib.jday_to_date(jday_max, 0), "+5874898-06-03"]];
  for (const [date, text] of table) {
    assert.equal(isoText(date), text);
  }
  for (let i = 0; i < 5000; ++i) {
    const date = lib.jday_to_date(next() | 0, 0);
    const read = readIso(isoText(date));
    assert.deepEqual({ day: read.day.value, month: read.month.value, year: read.year.value }, date);
  }
  for (const bad of ["1929-11-28T00:00", "29-11-28", "1929/11/28", "1929-1-28", ""]) {
    assert.ok(readIso(bad).error, bad);
  }
});

test("years are given as AD and BC, year 0 being 1 BC", () => {
  assert.deepEqual([-43, 0, 1, 1929, -2147483648].map(eraText),
    ["44 BC", "1 BC", "AD 1", "AD 1929", "2147483649 BC"]);
});

test("Easter Sunday, and the week before it, by either computus", () => {
  const [G, J] = ["by the Gregorian computus", "by the Julian (Orthodox) computus"];
  const both = "by the Gregorian and the Julian (Orthodox) computus";
  const table = [
    // [julian, year, month, day, note], the Julian calendar's dates where
    // julian is 1; the Easters are known dates (1066: 16 April in the
    // Julian calendar, 22 April in the Gregorian).
    [0, 1818, 3, 22, `Easter Sunday ${G}.`], [0, 1818, 3, 19, `Easter Sunday ${G} is in 3 days.`],
    [0, 2285, 3, 21, `Easter Sunday ${G} is in 1 day.`], [0, 2024, 3, 31, `Easter Sunday ${G}.`],
    [0, 2024, 5, 5, `Easter Sunday ${J}.`], [0, 2024, 4, 28, `Easter Sunday ${J} is in 7 days.`],
    [0, 2023, 4, 9, `Easter Sunday ${G}; Easter Sunday ${J} is in 7 days.`],
    [0, 2023, 4, 8, `Easter Sunday ${G} is in 1 day.`],  // and 8 days before the Orthodox
    [0, 2025, 4, 20, `Easter Sunday ${both}.`], [0, 2038, 4, 24, `Easter Sunday ${both} is in 1 day.`],
    [0, 1583, 4, 10, `Easter Sunday ${both}.`], [1, 1066, 4, 16, `Easter Sunday ${both}.`],
    [0, 2023, 4, 17, ""], [0, 1929, 11, 28, ""],
  ];
  for (const [julian, year, month, day, note] of table) {
    const jd = lib.date_to_jday(day, month, year, julian);
    const [g, j] = [lib.jday_to_date(jd, 0), lib.jday_to_date(jd, 1)];
    assert.equal(easterNote(lib, jd, g.year, j.year), note, `${day} ${month} ${year}`);
  }
  // The Gregorian year of the range's first day, 15 May -5884323, has no
  // Easter within the range; that Julian year's, 7 April, is its 23rd day.
  for (const [jd, note] of [[jday_min, ""], [jday_min + 15, `Easter Sunday ${J} is in 7 days.`],
    [jday_min + 22, `Easter Sunday ${J}.`], [jday_max - 58, `Easter Sunday ${G}.`], [jday_max, ""]]) {
    const [g, j] = [lib.jday_to_date(jd, 0), lib.jday_to_date(jd, 1)];
    assert.equal(easterNote(lib, jd, g.year, j.year), note, `day ${jd}`);
  }
});
