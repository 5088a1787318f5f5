"""What an installed Skiff consists of, and small readers for the files it installs."""

import configparser
import os
import struct
import subprocess
import zlib

SOURCE_DIR = os.environ.get("SKIFF_TEST_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
BINARY_DIR = os.environ.get("SKIFF_TEST_BINARY_DIR", os.path.join(SOURCE_DIR, "build", "test"))

APP_ID = "net.vellmoor.skiff"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
DESKTOP = "share/applications/skiff.desktop"
METAINFO = "share/metainfo/%s.metainfo.xml" % APP_ID
MANUAL = "share/man/man6/skiff.6.gz"
SVG_ICON = "share/icons/hicolor/scalable/apps/skiff.svg"


def png_icon(size):
    return "share/icons/hicolor/%dx%d/apps/skiff.png" % (size, size)


# Every file below the prefix, and nothing else.
INSTALLED_FILES = {"bin/skiff", DESKTOP, METAINFO, MANUAL, SVG_ICON} | {png_icon(s) for s in ICON_SIZES}


def quiet_env(**extra):
    """The environment of a run without a display and without leak reports."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    env.update(extra)
    return env


def run_version(executable):
    return subprocess.run([executable, "--version"], env=quiet_env(), capture_output=True, text=True,
                          timeout=60)


def read_desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def files_below(root):
    found = set()
    for directory, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(directory, name), root))
    return found


def read_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGBA PNG without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    offset, idat, header = 8, b"", None
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[offset + 8 + length:offset + 12 + length])[0]:
            raise ValueError("%s: bad checksum in %r" % (path, kind))
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        offset += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError("%s: not 8-bit RGBA" % path)
    raw = zlib.decompress(idat)
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                nearest = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
                line[i] = (line[i] + nearest) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return width, height, rows
