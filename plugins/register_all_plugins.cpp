#include "register_all_plugins.h"

#include <string>

#include "plugin_registration_functions.h"

namespace {

struct PluginRow {
  const char* registry_name;
  void (*register_with_registrar)(FlutterDesktopPluginRegistrarRef registrar);
};

// The application's plugins, in the order they are registered (ascending byte
// order of the registry names). Adding a plugin to the application means
// adding its row here.
const PluginRow kPlugins[] = {
    {"CloudFirestorePluginCApi", CloudFirestorePluginCApiRegisterWithRegistrar},
    {"FileSelectorWindows", FileSelectorWindowsRegisterWithRegistrar},
    {"FirebaseAuthPluginCApi", FirebaseAuthPluginCApiRegisterWithRegistrar},
    {"FirebaseCorePluginCApi", FirebaseCorePluginCApiRegisterWithRegistrar},
    {"FirebaseStoragePluginCApi", FirebaseStoragePluginCApiRegisterWithRegistrar},
    {"PermissionHandlerWindowsPlugin",
     PermissionHandlerWindowsPluginRegisterWithRegistrar},
    {"ScreenRetrieverWindowsPluginCApi",
     ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar},
    {"SharePlusWindowsPluginCApi",
     SharePlusWindowsPluginCApiRegisterWithRegistrar},
    {"UrlLauncherWindows", UrlLauncherWindowsRegisterWithRegistrar},
    {"VideoPlayerWinPluginCApi", VideoPlayerWinPluginCApiRegisterWithRegistrar},
    {"WindowManagerPlugin", WindowManagerPluginRegisterWithRegistrar},
};

}  // namespace

void RegisterAllPlugins(flutter::PluginRegistry* registry) {
  for (const PluginRow& row : kPlugins) {
    // Each row gets a name string of its own that lives exactly until its
    // plugin has been registered, also when that plugin throws.
    const std::string name(row.registry_name);
    // Whatever the registry answers, null included, goes to the plugin as is:
    // what a plugin does without a registrar is the plugin's business.
    row.register_with_registrar(registry->RegistrarForName(name));
  }
}
