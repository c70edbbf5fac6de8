// Stand-in for permission_handler_windows_plugin.dll: its registration function
// only lets the engine record that it ran, and with which registrar.
#include "plugin_registration_functions.h"
#include "plugin_registration_record.h"

void PermissionHandlerWindowsPluginRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  QuorvellEngineRecordPluginRegistration(registrar,
                                         "PermissionHandlerWindowsPlugin");
}
