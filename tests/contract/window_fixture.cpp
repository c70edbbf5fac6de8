/*
 * Gives every test its own registered classes and an empty message log: SetUp registers the two
 * recording classes under the executable's module, every window made through CreateTop or
 * CreateChild is kept by Track, and TearDown destroys those windows before unregistering the
 * classes, which UnregisterClassW refuses while a window of them lives.
 */
#include "window_fixture.h"

void WindowFixture::SetUp() {
  instance_ = GetModuleHandleW(nullptr);
  Recorder() = RecorderSettings{};

  WNDCLASSW top{};
  top.style = CS_HREDRAW | CS_VREDRAW;
  top.lpfnWndProc = RecordTopMessage;
  top.hInstance = instance_;
  top.lpszClassName = kTopClass;
  ASSERT_NE(RegisterClassW(&top), 0);

  WNDCLASSW child{};
  child.lpfnWndProc = RecordChildMessage;
  child.hInstance = instance_;
  child.lpszClassName = kChildClass;
  ASSERT_NE(RegisterClassW(&child), 0);

  MessageLog().clear();
}

void WindowFixture::TearDown() {
  // Later windows may be children of earlier ones; destroying in reverse keeps
  // every DestroyWindow aimed at a window that still exists.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (IsWindow(*it)) DestroyWindow(*it);
  }
  windows_.clear();
  // Reset only after the windows are gone, so hooks a test armed still act during this
  // destruction.
  Recorder() = RecorderSettings{};
  // Results are ignored, so a class a test already unregistered does no harm here.
  UnregisterClassW(kTopClass, nullptr);
  UnregisterClassW(kChildClass, nullptr);
  MessageLog().clear();
}

HWND WindowFixture::CreateTop(void* create_params) {
  return Track(CreateWindowExW(0, kTopClass, L"contract", WS_OVERLAPPEDWINDOW, kTopRect.left,
                               kTopRect.top, kTopRect.right - kTopRect.left,
                               kTopRect.bottom - kTopRect.top, nullptr, nullptr, instance_,
                               create_params));
}

HWND WindowFixture::CreateChild(HWND parent, int width, int height) {
  return Track(CreateWindowExW(0, kChildClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                               parent, nullptr, instance_, nullptr));
}

HWND WindowFixture::Track(HWND window) {
  // A failed creation returns null and is not kept.
  if (window) windows_.push_back(window);
  return window;
}
