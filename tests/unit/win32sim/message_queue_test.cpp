// The thread's queue: posted messages before the quit message before
// painting, the quit code, dispatching, and the idle handler that stands in
// for blocking.
#include <gtest/gtest.h>
#include <windows.h>
#include <win32sim/win32sim.h>

#include <string>
#include <vector>

#include "sequence_compare.h"
#include "sim_fixture.h"

namespace {

using MessageQueue = SimTest;

// A quit posted between two posts does not cut off the later one: both posted messages come back
// in posting order, and only then does GetMessageW report WM_QUIT.
TEST_F(MessageQueue, PostedMessagesComeFirstThenQuitEndsWithItsCode) {
  const HWND window = CreateTop();
  ASSERT_TRUE(PostMessageW(window, WM_USER + 1, 2, 3));
  PostQuitMessage(7);
  ASSERT_TRUE(PostMessageW(nullptr, WM_USER + 2, 4, 5));
  win32sim::ClearCallLog();

  MSG message{};
  ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.hwnd, window);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1));
  DispatchMessageW(&message);

  ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.hwnd, nullptr);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 2));
  // A thread message has no window procedure to go to.
  DispatchMessageW(&message);

  // GetMessageW returns FALSE for WM_QUIT and puts the code given to PostQuitMessage, 7 here, in
  // wParam; taking the quit clears it.
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
  EXPECT_FALSE(win32sim::QuitPending());
  // Only the window message reached the test procedure; the thread message was dispatched to no
  // window.
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_USER+1(2, 3)"}), win32sim::MessagesOf(window));
}

// Two ways to get -1: a filter handle that names no window, and a fault armed for one call.
TEST_F(MessageQueue, GetMessageFailsForAnInvalidWindowFilterOrAnInjectedFault) {
  MSG message{};
  EXPECT_EQ(GetMessageW(&message, reinterpret_cast<HWND>(0x4242), 0, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));

  win32sim::InjectFault(win32sim::Fault::kGetMessage, 1);
  PostQuitMessage(0);
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), -1);
  // The injected failure leaves the quit queued, so the next call still returns FALSE.
  EXPECT_TRUE(win32sim::QuitPending()) << "a failed call takes nothing";
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
}

// With nothing queued, GetMessageW keeps calling the idle handler until a message appears; the
// third call posts WM_CLOSE, so exactly three idle calls happen.
TEST_F(MessageQueue, EmptyQueueRunsTheIdleHandlerInsteadOfBlocking) {
  const HWND window = CreateTop();
  int idle_calls = 0;
  win32sim::SetIdleHandler([&] {
    if (++idle_calls == 3) {
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
  });

  MSG message{};
  ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(idle_calls, 3);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_CLOSE));
  DispatchMessageW(&message);
  // Default processing of WM_CLOSE destroys the window.
  EXPECT_FALSE(IsWindow(window));
}

// Painting ranks after posted messages: WM_USER comes first, then one WM_PAINT; default processing
// validates the window, so no second paint follows, and the idle handler's quit ends the loop.
TEST_F(MessageQueue, ShownWindowIsPaintedOnceDefaultProcessingValidatesIt) {
  const HWND window = CreateTop();
  ShowWindow(window, SW_SHOWNORMAL);
  PostMessageW(window, WM_USER, 0, 0);
  win32sim::SetIdleHandler([] { PostQuitMessage(0); });

  std::vector<std::string> taken;
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) != 0) {
    taken.push_back(win32sim::FormatMessageName(message.message));
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  EXPECT_SEQUENCE((std::vector<std::string>{"WM_USER", "WM_PAINT"}), taken);
}

// A WM_KEYDOWN of 'A' posts a WM_CHAR of lower-case 'a' with the same lParam, while a non-key
// message returns FALSE and posts nothing.
TEST_F(MessageQueue, TranslateMessagePostsTheCharacterOfAKey) {
  const HWND window = CreateTop();
  const MSG key{window, WM_KEYDOWN, 'A', 0x001E0001, 0, POINT{0, 0}};
  EXPECT_TRUE(TranslateMessage(&key));
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(message.lParam, 0x001E0001);

  const MSG other{window, WM_USER, 0, 0, 0, POINT{0, 0}};
  EXPECT_FALSE(TranslateMessage(&other));
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

// Destroying a window drops what was posted to it, and later posts to its handle fail.
TEST_F(MessageQueue, DestroyedWindowTakesItsPostedMessagesWithIt) {
  const HWND window = CreateTop();
  PostMessageW(window, WM_USER, 0, 0);
  DestroyWindow(window);
  EXPECT_EQ(win32sim::QueuedMessageCount(), 0u);
  EXPECT_FALSE(PostMessageW(window, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

using MessageQueueDeathTest = SimTest;

// An empty queue aborts instead of hanging: at once with no idle handler, and after 100 idle calls
// that post nothing.
TEST_F(MessageQueueDeathTest, WaitingOnAnEmptyQueueWithoutIdleHandlerAbortsInsteadOfHanging) {
  MSG message{};
  EXPECT_DEATH(GetMessageW(&message, nullptr, 0, 0), "would wait forever");
  win32sim::SetIdleHandler([] {});
  EXPECT_DEATH(GetMessageW(&message, nullptr, 0, 0), "idle handler ran 100 times");
}

}  // namespace
