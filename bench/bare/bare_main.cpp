// The floor of the start-up benchmark: the least a program must do to put the
// same window on the screen as quorvell.exe. It registers a class, creates a
// 1280 by 720 top-level window hidden, fills its client area with one child,
// shows the window when its child's first "frame" arrives and ends when the
// window is closed. What quorvell.exe takes beyond this, the shell's own
// work and what it asks of the stand-in engine at run time, is what the
// benchmark puts a number on; loading the libraries costs both the same.
#include <windows.h>

#include "bare_imports.h"

namespace {

constexpr wchar_t kWindowClass[] = L"QUORVELL_BARE_WINDOW";
constexpr wchar_t kChildClass[] = L"QUORVELL_BARE_CHILD";
constexpr UINT_PTR kFrameTimer = 1;

// The stand-in engine presents its frame from a timer of the shortest period
// that Windows allows, set when the shell asks for a redraw. The bare program
// waits for its "frame" the same way, so that the engine's frame time is on
// both sides of the ratio and not counted as the shell's.
LRESULT CALLBACK ChildWindowProc(HWND window, UINT message, WPARAM wparam,
                                 LPARAM lparam) {
  if (message == WM_TIMER && wparam == kFrameTimer) {
    KillTimer(window, kFrameTimer);
    ShowWindow(GetParent(window), SW_SHOWNORMAL);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// WM_CLOSE, from the harness, gets default processing, which destroys the
// window; the destruction ends the loop, as in quorvell.exe.
LRESULT CALLBACK TopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                    LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  KeepImportsOfQuorvell();

  WNDCLASSW window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = TopLevelWindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  window_class.lpszClassName = kWindowClass;
  RegisterClassW(&window_class);

  WNDCLASSW child_class{};
  child_class.lpfnWndProc = ChildWindowProc;
  child_class.hInstance = instance;
  child_class.lpszClassName = kChildClass;
  RegisterClassW(&child_class);

  HWND window = CreateWindowExW(0, kWindowClass, L"quorvell bare",
                                WS_OVERLAPPEDWINDOW, 10, 10, 1280, 720, nullptr,
                                nullptr, instance, nullptr);
  if (window == nullptr) return 1;

  RECT client{};
  GetClientRect(window, &client);
  HWND child = CreateWindowExW(0, kChildClass, L"", WS_CHILD | WS_VISIBLE,
                               0, 0, client.right, client.bottom, window,
                               nullptr, instance, nullptr);
  if (child == nullptr) return 1;
  SetFocus(child);
  SetTimer(child, kFrameTimer, USER_TIMER_MINIMUM, nullptr);

  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) != 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  UnregisterClassW(kChildClass, instance);
  UnregisterClassW(kWindowClass, instance);
  return 0;
}
