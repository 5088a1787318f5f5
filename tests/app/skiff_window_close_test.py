#!/usr/bin/env python3
"""Starts the real client under X, finds its main window, takes a screenshot and
closes the window the way a window manager does (a WM_DELETE_WINDOW message).
The client must leave with exit status 0 within a second of the close."""
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time

CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_delete_window(window_id):
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("cannot open the X display")
    event = XEvent()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window_id
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window_id, 0, NO_EVENT_MASK, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def find_window(process, title, deadline):
    while time.monotonic() < deadline:
        if process.poll() is not None:
            return None
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name", title],
                               capture_output=True, text=True)
        ids = found.stdout.split()
        if ids:
            return int(ids[0])
        time.sleep(0.1)
    return None


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: skiff_window_close_test.py SKIFF_BINARY SCREENSHOT_PATH")
    binary, screenshot = sys.argv[1], sys.argv[2]
    xvfb = None
    if not os.environ.get("DISPLAY"):
        os.environ["DISPLAY"] = ":%d" % (500 + os.getpid() % 400)
        xvfb = subprocess.Popen(["Xvfb", os.environ["DISPLAY"], "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket_path = "/tmp/.X11-unix/X" + os.environ["DISPLAY"][1:]
        deadline = time.monotonic() + 10
        while not os.path.exists(socket_path) and time.monotonic() < deadline:
            time.sleep(0.05)
    home = tempfile.mkdtemp(prefix="skiff-e2e-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config", XDG_STATE_HOME=home + "/state",
               TMPDIR=home, ASAN_OPTIONS="detect_leaks=0")
    client = subprocess.Popen([binary], env=env)
    failures = []
    try:
        window = find_window(client, "^Vellmoor$", time.monotonic() + 20)
        if window is None and client.poll() is not None:
            # A start-up crash is a failure of its own, never a reason to try again.
            failures.append("client ended with status %d before showing a window" % client.returncode)
        elif window is None:
            failures.append("no window titled Vellmoor appeared")
        else:
            geometry = subprocess.run(["xdotool", "getwindowgeometry", str(window)], capture_output=True,
                                      text=True).stdout
            if "984x728" not in geometry:
                failures.append("window geometry is not 984x728: " + geometry.strip())
            subprocess.run(["import", "-window", "root", screenshot], check=False)
            # A close request must not end the client at once: it waits nine ticks.
            send_delete_window(window)
            closed_at = time.monotonic()
            try:
                status = client.wait(timeout=1.0)
                elapsed = time.monotonic() - closed_at
                if status != 0:
                    failures.append("client exited with status %d" % status)
                print("client exited %.3f s after the close request" % elapsed)
            except subprocess.TimeoutExpired:
                failures.append("client still running one second after the close request")
    finally:
        if client.poll() is None:
            client.kill()
            client.wait()
        if xvfb:
            xvfb.kill()
        shutil.rmtree(home, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
