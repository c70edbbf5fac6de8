// Test-side interface of the host's recording embedding: knobs that decide
// what the embedding answers, the frame clock, and what it has seen. The
// embedding's own calls go into the simulation's call log, so a test sees
// them in one order with the Win32 calls.
//
// Log entries (call form, arguments in declaration order):
//   FlutterDesktopEngineCreate({"data\flutter_assets", "data\icudtl.dat",
//       "data\app.so", "", 2, {"a", "b"}, 0, 0})   (array null when absent)
//   FlutterDesktopViewControllerCreate(1264, 681, engine1)
//   FlutterDesktopViewControllerHandleTopLevelWindowProc(controller1, hwnd1,
//       WM_SIZE, 0, 0x02a904f0, ptr)
//   FlutterDesktopEngineSetNextFrameCallback(engine1, ptr, ptr)
//   FlutterDesktopViewGetHWND(view1)
// Handles are named engine1, controller1, view1 (the embedding's view),
// view1_hwnd (its native window) and registrar:<plugin name>, in creation
// order since Reset(). The embedding's own window work (its window class,
// the view window and a hidden parking window that holds the view until the
// shell adopts it) is not logged; what the shell does to the view window is.
// PresentFrame() logs "frame presented by controller1".
//
// Misuse (an unknown or ended handle, a second take-over of an engine, a null
// argument the embedding would dereference) is logged as "MISUSE: ...",
// written to standard error and kept in Misuses().
#ifndef QUORVELL_FAKE_ENGINE_FAKE_ENGINE_H_
#define QUORVELL_FAKE_ENGINE_FAKE_ENGINE_H_

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flutter_windows.h"

namespace fake_engine {

// Forgets every engine, controller, view and knob. Call after
// win32sim::Reset(), which takes the windows.
void Reset();

// --- Knobs -------------------------------------------------------------

// FlutterDesktopEngineCreate returns null.
void FailEngineCreation(bool fail = true);
// FlutterDesktopViewControllerCreate returns null after shutting the engine
// down, as the embedding does. The embedding writes nothing about it: the
// client classes report "Failed to create view controller." on standard
// error, which a test captures. With FailEngineCreation the client classes
// hand a null engine to FlutterDesktopViewControllerCreate, which answers
// null as well, so the same message follows.
void FailViewControllerCreation(bool fail = true);
// The top-level hook reports message handled, with result. Every other
// message is offered and not handled.
void HandleTopLevelMessage(UINT message, LRESULT result);

enum class RegistrarAnswers {
  kDistinctPerName,  // default: a non-null registrar of its own per name
  kNull,             // null for every name
  kSameForAll,       // one non-null registrar for every name
};
void AnswerRegistrars(RegistrarAnswers answers);
// What FlutterDesktopEngineGetPluginRegistrar answers for name under the
// current setting.
FlutterDesktopPluginRegistrarRef RegistrarFor(const std::string& name);

// The embedding keeps a next-frame callback after calling it and calls it
// again at every later frame, so that a test sees whether the client classes
// run theirs once by themselves.
void KeepNextFrameCallbacks(bool keep = true);

// Runs inside FlutterDesktopViewControllerDestroy, before anything is ended:
// lets a test look at the shell while its controller is being destroyed.
void OnViewControllerDestroy(std::function<void()> hook);

// --- Frames ------------------------------------------------------------

// Presents a frame for every live view controller with one pending (made
// pending by FlutterDesktopViewControllerForceRedraw); for each, takes its
// engine's next-frame callback, if any, and runs it once. False when no
// frame was pending.
bool PresentFrame();

// The application asks for a frame of its own, as one that animates does:
// every live view controller gets one pending, as after a redraw request,
// without any call being logged.
void RequestApplicationFrame();

// --- What the embedding has seen ---------------------------------------

struct EngineStart {
  std::wstring assets_folder;
  std::wstring icu_data_file;
  std::wstring program_library;
  std::string entry_name;
  int entry_argument_count = 0;
  bool entry_arguments_null = true;
  std::vector<std::string> entry_arguments;
  int32_t engine_option_1 = 0;
  int32_t engine_option_2 = 0;
};
// Every FlutterDesktopEngineCreate, failed ones included, in order.
const std::vector<EngineStart>& EngineStarts();

struct Offer {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};
// Every message offered to a top-level hook, in order, while the call log is
// on (with the log off the embedding records nothing, for benchmarks).
const std::vector<Offer>& Offers();

// The native window of the most recently created view (null when none was
// created since Reset()); it stays valid as a handle after it is destroyed.
HWND ViewWindow();

// Engines started and not yet ended (a view controller ends the engine it
// took over, at its own end or at a failed creation).
std::size_t LiveEngineCount();
std::size_t LiveViewControllerCount();

const std::vector<std::string>& Misuses();

}  // namespace fake_engine

#endif  // QUORVELL_FAKE_ENGINE_FAKE_ENGINE_H_
