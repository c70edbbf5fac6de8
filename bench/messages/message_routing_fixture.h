// What each message routing benchmark runs on: a fresh simulated Win32 with
// a running host window (opened, its view embedded, shown at its first
// frame) and, beside it, a bare window of the same size whose procedure only
// calls DefWindowProcW.
#ifndef QUORVELL_BENCH_MESSAGES_MESSAGE_ROUTING_FIXTURE_H_
#define QUORVELL_BENCH_MESSAGES_MESSAGE_ROUTING_FIXTURE_H_

#include <windows.h>

#include <memory>

#include "flutter_window.h"

class MessageRoutingFixture {
 public:
  // Aborts with a message when the host window does not start: a benchmark
  // of a window that failed to open would measure nothing.
  MessageRoutingFixture();
  ~MessageRoutingFixture();

  MessageRoutingFixture(const MessageRoutingFixture&) = delete;
  MessageRoutingFixture& operator=(const MessageRoutingFixture&) = delete;

  HWND shell_window() const { return shell_window_; }
  HWND bare_window() const { return bare_window_; }

  // The simulation logs every call and delivery; a benchmark empties the log
  // now and then so that a long run does not fill the memory.
  static void ForgetCallLog();

  static LRESULT CALLBACK BareWindowProc(HWND window, UINT message,
                                         WPARAM wparam, LPARAM lparam);

 private:
  std::unique_ptr<FlutterWindow> flutter_window_;
  HWND shell_window_ = nullptr;
  HWND bare_window_ = nullptr;
};

#endif  // QUORVELL_BENCH_MESSAGES_MESSAGE_ROUTING_FIXTURE_H_
