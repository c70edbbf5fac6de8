// The run-time lookup the shell makes for per-monitor non-client scaling, and
// the module handle and cursor it registers its class with.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(ModuleLookup, User32ExportsNonClientDpiScaling) {
  EXPECT_NE(GetModuleHandleW(nullptr), nullptr);

  HMODULE user32 = LoadLibraryA("User32.dll");
  ASSERT_NE(user32, nullptr);
  EXPECT_NE(GetProcAddress(user32, "EnableNonClientDpiScaling"), nullptr);
  EXPECT_EQ(GetProcAddress(user32, "QuorvellNoSuchEntry"), nullptr);
  EXPECT_NE(FreeLibrary(user32), 0);
}

TEST(ModuleLookup, ArrowCursorIsASystemResource) {
  EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
}

TEST(ModuleLookup, MissingLibraryIsNull) {
  EXPECT_EQ(LoadLibraryA("quorvell_no_such_library.dll"), nullptr);
}

}  // namespace
