#!/usr/bin/python3
"""The converter page in a real browser: Debian's chromium, headless, driven by
chromium-driver through python3-selenium, against a static server on
127.0.0.1. Every result the page shows is compared with the native program
(calconv) or the native library (the helper native.cpp), weekdays with
Python's and the browser's own calendars. axe-core (from npm, web/test's
package-lock.json) checks accessibility at a desktop's and a phone's width,
in light and dark. Saves a screenshot of each state and axe's reports in
the output folder, prints the time to the first result, and ends with the
number of checks passed and failed; a failing check, or a part that stops,
does not stop the others. It waits for what the page shows, never for a
fixed time.

  page_test.py --calconv build/calconv --native NATIVE --web web --axe axe.min.js --out DIR
"""
import argparse
import datetime
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import traceback
from calendar import day_name, month_name

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException, TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

# The ends of the 32-bit day numbers: the native library's (main sets them).
JDAY_MIN = JDAY_MAX = None
# English names, Monday first, from Python's own calendar (in the C locale).
WEEKDAYS = list(day_name)
MONTHS = list(month_name)[1:]
# The page takes the date typed after a pause this long in typing; a test
# that waits for a choice that must not come waits twice as long.
PAUSE_S = 1.0

results = {"passed": 0, "failed": []}
TESTS = []  # the parts, in the order of this file


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if condition:
        results["passed"] += 1
    else:
        results["failed"].append(what)


def part(name):
    """Runs a part of the test; an error in it fails one check, and the
    other parts still run."""
    def wrap(f):
        @functools.wraps(f)
        def run(*args):
            print(f"--- {name}")
            try:
                f(*args)
            except Exception:  # noqa: BLE001 (any error is this part's failure)
                traceback.print_exc()
                check(False, f"{name}: ran to its end")
        TESTS.append(run)
        return run
    return wrap


class Native:
    def __init__(self, calconv, helper):
        self.calconv, self.helper = calconv, helper
        self.islamic_months = self.ask("names")[12:]

    def report(self, day, month, year):
        return subprocess.run([self.calconv, str(day), str(month), str(year)], check=True,
                              capture_output=True, text=True).stdout

    def ask(self, *requests):
        out = subprocess.run([self.helper], input="\n".join(requests) + "\n", check=True,
                             capture_output=True, text=True).stdout
        return out.splitlines()

    def jd(self, day, month, year, calendar):
        if calendar == "islamic":
            return int(self.ask(f"i2j {day} {month} {year}")[0])
        return int(self.ask(f"d2j {day} {month} {year} {0 if calendar == 'gregorian' else 1}")[0])

    def many(self, days):
        """The Gregorian, Julian and Islamic dates of each day number, as
        (day, month, year)."""
        requests = [r for jd in days for r in (f"j2d {jd} 0", f"j2d {jd} 1", f"j2i {jd}")]
        answers = [tuple(map(int, a.split())) for a in self.ask(*requests)]
        return [{"gregorian": answers[3 * i], "julian": answers[3 * i + 1],
                 "islamic": answers[3 * i + 2]} for i in range(len(days))]

    def dates(self, jd):
        return self.many([jd])[0]

    def text(self, calendar, date):
        day, month, year = date
        names = self.islamic_months if calendar == "islamic" else MONTHS
        return f"{day} {names[month - 1]} {year}"


# 1 January 2000, day number 2451545, was a Saturday.
J2000, SATURDAY = 2451545, 5


def weekday(jd, gregorian):
    """The weekday (0 is Monday) from Python's calendar where it has the
    year, else counted in weeks from one that it has."""
    day, month, year = gregorian
    if 1 <= year <= 9999:
        return datetime.date(year, month, day).weekday()
    return (SATURDAY + jd - J2000) % 7


def era(year):
    """An astronomical year as AD or BC."""
    return f"AD {year}" if year >= 1 else f"{1 - year} BC"


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def browser(profile):
    chromium = shutil.which("chromium") or os.environ.get("CHROMIUM")
    driver_path = shutil.which("chromedriver")
    if not chromium or not driver_path:
        sys.exit("page_test.py needs chromium and chromedriver (Debian: chromium, chromium-driver)")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", f"--user-data-dir={profile}", "--window-size=1000,1500"]:
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(executable_path=driver_path),
                            options=options)


def main():
    parser = argparse.ArgumentParser()
    for name in ("calconv", "native", "web", "axe", "out"):
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args()
    native = Native(args.calconv, args.native)
    global JDAY_MIN, JDAY_MAX
    JDAY_MIN, JDAY_MAX = map(int, native.ask("limits")[0].split())
    os.makedirs(args.out, exist_ok=True)
    server = serve(args.web)
    profile = tempfile.mkdtemp(prefix="calconv-chromium-")
    d = browser(profile)
    page = Page(d, f"http://127.0.0.1:{server.server_address[1]}", native, args)
    try:
        for test in TESTS:
            test(page)
    finally:
        d.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("screenshots and axe reports: " + " ".join(page.saved))
    failed = results["failed"]
    print(f"{results['passed']} passed, {len(failed)} failed")
    for what in failed:
        print(f"  failed: {what}")
    sys.exit(1 if failed else 0)


