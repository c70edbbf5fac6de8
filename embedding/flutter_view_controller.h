// The engine's view inside a window of the shell: makes the engine, asks the
// embedding for a view of it, and ends both when it is destroyed.
#ifndef QUORVELL_EMBEDDING_FLUTTER_VIEW_CONTROLLER_H_
#define QUORVELL_EMBEDDING_FLUTTER_VIEW_CONTROLLER_H_

#include <windows.h>

#include <memory>
#include <optional>

#include "engine_project.h"
#include "flutter_engine.h"
#include "flutter_view.h"
#include "flutter_windows.h"

namespace flutter {

class FlutterViewController {
 public:
  // A view of width by height physical pixels. Always yields an object; when
  // the embedding refuses the view, AttachedView() is null and the reason
  // has gone to standard error.
  FlutterViewController(int width, int height, const EngineProject& project);
  ~FlutterViewController();

  FlutterViewController(const FlutterViewController&) = delete;
  FlutterViewController& operator=(const FlutterViewController&) = delete;

  // Never null: the engine object is made even when the engine is not running.
  FlutterEngine* AttachedEngine() { return engine_.get(); }
  FlutterView* AttachedView() { return view_.get(); }

  // The embedding's result when it handled the message, otherwise none.
  std::optional<LRESULT> OfferWindowMessage(HWND window, UINT message,
                                            WPARAM wparam, LPARAM lparam);

  void RequestFrame();

 private:
  // Declared in this order so that the view goes before the engine object.
  std::unique_ptr<FlutterEngine> engine_;
  FlutterDesktopViewControllerRef controller_ = nullptr;
  std::unique_ptr<FlutterView> view_;
};

}  // namespace flutter

#endif  // QUORVELL_EMBEDDING_FLUTTER_VIEW_CONTROLLER_H_
