#!/usr/bin/env python3
"""Serves the built web page (build/web) on this machine.

Each file goes out compressed when the browser takes it so: the Brotli or
gzip copy that the build wrote beside it (index.wasm.br, index.wasm.gz) is
sent with its Content-Encoding. Every answer asks the browser to check again
before it uses a kept copy, so a new build shows on the next visit (the page's
service worker keeps the files for offline play). Only files inside the
folder are served, and no folder listing.

Usage: web-serve.py [--port PORT] [--bind ADDRESS] FOLDER
With --port 0 a free port is taken; the first line printed is the address.
"""

import argparse
import email.utils
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}
# The copies the build writes, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    accepted = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = params.strip()
        if quality.startswith("q="):
            try:
                if float(quality[2:]) == 0:
                    continue
            except ValueError:
                continue
        if name:
            accepted.add(name.strip().lower())
    return accepted


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                self.send_response(301)
                self.send_header("Location", self.path.split("?", 1)[0] + "/")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return None

        body, encoding = path, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                body, encoding = path + suffix, name
                break
        try:
            stream = open(body, "rb")
        except OSError:
            self.send_error(404)
            return None
        status = os.fstat(stream.fileno())
        modified = email.utils.formatdate(status.st_mtime, usegmt=True)
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                if int(status.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    stream.close()
                    self.send_response(304)
                    self.send_common_headers(modified)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError, IndexError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(status.st_size))
        self.send_common_headers(modified)
        self.end_headers()
        return stream

    def send_common_headers(self, modified):
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")

    def list_directory(self, path):
        self.send_error(404)
        return None

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description="Serves the built web page, compressed.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--quiet", action="store_true", help="log no requests")
    options = parser.parse_args()
    folder = os.path.realpath(options.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"web-serve: {folder} holds no built page; run scripts/web-build.sh first")

    def handler(*args, **kwargs):
        return PageHandler(*args, directory=folder, **kwargs)

    server = http.server.ThreadingHTTPServer((options.bind, options.port), handler)
    server.quiet = options.quiet
    host, port = server.server_address[:2]
    print(f"http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
