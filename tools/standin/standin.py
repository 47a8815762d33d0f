#!/usr/bin/python3
"""Stand-in web services for tests: serves the peers of TavSNS on 127.0.0.1.

Prints "PORT <n>" (and, with --tls, "CA <path>") on stdout once it accepts connections.
Every request to a service endpoint is kept in a journal; /_journal, /_reset and
/_control let tests read it and make endpoints fail. See README.md.
"""

import argparse
import base64
import importlib.util
import json
import os
import random
import re
import socket
import struct
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


MAX_KEPT_BODY = 4 * 1024 * 1024


class Request:
    """What a service handler sees of one request."""

    def __init__(self, method, target, headers, raw_header_lines, body, app, match=None):
        self.method = method
        self.target = target  # as on the request line (absolute-form when sent to a proxy)
        parsed = urllib.parse.urlsplit(target)
        self.path = parsed.path
        self.raw_query = parsed.query
        self.query = urllib.parse.parse_qs(parsed.query, keep_blank_values=True)
        self.headers = headers  # list of (name, value), in order
        self.raw_header_lines = raw_header_lines
        self.body = body
        self.app = app
        self.match = match  # the re.Match of a pattern route

    def header(self, name, default=None):
        for key, value in self.headers:
            if key.lower() == name.lower():
                return value
        return default


class Response:
    def __init__(self, status=200, body=b"", headers=None):
        self.status = status
        self.body = body.encode("utf-8") if isinstance(body, str) else body
        self.headers = list(headers or [])


class App:
    """Routes of all services, the journal and the failure controls."""

    def __init__(self):
        self.routes = []  # (method, compiled pattern, handler)
        self.state = {}  # free for services
        self.lock = threading.Lock()
        self.journal = []
        self.controls = []  # dicts: path, count, action, status, seconds, body

    def route(self, method, path, handler):
        """Exact path; method "*" takes any method."""
        self.routes.append((method, re.compile(re.escape(path)), handler))

    def route_pattern(self, method, pattern, handler):
        """A regular expression matched against the whole path; the match goes to the handler."""
        self.routes.append((method, re.compile(pattern), handler))

    def find_routes(self, method, path):
        """(handler, match) of every route that takes the request, in the order added."""
        for route_method, pattern, handler in self.routes:
            match = pattern.fullmatch(path)
            if match and route_method in ("*", method):
                yield handler, match

    def record(self, entry):
        with self.lock:
            entry["id"] = len(self.journal)
            self.journal.append(entry)

    def take_control(self, path):
        with self.lock:
            for control in self.controls:
                if control["path"] in (path, "*") and control["count"] != 0:
                    if control["count"] > 0:
                        control["count"] -= 1
                    return dict(control)
        return None


