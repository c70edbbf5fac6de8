// The call log's text is a contract with every other test suite: these are
// the documented forms, checked once here.
#include <gtest/gtest.h>
#include <windows.h>
#include <win32sim/win32sim.h>

#include <string>
#include <vector>

#include "sequence_compare.h"
#include "sim_fixture.h"

namespace {

using CallLog = SimTest;

// Creating a window logs the call and then, for WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE and
// WM_CREATE in turn, a delivery line (handle <- message) followed by the default procedure's
// entry. The first window created is named hwnd1.
TEST_F(CallLog, CallsAndDeliveriesReadAsDocumented) {
  static const char* const kExpected[] = {
      R"(CreateWindowExW(0, "Win32SimTestWindow", "quorvell", 0xcf0000, 10, 10, 1280, 720, null, null, hinstance, window))",
      "hwnd1 <- WM_GETMINMAXINFO(0, ptr)",
      "DefWindowProcW(hwnd1, WM_GETMINMAXINFO, 0, ptr)",
      "hwnd1 <- WM_NCCREATE(0, ptr)",
      "DefWindowProcW(hwnd1, WM_NCCREATE, 0, ptr)",
      "hwnd1 <- WM_NCCALCSIZE(0, ptr)",
      "DefWindowProcW(hwnd1, WM_NCCALCSIZE, 0, ptr)",
      "hwnd1 <- WM_CREATE(0, ptr)",
      "DefWindowProcW(hwnd1, WM_CREATE, 0, ptr)",
      "LoadIconW(hinstance, #101)",
      "MonitorFromPoint({10, 10}, 0x2)",
      R"(RegGetValueW(HKEY_CURRENT_USER, "Software\Microsoft", "AppsUseLightTheme", 0x10, null, ptr, ptr))",
      "SendMessageW(hwnd1, WM_USER+3, 1, -2)",
      "hwnd1 <- WM_USER+3(1, -2)",
      "DefWindowProcW(hwnd1, WM_USER+3, 1, -2)",
      "SendMessageW(hwnd1, WM_SIZE, 0, 0x02d00500)",
      "hwnd1 <- WM_SIZE(0, 0x02d00500)",
      "DefWindowProcW(hwnd1, WM_SIZE, 0, 0x02d00500)",
      "fake engine call",
  };
  int window_object = 0;
  // Naming the creation parameter makes it print as window instead of ptr in the CreateWindowExW
  // entry.
  win32sim::NamePointer(&window_object, "window");

  const HWND window = CreateWindowExW(0, kTestClass, L"quorvell", WS_OVERLAPPEDWINDOW, 10, 10, 1280,
                                      720, nullptr, nullptr, GetModuleHandleW(nullptr), &window_object);
  LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101));
  MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST);
  DWORD data = 0;
  DWORD size = sizeof data;
  RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft", L"AppsUseLightTheme", RRF_RT_REG_DWORD,
               nullptr, &data, &size);
  // lParam -2 is printed signed, and a message above WM_USER prints as WM_USER+3.
  SendMessageW(window, WM_USER + 3, 1, -2);
  // MAKELPARAM puts 720 (0x2d0) in the high word and 1280 (0x500) in the low word, so the log
  // shows 0x02d00500.
  SendMessageW(window, WM_SIZE, 0, MAKELPARAM(1280, 720));
  win32sim::Record("fake engine call");

  std::vector<std::string> log = win32sim::CallLog();
  // GetModuleHandleW is logged each time it is called; those entries are dropped so that only the
  // calls under test are compared.
  log.erase(std::remove(log.begin(), log.end(), "GetModuleHandleW(null)"), log.end());
  EXPECT_SEQUENCE(kExpected, log);
  // EntryName keeps a delivery's handle and message but drops the arguments; for a call it keeps
  // only the function name.
  EXPECT_EQ(win32sim::EntryName(log[1]), "hwnd1 <- WM_GETMINMAXINFO");
  EXPECT_EQ(win32sim::EntryName(log[0]), "CreateWindowExW");
}

TEST_F(CallLog, NamedHandlesTextEscapesAndMessageArguments) {
  const HWND top = CreateTop();
  const HWND child = CreateChild(top);
  // A pointer name replaces the handle in log text, yet the window keeps its own name hwnd2, as
  // the last two checks show.
  win32sim::NamePointer(child, "view");
  win32sim::ClearCallLog();

  SetFocus(child);
  // The unpaired surrogate has no text form, so the log writes its code unit escaped inside the
  // quoted text.
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, L"a\xD800", 2, nullptr, 0, nullptr, nullptr);

  EXPECT_SUBSEQUENCE((std::vector<std::string>{"SetFocus(view)", "hwnd1 <- WM_KILLFOCUS(view, 0)",
                                               "view <- WM_SETFOCUS(hwnd1, 0)",
                                               R"(WideCharToMultiByte(65001, 0x80, "a\x{d800}", 2, null, 0, null, null))"}),
                     win32sim::CallLog());
  EXPECT_EQ(win32sim::Window(child)->name, "hwnd2");
  EXPECT_EQ(win32sim::WindowNamed("hwnd2"), child);
}

TEST_F(CallLog, UnrecordedScopeHidesItsCallsAndItsWindowsButNotOrdinaryWindows) {
  const HWND top = CreateTop();
  win32sim::ClearCallLog();
  HWND view = nullptr;
  {
    // Calls made inside the scope are not logged, while explicit Record entries and messages to
    // ordinary windows still are. A window created here stays unrecorded after the scope ends:
    // deliveries to it are left out of the log, but MessagesOf still keeps them.
    win32sim::ScopedUnrecorded unrecorded;
    view = CreateChild(top);
    win32sim::Record("recorded anyway");
  }
  SendMessageW(view, WM_USER, 1, 0);
  SendMessageW(top, WM_USER, 2, 0);

  EXPECT_SEQUENCE((std::vector<std::string>{
                      // The top window is ordinary: what it hears and does is logged.
                      "hwnd1 <- WM_PARENTNOTIFY(1, hwnd2)",
                      "DefWindowProcW(hwnd1, WM_PARENTNOTIFY, 1, hwnd2)",
                      "recorded anyway",
                      // A call on the unrecorded window is an entry; its delivery is not.
                      "SendMessageW(hwnd2, WM_USER, 1, 0)",
                      "SendMessageW(hwnd1, WM_USER, 2, 0)",
                      "hwnd1 <- WM_USER(2, 0)",
                      "DefWindowProcW(hwnd1, WM_USER, 2, 0)",
                  }),
                  win32sim::CallLog());
  EXPECT_SUBSEQUENCE((std::vector<std::string>{"WM_NCCREATE(0, ptr)", "WM_USER(1, 0)"}),
                     win32sim::MessagesOf(view));
}

TEST_F(CallLog, SwitchedOffRecordsNothingWhileTheStateGoesOn) {
  // With the log off, calls still change the simulated state. The window is created and shown, but
  // neither the call log nor its message list gets entries.
  win32sim::SetCallLogEnabled(false);
  const HWND window = CreateTop();
  ShowWindow(window, SW_SHOWNORMAL);
  win32sim::Record("not recorded");
  EXPECT_TRUE(win32sim::CallLog().empty());
  EXPECT_TRUE(win32sim::MessagesOf(window).empty());
  EXPECT_TRUE(IsWindowVisible(window));

  // Reset turns the log back on.
  win32sim::Reset();
  EXPECT_TRUE(win32sim::CallLogEnabled());
}

}  // namespace
