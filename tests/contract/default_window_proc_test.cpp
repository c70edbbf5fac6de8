// DefWindowProcW as the shell leans on it: WM_CLOSE destroys, and a null window
// (the shell's stored handle after WM_DESTROY) is harmless.
#include "expect_messages.h"
#include "window_fixture.h"

namespace {

using DefaultWindowProc = WindowFixture;

TEST_F(DefaultWindowProc, CloseDestroysTheWindowBeforeReturning) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  MessageLog().clear();

  EXPECT_EQ(DefWindowProcW(top, WM_CLOSE, 0, 0), 0);
  EXPECT_MESSAGES({{Role::top, WM_DESTROY}, {Role::top, WM_NCDESTROY}}, MessageLog());
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(DefaultWindowProc, NullWindowReturnsZeroAndTouchesNoWindow) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  MessageLog().clear();

  // What can reach the shell's handler after its stored handle was cleared.
  static const UINT kMessages[] = {WM_NCDESTROY, WM_CLOSE,     WM_DESTROY, WM_SIZE,
                                   WM_ACTIVATE,  WM_FONTCHANGE, WM_SETFOCUS, WM_APP};
  for (UINT message : kMessages) {
    EXPECT_EQ(DefWindowProcW(nullptr, message, 0, 0), 0) << "message 0x" << std::hex << message;
  }
  EXPECT_MESSAGES({}, MessageLog());
  EXPECT_TRUE(IsWindow(top));
}

}  // namespace
