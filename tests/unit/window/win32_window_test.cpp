// The base window: class registration, DPI-scaled creation, binding of the
// window to its object, teardown and the process-wide class bookkeeping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sequence_compare.h"
#include "shell_test_fixture.h"
#include "test_window.h"
#include "win32_window.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

constexpr wchar_t kClassName[] = L"FLUTTER_RUNNER_WIN32_WINDOW";

// True when the simulator's own list of registered classes holds kClassName; unlike
// window_class_state()->registered, which records that registration was attempted, this reports
// whether the class actually exists.
bool ClassRegistered() {
  return ::testing::Value(win32sim::RegisteredClasses(), Contains(std::wstring(kClassName)));
}

using OpenTest = ShellTest;

// The first Open of the process's first window, with no theme setting.
static const char* const kFirstOpen[] = {
    "OnDestroying",
    "LoadCursorW(null, #32512)",
    "GetModuleHandleW(null)",
    "LoadIconW(hinstance, #101)",
    R"(RegisterClassW({0x3, ptr, 0, 0, hinstance, hicon1, hcursor1, null, null, "FLUTTER_RUNNER_WIN32_WINDOW"}))",
    "MonitorFromPoint({10, 10}, 0x2)",
    "FlutterDesktopGetDpiForMonitor(hmonitor1)",
    "GetModuleHandleW(null)",
    R"(CreateWindowExW(0, "FLUTTER_RUNNER_WIN32_WINDOW", "quorvell", 0xcf0000, 10, 10, 1280, 720, null, null, hinstance, window))",
    "hwnd1 <- WM_GETMINMAXINFO(0, ptr)",
    "GetWindowLongPtrW(hwnd1, -21)",
    "DefWindowProcW(hwnd1, WM_GETMINMAXINFO, 0, ptr)",
    "hwnd1 <- WM_NCCREATE(0, ptr)",
    "SetWindowLongPtrW(hwnd1, -21, window)",
    R"(LoadLibraryA("User32.dll"))",
    R"(GetProcAddress(user32, "EnableNonClientDpiScaling"))",
    "EnableNonClientDpiScaling(hwnd1)",
    "FreeLibrary(user32)",
    "DefWindowProcW(hwnd1, WM_NCCREATE, 0, ptr)",
    "hwnd1 <- WM_NCCALCSIZE(0, ptr)",
    "GetWindowLongPtrW(hwnd1, -21)",
    "DefWindowProcW(hwnd1, WM_NCCALCSIZE, 0, ptr)",
    "hwnd1 <- WM_CREATE(0, ptr)",
    "GetWindowLongPtrW(hwnd1, -21)",
    "DefWindowProcW(hwnd1, WM_CREATE, 0, ptr)",
    R"(RegGetValueW(HKEY_CURRENT_USER, "Software\Microsoft\Windows\CurrentVersion\Themes\Personalize", "AppsUseLightTheme", 0x10, null, ptr, ptr))",
    "OnCreated",
};

// The log begins with OnDestroying because Open first tears down any earlier window. The style
// 0xcf0000 is WS_OVERLAPPEDWINDOW without WS_VISIBLE, so the window stays hidden. A count of zero
// loaded library references shows FreeLibrary balanced the LoadLibraryA made during WM_NCCREATE.
TEST_F(OpenTest, RegistersTheClassThenCreatesTheWindowHiddenAndBoundToItsObject) {
  TestWindow window;
  ASSERT_TRUE(window.OpenAt());
  EXPECT_SEQUENCE(kFirstOpen, win32sim::CallLog());

  HWND hwnd = win32sim::WindowNamed("hwnd1");
  const auto info = win32sim::Window(hwnd);
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->visible);
  EXPECT_EQ(info->user_data, reinterpret_cast<LONG_PTR>(&window));
  EXPECT_EQ(info->window_proc, &Win32Window::StaticWindowProc);
  EXPECT_EQ(info->title, L"quorvell");
  ASSERT_NE(Win32Window::window_class_state(), nullptr);
  EXPECT_TRUE(Win32Window::window_class_state()->registered);
  EXPECT_EQ(win32sim::LoadedLibraryReferences(), 0u);
}

