#include "flutter_engine.h"

#include <iostream>
#include <utility>
#include <vector>

namespace flutter {

FlutterEngine::FlutterEngine(const EngineProject& project) {
  // The embedding copies what it keeps, so pointers into the project and
  // into this local array only have to live through the call.
  std::vector<const char*> entry_arguments;
  entry_arguments.reserve(project.entry_arguments.size());
  for (const std::string& argument : project.entry_arguments) {
    entry_arguments.push_back(argument.c_str());
  }

  FlutterDesktopEngineProperties properties{};
  properties.assets_folder = project.assets_folder.c_str();
  properties.icu_data_file = project.icu_data_file.c_str();
  properties.program_library = project.program_library.c_str();
  properties.entry_name = project.entry_name.c_str();
  properties.entry_argument_count = static_cast<int>(entry_arguments.size());
  properties.entry_arguments =
      entry_arguments.empty() ? nullptr : entry_arguments.data();
  properties.engine_option_1 = project.engine_option_1;
  properties.engine_option_2 = project.engine_option_2;

  engine_ = FlutterDesktopEngineCreate(&properties);
}

FlutterDesktopPluginRegistrarRef FlutterEngine::RegistrarForName(
    const std::string& plugin_name) {
  if (!engine_) {
    std::cerr << "Cannot get plugin registrar on an engine that isn't "
                 "running; call Run first."
              << std::endl;
    return nullptr;
  }
  return FlutterDesktopEngineGetPluginRegistrar(engine_, plugin_name.c_str());
}

void FlutterEngine::ReloadFonts() {
  if (engine_) {
    FlutterDesktopEngineReloadSystemFonts(engine_);
  }
}

void FlutterEngine::CallOnNextFrame(std::function<void()> callback) {
  next_frame_callback_ = std::move(callback);
  if (engine_) {
    FlutterDesktopEngineSetNextFrameCallback(engine_,
                                             &FlutterEngine::OnNextFrame, this);
  }
}

void FlutterEngine::OnNextFrame(void* user_data) {
  auto* self = static_cast<FlutterEngine*>(user_data);
  // Taken out before it runs, so that it runs once even if the embedding
  // calls again, and so that the callback may hand over a new one.
  std::function<void()> callback =
      std::exchange(self->next_frame_callback_, nullptr);
  if (callback) {
    callback();
  }
}

}  // namespace flutter
