// The shell's top-level window: hosts the engine's view, offers every
// message to the engine first, and shows itself at the first frame.
#ifndef QUORVELL_SHELL_FLUTTER_WINDOW_H_
#define QUORVELL_SHELL_FLUTTER_WINDOW_H_

#include <windows.h>

#include <memory>

#include "engine_project.h"
#include "flutter_view_controller.h"
#include "win32_window.h"

class FlutterWindow : public Win32Window {
 public:
  // Keeps its own copy of project; the caller's may change or go afterwards.
  explicit FlutterWindow(const EngineProject& project);
  ~FlutterWindow() override;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam,
                        LPARAM lparam) noexcept override;
  bool OnCreated() override;
  void OnDestroying() override;

 private:
  void ShowOnFirstFrame();

  EngineProject engine_project_;
  std::unique_ptr<flutter::FlutterViewController> view_controller_;
};

#endif  // QUORVELL_SHELL_FLUTTER_WINDOW_H_
