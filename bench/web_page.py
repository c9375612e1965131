#!/usr/bin/python3
"""bench/web_page.py [SITE] [SECONDS]: the web edition in Debian's headless
Chromium, served from 127.0.0.1 as ./play web serves it (precompressed files):
the time from navigation to each program's first picture on the canvas, on a
first visit (the folder is filled from the server) and on a later one; and the
processor that all of the browser's processes use while a program waits, over
SECONDS (default 20) each, on a screen that does not change and while the
game's current piece blinks. SITE is the built edition (build-web/site).

Prints Markdown table rows for docs/performance.md; it measures and never
fails on a figure."""

import os
import subprocess
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(TOP, "tests", "web"))
sys.path.insert(0, os.path.join(TOP, "web"))
from devtools import Browser  # noqa: E402
import serve  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")

# Marks the moment the page first puts pixels on a canvas, in milliseconds
# from the start of the navigation.
FIRST_PICTURE_HOOK = """
(() => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (window.firstPicture === undefined) window.firstPicture = performance.now();
    return put.apply(this, args);
  };
})();
"""


BARE_BLINK_PAGE = """<!doctype html><body style="margin:0;background:#000">
<canvas id="c" width="320" height="200" style="width:640px;height:400px;image-rendering:pixelated"></canvas>
<script>
const context = document.getElementById("c").getContext("2d", {desynchronized: true});
context.fillStyle = "#000";
context.fillRect(0, 0, 320, 200);
let on = false;
setInterval(() => {
  on = !on;
  context.fillStyle = on ? "#a00" : "#000";
  context.fillRect(150, 100, 10, 10);
}, 100);
</script>"""


def start_server(folder):
    handler = lambda *a, **k: serve.Handler(*a, directory=folder, **k)  # noqa: E731
    server = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_port}/index.html"


def process_tree(root):
    """The process and all its descendants, by pid."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo += children.get(pid, [])
    return found


def kind_of(pid):
    try:
        # Chromium rewrites its command line as one blank-separated string.
        arguments = open(f"/proc/{pid}/cmdline", "rb").read().replace(b"\0", b" ").split()
    except OSError:
        return "gone"
    for argument in arguments:
        if argument.startswith(b"--type="):
            return argument[7:].decode()
    return "browser"


def cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return int(fields[11]) + int(fields[12])  # user and system time


def processor_use(browser, seconds):
    """% of one core for all the browser's processes over the seconds, and by kind."""
    pids = process_tree(browser.process.pid)
    before = {pid: cpu_ticks(pid) for pid in pids}
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    by_kind, total = {}, 0
    for pid in pids:
        if before[pid] is None:
            continue
        after = cpu_ticks(pid)
        if after is None:
            continue
        used = after - before[pid]
        total += used
        kind = kind_of(pid)
        by_kind[kind] = by_kind.get(kind, 0) + used
    percent = lambda ticks: 100.0 * ticks / TICKS / elapsed  # noqa: E731
    return percent(total), {kind: percent(ticks) for kind, ticks in sorted(by_kind.items())}


def first_picture(browser, url, program):
    browser.navigate(url + "#run=" + program)
    return browser.wait_for("window.firstPicture", timeout=30)


def key(browser, name):
    keys = {"Enter": ("Enter", "Enter", 13, "\r"), "1": ("1", "Digit1", 49, "1")}
    browser.key(*keys[name])
    browser.wait_for("window.tessarokPage.module.tessarokSettled")


def measure_other_page(address, what, seconds):
    """Prints the processor that all of the browser's processes use showing a page not ours."""
    browser = Browser()
    try:
        browser.open_page()
        browser.navigate(address)
        time.sleep(2)
        total, kinds = processor_use(browser, seconds)
        details = ", ".join(f"{kind} {share:.2f}%" for kind, share in kinds.items())
        print(f"| for comparison: {what} | {total:.2f}% ({details}) |")
    finally:
        browser.close()


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(TOP, "build-web", "site"))
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    if not os.path.exists(os.path.join(site, "index.html")):
        print(f"no web edition in {site} (./play web --no-serve builds it)", file=sys.stderr)
        return 1
    server, url = start_server(site)
    print("| what | measured |")
    print("|---|---|")
    for program in ["tessarok", "orvane", "pelliton", "sundrel"]:
        browser = Browser()
        try:
            browser.open_page()
            browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_PICTURE_HOOK})
            first = first_picture(browser, url, program)
            # A later visit: the folder is in the browser already, the files in its cache.
            browser.navigate("about:blank")
            later = first_picture(browser, url, program)
            print(f"| {program}: navigation to first picture, first visit / later visit | "
                  f"{first:.0f} ms / {later:.0f} ms |")
        finally:
            browser.close()

    browser = Browser()
    try:
        browser.open_page()
        browser.navigate(url + "#run=tessarok&time=12:00:00")
        browser.wait_for("window.tessarokPage && window.tessarokPage.module && "
                         "window.tessarokPage.module.tessarokSettled")
        time.sleep(2)
        total, kinds = processor_use(browser, seconds)
        details = ", ".join(f"{kind} {share:.2f}%" for kind, share in kinds.items())
        print(f"| the game's title (a still screen), all of Chromium's processes | {total:.2f}% ({details}) |")
        for name in ["Enter", "1", "Enter", "Enter"]:
            key(browser, name)
        time.sleep(2)
        total, kinds = processor_use(browser, seconds)
        details = ", ".join(f"{kind} {share:.2f}%" for kind, share in kinds.items())
        print(f"| the game's board, the current piece blinking, all of Chromium's processes | "
              f"{total:.2f}% ({details}) |")
    finally:
        browser.close()

    # The browser's own price for the same blink (a page of a few lines that
    # changes a 10 by 10 square of a 320 by 200 canvas, shown twice its size,
    # ten times a second, as the game's blinking piece does), and for nothing.
    measure_other_page("data:text/html," + urllib.parse.quote(BARE_BLINK_PAGE),
                       "a bare page blinking a 10 by 10 square", seconds)
    measure_other_page("about:blank", "an empty page (about:blank)", seconds)
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
