// Every injectable fault makes its one call fail the documented way and
// leaves the others alone; Reset brings everything back.
#include <gtest/gtest.h>
#include <dwmapi.h>
#include <shellapi.h>
#include <stdio.h>
#include <windows.h>
#include <win32sim/win32sim.h>

#include <functional>
#include <ostream>
#include <string>

#include "sim_fixture.h"

namespace {

// One injectable fault together with a call that reports whether the fault made it fail. Each call
// undoes what it set up, so it can run again.
struct FaultCase {
  const char* name;
  win32sim::Fault fault;
  // Makes the call the fault applies to; true when it failed.
  std::function<bool()> call_fails;
};

// Parameters print as their case name, not as bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// An ordinary top-level window of the test class, 300 by 200.
HWND MakeWindow() {
  return CreateWindowExW(0, kTestClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                         nullptr, nullptr);
}

class InjectedFault : public SimTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(InjectedFault, FailsItsCallOnlyAsOftenAsAskedAndNotAfterReset) {
  // Count 1: the first call fails and the second succeeds. The fault injected afterwards without a
  // count must be gone once Reset has run.
  win32sim::InjectFault(GetParam().fault, 1);
  EXPECT_TRUE(GetParam().call_fails()) << "first call";
  EXPECT_FALSE(GetParam().call_fails()) << "the fault was used up";

