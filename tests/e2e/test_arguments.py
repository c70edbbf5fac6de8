"""Command-line arguments reach the application in place and in UTF-8."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import e2e_support as e2e  # noqa: E402

ARGUMENTS = (
    "two words",
    "",                      # empty: keeps its place
    "--flag=1",
    "caf\u00e9",             # two-byte UTF-8
    "\u65e5\u672c\u8a9e",    # three-byte UTF-8
    "\U0001f600",            # a surrogate pair in UTF-16, four bytes in UTF-8
    "  spaced  out  ",
    'say "hi"',              # quotes and backslashes survive the Windows
    "C:\\folder\\",          # command line's quoting rules
    'back\\"slash',
    "x",
)


class EntryArguments(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        e2e.require_environment("QUORVELL_BUNDLE", "QUORVELL_PROBE",
                                "WINEPREFIX", "DISPLAY")
        cls.folder = e2e.TemporaryFolder()
        cls.addClassCleanup(cls.folder.remove)
        trace = cls.folder.join("trace.txt")
        run = e2e.ShellRun(os.path.join(e2e.BUNDLE, e2e.EXECUTABLE_NAME),
                           ARGUMENTS, trace=trace)
        try:
            e2e.probe("wait-visible", e2e.WINDOW_TIMEOUT_MS)
            e2e.probe("post", e2e.WM_CLOSE)
            cls.exit_code, _, cls.stderr = run.finish()
        finally:
            run.kill()
        cls.trace = e2e.read_trace(trace)


    def test_each_argument_arrives_in_its_place(self):
        expected = ["arg %d %s" % (i, e2e.argument_hex(a))
                    for i, a in enumerate(ARGUMENTS)]
        received = [line for line in self.trace if line.startswith("arg ")]
        e2e.assert_lines(self, expected, received, "arguments")

    def test_arguments_come_right_after_the_engine_inputs(self):
        self.assertEqual(e2e.engine_line(e2e.BUNDLE), self.trace[0])
        self.assertTrue(self.trace[len(ARGUMENTS) + 1].startswith("view "),
                        self.trace)
        self.assertEqual(0, self.exit_code, self.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
