"""Connecting never freezes the window: against a server that accepts TCP and
never answers the TLS handshake, typed text shows in the input line at once,
and the handshake's limit still ends the attempt. A refused connection says
why, in plain words, and sends nothing."""

import re
import socket
import subprocess
import time
import unittest

from e2e_lib import E2ETest, wait_until

# The input line's rows, counted from the window's bottom edge with the default
# layout: the button row (46), the status bar (21), then the input line (48).
INPUT_TOP_FROM_BOTTOM = 46 + 21 + 48
INPUT_ROWS = 40


class ConnectTest(E2ETest):
    def input_line_pixels_changed(self, session, before, name):
        """How many pixels of the input line differ from the picture `before`."""
        after = self.input_line_picture(session, name)
        result = subprocess.run(["compare", "-metric", "AE", before, after, "null:"], capture_output=True,
                                text=True)
        return int(float(result.stderr.split()[0]))

    def input_line_picture(self, session, name):
        width, height = session.window_size()
        full = session.screenshot(name)
        crop = full.replace(".png", "-input.png")
        top = height - INPUT_TOP_FROM_BOTTOM + 4
        subprocess.run(["convert", full, "-crop", "%dx%d+0+%d" % (width, INPUT_ROWS, top), "+repage", crop],
                       check=True)
        return crop

    def test_typing_goes_on_while_the_handshake_hangs(self):
        session = self.start([], server_args=["--silent"])
        session.find_window()
        before = self.input_line_picture(session, "connect-before")
        session.key("W", "W", "W", "W", "W", "W", "W", "W", "W", "W", "W", "W")
        typed_at = time.monotonic()
        # A glyph run of a dozen capitals changes far more pixels than a blinking cursor.
        shown = wait_until(lambda: self.input_line_pixels_changed(session, before, "connect-typed") > 60, 1.5)
        self.assertTrue(shown, "typed text did not show within %.1f s" % (time.monotonic() - typed_at))
        # The attempt still ends at the handshake's limit.
        self.assertTrue(wait_until(lambda: "handshake timed out" in session.debug_log(), 15),
                        session.debug_log())

    def test_refused_connections_say_why_and_send_nothing(self):
        # The line under the message goes to the scrollback and, in the same words,
        # to the debug log, where the test reads it.
        # (certificate, test server options, port to use instead of the server's, cause)
        rows = [
            ("wronghost", [], None, "the server's certificate was refused (name does not match)."),
            ("expired", [], None, "the server's certificate was refused (expired)."),
            ("notyetvalid", [], None, "the server's certificate was refused (not yet valid)."),
            ("unknownissuer", [], None, "the server's certificate was refused (unknown issuer)."),
            ("selfsigned", [], None, "the server's certificate was refused (self-signed)."),
            ("server", ["--silent"], None, "the secure handshake did not finish within 5 seconds."),
            ("server", [], closed_port(), "the connection was refused."),
        ]
        # All clients at once: each waits on its own server.
        sessions = []
        for cert, args, port, cause in rows:
            env = {"SKIFF_SERVER_PORT": str(port)} if port else {}
            sessions.append((self.start([], cert=cert, server_args=args, env=env), cause))
        for session, cause in sessions:
            with self.subTest(cause=cause):
                port = session.env["SKIFF_SERVER_PORT"]
                line = ("brel_mw::socket_connect() failed: Unable to connect to server. Tried localhost port %s: %s"
                        % (port, cause))
                self.assertTrue(wait_until(lambda: line in session.debug_log(), 30), session.debug_log())
                self.assertEqual(len(re.findall("socket_connect\\(\\) failed", session.debug_log())), 1)
                self.assertEqual(session.received(), [])


def closed_port():
    """A loopback port where nothing listens."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


if __name__ == "__main__":
    unittest.main()
