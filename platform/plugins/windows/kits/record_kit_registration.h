// How the stand-in kits tell the stand-in engine that their registration
// function ran. The kits are linked into the executable, which must import
// from flutter_windows.dll nothing but the embedding's interface, so they look
// the engine's recorder up at run time instead of importing it.
#ifndef QUORVELL_PLUGIN_KITS_RECORD_KIT_REGISTRATION_H_
#define QUORVELL_PLUGIN_KITS_RECORD_KIT_REGISTRATION_H_

#include "flutter_windows.h"

// Hands registrar and plugin_name to the recorder of the flutter_windows.dll
// that the process has loaded; an engine without one records nothing.
void RecordKitRegistration(FlutterDesktopPluginRegistrarRef registrar,
                           const char* plugin_name);

#endif  // QUORVELL_PLUGIN_KITS_RECORD_KIT_REGISTRATION_H_
