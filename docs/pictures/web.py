#!/usr/bin/env python3
"""Makes the web page's pictures again in headless Chromium, at a phone's size (360 x 640 CSS pixels at a
pixel ratio of 1.5, the desktop pictures' 540 x 960): docs/web-lobby.png and docs/web-run.png from
level1.script, docs/web-shop.png from web-shop.script, each the last frame of a visit from fresh data.

    docs/pictures/web.py [PAGE_DIR]    (the built page: build/web/page, as ./run web builds it)
"""
import base64
import pathlib
import shutil
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/app/web"))
import page_test  # noqa: E402  (the test's browser and visit)

# The window of headless Chromium is 80 x 143 CSS pixels larger than the page it shows.
PHONE = ("440,782", "1.5")
# FILE (in docs/), SCRIPT (in docs/pictures/), SECONDS: as moments.txt gives them for the desktop.
MOMENTS = [("web-lobby.png", "level1.script", 1.2), ("web-run.png", "level1.script", 4),
           ("web-shop.png", "web-shop.script", 5)]


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build/web/page").resolve()
    chromium = page_test.browser()
    if not chromium:
        sys.exit("web.py: no Chromium on the machine (./run web installs it)")
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        served = work / "site"
        shutil.copytree(build, served)
        shutil.copytree(ROOT / "docs/pictures", served / "scripts")
        report = work / "report.jsonl"
        with page_test.served(served, report) as port:
            for name, script, seconds in MOMENTS:
                query = f"script=scripts/{script}&seconds={seconds}&args=online&shot=1"
                seen = page_test.visit(chromium, port, work / name, report, query, PHONE)
                if seen.exit != 0 or not seen.shot:
                    sys.exit(f"web.py: {name}: exit {seen.exit}, errors {seen.err[-5:]}")
                (ROOT / "docs" / name).write_bytes(base64.b64decode(seen.shot.split(",", 1)[1]))
                print(f"docs/{name} at {seconds} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
