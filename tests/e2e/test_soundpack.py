"""The real client keeps its soundpack in step with an HTTP host on loopback."""

import gzip
import hashlib
import os
import subprocess
import tempfile
import unittest

from e2e_lib import SOURCE_DIR, Session, wait_until

HTTP_HOST = os.path.join(SOURCE_DIR, "tools", "test_http_server.py")


class SoundpackHost:
    """tools/test_http_server.py serving a soundpack and its gzip file list."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="skiff-e2e-http-")
        self.root = os.path.join(self.dir, "root")
        os.makedirs(os.path.join(self.root, "soundpack"))
        self.record = os.path.join(self.dir, "requests")
        port_file = os.path.join(self.dir, "port")
        self.process = subprocess.Popen(["python3", HTTP_HOST, "--root", self.root, "--port-file", port_file,
                                         "--record", self.record], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        if not wait_until(lambda: os.path.exists(port_file), 10):
            raise RuntimeError("HTTP host did not start")
        with open(port_file) as f:
            self.port = int(f.read())

    def serve(self, path, data):
        full = os.path.join(self.root, path.lstrip("/"))
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)

    def publish(self, lines):
        self.serve("/soundpack/file_manifest_audio.txt.gz", gzip.compress(("\n".join(lines) + "\n").encode()))

    def requests(self):
        try:
            with open(self.record, "rb") as f:
                return f.read().decode("latin-1")
        except FileNotFoundError:
            return ""

    def close(self):
        self.process.kill()
        self.process.wait()


def line(data, name, size=None):
    return "%s %d %s" % (hashlib.sha256(data).hexdigest(), len(data) if size is None else size, name)


class SoundpackTest(unittest.TestCase):
    def setUp(self):
        self.host = SoundpackHost()
        self.addCleanup(self.host.close)
        self.session = None

    def start(self, files=None):
        os.environ["SKIFF_SOUNDPACK_HOST"] = "127.0.0.1"
        os.environ["SKIFF_SOUNDPACK_PORT"] = str(self.host.port)
        try:
            self.session = Session([{"sleep": 60}], files=files)
        finally:
            del os.environ["SKIFF_SOUNDPACK_HOST"]
            del os.environ["SKIFF_SOUNDPACK_PORT"]
        self.addCleanup(self.session.close)
        return self.session

    def soundpack(self, name=""):
        return os.path.join(self.session.root, "config", "Vellmoor", "soundpack", name)

    def log(self):
        try:
            with open(os.path.join(self.session.root, "state", "vellmoor_skiff.txt"), "rb") as f:
                return f.read().decode("latin-1")
        except FileNotFoundError:
            return ""

    def test_good_file_arrives_and_bad_entries_are_refused(self):
        good = bytes(range(256)) * 40
        self.host.serve("/soundpack/demo/good.ogg", good)
        self.host.serve("/soundpack/wrong.ogg", b"twelve bytes")
        self.host.serve("/evil", b"outside")
        self.host.serve("/soundpack/evil", b"outside")
        self.host.publish(["# list", line(b"x" * 10, "wrong.ogg"), line(b"outside", "../evil"),
                           line(good, "demo/good.ogg")])
        s = self.start()
        manifest = self.soundpack("update_manifest.lst")
        self.assertTrue(wait_until(lambda: os.path.exists(manifest), 30), self.log())
        with open(self.soundpack("demo/good.ogg"), "rb") as f:
            self.assertEqual(f.read(), good)
        with open(manifest) as f:
            self.assertIn(line(good, "demo/good.ogg").replace(" 10240 ", "      10240 "), f.read())
        self.assertFalse(os.path.exists(self.soundpack("wrong.ogg")))
        self.assertFalse(os.path.exists(os.path.join(s.root, "config", "Vellmoor", "evil")))
        self.assertNotIn("evil", self.host.requests())
        self.assertIsNone(s.client.poll())

    def test_nine_character_hash_aborts_the_pass(self):
        self.host.serve("/soundpack/a.ogg", b"aaaa")
        self.host.publish([line(b"aaaa", "a.ogg"), "012345678 4 b.ogg"])
        s = self.start()
        self.assertTrue(wait_until(lambda: "Soundpack update failed?" in self.log(), 30), self.log())
        self.assertIn("Syntax error in downloaded data - bad or missing hash field for line:", self.log())
        self.assertNotIn("a.ogg", self.host.requests())
        self.assertFalse(os.path.exists(self.soundpack("a.ogg")))
        self.assertIsNone(s.client.poll())

    def test_manifest_that_cannot_be_saved_leaves_the_client_running(self):
        self.host.serve("/soundpack/a.ogg", b"aaaa")
        self.host.publish([line(b"aaaa", "a.ogg")])
        # A directory where the manifest belongs cannot be replaced by a file.
        s = self.start(files={"config/Vellmoor/soundpack/update_manifest.lst/keep": ""})
        self.assertTrue(wait_until(lambda: "Soundpack update failed?" in self.log(), 30), self.log())
        self.assertIn("update_manifest.lst': Is a directory.", self.log())
        self.assertTrue(os.path.exists(self.soundpack("a.ogg")))
        s.find_window()
        self.assertIsNone(s.client.poll())


if __name__ == "__main__":
    unittest.main()
