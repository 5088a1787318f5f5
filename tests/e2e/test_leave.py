"""Leaving the game with the real client: closing the window while logged in asks first."""

import os
import subprocess
import sys
import unittest

from e2e_lib import E2ETest, wait_until
from test_session import IDENT, login_steps

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from skiff_window_close_test import send_delete_window  # noqa: E402


def visible_window(pid, title):
    result = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", title],
                            capture_output=True, text=True, timeout=10)
    ids = result.stdout.split()
    return ids[0] if ids else None


def escape(pid, dialog):
    """Escape in the dialog; true once it is gone."""
    subprocess.run(["xdotool", "windowfocus", "--sync", dialog], check=False, timeout=10)
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    gone = wait_until(lambda: not visible_window(pid, "^Logoff Warning$"), 0.5, 0.1)
    return gone


class LeaveTest(E2ETest):
    def test_close_while_logged_in_asks_and_cancel_keeps_the_session(self):
        s = self.start(login_steps() + [
            {"expect": "^quit -check$"}, {"send": "You may quit safely here.\n"},
            {"expect": "^look$"}, {"send": "You see a room.\n"}, {"wait_close": 60}])
        # The connection is made on a later tick: typed lines before it never reach the server.
        s.wait_received(IDENT)
        s.type_line("tom")
        s.type_line("hunter2")
        self.assertTrue(wait_until(lambda: s.window_title() == "Vellmoor - Player Tom", 15), s.window_title())
        send_delete_window(int(s.find_window()))
        s.wait_received("^quit -check$")
        dialog = wait_until(lambda: visible_window(s.client.pid, "^Logoff Warning$"), 15, 0.2)
        self.assertTrue(dialog, "no confirmation shown")
        self.assertTrue(wait_until(lambda: escape(s.client.pid, dialog), 15, 0.5), "Escape left the dialog open")
        self.assertIsNone(s.client.poll(), "client ended although the close was cancelled")
        s.type_line("look")
        s.wait_received("^look$")
        self.assertIsNone(s.client.poll())
        self.assertNotIn("quit -f", s.received())
        s.type_line("//quit")
        self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
