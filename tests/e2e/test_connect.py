"""Connecting never freezes the window: against a server that accepts TCP and
never answers the TLS handshake, typed text shows in the input line at once,
and the handshake's limit still ends the attempt."""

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


if __name__ == "__main__":
    unittest.main()
