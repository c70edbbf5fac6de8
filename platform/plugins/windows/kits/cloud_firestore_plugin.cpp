// Stand-in for the cloud_firestore plugin kit, linked into the executable: its
// registration function only lets the engine record that it ran, and with
// which registrar.
#include "plugin_registration_functions.h"
#include "record_kit_registration.h"

void CloudFirestorePluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordKitRegistration(registrar, "CloudFirestorePluginCApi");
}
