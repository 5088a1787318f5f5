"""The running client's window belongs to the desktop entry: its class, its program
name and its icon are the installed ones."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e_lib  # noqa: E402
from e2e_lib import E2ETest  # noqa: E402
from install_lib import BINARY_DIR, read_desktop_entry, read_png, SOURCE_DIR  # noqa: E402


def window_property(window, name, form=None):
    args = ["xprop", "-id", window, "-notype"]
    if form:
        args += ["-f", name, form]
    return subprocess.run(args + [name], capture_output=True, text=True, check=True).stdout


class WindowIdentityTest(E2ETest):
    def test_window_class_and_icon_match_the_desktop_entry(self):
        s = self.start([{"wait_close": 60}])
        window = s.find_window()
        desktop = os.path.join(SOURCE_DIR, "data", "skiff.desktop")
        entry = read_desktop_entry(desktop)

        instance, window_class = re.findall(r'"([^"]*)"', window_property(window, "WM_CLASS"))
        self.assertEqual(window_class, entry["StartupWMClass"])
        # The program name is what Wayland compositors compare with the entry's file name.
        self.assertEqual(instance + ".desktop", os.path.basename(desktop))
        self.assertEqual(instance, entry["Exec"].split()[0])

        values = [int(v) for v in window_property(window, "_NET_WM_ICON", "32c").split("=", 1)[1].split(",")]
        width, height, rows = read_png(os.path.join(BINARY_DIR, "data", "icons", "hicolor", "32x32", "apps",
                                                    entry["Icon"] + ".png"))
        self.assertEqual(values[:2], [width, height])
        shown = values[2:2 + width * height]
        for y in range(height):
            for x in range(width):
                argb = shown[y * width + x]
                alpha = argb >> 24
                r, g, b, a = rows[y][x]
                self.assertEqual(alpha, a, (x, y))
                if a:
                    self.assertEqual(((argb >> 16) & 255, (argb >> 8) & 255, argb & 255), (r, g, b), (x, y))


    def test_window_class_stays_when_the_executable_is_renamed(self):
        directory = tempfile.mkdtemp(prefix="skiff-renamed-")
        self.addCleanup(shutil.rmtree, directory, ignore_errors=True)
        renamed = os.path.join(directory, "vellmoor-client")
        os.symlink(os.path.abspath(e2e_lib.SKIFF), renamed)
        self.addCleanup(setattr, e2e_lib, "SKIFF", e2e_lib.SKIFF)
        e2e_lib.SKIFF = renamed
        s = self.start([{"wait_close": 60}])
        entry = read_desktop_entry(os.path.join(SOURCE_DIR, "data", "skiff.desktop"))
        instance, window_class = re.findall(r'"([^"]*)"', window_property(s.find_window(), "WM_CLASS"))
        self.assertEqual(instance, "vellmoor-client")
        self.assertEqual(window_class, entry["StartupWMClass"])


if __name__ == "__main__":
    unittest.main()