  win32sim::InjectFault(GetParam().fault);
  // SetUp is run directly as the reset, while the uncounted fault is still pending.
  SetUp();  // Reset, as every fixture does first
  EXPECT_FALSE(GetParam().call_fails()) << "after Reset";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InjectedFault,
    ::testing::Values(
        FaultCase{"RegisterClass", win32sim::Fault::kRegisterClass,
                  [] {
                    WNDCLASSW window_class{};
                    window_class.lpfnWndProc = DefWindowProcW;
                    window_class.lpszClassName = L"FaultClass";
                    const bool failed = RegisterClassW(&window_class) == 0;
                    // Unregistering lets the same class name be registered again on the next call.
                    UnregisterClassW(L"FaultClass", nullptr);
                    return failed;
                  }},
        FaultCase{"CreateWindow", win32sim::Fault::kCreateWindow,
                  [] {
                    const HWND window = MakeWindow();
                    DestroyWindow(window);
                    // A refused creation sends no message at all.
                    return window == nullptr && win32sim::MessagesOf(window).empty();
                  }},
        FaultCase{"LoadUser32", win32sim::Fault::kLoadUser32,
                  [] {
                    const HMODULE user32 = LoadLibraryA("User32.dll");
                    FreeLibrary(user32);
                    // The failure must also set the last error to ERROR_MOD_NOT_FOUND.
                    return user32 == nullptr && GetLastError() == ERROR_MOD_NOT_FOUND;
                  }},
        FaultCase{"EnableNonClientDpiScaling", win32sim::Fault::kEnableNonClientDpiScaling,
                  [] {
                    const HMODULE user32 = LoadLibraryA("User32.dll");
                    // The library still loads; only looking up this entry point fails.
                    const bool failed = GetProcAddress(user32, "EnableNonClientDpiScaling") == nullptr;
                    FreeLibrary(user32);
                    return failed;
                  }},
        FaultCase{"DwmSetWindowAttribute", win32sim::Fault::kDwmSetWindowAttribute,
                  [] {
                    const HWND window = MakeWindow();
                    const BOOL dark = TRUE;
                    const bool failed = FAILED(DwmSetWindowAttribute(window, 20, &dark, sizeof dark));
                    DestroyWindow(window);
                    return failed;
                  }},
        FaultCase{"AllocConsole", win32sim::Fault::kAllocConsole,
                  [] {
                    const bool failed = !AllocConsole();
                    FreeConsole();
                    // After a failed AllocConsole no console may exist; FreeConsole releases the
                    // console after a successful one.
                    return failed && !win32sim::HasConsole();
                  }},
        FaultCase{"ReopenStdout", win32sim::Fault::kReopenStdout,
                  [] {
                    FILE* reopened = nullptr;
                    const bool failed = freopen_s(&reopened, "CONOUT$", "w", stdout) != 0;
                    // The other stream is not affected.
                    return failed && freopen_s(&reopened, "CONOUT$", "w", stderr) == 0;
                  }},
        FaultCase{"ReopenStderr", win32sim::Fault::kReopenStderr,
                  [] {
                    FILE* reopened = nullptr;
                    const bool failed = freopen_s(&reopened, "CONOUT$", "w", stderr) != 0;
                    return failed && freopen_s(&reopened, "CONOUT$", "w", stdout) == 0;
                  }},
        FaultCase{"CommandLineToArgv", win32sim::Fault::kCommandLineToArgv,
                  [] {
                    int count = 0;
                    LPWSTR* argv = CommandLineToArgvW(L"q a", &count);
                    // LocalFree is given the result either way, null included.
                    LocalFree(argv);
                    return argv == nullptr;
                  }},
        FaultCase{"WideToUtf8SizePass", win32sim::Fault::kWideToUtf8SizePass,
                  [] {
                    // Length -1 with no buffer is the size pass, which this fault fails.
                    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, L"a", -1, nullptr, 0,
                                               nullptr, nullptr) == 0;
                  }},
        FaultCase{"WideToUtf8DataPass", win32sim::Fault::kWideToUtf8DataPass,
                  [] {
                    char buffer[4];
                    // An explicit length with a buffer is the data pass; no size pass is made
                    // here.
                    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, L"a", 1, buffer, 4,
                                               nullptr, nullptr) == 0;
                  }},
        FaultCase{"GetMessage", win32sim::Fault::kGetMessage,
                  [] {
                    // Queues a quit. When the fault made GetMessageW return -1, the second
                    // GetMessageW takes the quit still pending, so the next run starts with an
                    // empty queue.
                    PostQuitMessage(0);
                    MSG message{};
                    const bool failed = GetMessageW(&message, nullptr, 0, 0) == -1;
                    if (failed) {
                      GetMessageW(&message, nullptr, 0, 0);
                    }
                    return failed;
                  }},
        FaultCase{"CoInitialize", win32sim::Fault::kCoInitialize,
                  [] {
                    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
                    // CoUninitialize follows only a successful CoInitializeEx, so a failed one
                    // must leave the initialization depth at 0.
                    if (SUCCEEDED(result)) {
                      CoUninitialize();
                    }
                    return FAILED(result) && win32sim::ComInitializeDepth() == 0;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

using Reset = SimTest;

TEST_F(Reset, LeavesNothingOfTheLastTestBehind) {
  // Leaves behind a window, a LocalAlloc block, a 144 DPI monitor, another command line, a
  // registry value, a pending quit and a pointer name, so that Reset has each kind of state to
  // undo.
  const HWND window = MakeWindow();
  LocalAlloc(LPTR, 16);
  win32sim::SetMonitors({{RECT{0, 0, 800, 600}, 144}});
  win32sim::SetCommandLine(L"other.exe x");
  win32sim::SetRegistryDword(L"Software\\X", L"Y", 1);
  PostQuitMessage(3);
  win32sim::NamePointer(window, "named");
  EXPECT_EQ(win32sim::LiveWindowCount(), 1u);
  EXPECT_EQ(win32sim::LiveLocalAllocCount(), 1u);

  win32sim::Reset();

  EXPECT_EQ(win32sim::LiveWindowCount(), 0u);
  EXPECT_EQ(win32sim::LiveLocalAllocCount(), 0u);
  EXPECT_TRUE(win32sim::RegisteredClasses().empty());
  EXPECT_TRUE(win32sim::CallLog().empty());
  EXPECT_FALSE(win32sim::QuitPending());
  EXPECT_EQ(win32sim::GetRegistryValue(L"Software\\X", L"Y"), std::nullopt);
  // With the set monitors gone, the default monitor reports 96 DPI.
  EXPECT_EQ(win32sim::MonitorDpi(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONEAREST)), 96u);
  EXPECT_EQ(std::wstring(GetCommandLineW()), L"quorvell.exe");
  EXPECT_EQ(win32sim::FormatHandle(GetModuleHandleW(nullptr)), "hinstance");
  EXPECT_FALSE(IsWindow(window));
  SetUp();
  // After Reset, handle names start over, so the next window is hwnd1 again.
  EXPECT_EQ(win32sim::Window(MakeWindow())->name, "hwnd1") << "handles are named afresh";
}

}  // namespace
