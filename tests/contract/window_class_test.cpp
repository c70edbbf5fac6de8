// Registration and unregistration of a window class, as the shell registers it
// (the executable's module) and unregisters it (a null module handle).
#include "window_fixture.h"

namespace {

using WindowClass = WindowFixture;

TEST_F(WindowClass, RegisteringTheSameNameAgainFails) {
  WNDCLASSW again{};
  again.lpfnWndProc = RecordTopMessage;
  again.hInstance = instance();
  again.lpszClassName = kTopClass;

  EXPECT_EQ(RegisterClassW(&again), 0);
  EXPECT_NE(CreateTop(), nullptr) << "the first registration still stands";
}

TEST_F(WindowClass, UnregisterFailsWhileAWindowOfTheClassLives) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);

  SetLastError(0);
  EXPECT_EQ(UnregisterClassW(kTopClass, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  EXPECT_NE(CreateTop(), nullptr) << "the class survives the refused unregistration";
}

// The last window still counts for its class while it hears its own
// WM_DESTROY and WM_NCDESTROY; only once DestroyWindow has returned is the
// class free to go.
TEST_F(WindowClass, UnregisterFailsInsideTheLastWindowsDestructionMessages) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  Recorder().unregister_inside_top_destruction = kTopClass;

  ASSERT_NE(DestroyWindow(top), 0);
  EXPECT_EQ(Recorder().unregister_at_destroy, FALSE);
  EXPECT_EQ(Recorder().unregister_error_at_destroy, static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  EXPECT_EQ(Recorder().unregister_at_ncdestroy, FALSE);
  EXPECT_EQ(Recorder().unregister_error_at_ncdestroy,
            static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  EXPECT_NE(UnregisterClassW(kTopClass, nullptr), 0);
}

TEST_F(WindowClass, UnregisterSucceedsOnceTheLastWindowIsGoneAndOnlyOnce) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);
  ASSERT_NE(DestroyWindow(top), 0);

  EXPECT_NE(UnregisterClassW(kTopClass, nullptr), 0);
  EXPECT_EQ(UnregisterClassW(kTopClass, nullptr), 0);
  EXPECT_EQ(CreateTop(), nullptr) << "no class left to create from";

  WNDCLASSW again{};
  again.lpfnWndProc = RecordTopMessage;
  again.hInstance = instance();
  again.lpszClassName = kTopClass;
  EXPECT_NE(RegisterClassW(&again), 0) << "the name is free again";
}

TEST_F(WindowClass, UnregisterOfAnUnknownClassFails) {
  EXPECT_EQ(UnregisterClassW(L"QuorvellContractNeverRegistered", nullptr), 0);
}

}  // namespace
