#include "bare_imports.h"

#include <windows.h>

#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>

#include <exception>

#include "flutter_windows.h"
#include "plugin_registration_functions.h"

// The unwinder's entry, which libgcc_s_seh-1.dll exports; no header of the
// toolchain declares it for ordinary code.
extern "C" void _Unwind_Resume(void* exception);

namespace {

// Stores through a volatile pointer keep every reference, and so every
// import, in the optimised image.
const void* volatile kept_import;

template <typename Function>
void Keep(Function* function) {
  kept_import = reinterpret_cast<const void*>(function);
}

}  // namespace

// The loader maps, binds and initialises each library before wWinMain runs,
// whether or not a function of it is ever called: with the same libraries
// on both sides, the start-up ratio leaves their loading out of the shell's
// share. The footprint table lists both import sets; the bench tests check
// that their libraries are the same.
void KeepImportsOfQuorvell() {
  Keep(&RegGetValueW);                // ADVAPI32.dll
  Keep(&DwmSetWindowAttribute);       // dwmapi.dll
  Keep(&CoInitializeEx);              // ole32.dll
  Keep(&CommandLineToArgvW);          // SHELL32.dll
  Keep(&_Unwind_Resume);              // libgcc_s_seh-1.dll
  Keep(&std::terminate);              // libstdc++-6.dll
  Keep(&FlutterDesktopGetDpiForMonitor);  // flutter_windows.dll
  Keep(&FileSelectorWindowsRegisterWithRegistrar);
  Keep(&PermissionHandlerWindowsPluginRegisterWithRegistrar);
  Keep(&ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar);
  Keep(&SharePlusWindowsPluginCApiRegisterWithRegistrar);
  Keep(&UrlLauncherWindowsRegisterWithRegistrar);
  Keep(&VideoPlayerWinPluginCApiRegisterWithRegistrar);
  Keep(&WindowManagerPluginRegisterWithRegistrar);
}
