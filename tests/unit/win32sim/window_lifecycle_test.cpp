// Creation, showing, activation and destruction: which messages arrive inside
// which call, in which order, and what the calls return.
#include <gtest/gtest.h>
#include <windows.h>
#include <win32sim/win32sim.h>

#include <ostream>
#include <string>
#include <vector>

#include "sequence_compare.h"
#include "sim_fixture.h"

namespace {

using WindowLifecycle = SimTest;

// WS_OVERLAPPEDWINDOW has no WS_VISIBLE, so the window is created hidden. Each of the four
// messages is logged after the CreateWindowExW entry and before the call returns, so the whole
// creation happens inside the call.
TEST_F(WindowLifecycle, HiddenOverlappedCreationSendsItsFourMessagesInsideTheCall) {
  // The rectangle {10, 10, 650, 490} is logged as position 10, 10 and size 640 by 480. The
  // creation parameter prints as "params" because of the NamePointer call below.
  static const char* const kExpected[] = {
      R"(CreateWindowExW(0, "Win32SimTestWindow", "top", 0xcf0000, 10, 10, 640, 480, null, null, hinstance, params))",
      "hwnd1 <- WM_GETMINMAXINFO(0, ptr)",
      "hwnd1 <- WM_NCCREATE(0, ptr)",
      "hwnd1 <- WM_NCCALCSIZE(0, ptr)",
      "hwnd1 <- WM_CREATE(0, ptr)",
  };
  int object = 0;
  // This labels the address of object in the log, so the expected entry can name it instead of
  // showing a raw pointer.
  win32sim::NamePointer(&object, "params");
  // These start as values that the checks below reject (null, and -1 against 0), so a handler that
  // never ran cannot pass.
  void* seen_at_nccreate = nullptr;
  LONG_PTR user_data_at_nccreate = -1;
  // The handler reads lpCreateParams and the user data before default processing. It then forwards
  // to DefWindowProcW, because answering WM_NCCREATE with FALSE would end the creation, as the
  // CreationFailure cases show.
  Answer(WM_NCCREATE, [&](HWND window, WPARAM wparam, LPARAM lparam) {
    seen_at_nccreate = reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams;
    user_data_at_nccreate = GetWindowLongPtrW(window, GWLP_USERDATA);
    return DefWindowProcW(window, WM_NCCREATE, wparam, lparam);
  });

  const HWND window = CreateTop(RECT{10, 10, 650, 490}, WS_OVERLAPPEDWINDOW, &object);

  ASSERT_NE(window, nullptr);
  // The filter keeps only log entries that begin with these names. This drops other entries, such
  // as the DefWindowProcW calls made from the handler.
  EXPECT_SEQUENCE(kExpected, win32sim::CallsNamed({"CreateWindowExW", "hwnd1 <- WM_GETMINMAXINFO",
                                                   "hwnd1 <- WM_NCCREATE", "hwnd1 <- WM_NCCALCSIZE",
                                                   "hwnd1 <- WM_CREATE"}));
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_GETMINMAXINFO", "WM_NCCREATE", "WM_NCCALCSIZE",
                                            "WM_CREATE"}),
                  win32sim::MessageNamesOf(window));
  EXPECT_EQ(seen_at_nccreate, &object);
  // No SetWindowLongPtrW has run yet, so the user data reads 0 even though the creation parameter
  // is already available.
  EXPECT_EQ(user_data_at_nccreate, 0);
  // Default processing of WM_NCCREATE is what sets the title.
  wchar_t title[16] = {};
  // The return value is the number of characters copied without the terminator: 3 for "top".
  EXPECT_EQ(GetWindowTextW(window, title, 16), 3);
  EXPECT_STREQ(title, L"top");
  EXPECT_FALSE(IsWindowVisible(window));
}

// One case for a creation that fails. The named message is answered with answer and gets no
// default processing, and messages is what the attempted window receives in order.
struct FailedCreation {
  const char* name;
  UINT message;
  LRESULT answer;
  std::vector<std::string> messages;
};

// Parameters print as their case name, not as bytes.
void PrintTo(const FailedCreation& c, std::ostream* out) { *out << c.name; }

