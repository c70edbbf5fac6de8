// A child window moved into the top window, as the shell embeds the engine's
// view: its parent, its client area after MoveWindow, and its focus.
#include "expect_messages.h"
#include "window_fixture.h"

namespace {

using ChildWindow = WindowFixture;

TEST_F(ChildWindow, SetParentReturnsTheOldParentAndGetParentTheNewOne) {
  HWND holder = CreateTop();
  HWND top = CreateTop();
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(top, nullptr);
  HWND child = CreateChild(holder);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), holder);

  EXPECT_EQ(SetParent(child, top), holder);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetParent(top), nullptr) << "a top-level window has no parent";
  EXPECT_NE(GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE, 0) << "re-parenting keeps it shown";
  EXPECT_FALSE(IsWindowVisible(child)) << "but it is seen only with its hidden parent";
}

TEST_F(ChildWindow, MoveWindowSizesTheChildsClientAreaAndSendsSizeAtOnce) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  HWND child = CreateChild(top);
  ASSERT_NE(child, nullptr);
  RECT area{};
  ASSERT_NE(GetClientRect(top, &area), 0);
  MessageLog().clear();

  EXPECT_NE(MoveWindow(child, area.left, area.top, area.right - area.left,
                       area.bottom - area.top, TRUE),
            0);
  EXPECT_MESSAGES({{Role::child, WM_SIZE}}, Only({WM_SIZE, WM_MOVE}, MessageLog()));
  EXPECT_SIZES_MATCH_CLIENT_AREA(Role::child, child);

  RECT child_area{};
  ASSERT_NE(GetClientRect(child, &child_area), 0);
  EXPECT_EQ(child_area.left, 0);
  EXPECT_EQ(child_area.top, 0);
  EXPECT_EQ(child_area.right, area.right) << "a borderless child is all client area";
  EXPECT_EQ(child_area.bottom, area.bottom);
}

TEST_F(ChildWindow, FocusMovesToTheChildOfTheShownWindow) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  HWND child = CreateChild(top);
  ASSERT_NE(child, nullptr);
  ShowWindow(top, SW_SHOWNORMAL);
  ASSERT_EQ(GetFocus(), top);
  MessageLog().clear();

  EXPECT_EQ(SetFocus(child), top) << "returns the window that had the focus";
  EXPECT_EQ(GetFocus(), child);
  EXPECT_MESSAGES({{Role::top, WM_KILLFOCUS}, {Role::child, WM_SETFOCUS}},
                  Only({WM_KILLFOCUS, WM_SETFOCUS}, MessageLog()));
}

// The shell gives its embedded view the focus while the top window is still
// hidden. That activates the top window there and then, so the later first
// ShowWindow finds it active already: no WM_ACTIVATE or WM_SETFOCUS then, and
// the child keeps the focus.
static const std::vector<ExpectedMessage> kFocusInHiddenWindow = {
    {Role::top, WM_ACTIVATE},
    {Role::top, WM_SETFOCUS},
    {Role::top, WM_KILLFOCUS},
    {Role::child, WM_SETFOCUS},
};

static const std::vector<ExpectedMessage> kShowOfActiveWindow = {
    {Role::top, WM_SHOWWINDOW},
    {Role::top, WM_SIZE},
    {Role::top, WM_MOVE},
};

TEST_F(ChildWindow, FocusOnAChildOfTheHiddenWindowActivatesItBeforeItIsShown) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  HWND child = CreateChild(top);
  ASSERT_NE(child, nullptr);
  MessageLog().clear();

  EXPECT_EQ(SetFocus(child), top) << "the activation gave the top window the focus first";
  EXPECT_EQ(GetFocus(), child);
  EXPECT_MESSAGES(kFocusInHiddenWindow,
                  Only({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}, MessageLog()));
  EXPECT_FALSE(IsWindowVisible(top));
  MessageLog().clear();

  EXPECT_EQ(ShowWindow(top, SW_SHOWNORMAL), 0);
  EXPECT_MESSAGES(kShowOfActiveWindow,
                  Only({WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_SIZE, WM_MOVE},
                       MessageLog()));
  EXPECT_EQ(GetFocus(), child);
}

}  // namespace
