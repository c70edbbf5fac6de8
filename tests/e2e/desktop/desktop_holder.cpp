// Holds a Wine session's desktop up for as long as the session lasts.
//
// Under Wine the first top-level window of a session starts the desktop
// process, and a process that creates a window while that start takes longer
// than Wine waits for it gets no window at all: quorvell.exe then fails to
// open and ends with exit code 1, as if its engine had refused the view. Wine
// also ends the desktop about a second after the last process that used it, so
// every run would take that chance again. This program creates a hidden window
// (trying again until the desktop is there), says "ready" on standard output,
// and then answers its messages until the session ends it.
#include <windows.h>

#include <cstdio>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Generous: the desktop's start is slow only on a loaded machine.
  const ULONGLONG deadline = GetTickCount64() + 120000;
  HWND window = nullptr;
  for (;;) {
    window = CreateWindowExW(0, L"STATIC", L"desktop holder", WS_OVERLAPPED,
                             0, 0, 10, 10, nullptr, nullptr, instance, nullptr);
    if (window != nullptr || GetTickCount64() > deadline) break;
    Sleep(250);
  }
  if (window == nullptr) {
    std::fputs("the desktop did not start\n", stdout);
    std::fflush(stdout);
    return 1;
  }
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  // Broadcasts must not wait on this window: keep answering.
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  return 0;
}
