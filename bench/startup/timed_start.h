// One start of a GUI program, timed from outside the program in the same
// Wine session: from just before CreateProcessW to the first moment one of
// its top-level windows is visible, and on to the end of the process after
// the harness has closed that window.
#ifndef QUORVELL_BENCH_STARTUP_TIMED_START_H_
#define QUORVELL_BENCH_STARTUP_TIMED_START_H_

#include <windows.h>

#include <string>

struct TimedStart {
  bool ok = false;
  std::string failure;  // what went wrong, when not ok
  double visible_ms = 0;
  double exit_ms = 0;
  DWORD exit_code = 0;
  // Bytes, read when the window is first seen visible, that is right after
  // the program has shown it at its first frame.
  SIZE_T peak_working_set = 0;
};

// Starts executable (a full path) from its own folder, waits for its window,
// closes it with WM_CLOSE and waits for the process to end. A program that
// shows no window or does not end within the limits is terminated.
TimedStart TimeStart(const std::wstring& executable);

#endif  // QUORVELL_BENCH_STARTUP_TIMED_START_H_
