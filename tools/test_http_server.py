#!/usr/bin/env python3
"""A small HTTP/1.1 host on loopback for tests, benchmarks and the demo soundpack.

Usage:
  test_http_server.py --root DIR [--port 0] [--port-file FILE] [--record FILE]

It serves the files under DIR. For a request path P (percent escapes decoded,
no query), the first of these that exists answers:
  DIR/P.raw      its bytes are sent exactly as they are, then the connection
                 closes (scripted responses: odd headers, chunking, cut bodies)
  DIR/P.stall    its bytes are sent, then the server sends nothing more and
                 keeps the connection open until the client closes it
  DIR/P.endless  a 200 response without a length whose body never ends
  DIR/P          a 200 response with Content-Length and the file's bytes
Anything else gets a 404. Paths that leave DIR are refused with a 404.

The host listens on 127.0.0.1, prints "PORT <n>" on stdout and, with
--port-file, writes the port to that file (atomically) once it listens. With
--record, the head of every request (request line and headers) is appended to
that file as it arrives, followed by an empty line.
"""

import argparse
import os
import socket
import socketserver
import sys
import threading
import urllib.parse

BLOCK = 65536


def log(text):
    sys.stderr.write("test_http_server: %s\n" % text)
    sys.stderr.flush()


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        sock = self.request
        head = b""
        while b"\r\n\r\n" not in head and b"\n\n" not in head:
            data = sock.recv(BLOCK)
            if not data:
                return
            head += data
            if len(head) > 1 << 20:
                return
        self.server.record(head.split(b"\r\n\r\n")[0].split(b"\n\n")[0] + b"\n\n")
        request_line = head.split(b"\n", 1)[0].decode("latin-1").strip()
        parts = request_line.split(" ")
        if len(parts) < 2:
            return
        path = urllib.parse.unquote(parts[1].split("?", 1)[0], encoding="latin-1")
        local = self.server.local_path(path)
        try:
            self.answer(sock, local)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def answer(self, sock, local):
        if local and os.path.isfile(local + ".raw"):
            with open(local + ".raw", "rb") as f:
                sock.sendall(f.read())
        elif local and os.path.isfile(local + ".stall"):
            with open(local + ".stall", "rb") as f:
                sock.sendall(f.read())
            sock.settimeout(300)
            while sock.recv(BLOCK):
                pass
        elif local and os.path.isfile(local + ".endless"):
            sock.sendall(b"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")
            block = b"x" * BLOCK
            for _ in range((1 << 30) // BLOCK):
                sock.sendall(block)
        elif local and os.path.isfile(local):
            size = os.path.getsize(local)
            sock.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n"
                         b"Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n" % size)
            with open(local, "rb") as f:
                if size:
                    sock.sendfile(f)
        else:
            body = b"not found\n"
            sock.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(body) + body)
        sock.shutdown(socket.SHUT_WR)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, root, port, record_path):
        super().__init__(("127.0.0.1", port), Handler)
        self.root = os.path.realpath(root)
        self.record_path = record_path
        self.lock = threading.Lock()

    def local_path(self, path):
        candidate = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if candidate != self.root and not candidate.startswith(self.root + os.sep):
            return None
        return candidate

    def record(self, head):
        if not self.record_path:
            return
        with self.lock, open(self.record_path, "ab") as f:
            f.write(head)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file")
    parser.add_argument("--record")
    args = parser.parse_args()
    server = Server(args.root, args.port, args.record)
    port = server.server_address[1]
    if args.port_file:
        with open(args.port_file + ".part", "w") as f:
            f.write("%d\n" % port)
        os.replace(args.port_file + ".part", args.port_file)
    print("PORT %d" % port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
