"""A normal start and close of quorvell.exe, at the DPI of the Wine session.

One run per session. The stand-in engine is told to take its time over the
first frame, and to go on presenting frames after it as an animating
application would. The window is read once the view is embedded (the end of
the creation hook, while the first frame is still pending) and again once it
is shown; then it is minimised, and read again after several later frames,
which must not bring it back; then it gets a font change and is closed.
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
FRAME_INTERVAL_MS = 100
LATER_FRAMES = 5


def outer(facts):
    left, top, right, bottom = facts["window"]
    return (left, top, right - left, bottom - top)


def frames(lines):
    return lines.count("frame")


class NormalStart(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        e2e.require_environment("QUORVELL_BUNDLE", "QUORVELL_PROBE",
                                "WINEPREFIX", "DISPLAY")
        cls.folder = e2e.TemporaryFolder()
        cls.addClassCleanup(cls.folder.remove)
        cls.trace = cls.folder.join("trace.txt")
        run = e2e.ShellRun(os.path.join(e2e.BUNDLE, e2e.EXECUTABLE_NAME),
                           trace=cls.trace, frame_delay_ms=FRAME_DELAY_MS,
                           frame_interval_ms=FRAME_INTERVAL_MS)
        try:
            # The trace is read after each look at the window: what it holds
            # then was there before the look ended.
            cls.embedded = e2e.probe("wait-child", e2e.WINDOW_TIMEOUT_MS)
            cls.trace_when_embedded = e2e.read_trace(cls.trace)
            cls.shown = e2e.probe("wait-visible", e2e.WINDOW_TIMEOUT_MS)
            cls.trace_when_shown = e2e.read_trace(cls.trace)
            cls.minimised = e2e.probe("show", e2e.SW_MINIMIZE)
            seen = frames(e2e.read_trace(cls.trace))
            cls.trace_after_later_frames = e2e.wait_for_trace(
                cls.trace, lambda lines: frames(lines) >= seen + LATER_FRAMES)
            cls.after_later_frames = e2e.probe("wait-window",
                                               e2e.WINDOW_TIMEOUT_MS)
            e2e.probe("post", e2e.WM_FONTCHANGE)
            e2e.probe("post", e2e.WM_CLOSE)
            cls.exit_code, _, cls.stderr = run.finish()
        finally:
            run.kill()
        cls.trace_at_end = e2e.read_trace(cls.trace)

    def test_window_is_hidden_with_its_view_until_the_first_frame(self):
        self.assertEqual(1, len(self.embedded["children"]),
                         self.embedded["children"])
        self.assertNotIn("frame", self.trace_when_embedded,
                         "the look came too late to see the window wait")
        self.assertFalse(self.embedded["visible"])

    def test_window_is_shown_normally_at_the_first_frame(self):
        self.assertIn("frame", self.trace_when_shown,
                      "shown before the engine presented a frame")
        self.assertTrue(self.shown["visible"])
        self.assertFalse(self.shown["iconic"])
        self.assertFalse(self.shown["zoomed"])
        self.assertEqual("quorvell", self.shown["title"])

    def test_later_frames_do_not_show_the_window_again(self):
        self.assertTrue(self.minimised["iconic"], "the probe did not minimise")
        self.assertTrue(self.after_later_frames["iconic"],
                        "a later frame restored the minimised window")
        self.assertEqual(
            1, self.trace_after_later_frames.count("first-frame-callback"))

    def test_outer_rectangle_is_scaled_to_the_dpi(self):
        self.assertIn(DPI, OUTER_RECTANGLE)
        self.assertEqual(OUTER_RECTANGLE[DPI], outer(self.embedded))
        self.assertEqual(OUTER_RECTANGLE[DPI], outer(self.shown))

    def test_one_child_fills_the_client_area(self):
        children = self.shown["children"]
        self.assertEqual(1, len(children), children)
        self.assertEqual(self.shown["client"], children[0]["window"])

    def test_close_ends_the_process_with_0_after_the_whole_run(self):
        self.assertEqual(0, self.exit_code, self.stderr)
        self.assertEqual("", self.stderr)
        left, top, right, bottom = self.shown["client"]
        # The frames after the first come at the stand-in's own pace.
        first = self.trace_at_end.index("first-frame-callback") + 1
        trace = (self.trace_at_end[:first] +
                 [line for line in self.trace_at_end[first:]
                  if line != "frame"])
        expected = ([e2e.engine_line(e2e.BUNDLE),
                     "view %d %d" % (right - left, bottom - top)] +
                    e2e.registration_lines() +
                    ["frame", "first-frame-callback", "fonts", "destroy"])
        e2e.assert_lines(self, expected, trace)


if __name__ == "__main__":
    unittest.main(verbosity=2)
