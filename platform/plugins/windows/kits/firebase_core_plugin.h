// The firebase_core kit's own entry beside its registration function: the
// other Firebase plugins hand it their plugin objects. The executable exports
// it; the shell never calls it.
#ifndef QUORVELL_PLUGIN_KITS_FIREBASE_CORE_PLUGIN_H_
#define QUORVELL_PLUGIN_KITS_FIREBASE_CORE_PLUGIN_H_

#include <string>

#include "plugin_registration_functions.h"

class FlutterFirebasePlugin;

QUORVELL_PLUGIN_KIT_API void RegisterFlutterFirebasePlugin(
    const std::string& plugin_name, FlutterFirebasePlugin* plugin);

#endif  // QUORVELL_PLUGIN_KITS_FIREBASE_CORE_PLUGIN_H_
