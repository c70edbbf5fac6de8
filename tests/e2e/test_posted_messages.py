"""Messages that another program posts to the shell's window.

Any program on the desktop may post WM_DPICHANGED with an lParam that is no
rectangle; the shell must neither crash nor move. A crash here ends the
process at once (no crash dialog in this session's prefix), so a fault shows
as the exit status of the access violation instead of a hang.
"""
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import e2e_support as e2e  # noqa: E402

WM_DPICHANGED = 0x02E0

# No rectangle behind either: the null page, and a small number in it.
NOT_A_RECTANGLE = (0, 0x10)

# Time for the shell to take the posted messages before it is looked at
# again; the exit code after the later close is what decides.
SETTLE_S = 1


def disable_crash_dialog():
    subprocess.run(
        ["wine", "reg", "add", "HKCU\\Software\\Wine\\WineDbg", "/v",
         "ShowCrashDialog", "/t", "REG_DWORD", "/d", "0", "/f"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL, check=True)
    # No wait for the wineserver to end: the session's desktop holder keeps
    # it running, and the running server already answers the new value.


class PostedDpiChange(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        e2e.require_environment("QUORVELL_BUNDLE", "QUORVELL_PROBE",
                                "WINEPREFIX", "DISPLAY")
        disable_crash_dialog()
        run = e2e.ShellRun(os.path.join(e2e.BUNDLE, e2e.EXECUTABLE_NAME))
        try:
            cls.before = e2e.probe("wait-visible", e2e.WINDOW_TIMEOUT_MS)
            for lparam in NOT_A_RECTANGLE:
                e2e.probe("post", WM_DPICHANGED, lparam)
            time.sleep(SETTLE_S)
            cls.running_after_posts = run.process.poll() is None
            cls.after = e2e.probe("wait-window", e2e.WINDOW_TIMEOUT_MS)
            e2e.probe("post", e2e.WM_CLOSE)
            cls.exit_code, _, cls.stderr = run.finish()
        finally:
            run.kill()

    def test_the_shell_survives_and_a_later_close_exits_0(self):
        self.assertTrue(self.running_after_posts,
                        "quorvell.exe ended after the posted WM_DPICHANGED")
        self.assertEqual(self.exit_code, 0,
                         "exit status 0x%08X, standard error: %r"
                         % (self.exit_code & 0xFFFFFFFF, self.stderr))

    def test_the_window_is_not_moved(self):
        self.assertEqual(self.after["window"], self.before["window"])


if __name__ == "__main__":
    unittest.main()
