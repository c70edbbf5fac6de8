#include "flutter_window.h"

#include <optional>
#include <utility>

#include "register_all_plugins.h"

FlutterWindow::FlutterWindow(const EngineProject& project)
    : engine_project_(project) {}

FlutterWindow::~FlutterWindow() {
  // reset() stores null before it destroys the controller, so a message that
  // arrives meanwhile finds no controller.
  view_controller_.reset();
}

bool FlutterWindow::OnCreated() {
  if (!Win32Window::OnCreated()) {
    return false;
  }

  // The client area of the window just created at its scaled size, not the
  // size given to Open.
  RECT frame = ClientRect();
  auto view_controller = std::make_unique<flutter::FlutterViewController>(
      frame.right - frame.left, frame.bottom - frame.top, engine_project_);
  // The move stores the new controller before it destroys an earlier one.
  view_controller_ = std::move(view_controller);

  // A controller without engine or view stays until this object goes.
  if (!view_controller_->AttachedEngine()) {
    return false;
  }
  if (!view_controller_->AttachedView()) {
    return false;
  }

  RegisterAllPlugins(view_controller_->AttachedEngine());
  EmbedChild(view_controller_->AttachedView()->GetNativeWindow());

  // The window stays hidden until the engine has something to show: the
  // frame requested below.
  view_controller_->AttachedEngine()->CallOnNextFrame(
      [this]() { ShowOnFirstFrame(); });
  view_controller_->RequestFrame();
  return true;
}

void FlutterWindow::OnDestroying() {
  // reset() stores null before it destroys the controller, so a message that
  // arrives meanwhile finds no controller.
  view_controller_.reset();
  Win32Window::OnDestroying();
}

LRESULT FlutterWindow::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) noexcept {
  if (view_controller_) {
    std::optional<LRESULT> result =
        view_controller_->OfferWindowMessage(window, message, wparam, lparam);
    if (result) {
      return *result;
    }
  }

  if (message == WM_FONTCHANGE && view_controller_ &&
      view_controller_->AttachedEngine()) {
    view_controller_->AttachedEngine()->ReloadFonts();
  }

  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void FlutterWindow::ShowOnFirstFrame() { ShowNormal(); }
