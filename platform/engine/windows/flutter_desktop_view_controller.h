// A view controller owns its engine and its view; the view goes first, as it
// presents frames to the engine.
#ifndef QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_VIEW_CONTROLLER_H_
#define QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_VIEW_CONTROLLER_H_

#include <memory>

#include "flutter_desktop_engine.h"
#include "flutter_desktop_view.h"

struct FlutterDesktopViewController {
  FlutterDesktopViewController(std::unique_ptr<FlutterDesktopEngine> engine,
                               std::unique_ptr<FlutterDesktopView> view)
      : engine(std::move(engine)), view(std::move(view)) {}

  const std::unique_ptr<FlutterDesktopEngine> engine;
  const std::unique_ptr<FlutterDesktopView> view;
};

#endif  // QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_VIEW_CONTROLLER_H_
