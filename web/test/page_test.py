#!/usr/bin/python3
"""The converter page in a real browser: Debian's chromium, headless, driven by
chromium-driver through python3-selenium, against a static server on
127.0.0.1. Every result the page shows is compared with the native program
(calconv) or the native library (the helper native.cpp). Saves a screenshot
of each state, and prints the time to the first result and the module's
conversions per second against the native library's.

  page_test.py --calconv build/calconv --native NATIVE --web web --out DIR
"""
import argparse
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


class Native:
    def __init__(self, calconv, helper):
        self.calconv, self.helper = calconv, helper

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

    def dates(self, jd):
        """The Gregorian, Julian and Islamic dates of jd, as day, month, year."""
        g, j, i = self.ask(f"j2d {jd} 0", f"j2d {jd} 1", f"j2i {jd}")
        return {"gregorian": tuple(map(int, g.split())), "julian": tuple(map(int, j.split())),
                "islamic": tuple(map(int, i.split()))}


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
    parser.add_argument("--calconv", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    native = Native(args.calconv, args.native)
    os.makedirs(args.out, exist_ok=True)
    server = serve(args.web)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="calconv-chromium-")
    d = browser(profile)
    shots = []
    try:
        run(d, base, args.web, native, args.out, shots)
    finally:
        d.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("screenshots: " + " ".join(shots))
    if failures:
        sys.exit(f"{len(failures)} checks failed")
    print("page checks passed")


