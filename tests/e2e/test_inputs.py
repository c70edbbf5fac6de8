"""The engine's inputs come from the bundle's own data folder, whatever the
working folder holds; without one of them the start fails with exit code 1,
and standard error says which input is wrong and where it was looked for.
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


def remove(path):
    if os.path.isdir(path):
        shutil.rmtree(path)
    else:
        os.remove(path)


def replace_with_file(path):
    remove(path)
    with open(path, "w") as f:
        f.write("not a folder\n")


def replace_with_folder(path):
    remove(path)
    os.mkdir(path)


# A bundle whose data folder lacks an input, or holds it as the wrong kind:
# the engine names the first wrong input (assets, ICU data, application, in
# that order) with the full path it looked at, then the client classes report
# the refused view. The decoy case starts in a folder whose own complete data/
# must not stand in for the bundle's.
MISSING_INPUT_CASES = (
    # name, input in data/, change, start in the decoy folder, engine's line
    ("data", "", remove, False,
     "Engine input missing: assets folder %s\\flutter_assets"),
    ("data, started beside a decoy data", "", remove, True,
     "Engine input missing: assets folder %s\\flutter_assets"),
    ("flutter_assets", "flutter_assets", remove, False,
     "Engine input missing: assets folder %s\\flutter_assets"),
    ("icudtl.dat", "icudtl.dat", remove, False,
     "Engine input missing: ICU data file %s\\icudtl.dat"),
    ("app.so", "app.so", remove, False,
     "Engine input missing: application library %s\\app.so"),
    ("flutter_assets is a file", "flutter_assets", replace_with_file, False,
     "Engine input is not a folder: assets folder %s\\flutter_assets"),
    ("icudtl.dat is a folder", "icudtl.dat", replace_with_folder, False,
     "Engine input is not a file: ICU data file %s\\icudtl.dat"),
    ("app.so is a folder", "app.so", replace_with_folder, False,
     "Engine input is not a file: application library %s\\app.so"),
)


class EngineInputs(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        e2e.require_environment("QUORVELL_BUNDLE", "QUORVELL_PROBE",
                                "WINEPREFIX", "DISPLAY")
        cls.folder = e2e.TemporaryFolder()
        cls.addClassCleanup(cls.folder.remove)
        cls.decoy = cls.folder.join("decoy")
        make_decoy_data(cls.decoy)

    def test_a_missing_input_is_named_and_the_start_fails_with_exit_code_1(self):
        for index, (name, entry, change, in_decoy, line) in enumerate(
                MISSING_INPUT_CASES):
            with self.subTest(name):
                # Non-ASCII in the path: the engine's line is UTF-8.
                bundle = self.folder.join("bundle \u00e9 %d" % index)
                shutil.copytree(e2e.BUNDLE, bundle)
                change(os.path.join(bundle, "data", entry))
                trace = self.folder.join("trace-missing-%d.txt" % index)
                run = e2e.ShellRun(os.path.join(bundle, e2e.EXECUTABLE_NAME),
                                   cwd=self.decoy if in_decoy else bundle,
                                   trace=trace)
                exit_code, _, stderr = run.finish()
                data = e2e.windows_path(bundle) + "\\data"
                e2e.assert_lines(
                    self, [line % data, "Failed to create view controller."],
                    stderr.splitlines(), "standard error")
                self.assertEqual(1, exit_code)
                e2e.assert_lines(
                    self, [e2e.engine_line(bundle), "view-failed"],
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
