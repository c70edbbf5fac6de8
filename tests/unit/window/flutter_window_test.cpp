// The host window: its copy of the engine's inputs, the view controller it
// creates, embeds and ends, the routing of messages through the engine's
// hook, and the first frame that shows it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <win32sim/win32sim.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine_project.h"
#include "fake_engine.h"
#include "flutter_window.h"
#include "sequence_compare.h"
#include "shell_test_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Lets a test run the creation hook again on an open window.
class TestFlutterWindow : public FlutterWindow {
 public:
  using FlutterWindow::FlutterWindow;
  // Calls the protected OnCreated directly on a window that already holds a controller and returns
  // its result, so a test can watch a second creation replace the first.
  bool RunCreationHookAgain() { return OnCreated(); }
};

// Every helper here is static and reads only what win32sim and fake_engine have recorded, so each
// test's expectations come from those global logs rather than from the window's own state.
class FlutterWindowTest : public ShellTest {
 protected:
  // Every test starts the engine from the folder "data", which is why expected engine entries read
  // data\flutter_assets, data\icudtl.dat and data\app.so.
  static EngineProject Project() { return EngineProject(L"data"); }

  // Opens at 10,10 with 1280 by 720, the numbers the expected CreateWindowExW entries carry; at
  // the default monitor this gives a 1264 by 681 client area, the size every controller is created
  // at.
  static bool OpenAt(FlutterWindow& window) {
    return window.Open(L"quorvell", LogicalPoint{10, 10}, LogicalSize{1280, 720});
  }

  // The entries that show the start of the view and its end, without the
  // plugin registration in between and without the hook's offers.
  static std::vector<std::string> ViewCalls(const std::vector<std::string>& log) {
    // Only the names matter here, not their order: the filter below keeps the log's own order, so
    // the result can be compared to a whole expected sequence in one go.
    static const char* const kNames[] = {
        "FlutterDesktopEngineCreate", "FlutterDesktopViewControllerCreate",
        "FlutterDesktopViewControllerGetView", "FlutterDesktopViewGetHWND",
        "FlutterDesktopEngineSetNextFrameCallback", "FlutterDesktopViewControllerForceRedraw",
        "FlutterDesktopViewControllerDestroy", "SetParent", "MoveWindow", "ShowWindow",
        "DestroyWindow", "CreateWindowExW"};
    std::vector<std::string> calls;
    // Each entry is pushed at most once, since the names are distinct and a match needs the
    // entry's name to equal one exactly.
    for (const std::string& entry : log) {
      for (const char* name : kNames) {
        if (win32sim::EntryName(entry) == name) calls.push_back(entry);
      }
    }
    return calls;
  }

  // Collects each offer to the engine's top-level hook in log order; tests pass slices of the log
  // to check which stretch of a run reached the hook.
  static std::vector<std::string> Offers(const std::vector<std::string>& log) {
    std::vector<std::string> offers;
    for (const std::string& entry : log) {
      if (win32sim::EntryName(entry) == "FlutterDesktopViewControllerHandleTopLevelWindowProc") {
        offers.push_back(entry);
      }
    }
    return offers;
  }

  // hwnd1 is the first window the simulation creates, the host window in every test that opens
  // only once.
  static HWND Top() { return win32sim::WindowNamed("hwnd1"); }
};

// The expected order: host window, engine, controller at the client size, the view and its window,
// reparenting, fitting the view to the client area, then the next-frame callback and a forced
// redraw that asks for the frame which will show the window.
static const char* const kStartOfTheView[] = {
    R"(CreateWindowExW(0, "FLUTTER_RUNNER_WIN32_WINDOW", "quorvell", 0xcf0000, 10, 10, 1280, 720, null, null, hinstance, ptr))",
    R"(FlutterDesktopEngineCreate({"data\flutter_assets", "data\icudtl.dat", "data\app.so", "", 0, null, 0, 0}))",
    "FlutterDesktopViewControllerCreate(1264, 681, engine1)",
    "FlutterDesktopViewControllerGetView(controller1)",
    "FlutterDesktopViewGetHWND(view1)",
    "SetParent(view1_hwnd, hwnd1)",
    "MoveWindow(view1_hwnd, 0, 0, 1264, 681, 1)",
    "FlutterDesktopEngineSetNextFrameCallback(engine1, ptr, ptr)",
    "FlutterDesktopViewControllerForceRedraw(controller1)",
};

