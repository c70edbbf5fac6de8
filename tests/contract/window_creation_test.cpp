// What CreateWindowExW sends, inside the call, for the shell's hidden top-level
// window, and how the creation parameter and the user-data slot behave.
#include "expect_messages.h"
#include "window_fixture.h"

#include <string>

namespace {

using WindowCreation = WindowFixture;

// The shell binds its object at WM_NCCREATE and treats everything before it
// with default processing; WM_GETMINMAXINFO is the one message that comes first.
// No WM_SIZE arrives while the window is created hidden.
static const std::vector<ExpectedMessage> kHiddenCreation = {
    {Role::top, WM_GETMINMAXINFO},
    {Role::top, WM_NCCREATE},
    {Role::top, WM_NCCALCSIZE},
    {Role::top, WM_CREATE},
};

// A window refused at WM_NCCREATE is still told that it is gone.
static const std::vector<ExpectedMessage> kRefusedCreation = {
    {Role::top, WM_GETMINMAXINFO},
    {Role::top, WM_NCCREATE},
    {Role::top, WM_NCDESTROY},
};

TEST_F(WindowCreation, HiddenOverlappedWindowGetsItsCreationMessagesInsideTheCall) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);

  EXPECT_MESSAGES(kHiddenCreation, MessageLog());
  EXPECT_FALSE(IsWindowVisible(top));
}

// The styles read back carry what the system adds for an overlapped window:
// clipping of siblings and the raised edge.
TEST_F(WindowCreation, TitleClassAndStylesReadBack) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);

  wchar_t text[64] = {};
  EXPECT_EQ(GetWindowTextW(top, text, 64), 8);
  EXPECT_EQ(std::wstring(text), L"contract");
  EXPECT_EQ(GetClassNameW(top, text, 64), static_cast<int>(std::size(kTopClass) - 1));
  EXPECT_EQ(std::wstring(text), kTopClass);

  EXPECT_EQ(GetWindowLongPtrW(top, GWL_STYLE), WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS);
  EXPECT_EQ(GetWindowLongPtrW(top, GWL_EXSTYLE), WS_EX_WINDOWEDGE);
  ShowWindow(top, SW_SHOWNORMAL);
  EXPECT_EQ(GetWindowLongPtrW(top, GWL_STYLE), WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_VISIBLE);
}

TEST_F(WindowCreation, CreationParameterArrivesAtNcCreateAndCreate) {
  int object = 0;
  ASSERT_NE(CreateTop(&object), nullptr);

  ASSERT_EQ(MessageLog().size(), kHiddenCreation.size());
  EXPECT_EQ(MessageLog()[1].create_params, &object) << "WM_NCCREATE";
  EXPECT_EQ(MessageLog()[3].create_params, &object) << "WM_CREATE";
}

TEST_F(WindowCreation, UserDataStoredAtNcCreateIsSeenByEveryLaterMessage) {
  Recorder().bind_at_nccreate = true;
  int object = 0;
  HWND top = CreateTop(&object);
  ASSERT_NE(top, nullptr);

  const LONG_PTR bound = reinterpret_cast<LONG_PTR>(&object);
  const LONG_PTR expected[] = {0, 0, bound, bound};
  const auto& log = MessageLog();
  ASSERT_EQ(log.size(), std::size(expected));
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].user_data, expected[i]) << "message " << i;
  }
  EXPECT_EQ(GetWindowLongPtrW(top, GWLP_USERDATA), bound);
}

TEST_F(WindowCreation, NcCreateReturningFalseFailsCreation) {
  Recorder().fail_nccreate = true;

  EXPECT_EQ(CreateTop(), nullptr);
  EXPECT_MESSAGES(kRefusedCreation, MessageLog());
}

TEST_F(WindowCreation, UserDataIsZeroUntilSetAndPerWindow) {
  HWND first = CreateTop();
  HWND second = CreateTop();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(first, GWLP_USERDATA), 0);

  // A value with high bits set: the slot is pointer-sized, not 32 bits.
  const LONG_PTR value = static_cast<LONG_PTR>(0x12345678ABCDEF01ull);
  EXPECT_EQ(SetWindowLongPtrW(first, GWLP_USERDATA, value), 0) << "returns the previous value";
  EXPECT_EQ(GetWindowLongPtrW(first, GWLP_USERDATA), value);
  EXPECT_EQ(SetWindowLongPtrW(first, GWLP_USERDATA, 5), value);
  EXPECT_EQ(GetWindowLongPtrW(first, GWLP_USERDATA), 5);
  EXPECT_EQ(GetWindowLongPtrW(second, GWLP_USERDATA), 0);
}

}  // namespace
