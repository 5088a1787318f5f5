"""scripts/package on the tree the tests were built in: the package's fields and contents."""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from install_lib import BINARY_DIR, INSTALLED_FILES, SOURCE_DIR, files_below, run_version


def library_package(path):
    """The installed package that holds a shared library file."""
    for candidate in (path, os.path.realpath(path)):
        result = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True)
        if result.returncode == 0:
            return result.stdout.split(":", 1)[0].strip()
    raise AssertionError("no package holds " + path)


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="skiff-package-")
        cls.result = subprocess.run([os.path.join(SOURCE_DIR, "scripts", "package"), "--build-dir", BINARY_DIR,
                                     "--output-dir", cls.out], capture_output=True, text=True, timeout=600)
        cls.packages = glob.glob(os.path.join(cls.out, "skiff_*.deb"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def package(self):
        self.assertEqual(self.result.returncode, 0, self.result.stdout + self.result.stderr)
        self.assertEqual(len(self.packages), 1, self.packages)
        return self.packages[0]

    def field(self, name):
        return subprocess.run(["dpkg-deb", "--field", self.package(), name], capture_output=True, text=True,
                              check=True).stdout.strip()

    def test_control_fields(self):
        architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True).stdout
        self.assertEqual(self.field("Package"), "skiff")
        self.assertEqual(self.field("Architecture"), architecture.strip())
        self.assertEqual(self.field("Section"), "games")
        self.assertRegex(self.field("Version"), r"^1\.095-1$")
        self.assertTrue(self.package().endswith("skiff_1.095-1_%s.deb" % architecture.strip()))
        depends = {d.split()[0] for d in self.field("Depends").split(", ")}
        # The trust store that verifies the game server, and the owner of every library the client loads.
        self.assertIn("ca-certificates", depends)
        libraries = self.needed_libraries()
        self.assertTrue(any(name.startswith("libwx_gtk3u_core") for name in libraries), libraries)
        for library, path in libraries.items():
            self.assertIn(library_package(path), depends, library)

    def needed_libraries(self):
        """{name: resolved path} of the libraries the packaged client loads directly."""
        root = os.path.join(self.out, "unpacked-for-depends")
        subprocess.run(["dpkg-deb", "--extract", self.package(), root], check=True)
        client = os.path.join(root, "usr", "bin", "skiff")
        dynamic = subprocess.run(["objdump", "-p", client], capture_output=True, text=True, check=True).stdout
        needed = re.findall(r"^\s*NEEDED\s+(\S+)$", dynamic, re.M)
        resolved = dict(re.findall(r"^\s*(\S+) => (/\S+)", subprocess.run(
            ["ldd", client], capture_output=True, text=True, check=True).stdout, re.M))
        return {name: resolved[name] for name in needed}

    def test_contents_are_the_installed_files_under_usr_owned_by_root(self):
        listing = subprocess.run(["dpkg-deb", "--contents", self.package()], capture_output=True, text=True,
                                 check=True).stdout.splitlines()
        files = set()
        for line in listing:
            mode, owner, _, _, _, name = line.split(None, 5)
            self.assertEqual(owner, "root/root", line)
            if not mode.startswith("d"):
                self.assertTrue(name.startswith("./usr/"), line)
                files.add(name[len("./usr/"):])
        self.assertEqual(files, INSTALLED_FILES)
        # The listing is what the script shows the packager, too.
        self.assertIn("./usr/bin/skiff", self.result.stdout)

    def test_unpacked_client_tells_its_version(self):
        root = os.path.join(self.out, "unpacked")
        subprocess.run(["dpkg-deb", "--extract", self.package(), root], check=True)
        self.assertEqual(files_below(os.path.join(root, "usr")), INSTALLED_FILES)
        result = run_version(os.path.join(root, "usr", "bin", "skiff"))
        self.assertEqual((result.returncode, result.stdout), (0, "Skiff 1.095-w32-test2\n"), result.stderr)


if __name__ == "__main__":
    unittest.main()
