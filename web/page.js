// The converter page: four inputs kept in step (a Gregorian, a Julian-calendar
// and an Islamic date, and a Julian Day Number), the report of calconv, and a
// month view. Every date comes from the calendar library (calconv.js); the
// page adds two rules of its own: the weekday of a day number (day 0 was a
// Monday), and, stepping by a month or a year, the last day of a shorter
// month in place of a day it lacks. What comes from the address or a
// field is read as numbers and written into the page only as text.
import { load } from "./calconv.js";

const JDAY_MIN = -2147483648;
const JDAY_MAX = 2147483647;

// English month names, for the Gregorian and Julian calendars; the library's
// abbreviations ("JAN") are read too.
const WESTERN_MONTHS = ["January", "February", "March", "April", "May", "June", "July",
  "August", "September", "October", "November", "December"];

const $ = (id) => document.getElementById(id);

let lib = null;
let current = null;  // {jd, gregorian: {day, month, year}}: the date shown
let editing = null;  // the fieldset being typed in, which has its history entry
let shownHash = null;

// ---- Reading ----------------------------------------------------------------

// A whole decimal number, optionally signed, wrapped modulo 2^32 as the
// library's 32-bit values are; null with a reason otherwise.
function readInteger(text, bits = 32) {
  const t = text.trim();
  if (t === "") {
    return { error: "is empty" };
  }
  if (!/^[+-]?\d+$/.test(t)) {
    return { error: "holds no number" };
  }
  const exact = BigInt(t);
  const value = Number(BigInt.asIntN(bits, exact));
  // A number beyond the library's type is not dropped silently.
  const wrapped = BigInt(value) !== exact
    ? `${t} is read as ${value}, modulo 2^${bits} as the library's ${bits}-bit values are.` : "";
  return { value, wrapped };
}

function readMonth(text, names, abbrevs) {
  const number = readInteger(text, 16);
  if (!number.error || number.error === "is empty") {
    return number;
  }
  const t = text.trim().toUpperCase();
  const index = names.findIndex((name, i) =>
    name.toUpperCase() === t ||
    (t.length >= 3 && name.toUpperCase().startsWith(t) &&
      names.filter((n) => n.toUpperCase().startsWith(t)).length === 1) ||
    (abbrevs !== null && abbrevs[i] === t));
  return index >= 0 ? { value: index + 1 } : { error: "holds no month number or name" };
}

const calendars = {
  gregorian: { selector: 0, names: () => WESTERN_MONTHS, abbrevs: () => lib.month_abbrevs },
  julian: { selector: 1, names: () => WESTERN_MONTHS, abbrevs: () => lib.month_abbrevs },
  islamic: { selector: null, names: () => lib.islamic_month_names, abbrevs: () => null },
};

function toJday(calendar, d) {
  return calendar === "islamic" ? lib.islamic_to_jday(d.day, d.month, d.year)
    : lib.date_to_jday(d.day, d.month, d.year, calendars[calendar].selector);
}

function toDate(calendar, jd) {
  return calendar === "islamic" ? lib.jday_to_islamic(jd)
    : lib.jday_to_date(jd, calendars[calendar].selector);
}

// The day and month as the library takes them: 16-bit.
const int16 = (n) => (n << 16) >> 16;

function dateText(calendar, d) {
  const names = calendars[calendar].names();
  if (d.month >= 1 && d.month <= 12) {
    return `${d.day} ${names[d.month - 1]} ${d.year}`;
  }
  return `day ${d.day} of month ${d.month} of ${d.year}`;
}

// ---- Showing ----------------------------------------------------------------

function setText(id, text) {
  $(id).textContent = text;
}

function fillDate(calendar, d) {
  $(`${calendar}-day`).value = String(d.day);
  $(`${calendar}-month`).value = String(d.month);
  $(`${calendar}-year`).value = String(d.year);
  const names = calendars[calendar].names();
  setText(`${calendar}-month-note`, names[d.month - 1] ?? "");
  setText(`${calendar}-day-note`, "");
  setText(`${calendar}-year-note`, "");
}

