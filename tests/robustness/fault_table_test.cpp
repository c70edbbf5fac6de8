// Every failure that the shell's platform can hand it, one at a time, through
// a whole start-up from ShellMain to its return on the simulated Win32, with
// the outcome each must have: the exit code, whether the window was shown,
// how the window and the view controller ended and in which order, what went
// to standard error, and that nothing is left behind (no window object, no
// window, the class unregistered, no split array, no library reference, no
// open registry key, no engine or view controller).
#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "fake_plugins.h"
#include "sequence_compare.h"
#include "shell_main.h"
#include "win32_window.h"

namespace {

using win32sim::Fault;

constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kThemeValue[] = L"AppsUseLightTheme";
constexpr wchar_t kWindowClass[] = L"FLUTTER_RUNNER_WIN32_WINDOW";
constexpr DWORD kImmersiveDarkMode = 20;

// The entries that say how a run went, whatever failed: the window's
// creation, the view controller's, the first showing, closing, destruction and
// their order, the quit message, COM's end and the class's unregistration.
const std::vector<std::string> kOutcomeEntries = {
    "CreateWindowExW",
    "FlutterDesktopViewControllerCreate",
    "ShowWindow",
    "hwnd1 <- WM_CLOSE",
    "hwnd1 <- WM_DESTROY",
    "FlutterDesktopViewControllerDestroy",
    "hwnd1 <- WM_NCDESTROY",
    "PostQuitMessage",
    "DestroyWindow",
    "CoUninitialize",
    "UnregisterClassW",
};

#define CREATE_WINDOW                                                    \
  "CreateWindowExW(0, \"FLUTTER_RUNNER_WIN32_WINDOW\", \"quorvell\", " \
  "0xcf0000, 10, 10, 1280, 720, null, null, hinstance, ptr)"
#define UNREGISTER_CLASS "UnregisterClassW(\"FLUTTER_RUNNER_WIN32_WINDOW\", null)"

// Shown at the first frame, closed by the user: the view controller ends
// inside the window's WM_DESTROY, before its last message, and the quit
// message follows; COM ends after the loop and the class with the object.
const std::vector<std::string> kRunsAndCloses = {
    CREATE_WINDOW,
    "FlutterDesktopViewControllerCreate(1264, 681, engine1)",
    "ShowWindow(hwnd1, 1)",
    "hwnd1 <- WM_CLOSE(0, 0)",
    "hwnd1 <- WM_DESTROY(0, 0)",
    "FlutterDesktopViewControllerDestroy(controller1)",
    "PostQuitMessage(0)",
    "hwnd1 <- WM_NCDESTROY(0, 0)",
    "CoUninitialize()",
    UNREGISTER_CLASS,
};

// No window: no view controller, nothing shown, no loop, COM left as it is;
// the object's destruction still unregisters the class.
const std::vector<std::string> kNoWindow = {
    CREATE_WINDOW,
    UNREGISTER_CLASS,
};

// A window but no view: the hidden window stays until the object goes, which
// destroys it; no quit message, since the flag was never set, and no COM end.
// The class is unregistered twice: by the WM_DESTROY handling, which finds no
// window object left (and fails, the window still being there), and by the
// destructor's own teardown once the window is gone.
const std::vector<std::string> kRefusedView = {
    CREATE_WINDOW,
    "FlutterDesktopViewControllerCreate(1264, 681, engine1)",
    "DestroyWindow(hwnd1)",
    "hwnd1 <- WM_DESTROY(0, 0)",
    UNREGISTER_CLASS,
    "hwnd1 <- WM_NCDESTROY(0, 0)",
    UNREGISTER_CLASS,
};

// The engine does not start: the embedding refuses a view of no engine.
const std::vector<std::string> kEngineDidNotStart = {
    CREATE_WINDOW,
    "FlutterDesktopViewControllerCreate(1264, 681, null)",
    "DestroyWindow(hwnd1)",
    "hwnd1 <- WM_DESTROY(0, 0)",
    UNREGISTER_CLASS,
    "hwnd1 <- WM_NCDESTROY(0, 0)",
    UNREGISTER_CLASS,
};

// A plugin throws inside the creation hook: nothing catches it, so it leaves
// ShellMain, and unwinding destroys the window object: its view controller
// first, then its window; no quit message and no COM end. (Here the test
// catches it; in the executable nothing above ShellMain does, and the process
// ends in std::terminate with neither exit code 0 nor 1.)
const std::vector<std::string> kUnwound = {
    CREATE_WINDOW,
    "FlutterDesktopViewControllerCreate(1264, 681, engine1)",
    "FlutterDesktopViewControllerDestroy(controller1)",
    "DestroyWindow(hwnd1)",
    "hwnd1 <- WM_DESTROY(0, 0)",
    UNREGISTER_CLASS,
    "hwnd1 <- WM_NCDESTROY(0, 0)",
    UNREGISTER_CLASS,
};

enum class Exit { kZero, kOne, kThrows };

struct Detail {
  std::vector<std::string> names;
  std::vector<std::string> entries;
};

struct FaultCase {
  const char* name;
  void (*arrange)();
  Exit exit;
  const std::vector<std::string>* outcome;  // kOutcomeEntries, in order
  const char* standard_error;
  // The calls around the failure point, filtered by names, in order.
  std::optional<Detail> detail;
  // The dark-mode attribute of the window at the end, if it was ever set.
  std::optional<DWORD> dark_mode;
};

void SetLightTheme(DWORD value) {
  win32sim::SetRegistryDword(kThemeKey, kThemeValue, value);
}

void UnderDebuggerWithoutConsole() {
  win32sim::SetParentConsole(false);
  win32sim::SetDebuggerPresent(true);
}

// The thread has an apartment before the shell starts (a library made it),
// set up unrecorded so that the log holds the shell's calls alone. The probe
// makes sure of the answer the shell's own CoInitializeEx is about to get.
void ComAlreadyThere(DWORD mode, HRESULT answer_to_the_shell) {
  win32sim::ScopedUnrecorded unrecorded;
  ASSERT_EQ(CoInitializeEx(nullptr, mode), S_OK);
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), answer_to_the_shell);
  if (SUCCEEDED(answer_to_the_shell)) {
    CoUninitialize();
  }
}
void ComAlreadyInitialised() { ComAlreadyThere(COINIT_APARTMENTTHREADED, S_FALSE); }
void ComInAnotherMode() { ComAlreadyThere(COINIT_MULTITHREADED, RPC_E_CHANGED_MODE); }
void ComFails() { win32sim::InjectFault(Fault::kCoInitialize); }

