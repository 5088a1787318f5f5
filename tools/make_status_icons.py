#!/usr/bin/env python3
"""Draws the status bar's pictures and writes them as C++ byte arrays.

The lock icon (21 x 21) and the five status icons (17 x 17): a crossed-out
sword (not wielding), a sleeping "z", a flame (burning hands), a lightning bolt
(shocking grasp) and a green skull (sickening touch). Each picture is a stack of
simple shapes sampled 4 x 4 times per pixel, so edges get soft alpha.

    tools/make_status_icons.py            # rewrites src/panels/brel_status_icons_data.cpp
    tools/make_status_icons.py --check    # exits 1 when that file is out of date
"""
import math
import os
import sys

SAMPLES = 4
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "panels",
                   "brel_status_icons_data.cpp")


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def rect(x1, y1, x2, y2):
    return lambda x, y: x1 <= x <= x2 and y1 <= y <= y2


def capsule(x1, y1, x2, y2, width):
    """A thick line with round ends."""
    dx, dy = x2 - x1, y2 - y1
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / length2))
        px, py = x1 + t * dx - x, y1 + t * dy - y
        return px * px + py * py <= (width / 2) ** 2
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def either(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def render(size, layers):
    """layers: (shape, (r, g, b)) painted in order; a colour of None cuts a hole."""
    rgb, alpha = bytearray(), bytearray()
    for py in range(size):
        for px in range(size):
            acc = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    color = None
                    for shape, c in layers:
                        if shape(x, y):
                            color = c
                    if color is not None:
                        covered += 1
                        for i in range(3):
                            acc[i] += color[i]
            if covered:
                rgb += bytes(round(acc[i] / covered) for i in range(3))
            else:
                rgb += bytes(3)
            alpha.append(round(255 * covered / (SAMPLES * SAMPLES)))
    return bytes(rgb), bytes(alpha)


def lock_icon():
    silver, shade = (214, 218, 228), (140, 146, 160)
    gold, gold_edge, hole = (236, 188, 48), (168, 116, 20), (40, 26, 6)
    shackle = either(both(ring(10.5, 8.5, 6.2, 3.6), rect(0, 0, 21, 9)),
                     rect(4.3, 8.5, 6.9, 11), rect(14.1, 8.5, 16.7, 11))
    return render(21, [
        (shackle, shade),
        (either(both(ring(10.5, 8.5, 5.6, 4.2), rect(0, 0, 21, 9)), rect(4.9, 8.5, 6.3, 11),
                rect(14.7, 8.5, 16.1, 11)), silver),
        (rect(3.0, 10.0, 18.0, 20.0), gold_edge),
        (rect(4.0, 11.0, 17.0, 19.0), gold),
        (either(circle(10.5, 14.0, 1.9), polygon([(9.6, 14.5), (11.4, 14.5), (12.0, 18.0), (9.0, 18.0)])), hole),
    ])


def no_weapon_icon():
    steel, hilt, red = (220, 224, 235), (170, 120, 50), (235, 40, 40)
    return render(17, [
        (capsule(5.5, 11.5, 13.0, 4.0, 2.4), steel),
        (capsule(3.6, 9.6, 7.4, 13.4, 2.0), hilt),
        (capsule(2.6, 14.4, 5.0, 12.0, 2.0), hilt),
        (ring(8.5, 8.5, 8.3, 6.6), red),
        (capsule(3.0, 3.0, 14.0, 14.0, 1.9), red),
    ])


def asleep_icon():
    blue, pale = (120, 190, 255), (200, 230, 255)
    big = [(8.5, 2.5, 15.0, 2.5), (15.0, 2.5, 8.5, 9.0), (8.5, 9.0, 15.0, 9.0)]
    small = [(2.0, 10.5, 6.8, 10.5), (6.8, 10.5, 2.0, 15.0), (2.0, 15.0, 6.8, 15.0)]
    return render(17, [(capsule(*s, 2.0), pale) for s in big] + [(capsule(*s, 1.6), blue) for s in small])


def flame_icon():
    red, orange, yellow = (220, 40, 10), (255, 140, 20), (255, 236, 110)
    outer = either(circle(8.5, 11.0, 5.2), polygon([(3.6, 10.0), (8.5, 0.6), (13.4, 10.0)]))
    middle = either(circle(8.5, 12.0, 3.8), polygon([(4.9, 11.6), (8.8, 3.8), (12.1, 11.6)]))
    inner = either(circle(8.5, 13.0, 2.0), polygon([(6.6, 12.6), (8.5, 7.6), (10.4, 12.6)]))
    return render(17, [(outer, red), (middle, orange), (inner, yellow)])


def bolt_icon():
    edge, yellow = (60, 150, 255), (255, 244, 90)
    bolt = [(10.5, 0.5), (3.5, 9.5), (7.8, 9.5), (5.5, 16.5), (13.5, 6.8), (9.2, 6.8), (12.0, 0.5)]
    cx, cy = 8.5, 8.5
    core = [(cx + (x - cx) * 0.72, cy + (y - cy) * 0.8) for x, y in bolt]
    return render(17, [(polygon(bolt), edge), (polygon(core), yellow)])


def skull_icon():
    green, dark = (150, 225, 90), (20, 60, 10)
    skull = either(circle(8.5, 7.0, 5.8), rect(5.0, 9.0, 12.0, 15.5))
    return render(17, [
        (skull, green),
        (circle(6.2, 7.6, 1.6), dark),
        (circle(10.8, 7.6, 1.6), dark),
        (polygon([(8.5, 9.6), (7.6, 11.4), (9.4, 11.4)]), dark),
        (either(rect(6.9, 13.0, 7.5, 15.5), rect(9.5, 13.0, 10.1, 15.5), rect(5.0, 12.6, 12.0, 13.0)), dark),
    ])


def c_array(name, data, per_line=16):
    lines = []
    for i in range(0, len(data), per_line):
        lines.append("    " + ", ".join("%d" % b for b in data[i:i + per_line]) + ",")
    return "const unsigned char %s[%d] = {\n%s\n};\n" % (name, len(data), "\n".join(lines))


def generate():
    lock = lock_icon()
    icons = [no_weapon_icon(), asleep_icon(), flame_icon(), bolt_icon(), skull_icon()]
    parts = [
        "// Generated by tools/make_status_icons.py; edit that script, not this file.\n",
        '#include "panels/brel_status_icons.h"\n\n',
        c_array("brel_lock_icon_rgb", lock[0]), c_array("brel_lock_icon_alpha", lock[1]),
    ]
    for i, (rgb, alpha) in enumerate(icons):
        parts.append(c_array("brel_status_icon_%d_rgb" % i, rgb))
        parts.append(c_array("brel_status_icon_%d_alpha" % i, alpha))
    parts.append("\nconst unsigned char *const brel_status_icon_rgb[5] = {\n    %s};\n" %
                 ", ".join("brel_status_icon_%d_rgb" % i for i in range(5)))
    parts.append("const unsigned char *const brel_status_icon_alpha[5] = {\n    %s};\n" %
                 ", ".join("brel_status_icon_%d_alpha" % i for i in range(5)))
    return "".join(parts)


def main():
    text = generate()
    if "--check" in sys.argv[1:]:
        with open(OUT) as f:
            sys.exit(0 if f.read() == text else 1)
    with open(OUT, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
