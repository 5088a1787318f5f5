#!/usr/bin/env python3
"""Makes the desktop icons from the window icon's pixel art.

The drawing lives once, in src/app/brel_icon.cpp (rows of palette keys and the
palette); this reads it from there so the menu, the dock and the window show the
same picture. Writes OUT/hicolor/NxN/apps/NAME.png for every size and
OUT/hicolor/scalable/apps/NAME.svg.

usage: make_icons.py SOURCE OUT --sizes 16 32 ... [--name skiff]
"""

import argparse
import os
import re
import struct
import sys
import zlib


def read_drawing(path):
    """Returns (rows, palette): rows of keys and {key: (r, g, b, a)}."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"icon_rows\[[^\]]*\]\s*=\s*\{(.*?)\};", text, re.S)
    if not block:
        sys.exit("make_icons: no icon_rows in %s" % path)
    rows = re.findall(r'"([^"]*)"', block.group(1))
    palette = {}
    for key, r, g, b, a in re.findall(r"\{'(.)',\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\}", text):
        palette[key] = (int(r), int(g), int(b), int(a))
    size = len(rows)
    if size == 0 or any(len(row) != size for row in rows):
        sys.exit("make_icons: the drawing in %s is not square" % path)
    unknown = {key for row in rows for key in row} - set(palette)
    if unknown:
        sys.exit("make_icons: keys without a colour in %s: %s" % (path, "".join(sorted(unknown))))
    return rows, palette


def resample(rows, palette, size):
    """Area-weighted scaling with premultiplied alpha: whole-number enlargements
    keep every pixel sharp, reductions average what each target pixel covers."""
    source = len(rows)
    scale = source / size

    def spans(index):
        start, end = index * scale, (index + 1) * scale
        first = int(start)
        result = []
        for s in range(first, min(source, int(end) + 1)):
            overlap = min(end, s + 1) - max(start, s)
            if overlap > 1e-9:
                result.append((s, overlap))
        return result

    column_spans = [spans(x) for x in range(size)]
    pixels = []
    for y in range(size):
        row_span = spans(y)
        line = []
        for x in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy, wy in row_span:
                for sx, wx in column_spans[x]:
                    r, g, b, a = palette[rows[sy][sx]]
                    weight = wx * wy * a / 255.0
                    total[0] += r * weight
                    total[1] += g * weight
                    total[2] += b * weight
                    total[3] += wx * wy * a
            area = scale * scale
            alpha = total[3] / area
            if alpha < 0.5:
                line.append((0, 0, 0, 0))
                continue
            coverage = alpha / 255.0 * area
            line.append(tuple(min(255, int(round(c / coverage))) for c in total[:3]) + (int(round(alpha)),))
        pixels.append(line)
    return pixels


def png_bytes(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for pixel in line for v in pixel) for line in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg_text(rows, palette):
    """One path per colour, made of the drawing's horizontal runs."""
    size = len(rows)
    runs = {}
    for y, row in enumerate(rows):
        x = 0
        while x < size:
            key = row[x]
            end = x
            while end < size and row[end] == key:
                end += 1
            if palette[key][3] > 0:
                runs.setdefault(key, []).append("M%d %dh%dv1h-%dz" % (x, y, end - x, end - x))
            x = end
    paths = []
    for key in sorted(runs, key=lambda k: next(i for i, row in enumerate(rows) if k in row)):
        r, g, b, a = palette[key]
        opacity = "" if a == 255 else ' fill-opacity="%.3f"' % (a / 255.0)
        paths.append('  <path fill="#%02x%02x%02x"%s d="%s"/>' % (r, g, b, opacity, "".join(runs[key])))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 %d %d" '
            'shape-rendering="crispEdges">\n%s\n</svg>\n' % (size, size, "\n".join(paths)))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("--name", default="skiff")
    parser.add_argument("--sizes", type=int, nargs="+", required=True)
    args = parser.parse_args()
    rows, palette = read_drawing(args.source)
    for size in args.sizes:
        write(os.path.join(args.out, "hicolor", "%dx%d" % (size, size), "apps", args.name + ".png"),
              png_bytes(resample(rows, palette, size)))
    write(os.path.join(args.out, "hicolor", "scalable", "apps", args.name + ".svg"),
          svg_text(rows, palette).encode("utf-8"))


if __name__ == "__main__":
    main()
