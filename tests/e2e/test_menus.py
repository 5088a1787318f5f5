"""The menus of the real client driven with the keyboard, and the server's display
commands (config records) steering its panels."""

import os
import re
import unittest

from e2e_lib import E2ETest, wait_until
from test_session import IDENT, bright_green, login_steps
from test_status_panels import Picture, record

# The automap's frame in the default (Blue) button theme.
MAP_FRAME = (48, 48, 192)


def choose(session, menu_key, *keys):
    """Opens a menu by its mnemonic (alt+key) and walks it with the given keys."""
    session.key("alt+" + menu_key)
    for key in keys:
        session.key(key)


def green_width(picture):
    """Width of the bright green text on screen (0 when there is none). Bright green is
    (85, 255, 85), blended with black at glyph edges."""
    data, xs = picture.pixels, []
    for i in range(0, len(data), 3):
        r, g, b = data[i], data[i + 1], data[i + 2]
        if g >= 200 and r == b and abs(3 * r - g) <= 6:
            xs.append((i // 3) % picture.width)
    return max(xs) - min(xs) + 1 if xs else 0


class MenusTest(E2ETest):
    def log_in(self, s):
        s.wait_received(IDENT)
        s.type_line("tom")
        s.wait_received("^tom$")
        s.type_line("hunter2")
        self.assertTrue(wait_until(lambda: s.window_title() == "Vellmoor - Player Tom", 15), s.window_title())

    def wait_picture(self, s, name, predicate, timeout=15):
        result = {}

        def check():
            result["picture"] = Picture(s.screenshot(name))
            return predicate(result["picture"])
        wait_until(check, timeout, 0.2)
        return result["picture"]

    def test_file_disconnect_then_connect_reconnects(self):
        s = self.start([{"expect": IDENT}, {"send": "Hello\n"}, {"wait_close": 60}, {"accept": True},
                        {"expect": IDENT}, {"send": "Welcome back\n"}, {"wait_close": 60}])
        s.wait_received(IDENT)
        # Connected but not logged in: File > Disconnect drops the link without a question.
        choose(s, "f", "d")

        def reconnected():
            return len([line for line in s.received() if re.match(IDENT, line)]) == 2
        # While the old link is up, File > Connect only says so; once it is gone it connects.
        for _ in range(10):
            choose(s, "f", "c")
            if wait_until(reconnected, 2):
                break
        self.assertTrue(reconnected(), s.received())

    def test_bigger_font_makes_the_text_larger(self):
        s = self.start([{"expect": IDENT}, {"send": "\x1b[1m\x1b[32mWWWW WWWW\x1b[0m\n"}, {"wait_close": 60}])
        s.wait_received(IDENT)
        before = green_width(self.wait_picture(s, "font-before", lambda p: green_width(p) > 0))
        self.assertGreater(before, 0, "no green text on screen")
        # Themes: Button Colors, Background Colors, Background Styles, Default Color/Background,
        # Font Colors, Bigger Font.
        choose(s, "t", "Down", "Down", "Down", "Down", "Down", "Return")
        after = green_width(self.wait_picture(s, "font-after", lambda p: green_width(p) > before))
        self.assertGreater(after, before)

    def test_about_shows_the_versions_and_asks_the_server_for_its_own(self):
        s = self.start(login_steps() + [{"expect": "^version$", "timeout": 30},
                                        {"send": "\x1b[1m\x1b[32mServer version 7\x1b[0m\n"}, {"wait_close": 60}])
        self.log_in(s)
        choose(s, "h", "a")
        s.wait_received("^version$")
        # The server's answer reaches the scrollback below the client's own lines.
        self.assertTrue(bright_green(s.wait_for_screen("about", bright_green)), "the server's answer is not shown")
        self.assertEqual([line for line in s.received() if line == "version"], ["version"])

    def test_config_record_hides_and_shows_a_panel_and_the_character_keeps_it(self):
        steps = login_steps() + [
            {"expect": "^hide$", "timeout": 30},
            {"send": record("config", "automap disable") + "Hidden.\n"},
            {"expect": "^show$", "timeout": 30},
            {"send": record("config", "Automap ENABLE") + "Shown.\n"},
            {"expect": "^hide$", "timeout": 30},
            {"send": record("config", "automap disable") + "Hidden again.\n"},
            {"wait_close": 60},
        ]
        s = self.start(steps)
        self.log_in(s)
        self.assertTrue(self.wait_picture(s, "map-shown", lambda p: len(p.find(MAP_FRAME)) > 100).find(MAP_FRAME))
        s.type_line("hide")
        self.assertFalse(self.wait_picture(s, "map-hidden", lambda p: not p.find(MAP_FRAME)).find(MAP_FRAME))
        s.type_line("show")
        self.assertTrue(self.wait_picture(s, "map-again", lambda p: len(p.find(MAP_FRAME)) > 100).find(MAP_FRAME))
        s.type_line("hide")
        self.assertFalse(self.wait_picture(s, "map-hidden-again", lambda p: not p.find(MAP_FRAME)).find(MAP_FRAME))
        # The character config on disk keeps the server's choice after the client quits.
        s.type_line("//quit")
        self.assertEqual(s.wait_exit(15), 0)
        with open(os.path.join(s.root, "config", "Vellmoor", "char_configs", "Tom.cfg")) as f:
            saved = f.read()
        self.assertIn("<automap_display>0</automap_display>", saved)
        self.assertRegex(saved, r"<font>[^<]+</font>")


if __name__ == "__main__":
    unittest.main()
