// Misuses that the declarations must refuse: tsc is to fail on each line
// marked, and javascript/test/check.sh counts the errors.
import { jday_min, load } from "calconv";

const calconv = await load();
const text: string = calconv.date_to_jday(28, 11, 1929, 0); // error: a number
calconv.jday_to_date("2425944", 0); // error: a string day number
calconv.month_abbrevs.push("XIII"); // error: read-only
await load(2425944); // error: no source of the module
const one: number = calconv.date_to_jday([28], 11, 1929); // error: arrays give an Int32Array
await load({}); // error: an object that is no source
await load(new Date()); // error: a Date is no source
const leap: number = calconv.is_leap_year(2000); // error: a boolean
const thirteenth = calconv.islamic_month_names[12]; // error: twelve months
const lowest: 0 = jday_min; // error: the literal -2147483648
calconv.easter(2000, "1"); // error: a string julian
const many: number = calconv.weekday([1, 2]); // error: arrays give an Int16Array