const std::vector<std::string> kConsoleCalls = {
    "AttachConsole", "IsDebuggerPresent", "AllocConsole", "freopen_s",
    "_fileno",       "_dup2",             "FlutterDesktopResyncOutputStreams",
    "CoInitializeEx"};
const std::vector<std::string> kLibraryCalls = {
    "LoadLibraryA", "GetProcAddress", "EnableNonClientDpiScaling", "FreeLibrary"};
const std::vector<std::string> kThemeCalls = {"RegGetValueW",
                                              "DwmSetWindowAttribute"};
const std::vector<std::string> kComCalls = {"CoInitializeEx", "CoUninitialize"};
const std::vector<std::string> kArgumentCalls = {
    "CommandLineToArgvW", "LocalFree", "FlutterDesktopEngineCreate"};
const std::vector<std::string> kRegistrationCalls = {
    "FirebaseCorePluginCApiRegisterWithRegistrar",
    "FirebaseStoragePluginCApiRegisterWithRegistrar",
    "PermissionHandlerWindowsPluginRegisterWithRegistrar",
    "WindowManagerPluginRegisterWithRegistrar"};

#define READ_THEME                                                          \
  "RegGetValueW(HKEY_CURRENT_USER, "                                        \
  "\"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\", " \
  "\"AppsUseLightTheme\", 0x10, null, ptr, ptr)"
