// Keyboard focus, the active window and whether the one simulated thread is
// the foreground thread.
#include "sim_state.h"

#include <algorithm>

namespace win32sim::internal {

namespace {

// WM_ACTIVATEAPP to every top-level window of the thread, in z-order.
void SendActivateApp(bool active) {
  const std::vector<HWND> windows = state().top_level;
  for (HWND window : windows) {
    if (FindWindow(window)) {
      // lParam is the other thread's id; the simulation knows no other thread.
      Deliver(window, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
    }
  }
}

// Moves the focus and sends WM_KILLFOCUS / WM_SETFOCUS; returns the previous
// focus.
HWND SetFocusWindow(HWND window) {
  State& s = state();
  const HWND previous = s.focus;
  if (previous == window) {
    return previous;
  }
  s.focus = window;
  if (previous && FindWindow(previous)) {
    Deliver(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  }
  // The focus may have moved on inside WM_KILLFOCUS.
  if (window && s.focus == window && FindWindow(window)) {
    Deliver(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

}  // namespace

bool SetActiveWindowInternal(HWND window, bool set_focus) {
  State& s = state();
  HWND previous = s.active;
  if (previous == window) {
    return true;
  }
  // The window losing activation hears of it while it is still active, so a
  // handler that moves the focus inside it is not turned away.
  if (previous && FindWindow(previous)) {
    Deliver(previous, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(window));
    WindowRecord* old = FindWindow(previous);
    const bool iconic = old && (old->style & WS_MINIMIZE);
    Deliver(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, iconic ? 1 : 0),
            reinterpret_cast<LPARAM>(window));
  }
  if (window && !FindWindow(window)) {
    return false;
  }
  previous = s.active;
  s.active = window;
  if (previous == window) {
    return true;
  }
  if ((previous == nullptr) != (window == nullptr)) {
    SendActivateApp(window != nullptr);
  }
  if (window && FindWindow(window)) {
    // The caption is drawn active once the thread is the foreground one, which
    // activation through SetFocus alone does not make it.
    Deliver(window, WM_NCACTIVATE, s.foreground_thread ? TRUE : FALSE,
            reinterpret_cast<LPARAM>(previous));
    WindowRecord* record = FindWindow(window);
    const bool iconic = record && (record->style & WS_MINIMIZE);
    Deliver(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, iconic ? 1 : 0),
            reinterpret_cast<LPARAM>(previous));
  }
  if (set_focus && s.active == window) {
    // Focus goes to the newly active window unless something inside it
    // already has it (a WM_ACTIVATE handler may have placed it).
    if (!s.focus || !window || TopLevelOf(s.focus) != window) {
      SetFocusWindow(window);
    }
  }
  return true;
}

bool SetForegroundWindowInternal(HWND window) {
  State& s = state();
  if (s.foreground_thread && s.active == window) {
    return true;
  }
  s.foreground_thread = window != nullptr;
  return SetActiveWindowInternal(window, true);
}

void ActivateOtherWindow(HWND window) {
  State& s = state();
  HWND next = nullptr;
  for (HWND candidate : s.top_level) {
    if (candidate == window) {
      continue;
    }
    WindowRecord* record = FindWindow(candidate);
    if (record && record->phase != WindowPhase::kDestroying && (record->style & WS_VISIBLE) &&
        !(record->style & WS_DISABLED)) {
      next = candidate;
      break;
    }
  }
  // The window going is the foreground window or there is none: the next one
  // (or none) becomes the foreground window.
  SetForegroundWindowInternal(next);
}

HWND SetFocusInternal(HWND window) {
  State& s = state();
  const HWND previous = s.focus;
  if (window) {
    WindowRecord* record = FindWindowOrFail(window);
    if (record == nullptr) {
      return nullptr;
    }
    if (window == previous) {
      return previous;
    }
    // A minimised or disabled window, or a child of one, takes no focus.
    HWND top = window;
    for (;;) {
      WindowRecord* each = FindWindow(top);
      if (each->style & (WS_MINIMIZE | WS_DISABLED)) {
        return nullptr;
      }
      if (!(each->style & WS_CHILD) || each->parent == nullptr) {
        break;
      }
      top = each->parent;
    }
    if (top != s.active) {
      if (!SetActiveWindowInternal(top, false)) {
        return nullptr;
      }
      if (!FindWindow(window) || top != s.active) {
        return nullptr;
      }
    }
  } else if (previous == nullptr) {
    return nullptr;
  }
  return SetFocusWindow(window);
}

}  // namespace win32sim::internal

extern "C" {

using namespace win32sim::internal;

HWND WINAPI SetFocus(HWND window) {
  if (Recording()) Log("SetFocus(" + Handle(window) + ")");
  return SetFocusInternal(window);
}

HWND WINAPI GetFocus(void) {
  if (Recording()) Log("GetFocus()");
  return state().focus;
}

HWND WINAPI GetActiveWindow(void) {
  if (Recording()) Log("GetActiveWindow()");
  return state().active;
}

}  // extern "C"