// The six lines of calconv for a Gregorian date, through the same chain of
// conversions as the program.
function report(day, month, year) {
  let jd = lib.date_to_jday(day, month, year, 0);
  const lines = [`julian day = ${jd}`];
  let d = lib.jday_to_date(jd, 0);
  lines.push(`converted back: ${d.day} ${d.month} ${d.year} (greg calendar)`);
  d = lib.jday_to_date(jd, 1);
  lines.push(`${d.day} ${d.month} ${d.year} (julian calendar)`);
  jd = lib.date_to_jday(d.day, d.month, d.year, 1);
  lines.push(`converted back: day = ${jd}`);
  d = lib.jday_to_islamic(jd);
  lines.push(`${d.day} ${d.month} ${d.year} (Islamic calendar)`);
  jd = lib.islamic_to_jday(d.day, d.month, d.year);
  lines.push(`converted back: day = ${jd}`);
  return lines.join("\n") + "\n";
}

// Shows day number `jd`, which `source` gave: a calendar whose fields hold
// `typed` (left as typed), "jd", or "step". The date that was typed, if it
// is not the date the library reads it as, gets a note.
function show(jd, source, typed = null) {
  const gregorian = source === "gregorian" && typed !== null ? typed : lib.jday_to_date(jd, 0);
  current = { jd, gregorian: lib.jday_to_date(jd, 0) };
  for (const calendar of Object.keys(calendars)) {
    const read = toDate(calendar, jd);
    if (calendar === source && typed !== null) {
      const names = calendars[calendar].names();
      setText(`${calendar}-month-note`, names[int16(typed.month) - 1] ?? "");
      const same = int16(typed.day) === read.day && int16(typed.month) === read.month &&
        typed.year === read.year;
      setText(`${calendar}-note`, same ? ""
        : `${dateText(calendar, { day: int16(typed.day), month: int16(typed.month), year: typed.year })}` +
          ` is read as ${dateText(calendar, read)}.`);
    } else {
      fillDate(calendar, read);
      setText(`${calendar}-note`, "");
    }
  }
  if (source !== "jd") {
    $("jd").value = String(jd);
  }
  setText("jd-note", "");
  const g = { day: int16(gregorian.day), month: int16(gregorian.month), year: gregorian.year };
  setText("command", `calconv ${g.day} ${g.month} ${g.year}`);
  setText("report", report(g.day, g.month, g.year));
  showMonth();
  if (performance.getEntriesByName("calconv-first-result").length === 0) {
    performance.mark("calconv-first-result");
  }
}

function cell(tag, className, text) {
  const e = document.createElement(tag);
  if (className) {
    e.className = className;
  }
  e.textContent = text;
  return e;
}

// The Gregorian month of the date shown, a row a week from Monday.
function showMonth() {
  const g = current.gregorian;
  setText("month-title", `${WESTERN_MONTHS[g.month - 1]} ${g.year}`);
  const first = current.jd - (g.day - 1);
  const body = document.querySelector("#month tbody");
  body.replaceChildren();
  // Day number 0 was a Monday.
  const weekday = (n) => ((n % 7) + 7) % 7;
  let row = document.createElement("tr");
  for (let i = 0; i < weekday(first); ++i) {
    row.append(cell("td", "empty", ""));
  }
  for (let n = first; n <= JDAY_MAX; ++n) {
    const d = lib.jday_to_date(n, 0);
    if (d.month !== g.month) {
      break;
    }
    const j = lib.jday_to_date(n, 1);
    const h = lib.jday_to_islamic(n);
    const td = document.createElement("td");
    td.setAttribute("role", "gridcell");
    td.dataset.jd = String(n);
    td.tabIndex = n === current.jd ? 0 : -1;
    if (n === current.jd) {
      td.setAttribute("aria-selected", "true");
      td.setAttribute("aria-current", "date");
    }
    td.setAttribute("aria-label", `${dateText("gregorian", d)}; Julian ${dateText("julian", j)};` +
      ` Islamic ${dateText("islamic", h)}`);
    td.append(cell("span", "g", String(d.day)),
      cell("span", "j", `${j.day} ${WESTERN_MONTHS[j.month - 1].slice(0, 3)}`),
      cell("span", "i", `${h.day} ${lib.islamic_month_names[h.month - 1]}`));
    row.append(td);
    if (weekday(n) === 6) {
      body.append(row);
      row = document.createElement("tr");
    }
  }
  if (row.children.length > 0) {
    while (row.children.length < 7) {
      row.append(cell("td", "empty", ""));
    }
    body.append(row);
  }
}