class CreationFailure : public SimTest, public ::testing::WithParamInterface<FailedCreation> {};

// Both cases end with WM_NCDESTROY and never with WM_DESTROY. FALSE at WM_NCCREATE stops the
// creation before WM_NCCALCSIZE; -1 at WM_CREATE stops it after WM_NCCALCSIZE.
TEST_P(CreationFailure, ReturnsNullAndEndsTheWindowWithNcDestroyOnly) {
  const LRESULT answer = GetParam().answer;
  Answer(GetParam().message, [answer](HWND, WPARAM, LPARAM) { return answer; });

  EXPECT_EQ(CreateTop(), nullptr);

  // The creation returned null, so the handle is looked up by its log label. Its message record is
  // still readable after the window is gone.
  const HWND attempted = win32sim::WindowNamed("hwnd1");
  EXPECT_SEQUENCE(GetParam().messages, win32sim::MessageNamesOf(attempted));
  EXPECT_FALSE(IsWindow(attempted));
  EXPECT_EQ(win32sim::LiveWindowCount(), 0u);
  // Nothing of the window is left to keep its class.
  EXPECT_TRUE(UnregisterClassW(kTestClass, nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CreationFailure,
    ::testing::Values(
        FailedCreation{"NcCreateFalse", WM_NCCREATE, FALSE,
                       {"WM_GETMINMAXINFO", "WM_NCCREATE", "WM_NCDESTROY"}},
        FailedCreation{"CreateMinusOne", WM_CREATE, -1,
                       {"WM_GETMINMAXINFO", "WM_NCCREATE", "WM_NCCALCSIZE", "WM_CREATE",
                        "WM_NCDESTROY"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a hidden top-level window, the child gets WM_SIZE and WM_MOVE during creation. Width 100
// (0x64) and height 50 (0x32) come from {5, 6, 105, 56}, and the position is x 5, y 6. The parent
// gets WM_PARENTNOTIFY with wParam 1 (WM_CREATE) and the child's handle.
TEST_F(WindowLifecycle, ChildCreationSizesAndMovesAtOnceAndTellsTheParent) {
  const HWND top = CreateTop();
  // Clearing here keeps the top window's own creation messages out of its message record.
  win32sim::ClearCallLog();

  const HWND child = CreateChild(top, RECT{5, 6, 105, 56}, WS_CHILD);

  EXPECT_SEQUENCE((std::vector<std::string>{"WM_NCCREATE(0, ptr)", "WM_NCCALCSIZE(0, ptr)",
                                            "WM_CREATE(0, ptr)", "WM_SIZE(0, 0x00320064)",
                                            "WM_MOVE(0, 0x00060005)"}),
                  win32sim::MessagesOf(child));
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_PARENTNOTIFY(1, hwnd2)"}), win32sim::MessagesOf(top));
  EXPECT_EQ(GetParent(child), top);
}

TEST_F(WindowLifecycle, FirstShowActivatesFocusesAndSendsTheDeferredSizeAndMove) {
  static const char* const kFirstShow[] = {
      "WM_SHOWWINDOW(1, 0)",   "WM_WINDOWPOSCHANGING(0, ptr)", "WM_ACTIVATEAPP(1, 0)",
      "WM_NCACTIVATE(1, null)", "WM_ACTIVATE(1, null)",         "WM_SETFOCUS(null, 0)",
      "WM_WINDOWPOSCHANGED(0, ptr)",
      // Client area 624 by 441 at (18, 41): the window less an 8 px frame and
      // a 23 px caption.
      "WM_SIZE(0, 0x01b90270)", "WM_MOVE(0, 0x00290012)",
  };
  const HWND window = CreateTop();
  win32sim::ClearCallLog();

  // ShowWindow returns the previous visibility, which is FALSE for a window created hidden.
  EXPECT_EQ(ShowWindow(window, SW_SHOWNORMAL), FALSE);

  EXPECT_SEQUENCE(kFirstShow, win32sim::MessagesOf(window));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetActiveWindow(), window);
  EXPECT_EQ(GetFocus(), window);

  win32sim::ClearCallLog();
  // The window is already visible, so both calls return nonzero, and neither SW_SHOWNORMAL nor
  // SW_SHOW sends anything.
  EXPECT_NE(ShowWindow(window, SW_SHOWNORMAL), FALSE);
  EXPECT_NE(ShowWindow(window, SW_SHOW), FALSE);
  EXPECT_TRUE(win32sim::MessagesOf(window).empty());
}

TEST_F(WindowLifecycle, FocusInsideAHiddenWindowActivatesItSoTheFirstShowDoesNotAgain) {
  // The shell embeds and focuses its view before its window is first shown.
  const HWND top = CreateTop();
  const HWND child = CreateChild(top);
  win32sim::ClearCallLog();

  // Default processing of the activation focuses the window itself first.
  // Activated by SetFocus alone, the thread is not yet the foreground one:
  // WM_NCACTIVATE draws the caption inactive.
  EXPECT_EQ(SetFocus(child), top);
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_ACTIVATEAPP(1, 0)", "WM_NCACTIVATE(0, null)",
                                            "WM_ACTIVATE(1, null)", "WM_SETFOCUS(null, 0)",
                                            "WM_KILLFOCUS(hwnd2, 0)"}),
                  win32sim::MessagesOf(top));
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_SETFOCUS(hwnd1, 0)"}), win32sim::MessagesOf(child));
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), child);

  win32sim::ClearCallLog();
  // The window is already active and focused inside, so the show sends no WM_ACTIVATEAPP,
  // WM_NCACTIVATE, WM_ACTIVATE or WM_SETFOCUS, and focus stays on the child.
  ShowWindow(top, SW_SHOWNORMAL);
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_SHOWWINDOW", "WM_WINDOWPOSCHANGING",
                                            "WM_WINDOWPOSCHANGED", "WM_SIZE", "WM_MOVE"}),
                  win32sim::MessageNamesOf(top));
  EXPECT_EQ(GetFocus(), child);
}

