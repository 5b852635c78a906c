// Misuses that the declarations must refuse: tsc is to fail on each line
// marked, and javascript/test/check.sh counts the errors.
import { load } from "calconv";

const calconv = await load();
const text: string = calconv.date_to_jday(28, 11, 1929, 0); // error: a number
calconv.jday_to_date("2425944", 0); // error: a string day number
calconv.month_abbrevs.push("XIII"); // error: read-only
await load(2425944); // error: no source of the module
const one: number = calconv.date_to_jday([28], 11, 1929); // error: arrays give an Int32Array
