#include "flutter_view_controller.h"

#include <iostream>

namespace flutter {

FlutterViewController::FlutterViewController(int width, int height,
                                             const EngineProject& project)
    : engine_(new FlutterEngine(project)) {
  controller_ =
      FlutterDesktopViewControllerCreate(width, height, engine_->engine_);
  if (!controller_) {
    std::cerr << "Failed to create view controller." << std::endl;
    // Whatever the outcome, the engine was taken over: a failed creation has
    // already shut it down, so the engine object must not reach it again.
    engine_->engine_ = nullptr;
    return;
  }
  view_ = std::make_unique<FlutterView>(
      FlutterDesktopViewControllerGetView(controller_));
}

FlutterViewController::~FlutterViewController() {
  if (controller_) {
    // Ends the view and the engine; the objects wrapping them go afterwards.
    FlutterDesktopViewControllerDestroy(controller_);
  }
}

std::optional<LRESULT> FlutterViewController::OfferWindowMessage(
    HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!controller_) {
    return std::nullopt;
  }
  LRESULT result = 0;
  if (FlutterDesktopViewControllerHandleTopLevelWindowProc(
          controller_, window, message, wparam, lparam, &result)) {
    return result;
  }
  return std::nullopt;
}

void FlutterViewController::RequestFrame() {
  if (controller_) {
    FlutterDesktopViewControllerForceRedraw(controller_);
  }
}

}  // namespace flutter
