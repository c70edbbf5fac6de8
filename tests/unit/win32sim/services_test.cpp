// Modules, console, COM, the DWM attribute and the runtime's streams: the
// states the shell's start-up branches on.
#include <gtest/gtest.h>
#include <dwmapi.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>
#include <win32sim/win32sim.h>

#include <string>
#include <vector>

#include "sequence_compare.h"
#include "sim_fixture.h"

namespace {

using Services = SimTest;

// A null module name gives the executable, a library loaded by name yields entries that act on
// windows, unknown entries and libraries fail with their own errors, and FreeLibrary undoes the
// load's reference.
TEST_F(Services, User32LoadsByAnyCaseAndItsEntryRecordsItsCall) {
  const HWND window = CreateTop();
  EXPECT_EQ(GetModuleHandleW(nullptr), win32sim::ExecutableModule());

  const HMODULE user32 = LoadLibraryA("USER32.dll");
  ASSERT_NE(user32, nullptr);
  using Entry = BOOL(WINAPI*)(HWND);
  auto entry = reinterpret_cast<Entry>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  ASSERT_NE(entry, nullptr);
  // Calling through the pointer sets the window's flag, so the entry does its work and is not
  // merely resolved.
  EXPECT_TRUE(entry(window));
  EXPECT_TRUE(win32sim::Window(window)->non_client_dpi_scaling);
  EXPECT_EQ(GetProcAddress(user32, "NoSuchEntry"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_EQ(win32sim::LoadedLibraryReferences(), 1);
  EXPECT_TRUE(FreeLibrary(user32));
  EXPECT_EQ(win32sim::LoadedLibraryReferences(), 0);
  EXPECT_EQ(LoadLibraryA("missing.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

  // The log names the module handle user32 and the window hwnd1, and records the failed lookup and
  // failed load as well.
  EXPECT_SEQUENCE((std::vector<std::string>{R"(LoadLibraryA("USER32.dll"))",
                                            R"(GetProcAddress(user32, "EnableNonClientDpiScaling"))",
                                            "EnableNonClientDpiScaling(hwnd1)",
                                            R"(GetProcAddress(user32, "NoSuchEntry"))",
                                            R"(LoadLibraryA("missing.dll"))"}),
                  win32sim::CallsNamed({"LoadLibraryA", "GetProcAddress", "EnableNonClientDpiScaling"}));
}

// Resources come from the module passed: icon 101 loads from the executable, and a second load
// returns the same handle, while cursor 32512 loads only with a null module.
TEST_F(Services, IconAndCursorComeFromTheirOwnModules) {
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101));
  EXPECT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101)), icon) << "shared";
  EXPECT_EQ(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(102)), nullptr);
  EXPECT_NE(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)), nullptr);
  EXPECT_EQ(LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(32512)), nullptr);
}

// Without a parent console, attaching fails; the first AllocConsole succeeds and a second gets
// ERROR_ACCESS_DENIED.
TEST_F(Services, ConsoleIsAttachedOrAllocatedOnlyOnce) {
  EXPECT_FALSE(AttachConsole(ATTACH_PARENT_PROCESS));
  EXPECT_FALSE(win32sim::HasConsole());
  EXPECT_TRUE(AllocConsole());
  EXPECT_FALSE(AllocConsole());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  // Reset drops the console allocated above, so the parent-console half starts with none.
  win32sim::Reset();
  win32sim::SetParentConsole(true);
  win32sim::SetDebuggerPresent(true);
  EXPECT_TRUE(AttachConsole(ATTACH_PARENT_PROCESS));
  EXPECT_TRUE(win32sim::HasConsole());
  EXPECT_TRUE(IsDebuggerPresent());
  // Attaching already gave a console, so allocating another fails.
  EXPECT_FALSE(AllocConsole());
}

// A repeat apartment-threaded init returns S_FALSE and counts; a switch to multithreaded returns
// RPC_E_CHANGED_MODE and does not, so depth is 2 and two CoUninitialize calls bring it to 0.
TEST_F(Services, ComReportsAnApartmentAlreadyThereAndCountsUninitialisation) {
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  EXPECT_EQ(win32sim::ComInitializeDepth(), 2);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(win32sim::ComInitializeDepth(), 0);
}

// Attribute 20 set on one window is stored as 1 only for that window; a 2-byte size gives
// E_INVALIDARG and an unknown handle gives E_HANDLE.
TEST_F(Services, DarkModeAttributeIsKeptPerWindowUnlessRefused) {
  const HWND first = CreateTop();
  const HWND second = CreateTop();
  const BOOL dark = TRUE;
  EXPECT_EQ(DwmSetWindowAttribute(first, 20, &dark, sizeof dark), S_OK);
  EXPECT_EQ(win32sim::DwmAttribute(first, 20), std::optional<DWORD>(1));
  EXPECT_EQ(win32sim::DwmAttribute(second, 20), std::nullopt);
  EXPECT_EQ(DwmSetWindowAttribute(second, 20, &dark, 2), E_INVALIDARG);
  EXPECT_EQ(DwmSetWindowAttribute(reinterpret_cast<HWND>(0x77), 20, &dark, sizeof dark), E_HANDLE);

  // The armed fault fails the next set, and the value stored earlier stays as it was.
  win32sim::InjectFault(win32sim::Fault::kDwmSetWindowAttribute, 1);
  const BOOL light = FALSE;
  EXPECT_TRUE(FAILED(DwmSetWindowAttribute(first, 20, &light, sizeof light)));
  EXPECT_EQ(win32sim::DwmAttribute(first, 20), std::optional<DWORD>(1)) << "a refusal stores nothing";
}

// With only the stderr reopen armed to fail, reopening stdout still succeeds and returns stdout;
// _dup2 then copies stdout's descriptor, 1 in the log, onto 2.
TEST_F(Services, StreamReopeningIsRecordedAndFailsPerStream) {
  win32sim::InjectFault(win32sim::Fault::kReopenStderr, 1);
  FILE* reopened = nullptr;
  EXPECT_EQ(freopen_s(&reopened, "CONOUT$", "w", stdout), 0);
  EXPECT_EQ(reopened, stdout);
  EXPECT_NE(freopen_s(&reopened, "CONOUT$", "w", stderr), 0);
  EXPECT_EQ(_dup2(_fileno(stdout), 2), 0);

  EXPECT_SEQUENCE((std::vector<std::string>{R"(freopen_s(ptr, "CONOUT$", "w", stdout))",
                                            R"(freopen_s(ptr, "CONOUT$", "w", stderr))",
                                            "_fileno(stdout)", "_dup2(1, 2)"}),
                  win32sim::CallsNamed({"freopen_s", "_fileno", "_dup2"}));
}

}  // namespace
