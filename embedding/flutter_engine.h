// The engine that runs the application, as its view controller makes it.
#ifndef QUORVELL_EMBEDDING_FLUTTER_ENGINE_H_
#define QUORVELL_EMBEDDING_FLUTTER_ENGINE_H_

#include <functional>
#include <string>

#include "engine_project.h"
#include "flutter_windows.h"
#include "plugin_registry.h"

namespace flutter {

class FlutterViewController;

class FlutterEngine : public PluginRegistry {
 public:
  ~FlutterEngine() override = default;

  FlutterEngine(const FlutterEngine&) = delete;
  FlutterEngine& operator=(const FlutterEngine&) = delete;

  // Null, with a message on standard error, when the engine is not running.
  FlutterDesktopPluginRegistrarRef RegistrarForName(
      const std::string& plugin_name) override;

  void ReloadFonts();

  // Runs callback once, at the next frame the engine presents. A later call
  // replaces a callback that has not run yet.
  void CallOnNextFrame(std::function<void()> callback);

 private:
  // Only a view controller makes an engine: it is the one that takes the
  // engine handle over and ends it.
  friend class FlutterViewController;

  explicit FlutterEngine(const EngineProject& project);

  static void OnNextFrame(void* user_data);

  // Not owned: the view controller ends the engine. Null when the engine
  // could not be started or has been shut down with a failed view controller.
  FlutterDesktopEngineRef engine_ = nullptr;
  std::function<void()> next_frame_callback_;
};

}  // namespace flutter

#endif  // QUORVELL_EMBEDDING_FLUTTER_ENGINE_H_
