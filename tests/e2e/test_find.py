"""Finding a word far up the scrollback with the real client."""

import re
import subprocess
import unittest

from e2e_lib import E2ETest, wait_until

IDENT = r"^_Skiff [0-9A-Za-z]{32,33} 1\.095-w32-test2$"
LOCKED_RED = (192, 0, 0)  # the inner line of a locked display's border
FOUND_GREY = (64, 64, 64)  # the selection background behind the found word


def purple(colours):
    """Bright purple (255, 64, 255) where a glyph covers a pixel fully (drawn as 254, 63, 254)."""
    return [c for c in colours if c[0] == c[2] >= 240 and 55 <= c[1] <= 70]


def all_colours(path):
    """Every colour of a picture, also those ImageMagick writes by name."""
    out = subprocess.run(["convert", path, "-unique-colors", "-depth", "8", "txt:-"], capture_output=True,
                         text=True).stdout
    return {tuple(int(v) for v in m.groups()) for m in re.finditer(r"^\d+,\d+: \((\d+),(\d+),(\d+)", out, re.M)}


def bright_green(colours):
    return [c for c in colours if c[1] >= 200 and c[0] == c[2] and abs(3 * c[0] - c[1]) <= 6]


class FindTest(E2ETest):
    def test_word_from_3000_lines_up_is_found_shown_in_colour_and_nothing_is_sent(self):
        lines = ["line %d" % i for i in range(3000)]
        lines[99] = "line 99 holds the \x1b[1m\x1b[35mQuagmire\x1b[0m key"
        s = self.start([{"expect": IDENT}, {"send": "\n".join(lines) + "\n\x1b[1m\x1b[32mend\x1b[0m\n"},
                        {"expect": "^look$", "timeout": 110}, {"wait_close": 60}])
        s.wait_received(IDENT)
        colours = s.wait_for_screen("find-start", bright_green, timeout=30)
        self.assertTrue(bright_green(colours), "the lines never reached the screen")
        self.assertFalse(purple(colours))

        s.key("ctrl+f")
        s.key("q", "u", "a", "g", "m", "i", "r", "e")
        colours = s.wait_for_screen("find-found", lambda c: purple(c) and LOCKED_RED in c, timeout=15)
        self.assertTrue(purple(colours), "the word never came on screen")
        self.assertIn(LOCKED_RED, colours, "the display is not locked at the match")
        self.assertIn(FOUND_GREY, all_colours(s.screenshot("find-found")), "the match is not highlighted")
        s.key("Return")  # the only match: it stays on screen
        s.key("shift+Return")
        self.assertTrue(purple(s.wait_for_screen("find-again", purple)))

        s.key("Escape")
        colours = s.wait_for_screen("find-closed", lambda c: bright_green(c) and LOCKED_RED not in c)
        self.assertNotIn(LOCKED_RED, colours)
        self.assertFalse(purple(colours))
        self.assertTrue(bright_green(colours), "the newest text is not back")

        s.type_line("look")
        s.wait_received("^look$")
        self.assertTrue(wait_until(lambda: len(s.received()) >= 2, 5))
        self.assertEqual(s.received()[1:], ["look"])


if __name__ == "__main__":
    unittest.main()
