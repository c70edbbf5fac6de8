/*
 * Gives each test a freshly reset simulation with one registered class whose procedure runs a
 * per-message answer if the test set one, and DefWindowProcW otherwise. SetUp resets, clears
 * answers, registers the class, then clears the call log, so tests see none of the set-up calls.
 */
#include "sim_fixture.h"

std::map<UINT, MessageAnswer>& SimTest::Answers() {
  static std::map<UINT, MessageAnswer> answers;
  return answers;
}

// A later answer for the same message replaces the earlier one.
void SimTest::Answer(UINT message, MessageAnswer answer) { Answers()[message] = std::move(answer); }

LRESULT CALLBACK SimTest::TestProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto found = Answers().find(message);
  if (found != Answers().end()) {
    return found->second(window, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void SimTest::SetUp() {
  win32sim::Reset();
  Answers().clear();
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &SimTest::TestProcedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kTestClass;
  ASSERT_NE(RegisterClassW(&window_class), 0);
  win32sim::ClearCallLog();
}

void SimTest::TearDown() { Answers().clear(); }

// Width and height come from the rect, so the default {10, 10, 650, 490} gives 640 by 480.
HWND SimTest::CreateTop(RECT rect, DWORD style, void* create_params) {
  return CreateWindowExW(0, kTestClass, L"top", style, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                         GetModuleHandleW(nullptr), create_params);
}

HWND SimTest::CreateChild(HWND parent, RECT rect, DWORD style) {
  return CreateWindowExW(0, kTestClass, L"child", style, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}
