// The platform functions that message routing calls, each run inside a
// PlatformCallScope. The benchmark is linked with --wrap for every name here
// (host.cmake), so each call of one of them, from the shell or from the
// platform itself, reaches __wrap_<name>, which calls the real function as
// __real_<name>. A routing path that calls a platform function missing here
// has that function's allocations counted as the shell's: an error on the
// safe side, which the benchmark's output would show.
#include <windows.h>

#include <dwmapi.h>

#include "flutter_windows.h"
#include "platform_call_scope.h"

extern "C" {

LONG_PTR __real_GetWindowLongPtrW(HWND window, int index);
LONG_PTR __wrap_GetWindowLongPtrW(HWND window, int index) {
  const PlatformCallScope scope;
  return __real_GetWindowLongPtrW(window, index);
}

LRESULT __real_DefWindowProcW(HWND window, UINT message, WPARAM wparam,
                              LPARAM lparam);
LRESULT __wrap_DefWindowProcW(HWND window, UINT message, WPARAM wparam,
                              LPARAM lparam) {
  const PlatformCallScope scope;
  return __real_DefWindowProcW(window, message, wparam, lparam);
}

BOOL __real_GetClientRect(HWND window, LPRECT rect);
BOOL __wrap_GetClientRect(HWND window, LPRECT rect) {
  const PlatformCallScope scope;
  return __real_GetClientRect(window, rect);
}

BOOL __real_MoveWindow(HWND window, int x, int y, int width, int height,
                       BOOL repaint);
BOOL __wrap_MoveWindow(HWND window, int x, int y, int width, int height,
                       BOOL repaint) {
  const PlatformCallScope scope;
  return __real_MoveWindow(window, x, y, width, height, repaint);
}

HWND __real_SetFocus(HWND window);
HWND __wrap_SetFocus(HWND window) {
  const PlatformCallScope scope;
  return __real_SetFocus(window);
}

SIZE_T __real_VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION buffer,
                           SIZE_T length);
SIZE_T __wrap_VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION buffer,
                           SIZE_T length) {
  const PlatformCallScope scope;
  return __real_VirtualQuery(address, buffer, length);
}

BOOL __real_SetWindowPos(HWND window, HWND insert_after, int x, int y,
                         int width, int height, UINT flags);
BOOL __wrap_SetWindowPos(HWND window, HWND insert_after, int x, int y,
                         int width, int height, UINT flags) {
  const PlatformCallScope scope;
  return __real_SetWindowPos(window, insert_after, x, y, width, height, flags);
}

LSTATUS __real_RegGetValueW(HKEY key, LPCWSTR sub_key, LPCWSTR value_name,
                            DWORD flags, LPDWORD type, PVOID data,
                            LPDWORD data_size);
LSTATUS __wrap_RegGetValueW(HKEY key, LPCWSTR sub_key, LPCWSTR value_name,
                            DWORD flags, LPDWORD type, PVOID data,
                            LPDWORD data_size) {
  const PlatformCallScope scope;
  return __real_RegGetValueW(key, sub_key, value_name, flags, type, data,
                             data_size);
}

HRESULT __real_DwmSetWindowAttribute(HWND window, DWORD attribute,
                                     LPCVOID value, DWORD value_size);
HRESULT __wrap_DwmSetWindowAttribute(HWND window, DWORD attribute,
                                     LPCVOID value, DWORD value_size) {
  const PlatformCallScope scope;
  return __real_DwmSetWindowAttribute(window, attribute, value, value_size);
}

bool __real_FlutterDesktopViewControllerHandleTopLevelWindowProc(
    FlutterDesktopViewControllerRef controller, HWND window, UINT message,
    WPARAM wparam, LPARAM lparam, LRESULT* result);
bool __wrap_FlutterDesktopViewControllerHandleTopLevelWindowProc(
    FlutterDesktopViewControllerRef controller, HWND window, UINT message,
    WPARAM wparam, LPARAM lparam, LRESULT* result) {
  const PlatformCallScope scope;
  return __real_FlutterDesktopViewControllerHandleTopLevelWindowProc(
      controller, window, message, wparam, lparam, result);
}

void __real_FlutterDesktopEngineReloadSystemFonts(FlutterDesktopEngineRef engine);
void __wrap_FlutterDesktopEngineReloadSystemFonts(FlutterDesktopEngineRef engine) {
  const PlatformCallScope scope;
  __real_FlutterDesktopEngineReloadSystemFonts(engine);
}

}  // extern "C"
