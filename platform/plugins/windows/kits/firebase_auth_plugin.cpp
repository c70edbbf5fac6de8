// Stand-in for the firebase_auth plugin kit, linked into the executable: its
// registration function only lets the engine record that it ran, and with
// which registrar.
#include "plugin_registration_functions.h"
#include "record_kit_registration.h"

void FirebaseAuthPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordKitRegistration(registrar, "FirebaseAuthPluginCApi");
}