class Page:
    """The page in the browser, and what the tests ask of it."""

    def __init__(self, d, origin, native, args):
        self.d, self.origin, self.native, self.args = d, origin, native, args
        self.base = f"{origin}/index.html"
        self.saved = []

    def shot(self, name):
        path = os.path.join(self.args.out, f"{len(self.saved) + 1:02d}-{name}.png")
        self.d.save_screenshot(path)
        self.saved.append(os.path.basename(path))

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def until(self, condition, timeout=10):
        """Waits until `condition()` holds, at most `timeout` seconds; whether it did."""
        try:
            WebDriverWait(self.d, timeout, poll_frequency=0.02).until(lambda _: condition())
            return True
        except TimeoutException:
            return False

    def ready(self):
        if not self.until(lambda: self.js("return document.body.dataset.ready === 'true'")):
            raise TimeoutError(f"the page at {self.d.current_url} never got ready")

    def open(self, fragment):
        # A history of its own, since the browser keeps no more than 50 entries.
        self.cdp("Page.resetNavigationHistory", {})
        self.d.get("about:blank")
        self.d.get(f"{self.base}#{fragment}")
        self.ready()

    def chooses(self, address):
        """Waits for the address to become `address` (a pause may take it)."""
        return self.until(lambda: self.hash() == address)

    def stays(self):
        """Waits out the page's pause; whether the address and the history
        stayed as they were."""
        before = self.js("return [location.hash, history.length]")
        return not self.until(
            lambda: self.js("return [location.hash, history.length]") != before, 2 * PAUSE_S)

    def history(self):
        return self.js("return history.length")

    def back(self, address):
        """Back in the history, to `address`."""
        self.d.back()
        return self.chooses(address)

    def field(self, id_):
        return self.d.find_element(By.ID, id_)

    def value(self, id_):
        return self.field(id_).get_attribute("value")

    def text(self, id_):
        return self.field(id_).get_attribute("textContent")

    def hash(self):
        return self.js("return location.hash")

    def fields(self, calendar):
        return tuple(int(self.value(f"{calendar}-{f}")) for f in ("day", "month", "year"))

    def expect(self, jd, what, typed=None, as_typed=True):
        """The fields show day `jd`, but for those of the calendar `typed`
        in, which hold what was typed; and the report is calconv's, for the
        Gregorian date typed if `as_typed`."""
        want = self.native.dates(jd)
        for calendar in ("gregorian", "julian", "islamic"):
            if calendar != typed:
                got = self.fields(calendar)
                check(got == want[calendar],
                      f"{what}: {calendar} {got} is the native {want[calendar]}")
        if typed != "jd":
            got = int(self.value("jd"))
            check(got == jd, f"{what}: day number {got} is the native {jd}")
        g = self.fields("gregorian") if typed == "gregorian" and as_typed else want["gregorian"]
        check(self.text("report") == self.native.report(*g),
              f"{what}: the six report lines are calconv's")
        # The command above them, with the date as the library reads it.
        day, month, year = ((v + 2 ** (bits - 1)) % 2 ** bits - 2 ** (bits - 1)
                            for v, bits in zip(g, (16, 16, 32)))
        check(self.text("command") == f"calconv {day} {month} {year}",
              f"{what}: the command is {self.text('command')!r}, for {g}")

    def type(self, id_, text):
        e = self.field(id_)
        e.send_keys(Keys.CONTROL, "a", Keys.BACKSPACE)
        e.send_keys(text)

    def type_date(self, calendar, day, month, year):
        for f, v in (("day", day), ("month", month), ("year", year)):
            self.type(f"{calendar}-{f}", str(v))
        self.field(f"{calendar}-year").send_keys(Keys.ENTER)

    def cdp(self, command, params):
        return self.d.execute_cdp_cmd(command, params)

    def look(self, width, scheme):
        """A screen `width` pixels wide (None: the window's), in `scheme`."""
        if width is None:
            self.cdp("Emulation.clearDeviceMetricsOverride", {})
        else:
            self.cdp("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": 1400, "deviceScaleFactor": 1, "mobile": True})
        self.cdp("Emulation.setEmulatedMedia",
                 {"media": "", "features": [{"name": "prefers-color-scheme", "value": scheme}]})


@part("a link with a date, and the time to its first result")
def test_link(p):
    p.open("gregorian=1929-11-28")
    first = p.js("return performance.getEntriesByName('calconv-first-result')[0].startTime")
    print(f"figure: time from opening the page to the first result: {first:.1f} ms")
    p.expect(2425944, "#gregorian=1929-11-28")
    check(p.value("gregorian-iso") == "1929-11-28", "the ISO 8601 field gives 1929-11-28")
    check("28 November 1929" in p.d.title, f"the title carries the date: {p.d.title!r}")
    for jd in (0, JDAY_MAX, JDAY_MIN):
        p.open(f"jd={jd}")
        p.expect(jd, f"#jd={jd}")
    p.open("islamic=1348-6-25")
    p.expect(2425944, "#islamic=1348-6-25", "islamic")


MONTH_CELLS = r"""
  return [...document.querySelectorAll('#month tbody tr')].map(tr => [...tr.children].map(td =>
    td.dataset.jd === undefined ? (td.textContent === '' ? null : 'text in an empty cell') : {
      jd: Number(td.dataset.jd), g: td.querySelector('.g').textContent,
      j: td.querySelector('.j').textContent, i: td.querySelector('.i').textContent,
      label: td.textContent.replace(/\s+/g, ' ').trim(),
      selected: td.getAttribute('aria-selected'), current: td.getAttribute('aria-current')}));"""

TODAY = "const d = new Date(); return [d.getDate(), d.getMonth() + 1, d.getFullYear()]"


