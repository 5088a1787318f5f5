"""Sound heard end to end: the real client plays into a capture file that stands in
for the default output device (ALSA, paced like a sound card by paced_sink.py)."""

import array
import os
import subprocess
import sys
import tempfile
import unittest

from e2e_lib import BINARY_DIR, E2ETest, wait_until

IDENT = r"^_Skiff [0-9A-Za-z]{32,33} 1\.095-w32-test2$"
HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_SOUNDS = os.path.join(BINARY_DIR, "make_demo_sounds")


def sound_record(name):
    return ";ssound;" + name + ";esound;"


def tone(rate, channels, frames):
    path = os.path.join(BINARY_DIR, "e2e-tone-%d-%d-%d.ogg" % (rate, channels, frames))
    subprocess.run([MAKE_SOUNDS, "--tone", str(rate), str(channels), str(frames), path], check=True)
    with open(path, "rb") as f:
        return f.read()


def demo_sound(name):
    with open(os.path.join(BINARY_DIR, "demo_sounds", name + ".ogg"), "rb") as f:
        return f.read()


class AudioTest(E2ETest):
    def start_with_sounds(self, steps, sounds):
        """sounds: {name: Ogg bytes} put into the soundpack before the client starts."""
        files = {os.path.join("config", "Vellmoor", "soundpack", name + ".ogg"): data
                 for name, data in sounds.items()}
        return self.start(steps, files=files)

    def start(self, steps, **kwargs):
        alsa_dir = tempfile.mkdtemp(prefix="skiff-e2e-alsa-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", alsa_dir]))
        self.capture = os.path.join(alsa_dir, "captured.raw")
        config = os.path.join(alsa_dir, "alsa.conf")
        with open(config, "w") as f:
            f.write('pcm.null { type null }\n'
                    'pcm.!default { type file slave.pcm "null" format "raw"\n'
                    '  file "|%s %s %s" }\n' % (sys.executable, os.path.join(HERE, "paced_sink.py"),
                                                self.capture))
        kwargs["env"] = {"ALSA_CONFIG_PATH": config}
        return super().start(steps, **kwargs)

    def samples(self):
        try:
            with open(self.capture, "rb") as f:
                data = f.read()
        except FileNotFoundError:
            return array.array("h")
        values = array.array("h")
        values.frombytes(data[: len(data) // 2 * 2])
        return values

    def loudest(self):
        return max((abs(v) for v in self.samples()), default=0)

    def test_sound_record_is_heard_and_refused_names_are_not(self):
        s = self.start_with_sounds(
            [{"expect": IDENT}, {"expect": "^play$"}, {"send": sound_record("hit")}, {"wait_close": 60}],
            {"hit": demo_sound("hit"), "x": demo_sound("hit")})
        s.wait_received(IDENT)
        s.type_line("//soundtest ../x")
        s.type_line("//soundtest sub\\x")
        self.assertTrue(wait_until(lambda: "no sound available for 'sub\\x'" in s.debug_log(), 10), s.debug_log())
        self.assertIn("no sound available for '../x'", s.debug_log())
        # The stream ran on past the refused requests (a quarter second) and stayed silent.
        self.assertTrue(wait_until(lambda: len(self.samples()) > 44100 // 2, 10), len(self.samples()))
        self.assertEqual(self.loudest(), 0)
        s.type_line("play")
        s.wait_received("^play$")
        self.assertTrue(wait_until(lambda: self.loudest() > 4000, 10), self.loudest())
        s.type_line("//quit")
        self.assertEqual(s.wait_exit(), 0)

    def test_quick_requests_give_three_playouts_and_a_bad_rate_is_refused_once(self):
        s = self.start_with_sounds(
            [{"expect": IDENT}, {"expect": "^play$"},
             {"send": sound_record("hit") * 4 + sound_record("fast")},
             {"expect": "^again$"}, {"send": sound_record("fast")}, {"wait_close": 60}],
            {"hit": demo_sound("hit"), "fast": tone(48000, 1, 4800)})
        s.wait_received(IDENT)
        s.type_line("//debuglevel 3")
        s.type_line("play")
        self.assertTrue(wait_until(lambda: "no sound available for 'fast'" in s.debug_log(), 10), s.debug_log())
        s.type_line("again")
        self.assertTrue(wait_until(lambda: s.debug_log().count("no sound available for 'fast'") == 2, 10),
                        s.debug_log())
        log = s.debug_log()
        self.assertEqual(log.count("too many simultaneous playouts of 'soundpack/hit.ogg'"), 1, log)
        self.assertEqual(log.count("had unusable sample rate 48000"), 1, log)
        self.assertTrue(wait_until(lambda: self.loudest() > 4000, 10), self.loudest())
        s.type_line("//quit")
        self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