class TeeReader:
    """Reads from the socket while keeping the raw header lines."""

    def __init__(self, stream):
        self.stream = stream
        self.lines = []

    def readline(self, limit=-1):
        line = self.stream.readline(limit)
        self.lines.append(line)
        return line

    def __getattr__(self, name):
        return getattr(self.stream, name)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "StandIn/1.0"

    def log_message(self, format, *args):
        pass

    def handle_one_request(self):
        tee = TeeReader(self.rfile)
        self.rfile = tee
        try:
            super().handle_one_request()
        finally:
            self.rfile = tee.stream

    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.dispatch
        raise AttributeError(name)

    def read_body(self):
        chunks = []
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip(), 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    break
                chunks.append(self.rfile.read(size))
                self.rfile.readline()
            return b"".join(chunks), len(chunks)
        remaining = int(self.headers.get("Content-Length", "0") or 0)
        while remaining > 0:
            chunk = self.rfile.read1(min(remaining, 65536))
            if not chunk:
                break
            chunks.append(chunk)
            remaining -= len(chunk)
        return b"".join(chunks), len(chunks)

    def dispatch(self):
        app = self.server.app
        raw_lines = [line.decode("latin-1").rstrip("\r\n") for line in self.rfile.lines[1:]]
        raw_lines = [line for line in raw_lines if line]
        body, reads = self.read_body()
        headers = [(k, v) for k, v in self.headers.items()]
        request = Request(self.command, self.path, headers, raw_lines, body, app)

        if request.path.startswith("/_") and not request.target.startswith("http"):
            return self.send(self.control_endpoint(request))

        app.record({
            "method": request.method,
            "target": request.target,
            "path": request.path,
            "query": request.raw_query,
            "headers": [[k, v] for k, v in headers],
            "raw_headers": raw_lines,
            # Large bodies (benchmarks) are counted, not kept.
            "body_base64": base64.b64encode(body if len(body) <= MAX_KEPT_BODY else b"").decode("ascii"),
            "body_kept": len(body) <= MAX_KEPT_BODY,
            "body_length": len(body),
            "body_reads": reads,
            "proxied": request.target.startswith("http"),
        })

        control = app.take_control(request.path)
        if control:
            action = control.get("action", "status")
            if action == "close":
                self.close_connection = True
                self.connection.shutdown(2)
                return
            if action == "stall":
                time.sleep(control.get("seconds", 5))
            if action == "status":
                return self.send(Response(control.get("status", 500), control.get("body", ""),
                                          [tuple(h) for h in control.get("headers", [])]))
            if action == "empty":
                return self.send(Response(control.get("status", 200)))
            if action == "trickle":
                return self.trickle(control)
            if action == "flood":
                return self.flood(control)
            if action == "reset":
                return self.reset(control)
            if action == "garbage":
                return self.send(Response(control.get("status", 200),
                                          garbage(int(control.get("bytes", 0)) or 512)))

        # A handler answering None leaves the request to the next route of its path.
        for handler, match in app.find_routes(request.method, request.path):
            request.match = match
            response = handler(request)
            if response is not None:
                return self.send(response)
        self.send(Response(404, "no such endpoint"))

    def control_endpoint(self, request):
        app = self.server.app
        if request.path == "/_journal":
            with app.lock:
                return Response(200, json.dumps(app.journal),
                                [("Content-Type", "application/json")])
        if request.path == "/_reset" and request.method == "POST":
            with app.lock:
                app.journal.clear()
                app.controls.clear()
            return Response(200, "reset")
        if request.path == "/_control" and request.method == "POST":
            control = json.loads(request.body or b"{}")
            control.setdefault("path", "*")
            control.setdefault("count", 1)
            with app.lock:
                app.controls.append(control)
            return Response(200, "ok")
        if request.path == "/_state" and request.method == "POST":
            with app.lock:
                app.state.update(json.loads(request.body or b"{}"))
            return Response(200, "ok")
        return Response(404, "no such control")

    def trickle(self, control):
        """200 with `body`, two bytes every `seconds`, until done or the client gives up."""
        body = control.get("body", "").encode("utf-8")
        self.send_response(control.get("status", 200))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            for at in range(0, len(body), 2):
                self.wfile.write(body[at:at + 2])
                self.wfile.flush()
                time.sleep(control.get("seconds", 1))
        except OSError:
            self.close_connection = True

    def flood(self, control):
        """200 with `bytes` bytes; without a length (ended by closing) unless `sized`."""
        count = int(control.get("bytes", 0))
        self.send_response(control.get("status", 200))
        if control.get("sized", True):
            self.send_header("Content-Length", str(count))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        chunk = b"x" * 65536
        try:
            while count > 0:
                self.wfile.write(chunk[:min(count, len(chunk))])
                count -= len(chunk)
        except OSError:
            self.close_connection = True

    def reset(self, control):
        """`status` announcing `body` (default 4096 bytes), half of it, then a TCP reset."""
        body = control.get("body", "").encode("utf-8") or b"x" * 4096
        self.send_response(control.get("status", 200))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.close_connection = True
        try:
            self.wfile.write(body[:len(body) // 2])
            self.wfile.flush()
            # The half arrives before the reset, which would otherwise discard it.
            time.sleep(0.2)
            # Linger 0: closing sends RST instead of an orderly end.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                       struct.pack("ii", 1, 0))
            self.connection.close()
        except OSError:
            pass

    def send(self, response):
        self.send_response(response.status)
        names = {name.lower() for name, _ in response.headers}
        for name, value in response.headers:
            self.send_header(name, value)
        if "content-length" not in names:
            self.send_header("Content-Length", str(len(response.body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(response.body)


def garbage(count):
    """The same `count` arbitrary bytes every time: NULs, CR LF, markup and JSON signs,
    bytes that are not UTF-8."""
    generator = random.Random(count)
    signs = b"\0\r\n<>&\"{}[]:;=/\xff\xfe\xc3\x80"
    return bytes(generator.choice(signs) if generator.random() < 0.3 else generator.randrange(256)
                 for _ in range(count))


def make_certificates(directory):
    """A test CA and a server certificate for 127.0.0.1, localhost and the test host names
    *.facebook.test, signed by it."""
    os.makedirs(directory, exist_ok=True)
    ca_key, ca_cert = os.path.join(directory, "ca.key"), os.path.join(directory, "ca.pem")
    key, csr, cert = (os.path.join(directory, n) for n in ("server.key", "server.csr", "server.pem"))
    ext = os.path.join(directory, "server.ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost,DNS:*.facebook.test\n"
                "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    run = lambda *args: subprocess.run(["openssl", *args], check=True, capture_output=True)
    run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca_cert,
        "-days", "2", "-subj", "/CN=TavSNS Test CA")
    run("req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr,
        "-subj", "/CN=127.0.0.1")
    run("x509", "-req", "-in", csr, "-CA", ca_cert, "-CAkey", ca_key, "-CAcreateserial",
        "-out", cert, "-days", "2", "-extfile", ext)
    return ca_cert, cert, key


def load_services(app, directory):
    for name in sorted(os.listdir(directory)):
        if not name.endswith(".py") or name.startswith("_"):
            continue
        spec = importlib.util.spec_from_file_location("standin_" + name[:-3],
                                                      os.path.join(directory, name))
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.register(app)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--tls", action="store_true", help="serve HTTPS")
    parser.add_argument("--cert-dir", help="where --tls writes its test CA and certificate")
    parser.add_argument("--services", default=os.path.join(os.path.dirname(
        os.path.abspath(__file__)), "services"))
    args = parser.parse_args()

    # Service modules import this file's Request/Response as "standin".
    sys.modules.setdefault("standin", sys.modules[__name__])
    app = App()
    load_services(app, args.services)

    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.app = app
    if args.tls:
        import ssl
        ca_cert, cert, key = make_certificates(args.cert_dir or "standin-certs")
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        print("CA", ca_cert, flush=True)
    print("PORT", server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
