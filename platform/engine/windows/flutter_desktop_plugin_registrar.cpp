#include "flutter_desktop_plugin_registrar.h"

#include <set>

namespace {

// Registrars are made and dropped on the main thread only, as plugins are
// registered while the window is created.
std::set<const FlutterDesktopPluginRegistrar*>& LiveRegistrars() {
  static std::set<const FlutterDesktopPluginRegistrar*> registrars;
  return registrars;
}

}  // namespace

FlutterDesktopPluginRegistrar::FlutterDesktopPluginRegistrar(
    std::string plugin_name)
    : name(std::move(plugin_name)) {
  LiveRegistrars().insert(this);
}

FlutterDesktopPluginRegistrar::~FlutterDesktopPluginRegistrar() {
  LiveRegistrars().erase(this);
}

bool FlutterDesktopPluginRegistrar::IsLive(
    const FlutterDesktopPluginRegistrar* registrar) {
  return LiveRegistrars().count(registrar) != 0;
}
