#!/usr/bin/env python3
"""A small HTTP server for the cross-promotion tests, on a free loopback port.

    feed_server.py ROOT LOG  prints the port on its first line, then serves until killed
                             (or until the process that started it is gone); each request's
                             path is appended to the file LOG, one a line

Paths:
    /files/NAME              ROOT/NAME; in .json files "{HOST}" becomes http://127.0.0.1:PORT
    /slow/SECONDS/NAME       the same, after a pause
    /cut/NAME                promises the whole file, sends half of it and hangs up
    /redirect/NAME           302 to /files/NAME on this host
    /redirect-https/NAME     302 to the same file over https: (another scheme)
    /redirect-ftp/NAME       302 to an ftp: address
    /huge                    a body larger than the game accepts (40 MB of spaces)
"""

import http.server
import os
import sys
import threading
import time

ROOT = sys.argv[1]
LOG = sys.argv[2]
PARENT = os.getppid()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def host(self):
        return "http://127.0.0.1:%d" % self.server.server_address[1]

    def body_of(self, name):
        path = os.path.join(ROOT, name)
        if "/" in name or name.startswith(".") or not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            data = f.read()
        if name.endswith(".json"):
            data = data.replace(b"{HOST}", self.host().encode())
        return data

    def send(self, status, body=b"", headers=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with open(LOG, "a") as log:
            log.write(self.path + "\n")
        parts = self.path.lstrip("/").split("/", 2)
        kind = parts[0]
        if kind == "files" and len(parts) == 2:
            body = self.body_of(parts[1])
            return self.send(200, body) if body is not None else self.send(404, b"nope")
        if kind == "slow" and len(parts) == 3:
            time.sleep(float(parts[1]))
            body = self.body_of(parts[2])
            return self.send(200, body) if body is not None else self.send(404, b"nope")
        if kind == "cut" and len(parts) == 2:
            body = self.body_of(parts[1]) or b""
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if kind == "redirect" and len(parts) == 2:
            return self.send(302, headers=[("Location", "/files/" + parts[1])])
        if kind == "redirect-https" and len(parts) == 2:
            to = self.host().replace("http:", "https:") + "/files/" + parts[1]
            return self.send(302, headers=[("Location", to)])
        if kind == "redirect-ftp" and len(parts) == 2:
            return self.send(302, headers=[("Location", "ftp://127.0.0.1/" + parts[1])])
        if kind == "huge":
            size = 40 << 20
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            chunk = b" " * (1 << 20)
            try:
                for _ in range(size >> 20):
                    self.wfile.write(chunk)
            except OSError:
                pass
            self.close_connection = True
            return
        self.send(404, b"nope")


def watch_parent():
    # Ends with the test that started it, even when that test died without stopping it.
    while True:
        time.sleep(0.5)
        if os.getppid() != PARENT:
            os._exit(0)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
threading.Thread(target=watch_parent, daemon=True).start()
print(server.server_address[1], flush=True)
server.serve_forever()
