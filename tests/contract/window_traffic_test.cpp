// Everything the top window's procedure hears during the shell's window calls,
// less painting, icons, palettes and input methods. The shell hands all of it
// to default processing, so the simulation's answer to each call is only as
// good as this traffic is complete and in order.
#include "expect_messages.h"
#include "window_fixture.h"

#include <functional>

namespace {

// Not named by every header set the suite is built with.
constexpr UINT kQueryOpen = 0x0013;

using WindowTraffic = WindowFixture;

struct TrafficCase {
  const char* name;
  bool shown_first;
  std::function<void(HWND)> call;
  std::vector<ExpectedMessage> expected;
};

void Place(HWND window, int x, int y, int width, int height) {
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

constexpr Role T = Role::top;

static const TrafficCase kCases[] = {
    {"first ShowWindow",
     false,
     [](HWND w) { ShowWindow(w, SW_SHOWNORMAL); },
     {{T, WM_SHOWWINDOW}, {T, WM_WINDOWPOSCHANGING}, {T, WM_ACTIVATEAPP}, {T, WM_NCACTIVATE},
      {T, WM_ACTIVATE}, {T, WM_SETFOCUS}, {T, WM_WINDOWPOSCHANGED}, {T, WM_SIZE}, {T, WM_MOVE}}},
    {"SetWindowPos to the same place and size",
     false,
     [](HWND w) { Place(w, 10, 10, 640, 480); },
     {{T, WM_WINDOWPOSCHANGING}, {T, WM_GETMINMAXINFO}}},
    {"SetWindowPos, moved only",
     false,
     [](HWND w) { Place(w, 30, 40, 640, 480); },
     {{T, WM_WINDOWPOSCHANGING}, {T, WM_GETMINMAXINFO}, {T, WM_WINDOWPOSCHANGED}, {T, WM_MOVE}}},
    {"SetWindowPos, resized only",
     false,
     [](HWND w) { Place(w, 10, 10, 700, 500); },
     {{T, WM_WINDOWPOSCHANGING}, {T, WM_GETMINMAXINFO}, {T, WM_NCCALCSIZE},
      {T, WM_WINDOWPOSCHANGED}, {T, WM_SIZE}}},
    {"SetWindowPos of the shown window, resized",
     true,
     [](HWND w) { Place(w, 10, 10, 700, 500); },
     {{T, WM_WINDOWPOSCHANGING}, {T, WM_GETMINMAXINFO}, {T, WM_NCCALCSIZE},
      {T, WM_WINDOWPOSCHANGED}, {T, WM_SIZE}}},
    {"minimise",
     true,
     [](HWND w) { ShowWindow(w, SW_MINIMIZE); },
     {{T, WM_KILLFOCUS}, {T, WM_WINDOWPOSCHANGING}, {T, WM_GETMINMAXINFO}, {T, WM_NCCALCSIZE},
      {T, WM_WINDOWPOSCHANGED}, {T, WM_MOVE}, {T, WM_SIZE}}},
    {"DestroyWindow of the hidden window",
     false,
     [](HWND w) { DestroyWindow(w); },
     {{T, WM_DESTROY}, {T, WM_NCDESTROY}}},
    {"DestroyWindow of the shown window",
     true,
     [](HWND w) { DestroyWindow(w); },
     {{T, WM_WINDOWPOSCHANGING}, {T, WM_WINDOWPOSCHANGED}, {T, WM_NCACTIVATE}, {T, WM_ACTIVATE},
      {T, WM_ACTIVATEAPP}, {T, WM_KILLFOCUS}, {T, WM_DESTROY}, {T, WM_NCDESTROY}}},
    {"DefWindowProcW of WM_CLOSE",
     false,
     [](HWND w) { DefWindowProcW(w, WM_CLOSE, 0, 0); },
     {{T, WM_DESTROY}, {T, WM_NCDESTROY}}},
};

TEST_F(WindowTraffic, EachCallSendsItsMessagesInOrder) {
  for (const TrafficCase& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND top = CreateTop();
    ASSERT_NE(top, nullptr);
    if (c.shown_first) ShowWindow(top, SW_SHOWNORMAL);
    MessageLog().clear();

    c.call(top);
    EXPECT_MESSAGES(c.expected, WithoutPaintAndInputMethod(MessageLog()));
    if (IsWindow(top)) DestroyWindow(top);
  }
}

// Restoring asks the window first, then refits it, gives it the focus and
// activates it again. The focus before the activation is Wine's order; the
// shell's outcome (its child focused once WM_ACTIVATE has run) does not hang
// on it.
TEST_F(WindowTraffic, RestoreFromMinimised) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  ShowWindow(top, SW_SHOWNORMAL);
  ShowWindow(top, SW_MINIMIZE);
  MessageLog().clear();

  ShowWindow(top, SW_RESTORE);
  EXPECT_MESSAGES({{T, kQueryOpen},
                   {T, WM_WINDOWPOSCHANGING},
                   {T, WM_GETMINMAXINFO},
                   {T, WM_NCCALCSIZE},
                   {T, WM_WINDOWPOSCHANGED},
                   {T, WM_MOVE},
                   {T, WM_SIZE},
                   {T, WM_SETFOCUS},
                   {T, WM_ACTIVATE}},
                  WithoutPaintAndInputMethod(MessageLog()));
}

// The embedded child's side of EmbedChild: re-parenting hides it, makes it a
// child of its new parent and shows it again; fitting it resizes it. Whether
// re-parenting also reports a move depends on where the two parents lie on
// the screen, so only the hide, the child activation and the show are pinned.
// A plain child has no frame, so nothing asks it for tracking sizes.
TEST_F(WindowTraffic, ChildIsReparentedThenFitted) {
  constexpr Role C = Role::child;
  HWND holder = CreateTop();
  HWND top = CreateTop();
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(top, nullptr);
  HWND child = CreateChild(holder);
  ASSERT_NE(child, nullptr);
  MessageLog().clear();

  SetParent(child, top);
  const auto reparenting = Only({WM_SHOWWINDOW, WM_CHILDACTIVATE}, MessageLog());
  EXPECT_MESSAGES({{C, WM_SHOWWINDOW}, {C, WM_CHILDACTIVATE}, {C, WM_SHOWWINDOW}}, reparenting);
  if (reparenting.size() == 3) {
    EXPECT_EQ(reparenting[0].wparam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(reparenting[2].wparam, static_cast<WPARAM>(TRUE));
  }
  MessageLog().clear();

  RECT area{};
  ASSERT_NE(GetClientRect(top, &area), 0);
  MoveWindow(child, 0, 0, area.right, area.bottom, TRUE);
  EXPECT_MESSAGES({{C, WM_WINDOWPOSCHANGING},
                   {C, WM_NCCALCSIZE},
                   {C, WM_WINDOWPOSCHANGED},
                   {C, WM_SIZE}},
                  WithoutPaintAndInputMethod(MessageLog()));
}

// The shell's own start-up order: the view is embedded and focused while the
// window is hidden, with the shell answering WM_ACTIVATE by focusing the
// child, and the window is shown afterwards at the first frame.
TEST_F(WindowTraffic, EmbedFocusedThenShown) {
  constexpr Role C = Role::child;
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  HWND child = CreateChild(top);
  ASSERT_NE(child, nullptr);
  Recorder().focus_at_top_activate = child;
  MessageLog().clear();

  SetFocus(child);
  EXPECT_MESSAGES({{T, WM_ACTIVATEAPP}, {T, WM_NCACTIVATE}, {T, WM_ACTIVATE}, {C, WM_SETFOCUS}},
                  WithoutPaintAndInputMethod(MessageLog()));
  MessageLog().clear();

  ShowWindow(top, SW_SHOWNORMAL);
  EXPECT_MESSAGES({{T, WM_SHOWWINDOW},
                   {T, WM_WINDOWPOSCHANGING},
                   {T, WM_WINDOWPOSCHANGED},
                   {T, WM_SIZE},
                   {T, WM_MOVE}},
                  WithoutPaintAndInputMethod(MessageLog()));
}

// The shell's own end: the user's close reaches default processing, which
// destroys the shown window; the shell destroys its view from WM_DESTROY.
TEST_F(WindowTraffic, CloseOfTheShownWindowWithItsFocusedView) {
  constexpr Role C = Role::child;
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  HWND child = CreateChild(top);
  ASSERT_NE(child, nullptr);
  Recorder().focus_at_top_activate = child;
  SetFocus(child);
  ShowWindow(top, SW_SHOWNORMAL);
  Recorder().destroy_inside_top_destroy = child;
  MessageLog().clear();

  EXPECT_EQ(DefWindowProcW(top, WM_CLOSE, 0, 0), 0);
  EXPECT_MESSAGES({{T, WM_WINDOWPOSCHANGING},
                   {T, WM_WINDOWPOSCHANGED},
                   {T, WM_NCACTIVATE},
                   {T, WM_ACTIVATE},
                   {T, WM_ACTIVATEAPP},
                   {C, WM_KILLFOCUS},
                   {T, WM_DESTROY},
                   // The nested DestroyWindow of the view: a separate
                   // destruction, told to the parent and hiding the child.
                   {T, WM_PARENTNOTIFY},
                   {C, WM_SHOWWINDOW},
                   {C, WM_DESTROY},
                   {C, WM_NCDESTROY},
                   {T, WM_NCDESTROY}},
                  WithoutPaintAndInputMethod(MessageLog()));
  EXPECT_NE(Recorder().nested_destroy_result, 0);
  EXPECT_FALSE(IsWindow(top));
}

}  // namespace
