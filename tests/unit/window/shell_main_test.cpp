// The process entry on the simulation, from the console to the exit code:
// start-up order, the message loop, and every way it ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "sequence_compare.h"
#include "shell_main.h"
#include "shell_test_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

HWND Top() { return win32sim::WindowNamed("hwnd1"); }

// What the engine and the user do while the loop waits.
void PresentFrame() { ASSERT_TRUE(fake_engine::PresentFrame()); }
void PostClose() { PostMessageW(Top(), WM_CLOSE, 0, 0); }
void SendClose() { SendMessageW(Top(), WM_CLOSE, 0, 0); }

class ShellMainTest : public ShellTest {
 protected:
  // Each time the thread's queue runs dry, the next step runs: where the
  // engine presents a frame and the user or other code acts.
  void WhenIdle(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    win32sim::SetIdleHandler([this] {
      if (next_step_ < steps_.size()) steps_[next_step_++]();
    });
  }

  // The entry's arguments are not read: a show command that asks for a
  // minimised window and a command line unlike the process's prove it.
  static int Run() {
    wchar_t command_line[] = L"--not-an-argument";
    return ShellMain(nullptr, nullptr, command_line, SW_SHOWMINIMIZED);
  }

  // What the shell does, without the traffic of messages: deliveries, the
  // window procedure's lookup of its object, default processing, the
  // engine's hook (checked on its own) and the loop's own calls.
  static std::vector<std::string> ShellCalls() {
    static const char* const kTraffic[] = {
        "GetWindowLongPtrW", "DefWindowProcW", "FlutterDesktopViewControllerHandleTopLevelWindowProc",
        "GetMessageW",       "TranslateMessage", "DispatchMessageW"};
    std::vector<std::string> calls;
    for (const std::string& entry : win32sim::CallLog()) {
      const std::string_view name = win32sim::EntryName(entry);
      if (entry.find(" <- ") != std::string::npos ||
          std::find(std::begin(kTraffic), std::end(kTraffic), name) != std::end(kTraffic)) {
        continue;
      }
      calls.push_back(entry);
    }
    return calls;
  }

  static std::size_t Position(const std::string& entry) {
    const std::vector<std::string>& log = win32sim::CallLog();
    return std::find(log.begin(), log.end(), entry) - log.begin();
  }

 private:
  std::vector<std::function<void()>> steps_;
  std::size_t next_step_ = 0;
};

