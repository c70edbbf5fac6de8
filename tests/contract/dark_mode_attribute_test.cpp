// The immersive dark mode attribute the shell sets on its frame. The shell
// ignores the result; the contract is that a live window accepts it either way.
#include "window_fixture.h"

#include <dwmapi.h>

namespace {

// Not every SDK header names attribute 20.
constexpr DWORD kUseImmersiveDarkMode = 20;

using DarkModeAttribute = WindowFixture;

TEST_F(DarkModeAttribute, LiveWindowAcceptsBothValues) {
  HWND top = CreateTop();
  ASSERT_NE(top, nullptr);

  for (BOOL dark : {TRUE, FALSE}) {
    EXPECT_EQ(DwmSetWindowAttribute(top, kUseImmersiveDarkMode, &dark, sizeof dark), S_OK)
        << "dark " << dark;
  }
}

}  // namespace
