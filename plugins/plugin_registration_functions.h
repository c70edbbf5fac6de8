// The registration functions of the eleven plugins, one per plugin, each
// taking the registrar that the engine's plugin registry handed out for it.
#ifndef QUORVELL_PLUGINS_PLUGIN_REGISTRATION_FUNCTIONS_H_
#define QUORVELL_PLUGINS_PLUGIN_REGISTRATION_FUNCTIONS_H_

#include "flutter_windows.h"

// Seven plugins live in libraries of their own; the executable imports
// exactly this one function from each at load time.
#if defined(_WIN32) && defined(QUORVELL_PLUGIN_LIBRARY_IMPLEMENTATION)
#define QUORVELL_PLUGIN_LIBRARY_API __declspec(dllexport)
#elif defined(_WIN32)
#define QUORVELL_PLUGIN_LIBRARY_API __declspec(dllimport)
#else
#define QUORVELL_PLUGIN_LIBRARY_API
#endif

// The four Firebase plugin kits are linked into the executable, which exports
// their registration functions.
#if defined(_WIN32)
#define QUORVELL_PLUGIN_KIT_API __declspec(dllexport)
#else
#define QUORVELL_PLUGIN_KIT_API
#endif

extern "C" {
QUORVELL_PLUGIN_KIT_API void CloudFirestorePluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);
QUORVELL_PLUGIN_LIBRARY_API void FileSelectorWindowsRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);
QUORVELL_PLUGIN_KIT_API void FirebaseAuthPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);
QUORVELL_PLUGIN_KIT_API void FirebaseStoragePluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);
QUORVELL_PLUGIN_LIBRARY_API void
PermissionHandlerWindowsPluginRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);
QUORVELL_PLUGIN_LIBRARY_API void
ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);
QUORVELL_PLUGIN_LIBRARY_API void SharePlusWindowsPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);
QUORVELL_PLUGIN_LIBRARY_API void UrlLauncherWindowsRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);
QUORVELL_PLUGIN_LIBRARY_API void VideoPlayerWinPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);
QUORVELL_PLUGIN_LIBRARY_API void WindowManagerPluginRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);
}

// The firebase_core kit declares its registration function with C++ linkage,
// so it is exported under a name that carries its parameter type.
QUORVELL_PLUGIN_KIT_API void FirebaseCorePluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar);

#endif  // QUORVELL_PLUGINS_PLUGIN_REGISTRATION_FUNCTIONS_H_
