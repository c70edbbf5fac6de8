"""The engine's inputs come from the bundle's own data folder, whatever the
working folder holds; without them the start fails with exit code 1.

Every case starts from a working folder that holds a complete decoy data/
folder, which must never be used.
"""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import e2e_support as e2e  # noqa: E402


def make_decoy_data(folder):
    data = os.path.join(folder, "data")
    os.makedirs(os.path.join(data, "flutter_assets"))
    for name, text in (("app.so", "Decoy\n"), ("icudtl.dat", "decoy\n"),
                       ("flutter_assets/AssetManifest.json", "{}\n")):
        with open(os.path.join(data, name), "w") as f:
            f.write(text)


def copy_bundle_without_data(target):
    shutil.copytree(e2e.BUNDLE, target, ignore=shutil.ignore_patterns("data"))


class EngineInputs(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        e2e.require_environment("QUORVELL_BUNDLE", "QUORVELL_PROBE",
                                "WINEPREFIX", "DISPLAY")
        cls.folder = e2e.TemporaryFolder()
        cls.addClassCleanup(cls.folder.remove)
        cls.decoy = cls.folder.join("decoy")
        make_decoy_data(cls.decoy)
        cls.bare_bundle = cls.folder.join("bundle without data")
        copy_bundle_without_data(cls.bare_bundle)


    def test_missing_data_fails_with_exit_code_1_and_the_message(self):
        cases = (("from the bundle", self.bare_bundle),
                 ("from a folder with a decoy data", self.decoy))
        for index, (name, cwd) in enumerate(cases):
            with self.subTest(name):
                trace = self.folder.join("trace-missing-%d.txt" % index)
                run = e2e.ShellRun(
                    os.path.join(self.bare_bundle, e2e.EXECUTABLE_NAME),
                    cwd=cwd, trace=trace)
                exit_code, _, stderr = run.finish()
                self.assertEqual(1, exit_code)
                self.assertEqual(["Failed to create view controller."],
                                 stderr.splitlines())
                e2e.assert_lines(
                    self, [e2e.engine_line(self.bare_bundle), "view-failed"],
                    e2e.read_trace(trace))

    def test_started_from_another_folder_the_bundle_inputs_are_used(self):
        trace = self.folder.join("trace-decoy.txt")
        run = e2e.ShellRun(os.path.join(e2e.BUNDLE, e2e.EXECUTABLE_NAME),
                           cwd=self.decoy, trace=trace)
        try:
            e2e.probe("wait-visible", e2e.WINDOW_TIMEOUT_MS)
            e2e.probe("post", e2e.WM_CLOSE)
            exit_code, _, stderr = run.finish()
        finally:
            run.kill()
        self.assertEqual(0, exit_code, stderr)
        self.assertEqual(e2e.engine_line(e2e.BUNDLE), e2e.read_trace(trace)[0])


if __name__ == "__main__":
    unittest.main(verbosity=2)
