// A Win32Window whose hooks leave a mark in the call log and whose creation
// hook answers as told, and which keeps every message its handler saw.
#ifndef QUORVELL_TESTS_UNIT_WINDOW_TEST_WINDOW_H_
#define QUORVELL_TESTS_UNIT_WINDOW_TEST_WINDOW_H_

#include <win32sim/call_log.h>

#include <string>
#include <utility>
#include <vector>

#include "win32_window.h"

class TestWindow : public Win32Window {
 public:
  explicit TestWindow(std::string name = "window", bool created = true)
      : created_(created) {
    win32sim::NamePointer(this, std::move(name));
  }

  bool OpenAt(LogicalPoint origin = {10, 10}, LogicalSize size = {1280, 720}) {
    return Open(L"quorvell", origin, size);
  }

  // The base handler itself, with any window handle.
  LRESULT BaseHandle(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return Win32Window::HandleMessage(window, message, wparam, lparam);
  }

  // Window and message of every call of the handler.
  std::vector<std::pair<HWND, UINT>> handled;
  // What the base handler returned for each of them.
  std::vector<LRESULT> results;
  // A message the handler answers 0 itself, keeping it from the base, as an
  // override that handles it would.
  UINT kept_from_base = WM_NULL;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam,
                        LPARAM lparam) noexcept override {
    handled.emplace_back(window, message);
    if (kept_from_base != WM_NULL && message == kept_from_base) {
      results.push_back(0);
      return 0;
    }
    const LRESULT result = Win32Window::HandleMessage(window, message, wparam, lparam);
    results.push_back(result);
    return result;
  }

  bool OnCreated() override {
    win32sim::Record("OnCreated");
    return created_;
  }

  void OnDestroying() override { win32sim::Record("OnDestroying"); }

 private:
  bool created_;
};

#endif  // QUORVELL_TESTS_UNIT_WINDOW_TEST_WINDOW_H_
