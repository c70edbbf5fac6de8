// The class table: names compare without case, a null module means the
// executable, and a class with windows cannot go.
#include <gtest/gtest.h>
#include <windows.h>
#include <win32sim/win32sim.h>

#include "sim_fixture.h"

namespace {

using WindowClass = SimTest;

// Registers by name with DefWindowProcW itself as the procedure and the executable as its module.
WNDCLASSW ClassNamed(const wchar_t* name) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = name;
  return window_class;
}

// Checks both the failure and the error code the call left.
void ExpectFailedWith(BOOL result, DWORD error) {
  EXPECT_FALSE(result);
  EXPECT_EQ(GetLastError(), error);
}

// A name differing only in case is a duplicate. Unregistering fails while a window of the class
// lives, then succeeds under another case once it is destroyed. After that, unregistering and
// creating windows of the class both fail as nonexistent.
TEST_F(WindowClass, RegistrationAndUnregistrationFailAsWindowsDoes) {
  const WNDCLASSW shell_class = ClassNamed(L"FLUTTER_RUNNER_WIN32_WINDOW");
  ASSERT_NE(RegisterClassW(&shell_class), 0);

  const WNDCLASSW same_name_other_case = ClassNamed(L"flutter_runner_win32_window");
  ExpectFailedWith(RegisterClassW(&same_name_other_case), ERROR_CLASS_ALREADY_EXISTS);

  const HWND window = CreateWindowExW(0, L"FLUTTER_RUNNER_WIN32_WINDOW", L"", WS_OVERLAPPEDWINDOW,
                                      0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // A null module is the executable's, which registered the class.
  ExpectFailedWith(UnregisterClassW(L"FLUTTER_RUNNER_WIN32_WINDOW", nullptr), ERROR_CLASS_HAS_WINDOWS);

  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClassW(L"Flutter_Runner_Win32_Window", nullptr));
  ExpectFailedWith(UnregisterClassW(L"FLUTTER_RUNNER_WIN32_WINDOW", nullptr),
                   ERROR_CLASS_DOES_NOT_EXIST);
  ExpectFailedWith(UnregisterClassW(L"NeverRegistered", nullptr), ERROR_CLASS_DOES_NOT_EXIST);

  EXPECT_EQ(CreateWindowExW(0, L"FLUTTER_RUNNER_WIN32_WINDOW", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                            100, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));

  // Registered again, it works again.
  EXPECT_NE(RegisterClassW(&shell_class), 0);
  // The table lists the fixture's class and the re-registered one, in that order.
  EXPECT_EQ(win32sim::RegisteredClasses(),
            (std::vector<std::wstring>{kTestClass, L"FLUTTER_RUNNER_WIN32_WINDOW"}));
}

// WS_CHILD with no parent fails with ERROR_TLW_WITH_WSCHILD and leaves no window behind.
TEST_F(WindowClass, ChildWithoutParentIsRefused) {
  EXPECT_EQ(CreateWindowExW(0, kTestClass, L"", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
  EXPECT_EQ(win32sim::LiveWindowCount(), 0u);
}

}  // namespace
