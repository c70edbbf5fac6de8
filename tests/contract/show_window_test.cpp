// ShowWindow's result and what it sends: the shell shows its window once, at
// the first frame, and reads the result as the earlier visibility.
#include "expect_messages.h"
#include "window_fixture.h"

namespace {

using ShowWindowContract = WindowFixture;

// Among many others; these are the ones the shell acts on or waits for.
static const std::vector<ExpectedMessage> kFirstShow = {
    {Role::top, WM_SHOWWINDOW}, {Role::top, WM_ACTIVATE}, {Role::top, WM_SETFOCUS},
    {Role::top, WM_SIZE},       {Role::top, WM_MOVE},
};

std::vector<LoggedMessage> ShowMessages() {
  return Only({WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_SIZE, WM_MOVE}, MessageLog());
}

TEST_F(ShowWindowContract, FirstShowReturnsZeroActivatesAndSizes) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  MessageLog().clear();

  EXPECT_EQ(ShowWindow(top, SW_SHOWNORMAL), 0) << "it was hidden";
  const auto watched = ShowMessages();
  EXPECT_MESSAGES(kFirstShow, watched);
  EXPECT_SIZES_MATCH_CLIENT_AREA(Role::top, top);
  if (watched.size() > 1) {
    EXPECT_EQ(LOWORD(watched[1].wparam), WA_ACTIVE);
  }
  EXPECT_TRUE(IsWindowVisible(top));
  EXPECT_EQ(GetFocus(), top);
}

TEST_F(ShowWindowContract, SecondShowReturnsNonZeroAndSendsNoneOfThem) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  ShowWindow(top, SW_SHOWNORMAL);
  MessageLog().clear();

  EXPECT_NE(ShowWindow(top, SW_SHOWNORMAL), 0) << "it was visible";
  EXPECT_MESSAGES({}, ShowMessages());
}

// The shell fits its child to whatever GetClientRect reports at WM_SIZE; a
// minimised window reports nothing, a restored one its old client area. A
// minimised window holds no focus; restoring gives the window the focus and
// activates it again.
static const std::vector<ExpectedMessage> kMinimise = {
    {Role::top, WM_KILLFOCUS},
    {Role::top, WM_SIZE},
};

static const std::vector<ExpectedMessage> kRestore = {
    {Role::top, WM_SIZE},
    {Role::top, WM_SETFOCUS},
    {Role::top, WM_ACTIVATE},
};

TEST_F(ShowWindowContract, MinimiseEmptiesTheClientAreaAndRestoreBringsItBack) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  ShowWindow(top, SW_SHOWNORMAL);
  RECT normal{};
  ASSERT_NE(GetClientRect(top, &normal), 0);
  MessageLog().clear();

  ShowWindow(top, SW_MINIMIZE);
  auto watched = Only({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_SIZE}, MessageLog());
  EXPECT_MESSAGES(kMinimise, watched);
  if (watched.size() > 1) {
    EXPECT_EQ(watched[1].wparam, static_cast<WPARAM>(SIZE_MINIMIZED));
  }
  EXPECT_SIZES_MATCH_CLIENT_AREA(Role::top, top);
  RECT minimised{};
  ASSERT_NE(GetClientRect(top, &minimised), 0);
  EXPECT_EQ(minimised.right - minimised.left, 0);
  EXPECT_EQ(minimised.bottom - minimised.top, 0);
  EXPECT_EQ(GetFocus(), nullptr);
  MessageLog().clear();

  ShowWindow(top, SW_RESTORE);
  watched = Only({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_SIZE}, MessageLog());
  EXPECT_MESSAGES(kRestore, watched);
  if (!watched.empty()) {
    EXPECT_EQ(watched[0].wparam, static_cast<WPARAM>(SIZE_RESTORED));
  }
  EXPECT_SIZES_MATCH_CLIENT_AREA(Role::top, top);
  RECT restored{};
  ASSERT_NE(GetClientRect(top, &restored), 0);
  EXPECT_EQ(restored.right, normal.right);
  EXPECT_EQ(restored.bottom, normal.bottom);
  EXPECT_EQ(GetFocus(), top);
}

}  // namespace