@part("the month view, cell by cell, against the native library")
def test_month_view(p):
    n = p.native
    leap = next(y for y in range(1440, 1470)
                if n.jd(30, 12, y, "islamic") != n.jd(1, 1, y + 1, "islamic"))
    p.open("jd=0")
    today = n.jd(*p.js(TODAY), "gregorian")
    for jd, what in [
            (today, "today"), (today + 1, "tomorrow"),
            (JDAY_MIN, "the first day of the 32-bit range"),
            (JDAY_MAX, "the last day of the 32-bit range"),
            (n.jd(31, 12, -1, "gregorian"), "December -1, whose Julian dates run into year 0"),
            (n.jd(29, 2, 2000, "gregorian"), "29 February 2000, Gregorian"),
            (n.jd(29, 2, 1900, "julian"), "29 February 1900, Julian"),
            (n.jd(30, 12, leap, "islamic"), f"30 Zu'lhijah {leap}, Islamic"),
            (2425944, "28 November 1929")]:
        p.open(f"jd={jd}")
        weeks = p.js(MONTH_CELLS)
        g = n.dates(jd)["gregorian"]
        check(p.text("month-title") == f"{MONTHS[g[1] - 1]} {g[2]}",
              f"{what}: the month's title {p.text('month-title')!r}")
        cells = [(column, c) for week in weeks for column, c in enumerate(week) if c is not None]
        check(all(len(week) == 7 for week in weeks), f"{what}: weeks of seven days")
        check(all(isinstance(c, dict) for _, c in cells), f"{what}: empty cells hold no text")
        cells = [(column, c) for column, c in cells if isinstance(c, dict)]
        days = [c["jd"] for _, c in cells]
        check(all(JDAY_MIN <= x <= JDAY_MAX for x in days), f"{what}: no day beyond 32 bits")
        # The month's days within the range, from the native library.
        near = [x for x in range(jd - 31, jd + 32) if JDAY_MIN <= x <= JDAY_MAX]
        want = [x for x, dates in zip(near, n.many(near))
                if dates["gregorian"][1:] == g[1:]]
        check(days == want, f"{what}: the cells are the month's days in the range, "
              f"{days[:1]}..{days[-1:]} for {want[:1]}..{want[-1:]}")
        dates = n.many(days)
        wrong = []
        for (column, c), x in zip(cells, dates):
            gd, jd_, hd = x["gregorian"], x["julian"], x["islamic"]
            w = weekday(c["jd"], gd)
            expected = {
                "g": str(gd[0]), "j": f"{jd_[0]} {MONTHS[jd_[1] - 1]}",
                "i": f"{hd[0]} {n.islamic_months[hd[1] - 1]}",
                "label": f"{WEEKDAYS[w]} {n.text('gregorian', gd)}; Julian "
                         f"{n.text('julian', jd_)}; Islamic {n.text('islamic', hd)}"}
            got = {k: c[k] for k in expected}
            if got != expected or column != w:
                wrong.append(f"day {c['jd']} in column {column}: {got} for {expected}, column {w}")
        check(wrong == [], f"{what}: every cell's weekday column, Gregorian, Julian and Islamic "
              f"dates, and name are the native library's: {wrong[:2]}")
        ends = {c: f"{n.text(c, dates[0][c])} to {n.text(c, dates[-1][c])}"
                for c in ("julian", "islamic")}
        want = f"Julian calendar: {ends['julian']}. Islamic calendar: {ends['islamic']}."
        check(p.text("month-range") == want,
              f"{what}: the Julian and Islamic months it spans: {p.text('month-range')!r}")
        marked = {k: [c["jd"] for _, c in cells if c[k] == v]
                  for k, v in (("selected", "true"), ("current", "date"))}
        want = {"selected": [jd], "current": [today] if today in days else []}
        check(marked == want, f"{what}: the day shown is selected, today's cell alone is today's "
              f"date: {marked} for {want}")


@part("the steps at both ends of the 32-bit range")
def test_ends(p):
    for jd, off, on, end in ((JDAY_MIN, "Previous", "Next", "first"),
                             (JDAY_MAX, "Next", "Previous", "last")):
        p.open(f"jd={jd}")
        for unit in ("day", "month", "year"):
            for label, disabled in ((f"{off} {unit}", True), (f"{on} {unit}", False)):
                button = p.d.find_element(By.CSS_SELECTOR, f'button[aria-label="{label}"]')
                check(button.is_enabled() != disabled,
                      f"at day {jd}, '{label}' is {'disabled' if disabled else 'enabled'}")
        note = p.text("steps-note")
        check(f"the {end} day of the 32-bit range" in note, f"at day {jd}, the note says why: "
              f"{note!r}")
        key = Keys.ARROW_LEFT if jd == JDAY_MIN else Keys.ARROW_RIGHT
        p.d.find_element(By.CSS_SELECTOR, '#month td[aria-selected="true"]').send_keys(key)
        check(int(p.value("jd")) == jd, f"at day {jd}, the arrow key stays at the end")
        p.d.find_element(By.CSS_SELECTOR, "#month td[data-jd]").click()
        first = int(p.js("return document.querySelector('#month td[data-jd]').dataset.jd"))
        p.expect(first, f"at day {jd}, a click on the month's first cell")
    p.open(f"jd={JDAY_MIN + 1}")
    p.d.find_element(By.CSS_SELECTOR, 'button[aria-label="Previous day"]').click()
    p.expect(JDAY_MIN, "a step back to the first day")


@part("typing in each input, and notes on what the library reads")
def test_typing(p):
    p.open("gregorian=1929-11-28")
    p.type_date("gregorian", 1, 1, 2000)
    p.expect(p.native.jd(1, 1, 2000, "gregorian"), "typed Gregorian 1 1 2000", "gregorian")
    p.shot("typed-gregorian")
    p.type_date("julian", 4, 10, 1582)
    p.expect(p.native.jd(4, 10, 1582, "julian"), "typed Julian 4 10 1582", "julian")
    p.type_date("islamic", 1, "Ramadan", 1445)
    p.expect(p.native.jd(1, 9, 1445, "islamic"), "typed Islamic 1 Ramadan 1445", "islamic")
    check(p.text("islamic-month-name") == "Ramadan", "the Islamic month's name is shown")
    p.type("jd", "2460000")
    p.expect(2460000, "typed day number 2460000", "jd")
    p.type("gregorian-iso", "-0044-03-15")
    p.field("gregorian-iso").send_keys(Keys.ENTER)
    p.expect(p.native.jd(15, 3, -44, "gregorian"), "typed ISO 8601 -0044-03-15")
    check(p.fields("gregorian") == (15, 3, -44) and p.hash() == "#gregorian=-44-3-15",
          f"the ISO 8601 date fills the Gregorian fields and the address: {p.hash()}")
    p.js("const e = document.getElementById('gregorian-iso'); e.value = '+12345-06-07';"
         "e.dispatchEvent(new InputEvent('input', {bubbles: true}));")
    p.expect(p.native.jd(7, 6, 12345, "gregorian"), "an ISO 8601 date pasted whole")
    p.type("gregorian-iso", "4294969225-11-28")
    p.expect(2425944, "typed ISO 8601 4294969225-11-28 (2^32 + 1929)")
    check("4294969225 is read as 1929" in p.text("gregorian-iso-note"),
          f"the ISO 8601 field's note: {p.text('gregorian-iso-note')!r}")
    p.type("gregorian-iso", "1929/11/28")
    check("YYYY-MM-DD" in p.text("gregorian-iso-note"),
          f"a date not in ISO 8601 says so: {p.text('gregorian-iso-note')!r}")

    p.open("gregorian=2000-1-1")
    p.type_date("gregorian", 30, 2, 2001)
    p.expect(p.native.jd(30, 2, 2001, "gregorian"), "typed 30 February 2001", "gregorian")
    check(p.text("gregorian-note") == "30 February 2001 is read as 2 March 2001.",
          f"the note on 30 February: {p.text('gregorian-note')!r}")
    p.shot("30-february")
    p.type_date("gregorian", 1, 13, 2001)
    check(p.text("gregorian-note") == "day 1 of month 13 of 2001 is read as 1 January 2002.",
          f"the note on month 13: {p.text('gregorian-note')!r}")
    p.open("gregorian=2000-1-1")
    p.type_date("gregorian", 65564, 11, 1929)
    p.expect(2425944, "typed day 65564 of 11 1929", "gregorian")
    check(p.text("gregorian-day-note") ==
          "65564 is read as 28, modulo 2^16 as the library's 16-bit values are.",
          f"the note on day 65564: {p.text('gregorian-day-note')!r}")
    p.open("jd=4297393240")
    p.expect(2425944, "#jd=4297393240 (2^32 + 2425944)")
    check("is read as 2425944" in p.text("jd-note"), f"the note: {p.text('jd-note')!r}")


