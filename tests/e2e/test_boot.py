"""Start-up failures end the client with status 1 before any window appears."""

import os
import subprocess
import tempfile
import unittest

from e2e_lib import SKIFF


class BootTest(unittest.TestCase):
    def test_missing_configuration_home_fails_boot(self):
        with tempfile.TemporaryDirectory() as tmp:
            env = {k: v for k, v in os.environ.items() if k not in ("HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME")}
            env.update(TMPDIR=tmp, ASAN_OPTIONS="detect_leaks=0", SKIFF_SERVER_HOST="127.0.0.1",
                       SKIFF_SERVER_PORT="1")
            result = subprocess.run([SKIFF], env=env, timeout=60, capture_output=True)
            self.assertEqual(result.returncode, 1)
            # The reason is in the debug log, which fell back to the temporary directory.
            with open(os.path.join(tmp, "vellmoor_skiff.txt"), "rb") as f:
                log = f.read().decode("latin-1")
            self.assertIn("Boot failed, unable to get at system config directory.\n", log)
            self.assertIn("no %APPDATA% environment variable", log)


if __name__ == "__main__":
    unittest.main()
