// The stand-in engine: holds the resolved inputs and the entry arguments,
// hands out registrars, and runs the next-frame callback when its view
// presents a frame. It runs no application code; the "compiled application"
// it is given is a text whose first line names the application.
#ifndef QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_ENGINE_H_
#define QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_ENGINE_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flutter_desktop_plugin_registrar.h"
#include "flutter_windows.h"

struct FlutterDesktopEngine {
  explicit FlutterDesktopEngine(
      const FlutterDesktopEngineProperties& properties);
  FlutterDesktopEngine(const FlutterDesktopEngine&) = delete;
  FlutterDesktopEngine& operator=(const FlutterDesktopEngine&) = delete;

  // Empty when the assets folder is a folder and the ICU data and the
  // application are files; the engine cannot run without all three.
  // Otherwise the line that tells the user which input is wrong and where
  // the engine looked for it (the first wrong one, in that order).
  std::string MissingInput() const;

  // The first line of the application file, which the view shows.
  std::wstring ReadApplicationName() const;

  FlutterDesktopPluginRegistrar* RegistrarFor(const std::string& plugin_name);
  void SetNextFrameCallback(FlutterDesktopOnNextFrameCallback callback,
                            void* user_data);
  // A frame reached the screen: the pending next-frame callback runs once.
  void OnFramePresented();
  void ReloadSystemFonts();

  const std::vector<std::string>& entry_arguments() const {
    return entry_arguments_;
  }

 private:
  std::wstring assets_folder_;
  std::wstring icu_data_file_;
  std::wstring program_library_;
  std::vector<std::string> entry_arguments_;
  std::map<std::string, std::unique_ptr<FlutterDesktopPluginRegistrar>>
      registrars_;
  FlutterDesktopOnNextFrameCallback next_frame_callback_ = nullptr;
  void* next_frame_user_data_ = nullptr;
};

#endif  // QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_ENGINE_H_