TEST_F(FlutterWindowTest, CreationHookStartsTheViewAtTheClientSizeEmbedsItAndAsksForAFrame) {
  FlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  // ViewCalls drops plugin registration and hook offers, which sit between these steps and are
  // checked separately below.
  EXPECT_SEQUENCE(kStartOfTheView, ViewCalls(win32sim::CallLog()));

  // Plugins are registered with the new engine between the view's creation
  // and its embedding.
  const std::vector<std::string>& log = win32sim::CallLog();
  // The registrar for the first plugin is requested right after GetView and the last plugin
  // registers right before GetHWND, so all registration lies between controller creation and
  // embedding.
  const auto get_view = std::find(log.begin(), log.end(), "FlutterDesktopViewControllerGetView(controller1)");
  const auto get_hwnd = std::find(log.begin(), log.end(), "FlutterDesktopViewGetHWND(view1)");
  ASSERT_LT(get_view, get_hwnd);
  EXPECT_EQ(*(get_view + 1), R"(FlutterDesktopEngineGetPluginRegistrar(engine1, "CloudFirestorePluginCApi"))");
  EXPECT_EQ(*(get_hwnd - 1), "WindowManagerPluginRegisterWithRegistrar(registrar:WindowManagerPlugin)");

  // The view window is now a child of the host and holds the focus, while the host itself stays
  // hidden.
  EXPECT_EQ(GetParent(fake_engine::ViewWindow()), Top());
  EXPECT_EQ(GetFocus(), fake_engine::ViewWindow());
  EXPECT_FALSE(win32sim::Window(Top())->visible) << "shown only at the first frame";
}

TEST_F(FlutterWindowTest, ViewIsMadeAtTheClientAreaOfTheScaledWindowNotAtTheOpenSize) {
  // One monitor at DPI 120 scales 1280 by 720 to 1600 by 900; removing frames of 10 on each side
  // and a 28 caption leaves 1600-20=1580 wide and 900-10-28-10=852 high.
  win32sim::SetMonitors({{{0, 0, 3840, 2160}, 120}});
  FlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  // 1600 by 900 outside; frames of 10 and a caption of 28 at 120 DPI.
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopViewControllerCreate"}),
              ElementsAre("FlutterDesktopViewControllerCreate(1580, 852, engine1)"));
}

TEST_F(FlutterWindowTest, MessagesDuringCreationReachTheHookOnlyOnceTheControllerIsStored) {
  FlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  const std::vector<std::string>& log = win32sim::CallLog();
  const auto stored = std::find(log.begin(), log.end(), "FlutterDesktopViewControllerGetView(controller1)");
  ASSERT_NE(stored, log.end());
  // Everything before GetView(controller1) precedes the stored controller, so no offer may appear
  // in that slice even though WM_CREATE was delivered.
  EXPECT_THAT(Offers({log.begin(), stored}), IsEmpty())
      << "WM_NCCALCSIZE and WM_CREATE come before any controller";
  EXPECT_THAT(win32sim::MessageNamesOf(Top()), Contains("WM_CREATE"));
  // Embedding the view into the hidden window activates it: those messages
  // arrive while the hook still runs and are offered to the new controller.
  const auto frame = std::find(log.begin(), log.end(), "FlutterDesktopViewControllerForceRedraw(controller1)");
  // Between GetView and ForceRedraw the host's WM_ACTIVATE, caused by embedding, must already be
  // offered to controller1.
  EXPECT_THAT(Offers({stored, frame}), Contains(HasSubstr("(controller1, hwnd1, WM_ACTIVATE, ")));
}