// A whole run: the window opens hidden with the view inside and the plugins
// registered, shows at the first frame, and closing it ends everything.
static const char* const kWholeRun[] = {
    // Console and COM.
    "AttachConsole(4294967295)",
    "IsDebuggerPresent()",
    "CoInitializeEx(null, 0x2)",
    // Entry arguments.
    "GetCommandLineW()",
    R"(CommandLineToArgvW("quorvell.exe --flag é", ptr))",
    R"(WideCharToMultiByte(65001, 0x80, "--flag", -1, null, 0, null, null))",
    R"(WideCharToMultiByte(65001, 0x80, "--flag", 6, ptr, 6, null, null))",
    R"(WideCharToMultiByte(65001, 0x80, "é", -1, null, 0, null, null))",
    R"(WideCharToMultiByte(65001, 0x80, "é", 1, ptr, 2, null, null))",
    "LocalFree(ptr)",
    // The window class, the monitor's DPI and the hidden window.
    "LoadCursorW(null, #32512)",
    "GetModuleHandleW(null)",
    "LoadIconW(hinstance, #101)",
    R"(RegisterClassW({0x3, ptr, 0, 0, hinstance, hicon1, hcursor1, null, null, "FLUTTER_RUNNER_WIN32_WINDOW"}))",
    "MonitorFromPoint({10, 10}, 0x2)",
    "FlutterDesktopGetDpiForMonitor(hmonitor1)",
    "GetModuleHandleW(null)",
    R"(CreateWindowExW(0, "FLUTTER_RUNNER_WIN32_WINDOW", "quorvell", 0xcf0000, 10, 10, 1280, 720, null, null, hinstance, ptr))",
    "SetWindowLongPtrW(hwnd1, -21, ptr)",
    R"(LoadLibraryA("User32.dll"))",
    R"(GetProcAddress(user32, "EnableNonClientDpiScaling"))",
    "EnableNonClientDpiScaling(hwnd1)",
    "FreeLibrary(user32)",
    R"(RegGetValueW(HKEY_CURRENT_USER, "Software\Microsoft\Windows\CurrentVersion\Themes\Personalize", "AppsUseLightTheme", 0x10, null, ptr, ptr))",
    "DwmSetWindowAttribute(hwnd1, 0x14, ptr, 4)",
    // The view controller at the client size.
    "GetClientRect(hwnd1, ptr)",
    R"(FlutterDesktopEngineCreate({"data\flutter_assets", "data\icudtl.dat", "data\app.so", "", 2, {"--flag", "é"}, 0, 0}))",
    "FlutterDesktopViewControllerCreate(1264, 681, engine1)",
    "FlutterDesktopViewControllerGetView(controller1)",
    // The plugins, in their order.
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "CloudFirestorePluginCApi"))",
    "CloudFirestorePluginCApiRegisterWithRegistrar(registrar:CloudFirestorePluginCApi)",
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "FileSelectorWindows"))",
    "FileSelectorWindowsRegisterWithRegistrar(registrar:FileSelectorWindows)",
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "FirebaseAuthPluginCApi"))",
    "FirebaseAuthPluginCApiRegisterWithRegistrar(registrar:FirebaseAuthPluginCApi)",
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "FirebaseCorePluginCApi"))",
    "FirebaseCorePluginCApiRegisterWithRegistrar(registrar:FirebaseCorePluginCApi)",
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "FirebaseStoragePluginCApi"))",
    "FirebaseStoragePluginCApiRegisterWithRegistrar(registrar:FirebaseStoragePluginCApi)",
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "PermissionHandlerWindowsPlugin"))",
    "PermissionHandlerWindowsPluginRegisterWithRegistrar(registrar:PermissionHandlerWindowsPlugin)",
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "ScreenRetrieverWindowsPluginCApi"))",
    "ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar(registrar:ScreenRetrieverWindowsPluginCApi)",
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "SharePlusWindowsPluginCApi"))",
    "SharePlusWindowsPluginCApiRegisterWithRegistrar(registrar:SharePlusWindowsPluginCApi)",
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "UrlLauncherWindows"))",
    "UrlLauncherWindowsRegisterWithRegistrar(registrar:UrlLauncherWindows)",
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "VideoPlayerWinPluginCApi"))",
    "VideoPlayerWinPluginCApiRegisterWithRegistrar(registrar:VideoPlayerWinPluginCApi)",
    R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "WindowManagerPlugin"))",
    "WindowManagerPluginRegisterWithRegistrar(registrar:WindowManagerPlugin)",
    // The view becomes the child; focusing it activates the hidden window,
    // whose WM_ACTIVATE focuses the child once more.
    "FlutterDesktopViewGetHWND(view1)",
    "SetParent(view1_hwnd, hwnd1)",
    "GetClientRect(hwnd1, ptr)",
    "MoveWindow(view1_hwnd, 0, 0, 1264, 681, 1)",
    "SetFocus(view1_hwnd)",
    "SetFocus(view1_hwnd)",
    "FlutterDesktopEngineSetNextFrameCallback(engine1, ptr, ptr)",
    "FlutterDesktopViewControllerForceRedraw(controller1)",
    // The loop runs; the engine presents the frame and the window shows,
    // its WM_SIZE refitting the child.
    "frame presented by controller1",
    "ShowWindow(hwnd1, 1)",
    "GetClientRect(hwnd1, ptr)",
    "MoveWindow(view1_hwnd, 0, 0, 1264, 681, 1)",
    // The user closes it: deactivation still focuses the child, WM_DESTROY
    // ends the controller and posts the quit message.
    "CLOSE",
    "SetFocus(view1_hwnd)",
    "FlutterDesktopViewControllerDestroy(controller1)",
    "PostQuitMessage(0)",
    // After the loop: COM, then the window object, whose end unregisters
    // the class.
    "CoUninitialize()",
    R"(UnregisterClassW("FLUTTER_RUNNER_WIN32_WINDOW", null))",
};

