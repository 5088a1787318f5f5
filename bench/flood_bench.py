#!/usr/bin/env python3
"""Flood throughput of the real client: not a test, a measurement.

Runs the Release client under a private Xvfb against the scripted TLS test
server, which sends a coloured flood (80-column lines, a colour change every
few words, an hp record every 20 lines) and then a login record. The client
answers the login with its status report on the next tick; the time from the
identification line to that report gives the throughput.

The client is started with SKIFF_PAINT_TRACE set, so every paint of its own
windows and every reading run that got data is written to stderr with the
monotonic clock's time. Reported for the main text control: the longest gap
between paints during the flood (edges included, so also time before the first
data arrived) and the longest any read text waited for the next paint, which
is the figure held to the goal: while data flows the window must repaint at
least every 40 ms.

Usage: flood_bench.py [--client build/release/skiff] [--megabytes 50]
                      [--display :77] [--runs 1]
"""

import argparse
import bisect
import contextlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))
from e2e_lib import wait_until  # noqa: E402
from record_flood import coloured_line  # noqa: E402
SERVER = os.path.join(SOURCE_DIR, "tools", "test_game_server.py")
MAKE_CERTS = os.path.join(SOURCE_DIR, "tools", "make_test_certs.sh")
IDENT = re.compile(r"^_Skiff \S+ 1\.095-w32-test2$")
STATUS = re.compile(r"^sklstatus ")
THROUGHPUT_GOAL = 40.0  # MB/s
PAINT_GAP_GOAL = 40.0   # ms


def flood_block():
    """Twenty coloured 80-column lines and one hp record."""
    colours = ["\x1b[0m", "\x1b[1;33m", "\x1b[32m", "\x1b[1;31m", "\x1b[36m"]
    seed = 12345
    lines = []
    for _ in range(20):
        line, seed = coloured_line(seed, colours)
        lines.append(line)
    return "".join(lines) + ";shp;412 500 80 100 210 210;ehp;"


