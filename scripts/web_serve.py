#!/usr/bin/env python3
"""Serves the browser build (build/web/) for scripts/web.sh --serve.

Static files of that one folder only: no folder listings, nothing outside it (no '..',
no links leading out), GET and HEAD only. Every response carries the cross-origin
isolation headers that the build with threads needs; --no-isolation leaves them out, as
a plain static host would (the page then loads its build without threads).
"""

import argparse
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
}


class Handler(http.server.BaseHTTPRequestHandler):
    root = ""
    isolation = True
    server_version = "tumblekin-web"
    sys_version = ""

    def resolve(self):
        """The file the request names inside the root, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path or "\\" in path:
            return None
        parts = [p for p in path.split("/") if p not in ("", ".")]
        if any(p == ".." or p.startswith(".") for p in parts):
            return None
        if not parts:
            parts = ["index.html"]
        full = os.path.realpath(os.path.join(self.root, *parts))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None
        return full

    def send_common(self):
        if self.isolation:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Cache-Control", "no-cache")

    def answer(self, body):
        full = self.resolve()
        if full is None:
            self.send_response(404)
            self.send_common()
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", "10")
            self.end_headers()
            if body:
                self.wfile.write(b"not found\n")
            return
        with open(full, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_common()
        ext = os.path.splitext(full)[1]
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def log_message(self, format, *args):
        if not self.server.quiet:
            sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default="build/web")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--no-isolation", action="store_true",
                        help="leave out the cross-origin isolation headers (the build without threads runs)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    Handler.root = os.path.realpath(args.root)
    Handler.isolation = not args.no_isolation
    server = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    server.quiet = args.quiet
    server.daemon_threads = True
    host, port = server.server_address[:2]
    shown = "127.0.0.1" if args.host in ("0.0.0.0", "") else host
    print("Serving %s on http://%s:%d/ (Ctrl+C stops)" % (args.root, shown, port), flush=True)
    if args.host in ("0.0.0.0", "", "::"):
        print("Every device on this network can open it at this machine's address, port %d." % port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
