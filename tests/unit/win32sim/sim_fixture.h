// A fresh simulation per test, one registered window class whose procedure
// answers as the test asks (default processing otherwise), and helpers to
// make windows of it.
#ifndef QUORVELL_TESTS_UNIT_WIN32SIM_SIM_FIXTURE_H_
#define QUORVELL_TESTS_UNIT_WIN32SIM_SIM_FIXTURE_H_

#include <gtest/gtest.h>
#include <windows.h>
#include <win32sim/win32sim.h>

#include <functional>
#include <map>

inline constexpr wchar_t kTestClass[] = L"Win32SimTestWindow";

// What the test class's procedure does with a message instead of passing it
// to DefWindowProcW.
using MessageAnswer = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A hidden WS_OVERLAPPEDWINDOW window at {10, 10, 650, 490} unless told
  // otherwise.
  HWND CreateTop(RECT rect = RECT{10, 10, 650, 490}, DWORD style = WS_OVERLAPPEDWINDOW,
                 void* create_params = nullptr);
  HWND CreateChild(HWND parent, RECT rect = RECT{0, 0, 50, 50}, DWORD style = WS_CHILD | WS_VISIBLE);

  // Makes the procedure answer message itself.
  static void Answer(UINT message, MessageAnswer answer);

  static LRESULT CALLBACK TestProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  static std::map<UINT, MessageAnswer>& Answers();
};

#endif  // QUORVELL_TESTS_UNIT_WIN32SIM_SIM_FIXTURE_H_