// The object pointer is stored under GWLP_USERDATA (-21) only while WM_NCCREATE is handled.
// WM_GETMINMAXINFO arrives earlier, finds no pointer and gets DefWindowProcW. WM_NCCREATE itself
// is passed straight to DefWindowProcW, so the first message the handler sees is WM_NCCALCSIZE.
TEST_F(OpenTest, MessagesBeforeNonClientCreationGetDefaultProcessingAndLaterOnesReachTheObject) {
  TestWindow window;
  ASSERT_TRUE(window.OpenAt());
  HWND hwnd = win32sim::WindowNamed("hwnd1");
  EXPECT_THAT(window.handled, ElementsAre(Pair(hwnd, WM_NCCALCSIZE), Pair(hwnd, WM_CREATE)))
      << "neither WM_GETMINMAXINFO nor WM_NCCREATE reaches the handler";
}

// StaticWindowProc finds the object through the user data of the handle it is given and forwards
// that same handle, not the handle the object stored when it opened.
TEST_F(OpenTest, HandlerReceivesTheHandleTheMessageCameWith) {
  TestWindow window;
  ASSERT_TRUE(window.OpenAt());
  // Another window that carries the same object in its user data.
  WNDCLASSW plain{};
  plain.lpfnWndProc = DefWindowProcW;
  plain.lpszClassName = L"PLAIN";
  RegisterClassW(&plain);
  HWND other = CreateWindowExW(0, L"PLAIN", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  // Binding is done by hand here, because a class using DefWindowProcW never runs the WM_NCCREATE
  // step that would store the pointer.
  SetWindowLongPtrW(other, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window));
  // Drops the WM_NCCALCSIZE and WM_CREATE entries recorded while the window opened.
  window.handled.clear();

  Win32Window::StaticWindowProc(other, WM_USER, 0, 0);
  EXPECT_THAT(window.handled, ElementsAre(Pair(other, WM_USER)));
  // Unbinds the object so later messages to this window, such as at its destruction, no longer
  // reach an object that is about to go away.
  SetWindowLongPtrW(other, GWLP_USERDATA, 0);
}

// The name becomes the test's suffix. origin and size are logical values passed to OpenAt, and x,
// y, width and height are the physical values expected in CreateWindowExW.
struct ScalingCase {
  const char* name;
  UINT dpi;
  LogicalPoint origin;
  LogicalSize size;
  int x, y, width, height;
};

class Scaling : public ShellTest, public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(Scaling, MultipliesByDpiOver96InDoubleAndTruncatesTowardZero) {
  const ScalingCase& c = GetParam();
  // A single monitor spans every origin the cases use, including negative ones, so each case is
  // scaled by c.dpi.
  win32sim::SetMonitors({{{-4000, -4000, 4000, 4000}, c.dpi}});
  TestWindow window;
  ASSERT_TRUE(window.OpenAt(c.origin, c.size));
  const std::string expected =
      R"(CreateWindowExW(0, "FLUTTER_RUNNER_WIN32_WINDOW", "quorvell", 0xcf0000, )" +
      std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.width) + ", " +
      std::to_string(c.height) + ", null, null, hinstance, window)";
  EXPECT_THAT(win32sim::CallsNamed({"CreateWindowExW"}), ElementsAre(expected));
}

// Worked numbers: 120/96 is 1.25, so 10 becomes 12.5 and truncates to 12, while 1280 becomes 1600.
// At 168 the factor is 1.75, giving 17.5, which truncates to 17. At -10 the result is -12.5, which
// truncates toward zero to -12, where flooring would give -13.
INSTANTIATE_TEST_SUITE_P(
    , Scaling,
    ::testing::Values(
        ScalingCase{"Dpi96", 96, {10, 10}, {1280, 720}, 10, 10, 1280, 720},
        ScalingCase{"Dpi120", 120, {10, 10}, {1280, 720}, 12, 12, 1600, 900},
        ScalingCase{"Dpi144", 144, {10, 10}, {1280, 720}, 15, 15, 1920, 1080},
        ScalingCase{"Dpi168", 168, {10, 10}, {1280, 720}, 17, 17, 2240, 1260},
        ScalingCase{"Dpi192", 192, {10, 10}, {1280, 720}, 20, 20, 2560, 1440},
        // 240 * (98 / 96.0) lies just below 245; integer arithmetic gives 245.
        ScalingCase{"Dpi98JustBelowAWholeNumber", 98, {240, 240}, {240, 240}, 244, 244, 244, 244},
        ScalingCase{"NegativeTowardZero", 120, {-10, -10}, {1280, 720}, -12, -12, 1600, 900}),
    [](const auto& info) { return std::string(info.param.name); });

