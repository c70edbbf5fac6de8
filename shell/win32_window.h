// The base of the shell's top-level window: registers the window class,
// creates the window hidden at a DPI-scaled place and size, binds it to its
// object, handles destruction, size, activation, DPI and theme changes, and
// unregisters the class once no window object is left.
#ifndef QUORVELL_SHELL_WIN32_WINDOW_H_
#define QUORVELL_SHELL_WIN32_WINDOW_H_

#include <windows.h>

#include <cstdint>
#include <string>

// In logical pixels, 96 per inch.
struct LogicalPoint {
  int32_t x;
  int32_t y;
};

struct LogicalSize {
  int32_t width;
  int32_t height;
};

// Whether this process has registered the window class. Made by the first
// operation that needs it and never destroyed.
struct WindowClassState {
  bool registered = false;
};

class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Tears down any earlier window, then creates a hidden window of title at
  // origin and size scaled to the DPI of the monitor nearest the unscaled
  // origin. True when the window exists and OnCreated succeeded.
  bool Open(const std::wstring& title, const LogicalPoint& origin,
            const LogicalSize& size);

  // Runs OnDestroying, destroys the window if there is one, and unregisters
  // the class when no window object is alive.
  void Teardown();

  RECT ClientRect();

  // Makes child the window's child, filling the client area, and focuses it.
  void EmbedChild(HWND child);

  void SetQuitWhenClosed(bool quit_when_closed);

  // True when the window was visible before the call.
  bool ShowNormal();

  // Sets the frame of window to dark or light as the user's application
  // theme asks; leaves it as it is when the setting cannot be read.
  static void ApplySystemTheme(HWND window);

  static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message,
                                           WPARAM wparam,
                                           LPARAM lparam) noexcept;

  // The process-wide values shared by all window objects.
  static int32_t live_window_objects() { return live_window_objects_; }
  // Null until the first operation that needs it.
  static const WindowClassState* window_class_state() {
    return window_class_state_;
  }

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam,
                                LPARAM lparam) noexcept;

  // Called by Open once the window exists; false fails the Open.
  virtual bool OnCreated();

  // Called by every Teardown, with or without a window, and so also at
  // WM_DESTROY: an override must accept a call with nothing to release.
  virtual void OnDestroying();

 private:
  static WindowClassState& EnsureWindowClassState();

  static int32_t live_window_objects_;
  static WindowClassState* window_class_state_;

  bool quit_when_closed_ = false;
  HWND window_ = nullptr;
  HWND child_ = nullptr;
};

#endif  // QUORVELL_SHELL_WIN32_WINDOW_H_
