"""The status display, status bar and sky bar of the real client, fed by a scripted server."""

import subprocess
import unittest

from e2e_lib import E2ETest, wait_until
from test_session import IDENT, login_steps

HEALTH_FILL = (128, 0, 0)
ENEMY_FILL = (128, 64, 32)
NOON_SKY = (85, 170, 255)
# The lock icon's gold body composited over black (255 * 236 / 256, ...).
LOCK_GOLD = (235, 187, 47)
WHITE = (255, 255, 255)


def record(tag, payload=""):
    return ";s%s;%s;e%s;" % (tag, payload, tag)


class Picture:
    """A screenshot's pixels."""

    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        fields = data.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4][-self.width * self.height * 3:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def find(self, colour, x1=0, x2=None):
        """(x, y) of every pixel of that colour with x1 <= x < x2."""
        x2 = self.width if x2 is None else x2
        target, found = bytes(colour), []
        for y in range(self.height):
            start = (y * self.width + x1) * 3
            row = self.pixels[start:start + (x2 - x1) * 3]
            i = row.find(target)
            while i != -1:
                if i % 3 == 0:
                    found.append((x1 + i // 3, y))
                i = row.find(target, i + 1)
        return found

    def white_rows(self, x1):
        """Rows that are white across half or more of the picture right of x1 (the panels'
        top and bottom lines; buttons may stand to their right)."""
        return {y for y in range(self.height)
                if sum(self.at(x, y) == WHITE for x in range(x1, self.width, 4)) * 4 > (self.width - x1) // 2}


class StatusPanelsTest(E2ETest):
    def log_in(self, s):
        s.wait_received(IDENT)
        s.type_line("tom")
        s.type_line("hunter2")

    def wait_picture(self, s, name, predicate, timeout=20):
        """Screenshots until predicate(picture) holds; returns the last picture."""
        result = {}

        def check():
            result["picture"] = Picture(s.screenshot(name))
            return predicate(result["picture"])
        wait_until(check, timeout, 0.2)
        return result["picture"]

    def test_health_and_enemy_bars_follow_the_records(self):
        steps = login_steps() + [
            {"send": record("hp", "250 500 80 100 210 210") + "<250hp>\n"},
            {"expect": "^fight$", "timeout": 30},
            {"send": record("enemyhp", "50 a rat") + "The rat bites.\n"},
            {"expect": "^flee$", "timeout": 30},
            {"send": record("ncombat") + "You flee.\n"},
            {"wait_close": 60},
        ]
        s = self.start(steps)
        self.log_in(s)
        picture = self.wait_picture(s, "hp", lambda p: len(p.find(HEALTH_FILL)) > 20)
        fill = picture.find(HEALTH_FILL)
        self.assertTrue(fill, "no health bar fill")
        # The status display is 42 rows framed by white lines, right above the input panel.
        top = min(y for _, y in fill)
        bottom = max(y for _, y in fill)
        left = min(x for x, _ in fill) - 10
        rows = picture.white_rows(left)
        frame = [y for y in rows if y < top and y + 41 > bottom and y + 41 in rows]
        self.assertTrue(frame, "the health bar is not inside a 42-row panel")
        # The bar starts 10 pixels right of the panel's left border (white, grey inside);
        # half of the health fills half of a bar that takes less than a third of the panel.
        columns = {x for x, _ in fill}
        self.assertEqual(picture.at(left, top), WHITE)
        self.assertEqual(picture.at(left + 1, top), (128, 128, 128))
        self.assertLess(max(columns) - min(columns) + 1, picture.width // 6 + 2)
        self.assertGreater(max(columns) - min(columns) + 1, picture.width // 20)

        s.type_line("fight")
        picture = self.wait_picture(s, "enemy", lambda p: len(p.find(ENEMY_FILL)) > 10)
        enemy = picture.find(ENEMY_FILL)
        self.assertTrue(enemy, "no enemy bar after enemyhp")
        self.assertLess(max(y for _, y in enemy), top, "the enemy bar sits above the health bar")
        s.type_line("flee")
        picture = self.wait_picture(s, "ncombat", lambda p: not p.find(ENEMY_FILL))
        self.assertFalse(picture.find(ENEMY_FILL), "the enemy bar stayed after ncombat")
        self.assertTrue(picture.find(HEALTH_FILL))

    def test_icons_sky_and_lock_on_the_status_bar(self):
        steps = login_steps() + [
            {"send": record("icons", "11111") + record("skystate", "110 3 720 12:00 pm") +
             "".join("line %d\n" % i for i in range(100))},
            {"wait_close": 60},
        ]
        s = self.start(steps)
        self.log_in(s)
        picture = self.wait_picture(s, "sky", lambda p: len(p.find(NOON_SKY)) > 50)
        sky = picture.find(NOON_SKY)
        self.assertTrue(sky, "the sky bar stayed black")
        # The sky bar starts 100 pixels right of the status bar's left edge, one row down.
        bar_left = min(x for x, _ in sky) - 100
        bar_top = min(y for _, y in sky) - 1
        # Five icons at the bar's left: many colours in the 92 by 17 strip at (2, 2).
        icon_colours = {picture.at(x, y) for x in range(bar_left + 2, bar_left + 94)
                        for y in range(bar_top + 2, bar_top + 19)}
        self.assertGreater(len(icon_colours), 30, "no status icons at the bar's left")
        self.assertFalse(picture.find(LOCK_GOLD), "a lock icon while scrolling follows")

        # Scroll lock: the lock icon appears at the right end; a click on it unlocks.
        s.key("ctrl+s")
        picture = self.wait_picture(s, "locked", lambda p: len(p.find(LOCK_GOLD)) > 5)
        lock = picture.find(LOCK_GOLD)
        self.assertTrue(lock, "no lock icon while scrolling is locked")
        self.assertGreater(min(x for x, _ in lock), max(x for x, _ in sky), "the lock sits right of the sky")
        x, y = lock[len(lock) // 2]
        subprocess.run(["xdotool", "mousemove", "--window", s.find_window(), str(x), str(y)], check=True)
        subprocess.run(["xdotool", "click", "1"], check=True)
        picture = self.wait_picture(s, "unlocked", lambda p: not p.find(LOCK_GOLD))
        self.assertFalse(picture.find(LOCK_GOLD), "the lock icon stayed after the click")


if __name__ == "__main__":
    unittest.main()
