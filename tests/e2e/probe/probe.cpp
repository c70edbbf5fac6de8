// Reads facts about the shell's window from outside, in the same Wine
// session, and can post messages to it. One command per run:
//
//   probe wait-window MS    wait until the window exists; print its facts
//   probe wait-visible MS   wait until it is visible; print its facts
//   probe post MESSAGE [LPARAM]
//                           post a message (a number) with wParam 0 and
//                           lParam LPARAM (a number, 0 when left out)
//   probe wait-child MS     wait until the window exists and has a child
//                           window; print its facts
//   probe show COMMAND      ShowWindow with that command (SW_MINIMIZE is 6),
//                           as the user or another program may do; print
//                           the window's facts right after it
//
// Exit codes: 0 done, 2 bad command line, 3 timed out or no window.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "window_facts.h"

namespace {

constexpr wchar_t kShellWindowClass[] = L"FLUTTER_RUNNER_WIN32_WINDOW";

// Rectangles of a per-monitor aware program are only seen unscaled by
// another per-monitor aware program.
void BecomePerMonitorDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto set_context = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
      GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  if (set_context == nullptr ||
      !set_context(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))) {
    SetProcessDPIAware();
  }
}

HWND WaitForWindow(unsigned long timeout_ms, bool visible,
                   bool with_child = false) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    const HWND window = FindWindowW(kShellWindowClass, nullptr);
    if (window != nullptr && (!visible || IsWindowVisible(window)) &&
        (!with_child || GetWindow(window, GW_CHILD) != nullptr)) {
      return window;
    }
    if (GetTickCount64() >= deadline) return nullptr;
    Sleep(20);
  }
}

int Usage() {
  std::fputs(
      "usage: probe wait-window MS | wait-visible MS | post MESSAGE [LPARAM]"
      " | wait-child MS | show COMMAND\n",
      stderr);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) return Usage();
  BecomePerMonitorDpiAware();
  const std::wstring command = argv[1];
  const unsigned long number = std::wcstoul(argv[2], nullptr, 0);

  if (command == L"wait-window" || command == L"wait-visible" ||
      command == L"wait-child") {
    const HWND window = WaitForWindow(number, command == L"wait-visible",
                                      command == L"wait-child");
    if (window == nullptr) {
      std::fputs("probe: no such window in time\n", stderr);
      return 3;
    }
    std::printf("%s\n", WindowFactsJson(window).c_str());
    std::fflush(stdout);
    return 0;
  }
  if (command == L"post") {
    const LPARAM lparam =
        argc == 4 ? static_cast<LPARAM>(std::wcstoull(argv[3], nullptr, 0)) : 0;
    const HWND window = FindWindowW(kShellWindowClass, nullptr);
    if (window == nullptr || !PostMessageW(window, number, 0, lparam)) {
      std::fputs("probe: no window to post to\n", stderr);
      return 3;
    }
    return 0;
  }
  if (command == L"show") {
    const HWND window = FindWindowW(kShellWindowClass, nullptr);
    if (window == nullptr) {
      std::fputs("probe: no window to show\n", stderr);
      return 3;
    }
    // The result is the earlier visibility, not a failure.
    ShowWindow(window, static_cast<int>(number));
    std::printf("%s\n", WindowFactsJson(window).c_str());
    std::fflush(stdout);
    return 0;
  }
  return Usage();
}
