// The view: a real child window that paints what the stand-in application
// shows (its name and the entry arguments), and the place where frames are
// presented. It is born as the child of a hidden window of its own, because a
// child window needs a parent before the host makes it its own child.
#ifndef QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_VIEW_H_
#define QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_VIEW_H_

#include <windows.h>

#include <memory>
#include <string>

struct FlutterDesktopEngine;

struct FlutterDesktopView {
  // Null when a window cannot be made.
  static std::unique_ptr<FlutterDesktopView> Create(
      int width, int height, FlutterDesktopEngine* engine);
  ~FlutterDesktopView();
  FlutterDesktopView(const FlutterDesktopView&) = delete;
  FlutterDesktopView& operator=(const FlutterDesktopView&) = delete;

  // The view's window; null once Windows has destroyed it (for instance with
  // a parent that went first).
  HWND window() const { return window_; }

  // Makes a frame pending. It is presented from the message loop, so a
  // window that waits for it is still hidden when this returns. Frames asked
  // for before the pending one is presented are presented with it. With
  // QUORVELL_ENGINE_FRAME_INTERVAL_MS set, more frames follow on their own.
  void ScheduleFrame();

 private:
  explicit FlutterDesktopView(FlutterDesktopEngine* engine);

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam,
                        LPARAM lparam);
  void Paint(HWND window);

  FlutterDesktopEngine* const engine_;
  const std::wstring application_name_;
  HWND parking_window_ = nullptr;
  HWND window_ = nullptr;
};

#endif  // QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_VIEW_H_