@part("a field that is not a whole number keeps the date last chosen")
def test_not_whole(p):
    for text in ("2,451,545", "1e6", "0x10", "2451545.5", "x5"):
        p.open("jd=2425944")
        p.type("jd", text)
        check(p.stays(), f"{text!r}: no pause chooses a date: {p.hash()}")
        p.expect(2425944, f"typed {text!r} in the day number", "jd")
        note = p.text("jd-note")
        check("whole numbers only" in note and text in note, f"{text!r}: the note {note!r}")
        check(p.hash() == "#jd=2425944", f"{text!r}: the address stays: {p.hash()}")
        check(p.field("jd").get_attribute("aria-invalid") == "true", f"{text!r}: marked invalid")
    p.open("gregorian=1929-11-28")
    p.type("gregorian-day", "")
    check(p.text("gregorian-day-note") == "The day is empty.", "an empty day says so")
    p.expect(2425944, "an empty day", "gregorian", as_typed=False)
    p.type("gregorian-day", "1.5")
    check("whole numbers only" in p.text("gregorian-day-note"), "a day of 1.5 says so")
    p.expect(2425944, "a day of 1.5", "gregorian", as_typed=False)
    p.shot("not-a-whole-number")
    p.type("jd", "2460000")
    p.expect(2460000, "then a day number typed", "jd")
    check(p.text("gregorian-day-note") == "" and
          p.field("gregorian-day").get_attribute("aria-invalid") is None,
          "a date typed elsewhere takes the day's note and mark away: "
          f"{p.text('gregorian-day-note')!r}")
    p.type("gregorian-day", "1.5")
    p.type("gregorian-day", "2")
    mark = p.field("gregorian-day").get_attribute("aria-invalid")
    check(p.text("gregorian-day-note") == "" and mark is None,
          f"a day of 1.5, then 2: its note and mark go: {p.text('gregorian-day-note')!r}, "
          f"aria-invalid {mark}")


@part("a date beyond the 32-bit day numbers is marked, and keeps the date last chosen")
def test_beyond(p):
    n = p.native
    first, last = n.dates(JDAY_MIN), n.dates(JDAY_MAX)
    # The days before the first day of the range and after its last, in
    # their months, and the far ends of the 32-bit years.
    for calendar, (day, month, year) in (
            ("gregorian", (first["gregorian"][0] - 1, *first["gregorian"][1:])),
            ("julian", (first["julian"][0] - 1, *first["julian"][1:])),
            ("gregorian", (last["gregorian"][0] + 1, *last["gregorian"][1:])),
            ("islamic", (last["islamic"][0] + 1, *last["islamic"][1:])),
            ("gregorian", (1, 1, 2147483647)), ("gregorian", (31, 12, -2147483648))):
        what = f"typed {calendar} {day} {month} {year}"
        p.open("jd=0")
        p.type_date(calendar, day, month, year)
        note = p.text(f"{calendar}-year-note")
        check(note == f"{n.text(calendar, (day, month, year))} lies beyond the 32-bit day "
              f"numbers, {n.text(calendar, first[calendar])} to "
              f"{n.text(calendar, last[calendar])} in this calendar; the calconv program "
              "gives it a day number modulo 2^32.", f"{what}: the note {note!r}")
        marks = [p.field(f"{calendar}-{f}").get_attribute("aria-invalid")
                 for f in ("day", "month", "year")]
        check(marks == ["true"] * 3, f"{what}: its fields are marked invalid: {marks}")
        p.expect(0, what, calendar, as_typed=False)
        check(p.stays() and p.hash() == "#jd=0",
              f"{what}: the address stays at the date last chosen: {p.hash()}")
    p.shot("beyond-the-day-numbers")
    p.type("gregorian-iso", "+5874898-06-04")
    note = p.text("gregorian-iso-note")
    check(note.startswith("4 June 5874898 lies beyond the 32-bit day numbers") and
          p.field("gregorian-iso").get_attribute("aria-invalid") == "true",
          f"an ISO 8601 date beyond them: {note!r}")
    p.expect(0, "an ISO 8601 date beyond them")
    # An address that names one: its fields hold it, the others today's date.
    p.open("gregorian=5874898-6-4")
    p.expect(n.jd(*p.js(TODAY), "gregorian"), "#gregorian=5874898-6-4", "gregorian", False)
    notes = [p.text(f"gregorian-{k}note") for k in ("year-", "")]
    check(p.fields("gregorian") == (4, 6, 5874898) and notes[0].startswith(
          "4 June 5874898 lies beyond") and
          notes[1] == "The other fields show today's date until these hold a date.",
          f"#gregorian=5874898-6-4: the fields {p.fields('gregorian')}, the notes {notes}")


@part("a field that is not a whole number: every line describes the date shown")
def test_described(p):
    n = p.native
    # From 28 November 1929, September 1066 typed, then a month or an ISO
    # 8601 date that is none: the date shown is the one last chosen.
    for typing, spoilt in [
            ((("gregorian-month", "Sep"), ("gregorian-year", "1066")), ("gregorian-month", "xx")),
            ((("gregorian-iso", "1066-09-28"),), ("gregorian-iso", "1066-09-2x"))]:
        p.open("gregorian=1929-11-28")
        for id_, text in typing:
            p.type(id_, text)
        check(p.text("gregorian-month-name") == "September" and p.text("gregorian-era") ==
              "AD 1066", f"{typing}: the fields' line {p.text('gregorian-month-name')!r} "
              f"{p.text('gregorian-era')!r}")
        p.type(*spoilt)
        what = f"{typing}, then {spoilt}"
        p.expect(2425944, what, "gregorian" if spoilt[0] != "gregorian-iso" else None, False)
        lines, want_lines = {}, {}
        for c, (_, month, year) in n.dates(2425944).items():
            west = c != "islamic"
            lines[c] = p.text(f"{c}-month-name") + (" " + p.text(f"{c}-era") if west else "")
            want_lines[c] = ((MONTHS if west else n.islamic_months)[month - 1] +
                             (" " + era(year) if west else ""))
        check(lines == want_lines, f"{what}: the lines under the fields {lines} for {want_lines}")


