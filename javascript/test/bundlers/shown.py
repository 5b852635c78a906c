"""Serves a folder on a free port of the loopback and prints what headless
Chromium shows of each page given, once its script has replaced the body's
"not loaded" (or after 30 seconds): one line a page, `path: text`.

    shown.py FOLDER PATH...
"""
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    folder, paths = sys.argv[1], sys.argv[2:]
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    with tempfile.TemporaryDirectory() as profile:
        for flag in ["--headless=new", "--disable-gpu", f"--user-data-dir={profile}"]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
        driver = webdriver.Chrome(service=Service(executable_path=shutil.which("chromedriver")),
                                  options=options)
        try:
            for path in paths:
                driver.get(f"http://127.0.0.1:{server.server_address[1]}/{path}")
                body = driver.find_element("tag name", "body")
                try:
                    WebDriverWait(driver, 30).until(lambda _: body.text != "not loaded")
                except Exception:
                    pass
                print(f"{path}: {body.text}")
        finally:
            driver.quit()
    server.shutdown()


main()