TEST_F(FlutterWindowTest, FirstPresentedFrameShowsTheWindowOnce) {
  FlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  // Before any frame is presented the window has not been shown at all.
  EXPECT_THAT(win32sim::CallsNamed({"ShowWindow"}), IsEmpty());

  ASSERT_TRUE(fake_engine::PresentFrame());
  EXPECT_THAT(win32sim::CallsNamed({"ShowWindow"}), ElementsAre("ShowWindow(hwnd1, 1)"));
  EXPECT_TRUE(win32sim::Window(Top())->visible);
  EXPECT_TRUE(win32sim::Window(fake_engine::ViewWindow())->visible);

  // PresentFrame returns false when no frame was requested: the window asked for one frame only,
  // and ShowWindow stays at one call.
  EXPECT_FALSE(fake_engine::PresentFrame()) << "no other frame was asked for";
  EXPECT_EQ(win32sim::CallsNamed({"ShowWindow"}).size(), 1u);

  // The frames an animating application brings later leave the window as
  // the user put it.
  ShowWindow(Top(), SW_MINIMIZE);
  // After the user minimises, application frames must not call ShowWindow again; the only second
  // entry is the test's own SW_MINIMIZE, logged as 6, and the window keeps WS_MINIMIZE.
  fake_engine::RequestApplicationFrame();
  ASSERT_TRUE(fake_engine::PresentFrame());
  fake_engine::RequestApplicationFrame();
  ASSERT_TRUE(fake_engine::PresentFrame());
  EXPECT_THAT(win32sim::CallsNamed({"ShowWindow"}),
              ElementsAre("ShowWindow(hwnd1, 1)", "ShowWindow(hwnd1, 6)"));
  EXPECT_TRUE(win32sim::Window(Top())->style & WS_MINIMIZE);
}

// No running view: the hook fails, leaves its controller, and does nothing
// of the rest; the window stays hidden until the object goes.
struct NoViewCase {
  const char* name;
  // True makes engine creation fail; false lets the engine start but refuses the view controller,
  // and both paths must end the same way.
  bool engine_fails;
};

class NoView : public FlutterWindowTest, public ::testing::WithParamInterface<NoViewCase> {};

TEST_P(NoView, FailsTheOpenAndLeavesTheWindowHiddenUntilTheObjectGoes) {
  if (GetParam().engine_fails) {
    fake_engine::FailEngineCreation();
  } else {
    fake_engine::FailViewControllerCreation();
  }
  auto window = std::make_unique<FlutterWindow>(Project());
  // Both failures print the same single line on standard error.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(OpenAt(*window));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to create view controller.\n");

  // None of the steps that follow a controller run: no plugin registrars, no view window, no
  // reparenting, no frame callback, no redraw.
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopEngineGetPluginRegistrar", "FlutterDesktopViewGetHWND",
                                    "SetParent", "FlutterDesktopEngineSetNextFrameCallback",
                                    "FlutterDesktopViewControllerForceRedraw"}),
              IsEmpty());
  // Whether or not an engine was made, none survives the failed open.
  EXPECT_EQ(fake_engine::LiveEngineCount(), 0u);
  HWND top = Top();
  EXPECT_TRUE(win32sim::Window(top)->alive);

  // Messages still reach the host's handler, which has nothing to offer them
  // to and no engine to reload fonts in.
  win32sim::ClearCallLog();
  // With no controller, WM_FONTCHANGE is neither offered nor reloads fonts, and goes straight to
  // DefWindowProcW.
  SendMessageW(top, WM_FONTCHANGE, 0, 0);
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopViewControllerHandleTopLevelWindowProc",
                                    "FlutterDesktopEngineReloadSystemFonts", "DefWindowProcW"}),
              ElementsAre("DefWindowProcW(hwnd1, WM_FONTCHANGE, 0, 0)"));

  // Ending the object destroys the hidden window exactly once, with no controller to destroy and
  // no offers, and never shows it.
  window.reset();
  EXPECT_THAT(win32sim::CallsNamed({"DestroyWindow", "FlutterDesktopViewControllerDestroy",
                                    "FlutterDesktopViewControllerHandleTopLevelWindowProc"}),
              ElementsAre("DestroyWindow(hwnd1)"));
  EXPECT_FALSE(win32sim::Window(top)->alive);
  EXPECT_FALSE(win32sim::Window(top)->visible);
  EXPECT_THAT(win32sim::CallsNamed({"ShowWindow"}), IsEmpty());
}

