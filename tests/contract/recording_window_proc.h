#pragma once

#include <windows.h>

#include <vector>

// The contract's windows come in two roles, each with a class of its own, so a
// message sequence says which window got what without knowing handles that do
// not exist yet when the first messages arrive.
enum class Role { top, child };

struct LoggedMessage {
  Role role;
  UINT message;
  WPARAM wparam;
  // GWLP_USERDATA of the window as the message arrived.
  LONG_PTR user_data;
  // CREATESTRUCTW::lpCreateParams for WM_NCCREATE and WM_CREATE, else null.
  void* create_params;
  // For WM_SIZE: the size it carries and what GetClientRect says meanwhile,
  // which is what the shell reads when it fits its child.
  LPARAM size;
  RECT client_at_size;
};

// What the recording procedure does besides recording; reset before each test.
struct RecorderSettings {
  // Answer WM_NCCREATE with FALSE instead of default processing.
  bool fail_nccreate = false;
  // Store lpCreateParams in GWLP_USERDATA at WM_NCCREATE, as the shell binds
  // its window object.
  bool bind_at_nccreate = false;
  // A window to destroy from inside the top window's WM_DESTROY, as the shell
  // destroys the embedded view while its own window is being destroyed.
  HWND destroy_inside_top_destroy = nullptr;
  BOOL nested_destroy_result = -1;
  // Answer the top window's WM_ACTIVATE as the shell does once it has a child:
  // SetFocus of this window, whatever the activation state, and no default
  // processing.
  HWND focus_at_top_activate = nullptr;
  // A class to unregister from inside the top window's WM_DESTROY and again
  // from its WM_NCDESTROY, as the shell's teardown may when its last window
  // object goes while the window is being destroyed.
  const wchar_t* unregister_inside_top_destruction = nullptr;
  // What UnregisterClassW returned there, and the last error it left.
  BOOL unregister_at_destroy = -1;
  DWORD unregister_error_at_destroy = 0;
  BOOL unregister_at_ncdestroy = -1;
  DWORD unregister_error_at_ncdestroy = 0;
};

std::vector<LoggedMessage>& MessageLog();
RecorderSettings& Recorder();

// Records every message and then gives it default processing (unless the
// settings say otherwise).
LRESULT CALLBACK RecordTopMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK RecordChildMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