@part("the notes on what is no number or month, word for word")
def test_notes(p):
    p.open("gregorian=1929-11-28")
    for id_, text, want in [
            ("islamic-month", "jum", 'The month "jum" could be Jumada I or Jumada II.'),
            ("islamic-month", "RAB", 'The month "RAB" could be Rabia I or Rabia II.'),
            ("gregorian-month", "ju", 'The month "ju" could be June or July.'),
            ("gregorian-month", "xx", "The month holds no month number or name."),
            ("jd", "2451545.5", "The day number takes whole numbers only, in decimal digits: "
                                '"." in "2451545.5" is not one.'),
            ("julian-year", "1929.", 'The year takes whole numbers only, in decimal digits: '
                                     '"." in "1929." is not one.'),
            ("gregorian-day", "-", 'The day takes whole numbers only: "-" holds no digit.')]:
        p.type(id_, text)
        check(p.text(f"{id_}-note") == want, f"{text!r}: the note {p.text(f'{id_}-note')!r}")


@part("digits of other scripts are read as numbers")
def test_digits(p):
    for start, id_, text, jd in [
            ("jd=0", "jd", "٢٤٢٥٩٤٤", 2425944),  # Arabic-Indic
            ("jd=0", "jd", "۲۴۲۵۹۴۴", 2425944),  # Extended Arabic-Indic
            ("jd=0", "jd", "-१२", -12),  # Devanagari
            ("jd=0", "jd", "\U0001d7d0\U0001d7d2", 24),  # mathematical bold, beyond U+FFFF
            ("gregorian=1929-11-1", "gregorian-day", "٢٨", 2425944),
            ("islamic=1348-1-25", "islamic-month", "٦", 2425944),
            ("jd=0", "gregorian-iso", "١٩٢٩-١١-٢٨", 2425944)]:
        p.open(start)
        p.type(id_, text)
        note = p.text(f"{id_}-note")
        check(int(p.value("jd")) == jd and note == "",
              f"{text!r} in {id_}: day number {p.value('jd')} for {jd}, note {note!r}")


@part("what is typed comes back after a reload")
def test_reload(p):
    table = [("gregorian", "7", "-1", "2001"), ("gregorian", "0", "3", "2000"),
             ("julian", "1", "13", "1999"), ("gregorian", "3", "6", "5874898"),
             ("gregorian", "15", "5", "-5884323"), ("gregorian", "28", "11", "+1929"),
             ("islamic", "-5", "7", "-1"), ("julian", " 4 ", "10", " 1582")]
    for calendar, day, month, year in table:
        p.open("jd=0")
        p.type_date(calendar, day, month, year)
        what = f"typed {calendar} {day!r} {month!r} {year!r}"
        want = p.native.jd(int(day), int(month), int(year), calendar)
        check(int(p.value("jd")) == want, f"{what}: day number {p.value('jd')}, native {want}")
        address = p.hash()
        p.d.refresh()
        p.ready()
        check(p.hash() == address and int(p.value("jd")) == want and
              p.fields(calendar) == (int(day), int(month), int(year)),
              f"{what}, then reload ({address}): day {p.value('jd')}, fields {p.fields(calendar)}")
    for address, (day, month, year, calendar) in [
            ("gregorian=+1929-11-28", (28, 11, 1929, "gregorian")),
            ("jd=%202425944", (28, 11, 1929, "gregorian")),
            ("jd=٢٤٢٥٩٤٤", (28, 11, 1929, "gregorian")),  # the digits that the fields take
            ("gregorian=%201929%20-%2011%20-%2028", (28, 11, 1929, "gregorian")),
            ("gregorian=2001--1-7", (7, -1, 2001, "gregorian")),
            ("julian=-44-3--2", (-2, 3, -44, "julian"))]:
        p.open(address)
        want = p.native.jd(day, month, year, calendar)
        check(int(p.value("jd")) == want and p.field("address-note").get_attribute("hidden"),
              f"#{address} is read as day {want}: {p.value('jd')}")


# The time in the page from the last input to the last date chosen: the
# announcement follows each choice.
CHOICE_TIMES = """
  window.times = {};
  document.addEventListener('input', () => { times.input = performance.now(); }, true);
  new MutationObserver(() => { times.chosen = performance.now(); }).observe(
    document.getElementById('announce'), {childList: true, characterData: true, subtree: true});"""


