"""Shared pieces of the end-to-end tests.

The tests that run quorvell.exe are started inside a Wine session of their own
(scripts/wine-session.sh sets WINEPREFIX and DISPLAY); CTest passes where the
bundle and the probe are (QUORVELL_BUNDLE, QUORVELL_PROBE).
"""
import itertools
import json
import os
import shutil
import subprocess
import tempfile
import time

BUNDLE = os.environ.get("QUORVELL_BUNDLE", "")
PROBE = os.environ.get("QUORVELL_PROBE", "")
EXECUTABLE_NAME = "quorvell.exe"

# The plugins in the order the shell registers them.
PLUGIN_NAMES = (
    "CloudFirestorePluginCApi",
    "FileSelectorWindows",
    "FirebaseAuthPluginCApi",
    "FirebaseCorePluginCApi",
    "FirebaseStoragePluginCApi",
    "PermissionHandlerWindowsPlugin",
    "ScreenRetrieverWindowsPluginCApi",
    "SharePlusWindowsPluginCApi",
    "UrlLauncherWindows",
    "VideoPlayerWinPluginCApi",
    "WindowManagerPlugin",
)

WM_CLOSE = 0x0010
WM_FONTCHANGE = 0x001D

SW_MINIMIZE = 6

# Upper bounds for things that take a second or two; they only end a test
# that would otherwise hang.
WINDOW_TIMEOUT_MS = 30000
EXIT_TIMEOUT_S = 30


def require_environment(*names):
    missing = [name for name in names if not os.environ.get(name)]
    if missing:
        raise SystemExit("e2e: missing environment: " + ", ".join(missing) +
                         " (run through CTest, inside scripts/wine-session.sh)")


def windows_path(path):
    """The name Wine's Windows side uses for a Unix path (drive Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def input_paths(folder):
    """The engine's three inputs for a bundle in folder, as the trace names them."""
    data = windows_path(folder) + "\\data"
    return (data + "\\flutter_assets", data + "\\icudtl.dat", data + "\\app.so")


def engine_line(folder):
    return "engine " + " ".join(input_paths(folder))


def registration_lines():
    return list(itertools.chain.from_iterable(
        ("registrar " + name, "register " + name) for name in PLUGIN_NAMES))


def argument_hex(argument):
    return argument.encode("utf-8").hex() if argument else "-"


def _output_file():
    # Wine's helper processes (wineserver, the desktop) may inherit a
    # program's standard streams and outlive it, so the tests never wait for
    # the end of a pipe: output goes to files, and only the process is waited
    # for.
    return tempfile.TemporaryFile()


def _text(file):
    file.seek(0)
    return file.read().decode("utf-8", "replace")


class ShellRun:
    """quorvell.exe started under Wine, with the engine's trace in a file."""

    def __init__(self, executable, arguments=(), cwd=None, trace=None,
                 frame_delay_ms=None, frame_interval_ms=None):
        environment = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        environment.pop("QUORVELL_ENGINE_TRACE", None)
        environment.pop("QUORVELL_ENGINE_FRAME_DELAY_MS", None)
        environment.pop("QUORVELL_ENGINE_FRAME_INTERVAL_MS", None)
        if trace:
            environment["QUORVELL_ENGINE_TRACE"] = windows_path(trace)
        if frame_delay_ms:
            environment["QUORVELL_ENGINE_FRAME_DELAY_MS"] = str(frame_delay_ms)
        if frame_interval_ms:
            environment["QUORVELL_ENGINE_FRAME_INTERVAL_MS"] = str(
                frame_interval_ms)
        self.stdout = _output_file()
        self.stderr = _output_file()
        self.process = subprocess.Popen(
            ["wine", executable, *arguments], cwd=cwd, env=environment,
            stdin=subprocess.DEVNULL, stdout=self.stdout, stderr=self.stderr)

    def finish(self, timeout=EXIT_TIMEOUT_S):
        """(exit code, standard output, standard error as text)."""
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise AssertionError("quorvell.exe did not end within %d s"
                                 % timeout)
        result = (self.process.returncode, _text(self.stdout),
                  _text(self.stderr))
        self._close()
        return result

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._close()

    def _close(self):
        self.stdout.close()
        self.stderr.close()


def probe(command, number, *arguments):
    """Runs the probe; the window's facts for the wait and show commands."""
    with _output_file() as out, _output_file() as err:
        process = subprocess.Popen(
            ["wine", PROBE, command, str(number), *map(str, arguments)],
            stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        try:
            code = process.wait(timeout=WINDOW_TIMEOUT_MS / 1000 + 30)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            raise AssertionError("probe %s %s did not end" % (command, number))
        if code != 0:
            raise AssertionError("probe %s %s failed (%d): %s" % (
                command, number, code, _text(err)))
        if command.startswith("wait-") or command == "show":
            return json.loads(_text(out))
    return None


def read_trace(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def wait_for_trace(path, condition, timeout_s=EXIT_TIMEOUT_S):
    """The trace's lines once condition(lines) holds; fails after timeout_s."""
    deadline = time.monotonic() + timeout_s
    while True:
        lines = read_trace(path)
        if condition(lines):
            return lines
        if time.monotonic() > deadline:
            raise AssertionError("trace did not get there in %d s: %r"
                                 % (timeout_s, lines[-5:]))
        time.sleep(0.05)


def assert_lines(test, expected, actual, what="trace"):
    """Fails at the first differing line, showing expected beside actual."""
    for index, (want, got) in enumerate(
            itertools.zip_longest(expected, actual)):
        if want != got:
            width = min(60, max(len(str(line)) for line in list(expected) + ["expected"]))
            table = "\n".join(
                "%s %-*s | %s" % (">" if i == index else " ", width,
                                  "" if e is None else e, "" if a is None else a)
                for i, (e, a) in enumerate(itertools.zip_longest(expected, actual)))
            test.fail("%s differs at line %d:\n  %-*s | %s\n%s" % (
                what, index + 1, width, "expected", "actual", table))


class TemporaryFolder:
    """A folder under the system's temporary folder, removed afterwards."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="quorvell-e2e.")

    def join(self, *parts):
        return os.path.join(self.path, *parts)

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)