#define SET_DARK_MODE "DwmSetWindowAttribute(hwnd1, 0x14, ptr, 4)"
#define ENGINE_CREATE(arguments)                                  \
  "FlutterDesktopEngineCreate({\"data\\flutter_assets\", "        \
  "\"data\\icudtl.dat\", \"data\\app.so\", \"\", " arguments ", 0, 0})"

const char kRefusedMessage[] = "Failed to create view controller.\n";

const FaultCase kFaultCases[] = {
    {"NothingFails", [] { SetLightTheme(1); }, Exit::kZero, &kRunsAndCloses, "",
     Detail{kThemeCalls, {READ_THEME, SET_DARK_MODE}}, 0},

    // A failed registration goes unnoticed; the creation that needs the class
    // fails, and Open with it.
    {"ClassRegistration",
     [] { win32sim::InjectFault(Fault::kRegisterClass); }, Exit::kOne,
     &kNoWindow, "", std::nullopt, std::nullopt},
    {"WindowCreation", [] { win32sim::InjectFault(Fault::kCreateWindow); },
     Exit::kOne, &kNoWindow, "",
     // No theme is applied and no hook runs for a window that does not exist.
     Detail{{"RegGetValueW", "FlutterDesktopEngineCreate"}, {}}, std::nullopt},

    // Non-client DPI scaling is a nicety: without it everything else goes on.
    {"User32Missing", [] { win32sim::InjectFault(Fault::kLoadUser32); },
     Exit::kZero, &kRunsAndCloses, "",
     Detail{kLibraryCalls, {"LoadLibraryA(\"User32.dll\")"}}, std::nullopt},
    {"User32EntryMissing",
     [] { win32sim::InjectFault(Fault::kEnableNonClientDpiScaling); },
     Exit::kZero, &kRunsAndCloses, "",
     Detail{kLibraryCalls,
            {"LoadLibraryA(\"User32.dll\")",
             "GetProcAddress(user32, \"EnableNonClientDpiScaling\")",
             "FreeLibrary(user32)"}},
     std::nullopt},

    // Every kind of unreadable theme setting leaves the frame as it is.
    {"ThemeValueAbsent", [] {}, Exit::kZero, &kRunsAndCloses, "",
     Detail{kThemeCalls, {READ_THEME}}, std::nullopt},
    {"ThemeKeyWithoutValue",
     [] {
       win32sim::SetRegistryDword(kThemeKey, L"SystemUsesLightTheme", 0);
     },
     Exit::kZero, &kRunsAndCloses, "", Detail{kThemeCalls, {READ_THEME}},
     std::nullopt},
    {"ThemeValueIsString",
     [] { win32sim::SetRegistryString(kThemeKey, kThemeValue, L"0"); },
     Exit::kZero, &kRunsAndCloses, "", Detail{kThemeCalls, {READ_THEME}},
     std::nullopt},
    {"ThemeValueIsQword",
     [] {
       win32sim::SetRegistryValue(kThemeKey, kThemeValue, REG_QWORD,
                                  {0, 0, 0, 0, 0, 0, 0, 0});
     },
     Exit::kZero, &kRunsAndCloses, "", Detail{kThemeCalls, {READ_THEME}},
     std::nullopt},
    {"ThemeValueIsBinary",
     [] {
       win32sim::SetRegistryValue(kThemeKey, kThemeValue, REG_BINARY,
                                  {0, 0, 0, 0});
     },
     Exit::kZero, &kRunsAndCloses, "", Detail{kThemeCalls, {READ_THEME}},
     std::nullopt},
    // A REG_DWORD shorter than four bytes is no read failure: Windows hands
    // over the bytes there are. 1 in the low byte is light whatever the rest.
    {"ThemeDwordTooShort",
     [] {
       win32sim::SetRegistryValue(kThemeKey, kThemeValue, REG_DWORD, {1, 0});
     },
     Exit::kZero, &kRunsAndCloses, "",
     Detail{kThemeCalls, {READ_THEME, SET_DARK_MODE}}, 0},
    {"ThemeDwordTooLong",
     [] {
       win32sim::SetRegistryValue(kThemeKey, kThemeValue, REG_DWORD,
                                  {0, 0, 0, 0, 0, 0, 0, 0});
     },
     Exit::kZero, &kRunsAndCloses, "", Detail{kThemeCalls, {READ_THEME}},
     std::nullopt},
    {"DwmAttributeRefused",
     [] {
       SetLightTheme(0);
       win32sim::InjectFault(Fault::kDwmSetWindowAttribute);
     },
     Exit::kZero, &kRunsAndCloses, "",
     Detail{kThemeCalls, {READ_THEME, SET_DARK_MODE}}, std::nullopt},

    // The debug console: a failure inside it leaves the process without a
    // console, or with its fallback descriptors, and the start-up goes on.
    {"ConsoleAllocation",
     [] {
       UnderDebuggerWithoutConsole();
       win32sim::InjectFault(Fault::kAllocConsole);
     },
     Exit::kZero, &kRunsAndCloses, "",
     Detail{kConsoleCalls,
            {"AttachConsole(4294967295)", "IsDebuggerPresent()",
             "AllocConsole()", "CoInitializeEx(null, 0x2)"}},
     std::nullopt},
    {"ReopenStdout",
     [] {
       UnderDebuggerWithoutConsole();
       win32sim::InjectFault(Fault::kReopenStdout);
     },
     Exit::kZero, &kRunsAndCloses, "",
     Detail{kConsoleCalls,
            {"AttachConsole(4294967295)", "IsDebuggerPresent()",
             "AllocConsole()", "freopen_s(ptr, \"CONOUT$\", \"w\", stdout)",
             "_fileno(stdout)", "_dup2(1, 1)",
             "freopen_s(ptr, \"CONOUT$\", \"w\", stderr)",
             "FlutterDesktopResyncOutputStreams()", "CoInitializeEx(null, 0x2)"}},
     std::nullopt},
    {"ReopenStderr",
     [] {
       UnderDebuggerWithoutConsole();
       win32sim::InjectFault(Fault::kReopenStderr);
     },
     Exit::kZero, &kRunsAndCloses, "",
     // Standard output's descriptor, not standard error's, onto 2.
     Detail{kConsoleCalls,
            {"AttachConsole(4294967295)", "IsDebuggerPresent()",
             "AllocConsole()", "freopen_s(ptr, \"CONOUT$\", \"w\", stdout)",
             "freopen_s(ptr, \"CONOUT$\", \"w\", stderr)", "_fileno(stdout)",
             "_dup2(1, 2)", "FlutterDesktopResyncOutputStreams()",
             "CoInitializeEx(null, 0x2)"}},
     std::nullopt},
    {"ReopenBothStreams",
     [] {
       UnderDebuggerWithoutConsole();
       win32sim::InjectFault(Fault::kReopenStdout);
       win32sim::InjectFault(Fault::kReopenStderr);
     },
     Exit::kZero, &kRunsAndCloses, "",
     Detail{kConsoleCalls,
            {"AttachConsole(4294967295)", "IsDebuggerPresent()",
             "AllocConsole()", "freopen_s(ptr, \"CONOUT$\", \"w\", stdout)",
             "_fileno(stdout)", "_dup2(1, 1)",
             "freopen_s(ptr, \"CONOUT$\", \"w\", stderr)", "_fileno(stdout)",
             "_dup2(1, 2)", "FlutterDesktopResyncOutputStreams()",
             "CoInitializeEx(null, 0x2)"}},
     std::nullopt},

    // COM's result is not examined, and its end still comes once after the
    // loop: failed, already there, or there in the other threading mode.
    {"ComInitialisation", ComFails, Exit::kZero, &kRunsAndCloses, "",
     Detail{kComCalls, {"CoInitializeEx(null, 0x2)", "CoUninitialize()"}},
     std::nullopt},
    {"ComAlreadyInitialised", ComAlreadyInitialised, Exit::kZero,
     &kRunsAndCloses, "",
     Detail{kComCalls, {"CoInitializeEx(null, 0x2)", "CoUninitialize()"}},
     std::nullopt},
    {"ComInAnotherMode", ComInAnotherMode, Exit::kZero, &kRunsAndCloses, "",
     Detail{kComCalls, {"CoInitializeEx(null, 0x2)", "CoUninitialize()"}},
     std::nullopt},

    // The arguments: a failure costs the arguments, never the start-up.
    {"CommandLineSplit",
     [] {
       win32sim::SetCommandLine(L"quorvell.exe a b");
       win32sim::InjectFault(Fault::kCommandLineToArgv);
     },
     Exit::kZero, &kRunsAndCloses, "",
     // Nothing was allocated, so nothing is freed.
     Detail{kArgumentCalls,
            {"CommandLineToArgvW(\"quorvell.exe a b\", ptr)",
             ENGINE_CREATE("0, null")}},
     std::nullopt},
    {"SizePassOfFirstArgument",
     [] {
       win32sim::SetCommandLine(L"quorvell.exe a b");
       win32sim::InjectFault(Fault::kWideToUtf8SizePass, 1);
     },
     Exit::kZero, &kRunsAndCloses, "",
     Detail{kArgumentCalls,
            {"CommandLineToArgvW(\"quorvell.exe a b\", ptr)", "LocalFree(ptr)",
             ENGINE_CREATE("2, {\"\", \"b\"}")}},
     std::nullopt},
    {"DataPassOfFirstArgument",
     [] {
       win32sim::SetCommandLine(L"quorvell.exe a b");
       win32sim::InjectFault(Fault::kWideToUtf8DataPass, 1);
     },
     Exit::kZero, &kRunsAndCloses, "",
     Detail{kArgumentCalls,
            {"CommandLineToArgvW(\"quorvell.exe a b\", ptr)", "LocalFree(ptr)",
             ENGINE_CREATE("2, {\"\", \"b\"}")}},
     std::nullopt},

    // An error from GetMessageW does not end the loop.
    {"GetMessageError", [] { win32sim::InjectFault(Fault::kGetMessage, 1); },
     Exit::kZero, &kRunsAndCloses, "", std::nullopt, std::nullopt},

    // The view: a refused view controller and an engine that does not start
    // both leave the controller without a view, which fails the opening. The
    // controller's engine object itself always exists, so the creation hook's
    // test for a missing engine can never be what fails it.
    {"ViewControllerCreation",
     [] { fake_engine::FailViewControllerCreation(); }, Exit::kOne,
     &kRefusedView, kRefusedMessage, std::nullopt, std::nullopt},
    {"EngineDidNotStart", [] { fake_engine::FailEngineCreation(); }, Exit::kOne,
     &kEngineDidNotStart, kRefusedMessage, std::nullopt, std::nullopt},

    // The fifth plugin throws: four are registered and the fifth was called;
    // the sixth and later never are.
    {"PluginRegistrationThrows",
     [] {
       fake_plugins::ThrowFrom(
           "FirebaseStoragePluginCApiRegisterWithRegistrar");
     },
     Exit::kThrows, &kUnwound, "",
     Detail{kRegistrationCalls,
            {"FirebaseCorePluginCApiRegisterWithRegistrar(registrar:FirebaseCorePluginCApi)",
             "FirebaseStoragePluginCApiRegisterWithRegistrar(registrar:FirebaseStoragePluginCApi)"}},
     std::nullopt},
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// A fresh simulation, embedding and plugins, and the user's part of a normal
// run: the engine presents the frame that the creation hook asked for, then
// the user closes the window.
void StartAfresh() {
  win32sim::Reset();
  fake_engine::Reset();
  fake_plugins::Reset();
  win32sim::SetIdleHandler([] {
    if (fake_engine::PresentFrame()) {
      return;
    }
    HWND window = win32sim::WindowNamed("hwnd1");
    std::optional<win32sim::WindowInfo> info = win32sim::Window(window);
    if (info && info->alive) {
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
  });
}

struct RunResult {
  std::optional<int> exit_code;
  bool threw = false;
  std::string standard_error;
};

RunResult RunShellMain() {
  wchar_t entry_command_line[] = L"not read";
  // The shell writes to standard error through std::cerr only; taking the
  // stream's buffer, not the descriptor, keeps a sanitizer's report visible.
  std::ostringstream captured;
  std::streambuf* const previous = std::cerr.rdbuf(captured.rdbuf());
  RunResult result;
  try {
    // A show command of minimised: the shell shows its window normally all
    // the same, since it never reads this one.
    result.exit_code = ShellMain(nullptr, nullptr, entry_command_line, SW_SHOWMINIMIZED);
  } catch (const fake_plugins::RegistrationFailure&) {
    result.threw = true;
  }
  std::cerr.rdbuf(previous);
  result.standard_error = captured.str();
  return result;
}

class FaultTable : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override { StartAfresh(); }
};

TEST_P(FaultTable, StartUpEndsAsItMustAndLeavesNothingBehind) {
  const FaultCase& c = GetParam();
  c.arrange();

  const RunResult run = RunShellMain();

  switch (c.exit) {
    case Exit::kZero:
      EXPECT_EQ(run.exit_code, 0);
      break;
    case Exit::kOne:
      EXPECT_EQ(run.exit_code, 1);
      break;
    case Exit::kThrows:
      EXPECT_TRUE(run.threw) << "the plugin's exception did not leave ShellMain";
      break;
  }
  EXPECT_SEQUENCE(*c.outcome, win32sim::CallsNamed(kOutcomeEntries));
  EXPECT_EQ(run.standard_error, c.standard_error);
  if (c.detail) {
    EXPECT_SEQUENCE(c.detail->entries, win32sim::CallsNamed(c.detail->names));
  }
  HWND window = win32sim::WindowNamed("hwnd1");
  if (window) {
    EXPECT_EQ(win32sim::Window(window)->class_name, kWindowClass);
    EXPECT_EQ(win32sim::DwmAttribute(window, kImmersiveDarkMode), c.dark_mode);
  }

  // Nothing left behind, whatever failed.
  EXPECT_EQ(Win32Window::live_window_objects(), 0);
  EXPECT_EQ(win32sim::LiveWindowCount(), 0u);
  for (const std::wstring& name : win32sim::RegisteredClasses()) {
    EXPECT_NE(name, kWindowClass) << "the window class is still registered";
  }
  ASSERT_NE(Win32Window::window_class_state(), nullptr);
  EXPECT_FALSE(Win32Window::window_class_state()->registered);
  EXPECT_EQ(win32sim::LiveLocalAllocCount(), 0u);
  EXPECT_EQ(win32sim::LoadedLibraryReferences(), 0u);
  EXPECT_EQ(win32sim::OpenRegistryKeyCount(), 0u);
  EXPECT_EQ(fake_engine::LiveEngineCount(), 0u);
  EXPECT_EQ(fake_engine::LiveViewControllerCount(), 0u);
  EXPECT_TRUE(fake_engine::Misuses().empty());
}

// Whatever COM's start answers, the run is the same call for call and
// message for message as with a fresh apartment: the answer decides nothing.
TEST(ComStartAnswer, ChangesNothingInTheRun) {
  StartAfresh();
  const RunResult fresh = RunShellMain();
  ASSERT_EQ(fresh.exit_code, 0);
  const std::vector<std::string> fresh_log = win32sim::CallLog();

  struct Case {
    const char* answer;
    void (*arrange)();
  };
  static const Case kCases[] = {
      {"S_FALSE, already initialised", ComAlreadyInitialised},
      {"RPC_E_CHANGED_MODE, initialised multithreaded", ComInAnotherMode},
      {"E_FAIL", ComFails},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    StartAfresh();
    c.arrange();
    const RunResult run = RunShellMain();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.standard_error, "");
    EXPECT_SEQUENCE(fresh_log, win32sim::CallLog());
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFailurePoint, FaultTable, ::testing::ValuesIn(kFaultCases),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