@part("the history holds the dates chosen")
def test_history(p):
    n = p.native
    # A date typed field by field, as on a keyboard (Tab into a field
    # selects what it holds), is one choice, even where a pause chose a date
    # between the fields.
    for pause in (False, True):
        p.open("gregorian=1929-11-28")
        before = p.history()
        p.d.find_element(By.TAG_NAME, "h1").click()
        p.d.switch_to.active_element.send_keys(Keys.TAB)
        for text, then in (("1", "1929-11-1"), ("1", "1929-1-1"), ("2000", "2000-1-1")):
            p.d.switch_to.active_element.send_keys(text)
            if pause:
                check(p.chooses(f"#gregorian={then}"), f"a pause chooses {then}: {p.hash()}")
            p.d.switch_to.active_element.send_keys(Keys.TAB)
        what = "day, Tab, month, Tab, year, Tab" + (", each after a pause" if pause else "")
        check(p.chooses("#gregorian=2000-1-1") and p.history() == before + 1,
              f"{what}: one entry, {p.hash()}, {p.history() - before} new")
        p.back("#gregorian=1929-11-28")
        p.expect(2425944, f"{what}, then Back: the date before")

    # Enter ends the typing: a year, Enter, another year, Enter are two choices.
    p.open("gregorian=1929-11-28")
    before = p.history()
    for year in (2000, 2001):
        p.type("gregorian-year", str(year))
        p.field("gregorian-year").send_keys(Keys.ENTER)
    check(p.chooses("#gregorian=2001-11-28") and p.history() == before + 2,
          f"two years, each with Enter: two entries, {p.history() - before} new")
    check(p.back("#gregorian=2000-11-28"), f"then Back: the first year typed, {p.hash()}")

    # 29 November 1929 chosen after 28 November, then a date typed: a pause
    # chooses its first field, leaving its fields the whole date in its place.
    p.open("gregorian=1929-11-28")
    p.d.find_element(By.CSS_SELECTOR, 'button[aria-label="Next day"]').click()
    p.js(CHOICE_TIMES)
    p.type("julian-day", "1")
    check(p.chooses("#julian=1929-11-1"), f"a pause chooses 1 11 1929: {p.hash()}")
    p.type("julian-month", "1")
    p.type("julian-year", "2000" + Keys.TAB)  # in one command, much sooner than a pause
    check(p.chooses("#julian=2000-1-1"), f"the address names it: {p.hash()}")
    # Sooner after the last input than a pause can end, so leaving chose it.
    waited = p.js("return times.chosen - times.input")
    check(waited < 1000 * PAUSE_S, f"leaving the fields chose it, {waited:.0f} ms after typing")
    p.back("#gregorian=1929-11-29")
    p.expect(2425945, "typed in three fields, then Back: the date chosen before")
    p.back("#gregorian=1929-11-28")
    p.expect(2425944, "and Back again: the one before it")
    p.d.forward()
    p.d.forward()
    check(p.chooses("#julian=2000-1-1"), f"then Forward twice: {p.hash()}")
    p.expect(n.jd(1, 1, 2000, "julian"), "then Forward twice", "julian")

    # Keys in the month view move the day chosen, in one entry of the
    # history; a step's button makes one entry of its own.
    p.open("gregorian=2001-1-31")
    before = p.history()
    keys = [(Keys.ARROW_RIGHT, (1, 2, 2001)), (Keys.PAGE_DOWN, (1, 3, 2001)),
            (Keys.SHIFT + Keys.PAGE_DOWN, (1, 3, 2002)), (Keys.ARROW_UP, (22, 2, 2002)),
            (Keys.HOME, (18, 2, 2002)), (Keys.END, (24, 2, 2002)),
            (Keys.ARROW_DOWN, (3, 3, 2002)), (Keys.ARROW_LEFT, (2, 3, 2002)),
            (Keys.PAGE_UP, (2, 2, 2002)), (Keys.SHIFT + Keys.PAGE_UP, (2, 2, 2001)),
            # 1 February 2001 was a Thursday: its row begins there.
            (Keys.HOME, (1, 2, 2001)), (Keys.END, (4, 2, 2001))]
    p.d.find_element(By.CSS_SELECTOR, '#month td[aria-selected="true"]').click()
    for key, (day, month, year) in keys:
        p.d.switch_to.active_element.send_keys(key)
        p.expect(n.jd(day, month, year, "gregorian"), f"a key to {day} {month} {year}")
        check(p.js("return document.activeElement.dataset.jd") == p.value("jd") and
              p.hash() == f"#gregorian={year}-{month}-{day}",
              f"the day keeps the focus, the address names it: {p.hash()}")
    check(p.history() == before + 1, f"the keys took one entry: {p.history() - before}")
    for _ in range(2):
        p.d.find_element(By.CSS_SELECTOR, 'button[aria-label="Next month"]').click()
    p.back("#gregorian=2001-3-4")
    p.expect(n.jd(4, 3, 2001, "gregorian"), "the next month's button, then Back")
    p.back("#gregorian=2001-2-4")
    p.expect(n.jd(4, 2, 2001, "gregorian"), "and Back again: the last day the keys chose")
    p.back("#gregorian=2001-1-31")
    p.expect(n.jd(31, 1, 2001, "gregorian"), "and Back again: the day before the keys")
    # 31 January to the last day of February.
    p.open("gregorian=2001-1-31")
    p.d.find_element(By.CSS_SELECTOR, 'button[aria-label="Next month"]').click()
    p.expect(n.jd(28, 2, 2001, "gregorian"), "31 January, then the next month")


@part("keys with a modifier that the month view does not use are the browser's")
def test_modified_keys(p):
    p.open("gregorian=2001-1-31")
    # What each key left to the browser, seen after the month view's own
    # handler; the test then keeps it from the browser (Alt+Left is Back).
    p.js("window.keys = []; addEventListener('keydown', e => {"
         " if (!['Alt', 'Control', 'Meta', 'Shift'].includes(e.key))"
         " keys.push([e.key, e.defaultPrevented]); e.preventDefault(); });"
         "document.querySelector('#month td[aria-selected=\"true\"]').focus();")
    for keys in ((Keys.ALT, Keys.ARROW_LEFT), (Keys.META, Keys.ARROW_LEFT),
                 (Keys.CONTROL, Keys.PAGE_DOWN), (Keys.SHIFT, Keys.ARROW_RIGHT),
                 (Keys.ALT, Keys.SHIFT, Keys.PAGE_UP)):
        p.d.switch_to.active_element.send_keys(*keys)
    passed = p.js("return keys")
    check(passed == [[k, False] for k in ("ArrowLeft", "ArrowLeft", "PageDown", "ArrowRight",
                                          "PageUp")] and p.hash() == "#gregorian=2001-1-31",
          f"each passes to the browser, the date stays: {passed}, {p.hash()}")
    p.d.switch_to.active_element.send_keys(Keys.ARROW_LEFT)
    check(p.js("return keys.at(-1)") == ["ArrowLeft", True] and
          p.chooses("#gregorian=2001-1-30"), f"while Left alone moves the day: {p.hash()}")


@part("notes about the address")
def test_address_notes(p):
    p.open("foo=bar")
    note = p.field("address-note")
    check(note.is_displayed() and "holds no date (#foo=bar)" in note.text,
          f"an address with no date says so: {note.text!r}")
    p.type("jd", "2425944")
    p.field("jd").send_keys(Keys.ENTER)
    check(not note.is_displayed(), "the note goes once a date is chosen")
    p.open("jd=<img src=x onerror=alert(1)>")
    note = p.field("address-note")
    try:
        p.d.switch_to.alert.dismiss()
        check(False, "no alert from the address")
    except NoAlertPresentException:
        check(True, "no alert from the address")
    check(len(p.d.find_elements(By.TAG_NAME, "img")) == 0, "the address adds no element")
    check("<img" in note.text, f"the address is shown as text: {note.text!r}")