def run(d, base, web, native, out, shots):
    def shot(name):
        path = os.path.join(out, f"{len(shots) + 1:02d}-{name}.png")
        d.save_screenshot(path)
        shots.append(os.path.basename(path))

    def ready():
        WebDriverWait(d, 10).until(
            lambda drv: drv.execute_script("return document.body.dataset.ready === 'true'"))

    def value(id_):
        return d.find_element(By.ID, id_).get_attribute("value")

    def text(id_):
        return d.find_element(By.ID, id_).get_attribute("textContent")

    def shown(typed=None):
        """The dates and day number the page's fields show, but for the
        fields of the calendar typed in, which hold what was typed."""
        return {c: tuple(int(value(f"{c}-{f}")) for f in ("day", "month", "year"))
                for c in ("gregorian", "julian", "islamic") if c != typed} | {
                    "jd": int(value("jd"))}

    def expect_date(jd, what, typed=None):
        want = native.dates(jd)
        got = shown(typed)
        for calendar in ("gregorian", "julian", "islamic"):
            if calendar != typed:
                check(got[calendar] == want[calendar],
                      f"{what}: {calendar} {got[calendar]} is the native {want[calendar]}")
        check(got["jd"] == jd, f"{what}: day number {got['jd']} is the native {jd}")
        g = want["gregorian"] if typed != "gregorian" else tuple(
            int(value(f"gregorian-{f}")) for f in ("day", "month", "year"))
        check(text("report") == native.report(*g), f"{what}: the six report lines are calconv's")

    def type_date(calendar, day, month, year):
        for field, v in (("day", day), ("month", month), ("year", year)):
            e = d.find_element(By.ID, f"{calendar}-{field}")
            e.clear()
            e.send_keys(str(v))

    def no_console_errors(when):
        errors = [e for e in d.get_log("browser") if e["level"] == "SEVERE"]
        check(errors == [], f"no errors in the console, {when}: {errors}")

    def open_page(fragment):
        d.get("about:blank")
        d.get(f"{base}#{fragment}")
        ready()

    # A link with a date in the address, and the time to its first result.
    open_page("gregorian=1929-11-28")
    first = d.execute_script(
        "return performance.getEntriesByName('calconv-first-result')[0].startTime")
    print(f"figure: time from opening the page to the first result: {first:.1f} ms")
    expect_date(2425944, "#gregorian=1929-11-28")
    shot("gregorian-1929-11-28")

    # Typing in each of the four inputs in turn.
    type_date("gregorian", 1, 1, 2000)
    expect_date(native.jd(1, 1, 2000, "gregorian"), "typed Gregorian 1 1 2000", "gregorian")
    shot("typed-gregorian")
    type_date("julian", 4, 10, 1582)
    expect_date(native.jd(4, 10, 1582, "julian"), "typed Julian 4 10 1582", "julian")
    shot("typed-julian")
    type_date("islamic", 1, "Ramadan", 1445)
    expect_date(native.jd(1, 9, 1445, "islamic"), "typed Islamic 1 Ramadan 1445", "islamic")
    check(text("islamic-month-note") == "Ramadan", "the Islamic month's name is shown")
    shot("typed-islamic")
    e = d.find_element(By.ID, "jd")
    e.clear()
    e.send_keys("2460000")
    expect_date(2460000, "typed day number 2460000", "jd")
    shot("typed-day-number")

    # Links: a day number, and both 32-bit ends.
    for jd in (0, 2147483647, -2147483648):
        open_page(f"jd={jd}")
        expect_date(jd, f"#jd={jd}")
    open_page("islamic=1348-6-25")
    expect_date(2425944, "#islamic=1348-6-25", "islamic")

    # The month view's keys, and going back in the history.
    open_page("gregorian=2001-1-31")
    shot("month-view")
    steps = [(Keys.ARROW_RIGHT, (1, 2, 2001)), (Keys.PAGE_DOWN, (1, 3, 2001)),
             (Keys.SHIFT + Keys.PAGE_DOWN, (1, 3, 2002)), (Keys.ARROW_UP, (22, 2, 2002))]
    for key, (day, month, year) in steps:
        d.find_element(By.CSS_SELECTOR, '#month td[aria-selected="true"]').send_keys(key)
        expect_date(native.jd(day, month, year, "gregorian"), f"a key to {day} {month} {year}")
        focused = d.execute_script("return document.activeElement.dataset.jd")
        check(focused == value("jd"), "the chosen day keeps the focus")
    shot("month-view-stepped")
    d.find_element(By.CSS_SELECTOR, 'button[aria-label="Next month"]').click()
    expect_date(native.jd(22, 3, 2002, "gregorian"), "the next-month button")
    d.back()
    expect_date(native.jd(22, 2, 2002, "gregorian"), "back in the history")
    d.back()
    expect_date(native.jd(1, 3, 2002, "gregorian"), "back again")

    # A date that is not a date, and a field with no number.
    open_page("gregorian=2000-1-1")
    type_date("gregorian", 30, 2, 2001)
    expect_date(native.jd(30, 2, 2001, "gregorian"), "typed 30 2 2001", "gregorian")
    check(text("gregorian-note") == "30 February 2001 is read as 2 March 2001.",
          f"the note on 30 February: {text('gregorian-note')!r}")
    shot("30-february")
    type_date("gregorian", 1, 13, 2001)
    check(text("gregorian-note") == "day 1 of month 13 of 2001 is read as 1 January 2002.",
          f"the note on month 13: {text('gregorian-note')!r}")
    before = shown("gregorian")
    # As a user empties it, so that the page hears of it.
    d.find_element(By.ID, "gregorian-day").send_keys(Keys.CONTROL, "a", Keys.BACKSPACE)
    check(text("gregorian-day-note") == "The day is empty.", "an empty day says so")
    check(shown("gregorian")["jd"] == before["jd"], "an empty field leaves the last result")
    d.find_element(By.ID, "gregorian-day").send_keys("x5")
    check(text("gregorian-day-note") == "The day holds no number.", "a non-number says so")
    check(shown("gregorian")["jd"] == before["jd"] and
          shown("gregorian")["julian"] == before["julian"],
          "a field with no number leaves the last result")
    shot("empty-and-not-a-number")

    # A number beyond the library's 16 bits is read as it reads it, and said.
    open_page("gregorian=2000-1-1")
    type_date("gregorian", 65564, 11, 1929)
    expect_date(2425944, "typed day 65564 of 11 1929", "gregorian")
    check(text("gregorian-day-note") ==
          "65564 is read as 28, modulo 2^16 as the library's 16-bit values are.",
          f"the note on day 65564: {text('gregorian-day-note')!r}")
    open_page("jd=4297393240")
    expect_date(2425944, "#jd=4297393240 (2^32 + 2425944)")
    check("is read as 2425944" in text("jd-note"),
          f"the note on the day number: {text('jd-note')!r}")

    no_console_errors("so far")
    # Opened from the file itself, the page says it needs a server (the
    # browser's refusal to load its module from a file is expected).
    d.get("file://" + os.path.abspath(os.path.join(web, "index.html")))
    status = d.find_element(By.ID, "status")
    check(status.is_displayed() and "serve this folder" in status.text,
          f"from a file, the page says what to do: {status.text!r}")
    shot("opened-from-the-file")
    d.get_log("browser")

    # An address whose fragment holds markup and a script.
    open_page("jd=<img src=x onerror=alert(1)>")
    try:
        d.switch_to.alert.dismiss()
        check(False, "no alert from the address")
    except NoAlertPresentException:
        check(True, "no alert from the address")
    check(len(d.find_elements(By.TAG_NAME, "img")) == 0, "the address adds no element")
    note = d.find_element(By.ID, "address-note")
    check(note.is_displayed() and "holds no date" in note.text and "<img" in note.text,
          f"the page says the address holds no date, as text: {note.text!r}")
    shot("markup-in-the-address")

    # Keyboard and screen readers: every input labelled, the buttons named.
    unlabelled = d.execute_script(
        "return [...document.querySelectorAll('input')].filter(i => i.labels.length === 0)"
        ".map(i => i.id)")
    check(unlabelled == [], f"every input has a label: {unlabelled}")
    tabbed = []
    body = d.find_element(By.TAG_NAME, "body")
    body.click()
    for _ in range(20):
        d.switch_to.active_element.send_keys(Keys.TAB)
        tabbed.append(d.execute_script("return document.activeElement.id || "
                                       "document.activeElement.getAttribute('aria-label') || "
                                       "document.activeElement.tagName"))
    check({"gregorian-day", "julian-day", "islamic-month", "jd", "Next day"} <= set(tabbed),
          f"the Tab key reaches the fields and buttons: {tabbed}")

    # A phone's width: nothing wider than the screen.
    d.set_window_size(390, 1500)
    open_page("gregorian=1929-11-28")
    wide = d.execute_script("return document.documentElement.scrollWidth > window.innerWidth")
    check(not wide, "nothing is wider than a phone's screen")
    shot("phone-width")
    d.set_window_size(1000, 1500)

    # Conversions per second, the module in this browser and the native
    # library, each the best of five rounds of the same day numbers.
    n = 1000000
    rate = d.execute_async_script("""
      const [n, done] = arguments;
      import('./calconv.js').then(m => m.load()).then(lib => {
        let best = 0, sum = 0;
        for (let round = 0; round < 5; ++round) {
          sum = 0;
          const start = performance.now();
          for (let i = 0; i < n; ++i) {
            sum += lib.jday_to_date(2294000 + (29 * i) % 292194, 0).day;
          }
          best = Math.max(best, n / ((performance.now() - start) / 1000));
        }
        done([best, sum]);
      });""", n)
    rounds = [list(map(float, line.split())) for line in native.ask(*[f"bench {n}"] * 5)]
    native_rate, native_sum = max(r[0] for r in rounds), rounds[0][1]
    check(rate[1] == native_sum, "the measured conversions give the native results")
    print(f"figure: jday_to_date, module in Chromium {rate[0]:.0f}/s, native {native_rate:.0f}/s,"
          f" ratio {rate[0] / native_rate:.2f}")
    no_console_errors("after the file")


if __name__ == "__main__":
    main()
