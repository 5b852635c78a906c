// The converter page: its fields kept in step, the report of calconv and
// a month view. Every date, weekday, month length and Easter comes from the
// calendar library (calconv.js), the page's own rules from rules.js.
// Results follow as a person types; the address and the history take a
// date once it is chosen. What comes from the address or a field is read
// as numbers and written into the page only as text.
import { jday_max, jday_min, load } from "./calconv.js";
import {
  CALENDARS, WESTERN_MONTHS, addressOf, easterNote, eraText, inRange, isoText, monthWeeks,
  readAddress, readIso, readMonth, readWhole, stepped, today, weekdayName,
} from "./rules.js";

// A pause this long in typing chooses the date typed.
const PAUSE_MS = 1000;

const $ = (id) => document.getElementById(id);

let lib = null;
let shown = null;     // the date shown: {jd, gregorian, address}
let chosen = null;    // the date last chosen: {jd, address}
// {of, pushed}: typing in one fieldset, or keys in the month view (`of`
// either), whose dates take one history entry between them.
let session = null;
let pause = 0;

const monthNames = (calendar) =>
  calendar === "islamic" ? lib.islamic_month_names : WESTERN_MONTHS;

function toJday(calendar, d) {
  return calendar === "islamic" ? lib.islamic_to_jday(d.day, d.month, d.year)
    : lib.date_to_jday(d.day, d.month, d.year, calendar === "julian" ? 1 : 0);
}

function toDate(calendar, jd) {
  return calendar === "islamic" ? lib.jday_to_islamic(jd)
    : lib.jday_to_date(jd, calendar === "julian" ? 1 : 0);
}

function dateText(calendar, d) {
  return d.month >= 1 && d.month <= 12 ? `${d.day} ${monthNames(calendar)[d.month - 1]} ${d.year}`
    : `day ${d.day} of month ${d.month} of ${d.year}`;
}

function setText(id, text) {
  $(id).textContent = text;
}

// A field's note: what is wrong with it, or how it was read.
function noteField(id, note, error = false) {
  setText(`${id}-note`, note);
  if (error) {
    $(id).setAttribute("aria-invalid", "true");
  } else {
    $(id).removeAttribute("aria-invalid");
  }
}

// The six lines of calconv for a Gregorian date, through the same chain of
// conversions as the program.
function report(day, month, year) {
  let jd = lib.date_to_jday(day, month, year, 0);
  const g = lib.jday_to_date(jd, 0);
  const lines = [`julian day = ${jd}`,
    `converted back: ${g.day} ${g.month} ${g.year} (greg calendar)`];
  for (const [calendar, name] of [["julian", "julian"], ["islamic", "Islamic"]]) {
    const d = toDate(calendar, jd);
    jd = toJday(calendar, d);
    lines.push(`${d.day} ${d.month} ${d.year} (${name} calendar)`, `converted back: day = ${jd}`);
  }
  return lines.join("\n") + "\n";
}

// Shows day number `jd`. `source` is where it was typed: a calendar, "iso"
// (the ISO 8601 field), "jd" or null; the fields typed in are left as they
// are. `typed` is the date that they were read as, or null if they hold
// none; the date typed gets a note if the library reads it as another.
function show(jd, source = null, typed = null) {
  const gregorian = lib.jday_to_date(jd, 0);
  const typedIds = source === null ? [] : Object.values(fieldIds(source));
  const typedIn = typed === null ? null : source === "iso" ? "gregorian" : source;
  const fill = (id, value) => {
    if (!typedIds.includes(id)) {
      $(id).value = String(value);
      noteField(id, "");
    }
  };
  for (const calendar of CALENDARS) {
    const read = toDate(calendar, jd);
    // What the calendar's fields hold: the date typed, or else the one shown,
    // which the lines below them then describe too.
    const d = calendar === typedIn ? typed : read;
    for (const part of ["day", "month", "year"]) {
      fill(`${calendar}-${part}`, d[part]);
    }
    setText(`${calendar}-month-name`, monthNames(calendar)[d.month - 1] ?? "");
    if (calendar !== "islamic") {
      setText(`${calendar}-era`, eraText(d.year));
    }
    const same = d.day === read.day && d.month === read.month && d.year === read.year;
    setText(`${calendar}-note`, same ? "" :
      `${dateText(calendar, d)} is read as ${dateText(calendar, read)}.`);
  }
  fill("gregorian-iso", isoText(gregorian));
  fill("jd", jd);
  shown = { jd, gregorian, address: source === "jd" ? addressOf("jd", jd)
    : addressOf(typedIn ?? "gregorian", typed ?? gregorian) };
  // The report is calconv's for the Gregorian date as typed, if one was.
  const g = typedIn === "gregorian" ? typed : gregorian;
  setText("command", `calconv ${g.day} ${g.month} ${g.year}`);
  setText("report", report(g.day, g.month, g.year));
  const when = `${dateText("gregorian", gregorian)} (${eraText(gregorian.year)})`;
  setText("weekday", `${weekdayName(lib, jd)},`);
  setText("summary-date", when);
  setText("easter", easterNote(lib, jd, gregorian.year, lib.jday_to_date(jd, 1).year));
  document.title = `${weekdayName(lib, jd)} ${dateText("gregorian", gregorian)}: calconv`;
  showMonth();
  showSteps();
  setText("copy-note", "");  // it named the link of a date shown before
  if (performance.getEntriesByName("calconv-first-result").length === 0) {
    performance.mark("calconv-first-result");
  }
}