// The monitor is chosen from the unscaled origin, {2000, 10}, which lies on the 192-DPI monitor.
// Only then is everything doubled, giving 4000, 20, 2560 and 1440. The left window stays at 96 DPI
// and is unchanged.
TEST_F(OpenTest, TakesTheDpiOfTheMonitorAtTheUnscaledOrigin) {
  win32sim::SetMonitors({{{0, 0, 1920, 1080}, 96}, {{1920, 0, 3840, 1080}, 192}});
  TestWindow left("left");
  TestWindow right("right");
  ASSERT_TRUE(left.OpenAt({10, 10}, {1280, 720}));
  ASSERT_TRUE(right.OpenAt({2000, 10}, {1280, 720}));
  EXPECT_THAT(win32sim::CallsNamed({"MonitorFromPoint", "FlutterDesktopGetDpiForMonitor", "CreateWindowExW"}),
              ElementsAre("MonitorFromPoint({10, 10}, 0x2)",
                          "FlutterDesktopGetDpiForMonitor(hmonitor1)",
                          R"(CreateWindowExW(0, "FLUTTER_RUNNER_WIN32_WINDOW", "quorvell", 0xcf0000, 10, 10, 1280, 720, null, null, hinstance, left))",
                          "MonitorFromPoint({2000, 10}, 0x2)",
                          "FlutterDesktopGetDpiForMonitor(hmonitor2)",
                          R"(CreateWindowExW(0, "FLUTTER_RUNNER_WIN32_WINDOW", "quorvell", 0xcf0000, 4000, 20, 2560, 1440, null, null, hinstance, right))"));
}

// The flag 0x2 passed to MonitorFromPoint is MONITOR_DEFAULTTONEAREST. The point {5000, 10} lies
// on no monitor and resolves to the right-hand one, the nearer of the two.
TEST_F(OpenTest, OffScreenOriginTakesTheNearestMonitor) {
  win32sim::SetMonitors({{{0, 0, 1920, 1080}, 96}, {{1920, 0, 3840, 1080}, 144}});
  TestWindow window;
  ASSERT_TRUE(window.OpenAt({5000, 10}, {100, 100}));
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopGetDpiForMonitor"}),
              ElementsAre("FlutterDesktopGetDpiForMonitor(hmonitor2)"));
}

// The client area is smaller than the 1280 by 720 outer size, by 16 pixels in width and 39 in
// height, which the simulator's overlapped-window frame takes.
TEST_F(OpenTest, ClientRectIsTheCreatedWindowsClientArea) {
  TestWindow window;
  ASSERT_TRUE(window.OpenAt());
  const RECT client = window.ClientRect();
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.top, 0);
  EXPECT_EQ(client.right, 1264);
  EXPECT_EQ(client.bottom, 681);
}

// EnableNonClientDpiScaling is looked up anew for every window, and its
// absence is no failure.
struct ScalingLookupCase {
  // Used as the test suffix.
  const char* name;
  // Makes LoadLibraryA of User32.dll fail.
  bool fail_library;
  // Makes GetProcAddress find no EnableNonClientDpiScaling entry.
  bool fail_entry;
  // The expected order of the filtered calls for this case. It always ends with the default
  // processing of the remaining creation messages, because neither failure stops the window from
  // being created.
  std::vector<std::string> calls;
};

class NonClientScaling : public ShellTest,
                         public ::testing::WithParamInterface<ScalingLookupCase> {};

