// A TypeScript consumer of the package's declarations (tsc --strict --noEmit).
import { int16, jday_max, jday_min, load, type Calconv, type CalconvDate } from "calconv";

const calconv: Calconv = await load();
const jd: number = calconv.date_to_jday(28, 11, 1929, 0);
const date: CalconvDate = calconv.jday_to_islamic(jd);
const name: string = calconv.islamic_month_names[date.month - 1];
const again: number = calconv.islamic_to_jday(date.day, date.month, date.year);
const julian: CalconvDate = calconv.jday_to_date(again, 1);
const last: CalconvDate = calconv.jday_to_date(jday_max, int16(65536));
console.log(name, julian.year, calconv.month_abbrevs.length, last.year, jday_min);
// What load() takes, with the DOM's types or node's.
const url = new URL("calconv.wasm", import.meta.url);
const sources = [url, url.href, "calconv.wasm", await fetch(url), new Uint8Array(8), new ArrayBuffer(8)];
for (const source of sources) console.log((await load(source)).jday_to_date(jd, 0));
