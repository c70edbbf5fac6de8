// The embedding's C interface, recorded into the simulation's call log and
// answered from the knobs in fake_engine.h.
#include <win32sim/call_log.h>
#include <win32sim/state.h>

#include <memory>
#include <string>

#include "fake_engine_state.h"
#include "flutter_windows.h"

using fake_engine::ReportMisuse;
using fake_engine::State;
using fake_engine::TheState;

namespace {

// Class names of the two windows that each view gets, registered by RegisterWindowClasses.
constexpr wchar_t kViewClass[] = L"FAKE_ENGINE_VIEW";
constexpr wchar_t kParkingClass[] = L"FAKE_ENGINE_PARKING";

// Entries are built only while the log is on, so that a benchmark with the
// log off counts no allocation of the embedding's.
template <typename MakeEntry>
void LogCall(MakeEntry make_entry) {
  // make_entry runs only here, so nothing of the entry is formatted while the log is off.
  if (win32sim::CallLogEnabled()) {
    win32sim::Record(make_entry());
  }
}

std::string Quoted(const char* text) { return win32sim::FormatString(text); }
std::string Quoted(const wchar_t* text) { return win32sim::FormatString(text); }

std::string FunctionPointer(FlutterDesktopOnNextFrameCallback callback) {
  return win32sim::FormatPointer(reinterpret_cast<const void*>(callback));
}

// The live engine behind a handle, or null after reporting the misuse.
FlutterDesktopEngine* LiveEngine(FlutterDesktopEngineRef engine,
                                 const char* call) {
  // Ended handles stay in the list until Reset, so a stale handle is told apart from one the
  // embedding never made; a null handle counts as unknown.
  for (const auto& known : TheState().engines) {
    if (known.get() == engine) {
      if (!known->live) {
        ReportMisuse(std::string(call) + " with ended " + known->name);
        return nullptr;
      }
      return known.get();
    }
  }
  ReportMisuse(std::string(call) + " with unknown engine " +
               win32sim::FormatPointer(engine));
  return nullptr;
}

// The same search as LiveEngine, over view controllers, reporting destroyed ones rather than ended
// ones.
FlutterDesktopViewController* LiveController(
    FlutterDesktopViewControllerRef controller, const char* call) {
  for (const auto& known : TheState().controllers) {
    if (known.get() == controller) {
      if (!known->live) {
        ReportMisuse(std::string(call) + " with destroyed " + known->name);
        return nullptr;
      }
      return known.get();
    }
  }
  ReportMisuse(std::string(call) + " with unknown view controller " +
               win32sim::FormatPointer(controller));
  return nullptr;
}

// The same search over views; a view is ended only together with its controller.
FlutterDesktopView* LiveView(FlutterDesktopViewRef view, const char* call) {
  for (const auto& known : TheState().views) {
    if (known.get() == view) {
      if (!known->live) {
        ReportMisuse(std::string(call) + " with ended " + known->name);
        return nullptr;
      }
      return known.get();
    }
  }
  ReportMisuse(std::string(call) + " with unknown view " +
               win32sim::FormatPointer(view));
  return nullptr;
}

void RegisterWindowClasses() {
  State& state = TheState();
  // Reset clears this flag with the rest of the State, so the classes are registered again for the
  // first view made after it.
  if (state.window_classes_registered) {
    return;
  }
  WNDCLASSW view_class{};
  // DefWindowProcW is the procedure, so these windows react to nothing of their own.
  view_class.lpfnWndProc = DefWindowProcW;
  view_class.hInstance = GetModuleHandleW(nullptr);
  view_class.lpszClassName = kViewClass;
  RegisterClassW(&view_class);
  WNDCLASSW parking_class{};
  parking_class.lpfnWndProc = DefWindowProcW;
  parking_class.hInstance = GetModuleHandleW(nullptr);
  parking_class.lpszClassName = kParkingClass;
  RegisterClassW(&parking_class);
  state.window_classes_registered = true;
}

// The view window is a visible child of a hidden parking window, so it shows
// only once the shell has adopted it into a window that is shown.
std::unique_ptr<FlutterDesktopView> MakeView(int width, int height) {
  // Keeps the class registration and both CreateWindowExW calls out of the call log, so the log
  // shows only what the shell does to the view window.
  win32sim::ScopedUnrecorded unrecorded;
  RegisterWindowClasses();
  auto view = std::make_unique<FlutterDesktopView>();
  // Without WS_VISIBLE and with a zero size, this window is never shown.
  view->parking_window =
      CreateWindowExW(0, kParkingClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  // Visible itself but under a hidden parent; width and height are those passed to
  // FlutterDesktopViewControllerCreate, for example 1264 by 681.
  view->window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0,
                                 0, width, height, view->parking_window,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
  return view;
}

void EndView(FlutterDesktopView& view) {
  // Also unrecorded, so the destruction of the embedding's windows does not show in the log.
  win32sim::ScopedUnrecorded unrecorded;
  // The view window is destroyed first and by its own handle, since by now the shell may have
  // moved it out from under the parking window.
  DestroyWindow(view.window);
  DestroyWindow(view.parking_window);
  view.live = false;
}

}  // namespace

FlutterDesktopEngineRef FlutterDesktopEngineCreate(
    const FlutterDesktopEngineProperties* properties) {
  // A null block is logged in its own form and reported, and it leaves no EngineStart behind.
  if (!properties) {
    LogCall([&] { return std::string("FlutterDesktopEngineCreate(null)"); });
    ReportMisuse("FlutterDesktopEngineCreate without properties");
    return nullptr;
  }
  State& state = TheState();

  fake_engine::EngineStart start;
  // Null strings are recorded as empty ones so that EngineStart always holds strings; the misuse
  // itself is reported further down.
  start.assets_folder =
      properties->assets_folder ? properties->assets_folder : L"";
  start.icu_data_file =
      properties->icu_data_file ? properties->icu_data_file : L"";
  start.program_library =
      properties->program_library ? properties->program_library : L"";
  start.entry_name = properties->entry_name ? properties->entry_name : "";
  start.entry_argument_count = properties->entry_argument_count;
  // Kept apart from the vector, since an empty vector cannot tell a null array from one with no
  // strings.
  start.entry_arguments_null = properties->entry_arguments == nullptr;
  start.engine_option_1 = properties->engine_option_1;
  start.engine_option_2 = properties->engine_option_2;

  std::string arguments = "null";
  if (properties->entry_arguments) {
    arguments = "{";
    // The loop trusts the count: a count of 0 or below reads nothing, even from a non-null array.
    for (int index = 0; index < properties->entry_argument_count; ++index) {
      const char* argument = properties->entry_arguments[index];
      // A null element is stored as an empty string.
      start.entry_arguments.push_back(argument ? argument : "");
      // The separator goes before every element but the first, which gives {"a", "b"}.
      arguments += (index ? ", " : "") + Quoted(argument);
    }
    arguments += "}";
  }
  LogCall([&] {
    return std::string(
        "FlutterDesktopEngineCreate({" + Quoted(properties->assets_folder) +
        ", " + Quoted(properties->icu_data_file) + ", " +
        Quoted(properties->program_library) + ", " +
        Quoted(properties->entry_name) + ", " +
        std::to_string(properties->entry_argument_count) + ", " + arguments +
        ", " + std::to_string(properties->engine_option_1) + ", " +
        std::to_string(properties->engine_option_2) + "})");
  });
  // Recorded before the misuse checks and the failure knob, so failed and misused starts appear in
  // EngineStarts too.
  state.engine_starts.push_back(start);

  // Reported, but creation carries on with the null fields.
  if (!properties->assets_folder || !properties->icu_data_file ||
      !properties->program_library || !properties->entry_name) {
    ReportMisuse("FlutterDesktopEngineCreate with a null path or entry name");
  }
  // In this case the loop above read nothing, so entry_arguments is empty while
  // entry_argument_count keeps the count.
  if (properties->entry_argument_count > 0 && !properties->entry_arguments) {
    ReportMisuse("FlutterDesktopEngineCreate with a count but no arguments");
  }

  // No engine is made, so the numbering does not advance: after one failure the next engine is
  // still engine1.
  if (state.fail_engine_creation) {
    return nullptr;
  }
  auto engine = std::make_unique<FlutterDesktopEngine>();
  // Numbered from every engine made since Reset, ended ones included: the third start that
  // succeeds is engine3.
  engine->name = "engine" + std::to_string(state.engines.size() + 1);
  win32sim::NamePointer(engine.get(), engine->name);
  state.engines.push_back(std::move(engine));
  return state.engines.back().get();
}

FlutterDesktopViewControllerRef FlutterDesktopViewControllerCreate(
    int width, int height, FlutterDesktopEngineRef engine_ref) {
  // Logged before any check, so refused and misused calls still show in the log.
  LogCall([&] {
    return std::string("FlutterDesktopViewControllerCreate(" +
                       std::to_string(width) + ", " + std::to_string(height) +
                       ", " + win32sim::FormatPointer(engine_ref) + ")");
  });
  State& state = TheState();
  // Not a misuse: a null engine is what the client classes pass after a failed engine start.
  if (!engine_ref) {
    // Nothing to take over and nothing to run a view on.
    return nullptr;
  }
  FlutterDesktopEngine* engine =
      LiveEngine(engine_ref, "FlutterDesktopViewControllerCreate");
  if (!engine) {
    return nullptr;
  }
  // A second take-over is refused without changing the engine, which stays live with its first
  // controller.
  if (engine->taken_over) {
    ReportMisuse("FlutterDesktopViewControllerCreate with " + engine->name +
                 ", already taken over");
    return nullptr;
  }
  // Set before the failure knob, so an engine whose view controller failed still counts as taken
  // over.
  engine->taken_over = true;

  if (state.fail_view_controller_creation) {
    // The engine ends, as the interface declares, and no controller or view is made; later calls
    // with this engine report it as ended.
    engine->live = false;
    return nullptr;
  }

  std::unique_ptr<FlutterDesktopView> view = MakeView(width, height);
  // The first view since Reset is named view1, with view1_hwnd and view1_parking for its windows.
  view->name = "view" + std::to_string(state.views.size() + 1);
  win32sim::NamePointer(view.get(), view->name);
  win32sim::NamePointer(view->window, view->name + "_hwnd");
  win32sim::NamePointer(view->parking_window, view->name + "_parking");
  // Kept after the view ends, so ViewWindow still answers with this handle.
  state.last_view_window = view->window;

  auto controller = std::make_unique<FlutterDesktopViewController>();
  controller->name =
      "controller" + std::to_string(state.controllers.size() + 1);
  win32sim::NamePointer(controller.get(), controller->name);
  controller->engine = engine;
  controller->view = view.get();

  // controller->view points at the object this unique_ptr keeps, so it stays valid as the views
  // vector grows.
  state.views.push_back(std::move(view));
  state.controllers.push_back(std::move(controller));
  return state.controllers.back().get();
}

void FlutterDesktopViewControllerDestroy(
    FlutterDesktopViewControllerRef controller_ref) {
  LogCall([&] {
    return std::string("FlutterDesktopViewControllerDestroy(" +
                       win32sim::FormatPointer(controller_ref) + ")");
  });
  // An unknown or already destroyed controller is reported, and nothing is ended.
  FlutterDesktopViewController* controller =
      LiveController(controller_ref, "FlutterDesktopViewControllerDestroy");
  if (!controller) {
    return;
  }
  State& state = TheState();
  // Runs while the controller, view and engine are still live, so embedding calls made from the
  // hook pass the liveness checks.
  if (state.on_view_controller_destroy) {
    state.on_view_controller_destroy();
  }
  // The view windows go first, then the engine the controller took over, then the controller
  // itself; the entries stay in their lists, so any later use is reported as misuse.
  EndView(*controller->view);
  controller->engine->live = false;
  controller->live = false;
}

FlutterDesktopViewRef FlutterDesktopViewControllerGetView(
    FlutterDesktopViewControllerRef controller_ref) {
  LogCall([&] {
    return std::string("FlutterDesktopViewControllerGetView(" +
                       win32sim::FormatPointer(controller_ref) + ")");
  });
  FlutterDesktopViewController* controller =
      LiveController(controller_ref, "FlutterDesktopViewControllerGetView");
  // Returns the same view on every call for a given controller.
  return controller ? controller->view : nullptr;
}

bool FlutterDesktopViewControllerHandleTopLevelWindowProc(
    FlutterDesktopViewControllerRef controller_ref, HWND window, UINT message,
    WPARAM wparam, LPARAM lparam, LRESULT* result) {
  LogCall([&] {
    return std::string(
        "FlutterDesktopViewControllerHandleTopLevelWindowProc(" +
        win32sim::FormatPointer(controller_ref) + ", " +
        win32sim::FormatHandle(window) + ", " +
        win32sim::FormatMessageName(message) + ", " +
        win32sim::FormatMessageArguments(message, wparam, lparam) + ", " +
        win32sim::FormatPointer(result) + ")");
  });
  // The call has already been logged above, even when the controller is refused here.
  if (!LiveController(controller_ref,
                      "FlutterDesktopViewControllerHandleTopLevelWindowProc")) {
    return false;
  }
  // Reported and treated as unhandled, so nothing is written.
  if (!result) {
    ReportMisuse(
        "FlutterDesktopViewControllerHandleTopLevelWindowProc without "
        "a result");
    return false;
  }
  State& state = TheState();
  // Only messages that pass both checks are offered, and only while the log is on.
  if (win32sim::CallLogEnabled()) {
    state.offers.push_back({window, message, wparam, lparam});
  }
  auto handled = state.handled_messages.find(message);
  // An unhandled message leaves *result as the caller set it.
  if (handled == state.handled_messages.end()) {
    return false;
  }
  *result = handled->second;
  return true;
}

void FlutterDesktopViewControllerForceRedraw(
    FlutterDesktopViewControllerRef controller_ref) {
  LogCall([&] {
    return std::string("FlutterDesktopViewControllerForceRedraw(" +
                       win32sim::FormatPointer(controller_ref) + ")");
  });
  FlutterDesktopViewController* controller =
      LiveController(controller_ref, "FlutterDesktopViewControllerForceRedraw");
  // Only marks a frame pending; several requests before PresentFrame still give one frame.
  if (controller) {
    controller->frame_pending = true;
  }
}

void FlutterDesktopEngineReloadSystemFonts(FlutterDesktopEngineRef engine) {
  LogCall([&] {
    return std::string("FlutterDesktopEngineReloadSystemFonts(" +
                       win32sim::FormatPointer(engine) + ")");
  });
  // Only checks the handle; fonts have no effect here.
  LiveEngine(engine, "FlutterDesktopEngineReloadSystemFonts");
}

void FlutterDesktopEngineSetNextFrameCallback(
    FlutterDesktopEngineRef engine_ref,
    FlutterDesktopOnNextFrameCallback callback, void* user_data) {
  LogCall([&] {
    return std::string("FlutterDesktopEngineSetNextFrameCallback(" +
                       win32sim::FormatPointer(engine_ref) + ", " +
                       FunctionPointer(callback) + ", " +
                       win32sim::FormatPointer(user_data) + ")");
  });
  FlutterDesktopEngine* engine =
      LiveEngine(engine_ref, "FlutterDesktopEngineSetNextFrameCallback");
  // Replaces any earlier callback; a null callback leaves nothing for PresentFrame to run.
  if (engine) {
    engine->next_frame_callback = callback;
    engine->next_frame_user_data = user_data;
  }
}

FlutterDesktopPluginRegistrarRef FlutterDesktopEngineGetPluginRegistrar(
    FlutterDesktopEngineRef engine, const char* plugin_name) {
  LogCall([&] {
    return std::string("FlutterDesktopEngineGetPluginRegistrar(" +
                       win32sim::FormatPointer(engine) + ", " +
                       Quoted(plugin_name) + ")");
  });
  // The engine is checked first, so a null name with a bad engine reports only the engine.
  if (!LiveEngine(engine, "FlutterDesktopEngineGetPluginRegistrar")) {
    return nullptr;
  }
  if (!plugin_name) {
    ReportMisuse("FlutterDesktopEngineGetPluginRegistrar without a name");
    return nullptr;
  }
  // The answer comes from the registrar knob alone, whatever the engine.
  return fake_engine::RegistrarFor(plugin_name);
}

HWND FlutterDesktopViewGetHWND(FlutterDesktopViewRef view_ref) {
  LogCall([&] {
    return std::string("FlutterDesktopViewGetHWND(" +
                       win32sim::FormatPointer(view_ref) + ")");
  });
  FlutterDesktopView* view = LiveView(view_ref, "FlutterDesktopViewGetHWND");
  // Returns the same window, whoever its parent is now.
  return view ? view->window : nullptr;
}

UINT FlutterDesktopGetDpiForMonitor(HMONITOR monitor) {
  LogCall([&] {
    return std::string("FlutterDesktopGetDpiForMonitor(" +
                       win32sim::FormatHandle(monitor) + ")");
  });
  // Answers from the simulated monitors, with no engine needed.
  return win32sim::MonitorDpi(monitor);
}

// Only logged; there are no streams to re-bind.
void FlutterDesktopResyncOutputStreams(void) {
  LogCall([&] { return std::string("FlutterDesktopResyncOutputStreams()"); });
}
