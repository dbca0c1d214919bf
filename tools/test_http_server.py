#!/usr/bin/env python3
"""Local HTTP(S) server for the HTTP client tests, and the second base of local play.

Listens on 127.0.0.1 on a free port (or --port N) and prints that port as its first stdout
line.

  /ok                200 with the body "ok"
  /status/<code>     answers with that code and the body "status <code>"
  /slow/<seconds>    sleeps, then answers 200 "slow"
  /echo              POST: returns the request body unchanged
  /redirect?to=<u>   302 to <u>
  /apps/api/challengeData.php
                     POST: a JSON answer record with status "S", challengeId "c-42"
                     and the posted form as its message
  /[<mode>/]apps/api/getReferralCode.php, claimReferral.php, resetClaimCount.php,
  appFeedback.php
                     POST: the referral service of the second base. A player is known by
                     "userUniqueId" (a new one gets 501); the code "TOVA501" has three new
                     redeems waiting; a friend's code "FRIEND7" can be redeemed once per
                     player; feedback is accepted. <mode> "refused" answers status "E"
                     with a message, "nonjson" an HTML page, "slow" waits 3 s first,
                     "held" holds the request until /release/<script> lets it go.
  /log/<script>      GET: the last form posted to that script ("" when none)
  /seen/<path>       GET: how many requests /<path> has had
  /release/<script>  GET: the oldest held request of that script is answered; this answers
                     "released" once that answer is written (after 30 s "none held")

With --tls DIR it makes a self-signed certificate for the name "localhost" in DIR
(cert.pem, key.pem) with openssl and serves HTTPS with it.
"""
import argparse
import json
import os
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class ReferralService:
    """The second base's scripts, with the state of one test's players."""

    def __init__(self):
        self.redeemed = set()    # players who redeemed a friend's code
        self.new_redeems = {}    # player -> friends who redeemed since the last claim
        self.last_form = {}      # script -> the last posted form text

    def answer(self, script, form):
        fields = dict(urllib.parse.parse_qsl(form, keep_blank_values=True))
        uid = int(fields.get("userUniqueId") or 501)
        if script == "getReferralCode.php":
            new = self.new_redeems.setdefault(uid, 3)
            return {"referralCode": f"TOVA{uid}", "referralBonus": "100000", "totalRedeemCount": 5,
                    "newRedeemCount": new, "alreadyRedeemCode": uid in self.redeemed,
                    "userUniqueId": uid, "status": "S", "message": ""}
        if script == "claimReferral.php":
            if fields.get("friendCode") != "FRIEND7":
                return {"status": "E", "url": "", "message": "Invalid code"}
            if uid in self.redeemed:
                return {"status": "E", "url": "", "message": "Already redeemed"}
            self.redeemed.add(uid)
            return {"status": "S", "url": "", "message": ""}
        if script == "resetClaimCount.php":
            self.new_redeems[uid] = 0
            return {"status": "S", "url": "", "message": ""}
        return {"status": "S", "url": "", "message": "Thanks"}


SCRIPTS = ("getReferralCode.php", "claimReferral.php", "resetClaimCount.php", "appFeedback.php")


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
        # Read every body, so that an unread one does not spoil the next request of the connection.
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        if parts[0] == "seen":
            return self.answer(200, str(self.server.seen.get("/" + "/".join(parts[1:]), 0)).encode())
        self.server.seen[url.path] = self.server.seen.get(url.path, 0) + 1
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
            form = body.decode("utf-8", "replace")
            record = {"status": "S", "url": "", "message": form, "challengeId": "c-42"}
            return self.answer(200, json.dumps(record).encode())
        if len(parts) >= 3 and parts[-3:-1] == ["apps", "api"] and parts[-1] in SCRIPTS:
            return self.referral(parts[-1], parts[0] if len(parts) == 4 else "", body.decode("utf-8", "replace"))
        if len(parts) == 2 and parts[0] == "release":
            return self.answer(200, b"released" if self.server.held.release(parts[1]) else b"none held")
        if len(parts) == 2 and parts[0] == "log":
            return self.answer(200, self.server.referrals.last_form.get(parts[1], "").encode())
        if parts == ["echo"]:
            return self.answer(200, body)
        return self.answer(404, b"not found")

    def referral(self, script, mode, form):
        self.server.referrals.last_form[script] = form
        if mode == "nonjson":
            return self.answer(200, b"<html>maintenance</html>")
        if mode == "refused":
            return self.answer(200, json.dumps({"status": "E", "url": "", "message": "Service closed"}).encode())
        if mode == "slow":
            time.sleep(3)
        if mode == "held":
            with self.server.held.hold(script):
                return self.answer(200, json.dumps(self.server.referrals.answer(script, form)).encode())
        return self.answer(200, json.dumps(self.server.referrals.answer(script, form)).encode())

    def do_GET(self):
        self.route()

    def do_POST(self):
        self.route()


class HeldRequests:
    """Requests that wait, in arrival order, until a test releases them one at a time."""

    def __init__(self):
        self.lock = threading.Condition()
        self.waiting = {}  # script -> [(go, written)] in arrival order

    class Hold:
        def __init__(self, owner, script):
            self.owner, self.go, self.written = owner, threading.Event(), threading.Event()
            with owner.lock:
                owner.waiting.setdefault(script, []).append((self.go, self.written))
                owner.lock.notify_all()

        def __enter__(self):
            self.go.wait(60)

        def __exit__(self, *exc):
            self.written.set()

    def hold(self, script):
        return HeldRequests.Hold(self, script)

    def release(self, script):
        with self.lock:
            if not self.lock.wait_for(lambda: self.waiting.get(script), 30):
                return False
            go, written = self.waiting[script].pop(0)
        go.set()
        return written.wait(30)


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64  # tests open many connections at once
    referrals = ReferralService()
    seen = {}  # path -> requests
    held = HeldRequests()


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
    parser.add_argument("--port", type=int, default=0, help="listen on this port instead of a free one")
    args = parser.parse_args()

    server = Server(("127.0.0.1", args.port), Handler)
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
