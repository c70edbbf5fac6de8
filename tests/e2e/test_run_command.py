"""The run command's start under Wine (scripts/headless-run.sh, where
scripts/run.sh starts the program without a display): a bundle that lacks a
library is not started, and a start that the loader refuses is explained.
"""
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import e2e_support as e2e  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
HEADLESS_RUN = os.path.join(ROOT, "scripts", "headless-run.sh")
CHECKER = os.path.join(ROOT, "scripts", "check-bundle.py")
RUN_TIMEOUT_S = 120
LOADER_REFUSED = 53


def load_checker():
    found = importlib.util.spec_from_file_location("check_bundle", CHECKER)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


checker = load_checker()


def system_folder():
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", "windows",
                        "system32")


def importers_of(bundle, library):
    """The bundle's images whose import table names library."""
    return sorted(name for name in os.listdir(bundle)
                  if name.endswith((".exe", ".dll")) and library.lower() in
                  [i.lower() for i in checker.imported_libraries(
                      os.path.join(bundle, name)) or []])


def lines_of(file):
    file.seek(0)
    return file.read().decode("utf-8", "replace").splitlines()


def truncate_to_half(path):
    with open(path, "r+b") as f:
        f.truncate(os.path.getsize(path) // 2)


def overwrite_with_text(path):
    with open(path, "w") as f:
        f.write("not an image\n")


class RunCommand(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        e2e.require_environment("QUORVELL_BUNDLE", "QUORVELL_PROBE",
                                "WINEPREFIX", "DISPLAY")
        cls.folder = e2e.TemporaryFolder()
        cls.addClassCleanup(cls.folder.remove)

    def copy_bundle(self, name):
        bundle = self.folder.join(name)
        shutil.copytree(e2e.BUNDLE, bundle)
        return bundle

    def run_command(self, bundle, trace):
        """(exit status, standard output lines, standard error lines)."""
        environment = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                           QUORVELL_ENGINE_TRACE=e2e.windows_path(trace))
        # Files, not pipes: Wine's helper processes may hold a pipe open.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            process = subprocess.Popen(
                ["bash", HEADLESS_RUN, os.path.join(bundle, e2e.EXECUTABLE_NAME),
                 e2e.PROBE, self.folder.join("screenshots")],
                env=environment, stdin=subprocess.DEVNULL, stdout=out,
                stderr=err)
            try:
                status = process.wait(timeout=RUN_TIMEOUT_S)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
                raise AssertionError("the run command did not end")
            return status, lines_of(out), lines_of(err)

    def test_a_complete_bundle_is_started(self):
        trace = self.folder.join("trace-complete.txt")
        status, out, err = self.run_command(e2e.BUNDLE, trace)
        self.assertEqual([], err)
        self.assertEqual(0, status, out)
        self.assertEqual("quorvell.exe exited with code 0", out[-1])
        self.assertEqual(e2e.engine_line(e2e.BUNDLE), e2e.read_trace(trace)[0])

    def test_a_missing_library_is_named_and_the_program_not_started(self):
        # The engine, a plugin library, and a runtime library that only
        # other libraries of the bundle import.
        for index, library in enumerate(("flutter_windows.dll",
                                         "share_plus_plugin.dll",
                                         "libwinpthread-1.dll")):
            with self.subTest(library):
                bundle = self.copy_bundle("without %d" % index)
                importers = importers_of(bundle, library)
                self.assertTrue(importers)
                os.remove(os.path.join(bundle, library))
                trace = self.folder.join("trace-without-%d.txt" % index)
                status, out, err = self.run_command(bundle, trace)
                e2e.assert_lines(self, [
                    "run: %s, imported by %s, is neither in the bundle (%s) "
                    "nor provided by the system (%s)" % (
                        library, ", ".join(importers), bundle, system_folder()),
                    "run: quorvell.exe was not started"], err, "standard error")
                self.assertEqual(LOADER_REFUSED, status)
                self.assertEqual([], out)
                self.assertFalse(os.path.exists(trace))

    def test_a_start_the_loader_refuses_is_explained(self):
        refused = ("run: the system refused to load quorvell.exe (exit status "
                   "53): a library it needs could not be loaded")
        cases = (
            ("flutter_windows.dll", truncate_to_half,
             r"run: flutter_windows\.dll is truncated \((\d+) bytes; its "
             r"headers and sections need (\d+)\)$"),
            ("libstdc++-6.dll", overwrite_with_text,
             r"run: libstdc\+\+-6\.dll is not a Windows image \(.+\)$"),
        )
        for index, (library, damage, fault) in enumerate(cases):
            with self.subTest(library):
                bundle = self.copy_bundle("damaged %d" % index)
                path = os.path.join(bundle, library)
                damage(path)
                trace = self.folder.join("trace-damaged-%d.txt" % index)
                status, out, err = self.run_command(bundle, trace)
                self.assertEqual(LOADER_REFUSED, status, err)
                self.assertEqual(2, len(err), err)
                self.assertEqual(refused, err[0])
                match = re.match(fault, err[1])
                self.assertTrue(match, err[1])
                if match.groups():
                    size, needed = map(int, match.groups())
                    self.assertEqual(os.path.getsize(path), size)
                    self.assertGreater(needed, size)
                self.assertEqual(["quorvell.exe exited with code 53"], out)
                self.assertFalse(os.path.exists(trace))


class SystemLibraries(unittest.TestCase):
    """What the checker takes as provided by the system, in this session's
    Wine prefix."""

    def test_files_of_the_system_folder_and_mapped_api_sets(self):
        e2e.require_environment("WINEPREFIX")
        system = checker.System(system_folder())
        cases = (
            ("KERNEL32.dll", True),
            ("dwmapi.dll", True),
            ("flutter_windows.dll", False),
            # API sets: the last version number is not compared.
            ("api-ms-win-core-synch-l1-2-0.dll", True),
            ("API-MS-WIN-CORE-SYNCH-L1-2-7.DLL", True),
            ("api-ms-win-core-synch-l9-2-0.dll", False),
            ("api-ms-win-quorvell-l1-1-0.dll", False),
        )
        for name, provided in cases:
            self.assertEqual(provided, system.provides(name), name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