def received_lines(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("latin-1").splitlines()
    except FileNotFoundError:
        return []


def cpu_seconds(pid):
    """User plus system CPU time of a process so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def read_trace(trace_path, start, end):
    """Paint times per window and the times of reading runs, inside [start, end] (seconds)."""
    paints, reads = {}, []
    with open(trace_path, "rb") as f:
        for raw in f:
            m = re.match(rb"^(paint|read) (\d+\.\d+) (.*)$", raw.strip())
            if not m or not start <= float(m.group(2)) <= end:
                continue
            if m.group(1) == b"paint":
                paints.setdefault(m.group(3).decode(), []).append(float(m.group(2)))
            else:
                reads.append(float(m.group(2)))
    return paints, reads


def read_waits(paint_times, reads, end):
    """How long each reading run's text waited for the next paint (ms). The last
    run holds the login record, whose handling (character settings, fonts, a
    relayout of the whole scrollback) is no flood work: the flood ends where that
    run begins, when the run before ends."""
    flood_end = reads[-2] if len(reads) >= 2 else end
    waits = []
    for r in reads[:-2]:
        index = bisect.bisect_left(paint_times, r)
        paint = paint_times[index] if index < len(paint_times) else end
        waits.append((min(paint, flood_end) - r) * 1000.0)
    return waits


def paint_figures(paints, reads, start, end):
    """For each window: paints, the longest gap between paints (from the first
    read text to the end) and the longest a reading run's text waited for the next
    paint (ms). A gap while no data came in needs no paint; the wait does not
    count those. Also the length of the last reading run (ms)."""
    figures = {}
    # Before the first text arrives there is nothing new to paint.
    first = reads[0] if reads else start
    for name, ts in paints.items():
        points = [first] + [t for t in ts if t >= first] + [end]
        gap = max(b - a for a, b in zip(points, points[1:]))
        figures[name] = (len(ts), gap * 1000.0, max(read_waits(ts, reads, end), default=0.0))
    last_run = (reads[-1] - reads[-2]) * 1000.0 if len(reads) >= 2 else 0.0
    return figures, last_run


def start_server(certs, root, steps):
    """The scripted test server playing steps, in root's private directories: (process, record path, port)."""
    script = os.path.join(root, "script.json")
    with open(script, "w") as f:
        json.dump(steps, f)
    record = os.path.join(root, "received.txt")
    port_file = os.path.join(root, "port")
    for sub in ("home", "config", "state", "tmp"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    server = subprocess.Popen(
        [sys.executable, SERVER, "--cert", os.path.join(certs, "server.pem"), "--key",
         os.path.join(certs, "server.key"), "--script", script, "--record", record, "--port-file", port_file,
         "--linger", "5"],
        stdout=subprocess.DEVNULL, stderr=open(os.path.join(root, "server.log"), "w"))
    if not wait_until(lambda: os.path.exists(port_file), 10, 0.01):
        stop(server)
        raise RuntimeError("test server did not start")
    with open(port_file) as f:
        return server, record, f.read().strip()


def start_client(client, display, certs, root, port):
    """The client with paint tracing on, in root's private home: (process, trace path, environment)."""
    env = dict(os.environ, DISPLAY=display, HOME=os.path.join(root, "home"),
               XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_STATE_HOME=os.path.join(root, "state"),
               TMPDIR=os.path.join(root, "tmp"), SKIFF_SERVER_HOST="localhost", SKIFF_SERVER_PORT=port,
               SKIFF_CA_FILE=os.path.join(certs, "ca.pem"), SKIFF_PAINT_TRACE="1")
    trace = os.path.join(root, "client.log")
    process = subprocess.Popen([client], env=env, stdout=subprocess.DEVNULL, stderr=open(trace, "w"))
    return process, trace, env


def stop(*processes):
    for process in processes:
        if process and process.poll() is None:
            process.kill()
            process.wait()


@contextlib.contextmanager
def private_display(display):
    """A private Xvfb on display and a fresh set of test certificates (their directory)."""
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    certs = tempfile.mkdtemp(prefix="skiff-flood-certs-")
    try:
        time.sleep(1)
        if xvfb.poll() is not None:
            sys.exit("Xvfb %s did not start (display in use?)" % display)
        subprocess.run(["bash", MAKE_CERTS, certs], check=True)
        yield certs
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(certs, ignore_errors=True)


def print_paint_figures(gaps, last_run):
    main_text = gaps.get("brel_textctrl")
    if main_text:
        paints, gap, wait = main_text
        print("  main text paints: %d, longest gap %.0f ms; longest wait from a read to the next paint "
              "%.0f ms (goal <= %.0f ms) %s" %
              (paints, gap, wait, PAINT_GAP_GOAL, "met" if wait <= PAINT_GAP_GOAL else "MISSED"))
    else:
        print("  main text never painted during the flood (goal: every %.0f ms) MISSED" % PAINT_GAP_GOAL)
    print("  the last reading run, with the login record: up to %.0f ms" % last_run)
    for name, (paints, gap, wait) in sorted(gaps.items()):
        if name != "brel_textctrl":
            print("  %s paints: %d, longest gap %.0f ms" % (name, paints, gap))


def time_flood(client, record, timeout):
    """From the client's identification to its status report after the flood's login:
    (start, end, the client's CPU seconds in between)."""
    if not wait_until(lambda: any(IDENT.match(l) for l in received_lines(record)), 30, 0.002):
        raise RuntimeError("client never identified itself")
    start = time.monotonic()
    cpu_start = cpu_seconds(client.pid)
    if not wait_until(lambda: any(STATUS.match(l) for l in received_lines(record)), timeout, 0.002):
        raise RuntimeError("no status report after the flood")
    return start, time.monotonic(), cpu_seconds(client.pid) - cpu_start


def run_once(args, certs, root):
    block = flood_block()
    count = int(args.megabytes * 1e6) // len(block)
    flood_bytes = count * len(block)
    steps = [{"expect": IDENT.pattern, "timeout": 30},
             {"send_repeat": block, "count": count},
             {"send": ";slogin;Flood;elogin;"},
             {"expect": STATUS.pattern, "timeout": 300},
             {"wait_close": 5}]
    server, record, port = start_server(certs, root, steps)
    client = None
    try:
        client, trace, _ = start_client(args.client, args.display, certs, root, port)
        start, end, cpu = time_flood(client, record, 300)
        with open(os.path.join(root, "interval.txt"), "w") as f:
            f.write("%.6f %.6f\n" % (start, end))
        paints, reads = read_trace(trace, start, end)
        return flood_bytes, end - start, cpu, paint_figures(paints, reads, start, end)
    finally:
        stop(client, server)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--client", default=os.path.join(SOURCE_DIR, "build", "release", "skiff"))
    parser.add_argument("--megabytes", type=float, default=50)
    parser.add_argument("--display", default=":77")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--keep", action="store_true", help="keep the run directories")
    args = parser.parse_args()

    with private_display(args.display) as certs:
        for run in range(args.runs):
            root = tempfile.mkdtemp(prefix="skiff-flood-")
            try:
                flood_bytes, seconds, cpu, (gaps, last_run) = run_once(args, certs, root)
            finally:
                if args.keep:
                    print("kept", root)
                else:
                    shutil.rmtree(root, ignore_errors=True)
            rate = flood_bytes / 1e6 / seconds
            print("flood %.1f MB in %.2f s: %.1f MB/s (goal >= %.0f MB/s) %s" %
                  (flood_bytes / 1e6, seconds, rate, THROUGHPUT_GOAL, "met" if rate >= THROUGHPUT_GOAL else "MISSED"))
            # The machine may be shared: the client's own CPU time shows its cost apart from the load.
            print("  client CPU %.2f s: %.1f MB per CPU second; load average %.1f" %
                  (cpu, flood_bytes / 1e6 / cpu if cpu > 0 else 0.0, os.getloadavg()[0]))
            print_paint_figures(gaps, last_run)


if __name__ == "__main__":
    main()
