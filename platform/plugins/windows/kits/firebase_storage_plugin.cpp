// Stand-in for the firebase_storage plugin kit, linked into the executable: its
// registration function only lets the engine record that it ran, and with
// which registrar.
#include "plugin_registration_functions.h"
#include "record_kit_registration.h"

void FirebaseStoragePluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordKitRegistration(registrar, "FirebaseStoragePluginCApi");
}