// ---- The address --------------------------------------------------------------

function hashOf(source, typed, jd) {
  if (source === "jd" || source === "step" || typed === null) {
    return source === "jd" ? `jd=${jd}` : (() => {
      const g = lib.jday_to_date(jd, 0);
      return `gregorian=${g.year}-${g.month}-${g.day}`;
    })();
  }
  return `${source}=${typed.year}-${typed.month}-${typed.day}`;
}

function record(hash, how) {
  shownHash = hash;
  if (how === "push") {
    history.pushState(null, "", `#${hash}`);
  } else if (how === "replace") {
    history.replaceState(null, "", `#${hash}`);
  }
}

// Shows the date that the address names; says so when it names none.
function fromAddress() {
  let hash = location.hash.slice(1);
  try {
    hash = decodeURIComponent(hash);
  } catch {
    // left as it is: it holds no date either way
  }
  if (hash === shownHash) {
    return;
  }
  const note = $("address-note");
  note.hidden = true;
  if (hash === "") {
    const now = new Date();
    const jd = lib.date_to_jday(now.getDate(), now.getMonth() + 1, now.getFullYear(), 0);
    show(jd, "step");
    shownHash = "";
    return;
  }
  let m = /^jd=([+-]?\d+)$/.exec(hash);
  if (m) {
    const r = readInteger(m[1]);
    $("jd").value = String(r.value);
    show(r.value, "jd");
    setText("jd-note", r.wrapped);
    shownHash = hash;
    return;
  }
  m = /^(gregorian|julian|islamic)=(-?\d+)-(\d+)-(\d+)$/.exec(hash);
  if (m) {
    const fields = { day: readInteger(m[4], 16), month: readInteger(m[3], 16),
      year: readInteger(m[2]) };
    const typed = { day: fields.day.value, month: fields.month.value, year: fields.year.value };
    fillTyped(m[1], typed);
    show(toJday(m[1], typed), m[1], typed);
    noteWraps(m[1], fields);
    shownHash = hash;
    return;
  }
  const kept = current !== null;
  if (!kept) {
    const now = new Date();
    show(lib.date_to_jday(now.getDate(), now.getMonth() + 1, now.getFullYear(), 0), "step");
  }
  note.textContent = `The address holds no date (#${hash.slice(0, 80)}), so the date shown is` +
    (kept ? " the one before." : " today's.") + " An address names a date as" +
    " #gregorian=1929-11-28, #julian=1929-11-15, #islamic=1348-6-25 or #jd=2425944.";
  note.hidden = false;
  shownHash = hash;
}

function fillTyped(calendar, typed) {
  $(`${calendar}-day`).value = String(typed.day);
  $(`${calendar}-month`).value = String(typed.month);
  $(`${calendar}-year`).value = String(typed.year);
}

// ---- Typing -------------------------------------------------------------------

function onInput(fieldset) {
  const source = fieldset.dataset.calendar;
  if (source === "jd") {
    const r = readInteger($("jd").value);
    if (r.error) {
      setText("jd-note", `The day number ${r.error}; the date shown stays.`);
      return;
    }
    const how = editing === fieldset ? "replace" : "push";
    editing = fieldset;
    show(r.value, "jd");
    setText("jd-note", r.wrapped);
    record(hashOf("jd", null, r.value), how);
    return;
  }
  const c = calendars[source];
  const fields = {
    day: readInteger($(`${source}-day`).value, 16),
    month: readMonth($(`${source}-month`).value, c.names(), c.abbrevs()),
    year: readInteger($(`${source}-year`).value),
  };
  let complete = true;
  for (const [name, r] of Object.entries(fields)) {
    setText(`${source}-${name}-note`, r.error ? `The ${name} ${r.error}.` : "");
    complete &&= !r.error;
  }
  if (!complete) {
    setText(`${source}-note`, "The date shown stays until the fields hold a date.");
    return;
  }
  const typed = { day: fields.day.value, month: fields.month.value, year: fields.year.value };
  const how = editing === fieldset ? "replace" : "push";
  editing = fieldset;
  show(toJday(source, typed), source, typed);
  noteWraps(source, fields);
  record(hashOf(source, typed, null), how);
}

