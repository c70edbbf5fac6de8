// DefWindowProcW as the shell leans on it: WM_CLOSE destroys, a null window
// (the shell's stored handle after WM_DESTROY) is harmless, and the answers
// that the shell passes back to the system unchanged.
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

// The shell hands these to default processing and returns the answer; a
// window that returned anything else would not restore from minimised, would
// read as untitled, or would not take the mouse.
struct DefaultAnswer {
  const char* name;
  UINT message;
  LPARAM lparam;
  LRESULT expected;
};

TEST_F(DefaultWindowProc, AnswersWhatTheShellPassesThrough) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  RECT frame{};
  ASSERT_NE(GetWindowRect(top, &frame), 0);
  // The middle of the window lies well inside its client area, on the screen.
  const LPARAM middle = MAKELPARAM((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
  const LPARAM beyond = MAKELPARAM(frame.right + 100, frame.bottom + 100);

  const DefaultAnswer kAnswers[] = {
      {"WM_QUERYOPEN", WM_QUERYOPEN, 0, TRUE},
      {"WM_GETTEXTLENGTH of \"contract\"", WM_GETTEXTLENGTH, 0, 8},
      {"WM_NCHITTEST in the client area", WM_NCHITTEST, middle, HTCLIENT},
      {"WM_NCHITTEST beyond the window", WM_NCHITTEST, beyond, HTNOWHERE},
  };
  for (const DefaultAnswer& answer : kAnswers) {
    EXPECT_EQ(DefWindowProcW(top, answer.message, 0, answer.lparam), answer.expected)
        << answer.name;
  }
}

}  // namespace
