// Stand-in for the firebase_core plugin kit, linked into the executable.
#include "firebase_core_plugin.h"

#include "record_kit_registration.h"

void FirebaseCorePluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordKitRegistration(registrar, "FirebaseCorePluginCApi");
}

// The stand-in Firebase plugins bring no plugin objects, so there is nothing
// to keep; the entry exists because the executable exports it.
void RegisterFlutterFirebasePlugin(const std::string&, FlutterFirebasePlugin*) {
}