// The lambda names each instance after its name field, so failures read as NoView/EngineNotStarted
// or NoView/ViewRefused.
INSTANTIATE_TEST_SUITE_P(, NoView,
                         ::testing::Values(NoViewCase{"EngineNotStarted", true},
                                           NoViewCase{"ViewRefused", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A message the engine's hook handles ends there, whatever it is: the base
// handler's own messages included.
struct HookCase {
  const char* name;
  UINT message;
};

class HookHandles : public FlutterWindowTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookHandles, ReturnsTheHooksResultAndTheBaseNeverSeesIt) {
  // The fake hook is told before opening to handle this message with result 99, which SendMessageW
  // must then return unchanged.
  fake_engine::HandleTopLevelMessage(GetParam().message, 99);
  FlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  win32sim::ClearCallLog();

  // WM_DPICHANGED's lparam points at a suggested rectangle, so every case passes the address of a
  // real one.
  RECT suggested{0, 0, 100, 100};
  EXPECT_EQ(SendMessageW(Top(), GetParam().message, 0, reinterpret_cast<LPARAM>(&suggested)), 99);
  // The send and delivery entries are copied from the log so their per-message formatting need not
  // be rebuilt; after them come the procedure's lookup of its object and the offer with the same
  // arguments.
  const std::vector<std::string> expected = {
      win32sim::CallLog()[0],
      win32sim::CallLog()[1],
      "GetWindowLongPtrW(hwnd1, -21)",
      "FlutterDesktopViewControllerHandleTopLevelWindowProc(controller1, hwnd1, " +
          win32sim::FormatMessageName(GetParam().message) + ", " +
          win32sim::FormatMessageArguments(GetParam().message, 0,
                                           reinterpret_cast<LPARAM>(&suggested)) +
          ", ptr)",
  };
  EXPECT_THAT(win32sim::CallLog()[0], StartsWith("SendMessageW(hwnd1, "));
  EXPECT_SEQUENCE(expected, win32sim::CallLog());
  // Even when WM_DESTROY or WM_CLOSE is handled by the hook, the host window survives, since the
  // base handler never ran.
  EXPECT_TRUE(win32sim::Window(Top())->alive);
}

// WM_FONTCHANGE is included so that a handled font change is shown to reload nothing.
INSTANTIATE_TEST_SUITE_P(
    , HookHandles,
    ::testing::Values(HookCase{"Destroy", WM_DESTROY}, HookCase{"Size", WM_SIZE},
                      HookCase{"Activate", WM_ACTIVATE}, HookCase{"DpiChanged", WM_DPICHANGED},
                      HookCase{"ColorizationChanged", WM_DWMCOLORIZATIONCOLORCHANGED},
                      HookCase{"FontChangeReloadsNothing", WM_FONTCHANGE},
                      HookCase{"Close", WM_CLOSE}),
    [](const auto& info) { return std::string(info.param.name); });

// What the window procedure returns is the hook's answer when it handled the
// message, otherwise default processing's, never a constant: a window that
// answered 0 would refuse to restore from minimised (WM_QUERYOPEN), read its
// title as empty and hit-test as nowhere.
struct ResultCase {
  const char* name;
  UINT message;
  bool hook_handles;
  // The value SendMessageW must return; when hook_handles is set it is also the answer the fake
  // hook gives.
  LRESULT expected;
};

class WindowProcedureResult : public FlutterWindowTest,
                              public ::testing::WithParamInterface<ResultCase> {};

TEST_P(WindowProcedureResult, IsTheHooksOrTheDefaultOne) {
  const ResultCase& c = GetParam();
  // Arranged before opening so the hook's answer holds for the message sent below.
  if (c.hook_handles) fake_engine::HandleTopLevelMessage(c.message, c.expected);
  FlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  // With the window at 10,10 and 1280 by 720 the outer rectangle runs 10..1290 by 10..730, so the
  // hit-test point is (650, 370), inside the client area.
  RECT outer{};
  ASSERT_TRUE(GetWindowRect(Top(), &outer));
  // The middle of the window lies in its client area.
  const LPARAM lparam = c.message == WM_NCHITTEST
                            ? MAKELPARAM((outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2)
                            : 0;
  win32sim::ClearCallLog();
  EXPECT_EQ(SendMessageW(Top(), c.message, 0, lparam), c.expected);
  // Exactly one DefWindowProcW when the hook declines, none when it handles the message.
  EXPECT_EQ(win32sim::CallsNamed({"DefWindowProcW"}).size(), c.hook_handles ? 0u : 1u);
}

// 8 is the length of the title "quorvell"; WM_QUERYOPEN's default TRUE lets a minimised window
// restore.
INSTANTIATE_TEST_SUITE_P(
    , WindowProcedureResult,
    ::testing::Values(ResultCase{"QueryOpenIsAllowedByDefault", WM_QUERYOPEN, false, TRUE},
                      ResultCase{"TextLengthIsTheTitlesByDefault", WM_GETTEXTLENGTH, false, 8},
                      ResultCase{"HitTestInTheClientAreaIsClientByDefault", WM_NCHITTEST, false, HTCLIENT},
                      ResultCase{"TextLengthTheHookAnswers", WM_GETTEXTLENGTH, true, 3},
                      // HTCAPTION: the application drags the window by its view.
                      ResultCase{"HitTestTheHookAnswers", WM_NCHITTEST, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlutterWindowTest, UnhandledFontChangeReloadsTheFontsThenGetsDefaultProcessing) {
  FlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  win32sim::ClearCallLog();
  SendMessageW(Top(), WM_FONTCHANGE, 0, 0);
  // The hook declines, the engine reloads system fonts, and only then does default processing run,
  // all within the one send.
  static const char* const kFontChange[] = {
      "SendMessageW(hwnd1, WM_FONTCHANGE, 0, 0)",
      "hwnd1 <- WM_FONTCHANGE(0, 0)",
      "GetWindowLongPtrW(hwnd1, -21)",
      "FlutterDesktopViewControllerHandleTopLevelWindowProc(controller1, hwnd1, WM_FONTCHANGE, 0, 0, ptr)",
      "FlutterDesktopEngineReloadSystemFonts(engine1)",
      "DefWindowProcW(hwnd1, WM_FONTCHANGE, 0, 0)",
  };
  EXPECT_SEQUENCE(kFontChange, win32sim::CallLog());
}

// WA_INACTIVE with a zero lparam, logged as null; the declined offer is followed by the base
// handler refocusing the view, with no font reload and no DefWindowProcW.
TEST_F(FlutterWindowTest, UnhandledMessageGoesToTheBaseHandlerUnchanged) {
  FlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  win32sim::ClearCallLog();
  SendMessageW(Top(), WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopViewControllerHandleTopLevelWindowProc",
                                    "FlutterDesktopEngineReloadSystemFonts", "SetFocus",
                                    "DefWindowProcW"}),
              ElementsAre("FlutterDesktopViewControllerHandleTopLevelWindowProc(controller1, hwnd1, WM_ACTIVATE, 0, null, ptr)",
                          "SetFocus(view1_hwnd)"));
}

// With quit-when-closed set, WM_CLOSE destroys the controller, posts quit code 0, leaves no engine
// alive and kills the window.
TEST_F(FlutterWindowTest, ClosingEndsTheControllerOnceAtDestructionAndLeavesNothingForTheDestructor) {
  auto window = std::make_unique<FlutterWindow>(Project());
  ASSERT_TRUE(OpenAt(*window));
  window->SetQuitWhenClosed(true);
  win32sim::ClearCallLog();
  SendMessageW(Top(), WM_CLOSE, 0, 0);
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopViewControllerDestroy", "PostQuitMessage"}),
              ElementsAre("FlutterDesktopViewControllerDestroy(controller1)", "PostQuitMessage(0)"));
  EXPECT_EQ(fake_engine::LiveEngineCount(), 0u);
  EXPECT_FALSE(win32sim::Window(Top())->alive);

  win32sim::ClearCallLog();
  window.reset();
  // After closing, the destructor finds nothing left to destroy.
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopViewControllerDestroy", "DestroyWindow"}), IsEmpty());
}

TEST_F(FlutterWindowTest, TeardownRunsTheHookTwiceButEndsTheControllerOnce) {
  FlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  win32sim::ClearCallLog();
  // Teardown must destroy controller1 exactly once, before DestroyWindow(hwnd1).
  window.Teardown();
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopViewControllerDestroy", "DestroyWindow"}),
              ElementsAre("FlutterDesktopViewControllerDestroy(controller1)", "DestroyWindow(hwnd1)"));
}

TEST_F(FlutterWindowTest, DestroyingAnOpenWindowEndsTheControllerBeforeTheWindow) {
  auto window = std::make_unique<FlutterWindow>(Project());
  ASSERT_TRUE(OpenAt(*window));
  win32sim::ClearCallLog();
  window.reset();
  // The controller goes first, so the window's own last messages find no controller to be offered
  // to.
  EXPECT_SEQUENCE(ViewCalls(win32sim::CallLog()),
                  (std::vector<std::string>{"FlutterDesktopViewControllerDestroy(controller1)",
                                            "DestroyWindow(hwnd1)"}));
  EXPECT_THAT(Offers(win32sim::CallLog()), IsEmpty())
      << "the window's last messages reach only the base handler";
}

TEST_F(FlutterWindowTest, NeverOpenedWindowTouchesNoEngine) {
  { FlutterWindow window(Project()); }
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopEngineCreate", "FlutterDesktopViewControllerDestroy",
                                    "DestroyWindow"}),
              IsEmpty());
}

