/*
 * Implements the test-side knobs and queries of the recording embedding over one process-wide
 * State, which the C interface in flutter_windows_fake.cpp also reads and writes. Most knobs only
 * store a value for the C interface to consult later. RegistrarFor builds registrars on demand.
 * PresentFrame is the frame clock: it clears pending frames and runs next-frame callbacks. Reset
 * swaps in a fresh State, so every handle, knob and observation goes at once.
 */
#include "fake_engine.h"

#include <win32sim/call_log.h>

#include <cstdio>
#include <utility>

#include "fake_engine_state.h"

namespace fake_engine {

State& TheState() {
  // Allocated once and never deleted, so no static destructor ends it and embedding calls made
  // during process exit still find it.
  static State* state = new State();
  return *state;
}

void ReportMisuse(const std::string& what) {
  TheState().misuses.push_back(what);
  win32sim::Record("MISUSE: " + what);
  std::fprintf(stderr, "fake engine: MISUSE: %s\n", what.c_str());
}

// Assigning a fresh State destroys every handle it owned, so pointers the client classes still
// hold from before point at freed memory.
void Reset() { TheState() = State(); }

void FailEngineCreation(bool fail) { TheState().fail_engine_creation = fail; }

void FailViewControllerCreation(bool fail) {
  TheState().fail_view_controller_creation = fail;
}

void HandleTopLevelMessage(UINT message, LRESULT result) {
  // A later call for the same message replaces its result.
  TheState().handled_messages[message] = result;
}

void AnswerRegistrars(RegistrarAnswers answers) {
  TheState().registrar_answers = answers;
}

FlutterDesktopPluginRegistrarRef RegistrarFor(const std::string& name) {
  State& state = TheState();
  // kNull answers before any registrar is made; kSameForAll makes the shared one on the first ask;
  // kDistinctPerName falls through to the map below.
  switch (state.registrar_answers) {
    case RegistrarAnswers::kNull:
      return nullptr;
    case RegistrarAnswers::kSameForAll:
      if (!state.shared_registrar) {
        state.shared_registrar =
            std::make_unique<FlutterDesktopPluginRegistrar>();
        state.shared_registrar->name = "shared";
        win32sim::NamePointer(state.shared_registrar.get(), "registrar:shared");
      }
      return state.shared_registrar.get();
    case RegistrarAnswers::kDistinctPerName:
      break;
  }
  // Keyed by name only, not by engine: the first ask for "audio" makes registrar:audio, and every
  // later ask for "audio", from any engine, returns that same pointer.
  std::unique_ptr<FlutterDesktopPluginRegistrar>& registrar =
      state.registrars[name];
  if (!registrar) {
    registrar = std::make_unique<FlutterDesktopPluginRegistrar>();
    registrar->name = name;
    win32sim::NamePointer(registrar.get(), "registrar:" + name);
  }
  return registrar.get();
}

void KeepNextFrameCallbacks(bool keep) {
  TheState().keep_next_frame_callbacks = keep;
}

void OnViewControllerDestroy(std::function<void()> hook) {
  TheState().on_view_controller_destroy = std::move(hook);
}

bool PresentFrame() {
  State& state = TheState();
  bool presented = false;
  // By index: a callback may make another controller.
  for (std::size_t index = 0; index < state.controllers.size(); ++index) {
    FlutterDesktopViewController* controller = state.controllers[index].get();
    if (!controller->live || !controller->frame_pending) {
      continue;
    }
    // Cleared before the callback runs, so a redraw requested from inside the callback stays
    // pending for the next PresentFrame.
    controller->frame_pending = false;
    presented = true;
    if (win32sim::CallLogEnabled()) {
      win32sim::Record("frame presented by " + controller->name);
    }
    FlutterDesktopEngine* engine = controller->engine;
    FlutterDesktopOnNextFrameCallback callback = engine->next_frame_callback;
    void* user_data = engine->next_frame_user_data;
    // The slot is emptied before the call, so a callback that sets a new one keeps it for the next
    // frame.
    if (!state.keep_next_frame_callbacks) {
      engine->next_frame_callback = nullptr;
      engine->next_frame_user_data = nullptr;
    }
    if (callback) {
      callback(user_data);
    }
  }
  return presented;
}

void RequestApplicationFrame() {
  for (const auto& controller : TheState().controllers) {
    if (controller->live) {
      controller->frame_pending = true;
    }
  }
}

const std::vector<EngineStart>& EngineStarts() {
  return TheState().engine_starts;
}

const std::vector<Offer>& Offers() { return TheState().offers; }

HWND ViewWindow() { return TheState().last_view_window; }

// Ended engines stay in the list until Reset, so this counts live flags rather than entries.
std::size_t LiveEngineCount() {
  std::size_t count = 0;
  for (const auto& engine : TheState().engines) {
    count += engine->live ? 1 : 0;
  }
  return count;
}

std::size_t LiveViewControllerCount() {
  std::size_t count = 0;
  for (const auto& controller : TheState().controllers) {
    count += controller->live ? 1 : 0;
  }
  return count;
}

const std::vector<std::string>& Misuses() { return TheState().misuses; }

}  // namespace fake_engine
