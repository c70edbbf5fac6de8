// Stand-in for url_launcher_windows_plugin.dll: its registration function only
// lets the engine record that it ran, and with which registrar.
#include "plugin_registration_functions.h"
#include "plugin_registration_record.h"

void UrlLauncherWindowsRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  QuorvellEngineRecordPluginRegistration(registrar, "UrlLauncherWindows");
}
