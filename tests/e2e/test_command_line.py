"""The command line as a terminal user meets it: --help, --version and an unknown
option are answered without a display, with the usual exit codes."""

import os
import subprocess
import tempfile
import unittest

from e2e_lib import SKIFF


def run(*args):
    """Runs the client with no display at all: a window would end it with an error."""
    with tempfile.TemporaryDirectory() as home:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_STATE_HOME=os.path.join(home, "state"), TMPDIR=home, ASAN_OPTIONS="detect_leaks=0")
        result = subprocess.run([SKIFF, *args], env=env, capture_output=True, text=True, timeout=60)
        # Nothing was started: no configuration directory, no debug log.
        result.left_files = sorted(os.listdir(home))
        return result


class CommandLineTest(unittest.TestCase):
    def assert_usage(self, text):
        self.assertTrue(text.startswith("Usage: skiff [-l VERSION] [-n]\n"), text)
        for needle in ("--help", "--version", "-l VERSION", "-n ", "SKIFF_SERVER_HOST", "SKIFF_SERVER_PORT",
                       "SKIFF_CA_FILE", "SKIFF_BROWSER", "SKIFF_SOUNDPACK_HOST", "$XDG_CONFIG_HOME/Vellmoor/",
                       "vellmoor_skiff.txt"):
            self.assertIn(needle, text)

    def test_help_and_version_go_to_standard_output(self):
        for args in (["--help"], ["-h"], ["-n", "--HELP"]):
            result = run(*args)
            self.assertEqual(result.returncode, 0, (args, result.stderr))
            self.assert_usage(result.stdout)
            self.assertEqual(result.stderr, "")
            self.assertEqual(result.left_files, [])
        result = run("--version")
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "Skiff 1.095-w32-test2\n", ""))

    def test_unknown_option_is_refused_with_status_2(self):
        for option in ("--bogus", "-x"):
            result = run("-l", "2.1", option)
            self.assertEqual(result.returncode, 2, result.stderr)
            self.assertEqual(result.stdout, "")
            first, rest = result.stderr.split("\n", 1)
            self.assertEqual(first, "skiff: unknown option '%s'" % option)
            self.assert_usage(rest)
            self.assertEqual(result.left_files, [])


if __name__ == "__main__":
    unittest.main()