// While the controller is being destroyed the field already reads null: a
// message that arrives then is not offered to it.
struct DestroyingCase {
  const char* name;
  // Closing destroys the host window directly; otherwise the owning object is reset.
  bool by_closing;  // otherwise by destroying the object
  // The DefWindowProcW entry expected for the nested WM_USER; in the closing case it reads null
  // because inside WM_DESTROY the stored window is already cleared.
  const char* default_processing;
};

class WhileTheControllerGoes : public FlutterWindowTest,
                               public ::testing::WithParamInterface<DestroyingCase> {};

TEST_P(WhileTheControllerGoes, AMessageFindsNoController) {
  auto window = std::make_unique<FlutterWindow>(Project());
  ASSERT_TRUE(OpenAt(*window));
  HWND top = Top();
  // The fake sends WM_USER from inside controller destruction, when the controller field already
  // reads null.
  fake_engine::OnViewControllerDestroy([top] { SendMessageW(top, WM_USER, 1, 2); });
  win32sim::ClearCallLog();
  if (GetParam().by_closing) {
    DestroyWindow(top);
  } else {
    window.reset();
  }
  EXPECT_THAT(Offers(win32sim::CallLog()), Not(Contains(HasSubstr("WM_USER"))));
  EXPECT_THAT(win32sim::CallsNamed({"DefWindowProcW"}), Contains(GetParam().default_processing));
  // In the closing case the object still exists and is ended here; in the other case this reset
  // does nothing.
  window.reset();
}

