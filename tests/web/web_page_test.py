#!/usr/bin/python3
"""The web edition in Debian's headless Chromium: each program's key script is
typed into the page and every screenshot the headless runner takes for the
same script must match the canvas pixel for pixel; files written in the page
survive a reload; an uploaded scenario reaches the game's list; the folder's
zip holds the same bytes.

    web_page_test.py SITE RUNNER SCENARIOS [PROGRAM...]

SITE is the built web edition (the folder with index.html), RUNNER the native
tessarok-headless, SCENARIOS the bundled scenarios."""

import functools
import http.server
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, DevToolsError  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = ["sundrel", "tessarok", "orvane", "pelliton"]

# Script key names to the browser's key, code and virtual key code.
NAMED_KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"), "Tab": ("Tab", "Tab", 9, ""), "Backspace": ("Backspace", "Backspace", 8, ""),
    "Esc": ("Escape", "Escape", 27, ""), "Space": (" ", "Space", 32, " "), "Up": ("ArrowUp", "ArrowUp", 38, ""),
    "Down": ("ArrowDown", "ArrowDown", 40, ""), "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Right": ("ArrowRight", "ArrowRight", 39, ""), "Home": ("Home", "Home", 36, ""), "End": ("End", "End", 35, ""),
    "PgUp": ("PageUp", "PageUp", 33, ""), "PgDn": ("PageDown", "PageDown", 34, ""),
    "Ins": ("Insert", "Insert", 45, ""), "Del": ("Delete", "Delete", 46, ""),
}
for n in range(1, 13):
    NAMED_KEYS[f"F{n}"] = (f"F{n}", f"F{n}", 111 + n, "")
ALT, CTRL, SHIFT = 1, 2, 8


