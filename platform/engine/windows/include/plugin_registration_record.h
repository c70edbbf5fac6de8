// An export of the stand-in engine, not of the embedding's interface: the
// stand-in plugins and kits call it from their registration functions, so
// that the engine's trace shows which registration ran with which registrar.
// The kits, linked into the executable, look it up at run time (see
// kits/record_kit_registration.h of the stand-in plugins), so that the
// executable imports nothing from the engine beyond the interface.
#ifndef QUORVELL_ENGINE_STAND_IN_PLUGIN_REGISTRATION_RECORD_H_
#define QUORVELL_ENGINE_STAND_IN_PLUGIN_REGISTRATION_RECORD_H_

#include "flutter_windows.h"

#ifdef __cplusplus
extern "C" {
#endif

// plugin_name is the registry name of the plugin whose registration
// function runs; registrar is what that function was handed.
FLUTTER_DESKTOP_API void QuorvellEngineRecordPluginRegistration(
    FlutterDesktopPluginRegistrarRef registrar, const char* plugin_name);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_ENGINE_STAND_IN_PLUGIN_REGISTRATION_RECORD_H_
