#!/usr/bin/env python3
"""Scripted game server for tests: TLS (or plain TCP) on a loopback port.

Usage:
  test_game_server.py --cert server.pem --key server.key --script steps.json \
      [--port 0] [--port-file FILE] [--record FILE] [--plain] [--silent] [--linger 30]
      [--tls-max 1.1] [--rcvbuf BYTES] [--mss BYTES]

Certificates come from tools/make_test_certs.sh. The server listens on 127.0.0.1,
prints "PORT <n>" on stdout and, with --port-file, writes the port number to
that file (replaced atomically) once it listens. Every line the client sends is
appended to the --record file as it arrives (bytes as received, one line per
line, flushed at once). Progress and failures go to stderr.

--silent listens but never accepts: a client's TCP connect completes in the
backlog and then nothing answers (for handshake time limits).
--plain speaks plain TCP instead of TLS.
--tls-max 1.1 speaks TLS 1.1 at most (and allows it, whatever the system's
security level), for clients that must refuse old versions.
--rcvbuf BYTES and --mss BYTES make the receive buffer and the segment size
of accepted connections small, so a "stall" soon leaves the client's data
waiting on its side (the client's kernel sizes its send buffer by segments).

The script is a JSON list of steps, run in order on the current connection.
The first connection is accepted before the first step. A connection whose TLS
handshake fails is logged and the next one is awaited.
  {"send": "text"}                 one write; characters U+0000..U+00FF are bytes
  {"send_hex": "3b73..."}          one write of raw bytes
  {"send_parts": ["a", "b"], "gap": 0.05}
                                   each part its own write (own TLS record)
  {"send_repeat": "text", "count": 1000}
                                   the text count times, in large writes
  {"send_paced": ["block", ...], "per_second": 50, "count": 3000}
                                   count writes of the blocks in turn, on a fixed
                                   schedule of per_second writes a second (a late
                                   write goes at once); records what arrives between
                                   writes and logs the time taken
  {"expect": "regex", "timeout": 10}
                                   wait for a received line (after the last
                                   matched one) matching the regex; exit 3 if none
  {"sleep": 0.5}                   pause, still recording what arrives
  {"stall": 5}                     neither send nor read for that long
  {"wait_close": 10}               wait until the client closes the connection
  {"close": true}                  clean close: TLS close message, then FIN
  {"reset": true}                  abortive close (SO_LINGER 0: the peer sees RST)
  {"accept": true}                 accept the next connection
After the last step the server waits up to --linger seconds for the client to
close, then exits 0.
"""

import argparse
import json
import os
import re
import socket
import ssl
import struct
import sys
import time
import warnings


def log(text):
    sys.stderr.write("test_game_server: %s\n" % text)
    sys.stderr.flush()


class Connection:
    """One accepted client; reading and writing happen on the script's thread only."""

    def __init__(self, sock, recorder):
        self.sock = sock
        self.recorder = recorder
        self.partial = b""
        self.lines = []
        self.cursor = 0
        self.closed_by_client = False
        self.sock.settimeout(0.05)

    def pump(self, seconds):
        """Records what arrives for up to seconds; stops early when the client closes."""
        deadline = time.monotonic() + seconds
        while not self.closed_by_client:
            # Never block past the deadline: paced sending depends on it.
            self.sock.settimeout(min(0.05, max(0.001, deadline - time.monotonic())))
            try:
                data = self.sock.recv(65536)
            except (socket.timeout, ssl.SSLWantReadError, BlockingIOError):
                data = None
            except (ssl.SSLError, OSError) as error:
                log("receive failed: %s" % error)
                data = b""
            if data == b"":
                self.closed_by_client = True
                self.flush_partial()
            elif data:
                self.take(data)
                continue
            if time.monotonic() >= deadline:
                break

    def take(self, data):
        self.partial += data
        while b"\n" in self.partial:
            line, self.partial = self.partial.split(b"\n", 1)
            self.record(line)

    def flush_partial(self):
        if self.partial:
            self.record(self.partial)
            self.partial = b""

    def record(self, line):
        self.lines.append(line)
        if self.recorder:
            self.recorder.write(line + b"\n")
            self.recorder.flush()

    def send(self, data):
        self.sock.settimeout(30)
        try:
            self.sock.sendall(data)
        finally:
            self.sock.settimeout(0.05)

    def expect(self, pattern, timeout):
        regex = re.compile(pattern.encode("latin-1"))
        deadline = time.monotonic() + timeout
        while True:
            while self.cursor < len(self.lines):
                line = self.lines[self.cursor]
                self.cursor += 1
                if regex.search(line):
                    return True
            if self.closed_by_client or time.monotonic() >= deadline:
                return False
            self.pump(0.05)

    def close_cleanly(self):
        self.closed_by_client = True
        if isinstance(self.sock, ssl.SSLSocket):
            self.sock.settimeout(1.0)
            try:
                raw = self.sock.unwrap()
                raw.close()
                return
            except (ssl.SSLError, OSError):
                pass
        self.shutdown_and_close()

    def shutdown_and_close(self):
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()

    def reset(self):
        self.closed_by_client = True
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.sock.close()


