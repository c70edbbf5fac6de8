#pragma once

#include "recording_window_proc.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

inline constexpr wchar_t kTopClass[] = L"QuorvellContractTop";
inline constexpr wchar_t kChildClass[] = L"QuorvellContractChild";

// The top window's place and size as the tests create it.
inline constexpr RECT kTopRect = {10, 10, 650, 490};

// Registers the two recording classes, hands out windows and destroys whatever
// a test leaves behind, so every test starts with no window and an empty log.
class WindowFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A hidden WS_OVERLAPPEDWINDOW window at kTopRect, as the shell creates its own.
  HWND CreateTop(void* create_params = nullptr);
  // A visible WS_CHILD window of the given parent.
  HWND CreateChild(HWND parent, int width = 50, int height = 50);

  HINSTANCE instance() const { return instance_; }

 private:
  HWND Track(HWND window);

  HINSTANCE instance_ = nullptr;
  std::vector<HWND> windows_;
};
