#!/usr/bin/env python3
"""Local HTTP(S) server for the HTTP client tests.

Listens on 127.0.0.1 on a free port and prints that port as its first stdout line.

  /ok                200 with the body "ok"
  /status/<code>     answers with that code and the body "status <code>"
  /slow/<seconds>    sleeps, then answers 200 "slow"
  /echo              POST: returns the request body unchanged
  /redirect?to=<u>   302 to <u>
  /apps/api/challengeData.php
                     POST: a JSON answer record with status "S", challengeId "c-42"
                     and the posted form as its message

With --tls DIR it makes a self-signed certificate for the name "localhost" in DIR
(cert.pem, key.pem) with openssl and serves HTTPS with it.
"""
import argparse
import json
import os
import ssl
import subprocess
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True  # headers and body go out as separate writes

    def log_message(self, format, *args):
        pass

    def answer(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def route(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        if parts == ["ok"]:
            return self.answer(200, b"ok")
        if len(parts) == 2 and parts[0] == "status" and parts[1].isdigit():
            code = int(parts[1])
            return self.answer(code, b"" if code in (204, 304) else f"status {code}".encode())
        if len(parts) == 2 and parts[0] == "slow":
            time.sleep(float(parts[1]))
            return self.answer(200, b"slow")
        if parts == ["redirect"]:
            target = urllib.parse.parse_qs(url.query).get("to", [""])[0]
            return self.answer(302, b"", [("Location", target)])
        if parts == ["apps", "api", "challengeData.php"]:
            length = int(self.headers.get("Content-Length", "0"))
            form = self.rfile.read(length).decode("utf-8", "replace")
            record = {"status": "S", "url": "", "message": form, "challengeId": "c-42"}
            return self.answer(200, json.dumps(record).encode())
        if parts == ["echo"]:
            length = int(self.headers.get("Content-Length", "0"))
            return self.answer(200, self.rfile.read(length))
        return self.answer(404, b"not found")

    def do_GET(self):
        self.route()

    def do_POST(self):
        self.route()


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64  # tests open many connections at once


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-days", "2", "-subj", "/CN=localhost",
         "-addext", "subjectAltName=DNS:localhost", "-keyout", key, "-out", cert],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tls", metavar="DIR", help="serve HTTPS with a new certificate in DIR")
    args = parser.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    if args.tls:
        cert, key = make_certificate(args.tls)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