def write_port_file(path, port):
    temporary = path + ".tmp"
    with open(temporary, "w") as out:
        out.write("%d\n" % port)
    os.replace(temporary, path)


def accept(listener, context, recorder):
    while True:
        client, address = listener.accept()
        if context is None:
            log("accepted %s:%d (plain)" % address)
            return Connection(client, recorder)
        client.settimeout(10)
        try:
            tls = context.wrap_socket(client, server_side=True)
        except (ssl.SSLError, OSError) as error:
            log("handshake failed: %s" % error)
            client.close()
            continue
        log("accepted %s:%d" % address)
        return Connection(tls, recorder)


def send_paced(connection, blocks, per_second, count):
    start = time.monotonic()
    latest = 0.0
    for index in range(count):
        due = start + index / per_second
        wait = due - time.monotonic()
        if wait > 0:
            connection.pump(wait)
        latest = max(latest, time.monotonic() - due)
        connection.send(blocks[index % len(blocks)])
    log("paced %d writes in %.2f s, the latest %.0f ms behind its time" %
        (count, time.monotonic() - start, latest * 1000))


def run_step(step, connection, listener, context, recorder):
    if "send" in step:
        connection.send(step["send"].encode("latin-1"))
    elif "send_hex" in step:
        connection.send(bytes.fromhex(step["send_hex"]))
    elif "send_parts" in step:
        for part in step["send_parts"]:
            connection.send(part.encode("latin-1"))
            time.sleep(step.get("gap", 0.02))
    elif "send_repeat" in step:
        block = step["send_repeat"].encode("latin-1")
        remaining = int(step["count"])
        per_write = max(1, 65536 // max(1, len(block)))
        while remaining > 0:
            count = min(per_write, remaining)
            connection.send(block * count)
            remaining -= count
    elif "send_paced" in step:
        send_paced(connection, [b.encode("latin-1") for b in step["send_paced"]], float(step["per_second"]),
                   int(step["count"]))
    elif "expect" in step:
        if not connection.expect(step["expect"], float(step.get("timeout", 10))):
            log("expected line not received: %r" % step["expect"])
            sys.exit(3)
    elif "sleep" in step:
        connection.pump(float(step["sleep"]))
    elif "stall" in step:
        time.sleep(float(step["stall"]))
    elif "wait_close" in step:
        connection.pump(float(step["wait_close"]))
    elif "close" in step:
        connection.close_cleanly()
    elif "reset" in step:
        connection.reset()
    elif "accept" in step:
        return accept(listener, context, recorder)
    else:
        log("unknown step %r" % step)
        sys.exit(2)
    return connection


def main():
    parser = argparse.ArgumentParser(description="Scripted TLS game server for tests.")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--script", help="JSON file with the list of steps")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file")
    parser.add_argument("--record")
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--linger", type=float, default=30)
    parser.add_argument("--tls-max", choices=["1.1"])
    parser.add_argument("--rcvbuf", type=int)
    parser.add_argument("--mss", type=int)
    args = parser.parse_args()

    steps = []
    if args.script:
        with open(args.script) as source:
            steps = json.load(source)
    context = None
    if not args.plain and not args.silent:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        if args.tls_max:
            with warnings.catch_warnings():
                warnings.simplefilter("ignore", DeprecationWarning)
                context.set_ciphers("DEFAULT:@SECLEVEL=0")
                context.minimum_version = ssl.TLSVersion.TLSv1
                context.maximum_version = ssl.TLSVersion.TLSv1_1

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    if args.rcvbuf:
        # Set before listening, so accepted connections start with it.
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, args.rcvbuf)
    if args.mss:
        listener.setsockopt(socket.IPPROTO_TCP, socket.TCP_MAXSEG, args.mss)
    listener.bind(("127.0.0.1", args.port))
    listener.listen(1 if args.silent else 8)
    port = listener.getsockname()[1]
    if args.port_file:
        write_port_file(args.port_file, port)
    print("PORT %d" % port, flush=True)

    if args.silent:
        while True:
            time.sleep(3600)

    recorder = open(args.record, "ab") if args.record else None
    connection = accept(listener, context, recorder)
    for step in steps:
        connection = run_step(step, connection, listener, context, recorder)
    connection.pump(args.linger)
    log("script done")


if __name__ == "__main__":
    main()