@part("what a screen reader hears")
def test_announced(p):
    p.open("gregorian=1929-11-28")
    p.js("window.heard = []; new MutationObserver(() => heard.push("
         "document.getElementById('announce').textContent)).observe("
         "document.getElementById('announce'), {childList: true, characterData: true,"
         " subtree: true});")
    p.type("jd", "2460000")
    p.field("jd").send_keys(Keys.ENTER)
    p.until(lambda: len(p.js("return heard")) > 1, 2 * PAUSE_S)  # a pause must not say it again
    heard = p.js("return heard")
    check(heard == ["Friday, 24 February 2023 (AD 2023)"],
          f"the date typed is announced once, when chosen: {heard}")
    live = p.js("return document.getElementById('report').closest("
                "'[aria-live], [role=status], [role=alert], [role=log]') === null")
    check(live, "the report is no live region")
    names = {i.get_attribute("id"): i.accessible_name
             for i in p.d.find_elements(By.CSS_SELECTOR, "input")}
    want = {f"{c}-{f}": f"{c.capitalize()} {f}" for c in ("gregorian", "julian", "islamic")
            for f in ("day", "month", "year")}
    check(all(names[k] == v for k, v in want.items()), f"each input names its calendar: {names}")
    cell = p.d.find_element(By.CSS_SELECTOR, '#month td[aria-selected="true"]')
    dates = p.native.dates(2460000)
    want = (f"Friday {p.native.text('gregorian', dates['gregorian'])}; Julian "
            f"{p.native.text('julian', dates['julian'])}; Islamic "
            f"{p.native.text('islamic', dates['islamic'])}")
    check(cell.accessible_name == want, f"a cell's name: {cell.accessible_name!r} is {want!r}")
    # The Tab key's order through the page.
    p.d.find_element(By.TAG_NAME, "h1").click()
    tabbed = []
    for _ in range(22):
        p.d.switch_to.active_element.send_keys(Keys.TAB)
        tabbed.append(p.js("const e = document.activeElement; return e.id || "
                           "e.getAttribute('aria-label') || e.tagName"))
    order = [f"{c}-{f}" for c, fs in (("gregorian", ("day", "month", "year", "iso")),
                                      ("julian", ("day", "month", "year")),
                                      ("islamic", ("day", "month", "year"))) for f in fs]
    order += ["jd", "today", "copy-link", "Previous year", "Previous month", "Previous day",
              "Next day", "Next month", "Next year", "TD"]
    check(tabbed[:len(order)] == order, f"the Tab key's order: {tabbed}")


@part("the weekday, the era and the title")
def test_weekday(p):
    for year, month, day in ((1929, 11, 28), (2000, 1, 1), (-44, 3, 15), (1582, 10, 15),
                             (0, 1, 1), (275000, 6, 30), (-271000, 1, 1)):
        p.open(f"gregorian={year}-{month}-{day}")
        browser = p.js("const d = new Date(0); d.setUTCFullYear(arguments[0], arguments[1] - 1,"
                       " arguments[2]); return (d.getUTCDay() + 6) % 7", year, month, day)
        jd = int(p.value("jd"))
        check(p.text("weekday") == f"{WEEKDAYS[browser]}," and browser ==
              weekday(jd, (day, month, year)), f"{day} {month} {year}: {p.text('weekday')!r} is "
              f"the browser's {WEEKDAYS[browser]}")
        check(p.text("gregorian-era") == era(year) and era(year) in p.text("summary-date"),
              f"{year}: the era {p.text('gregorian-era')!r} is {era(year)!r}")
        check(f"{day} {MONTHS[month - 1]} {year}" in p.d.title, f"the title: {p.d.title!r}")
    p.open("julian=-43-1-1")
    check(p.text("julian-era") == "44 BC", f"Julian -43 is 44 BC: {p.text('julian-era')!r}")
    # Easter of 2023: 9 April by the Gregorian computus, 16 April by the Julian.
    for fragment, want in (("gregorian=2023-4-9", "Easter Sunday by the Gregorian computus; "
                            "Easter Sunday by the Julian (Orthodox) computus is in 7 days."),
                           ("gregorian=1929-11-28", "")):
        p.open(fragment)
        check(p.text("easter") == want and p.field("easter").is_displayed() == (want != ""),
              f"#{fragment}: Easter {p.text('easter')!r}")


@part("Today, and Copy link")
def test_buttons(p):
    p.open("jd=0")
    p.field("today").click()
    now = p.js("const d = new Date(); return [d.getDate(), d.getMonth() + 1, d.getFullYear()]")
    check(list(p.fields("gregorian")) == now, f"Today gives the browser's date {now}")
    check(p.hash() == "#gregorian={2}-{1}-{0}".format(*now), f"and chooses it: {p.hash()}")
    p.open("gregorian=1929-11-28")
    p.cdp("Browser.grantPermissions", {"origin": p.origin,
                                       "permissions": ["clipboardReadWrite",
                                                       "clipboardSanitizedWrite"]})
    p.type("islamic-day", "1")
    p.field("copy-link").click()
    check(p.until(lambda: p.text("copy-note") == "Link copied."), "Copy link says it copied")
    copied = p.d.execute_async_script(
        "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('' + e))")
    check(copied == p.d.current_url and copied.endswith("#islamic=1348-6-1"),
          f"Copy link copies the address of the date typed: {copied!r}")
    # Where the browser refuses, the note gives the link, until another
    # date is shown.
    p.cdp("Browser.setPermission", {"origin": p.origin, "setting": "denied",
                                    "permission": {"name": "clipboard-write"}})
    for change, what in ((lambda: p.type("islamic-day", "2"), "a date typed"),
                         (lambda: p.d.find_element(
                             By.CSS_SELECTOR, 'button[aria-label="Next day"]').click(), "a step")):
        p.field("copy-link").click()
        link = p.d.current_url
        check(p.until(lambda: p.text("copy-note").endswith(f"the link is {link}")),
              f"a refused copy gives the link {link}: {p.text('copy-note')!r}")
        change()
        check(p.text("copy-note") == "", f"{what}: the note on the copy goes: "
              f"{p.text('copy-note')!r}")
    p.cdp("Browser.resetPermissions", {})
    p.open(copied.partition("#")[2])  # the link copied, which is this page's
    p.expect(p.native.jd(1, 6, 1348, "islamic"), "the link copied, opened", "islamic")


