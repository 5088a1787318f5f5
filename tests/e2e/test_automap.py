"""The automap of the real client: the demo world's map records on screen, and
a click on the compass walking the player."""

import os
import re
import subprocess
import sys
import time
import unittest

from e2e_lib import SOURCE_DIR, E2ETest, wait_until

sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))
import demo_map  # noqa: E402
import demo_server  # noqa: E402

IDENT = r"^_Skiff "
BAKERY = "rgb(128,90,34)"  # the bakery's terrain colour, east of the town square
CELL = 11                  # the default map cell size
VIEW = 18 * CELL + 3


def colour_box(path, colour):
    """The bounding box (x, y, width, height) of the pixels of one colour, or None."""
    out = subprocess.run(["convert", path, "-fill", "black", "+opaque", colour, "-format", "%@", "info:"],
                         capture_output=True, text=True).stdout
    m = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", out)
    if not m:
        return None
    w, h, x, y = (int(v) for v in m.groups())
    return None if w * h <= 1 else (x, y, w, h)


def pixel(path, x, y):
    out = subprocess.run(["convert", path, "-crop", "1x1+%d+%d" % (x, y), "txt:-"], capture_output=True,
                         text=True).stdout
    m = re.search(r"#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})", out)
    return tuple(int(v, 16) for v in m.groups()) if m else None


def window_origin(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", window], capture_output=True, text=True).stdout
    m = re.search(r"Position: (-?\d+),(-?\d+)", out)
    return int(m.group(1)), int(m.group(2))


class AutomapTest(E2ETest):
    def test_demo_map_shows_and_compass_walks(self):
        square = demo_server.ROOMS["square"]
        records = (demo_map.map_records("square", demo_server.ROOMS) +
                   demo_map.record("dirs", "on " + demo_server.exits_word(square[2])))
        s = self.start([{"expect": IDENT}, {"send": records}, {"expect": "^north$"},
                        {"send": demo_map.walkfail_record("north")}, {"wait_close": 60}])
        s.wait_received(IDENT)
        window = s.find_window()
        box = wait_until(lambda: colour_box(s.screenshot("automap"), BAKERY), 15, 0.2)
        self.assertIsNotNone(box, "the bakery's terrain never appeared")
        # The bakery is one room (two cells) east of the player's room, which is the view's
        # centre; its walls cover the square's outer pixels.
        self.assertTrue(2 * CELL - 6 <= box[2] <= 2 * CELL and 2 * CELL - 6 <= box[3] <= 2 * CELL, box)
        centre_x = box[0] + box[2] // 2 - 2 * CELL
        centre_y = box[1] + box[3] // 2
        # The player's diamond tops the centre room, black on the square's light grey.
        shot = s.screenshot("automap")
        tip = [pixel(shot, x, centre_y - CELL // 2) for x in range(centre_x - 1, centre_x + 2)]
        self.assertIn((0, 0, 0), tip)
        self.assertNotIn((0, 0, 0), [pixel(shot, x, centre_y - CELL // 2 - 2) for x in range(centre_x - 1, centre_x + 2)])
        ox, oy = window_origin(window)
        arrow_x, arrow_y = ox + centre_x, oy + centre_y - VIEW * 41 // 100 + 6
        # Into the view first, so the compass shows, then onto the north arrow.
        subprocess.run(["xdotool", "mousemove", str(ox + centre_x), str(oy + centre_y)], check=True)
        time.sleep(0.2)
        subprocess.run(["xdotool", "mousemove", str(arrow_x), str(arrow_y)], check=True)
        subprocess.run(["xdotool", "click", "1"], check=True)
        s.wait_received("^north$")


if __name__ == "__main__":
    unittest.main()
