#!/usr/bin/env python3
"""Serves a directory of sound files as a soundpack over HTTP on loopback.

Usage:
  demo_soundpack_host.py --sounds DIR [--prefix demo] [--port 0] [--port-file FILE]

Every file of DIR (subdirectories included) is published as
/soundpack/PREFIX/<relative name>, and /soundpack/file_manifest_audio.txt.gz
lists them, one "sha256 size name" line each, gzip-compressed: the list the
client's soundpack updater fetches. The files are copied into a private
directory first, so the served pack does not change while it is served.
The host itself is tools/test_http_server.py; "PORT <n>" goes to stdout.
"""

import argparse
import gzip
import hashlib
import os
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_http_server  # noqa: E402


def build_pack(sounds, prefix, root):
    pack = os.path.join(root, "soundpack")
    os.makedirs(pack, exist_ok=True)
    lines = ["# demo soundpack"]
    if os.path.isdir(sounds):
        for folder, _, files in sorted(os.walk(sounds)):
            for name in sorted(files):
                source = os.path.join(folder, name)
                relative = os.path.relpath(source, sounds).replace(os.sep, "/")
                published = (prefix + "/" + relative) if prefix else relative
                target = os.path.join(pack, published)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(source, target)
                with open(target, "rb") as f:
                    data = f.read()
                lines.append("%s %d %s" % (hashlib.sha256(data).hexdigest(), len(data), published))
    else:
        test_http_server.log("no sounds in %s, serving an empty list" % sounds)
    with open(os.path.join(pack, "file_manifest_audio.txt.gz"), "wb") as f:
        f.write(gzip.compress(("\n".join(lines) + "\n").encode()))
    return len(lines) - 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sounds", required=True)
    parser.add_argument("--prefix", default="demo")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file")
    args = parser.parse_args()
    # A plain kill still removes the private copy.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    with tempfile.TemporaryDirectory(prefix="skiff-soundpack-") as root:
        count = build_pack(args.sounds, args.prefix.strip("/"), root)
        test_http_server.log("serving %d sound files" % count)
        server = test_http_server.Server(root, args.port, None)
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
        finally:
            server.server_close()


if __name__ == "__main__":
    main()
