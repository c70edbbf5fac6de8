#include "record_kit_registration.h"

#include <windows.h>

// Only for the recorder's type: naming it in decltype makes no import.
#include "plugin_registration_record.h"

void RecordKitRegistration(FlutterDesktopPluginRegistrarRef registrar,
                           const char* plugin_name) {
  // The engine library is loaded with the executable and stays loaded, so
  // the handle is borrowed, not owned.
  HMODULE engine = GetModuleHandleW(L"flutter_windows.dll");
  if (engine == nullptr) {
    return;
  }
  FARPROC entry =
      GetProcAddress(engine, "QuorvellEngineRecordPluginRegistration");
  if (entry == nullptr) {
    return;
  }
  auto record =
      reinterpret_cast<decltype(&QuorvellEngineRecordPluginRegistration)>(
          reinterpret_cast<void*>(entry));
  record(registrar, plugin_name);
}
