"""A normal start and close of quorvell.exe, at the DPI of the Wine session.

One run per session: the window is read while it waits for its first frame
(the stand-in engine is told to take its time over it) and again once it is
shown; then it gets a font change and is closed.
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import e2e_support as e2e  # noqa: E402

DPI = int(os.environ.get("QUORVELL_E2E_DPI", "96"))

# Logical (10, 10) and 1280 by 720, scaled by DPI / 96 and truncated.
OUTER_RECTANGLE = {  # DPI: (x, y, width, height)
    96: (10, 10, 1280, 720),
    120: (12, 12, 1600, 900),
}

FRAME_DELAY_MS = 3000


def outer(facts):
    left, top, right, bottom = facts["window"]
    return (left, top, right - left, bottom - top)


class NormalStart(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        e2e.require_environment("QUORVELL_BUNDLE", "QUORVELL_PROBE",
                                "WINEPREFIX", "DISPLAY")
        cls.folder = e2e.TemporaryFolder()
        cls.addClassCleanup(cls.folder.remove)
        cls.trace = cls.folder.join("trace.txt")
        run = e2e.ShellRun(os.path.join(e2e.BUNDLE, e2e.EXECUTABLE_NAME),
                           trace=cls.trace, frame_delay_ms=FRAME_DELAY_MS)
        try:
            cls.waiting = e2e.probe("wait-window", e2e.WINDOW_TIMEOUT_MS)
            cls.trace_while_waiting = e2e.read_trace(cls.trace)
            cls.shown = e2e.probe("wait-visible", e2e.WINDOW_TIMEOUT_MS)
            e2e.probe("post", e2e.WM_FONTCHANGE)
            e2e.probe("post", e2e.WM_CLOSE)
            cls.exit_code, _, cls.stderr = run.finish()
        finally:
            run.kill()
        cls.trace_at_end = e2e.read_trace(cls.trace)


    def test_window_is_hidden_until_the_first_frame(self):
        self.assertFalse(self.waiting["visible"])
        self.assertNotIn("frame", self.trace_while_waiting)
        self.assertTrue(self.shown["visible"])
        self.assertEqual("quorvell", self.shown["title"])

    def test_outer_rectangle_is_scaled_to_the_dpi(self):
        self.assertIn(DPI, OUTER_RECTANGLE)
        self.assertEqual(OUTER_RECTANGLE[DPI], outer(self.waiting))
        self.assertEqual(OUTER_RECTANGLE[DPI], outer(self.shown))

    def test_one_visible_child_fills_the_client_area(self):
        children = self.shown["children"]
        self.assertEqual(1, len(children), children)
        self.assertTrue(children[0]["visible"])
        self.assertEqual(self.shown["client"], children[0]["window"])

    def test_close_ends_the_process_with_0_after_the_whole_run(self):
        self.assertEqual(0, self.exit_code, self.stderr)
        self.assertEqual("", self.stderr)
        left, top, right, bottom = self.shown["client"]
        expected = ([e2e.engine_line(e2e.BUNDLE),
                     "view %d %d" % (right - left, bottom - top)] +
                    e2e.registration_lines() +
                    ["frame", "first-frame-callback", "fonts", "destroy"])
        e2e.assert_lines(self, expected, self.trace_at_end)


if __name__ == "__main__":
    unittest.main(verbosity=2)
