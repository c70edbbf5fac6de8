// The thread's queue as the shell's message loop uses it.
#include "expect_messages.h"
#include "window_fixture.h"

namespace {

using MessageQueue = WindowFixture;

TEST_F(MessageQueue, QuitEndsGetMessageWithItsCodeInWParam) {
  for (int code : {0, 7}) {
    SCOPED_TRACE(code);
    PostQuitMessage(code);
    MSG msg{};
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(code));
  }
}

// The quit request waits for messages already in the queue, even ones posted
// after it.
TEST_F(MessageQueue, PostedMessagesComeBeforeQuit) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  PostQuitMessage(3);
  ASSERT_NE(PostMessageW(top, WM_APP, 1, 2), 0);

  MSG msg{};
  EXPECT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageQueue, PostedMessageIsDeliveredByDispatch) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  ASSERT_NE(PostMessageW(top, WM_APP, 11, 22), 0);
  MessageLog().clear();

  MSG msg{};
  ASSERT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.hwnd, top);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
  EXPECT_EQ(msg.wParam, 11u);
  EXPECT_EQ(msg.lParam, 22);
  // Nothing reaches the window before it is dispatched.
  EXPECT_MESSAGES({}, MessageLog());

  EXPECT_EQ(TranslateMessage(&msg), 0) << "not a key message";
  DispatchMessageW(&msg);
  EXPECT_MESSAGES({{Role::top, WM_APP}}, MessageLog());
  ASSERT_FALSE(MessageLog().empty());
  EXPECT_EQ(MessageLog()[0].wparam, 11u);
}

}  // namespace
