#!/usr/bin/env python3
"""The game's page in headless Chromium: the page is served as ./run web serves it, the browser plays the
first level's route (tests/routes/Level1.script) handed to the page by its address, and the event log the
page reports shows the lobby, the run and the win; a second visit in the same browser profile starts
with the level and the coins that the first one stored.

    tests/app/web/page_test.py [PAGE_DIR]    (the built page: build/web/page)
"""
import contextlib
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[3]
SERVE = ROOT / "app/web/serve.py"
ROUTE = ROOT / "tests/routes/Level1.script"
# Headless Chromium with its software GL plays a level in well under this; a hung page fails the test.
VISIT_SECONDS = 240


def browser():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        if shutil.which(name):
            return shutil.which(name)
    return None


class Visit:
    """One visit of the page: its reported lines, parsed."""

    def __init__(self, lines):
        self.events = [json.loads(l["text"]) for l in lines if l["kind"] == "event"]
        self.out = [l["text"] for l in lines if l["kind"] == "out"]
        self.err = [l["text"] for l in lines if l["kind"] == "err"]
        exits = [l["text"] for l in lines if l["kind"] == "exit"]
        self.exit = int(exits[0]) if exits else None
        # The last frame as a PNG data URL, when the visit asked for it (shot=1).
        self.shot = next((l["text"] for l in lines if l["kind"] == "shot"), None)

    def summary(self):
        return next((line for line in self.out if line.startswith("runner: ")), "")


def visit(chromium, port, profile, report, query, screen=("540,960", "1")):
    """The page at `screen`: its size in CSS pixels and the device's pixel ratio."""
    report.write_text("")
    url = f"http://127.0.0.1:{port}/index.html?{query}&report=/report"
    page = subprocess.Popen([chromium, "--headless=new", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
                             "--no-sandbox", "--no-first-run", "--autoplay-policy=no-user-gesture-required",
                             f"--user-data-dir={profile}", f"--window-size={screen[0]}",
                             f"--force-device-scale-factor={screen[1]}", url],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + VISIT_SECONDS
        while time.monotonic() < deadline:
            lines = [json.loads(l) for l in report.read_text().splitlines() if l.strip()]
            if any(l["kind"] == "exit" for l in lines):
                return Visit(lines)
            time.sleep(0.5)
        lines = [json.loads(l) for l in report.read_text().splitlines() if l.strip()]
        sys.exit(f"FAIL: the page did not end within {VISIT_SECONDS} s; it reported:\n" +
                 "\n".join(l["text"] for l in lines[-20:]))
    finally:
        page.terminate()
        page.wait(timeout=30)


@contextlib.contextmanager
def served(site, report):
    """The page in `site` served as ./run web serves it, its reports appended to `report`; yields the port."""
    server = subprocess.Popen([sys.executable, str(SERVE), "--root", str(site), "--port", "0",
                               "--report", str(report)], stdout=subprocess.PIPE, text=True)
    try:
        yield int(server.stdout.readline().strip().rstrip("/").rsplit(":", 1)[1])
    finally:
        server.terminate()
        server.wait(timeout=10)


def check(condition, what, visit_):
    if condition:
        return
    sys.exit(f"FAIL: {what}\nsummary: {visit_.summary()}\nerrors: {visit_.err[-10:]}\n"
             f"last events: {[e.get('type') for e in visit_.events[-10:]]}")


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build/web/page").resolve()
    chromium = browser()
    if not chromium:
        print("page_test: no Chromium on the machine; skipped")
        return 0
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        served_dir = work / "site"
        shutil.copytree(build, served_dir)
        (served_dir / "scripts").mkdir()
        shutil.copy(ROUTE, served_dir / "scripts/Level1.script")
        (served_dir / "scripts/glance.script").write_text("2 quit\n")
        report = work / "report.jsonl"
        with served(served_dir, report) as port:
            profile = work / "profile"

            first = visit(chromium, port, profile, report, "script=scripts/Level1.script&args=online")
            check(first.exit == 0, f"the first visit exits with 0, not {first.exit}", first)
            states = [e["state"] for e in first.events if e["type"] == "state"]
            check(states[:3] == ["LOBBY", "IN_GAME", "END_GAME"], f"lobby, run, end: {states}", first)
            check(any(e["type"] == "runner" and e["event"] == "finish" for e in first.events),
                  "the runner crosses the finish", first)
            check(any(e["type"] == "screen" and e["name"] == "UiWin" and e["shown"] for e in first.events),
                  "the win screen shows", first)
            check("last level: win" in first.summary(), "the summary says the level was won", first)
            check(", level 2," in first.summary(), "the first visit ends on level 2", first)
            coins = first.summary().split(", coins ")[1].split(" ")[0]

            # The same browser profile: what the first visit stored is read back from IndexedDB.
            second = visit(chromium, port, profile, report, "script=scripts/glance.script&args=online")
            check(second.exit == 0, f"the second visit exits with 0, not {second.exit}", second)
            check(f", level 2, coins {coins} " in second.summary(),
                  f"the second visit starts on level 2 with {coins} coins", second)
            print(f"page_test: passed ({first.summary()}; then {second.summary()})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
