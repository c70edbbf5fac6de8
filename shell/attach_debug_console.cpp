#include "attach_debug_console.h"

#include <windows.h>
#include <io.h>
#include <stdio.h>

#include <ios>

#include "flutter_windows.h"

void AttachDebugConsole() {
  if (AllocConsole() == 0) {
    return;
  }
  FILE* reopened = nullptr;
  // When a stream cannot be reopened on the console, its descriptor is made a
  // duplicate of standard output's, so the output still goes somewhere.
  if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) {
    _dup2(_fileno(stdout), 1);
  }
  if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) {
    _dup2(_fileno(stdout), 2);
  }
  // The C++ streams must follow the runtime streams that were just reopened.
  std::ios_base::sync_with_stdio(true);
  // Last: the embedding re-binds its output to the streams as they now are.
  FlutterDesktopResyncOutputStreams();
}
