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

  EXPECT_EQ(UnregisterClassW(kTopClass, nullptr), 0);
  EXPECT_NE(CreateTop(), nullptr) << "the class survives the refused unregistration";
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
