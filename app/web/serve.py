#!/usr/bin/env python3
"""Serves the page (build/web/page) on 127.0.0.1 as the game's program needs it: cross-origin isolated (its
threads share memory, which browsers allow only then) and never cached. With --report FILE, what the page
POSTs to /report (its event log, output and exit status, as JSON lines) is appended to FILE."""
import argparse
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}
    report = None

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.path != "/report" or self.report is None:
            self.send_error(404)
            return
        with open(self.report, "ab") as out:
            out.write(body)
        self.send_response(204)
        self.end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default="build/web/page")
    parser.add_argument("--port", type=int, default=8080, help="0 takes a free one")
    parser.add_argument("--report", help="append what the page reports to this file")
    options = parser.parse_args()
    PageHandler.report = options.report
    handler = functools.partial(PageHandler, directory=options.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    print(f"The game's page: http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
