#include "win32_window.h"

#include <dwmapi.h>

#include <memory>
#include <type_traits>

#include "flutter_windows.h"
#include "is_readable_memory.h"

namespace {

constexpr wchar_t kWindowClassName[] = L"FLUTTER_RUNNER_WIN32_WINDOW";

// The application icon group in the executable's resources.
constexpr int kApplicationIconId = 101;

// IDC_ARROW, spelled in its wide form: the narrow one is chosen unless the
// build defines UNICODE.
constexpr WORD kArrowCursorId = 32512;

constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kUseImmersiveDarkMode = 20;

// Looked up at run time: the function is missing from older systems.
using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);

struct LibraryFreer {
  void operator()(HMODULE library) const { FreeLibrary(library); }
};
using LibraryHandle =
    std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;

void EnableNonClientDpiScalingIfPresent(HWND window) {
  LibraryHandle user32(LoadLibraryA("User32.dll"));
  if (!user32) {
    return;
  }
  FARPROC entry = GetProcAddress(user32.get(), "EnableNonClientDpiScaling");
  if (entry) {
    auto enable_non_client_dpi_scaling =
        reinterpret_cast<EnableNonClientDpiScalingFunction>(
            reinterpret_cast<void*>(entry));
    enable_non_client_dpi_scaling(window);
  }
}

// Truncates toward zero, never rounds: 240 at 98 DPI is 244.
int32_t Scale(int32_t logical, double scale) {
  return static_cast<int32_t>(static_cast<double>(logical) * scale);
}

}  // namespace

int32_t Win32Window::live_window_objects_ = 0;
WindowClassState* Win32Window::window_class_state_ = nullptr;

Win32Window::Win32Window() { ++live_window_objects_; }

Win32Window::~Win32Window() {
  // Counted out first, so that the last object's Teardown unregisters the
  // class. The derived part is gone: Teardown reaches the base hooks only.
  --live_window_objects_;
  Teardown();
}

WindowClassState& Win32Window::EnsureWindowClassState() {
  if (!window_class_state_) {
    window_class_state_ = new WindowClassState();
  }
  return *window_class_state_;
}

bool Win32Window::Open(const std::wstring& title, const LogicalPoint& origin,
                       const LogicalSize& size) {
  Teardown();

  WindowClassState& class_state = EnsureWindowClassState();
  if (!class_state.registered) {
    WNDCLASSW window_class{};
    window_class.hCursor =
        LoadCursorW(nullptr, MAKEINTRESOURCEW(kArrowCursorId));
    window_class.lpszClassName = kWindowClassName;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.cbClsExtra = 0;
    window_class.cbWndExtra = 0;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hIcon =
        LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(kApplicationIconId));
    window_class.hbrBackground = nullptr;
    window_class.lpszMenuName = nullptr;
    window_class.lpfnWndProc = Win32Window::StaticWindowProc;
    // A failed registration shows as a failed CreateWindowExW below; it is
    // not retried by later Opens.
    RegisterClassW(&window_class);
    class_state.registered = true;
  }

  // The monitor is chosen by the origin as given, before any scaling.
  const POINT unscaled_origin{origin.x, origin.y};
  HMONITOR monitor =
      MonitorFromPoint(unscaled_origin, MONITOR_DEFAULTTONEAREST);
  const UINT dpi = FlutterDesktopGetDpiForMonitor(monitor);
  const double scale = dpi / 96.0;

  HWND window =
      CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                      Scale(origin.x, scale), Scale(origin.y, scale),
                      Scale(size.width, scale), Scale(size.height, scale),
                      nullptr, nullptr, GetModuleHandleW(nullptr), this);
  // window_ was stored at WM_NCCREATE, inside the call.
  if (!window) {
    return false;
  }

  ApplySystemTheme(window);

  return OnCreated();
}

void Win32Window::Teardown() {
  OnDestroying();

  if (window_) {
    // WM_DESTROY arrives inside this call and runs a nested Teardown, which
    // finds window_ already cleared by the handler.
    DestroyWindow(window_);
    window_ = nullptr;
  }

  if (live_window_objects_ == 0) {
    WindowClassState& class_state = EnsureWindowClassState();
    UnregisterClassW(kWindowClassName, nullptr);
    class_state.registered = false;
  }
}

RECT Win32Window::ClientRect() {
  RECT frame{};
  GetClientRect(window_, &frame);
  return frame;
}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message,
                                               WPARAM wparam,
                                               LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    auto* create_struct = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(create_struct->lpCreateParams));

    EnableNonClientDpiScalingIfPresent(window);

    auto* that = static_cast<Win32Window*>(create_struct->lpCreateParams);
    that->window_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }

  // Messages before WM_NCCREATE find no object yet.
  auto* that =
      reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (that) {
    return that->HandleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      // Cleared first: the window is going, and the nested Teardown must not
      // destroy it a second time.
      window_ = nullptr;
      Teardown();
      if (quit_when_closed_) {
        PostQuitMessage(0);
      }
      return 0;

    case WM_SIZE: {
      RECT frame = ClientRect();
      if (child_) {
        MoveWindow(child_, frame.left, frame.top, frame.right - frame.left,
                   frame.bottom - frame.top, TRUE);
      }
      return 0;
    }

    case WM_ACTIVATE:
      // Also on deactivation: the child keeps the window's focus.
      if (child_) {
        SetFocus(child_);
      }
      return 0;

    case WM_DPICHANGED: {
      // The system sends a rectangle of its own; a message posted by any
      // program may carry any number instead, and reading it must not fault.
      if (!IsReadableMemory(reinterpret_cast<const void*>(lparam),
                            sizeof(RECT))) {
        return 0;
      }
      auto* suggested = reinterpret_cast<RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left,
                   suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }

    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplySystemTheme(window);
      return 0;
  }

  // The stored handle, not the message's: after WM_DESTROY it is null.
  return DefWindowProcW(window_, message, wparam, lparam);
}

bool Win32Window::OnCreated() { return true; }

void Win32Window::OnDestroying() {}

void Win32Window::EmbedChild(HWND child) {
  child_ = child;
  SetParent(child, window_);
  RECT frame = ClientRect();
  MoveWindow(child, frame.left, frame.top, frame.right - frame.left,
             frame.bottom - frame.top, TRUE);
  SetFocus(child_);
}

void Win32Window::SetQuitWhenClosed(bool quit_when_closed) {
  quit_when_closed_ = quit_when_closed;
}

bool Win32Window::ShowNormal() {
  return ShowWindow(window_, SW_SHOWNORMAL) != 0;
}

void Win32Window::ApplySystemTheme(HWND window) {
  DWORD light_mode_size = sizeof(DWORD);
  DWORD light_mode = 0;
  LSTATUS result =
      RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue,
                   RRF_RT_REG_DWORD, nullptr, &light_mode, &light_mode_size);
  if (result != ERROR_SUCCESS) {
    return;
  }
  BOOL enable_dark_mode = light_mode == 0 ? TRUE : FALSE;
  DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &enable_dark_mode,
                        sizeof(enable_dark_mode));
}