struct CloseCase {
  const char* name;
  void (*close)();
  const char* close_call;
};

class WholeRun : public ShellMainTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WholeRun, OpensShowsAtTheFirstFrameAndEndsWithZeroWhenClosed) {
  win32sim::SetCommandLine(u"quorvell.exe --flag \u00e9");
  win32sim::SetRegistryDword(L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                             L"AppsUseLightTheme", 0);
  WhenIdle({PresentFrame, GetParam().close});
  std::vector<std::string> expected(std::begin(kWholeRun), std::end(kWholeRun));
  std::replace(expected.begin(), expected.end(), std::string("CLOSE"),
               std::string(GetParam().close_call));

  testing::internal::CaptureStderr();
  const int exit_code = Run();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(exit_code, 0);
  EXPECT_SEQUENCE(expected, ShellCalls());

  EXPECT_FALSE(win32sim::Window(Top())->alive);
  EXPECT_EQ(win32sim::ComInitializeDepth(), 0);
  EXPECT_EQ(fake_engine::LiveEngineCount(), 0u);
  EXPECT_THAT(win32sim::RegisteredClasses(),
              Not(Contains(std::wstring(L"FLUTTER_RUNNER_WIN32_WINDOW"))));
  EXPECT_EQ(win32sim::LiveLocalAllocCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , WholeRun,
    ::testing::Values(CloseCase{"ClosePosted", PostClose, "PostMessageW(hwnd1, WM_CLOSE, 0, 0)"},
                      CloseCase{"CloseSent", SendClose, "SendMessageW(hwnd1, WM_CLOSE, 0, 0)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellMainTest, EveryMessageWhileTheViewRunsIsOfferedToTheEngineFirst) {
  WhenIdle({PresentFrame, PostClose});
  ASSERT_EQ(Run(), 0);
  const std::vector<std::string>& log = win32sim::CallLog();
  const std::size_t stored = Position("FlutterDesktopViewControllerGetView(controller1)");
  const std::size_t ended = Position("FlutterDesktopViewControllerDestroy(controller1)");
  ASSERT_LT(stored, ended);
  std::size_t offered = 0;
  for (std::size_t index = 0; index < log.size(); ++index) {
    const std::string prefix = "hwnd1 <- ";
    if (log[index].rfind(prefix, 0) != 0) continue;
    // "hwnd1 <- WM_SIZE(0, 0x02a904f0)" is offered as
    // "...HandleTopLevelWindowProc(controller1, hwnd1, WM_SIZE, 0, 0x02a904f0, ptr)".
    const std::string message = log[index].substr(prefix.size());
    const std::string offer = "FlutterDesktopViewControllerHandleTopLevelWindowProc(controller1, hwnd1, " +
                              message.substr(0, message.find('(')) + ", " +
                              message.substr(message.find('(') + 1, message.size() - message.find('(') - 2) +
                              ", ptr)";
    const bool with_controller = index > stored && index < ended;
    ASSERT_LT(index + 2, log.size());
    if (with_controller) {
      EXPECT_EQ(log[index + 2], offer) << "after " << log[index];
      ++offered;
    } else {
      EXPECT_NE(win32sim::EntryName(log[index + 2]),
                "FlutterDesktopViewControllerHandleTopLevelWindowProc")
          << "after " << log[index];
    }
  }
  EXPECT_GT(offered, 10u);
}

// Console: attached to the parent's, or one of its own only when debugged
// without one; always before COM and before any engine input.
struct ConsoleCase {
  const char* name;
  bool parent_console;
  bool debugger;
  std::vector<std::string> calls_before_com;
};

class Console : public ShellMainTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(Console, IsAttachedOrMadeBeforeAnythingElse) {
  win32sim::SetParentConsole(GetParam().parent_console);
  win32sim::SetDebuggerPresent(GetParam().debugger);
  WhenIdle({PresentFrame, PostClose});
  ASSERT_EQ(Run(), 0);
  const std::vector<std::string>& log = win32sim::CallLog();
  const std::size_t com = Position("CoInitializeEx(null, 0x2)");
  ASSERT_LT(com, log.size());
  EXPECT_SEQUENCE(GetParam().calls_before_com,
                  std::vector<std::string>(log.begin(), log.begin() + com));
}

INSTANTIATE_TEST_SUITE_P(
    , Console,
    ::testing::Values(
        ConsoleCase{"ParentsConsoleEvenUnderADebugger", true, true, {"AttachConsole(4294967295)"}},
        ConsoleCase{"OwnConsoleUnderADebugger", false, true,
                    {"AttachConsole(4294967295)", "IsDebuggerPresent()", "AllocConsole()",
                     R"(freopen_s(ptr, "CONOUT$", "w", stdout))",
                     R"(freopen_s(ptr, "CONOUT$", "w", stderr))",
                     "FlutterDesktopResyncOutputStreams()"}},
        ConsoleCase{"NoneWithoutEither", false, false,
                    {"AttachConsole(4294967295)", "IsDebuggerPresent()"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening fails: exit 1 at once, no loop, COM left as it is, and a window
// that was created is destroyed, never shown, by the object's end.
struct FailedOpenCase {
  const char* name;
  void (*arrange)();
  const char* standard_error;
  std::vector<std::string> calls_after_create;
};

class FailedOpen : public ShellMainTest, public ::testing::WithParamInterface<FailedOpenCase> {};

TEST_P(FailedOpen, EndsWithOneWithoutLoopOrComEnd) {
  GetParam().arrange();
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().standard_error);

  const std::vector<std::string> calls = ShellCalls();
  const auto create = std::find_if(calls.begin(), calls.end(), [](const std::string& entry) {
    return entry.rfind("CreateWindowExW(", 0) == 0;
  });
  ASSERT_NE(create, calls.end());
  EXPECT_SEQUENCE(GetParam().calls_after_create, std::vector<std::string>(create + 1, calls.end()));
  EXPECT_THAT(win32sim::CallsNamed({"GetMessageW", "CoUninitialize", "ShowWindow", "PostQuitMessage"}),
              IsEmpty());
  EXPECT_EQ(win32sim::ComInitializeDepth(), 1);
  EXPECT_FALSE(win32sim::QuitPending());
  EXPECT_EQ(win32sim::LiveWindowCount(), 0u);
  EXPECT_EQ(fake_engine::LiveEngineCount(), 0u);
  EXPECT_THAT(win32sim::RegisteredClasses(),
              Not(Contains(std::wstring(L"FLUTTER_RUNNER_WIN32_WINDOW"))));
}

// The object's end destroys the hidden window; its WM_DESTROY already finds
// no window object alive, so the class is unregistered there and once more
// by the destructor's own teardown.
const std::vector<std::string> kHiddenWindowDestroyed = {
    "DestroyWindow(hwnd1)",
    R"(UnregisterClassW("FLUTTER_RUNNER_WIN32_WINDOW", null))",
    R"(UnregisterClassW("FLUTTER_RUNNER_WIN32_WINDOW", null))",
};

std::vector<std::string> After(std::vector<std::string> first, const std::vector<std::string>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// The hidden window's creation up to the refused view controller, which is
// asked for with the engine the embedding made (or null when it made none).
std::vector<std::string> CreatedUpToTheViewController(const std::string& engine) {
  return {"SetWindowLongPtrW(hwnd1, -21, ptr)", R"(LoadLibraryA("User32.dll"))",
          R"(GetProcAddress(user32, "EnableNonClientDpiScaling"))",
          "EnableNonClientDpiScaling(hwnd1)", "FreeLibrary(user32)",
          R"(RegGetValueW(HKEY_CURRENT_USER, "Software\Microsoft\Windows\CurrentVersion\Themes\Personalize", "AppsUseLightTheme", 0x10, null, ptr, ptr))",
          "GetClientRect(hwnd1, ptr)",
          R"(FlutterDesktopEngineCreate({"data\flutter_assets", "data\icudtl.dat", "data\app.so", "", 0, null, 0, 0}))",
          "FlutterDesktopViewControllerCreate(1264, 681, " + engine + ")"};
}

INSTANTIATE_TEST_SUITE_P(
    , FailedOpen,
    ::testing::Values(
        FailedOpenCase{"NoWindow", [] { win32sim::InjectFault(win32sim::Fault::kCreateWindow); }, "",
                       {R"(UnregisterClassW("FLUTTER_RUNNER_WIN32_WINDOW", null))"}},
        FailedOpenCase{"NoEngine", [] { fake_engine::FailEngineCreation(); },
                       "Failed to create view controller.\n",
                       After(CreatedUpToTheViewController("null"), kHiddenWindowDestroyed)},
        FailedOpenCase{"NoView", [] { fake_engine::FailViewControllerCreation(); },
                       "Failed to create view controller.\n",
                       After(CreatedUpToTheViewController("engine1"), kHiddenWindowDestroyed)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellMainTest, QuitWhileTheWindowIsOpenEndsWithZeroWhateverItsCode) {
  WhenIdle({PresentFrame, [] { PostQuitMessage(3); }});
  EXPECT_EQ(Run(), 0);
  const std::vector<std::string> calls = ShellCalls();
  const auto quit = std::find(calls.begin(), calls.end(), "PostQuitMessage(3)");
  ASSERT_NE(quit, calls.end());
  // COM ends first; then the object: the controller before the window,
  // whose destruction deactivates it and, since quitting was asked for,
  // posts a quit message no loop will take.
  static const char* const kAfterTheLoop[] = {
      "CoUninitialize()",
      "FlutterDesktopViewControllerDestroy(controller1)",
      "DestroyWindow(hwnd1)",
      "SetFocus(view1_hwnd)",
      R"(UnregisterClassW("FLUTTER_RUNNER_WIN32_WINDOW", null))",
      "PostQuitMessage(0)",
      R"(UnregisterClassW("FLUTTER_RUNNER_WIN32_WINDOW", null))",
  };
  EXPECT_SEQUENCE(kAfterTheLoop, std::vector<std::string>(quit + 1, calls.end()));
  EXPECT_EQ(win32sim::LiveWindowCount(), 0u);
  EXPECT_THAT(fake_engine::Offers(), Not(Contains(::testing::Field(&fake_engine::Offer::message,
                                                                     static_cast<UINT>(WM_DESTROY)))))
      << "the window's last messages reach only the base handler";
}

TEST_F(ShellMainTest, FailedMessageFetchDoesNotEndTheLoop) {
  win32sim::InjectFault(win32sim::Fault::kGetMessage, 1);
  WhenIdle({PresentFrame, PostClose});
  EXPECT_EQ(Run(), 0);
  const std::vector<std::string> loop =
      win32sim::CallsNamed({"GetMessageW", "TranslateMessage", "DispatchMessageW", "CoUninitialize"});
  ASSERT_GE(loop.size(), 4u);
  // The record, untouched by the failed fetch, is translated and dispatched
  // like any other.
  EXPECT_THAT(std::vector<std::string>(loop.begin(), loop.begin() + 3),
              ElementsAre("GetMessageW(ptr, null, 0, 0)", "TranslateMessage({null, WM_NULL, 0, 0})",
                          "DispatchMessageW({null, WM_NULL, 0, 0})"));
  EXPECT_EQ(loop.back(), "CoUninitialize()");
  EXPECT_EQ(std::count(loop.begin(), loop.end(), "CoUninitialize()"), 1);
}

TEST_F(ShellMainTest, FailedComStartStillEndsComOnceAfterTheLoop) {
  win32sim::InjectFault(win32sim::Fault::kCoInitialize);
  WhenIdle({PresentFrame, PostClose});
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(win32sim::CallsNamed({"CoInitializeEx", "CoUninitialize"}),
              ElementsAre("CoInitializeEx(null, 0x2)", "CoUninitialize()"));
}

}  // namespace
