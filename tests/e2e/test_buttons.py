"""Hint buttons, function-key records and popup windows with the real client."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from e2e_lib import E2ETest, wait_until

IDENT = r"^_Skiff [0-9A-Za-z]{32,33} 1\.095-w32-test2$"
# The default button theme's face of a lit button.
LIT_FACE = (0, 0, 80)


def record(tag, payload=""):
    return ";s%s;%s;e%s;" % (tag, payload, tag)


def colour_runs(session, path, colour, crop):
    """Centres of the button faces of one colour inside crop (x, y, w, h) of a
    screenshot, one per run of rows, top to bottom."""
    x0, y0, w, h = crop
    out = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x0, y0), "+repage", "txt:-"],
                         capture_output=True, text=True).stdout
    rows = {}
    for m in re.finditer(r"^(\d+),(\d+): \((\d+),(\d+),(\d+)", out, re.M):
        x, y, c = int(m.group(1)), int(m.group(2)), tuple(int(v) for v in m.group(3, 4, 5))
        if c == colour:
            rows.setdefault(y, []).append(x)
    runs, current = [], []
    for y in sorted(rows):
        if current and y != current[-1] + 1:
            runs.append(current)
            current = []
        current.append(y)
    if current:
        runs.append(current)
    centres = []
    for run in runs:
        if len(run) < 8:
            continue
        xs = [x for y in run for x in rows[y]]
        centres.append((x0 + (min(xs) + max(xs)) // 2, y0 + (run[0] + run[-1]) // 2))
    return centres


def window_size(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", window], capture_output=True, text=True).stdout
    w, h = re.search(r"Geometry: (\d+)x(\d+)", out).groups()
    return int(w), int(h)


def click(window, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y)], check=True)
    time.sleep(0.1)
    subprocess.run(["xdotool", "click", "1"], check=True)


class ButtonsTest(E2ETest):
    def buttons_in(self, s, name, crop, count):
        """Waits until count lit buttons show inside crop; returns their centres."""
        found = []

        def enough():
            nonlocal found
            found = colour_runs(s, s.screenshot(name), LIT_FACE, crop)
            return len(found) >= count
        self.assertTrue(wait_until(enough, 15, 0.3), "buttons never appeared: %r" % found)
        return found

    def test_hint_buttons_send_the_servers_lines_as_text(self):
        scratch = tempfile.mkdtemp(prefix="skiff-e2e-hint-")
        self.addCleanup(shutil.rmtree, scratch, True)
        target = os.path.join(scratch, "written-by-a-button.txt")
        s = self.start([{"expect": IDENT},
                        {"send": record("login", "Tom") + "Welcome.\n" + record("b1", "Look\nlook") +
                         record("b2", "Debug\n//debugfilename " + target)},
                        {"expect": "^look$"}, {"expect": "^//debugfilename "}, {"wait_close": 60}])
        self.assertTrue(wait_until(lambda: s.window_title() == "Vellmoor - Player Tom", 15))
        window = s.find_window()
        width, height = window_size(window)
        # The hint column runs down the right edge.
        look, debug = self.buttons_in(s, "hint-buttons", (width - 110, 0, 110, height), 2)[:2]
        click(window, *look)
        s.wait_received("^look$")
        click(window, *debug)
        line = s.wait_received("^//debugfilename ")[0]
        self.assertEqual(line, "//debugfilename " + target)
        time.sleep(0.5)
        self.assertFalse(os.path.exists(target), "a server's button ran a client command")
        self.assertIsNone(s.client.poll())

    def test_popup_opens_with_diverted_text_and_tells_the_server_when_closed(self):
        s = self.start([{"expect": IDENT},
                        {"send": record("login", "Tom") +
                         record("window_create", "board\nNotice Board\n40 6\nread board\n\n")},
                        {"expect": "^sklwindow open board$"}, {"expect": "^read board$"},
                        {"send": record("divert", "board") + "\x1b[1m\x1b[35mRats in the cellar!\x1b[0m\n" +
                         ";tundivert;"},
                        {"expect": "^sklwindow close board$"}, {"wait_close": 60}])
        self.assertTrue(wait_until(lambda: s.window_title() == "Vellmoor - Player Tom", 15))
        window = s.find_window()
        width, height = window_size(window)
        # The popup buttons sit in the bottom row.
        board = self.buttons_in(s, "popup-button", (0, height - 50, width, 50), 1)[0]
        click(window, *board)
        s.wait_received("^read board$")
        lines = s.received()
        self.assertLess(lines.index("sklwindow open board"), lines.index("read board"))

        def popup_window():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--all", "--pid", str(s.client.pid),
                                    "--name", "^Notice Board$"], capture_output=True, text=True).stdout.split()
            # The toolkit's own group window can carry the last title too; the popup is the smaller one.
            frames = [w for w in found if window_size(w) != (width, height)]
            return frames[0] if frames else None
        popup = wait_until(popup_window, 15, 0.2)
        self.assertTrue(popup, "no popup window")
        # Bright magenta (about 255, 64, 255), blended with black at glyph edges.
        def magenta(colours):
            return [c for c in colours if c[0] == c[2] >= 200 and c[0] // 5 <= c[1] <= c[0] // 3 + 2]
        path = os.path.join(os.path.dirname(s.screenshot("popup-main")), "e2e-popup.png")

        def popup_shows_text():
            subprocess.run(["import", "-window", popup, path], check=True)
            return magenta(s.pixel_colours(path))
        self.assertTrue(wait_until(popup_shows_text, 10, 0.3), "the diverted text is not in the popup")
        # The text went to the popup only.
        self.assertFalse(magenta(s.pixel_colours(s.screenshot("popup-main"))))
        click(window, *board)
        s.wait_received("^sklwindow close board$")
        self.assertTrue(wait_until(lambda: popup_window() is None, 10, 0.2), "popup still shown")

    def test_connection_lost_during_divert_sends_later_text_to_the_main_scrollback(self):
        s = self.start([{"expect": IDENT},
                        {"send": record("login", "Tom") + record("window_create", "board\nBoard\n40 6\n\n\n") +
                         record("divert", "board") + "half a notice"},
                        {"sleep": 1}, {"reset": True}, {"accept": True}, {"expect": IDENT},
                        {"send": "\x1b[1m\x1b[35mBack in the main window\x1b[0m\n"}, {"wait_close": 60}])
        s.wait_received(IDENT)
        # The server drops the link a second after the diversion began.
        time.sleep(2.5)
        s.type_line("connect")
        self.assertTrue(wait_until(lambda: len([l for l in s.received() if re.match(IDENT, l)]) == 2, 15))

        def magenta(colours):
            return [c for c in colours if c[0] == c[2] >= 200 and c[0] // 5 <= c[1] <= c[0] // 3 + 2]
        self.assertTrue(magenta(s.wait_for_screen("after-divert", magenta)), "text lost after the drop")
        self.assertIsNone(s.client.poll())


if __name__ == "__main__":
    unittest.main()
