"""What leaves the client stays whole and secret: a masked password never reaches
the clipboard, a line without room in the outgoing buffer is refused whole
instead of arriving glued to the next one, and the installation id the server
gives is the one sent after a restart."""

import os
import re
import subprocess
import unittest

from e2e_lib import E2ETest, wait_until

IDENT = r"^_Skiff [0-9A-Za-z]{32,33} 1\.095-w32-test2$"
IAC_DONT_ECHO = "\xff\xfe\x01"
IAC_DO_ECHO = "\xff\xfd\x01"
# The input line's middle row, counted from the window's bottom edge with the
# default layout: the button row (46), the status bar (21), then the input line.
INPUT_ROW_FROM_BOTTOM = 46 + 21 + 24


def clipboard(selection):
    result = subprocess.run(["xclip", "-o", "-selection", selection], capture_output=True, timeout=10)
    return result.stdout.decode("latin-1")


class SendingTest(E2ETest):
    def own_clipboard(self, text):
        """Puts text on the clipboard and the primary selection; xclip serves them
        until the client takes them over (or the test ends)."""
        for selection in ("clipboard", "primary"):
            server = subprocess.Popen(["xclip", "-quiet", "-selection", selection], stdin=subprocess.PIPE,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            server.stdin.write(text.encode("latin-1"))
            server.stdin.close()
            self.addCleanup(lambda p=server: (p.kill(), p.wait()))
        self.assertTrue(wait_until(lambda: clipboard("clipboard") == text and clipboard("primary") == text, 10))

    def select_input_line_with_the_mouse(self, session):
        window = session.find_window()
        width, height = session.window_size()
        y = height - INPUT_ROW_FROM_BOTTOM
        subprocess.run(["xdotool", "mousemove", "--window", window, "8", str(y), "mousedown", "1",
                        "mousemove", "--window", window, "200", str(y), "mouseup", "1"], check=True)
        subprocess.run(["xdotool", "mousemove", "--window", window, "20", str(y), "click", "--repeat", "3",
                        "--delay", "40", "1"], check=True)

    def test_masked_password_never_reaches_the_clipboard(self):
        s = self.start([{"expect": IDENT}, {"send": "Password: " + IAC_DONT_ECHO}, {"expect": "^hunter2$"},
                        {"send": IAC_DO_ECHO + "Welcome.\n"}, {"wait_close": 60}])
        s.wait_received(IDENT)
        self.own_clipboard("before")
        s.key("h", "u", "n", "t", "e", "r", "2")
        # Every way of selecting and copying: select all, the mouse (a drag and a
        # triple click), the control's own copy and Ctrl+C (which, with nothing
        # selected, clears the line and sends a break instead).
        s.key("ctrl+a", "ctrl+Insert")
        self.select_input_line_with_the_mouse(s)
        s.key("ctrl+Insert", "ctrl+c")
        for selection in ("clipboard", "primary"):
            self.assertEqual(clipboard(selection), "before", selection)
        s.type_line("hunter2")
        s.wait_received("^hunter2$")
        for selection in ("clipboard", "primary"):
            self.assertEqual(clipboard(selection), "before", selection)

        # Once echo is back on, the same keys copy: the check above could have failed.
        def copied():
            s.key("ctrl+a", "ctrl+c")
            return clipboard("clipboard") == "look"
        s.key("l", "o", "o", "k")
        self.assertTrue(wait_until(copied, 15), clipboard("clipboard"))

    def test_line_without_room_is_never_glued_to_the_next(self):
        line = "say " + "A" * 4990
        # The server stops reading with a small receive buffer, so the client's
        # outgoing buffer fills up while lines are pasted.
        s = self.start([{"expect": IDENT}, {"stall": 25}, {"expect": "^look$", "timeout": 60},
                        {"wait_close": 60}], server_args=["--rcvbuf", "4096", "--mss", "536"])
        s.wait_received(IDENT)
        s.type_line("//debuglevel 2")
        self.own_clipboard(line)
        pasted = 60
        subprocess.run(["xdotool", "windowfocus", "--sync", s.find_window()], check=False)
        subprocess.run(["xdotool", "key", "--delay", "60", *(["ctrl+v", "Return"] * pasted)], check=True)
        s.type_line("look")
        s.wait_received("^look$", timeout=90)
        received = s.received()
        sent = received[received.index(next(l for l in received if re.match(IDENT, l))) + 1:]
        self.assertEqual(sent[-1], "look")
        # Every line arrived whole or not at all; some found no room.
        self.assertEqual([l for l in sent[:-1] if l != line], [])
        self.assertLess(len(sent) - 1, pasted)
        self.assertIn("not enough space in outgoing buffer", s.debug_log())

    def test_installation_id_survives_a_restart_and_one_with_a_line_feed_is_refused(self):
        given = "S" + "0123456789" * 3 + "XY"  # 33 characters
        s = self.start([{"expect": IDENT}, {"send": ";suuid;" + given + ";euuid;"},
                        {"send": ";suuid;BAD\nID;euuid;"}, {"sleep": 60}, {"accept": True},
                        {"expect": "^_Skiff ", "timeout": 60}, {"wait_close": 60}])
        s.wait_received(IDENT)
        settings = os.path.join(s.root, "config", "Vellmoor", "settings.conf")
        self.assertTrue(wait_until(lambda: os.path.exists(settings) and given in open(settings).read(), 15))
        self.assertTrue(wait_until(lambda: "refused an id holding a blank or control character" in s.debug_log(),
                                   15), s.debug_log())
        s.restart_client()
        s.wait_received("^_Skiff S")
        self.assertEqual([l for l in s.received() if l.startswith("_Skiff S")], ["_Skiff %s 1.095-w32-test2" % given])


if __name__ == "__main__":
    unittest.main()
