/*
 * Implements the recording fakes of the plugin registration functions. Each fake hands its own
 * name to RecordRegistration, which appends Name(registrar) to the win32sim call log. It then
 * throws RegistrationFailure if that name is the one chosen with ThrowFrom. The choice is a single
 * function-local static string shared by all fakes, so at most one function throws at a time.
 * Reset and ThrowFrom take effect from the next call.
 */
#include "fake_plugins.h"

#include <win32sim/call_log.h>

#include "plugin_registration_functions.h"

namespace fake_plugins {
namespace {

// Being a function-local static, it is constructed on first use, whichever fake or control
// function gets there first.
std::string& ThrowingFunction() {
  static std::string function_name;
  return function_name;
}

void RecordRegistration(const char* function_name,
                        FlutterDesktopPluginRegistrarRef registrar) {
  // The entry is appended before the throw check, so a call that throws still shows in the log.
  win32sim::Record(std::string(function_name) + "(" +
                   win32sim::FormatPointer(registrar) + ")");
  if (ThrowingFunction() == function_name) {
    // This keeps throwing on every call until Reset or another ThrowFrom changes the choice.
    throw RegistrationFailure(function_name);
  }
}

}  // namespace

// Clearing the name makes it match no fake's name.
void Reset() { ThrowingFunction().clear(); }

void ThrowFrom(std::string_view function_name) {
  // The view is copied into the owned string, so the caller's buffer need not outlive the call.
  ThrowingFunction() = function_name;
}

}  // namespace fake_plugins

using fake_plugins::RecordRegistration;

void CloudFirestorePluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("CloudFirestorePluginCApiRegisterWithRegistrar", registrar);
}

void FileSelectorWindowsRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("FileSelectorWindowsRegisterWithRegistrar", registrar);
}

void FirebaseAuthPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("FirebaseAuthPluginCApiRegisterWithRegistrar", registrar);
}

void FirebaseCorePluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("FirebaseCorePluginCApiRegisterWithRegistrar", registrar);
}

void FirebaseStoragePluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("FirebaseStoragePluginCApiRegisterWithRegistrar",
                     registrar);
}

void PermissionHandlerWindowsPluginRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("PermissionHandlerWindowsPluginRegisterWithRegistrar",
                     registrar);
}

void ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar",
                     registrar);
}

void SharePlusWindowsPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("SharePlusWindowsPluginCApiRegisterWithRegistrar",
                     registrar);
}

// After ThrowFrom("UrlLauncherWindowsRegisterWithRegistrar"), a call with an unnamed registrar
// logs UrlLauncherWindowsRegisterWithRegistrar(ptr) and then throws.
void UrlLauncherWindowsRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("UrlLauncherWindowsRegisterWithRegistrar", registrar);
}

void VideoPlayerWinPluginCApiRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("VideoPlayerWinPluginCApiRegisterWithRegistrar", registrar);
}

void WindowManagerPluginRegisterWithRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  RecordRegistration("WindowManagerPluginRegisterWithRegistrar", registrar);
}
