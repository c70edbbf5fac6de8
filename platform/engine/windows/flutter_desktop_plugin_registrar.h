// A plugin's registrar: the engine hands out one per plugin name and keeps it
// for the engine's life. It remembers its name, so that a registration can be
// checked against the plugin that it was asked for.
#ifndef QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_PLUGIN_REGISTRAR_H_
#define QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_PLUGIN_REGISTRAR_H_

#include <string>

struct FlutterDesktopPluginRegistrar {
  explicit FlutterDesktopPluginRegistrar(std::string plugin_name);
  ~FlutterDesktopPluginRegistrar();
  FlutterDesktopPluginRegistrar(const FlutterDesktopPluginRegistrar&) = delete;
  FlutterDesktopPluginRegistrar& operator=(
      const FlutterDesktopPluginRegistrar&) = delete;

  // Whether the pointer is a registrar that a live engine handed out; only
  // such a pointer may be looked into.
  static bool IsLive(const FlutterDesktopPluginRegistrar* registrar);

  const std::string name;
};

#endif  // QUORVELL_ENGINE_STAND_IN_FLUTTER_DESKTOP_PLUGIN_REGISTRAR_H_