TEST_P(NonClientScaling, IsCalledOnlyWhenLibraryAndEntryAreThere) {
  if (GetParam().fail_library) win32sim::InjectFault(win32sim::Fault::kLoadUser32);
  if (GetParam().fail_entry) win32sim::InjectFault(win32sim::Fault::kEnableNonClientDpiScaling);
  TestWindow window;
  ASSERT_TRUE(window.OpenAt());
  EXPECT_SEQUENCE(GetParam().calls,
                  win32sim::CallsNamed({"SetWindowLongPtrW", "LoadLibraryA", "GetProcAddress",
                                        "EnableNonClientDpiScaling", "FreeLibrary",
                                        "DefWindowProcW"}));
  // When GetProcAddress fails, the library is still freed, and when LoadLibraryA fails there is
  // nothing to free, so the count is zero in every case.
  EXPECT_EQ(win32sim::LoadedLibraryReferences(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , NonClientScaling,
    ::testing::Values(
        ScalingLookupCase{"Present", false, false,
                          {"DefWindowProcW(hwnd1, WM_GETMINMAXINFO, 0, ptr)",
                           "SetWindowLongPtrW(hwnd1, -21, window)",
                           R"(LoadLibraryA("User32.dll"))",
                           R"(GetProcAddress(user32, "EnableNonClientDpiScaling"))",
                           "EnableNonClientDpiScaling(hwnd1)", "FreeLibrary(user32)",
                           "DefWindowProcW(hwnd1, WM_NCCREATE, 0, ptr)",
                           "DefWindowProcW(hwnd1, WM_NCCALCSIZE, 0, ptr)",
                           "DefWindowProcW(hwnd1, WM_CREATE, 0, ptr)"}},
        ScalingLookupCase{"LibraryMissing", true, false,
                          {"DefWindowProcW(hwnd1, WM_GETMINMAXINFO, 0, ptr)",
                           "SetWindowLongPtrW(hwnd1, -21, window)",
                           R"(LoadLibraryA("User32.dll"))",
                           "DefWindowProcW(hwnd1, WM_NCCREATE, 0, ptr)",
                           "DefWindowProcW(hwnd1, WM_NCCALCSIZE, 0, ptr)",
                           "DefWindowProcW(hwnd1, WM_CREATE, 0, ptr)"}},
        ScalingLookupCase{"EntryMissing", false, true,
                          {"DefWindowProcW(hwnd1, WM_GETMINMAXINFO, 0, ptr)",
                           "SetWindowLongPtrW(hwnd1, -21, window)",
                           R"(LoadLibraryA("User32.dll"))",
                           R"(GetProcAddress(user32, "EnableNonClientDpiScaling"))",
                           "FreeLibrary(user32)",
                           "DefWindowProcW(hwnd1, WM_NCCREATE, 0, ptr)",
                           "DefWindowProcW(hwnd1, WM_NCCALCSIZE, 0, ptr)",
                           "DefWindowProcW(hwnd1, WM_CREATE, 0, ptr)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the first creation fails. The registry value is set so that any theme read would find a
// value; a RegGetValueW, DwmSetWindowAttribute or OnCreated call would therefore show up in the
// filtered log if it ran after the failure.
TEST_F(OpenTest, FailedCreationSkipsThemeAndHook) {
  win32sim::InjectFault(win32sim::Fault::kCreateWindow, 1);
  win32sim::SetRegistryDword(L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                             L"AppsUseLightTheme", 0);
  TestWindow window;
  EXPECT_FALSE(window.OpenAt());
  EXPECT_THAT(win32sim::CallsNamed({"CreateWindowExW", "RegGetValueW", "DwmSetWindowAttribute",
                                    "OnCreated"}),
              ElementsAre(R"(CreateWindowExW(0, "FLUTTER_RUNNER_WIN32_WINDOW", "quorvell", 0xcf0000, 10, 10, 1280, 720, null, null, hinstance, window))"));
}

// The fault makes the single RegisterClassW call fail. The flag is still set, so the second OpenAt
// skips registration, and both CreateWindowExW calls fail because the class does not exist.
TEST_F(OpenTest, FailedRegistrationIsNotRetriedAndEveryCreationFails) {
  win32sim::InjectFault(win32sim::Fault::kRegisterClass, 1);
  TestWindow window;
  EXPECT_FALSE(window.OpenAt());
  EXPECT_TRUE(Win32Window::window_class_state()->registered) << "what was done, not whether it worked";
  EXPECT_FALSE(window.OpenAt());
  EXPECT_EQ(win32sim::CallsNamed({"RegisterClassW"}).size(), 1u);
  EXPECT_EQ(win32sim::CallsNamed({"CreateWindowExW"}).size(), 2u);
}

TEST_F(OpenTest, FailedCreationHookLeavesTheHiddenWindowUntilTheObjectGoes) {
  // With the second argument false, OpenAt returns false even though the window was created, as
  // the next lines show.
  auto window = std::make_unique<TestWindow>("window", false);
  EXPECT_FALSE(window->OpenAt());
  HWND hwnd = win32sim::WindowNamed("hwnd1");
  EXPECT_TRUE(win32sim::Window(hwnd)->alive);
  EXPECT_FALSE(win32sim::Window(hwnd)->visible);

  // Destroying the only object destroys the hidden window and, since no object remains, also
  // unregisters the class and clears the flag.
  window.reset();
  EXPECT_FALSE(win32sim::Window(hwnd)->alive);
  EXPECT_FALSE(ClassRegistered());
  EXPECT_FALSE(Win32Window::window_class_state()->registered);
}

using TeardownTest = ShellTest;

// Teardown of an open window: the hook, then DestroyWindow, inside which
// WM_DESTROY runs a second Teardown that finds no window to destroy; the
// last message gets default processing with the cleared handle.
static const char* const kTeardownOfOpenWindow[] = {
    "OnDestroying",
    "DestroyWindow(hwnd1)",
    "hwnd1 <- WM_DESTROY(0, 0)",
    "OnDestroying",
    "PostQuitMessage(0)",
    "hwnd1 <- WM_NCDESTROY(0, 0)",
    "DefWindowProcW(null, WM_NCDESTROY, 0, 0)",
};

// SetQuitWhenClosed makes WM_DESTROY post a quit message with code 0. Clearing the log leaves only
// the teardown's own calls to compare.
TEST_F(TeardownTest, DestroysTheWindowWhoseDestructionRunsANestedTeardown) {
  TestWindow window;
  ASSERT_TRUE(window.OpenAt());
  window.SetQuitWhenClosed(true);
  win32sim::ClearCallLog();
  window.Teardown();
  EXPECT_SEQUENCE(kTeardownOfOpenWindow,
                  win32sim::CallsNamed({"OnDestroying", "DestroyWindow", "hwnd1 <- WM_DESTROY",
                                        "PostQuitMessage", "hwnd1 <- WM_NCDESTROY",
                                        "DefWindowProcW", "UnregisterClassW"}));
  EXPECT_FALSE(win32sim::Window(win32sim::WindowNamed("hwnd1"))->alive);
  // Unregistering waits for the last object, not the last window.
  EXPECT_TRUE(ClassRegistered()) << "the object is alive";
  EXPECT_TRUE(win32sim::QuitPending());
  EXPECT_EQ(win32sim::QuitCode(), 0);
}

// kept_from_base = WM_DESTROY keeps that message from the base, so the base never learns of the
// destruction through messages. The handle must therefore be forgotten by Teardown itself, or the
// second call would pass a dead handle to DestroyWindow.
TEST_F(TeardownTest, ForgetsTheWindowItDestroyedAlsoWhenTheBaseNeverSawItsDestruction) {
  TestWindow window;
  ASSERT_TRUE(window.OpenAt());
  window.kept_from_base = WM_DESTROY;
  window.Teardown();
  EXPECT_FALSE(win32sim::Window(win32sim::WindowNamed("hwnd1"))->alive);
  win32sim::ClearCallLog();
  window.Teardown();
  EXPECT_THAT(win32sim::CallLog(), ElementsAre("OnDestroying")) << "no DestroyWindow of a dead handle";
}

// With no window, Teardown still calls the hook but calls nothing else.
TEST_F(TeardownTest, WithoutAWindowStillCallsTheDestructionHook) {
  TestWindow window;
  window.Teardown();
  EXPECT_THAT(win32sim::CallLog(), ElementsAre("OnDestroying"));
}

// The second OpenAt destroys hwnd1, which posts the quit message because of SetQuitWhenClosed,
// then creates hwnd2. The flag prevents a second RegisterClassW, and hwnd2 is bound to the same
// object.
TEST_F(TeardownTest, OpenOnAnOpenWindowDestroysItAndCreatesANewOneWithoutRegisteringAgain) {
  TestWindow window;
  ASSERT_TRUE(window.OpenAt());
  window.SetQuitWhenClosed(true);
  ASSERT_TRUE(window.OpenAt());
  EXPECT_THAT(win32sim::CallsNamed({"RegisterClassW", "DestroyWindow", "PostQuitMessage",
                                    "CreateWindowExW"}),
              ElementsAre(::testing::StartsWith("RegisterClassW("),
                          ::testing::StartsWith("CreateWindowExW("), "DestroyWindow(hwnd1)",
                          "PostQuitMessage(0)", ::testing::StartsWith("CreateWindowExW(")));
  EXPECT_FALSE(win32sim::Window(win32sim::WindowNamed("hwnd1"))->alive);
  EXPECT_TRUE(win32sim::Window(win32sim::WindowNamed("hwnd2"))->alive);
  EXPECT_EQ(win32sim::Window(win32sim::WindowNamed("hwnd2"))->user_data,
            reinterpret_cast<LONG_PTR>(&window));
}

TEST_F(TeardownTest, ClassIsUnregisteredOnlyWhenTheLastObjectGoes) {
  auto first = std::make_unique<TestWindow>("first");
  auto second = std::make_unique<TestWindow>("second");
  ASSERT_TRUE(first->OpenAt());
  ASSERT_TRUE(second->OpenAt());
  EXPECT_EQ(win32sim::CallsNamed({"RegisterClassW"}).size(), 1u);
  // The count is of live objects, not windows, so it rises when an object is constructed, whether
  // or not it is opened.
  EXPECT_EQ(Win32Window::live_window_objects(), 2);

  first.reset();
  EXPECT_EQ(Win32Window::live_window_objects(), 1);
  EXPECT_THAT(win32sim::CallsNamed({"UnregisterClassW"}), IsEmpty());
  EXPECT_TRUE(ClassRegistered());
  EXPECT_TRUE(Win32Window::window_class_state()->registered);

  second.reset();
  // The last window's WM_DESTROY already finds no object alive and tries
  // while the window still exists; the destructor's own Teardown then
  // succeeds.
  EXPECT_THAT(win32sim::CallsNamed({"UnregisterClassW"}),
              ElementsAre(R"(UnregisterClassW("FLUTTER_RUNNER_WIN32_WINDOW", null))",
                          R"(UnregisterClassW("FLUTTER_RUNNER_WIN32_WINDOW", null))"));
  EXPECT_FALSE(ClassRegistered());
  EXPECT_FALSE(Win32Window::window_class_state()->registered);
}

// Since(mark) holds only the calls logged after Mark. The window is still destroyed, but no
// OnDestroying appears, because during a base destructor virtual calls resolve to the base class.
TEST_F(TeardownTest, DestructionReachesOnlyTheBaseHooks) {
  auto window = std::make_unique<TestWindow>();
  ASSERT_TRUE(window->OpenAt());
  const std::size_t mark = Mark();
  window.reset();
  EXPECT_THAT(Since(mark), Not(Contains("OnDestroying")));
  EXPECT_THAT(Since(mark), Contains("DestroyWindow(hwnd1)"));
}

TEST_F(TeardownTest, LastObjectNeverOpenedStillUnregisters) {
  { TestWindow window; }
  EXPECT_THAT(win32sim::CallLog(), ElementsAre(R"(UnregisterClassW("FLUTTER_RUNNER_WIN32_WINDOW", null))"));
  // The class state outlives the last object and stays readable, with its flag cleared.
  ASSERT_NE(Win32Window::window_class_state(), nullptr);
  EXPECT_FALSE(Win32Window::window_class_state()->registered);
}

// The first scope ends the last object, which clears the flag, so the next Open registers the
// class again and RegisterClassW appears twice in total.
TEST_F(TeardownTest, ClassIsRegisteredAgainByAnOpenAfterTheLastObjectWent) {
  { TestWindow window; ASSERT_TRUE(window.OpenAt()); }
  TestWindow window;
  ASSERT_TRUE(window.OpenAt());
  EXPECT_EQ(win32sim::CallsNamed({"RegisterClassW"}).size(), 2u);
  EXPECT_TRUE(ClassRegistered());
}

}  // namespace