TEST_F(WindowLifecycle, SetFocusReportsThePreviousFocusAndSendsNothingWhenItStays) {
  const HWND top = CreateTop();
  const HWND child = CreateChild(top);
  ShowWindow(top, SW_SHOWNORMAL);
  win32sim::ClearCallLog();

  // After the show, focus is on top, so SetFocus returns top.
  EXPECT_EQ(SetFocus(child), top);
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_KILLFOCUS(hwnd2, 0)"}), win32sim::MessagesOf(top));
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_SETFOCUS(hwnd1, 0)"}), win32sim::MessagesOf(child));

  win32sim::ClearCallLog();
  // Focus is already on the child, so the call returns the child itself and sends no message to
  // either window.
  EXPECT_EQ(SetFocus(child), child);
  EXPECT_TRUE(win32sim::MessagesOf(top).empty());
  EXPECT_TRUE(win32sim::MessagesOf(child).empty());

  // The error is cleared first, so the check below proves that the failing SetFocus set it. Focus
  // stays on the child.
  SetLastError(0);
  EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x1234)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(GetFocus(), child);
}

TEST_F(WindowLifecycle, DestroyingAShownWindowHidesDeactivatesThenDestroysParentBeforeChild) {
  // The order is hide, deactivate, take focus from the child (WM_KILLFOCUS names null because
  // nothing gains focus), then WM_DESTROY parent before child and WM_NCDESTROY child before
  // parent.
  static const char* const kExpected[] = {
      "DestroyWindow(hwnd1)",
      "hwnd1 <- WM_WINDOWPOSCHANGING(0, ptr)",
      "hwnd1 <- WM_WINDOWPOSCHANGED(0, ptr)",
      "hwnd1 <- WM_NCACTIVATE(0, null)",
      "hwnd1 <- WM_ACTIVATE(0, null)",
      "hwnd1 <- WM_ACTIVATEAPP(0, 0)",
      "hwnd2 <- WM_KILLFOCUS(null, 0)",
      "hwnd1 <- WM_DESTROY(0, 0)",
      "hwnd2 <- WM_DESTROY(0, 0)",
      "hwnd2 <- WM_NCDESTROY(0, 0)",
      "hwnd1 <- WM_NCDESTROY(0, 0)",
  };
  const HWND top = CreateTop();
  const HWND child = CreateChild(top);
  ShowWindow(top, SW_SHOWNORMAL);
  SetFocus(child);
  win32sim::ClearCallLog();

  EXPECT_TRUE(DestroyWindow(top));

  std::vector<std::string> calls_and_deliveries;
  // This keeps every entry except those that start with DefWindowProcW. rfind(prefix, 0) returns 0
  // only for a prefix match.
  for (const std::string& entry : win32sim::CallLog()) {
    if (entry.rfind("DefWindowProcW", 0) != 0) {
      calls_and_deliveries.push_back(entry);
    }
  }
  EXPECT_SEQUENCE(kExpected, calls_and_deliveries);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);

  win32sim::ClearCallLog();
  SetLastError(0);
  // A handle that is already destroyed fails with ERROR_INVALID_WINDOW_HANDLE and delivers
  // nothing. Its class can then be unregistered because no window of it is left.
  EXPECT_FALSE(DestroyWindow(top));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_TRUE(win32sim::MessagesOf(top).empty());
  EXPECT_TRUE(UnregisterClassW(kTestClass, nullptr));
}

