#!/usr/bin/env python3
"""Serves the built page (build/web/page) for play, as scripts/serve-web asks:
   serve_page.py FOLDER [--host 127.0.0.1] [--port 8080] [--cert cert.pem --key key.pem]

Each file goes out in the types a page needs, and as its precompressed copy beside it
(name.br, name.gz, written by the web build) with its Content-Encoding when the browser
accepts that encoding; the raw file otherwise. Only files in FOLDER, only GET and HEAD.
With a certificate and its key it serves over TLS (https), which a phone needs for the
service worker, the wake lock and installing the page. Port 0 takes a free port; the first
line printed names the address served.
"""
import argparse
import http.server
import os
import ssl
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}

# Best first: brotli's copies are the smaller.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header takes (a q of 0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            taken.add(name.strip().lower())
    return taken


class PageHandler(http.server.BaseHTTPRequestHandler):
    folder = "."

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        root = os.path.realpath(self.folder)
        file = os.path.realpath(os.path.join(root, urllib.parse.unquote(path).lstrip("/")))
        if not file.startswith(root + os.sep) or not os.path.isfile(file):
            self.send_error(404)
            return
        chosen, encoding = file, None
        wanted = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in wanted and os.path.isfile(file + suffix):
                chosen, encoding = file + suffix, name
                break
        with open(chosen, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
            # The loading bar counts decoded bytes, which Content-Length no longer gives.
            self.send_header("X-Decoded-Length", str(os.path.getsize(file)))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, format, *args):
        pass  # quiet: the game's own lines are what a player watches for


class TlsServer(http.server.ThreadingHTTPServer):
    """Each connection's handshake in its own thread, so a slow or refusing phone (one that
    has not accepted the certificate yet) holds up no other."""

    context = None

    def finish_request(self, request, client_address):
        with self.context.wrap_socket(request, server_side=True) as secure:
            super().finish_request(secure, client_address)

    def handle_error(self, request, client_address):
        if isinstance(sys.exc_info()[1], (ssl.SSLError, ConnectionError)):
            return  # a browser that does not trust the certificate yet hangs up
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description="Serves the built page with its precompressed files.")
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--cert", help="a PEM certificate: serve over TLS")
    parser.add_argument("--key", help="the certificate's PEM private key")
    args = parser.parse_args()
    if bool(args.cert) != bool(args.key):
        parser.error("--cert and --key go together")
    PageHandler.folder = args.folder
    scheme = "http"
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.minimum_version = ssl.TLSVersion.TLSv1_2
        context.load_cert_chain(args.cert, args.key)
        TlsServer.context = context
        server = TlsServer((args.host, args.port), PageHandler)
        scheme = "https"
    else:
        server = http.server.ThreadingHTTPServer((args.host, args.port), PageHandler)
    print(f"serve_page: serving {scheme}://{args.host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