INSTANTIATE_TEST_SUITE_P(
    , WhileTheControllerGoes,
    ::testing::Values(
        // Inside WM_DESTROY the stored window is already cleared.
        DestroyingCase{"Closing", true, "DefWindowProcW(null, WM_USER, 1, 2)"},
        DestroyingCase{"ObjectDestroyed", false, "DefWindowProcW(hwnd1, WM_USER, 1, 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A second Open destroys controller1 before hwnd1, then builds a new window with engine2 and
// controller2; the new host is hwnd4.
TEST_F(FlutterWindowTest, OpeningAgainEndsTheOldControllerBeforeTheOldWindowAndStartsAFreshView) {
  FlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  win32sim::ClearCallLog();
  ASSERT_TRUE(OpenAt(window));
  static const char* const kReopen[] = {
      "FlutterDesktopViewControllerDestroy(controller1)",
      "DestroyWindow(hwnd1)",
      R"(CreateWindowExW(0, "FLUTTER_RUNNER_WIN32_WINDOW", "quorvell", 0xcf0000, 10, 10, 1280, 720, null, null, hinstance, ptr))",
      R"(FlutterDesktopEngineCreate({"data\flutter_assets", "data\icudtl.dat", "data\app.so", "", 0, null, 0, 0}))",
      "FlutterDesktopViewControllerCreate(1264, 681, engine2)",
      "FlutterDesktopViewControllerGetView(controller2)",
      "FlutterDesktopViewGetHWND(view2)",
      // hwnd2 and hwnd3 were the embedding's first parking and view windows.
      "SetParent(view2_hwnd, hwnd4)",
      "MoveWindow(view2_hwnd, 0, 0, 1264, 681, 1)",
      "FlutterDesktopEngineSetNextFrameCallback(engine2, ptr, ptr)",
      "FlutterDesktopViewControllerForceRedraw(controller2)",
  };
  EXPECT_SEQUENCE(kReopen, ViewCalls(win32sim::CallLog()));
  // The log was cleared before reopening, so every registrar request here belongs to the new
  // engine.
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopEngineGetPluginRegistrar"}),
              Each(HasSubstr("(engine2, ")));
}

TEST_F(FlutterWindowTest, CreationHookWithAControllerStoresTheNewOneBeforeEndingTheOld) {
  TestFlutterWindow window(Project());
  ASSERT_TRUE(OpenAt(window));
  // A message that arrives while the old controller goes already finds the
  // new one.
  HWND top = Top();
  // WM_USER is sent while controller1 is being destroyed, to show which controller the window
  // holds at that moment.
  fake_engine::OnViewControllerDestroy([top] { SendMessageW(top, WM_USER, 1, 2); });
  win32sim::ClearCallLog();
  ASSERT_TRUE(window.RunCreationHookAgain());
  const std::vector<std::string> calls = ViewCalls(win32sim::CallLog());
  // Guards the indexed checks below; the first four view calls show engine2 and controller2 made
  // before controller1 is destroyed.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_THAT(calls[0], StartsWith("FlutterDesktopEngineCreate("));
  EXPECT_EQ(calls[1], "FlutterDesktopViewControllerCreate(1264, 681, engine2)");
  EXPECT_EQ(calls[2], "FlutterDesktopViewControllerGetView(controller2)");
  EXPECT_EQ(calls[3], "FlutterDesktopViewControllerDestroy(controller1)");
  EXPECT_THAT(Offers(win32sim::CallLog()),
              Contains("FlutterDesktopViewControllerHandleTopLevelWindowProc(controller2, hwnd1, WM_USER, 1, 2, ptr)"));
  EXPECT_THAT(win32sim::CallsNamed({"FlutterDesktopEngineGetPluginRegistrar"}),
              Each(HasSubstr("(engine2, ")));
  // Only the new engine remains alive, and its view is reparented to the same host window.
  EXPECT_EQ(fake_engine::LiveEngineCount(), 1u);
  EXPECT_EQ(GetParent(fake_engine::ViewWindow()), Top());
}

TEST_F(FlutterWindowTest, KeepsItsOwnCopyOfTheProject) {
  // Inputs include an empty entry argument and two engine options, one of them negative.
  auto project = std::make_unique<EngineProject>(L"assets root");
  project->entry_name = "main";
  project->entry_arguments = {"", "x", "\xC3\xA9"};
  project->engine_option_1 = 3;
  project->engine_option_2 = -4;
  FlutterWindow window(*project);

  project->assets_folder = L"changed";
  project->entry_arguments[1] = "changed";
  project->entry_arguments.push_back("added");
  // The original is changed and then destroyed before opening, so anything the window kept by
  // reference would dangle or show the changes.
  project.reset();

  ASSERT_TRUE(OpenAt(window));
  // Exactly one engine start, carrying the values the project had at construction; the paths are
  // built by appending to the assets root.
  ASSERT_EQ(fake_engine::EngineStarts().size(), 1u);
  const fake_engine::EngineStart& start = fake_engine::EngineStarts()[0];
  EXPECT_EQ(start.assets_folder, L"assets root\\flutter_assets");
  EXPECT_EQ(start.icu_data_file, L"assets root\\icudtl.dat");
  EXPECT_EQ(start.program_library, L"assets root\\app.so");
  EXPECT_EQ(start.entry_name, "main");
  EXPECT_THAT(start.entry_arguments, ElementsAre("", "x", "\xC3\xA9"));
  EXPECT_EQ(start.engine_option_1, 3);
  EXPECT_EQ(start.engine_option_2, -4);
}

}  // namespace
