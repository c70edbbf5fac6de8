/*
 * Builds the benchmark's floor window. OpenFloorWindow registers a class, creates a hidden
 * top-level window, creates an engine and a view controller sized to its client area, reparents
 * the view's window under it and shows it. It records the controller, engine, child and window in
 * file-level globals. FloorWindowProc reads those globals on every message, so the order in which
 * they are set and cleared matters. CloseFloorWindow clears them before destroying the controller
 * and the window, then unregisters the class.
 */
#include "floor_window.h"

#include <dwmapi.h>

#include <cstdio>

namespace {

// RegisterClassW fails when this class is already registered. A second OpenFloorWindow without a
// CloseFloorWindow in between therefore returns the failure value.
constexpr wchar_t kFloorClass[] = L"QUORVELL_BENCH_FLOOR_WINDOW";

// The same setting and attribute as the shell's theme.
constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
constexpr DWORD kUseImmersiveDarkMode = 20;

// What the procedure needs, as plain values: finding them costs nothing,
// which is the point of the floor.
FlutterDesktopViewControllerRef floor_controller = nullptr;
FlutterDesktopEngineRef floor_engine = nullptr;
HWND floor_child = nullptr;
HWND floor_window = nullptr;

LRESULT CALLBACK FloorWindowProc(HWND window, UINT message, WPARAM wparam,
                                 LPARAM lparam) {
  // The controller is null until OpenFloorWindow has created one, and null again once
  // CloseFloorWindow starts. Messages sent during creation and destruction therefore go straight
  // to the handling below.
  if (floor_controller != nullptr) {
    LRESULT result = 0;
    // When the hook claims the message, its result is returned and nothing below runs.
    if (FlutterDesktopViewControllerHandleTopLevelWindowProc(
            floor_controller, window, message, wparam, lparam, &result)) {
      return result;
    }
  }
  switch (message) {
    case WM_SIZE:
      // The child is null before the view is embedded and after CloseFloorWindow, and the resize
      // is skipped then.
      if (floor_child != nullptr) {
        RECT client;
        GetClientRect(window, &client);
        // The child fills the client area exactly. For example, a client rectangle of 0,0,1264,681
        // gives the child 1264 by 681 at the origin.
        MoveWindow(floor_child, client.left, client.top,
                   client.right - client.left, client.bottom - client.top,
                   TRUE);
      }
      return 0;
    case WM_ACTIVATE:
      if (floor_child != nullptr) SetFocus(floor_child);
      return 0;
    case WM_DPICHANGED: {
      // For this message, lparam points at the outer rectangle that the system suggests for the
      // new DPI, and it is applied unchanged.
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left,
                   suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED: {
      DWORD light_mode = 0;
      // RegGetValueW takes the buffer size in and writes the size read back. RRF_RT_REG_DWORD
      // accepts only a DWORD value.
      DWORD size = sizeof light_mode;
      if (RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue,
                       RRF_RT_REG_DWORD, nullptr, &light_mode,
                       &size) == ERROR_SUCCESS) {
        // A stored 0 turns dark mode on, and any other value turns it off. If the value cannot be
        // read, the attribute is not touched.
        const BOOL dark = light_mode == 0 ? TRUE : FALSE;
        DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof dark);
      }
      return 0;
    }
    case WM_FONTCHANGE:
      if (floor_engine != nullptr) FlutterDesktopEngineReloadSystemFonts(floor_engine);
      // This is break, not return, so WM_FONTCHANGE also reaches DefWindowProcW after the reload.
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

FloorWindow Fail(const char* what) {
  std::fprintf(stderr, "wine_messages_bench: floor window: %s\n", what);
  // Every failure returns a value-initialised FloorWindow, whose null window is what the caller
  // tests.
  return FloorWindow{};
}

}  // namespace

FloorWindow OpenFloorWindow(const RECT& place) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = FloorWindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  window_class.lpszClassName = kFloorClass;
  if (!RegisterClassW(&window_class)) return Fail("RegisterClassW failed");

  // The window is created without WS_VISIBLE, and place is its outer rectangle, so the client area
  // is smaller by the frame.
  floor_window = CreateWindowExW(
      0, kFloorClass, L"floor", WS_OVERLAPPEDWINDOW, place.left, place.top,
      place.right - place.left, place.bottom - place.top, nullptr, nullptr,
      instance, nullptr);
  if (floor_window == nullptr) return Fail("CreateWindowExW failed");

  // The shell's inputs, resolved by the engine against the program's folder.
  FlutterDesktopEngineProperties properties{};
  properties.assets_folder = L"data\\flutter_assets";
  properties.icu_data_file = L"data\\icudtl.dat";
  properties.program_library = L"data\\app.so";
  FlutterDesktopEngineRef engine = FlutterDesktopEngineCreate(&properties);
  RECT client{};
  GetClientRect(floor_window, &client);
  FlutterDesktopViewControllerRef controller =
      FlutterDesktopViewControllerCreate(client.right - client.left,
                                         client.bottom - client.top, engine);
  // The globals are written only after the controller exists, so a refused view leaves the
  // procedure seeing none of them.
  if (controller == nullptr) return Fail("the engine refused the view");
  floor_engine = engine;
  floor_child =
      FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller));
  // The controller is set last, after the child, so the hook is only offered messages once
  // floor_child is in place.
  floor_controller = controller;

  // The view is reparented, sized and focused before the window is shown, so the child already
  // fills the client area when the window first appears.
  SetParent(floor_child, floor_window);
  MoveWindow(floor_child, client.left, client.top, client.right - client.left,
             client.bottom - client.top, TRUE);
  SetFocus(floor_child);
  ShowWindow(floor_window, SW_SHOWNORMAL);
  return FloorWindow{floor_window, floor_engine};
}

void CloseFloorWindow() {
  // Stored first, so that the messages of the destruction find no controller.
  FlutterDesktopViewControllerRef controller = floor_controller;
  floor_controller = nullptr;
  floor_engine = nullptr;
  floor_child = nullptr;
  if (controller != nullptr) FlutterDesktopViewControllerDestroy(controller);
  if (floor_window != nullptr) DestroyWindow(floor_window);
  floor_window = nullptr;
  // Unregistering after the window is gone lets a later OpenFloorWindow register the class again.
  UnregisterClassW(kFloorClass, GetModuleHandleW(nullptr));
}
