// A TypeScript consumer of the package's declarations (tsc --strict --noEmit).
import {
  int16, jday_max, jday_min, load, type Calconv, type CalconvDate, type CalconvDates,
} from "calconv";

const calconv: Calconv = await load();
const jd: number = calconv.date_to_jday(28, 11, 1929, 0);
const date: CalconvDate = calconv.jday_to_islamic(jd);
const name: string = calconv.islamic_month_names[date.month - 1];
const again: number = calconv.islamic_to_jday(date.day, date.month, date.year);
const julian: CalconvDate = calconv.jday_to_date(again, 1);
const last: CalconvDate = calconv.jday_to_date(jday_max, int16(65536));
console.log(name, julian.year, calconv.month_abbrevs.length, last.year, jday_min);
const jds: Int32Array = calconv.date_to_jday(new Int16Array([28, 29]), 11, [1929, 1930]);
const dates: CalconvDates = calconv.jday_to_date(jds, 1);
const islamic: CalconvDates = calconv.jday_to_islamic([jd, jd + 1]);
const either: number | Int32Array = calconv.islamic_to_jday(25, 6, Math.random() < 0.5 ? 1348 : [1348]);
console.log(dates.year[0], islamic.month.length, calconv.date_to_jday(28, 11, 1929), either);
// What load() takes, with the DOM's types or node's.
const url = new URL("calconv.wasm", import.meta.url);
const sources = [url, url.href, "calconv.wasm", await fetch(url), new Uint8Array(8), new ArrayBuffer(8)];
for (const source of sources) console.log((await load(source)).jday_to_date(jd, 0));
// The calendar facts, on numbers and on arrays.
const weekday: number = calconv.weekday(calconv.date_to_jday(4, 10, 1582, 1));
const leap: boolean = calconv.is_leap_year(1900, 1) && calconv.islamic_is_leap_year(1445);
const ramadan: number = calconv.islamic_days_in_month(9, 1446);
const valid: boolean = calconv.is_valid_date(29, 2, 1900) || calconv.is_valid_islamic_date(30, 9, 1446);
const easter: CalconvDate = calconv.jday_to_date(calconv.easter(1066, 1), 1);
const weekdays: Int16Array = calconv.weekday(jds);
const leaps: Uint8Array = calconv.is_leap_year([1900, 2000], [0, 1]);
const lengths: Int16Array = calconv.days_in_month(new Int16Array([1, 2]), 2000);
const easters: Int32Array = calconv.easter(2000, [0, 1]);
console.log(weekday, leap, ramadan, valid, easter, weekdays, leaps, lengths, easters);
const first: -2147483648 = jday_min;
const ninth: "Ramadan" = calconv.islamic_month_names[8];
console.log(first, ninth, calconv.days_in_month(2, 2000, 0) + calconv.is_valid_date(1, 1, [1]).length);
