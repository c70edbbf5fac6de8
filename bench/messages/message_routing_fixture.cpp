/*
 * Builds the routing benchmark's two windows on a freshly reset simulation and fakes: the host
 * window opened through FlutterWindow and required to be shown by its first frame, and a bare
 * window whose class only calls DefWindowProcW. Any failed step aborts through Fail, so a
 * constructed fixture always has both windows.
 */
#include "message_routing_fixture.h"

#include <win32sim/win32sim.h>

#include <cstdio>
#include <cstdlib>

#include "engine_project.h"
#include "fake_engine.h"
#include "fake_plugins.h"

namespace {

constexpr wchar_t kBareClass[] = L"QUORVELL_BENCH_BARE_WINDOW";

// Never returns, so no caller sees a half-built fixture.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "message routing benchmark: %s\n", what);
  std::abort();
}

}  // namespace

MessageRoutingFixture::MessageRoutingFixture() {
  // The resets come first, so the host window opens into an empty simulation and fresh fakes.
  win32sim::Reset();
  fake_engine::Reset();
  fake_plugins::Reset();
  // A readable theme setting, so that a colourisation change does the whole
  // of its work: the read and the frame attribute.
  win32sim::SetRegistryDword(
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      L"AppsUseLightTheme", 1);

  flutter_window_ = std::make_unique<FlutterWindow>(EngineProject(L"data"));
  if (!flutter_window_->Open(L"quorvell", LogicalPoint{10, 10},
                             LogicalSize{1280, 720})) {
    Fail("the host window did not open");
  }
  // Presenting the pending frame is what shows the host window; its handle is then taken as the
  // view's parent.
  if (!fake_engine::PresentFrame()) Fail("no first frame was pending");
  shell_window_ = GetParent(fake_engine::ViewWindow());
  if (shell_window_ == nullptr || !IsWindowVisible(shell_window_)) {
    Fail("the host window is not shown with its view");
  }

  WNDCLASSW bare_class{};
  bare_class.lpfnWndProc = BareWindowProc;
  bare_class.hInstance = GetModuleHandleW(nullptr);
  bare_class.lpszClassName = kBareClass;
  RegisterClassW(&bare_class);
  bare_window_ = CreateWindowExW(0, kBareClass, L"bare", WS_OVERLAPPEDWINDOW,
                                 10, 10, 1280, 720, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  if (bare_window_ == nullptr) Fail("the bare window was not created");
  ShowWindow(bare_window_, SW_SHOWNORMAL);
  // Drops the calls logged during set-up, so a benchmark starts with an empty log.
  ForgetCallLog();
}

MessageRoutingFixture::~MessageRoutingFixture() {
  DestroyWindow(bare_window_);
  UnregisterClassW(kBareClass, GetModuleHandleW(nullptr));
  // The host window goes after the bare window and its class are gone.
  flutter_window_.reset();
}

void MessageRoutingFixture::ForgetCallLog() { win32sim::ClearCallLog(); }

LRESULT CALLBACK MessageRoutingFixture::BareWindowProc(HWND window,
                                                       UINT message,
                                                       WPARAM wparam,
                                                       LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}
