"""Runs the real skiff binary under X against the scripted TLS test server.

A test builds a script of server steps, starts both programs in a private
home directory and then drives the client with xdotool, asserting on what the
server received, on the files written and on screenshots.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

SOURCE_DIR = os.environ.get("SKIFF_TEST_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
BINARY_DIR = os.environ.get("SKIFF_TEST_BINARY_DIR", os.path.join(SOURCE_DIR, "build", "test"))
SKIFF = os.path.join(BINARY_DIR, "skiff")
SERVER = os.path.join(SOURCE_DIR, "tools", "test_game_server.py")
MAKE_CERTS = os.path.join(SOURCE_DIR, "tools", "make_test_certs.sh")

_certs_dir = None


def certificates():
    """One set of throw-away certificates for the whole test process."""
    global _certs_dir
    if _certs_dir is None:
        _certs_dir = tempfile.mkdtemp(prefix="skiff-e2e-certs-")
        subprocess.run(["bash", MAKE_CERTS, _certs_dir], check=True)
    return _certs_dir


def wait_until(predicate, timeout, interval=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    return predicate()


class Session:
    """One test server and one client in a private home directory."""

    def __init__(self, steps, cert="server", client_args=(), files=None, env=None, server_args=()):
        """files: {path below the private root: contents (text or bytes)} written before the
        client starts; env: further environment settings of the client; server_args: further
        options of the test server (--silent, --plain)."""
        self.root = tempfile.mkdtemp(prefix="skiff-e2e-")
        self.home = os.path.join(self.root, "home")
        for sub in ("home", "config", "state", "tmp"):
            os.makedirs(os.path.join(self.root, sub))
        for path, contents in (files or {}).items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb" if isinstance(contents, bytes) else "w") as f:
                f.write(contents)
        self.record = os.path.join(self.root, "received.txt")
        self.port_file = os.path.join(self.root, "port")
        script = os.path.join(self.root, "script.json")
        with open(script, "w") as f:
            json.dump(steps, f)
        certs = certificates()
        self.server = subprocess.Popen(
            ["python3", SERVER, "--cert", os.path.join(certs, cert + ".pem"), "--key",
             os.path.join(certs, cert + ".key"), "--script", script, "--record", self.record,
             "--port-file", self.port_file, "--linger", "60", *server_args],
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.root, "server.log"), "w"))
        if not wait_until(lambda: os.path.exists(self.port_file), 10):
            raise RuntimeError("test server did not start")
        with open(self.port_file) as f:
            self.port = int(f.read().strip())
        self.env = dict(os.environ,
                        HOME=self.home,
                        XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                        XDG_STATE_HOME=os.path.join(self.root, "state"),
                        TMPDIR=os.path.join(self.root, "tmp"),
                        SKIFF_SERVER_HOST="localhost",
                        SKIFF_SERVER_PORT=str(self.port),
                        SKIFF_CA_FILE=os.path.join(certs, "ca.pem"),
                        ASAN_OPTIONS="detect_leaks=0")
        self.env.update(env or {})
        self.client_log = open(os.path.join(self.root, "client.log"), "w")
        self.client_args = client_args
        self.client = None
        self.start_client()

    def start_client(self):
        self.client = subprocess.Popen([SKIFF, *self.client_args], env=self.env, stdout=self.client_log,
                                       stderr=subprocess.STDOUT)
        self.window = None

    def restart_client(self):
        """Ends the client at once (as a crash or a power cut would) and starts it again
        in the same home: only what it saved before survives."""
        self.client.send_signal(signal.SIGKILL)
        self.client.wait()
        self.start_client()

    # --- what the server saw ---
    def received(self):
        try:
            with open(self.record, "rb") as f:
                return f.read().decode("latin-1").splitlines()
        except FileNotFoundError:
            return []

    def wait_received(self, pattern, timeout=15):
        regex = re.compile(pattern)
        found = wait_until(lambda: [line for line in self.received() if regex.search(line)], timeout)
        if not found:
            raise AssertionError("server never received %r; got %r" % (pattern, self.received()))
        return found

    # --- the client's window ---
    def find_window(self, timeout=20):
        def search():
            result = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--all", "--pid",
                                     str(self.client.pid), "--name", "^Vellmoor"],
                                    capture_output=True, text=True, timeout=timeout)
            ids = result.stdout.split()
            return ids[0] if ids else None
        self.window = wait_until(search, timeout, 0.2)
        if not self.window:
            raise AssertionError("no client window")
        return self.window

    def window_title(self):
        return subprocess.run(["xdotool", "getwindowname", self.find_window()], capture_output=True,
                              text=True).stdout.strip()

    def type_line(self, text):
        window = self.find_window()
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)

    def key(self, *keys):
        window = self.find_window()
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        subprocess.run(["xdotool", "key", *keys], check=True)

    def screenshot(self, name):
        path = os.path.join(BINARY_DIR, "e2e-" + name + ".png")
        subprocess.run(["import", "-window", self.find_window(), path], check=True)
        return path

    def window_size(self):
        out = subprocess.run(["xdotool", "getwindowgeometry", self.find_window()], capture_output=True,
                             text=True).stdout
        width, height = re.search(r"Geometry: (\d+)x(\d+)", out).groups()
        return int(width), int(height)

    def pixel_colours(self, path):
        """Every distinct colour of a screenshot, as (r, g, b) tuples."""
        out = subprocess.run(["convert", path, "-unique-colors", "txt:-"], capture_output=True,
                             text=True).stdout
        return {tuple(int(v) for v in m.groups()) for m in re.finditer(r"srgba?\((\d+),(\d+),(\d+)", out)}

    def wait_for_screen(self, name, predicate, timeout=10):
        """Takes screenshots until predicate(colours) holds (painting trails the network);
        returns the last colours either way."""
        colours = set()
        deadline = time.monotonic() + timeout
        while True:
            colours = self.pixel_colours(self.screenshot(name))
            if predicate(colours) or time.monotonic() > deadline:
                return colours
            time.sleep(0.2)

    def debug_log(self):
        for directory in (os.path.join(self.root, "state"), self.home):
            path = os.path.join(directory, "vellmoor_skiff.txt")
            if os.path.exists(path):
                with open(path, "rb") as f:
                    return f.read().decode("latin-1")
        return ""

    def wait_exit(self, timeout=10):
        try:
            return self.client.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def close(self):
        if self.client.poll() is None:
            self.client.send_signal(signal.SIGKILL)
            self.client.wait()
        if self.server.poll() is None:
            self.server.kill()
            self.server.wait()
        self.client_log.close()
        if os.environ.get("SKIFF_KEEP_TEST_DIR"):
            print("kept", self.root)
        else:
            shutil.rmtree(self.root, ignore_errors=True)


class E2ETest(unittest.TestCase):
    def start(self, steps, **kwargs):
        session = Session(steps, **kwargs)
        self.addCleanup(session.close)
        return session