function span(className, text) {
  const e = document.createElement("span");
  e.className = className;
  e.textContent = text;
  return e;
}

// A date in a month-view cell: its day, and its month's name (which a
// narrow screen hides, naming the months above the view).
function cellDate(className, day, month) {
  const e = span(className, "");
  e.append(span("day", String(day)), " ", span("name", month));
  return e;
}

// What a month-view cell shows of day `n`, and, for screen readers, the
// rest of its name: its weekday and its three dates in full.
function cellContent(n) {
  const [g, j, h] = [lib.jday_to_date(n, 0), lib.jday_to_date(n, 1), lib.jday_to_islamic(n)];
  const hidden = (text) => span("visually-hidden", text);
  return [hidden(`${weekdayName(lib, n)} `), span("g", String(g.day)),
    hidden(` ${WESTERN_MONTHS[g.month - 1]} ${g.year}; Julian `),
    cellDate("j", j.day, WESTERN_MONTHS[j.month - 1]), hidden(` ${j.year}; Islamic `),
    cellDate("i", h.day, lib.islamic_month_names[h.month - 1]), hidden(` ${h.year}`)];
}

// The Gregorian month of the date shown, a row a week from Monday; days
// beyond the 32-bit range are left empty.
function showMonth() {
  const g = shown.gregorian;
  setText("month-title", `${WESTERN_MONTHS[g.month - 1]} ${g.year}`);
  const body = document.querySelector("#month tbody");
  body.replaceChildren();
  const weeks = monthWeeks(lib, shown.jd, g);
  const now = today(lib, new Date());
  for (const week of weeks) {
    const row = document.createElement("tr");
    for (const n of week) {
      const td = document.createElement("td");
      row.append(td);
      if (n === null) {
        td.className = "empty";
        continue;
      }
      td.setAttribute("role", "gridcell");
      td.dataset.jd = String(n);
      td.tabIndex = n === shown.jd ? 0 : -1;
      if (n === shown.jd) {
        td.setAttribute("aria-selected", "true");
      }
      if (n === now) {
        td.setAttribute("aria-current", "date");
      }
      td.append(...cellContent(n));
    }
    body.append(row);
  }
  const days = weeks.flat().filter((n) => n !== null);
  const range = (calendar) => `${dateText(calendar, toDate(calendar, days[0]))} to` +
    ` ${dateText(calendar, toDate(calendar, days.at(-1)))}`;
  setText("month-range",
    `Julian calendar: ${range("julian")}. Islamic calendar: ${range("islamic")}.`);
}

// Steps that would leave the 32-bit range are disabled, and said so.
function showSteps() {
  const beyond = { 1: [], [-1]: [] };
  for (const button of document.querySelectorAll("[data-step]")) {
    const by = Number(button.dataset.by);
    const off = stepped(lib, shown.jd, shown.gregorian, button.dataset.step, by) === null;
    button.disabled = off;
    if (off) {
      beyond[by].push(button.dataset.step);
    }
  }
  const notes = [];
  for (const [by, end, jd] of [[-1, "first", jday_min], [1, "last", jday_max]]) {
    if (beyond[by].length > 0) {
      const units = beyond[by].map((u) => `${by < 0 ? "previous" : "next"} ${u}`);
      notes.push(`The ${units.join(", the ")} would lie ${by < 0 ? "before" : "after"}` +
        ` ${dateText("gregorian", lib.jday_to_date(jd, 0))} (day number ${jd}),` +
        ` the ${end} day of the 32-bit range.`);
    }
  }
  setText("steps-note", notes.join(" "));
}