TEST_F(WindowLifecycle, DestroyWindowAgainFromInsideWmDestroySendsNothingTwice) {
  const HWND top = CreateTop();
  const HWND child = CreateChild(top);
  BOOL nested_self = -1;
  BOOL nested_child = -1;
  Answer(WM_DESTROY, [&](HWND window, WPARAM, LPARAM) -> LRESULT {
    // Only top's WM_DESTROY nests calls, so the child's own WM_DESTROY does not recurse.
    if (window == top) {
      nested_self = DestroyWindow(top);
      nested_child = DestroyWindow(child);
    }
    return 0;
  });
  win32sim::ClearCallLog();

  EXPECT_TRUE(DestroyWindow(top));

  EXPECT_TRUE(nested_self) << "the destruction under way answers for it";
  EXPECT_TRUE(nested_child);
  // The nested DestroyWindow(child) destroys the child while top is inside WM_DESTROY, and top
  // gets WM_PARENTNOTIFY for it. The outer destruction then reaches neither window again.
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_DESTROY", "WM_PARENTNOTIFY", "WM_NCDESTROY"}),
                  win32sim::MessageNamesOf(top));
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_SHOWWINDOW", "WM_DESTROY", "WM_NCDESTROY"}),
                  win32sim::MessageNamesOf(child));
  EXPECT_EQ(win32sim::LiveWindowCount(), 0u);
}

TEST_F(WindowLifecycle, DefaultProcessingClosesByDestroyingAndIgnoresANullWindow) {
  const HWND window = CreateTop();
  win32sim::ClearCallLog();

  // With a null window these three messages return 0, and the live window is not touched.
  EXPECT_EQ(DefWindowProcW(nullptr, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(DefWindowProcW(nullptr, WM_NCDESTROY, 0, 0), 0);
  EXPECT_EQ(DefWindowProcW(nullptr, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_TRUE(IsWindow(window));

  // Default processing of WM_CLOSE destroys the window inside the SendMessageW call, which returns
  // 0.
  EXPECT_EQ(SendMessageW(window, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_CLOSE", "WM_DESTROY", "WM_NCDESTROY"}),
                  win32sim::MessageNamesOf(window));
}

TEST_F(WindowLifecycle, UserDataIsZeroUntilSetAndKeptPerWindow) {
  const HWND first = CreateTop();
  const HWND second = CreateTop();
  EXPECT_EQ(GetWindowLongPtrW(first, GWLP_USERDATA), 0);
  // SetWindowLongPtrW returns the value it replaces: 0 first, then 42.
  EXPECT_EQ(SetWindowLongPtrW(first, GWLP_USERDATA, 42), 0);
  EXPECT_EQ(SetWindowLongPtrW(first, GWLP_USERDATA, 43), 42);
  EXPECT_EQ(GetWindowLongPtrW(first, GWLP_USERDATA), 43);
  EXPECT_EQ(GetWindowLongPtrW(second, GWLP_USERDATA), 0);
}

}  // namespace
