// The embedding's C interface over the stand-in engine, view and view
// controller.
#include "flutter_windows.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine_trace.h"
#include "flutter_desktop_engine.h"
#include "flutter_desktop_plugin_registrar.h"
#include "flutter_desktop_view.h"
#include "flutter_desktop_view_controller.h"
#include "monitor_dpi.h"
#include "plugin_registration_record.h"

// Null properties give null. Otherwise the caller owns the new engine until it passes it to
// FlutterDesktopViewControllerCreate, which takes it over even when that call fails.
FlutterDesktopEngineRef FlutterDesktopEngineCreate(
    const FlutterDesktopEngineProperties* properties) {
  if (properties == nullptr) return nullptr;
  return new FlutterDesktopEngine(*properties);
}

FlutterDesktopViewControllerRef FlutterDesktopViewControllerCreate(
    int width, int height, FlutterDesktopEngineRef engine_ref) {
  // Taken over whatever happens: on failure the engine goes with this scope.
  std::unique_ptr<FlutterDesktopEngine> engine(engine_ref);
  // Every failure path traces the same view-failed entry and returns null.
  if (!engine) {
    AppendToEngineTrace("view-failed");
    return nullptr;
  }
  const std::string missing_input = engine->MissingInput();
  if (!missing_input.empty()) {
    // The client classes only say that the view failed; this says what to
    // fix. Through the C runtime's stream, so that it comes before theirs.
    std::fprintf(stderr, "%s\n", missing_input.c_str());
    // The stream is flushed before returning null. The unique_ptr then destroys the engine on
    // return.
    std::fflush(stderr);
    AppendToEngineTrace("view-failed");
    return nullptr;
  }
  // The view gets a borrowed engine pointer. The engine stays owned here until engine and view
  // move into the controller together.
  std::unique_ptr<FlutterDesktopView> view =
      FlutterDesktopView::Create(width, height, engine.get());
  if (!view) {
    AppendToEngineTrace("view-failed");
    return nullptr;
  }
  // This is traced only after the view exists. For example, width 1280 and height 720 give the
  // entry view 1280 720.
  AppendToEngineTrace("view " + std::to_string(width) + " " +
                      std::to_string(height));
  // The caller owns the controller, which holds the engine and the view, and releases both through
  // FlutterDesktopViewControllerDestroy.
  return new FlutterDesktopViewController(std::move(engine), std::move(view));
}

void FlutterDesktopViewControllerDestroy(
    FlutterDesktopViewControllerRef controller) {
  if (controller == nullptr) return;
  // A null controller is ignored without a trace entry. The destroy entry is traced before the
  // delete, so it comes ahead of anything the controller's destruction appends.
  AppendToEngineTrace("destroy");
  delete controller;
}

FlutterDesktopViewRef FlutterDesktopViewControllerGetView(
    FlutterDesktopViewControllerRef controller) {
  // The controller keeps ownership of the view, so this pointer is good only until the controller
  // is destroyed.
  return controller == nullptr ? nullptr : controller->view.get();
}

bool FlutterDesktopViewControllerHandleTopLevelWindowProc(
    FlutterDesktopViewControllerRef, HWND, UINT, WPARAM, LPARAM, LRESULT*) {
  // The stand-in has no platform channels or text input that would need the
  // top-level window's messages; the host handles all of them.
  return false;
}

void FlutterDesktopViewControllerForceRedraw(
    FlutterDesktopViewControllerRef controller) {
  if (controller == nullptr) return;
  controller->view->ScheduleFrame();
}

void FlutterDesktopEngineReloadSystemFonts(FlutterDesktopEngineRef engine) {
  if (engine == nullptr) return;
  engine->ReloadSystemFonts();
}

void FlutterDesktopEngineSetNextFrameCallback(
    FlutterDesktopEngineRef engine, FlutterDesktopOnNextFrameCallback callback,
    void* user_data) {
  if (engine == nullptr) return;
  engine->SetNextFrameCallback(callback, user_data);
}

FlutterDesktopPluginRegistrarRef FlutterDesktopEngineGetPluginRegistrar(
    FlutterDesktopEngineRef engine, const char* plugin_name) {
  if (engine == nullptr || plugin_name == nullptr) return nullptr;
  return engine->RegistrarFor(plugin_name);
}

HWND FlutterDesktopViewGetHWND(FlutterDesktopViewRef view) {
  return view == nullptr ? nullptr : view->window();
}

UINT FlutterDesktopGetDpiForMonitor(HMONITOR monitor) {
  return MonitorDpi(monitor);
}

void FlutterDesktopResyncOutputStreams(void) { AppendToEngineTrace("resync"); }

void QuorvellEngineRecordPluginRegistration(
    FlutterDesktopPluginRegistrarRef registrar, const char* plugin_name) {
  const std::string name = plugin_name == nullptr ? "" : plugin_name;
  // There are four outcomes. A null registrar gives register Name null. A pointer that IsLive
  // rejects gives register Name unknown, and its name is never read. A live registrar with another
  // name appends that name, e.g. register UrlLauncherWindows Other. A match gives just register
  // Name. A null plugin_name counts as an empty name.
  if (registrar == nullptr) {
    AppendToEngineTrace("register " + name + " null");
  } else if (!FlutterDesktopPluginRegistrar::IsLive(registrar)) {
    AppendToEngineTrace("register " + name + " unknown");
  } else if (registrar->name != name) {
    AppendToEngineTrace("register " + name + " " + registrar->name);
  } else {
    AppendToEngineTrace("register " + name);
  }
}