// Makes the date shown the chosen one: the address names it, the history
// has an entry for it (one for all the dates of a session), and screen
// readers hear it once.
function choose() {
  clearTimeout(pause);
  $("address-note").hidden = true;
  if (shown.address === chosen.address) {
    return;
  }
  chosen = { jd: shown.jd, address: shown.address };
  history[session?.pushed ? "replaceState" : "pushState"](null, "", `#${chosen.address}`);
  if (session !== null) {
    session.pushed = true;
  }
  announce();
}

function announce() {
  setText("announce", `${$("weekday").textContent} ${$("summary-date").textContent}`);
}

// Shows the date that the address names; says so when it names none.
function fromAddress() {
  clearTimeout(pause);
  session = null;
  const hash = location.hash.slice(1);
  if (chosen !== null && hash === chosen.address) {
    return;
  }
  const note = $("address-note");
  note.hidden = true;
  const named = hash === "" ? null : readAddress(hash);
  if (named === null) {
    if (hash === "" || shown === null) {
      show(today(lib, new Date()));
    }
    if (hash !== "") {
      let text = hash;
      try {
        text = decodeURIComponent(hash);
      } catch {
        // shown as it stands
      }
      note.textContent = `The address holds no date (#${text.slice(0, 80)}), so the date shown` +
        ` is ${chosen !== null ? "the one before" : "today's"}. An address names a date as` +
        " #gregorian=1929-11-28, #julian=1929-11-15, #islamic=1348-6-25 or #jd=2425944.";
      note.hidden = false;
    }
  } else {
    for (const [part, id] of Object.entries(fieldIds(named.calendar))) {
      $(id).value = String(named[part].value);
    }
    showRead(named.calendar, named);
  }
  chosen = { jd: shown.jd, address: hash };
  shown.address = hash;
  announce();
}

// The field of each part of what is typed in `source`.
function fieldIds(source) {
  if (source === "jd") {
    return { jd: "jd" };
  }
  const id = (part) => (source === "iso" ? "gregorian-iso" : `${source}-${part}`);
  return { day: id("day"), month: id("month"), year: id("year") };
}

// Reads the fields of the fieldset typed in, and shows the date they hold;
// while one holds no number, the date last chosen stays.
function onInput(fieldset, target) {
  const source = target.id === "gregorian-iso" ? "iso" : fieldset.dataset.calendar;
  if (session?.of !== fieldset) {
    session = { of: fieldset, pushed: false };
  }
  clearTimeout(pause);
  const ids = fieldIds(source);
  let parts;
  if (source === "jd") {
    parts = { jd: readWhole($("jd").value) };
  } else if (source === "iso") {
    const iso = readIso($("gregorian-iso").value);
    if (iso.error) {
      keep("iso", { "gregorian-iso": `The ISO 8601 date ${iso.error}.` });
      return;
    }
    parts = iso;
  } else {
    parts = {
      day: readWhole($(`${source}-day`).value, 16),
      month: readMonth($(`${source}-month`).value, monthNames(source),
        source === "islamic" ? null : lib.month_abbrevs),
      year: readWhole($(`${source}-year`).value),
    };
  }
  const errors = {};
  for (const [part, r] of Object.entries(parts)) {
    if (r.error) {
      const what = source === "jd" ? "The day number" : `The ${part}`;
      errors[ids[part]] = `${what} ${r.error}.`;
    }
  }
  if (Object.keys(errors).length > 0) {
    keep(source, errors);
    return;
  }
  if (showRead(source, parts)) {
    pause = setTimeout(choose, PAUSE_MS);
  }
}

// Shows the date that the parts read from `source` hold (each as readWhole
// gives it), with a note on each part read modulo its type; whether it has
// a day number, which a date beyond the 32-bit range has not.
function showRead(source, parts) {
  if (source === "jd") {
    show(parts.jd.value, "jd");
  } else {
    const calendar = source === "iso" ? "gregorian" : source;
    const typed = { day: parts.day.value, month: parts.month.value, year: parts.year.value };
    const jd = inRange(() => toJday(calendar, typed));
    if (jd === null) {
      beyond(source, calendar, typed);
      return false;
    }
    show(jd, source, typed);
  }
  if (source === "iso") {
    const wraps = [parts.day, parts.month, parts.year].map((r) => r.wrapped);
    noteField("gregorian-iso", wraps.filter((w) => w !== "").join(" "));
  } else {
    for (const [part, id] of Object.entries(fieldIds(source))) {
      noteField(id, parts[part].wrapped);
    }
  }
  return true;
}

