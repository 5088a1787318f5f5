"""A whole session with the real client: connect, log in, play, lose the link, quit."""

import os
import re
import time
import unittest

from e2e_lib import E2ETest, wait_until

IDENT = r"^_Skiff [0-9A-Za-z]{32,33} 1\.095-w32-test2$"
IAC_DONT_ECHO = "\xff\xfe\x01"
IAC_DO_ECHO = "\xff\xfd\x01"


def login_steps(name="Tom"):
    return [
        {"expect": IDENT},
        {"send": "\x1b[1m\x1b[33mWelcome to the test realm\x1b[0m\nBy what name are you known? "},
        {"expect": "^" + name.lower() + "$"},
        {"send": "Password: " + IAC_DONT_ECHO},
        {"expect": "^hunter2$"},
        {"send": IAC_DO_ECHO + "\n;slogin;" + name + "\nmore;elogin;Welcome, " + name + ".\n"},
    ]


def bright_green(colours):
    """Bright green is (85, 255, 85), blended with black at glyph edges."""
    return [c for c in colours if c[1] >= 200 and c[0] == c[2] and abs(3 * c[0] - c[1]) <= 6]


def reconnect(session, reconnected, timeout=20):
    """Types "connect" until reconnected() holds: while the old link is still up the
    line only goes to the server, once it is gone it connects again."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        session.type_line("connect")
        if wait_until(reconnected, 2):
            return True
    return reconnected()


class SessionTest(E2ETest):
    def test_connects_on_first_tick_and_identifies(self):
        s = self.start([{"expect": IDENT}, {"send": "\x1b[31mHello\x1b[0m\n"}, {"wait_close": 60}])
        first = s.wait_received(IDENT)
        self.assertEqual(s.received()[0], first[0])
        self.assertEqual(s.window_title(), "Vellmoor")

    def test_login_titles_window_and_reports_status_once(self):
        s = self.start(login_steps() + [{"sleep": 2}, {"wait_close": 60}])
        s.wait_received(IDENT)
        s.type_line("tom")
        s.type_line("hunter2")
        self.assertTrue(wait_until(lambda: s.window_title() == "Vellmoor - Player Tom", 15), s.window_title())
        s.wait_received(r"^sklstatus ")
        lines = s.received()
        status = [line for line in lines if line.startswith("sklstatus ")]
        self.assertEqual(len(status), 1, lines)
        # No report before the login record arrived.
        self.assertGreater(lines.index(status[0]), lines.index("hunter2"))
        config = os.path.join(s.root, "config", "Vellmoor", "char_configs", "Tom.cfg")
        s.type_line("//quit")
        self.assertEqual(s.wait_exit(), 0)
        self.assertTrue(os.path.exists(config), "character config not saved")

    def test_password_is_not_echoed_or_remembered(self):
        s = self.start(login_steps() + [{"expect": "^look$"}, {"send": "You see a room.\n"},
                                        {"wait_close": 60}])
        s.wait_received(IDENT)
        s.type_line("tom")
        s.type_line("hunter2")
        s.wait_received("^hunter2$")
        s.type_line("look")
        s.wait_received("^look$")
        # Up twice from an empty line: look, then the name; never the password.
        s.key("Up", "Up", "Return")
        s.wait_received("^tom$", timeout=10)
        self.assertEqual(s.received().count("hunter2"), 1)

    def test_typed_command_is_echoed_in_yellow(self):
        s = self.start([{"expect": IDENT}, {"expect": "^look$"}, {"send": "You see a room.\n"},
                        {"wait_close": 60}])
        s.wait_received(IDENT)
        s.type_line("look")
        s.wait_received("^look$")
        # Bright yellow is (255, 255, 85); glyph edges blend it with the black background.
        def yellow(colours):
            return [c for c in colours if c[0] == c[1] >= 200 and abs(3 * c[2] - c[0]) <= 6]
        self.assertTrue(yellow(s.wait_for_screen("echo", yellow)), "no bright yellow echo on screen")

    def test_lost_connection_and_reconnect(self):
        s = self.start([{"expect": IDENT}, {"send": "Hello\n"}, {"sleep": 0.5}, {"reset": True},
                        {"accept": True}, {"expect": IDENT}, {"send": "Welcome back\n"},
                        {"wait_close": 60}])
        s.wait_received(IDENT)
        self.assertTrue(reconnect(s, lambda: len([l for l in s.received() if re.match(IDENT, l)]) == 2),
                        s.received())

    def test_server_assigned_id_is_saved_and_sent_after_reconnect(self):
        new_id = "S" * 40
        s = self.start([{"expect": IDENT}, {"send": ";suuid;" + new_id + ";euuid;Assigned.\n"}, {"sleep": 1},
                        {"close": True}, {"accept": True}, {"expect": "^_Skiff S{33} "}, {"wait_close": 60}])
        s.wait_received(IDENT)
        config = os.path.join(s.root, "config", "Vellmoor", "vellmoor.cfg")
        self.assertTrue(wait_until(lambda: os.path.exists(config), 10), "system config not saved")
        self.assertTrue(reconnect(s, lambda: [l for l in s.received() if re.match("^_Skiff S{33} 1\\.095-w32-test2$", l)]),
                        s.received())
        with open(os.path.join(s.root, "config", "Vellmoor", "settings.conf")) as f:
            self.assertIn("S" * 33, f.read())

    def test_server_colours_reach_the_screen(self):
        s = self.start([{"expect": IDENT}, {"send": "plain \x1b[1m\x1b[32mbright green\x1b[0m text\n"},
                        {"wait_close": 60}])
        s.wait_received(IDENT)
        self.assertTrue(bright_green(s.wait_for_screen("server-colours", bright_green)), "no bright green text on screen")

    def test_login_switches_to_the_characters_colour_scheme(self):
        tom = "<single_config>\n  <name>Tom</name>\n  <font_colors_setting>2</font_colors_setting>\n</single_config>\n"
        s = self.start([{"expect": IDENT}, {"send": ";slogin;Tom;elogin;\x1b[1m\x1b[32mGREEN GREEN GREEN\x1b[0m\n"},
                        {"wait_close": 60}],
                       files={"config/Vellmoor/char_configs/Tom.cfg": tom})
        self.assertTrue(wait_until(lambda: s.window_title() == "Vellmoor - Player Tom", 15), s.window_title())
        # Tom's scheme draws bright green as pure (0, 255, 0); the default one as (85, 255, 85).
        # Glyph edges blend either with the black background.
        def pure_green(colours):
            return [c for c in colours if c[0] == c[2] == 0 and c[1] >= 240]
        colours = s.wait_for_screen("scheme", pure_green)
        self.assertTrue(pure_green(colours))
        self.assertFalse([c for c in colours if c[0] == c[2] > 0 and c[1] >= 200 and abs(3 * c[0] - c[1]) <= 6])

    def test_scroll_lock_turns_border_red_until_a_key(self):
        # A bright green last line tells when all hundred lines are on screen.
        s = self.start([{"expect": IDENT}, {"send": "".join("line %d\n" % i for i in range(100))
                                            + "\x1b[1m\x1b[32mend\x1b[0m\n"},
                        {"wait_close": 60}])
        s.wait_received(IDENT)
        self.assertTrue(bright_green(s.wait_for_screen("lines", bright_green)), "the lines never reached the screen")
        # The locked border's inner line is dark red (192, 0, 0).
        self.assertNotIn((192, 0, 0), s.pixel_colours(s.screenshot("unlocked")))
        s.key("ctrl+s")
        self.assertIn((192, 0, 0), s.wait_for_screen("locked", lambda c: (192, 0, 0) in c))
        s.key("a")
        self.assertNotIn((192, 0, 0), s.wait_for_screen("unlocked-again", lambda c: (192, 0, 0) not in c))

    def test_keypad_walks_and_arrows_do_not(self):
        s = self.start([{"expect": IDENT}, {"expect": "^north$"}, {"expect": "^down$"}, {"wait_close": 60}])
        s.wait_received(IDENT)
        # Keypad 8 with Num Lock off.
        s.key("KP_Up")
        s.wait_received("^north$")
        s.key("KP_Subtract")
        s.wait_received("^down$")
        # The arrow key above the cursor block only moves through the history:
        # the next walk is the next thing the server gets.
        s.key("Up")
        s.key("KP_Up")
        self.assertTrue(wait_until(lambda: len(s.received()) >= 4, 15), s.received())
        self.assertEqual(s.received()[1:], ["north", "down", "north"])

    def test_quit_command_ends_process(self):
        s = self.start([{"expect": IDENT}, {"wait_close": 60}])
        s.wait_received(IDENT)
        s.type_line("//quit")
        self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