WORDS_BROKEN = """
  // Each word of the page's text whose letters lie on more than one line.
  const broken = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const re = /[^\\s-]+-?/g;
    for (let m = re.exec(node.data); m; m = re.exec(node.data)) {
      const range = document.createRange();
      range.setStart(node, m.index);
      range.setEnd(node, m.index + m[0].length);
      const tops = new Set([...range.getClientRects()].filter(r => r.width > 0)
        .map(r => Math.round(r.top)));
      if (tops.size > 1) broken.push(m[0]);
    }
  }
  return broken;"""


# contrast(colour): its contrast with the page's background, as WCAG 2
# reckons it, from their computed values.
CONTRAST = """
  const rgb = (c) => c.match(/[\\d.]+/g).slice(0, 3).map(Number);
  const lum = ([r, g, b]) => [r, g, b].map(v => v / 255).map(v =>
    v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4)
    .reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
  const background = lum(rgb(getComputedStyle(document.documentElement).backgroundColor));
  const contrast = (colour) => {
    const a = lum(rgb(colour));
    return (Math.max(a, background) + 0.05) / (Math.min(a, background) + 0.05);
  };"""


@part("a phone's width, light and dark, axe-core, and print")
def test_looks(p):
    with open(p.args.axe) as f:
        axe = f.read()
    for width, name in ((None, "desktop"), (320, "phone")):
        for scheme in ("light", "dark"):
            p.look(width, scheme)
            state = f"{name}-{scheme}"
            for fragment, about in (("gregorian=1929-11-28", "1929-11-28"),
                                    ("gregorian=2001-2-30", "30-february-2001"),
                                    (f"jd={JDAY_MIN}", "first-day")):
                p.open(fragment)
                if about == "1929-11-28":
                    p.shot(state)
                p.js(axe)
                report = p.d.execute_async_script(
                    "axe.run(document, {resultTypes: ['violations']}).then("
                    "r => arguments[0](r), e => arguments[0]({error: '' + e}))")
                saved = f"axe-{state}-{about}.json"
                with open(os.path.join(p.args.out, saved), "w") as f:
                    json.dump({k: v for k, v in report.items()
                               if k not in ("passes", "inapplicable")}, f, indent=1)
                p.saved.append(saved)
                violations = [(v["id"], [n["target"] for n in v["nodes"]][:3])
                              for v in report.get("violations", [])]
                problems = violations or report.get("error")
                check("error" not in report and violations == [],
                      f"axe, {state}, #{fragment}: no violation: {problems}")
            ring = p.js(CONTRAST + """
              const input = document.getElementById('gregorian-day'); input.focus();
              return contrast(getComputedStyle(input).outlineColor);""")
            check(ring >= 3, f"{state}: the focus ring's contrast {ring:.2f}:1 is at least 3:1")
            cells = p.js(CONTRAST + """
              return Math.min(...[...document.querySelectorAll('#month td[data-jd]')].flatMap(
                td => ['Top', 'Right', 'Bottom', 'Left'].map(
                  side => contrast(getComputedStyle(td)[`border${side}Color`]))));""")
            check(cells >= 3, f"{state}: the borders of the month's days have a contrast of "
                  f"{cells:.2f}:1, at least 3:1")
            if width == 320:
                p.open("islamic=1445-9-1")
                check(p.js("return innerWidth") == 320, "the phone's screen is 320 px wide")
                wide = p.js("return document.documentElement.scrollWidth > innerWidth")
                check(not wide, f"{state}: nothing is wider than the screen")
                broken = p.js(WORDS_BROKEN)
                check(broken == [], f"{state}: no word is broken across lines: {broken[:5]}")
                small = p.js("return Math.min(...[...document.querySelectorAll('#month td span')]"
                             ".filter(e => e.offsetParent).map(e => parseFloat("
                             "getComputedStyle(e).fontSize)))")
                check(small >= 12, f"{state}: the month view's text is at least 12 px: {small}")
                p.js("document.getElementById('month-title').scrollIntoView()")
                p.shot(f"{state}-month-of-ramadan")
    p.look(None, "light")
    p.open("gregorian=1929-11-28")
    p.cdp("Emulation.setEmulatedMedia", {"media": "print"})
    shown_buttons = p.js("return [...document.querySelectorAll('button')]"
                         ".filter(b => b.offsetParent !== null).length")
    check(shown_buttons == 0, f"print: no button is printed ({shown_buttons})")
    marks = p.js("""
      const chosen = document.querySelector('#month td[aria-selected="true"]');
      const other = document.querySelector('#month td[data-jd]:not([aria-selected])');
      const s = getComputedStyle(chosen), o = getComputedStyle(other);
      return {outline: s.outlineStyle !== o.outlineStyle, weight: s.fontWeight !== o.fontWeight,
              mark: getComputedStyle(chosen.querySelector('.g'), '::after').content};""")
    check(marks["outline"] and marks["weight"] and marks["mark"] not in ("none", "normal"),
          f"print: the chosen day is marked by a frame, weight and a sign: {marks}")
    p.shot("print")
    p.cdp("Emulation.setEmulatedMedia", {"media": ""})


@part("the module the page loaded refuses what is not an integer")
def test_refused(p):
    p.open("gregorian=1929-11-28")
    for call in ("date_to_jday(1.5, 11, 1929, 0)", "jday_to_islamic(2425944.5)"):
        got = p.d.execute_async_script(f"""
          const done = arguments[0];
          import('./calconv.js').then(m => m.load()).then(lib => {{
            try {{
              done('returned ' + JSON.stringify(lib.{call}));
            }} catch (e) {{
              done(`${{e.name}}: ${{e.message}}`);
            }}
          }}, e => done(`load: ${{e}}`));""")
        check(got.startswith("TypeError") and "must be an integer" in got, f"{call}: {got}")


@part("the console")
def test_console(p):
    errors = [e for e in p.d.get_log("browser") if e["level"] == "SEVERE"]
    check(errors == [], f"no errors in the console: {errors[:3]}")


# Last, since the browser's refusal to load the module from a file is an
# error in the console.
@part("the page opened from its file")
def test_file(p):
    p.d.get("file://" + os.path.abspath(os.path.join(p.args.web, "index.html")))
    status = p.field("status")
    check(status.is_displayed() and "serve this folder" in status.text,
          f"from a file, the page says what to do: {status.text!r}")


if __name__ == "__main__":
    main()
