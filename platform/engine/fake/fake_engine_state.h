// The recording embedding's state, shared by its C interface and its
// test-side knobs. Handles are never freed before Reset(), so that a call
// with an ended handle is recognised as misuse instead of touching freed
// memory.
#ifndef QUORVELL_FAKE_ENGINE_FAKE_ENGINE_STATE_H_
#define QUORVELL_FAKE_ENGINE_FAKE_ENGINE_STATE_H_

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "flutter_windows.h"

struct FlutterDesktopEngine {
  std::string name;
  bool live = true;
  bool taken_over = false;
  FlutterDesktopOnNextFrameCallback next_frame_callback = nullptr;
  void* next_frame_user_data = nullptr;
};

struct FlutterDesktopView {
  std::string name;
  bool live = true;
  HWND window = nullptr;
  HWND parking_window = nullptr;
};

struct FlutterDesktopViewController {
  std::string name;
  bool live = true;
  FlutterDesktopEngine* engine = nullptr;
  FlutterDesktopView* view = nullptr;
  bool frame_pending = false;
};

struct FlutterDesktopPluginRegistrar {
  std::string name;
};

namespace fake_engine {

struct State {
  // Knobs.
  bool fail_engine_creation = false;
  bool fail_view_controller_creation = false;
  std::map<UINT, LRESULT> handled_messages;
  RegistrarAnswers registrar_answers = RegistrarAnswers::kDistinctPerName;
  bool keep_next_frame_callbacks = false;
  std::function<void()> on_view_controller_destroy;

  // Handles, in creation order.
  std::vector<std::unique_ptr<FlutterDesktopEngine>> engines;
  std::vector<std::unique_ptr<FlutterDesktopViewController>> controllers;
  std::vector<std::unique_ptr<FlutterDesktopView>> views;
  std::map<std::string, std::unique_ptr<FlutterDesktopPluginRegistrar>>
      registrars;
  std::unique_ptr<FlutterDesktopPluginRegistrar> shared_registrar;
  bool window_classes_registered = false;

  // Observations.
  std::vector<EngineStart> engine_starts;
  std::vector<Offer> offers;
  HWND last_view_window = nullptr;
  std::vector<std::string> misuses;
};

State& TheState();

// Logs, prints and keeps a misuse.
void ReportMisuse(const std::string& what);

}  // namespace fake_engine

#endif  // QUORVELL_FAKE_ENGINE_FAKE_ENGINE_STATE_H_
