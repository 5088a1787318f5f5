#!/usr/bin/env python3
"""A flood of coloured game text with tagged records in it, paced like a busy
server: not a test, a measurement.

The scripted TLS test server sends --megabytes MiB of coloured 80-column lines
over --seconds seconds with --records-per-second records spread through them
(every record kind the client handles, with valid payloads: health, experience,
enemy, combat, sky, icons, exits, map, area, wall bumps, sounds, hint and
function-key buttons, colour flashes, ping answers, popup and channel
diversions, installation ids), then a login record. The client runs under a
private Xvfb with SKIFF_PAINT_TRACE set, as in flood_bench.py.

Nothing lost: every record's effect is looked for at the end. The login gets
its status report; the client is then told to quit like a player would
("//quit"), and its files must hold the last installation id of the flood
(settings.conf), the character's file and the character as the current one
(vellmoor.cfg), with every popup window the flood defined. No freeze: the
longest wait from read text to its paint, counted as flood_bench.py counts it
(goal at most 40 ms). Also reported: the client's memory at the end (resident
and peak) beside the lines it stores, and its CPU time.

Usage: record_flood_bench.py [--client build/release/skiff] [--display :78]
                             [--megabytes 100] [--seconds 60]
                             [--records-per-second 1000] [--keep]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

BENCH_DIR = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(BENCH_DIR)
sys.path.insert(0, BENCH_DIR)
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))
from flood_bench import (IDENT, PAINT_GAP_GOAL, STATUS, paint_figures, print_paint_figures,  # noqa: E402
                         private_display, read_trace, read_waits, received_lines, start_client, start_server,
                         stop, time_flood)
from record_flood import NAME, WRITES_PER_SECOND, effects_missing, make_blocks, record  # noqa: E402

def status_value(pid, field):
    """A /proc status figure in kB (VmRSS, VmHWM)."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def quit_like_a_player(pid, env):
    """Types "//quit" into the client's window, so it saves what it keeps."""
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid), "--name",
                             "^Vellmoor"], env=env, capture_output=True, text=True, timeout=30).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=False)
    subprocess.run(["xdotool", "type", "--delay", "20", "//quit"], env=env, check=True)
    subprocess.run(["xdotool", "key", "Return"], env=env, check=True)


def run(args, certs, root):
    blocks, record_count, text_lines, expected = make_blocks(args.seconds, args.megabytes,
                                                              args.records_per_second)
    steps = [{"expect": IDENT.pattern, "timeout": 30},
             {"send_paced": blocks, "per_second": WRITES_PER_SECOND, "count": len(blocks)},
             {"send": record("login", NAME)},
             {"expect": STATUS.pattern, "timeout": 120},
             {"wait_close": 120}]
    server, received, port = start_server(certs, root, steps)
    client = None
    try:
        client, trace, env = start_client(args.client, args.display, certs, root, port)
        start, end, cpu = time_flood(client, received, args.seconds * 3 + 120)
        resident, peak = status_value(client.pid, "VmRSS"), status_value(client.pid, "VmHWM")
        quit_like_a_player(client.pid, env)
        exit_code = client.wait(60)
        paints, reads = read_trace(trace, start, end)
        waits = sorted(read_waits(paints.get("brel_textctrl", []), reads, end))
        return {
            "bytes": sum(len(b) for b in blocks), "records": record_count, "text_lines": text_lines,
            "seconds": end - start, "cpu": cpu, "resident": resident, "peak": peak,
            "paint": paint_figures(paints, reads, start, end), "waits": waits, "exit": exit_code,
            "missing": effects_missing(root, expected),
            "server": [l for l in received_lines(os.path.join(root, "server.log")) if "paced" in l],
        }
    finally:
        stop(client, server)


def report(r):
    print("flood %.1f MiB of text and records, %d records, %d text lines, in %.1f s" %
          (r["bytes"] / 1048576.0, r["records"], r["text_lines"], r["seconds"]))
    for line in r["server"]:
        print("  server: " + line.split(": ", 1)[-1])
    print("  client CPU %.1f s; load average %.1f" % (r["cpu"], os.getloadavg()[0]))
    print_paint_figures(*r["paint"])
    waits = r["waits"]
    if waits:
        over = sum(1 for w in waits if w > PAINT_GAP_GOAL)
        print("  reading runs: %d; waits: median %.0f ms, 99th percentile %.0f ms, over %.0f ms: %d" %
              (len(waits), waits[len(waits) // 2], waits[int(len(waits) * 0.99)], PAINT_GAP_GOAL, over))
    print("  memory at the end: %.0f MiB resident (peak %.0f MiB) for %d stored lines, %.0f bytes a line" %
          (r["resident"] / 1024.0, r["peak"] / 1024.0, r["text_lines"], r["resident"] * 1024.0 / r["text_lines"]))
    print("  client exit code %s; nothing lost: %s" %
          (r["exit"], "yes" if not r["missing"] else "NO, missing " + ", ".join(r["missing"])))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--client", default=os.path.join(SOURCE_DIR, "build", "release", "skiff"))
    parser.add_argument("--display", default=":78")
    parser.add_argument("--megabytes", type=float, default=100, help="MiB of text")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--records-per-second", type=float, default=1000)
    parser.add_argument("--keep", action="store_true", help="keep the run directory")
    args = parser.parse_args()

    with private_display(args.display) as certs:
        root = tempfile.mkdtemp(prefix="skiff-record-flood-")
        try:
            report(run(args, certs, root))
        finally:
            if args.keep:
                print("kept", root)
            else:
                shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
