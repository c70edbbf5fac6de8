/*
 * Both window procedures pass into Record. Record appends an entry to the shared log before it
 * acts on the shared settings, so the log shows each message even when a setting then changes the
 * answer. Settings can fail or bind WM_NCCREATE, destroy another window or unregister a class
 * during the top window's destruction, or set focus at activation. Every other message goes to
 * DefWindowProcW.
 */
#include "recording_window_proc.h"

namespace {

LRESULT Record(Role role, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  void* create_params = nullptr;
  if (message == WM_NCCREATE || message == WM_CREATE) {
    // lParam points at a CREATESTRUCTW only for these two messages.
    create_params = reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams;
  }
  LPARAM size = 0;
  RECT client_at_size{};
  if (message == WM_SIZE) {
    size = lparam;
    GetClientRect(window, &client_at_size);
  }
  // user_data is read before the binding below, so the WM_NCCREATE entry shows the value from
  // before binding.
  MessageLog().push_back({role, message, wparam, GetWindowLongPtrW(window, GWLP_USERDATA),
                          create_params, size, client_at_size});

  RecorderSettings& settings = Recorder();
  if (message == WM_NCCREATE) {
    if (settings.fail_nccreate) return FALSE;
    if (settings.bind_at_nccreate) {
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create_params));
    }
  }
  if (role == Role::top && message == WM_DESTROY && settings.destroy_inside_top_destroy) {
    HWND doomed = settings.destroy_inside_top_destroy;
    // Cleared before the call, so a WM_DESTROY that arrives again during the nested destruction
    // does not destroy a second time.
    settings.destroy_inside_top_destroy = nullptr;
    settings.nested_destroy_result = DestroyWindow(doomed);
  }
  if (role == Role::top && settings.unregister_inside_top_destruction) {
    if (message == WM_DESTROY) {
      // Clearing the error first makes the recorded error belong to this UnregisterClassW call
      // only.
      SetLastError(0);
      settings.unregister_at_destroy =
          UnregisterClassW(settings.unregister_inside_top_destruction, nullptr);
      settings.unregister_error_at_destroy = GetLastError();
    } else if (message == WM_NCDESTROY) {
      SetLastError(0);
      settings.unregister_at_ncdestroy =
          UnregisterClassW(settings.unregister_inside_top_destruction, nullptr);
      settings.unregister_error_at_ncdestroy = GetLastError();
    }
  }
  if (role == Role::top && message == WM_ACTIVATE && settings.focus_at_top_activate) {
    SetFocus(settings.focus_at_top_activate);
    // Returns 0 without default processing, as the shell answers.
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

std::vector<LoggedMessage>& MessageLog() {
  static std::vector<LoggedMessage> log;
  return log;
}

RecorderSettings& Recorder() {
  static RecorderSettings settings;
  return settings;
}

LRESULT CALLBACK RecordTopMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Record(Role::top, window, message, wparam, lparam);
}

LRESULT CALLBACK RecordChildMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Record(Role::child, window, message, wparam, lparam);
}
