// What DestroyWindow sends, inside the call, to a window and its child, and
// what a second DestroyWindow does.
#include "expect_messages.h"
#include "window_fixture.h"

namespace {

using WindowDestruction = WindowFixture;

static const std::vector<ExpectedMessage> kHiddenDestruction = {
    {Role::top, WM_DESTROY},
    {Role::top, WM_NCDESTROY},
};

// WM_DESTROY goes to the parent before its children; WM_NCDESTROY to the
// children first. A shown, active window is deactivated before any of it.
static const std::vector<ExpectedMessage> kShownDestructionWithChild = {
    {Role::top, WM_ACTIVATE},
    {Role::top, WM_DESTROY},
    {Role::child, WM_DESTROY},
    {Role::child, WM_NCDESTROY},
    {Role::top, WM_NCDESTROY},
};

static const std::vector<ExpectedMessage> kDestructionWithChild = {
    {Role::top, WM_DESTROY},
    {Role::child, WM_DESTROY},
    {Role::child, WM_NCDESTROY},
    {Role::top, WM_NCDESTROY},
};

TEST_F(WindowDestruction, HiddenWindowGetsDestroyThenNcDestroy) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  MessageLog().clear();

  EXPECT_NE(DestroyWindow(top), 0);
  EXPECT_MESSAGES(kHiddenDestruction, MessageLog());
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(WindowDestruction, ShownWindowIsDeactivatedThenDestroyedWithItsChild) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  HWND child = CreateChild(top);
  ASSERT_NE(child, nullptr);
  ShowWindow(top, SW_SHOWNORMAL);
  MessageLog().clear();

  EXPECT_NE(DestroyWindow(top), 0);
  const auto watched = Only({WM_ACTIVATE, WM_DESTROY, WM_NCDESTROY}, MessageLog());
  EXPECT_MESSAGES(kShownDestructionWithChild, watched);
  if (!watched.empty()) {
    EXPECT_EQ(LOWORD(watched[0].wparam), WA_INACTIVE);
  }
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
}

// The shell destroys the embedded view from its top window's WM_DESTROY; the
// nested call succeeds and the outer destruction carries on without a second
// round of messages for the child.
TEST_F(WindowDestruction, ChildDestroyedFromInsideParentsDestroy) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  HWND child = CreateChild(top);
  ASSERT_NE(child, nullptr);
  Recorder().destroy_inside_top_destroy = child;
  MessageLog().clear();

  EXPECT_NE(DestroyWindow(top), 0);
  EXPECT_NE(Recorder().nested_destroy_result, 0);
  EXPECT_MESSAGES(kDestructionWithChild, Only({WM_DESTROY, WM_NCDESTROY}, MessageLog()));
  EXPECT_FALSE(IsWindow(child));
}

// The shell finds its object through the user data at every message, the last
// one included.
TEST_F(WindowDestruction, UserDataLastsThroughNcDestroy) {
  Recorder().bind_at_nccreate = true;
  int object = 0;
  HWND top = CreateTop(&object);
  ASSERT_NE(top, nullptr);
  MessageLog().clear();

  ASSERT_NE(DestroyWindow(top), 0);
  const auto& log = MessageLog();
  ASSERT_EQ(log.size(), kHiddenDestruction.size());
  for (const LoggedMessage& entry : log) {
    EXPECT_EQ(entry.user_data, reinterpret_cast<LONG_PTR>(&object)) << "message " << entry.message;
  }
}

TEST_F(WindowDestruction, SecondDestroyFailsAndSendsNothing) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  ASSERT_NE(DestroyWindow(top), 0);
  MessageLog().clear();

  EXPECT_EQ(DestroyWindow(top), 0);
  EXPECT_EQ(DestroyWindow(nullptr), 0);
  EXPECT_MESSAGES({}, MessageLog());
}

}  // namespace