// Says beside each field whose number the library's type reduced.
function noteWraps(source, fields) {
  for (const [name, r] of Object.entries(fields)) {
    if (r.wrapped) {
      setText(`${source}-${name}-note`, r.wrapped);
    }
  }
}

// ---- Stepping -----------------------------------------------------------------

// The day number `by` days, months or years from the date shown, in the
// Gregorian calendar; a day past the end of the new month is its last day.
// null beyond the 32-bit ends.
function stepped(unit, by) {
  const { jd, gregorian: g } = current;
  if (unit === "day") {
    const n = jd + by;
    return n < JDAY_MIN || n > JDAY_MAX ? null : n;
  }
  const month = unit === "month" ? g.month + by : g.month;
  const year = unit === "year" ? g.year + by : g.year;
  if (year < -2147483648 || year > 2147483647) {
    return null;
  }
  let n = lib.date_to_jday(g.day, month, year, 0);
  const wanted = lib.jday_to_date(lib.date_to_jday(1, month, year, 0), 0).month;
  if (lib.jday_to_date(n, 0).month !== wanted) {
    n = lib.date_to_jday(0, month + 1, year, 0);  // the last day of that month
  }
  // Beyond the 32-bit ends the day number wraps: a step forward that goes
  // back, or back that goes forward, has left the range.
  return (by > 0 && n <= jd) || (by < 0 && n >= jd) ? null : n;
}

function step(unit, by) {
  const n = stepped(unit, by);
  if (n === null) {
    return;
  }
  editing = null;
  show(n, "step");
  record(hashOf("step", null, n), "push");
}

function onMonthKey(event) {
  const keys = {
    ArrowLeft: ["day", -1], ArrowRight: ["day", 1], ArrowUp: ["day", -7], ArrowDown: ["day", 7],
    PageUp: [event.shiftKey ? "year" : "month", -1],
    PageDown: [event.shiftKey ? "year" : "month", 1],
  };
  const k = keys[event.key];
  if (!k) {
    return;
  }
  event.preventDefault();
  step(k[0], k[1]);
  document.querySelector('#month td[aria-selected="true"]')?.focus();
}

// ---- Start --------------------------------------------------------------------

async function start() {
  try {
    lib = await load();
  } catch (error) {
    setText("status", `The calendar library could not be loaded: ${error.message}.` +
      " Serve this folder (python3 -m http.server in it) and open the page from there.");
    return;
  }
  for (const [id, names] of [["western-months", WESTERN_MONTHS],
    ["islamic-months", lib.islamic_month_names]]) {
    $(id).replaceChildren(...names.map((name) => {
      const option = document.createElement("option");
      option.value = name;
      return option;
    }));
  }
  for (const fieldset of document.querySelectorAll("#dates fieldset")) {
    fieldset.addEventListener("input", () => onInput(fieldset));
    fieldset.addEventListener("change", () => { editing = null; });
  }
  $("dates").addEventListener("submit", (event) => event.preventDefault());
  for (const button of document.querySelectorAll("[data-step]")) {
    button.addEventListener("click", () => step(button.dataset.step, Number(button.dataset.by)));
  }
  $("month").addEventListener("keydown", onMonthKey);
  $("month").addEventListener("click", (event) => {
    const td = event.target.closest("td[data-jd]");
    if (td) {
      editing = null;
      const n = Number(td.dataset.jd);
      show(n, "step");
      record(hashOf("step", null, n), "push");
      document.querySelector('#month td[aria-selected="true"]')?.focus();
    }
  });
  window.addEventListener("hashchange", () => { editing = null; fromAddress(); });
  window.addEventListener("popstate", () => { editing = null; fromAddress(); });
  fromAddress();
  setText("status", "");
  $("status").hidden = true;
  document.body.dataset.ready = "true";
}

start();