def read_png_rgb(path):
    """The pixels of an 8-bit RGB or RGBA PNG (as the runner writes) as RGB bytes."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: depth {depth} colour type {colour}"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    out, previous = bytearray(), bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        out += line if channels == 3 else bytes(b for j, b in enumerate(line) if j % 4 != 3)
    return width, height, bytes(out)


def write_png_rgb(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def parse_script(path):
    """The script's keys, clicks and shots, in order: ("key", args), ("down" or
    "up", (button, device x, device y)) or ("shot", name)."""
    steps = []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        command, _, rest = line.partition(" ")
        if command == "shot":
            steps.append(("shot", rest.strip()))
        elif command == "key":
            name = rest.strip()
            if name.startswith("Alt-"):
                letter = name[4:].lower()
                steps.append(("key", (letter, "Key" + letter.upper(), ord(letter.upper()), "", ALT)))
            elif name.startswith("Ctrl-"):
                key, code, number, _ = NAMED_KEYS[name[5:]]
                steps.append(("key", (key, code, number, "", CTRL)))
            else:
                key, code, number, text = NAMED_KEYS[name]
                steps.append(("key", (key, code, number, text, 0)))
        elif command in ("char", "type"):
            for c in (rest if command == "type" else rest.strip()):
                steps.append(("key", character_key(c)))
        elif command == "ctrl":
            letter = rest.strip().lower()
            steps.append(("key", (letter, "Key" + letter.upper(), ord(letter.upper()), "", CTRL)))
        elif command in ("click", "rclick", "tclick", "trclick"):
            # As the runner: graphics pixels (the device's x is twice the pixel) or
            # text cells; a press and then a release, each taken on its own.
            first, second = (int(word) for word in rest.split())
            x, y = ((first - 1) * 8, (second - 1) * 8) if command.startswith("t") else (first * 2, second)
            button = "right" if "rclick" in command else "left"
            steps += [("down", (button, x, y)), ("up", (button, x, y))]
        else:
            raise ValueError(f"{path}: the page test does not know '{command}'")
    return steps


def character_key(c):
    if c.isascii() and c.isalpha():
        return (c, "Key" + c.upper(), ord(c.upper()), c, SHIFT if c.isupper() else 0)
    if c.isdigit():
        return (c, "Digit" + c, ord(c), c, 0)
    if c == " ":
        return (" ", "Space", 32, " ", 0)
    return (c, "", 0, c, 0)


class Site:
    """The built edition on a local server, as a player would reach it."""

    def __init__(self, folder):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *arguments):
                pass
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_port}/index.html"

    def close(self):
        self.server.shutdown()


class Failure(Exception):
    pass


def run_runner(runner, program, script, folder, output):
    os.makedirs(output, exist_ok=True)
    result = subprocess.run([runner, program, script, output], cwd=folder, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=120)
    if result.returncode not in (0, 3):
        raise Failure(f"the runner ended {program} with {result.returncode}: {result.stdout.decode()}")


def canvas_matches(browser, expected_png, failed_png, timeout=15.0):
    width, height, expected = read_png_rgb(expected_png)
    end = time.monotonic() + timeout
    differing = None
    while time.monotonic() < end:
        rgba = browser.canvas_rgba(width=width, height=height)
        rgb = bytes(b for i, b in enumerate(rgba) if i % 4 != 3)
        if rgb == expected:
            return
        differing = (rgb, sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != expected[i:i + 3]))
        time.sleep(0.1)
    write_png_rgb(failed_png, width, height, differing[0])
    raise Failure(f"the page's canvas differs from {os.path.basename(expected_png)} in {differing[1]} pixels "
                  f"(the page's is in {failed_png})")


def start_page(browser, site, program):
    # A fresh document: from another program's address a new one would change
    # only the fragment, and the page would go on with the program it runs.
    browser.navigate("about:blank")
    # The runner's clock starts at 12:00:00 (the game's draws depend on it).
    browser.navigate(site.url + "#run=" + program + "&time=12:00:00")
    browser.wait_for("window.tessarokPage && window.tessarokPage.state === 'running' && "
                     "window.tessarokPage.module && window.tessarokPage.module.tessarokSettled")


def type_keys(browser, steps, expected_folder, work, program, runner_folder=None):
    """Types the steps as the runner would. At a shot named saved.png (a save's
    completion box) the browser's store must hold the files of runner_folder
    already (these scripts write nothing after their save): what a reload at
    that moment would find."""
    for kind, value in steps:
        if kind == "key":
            key, code, number, text, modifiers = value
            browser.key(key, code, number, text, modifiers)
        elif kind in ("down", "up"):
            button, x, y = value
            browser.pointer_button(kind == "down", button, *device_to_page(browser, x, y))
        if kind != "shot":
            # As the runner does: the next event once the program has taken this one and waits.
            browser.wait_for("window.tessarokPage.state !== 'running' || window.tessarokPage.module.tessarokSettled")
        else:
            canvas_matches(browser, os.path.join(expected_folder, value), os.path.join(work, f"page-{program}-{value}"))
            if value == "saved.png" and runner_folder:
                check_store(browser, runner_folder, "while the save's box is shown")


def device_to_page(browser, x, y):
    """The page's point at the middle of the device's unit (x, y): the canvas
    shows 640 by 200 units over its whole width and height."""
    return browser.evaluate(f"""(() => {{
        const box = document.querySelector("#screen").getBoundingClientRect();
        return [Math.floor(box.left + ({x} + 0.5) * box.width / 640),
                Math.floor(box.top + ({y} + 0.5) * box.height / 200)];
    }})()""")


def check_store(browser, runner_folder, when):
    """Every file of the runner's folder is in the browser's store with the same bytes."""
    for name in sorted(os.listdir(runner_folder)):
        want = open(os.path.join(runner_folder, name), "rb").read().hex()
        if player_file(browser, name) != want:
            raise Failure(f"{name} in the page's store {when} differs from the runner's")


def player_file(browser, name):
    """A file of the player's folder as the browser's store holds it (read afresh), in hexadecimal."""
    return browser.evaluate(f"""(async () => {{
        const module = await files();
        const path = module.playerFolder + "/{name}";
        if (!module.FS.analyzePath(path).exists) return null;
        return Array.from(module.FS.readFile(path), (b) => b.toString(16).padStart(2, "0")).join("");
    }})()""")


def copy_bundled(scenarios, folder):
    """The files the page bundles (the scenarios and the settings), into a new
    folder for the runner; the notes and edit lists beside them stay out."""
    os.makedirs(folder)
    for name in os.listdir(scenarios):
        if name == "TESSAROK.CFG" or name.upper().endswith((".INF", ".DAT", ".SQR")):
            shutil.copy(os.path.join(scenarios, name), folder)


def test_program(browser, site, runner, scenarios, program, work):
    script = os.path.join(HERE, program + ".script")
    folder = os.path.join(work, program + "-runner")
    copy_bundled(scenarios, folder)
    expected = os.path.join(work, program + "-expected")
    run_runner(runner, program, script, folder, expected)
    start_page(browser, site, program)
    type_keys(browser, parse_script(script), expected, work, program, folder)
    return folder


def test_files_survive_reload(browser, site, runner, program, runner_folder, work):
    """The files the runner's run left are the ones in the page's store, after a
    reload that follows the program's end at once; the program started again
    shows what the runner shows in that folder."""
    browser.wait_for("window.tessarokPage.state === 'ended'")
    code = browser.evaluate("window.tessarokPage.exitCode")
    if code != 0:
        raise Failure(f"{program} ended in the page with {code}")
    browser.reload()
    browser.wait_for("document.readyState === 'complete' && typeof files === 'function'")
    check_store(browser, runner_folder, "after a reload")
    again = os.path.join(HERE, program + "-again.script")
    if os.path.exists(again):
        # "#program NAME" on the first line runs another program of the suite.
        first = open(again, encoding="utf-8").readline()
        next_program = first.split()[1] if first.startswith("#program ") else program
        expected = os.path.join(work, program + "-again")
        run_runner(runner, next_program, again, runner_folder, expected)
        start_page(browser, site, next_program)
        type_keys(browser, parse_script(again), expected, work, program + "-again")


def test_upload_and_zip(browser, site, runner, scenarios, work):
    """A scenario uploaded under new names appears in the game's list; the zip of
    the folder holds the folder's bytes."""
    browser.navigate(site.url)
    browser.wait_for("document.readyState === 'complete' && typeof upload === 'function'")
    names = {}
    for ext in ("INF", "DAT", "SQR"):
        data = open(os.path.join(scenarios, "SCEN0002." + ext), "rb").read()
        names["SCEN0007." + ext] = data
    files = ", ".join(f'new File([new Uint8Array([{",".join(map(str, data))}])], "{name}")'
                      for name, data in names.items())
    browser.evaluate(f"(async () => {{ await upload([{files}]); }})()")
    zipped = browser.evaluate("""(async () => {
        const module = await files();
        const folder = module.playerFolder;
        const bytes = await makeZip(playerFiles(module).map((name) => ({
            name, bytes: module.FS.readFile(folder + "/" + name), modified: new Date() })));
        return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
    })()""")
    archive = zipfile.ZipFile(io.BytesIO(bytes.fromhex(zipped)))
    if archive.testzip() is not None:
        raise Failure("the zip does not check")
    for name in archive.namelist():
        if archive.read(name).hex() != player_file(browser, name):
            raise Failure(f"{name} in the zip differs from the folder's")
    for name, data in names.items():
        if archive.read(name) != data:
            raise Failure(f"the uploaded {name} is not in the zip as uploaded")
    # The game's list, in the runner with the same files, and in the page.
    folder = os.path.join(work, "upload-runner")
    copy_bundled(scenarios, folder)
    for name, data in names.items():
        open(os.path.join(folder, name), "wb").write(data)
    expected = os.path.join(work, "upload-expected")
    script = os.path.join(HERE, "upload.script")
    run_runner(runner, "tessarok", script, folder, expected)
    start_page(browser, site, "tessarok")
    type_keys(browser, parse_script(script), expected, work, "upload")


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    site, runner, scenarios = (os.path.abspath(a) for a in sys.argv[1:4])
    programs = sys.argv[4:] or PROGRAMS + ["upload"]
    if not os.path.exists(os.path.join(site, "index.html")):
        print(f"FAIL: no web edition in {site} (./test and ./play web build it)")
        return 1
    work = tempfile.mkdtemp(prefix="tessarok-web-test-")
    server = Site(site)
    failures = 0
    for program in programs:
        # A fresh browser profile each: the folder starts as a first visit's.
        browser = Browser()
        try:
            browser.open_page()
            if program == "upload":
                test_upload_and_zip(browser, server, runner, scenarios, work)
            else:
                folder = test_program(browser, server, runner, scenarios, program, work)
                test_files_survive_reload(browser, server, runner, program, folder, work)
            print(f"ok: {program}")
        except (Failure, DevToolsError) as error:
            failures += 1
            print(f"FAIL: {program}: {error}")
            for line in browser.console_messages()[-20:]:
                print("    console:", line)
        finally:
            browser.close()
    server.close()
    if failures == 0:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print(f"the pages' screens are kept in {work}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
