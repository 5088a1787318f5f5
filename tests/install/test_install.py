"""cmake --install into a temporary prefix: the files, their contents, the validators."""

import gzip
import os
import re
import shutil
import stat
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from install_lib import (BINARY_DIR, DESKTOP, ICON_SIZES, INSTALLED_FILES, MANUAL, METAINFO, SVG_ICON,
                         files_below, png_icon, read_desktop_entry, read_png, run_version)


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="skiff-install-")
        subprocess.run(["cmake", "--install", BINARY_DIR, "--prefix", cls.prefix], check=True,
                       capture_output=True, timeout=300)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def test_files_land_under_the_standard_prefixes(self):
        self.assertEqual(files_below(self.prefix), INSTALLED_FILES)
        mode = os.stat(self.path("bin/skiff")).st_mode
        self.assertTrue(mode & stat.S_IXOTH, oct(mode))
        for data in INSTALLED_FILES - {"bin/skiff"}:
            self.assertTrue(os.stat(self.path(data)).st_mode & stat.S_IROTH, data)

    def test_installed_client_tells_its_version_without_a_display(self):
        result = run_version(self.path("bin/skiff"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stdout, r"^Skiff 1\.095-w32-test2\n$")
        self.assertEqual(result.stderr, "")

    def test_desktop_entry_starts_the_installed_client_with_its_icon(self):
        entry = read_desktop_entry(self.path(DESKTOP))
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Name"], "Skiff")
        self.assertTrue(entry["Comment"])
        self.assertEqual(entry["Terminal"], "false")
        self.assertEqual([c for c in entry["Categories"].split(";") if c], ["Game", "RolePlaying", "Network"])
        command = entry["Exec"].split()[0]
        self.assertTrue(os.path.exists(self.path(os.path.join("bin", command))), entry["Exec"])
        self.assertTrue(os.path.exists(self.path(png_icon(48).replace("skiff.png", entry["Icon"] + ".png"))))
        # The window's class (the application name, capitalised) groups windows under this entry.
        self.assertEqual(entry["StartupWMClass"], "Skiff")

    def test_desktop_entry_validates(self):
        if not shutil.which("desktop-file-validate"):
            self.skipTest("desktop-file-validate is not installed")
        result = subprocess.run(["desktop-file-validate", self.path(DESKTOP)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # Hints (several main categories, as asked for) are fine; errors and warnings are not.
        self.assertNotRegex(result.stdout + result.stderr, r"(error|warning):")

    def test_metainfo_validates_and_names_the_entry_and_version(self):
        if shutil.which("appstreamcli"):
            result = subprocess.run(["appstreamcli", "validate", "--no-net", self.path(METAINFO)],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        component = ET.parse(self.path(METAINFO)).getroot()
        self.assertEqual(component.findtext("id") + ".metainfo.xml", os.path.basename(METAINFO))
        self.assertEqual(component.findtext("launchable"), os.path.basename(DESKTOP))
        self.assertEqual(component.findtext("provides/binary"), "skiff")
        release = component.find("releases/release").get("version")
        self.assertTrue(run_version(self.path("bin/skiff")).stdout.startswith("Skiff " + release), release)

    def test_manual_page_opens_with_man(self):
        with gzip.open(self.path(MANUAL), "rt") as f:
            self.assertRegex(f.readline(), r'^\.TH SKIFF 6 "\d{4}-\d\d-\d\d" "Skiff 1\.095"')
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        result = subprocess.run(["man", "--warnings", "-l", self.path(MANUAL)], env=env, capture_output=True,
                                text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        page = re.sub(r".\x08", "", result.stdout)
        for heading in ("NAME", "SYNOPSIS", "OPTIONS", "ENVIRONMENT", "FILES"):
            self.assertRegex(page, r"(?m)^" + heading + "$")
        self.assertIn("skiff - graphical client of the text game Vellmoor", page)
        self.assertIn("--version", page)

    def test_icons_are_one_picture_at_every_size(self):
        for size in ICON_SIZES:
            width, height, rows = read_png(self.path(png_icon(size)))
            self.assertEqual((width, height), (size, size))
            # A rounded square: clear corners, an opaque middle.
            self.assertEqual(rows[0][0][3], 0, size)
            self.assertEqual(rows[size - 1][size - 1][3], 0, size)
            self.assertEqual(rows[size // 2][size // 2][3], 255, size)
        # The scalable drawing paints the same colours as the 32 pixel one, where it paints.
        _, _, rows = read_png(self.path(png_icon(32)))
        png_colours = {"#%02x%02x%02x" % p[:3] for row in rows for p in row if p[3] == 255}
        svg = ET.parse(self.path(SVG_ICON)).getroot()
        self.assertEqual(svg.get("viewBox"), "0 0 32 32")
        svg_colours = {path.get("fill") for path in svg.iter("{http://www.w3.org/2000/svg}path")}
        self.assertEqual(svg_colours, png_colours)
        painted = 0
        for path in svg.iter("{http://www.w3.org/2000/svg}path"):
            for x, y, w in re.findall(r"M(\d+) (\d+)h(\d+)v1h-\d+z", path.get("d")):
                for dx in range(int(w)):
                    self.assertEqual("#%02x%02x%02x" % rows[int(y)][int(x) + dx][:3], path.get("fill"))
                    painted += 1
        self.assertEqual(painted, sum(1 for row in rows for p in row if p[3] == 255))


if __name__ == "__main__":
    unittest.main()