// A date typed whose day number lies beyond the 32-bit range: its fields are
// marked as unreadable, the year's note says why, and the other fields show
// the date last chosen.
function beyond(source, calendar, typed) {
  const [first, last] = [jday_min, jday_max].map((jd) => dateText(calendar, toDate(calendar, jd)));
  const ids = fieldIds(source);
  keep(source, { [ids.day]: "", [ids.month]: "", [ids.year]: `${dateText(calendar, typed)}` +
    ` lies beyond the 32-bit day numbers, ${first} to ${last} in this calendar; the calconv` +
    " program gives it a day number modulo 2^32." });
}

// A field holds something that is not a number, or a date beyond the day
// numbers: the other fields show the date last chosen (today's, if the
// address named it), and the notes say what is wrong.
function keep(source, errors) {
  show(chosen?.jd ?? today(lib, new Date()), source);
  shown.address = chosen?.address ?? shown.address;
  for (const id of new Set(Object.values(fieldIds(source)))) {
    noteField(id, errors[id] ?? "", id in errors);
  }
  if (source !== "jd" && source !== "iso") {
    setText(`${source}-note`, `The other fields show ${chosen === null ? "today's date"
      : "the date last chosen"} until these hold a date.`);
  }
}

function step(unit, by, within = null) {
  const n = stepped(lib, shown.jd, shown.gregorian, unit, by);
  if (n !== null) {
    goTo(n, within);
  }
}

// Shows and chooses day `n`: a step, a click or "Today" is a choice of its
// own; a key in the month view (`within` it) goes on with the keys before.
function goTo(n, within = null) {
  if (within === null || session?.of !== within) {
    session = within === null ? null : { of: within, pushed: false };
  }
  show(n);
  choose();
}

// The keys of a date grid; Home and End go to the ends of the week's row.
// A key with a modifier that the grid does not use (Alt+Left, Ctrl+PageDown)
// is the browser's.
function onMonthKey(event) {
  if (event.altKey || event.ctrlKey || event.metaKey ||
    (event.shiftKey && !event.key.startsWith("Page"))) {
    return;
  }
  const keys = {
    ArrowLeft: ["day", -1], ArrowRight: ["day", 1], ArrowUp: ["day", -7], ArrowDown: ["day", 7],
    PageUp: [event.shiftKey ? "year" : "month", -1],
    PageDown: [event.shiftKey ? "year" : "month", 1],
  };
  const row = [...event.target.closest("tr").querySelectorAll("td[data-jd]")];
  const ends = { Home: row[0], End: row.at(-1) };
  if (event.key in ends) {
    goTo(Number(ends[event.key].dataset.jd), $("month"));
  } else if (event.key in keys) {
    step(...keys[event.key], $("month"));
  } else {
    return;
  }
  event.preventDefault();
  document.querySelector('#month td[aria-selected="true"]')?.focus();
}

async function copyLink() {
  session = null;
  choose();
  const link = location.href;
  try {
    await navigator.clipboard.writeText(link);
    setText("copy-note", "Link copied.");
  } catch {
    setText("copy-note", `The browser did not let the page copy; the link is ${link}`);
  }
}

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
    $(id).replaceChildren(...names.map((name) => new Option("", name)));
  }
  const fieldsets = document.querySelectorAll("#dates fieldset");
  for (const fieldset of fieldsets) {
    fieldset.addEventListener("input", (event) => onInput(fieldset, event.target));
  }
  // Leaving a fieldset chooses the date its fields hold, and ends its
  // session as leaving the month view ends the keys'; the focus may pass
  // through the page on its way to another of its fields or days.
  for (const area of [...fieldsets, $("month")]) {
    area.addEventListener("focusout", () => setTimeout(() => {
      if (session?.of === area && !area.contains(document.activeElement)) {
        choose();
        session = null;
      }
    }, 0));
  }
  // Enter chooses the date typed (the form, of many fields, is not submitted).
  $("dates").addEventListener("keydown", (event) => {
    if (event.key === "Enter" && shown !== null) {
      event.preventDefault();
      choose();
      session = null;
    }
  });
  for (const button of document.querySelectorAll("[data-step]")) {
    button.addEventListener("click", () => step(button.dataset.step, Number(button.dataset.by)));
  }
  $("today").addEventListener("click", () => goTo(today(lib, new Date())));
  $("copy-link").addEventListener("click", copyLink);
  $("month").addEventListener("keydown", onMonthKey);
  $("month").addEventListener("click", (event) => {
    const td = event.target.closest("td[data-jd]");
    if (td) {
      goTo(Number(td.dataset.jd));
      document.querySelector('#month td[aria-selected="true"]')?.focus();
    }
  });
  window.addEventListener("hashchange", fromAddress);
  window.addEventListener("popstate", fromAddress);
  fromAddress();
  $("status").hidden = true;
  document.body.dataset.ready = "true";
}

start();
